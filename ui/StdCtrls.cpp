#include "ui/StdCtrls.h"

#include <algorithm>

#include "ui/Forms.h"

namespace ui {

UI_DEFINE_ENUM_TYPE(ui::TAlignment, "taLeftJustify", "taRightJustify", "taCenter")
UI_DEFINE_ENUM_TYPE(ui::TTextLayout, "tlTop", "tlCenter", "tlBottom")

// ---- labels ----

UI_IMPLEMENT_CLASS(TCustomLabel)
void TCustomLabel::DefineClass(TClassBuilder<TCustomLabel>& c) {
    c.Message<&Self::CMDialogChar>(CM_DIALOGCHAR);
    c.Message<&Self::CMFontChanged>(CM_FONTCHANGED);
}

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 65, 17);
    SetColor(clBtnFace);
    SetParentColor(true);
}

void TCustomLabel::SetFocusControl(TWinControl* control) {
    focusControl_ = control;
    if (control) control->FreeNotification(this);
}

void TCustomLabel::Notification(TComponent* component, TOperation operation) {
    TGraphicControl::Notification(component, operation);
    if (operation == opRemove && component == focusControl_) focusControl_ = nullptr;
}

void TCustomLabel::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    AdjustBounds();
}

void TCustomLabel::SetShowAccelChar(bool show) {
    showAccelChar_ = show;
    AdjustBounds();
}

void TCustomLabel::Loaded() {
    TGraphicControl::Loaded();
    AdjustBounds();
}

void TCustomLabel::AdjustBounds() {
    if (!autoSize_ || Loading()) return;
    const std::string text = showAccelChar_ ? StripHotkey(Caption()) : Caption();
    const TSize extent = TextBlockExtent(*Font(), text);
    const int width = extent.cx, height = extent.cy;
    // A right-justified label keeps its right edge.
    const int left = alignment_ == taRightJustify ? Left() + Width() - width : Left();
    SetBounds(left, Top(), width, height);
}

void TCustomLabel::Paint() {
    TCanvas* canvas = Canvas();
    const TRect r = ClientRect();
    if (!transparent_) canvas->FillRect(r);
    unsigned format = DT_SINGLELINE;
    if (alignment_ == taCenter) format |= DT_CENTER;
    if (alignment_ == taRightJustify) format |= DT_RIGHT;
    if (layout_ == tlCenter) format |= DT_VCENTER;
    if (layout_ == tlBottom) format |= DT_BOTTOM;
    if (!showAccelChar_) format |= DT_NOPREFIX;
    canvas->Brush()->SetStyle(bsClear);
    canvas->DrawText(r, Caption(), format);
}

void TCustomLabel::CMDialogChar(TMessage& message) {
    if (focusControl_ && Enabled() && showAccelChar_ &&
        IsAccel(static_cast<Word>(message.WParam), Caption()) && focusControl_->CanFocus()) {
        focusControl_->SetFocus();
        message.Result = 1;
    }
}

UI_IMPLEMENT_CLASS(TLabel)
void TLabel::DefineClass(TClassBuilder<TLabel>& c) {
    c.Prop("Alignment", &Self::Alignment, &Self::SetAlignment);
    c.Prop("AutoSize", &Self::AutoSize, &Self::SetAutoSize);
    c.Prop("Caption", &Self::Caption, &Self::SetCaption);
    c.Prop("FocusControl", &Self::FocusControl, &Self::SetFocusControl);
    c.Prop("Layout", &Self::Layout, &Self::SetLayout);
    c.Prop("ShowAccelChar", &Self::ShowAccelChar, &Self::SetShowAccelChar);
    c.Prop("Transparent", &Self::Transparent, &Self::SetTransparent);
    c.Prop("WordWrap", &Self::WordWrap, &Self::SetWordWrap);
}

// ---- buttons ----

UI_IMPLEMENT_CLASS(TButtonControl)
void TButtonControl::DefineClass(TClassBuilder<TButtonControl>&) {}

UI_IMPLEMENT_CLASS(TButton)
void TButton::DefineClass(TClassBuilder<TButton>& c) {
    c.Prop("Cancel", &Self::Cancel, &Self::SetCancel);
    c.Prop("Caption", &Self::Caption, &Self::SetCaption);
    c.Prop("Default", &Self::Default, &Self::SetDefault);
    c.Prop("ModalResult", &Self::ModalResult, &Self::SetModalResult);
    c.Message<&Self::CMDialogKey>(CM_DIALOGKEY);
    c.Message<&Self::CMDialogChar>(CM_DIALOGCHAR);
}

TButton::TButton(TComponent* owner) : TButtonControl(owner) {
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
    SetColor(clBtnFace);
}

void TButton::Click() {
    if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(modalResult_);
    TButtonControl::Click();
}

bool TButton::IsActiveDefault() const {
    TCustomForm* form = GetParentForm(this);
    TWinControl* focused = form ? form->ActiveControl() : nullptr;
    if (dynamic_cast<TButton*>(focused)) return focused == this;
    return default_;
}

void TButton::CMDialogKey(TMessage& message) {
    const Word key = static_cast<Word>(message.WParam);
    const TShiftState shift = TShiftState::FromBits(static_cast<std::uint32_t>(message.LParam));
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
    canvas->Brush()->SetStyle(bsClear);
    canvas->DrawText(r, Caption(), DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    if (Focused()) canvas->DrawFocusRect(InflateRect(r, -4, -4));
}

}  // namespace ui
