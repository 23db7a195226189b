// TCanvas: painting with a brush, a pen and a font. The canvas does the geometry (text placement,
// clipping, rectangle outlines) and hands finished operations to a concrete canvas: the recording
// canvas of the tests, or the raster canvas that paints into a bitmap (ui/Bitmap.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/Graphics.h"

namespace ui {

class TBitmap;

// DrawText formats (one line).
inline constexpr unsigned DT_LEFT = 0x0000;
inline constexpr unsigned DT_CENTER = 0x0001;
inline constexpr unsigned DT_RIGHT = 0x0002;
inline constexpr unsigned DT_VCENTER = 0x0004;
inline constexpr unsigned DT_BOTTOM = 0x0008;
inline constexpr unsigned DT_SINGLELINE = 0x0020;
inline constexpr unsigned DT_NOPREFIX = 0x0800;

class TCanvas : public TPersistent {
    UI_CLASS(TCanvas, TPersistent)
  public:
    TCanvas();
    ~TCanvas() override;

    TFont* Font() const { return font_; }
    void SetFont(TFont* font) { font_->Assign(font); }
    TBrush* Brush() const { return brush_; }
    void SetBrush(TBrush* brush) { brush_->Assign(brush); }
    TPen* Pen() const { return pen_; }
    void SetPen(TPen* pen) { pen_->Assign(pen); }
    TPoint PenPos() const { return penPos_; }
    // Where (0, 0) of the drawing operations lies on the canvas (a control painted inside its parent).
    TPoint Origin() const { return origin_; }
    void SetOrigin(TPoint origin) { origin_ = origin; }

    void MoveTo(int x, int y) { penPos_ = {x, y}; }
    void LineTo(int x, int y);
    // Fills with the brush (nothing for a clear brush).
    void FillRect(const TRect& r);
    // A one-pixel frame in the brush colour.
    void FrameRect(const TRect& r);
    // Outline with the pen, inside filled with the brush.
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    // Text with its top-left corner at x, y, over the brush unless the brush is clear.
    void TextOut(int x, int y, std::string_view text);
    // Text at x, y clipped to r, r filled with the brush first.
    void TextRect(const TRect& r, int x, int y, std::string_view text);
    // One line in r, placed by DT_ flags (left/centre/right, top/vcentre/bottom); "&x" underlines x
    // and "&&" is "&" unless DT_NOPREFIX.
    void DrawText(const TRect& r, std::string_view text, unsigned format);
    int TextWidth(std::string_view text) const { return TextWidthOf(*font_, text); }
    int TextHeight(std::string_view) const { return TextHeightOf(*font_); }
    TSize TextExtent(std::string_view text) const { return {TextWidth(text), TextHeight(text)}; }
    // The dotted frame of the focused control (drawn by inverting, so drawing it twice removes it).
    void DrawFocusRect(const TRect& r);
    // The bitmap with its top-left corner at x, y; a transparent bitmap leaves its transparent
    // colour unpainted.
    void Draw(int x, int y, const TBitmap* bitmap);

  protected:
    virtual void DoFillRect(const TRect& r, TColor color) = 0;
    virtual void DoFrameRect(const TRect& r, TColor color) = 0;
    virtual void DoLine(TPoint from, TPoint to, TColor color, int width) = 0;
    // Text in the current font at x, y, clipped to clip when given; opaque fills its box with the
    // brush colour first.
    virtual void DoText(int x, int y, std::string_view text, const TRect* clip, bool opaque) = 0;
    virtual void DoFocusRect(const TRect& r) = 0;
    virtual void DoDraw(int x, int y, const TBitmap& bitmap) = 0;

  private:
    TRect Map(const TRect& r) const { return OffsetRect(r, origin_.X, origin_.Y); }
    TPoint Map(TPoint p) const { return {p.X + origin_.X, p.Y + origin_.Y}; }

    TFont* font_;
    TBrush* brush_;
    TPen* pen_;
    TPoint penPos_;
    TPoint origin_;
};

// One recorded painting operation with the state it was painted in.
struct TCanvasOp {
    enum TKind { coFillRect, coFrameRect, coLine, coText, coFocusRect, coDraw };
    TKind Kind = coFillRect;
    TRect Rect;              // fill, frame, focus: the rectangle; line: from (Left, Top) to (Right, Bottom);
                             // text: (Left, Top) the position; draw: the bitmap's place
    TColor Color = clBlack;  // fill, frame, line colour; text: the font colour
    std::string Text;
    std::string FontName;
    int FontHeight = 0;
    TFontStyles FontStyle;
    bool Clipped = false;
    TRect Clip;
    bool Opaque = false;
    TColor Background = clNone;  // text: the brush colour when opaque
};

// A canvas that paints nothing and records every operation (tests).
class TRecordingCanvas : public TCanvas {
    UI_CLASS(TRecordingCanvas, TCanvas)
  public:
    TRecordingCanvas() = default;
    const std::vector<TCanvasOp>& Ops() const { return ops_; }
    void Clear() { ops_.clear(); }
    // The recorded text operations, in order.
    std::vector<TCanvasOp> Texts() const;

  protected:
    void DoFillRect(const TRect& r, TColor color) override;
    void DoFrameRect(const TRect& r, TColor color) override;
    void DoLine(TPoint from, TPoint to, TColor color, int width) override;
    void DoText(int x, int y, std::string_view text, const TRect* clip, bool opaque) override;
    void DoFocusRect(const TRect& r) override;
    void DoDraw(int x, int y, const TBitmap& bitmap) override;

  private:
    std::vector<TCanvasOp> ops_;
};

// Removes the accelerator prefixes of a caption ("&Open" -> "Open", "&&" -> "&").
std::string StripHotkey(std::string_view caption);

}  // namespace ui
