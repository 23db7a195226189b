// TExtPageControl: the page control of the condition windows. Its tabs are drawn by the control: the
// active tab in the active-caption colours and bold, the others in the inactive-caption colours;
// OnDrawTab, when assigned, draws them instead.
#pragma once

#include "ui/ComCtrls.h"

class TExtPageControl : public ui::TPageControl {
    UI_CLASS(TExtPageControl, ui::TPageControl)
  public:
    explicit TExtPageControl(ui::TComponent* owner);

    // The page whose tab has this index among the visible tabs (nullptr when none).
    ui::TTabSheet* PageOfTabIndex(int tabIndex) const;

  protected:
    void DrawTab(int tabIndex, const ui::TRect& rect, bool active) override;
};
