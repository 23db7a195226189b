// The list view's columns and items.
#include "ui/ListView.h"

#include "ui/DfmValue.h"

namespace ui {

namespace {
// The properties of one item of a collection in a form definition.
void ReadItemProperties(TObject* item, const std::vector<TDfmProperty>& props) {
    // Each property is set by its declared name: identifiers are set from their text, and numbers
    // and strings through a Variant; any other kind of value throws EReadError.
    for (const TDfmProperty& p : props) {
        const TDfmValue& v = p.Value;
        switch (v.Kind) {
            case TDfmValue::vaInteger:
                SetPropValue(item, p.Name, plat::Variant(static_cast<long long>(v.Int)));
                break;
            case TDfmValue::vaFloat:
                SetPropValue(item, p.Name, plat::Variant(v.Float));
                break;
            case TDfmValue::vaString:
                SetPropValue(item, p.Name, plat::Variant(v.Text));
                break;
            case TDfmValue::vaIdent:
                SetPropText(item, p.Name, v.Text);
                break;
            default:
                throw plat::EReadError("Invalid property value for " + p.Name);
        }
    }
}
}  // namespace

// ---- columns ----

UI_IMPLEMENT_CLASS(TListColumn)
void TListColumn::DefineClass(TClassBuilder<TListColumn>& c) {
    c.Prop("Alignment", &Self::Alignment, &Self::SetAlignment);
    c.Prop("AutoSize", &Self::AutoSize, &Self::SetAutoSize);
    c.Prop("Caption", &Self::Caption, &Self::SetCaption);
    c.Prop("MaxWidth", &Self::MaxWidth, &Self::SetMaxWidth);
    c.Prop("MinWidth", &Self::MinWidth, &Self::SetMinWidth);
    c.Prop("Tag", &Self::Tag, &Self::SetTag);
    c.Prop("Width", &Self::Width, &Self::SetWidth);
}

void TListColumn::SetCaption(const std::string& caption) {
    caption_ = caption;
    Changed();
}

void TListColumn::SetWidth(int width) {
    // A negative width becomes 0, and a MinWidth or MaxWidth of 0 sets no limit. For example, with
    // MinWidth 50 and MaxWidth 200, -5 becomes 0 and then 50, and 300 becomes 200. The maximum is
    // applied last, so it wins when MinWidth exceeds MaxWidth.
    width = std::max(width, 0);
    if (minWidth_ > 0) width = std::max(width, minWidth_);
    if (maxWidth_ > 0) width = std::min(width, maxWidth_);
    width_ = width;
    Changed();
}

void TListColumn::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    Changed();
}

int TListColumn::Index() const {
    // The index comes from a linear search of the owner; a column without an owner has -1.
    return owner_ ? owner_->IndexOf(this) : -1;
}

void TListColumn::Changed() {
    if (owner_) owner_->Changed();
}

void TListColumn::Assign(const TPersistent* source) {
    // The fields are copied directly rather than through the setters, so the width is not clamped
    // again and Changed runs only once.
    if (auto* c = dynamic_cast<const TListColumn*>(source)) {
        caption_ = c->caption_;
        width_ = c->width_;
        alignment_ = c->alignment_;
        autoSize_ = c->autoSize_;
        minWidth_ = c->minWidth_;
        maxWidth_ = c->maxWidth_;
        tag_ = c->tag_;
        Changed();
        return;
    }
    TPersistent::Assign(source);
}

std::string TListColumn::GetNamePath() const {
    const TCustomListView* lv = owner_ ? owner_->Owner() : nullptr;
    // This gives, for example, "ListView1.Columns[2]"; a column without an owner gives
    // ".Columns[-1]".
    return (lv ? lv->Name() : std::string()) + ".Columns[" + std::to_string(Index()) + "]";
}

UI_IMPLEMENT_CLASS(TListColumns)
void TListColumns::DefineClass(TClassBuilder<TListColumns>&) {}

TListColumns::~TListColumns() {
    // The collection owns its columns and deletes them.
    for (TListColumn* c : columns_)
        delete c;
}

TListColumn* TListColumns::Add() {
    columns_.push_back(new TListColumn(this));
    Changed();
    return columns_.back();
}

TListColumn* TListColumns::Items(int index) const {
    if (index < 0 || index >= Count())
        throw plat::EListError("List index out of bounds (" + std::to_string(index) + ")");
    return columns_[static_cast<size_t>(index)];
}

TPersistent* TListColumns::Element(int index) const {
    return index >= 0 && index < Count() ? columns_[static_cast<size_t>(index)] : nullptr;
}

int TListColumns::IndexOf(const TListColumn* column) const {
    auto it = std::find(columns_.begin(), columns_.end(), column);
    return it == columns_.end() ? -1 : static_cast<int>(it - columns_.begin());
}

void TListColumns::Delete(int index) {
    // Items throws EListError on a bad index before anything is erased.
    TListColumn* c = Items(index);
    columns_.erase(columns_.begin() + index);
    delete c;
    Changed();
}

void TListColumns::Clear() {
    for (TListColumn* c : columns_)
        delete c;
    columns_.clear();
    Changed();
}

void TListColumns::EndUpdate() {
    // Nested BeginUpdate calls are counted, so only the last EndUpdate repaints; an EndUpdate with
    // no matching BeginUpdate is ignored.
    if (updating_ > 0 && --updating_ == 0) Changed();
}

void TListColumns::Changed() {
    // During an update nothing is repainted; EndUpdate repaints once at the end.
    if (updating_ == 0 && owner_) owner_->Invalidate();
}

void TListColumns::Assign(const TPersistent* source) {
    if (auto* other = dynamic_cast<const TListColumns*>(source)) {
        // The update keeps Clear and each Add from repainting the list view column by column.
        BeginUpdate();
        Clear();
        for (TListColumn* c : other->columns_)
            Add()->Assign(c);
        EndUpdate();
        return;
    }
    TIndexedList::Assign(source);
}

bool TListColumns::ReadValue(const TDfmValue& value) {
    if (value.Kind != TDfmValue::vaCollection) return false;
    BeginUpdate();
    Clear();
    // If a property fails to read, the update count is still restored and the exception passes on;
    // the columns read so far stay in the collection.
    try {
        for (const auto& props : value.Items)
            ReadItemProperties(Add(), props);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    return true;
}

// ---- items ----

UI_IMPLEMENT_CLASS(TListItem)
void TListItem::DefineClass(TClassBuilder<TListItem>& c) {
    c.Prop("Caption", &Self::Caption, &Self::SetCaption);
    c.Prop("Checked", &Self::Checked, &Self::SetChecked);
    c.Prop("Focused", &Self::Focused, &Self::SetFocused);
    c.Prop("ImageIndex", &Self::ImageIndex, &Self::SetImageIndex);
    c.Prop("Selected", &Self::Selected, &Self::SetSelected);
    c.Prop("StateIndex", &Self::StateIndex, &Self::SetStateIndex);
    c.Prop("SubItems", &Self::SubItems, &Self::SetSubItems);
}

// Each item owns its sub-items list, and any change to that list repaints the list view.
TListItem::TListItem(TListItems* owner) : owner_(owner), subItems_(new TStringList) {
    subItems_->OnChange = TNotifyEvent::Of<&TListItem::SubItemsChanged>(this);
}

TListItem::~TListItem() {
    delete subItems_;
}

TCustomListView* TListItem::ListView() const {
    return owner_ ? owner_->Owner() : nullptr;
}

void TListItem::SetCaption(const std::string& caption) {
    // Setting the same caption does nothing. Otherwise the list view may refuse through CanChange;
    // once the caption is accepted, the list view is told through ItemCaptionChanged and then
    // Change.
    if (caption == caption_) return;
    TCustomListView* lv = ListView();
    if (lv && !lv->CanChange(this, ctText)) return;
    caption_ = caption;
    if (lv) {
        lv->ItemCaptionChanged(this);
        lv->Change(this, ctText);
    }
}

void TListItem::SubItemsChanged(TObject*) {
    if (TCustomListView* lv = ListView()) lv->Invalidate();
}

void TListItem::SetImageIndex(int index) {
    if (index == imageIndex_) return;
    TCustomListView* lv = ListView();
    if (lv && !lv->CanChange(this, ctImage)) return;
    imageIndex_ = index;
    if (lv) lv->Change(this, ctImage);
}

void TListItem::SetSelected(bool selected) {
    if (selected == selected_) return;
    TCustomListView* lv = ListView();
    // An item outside a list view only stores the flag, with no events and no selection count.
    if (!lv) {
        selected_ = selected;
        return;
    }
    if (!lv->CanChange(this, ctState)) return;
    // Without multiple selection, the item selected before is deselected first.
    if (selected && !lv->multiSelect_)
        while (TListItem* other = lv->Selected()) {
            other->SetSelected(false);
            if (other->selected_) return;  // refused
        }
    selected_ = selected;
    // selCount_ follows every selection change that passes through here.
    lv->selCount_ += selected ? 1 : -1;
    lv->Change(this, ctState);
    lv->OnSelectItem(lv, this, selected);
}

bool TListItem::Focused() const {
    const TCustomListView* lv = ListView();
    // Focus is not stored per item; the list view's focused_ pointer names the single focused
    // item.
    return lv && lv->focused_ == this;
}

void TListItem::SetFocused(bool focused) {
    TCustomListView* lv = ListView();
    if (!lv || focused == Focused()) return;
    if (focused) {
        // Moving the focus first takes it from the old item, with that item's own CanChange and
        // Change. If this item then refuses, no item keeps the focus.
        if (TListItem* old = lv->focused_) {
            if (!lv->CanChange(old, ctState)) return;
            lv->focused_ = nullptr;
            lv->Change(old, ctState);
        }
        if (!lv->CanChange(this, ctState)) return;
        lv->focused_ = this;
    } else {
        if (!lv->CanChange(this, ctState)) return;
        lv->focused_ = nullptr;
    }
    lv->Change(this, ctState);
}

void TListItem::SetChecked(bool checked) {
    if (checked == checked_) return;
    TCustomListView* lv = ListView();
    if (lv && !lv->CanChange(this, ctState)) return;
    checked_ = checked;
    if (lv) lv->Change(this, ctState);
}

void TListItem::SetData(void* data) {
    data_ = data;
    TCustomListView* lv = ListView();
    // Sorting by data: the item has to find its place again.
    if (lv && (lv->sortType_ == stData || lv->sortType_ == stBoth)) lv->ItemCaptionChanged(this);
}

int TListItem::Index() const {
    if (!owner_) return -1;
    // Index first applies any waiting sort and renumbering, so the value matches the current
    // order; calling it can reorder the items.
    owner_->EnsureOrder();
    owner_->NumberItems();
    return index_;
}

void TListItem::Delete() {
    // An owned item is removed and deleted by its owner, so the item must not be used after
    // Delete.
    if (owner_)
        owner_->Remove(this);
    else
        delete this;
}

bool TListItem::EditCaption() {
    TCustomListView* lv = ListView();
    return lv && lv->CanEdit(this);
}

void TListItem::CancelEdit() {
    TCustomListView* lv = ListView();
    if (lv && lv->editItem_ == this) lv->EndEdit(false);
}

void TListItem::MakeVisible(bool) {
    // The bool argument is ignored; the list view scrolls to the item's current index.
    if (TCustomListView* lv = ListView()) lv->ScrollTo(Index());
}

TRect TListItem::DisplayRect(TDisplayCode code) const {
    const TCustomListView* lv = ListView();
    // An item outside a list view has an empty rectangle.
    return lv ? lv->ItemRect(Index(), code) : TRect{};
}

void TListItem::Update() {
    if (TCustomListView* lv = ListView()) lv->Invalidate();
}

void TListItem::Assign(const TPersistent* source) {
    if (auto* other = dynamic_cast<const TListItem*>(source)) {
        // Caption, image and check state go through the setters, so the list view can refuse them
        // or be told of them. The state index and data are copied directly, and selection and
        // focus are not copied.
        SetCaption(other->caption_);
        subItems_->Assign(other->subItems_);
        SetImageIndex(other->imageIndex_);
        stateIndex_ = other->stateIndex_;
        SetChecked(other->checked_);
        data_ = other->data_;
        return;
    }
    TPersistent::Assign(source);
}

std::string TListItem::GetNamePath() const {
    const TCustomListView* lv = ListView();
    return (lv ? lv->Name() : std::string()) + ".Items[" + std::to_string(Index()) + "]";
}

UI_IMPLEMENT_CLASS(TListItems)
void TListItems::DefineClass(TClassBuilder<TListItems>&) {}

TListItems::~TListItems() {
    for (TListItem* item : items_) {
        // The list owns its items; each is detached from this list before it is deleted.
        item->owner_ = nullptr;
        delete item;
    }
}

TListItem* TListItems::Add() {
    return Insert(Count());
}

TListItem* TListItems::Insert(int index) {
    if (index < 0 || index > Count())
        throw plat::EListError("List index out of bounds (" + std::to_string(index) + ")");
    auto* item = new TListItem(this);
    const bool sorted = owner_ && owner_->Sorting();
    // While the list view sorts, the index is ignored. The new item is appended and marked waiting
    // until EnsureOrder places it. For example, inserting at 0 into a sorted list of 5 leaves the
    // item at 5 until the order is next needed.
    if (sorted) {
        // It waits at the end until the order is needed.
        item->waiting_ = true;
        item->index_ = Count();
        items_.push_back(item);
    } else {
        // Inserting before the end shifts later items, so their cached indexes are stale until
        // NumberItems runs; appending keeps them right. An unsorted list counts all its items as
        // in order.
        if (index != Count()) numbered_ = false;
        item->index_ = index;
        items_.insert(items_.begin() + index, item);
        sortedCount_ = items_.size();
    }
    if (owner_) {
        owner_->cellWidth_ = -1;
        owner_->OnInsert(owner_, item);
        if (updating_ == 0) owner_->Invalidate();
    }
    return item;
}

TListItem* TListItems::Item(int index) const {
    if (index < 0 || index >= Count())
        throw plat::EListError("List index out of bounds (" + std::to_string(index) + ")");
    // The sort that is waiting is applied first, so the index refers to the sorted order.
    EnsureOrder();
    return items_[static_cast<size_t>(index)];
}

TPersistent* TListItems::Element(int index) const {
    return index >= 0 && index < Count() ? Item(index) : nullptr;
}

int TListItems::IndexOf(const TListItem* item) const {
    // The result is -1 for a null item or for an item of another list.
    return item && item->owner_ == this ? item->Index() : -1;
}

void TListItems::Delete(int index) {
    Item(index)->Delete();
}

void TListItems::Remove(TListItem* item) {
    // The list view is told before the item goes. The order and numbers are then made current so
    // that index_ locates the item in items_.
    if (owner_) owner_->ItemRemoved(item);
    EnsureOrder();
    NumberItems();
    const size_t at = static_cast<size_t>(item->index_);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
    sortedCount_ = items_.size();
    // Erasing before the end shifts the items after it, so the cached indexes are marked stale;
    // erasing the last item leaves them right.
    if (at < items_.size()) numbered_ = false;
    item->owner_ = nullptr;
    delete item;
    if (owner_ && updating_ == 0) owner_->Invalidate();
}

void TListItems::Clear() {
    BeginUpdate();
    try {
        // Items are deleted from the back through Delete and Remove, so the list view hears of
        // each one, while the update count limits repainting to one at the end.
        while (!items_.empty())
            items_.back()->Delete();
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TListItems::BeginUpdate() {
    ++updating_;
}

void TListItems::EndUpdate() {
    if (updating_ > 0 && --updating_ == 0 && owner_) owner_->Invalidate();
}

void TListItems::Assign(const TPersistent* source) {
    if (auto* other = dynamic_cast<const TListItems*>(source)) {
        BeginUpdate();
        Clear();
        for (int i = 0; i < other->Count(); ++i)
            Add()->Assign(other->Item(i));
        EndUpdate();
        return;
    }
    TIndexedList::Assign(source);
}

}  // namespace ui
