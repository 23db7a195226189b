// TF2Button: the flat lookup button at the right of an edit. A click does what F2 does in the edit:
// the edit takes the focus and its window is sent the lookup request for it. With AutoAlign the button
// is square, as high as the edit and Gap pixels right of it. Two buttons cannot serve one edit.
#pragma once

#include <cstdint>

#include "controls/GSpdBtn.h"

class TF2Button : public TGSpeedButton {
    UI_CLASS(TF2Button, TGSpeedButton)
  public:
    explicit TF2Button(ui::TComponent* owner);

    ui::TWinControl* F2Control() const { return f2Control_; }
    // Refused (keeping the old binding) when another button owned by the same parent already serves
    // the control: with an error box when that is another button, silently when it is this one. nil
    // unbinds.
    void SetF2Control(ui::TWinControl* control);
    bool AutoAlign() const { return autoAlign_; }
    void SetAutoAlign(bool autoAlign);
    std::uint8_t Gap() const { return gap_; }
    void SetGap(std::uint8_t gap);

    // The ordinary click, then the lookup request for the bound control.
    void Click() override;
    void Notification(ui::TComponent* component, ui::TOperation operation) override;

  private:
    void AlignToControl();

    ui::TWinControl* f2Control_ = nullptr;
    bool autoAlign_ = true;
    std::uint8_t gap_ = 2;
};
