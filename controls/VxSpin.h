// TVxSpinEdit: the numeric spin edit of the option pages. A "+" or "-" typed after the first character
// is taken back, and an empty text fires no change event.
#pragma once

#include "ui/Spin.h"

class TVxSpinEdit : public ui::TSpinEdit {
    UI_CLASS(TVxSpinEdit, ui::TSpinEdit)
  public:
    explicit TVxSpinEdit(ui::TComponent* owner) : TSpinEdit(owner) {}

  protected:
    void Change() override;
};
