// Push buttons, check boxes and radio buttons.
#include "ui/StdCtrls.h"

#include <algorithm>

#include "platform/SysUtils.h"
#include "ui/Forms.h"

namespace ui {

namespace {
// A check mark in a box of 13 by 13 pixels at x, y.
void CheckMark(TCanvas* canvas, int x, int y, TColor color) {
    // Three passes, each one pixel lower, give the mark a thickness of three pixels; the first
    // runs from (x+3, y+5) down to (x+5, y+7) and up to (x+10, y+2).
    canvas->Pen()->SetColor(color);
    for (int i = 0; i < 3; ++i) {
        canvas->MoveTo(x + 3, y + 5 + i);
        canvas->LineTo(x + 5, y + 7 + i);
        canvas->LineTo(x + 10, y + 2 + i);
    }
}

// The caption of a check box or radio button beside its mark of 13 pixels.
void ButtonCaption(TControl& control, TCanvas* canvas, TAlignment alignment, bool focused) {
    const TRect r = control.ClientRect();
    const int textWidth = canvas->TextWidth(StripHotkey(control.Caption()));
    // With taRightJustify the caption starts at 17, past the 13-pixel mark and a gap of 4;
    // otherwise it ends 17 pixels before the right edge, e.g. client width 97 and text width 40
    // give left 97 - 17 - 40 = 40, clamped at 0 for long captions.
    const int left = alignment == taRightJustify ? 17 : std::max(0, r.Right - 17 - textWidth);
    // The text rectangle is cut at the client's right edge.
    const TRect textRect = Rect(left, 0, std::min(r.Right, left + textWidth), r.Bottom);
    canvas->Font()->SetColor(control.Enabled() ? control.Font()->Color() : clGrayText);
    canvas->Brush()->SetStyle(bsClear);
    canvas->DrawText(textRect, control.Caption(), DT_SINGLELINE | DT_VCENTER);
    // The focus rectangle is one pixel wider than the text on each side and one pixel shorter at
    // top and bottom.
    if (focused) canvas->DrawFocusRect(InflateRect(textRect, 1, -1));
}

// The box of 13 pixels of a check box or radio button, vertically centred.
TRect MarkRect(const TControl& control, TAlignment alignment) {
    // A client height of 17 gives top (17 - 13) / 2 = 2.
    const int top = (control.ClientHeight() - 13) / 2;
    const int left = alignment == taRightJustify ? 0 : control.ClientWidth() - 13;
    return Bounds(left, top, 13, 13);
}
}  // namespace

// ---- buttons ----

UI_IMPLEMENT_CLASS(TButtonControl)
void TButtonControl::DefineClass(TClassBuilder<TButtonControl>&) {}

UI_IMPLEMENT_CLASS(TButton)
void TButton::DefineClass(TClassBuilder<TButton>& c) {
    c.Prop("Cancel", &Self::Cancel, &Self::SetCancel);
    c.Prop("Caption", &Self::Caption, &Self::SetCaption);
    c.Prop("Default", &Self::Default, &Self::SetDefault);
    c.Prop("ModalResult", &Self::ModalResult, &Self::SetModalResult);
    // CM_DIALOGKEY and CM_DIALOGCHAR are routed to the private handlers below.
    c.Message<&Self::CMDialogKey>(CM_DIALOGKEY);
    c.Message<&Self::CMDialogChar>(CM_DIALOGCHAR);
}

TButton::TButton(TComponent* owner) : TButtonControl(owner) {
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
    SetColor(clBtnFace);
}

// Repaints because PaintSelf chooses the frame colour through IsActiveDefault, which reads
// default_.
void TButton::SetDefault(bool d) {
    default_ = d;
    Invalidate();
}

void TButton::Click() {
    // The form's modal result is set before the inherited Click runs; mrNone is passed on as well.
    if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(modalResult_);
    TButtonControl::Click();
}

void TButton::KeyPress(char& key) {
    TButtonControl::KeyPress(key);
    // key is tested after the inherited KeyPress, which gets it by reference and may change it.
    if (key == ' ') Click();
}

bool TButton::IsActiveDefault() const {
    TCustomForm* form = GetParentForm(this);
    TWinControl* focused = form ? form->ActiveControl() : nullptr;
    // A focused button takes Enter only for itself; when the focus is on another kind of control
    // or there is none, default_ decides.
    if (dynamic_cast<TButton*>(focused)) return focused == this;
    return default_;
}

void TButton::CMDialogKey(TMessage& message) {
    const Word key = static_cast<Word>(message.WParam);
    const TShiftState shift = TShiftState::FromBits(static_cast<std::uint32_t>(message.LParam));
    // Enter or Esc with any Shift, Ctrl or Alt held does nothing, nor does a button that cannot
    // take the focus; Result 1 marks the key as handled.
    if (((key == VK_RETURN && IsActiveDefault()) || (key == VK_ESCAPE && cancel_)) && shift.Empty() &&
        CanFocus()) {
        Click();
        message.Result = 1;
    }
}

void TButton::CMDialogChar(TMessage& message) {
    if (IsAccel(static_cast<Word>(message.WParam), Caption()) && CanFocus()) {
        Click();
        message.Result = 1;
    }
}

void TButton::PaintSelf(TCanvas* canvas) {
    const TRect r = ClientRect();
    canvas->Brush()->SetColor(Color());
    canvas->Pen()->SetColor(IsActiveDefault() ? clWindowFrame : clBtnShadow);
    canvas->Rectangle(r);
    canvas->SetFont(Font());
    if (!Enabled()) canvas->Font()->SetColor(clGrayText);
    canvas->Brush()->SetStyle(bsClear);
    canvas->DrawText(r, Caption(), DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    if (Focused()) canvas->DrawFocusRect(InflateRect(r, -4, -4));
}

// ---- check boxes ----

UI_IMPLEMENT_CLASS(TCustomCheckBox)
void TCustomCheckBox::DefineClass(TClassBuilder<TCustomCheckBox>& c) {
    c.Message<&Self::CMDialogChar>(CM_DIALOGCHAR);
}

TCustomCheckBox::TCustomCheckBox(TComponent* owner) : TButtonControl(owner) {
    SetBounds(0, 0, 97, 17);
    SetTabStop(true);
    SetColor(clBtnFace);
}

void TCustomCheckBox::SetState(TCheckBoxState state) {
    if (state == state_) return;
    state_ = state;
    Invalidate();
    // Calls the inherited Click directly, since this class's Click toggles and would change the
    // state again; state changes while clicks are disabled or while loading fire no OnClick.
    if (!clicksDisabled_ && !Loading()) TButtonControl::Click();
}

void TCustomCheckBox::SetAlignment(TAlignment a) {
    // taCenter and taRightJustify both become taRightJustify.
    alignment_ = a == taLeftJustify ? taLeftJustify : taRightJustify;
    Invalidate();
}

void TCustomCheckBox::Toggle() {
    // The cycle is unchecked, grayed (only with AllowGrayed), checked, unchecked; a grayed box
    // goes to checked even when AllowGrayed is off.
    switch (state_) {
        case cbUnchecked:
            SetState(allowGrayed_ ? cbGrayed : cbChecked);
            break;
        case cbChecked:
            SetState(cbUnchecked);
            break;
        case cbGrayed:
            SetState(cbChecked);
            break;
    }
}

void TCustomCheckBox::Click() {
    Toggle();
}

void TCustomCheckBox::KeyPress(char& key) {
    TButtonControl::KeyPress(key);
    if (key == ' ') Click();
}

void TCustomCheckBox::CMDialogChar(TMessage& message) {
    if (IsAccel(static_cast<Word>(message.WParam), Caption()) && CanFocus()) {
        SetFocus();
        // Toggles only if the focus really arrived; the message counts as handled either way.
        if (Focused()) Toggle();
        message.Result = 1;
    }
}

void TCustomCheckBox::PaintSelf(TCanvas* canvas) {
    canvas->SetFont(Font());
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(ClientRect());
    const TRect box = MarkRect(*this, alignment_);
    canvas->Brush()->SetColor(state_ == cbGrayed || !Enabled() ? clBtnFace : clWindow);
    canvas->Pen()->SetColor(clBtnShadow);
    canvas->Rectangle(box);
    // Grayed boxes show the mark too, in the gray text colour.
    if (state_ != cbUnchecked)
        CheckMark(canvas, box.Left, box.Top, state_ == cbGrayed ? clGrayText : clWindowText);
    ButtonCaption(*this, canvas, alignment_, Focused());
}

UI_IMPLEMENT_CLASS(TCheckBox)
void TCheckBox::DefineClass(TClassBuilder<TCheckBox>& c) {
    c.Prop("Alignment", &Self::Alignment, &Self::SetAlignment);
    c.Prop("AllowGrayed", &Self::AllowGrayed, &Self::SetAllowGrayed);
    c.Prop("Caption", &Self::Caption, &Self::SetCaption);
    c.Prop("Checked", &Self::Checked, &Self::SetChecked);
    c.Prop("State", &Self::State, &Self::SetState);
}

// ---- radio buttons ----

UI_IMPLEMENT_CLASS(TRadioButton)
void TRadioButton::DefineClass(TClassBuilder<TRadioButton>& c) {
    c.Prop("Alignment", &Self::Alignment, &Self::SetAlignment);
    c.Prop("Caption", &Self::Caption, &Self::SetCaption);
    c.Prop("Checked", &Self::Checked, &Self::SetChecked);
    c.Message<&Self::CMDialogChar>(CM_DIALOGCHAR);
}

TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner) {
    // No tab stop here: an unchecked radio button is not one until SetChecked makes it so.
    SetBounds(0, 0, 113, 17);
    SetColor(clBtnFace);
}

void TRadioButton::SetChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    SetTabStop(checked);
    Invalidate();
    // Unchecking only repaints: it touches no siblings and fires no OnClick.
    if (!checked) return;
    // Each sibling gets SetChecked(false), which returns before this loop, so the calls do not
    // recurse.
    if (TWinControl* parent = Parent())
        for (TControl* sibling : parent->ControlList())
            if (auto* radio = dynamic_cast<TRadioButton*>(sibling); radio && radio != this)
                radio->SetChecked(false);
    // OnClick fires after the siblings are unchecked, so a handler sees the group in its new
    // state.
    if (!clicksDisabled_ && !Loading()) TButtonControl::Click();
}

void TRadioButton::SetAlignment(TAlignment a) {
    alignment_ = a == taLeftJustify ? taLeftJustify : taRightJustify;
    Invalidate();
}

void TRadioButton::Click() {
    // Clicking a button that is already checked changes nothing and fires no OnClick, because
    // SetChecked returns early.
    SetChecked(true);
}

void TRadioButton::KeyPress(char& key) {
    TButtonControl::KeyPress(key);
    if (key == ' ') Click();
}

void TRadioButton::CMDialogChar(TMessage& message) {
    if (IsAccel(static_cast<Word>(message.WParam), Caption()) && CanFocus()) {
        SetFocus();
        if (Focused()) Click();
        message.Result = 1;
    }
}

void TRadioButton::PaintSelf(TCanvas* canvas) {
    canvas->SetFont(Font());
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(ClientRect());
    // The round mark as an octagon, with a dot when checked.
    const TRect box = MarkRect(*this, alignment_);
    const int x = box.Left, y = box.Top;
    const TPoint ring[] = {{x + 4, y},      {x + 8, y},      {x + 12, y + 4}, {x + 12, y + 8},
                           {x + 8, y + 12}, {x + 4, y + 12}, {x, y + 8},      {x, y + 4}};
    canvas->Pen()->SetColor(clBtnShadow);
    // Drawing starts at the last vertex, so the loop closes the octagon.
    canvas->MoveTo(ring[7].X, ring[7].Y);
    for (const TPoint& p : ring)
        canvas->LineTo(p.X, p.Y);
    if (checked_) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(Enabled() ? clWindowText : clGrayText);
        // The dot is a small filled square inside the 13-pixel ring.
        canvas->FillRect(Rect(x + 4, y + 4, x + 9, y + 9));
    }
    ButtonCaption(*this, canvas, alignment_, Focused());
}

}  // namespace ui
