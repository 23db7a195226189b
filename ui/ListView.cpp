// The list view control: its properties, selection, geometry, keyboard and mouse, and painting.
#include "ui/ListView.h"

#include <algorithm>

#include "platform/SysUtils.h"
#include "ui/Forms.h"

namespace ui {

UI_DEFINE_ENUM_TYPE(ui::TViewStyle, "vsIcon", "vsSmallIcon", "vsList", "vsReport")
UI_DEFINE_ENUM_TYPE(ui::TSortType, "stNone", "stData", "stText", "stBoth")
UI_DEFINE_ENUM_TYPE(ui::TItemChange, "ctText", "ctImage", "ctState")

namespace {
// Pixel sizes for the geometry below: the icon-view cell width, the large icon side and the small
// icon side.
constexpr int kIconCellWidth = 75;
constexpr int kIconSize = 32;
constexpr int kSmallIconSize = 16;
}  // namespace

UI_IMPLEMENT_CLASS(TIndexedList)
void TIndexedList::DefineClass(TClassBuilder<TIndexedList>&) {}

// ---- TCustomListView ----

UI_IMPLEMENT_CLASS(TCustomListView)
void TCustomListView::DefineClass(TClassBuilder<TCustomListView>& c) {
    // Left and right button-up both go to WMButtonUp, which tells them apart by the message
    // number.
    c.Message<&Self::WMLButtonDown>(WM_LBUTTONDOWN);
    c.Message<&Self::WMLButtonDblClk>(WM_LBUTTONDBLCLK);
    c.Message<&Self::WMRButtonDown>(WM_RBUTTONDOWN);
    c.Message<&Self::WMButtonUp>(WM_LBUTTONUP);
    c.Message<&Self::WMButtonUp>(WM_RBUTTONUP);
}

TCustomListView::TCustomListView(TComponent* owner)
    : TCustomControl(owner), columns_(new TListColumns(this)), items_(new TListItems(this)) {
    SetBounds(0, 0, 250, 150);
    SetTabStop(true);
    SetColor(clWindow);
}

TCustomListView::~TCustomListView() {
    // editItem_ is cleared first so that ItemRemoved, called while items are destroyed, does not
    // try to end an edit. items_ is nulled after deletion, before the columns go.
    editItem_ = nullptr;
    delete items_;
    items_ = nullptr;
    delete columns_;
}

void TCustomListView::Notification(TComponent* component, TOperation operation) {
    TCustomControl::Notification(component, operation);
    // Only removals matter: pointers to image lists registered through FreeNotification are
    // dropped when those lists are freed.
    if (operation != opRemove) return;
    if (component == largeImages_) largeImages_ = nullptr;
    if (component == smallImages_) smallImages_ = nullptr;
}

void TCustomListView::SetLargeImages(TCustomImageList* images) {
    largeImages_ = images;
    if (images) images->FreeNotification(this);
    Invalidate();
}

void TCustomListView::SetSmallImages(TCustomImageList* images) {
    smallImages_ = images;
    if (images) images->FreeNotification(this);
    // -1 marks the cached cell width as stale; CellWidth rebuilds it on its next call.
    cellWidth_ = -1;
    Invalidate();
}

void TCustomListView::SetViewStyle(TViewStyle style) {
    if (style == viewStyle_) return;
    // An open caption edit is closed without accepting it before the layout changes, and scrolling
    // goes back to the first line.
    if (editItem_) EndEdit(false);
    viewStyle_ = style;
    firstLine_ = 0;
    cellWidth_ = -1;
    Invalidate();
}

void TCustomListView::SetMultiSelect(bool multi) {
    if (multi == multiSelect_) return;
    multiSelect_ = multi;
    // Leaving multiple selection keeps the first selected item only.
    if (!multi && selCount_ > 1) {
        TListItem* first = Selected();
        for (int i = Items()->Count() - 1; i >= 0; --i)
            if (TListItem* item = items_->Item(i); item != first && item->Selected())
                item->SetSelected(false);
    }
}

void TCustomListView::SetRowSelect(bool rowSelect) {
    rowSelect_ = rowSelect;
    Invalidate();
}

void TCustomListView::SetShowColumnHeaders(bool show) {
    showColumnHeaders_ = show;
    Invalidate();
}

void TCustomListView::SetHideSelection(bool hide) {
    hideSelection_ = hide;
    Invalidate();
}

void TCustomListView::SetGridLines(bool lines) {
    gridLines_ = lines;
    Invalidate();
}

void TCustomListView::SetCheckboxes(bool check) {
    checkboxes_ = check;
    Invalidate();
}

void TCustomListView::ItemCaptionChanged(TListItem* item) {
    cellWidth_ = -1;
    // A sorted item whose key changed has to find its place again; a waiting one finds it anyway.
    if (Sorting() && !item->waiting_ && !items_->sorting_ && item != inPlace_) {
        items_->sortedCount_ = 0;
        for (TListItem* i : items_->items_)
            i->waiting_ = true;
    }
    Invalidate();
}

void TCustomListView::ChangeInPlace(TListItem* item, const std::function<void()>& change) {
    // The previous inPlace_ is restored on both normal and exceptional exit, so calls can nest.
    // While it is set, a caption change of that item causes no resort.
    TListItem* outer = inPlace_;
    inPlace_ = item;
    try {
        change();
    } catch (...) {
        inPlace_ = outer;
        throw;
    }
    inPlace_ = outer;
}

void TCustomListView::ItemRemoved(TListItem* item) {
    // The edit ends before OnDeletion runs. selCount_ and the focus pointer are adjusted so
    // neither refers to the removed item.
    if (editItem_ == item) EndEdit(false);
    OnDeletion(this, item);
    if (item->selected_) --selCount_;
    if (focused_ == item) focused_ = nullptr;
    cellWidth_ = -1;
}

bool TCustomListView::CanChange(TListItem* item, TItemChange change) {
    // A change is allowed unless an OnChanging handler sets allow to false.
    bool allow = true;
    OnChanging(this, item, change, allow);
    return allow;
}

void TCustomListView::Change(TListItem* item, TItemChange change) {
    OnChange(this, item, change);
    Invalidate();
}

TListItem* TCustomListView::Selected() const {
    // With no selection the scan is skipped. Otherwise the order is settled first so that "first
    // selected" follows the current list order.
    if (selCount_ == 0) return nullptr;
    items_->EnsureOrder();
    for (TListItem* item : items_->items_)
        if (item->selected_) return item;
    return nullptr;
}

void TCustomListView::SetSelected(TListItem* item) {
    if (!item) {
        ClearSelection();
        return;
    }
    SelectOnly(item);
}

void TCustomListView::ClearSelection() {
    if (selCount_ == 0) return;
    items_->EnsureOrder();
    // The loop stops as soon as selCount_ reaches zero, so items after the last selected one are
    // not visited.
    for (size_t i = 0; i < items_->items_.size() && selCount_ > 0; ++i)
        items_->items_[i]->SetSelected(false);
}

void TCustomListView::SelectAll() {
    // Without multiple selection, SelectAll does nothing.
    if (!multiSelect_) return;
    for (int i = 0; i < items_->Count(); ++i)
        items_->Item(i)->SetSelected(true);
}

void TCustomListView::SelectOnly(TListItem* item) {
    if (multiSelect_) {
        // Others are deselected until only the item itself remains counted. For example, with the
        // item selected and selCount_ at 3, the loop runs while the count is above 1.
        for (int i = 0; i < items_->Count() && selCount_ > (item->selected_ ? 1 : 0); ++i)
            if (TListItem* other = items_->Item(i); other != item) other->SetSelected(false);
    }
    item->SetSelected(true);
}

void TCustomListView::SetItemFocused(TListItem* item) {
    if (item)
        item->SetFocused(true);
    else if (focused_)
        focused_->SetFocused(false);
}

TListItem* TCustomListView::FindCaption(int start, const std::string& value, bool partial, bool inclusive,
                                        bool wrap) const {
    const int count = items_->Count();
    if (count == 0) return nullptr;
    // start is clamped, then moved one past it when not inclusive. With 5 items, start 4 and
    // inclusive false, first is 5: the forward loop finds nothing and the wrap scans 0 to 4.
    // Partial matching means the caption starts with value, ignoring case.
    int first = std::clamp(start, 0, count - 1) + (inclusive ? 0 : 1);
    const auto matches = [&](const TListItem* item) {
        return partial ? plat::StartsText(value, item->Caption()) : plat::SameText(item->Caption(), value);
    };
    for (int i = first; i < count; ++i)
        if (matches(items_->Item(i))) return items_->Item(i);
    if (wrap)
        for (int i = 0; i < std::min(first, count); ++i)
            if (matches(items_->Item(i))) return items_->Item(i);
    return nullptr;
}

TListItem* TCustomListView::FindData(int start, void* data, bool inclusive, bool wrap) const {
    const int count = items_->Count();
    if (count == 0) return nullptr;
    // Same search order as FindCaption, matching the item's Data pointer exactly.
    int first = std::clamp(start, 0, count - 1) + (inclusive ? 0 : 1);
    for (int i = first; i < count; ++i)
        if (items_->Item(i)->Data() == data) return items_->Item(i);
    if (wrap)
        for (int i = 0; i < std::min(first, count); ++i)
            if (items_->Item(i)->Data() == data) return items_->Item(i);
    return nullptr;
}

// ---- geometry ----

int TCustomListView::RowHeight() const {
    // A row is the text height plus 4, and at least a small icon plus 2 when small images are set.
    const int text = TextHeightOf(*Font()) + 4;
    return smallImages_ ? std::max(text, kSmallIconSize + 2) : text;
}

int TCustomListView::HeaderHeight() const {
    // A header takes room only in report view with headers shown.
    return viewStyle_ == vsReport && showColumnHeaders_ ? TextHeightOf(*Font()) + 6 : 0;
}

int TCustomListView::ColumnsWidth() const {
    int width = 0;
    for (int i = 0; i < columns_->Count(); ++i)
        width += columns_->Items(i)->Width();
    return width;
}

int TCustomListView::CellWidth() const {
    if (cellWidth_ < 0) {
        int widest = 0;
        for (const TListItem* item : items_->items_)
            widest = std::max(widest, TextWidthOf(*Font(), item->Caption()));
        // The cached width is the widest caption plus room for a small icon plus 8. It is
        // recomputed only after something sets cellWidth_ to -1.
        cellWidth_ = widest + kSmallIconSize + 8;
    }
    return cellWidth_;
}

// In list view this counts items per column, because items run downward. In icon views it counts
// items per row, and in report view it is 1. For example, a client height of 200 with 20-pixel
// rows gives 10 per column. Every result is at least 1.
int TCustomListView::ItemsPerLine() const {
    switch (viewStyle_) {
        case vsList:
            return std::max(1, ClientHeight() / RowHeight());
        case vsSmallIcon:
            return std::max(1, ClientWidth() / CellWidth());
        case vsIcon:
            return std::max(1, ClientWidth() / kIconCellWidth);
        default:
            return 1;
    }
}

// In list view the visible lines are columns, so this returns the items per column. Icon cells are
// an icon, a text line and 12 pixels tall.
int TCustomListView::VisibleRowCount() const {
    switch (viewStyle_) {
        case vsReport:
            return std::max(0, (ClientHeight() - HeaderHeight()) / RowHeight());
        case vsList:
            return ItemsPerLine();
        case vsIcon:
            return std::max(1, ClientHeight() / (kIconSize + TextHeightOf(*Font()) + 12));
        default:
            return std::max(1, ClientHeight() / RowHeight());
    }
}

// firstLine_ counts columns in list view and rows in the other views. In list view with 10 per
// column, index 23 lands in column 2 and row 3: x is (2 - firstLine_) times the cell width, and y
// is 3 times the row height. An index out of range gives an empty rectangle.
TRect TCustomListView::ItemRect(int index, TDisplayCode code) const {
    if (index < 0 || index >= items_->Count()) return {};
    const int rowH = RowHeight();
    const int image = smallImages_ ? kSmallIconSize + 2 : 0;
    const TListItem* item = items_->Item(index);
    const int textW = TextWidthOf(*Font(), item->Caption());
    switch (viewStyle_) {
        case vsReport: {
            const int top = HeaderHeight() + (index - firstLine_) * rowH;
            // Without columns, the first column and the full row both span the client width.
            const int firstCol = columns_->Count() ? columns_->Items(0)->Width() : ClientWidth();
            const int full = columns_->Count() ? ColumnsWidth() : ClientWidth();
            // The label starts after the icon space. The max keeps its right edge from falling
            // left of that space when the first column is narrower than the icon.
            const TRect label = Rect(image, top, std::max(image, firstCol), top + rowH);
            switch (code) {
                case drIcon:
                    return Rect(0, top, image, top + rowH);
                case drLabel:
                    return label;
                case drSelectBounds:
                    // The selection covers the whole row only with RowSelect; otherwise it covers
                    // just the caption.
                    return rowSelect_ ? Rect(0, top, full, top + rowH) : label;
                default:
                    return Rect(0, top, full, top + rowH);
            }
        }
        case vsList:
        case vsSmallIcon: {
            const int per = ItemsPerLine();
            const int cell = CellWidth();
            int x, y;
            if (viewStyle_ == vsList) {
                x = (index / per - firstLine_) * cell;
                y = (index % per) * rowH;
            } else {
                x = (index % per) * cell;
                y = (index / per - firstLine_) * rowH;
            }
            const int icon = kSmallIconSize + 2;
            if (code == drIcon) return Rect(x, y, x + icon, y + rowH);
            if (code == drLabel || code == drSelectBounds)
                return Rect(x + icon, y, x + icon + textW + 4, y + rowH);
            return Rect(x, y, x + icon + textW + 4, y + rowH);
        }
        default: {  // vsIcon
            const int per = ItemsPerLine();
            const int cellH = kIconSize + TextHeightOf(*Font()) + 12;
            const int x = (index % per) * kIconCellWidth;
            const int y = (index / per - firstLine_) * cellH;
            // The label is capped at the cell width and centred. The 32-pixel icon is centred in
            // the 75-pixel cell, from x + 21 to x + 53.
            const int labelW = std::min(textW + 4, kIconCellWidth);
            const TRect icon = Rect(x + (kIconCellWidth - kIconSize) / 2, y + 2,
                                    x + (kIconCellWidth + kIconSize) / 2, y + 2 + kIconSize);
            const TRect label =
                Rect(x + (kIconCellWidth - labelW) / 2, icon.Bottom + 2, x + (kIconCellWidth + labelW) / 2,
                     icon.Bottom + 4 + TextHeightOf(*Font()));
            if (code == drIcon) return icon;
            if (code == drLabel) return label;
            return Rect(x, y, x + kIconCellWidth, y + cellH);
        }
    }
}

TListItem* TCustomListView::GetItemAt(int x, int y) const {
    if (y < HeaderHeight()) return nullptr;
    const int count = items_->Count();
    // Only the items that can be in view are looked at.
    const int per = ItemsPerLine();
    // One extra line covers a partly shown row at the bottom.
    const int lines = VisibleRowCount() + 1;
    const int first = std::min(count, firstLine_ * per);
    const int last = std::min(
        count, first + (viewStyle_ == vsList ? (ClientWidth() / CellWidth() + 1) * per : lines * per));
    for (int i = first; i < last; ++i) {
        // In report view without RowSelect, only the caption area counts as a hit.
        const TRect r = ItemRect(i, viewStyle_ == vsReport && !rowSelect_ ? drSelectBounds : drBounds);
        if (r.Contains({x, y})) return items_->Item(i);
        if (viewStyle_ == vsIcon && ItemRect(i, drIcon).Contains({x, y})) return items_->Item(i);
    }
    return nullptr;
}

TListColumn* TCustomListView::ColumnAt(int x) const {
    // Columns are found by adding up their widths from the left. A point past the last column, or
    // any view without a header, gives null.
    if (viewStyle_ != vsReport || !showColumnHeaders_) return nullptr;
    int left = 0;
    for (int i = 0; i < columns_->Count(); ++i) {
        TListColumn* c = columns_->Items(i);
        if (x >= left && x < left + c->Width()) return c;
        left += c->Width();
    }
    return nullptr;
}

TListItem* TCustomListView::TopItem() const {
    const int index = firstLine_ * ItemsPerLine();
    return index < items_->Count() ? items_->Item(index) : nullptr;
}

void TCustomListView::ScrollTo(int index) {
    if (index < 0) return;
    const int per = ItemsPerLine();
    const int line = index / per;
    const int visible =
        viewStyle_ == vsList ? std::max(1, ClientWidth() / CellWidth()) : std::max(1, VisibleRowCount());
    if (line < firstLine_)
        firstLine_ = line;
    else if (line >= firstLine_ + visible)
        firstLine_ = line - visible + 1;
    Invalidate();
}

void TCustomListView::Resize() {
    TCustomControl::Resize();
    // A new size may change the layout, so the cached cell width is dropped.
    cellWidth_ = -1;
}

// ---- keyboard and mouse ----

void TCustomListView::MoveFocus(int index, TShiftState shift) {
    const int count = items_->Count();
    if (count == 0) return;
    // Targets beyond either end are clamped, so Home/End and paging past the ends land on the
    // first or last item.
    index = std::clamp(index, 0, count - 1);
    TListItem* item = items_->Item(index);
    // With multiple selection, Shift selects from the focused item to the target and deselects
    // everything outside that range. Ctrl moves only the focus. Any other move selects just the
    // target.
    if (shift.Contains(ssShift) && multiSelect_ && focused_) {
        SelectRange(focused_->Index(), index);
    } else if (!(shift.Contains(ssCtrl) && multiSelect_)) {
        SelectOnly(item);
    }
    item->SetFocused(true);
    ScrollTo(index);
}

void TCustomListView::SelectRange(int from, int to) {
    if (from > to) std::swap(from, to);
    for (int i = 0; i < items_->Count(); ++i)
        items_->Item(i)->SetSelected(i >= from && i <= to);
}

void TCustomListView::KeyDown(Word& key, TShiftState shift) {
    TCustomControl::KeyDown(key, shift);
    const int count = items_->Count();
    if (count == 0 || key == 0) return;
    const int current = focused_ ? focused_->Index() : -1;
    const int per = ItemsPerLine();
    // Down steps by one item in list view and by a whole row elsewhere. In small-icon view with 4
    // per row, Down moves the index by 4 and Right by 1.
    const bool columnsFirst = viewStyle_ == vsList;  // the list view runs down, then across
    const int down = columnsFirst ? 1 : per;
    const int across = columnsFirst ? per : 1;
    switch (key) {
        case VK_UP:
            MoveFocus(current < 0 ? 0 : current - down, shift);
            break;
        case VK_DOWN:
            MoveFocus(current < 0 ? 0 : current + down, shift);
            break;
        case VK_LEFT:
            if (viewStyle_ != vsReport) MoveFocus(current < 0 ? 0 : current - across, shift);
            break;
        case VK_RIGHT:
            if (viewStyle_ != vsReport) MoveFocus(current < 0 ? 0 : current + across, shift);
            break;
        case VK_HOME:
            MoveFocus(0, shift);
            break;
        case VK_END:
            MoveFocus(count - 1, shift);
            break;
        case VK_PRIOR:
            // Paging moves by one line fewer than is visible, but by at least one line.
            MoveFocus(current - std::max(1, VisibleRowCount() - 1) * down, shift);
            break;
        case VK_NEXT:
            MoveFocus(current + std::max(1, VisibleRowCount() - 1) * down, shift);
            break;
        case VK_SPACE:
            // With multiple selection, Ctrl+Space toggles the focused item's selection.
            if (shift.Contains(ssCtrl) && multiSelect_ && focused_)
                focused_->SetSelected(!focused_->Selected());
            break;
        default:
            break;
    }
}

void TCustomListView::WMLButtonDown(TMessage& message) {
    const TPoint p = LParamToPoint(message.LParam);
    const TShiftState shift = TShiftState::FromBits(static_cast<std::uint32_t>(message.WParam));
    // Focus is recorded before SetFocus, so a click that only focuses the control never starts a
    // caption edit.
    const bool hadFocus = Focused();
    if (CanFocus() && !Focused()) SetFocus();
    MouseDown(mbLeft, shift, p.X, p.Y);
    // A header click never selects items. It reaches ColClick only when ColumnClick is on and a
    // column lies under the point.
    if (p.Y < HeaderHeight()) {
        if (TListColumn* column = ColumnAt(p.X); column && columnClick_) ColClick(column);
        return;
    }
    TListItem* item = GetItemAt(p.X, p.Y);
    if (!item) {
        // A click on empty space clears the selection unless Ctrl or Shift is held.
        if (!shift.Contains(ssCtrl) && !shift.Contains(ssShift)) ClearSelection();
        return;
    }
    // A click on the caption of the only selected, focused item edits it (the second click).
    const bool onLabel = item->DisplayRect(drLabel).Contains(p);
    // Editing starts only on an unmodified click on the caption of the single selected, focused
    // item, and only if the control was already focused and is not read-only.
    if (hadFocus && onLabel && item->Selected() && item->Focused() && selCount_ == 1 && shift.Empty() &&
        !readOnly_) {
        item->EditCaption();
        return;
    }
    if (multiSelect_ && shift.Contains(ssCtrl)) {
        item->SetSelected(!item->Selected());
        item->SetFocused(true);
        return;
    }
    MoveFocus(item->Index(), shift);
}

void TCustomListView::WMLButtonDblClk(TMessage&) {
    DblClick();
}

void TCustomListView::WMRButtonDown(TMessage& message) {
    const TPoint p = LParamToPoint(message.LParam);
    const TShiftState shift = TShiftState::FromBits(static_cast<std::uint32_t>(message.WParam));
    if (CanFocus() && !Focused()) SetFocus();
    // The item under the mouse is selected before the pop-up menu shows.
    if (TListItem* item = GetItemAt(p.X, p.Y); item && !item->Selected()) MoveFocus(item->Index(), {});
    MouseDown(mbRight, shift, p.X, p.Y);
}

void TCustomListView::WMButtonUp(TMessage& message) {
    const TPoint p = LParamToPoint(message.LParam);
    const bool left = message.Msg == WM_LBUTTONUP;
    MouseUp(left ? mbLeft : mbRight, TShiftState::FromBits(static_cast<std::uint32_t>(message.WParam)), p.X,
            p.Y);
    // Only the left button-up produces Click, and it comes after MouseUp.
    if (left) Click();
}

// ---- painting ----

void TCustomListView::Paint() {
    TCanvas* canvas = Canvas();
    const TRect client = ClientRect();
    // The background is filled with whatever brush the canvas holds at this point.
    canvas->FillRect(client);
    const int header = HeaderHeight();
    if (header > 0) {
        int left = 0;
        for (int i = 0; i < columns_->Count(); ++i) {
            const TListColumn* c = columns_->Items(i);
            const TRect r = Rect(left, 0, left + c->Width(), header);
            // Each header cell is filled with the button face, framed in the shadow colour, and
            // its caption is drawn with a clear brush.
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Brush()->SetColor(clBtnFace);
            canvas->FillRect(r);
            canvas->Brush()->SetColor(clBtnShadow);
            canvas->FrameRect(r);
            canvas->Brush()->SetStyle(bsClear);
            canvas->SetFont(Font());
            const unsigned align = c->Alignment() == taCenter         ? DT_CENTER
                                   : c->Alignment() == taRightJustify ? DT_RIGHT
                                                                      : DT_LEFT;
            canvas->DrawText(InflateRect(r, -4, 0), c->Caption(),
                             DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | align);
            left += c->Width();
        }
    }
    const int count = items_->Count();
    const int per = ItemsPerLine();
    const int first = std::min(count, firstLine_ * per);
    // Selection is shown while the control or its caption editor has focus, or always when
    // HideSelection is off.
    const bool showSelection = Focused() || !hideSelection_ || (editor_ && editor_->Focused());
    for (int i = first; i < count; ++i) {
        const TRect bounds = ItemRect(i, drBounds);
        // Drawing stops at the first item past the bottom or right edge. In list view an item
        // below the bottom but still within the width is skipped instead, since the next column
        // may still show.
        if (bounds.Top >= client.Bottom || bounds.Left >= client.Right) {
            if (viewStyle_ == vsList && bounds.Left < client.Right) continue;
            break;
        }
        const TListItem* item = items_->Item(i);
        const bool selected = item->Selected() && showSelection;
        canvas->SetFont(Font());
        if (selected) {
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Brush()->SetColor(clHighlight);
            canvas->FillRect(ItemRect(i, drSelectBounds));
            canvas->Font()->SetColor(clHighlightText);
        }
        canvas->Brush()->SetStyle(bsClear);
        // The item under the editor keeps its highlight but gets no caption or focus rectangle.
        if (item == editItem_) continue;  // the editor covers the caption
        const TRect label = ItemRect(i, drLabel);
        if (viewStyle_ == vsReport) {
            canvas->DrawText(InflateRect(label, -2, 0), item->Caption(),
                             DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            // Sub-item c - 1 belongs to column c. Columns without a sub-item are skipped, but
            // their width still moves the next cell along.
            int left = columns_->Count() ? columns_->Items(0)->Width() : 0;
            for (int c = 1; c < columns_->Count(); ++c) {
                const TListColumn* column = columns_->Items(c);
                const TRect cell = Rect(left, bounds.Top, left + column->Width(), bounds.Bottom);
                left += column->Width();
                if (c - 1 >= item->SubItems()->Count()) continue;
                // Without RowSelect the highlight covers only the caption, so sub-items go back to
                // the control's font colour.
                if (!rowSelect_) canvas->Font()->SetColor(Font()->Color());
                const unsigned align = column->Alignment() == taCenter         ? DT_CENTER
                                       : column->Alignment() == taRightJustify ? DT_RIGHT
                                                                               : DT_LEFT;
                canvas->DrawText(InflateRect(cell, -4, 0), item->SubItems()->Strings(c - 1),
                                 DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | align);
            }
            // A grid line is drawn along the bottom pixel of each row.
            if (gridLines_) {
                canvas->Pen()->SetColor(clBtnFace);
                canvas->MoveTo(0, bounds.Bottom - 1);
                canvas->LineTo(bounds.Right, bounds.Bottom - 1);
            }
        } else {
            canvas->DrawText(
                label, item->Caption(),
                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (viewStyle_ == vsIcon ? DT_CENTER : 0));
        }
        // The focus rectangle marks the focused item only while the control itself has focus.
        if (item == focused_ && Focused()) canvas->DrawFocusRect(ItemRect(i, drSelectBounds));
    }
}

// ---- TListView ----

UI_IMPLEMENT_CLASS(TListView)
void TListView::DefineClass(TClassBuilder<TListView>& c) {
    // These names are the properties and events a form definition can set on a list view.
    c.Prop("Checkboxes", &Self::Checkboxes, &Self::SetCheckboxes);
    c.Prop("ColumnClick", &Self::ColumnClick, &Self::SetColumnClick);
    c.Prop("Columns", &Self::Columns, &Self::SetColumns);
    c.Prop("GridLines", &Self::GridLines, &Self::SetGridLines);
    c.Prop("HideSelection", &Self::HideSelection, &Self::SetHideSelection);
    c.Prop("Items", &Self::Items, &Self::SetItems);
    c.Prop("LargeImages", &Self::LargeImages, &Self::SetLargeImages);
    c.Prop("MultiSelect", &Self::MultiSelect, &Self::SetMultiSelect);
    c.Prop("ReadOnly", &Self::ReadOnly, &Self::SetReadOnly);
    c.Prop("RowSelect", &Self::RowSelect, &Self::SetRowSelect);
    c.Prop("ShowColumnHeaders", &Self::ShowColumnHeaders, &Self::SetShowColumnHeaders);
    c.Prop("SmallImages", &Self::SmallImages, &Self::SetSmallImages);
    c.Prop("SortType", &Self::SortType, &Self::SetSortType);
    c.Prop("ViewStyle", &Self::ViewStyle, &Self::SetViewStyle);
    c.Prop("OnChange", &Self::OnChange);
    c.Prop("OnChanging", &Self::OnChanging);
    c.Prop("OnColumnClick", &Self::OnColumnClick);
    c.Prop("OnCompare", &Self::OnCompare);
    c.Prop("OnDeletion", &Self::OnDeletion);
    c.Prop("OnEdited", &Self::OnEdited);
    c.Prop("OnEditing", &Self::OnEditing);
    c.Prop("OnInsert", &Self::OnInsert);
    c.Prop("OnSelectItem", &Self::OnSelectItem);
}

}  // namespace ui
