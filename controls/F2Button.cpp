/*
 * Speed button bound to one windowed control: it places itself right of the control and clears the
 * binding when the control is removed. On click it focuses the control and sends its owner the
 * lookup request. SetF2Control refuses a control already served by a button of the same parent.
 */
#include "controls/F2Button.h"

#include "controls/LookupRequest.h"
#include "platform/EditionText.h"
#include "ui/Dialogs.h"

using namespace plat::literals;

UI_IMPLEMENT_CLASS(TF2Button)
void TF2Button::DefineClass(ui::TClassBuilder<TF2Button>& c) {
    c.Prop("AutoAlign", &Self::AutoAlign, &Self::SetAutoAlign);
    c.Prop("F2Control", &Self::F2Control, &Self::SetF2Control);
    c.Prop("Gap", &Self::Gap, &Self::SetGap);
}

TF2Button::TF2Button(ui::TComponent* owner) : TGSpeedButton(owner) {
    SetFlat(true);
    SetGlyphIndex(8);
}

void TF2Button::SetF2Control(ui::TWinControl* control) {
    if (control && Parent()) {
        for (int i = 0; i < Parent()->ComponentCount(); ++i) {
            auto* other = dynamic_cast<TF2Button*>(Parent()->Components(i));
            if (!other || other->F2Control() != control) continue;
            if (other != this)
                ui::MessageDlg(EditionText("不能同时有两个 F2Button 指到同一个 Edit."_pt,
                                           "不能同時有兩個 F2Button 指到同一個 Edit."_pt),
                               ui::mtError, {ui::mbOK});
            return;
        }
    }
    f2Control_ = control;
    // Asks for the control's removal notice, so Notification can clear the pointer before it
    // dangles.
    if (control) control->FreeNotification(this);
    AlignToControl();
}

void TF2Button::SetAutoAlign(bool autoAlign) {
    autoAlign_ = autoAlign;
    AlignToControl();
}

void TF2Button::SetGap(std::uint8_t gap) {
    gap_ = gap;
    AlignToControl();
}

void TF2Button::AlignToControl() {
    if (!f2Control_ || !autoAlign_) return;
    // Square, with the control's height on both sides: an edit at left 10, width 100, height 21
    // with gap 2 gives a 21 x 21 button at left 112.
    const int side = f2Control_->Height();
    SetBounds(f2Control_->Left() + f2Control_->Width() + gap_, f2Control_->Top(), side, side);
}

void TF2Button::Click() {
    TGSpeedButton::Click();
    ui::TWinControl* control = f2Control_;
    if (!control || !control->Enabled()) return;
    if (control->CanFocus()) control->SetFocus();
    // The request is sent only when the control holds the focus after the attempt.
    if (control->Focused()) SendLookupRequest(control->Owner(), control);
}

void TF2Button::Notification(ui::TComponent* component, ui::TOperation operation) {
    TGSpeedButton::Notification(component, operation);
    if (operation == ui::opRemove && component == f2Control_) f2Control_ = nullptr;
}
