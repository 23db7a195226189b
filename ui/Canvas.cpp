/*
 * Implements TCanvas's drawing operations and the recording canvas used by tests. Each public call
 * first checks the pen or brush style and whether the rectangle is empty. It then shifts the
 * geometry by origin_, through Map or by adding origin_ directly, and passes the result to one
 * virtual Do* hook. TRecordingCanvas implements every hook by appending a TCanvasOp to ops_. Each
 * op carries the colour, and for text also the font, clip and background.
 */
#include "ui/Canvas.h"

#include "ui/Bitmap.h"
#include "ui/ClippingCanvas.h"

namespace ui {

UI_IMPLEMENT_CLASS(TCanvas)
void TCanvas::DefineClass(TClassBuilder<TCanvas>& c) {
    // Each setter copies into the canvas's own object with Assign, so the canvas keeps ownership
    // of its font, brush and pen.
    c.Prop("Brush", &Self::Brush, &Self::SetBrush);
    c.Prop("Font", &Self::Font, &Self::SetFont);
    c.Prop("Pen", &Self::Pen, &Self::SetPen);
}

UI_IMPLEMENT_CLASS(TClippingCanvas)
void TClippingCanvas::DefineClass(TClassBuilder<TClippingCanvas>&) {}

// These three objects live as long as the canvas, so pointers returned by Font(), Brush() and
// Pen() stay valid until the destructor runs.
TCanvas::TCanvas() : font_(new TFont), brush_(new TBrush), pen_(new TPen) {}

TCanvas::~TCanvas() {
    delete font_;
    delete brush_;
    delete pen_;
}

// Each '&' is dropped and the character after it is kept as is, so "Save &As" gives "Save As". A
// lone '&' at the end is dropped entirely.
std::string StripHotkey(std::string_view caption) {
    std::string out;
    out.reserve(caption.size());
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&') {
            out += caption[i];
        } else if (i + 1 < caption.size()) {
            out += caption[++i];  // the marked character ("&&" gives "&")
        }
    }
    return out;
}

void TCanvas::LineTo(int x, int y) {
    // penPos_ is kept unmapped and only mapped here, so a clear pen still moves the position.
    if (pen_->Style() != psClear) DoLine(Map(penPos_), Map(TPoint{x, y}), pen_->Color(), pen_->Width());
    penPos_ = {x, y};
}

void TCanvas::FillRect(const TRect& r) {
    if (brush_->Style() != bsClear && !r.Empty()) DoFillRect(Map(r), brush_->Color());
}

void TCanvas::FrameRect(const TRect& r) {
    // Uses the brush colour whatever the brush style, so a clear brush still frames.
    if (!r.Empty()) DoFrameRect(Map(r), brush_->Color());
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    TRect r{x1, y1, x2, y2};
    if (r.Empty()) return;
    // A pen of width zero counts as no outline, and the fill then covers all of r.
    const bool outline = pen_->Style() != psClear && pen_->Width() > 0;
    // With an outline, the fill shrinks one pixel on each side: r (0,0,10,10) is filled as
    // (1,1,9,9) and then framed.
    if (brush_->Style() != bsClear) DoFillRect(Map(outline ? InflateRect(r, -1, -1) : r), brush_->Color());
    if (outline) DoFrameRect(Map(r), pen_->Color());
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
    DoText(x + origin_.X, y + origin_.Y, text, nullptr, brush_->Style() != bsClear);
    // The pen position advances past the text in unmapped coordinates: text 18 pixels wide at x 5
    // leaves penPos_ at (23, y).
    penPos_ = {x + TextWidth(text), y};
}

void TCanvas::TextRect(const TRect& r, int x, int y, std::string_view text) {
    // FillRect maps r itself and already paints the background, so the text is drawn non-opaque.
    FillRect(r);
    const TRect clip = Map(r);
    DoText(x + origin_.X, y + origin_.Y, text, &clip, false);
}

void TCanvas::DrawText(const TRect& r, std::string_view text, unsigned format) {
    // Prefixes are stripped before measuring, so the '&' does not widen the text.
    const std::string shown = (format & DT_NOPREFIX) ? std::string(text) : StripHotkey(text);
    const int w = TextWidth(shown);
    const int h = TextHeight(shown);
    // DT_CENTER wins over DT_RIGHT. For r.Left 0, width 100 and w 40, the centred x is 30. Wider
    // text gets an x left of r.Left, and the clip keeps it inside r.
    int x = r.Left;
    if (format & DT_CENTER)
        x = r.Left + (r.Width() - w) / 2;
    else if (format & DT_RIGHT)
        x = r.Right - w;
    int y = r.Top;
    if (format & DT_VCENTER)
        y = r.Top + (r.Height() - h) / 2;
    else if (format & DT_BOTTOM)
        y = r.Bottom - h;
    const TRect clip = Map(r);
    DoText(x + origin_.X, y + origin_.Y, shown, &clip, false);
}

void TCanvas::DrawFocusRect(const TRect& r) {
    if (!r.Empty()) DoFocusRect(Map(r));
}

void TCanvas::Draw(int x, int y, const TBitmap* bitmap) {
    // A null or empty bitmap draws nothing.
    if (bitmap && !bitmap->Empty()) DoDraw(x + origin_.X, y + origin_.Y, *bitmap);
}

// ---- recording ----

UI_IMPLEMENT_CLASS(TRecordingCanvas)
void TRecordingCanvas::DefineClass(TClassBuilder<TRecordingCanvas>&) {}

// Returns copies of the coText ops, in recording order.
std::vector<TCanvasOp> TRecordingCanvas::Texts() const {
    std::vector<TCanvasOp> texts;
    for (const auto& op : ops_)
        if (op.Kind == TCanvasOp::coText) texts.push_back(op);
    return texts;
}

void TRecordingCanvas::DoFillRect(const TRect& r, TColor color) {
    TCanvasOp op;
    op.Kind = TCanvasOp::coFillRect;
    op.Rect = r;
    op.Color = color;
    ops_.push_back(op);
}

void TRecordingCanvas::DoFrameRect(const TRect& r, TColor color) {
    TCanvasOp op;
    op.Kind = TCanvasOp::coFrameRect;
    op.Rect = r;
    op.Color = color;
    ops_.push_back(op);
}

// The width is not recorded. The end points are stored in Rect.
void TRecordingCanvas::DoLine(TPoint from, TPoint to, TColor color, int) {
    TCanvasOp op;
    op.Kind = TCanvasOp::coLine;
    op.Rect = {from.X, from.Y, to.X, to.Y};
    op.Color = color;
    ops_.push_back(op);
}

void TRecordingCanvas::DoText(int x, int y, std::string_view text, const TRect* clip, bool opaque) {
    TCanvasOp op;
    op.Kind = TCanvasOp::coText;
    // The box is measured with the current font. Background is clNone unless the text is opaque.
    op.Rect = {x, y, x + TextWidth(text), y + TextHeight(text)};
    op.Color = Font()->Color();
    op.Text = std::string(text);
    op.FontName = Font()->Name();
    op.FontHeight = Font()->Height();
    op.FontStyle = Font()->Style();
    op.Clipped = clip != nullptr;
    if (clip) op.Clip = *clip;
    op.Opaque = opaque;
    op.Background = opaque ? Brush()->Color() : clNone;
    ops_.push_back(op);
}

void TRecordingCanvas::DoFocusRect(const TRect& r) {
    TCanvasOp op;
    op.Kind = TCanvasOp::coFocusRect;
    op.Rect = r;
    ops_.push_back(op);
}

void TRecordingCanvas::DoDraw(int x, int y, const TBitmap& bitmap) {
    TCanvasOp op;
    op.Kind = TCanvasOp::coDraw;
    op.Rect = Bounds(x, y, bitmap.Width(), bitmap.Height());
    // Color holds the transparent colour, or clNone for an opaque bitmap.
    op.Color = bitmap.Transparent() ? bitmap.TransparentColor() : clNone;
    ops_.push_back(op);
}

}  // namespace ui
