// TClippingCanvas: a canvas that keeps what a control paints inside the control. Painting a control
// (TControl::PaintTo) narrows the canvas to the control's bounds for the time it paints itself and
// its children, so that an overlong caption or a child placed partly outside stays within its
// control, as the window system clips every window to its parent. Canvases that only record (the
// tests' recording canvas) do not derive from it and see every operation.
#pragma once

#include "ui/Canvas.h"

namespace ui {

class TClippingCanvas : public TCanvas {
    UI_CLASS(TClippingCanvas, TCanvas)
  public:
    TClippingCanvas() = default;

    // Narrows the painted area to r (canvas coordinates, the origin already applied) within the
    // area in force; every PushClip is followed by one PopClip.
    virtual void PushClip(const TRect& r) = 0;
    virtual void PopClip() = 0;
};

}  // namespace ui
