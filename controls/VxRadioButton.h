// TVxRadioButton: the radio button of the option pages. It paints its caption itself over the
// system-drawn one, indented by the font's point size, so that captions line up in every code
// page and size. Checking it unchecks the other TVxRadioButton controls of the same parent; only
// the checked one is a tab stop.
#pragma once

#include "ui/StdCtrls.h"

class TVxRadioButton : public ui::TButtonControl {
    UI_CLASS(TVxRadioButton, ui::TButtonControl)
  public:
    explicit TVxRadioButton(ui::TComponent* owner);

    // taRightJustify: the round button at the left (the default).
    ui::TAlignment Alignment() const { return alignment_; }
    void SetAlignment(ui::TAlignment alignment);
    bool Checked() const { return checked_; }
    virtual void SetChecked(bool checked);

    // The user's click (the button's click notification): checks the button.
    void Click() override;
    // The caption indent in pixels for a font of this point size.
    static int CaptionIndent(int pointSize);

  protected:
    void PaintSelf(ui::TCanvas* canvas) override;
    // The click a newly checked button runs (fires OnClick).
    virtual void CheckedClick() { ui::TButtonControl::Click(); }
    // While set, checking by code fires no click.
    bool clicksOff_ = false;

  private:
    void CMDialogChar(ui::TMessage& message);
    void CMEnabledChanged(ui::TMessage&) { Invalidate(); }

    ui::TAlignment alignment_ = ui::taRightJustify;
    bool checked_ = false;
};
