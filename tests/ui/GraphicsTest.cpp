/*
 * Exercises fonts, text metrics, colours, canvases and bitmaps. Font size and height convert at 96
 * dpi, and text width comes from the font height: each single-byte character is half the height
 * wide and each double-byte character is the full height. TRecordingCanvas stores drawing
 * operations with their colours, font and origin, while a bitmap's own canvas paints pixels into
 * it. PaletteBmp builds BMP files in memory, and the bitmap tests read them and check pixels,
 * transparency and the refusal of malformed data.
 */
#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

#include "platform/ProgramText.h"
#include "ui/Bitmap.h"
#include "ui/Canvas.h"
#include "ui/DfmValue.h"

namespace {

using namespace ui;
using namespace plat::literals;

TEST(Font, SizeAndHeightAt96Dpi) {
    TFont font;
    // At 96 dpi the height is -(size * 96 / 72) rounded: size 8 gives -10.67, so -11; size 10
    // gives -13.33, so -13.
    const std::pair<int, int> sizes[] = {{8, -11}, {9, -12}, {10, -13}, {12, -16}};
    for (auto [size, height] : sizes) {
        font.SetSize(size);
        EXPECT_EQ(font.Height(), height) << size;
        EXPECT_EQ(font.Size(), size) << height;
    }
    font.SetHeight(16);  // a cell height is taken as it is for the metrics
    EXPECT_EQ(font.PixelHeight(), 16);
}

// OnChange fires only for a real change: the second SetName and the second Assign leave the font
// as it is, so two changes in all.
TEST(Font, ChangesAreReportedOnce) {
    struct Counter : TObject {
        int changes = 0;
        void Changed(TObject*) { ++changes; }
    } counter;
    TFont font, other;
    font.OnChange = TNotifyEvent::Of<&Counter::Changed>(&counter);
    font.SetName("Tahoma");
    font.SetName("Tahoma");  // no change
    other.SetStyle({fsBold});
    font.Assign(&other);
    font.Assign(&other);  // equal already
    EXPECT_EQ(counter.changes, 2);
    EXPECT_EQ(font.Style(), TFontStyles{fsBold});
}

TEST(TextMetrics, HalfHeightPerSingleByteAndFullHeightPerDoubleByteCharacter) {
    TFont font;
    font.SetHeight(-13);
    struct Case {
        std::string text;
        int width;
    };
    // With height 13, a single-byte character is 13 / 2 = 6 pixels wide and a double-byte one 13,
    // so "abc" is 18.
    const Case cases[] = {
        {"", 0},
        {"abc", 18},                  // 3 x 13/2
        {"确定"_pt, 26},              // two double-byte characters
        {"A" + "名称"_pt + "1", 38},  // 6 + 26 + 6
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextWidthOf(font, c.text), c.width) << c.text;
    EXPECT_EQ(TextHeightOf(font), 13);
    // The block is as wide as its widest line, "abcd" at 4 x 6 = 24, and two lines of 13 are 26
    // high.
    EXPECT_EQ(TextBlockExtent(font, "ab\r\nabcd"), (TSize{24, 26}));
}

// A font size far beyond any screen (a form definition may say anything) gives the largest extents
// instead of wrapping around.
TEST(TextMetrics, HugeFontsGiveTheLargestExtents) {
    constexpr int kMax = std::numeric_limits<int>::max();
    const struct {
        int Size, Height;
    } cases[] = {
        {1222169692, 1629559589}, {kMax, kMax}, {-kMax, kMax}, {std::numeric_limits<int>::min(), kMax}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Size);
        TFont font;
        font.SetSize(c.Size);
        EXPECT_EQ(TextHeightOf(font), c.Height);
        EXPECT_EQ(TextWidthOf(font, "abcd"), kMax);
        EXPECT_EQ(TextBlockExtent(font, "ab\r\nabcd\r\nx"), (TSize{kMax, kMax}));
    }
}

TEST(Colors, NamesAndSystemColours) {
    EXPECT_EQ(ColorToString(clBtnFace), "clBtnFace");
    // A colour with no name is written as $ and eight hex digits; 11534335 is 0x00AFFFFF.
    EXPECT_EQ(ColorToString(static_cast<TColor>(11534335)), "$00AFFFFF");
    EXPECT_EQ(StringToColor("clActiveCaption"), clActiveCaption);
    EXPECT_EQ(StringToColor("$00AFFFFF"), static_cast<TColor>(11534335));
    EXPECT_THROW(StringToColor("clNoSuchColour"), plat::EConvertError);
    // ColorToRGB turns system colours into fixed ones; clWindow gives white, and plain colours
    // stay as they are.
    EXPECT_EQ(ColorToRGB(clWindow), clWhite);
    EXPECT_EQ(ColorToRGB(clRed), clRed);
    // RGB keeps red in the low byte: 1, 2, 3 gives 0x030201.
    EXPECT_EQ(RGB(1, 2, 3), static_cast<TColor>(0x030201));
}

TEST(Canvas, DrawTextPlacesOneLineInItsRectangle) {
    TRecordingCanvas canvas;
    canvas.Font()->SetHeight(-12);
    const TRect r = Rect(10, 20, 110, 50);  // 100 x 30
    struct Case {
        unsigned format;
        int x;
        int y;
    };
    // "Open" measures 24 x 12, so centring in the 100-wide rectangle gives x = 10 + 38 = 48, and
    // bottom alignment gives y = 50 - 12 = 38.
    const Case cases[] = {
        {DT_SINGLELINE, 10, 20},
        {DT_SINGLELINE | DT_CENTER, 10 + (100 - 24) / 2, 20},
        {DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, 110 - 24, 50 - 12},
        {DT_SINGLELINE | DT_CENTER | DT_VCENTER, 48, 20 + (30 - 12) / 2},
    };
    for (const Case& c : cases) {
        canvas.Clear();
        canvas.DrawText(r, "&Open", c.format);  // drawn as "Open": 4 x 6 pixels
        ASSERT_EQ(canvas.Texts().size(), 1u);
        const TCanvasOp op = canvas.Texts()[0];
        EXPECT_EQ(op.Text, "Open");
        EXPECT_EQ(op.Rect.Left, c.x) << c.format;
        EXPECT_EQ(op.Rect.Top, c.y) << c.format;
        EXPECT_TRUE(op.Clipped);
        EXPECT_EQ(op.Clip, r);
    }
    canvas.Clear();
    // DT_NOPREFIX keeps the ampersands; StripHotkey turns "&&" into "&" and drops a single "&".
    canvas.DrawText(r, "a&&b", DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(canvas.Texts()[0].Text, "a&&b");
    EXPECT_EQ(StripHotkey("a&&b&c"), "a&bc");
}

TEST(Canvas, RecordsOperationsWithTheirStateAndOrigin) {
    TRecordingCanvas canvas;
    canvas.Brush()->SetColor(clBtnFace);
    canvas.Pen()->SetColor(clBlack);
    canvas.SetOrigin({5, 5});
    canvas.Rectangle(0, 0, 10, 10);
    canvas.Brush()->SetStyle(bsClear);
    canvas.FillRect(Rect(0, 0, 4, 4));  // a clear brush paints nothing
    canvas.Font()->SetStyle({fsBold});
    canvas.TextOut(1, 2, "hi");
    canvas.DrawFocusRect(Rect(0, 0, 3, 3));
    const auto& ops = canvas.Ops();
    // Rectangle records a fill and then a frame, the FillRect with a clear brush records nothing,
    // and TextOut and DrawFocusRect add one each: four operations.
    ASSERT_EQ(ops.size(), 4u);
    EXPECT_EQ(ops[0].Kind, TCanvasOp::coFillRect);
    // The outline (0,0,10,10) moved by origin (5,5) is (5,5,15,15); the fill sits one pixel inside
    // it.
    EXPECT_EQ(ops[0].Rect, Rect(6, 6, 14, 14));  // inside the outline, moved by the origin
    EXPECT_EQ(ops[0].Color, clBtnFace);
    EXPECT_EQ(ops[1].Kind, TCanvasOp::coFrameRect);
    EXPECT_EQ(ops[1].Rect, Rect(5, 5, 15, 15));
    EXPECT_EQ(ops[2].Kind, TCanvasOp::coText);
    EXPECT_EQ(ops[2].Rect.Left, 6);
    EXPECT_TRUE(ops[2].FontStyle.Contains(fsBold));
    // The clear brush makes the text transparent.
    EXPECT_FALSE(ops[2].Opaque);
    EXPECT_EQ(ops[3].Kind, TCanvasOp::coFocusRect);
    // TextOut advances the pen past the drawn text.
    EXPECT_EQ(canvas.PenPos().X, 1 + canvas.TextWidth("hi"));
}

// A BMP file with a palette (4 or 8 bits per pixel); pixels are palette indexes, rows top first.
std::string PaletteBmp(int bits, int width, const std::vector<std::vector<int>>& rows,
                       const std::vector<TColor>& palette) {
    // Appends v as n little-endian bytes.
    auto put = [](std::string& s, unsigned v, int n) {
        for (int i = 0; i < n; ++i)
            s += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    const int height = static_cast<int>(rows.size());
    // BMP rows are padded to whole 4-byte words: three pixels at 4 bits are 12 bits, and at 8 bits
    // 24 bits, so 4 bytes either way.
    const int stride = ((width * bits + 31) / 32) * 4;
    const int paletteSize = static_cast<int>(palette.size()) * 4;
    // The pixels follow the 14-byte file header, the 40-byte info header and 4 bytes per palette
    // entry.
    const int offset = 14 + 40 + paletteSize;
    std::string s = "BM";
    put(s, static_cast<unsigned>(offset + stride * height), 4);
    put(s, 0, 4);
    put(s, static_cast<unsigned>(offset), 4);
    put(s, 40, 4);
    put(s, static_cast<unsigned>(width), 4);
    put(s, static_cast<unsigned>(height), 4);
    put(s, 1, 2);
    put(s, static_cast<unsigned>(bits), 2);
    put(s, 0, 4);
    put(s, 0, 4);
    put(s, 0, 4);
    put(s, 0, 4);
    put(s, static_cast<unsigned>(palette.size()), 4);
    put(s, 0, 4);
    for (TColor c : palette)
        put(s, static_cast<unsigned>(GetBValue(c) | GetGValue(c) << 8 | GetRValue(c) << 16), 4);
    // The file stores the bottom row first, so rows are written from the last one up.
    for (int y = height - 1; y >= 0; --y) {
        std::string row(static_cast<size_t>(stride), '\0');
        for (int x = 0; x < width; ++x) {
            const int index = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
            if (bits == 8) {
                row[static_cast<size_t>(x)] = static_cast<char>(index);
            } else {
                char& byte = row[static_cast<size_t>(x / 2)];
                // At 4 bits the even pixel takes the high nibble and the odd one the low nibble.
                byte = static_cast<char>(byte | (x % 2 ? index : index << 4));
            }
        }
        s += row;
    }
    return s;
}

TEST(Bitmap, ReadsPaletteBitmaps) {
    const std::vector<TColor> palette = {clBlack, clRed, clLime, clBlue, clWhite, clFuchsia};
    const std::vector<std::vector<int>> rows = {{1, 2, 3}, {4, 5, 0}};
    for (int bits : {4, 8}) {
        TBitmap bmp;
        bmp.LoadFromBMP(PaletteBmp(bits, 3, rows, palette));
        ASSERT_EQ(bmp.Width(), 3) << bits;
        ASSERT_EQ(bmp.Height(), 2) << bits;
        // Pixel(x, y) reads rows[y][x]: (0,0) is index 1 (red), (2,0) is 3 (blue) and (1,1) is 5
        // (fuchsia).
        EXPECT_EQ(bmp.Pixel(0, 0), clRed) << bits;
        EXPECT_EQ(bmp.Pixel(2, 0), clBlue) << bits;
        EXPECT_EQ(bmp.Pixel(1, 1), clFuchsia) << bits;
        EXPECT_EQ(bmp.TransparentColor(), clWhite) << bits;  // the bottom-left pixel
    }
}

TEST(Bitmap, SavesAndReadsBack24Bit) {
    TBitmap bmp;
    bmp.SetSize(5, 3);
    bmp.SetPixel(0, 0, clRed);
    bmp.SetPixel(4, 2, static_cast<TColor>(0x123456));
    // Writes outside the bitmap are ignored, and reads outside it give clNone.
    bmp.SetPixel(9, 9, clRed);  // outside: nothing
    TBitmap copy;
    copy.LoadFromBMP(bmp.SaveToBMP());
    EXPECT_EQ(copy.Width(), 5);
    EXPECT_EQ(copy.Pixel(0, 0), clRed);
    EXPECT_EQ(copy.Pixel(4, 2), static_cast<TColor>(0x123456));
    // Pixels never set read back as white.
    EXPECT_EQ(copy.Pixel(1, 1), clWhite);
    EXPECT_EQ(copy.Pixel(5, 0), clNone);
}

TEST(Bitmap, RejectsMalformedData) {
    const std::vector<TColor> palette = {clBlack, clRed};
    std::string good = PaletteBmp(8, 2, {{0, 1}}, palette);
    std::string badIndex = PaletteBmp(8, 2, {{0, 7}}, palette);  // colour 7 of a 2-colour palette
    // The cases are empty data, only the signature, data cut short by two bytes, a wrong
    // signature, and a palette index past the palette's end.
    const std::string cases[] = {"", "BM", good.substr(0, good.size() - 2), "XX" + good.substr(2), badIndex};
    for (const std::string& data : cases) {
        TBitmap bmp;
        EXPECT_THROW(bmp.LoadFromBMP(data), EInvalidGraphic) << data.size();
        // A failed load leaves the bitmap empty.
        EXPECT_TRUE(bmp.Empty());
    }
    TBitmap bmp;
    EXPECT_THROW(bmp.SetSize(-1, 3), EInvalidGraphic);
    EXPECT_THROW(bmp.SetSize(100000, 100000), EInvalidGraphic);
}

TEST(Bitmap, GlyphDataOfAFormDefinition) {
    TBitmap source;
    source.SetSize(2, 2);
    std::string bmp = source.SaveToBMP();
    TDfmValue value;
    value.Kind = TDfmValue::vaBinary;
    const auto size = static_cast<unsigned>(bmp.size());
    // The binary value holds the BMP size as four little-endian bytes, followed by the BMP itself.
    value.Text = std::string{static_cast<char>(size & 0xFF), static_cast<char>((size >> 8) & 0xFF),
                             static_cast<char>((size >> 16) & 0xFF), static_cast<char>(size >> 24)} +
                 bmp;
    TBitmap glyph;
    EXPECT_TRUE(glyph.ReadCustomProperty("Data", value));
    EXPECT_EQ(glyph.Width(), 2);
    // Ten bytes keep the size prefix but cut the image short, so reading fails.
    value.Text.resize(10);
    EXPECT_THROW(glyph.ReadCustomProperty("Data", value), EInvalidGraphic);
}

TEST(RasterCanvas, PaintsIntoTheBitmap) {
    TBitmap picture;
    picture.SetSize(20, 20);
    TCanvas* canvas = picture.Canvas();
    canvas->Brush()->SetColor(clBlue);
    canvas->FillRect(Rect(0, 0, 10, 10));
    EXPECT_EQ(picture.Pixel(9, 9), clBlue);
    // FillRect covers up to but not including its right and bottom edges, so (10,10) keeps the
    // white of a new bitmap.
    EXPECT_EQ(picture.Pixel(10, 10), clWhite);

    TBitmap glyph;  // red cross on a fuchsia background, drawn transparently
    glyph.SetSize(3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            glyph.SetPixel(x, y, (x == 1 || y == 1) ? clRed : clFuchsia);
    // The transparent colour is taken from the bottom-left pixel, fuchsia here, so only the red
    // cross is copied.
    glyph.SetTransparent(true);
    canvas->Draw(0, 0, &glyph);
    EXPECT_EQ(picture.Pixel(1, 0), clRed);
    EXPECT_EQ(picture.Pixel(0, 0), clBlue);  // transparent: the background stays

    canvas->Font()->SetColor(clBlack);
    canvas->Font()->SetHeight(-8);
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextOut(12, 12, "A");
    // A -8 high "A" at (12,12) has a cell 4 x 8 pixels, so (13,15) lies inside it.
    EXPECT_EQ(picture.Pixel(13, 15), clBlack);  // inside the character cell
    canvas->DrawFocusRect(Rect(0, 15, 4, 19));
    EXPECT_EQ(picture.Pixel(0, 15), static_cast<TColor>(0));  // white inverted
}

}  // namespace
