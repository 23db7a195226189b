// TDBLabel: a label attached to one windowed control (its focus control) that keeps itself on one
// side of it, and that takes the display label of the dataset field a data-aware control is bound
// to as its caption.
//
// The label is placed whenever one of its properties is set (as when the form definition is read)
// and on RefreshPlace. Following the control's moves through its window procedure is a form
// designer's feature and is not part of the run-time label.
#pragma once

#include <cstdint>

#include "ui/StdCtrls.h"

enum TPos { psTop, psLeft, psRight, psBottom };
namespace ui {
UI_DECLARE_TYPEINFO(::TPos);
}

class TDBLabel : public ui::TCustomLabel {
    UI_CLASS(TDBLabel, ui::TCustomLabel)
  public:
    explicit TDBLabel(ui::TComponent* owner);

    // Refuses a control another label of the same parent already holds (with an error box when
    // that label is not this one); nil detaches.
    void SetFocusControl(ui::TWinControl* control) override;
    bool AutoAlign() const { return autoAlign_; }
    void SetAutoAlign(bool autoAlign);
    bool AutoCaption() const { return autoCaption_; }
    void SetAutoCaption(bool autoCaption);
    std::uint8_t Gap() const { return gap_; }
    void SetGap(std::uint8_t gap);
    TPos Pos() const { return pos_; }
    void SetPos(TPos pos);

    // The caption from the bound field, then the place beside the control.
    void RefreshPlace();
    // Once read from a form definition the label has its size: it takes its place.
    void Loaded() override;

  private:
    void RefreshCaption();
    void Realign();

    bool autoAlign_ = true;
    bool autoCaption_ = true;
    std::uint8_t gap_ = 4;
    TPos pos_ = psLeft;
};
