/*
 * Provides rectangle arithmetic, colour and charset identifier maps with colour text conversion,
 * and the font, pen and brush graphics objects with their published properties. Most setters go
 * through Update, which assigns and fires OnChange only when the value differs. Each Assign copies
 * every field from a source of the same class and calls Changed, and otherwise defers to
 * TGraphicsObject::Assign. Font size and pixel height convert through kScreenPixelsPerInch with
 * rounding and saturation. Text extents are estimated from the font's pixel height, not measured.
 */
#include "ui/Graphics.h"

#include <algorithm>
#include <limits>

#include "platform/CodePage.h"
#include "platform/ProgramText.h"
#include "platform/SysUtils.h"

namespace ui {

// When the overlap has no area the default TRect is returned instead of an inverted one; a =
// {0,0,10,10} and b = {20,0,30,10} give Left 20 and Right 10, so the result is TRect{}.
TRect IntersectRect(const TRect& a, const TRect& b) {
    TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
    return r.Empty() ? TRect{} : r;
}

// Positive dx and dy grow the rectangle on both sides and negative values shrink it; nothing is
// clamped, so shrinking by more than half the size inverts it.
TRect InflateRect(const TRect& r, int dx, int dy) {
    return TRect{r.Left - dx, r.Top - dy, r.Right + dx, r.Bottom + dy};
}

TRect OffsetRect(const TRect& r, int dx, int dy) {
    return TRect{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

// ---- colours ----

const TIdentMap& ColorIdents() {
    // A function-local static is built once, on the first call; ColorToString and StringToColor
    // both read it, so an added entry changes both directions.
    static const TIdentMap map = {
        {clBlack, "clBlack"},
        {clMaroon, "clMaroon"},
        {clGreen, "clGreen"},
        {clOlive, "clOlive"},
        {clNavy, "clNavy"},
        {clPurple, "clPurple"},
        {clTeal, "clTeal"},
        {clGray, "clGray"},
        {clSilver, "clSilver"},
        {clRed, "clRed"},
        {clLime, "clLime"},
        {clYellow, "clYellow"},
        {clBlue, "clBlue"},
        {clFuchsia, "clFuchsia"},
        {clAqua, "clAqua"},
        {clWhite, "clWhite"},
        {clScrollBar, "clScrollBar"},
        {clBackground, "clBackground"},
        {clActiveCaption, "clActiveCaption"},
        {clInactiveCaption, "clInactiveCaption"},
        {clMenu, "clMenu"},
        {clWindow, "clWindow"},
        {clWindowFrame, "clWindowFrame"},
        {clMenuText, "clMenuText"},
        {clWindowText, "clWindowText"},
        {clCaptionText, "clCaptionText"},
        {clActiveBorder, "clActiveBorder"},
        {clInactiveBorder, "clInactiveBorder"},
        {clAppWorkSpace, "clAppWorkSpace"},
        {clHighlight, "clHighlight"},
        {clHighlightText, "clHighlightText"},
        {clBtnFace, "clBtnFace"},
        {clBtnShadow, "clBtnShadow"},
        {clGrayText, "clGrayText"},
        {clBtnText, "clBtnText"},
        {clInactiveCaptionText, "clInactiveCaptionText"},
        {clBtnHighlight, "clBtnHighlight"},
        {cl3DDkShadow, "cl3DDkShadow"},
        {cl3DLight, "cl3DLight"},
        {clInfoText, "clInfoText"},
        {clInfoBk, "clInfoBk"},
        {clNone, "clNone"},
        {clDefault, "clDefault"},
        {clLtGray, "clLtGray"},
        {clDkGray, "clDkGray"},
    };
    return map;
}

UI_DEFINE_INT_TYPE(ui::TColor, &ui::ColorIdents())

TColor ColorToRGB(TColor color) {
    // Non-negative values are already RGB; negative values are system colours whose low byte
    // indexes the scheme below.
    if (color >= 0) return color;
    // The standard scheme of the desktop, by system colour index.
    static const std::int32_t scheme[] = {
        0xC0C0C0,  // scroll bar
        0x808000,  // background
        0x800000,  // active caption
        0x808080,  // inactive caption
        0xC0C0C0,  // menu
        0xFFFFFF,  // window
        0x000000,  // window frame
        0x000000,  // menu text
        0x000000,  // window text
        0xFFFFFF,  // caption text
        0xC0C0C0,  // active border
        0xC0C0C0,  // inactive border
        0x808080,  // application work space
        0x800000,  // highlight
        0xFFFFFF,  // highlight text
        0xC0C0C0,  // button face
        0x808080,  // button shadow
        0x808080,  // grey text
        0x000000,  // button text
        0xC0C0C0,  // inactive caption text
        0xFFFFFF,  // button highlight
        0x000000,  // 3-D dark shadow
        0xDFDFDF,  // 3-D light
        0x000000,  // info text
        0xE1FFFF,  // info background
    };
    // Only the low byte is kept, so a colour whose low byte is 5 gives 0xFFFFFF (window); an index
    // past the table's 25 entries gives 0.
    unsigned index = static_cast<unsigned>(color) & 0xFF;
    return static_cast<TColor>(index < std::size(scheme) ? scheme[index] : 0);
}

std::string ColorToString(TColor color) {
    std::string name;
    // Colours with an identifier are written by name; any other value becomes "$" followed by
    // eight hex digits of its unsigned bit pattern, so negative values keep all their bits.
    if (IntToIdent(ColorIdents(), color, name)) return name;
    return "$" + plat::IntToHex(static_cast<std::uint32_t>(color), 8);
}

// Surrounding blanks are trimmed first, then identifiers are tried before numbers.
TColor StringToColor(std::string_view text) {
    std::int32_t value;
    std::string trimmed = plat::Trim(text);
    if (IdentToInt(ColorIdents(), trimmed, value)) return static_cast<TColor>(value);
    std::int64_t n;
    // The 64-bit parse is narrowed to 32 bits, so only the low 32 bits of a larger number survive.
    if (plat::TryStrToInt64(trimmed, n)) return static_cast<TColor>(static_cast<std::int32_t>(n));
    // The error message quotes the trimmed text, not the text as given.
    throw plat::EConvertError("'" + trimmed + "' is not a valid colour");
}

// ---- fonts ----

const TIdentMap& CharsetIdents() {
    static const TIdentMap map = {
        {ANSI_CHARSET, "ANSI_CHARSET"},
        {DEFAULT_CHARSET, "DEFAULT_CHARSET"},
        {SYMBOL_CHARSET, "SYMBOL_CHARSET"},
        {SHIFTJIS_CHARSET, "SHIFTJIS_CHARSET"},
        {HANGEUL_CHARSET, "HANGEUL_CHARSET"},
        {GB2312_CHARSET, "GB2312_CHARSET"},
        {CHINESEBIG5_CHARSET, "CHINESEBIG5_CHARSET"},
        {OEM_CHARSET, "OEM_CHARSET"},
    };
    return map;
}

const TTypeInfo& TypeInfoOf<TFontCharset>::Get() {
    // A charset is written by identifier when it has one and is otherwise a number from 0 to 255.
    static const TTypeInfo info = MakeIntegerType("TFontCharset", &CharsetIdents(), 0, 255);
    return info;
}

UI_DEFINE_ENUM_TYPE(ui::TFontStyle, "fsBold", "fsItalic", "fsUnderline", "fsStrikeOut")
UI_DEFINE_SET_TYPE(TFontStyles, ui::TFontStyle)
UI_DEFINE_ENUM_TYPE(ui::TFontPitch, "fpDefault", "fpVariable", "fpFixed")
UI_DEFINE_ENUM_TYPE(ui::TPenStyle, "psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear",
                    "psInsideFrame")
UI_DEFINE_ENUM_TYPE(ui::TPenMode, "pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy", "pmXor")
UI_DEFINE_ENUM_TYPE(ui::TBrushStyle, "bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal",
                    "bsBDiagonal", "bsCross", "bsDiagCross")

UI_IMPLEMENT_CLASS(TGraphicsObject)
void TGraphicsObject::DefineClass(TClassBuilder<TGraphicsObject>&) {}

UI_IMPLEMENT_CLASS(TFont)
void TFont::DefineClass(TClassBuilder<TFont>& c) {
    c.Prop("Charset", &Self::Charset, &Self::SetCharset);
    c.Prop("Color", &Self::Color, &Self::SetColor);
    c.Prop("Height", &Self::Height, &Self::SetHeight);
    c.Prop("Name", &Self::Name, &Self::SetName);
    c.Prop("Pitch", &Self::Pitch, &Self::SetPitch);
    c.Prop("Size", &Self::Size, &Self::SetSize);
    c.Prop("Style", &Self::Style, &Self::SetStyle);
}

namespace {
// Sets a field and reports a change when the value differs.
template <class Obj, class V>
void Update(Obj& obj, V& field, const V& value) {
    // Skipping equal values means setting a property to its current value fires no OnChange.
    if (field == value) return;
    field = value;
    obj.OnChange(&obj);
}
// Within the integers whose negation is one too.
int SaturatedInt(long long value) {
    // The lower bound is -INT_MAX rather than INT_MIN, so the negations in Size and SetSize can
    // never overflow.
    constexpr long long kMax = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp<long long>(value, -kMax, kMax));
}
// a * b / c rounded, kept within the integers (a font size far beyond any screen stays the largest).
int MulDivRound(int a, int b, int c) {
    long long p = static_cast<long long>(a) * b;
    // Rounds half away from zero by rounding the magnitude; MulDivRound(-16, 72, 96) gives p =
    // -1152, then (1152 + 48) / 96 = 12, so -12.
    return SaturatedInt(p >= 0 ? (p + c / 2) / c : -((-p + c / 2) / c));
}
}  // namespace

void TFont::SetName(const std::string& name) {
    Update(*this, name_, name);
}
void TFont::SetHeight(int height) {
    Update(*this, height_, height);
}
int TFont::Size() const {
    // Heights are stored negative for a size in points, so Size negates the converted value; a
    // positive height yields a negative Size.
    return -MulDivRound(height_, 72, kScreenPixelsPerInch);
}
void TFont::SetSize(int size) {
    // Goes through SetHeight, so sizes that round to the current height fire no OnChange.
    SetHeight(-MulDivRound(size, kScreenPixelsPerInch, 72));
}
void TFont::SetCharset(TFontCharset charset) {
    Update(*this, charset_, charset);
}
void TFont::SetColor(TColor color) {
    Update(*this, color_, color);
}
void TFont::SetStyle(TFontStyles style) {
    Update(*this, style_, style);
}
void TFont::SetPitch(TFontPitch pitch) {
    Update(*this, pitch_, pitch);
}

bool TFont::SameAs(const TFont& o) const {
    return name_ == o.name_ && height_ == o.height_ && charset_ == o.charset_ && color_ == o.color_ &&
           style_ == o.style_ && pitch_ == o.pitch_;
}

void TFont::Assign(const TPersistent* source) {
    if (auto* font = dynamic_cast<const TFont*>(source)) {
        // An identical source fires no change, whereas TPen and TBrush Assign call Changed every
        // time.
        if (SameAs(*font)) return;
        name_ = font->name_;
        height_ = font->height_;
        charset_ = font->charset_;
        color_ = font->color_;
        style_ = font->style_;
        pitch_ = font->pitch_;
        Changed();
        return;
    }
    TGraphicsObject::Assign(source);
}

int TextHeightOf(const TFont& font) {
    return font.PixelHeight();
}

// Counts lines separated by CR, LF or CRLF and takes the widest line; empty text is one line of
// width 0, and a trailing break adds no empty line ("ab\n" is one line).
TSize TextBlockExtent(const TFont& font, std::string_view text) {
    int width = 0, lines = 0;
    size_t pos = 0;
    do {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        width = std::max(width, TextWidthOf(font, text.substr(pos, end - pos)));
        ++lines;
        pos = end;
        // CR then an optional LF are consumed together, so CRLF is one break, while "\n\r" counts
        // as two.
        if (pos < text.size() && text[pos] == '\r') ++pos;
        if (pos < text.size() && text[pos] == '\n') ++pos;
    } while (pos < text.size());
    // The line count times the font height is saturated, so a very tall block stays within int.
    return {width, SaturatedInt(static_cast<long long>(lines) * TextHeightOf(font))};
}

int TextWidthOf(const TFont& font, std::string_view text) {
    // Each single-byte character counts half the pixel height (integer division, so 13 gives 6)
    // and each double-byte pair of the program code page counts a full height.
    const long long h = font.PixelHeight();
    const unsigned codePage = plat::ProgramCodePage();
    // A font of any size and a text of any length give a width, the largest one at most.
    long long width = 0;
    // The loop stops once the width reaches INT_MAX, so a very long text ends early without
    // overflow.
    for (size_t i = 0; i < text.size() && width < std::numeric_limits<int>::max(); ++i) {
        // A lead byte that is the last character has no trail byte and is counted as a single-byte
        // character.
        if (i + 1 < text.size() && plat::IsDBCSLeadByteEx(codePage, static_cast<unsigned char>(text[i]))) {
            width += h;
            ++i;
        } else {
            width += h / 2;
        }
    }
    return SaturatedInt(width);
}

// ---- pens and brushes ----

UI_IMPLEMENT_CLASS(TPen)
void TPen::DefineClass(TClassBuilder<TPen>& c) {
    c.Prop("Color", &Self::Color, &Self::SetColor);
    c.Prop("Mode", &Self::Mode, &Self::SetMode);
    c.Prop("Style", &Self::Style, &Self::SetStyle);
    c.Prop("Width", &Self::Width, &Self::SetWidth);
}

void TPen::SetColor(TColor color) {
    Update(*this, color_, color);
}
void TPen::SetWidth(int width) {
    // Negative widths are stored as 0, so setting -3 on a pen of width 0 fires no OnChange.
    Update(*this, width_, std::max(width, 0));
}
void TPen::SetStyle(TPenStyle style) {
    Update(*this, style_, style);
}
void TPen::SetMode(TPenMode mode) {
    Update(*this, mode_, mode);
}

// Copies all four fields and calls Changed even when nothing differs.
void TPen::Assign(const TPersistent* source) {
    if (auto* pen = dynamic_cast<const TPen*>(source)) {
        color_ = pen->color_;
        width_ = pen->width_;
        style_ = pen->style_;
        mode_ = pen->mode_;
        Changed();
        return;
    }
    TGraphicsObject::Assign(source);
}

UI_IMPLEMENT_CLASS(TBrush)
void TBrush::DefineClass(TClassBuilder<TBrush>& c) {
    c.Prop("Color", &Self::Color, &Self::SetColor);
    c.Prop("Style", &Self::Style, &Self::SetStyle);
}

void TBrush::SetColor(TColor color) {
    // Returns early only for an unchanged colour on a brush that paints; on a bsClear brush any
    // colour, even the current one, switches the style to bsSolid and calls Changed.
    if (color_ == color && style_ != bsClear) return;
    color_ = color;
    if (style_ == bsClear) style_ = bsSolid;  // choosing a colour makes the brush paint again
    Changed();
}
void TBrush::SetStyle(TBrushStyle style) {
    Update(*this, style_, style);
}

// The style is copied as is, so assigning from a bsClear brush gives a clear brush whatever its
// colour.
void TBrush::Assign(const TPersistent* source) {
    if (auto* brush = dynamic_cast<const TBrush*>(source)) {
        color_ = brush->color_;
        style_ = brush->style_;
        Changed();
        return;
    }
    TGraphicsObject::Assign(source);
}

}  // namespace ui
