/*
 * Checks TBitCheckBox on the fixture's form: how clicks and property writes move its check state
 * and fire OnClick, where its three state pictures come from and how many images each holds, and
 * what PaintTo draws for the caption, the picture, a disabled box and a missing glyph library.
 * Each test adds its box through the fixture's Add, and OnClick handlers write into the fixture's
 * recorder. Picture builds bitmaps whose width is a whole number of images, so the box can split
 * them.
 */
#include <memory>

#include "ControlsFixture.h"
#include "controls/BtChkBox.h"
#include "controls/GlyphLibrary.h"
#include "ui/Canvas.h"

namespace controlstest {
namespace {

using BtChkBox = ControlsTest;

// A picture of n images side by side, each a solid colour on a fuchsia background corner.
std::unique_ptr<ui::TBitmap> Picture(int imageWidth, int height, std::vector<ui::TColor> colours) {
    // Each column x takes colours[x / imageWidth]. For example, imageWidth 19 with red and blue
    // gives a 38-wide bitmap: columns 0 to 18 are red and columns 19 to 37 are blue.
    auto b = std::make_unique<ui::TBitmap>();
    b->SetSize(imageWidth * static_cast<int>(colours.size()), height);
    for (int x = 0; x < b->Width(); ++x)
        for (int y = 0; y < height; ++y)
            b->SetPixel(x, y, colours[static_cast<size_t>(x / imageWidth)]);
    // Only the bottom-left pixel of each image is turned fuchsia. With imageWidth 19, those are
    // columns 0 and 19 of the last row.
    for (int i = 0; i < static_cast<int>(colours.size()); ++i)
        b->SetPixel(i * imageWidth, height - 1, ui::clFuchsia);
    return b;
}

// Without AllowGrayed, clicks alternate between checked and unchecked. With it, they cycle
// unchecked, grayed, checked, unchecked. Checked is true only in cbChecked. Each case makes and
// frees its own box, and the log is cleared so the count covers only that case's clicks.
TEST_F(BtChkBox, ClicksGoThroughTheStates) {
    struct Case {
        bool allowGrayed;
        std::vector<ui::TCheckBoxState> after;
    };
    const Case cases[] = {
        {false, {ui::cbChecked, ui::cbUnchecked, ui::cbChecked}},
        {true, {ui::cbGrayed, ui::cbChecked, ui::cbUnchecked, ui::cbGrayed}},
    };
    for (const Case& c : cases) {
        auto* box = Add<TBitCheckBox>("chk07", ui::Bounds(10, 10, 97, 17));
        box->SetAllowGrayed(c.allowGrayed);
        box->OnClick = ui::TNotifyEvent::Of<&TRecorder::Click>(&rec);
        rec.log.clear();
        for (ui::TCheckBoxState expected : c.after) {
            box->Click();
            EXPECT_EQ(box->State(), expected);
            EXPECT_EQ(box->Checked(), expected == ui::cbChecked);
        }
        EXPECT_EQ(rec.log.size(), c.after.size());  // every click fires OnClick
        box->Free();
    }
}

// Writing Checked or State through the property text changes the state but fires no OnClick.
// Setting State to cbGrayed makes Checked false. The space key goes through the click path, and
// without AllowGrayed a click from grayed lands on checked.
TEST_F(BtChkBox, StateAndCheckedByCodeFireNoClick) {
    auto* box = Add<TBitCheckBox>("chk", ui::Bounds(10, 10, 97, 17));
    box->OnClick = ui::TNotifyEvent::Of<&TRecorder::Click>(&rec);
    ui::SetPropText(box, "Checked", "True");
    EXPECT_EQ(box->State(), ui::cbChecked);
    ui::SetPropText(box, "State", "cbGrayed");
    EXPECT_FALSE(box->Checked());
    EXPECT_TRUE(rec.log.empty());
    char space = ' ';
    box->KeyPress(space);  // the space key clicks
    EXPECT_EQ(box->State(), ui::cbChecked);
    EXPECT_EQ(rec.log.size(), 1u);
}

// The three pictures loaded from the library are all 19 by 14, use fuchsia as the transparent
// colour and hold one image each. The checked and unchecked pictures differ at pixel (5, 7).
TEST_F(BtChkBox, PicturesComeFromTheLibrary) {
    auto* box = Add<TBitCheckBox>("chk", ui::Bounds(10, 10, 97, 17));
    for (ui::TBitmap* b : {box->CheckedGlyph(), box->UncheckedGlyph(), box->GrayedGlyph()}) {
        EXPECT_EQ(b->Width(), 19);
        EXPECT_EQ(b->Height(), 14);
        EXPECT_EQ(b->TransparentColor(), ui::clFuchsia);
    }
    EXPECT_EQ(box->CheckedNumGlyphs(), 1);
    EXPECT_NE(box->CheckedGlyph()->Pixel(5, 7), box->UncheckedGlyph()->Pixel(5, 7));
}

// The image count is width divided by height when that divides evenly. A 38 by 19 picture gives 2.
// For a 19 by 14 picture, 19 / 14 isn't whole, so the count stays 2. Setting a count is clamped to
// 1..2: 5 gives 2 and 0 gives 1. A 30 by 10 picture has 3 images and is capped at 2.
TEST_F(BtChkBox, NumberOfImagesFollowsThePicture) {
    auto* box = Add<TBitCheckBox>("chk", ui::Bounds(10, 10, 97, 17));
    auto two = Picture(19, 19, {ui::clRed, ui::clBlue});
    box->SetCheckedGlyph(two.get());
    EXPECT_EQ(box->CheckedNumGlyphs(), 2);
    auto one = Picture(19, 14, {ui::clRed});
    box->SetCheckedGlyph(one.get());
    EXPECT_EQ(box->CheckedNumGlyphs(),
              2);  // 19 is no multiple of 14: the number stays
    box->SetGrayedNumGlyphs(5);
    EXPECT_EQ(box->GrayedNumGlyphs(), 2);
    box->SetGrayedNumGlyphs(0);
    EXPECT_EQ(box->GrayedNumGlyphs(), 1);
    auto three = Picture(10, 10, {ui::clRed, ui::clRed, ui::clRed});
    box->SetUncheckedGlyph(three.get());
    EXPECT_EQ(box->UncheckedNumGlyphs(), 2);  // limited to two
    // nil brings back the library's picture.
    box->SetCheckedGlyph(nullptr);
    EXPECT_EQ(box->CheckedGlyph()->Width(), 19);
}

// The picture is centred vertically: (17 - 14) / 2 = 1. Right-justified, the picture sits at 0 and
// the text starts after the picture's 19 plus a gap of 4. Left-justified, the text starts at 1 and
// the picture sits at the box's right edge, 120 - 19 = 101.
TEST_F(BtChkBox, PaintsPictureAndCaption) {
    auto* box = Add<TBitCheckBox>("chk07", ui::Bounds(10, 10, 120, 17));
    box->Font()->SetHeight(-12);
    box->SetCaption("打印外币金额"_pt);
    struct Case {
        ui::TAlignment alignment;
        int textLeft;
        int pictureLeft;
    };
    for (const Case& c : {Case{ui::taRightJustify, 19 + 4, 0}, Case{ui::taLeftJustify, 1, 120 - 19}}) {
        box->SetAlignment(c.alignment);
        ui::TRecordingCanvas canvas;
        box->PaintTo(&canvas, 0, 0);
        const auto texts = canvas.Texts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].Text, "打印外币金额"_pt);
        EXPECT_EQ(texts[0].Rect.Left, c.textLeft);
        bool drawn = false;
        for (const ui::TCanvasOp& op : canvas.Ops())
            if (op.Kind == ui::TCanvasOp::coDraw) {
                drawn = true;
                EXPECT_EQ(op.Rect, ui::Bounds(c.pictureLeft, (17 - 14) / 2, 19, 14));
                EXPECT_EQ(op.Color, ui::clFuchsia);  // drawn with its transparent colour
            }
        EXPECT_TRUE(drawn);
    }
}

// The unchecked picture has two images, red then blue. Enabled shows the first image, so pixel (5,
// 5) is red. Disabled shows the second, so it is blue. Disabled text is written twice: a highlight
// copy one pixel to the right, then the gray text over it.
TEST_F(BtChkBox, DisabledBoxesShowTheSecondImageAndGrayText) {
    auto* box = Add<TBitCheckBox>("chk", ui::Bounds(0, 0, 97, 19));
    box->SetCaption("Print");
    auto two = Picture(19, 19, {ui::clRed, ui::clBlue});
    box->SetUncheckedGlyph(two.get());
    for (bool enabled : {true, false}) {
        box->SetEnabled(enabled);
        ui::TBitmap screen;
        screen.SetSize(97, 19);
        box->PaintTo(screen.Canvas(), 0, 0);
        EXPECT_EQ(screen.Pixel(5, 5), enabled ? ui::clRed : ui::clBlue);
        ui::TRecordingCanvas canvas;
        box->PaintTo(&canvas, 0, 0);
        const auto texts = canvas.Texts();
        if (enabled) {
            ASSERT_EQ(texts.size(), 1u);
        } else {
            ASSERT_EQ(texts.size(), 2u);  // the raised copy first, then the gray text
            EXPECT_EQ(texts[0].Color, ui::clBtnHighlight);
            EXPECT_EQ(texts[0].Rect.Left, texts[1].Rect.Left + 1);
            EXPECT_EQ(texts[1].Color, ui::clGrayText);
        }
    }
}

// The library name is wrong only while Add runs and is restored right after. So the box's pictures
// are loaded at creation and stay empty. Painting then draws no bitmap, just two lines for the
// tick. The text starts at 13 + 4, matching the 19 + 4 layout when a picture is drawn.
TEST_F(BtChkBox, WithoutTheLibraryAPlainBoxIsDrawn) {
    const std::string name = glyphlibrary::LibraryName();
    glyphlibrary::SetLibraryName("NoSuchGlyphs.bpl");
    auto* box = Add<TBitCheckBox>("chk", ui::Bounds(0, 0, 97, 17));
    glyphlibrary::SetLibraryName(name);
    EXPECT_TRUE(box->CheckedGlyph()->Empty());
    box->SetCaption("Print");
    box->SetChecked(true);
    ui::TRecordingCanvas canvas;
    box->PaintTo(&canvas, 0, 0);
    int lines = 0;
    for (const ui::TCanvasOp& op : canvas.Ops()) {
        EXPECT_NE(op.Kind, ui::TCanvasOp::coDraw);
        lines += op.Kind == ui::TCanvasOp::coLine;
    }
    EXPECT_EQ(lines, 2);  // the tick
    EXPECT_EQ(canvas.Texts().at(0).Rect.Left, 13 + 4);
}

}  // namespace
}  // namespace controlstest
