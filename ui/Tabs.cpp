/*
 * Implements TTabSet, which draws one tab per line of its owned TStringList and tracks the
 * selected tab in tabIndex_. Tabs are laid out left to right from x = 4 by measuring each caption,
 * so TabRect, ItemAtPos and Paint recompute every position from the start of the row. Every
 * selection change, by arrow key, left click or code, goes through SetTabIndex, which asks
 * OnChange and then calls Click. ChooseTab finds a tab by its text and clicks its centre by
 * sending button messages to the control.
 */
#include "ui/Tabs.h"

#include "platform/SysUtils.h"
#include "ui/Forms.h"

namespace ui {

UI_DEFINE_ENUM_TYPE(ui::TTabSetStyle, "tsStandard", "tsOwnerDraw")

UI_IMPLEMENT_CLASS(TTabSet)
void TTabSet::DefineClass(TClassBuilder<TTabSet>& c) {
    c.Prop("Style", &Self::Style, &Self::SetStyle);
    c.Prop("TabIndex", &Self::TabIndex, &Self::SetTabIndex);
    // SetTabs copies the source lines into the owned list rather than adopting the pointer.
    c.Prop("Tabs", &Self::Tabs, &Self::SetTabs);
    c.Prop("OnChange", &Self::OnChange);
    c.Prop("OnDrawTab", &Self::OnDrawTab);
    c.Prop("OnMeasureTab", &Self::OnMeasureTab);
    c.Message<&Self::WMLButtonDown>(WM_LBUTTONDOWN);
}

// The tab set owns this list and deletes it in its destructor.
TTabSet::TTabSet(TComponent* owner) : TCustomControl(owner), tabs_(new TStringList) {
    SetBounds(0, 0, 185, 21);
    SetColor(clBtnFace);
    SetTabStop(true);
    // Every change of the list runs TabsChanged, so the selection cannot stay past the last tab.
    tabs_->OnChange = TNotifyEvent::Of<&TTabSet::TabsChanged>(this);
}

TTabSet::~TTabSet() {
    delete tabs_;
}

void TTabSet::TabsChanged(TObject*) {
    // The clamp fires no OnChange; for example, with tab 2 of three selected, deleting a line
    // leaves tab 1 selected, and an emptied list gives -1.
    if (tabIndex_ >= tabs_->Count()) tabIndex_ = tabs_->Count() - 1;
    Invalidate();
}

void TTabSet::SetTabIndex(int index) {
    // While loading, the value is stored unchecked and without events; Loaded clamps it after the
    // properties are read.
    if (Loading()) {
        tabIndex_ = index;
        return;
    }
    if (index == tabIndex_) return;
    // -1 is allowed and means that no tab is selected.
    if (index < -1 || index >= tabs_->Count())
        throw plat::EListError("Tab index out of bounds (" + std::to_string(index) + ")");
    bool allow = true;
    // OnChange receives the proposed index and may set allow to false, which leaves the selection
    // unchanged and skips Click.
    OnChange(this, index, allow);
    if (!allow) return;
    tabIndex_ = index;
    Invalidate();
    // Click runs after the index and repaint are set, so OnClick sees the new TabIndex.
    Click();
}

void TTabSet::Loaded() {
    TCustomControl::Loaded();
    if (tabIndex_ >= tabs_->Count()) tabIndex_ = tabs_->Count() - 1;
}

void TTabSet::SetStyle(TTabSetStyle s) {
    style_ = s;
    Invalidate();
}

int TTabSet::TabWidthOf(int index) {
    // Caption width plus 10 pixels, which owner-draw style lets OnMeasureTab change; a caption 40
    // wide gives 50.
    int width = TextWidthOf(*Font(), tabs_->Get(index)) + 10;
    if (style_ == tsOwnerDraw) OnMeasureTab(this, index, width);
    return width;
}

TRect TTabSet::TabRect(int index) {
    // Each call sums the widths of all earlier tabs: widths 50 and 60 put tab 2 at x = 114, with
    // the bottom two pixels above the control's.
    int x = 4;
    for (int i = 0; i < index; ++i)
        x += TabWidthOf(i);
    return Rect(x, 0, x + TabWidthOf(index), Height() - 2);
}

int TTabSet::ItemAtPos(TPoint p) {
    // The first tab containing the point wins; points left of x = 4 or past the last tab give -1.
    for (int i = 0; i < tabs_->Count(); ++i)
        if (TabRect(i).Contains(p)) return i;
    return -1;
}

void TTabSet::KeyDown(Word& key, TShiftState shift) {
    TCustomControl::KeyDown(key, shift);
    if (tabs_->Count() == 0) return;
    // The arrows move one tab and stop at either end; with no tab selected Left does nothing and
    // Right selects tab 0.
    if (key == VK_LEFT && tabIndex_ > 0) SetTabIndex(tabIndex_ - 1);
    if (key == VK_RIGHT && tabIndex_ < tabs_->Count() - 1) SetTabIndex(tabIndex_ + 1);
}

void TTabSet::WMLButtonDown(TMessage& message) {
    const auto bits = static_cast<std::uint32_t>(message.LParam);
    // LParam holds x in its low 16 bits and y in its high 16; the signed 16-bit casts keep
    // negative coordinates negative.
    const TPoint p{static_cast<std::int16_t>(bits & 0xFFFF), static_cast<std::int16_t>(bits >> 16)};
    MouseDown(mbLeft, TShiftState::FromBits(static_cast<std::uint32_t>(message.WParam)), p.X, p.Y);
    if (CanFocus() && !Focused()) SetFocus();
    const int index = ItemAtPos(p);
    // A click beside the tabs still takes focus but leaves the selection alone.
    if (index >= 0) SetTabIndex(index);
}

void TTabSet::Paint() {
    TCanvas* canvas = Canvas();
    canvas->FillRect(ClientRect());
    canvas->Pen()->SetColor(clBtnShadow);
    canvas->MoveTo(0, 0);
    canvas->LineTo(Width(), 0);
    for (int i = 0; i < tabs_->Count(); ++i) {
        const TRect r = TabRect(i);
        const bool selected = i == tabIndex_;
        // Font and brush are reset for every tab because OnDrawTab may have changed the canvas.
        canvas->SetFont(Font());
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(selected ? clWindow : Color());
        canvas->FillRect(r);
        canvas->Brush()->SetColor(clBtnShadow);
        canvas->FrameRect(r);
        // Owner-draw style without a handler falls through to the standard text; the handler gets
        // the rectangle inside the frame.
        if (style_ == tsOwnerDraw && OnDrawTab) {
            OnDrawTab(this, canvas, InflateRect(r, -1, -1), i, selected);
            continue;
        }
        canvas->Brush()->SetStyle(bsClear);
        canvas->DrawText(r, tabs_->Get(i), DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
        if (selected && Focused()) canvas->DrawFocusRect(InflateRect(r, -2, -2));
    }
}

void ChooseTab(const TCustomForm& form, std::string_view tabSet, std::string_view tab) {
    // A component of another class gives a null cast and so EComponentError.
    auto* tabs = dynamic_cast<TTabSet*>(FindFormComponent(form, tabSet));
    if (!tabs) throw plat::EComponentError(std::string(tabSet) + " is not a tab set");
    if (!tabs->Showing() || !tabs->Enabled())
        throw plat::EInvalidOperation("Cannot choose a tab of " + tabs->Name() +
                                      ": it is hidden or disabled");
    int index = -1;
    // An exact match anywhere is preferred to an earlier match differing only in case; the first
    // match of each pass wins.
    for (int i = 0; i < tabs->Tabs()->Count() && index < 0; ++i)
        if (tabs->Tabs()->Get(i) == tab) index = i;
    for (int i = 0; i < tabs->Tabs()->Count() && index < 0; ++i)
        if (plat::SameText(tabs->Tabs()->Get(i), tab)) index = i;
    if (index < 0) throw plat::EListError("The tab set " + tabs->Name() + " has no tab " + std::string(tab));
    const TRect r = tabs->TabRect(index);
    // The centre is packed as y shifted 16 left, or x, the layout WMLButtonDown decodes; a
    // rectangle 4, 0, 54, 19 gives x 29, y 9.
    const auto at = static_cast<LPARAM>(static_cast<std::uint32_t>((r.Top + r.Bottom) / 2) << 16 |
                                        static_cast<std::uint32_t>((r.Left + r.Right) / 2));
    // Perform runs the control's own handlers, so OnChange may still refuse the tab as for a real
    // click.
    tabs->Perform(WM_LBUTTONDOWN, 0, at);
    tabs->Perform(WM_LBUTTONUP, 0, at);
}

}  // namespace ui
