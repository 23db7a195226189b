#include "controls/SelectPnlRows.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/Exceptions.h"

namespace {

// Rows per block: a block is split in halves when it reaches twice this many.
constexpr size_t kBlockRows = 256;

const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

unsigned char UpperLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

}  // namespace

const std::string& TSelectRow::Text(int column) const {
    if (column == 0) return Caption;
    const auto sub = static_cast<size_t>(column - 1);
    return column > 0 && sub < SubItems.size() ? SubItems[sub] : EmptyText();
}

int CompareListText(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    bool trail = false;  // the byte is the second of a double-byte character
    for (size_t i = 0; i < n; ++i) {
        auto x = static_cast<unsigned char>(a[i]);
        auto y = static_cast<unsigned char>(b[i]);
        if (!trail) {
            x = UpperLetter(x);
            y = UpperLetter(y);
        }
        if (x != y) return x < y ? -1 : 1;
        trail = !trail && x >= 0x81;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

TSelectRows::TSelectRows() = default;

// ---- places ----

TSelectRows::Place TSelectRows::Locate(int index) const {
    auto rest = static_cast<size_t>(index);
    for (size_t b = 0; index >= 0 && b < blocks_.size(); ++b) {
        if (rest < blocks_[b].size()) return {b, rest};
        rest -= blocks_[b].size();
    }
    throw plat::EListError("List index out of bounds (" + std::to_string(index) + ")");
}

int TSelectRows::IndexOf(Place place) const {
    size_t index = place.Offset;
    for (size_t b = 0; b < place.Block; ++b)
        index += blocks_[b].size();
    return static_cast<int>(index);
}

bool TSelectRows::HasNext(Place place) const {
    return place.Offset + 1 < blocks_[place.Block].size() || place.Block + 1 < blocks_.size();
}

TSelectRows::Place TSelectRows::Next(Place place) const {
    if (place.Offset + 1 < blocks_[place.Block].size()) return {place.Block, place.Offset + 1};
    return {place.Block + 1, 0};
}

TSelectRows::Place TSelectRows::Prev(Place place) const {
    if (place.Offset > 0) return {place.Block, place.Offset - 1};
    return {place.Block - 1, blocks_[place.Block - 1].size() - 1};
}

const TSelectRow& TSelectRows::At(int index) const {
    return RowAt(Locate(index));
}

void TSelectRows::SetData(int index, void* data) {
    RowAt(Locate(index)).Data = data;
}

TSelectRows::Place TSelectRows::SortedPlace(const TSelectRow& row) const {
    auto before = [this](const TSelectRow& a, const TSelectRow& b) { return Compare(a, b) < 0; };
    // The first block whose last row sorts after the new row; the end of the list when none.
    auto block = std::partition_point(blocks_.begin(), blocks_.end(),
                                      [&](const Block& b) { return !before(row, *b.back()); });
    if (block == blocks_.end())
        return blocks_.empty() ? Place{0, 0} : Place{blocks_.size() - 1, blocks_.back().size()};
    auto at = std::upper_bound(
        block->begin(), block->end(), row,
        [&](const TSelectRow& r, const std::unique_ptr<TSelectRow>& b) { return before(r, *b); });
    return {static_cast<size_t>(block - blocks_.begin()), static_cast<size_t>(at - block->begin())};
}

TSelectRows::Place TSelectRows::InsertAt(Place place, std::unique_ptr<TSelectRow> row) {
    if (blocks_.empty()) blocks_.emplace_back();
    Block& block = blocks_[place.Block];
    block.insert(block.begin() + static_cast<std::ptrdiff_t>(place.Offset), std::move(row));
    ++count_;
    if (block.size() >= 2 * kBlockRows) {
        Block upper(std::make_move_iterator(block.begin() + kBlockRows),
                    std::make_move_iterator(block.end()));
        block.resize(kBlockRows);
        blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(place.Block) + 1, std::move(upper));
        if (place.Offset >= kBlockRows) return {place.Block + 1, place.Offset - kBlockRows};
    }
    return place;
}

void TSelectRows::EraseAt(Place place) {
    Block& block = blocks_[place.Block];
    CountTexts(*block[place.Offset], -1);
    block.erase(block.begin() + static_cast<std::ptrdiff_t>(place.Offset));
    if (block.empty()) blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(place.Block));
    --count_;
}

// ---- rows ----

void TSelectRows::CountTexts(const TSelectRow& row, int delta) {
    for (size_t c = 0; c < lengths_.size(); ++c) {
        const std::string& text = row.Text(static_cast<int>(c));
        if (text.empty()) continue;
        auto& counts = lengths_[c];
        int& n = counts[text.size()];
        n += delta;
        if (n == 0) counts.erase(text.size());
    }
}

void TSelectRows::PadSubItems(int count) {
    subItems_ = count;
    for (Block& block : blocks_)
        for (auto& row : block)
            row->SubItems.resize(static_cast<size_t>(count));
}

TSelectRows::TAddResult TSelectRows::Add(const std::vector<std::string>& values) {
    TAddResult result;
    if (values.empty()) return result;
    result.ColumnsBefore = ColumnCount();
    result.SubItemsBefore = subItems_;
    while (values.size() > columns_.size()) {
        columns_.push_back("Data" + std::to_string(columns_.size() + 1));
        lengths_.emplace_back();
    }
    auto row = std::make_unique<TSelectRow>();
    row->Caption = values[0];
    const size_t taken = std::min(values.size(), columns_.size());
    row->SubItems.assign(values.begin() + 1, values.begin() + static_cast<std::ptrdiff_t>(taken));
    if (static_cast<int>(row->SubItems.size()) > subItems_)
        PadSubItems(static_cast<int>(row->SubItems.size()));
    row->SubItems.resize(static_cast<size_t>(subItems_));
    row->Seq = nextSeq_++;
    CountTexts(*row, +1);

    Place place = sorted_
                      ? SortedPlace(*row)
                      : (blocks_.empty() ? Place{0, 0} : Place{blocks_.size() - 1, blocks_.back().size()});
    place = InsertAt(place, std::move(row));
    result.Index = IndexOf(place);
    result.Added = true;
    result.Kept = true;

    if (checkDuplicate_ == cd_None) {
        duplicateFree_ = false;
    } else if (!duplicateFree_) {
        result.Walked = true;
        result.Removed = RemoveDuplicates(&result.RemovedData);
        result.Kept =
            std::find(result.Removed.begin(), result.Removed.end(), result.Index) == result.Removed.end();
    } else {
        // Only the pairs beside the new row are new; the walk meets the later one first.
        if (HasNext(place)) {
            const Place next = Next(place);
            if (SameCaption(RowAt(next).Caption, RowAt(place).Caption)) {
                result.RemovedData.push_back(RowAt(next).Data);
                EraseAt(next);
                result.Removed.push_back(result.Index + 1);
            }
        }
        if (result.Index > 0) {
            const Place prev = Prev(place);
            if (SameCaption(RowAt(place).Caption, RowAt(prev).Caption)) {
                result.RemovedData.push_back(RowAt(place).Data);
                EraseAt(place);
                result.Removed.push_back(result.Index);
                result.Kept = false;
            }
        }
    }
    return result;
}

void TSelectRows::Delete(int index) {
    EraseAt(Locate(index));
    if (count_ > 1) duplicateFree_ = false;
}

void TSelectRows::Clear() {
    blocks_.clear();
    count_ = 0;
    subItems_ = 0;
    for (auto& counts : lengths_)
        counts.clear();
    duplicateFree_ = true;
}

// ---- columns ----

void TSelectRows::SetColumns(std::vector<std::string> captions) {
    columns_ = std::move(captions);
    lengths_.assign(columns_.size(), {});
    for (const Block& block : blocks_)
        for (const auto& row : block)
            CountTexts(*row, +1);
}

int TSelectRows::LongestText(int column) const {
    const auto c = static_cast<size_t>(column);
    size_t longest = columns_.at(c).size();
    if (!lengths_[c].empty()) longest = std::max(longest, lengths_[c].rbegin()->first);
    return static_cast<int>(longest);
}

// ---- order ----

int TSelectRows::Compare(const TSelectRow& a, const TSelectRow& b) const {
    const int result = CompareByColumns(
        sortColumn_, sortAscending_, [&a](int c) -> const std::string& { return a.Text(c); },
        [&b](int c) -> const std::string& { return b.Text(c); });
    if (result != 0) return result;
    return a.Seq == b.Seq ? 0 : (a.Seq < b.Seq ? -1 : 1);
}

void TSelectRows::Reblock(Block all) {
    blocks_.clear();
    for (size_t i = 0; i < all.size(); i += kBlockRows) {
        const size_t end = std::min(all.size(), i + kBlockRows);
        blocks_.emplace_back(std::make_move_iterator(all.begin() + static_cast<std::ptrdiff_t>(i)),
                             std::make_move_iterator(all.begin() + static_cast<std::ptrdiff_t>(end)));
    }
}

void TSelectRows::SortAll() {
    if (count_ < 2) return;
    Block all;
    all.reserve(static_cast<size_t>(count_));
    for (Block& block : blocks_)
        std::move(block.begin(), block.end(), std::back_inserter(all));
    std::sort(all.begin(), all.end(),
              [this](const std::unique_ptr<TSelectRow>& a, const std::unique_ptr<TSelectRow>& b) {
                  return Compare(*a, *b) < 0;
              });
    Reblock(std::move(all));
    duplicateFree_ = false;
}

void TSelectRows::SetSorted(bool sorted) {
    if (sorted == sorted_) return;
    sorted_ = sorted;
    if (sorted_) SortAll();
}

void TSelectRows::ClickColumn(int column) {
    if (column == sortColumn_) {
        sortAscending_ = !sortAscending_;
    } else {
        sortColumn_ = column;
        sortAscending_ = true;
    }
    SortAll();
}

// ---- duplicates ----

bool TSelectRows::SameCaption(const std::string& a, const std::string& b) const {
    return checkDuplicate_ == cd_CheckCase ? a == b : CompareListText(a, b) == 0;
}

void TSelectRows::SetCheckDuplicate(TCheckDuplicate check) {
    if (check == checkDuplicate_) return;
    checkDuplicate_ = check;
    duplicateFree_ = false;
    if (check != cd_None) SetSorted(true);
}

std::vector<int> TSelectRows::RemoveDuplicates(std::vector<void*>* removedData) {
    std::vector<int> removed;
    if (checkDuplicate_ == cd_None) return removed;
    // A row goes when its caption equals the caption of the row before it; removing it leaves
    // the rows before it in place, so every comparison is between neighbours of the list as it was.
    Block kept;
    kept.reserve(static_cast<size_t>(count_));
    std::vector<int> gone;
    std::vector<void*> goneData;
    std::unique_ptr<TSelectRow> previous;  // the row before, when it was removed
    const TSelectRow* before = nullptr;
    int index = 0;
    for (Block& block : blocks_)
        for (auto& row : block) {
            if (before && SameCaption(row->Caption, before->Caption)) {
                gone.push_back(index);
                goneData.push_back(row->Data);
                CountTexts(*row, -1);
                previous = std::move(row);
                before = previous.get();
            } else {
                kept.push_back(std::move(row));
                before = kept.back().get();
            }
            ++index;
        }
    count_ = static_cast<int>(kept.size());
    Reblock(std::move(kept));
    removed.assign(gone.rbegin(), gone.rend());
    if (removedData) removedData->assign(goneData.rbegin(), goneData.rend());
    duplicateFree_ = true;
    return removed;
}
