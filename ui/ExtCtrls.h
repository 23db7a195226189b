// Extra controls: the panel, a container with bevels and a centred caption.
#pragma once

#include <algorithm>

#include "ui/StdCtrls.h"

namespace ui {

enum TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };
UI_DECLARE_TYPEINFO(TPanelBevel);

class TCustomPanel : public TCustomControl {
    UI_CLASS(TCustomPanel, TCustomControl)
  public:
    explicit TCustomPanel(TComponent* owner);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a) { alignment_ = a; }
    TPanelBevel BevelInner() const { return bevelInner_; }
    void SetBevelInner(TPanelBevel b);
    TPanelBevel BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TPanelBevel b);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int w);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int w);

    // Children lie inside the bevels and the border.
    void AdjustClientRect(TRect& rect) const override;

  protected:
    void Paint() override;

  private:
    int FrameWidth() const;

    TAlignment alignment_ = taCenter;
    TPanelBevel bevelInner_ = bvNone;
    TPanelBevel bevelOuter_ = bvRaised;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
};

class TPanel : public TCustomPanel {
    UI_CLASS(TPanel, TCustomPanel)
  public:
    explicit TPanel(TComponent* owner) : TCustomPanel(owner) {}
};

}  // namespace ui
