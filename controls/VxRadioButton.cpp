/*
 * Implements the radio button. Checking it makes it the tab stop, unchecks its TVxRadioButton
 * siblings and then runs the checked click unless clicks are off. Painting draws a square box with
 * a filled centre, then the caption at an indent chosen from the font's point size.
 */
#include "controls/VxRadioButton.h"

UI_IMPLEMENT_CLASS(TVxRadioButton)
void TVxRadioButton::DefineClass(ui::TClassBuilder<TVxRadioButton>& c) {
    c.Prop("Alignment", &Self::Alignment, &Self::SetAlignment);
    c.Prop("Caption", &Self::Caption, &Self::SetCaption);
    c.Prop("Checked", &Self::Checked, &Self::SetChecked);
    c.Message<&Self::CMDialogChar>(ui::CM_DIALOGCHAR);
    c.Message<&Self::CMEnabledChanged>(ui::CM_ENABLEDCHANGED);
}

TVxRadioButton::TVxRadioButton(ui::TComponent* owner) : TButtonControl(owner) {
    SetBounds(0, 0, 113, 17);
    SetColor(ui::clBtnFace);
    // Assigning the set replaces whatever styles the base constructor set.
    controlStyle_ = {ui::csSetCaption, ui::csDoubleClicks};
}

void TVxRadioButton::SetAlignment(ui::TAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    Invalidate();  // the window is made again with the new text alignment
}

void TVxRadioButton::SetChecked(bool checked) {
    // An unchanged state returns at once; this also ends the chain when the siblings are
    // unchecked.
    if (checked == checked_) return;
    checked_ = checked;
    SetTabStop(checked);
    Invalidate();
    if (!checked) return;
    if (ui::TWinControl* parent = Parent()) {
        // Loops over a copy of the parent's list, which the sibling calls cannot change.
        for (ui::TControl* sibling : std::vector<ui::TControl*>(parent->ControlList()))
            if (auto* other = dynamic_cast<TVxRadioButton*>(sibling); other && other != this)
                other->SetChecked(false);
    }
    if (!clicksOff_) CheckedClick();
}

void TVxRadioButton::Click() {
    SetChecked(true);
}

void TVxRadioButton::CMDialogChar(ui::TMessage& message) {
    if (IsAccel(static_cast<ui::Word>(message.WParam), Caption()) && CanFocus()) {
        SetFocus();
        message.Result = 1;
    }
}

int TVxRadioButton::CaptionIndent(int pointSize) {
    struct Band {
        int upTo;
        int indent;
    };
    static constexpr Band kBands[] = {{8, 17},  {15, 19}, {17, 20}, {23, 21}, {29, 23},
                                      {35, 25}, {41, 27}, {43, 29}, {60, 31}, {80, 39}};
    // Takes the first band whose upper size reaches the point size: 12 points falls in the band up
    // to 15 and gives 19. A size below 1 or above 80 gives 44.
    if (pointSize < 1) return 44;
    for (const Band& band : kBands)
        if (pointSize <= band.upTo) return band.indent;
    return 44;
}

void TVxRadioButton::PaintSelf(ui::TCanvas* canvas) {
    const ui::TRect client = ClientRect();
    // What the system paints: the background and the round button (a box here) with its dot.
    canvas->Brush()->SetStyle(ui::bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(client);
    const int box = 13;
    const int boxLeft = alignment_ == ui::taRightJustify ? 0 : client.Right - box;
    const ui::TRect button = ui::Bounds(boxLeft, (client.Height() - box) / 2, box, box);
    canvas->Brush()->SetColor(Enabled() ? ui::clWindow : ui::clBtnFace);
    canvas->Pen()->SetColor(ui::clBtnShadow);
    canvas->Rectangle(button);
    if (checked_) {
        canvas->Brush()->SetColor(Enabled() ? ui::clWindowText : ui::clGrayText);
        // The dot is the 13-pixel box shrunk by 4 on each side, which leaves a 5-pixel square.
        canvas->FillRect(ui::InflateRect(button, -4, -4));
    }
    // The caption drawn over the system's, indented by the font size.
    ui::TRect text = client;
    text.Left += CaptionIndent(Font()->Size());
    canvas->Brush()->SetColor(Color());
    canvas->Pen()->SetColor(Color());
    // Fills the area from 4 pixels left of the caption to 4 pixels beyond the client edges with
    // the background colour, so the caption is drawn on a cleared area.
    canvas->Rectangle(text.Left - 4, client.Top - 4, client.Right + 4, client.Bottom + 4);
    canvas->SetFont(Font());
    canvas->Brush()->SetStyle(ui::bsClear);
    canvas->DrawText(text, Caption(), ui::DT_SINGLELINE | ui::DT_VCENTER);
}
