// Combo boxes and list boxes, the items they share, and their driver verbs.
#include "ui/StdCtrls.h"

#include <algorithm>

#include "platform/SysUtils.h"
#include "ui/Forms.h"
#include "ui/StdCtrlsDraw.h"

namespace ui {

using stdctrls::Frame;

namespace {
// Driver verbs act only on a control that is showing and enabled.
bool Usable(const TControl* control) {
    return control->Showing() && control->Enabled();
}

// The index of the item with this text: exactly, else without regard to case; -1 when none.
int FindItem(const TStrings& items, std::string_view text) {
    // Exact matches are tried first, so an exact item wins over an earlier one that only differs
    // in case. Example: {"abc", "ABC"} with "ABC" gives 1.
    for (int i = 0; i < items.Count(); ++i)
        if (items.Get(i) == text) return i;
    for (int i = 0; i < items.Count(); ++i)
        if (plat::SameText(items.Get(i), text)) return i;
    return -1;
}

// The next item after from (wrapping) whose text starts with key, without regard to case.
int NextItemStartingWith(const TStrings& items, int from, char key) {
    // The search starts just after from and wraps round, so the item at from is checked last. A
    // from of -1 starts at 0, and an empty list returns -1 without dividing by zero. Example: 3
    // items, from 1: it checks 2, 0, then 1. Only the first byte is compared.
    const int count = items.Count();
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
    for (int step = 1; step <= count; ++step) {
        const int i = ((from < 0 ? -1 : from) + step + count) % count;
        const std::string text = items.Get(i);
        if (!text.empty() && std::toupper(static_cast<unsigned char>(text[0])) == upper) return i;
    }
    return -1;
}

[[noreturn]] void ListIndexError(int index) {
    throw plat::EListError("List index out of bounds (" + std::to_string(index) + ")");
}

// The low 16 bits hold x and the high 16 bits hold y. Both are signed, so points left of or above
// the control stay negative.
TPoint PointOf(LPARAM lParam) {
    const auto bits = static_cast<std::uint32_t>(lParam);
    return {static_cast<std::int16_t>(bits & 0xFFFF), static_cast<std::int16_t>(bits >> 16)};
}
}  // namespace

// ---- the items of combo boxes and list boxes ----

UI_IMPLEMENT_CLASS(TListControlItems)
void TListControlItems::DefineClass(TClassBuilder<TListControlItems>&) {}

// Valid indexes are 0 up to limit - 1. Insert passes Count() + 1 so that appending is allowed.
void TListControlItems::Check(int index, int limit) const {
    if (index < 0 || index >= limit) ListIndexError(index);
}

std::string TListControlItems::Get(int index) const {
    Check(index, Count());
    return items_[static_cast<size_t>(index)].Text;
}

TObject* TListControlItems::GetObject(int index) const {
    Check(index, Count());
    return items_[static_cast<size_t>(index)].Object;
}

void TListControlItems::PutObject(int index, TObject* object) {
    Check(index, Count());
    items_[static_cast<size_t>(index)].Object = object;
}

void TListControlItems::Put(int index, const std::string& s) {
    Check(index, Count());
    // The item's object stays with it.
    Item item = items_[static_cast<size_t>(index)];
    item.Text = s;
    int to = index;
    // In a sorted list the item is taken out and put back after every item that compares less than
    // or equal to the new text. The owner is told both the old and the new position. Example:
    // {"a", "c", "e"} with Put(0, "d") gives {"c", "d", "e"} and ItemChanged(0, 1).
    if (sorted_) {
        items_.erase(items_.begin() + index);
        to = 0;
        while (to < Count() && CompareStrings(items_[static_cast<size_t>(to)].Text, s) <= 0)
            ++to;
        items_.insert(items_.begin() + to, item);
    } else {
        items_[static_cast<size_t>(index)] = item;
    }
    if (owner_) owner_->ItemChanged(index, to);
}

int TListControlItems::Add(const std::string& s) {
    int index = Count();
    // A sorted list adds after all equal texts, so equal items keep the order they were added in.
    // The return value is where the item landed.
    if (sorted_) {
        index = 0;
        while (index < Count() && CompareStrings(items_[static_cast<size_t>(index)].Text, s) <= 0)
            ++index;
    }
    items_.insert(items_.begin() + index, Item{s, nullptr});
    if (owner_) owner_->ItemInserted(index);
    return index;
}

void TListControlItems::Insert(int index, const std::string& s) {
    // Placing an item at a chosen index would break the order of a sorted list, so it is refused.
    if (sorted_) throw plat::EStringListError("Operation not allowed on sorted string list");
    Check(index, Count() + 1);
    items_.insert(items_.begin() + index, Item{s, nullptr});
    if (owner_) owner_->ItemInserted(index);
}

void TListControlItems::Delete(int index) {
    Check(index, Count());
    items_.erase(items_.begin() + index);
    if (owner_) owner_->ItemDeleted(index);
}

void TListControlItems::Clear() {
    items_.clear();
    if (owner_) owner_->ItemsCleared();
}

void TListControlItems::Exchange(int index1, int index2) {
    if (sorted_) throw plat::EStringListError("Operation not allowed on sorted string list");
    Check(index1, Count());
    Check(index2, Count());
    std::swap(items_[static_cast<size_t>(index1)], items_[static_cast<size_t>(index2)]);
    // Neither item changes position; each is reported so an owner can redraw or refresh the
    // current text.
    if (owner_) {
        owner_->ItemChanged(index1, index1);
        owner_->ItemChanged(index2, index2);
    }
}

void TListControlItems::SetSorted(bool sorted) {
    if (sorted == sorted_) return;
    sorted_ = sorted;
    // Turning sorting off keeps the current order. A stable sort keeps equal texts in their order.
    // The owner then treats the items as new, which drops its selection.
    if (!sorted || items_.empty()) return;
    std::stable_sort(items_.begin(), items_.end(),
                     [this](const Item& a, const Item& b) { return CompareStrings(a.Text, b.Text) < 0; });
    if (owner_) owner_->ItemsCleared();
}

namespace {
// The index a selection moves to when the item at from moves to to.
int FollowMove(int selected, int from, int to) {
    // Items between the two positions shift by one to fill the gap. Example: selected 3, an item
    // moves 1→4, so the selection becomes 2. With selected 2 and an item moving 4→1, it becomes 3.
    if (selected == from) return to;
    if (from < selected && selected <= to) return selected - 1;
    if (to <= selected && selected < from) return selected + 1;
    return selected;
}
}  // namespace

// ---- combo boxes ----

UI_IMPLEMENT_CLASS(TCustomComboBox)
void TCustomComboBox::DefineClass(TClassBuilder<TCustomComboBox>&) {}

TCustomComboBox::TCustomComboBox(TComponent* owner)
    : TWinControl(owner), items_(new TListControlItems(this)) {
    SetBounds(0, 0, 145, 21);
    SetTabStop(true);
    SetColor(clWindow);
}

TCustomComboBox::~TCustomComboBox() {
    delete items_;
}

void TCustomComboBox::SetStyle(TComboBoxStyle style) {
    style_ = style;
    // A style without an edit cannot show text that is no item, so with no current item the text
    // is emptied. settingText_ keeps TextChanged from matching it again.
    if (!HasEdit() && itemIndex_ < 0) {
        settingText_ = true;
        SetText(std::string());
        settingText_ = false;
    }
    Invalidate();
}

void TCustomComboBox::SetItemHeight(int height) {
    // Heights of zero or less are ignored.
    if (height > 0) itemHeight_ = height;
    Invalidate();
}

void TCustomComboBox::SetItemIndex(int index) {
    // An index out of range becomes -1 instead of raising.
    if (index < -1 || index >= items_->Count()) index = -1;
    itemIndex_ = index;
    // settingText_ stops TextChanged from matching the text again. With duplicate texts that
    // matching would pick the first one and move itemIndex_. The flag is cleared even when SetText
    // throws.
    settingText_ = true;
    try {
        SetText(index >= 0 ? items_->Get(index) : std::string());
    } catch (...) {
        settingText_ = false;
        throw;
    }
    settingText_ = false;
    // The whole text is then selected.
    editor_.Select(Text(), 0, static_cast<int>(Text().size()));
    Invalidate();
}

void TCustomComboBox::SetDroppedDown(bool down) {
    if (down == droppedDown_) return;
    droppedDown_ = down;
    // OnDropDown fires only when the list opens.
    if (down) OnDropDown(this);
    Invalidate();
}

void TCustomComboBox::Clear() {
    items_->Clear();
    SetText(std::string());
}

void TCustomComboBox::ChooseItem(int index) {
    // Unlike SetItemIndex, this raises for a bad index. It acts as a user pick: the list closes,
    // then Click and Change fire.
    if (index < 0 || index >= items_->Count()) ListIndexError(index);
    SetItemIndex(index);
    droppedDown_ = false;
    Click();
    Change();
}

void TCustomComboBox::Change() {
    OnChange(this);
}

int TCustomComboBox::MeasureItem(int index) {
    // Owner-draw styles start from ItemHeight, and the variable style lets OnMeasureItem adjust
    // each item. Other styles use the font's text height.
    int height =
        style_ == csOwnerDrawFixed || style_ == csOwnerDrawVariable ? itemHeight_ : TextHeightOf(*Font());
    if (style_ == csOwnerDrawVariable) OnMeasureItem(this, index, height);
    return height;
}

void TCustomComboBox::TextChanged() {
    if (!settingText_) MatchTextToItem();
    Invalidate();
}

void TCustomComboBox::MatchTextToItem() {
    // Text set by code or typed: the item of that text becomes the current one. A list-only box
    // cannot show a text that is no item.
    const int index = FindItem(*items_, Text());
    // A text with no item leaves itemIndex_ at -1.
    itemIndex_ = index;
    if (!HasEdit() && index < 0 && !Text().empty()) {
        settingText_ = true;
        SetText(std::string());
        settingText_ = false;
    }
    // After matching, the caret goes to the end of the text.
    editor_.Select(Text(), static_cast<int>(Text().size()), 0);
}

void TCustomComboBox::KeyDown(Word& key, TShiftState shift) {
    TWinControl::KeyDown(key, shift);
    if (key == 0) return;
    const int count = items_->Count();
    // Alt+Down and F4 toggle the list.
    if ((key == VK_DOWN && shift.Contains(ssAlt)) || key == VK_F4) {
        SetDroppedDown(!droppedDown_);
        return;
    }
    if (key == VK_UP || key == VK_DOWN) {
        if (count == 0) return;
        // Steps are clamped to the list. With no current item, both Up and Down choose item 0.
        const int next = key == VK_UP ? std::max(0, itemIndex_ - 1) : std::min(count - 1, itemIndex_ + 1);
        if (next != itemIndex_) ChooseItem(next);
        return;
    }
    if (!HasEdit()) {
        // Home and End choose the first or last item only in a box without an edit. In an editable
        // box they move the caret.
        if ((key == VK_HOME || key == VK_END) && count > 0) {
            const int next = key == VK_HOME ? 0 : count - 1;
            if (next != itemIndex_) ChooseItem(next);
        }
        return;
    }
    if (editor_.Navigate(Text(), key, shift)) {
        Invalidate();
    } else if (key == VK_DELETE) {
        std::string t = Text();
        if (editor_.DeleteForward(t)) {
            // SetText matches the new text to an item.
            SetText(t);
            Change();
        }
    }
}

void TCustomComboBox::KeyPress(char& key) {
    TWinControl::KeyPress(key);
    if (key == 0) return;
    // Enter and Escape close the list without choosing.
    if (key == '\r' || key == 27) {
        SetDroppedDown(false);
        return;
    }
    if (HasEdit())
        TypeInEdit(key);
    else
        ChooseByKey(key);
}

void TCustomComboBox::TypeInEdit(char key) {
    std::string t = Text();
    bool changed = false;
    if (key == '\b') {
        changed = editor_.DeleteBack(t);
    } else if (static_cast<unsigned char>(key) >= ' ') {
        const std::string chars = editor_.TakeChar(key);
        changed = !chars.empty() && editor_.Replace(t, ApplyCharCase(chars, charCase_), maxLength_);
    }
    if (!changed) return;
    // The editor's caret is kept across the text change.
    const int newCaret = editor_.SelStart();
    SetText(t);
    // SetText's matching puts the caret at the end, so the saved position is restored here.
    editor_.Select(Text(), newCaret, 0);
    Change();
}

void TCustomComboBox::ChooseByKey(char key) {
    // Space and control characters do not choose. A key that finds only the current item changes
    // nothing.
    if (static_cast<unsigned char>(key) <= ' ') return;
    const int index = NextItemStartingWith(*items_, itemIndex_, key);
    if (index >= 0 && index != itemIndex_) ChooseItem(index);
}

void TCustomComboBox::ItemInserted(int index) {
    // The current item keeps its place, and the text does not change.
    if (itemIndex_ >= index) ++itemIndex_;
    Invalidate();
}

void TCustomComboBox::ItemDeleted(int index) {
    // When the current item goes, a box without an edit also empties its text through
    // SetItemIndex. An editable box keeps the text it shows.
    if (itemIndex_ == index) {
        itemIndex_ = -1;
        if (!HasEdit()) SetItemIndex(-1);
    } else if (itemIndex_ > index) {
        --itemIndex_;
    }
    Invalidate();
}

void TCustomComboBox::ItemChanged(int from, int to) {
    const bool current = itemIndex_ == from;
    itemIndex_ = FollowMove(itemIndex_, from, to);
    // The current item shows its new text.
    if (current) SetItemIndex(itemIndex_);
    Invalidate();
}

void TCustomComboBox::ItemsCleared() {
    // After a clear or a sort, no item is current.
    SetItemIndex(-1);
}

void TCustomComboBox::DrawItem(TCanvas* canvas, int index, const TRect& rect, TOwnerDrawState state) {
    // An owner-draw style with an OnDrawItem handler paints the item itself. Otherwise the rect is
    // filled with the brush colour the caller set, and the text is drawn two pixels in. Index -1
    // paints an empty rect.
    const bool ownerDraw = style_ == csOwnerDrawFixed || style_ == csOwnerDrawVariable;
    if (ownerDraw && OnDrawItem) {
        OnDrawItem(this, index, rect, state);
        return;
    }
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(rect);
    if (index >= 0 && index < items_->Count()) {
        canvas->Brush()->SetStyle(bsClear);
        canvas->TextOut(rect.Left + 2, rect.Top, items_->Get(index));
    }
}

void TCustomComboBox::PaintSelf(TCanvas* canvas) {
    PaintWithCanvas(*this, canvas, canvas_, [&] {
        const TRect r = ClientRect();
        canvas->FillRect(r);
        Frame(canvas, r, clBtnShadow);
        // Styles other than csSimple have a 17-pixel drop-down button. csSimple has no button; its
        // edit part is six pixels taller than the text, and its list always lies below that.
        const int buttonWidth = style_ == csSimple ? 0 : 17;
        const int editHeight = style_ == csSimple ? TextHeightOf(*Font()) + 6 : r.Height();
        const TRect edit = Rect(2, 2, r.Right - 2 - buttonWidth, editHeight - 2);
        const bool focused = Focused() && !droppedDown_;
        if (HasEdit()) {
            canvas->Font()->SetColor(Enabled() ? Font()->Color() : clGrayText);
            canvas->Brush()->SetStyle(bsClear);
            canvas->TextOut(edit.Left + 1, edit.Top + (edit.Height() - canvas->TextHeight("0")) / 2, Text());
        } else {
            // A box without an edit paints its current item as the edit area, highlighted and
            // framed as focused while it has the focus and the list is closed.
            TOwnerDrawState state{odComboBoxEdit};
            if (focused) {
                state.Include(odSelected);
                state.Include(odFocused);
                canvas->Brush()->SetColor(clHighlight);
                canvas->Font()->SetColor(clHighlightText);
            }
            if (!Enabled()) state.Include(odDisabled);
            DrawItem(canvas, itemIndex_, edit, state);
            if (focused) canvas->DrawFocusRect(edit);
        }
        if (buttonWidth > 0) {
            // The drop-down button with its arrow.
            const TRect button = Rect(r.Right - 2 - buttonWidth, 2, r.Right - 2, r.Bottom - 2);
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Brush()->SetColor(clBtnFace);
            canvas->FillRect(button);
            Frame(canvas, button, clBtnShadow);
            const int cx = (button.Left + button.Right) / 2, cy = (button.Top + button.Bottom) / 2;
            canvas->Pen()->SetColor(Enabled() ? clBtnText : clGrayText);
            // Three rows, each one pixel narrower on each side, draw a downward arrow.
            for (int i = 0; i < 3; ++i) {
                canvas->MoveTo(cx - 3 + i, cy - 1 + i);
                canvas->LineTo(cx + 4 - i, cy - 1 + i);
            }
        }
        // The list: always for csSimple, below the control while dropped down.
        if (style_ != csSimple && !droppedDown_) return;
        // The dropped list starts at the control's bottom edge and shows at most DropDownCount
        // items. csSimple lists all items, stopping once y passes the bottom.
        int y = style_ == csSimple ? editHeight : r.Bottom;
        const int last = style_ == csSimple ? items_->Count() : std::min(items_->Count(), dropDownCount_);
        for (int i = 0; i < last && (style_ != csSimple || y < r.Bottom); ++i) {
            const int h = MeasureItem(i);
            const TRect itemRect = Rect(1, y, r.Right - 1, y + h);
            TOwnerDrawState state;
            canvas->Brush()->SetColor(Color());
            canvas->Font()->SetColor(Font()->Color());
            if (i == itemIndex_) {
                state.Include(odSelected);
                canvas->Brush()->SetColor(clHighlight);
                canvas->Font()->SetColor(clHighlightText);
            }
            DrawItem(canvas, i, itemRect, state);
            y += h;
        }
    });
}

UI_IMPLEMENT_CLASS(TComboBox)
void TComboBox::DefineClass(TClassBuilder<TComboBox>& c) {
    c.Prop("CharCase", &Self::CharCase, &Self::SetCharCase);
    c.Prop("DropDownCount", &Self::DropDownCount, &Self::SetDropDownCount);
    c.Prop("ItemHeight", &Self::ItemHeight, &Self::SetItemHeight);
    c.Prop("Items", &Self::Items, &Self::SetItems);
    c.Prop("MaxLength", &Self::MaxLength, &Self::SetMaxLength);
    c.Prop("Sorted", &Self::Sorted, &Self::SetSorted);
    c.Prop("Style", &Self::Style, &Self::SetStyle);
    c.Prop("Text", &Self::Text, &Self::SetText);
    c.Prop("OnChange", &Self::OnChange);
    c.Prop("OnDrawItem", &Self::OnDrawItem);
    c.Prop("OnDropDown", &Self::OnDropDown);
    c.Prop("OnMeasureItem", &Self::OnMeasureItem);
}

// ---- list boxes ----

UI_IMPLEMENT_CLASS(TCustomListBox)
void TCustomListBox::DefineClass(TClassBuilder<TCustomListBox>& c) {
    // Left-button messages are routed to the handlers below.
    c.Message<&Self::WMLButtonDown>(WM_LBUTTONDOWN);
    c.Message<&Self::WMLButtonUp>(WM_LBUTTONUP);
    c.Message<&Self::WMLButtonDblClk>(WM_LBUTTONDBLCLK);
}

// The list box owns items_ and deletes it in its destructor.
TCustomListBox::TCustomListBox(TComponent* owner) : TWinControl(owner), items_(new TListControlItems(this)) {
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
    SetColor(clWindow);
}

TCustomListBox::~TCustomListBox() {
    delete items_;
}

void TCustomListBox::SetStyle(TListBoxStyle style) {
    style_ = style;
    Invalidate();
}

void TCustomListBox::SetItemHeight(int height) {
    if (height > 0) itemHeight_ = height;
    Invalidate();
}

void TCustomListBox::SetMultiSelect(bool m) {
    multiSelect_ = m;
    // Switching either way clears every mark.
    std::fill(selected_.begin(), selected_.end(), false);
    Invalidate();
}

void TCustomListBox::SetItemIndex(int index) {
    if (index < -1 || index >= items_->Count()) index = -1;
    itemIndex_ = index;
    // Setting the current item also moves the Shift-range anchor to it and scrolls it into view.
    // An index out of range becomes -1.
    anchorIndex_ = index;
    if (index >= 0) MakeVisible(index);
    Invalidate();
}

void TCustomListBox::SetTopIndex(int index) {
    // The top index is clamped to a valid item, or 0 when the list is empty.
    topIndex_ = std::clamp(index, 0, std::max(0, items_->Count() - 1));
    Invalidate();
}

bool TCustomListBox::Selected(int index) const {
    if (index < 0 || index >= items_->Count()) ListIndexError(index);
    // In single selection, the current item is the only one selected.
    return multiSelect_ ? static_cast<bool>(selected_[static_cast<size_t>(index)]) : index == itemIndex_;
}

void TCustomListBox::SetSelected(int index, bool selected) {
    if (index < 0 || index >= items_->Count()) ListIndexError(index);
    // In single selection, deselecting an item other than the current one does nothing.
    if (multiSelect_)
        selected_[static_cast<size_t>(index)] = selected;
    else if (selected)
        SetItemIndex(index);
    else if (index == itemIndex_)
        SetItemIndex(-1);
    Invalidate();
}

int TCustomListBox::SelCount() const {
    // -1 means the list is not multi-select.
    if (!multiSelect_) return -1;
    return static_cast<int>(std::count(selected_.begin(), selected_.end(), true));
}

int TCustomListBox::HeightOf(int index) const {
    switch (style_) {
        case lbStandard:
            return TextHeightOf(*Font());
        case lbOwnerDrawFixed:
            return itemHeight_;
        case lbOwnerDrawVariable: {
            // Variable heights start from ItemHeight and let OnMeasureItem change them. The
            // const_cast lets the handler receive a non-const control.
            int height = itemHeight_;
            const_cast<TCustomListBox*>(this)->OnMeasureItem(const_cast<TCustomListBox*>(this), index,
                                                             height);
            return height;
        }
    }
    return itemHeight_;
}

TRect TCustomListBox::ItemRect(int index) const {
    const int border = borderStyle_ == bsSingle ? 2 : 0;
    // Positions count from topIndex_, so items above the top get negative y. Example: border 2,
    // top 3, heights of 15: item 5 starts at 32 and item 1 starts at -28.
    int y = border;
    if (index >= topIndex_) {
        for (int i = topIndex_; i < index; ++i)
            y += HeightOf(i);
    } else {
        for (int i = index; i < topIndex_; ++i)
            y -= HeightOf(i);
    }
    return Rect(border, y, Width() - border, y + HeightOf(index));
}

int TCustomListBox::ItemAtPos(TPoint p, bool existing) const {
    const int count = items_->Count();
    const int border = borderStyle_ == bsSingle ? 2 : 0;
    int y = border;
    // Only items from topIndex_ down are hit. A point past them gives -1 when existing, otherwise
    // Count.
    for (int i = topIndex_; i < count; ++i) {
        const int h = HeightOf(i);
        if (p.Y >= y && p.Y < y + h) return i;
        y += h;
    }
    return existing ? -1 : count;
}

void TCustomListBox::MakeVisible(int index) {
    // Scrolling up puts the item at the top. Scrolling down moves one item at a time until the
    // item's bottom fits above the lower border.
    if (index < topIndex_) {
        topIndex_ = index;
        return;
    }
    const int border = borderStyle_ == bsSingle ? 2 : 0;
    while (topIndex_ < index && ItemRect(index).Bottom > Height() - border)
        ++topIndex_;
}

void TCustomListBox::ChooseItem(int index, TShiftState shift) {
    if (index < 0 || index >= items_->Count()) ListIndexError(index);
    if (multiSelect_) {
        const bool ctrl = shift.Contains(ssCtrl);
        // Without ExtendedSelect, every choice toggles one item.
        if (!extendedSelect_) {
            selected_[static_cast<size_t>(index)] = !selected_[static_cast<size_t>(index)];
        } else if (shift.Contains(ssShift) && anchorIndex_ >= 0) {
            if (!ctrl) std::fill(selected_.begin(), selected_.end(), false);
            for (int i = std::min(anchorIndex_, index); i <= std::max(anchorIndex_, index); ++i)
                selected_[static_cast<size_t>(i)] = true;
        } else if (ctrl) {
            selected_[static_cast<size_t>(index)] = !selected_[static_cast<size_t>(index)];
        } else {
            std::fill(selected_.begin(), selected_.end(), false);
            selected_[static_cast<size_t>(index)] = true;
        }
        itemIndex_ = index;
        // A Shift choice keeps the anchor, so further Shift choices extend from the same item.
        if (!shift.Contains(ssShift)) anchorIndex_ = index;
        MakeVisible(index);
    } else {
        SetItemIndex(index);
    }
    Invalidate();
    Click();
}

void TCustomListBox::KeyDown(Word& key, TShiftState shift) {
    TWinControl::KeyDown(key, shift);
    if (key == 0 || items_->Count() == 0) return;
    const int count = items_->Count();
    int visible = 0;
    // visible counts the items from the top that fit wholly, with at least one. Page keys move by
    // visible - 1, so the old current item stays in view. Example: visible 5, current 10, PageUp
    // gives 6.
    for (int i = topIndex_; i < count && ItemRect(i).Bottom <= Height(); ++i)
        ++visible;
    visible = std::max(visible, 1);
    int next = itemIndex_;
    switch (key) {
        case VK_UP:
            next = std::max(0, itemIndex_ - 1);
            break;
        case VK_DOWN:
            next = std::min(count - 1, itemIndex_ + 1);
            break;
        case VK_HOME:
            next = 0;
            break;
        case VK_END:
            next = count - 1;
            break;
        case VK_PRIOR:
            next = std::max(0, itemIndex_ - visible + 1);
            break;
        case VK_NEXT:
            next = std::min(count - 1, std::max(itemIndex_, 0) + visible - 1);
            break;
        default:
            return;
    }
    // Arrow keys in a multiple selection move the selection (Shift extends it).
    const TShiftState keep = shift.Contains(ssShift) ? TShiftState{ssShift} : TShiftState{};
    if (next != itemIndex_ || itemIndex_ < 0) ChooseItem(next, keep);
}

void TCustomListBox::KeyPress(char& key) {
    TWinControl::KeyPress(key);
    if (key == 0) return;
    // In a multi-select list, space toggles the current item as Ctrl+click would.
    if (key == ' ' && multiSelect_ && itemIndex_ >= 0) {
        ChooseItem(itemIndex_, TShiftState{ssCtrl});
        return;
    }
    if (static_cast<unsigned char>(key) <= ' ') return;
    const int index = NextItemStartingWith(*items_, itemIndex_, key);
    if (index >= 0) ChooseItem(index);
}

void TCustomListBox::WMLButtonDown(TMessage& message) {
    const TPoint p = PointOf(message.LParam);
    // The WParam key bits give the Shift and Ctrl state of the click.
    const TShiftState shift = TShiftState::FromBits(static_cast<std::uint32_t>(message.WParam));
    // The box takes the focus before OnMouseDown and the choice.
    if (CanFocus() && !Focused()) SetFocus();
    MouseDown(mbLeft, shift, p.X, p.Y);
    const int index = ItemAtPos(p);
    if (index >= 0) ChooseItem(index, shift);
}

void TCustomListBox::WMLButtonUp(TMessage& message) {
    const TPoint p = PointOf(message.LParam);
    MouseUp(mbLeft, TShiftState::FromBits(static_cast<std::uint32_t>(message.WParam)), p.X, p.Y);
}

void TCustomListBox::WMLButtonDblClk(TMessage&) {
    DblClick();
}

void TCustomListBox::ItemInserted(int index) {
    if (itemIndex_ >= index) ++itemIndex_;
    if (anchorIndex_ >= index) ++anchorIndex_;
    // selected_ holds one mark per item, so an unselected mark is added at the same index.
    selected_.insert(selected_.begin() + index, false);
    Invalidate();
}

void TCustomListBox::ItemDeleted(int index) {
    if (itemIndex_ == index)
        itemIndex_ = -1;
    else if (itemIndex_ > index)
        --itemIndex_;
    // An anchor on the deleted item moves to the item before it, or to -1 for item 0.
    if (anchorIndex_ >= index) --anchorIndex_;
    selected_.erase(selected_.begin() + index);
    // topIndex_ is clamped so it stays on an existing item.
    topIndex_ = std::clamp(topIndex_, 0, std::max(0, items_->Count() - 1));
    Invalidate();
}

void TCustomListBox::ItemChanged(int from, int to) {
    itemIndex_ = FollowMove(itemIndex_, from, to);
    anchorIndex_ = FollowMove(anchorIndex_, from, to);
    // The item's mark moves with it.
    const bool selected = selected_[static_cast<size_t>(from)];
    selected_.erase(selected_.begin() + from);
    selected_.insert(selected_.begin() + to, selected);
    Invalidate();
}

void TCustomListBox::ItemsCleared() {
    itemIndex_ = anchorIndex_ = -1;
    topIndex_ = 0;
    // Clearing and sorting both come here. After a sort Count is not zero, so one unselected mark
    // is kept per item.
    selected_.assign(static_cast<size_t>(items_->Count()), false);
    Invalidate();
}

void TCustomListBox::DrawItem(TCanvas* canvas, int index, const TRect& rect, TOwnerDrawState state) {
    // Any owner-draw style with an OnDrawItem handler paints its items itself.
    if (style_ != lbStandard && OnDrawItem) {
        OnDrawItem(this, index, rect, state);
        return;
    }
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(rect);
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextOut(rect.Left + 2, rect.Top, items_->Get(index));
}

void TCustomListBox::PaintSelf(TCanvas* canvas) {
    PaintWithCanvas(*this, canvas, canvas_, [&] {
        const TRect r = ClientRect();
        canvas->FillRect(r);
        if (borderStyle_ == bsSingle) Frame(canvas, r, clBtnShadow);
        const int count = items_->Count();
        for (int i = topIndex_; i < count; ++i) {
            const TRect itemRect = ItemRect(i);
            // Painting stops at the first item that starts below the client area.
            if (itemRect.Top >= r.Bottom) break;
            TOwnerDrawState state;
            canvas->Brush()->SetColor(Color());
            canvas->Font()->SetColor(Enabled() ? Font()->Color() : clGrayText);
            if (Selected(i)) {
                state.Include(odSelected);
                canvas->Brush()->SetColor(clHighlight);
                canvas->Font()->SetColor(clHighlightText);
            }
            // Only the current item of a focused box gets the focus state and a focus rectangle.
            const bool focusedItem = Focused() && i == itemIndex_;
            if (focusedItem) state.Include(odFocused);
            if (!Enabled()) state.Include(odDisabled);
            DrawItem(canvas, i, itemRect, state);
            if (focusedItem) canvas->DrawFocusRect(itemRect);
        }
    });
}

UI_IMPLEMENT_CLASS(TListBox)
void TListBox::DefineClass(TClassBuilder<TListBox>& c) {
    // Registers the list box's published properties.
    c.Prop("BorderStyle", &Self::BorderStyle, &Self::SetBorderStyle);
    c.Prop("ExtendedSelect", &Self::ExtendedSelect, &Self::SetExtendedSelect);
    c.Prop("IntegralHeight", &Self::IntegralHeight, &Self::SetIntegralHeight);
    c.Prop("ItemHeight", &Self::ItemHeight, &Self::SetItemHeight);
    c.Prop("Items", &Self::Items, &Self::SetItems);
    c.Prop("MultiSelect", &Self::MultiSelect, &Self::SetMultiSelect);
    c.Prop("Sorted", &Self::Sorted, &Self::SetSorted);
    c.Prop("Style", &Self::Style, &Self::SetStyle);
    c.Prop("OnDrawItem", &Self::OnDrawItem);
    c.Prop("OnMeasureItem", &Self::OnMeasureItem);
}

// ---- driver verbs ----

void ChooseItem(const TCustomForm& form, std::string_view control, std::string_view item) {
    // Acts as a user would: the control must be a combo box or list box that is showing and
    // enabled, and the item is found by text, exactly and then ignoring case. The control gets the
    // focus before the item is chosen. Each failed check raises its own error.
    TComponent* component = FindFormComponent(form, control);
    auto* combo = dynamic_cast<TCustomComboBox*>(component);
    auto* list = dynamic_cast<TCustomListBox*>(component);
    if (!combo && !list)
        throw plat::EComponentError(std::string(control) + " is not a combo box or list box");
    auto* win = static_cast<TWinControl*>(combo ? static_cast<TWinControl*>(combo) : list);
    if (!Usable(win))
        throw plat::EInvalidOperation("Cannot choose in " + win->Name() + ": it is hidden or disabled");
    const int index = FindItem(combo ? *combo->Items() : *list->Items(), item);
    if (index < 0) throw plat::EListError("The list " + win->Name() + " has no item " + std::string(item));
    if (win->CanFocus() && !win->Focused()) win->SetFocus();
    if (combo)
        combo->ChooseItem(index);
    else
        list->ChooseItem(index);
}

void CheckControl(const TCustomForm& form, std::string_view control, bool checked) {
    // Any control with an enumerated Checked property counts.
    auto* target = dynamic_cast<TControl*>(FindFormComponent(form, control));
    if (!target || !HasProperty(target, "Checked", tkEnumeration))
        throw plat::EComponentError(std::string(control) + " is not a check box or radio button");
    if (!Usable(target))
        throw plat::EInvalidOperation("Cannot click " + target->Name() + ": it is hidden or disabled");
    // A click moves a check box through its states; three clicks visit them all.
    for (int clicks = 0; clicks < 3 && (GetOrdProp(target, "Checked") != 0) != checked; ++clicks)
        target->Click();
    // If three clicks never reach the wanted state, the call raises.
    if ((GetOrdProp(target, "Checked") != 0) != checked)
        throw plat::EInvalidOperation("Clicking " + target->Name() + " does not make it " +
                                      (checked ? "checked" : "unchecked"));
}

}  // namespace ui
