// TBitmap: a picture of 24-bit pixels with an optional transparent colour, read from and written to
// BMP data (1, 4, 8, 24 and 32 bits per pixel on reading, 24 bits on writing), and the raster
// canvas that paints into it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Canvas.h"

namespace ui {

// A picture that cannot be read or made.
class EInvalidGraphic : public plat::Exception {
  public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EInvalidGraphic"; }
    std::vector<const char*> ClassChain() const override { return {"EInvalidGraphic", "Exception"}; }
};

enum TTransparentMode { tmAuto, tmFixed };
UI_DECLARE_TYPEINFO(TTransparentMode);

class TBitmap : public TPersistent {
    UI_CLASS(TBitmap, TPersistent)
  public:
    TBitmap() = default;
    ~TBitmap() override;

    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetWidth(int width) { SetSize(width, height_); }
    void SetHeight(int height) { SetSize(width_, height); }
    // Resizes, keeping the pixels that remain; new pixels are white. Raises EInvalidGraphic for
    // negative or unreasonably large sizes.
    void SetSize(int width, int height);
    bool Empty() const { return width_ == 0 || height_ == 0; }

    // Pixels as RGB colours (0x00BBGGRR); reading outside gives clNone, writing outside does nothing.
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent) { transparent_ = transparent; }
    // tmAuto: the colour of the bottom-left pixel; tmFixed: the colour set.
    TColor TransparentColor() const;
    void SetTransparentColor(TColor color);
    TTransparentMode TransparentMode() const { return transparentMode_; }
    void SetTransparentMode(TTransparentMode mode) { transparentMode_ = mode; }

    // The raster canvas drawing into this bitmap.
    TCanvas* Canvas();

    // BMP file data (with its file header). A malformed picture raises EInvalidGraphic.
    void LoadFromBMP(std::string_view data);
    std::string SaveToBMP() const;
    void LoadFromFile(std::string_view fileName);
    void SaveToFile(std::string_view fileName) const;

    void Assign(const TPersistent* source) override;
    // "Data" of a form definition: a four-byte length followed by BMP data.
    bool ReadCustomProperty(std::string_view name, const TDfmValue& value) override;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;  // row by row from the top, 0x00BBGGRR
    bool transparent_ = false;
    TTransparentMode transparentMode_ = tmAuto;
    TColor transparentColor_ = clNone;
    TCanvas* canvas_ = nullptr;
};

// The canvas of a bitmap: paints the operations into its pixels. Text is drawn as one filled cell
// per character in the font colour (the metrics are those of every canvas), so that pictures of
// windows show where text lies.
class TBitmapCanvas : public TCanvas {
    UI_CLASS(TBitmapCanvas, TCanvas)
  public:
    explicit TBitmapCanvas(TBitmap* bitmap) : bitmap_(bitmap) {}

  protected:
    void DoFillRect(const TRect& r, TColor color) override;
    void DoFrameRect(const TRect& r, TColor color) override;
    void DoLine(TPoint from, TPoint to, TColor color, int width) override;
    void DoText(int x, int y, std::string_view text, const TRect* clip, bool opaque) override;
    void DoFocusRect(const TRect& r) override;
    void DoDraw(int x, int y, const TBitmap& bitmap) override;

  private:
    void Fill(const TRect& r, TColor color, const TRect* clip = nullptr);
    TBitmap* bitmap_;
};

}  // namespace ui
