// The order of a list view's items: kept by a sort that runs when the order is next needed, and
// the comparisons of the sort types.
#include "ui/ListView.h"

#include <algorithm>

#include "platform/SysUtils.h"

namespace ui {

void TListItems::NumberItems() const {
    // Each item caches its position in index_, and numbered_ records that the cache matches
    // items_. The fields are mutable so that const readers can refresh them.
    if (numbered_) return;
    for (size_t i = 0; i < items_.size(); ++i)
        items_[i]->index_ = static_cast<int>(i);
    numbered_ = true;
}

void TListItems::EnsureOrder() const {
    // Items before sortedCount_ are in order, and the rest were appended since the last sort.
    // sorting_ stops a comparison that reaches back into the list from starting a sort again.
    if (sortedCount_ >= items_.size() || sorting_ || !owner_) return;
    if (!owner_->Sorting()) {
        sortedCount_ = items_.size();
        return;
    }
    sorting_ = true;
    try {
        TCustomListView* lv = owner_;
        auto less = [lv](const TListItem* a, const TListItem* b) { return lv->CompareItems(a, b) < 0; };
        const auto middle = items_.begin() + static_cast<std::ptrdiff_t>(sortedCount_);
        // Only the new tail is sorted, and it is then merged into the sorted head. For example,
        // with 100 sorted items and 3 new ones, 3 are sorted and merged. Stable sorting keeps
        // equal items in insertion order.
        std::stable_sort(middle, items_.end(), less);
        std::inplace_merge(items_.begin(), middle, items_.end(), less);
    } catch (...) {
        // If a comparison throws, sortedCount_ is unchanged, so the next call sorts again.
        sorting_ = false;
        throw;
    }
    SortDone();
}

void TListItems::SortDone() const {
    sorting_ = false;
    for (TListItem* item : items_)
        item->waiting_ = false;
    sortedCount_ = items_.size();
    numbered_ = false;
}

void TListItems::SortAll(const std::function<int(const TListItem*, const TListItem*)>& compare) {
    sorting_ = true;
    try {
        std::stable_sort(items_.begin(), items_.end(),
                         [&](const TListItem* a, const TListItem* b) { return compare(a, b) < 0; });
    } catch (...) {
        sorting_ = false;
        throw;
    }
    SortDone();
    if (owner_) owner_->Invalidate();
}

// ---- TCustomListView ----

void TCustomListView::SetSortType(TSortType type) {
    if (type == sortType_) return;
    sortType_ = type;
    if (type != stNone) {
        // Switching to stNone keeps the current order as it is.
        items_->sortedCount_ = 0;  // everything is sorted anew when next needed
        for (TListItem* item : items_->items_)
            item->waiting_ = true;
    }
    Invalidate();
}

int TCustomListView::CompareItems(const TListItem* a, const TListItem* b) {
    // OnCompare, when it is set, decides every comparison whatever sortType_ is.
    if (OnCompare) {
        int result = 0;
        OnCompare(this, const_cast<TListItem*>(a), const_cast<TListItem*>(b), 0, result);
        return result;
    }
    const auto byData = [](const TListItem* x, const TListItem* y) {
        // Data values are compared as pointer values.
        return x->Data() < y->Data() ? -1 : x->Data() > y->Data() ? 1 : 0;
    };
    switch (sortType_) {
        case stData:
            return byData(a, b);
        case stBoth:
            // stBoth compares by caption first, and by data only between equal captions.
            if (int r = plat::CompareText(a->Caption(), b->Caption())) return r;
            return byData(a, b);
        default:
            return plat::CompareText(a->Caption(), b->Caption());
    }
}

bool TCustomListView::AlphaSort() {
    items_->SortAll([this](const TListItem* a, const TListItem* b) { return CompareItems(a, b); });
    return true;
}

bool TCustomListView::CustomSort(const TLVCompare& compare) {
    // An empty compare function falls back to AlphaSort.
    if (!compare) return AlphaSort();
    items_->SortAll(compare);
    return true;
}

}  // namespace ui
