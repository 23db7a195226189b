// Pictures of windows with real text (TCairoCanvas): the standard controls painted as they show,
// compared with the reference pictures in tests/ui/pictures (refreshed on purpose with
// scripts/refresh-pictures.sh); captions inside their controls; text decoded through the font's
// character set; bad input drawn, never a crash.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/ProgramText.h"
#include "ui/CairoCanvas.h"
#include "ui/ComCtrls.h"
#include "ui/Forms.h"
#include "ui/Grids.h"
#include "ui/StdCtrls.h"
#include "ui/TypInfo.h"

using namespace plat::literals;

namespace {

using ui::TColor;
using ui::TRasterImage;

#define SKIP_WITHOUT_PICTURE_FONT()                                                               \
    if (!ui::FontFamilyInstalled(ui::kPictureFontFamily))                                         \
    GTEST_SKIP() << "the font " << ui::kPictureFontFamily << " is not installed (Debian package " \
                 << ui::kPictureFontPackage << ", scripts/setup.sh)"

std::filesystem::path ReferenceFolder() {
    return std::filesystem::path(GLTB_SOURCE_ROOT) / "tests" / "ui" / "pictures";
}

bool Refreshing() {
    const char* refresh = std::getenv("KRV_REFRESH_PICTURES");
    return refresh && *refresh && std::string(refresh) != "0";
}

// The picture matches tests/ui/pictures/<name>.png (ui::PictureMatches). A mismatching picture is written
// beside the test for a look (<name>.actual.png in the current folder).
void ExpectMatchesReference(const ui::TCairoCanvas& canvas, const std::string& name) {
    const std::filesystem::path reference = ReferenceFolder() / (name + ".png");
    if (Refreshing()) {
        std::filesystem::create_directories(ReferenceFolder());
        canvas.SaveToPNG(reference.string());
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(reference))
        << reference << " is missing: make it with scripts/refresh-pictures.sh";
    const TRasterImage expected = ui::ReadPNG(reference.string());
    const TRasterImage actual = canvas.Image();
    long long differing = 0;
    const bool same = ui::PictureMatches(actual, expected, &differing);
    if (!same) canvas.SaveToPNG(name + ".actual.png");
    EXPECT_TRUE(same) << name << ": " << actual.Width << "x" << actual.Height << " against " << expected.Width
                      << "x" << expected.Height << ", " << differing << " pixels differ (see " << name
                      << ".actual.png)";
}

ui::TCustomForm* CreateForm(const char* className) {
    const ui::TClass cls = ui::FindClass(className);
    if (!cls) throw std::runtime_error(std::string("no class ") + className);
    auto* form = static_cast<ui::TCustomForm*>(cls->CreateInstance(nullptr));
    form->Show();
    return form;
}

struct FormFree {
    void operator()(ui::TCustomForm* form) const { form->Free(); }
};
using FormPtr = std::unique_ptr<ui::TCustomForm, FormFree>;

// The pixels where two pictures of the same size differ, as a bounding rectangle (empty: none).
ui::TRect DifferenceBounds(const TRasterImage& a, const TRasterImage& b) {
    ui::TRect r{a.Width, a.Height, 0, 0};
    for (int y = 0; y < a.Height; ++y)
        for (int x = 0; x < a.Width; ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) {
                r.Left = std::min(r.Left, x);
                r.Top = std::min(r.Top, y);
                r.Right = std::max(r.Right, x + 1);
                r.Bottom = std::max(r.Bottom, y + 1);
            }
    return r;
}

// The picture of a form painted after change(), and the one before.
std::pair<TRasterImage, TRasterImage> BeforeAndAfter(ui::TCustomForm* form,
                                                     const std::function<void()>& change) {
    TRasterImage before = ui::PaintControlPicture(form)->Image();
    change();
    TRasterImage after = ui::PaintControlPicture(form)->Image();
    return {std::move(before), std::move(after)};
}

// Where a control lies in its form's picture.
ui::TRect BoundsInForm(ui::TControl* control) {
    int x = control->Left(), y = control->Top();
    for (ui::TControl* p = control->Parent(); p && p->Parent(); p = p->Parent()) {
        x += p->Left();
        y += p->Top();
    }
    return ui::Bounds(x, y, control->Width(), control->Height());
}

bool Inside(const ui::TRect& inner, const ui::TRect& outer) {
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom;
}

// ---- the windows of the tests ----

// Rows in the list view, the tree and the grid of the common controls, one of each selected.
void FillCommonControls(ui::TCustomForm* form) {
    auto* list = static_cast<ui::TListView*>(form->FindComponent("lstCondition"));
    for (const char* name : {"五月方案", "四月方案"}) {
        ui::TListItem* item = list->Items()->Add();
        item->SetCaption(plat::ProgramText(name));
        item->SubItems()->Add("2024/05/01");
    }
    list->Items()->Item(1)->SetSelected(true);
    auto* tree = static_cast<ui::TTreeView*>(form->FindComponent("tvAccounts"));
    ui::TTreeNode* root = tree->Items()->Add(nullptr, plat::ProgramText("资产"));
    tree->Items()->AddChild(root, plat::ProgramText("现金"));
    tree->Items()->AddChild(root, plat::ProgramText("银行存款"))->SetSelected(true);
    root->Expand(false);
    static_cast<ui::TStringGrid*>(form->FindComponent("grReceive"))
        ->SetCells(1, 1, plat::ProgramText("王小明"));
}

TEST(Pictures, WindowsMatchTheirReferencePictures) {
    SKIP_WITHOUT_PICTURE_FONT();
    struct Case {
        const char* formClass;
        const char* picture;
        void (*prepare)(ui::TCustomForm*);
    };
    const Case cases[] = {
        {"TfrmAllControls", "all-controls", nullptr},
        {"TfrmCommonControls", "common-controls", FillCommonControls},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formClass);
        FormPtr form(CreateForm(c.formClass));
        if (c.prepare) c.prepare(form.get());
        ExpectMatchesReference(*ui::PaintControlPicture(form.get()), c.picture);
    }
}

TEST(Pictures, AControlIsPaintedInItsColour) {
    SKIP_WITHOUT_PICTURE_FONT();
    // The colour a window gives a required field (light yellow) fills the edit.
    constexpr auto kRequired = static_cast<TColor>(0x00AFFFFF);
    FormPtr form(CreateForm("TfrmAllControls"));
    auto* edit = static_cast<ui::TControl*>(form->FindComponent("edName"));
    ui::SetOrdProp(edit, "Color", kRequired);
    const ui::TRect place = BoundsInForm(edit);
    EXPECT_EQ(
        ui::PaintControlPicture(form.get())->Image().Pixel(place.Right - 4, place.Top + place.Height() / 2),
        kRequired);
}

TEST(Pictures, ADisabledCaptionIsGrey) {
    SKIP_WITHOUT_PICTURE_FONT();
    FormPtr form(CreateForm("TfrmAllControls"));
    ui::SetOrdProp(form->FindComponent("pnlLeft"), "Visible", 0);
    auto* box = static_cast<ui::TControl*>(form->FindComponent("chkPrint"));
    const ui::TRect place = BoundsInForm(box);
    // The caption lies right of the check mark's box.
    auto darkest = [&](const TRasterImage& image) {
        int darkest = 255 * 3;
        for (int y = place.Top; y < place.Bottom; ++y)
            for (int x = place.Left + 18; x < place.Right; ++x) {
                const auto p = static_cast<std::uint32_t>(image.Pixel(x, y));
                darkest = std::min<int>(darkest, (p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF));
            }
        return darkest;
    };
    const auto [enabled, disabled] = BeforeAndAfter(form.get(), [&] { box->SetEnabled(false); });
    EXPECT_LT(darkest(enabled), 3 * 40);   // black ink
    EXPECT_GT(darkest(disabled), 3 * 96);  // grey ink at its darkest
}

TEST(Pictures, EveryCaptionIsDrawnInsideItsControl) {
    SKIP_WITHOUT_PICTURE_FONT();
    FormPtr form(CreateForm("TfrmAllControls"));
    // The panel aligned to the left lies over the label and the group box: put it where nothing is.
    auto* panel = static_cast<ui::TControl*>(form->FindComponent("pnlLeft"));
    ui::SetOrdProp(panel, "Align", 0);
    panel->SetBounds(400, 230, 150, 50);
    ui::SetOrdProp(form->FindComponent("splLeft"), "Visible", 0);
    // Clearing a caption changes pixels only inside its control, and some pixels (the caption was
    // drawn); the focus frame is kept off by leaving the focus where it is.
    for (const char* name :
         {"lblName", "gbOptions", "chkPrint", "rdoA", "rdoB", "btnOk", "btnPeriod", "pnlLeft"}) {
        SCOPED_TRACE(name);
        auto* control = static_cast<ui::TControl*>(form->FindComponent(name));
        ASSERT_NE(control, nullptr);
        const ui::TRect place = BoundsInForm(control);  // an auto-sized label shrinks without caption
        const auto [before, after] =
            BeforeAndAfter(form.get(), [&] { ui::SetStrProp(control, "Caption", ""); });
        const ui::TRect changed = DifferenceBounds(before, after);
        EXPECT_FALSE(changed.Empty()) << "the caption was not drawn";
        EXPECT_TRUE(Inside(changed, place)) << "drawn at " << changed.Left << "," << changed.Top << "-"
                                            << changed.Right << "," << changed.Bottom;
    }
}

TEST(Pictures, AnOverlongCaptionIsClippedToItsControl) {
    SKIP_WITHOUT_PICTURE_FONT();
    FormPtr form(CreateForm("TfrmAllControls"));
    ui::SetOrdProp(form->FindComponent("pnlLeft"), "Visible", 0);
    for (const char* name : {"chkPrint", "rdoA", "btnOk", "lblName"}) {
        SCOPED_TRACE(name);
        auto* control = static_cast<ui::TControl*>(form->FindComponent(name));
        ASSERT_NE(control, nullptr);
        if (ui::IsPublishedProp(control, "AutoSize")) ui::SetOrdProp(control, "AutoSize", 0);
        const ui::TRect place = BoundsInForm(control);
        const auto [before, after] = BeforeAndAfter(
            form.get(), [&] { ui::SetStrProp(control, "Caption", std::string(200, 'W') + "超长的标题"_pt); });
        const ui::TRect changed = DifferenceBounds(before, after);
        EXPECT_FALSE(changed.Empty());
        EXPECT_TRUE(Inside(changed, place));
        EXPECT_EQ(BoundsInForm(control), place);
    }
}

// ---- text ----

// A picture of one text in a font of the character set, 16 pixels high, black on white.
TRasterImage TextPicture(std::string_view text, ui::TFontCharset charset, int width = 64) {
    ui::TCairoCanvas canvas(width, 20);
    canvas.Font()->SetHeight(-16);
    canvas.Font()->SetCharset(charset);
    canvas.Font()->SetColor(ui::clBlack);
    canvas.Brush()->SetStyle(ui::bsClear);
    canvas.TextOut(2, 2, text);
    return canvas.Image();
}

int InkedPixels(const TRasterImage& image) {
    int inked = 0;
    for (std::uint32_t p : image.Pixels)
        inked += p != 0xFFFFFF ? 1 : 0;
    return inked;
}

TEST(Pictures, TextIsDecodedThroughTheFontsCharacterSet) {
    SKIP_WITHOUT_PICTURE_FONT();
    // 中文 in GB2312 and in Big5 are the same picture when each is drawn in a font of its set.
    const TRasterImage gb = TextPicture("\xD6\xD0\xCE\xC4", ui::GB2312_CHARSET);
    const TRasterImage big5 = TextPicture("\xA4\xA4\xA4\xE5", ui::CHINESEBIG5_CHARSET);
    EXPECT_GT(InkedPixels(gb), 20);
    EXPECT_TRUE(DifferenceBounds(gb, big5).Empty());
    // The GB2312 bytes read as Big5 are other characters.
    EXPECT_FALSE(DifferenceBounds(gb, TextPicture("\xD6\xD0\xCE\xC4", ui::CHINESEBIG5_CHARSET)).Empty());
    // "é" in the Western code page is a letter, not a replacement box.
    EXPECT_FALSE(
        DifferenceBounds(TextPicture("\xE9", ui::ANSI_CHARSET), TextPicture("\xFF\xFF", ui::GB2312_CHARSET))
            .Empty());
}

TEST(Pictures, GlyphsStayInsideTheCellsOfTheMetrics) {
    SKIP_WITHOUT_PICTURE_FONT();
    // Single-byte characters take h/2 pixels, double-byte ones h: the monospaced face fills the
    // width the layout of the library gives the text (16 pixels high, drawn at 2, 2); a wide letter's
    // anti-aliased edge may reach one pixel beyond, as on the screen.
    for (const std::string& text :
         {std::string("W"), std::string("MW"), "中"_pt, "W中文M"_pt, std::string("@@@")}) {
        SCOPED_TRACE(text);
        const TRasterImage image = TextPicture(text, ui::GB2312_CHARSET, 96);
        const TRasterImage blank = TextPicture("", ui::GB2312_CHARSET, 96);
        const ui::TRect ink = DifferenceBounds(blank, image);
        ui::TFont font;
        font.SetHeight(-16);
        EXPECT_FALSE(ink.Empty());
        EXPECT_TRUE(Inside(ink, ui::InflateRect(ui::Bounds(2, 2, ui::TextWidthOf(font, text), 16), 1, 0)))
            << "ink " << ink.Left << "," << ink.Top << "-" << ink.Right << "," << ink.Bottom;
    }
}

TEST(Pictures, BytesTheCodePageLacksDrawTheReplacementBox) {
    SKIP_WITHOUT_PICTURE_FONT();
    struct Case {
        const char* name;
        std::string text;
        ui::TFontCharset charset;
    };
    const Case cases[] = {
        {"0xFF is no GBK character", "\xFF", ui::GB2312_CHARSET},
        {"a lead byte at the end", "\x81", ui::GB2312_CHARSET},
        {"a lead byte before a blank", std::string("\x81\x20", 2), ui::GB2312_CHARSET},
        {"a Big5 lead byte with a bad trail byte", "\xA4\x7F", ui::CHINESEBIG5_CHARSET},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TRasterImage image = TextPicture(c.text, c.charset);
        // The box: the cell's left edge one pixel in, from the top to the bottom of the text.
        for (int y = 4; y < 16; ++y)
            EXPECT_EQ(image.Pixel(3, y), 0) << "y " << y;
    }
}

TEST(Pictures, ControlCharactersDrawNothing) {
    SKIP_WITHOUT_PICTURE_FONT();
    EXPECT_EQ(InkedPixels(TextPicture(std::string("\t\r\n\0", 4), ui::GB2312_CHARSET)), 0);
}

// ---- pictures of any size ----

TEST(Pictures, AWindowOfNoSizeWritesAValidPicture) {
    SKIP_WITHOUT_PICTURE_FONT();
    FormPtr form(CreateForm("TfrmAllControls"));
    form->SetBounds(0, 0, 0, 0);
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "krv-picture-empty.png";
    ui::SaveControlPicture(form.get(), file.string());
    const TRasterImage image = ui::ReadPNG(file.string());
    std::filesystem::remove(file);
    EXPECT_EQ(image.Width, 1);
    EXPECT_EQ(image.Height, 1);
}

TEST(Pictures, AControlOutsideTheWindowIsLeftOut) {
    SKIP_WITHOUT_PICTURE_FONT();
    FormPtr form(CreateForm("TfrmAllControls"));
    auto* button = static_cast<ui::TControl*>(form->FindComponent("btnOk"));
    const ui::TRect place = BoundsInForm(button);
    const auto [before, after] = BeforeAndAfter(form.get(), [&] { button->SetBounds(-500, 5000, 75, 25); });
    EXPECT_EQ(after.Width, form->Width());
    EXPECT_EQ(after.Height, form->Height());
    // Only the place the button left changed.
    const ui::TRect changed = DifferenceBounds(before, after);
    EXPECT_FALSE(changed.Empty());
    EXPECT_TRUE(Inside(changed, place));
}

TEST(Pictures, AMissingFontNamesItsPackage) {
    try {
        ui::RequireFontFamily("No Such Face Mono", "fonts-no-such-face");
        FAIL() << "no error";
    } catch (const ui::EInvalidGraphic& e) {
        EXPECT_STREQ(e.what(),
                     "The font \"No Such Face Mono\" is not installed: install the Debian package "
                     "fonts-no-such-face (scripts/setup.sh)");
    }
}

}  // namespace
