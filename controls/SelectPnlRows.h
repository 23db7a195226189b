// The rows of a selection panel's list: captions with their sub-items, the columns ("Data1",
// "Data2", ... added as rows need them), insertion in sort order, the removal of neighbouring
// duplicate captions and the column widths measured by the byte length of the longest text.
//
// Built for many rows added one at a time: rows live in blocks of bounded size, counted in a
// binary indexed tree, so an insertion costs a binary search (mostly on a key kept beside each
// row) and a move inside one block, and finding a row by index a walk down the tree; duplicates
// are looked for only beside the new row while the list is known to hold none; the longest text
// of a column is kept as a count of lengths, so a deleted row never forces a re-measure of the
// others. The order, the rows kept and the widths are exactly those of sorting, walking and
// measuring the whole list after every row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controls/SelectPnlTypes.h"

struct TSelectRow {
    std::string Caption;
    std::vector<std::string> SubItems;
    // What a view that mirrors the rows keeps with the row (its item).
    void* Data = nullptr;
    // The row's number in order of arrival: rows the sort rule finds equal keep that order.
    std::uint64_t Seq = 0;
    // Column 0 is the caption, column k the sub-item k - 1; a missing one reads as empty.
    const std::string& Text(int column) const;
};

// Compares two texts as the list sorts them: single-byte letters without regard to case, bytes
// otherwise; the second byte of a double-byte character is never taken for a letter.
int CompareListText(std::string_view a, std::string_view b);

// The sort rule of the list over any kind of row, given the text of a column of each row: the
// sort column's text first; on a tie column 1 after column 0, column 0 after column 1, and columns
// 0 and 1 after any other. Descending negates the result.
template <class TextA, class TextB>
int CompareByColumns(int sortColumn, bool ascending, const TextA& textA, const TextB& textB) {
    int order[3] = {sortColumn, 0, 1};
    int n = 3;
    if (sortColumn == 0) {
        order[1] = 1;
        n = 2;
    } else if (sortColumn == 1) {
        n = 2;
    }
    int result = 0;
    for (int i = 0; i < n && result == 0; ++i)
        result = CompareListText(textA(order[i]), textB(order[i]));
    return ascending ? result : -result;
}

class TSelectRows {
  public:
    // What one added row did, for a view that mirrors the rows.
    struct TAddResult {
        bool Added = false;
        bool Kept = false;               // the new row is in the list (not removed as a duplicate)
        bool Walked = false;             // the whole list was walked for duplicates
        int Index = -1;                  // where the row was inserted (before any removal)
        int ColumnsBefore = 0;           // columns existing before; the ones after were added
        int SubItemsBefore = 0;          // every row's sub-item count before the row came
        std::vector<int> Removed;        // duplicates removed afterwards, in order of removal
        std::vector<void*> RemovedData;  // their Data, in the same order
    };

    TSelectRows();
    TSelectRows(const TSelectRows&) = delete;
    TSelectRows& operator=(const TSelectRows&) = delete;

    // ---- rows ----
    int Count() const { return count_; }
    const TSelectRow& At(int index) const;
    // Adds one row: values[0] the caption, the others its sub-items. Adds the columns the row
    // needs, inserts it (in sort order when sorted), gives every row the same number of sub-items
    // and removes duplicates when a duplicate check is set. Nothing happens for no values.
    TAddResult Add(const std::vector<std::string>& values);
    void Delete(int index);
    void Clear();
    void SetData(int index, void* data);
    // Every row's sub-item count.
    int SubItemCount() const { return subItems_; }

    // ---- columns ----
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    const std::string& ColumnCaption(int column) const { return columns_.at(static_cast<size_t>(column)); }
    // Replaces the columns (rows keep their texts).
    void SetColumns(std::vector<std::string> captions);
    // The byte length of the longest text of a column, its caption included.
    int LongestText(int column) const;

    // ---- order ----
    bool Sorted() const { return sorted_; }
    // Turning sorting on puts the rows in order at once.
    void SetSorted(bool sorted);
    int SortColumn() const { return sortColumn_; }
    bool SortAscending() const { return sortAscending_; }
    // A click on a column header: the same column again flips the direction, another column
    // becomes the sort column, ascending; the rows are sorted at once.
    void ClickColumn(int column);
    // The comparison of the sort: the sort column's text, then the next columns of the rule, then
    // the order of arrival.
    int Compare(const TSelectRow& a, const TSelectRow& b) const;
    // The number the next row will get.
    std::uint64_t NextSeq() const { return nextSeq_; }

    // ---- duplicates ----
    TCheckDuplicate CheckDuplicate() const { return checkDuplicate_; }
    void SetCheckDuplicate(TCheckDuplicate check);
    // Walks from the last row to the second and removes a row whose caption equals the one
    // before it; returns the removed indexes in order of removal (and their Data).
    std::vector<int> RemoveDuplicates(std::vector<void*>* removedData = nullptr);

  private:
    // A row with the first bytes of its sort column's text as the list compares them, so that the
    // search for a new row's place mostly decides without reaching the row itself.
    struct Entry {
        std::uint64_t Key = 0;
        std::unique_ptr<TSelectRow> Row;
        TSelectRow& operator*() const { return *Row; }
        TSelectRow* operator->() const { return Row.get(); }
    };
    using Block = std::vector<Entry>;
    struct Place {
        size_t Block;
        size_t Offset;
    };

    Place Locate(int index) const;
    int IndexOf(Place place) const;
    TSelectRow& RowAt(Place place) const { return *blocks_[place.Block][place.Offset]; }
    bool HasNext(Place place) const;
    Place Next(Place place) const;
    Place Prev(Place place) const;
    // The place after every row that sorts before or with the new one.
    Place SortedPlace(const Entry& entry) const;
    // Inserts at place; returns where the row is after a split of its block.
    Place InsertAt(Place place, Entry entry);
    Entry MakeEntry(std::unique_ptr<TSelectRow> row) const;
    // Compare, decided by the keys where they differ.
    int CompareEntries(const Entry& a, const Entry& b) const;
    void EraseAt(Place place);
    void SortAll();
    void Reblock(Block all);
    bool SameCaption(const std::string& a, const std::string& b) const;
    bool SameCaptionAt(Place a, Place b) const;
    void CountTexts(const TSelectRow& row, int delta);
    void PadSubItems(int count);
    // The row counts of the blocks as a binary indexed tree: where a row index lies and how many
    // rows come before a block, in steps of the logarithm of the block count.
    void IndexBlocks();
    void CountInBlock(size_t block, int delta);
    int RowsBefore(size_t block) const;

    std::vector<Block> blocks_;
    std::vector<int> blockIndex_;
    int count_ = 0;
    int subItems_ = 0;
    std::vector<std::string> columns_;
    // Per column: how many texts of each byte length (empty texts are not counted).
    std::vector<std::map<size_t, int>> lengths_;
    bool sorted_ = false;
    int sortColumn_ = 0;
    bool sortAscending_ = true;
    TCheckDuplicate checkDuplicate_ = cd_None;
    // No two neighbouring rows have equal captions under the current check.
    bool duplicateFree_ = true;
    std::uint64_t nextSeq_ = 1;
};
