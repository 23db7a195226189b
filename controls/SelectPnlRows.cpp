/*
 * Keeps the rows of a selection list in order, cut into blocks of at most 127 rows, with a tree of
 * block sizes that turns a list index into a block and offset, and back, in logarithmic steps.
 * Each entry carries an eight-byte key of its sort-column text, so most comparisons while placing
 * or sorting rows read no text. Add puts a row at the end or at its sorted place, splits a full
 * block and removes duplicate captions. Per-column counts of text lengths give the longest text
 * for column widths. SortAll and RemoveDuplicates rebuild the blocks from one flat run of entries
 * through Reblock, which also rebuilds the tree.
 */
#include "controls/SelectPnlRows.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/Exceptions.h"

namespace {

// Rows per block: a block is split in halves when it reaches twice this many.
constexpr size_t kBlockRows = 64;

// One shared empty string, so Text can return a reference for a column in which a row has no text.
const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

// Only ASCII letters are folded; bytes above 0x7F stay as they are.
unsigned char UpperLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

// The first eight bytes of a text as the list compares them (letters in upper case, the second
// byte of a double-byte character as it is), the first byte highest, zeros after the end. Two
// texts whose keys differ compare as their keys do: up to the first differing byte both texts are
// alike, and there the shorter one has ended (it sorts first) or the bytes decide.
std::uint64_t SortKey(std::string_view text) {
    // "ab" and "AB" both give 0x4142000000000000, so equal keys do not mean equal texts; the full
    // comparison decides those.
    std::uint64_t key = 0;
    bool trail = false;
    const size_t n = std::min<size_t>(text.size(), 8);
    for (size_t i = 0; i < n; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (!trail) c = UpperLetter(c);
        key |= static_cast<std::uint64_t>(c) << (8 * (7 - i));
        // A byte of 0x81 or more starts a double-byte character, so the byte after it is not
        // folded; that second byte never starts a character itself.
        trail = !trail && c >= 0x81;
    }
    return key;
}

}  // namespace

const std::string& TSelectRow::Text(int column) const {
    // Column 1 is SubItems[0]; a negative column or one past the sub-items reads as empty.
    if (column == 0) return Caption;
    const auto sub = static_cast<size_t>(column - 1);
    return column > 0 && sub < SubItems.size() ? SubItems[sub] : EmptyText();
}

// Byte by byte, with ASCII letters folded: "abc" against "ABD" meets 'C' and 'D' and gives -1;
// when one text is a prefix of the other, the shorter sorts first.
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

void TSelectRows::IndexBlocks() {
    // A Fenwick tree over block sizes, built in one pass: slot i adds its block's size and passes
    // its total to slot i plus its lowest set bit. Sizes 64, 10 and 70 give slots 0, 64, 74, 70,
    // with slot 0 unused.
    const size_t n = blocks_.size();
    blockIndex_.assign(n + 1, 0);
    for (size_t i = 1; i <= n; ++i) {
        blockIndex_[i] += static_cast<int>(blocks_[i - 1].size());
        const size_t parent = i + (i & (~i + 1));
        if (parent <= n) blockIndex_[parent] += blockIndex_[i];
    }
}

// Adds delta to one block's size: slot block+1 and every slot above it that covers it.
void TSelectRows::CountInBlock(size_t block, int delta) {
    for (size_t i = block + 1; i < blockIndex_.size(); i += i & (~i + 1))
        blockIndex_[i] += delta;
}

// The rows in all blocks before this one, summed from slot block down by dropping the lowest set
// bit each step.
int TSelectRows::RowsBefore(size_t block) const {
    int rows = 0;
    for (size_t i = block; i > 0; i -= i & (~i + 1))
        rows += blockIndex_[i];
    return rows;
}

TSelectRows::Place TSelectRows::Locate(int index) const {
    if (index < 0 || index >= count_)
        throw plat::EListError("List index out of bounds (" + std::to_string(index) + ")");
    // The last block that starts at or before the index: the tree is walked from its top bit down.
    size_t block = 0;
    int rest = index;
    size_t step = 1;
    while (step * 2 < blockIndex_.size())
        step *= 2;
    // With sizes 64, 10, 70 and index 80: step 2 takes slot 2 (74 <= 80, rest 6), step 1 rejects
    // slot 3 (70 > 6), so the row is at offset 6 of block 2.
    for (; step > 0; step /= 2)
        if (block + step < blockIndex_.size() && blockIndex_[block + step] <= rest) {
            block += step;
            rest -= blockIndex_[block];
        }
    return {block, static_cast<size_t>(rest)};
}

int TSelectRows::IndexOf(Place place) const {
    return RowsBefore(place.Block) + static_cast<int>(place.Offset);
}

bool TSelectRows::HasNext(Place place) const {
    // Emptied blocks are never kept, so a following block always has a first row.
    return place.Offset + 1 < blocks_[place.Block].size() || place.Block + 1 < blocks_.size();
}

TSelectRows::Place TSelectRows::Next(Place place) const {
    // Valid only when HasNext holds for this place.
    if (place.Offset + 1 < blocks_[place.Block].size()) return {place.Block, place.Offset + 1};
    return {place.Block + 1, 0};
}

TSelectRows::Place TSelectRows::Prev(Place place) const {
    // Needs a row before this place; callers check the index is above 0.
    if (place.Offset > 0) return {place.Block, place.Offset - 1};
    return {place.Block - 1, blocks_[place.Block - 1].size() - 1};
}

const TSelectRow& TSelectRows::At(int index) const {
    return RowAt(Locate(index));
}

void TSelectRows::SetData(int index, void* data) {
    RowAt(Locate(index)).Data = data;
}

TSelectRows::Entry TSelectRows::MakeEntry(std::unique_ptr<TSelectRow> row) const {
    // The key follows the sort column's text, so keys go stale when the column changes until
    // SortAll remakes them.
    const std::uint64_t key = SortKey(row->Text(sortColumn_));
    return {key, std::move(row)};
}

int TSelectRows::CompareEntries(const Entry& a, const Entry& b) const {
    // Different keys decide at once, turned over for a descending sort; equal keys fall to the
    // full row comparison.
    if (a.Key != b.Key) return (a.Key < b.Key) == sortAscending_ ? -1 : 1;
    return Compare(*a, *b);
}

TSelectRows::Place TSelectRows::SortedPlace(const Entry& entry) const {
    auto before = [this](const Entry& a, const Entry& b) { return CompareEntries(a, b) < 0; };
    // The first block whose last row sorts after the new row; the end of the list when none.
    auto block = std::partition_point(blocks_.begin(), blocks_.end(),
                                      [&](const Block& b) { return !before(entry, b.back()); });
    // No block's last row sorts after the new row: it goes at the end of the last block, or at
    // {0,0} in an empty list.
    if (block == blocks_.end())
        return blocks_.empty() ? Place{0, 0} : Place{blocks_.size() - 1, blocks_.back().size()};
    // With Seq breaking ties, the new row, which has the highest Seq, lands after every row it
    // otherwise equals.
    auto at = std::upper_bound(block->begin(), block->end(), entry, before);
    return {static_cast<size_t>(block - blocks_.begin()), static_cast<size_t>(at - block->begin())};
}

TSelectRows::Place TSelectRows::InsertAt(Place place, Entry entry) {
    if (blocks_.empty()) {
        // An empty list gets its first block here, so the place {0,0} is valid.
        blocks_.emplace_back();
        IndexBlocks();
    }
    Block& block = blocks_[place.Block];
    block.insert(block.begin() + static_cast<std::ptrdiff_t>(place.Offset), std::move(entry));
    ++count_;
    // Below 128 rows only the tree changes; at 128 the block splits into two halves of 64 and the
    // tree is rebuilt.
    if (block.size() < 2 * kBlockRows) {
        CountInBlock(place.Block, +1);
        return place;
    }
    Block upper(std::make_move_iterator(block.begin() + kBlockRows), std::make_move_iterator(block.end()));
    block.resize(kBlockRows);
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(place.Block) + 1, std::move(upper));
    IndexBlocks();
    // The place follows the row into the upper half: offset 100 becomes offset 36 of the next
    // block.
    if (place.Offset >= kBlockRows) return {place.Block + 1, place.Offset - kBlockRows};
    return place;
}

void TSelectRows::EraseAt(Place place) {
    Block& block = blocks_[place.Block];
    // The row's texts leave the length counts while the row still exists.
    CountTexts(*block[place.Offset], -1);
    block.erase(block.begin() + static_cast<std::ptrdiff_t>(place.Offset));
    --count_;
    if (block.empty()) {
        // An emptied block is dropped so that every kept block has a last row for SortedPlace and
        // a first row for Next.
        blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(place.Block));
        IndexBlocks();
    } else {
        CountInBlock(place.Block, -1);
    }
}

// ---- rows ----

void TSelectRows::CountTexts(const TSelectRow& row, int delta) {
    // Each column maps a byte length to the number of rows with a text that long; empty texts are
    // not counted, and a length whose count reaches zero is erased, so the largest key is always a
    // length in use.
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
    // Every row keeps the same number of sub-items, so one longer row lengthens them all.
    subItems_ = count;
    for (Block& block : blocks_)
        for (auto& row : block)
            row->SubItems.resize(static_cast<size_t>(count));
}

TSelectRows::TAddResult TSelectRows::Add(const std::vector<std::string>& values) {
    TAddResult result;
    // No values: nothing is added and the result keeps its defaults.
    if (values.empty()) return result;
    result.ColumnsBefore = ColumnCount();
    result.SubItemsBefore = subItems_;
    // With two columns and four values, "Data3" and "Data4" are added, each with empty length
    // counts.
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
    // A shorter row is padded with empty sub-items.
    row->SubItems.resize(static_cast<size_t>(subItems_));
    // Seq breaks ties in Compare, so otherwise equal rows keep the order in which they were added.
    row->Seq = nextSeq_++;
    CountTexts(*row, +1);

    Entry entry = MakeEntry(std::move(row));
    Place place = sorted_
                      ? SortedPlace(entry)
                      : (blocks_.empty() ? Place{0, 0} : Place{blocks_.size() - 1, blocks_.back().size()});
    place = InsertAt(place, std::move(entry));
    result.Index = IndexOf(place);
    result.Added = true;
    result.Kept = true;

    // Without a check nothing is removed, and the list is no longer known to be free of
    // duplicates; when it is not known free, the whole list is walked.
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
            if (SameCaptionAt(next, place)) {
                // The later of two equal rows goes, as in the walk; the new row keeps its index,
                // and the removed one was at index + 1.
                result.RemovedData.push_back(RowAt(next).Data);
                EraseAt(next);
                result.Removed.push_back(result.Index + 1);
            }
        }
        if (result.Index > 0) {
            const Place prev = Prev(place);
            // The new row equals the row before it, so the new row goes; Removed then lists the
            // higher index first, as RemoveDuplicates does.
            if (SameCaptionAt(place, prev)) {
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
    // The deletion can bring together rows that were apart; with fewer than two rows left there is
    // nothing to pair.
    if (count_ > 1) duplicateFree_ = false;
}

void TSelectRows::Clear() {
    // The columns stay; the rows, length counts and sub-item width are reset, and an empty list is
    // free of duplicates.
    blocks_.clear();
    blockIndex_.clear();
    count_ = 0;
    subItems_ = 0;
    for (auto& counts : lengths_)
        counts.clear();
    duplicateFree_ = true;
}

// ---- columns ----

void TSelectRows::SetColumns(std::vector<std::string> captions) {
    columns_ = std::move(captions);
    // The length counts are remade for the new column count from every row.
    lengths_.assign(columns_.size(), {});
    for (const Block& block : blocks_)
        for (const auto& row : block)
            CountTexts(*row, +1);
}

int TSelectRows::LongestText(int column) const {
    const auto c = static_cast<size_t>(column);
    // A column is at least as long as its caption; at() raises std::out_of_range for a column past
    // the captions.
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
    // Seq makes the order total: two different rows never compare equal, so every sort of the same
    // rows gives the same order.
    return a.Seq == b.Seq ? 0 : (a.Seq < b.Seq ? -1 : 1);
}

void TSelectRows::Reblock(Block all) {
    blocks_.clear();
    // 150 rows give blocks of 64, 64 and 22.
    for (size_t i = 0; i < all.size(); i += kBlockRows) {
        const size_t end = std::min(all.size(), i + kBlockRows);
        blocks_.emplace_back(std::make_move_iterator(all.begin() + static_cast<std::ptrdiff_t>(i)),
                             std::make_move_iterator(all.begin() + static_cast<std::ptrdiff_t>(end)));
    }
    IndexBlocks();
}

void TSelectRows::SortAll() {
    // The keys follow the sort column.
    for (Block& block : blocks_)
        for (Entry& entry : block)
            entry = MakeEntry(std::move(entry.Row));
    // Keys are remade even for zero or one row, so a later insert compares against keys of the
    // current sort column.
    if (count_ < 2) return;
    Block all;
    all.reserve(static_cast<size_t>(count_));
    for (Block& block : blocks_)
        std::move(block.begin(), block.end(), std::back_inserter(all));
    std::sort(all.begin(), all.end(),
              [this](const Entry& a, const Entry& b) { return CompareEntries(a, b) < 0; });
    Reblock(std::move(all));
    // In the new order equal captions need not be neighbours, so duplicates must be walked again.
    duplicateFree_ = false;
}

void TSelectRows::SetSorted(bool sorted) {
    if (sorted == sorted_) return;
    sorted_ = sorted;
    // Turning sorting off leaves the rows in their current order.
    if (sorted_) SortAll();
}

void TSelectRows::ClickColumn(int column) {
    // The same column flips the direction and another column starts ascending; the rows are sorted
    // whether or not sorted_ is set.
    if (column == sortColumn_) {
        sortAscending_ = !sortAscending_;
    } else {
        sortColumn_ = column;
        sortAscending_ = true;
    }
    SortAll();
}

// ---- duplicates ----

bool TSelectRows::SameCaptionAt(Place a, Place b) const {
    // Sorted by the caption, different keys are different captions under either check.
    const Entry& x = blocks_[a.Block][a.Offset];
    const Entry& y = blocks_[b.Block][b.Offset];
    if (sortColumn_ == 0 && x.Key != y.Key) return false;
    return SameCaption(x->Caption, y->Caption);
}

bool TSelectRows::SameCaption(const std::string& a, const std::string& b) const {
    // cd_CheckCase compares bytes exactly; any other check folds ASCII letters as CompareListText
    // does.
    return checkDuplicate_ == cd_CheckCase ? a == b : CompareListText(a, b) == 0;
}

void TSelectRows::SetCheckDuplicate(TCheckDuplicate check) {
    if (check == checkDuplicate_) return;
    // Any change of check means the list is no longer known to be free of duplicates.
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
            // Captions A, a, a, B without the case check: the first a matches A and goes, the
            // second a matches the removed first a and goes, B stays, and the result is {2, 1}.
            if (before && SameCaption(row->Caption, before->Caption)) {
                gone.push_back(index);
                goneData.push_back(row->Data);
                CountTexts(*row, -1);
                previous = std::move(row.Row);
                before = previous.get();
            } else {
                kept.push_back(std::move(row));
                before = kept.back().Row.get();
            }
            ++index;
        }
    // count_ comes from the kept rows before Reblock rebuilds the tree.
    count_ = static_cast<int>(kept.size());
    Reblock(std::move(kept));
    // Highest index first, so deleting list items in this order leaves the lower indexes valid.
    removed.assign(gone.rbegin(), gone.rend());
    if (removedData) removedData->assign(goneData.rbegin(), goneData.rend());
    duplicateFree_ = true;
    return removed;
}
