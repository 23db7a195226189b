/*
 * Loads the glyph library by its package name from beside the test program and checks the pictures
 * it gives out. Glyphs are fetched by number through LoadBmp, up to the limit from GetMaxBmpID,
 * and by name through LoadResBmp. Every picture is checked pixel by pixel: its size, its
 * transparent colour, and that each pixel is one of 16 palette colours. Shape tests compare pixels
 * across pictures, across the two halves of a two-image glyph, or across a fixed inner area.
 * Refused numbers and names must leave the bitmap as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/Library.h"
#include "platform/Machine.h"
#include "ui/Bitmap.h"

namespace {

using GetMaxBmpIDFn = int (*)();
using LoadBmpFn = bool (*)(ui::TBitmap*, int);
using LoadResBmpFn = bool (*)(ui::TBitmap*, const char*);

// The transparent colour every picture must report; pixels of this colour form each glyph's
// background.
constexpr ui::TColor kBackground = ui::clFuchsia;

// The library as the plug-in reaches it: by its package name, found beside the program.
class GlyphLibrary : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test program stands where the host program would: the library is found beside it.
        plat::Machine& machine = plat::Machine::Current();
        // The application file name is set to the running test binary, resolved through
        // /proc/self/exe, so loading by package name searches the folder that holds the binary.
        machine.SetApplicationFileName(machine.WindowsPath(std::filesystem::read_symlink("/proc/self/exe")));
        module_ = plat::LoadLibrary("ZuRidE5.bpl");
        ASSERT_NE(module_, 0u);
        maxId_ = plat::GetProcAddressAs<GetMaxBmpIDFn>(module_, "GetMaxBmpID");
        load_ = plat::GetProcAddressAs<LoadBmpFn>(module_, "LoadBmp");
        loadRes_ = plat::GetProcAddressAs<LoadResBmpFn>(module_, "LoadResBmp");
        ASSERT_TRUE(maxId_ && load_ && loadRes_);
    }
    void TearDown() override {
        if (module_) plat::FreeLibrary(module_);
    }

    // The colours of a picture; every one must be an entry of the 16-colour palette.
    static std::set<std::int32_t> Colours(const ui::TBitmap& b) {
        // Any pixel outside these 16 entries fails the test at its coordinates. The returned set
        // holds the distinct colours actually used.
        static const std::set<std::int32_t> palette = {
            0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
            0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
        std::set<std::int32_t> colours;
        for (int y = 0; y < b.Height(); ++y)
            for (int x = 0; x < b.Width(); ++x) {
                const std::int32_t c = b.Pixel(x, y);
                EXPECT_TRUE(palette.count(c)) << "pixel " << x << "," << y;
                colours.insert(c);
            }
        return colours;
    }

    plat::HMODULE module_ = 0;
    GetMaxBmpIDFn maxId_ = nullptr;
    LoadBmpFn load_ = nullptr;
    LoadResBmpFn loadRes_ = nullptr;
};

TEST_F(GlyphLibrary, EveryGlyphTheWindowsUseIsARealPicture) {
    struct Case {
        int id;
        int width;  // two images side by side for the clear-list glyph
    };
    // Glyph 4 is 32 pixels wide; every other glyph listed here is 16 × 16.
    const Case cases[] = {{4, 32},  {8, 16},  {9, 16},  {28, 16}, {29, 16}, {30, 16}, {31, 16},
                          {39, 16}, {44, 16}, {47, 16}, {81, 16}, {84, 16}, {85, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_LE(c.id, maxId_());
        ui::TBitmap bitmap;
        ASSERT_TRUE(load_(&bitmap, c.id));
        EXPECT_EQ(bitmap.Width(), c.width);
        EXPECT_EQ(bitmap.Height(), 16);
        EXPECT_EQ(bitmap.TransparentColor(), kBackground);
        // At least two distinct colours means the glyph is more than a plain background.
        EXPECT_GE(Colours(bitmap).size(), 2u);  // something is drawn on the background
    }
}

TEST_F(GlyphLibrary, TheArrowsArePairsOfMirrorImages) {
    ui::TBitmap prior, next, first, last;
    ASSERT_TRUE(load_(&prior, 29) && load_(&next, 30) && load_(&first, 28) && load_(&last, 31));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Pixel x of one arrow equals pixel 15 − x of its partner, so prior/next and
            // first/last are horizontal mirrors of each other.
            EXPECT_EQ(prior.Pixel(x, y), next.Pixel(15 - x, y));
            EXPECT_EQ(first.Pixel(x, y), last.Pixel(15 - x, y));
        }
    // The two arrows differ at (10, 3), so a single symmetric image cannot pass for both.
    EXPECT_NE(prior.Pixel(10, 3), next.Pixel(10, 3));
}

TEST_F(GlyphLibrary, TheClearListGlyphCarriesItsDisabledImage) {
    ui::TBitmap bitmap;
    ASSERT_TRUE(load_(&bitmap, 4));
    bool enabledHasRed = false;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            enabledHasRed = enabledHasRed || bitmap.Pixel(x, y) == ui::clRed;
            // Column x + 16 is the same pixel in the right-hand, disabled half.
            const ui::TColor enabled = bitmap.Pixel(x, y), disabled = bitmap.Pixel(x + 16, y);
            // The same shape, in grays only.
            EXPECT_EQ(enabled == kBackground, disabled == kBackground);
            if (disabled != kBackground) {
                EXPECT_TRUE(disabled == ui::clGray || disabled == ui::clSilver);
            }
        }
    EXPECT_TRUE(enabledHasRed);
}

TEST_F(GlyphLibrary, NumbersWithoutAPictureLeaveTheBitmapAlone) {
    // Numbers up to 85 can be valid, yet 5 and 27 have no picture, and neither do 0, negatives or
    // numbers past the limit. Each refusal leaves the 3 × 2 bitmap at its size.
    EXPECT_EQ(maxId_(), 85);
    for (int id : {0, -1, 5, 27, 86, 1000}) {
        ui::TBitmap bitmap;
        bitmap.SetSize(3, 2);
        EXPECT_FALSE(load_(&bitmap, id)) << id;
        EXPECT_EQ(bitmap.Width(), 3);
        EXPECT_EQ(bitmap.Height(), 2);
    }
    // A null bitmap is refused rather than written to.
    EXPECT_FALSE(load_(nullptr, 8));
}

TEST_F(GlyphLibrary, TheCheckBoxPicturesShowTheirStates) {
    ui::TBitmap unchecked, checked, grayed;
    ASSERT_TRUE(loadRes_(&unchecked, "UNCHECKED"));
    ASSERT_TRUE(loadRes_(&checked, "checked"));  // names without regard to case
    ASSERT_TRUE(loadRes_(&grayed, "Grayed"));
    for (const ui::TBitmap* b : {&unchecked, &checked, &grayed}) {
        EXPECT_EQ(b->Width(), 19);
        EXPECT_EQ(b->Height(), 14);
        EXPECT_EQ(b->TransparentColor(), kBackground);
        Colours(*b);
    }
    // Inside the box: white and empty, white with a black mark, silver with a gray mark.
    auto count = [](const ui::TBitmap& b, ui::TColor colour) {
        int n = 0;
        for (int y = 2; y <= 10; ++y)
            for (int x = 3; x <= 11; ++x)
                n += b.Pixel(x, y) == colour;
        return n;
    };
    EXPECT_EQ(count(unchecked, ui::clWhite), 81);
    EXPECT_GT(count(checked, ui::clBlack), 10);
    EXPECT_EQ(count(checked, ui::clBlack) + count(checked, ui::clWhite), 81);
    // The grayed mark covers exactly as many pixels as the checked mark, with gray replacing black
    // and silver replacing white.
    EXPECT_EQ(count(grayed, ui::clGray), count(checked, ui::clBlack));
    EXPECT_EQ(count(grayed, ui::clGray) + count(grayed, ui::clSilver), 81);
}

TEST_F(GlyphLibrary, UnknownPictureNamesAreRefused) {
    ui::TBitmap bitmap;
    EXPECT_FALSE(loadRes_(&bitmap, "CHECK"));
    EXPECT_FALSE(loadRes_(&bitmap, ""));
    EXPECT_FALSE(loadRes_(&bitmap, nullptr));
    EXPECT_FALSE(loadRes_(nullptr, "CHECKED"));
    // After every refusal the bitmap is still empty.
    EXPECT_TRUE(bitmap.Empty());
}

}  // namespace
