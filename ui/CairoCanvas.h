// Pictures of windows with real text: TCairoCanvas paints the operations of the canvas with Cairo
// into 24-bit pixels and draws text with Pango in a CJK font, so that a window painted on it looks
// as it does on the screen and can be written as a PNG file.
//
// Text keeps the metrics of every canvas (ui/Graphics.h): each character takes a cell of h/2 pixels
// (single-byte) or h pixels (double-byte of the program code page) for a font h pixels high, and its
// glyph is drawn inside its cell. The bytes are decoded through the font's character set: GB2312
// (code page 936), Big5 (950), the Western code page (1252) for ANSI_CHARSET, the machine's ANSI code
// page for the default character set. Bytes that the code page does not hold draw the replacement
// glyph (a hollow box filling the cell); control characters draw nothing.
//
// The glyphs come from the monospaced face of WenQuanYi Micro Hei (Debian package
// fonts-wqy-microhei, installed by scripts/setup.sh): its single-byte characters are half as wide as
// its double-byte ones, as the layout rules of the library assume. Without that face a picture is
// refused with EInvalidGraphic naming the package, never drawn with empty boxes.
//
// This unit is the library ui_picture (Cairo and Pango), kept apart from the form library so that
// the plug-ins and the suite's components need neither.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Bitmap.h"
#include "ui/ClippingCanvas.h"

namespace ui {

class TControl;

// The face pictures are drawn in, and the Debian package that holds it.
inline constexpr const char* kPictureFontFamily = "WenQuanYi Micro Hei Mono";
inline constexpr const char* kPictureFontPackage = "fonts-wqy-microhei";

// Whether a font family is installed (fontconfig's list, exact name without regard to case).
bool FontFamilyInstalled(std::string_view family);
// Raises EInvalidGraphic naming the family and the package that provides it when it is missing.
void RequireFontFamily(std::string_view family, std::string_view package);

// A picture's pixels: RGB colours (0x00BBGGRR) row by row from the top.
struct TRasterImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;
    // clNone outside the picture.
    TColor Pixel(int x, int y) const;
};

// How many pixels of two pictures differ by more than tolerance in a colour channel (anti-aliased
// edges move a little between font versions); -1 when the sizes differ.
long long DifferingPixels(const TRasterImage& a, const TRasterImage& b, int tolerance);

// Whether a picture matches its reference picture (the tests' comparisons): the same size, and at
// most one pixel in 500 differing by more than 48 in a channel. differing (optional) receives the
// count of DifferingPixels.
bool PictureMatches(const TRasterImage& picture, const TRasterImage& reference,
                    long long* differing = nullptr);

// Reads a PNG file; EInvalidGraphic when it cannot be read.
TRasterImage ReadPNG(std::string_view fileName);

// The code page a font's character set decodes text with.
unsigned CharsetCodePage(TFontCharset charset);

class TCairoCanvas : public TClippingCanvas {
    UI_CLASS(TCairoCanvas, TClippingCanvas)
  public:
    // A white picture of width x height pixels (negative sizes count as 0). Raises EInvalidGraphic
    // when the picture font is missing or the size is unreasonably large.
    TCairoCanvas(int width, int height);
    ~TCairoCanvas() override;

    int Width() const;
    int Height() const;
    TRasterImage Image() const;
    // Writes the picture as a PNG file (a picture of no pixels is written as one pixel of the colour
    // it would have had: white); EInvalidGraphic when the file cannot be written.
    void SaveToPNG(std::string_view fileName) const;

    void PushClip(const TRect& r) override;
    void PopClip() override;

  protected:
    void DoFillRect(const TRect& r, TColor color) override;
    void DoFrameRect(const TRect& r, TColor color) override;
    void DoLine(TPoint from, TPoint to, TColor color, int width) override;
    void DoText(int x, int y, std::string_view text, const TRect* clip, bool opaque) override;
    void DoFocusRect(const TRect& r) override;
    void DoDraw(int x, int y, const TBitmap& bitmap) override;

  private:
    struct TState;
    void DrawCell(int x, int y, int width, std::string_view bytes, unsigned codePage);
    std::unique_ptr<TState> state_;
};

// A control (a window, a dialog) painted as it shows: its whole area with its visible children.
std::unique_ptr<TCairoCanvas> PaintControlPicture(TControl* control);
// The same, written as a PNG file.
void SaveControlPicture(TControl* control, std::string_view fileName);

}  // namespace ui
