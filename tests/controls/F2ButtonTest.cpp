/*
 * Checks two controls. TGSpeedButton's GlyphIndex loads a picture from the glyph library, or shows
 * the number as its caption when there is none. TF2Button is a flat speed button bound to an edit
 * through F2Control: it places itself right of the edit, refuses an edit another button already
 * serves, and on click focuses the edit and sends WM_LOOKUPREQUEST to its window. TLookupForm
 * keeps the object carried in each such message's LParam.
 */
#include "ControlsFixture.h"
#include "controls/F2Button.h"
#include "controls/GlyphLibrary.h"
#include "controls/LookupRequest.h"
#include "ui/StdCtrls.h"

namespace controlstest {

// A window that records the lookup requests it is sent.
class TLookupForm : public ui::TForm {
    UI_CLASS(TLookupForm, ui::TForm)
  public:
    using TForm::TForm;
    std::vector<ui::TObject*> requests;

  private:
    void WMLookup(ui::TMessage& m) { requests.push_back(reinterpret_cast<ui::TObject*>(m.LParam)); }
};

UI_IMPLEMENT_CLASS(TLookupForm)
void TLookupForm::DefineClass(ui::TClassBuilder<TLookupForm>& c) {
    // Routes WM_LOOKUPREQUEST to WMLookup.
    c.Message<&Self::WMLookup>(WM_LOOKUPREQUEST);
}

namespace {

using GSpdBtn = ControlsTest;

TEST_F(GSpdBtn, GlyphsByNumber) {
    auto* b = Add<TGSpeedButton>("btn", ui::Bounds(0, 0, 23, 23));
    EXPECT_EQ(b->GlyphIndex(), 0);
    struct Case {
        int index;
        std::string caption;
        int glyphWidth;
        int numGlyphs;
    };
    const Case cases[] = {
        {8, "", 16, 1},        // loaded: no caption
        {4, "", 32, 2},        // two images side by side
        {1000, "1000", 0, 2},  // above the highest: no glyph, the number shows
        {5, "5", 0, 2},        // a number the library has no picture for
        {47, "", 16, 1},      {0, "0", 0, 1},
    };
    // The glyph width and image count come from the library picture. Numbers without a picture
    // leave an empty glyph and raise no message box, as the empty DialogLog shows afterwards.
    for (const Case& c : cases) {
        b->SetGlyphIndex(c.index);
        EXPECT_EQ(b->GlyphIndex(), c.index);
        EXPECT_EQ(b->Caption(), c.caption) << c.index;
        EXPECT_EQ(b->Glyph()->Width(), c.glyphWidth) << c.index;
        EXPECT_EQ(b->NumGlyphs(), c.numGlyphs) << c.index;
    }
    EXPECT_TRUE(ui::DialogLog().empty());
    EXPECT_EQ(ui::GetOrdProp(b, "GlyphIndex"), 0);
}

// As with the check box, the library is missing only while the button is made and its index set.
// The number then becomes the caption.
TEST_F(GSpdBtn, WithoutTheLibraryEveryNumberIsItsCaption) {
    const std::string name = glyphlibrary::LibraryName();
    glyphlibrary::SetLibraryName("NoSuchGlyphs.bpl");
    auto* b = Add<TGSpeedButton>("btn", ui::Bounds(0, 0, 23, 23));
    b->SetGlyphIndex(8);
    glyphlibrary::SetLibraryName(name);
    EXPECT_EQ(b->Caption(), "8");
    EXPECT_TRUE(b->Glyph()->Empty());
}

using F2Button = ControlsTest;

TEST_F(F2Button, ANewButtonIsFlatWithTheLookupGlyph) {
    auto* b = Add<TF2Button>("F2Button1", ui::Bounds(0, 0, 23, 23));
    EXPECT_TRUE(b->Flat());
    EXPECT_EQ(b->GlyphIndex(), 8);
    EXPECT_TRUE(b->AutoAlign());
    EXPECT_EQ(b->Gap(), 2);
}

// The edit is at (100, 30) and 63 by 21. The button goes to 100 + 63 + 2 = 165 and is as high and
// as wide as the edit is high. Gap 5 gives 168. With AutoAlign off, neither the edit's new height
// nor a new gap moves the button. Switching it back on makes it 30 by 30 at 165.
TEST_F(F2Button, StandsBesideItsEdit) {
    auto* ed = Add<ui::TEdit>("ed06", ui::Bounds(100, 30, 63, 21));
    ed->SetAutoSize(false);
    ed->SetBounds(100, 30, 63, 21);
    auto* b = Add<TF2Button>("F2Button1", ui::Bounds(0, 0, 23, 23));
    b->SetF2Control(ed);
    EXPECT_EQ(b->BoundsRect(), ui::Bounds(165, 30, 21, 21));
    b->SetGap(5);
    EXPECT_EQ(b->Left(), 168);
    b->SetAutoAlign(false);
    ed->SetHeight(30);
    b->SetGap(2);
    EXPECT_EQ(b->BoundsRect(), ui::Bounds(168, 30, 21, 21));  // not aligned any more
    b->SetAutoAlign(true);
    EXPECT_EQ(b->BoundsRect(), ui::Bounds(165, 30, 30, 30));
}

// Mirrors the label case: OK answers the single error box, the second button keeps its own edit,
// and re-setting the same edit does nothing. Freeing an edit clears the F2Control of the button
// bound to it.
TEST_F(F2Button, TwoButtonsCannotServeOneEdit) {
    ui::TScriptedDriver driver;
    driver.WhenMessage().Click("OK");
    auto* ed = Add<ui::TEdit>("ed06", ui::Bounds(100, 30, 63, 21));
    auto* other = Add<ui::TEdit>("ed07", ui::Bounds(100, 80, 63, 21));
    auto* first = Add<TF2Button>("F2Button1", ui::Bounds(0, 0, 23, 23));
    auto* second = Add<TF2Button>("F2Button2", ui::Bounds(0, 0, 23, 23));
    first->SetF2Control(ed);
    second->SetF2Control(other);
    second->SetF2Control(ed);
    EXPECT_EQ(second->F2Control(), other);
    ASSERT_EQ(ui::DialogLog().size(), 1u);
    EXPECT_EQ(ui::DialogLog()[0].Text, "不能同时有两个 F2Button 指到同一个 Edit."_pt);
    // Its own edit again: nothing, no box.
    first->SetLeft(0);
    first->SetF2Control(ed);
    EXPECT_EQ(first->Left(), 0);
    EXPECT_EQ(ui::DialogLog().size(), 1u);
    // A freed edit unbinds the button.
    other->Free();
    EXPECT_EQ(second->F2Control(), nullptr);
}

// The window is a TLookupForm of its own rather than the fixture's form, so the request reaches
// WMLookup. It is shown so that the edit can take focus. One click focuses the edit and sends one
// request carrying the edit. With the edit disabled, no request is sent but OnClick still fires,
// giving two log entries.
TEST_F(F2Button, AClickAsksTheWindowForTheLookup) {
    auto* window = new TLookupForm(nullptr);
    window->SetBounds(0, 0, 400, 300);
    auto* ed = new ui::TEdit(window);
    ed->SetName("ed06");
    ed->SetParent(window);
    auto* b = new TF2Button(window);
    b->SetName("F2Button1");
    b->SetParent(window);
    b->SetF2Control(ed);
    b->OnClick = ui::TNotifyEvent::Of<&TRecorder::Click>(&rec);
    window->Show();

    b->Click();
    EXPECT_TRUE(ed->Focused());
    EXPECT_EQ(window->requests, std::vector<ui::TObject*>{ed});
    // A disabled edit: only the click event.
    ed->SetEnabled(false);
    b->Click();
    EXPECT_EQ(window->requests.size(), 1u);
    EXPECT_EQ(rec.log.size(), 2u);
    window->Free();
}

}  // namespace
}  // namespace controlstest
