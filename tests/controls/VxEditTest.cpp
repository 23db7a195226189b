/*
 * Checks that the button edit and button combo each carry an embedded lookup button, and that
 * clicking it sends a lookup request to the window. TEditWindow catches WM_LOOKUPREQUEST and
 * stores the object passed in LParam, so the test can compare the order of requests with the order
 * of clicks.
 */
#include "ControlsFixture.h"
#include "controls/LookupRequest.h"
#include "controls/VxEdit.h"

namespace controlstest {

class TEditWindow : public ui::TForm {
    UI_CLASS(TEditWindow, ui::TForm)
  public:
    using TForm::TForm;
    std::vector<ui::TObject*> requests;

  private:
    // LParam carries the control that asks for the lookup, and it is kept as a TObject pointer.
    void WMLookup(ui::TMessage& m) { requests.push_back(reinterpret_cast<ui::TObject*>(m.LParam)); }
};

UI_IMPLEMENT_CLASS(TEditWindow)
void TEditWindow::DefineClass(ui::TClassBuilder<TEditWindow>& c) {
    // Without this registration the window would ignore the request, and the requests list would
    // stay empty.
    c.Message<&Self::WMLookup>(WM_LOOKUPREQUEST);
}

namespace {

TEST(VxEdit, EmbeddedButtonsStandAtTheRightAndAskForTheLookup) {
    auto* w = new TEditWindow(nullptr);
    w->SetBounds(0, 0, 300, 200);
    auto* edit = new TVxBtnDBEdit(w);
    edit->SetParent(w);
    edit->SetBounds(10, 10, 120, 21);
    auto* combo = new TVxBtnDBCombo(w);
    combo->SetParent(w);
    combo->SetBounds(10, 50, 120, 21);
    for (ui::TWinControl* c : {static_cast<ui::TWinControl*>(edit), static_cast<ui::TWinControl*>(combo)}) {
        TVxEmbeddedButton* b = c == edit ? edit->Button() : combo->Button();
        EXPECT_EQ(b->Parent(), c);
        // The button's right edge meets the control's client width, and its height fills the
        // client area.
        EXPECT_EQ(b->Left() + b->Width(), c->ClientWidth());
        EXPECT_EQ(b->Height(), c->ClientHeight());
        EXPECT_EQ(b->GlyphIndex(), 8);
        EXPECT_EQ(b->NumGlyphs(),
                  1);  // one image: the base window adds the disabled one
    }
    // Setting the glyph index on the edit is passed on to its button.
    edit->SetGlyphIndex(81);
    EXPECT_EQ(edit->Button()->GlyphIndex(), 81);
    // The window is shown before the clicks so that the focus check below can pass.
    w->Show();
    edit->Button()->Click();
    combo->Button()->Click();
    // One request per click, in click order, each naming the control that owns the clicked button.
    EXPECT_EQ(w->requests, (std::vector<ui::TObject*>{edit, combo}));
    EXPECT_TRUE(combo->Focused());
    // TVxEdit is a plain edit.
    auto* plain = new TVxEdit(w);
    EXPECT_TRUE(plain->Is<ui::TEdit>());
    w->Free();
}

}  // namespace
}  // namespace controlstest
