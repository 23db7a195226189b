/*
 * Implements toolbar buttons and the toolbar that lays them out. A TToolButton enters and leaves
 * its TToolBar parent's buttons_ list in SetParent, and the bar positions the buttons in that
 * order in ArrangeButtons, starting a new row at the client width or after a button with Wrap.
 * Each button handles the left mouse button itself: a press on the arrow of a drop-down button
 * opens its menu, and a release inside the button clicks it. Check buttons toggle Down on click,
 * and neighbouring grouped check buttons in buttons_ behave as a radio group. Both classes clear
 * their menu or image list pointer when that component is removed, through FreeNotification and
 * Notification.
 */
#include "ui/ToolWin.h"

#include <algorithm>

#include "ui/UIDriver.h"

namespace ui {

UI_DEFINE_ENUM_TYPE(ui::TToolButtonStyle, "tbsButton", "tbsCheck", "tbsDropDown", "tbsSeparator",
                    "tbsDivider")

// ---- TToolButton ----

UI_IMPLEMENT_CLASS(TToolButton)
void TToolButton::DefineClass(TClassBuilder<TToolButton>& c) {
    c.Prop("AllowAllUp", &Self::AllowAllUp, &Self::SetAllowAllUp);
    c.Prop("Caption", &Self::Caption, &Self::SetCaption);
    c.Prop("Down", &Self::Down, &Self::SetDown);
    c.Prop("DropdownMenu", &Self::DropdownMenu, &Self::SetDropdownMenu);
    c.Prop("Grouped", &Self::Grouped, &Self::SetGrouped);
    c.Prop("ImageIndex", &Self::ImageIndex, &Self::SetImageIndex);
    c.Prop("Indeterminate", &Self::Indeterminate, &Self::SetIndeterminate);
    c.Prop("Style", &Self::Style, &Self::SetStyle);
    c.Prop("Wrap", &Self::Wrap, &Self::SetWrap);
    c.Message<&Self::WMLButtonDown>(WM_LBUTTONDOWN);
    c.Message<&Self::WMLButtonUp>(WM_LBUTTONUP);
}

TToolButton::TToolButton(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 23, 22);
    SetColor(clBtnFace);
}

TToolBar* TToolButton::ToolBar() const {
    // Null when there is no parent or the parent is not a tool bar.
    return dynamic_cast<TToolBar*>(Parent());
}

void TToolButton::SetParent(TWinControl* parent) {
    // The button leaves the old bar's list before reparenting and joins the new bar's list at its
    // end, so setting the same bar again moves the button to the last place.
    if (TToolBar* old = ToolBar()) old->RemoveButton(this);
    TGraphicControl::SetParent(parent);
    if (TToolBar* bar = ToolBar()) bar->AddButton(this);
}

void TToolButton::SetStyle(TToolButtonStyle style) {
    style_ = style;
    // The style decides the width the bar gives the button, so the bar lays out again.
    if (TToolBar* bar = ToolBar()) bar->ArrangeButtons();
    Invalidate();
}

void TToolButton::SetDropdownMenu(TPopupMenu* menu) {
    dropdownMenu_ = menu;
    // FreeNotification makes the menu report its removal to Notification, which clears the
    // pointer.
    if (menu) menu->FreeNotification(this);
}

void TToolButton::Notification(TComponent* component, TOperation operation) {
    TGraphicControl::Notification(component, operation);
    if (operation == opRemove && component == dropdownMenu_) dropdownMenu_ = nullptr;
}

void TToolButton::SetImageIndex(int index) {
    imageIndex_ = index;
    Invalidate();
}

void TToolButton::SetDown(bool down) {
    if (down == down_) return;
    // A grouped button without AllowAllUp cannot be raised directly, not even by its own click; it
    // comes up only when another button of its group goes down.
    if (!down && grouped_ && !allowAllUp_) return;  // one button of a group stays down
    down_ = down;
    // A grouped check button that goes down raises the others of its group (neighbours with Grouped).
    if (down && grouped_ && style_ == tbsCheck)
        if (TToolBar* bar = ToolBar()) {
            const auto& list = bar->buttons_;
            const auto self = std::find(list.begin(), list.end(), this);
            // Walks back, then forward, while the neighbour is a grouped check button; the group
            // is that unbroken run in buttons_, and the others' down_ is set directly, without
            // SetDown's checks.
            for (auto it = self;
                 it != list.begin() && (*(it - 1))->grouped_ && (*(it - 1))->style_ == tbsCheck; --it)
                (*(it - 1))->down_ = false;
            for (auto it = self + 1; it != list.end() && (*it)->grouped_ && (*it)->style_ == tbsCheck; ++it)
                (*it)->down_ = false;
        }
    Invalidate();
}

void TToolButton::Click() {
    // Down toggles before the inherited Click, so OnClick sees the new state.
    if (style_ == tbsCheck) SetDown(!down_);
    TGraphicControl::Click();
}

bool TToolButton::CheckMenuDropdown() {
    if (!dropdownMenu_) return false;
    dropdownMenu_->SetPopupComponent(this);
    // The button's bottom-left corner in screen coordinates, so the menu opens just below it.
    const TPoint p = ClientToScreen({0, Height()});
    dropdownMenu_->Popup(p.X, p.Y);
    return true;
}

void TToolButton::WMLButtonDown(TMessage& message) {
    const TPoint p = LParamToPoint(message.LParam);
    MouseDown(mbLeft, TShiftState::FromBits(static_cast<std::uint32_t>(message.WParam)), p.X, p.Y);
    // The arrow is the rightmost kArrowWidth pixels of a drop-down button; remembering the press
    // keeps the release from also clicking.
    arrowPressed_ = style_ == tbsDropDown && p.X >= Width() - kArrowWidth;
    // The arrow shows the menu at once; a plain drop-down button without a click handler does too.
    if (arrowPressed_ && Enabled()) CheckMenuDropdown();
}

void TToolButton::WMLButtonUp(TMessage& message) {
    const TPoint p = LParamToPoint(message.LParam);
    MouseUp(mbLeft, TShiftState::FromBits(static_cast<std::uint32_t>(message.WParam)), p.X, p.Y);
    // Releasing outside the button cancels the click, and separators and dividers never click; the
    // arrow flag is reset after every release.
    const bool inside = p.X >= 0 && p.Y >= 0 && p.X < Width() && p.Y < Height();
    if (!arrowPressed_ && inside && Enabled() && style_ != tbsSeparator && style_ != tbsDivider) Click();
    arrowPressed_ = false;
}

void TToolButton::Paint() {
    TCanvas* canvas = Canvas();
    const TRect r = ClientRect();
    // A separator draws nothing; a divider draws one vertical line at its centre, two pixels short
    // at each end.
    if (style_ == tbsSeparator || style_ == tbsDivider) {
        if (style_ == tbsDivider) {
            canvas->Pen()->SetColor(clBtnShadow);
            canvas->MoveTo(r.Width() / 2, 2);
            canvas->LineTo(r.Width() / 2, r.Height() - 2);
        }
        return;
    }
    TToolBar* bar = ToolBar();
    const bool flat = bar && bar->Flat();
    // A down button gets the highlight fill and a shadow frame; on a flat bar only down buttons
    // are framed.
    canvas->Brush()->SetColor(down_ ? clBtnHighlight : Color());
    canvas->FillRect(r);
    if (!flat || down_) {
        canvas->Brush()->SetColor(down_ ? clBtnShadow : clBtnHighlight);
        canvas->FrameRect(r);
    }
    TRect face = r;
    if (style_ == tbsDropDown) {
        face.Right -= kArrowWidth;
        canvas->Pen()->SetColor(clBtnText);
        const int ax = face.Right + kArrowWidth / 2, ay = r.Height() / 2;
        canvas->MoveTo(ax - 3, ay - 1);
        canvas->LineTo(ax + 4, ay - 1);
        canvas->MoveTo(ax - 2, ay);
        canvas->LineTo(ax + 3, ay);
        canvas->MoveTo(ax - 1, ay + 1);
        canvas->LineTo(ax + 2, ay + 1);
    }
    // A button outside a tool bar always shows its caption; list bars centre it vertically, others
    // put it at the bottom.
    if (!bar || bar->ShowCaptions()) {
        canvas->SetFont(Font());
        if (!Enabled()) canvas->Font()->SetColor(clGrayText);
        canvas->Brush()->SetStyle(bsClear);
        canvas->DrawText(face, Caption(),
                         DT_SINGLELINE | DT_CENTER | (bar && bar->List() ? DT_VCENTER : DT_BOTTOM));
    }
}

// ---- TToolBar ----

UI_IMPLEMENT_CLASS(TToolBar)
void TToolBar::DefineClass(TClassBuilder<TToolBar>& c) {
    c.Prop("ButtonHeight", &Self::ButtonHeight, &Self::SetButtonHeight);
    c.Prop("ButtonWidth", &Self::ButtonWidth, &Self::SetButtonWidth);
    c.Prop("Caption", &Self::Caption, &Self::SetCaption);
    c.Prop("Flat", &Self::Flat, &Self::SetFlat);
    c.Prop("Images", &Self::Images, &Self::SetImages);
    c.Prop("List", &Self::List, &Self::SetList);
    c.Prop("ShowCaptions", &Self::ShowCaptions, &Self::SetShowCaptions);
}

TToolBar::TToolBar(TComponent* owner) : TCustomControl(owner) {
    SetBounds(0, 0, 150, 29);
    SetColor(clBtnFace);
    SetAlign(alTop);
    controlStyle_.Include(csAcceptsControls);
}

void TToolBar::SetButtonWidth(int width) {
    // Negative sizes are stored as 0 before the layout runs again.
    buttonWidth_ = std::max(width, 0);
    ArrangeButtons();
}

void TToolBar::SetButtonHeight(int height) {
    buttonHeight_ = std::max(height, 0);
    ArrangeButtons();
}

void TToolBar::SetFlat(bool flat) {
    flat_ = flat;
    Invalidate();
}

void TToolBar::SetShowCaptions(bool show) {
    showCaptions_ = show;
    Invalidate();
}

void TToolBar::SetList(bool list) {
    list_ = list;
    Invalidate();
}

void TToolBar::SetImages(TCustomImageList* images) {
    images_ = images;
    if (images) images->FreeNotification(this);
    Invalidate();
}

void TToolBar::Notification(TComponent* component, TOperation operation) {
    TCustomControl::Notification(component, operation);
    if (operation == opRemove && component == images_) images_ = nullptr;
}

TToolButton* TToolBar::Buttons(int index) const {
    if (index < 0 || index >= ButtonCount())
        throw plat::EListError("List index out of bounds (" + std::to_string(index) + ")");
    return buttons_[static_cast<size_t>(index)];
}

void TToolBar::AddButton(TToolButton* button) {
    buttons_.push_back(button);
    ArrangeButtons();
}

void TToolBar::RemoveButton(TToolButton* button) {
    // Removes every occurrence; removing a button that is not listed still lays out again.
    buttons_.erase(std::remove(buttons_.begin(), buttons_.end(), button), buttons_.end());
    ArrangeButtons();
}

void TToolBar::ArrangeButtons() {
    // The flag makes a nested call during layout return at once instead of arranging twice.
    if (arranging_) return;
    arranging_ = true;
    int x = 0, y = 0;
    for (TToolButton* b : buttons_) {
        // Invisible buttons take no place in the row.
        if (!b->Visible()) continue;
        int width = buttonWidth_;
        if (b->Style() == tbsSeparator || b->Style() == tbsDivider) width = 8;
        if (b->Style() == tbsDropDown) width += TToolButton::kArrowWidth;
        // A button that would pass the client width starts a new row, unless it begins the row or
        // is a separator; with width 23 and client width 50, the third button at x 46 moves to x 0
        // one row down.
        if (x > 0 && x + width > ClientWidth() && b->Style() != tbsSeparator) {
            x = 0;
            y += buttonHeight_;
        }
        b->SetBounds(x, y, width, buttonHeight_);
        x += width;
        // Wrap sends the next button to a new row whatever width is left.
        if (b->Wrap()) {
            x = 0;
            y += buttonHeight_;
        }
    }
    arranging_ = false;
    Invalidate();
}

void TToolBar::Resize() {
    TCustomControl::Resize();
    // Wrapping depends on ClientWidth, so every resize lays the buttons out again.
    ArrangeButtons();
}

void TToolBar::Paint() {
    TCanvas* canvas = Canvas();
    // Only the background; each button draws itself in its own Paint.
    canvas->FillRect(ClientRect());
}

}  // namespace ui
