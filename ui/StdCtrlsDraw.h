// What the units of the standard controls share to paint: a frame and plain text.
#pragma once

#include <string_view>

#include "ui/Canvas.h"

namespace ui::stdctrls {

// A one-pixel frame in a colour.
inline void Frame(TCanvas* canvas, const TRect& r, TColor color) {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(color);
    canvas->FrameRect(r);
}

// Text with a clear brush at x, y in a colour.
inline void PlainText(TCanvas* canvas, int x, int y, std::string_view text, TColor color) {
    canvas->Font()->SetColor(color);
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextOut(x, y, text);
}

}  // namespace ui::stdctrls
