/*
 * Keeps an ordered list of text lines, each paired with an optional object pointer, in two layers.
 * TStrings builds editing, search, name=value lookup, text and delimited conversion, and file I/O
 * on virtual primitives such as Get, Put, Insert, Delete and Count. TStringList implements those
 * primitives over a vector of items, and can keep them sorted with a configurable duplicate rule.
 * BeginUpdate and EndUpdate keep a nesting count, and TStringList raises OnChanging and OnChange
 * only while that count is zero. As a result, one pair fires at the outermost begin and end.
 */
#include "ui/StringList.h"

#include <algorithm>
#include <numeric>

#include "platform/Machine.h"
#include "platform/SysUtils.h"
#include "ui/DfmValue.h"

namespace ui {

using plat::EStringListError;

UI_DEFINE_ENUM_TYPE(TDuplicates, "dupIgnore", "dupAccept", "dupError")

UI_IMPLEMENT_CLASS(TStrings)
void TStrings::DefineClass(TClassBuilder<TStrings>&) {}

// ---- TStrings ----

void TStrings::Put(int index, const std::string& s) {
    // The object is read before Delete, because deleting the line drops its pairing. Reinserting
    // at the same index restores the pair with the new text.
    TObject* object = GetObject(index);
    Updating([&] {
        Delete(index);
        InsertObject(index, s, object);
    });
}

// The base layer stores no objects, so it returns null here and discards the object in PutObject.
TObject* TStrings::GetObject(int) const {
    return nullptr;
}
void TStrings::PutObject(int, TObject*) {}

// Appends by inserting at Count(), so the returned index is the old count. For example, a
// three-line list returns 3.
int TStrings::Add(const std::string& s) {
    int index = Count();
    Insert(index, s);
    return index;
}

int TStrings::AddObject(const std::string& s, TObject* object) {
    int index = Add(s);
    PutObject(index, object);
    return index;
}

void TStrings::InsertObject(int index, const std::string& s, TObject* object) {
    Insert(index, s);
    PutObject(index, object);
}

// Each line's object pointer is copied along with its text; the pointed-to objects are not
// duplicated.
void TStrings::AddStrings(const TStrings* strings) {
    Updating([&] {
        for (int i = 0, n = strings->Count(); i < n; ++i)
            AddObject(strings->Get(i), strings->GetObject(i));
    });
}

void TStrings::AssignStrings(const std::vector<std::string>& lines) {
    Updating([&] {
        Clear();
        for (const std::string& line : lines)
            Add(line);
    });
}

// Removal happens before insertion, so newIndex counts positions after removal. Moving index 0 to
// 2 in [a,b,c] gives [b,c,a].
void TStrings::Move(int curIndex, int newIndex) {
    if (curIndex == newIndex) return;
    Updating([&] {
        std::string s = Get(curIndex);
        TObject* object = GetObject(curIndex);
        Delete(curIndex);
        InsertObject(newIndex, s, object);
    });
}

// s1 and o1 are saved first because Put may delete and reinsert the line at index1 before index2
// is written.
void TStrings::Exchange(int index1, int index2) {
    Updating([&] {
        std::string s1 = Get(index1);
        TObject* o1 = GetObject(index1);
        Put(index1, Get(index2));
        PutObject(index1, GetObject(index2));
        Put(index2, s1);
        PutObject(index2, o1);
    });
}

// Compares texts exactly with operator!= rather than CompareStrings, and ignores objects. A null
// other counts as unequal.
bool TStrings::Equals(const TStrings* other) const {
    int n = Count();
    if (!other || other->Count() != n) return false;
    for (int i = 0; i < n; ++i)
        if (Get(i) != other->Get(i)) return false;
    return true;
}

// Self-assignment returns early because Clear would otherwise empty the source before copying. The
// separator, delimiter and quote settings are copied along with the lines.
void TStrings::Assign(const TPersistent* source) {
    if (auto* strings = dynamic_cast<const TStrings*>(source)) {
        if (strings == this) return;
        Updating([&] {
            Clear();
            nameValueSeparator_ = strings->nameValueSeparator_;
            delimiter_ = strings->delimiter_;
            quoteChar_ = strings->quoteChar_;
            AddStrings(strings);
        });
        return;
    }
    TPersistent::Assign(source);
}

// The base comparison ignores case; TStringList overrides it to follow its case-sensitivity flag.
int TStrings::CompareStrings(std::string_view a, std::string_view b) const {
    return plat::CompareText(a, b);
}

int TStrings::IndexOf(std::string_view s) const {
    for (int i = 0, n = Count(); i < n; ++i)
        if (CompareStrings(Get(i), s) == 0) return i;
    return -1;
}

// The name is the text before the first separator, so with '=' the line "a=b=c" has name "a".
// Lines without the separator never match.
int TStrings::IndexOfName(std::string_view name) const {
    for (int i = 0, n = Count(); i < n; ++i) {
        std::string line = Get(i);
        auto sep = line.find(nameValueSeparator_);
        if (sep != std::string::npos && CompareStrings(std::string_view(line).substr(0, sep), name) == 0)
            return i;
    }
    return -1;
}

int TStrings::IndexOfObject(const TObject* object) const {
    for (int i = 0, n = Count(); i < n; ++i)
        if (GetObject(i) == object) return i;
    return -1;
}

std::string TStrings::Names(int index) const {
    std::string line = Get(index);
    auto sep = line.find(nameValueSeparator_);
    return sep == std::string::npos ? std::string() : line.substr(0, sep);
}

// Everything after the first separator is the value, so "a=b=c" yields "b=c".
std::string TStrings::ValueFromIndex(int index) const {
    std::string line = Get(index);
    auto sep = line.find(nameValueSeparator_);
    return sep == std::string::npos ? std::string() : line.substr(sep + 1);
}

std::string TStrings::Values(std::string_view name) const {
    int i = IndexOfName(name);
    return i < 0 ? std::string() : ValueFromIndex(i);
}

// An empty value deletes the first matching line, if any. Otherwise the rebuilt name, separator
// and value line replaces that match or is appended.
void TStrings::SetValues(std::string_view name, std::string_view value) {
    int i = IndexOfName(name);
    if (value.empty()) {
        if (i >= 0) Delete(i);
        return;
    }
    std::string line = std::string(name) + nameValueSeparator_ + std::string(value);
    if (i < 0)
        Add(line);
    else
        Put(i, line);
}

// Every line, the last included, ends with CR LF. So ["a","b"] gives "a\r\nb\r\n", and an empty
// list gives "".
std::string TStrings::Text() const {
    std::string text;
    for (int i = 0, n = Count(); i < n; ++i) {
        text += Get(i);
        text += "\r\n";
    }
    return text;
}

// Accepts CR, LF or CRLF as one break. A trailing break adds no empty line, but "a\n\nb" gives
// "a", "" and "b".
void TStrings::SetText(std::string_view text) {
    Updating([&] {
        Clear();
        size_t pos = 0;
        while (pos < text.size()) {
            size_t end = text.find_first_of("\r\n", pos);
            if (end == std::string_view::npos) end = text.size();
            Add(std::string(text.substr(pos, end - pos)));
            pos = end;
            if (pos < text.size() && text[pos] == '\r') ++pos;
            if (pos < text.size() && text[pos] == '\n') ++pos;
        }
    });
}

// A line is quoted if it holds any character up to space, the delimiter or the quote. A lone empty
// line is also quoted, so it reads back as one line rather than none. Embedded quotes are doubled:
// a"b becomes "a""b".
std::string TStrings::Delimited(char delimiter, char quote) const {
    std::string text;
    for (int i = 0, n = Count(); i < n; ++i) {
        std::string s = Get(i);
        bool needsQuotes = s.empty() && n == 1;
        for (unsigned char c : s)
            if (c <= ' ' || c == static_cast<unsigned char>(delimiter) ||
                c == static_cast<unsigned char>(quote))
                needsQuotes = true;
        if (i > 0) text += delimiter;
        if (!needsQuotes) {
            text += s;
            continue;
        }
        text += quote;
        for (char c : s) {
            if (c == quote) text += quote;
            text += c;
        }
        text += quote;
    }
    return text;
}

// Characters up to space count as blanks and also end unquoted items, so "a b,c" yields a, b and
// c. Quoted items may hold blanks and delimiters, with a doubled quote giving one quote. An
// unterminated quote runs to the end. One delimiter is consumed after each item, so ",," gives two
// empty items, while a trailing delimiter adds none.
void TStrings::SetDelimited(std::string_view text, char delimiter, char quote) {
    auto blank = [&](size_t p) { return p < text.size() && static_cast<unsigned char>(text[p]) <= ' '; };
    Updating([&] {
        Clear();
        size_t p = 0;
        while (blank(p))
            ++p;
        while (p < text.size()) {
            std::string item;
            if (text[p] == quote) {
                ++p;
                while (p < text.size()) {
                    if (text[p] == quote) {
                        if (p + 1 < text.size() && text[p + 1] == quote) {
                            item += quote;
                            p += 2;
                            continue;
                        }
                        ++p;
                        break;
                    }
                    item += text[p++];
                }
            } else {
                size_t start = p;
                while (p < text.size() && static_cast<unsigned char>(text[p]) > ' ' && text[p] != delimiter)
                    ++p;
                item.assign(text.substr(start, p - start));
            }
            Add(item);
            while (blank(p))
                ++p;
            if (p < text.size() && text[p] == delimiter) {
                do
                    ++p;
                while (blank(p));
            }
        }
    });
}

// Always uses comma and double quote, regardless of delimiter_ and quoteChar_.
std::string TStrings::CommaText() const {
    return Delimited(',', '"');
}
void TStrings::SetCommaText(std::string_view text) {
    SetDelimited(text, ',', '"');
}
std::string TStrings::DelimitedText() const {
    return Delimited(delimiter_, quoteChar_);
}
void TStrings::SetDelimitedText(std::string_view text) {
    SetDelimited(text, delimiter_, quoteChar_);
}

// The whole file goes through SetText, so any of the accepted line endings load. Saving writes CR
// LF after every line.
void TStrings::LoadFromFile(std::string_view fileName) {
    SetText(plat::ReadFileBytes(fileName));
}
void TStrings::SaveToFile(std::string_view fileName) const {
    plat::WriteFileBytes(fileName, Text());
}

// SetUpdateState(true) runs before the increment, while the count is still zero, so TStringList's
// Changing fires once. Nested calls only count.
void TStrings::BeginUpdate() {
    if (updateCount_ == 0) SetUpdateState(true);
    ++updateCount_;
}

// Extra EndUpdate calls at zero are ignored. The decrement happens first, so Changed fires once
// the outermost call ends.
void TStrings::EndUpdate() {
    if (updateCount_ > 0 && --updateCount_ == 0) SetUpdateState(false);
}

// Returns false for other property names. The list is cleared before the elements are checked, so
// a non-string element throws after the earlier lines were already added.
bool TStrings::ReadCustomProperty(std::string_view name, const TDfmValue& value) {
    if (!plat::SameText(name, "Strings")) return false;
    if (value.Kind != TDfmValue::vaList) throw plat::EReadError("Strings expects a list of strings");
    Updating([&] {
        Clear();
        for (const TDfmValue& line : value.List) {
            if (line.Kind != TDfmValue::vaString) throw plat::EReadError("Strings expects a list of strings");
            Add(line.Text);
        }
    });
    return true;
}

void TStrings::IndexError(int index) const {
    throw EStringListError("List index out of bounds (" + plat::IntToStr(index) + ")");
}

// ---- TStringList ----

UI_IMPLEMENT_CLASS(TStringList)
void TStringList::DefineClass(TClassBuilder<TStringList>&) {}

// The limit is exclusive; Insert passes Count()+1, so inserting at index Count() appends.
void TStringList::CheckIndex(int index, int limit) const {
    if (index < 0 || index >= limit) IndexError(index);
}

std::string TStringList::Get(int index) const {
    CheckIndex(index, Count());
    return items_[static_cast<size_t>(index)].Text;
}

// Rejected on sorted lists because new text could break the order.
void TStringList::Put(int index, const std::string& s) {
    if (sorted_) throw EStringListError("Operation not allowed on sorted string list");
    CheckIndex(index, Count());
    Changing();
    items_[static_cast<size_t>(index)].Text = s;
    Changed();
}

TObject* TStringList::GetObject(int index) const {
    CheckIndex(index, Count());
    return items_[static_cast<size_t>(index)].Object;
}

void TStringList::PutObject(int index, TObject* object) {
    CheckIndex(index, Count());
    Changing();
    items_[static_cast<size_t>(index)].Object = object;
    Changed();
}

// Performs no index or sorted check; callers validate before calling.
void TStringList::InsertItem(int index, const std::string& s, TObject* object) {
    Changing();
    items_.insert(items_.begin() + index, Item{s, object});
    Changed();
}

void TStringList::Insert(int index, const std::string& s) {
    if (sorted_) throw EStringListError("Operation not allowed on sorted string list");
    CheckIndex(index, Count() + 1);
    InsertItem(index, s, nullptr);
}

// On a sorted list, Find supplies the insertion point. dupIgnore returns the existing index
// without adding, dupError throws, and dupAccept inserts at the found position.
int TStringList::Add(const std::string& s) {
    if (!sorted_) {
        InsertItem(Count(), s, nullptr);
        return Count() - 1;
    }
    int index;
    if (Find(s, index)) {
        if (duplicates_ == dupIgnore) return index;
        if (duplicates_ == dupError) throw EStringListError("String list does not allow duplicates");
    }
    InsertItem(index, s, nullptr);
    return index;
}

void TStringList::Delete(int index) {
    CheckIndex(index, Count());
    Changing();
    items_.erase(items_.begin() + index);
    Changed();
}

// An already empty list returns without firing events.
void TStringList::Clear() {
    if (items_.empty()) return;
    Changing();
    items_.clear();
    Changed();
}

// Swaps text and object together in place, firing a single event pair instead of the base class's
// Put/PutObject sequence.
void TStringList::Exchange(int index1, int index2) {
    CheckIndex(index1, Count());
    CheckIndex(index2, Count());
    Changing();
    std::swap(items_[static_cast<size_t>(index1)], items_[static_cast<size_t>(index2)]);
    Changed();
}

int TStringList::CompareStrings(std::string_view a, std::string_view b) const {
    return caseSensitive_ ? plat::CompareStr(a, b) : plat::CompareText(a, b);
}

// When no match exists, lo ends at the insertion point. For example, finding "d" in [a,c,e] gives
// 2. Under dupAccept the search keeps moving left, giving the first of equal lines. Otherwise,
// setting lo=mid with hi=mid-1 stops at the first match probed.
bool TStringList::Find(std::string_view s, int& index) const {
    int lo = 0, hi = Count() - 1;
    bool found = false;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        int c = CompareStrings(items_[static_cast<size_t>(mid)].Text, s);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                if (duplicates_ != dupAccept) lo = mid;
            }
        }
    }
    index = lo;
    return found;
}

// Unsorted lists fall back to the linear scan; sorted ones use binary search.
int TStringList::IndexOf(std::string_view s) const {
    if (!sorted_) return TStrings::IndexOf(s);
    int index;
    return Find(s, index) ? index : -1;
}

// A stable sort keeps lines that compare equal in their existing relative order.
void TStringList::SortItems(const std::function<bool(const Item&, const Item&)>& less) {
    Changing();
    std::stable_sort(items_.begin(), items_.end(), less);
    Changed();
}

void TStringList::Sort() {
    SortItems([this](const Item& a, const Item& b) { return CompareStrings(a.Text, b.Text) < 0; });
}

// Sorts a permutation of indices, because compare reads the list through indices and must see
// unmoved items. Items are rebuilt afterwards, with events around the final assignment only.
void TStringList::CustomSort(const std::function<int(const TStringList&, int, int)>& compare) {
    std::vector<int> order(items_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(*this, a, b) < 0; });
    std::vector<Item> sorted;
    sorted.reserve(items_.size());
    for (int i : order)
        sorted.push_back(items_[static_cast<size_t>(i)]);
    Changing();
    items_ = std::move(sorted);
    Changed();
}

// Enabling sorts before setting the flag; disabling keeps the current order.
void TStringList::SetSorted(bool sorted) {
    if (sorted == sorted_) return;
    if (sorted) Sort();
    sorted_ = sorted;
}

// A sorted list is re-sorted because its order depends on the case rule.
void TStringList::SetCaseSensitive(bool caseSensitive) {
    if (caseSensitive == caseSensitive_) return;
    caseSensitive_ = caseSensitive;
    if (sorted_) Sort();
}

// SetUpdateState routes through Changing and Changed, so begin and end updates reuse the same
// zero-count check.
void TStringList::Changing() {
    if (UpdateCount() == 0) OnChanging(this);
}

void TStringList::Changed() {
    if (UpdateCount() == 0) OnChange(this);
}

void TStringList::SetUpdateState(bool updating) {
    if (updating)
        Changing();
    else
        Changed();
}

}  // namespace ui
