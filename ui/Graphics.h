// Colours, fonts, pens and brushes, and the deterministic text metrics every canvas uses: a font of
// pixel height h is h high and measures h/2 (integer division) per single-byte character and h per
// double-byte character of the program code page. Point sizes convert to pixels at 96 dots per inch.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "ui/Persistent.h"
#include "ui/Types.h"

namespace ui {

// ---- colours ----

// A colour: 0x00BBGGRR for an RGB value, or a system colour (high bit set, low byte the index).
enum TColor : std::int32_t {
    clBlack = 0x000000,
    clMaroon = 0x000080,
    clGreen = 0x008000,
    clOlive = 0x008080,
    clNavy = 0x800000,
    clPurple = 0x800080,
    clTeal = 0x808000,
    clGray = 0x808080,
    clSilver = 0xC0C0C0,
    clRed = 0x0000FF,
    clLime = 0x00FF00,
    clYellow = 0x00FFFF,
    clBlue = 0xFF0000,
    clFuchsia = 0xFF00FF,
    clAqua = 0xFFFF00,
    clLtGray = 0xC0C0C0,
    clDkGray = 0x808080,
    clWhite = 0xFFFFFF,
    clNone = 0x1FFFFFFF,
    clDefault = 0x20000000,

    clScrollBar = INT32_MIN + 0,
    clBackground = INT32_MIN + 1,
    clActiveCaption = INT32_MIN + 2,
    clInactiveCaption = INT32_MIN + 3,
    clMenu = INT32_MIN + 4,
    clWindow = INT32_MIN + 5,
    clWindowFrame = INT32_MIN + 6,
    clMenuText = INT32_MIN + 7,
    clWindowText = INT32_MIN + 8,
    clCaptionText = INT32_MIN + 9,
    clActiveBorder = INT32_MIN + 10,
    clInactiveBorder = INT32_MIN + 11,
    clAppWorkSpace = INT32_MIN + 12,
    clHighlight = INT32_MIN + 13,
    clHighlightText = INT32_MIN + 14,
    clBtnFace = INT32_MIN + 15,
    clBtnShadow = INT32_MIN + 16,
    clGrayText = INT32_MIN + 17,
    clBtnText = INT32_MIN + 18,
    clInactiveCaptionText = INT32_MIN + 19,
    clBtnHighlight = INT32_MIN + 20,
    cl3DDkShadow = INT32_MIN + 21,
    cl3DLight = INT32_MIN + 22,
    clInfoText = INT32_MIN + 23,
    clInfoBk = INT32_MIN + 24,
};
UI_DECLARE_TYPEINFO(TColor);

inline TColor RGB(int r, int g, int b) {
    return static_cast<TColor>((b & 0xFF) << 16 | (g & 0xFF) << 8 | (r & 0xFF));
}
inline int GetRValue(TColor c) {
    return c & 0xFF;
}
inline int GetGValue(TColor c) {
    return (c >> 8) & 0xFF;
}
inline int GetBValue(TColor c) {
    return (c >> 16) & 0xFF;
}
// The RGB value of a colour: system colours take the standard scheme's values.
TColor ColorToRGB(TColor color);
// Colour names: "clRed", "clBtnFace", ...; other values as "$00BBGGRR".
const TIdentMap& ColorIdents();
std::string ColorToString(TColor color);
// Reads a colour name or a number (decimal or "$" hexadecimal); raises EConvertError otherwise.
TColor StringToColor(std::string_view text);

// ---- fonts ----

// Character sets of fonts.
enum TFontCharset : std::uint8_t {
    ANSI_CHARSET = 0,
    DEFAULT_CHARSET = 1,
    SYMBOL_CHARSET = 2,
    SHIFTJIS_CHARSET = 128,
    HANGEUL_CHARSET = 129,
    GB2312_CHARSET = 134,
    CHINESEBIG5_CHARSET = 136,
    OEM_CHARSET = 255,
};
UI_DECLARE_TYPEINFO(TFontCharset);
const TIdentMap& CharsetIdents();

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
UI_DECLARE_TYPEINFO(TFontStyle);
UI_DECLARE_TYPEINFO(TFontStyles);
enum TFontPitch { fpDefault, fpVariable, fpFixed };
UI_DECLARE_TYPEINFO(TFontPitch);

inline constexpr int kScreenPixelsPerInch = 96;

// Base of fonts, pens and brushes: a change fires OnChange.
class TGraphicsObject : public TPersistent {
    UI_CLASS(TGraphicsObject, TPersistent)
  public:
    TNotifyEvent OnChange;

  protected:
    void Changed() { OnChange(this); }
};

class TFont : public TGraphicsObject {
    UI_CLASS(TFont, TGraphicsObject)
  public:
    TFont() = default;

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name);
    // Negative: the character height in pixels; positive: the cell height. Either way the font
    // is |Height| pixels high in the metrics.
    int Height() const { return height_; }
    void SetHeight(int height);
    // Points at 96 DPI: Size = -Height * 72 / 96, rounded.
    int Size() const;
    void SetSize(int size);
    TFontCharset Charset() const { return charset_; }
    void SetCharset(TFontCharset charset);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);
    TFontPitch Pitch() const { return pitch_; }
    void SetPitch(TFontPitch pitch);
    // The pixel height h of the metrics.
    int PixelHeight() const {
        return height_ >= 0                                 ? height_
               : height_ == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max()
                                                            : -height_;
    }

    void Assign(const TPersistent* source) override;
    bool SameAs(const TFont& other) const;

  private:
    std::string name_ = "MS Sans Serif";
    int height_ = -11;
    TFontCharset charset_ = DEFAULT_CHARSET;
    TColor color_ = clWindowText;
    TFontStyles style_;
    TFontPitch pitch_ = fpDefault;
};

// Text metrics of a font (see the top of this file).
int TextWidthOf(const TFont& font, std::string_view text);
int TextHeightOf(const TFont& font);
// The extent of a text of several lines (ending with CR, LF or CR LF): the widest line, and the
// line height times the number of lines.
TSize TextBlockExtent(const TFont& font, std::string_view text);

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
UI_DECLARE_TYPEINFO(TPenStyle);
enum TPenMode { pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmXor };
UI_DECLARE_TYPEINFO(TPenMode);

class TPen : public TGraphicsObject {
    UI_CLASS(TPen, TGraphicsObject)
  public:
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    int Width() const { return width_; }
    void SetWidth(int width);
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle style);
    TPenMode Mode() const { return mode_; }
    void SetMode(TPenMode mode);
    void Assign(const TPersistent* source) override;

  private:
    TColor color_ = clBlack;
    int width_ = 1;
    TPenStyle style_ = psSolid;
    TPenMode mode_ = pmCopy;
};

enum TBrushStyle {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};
UI_DECLARE_TYPEINFO(TBrushStyle);

class TBrush : public TGraphicsObject {
    UI_CLASS(TBrush, TGraphicsObject)
  public:
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle style);
    void Assign(const TPersistent* source) override;

  private:
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
};

}  // namespace ui
