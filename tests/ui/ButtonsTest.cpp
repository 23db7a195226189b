// Check boxes, radio buttons, bitmap buttons and speed buttons clicked as the user clicks them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/Buttons.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"

namespace {

using namespace ui;

// Records the Name of each sender of OnClick; the cast holds because Add hooks this handler only
// to components.
class TClickLog : public TObject {
  public:
    std::vector<std::string> clicks;
    void Clicked(TObject* sender) { clicks.push_back(static_cast<TComponent*>(sender)->Name()); }
};

// Each test gets a fresh 400 by 300 form; every control made through Add has the form as owner, so
// the form's Free in TearDown is the only cleanup.
class Buttons : public ::testing::Test {
  protected:
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 400, 300);
    }
    void TearDown() override { form->Free(); }

    // Creates, names and parents a control (the form unless a parent is given) and hooks its
    // OnClick to the log, so logged entries carry the name set here.
    template <class T>
    T* Add(const char* name, TWinControl* parent = nullptr) {
        auto* c = new T(form);
        c->SetName(name);
        c->SetParent(parent ? parent : form);
        c->OnClick = TNotifyEvent::Of<&TClickLog::Clicked>(&log);
        return c;
    }

    TForm* form = nullptr;
    TClickLog log;
};

// Without AllowGrayed a click toggles checked and unchecked; with it a click walks unchecked,
// grayed, checked and back to unchecked.
TEST_F(Buttons, CheckBoxClicksWalkItsStates) {
    auto* chk = Add<TCheckBox>("chk");
    struct Case {
        bool allowGrayed;
        std::vector<TCheckBoxState> states;  // after each click, from unchecked
    };
    const Case cases[] = {
        {false, {cbChecked, cbUnchecked, cbChecked}},
        {true, {cbGrayed, cbChecked, cbUnchecked}},
    };
    for (const Case& c : cases) {
        // Each case resets the state first, so its expected list always starts from unchecked.
        chk->SetState(cbUnchecked);
        chk->SetAllowGrayed(c.allowGrayed);
        for (TCheckBoxState expected : c.states) {
            chk->Click();
            EXPECT_EQ(chk->State(), expected) << "AllowGrayed " << c.allowGrayed;
        }
    }
    // The second case ends its three clicks on cbUnchecked, so the box is not checked here.
    EXPECT_FALSE(chk->Checked());
    chk->SetState(cbGrayed);
    EXPECT_FALSE(chk->Checked());  // grayed is not checked
    // Code that changes the state fires OnClick, code that sets the same state does not.
    log.clicks.clear();
    chk->SetChecked(true);
    chk->SetChecked(true);
    // One click from the first SetChecked, which changes the state; the second sets the state it
    // already has.
    EXPECT_EQ(log.clicks.size(), 1u);
}

// Alt+P matches the accelerator marked by the ampersand in the caption, so one key press both
// focuses and checks the box; Space then toggles it back, and both changes are logged as clicks.
TEST_F(Buttons, CheckBoxAnswersSpaceAndItsAccelerator) {
    auto* other = Add<TEdit>("other");
    auto* chk = Add<TCheckBox>("chk");
    chk->SetCaption("&Print");
    form->Show();
    other->SetFocus();
    PressKey('P', {ssAlt});
    EXPECT_TRUE(chk->Focused());
    EXPECT_TRUE(chk->Checked());
    PressKey(VK_SPACE);
    EXPECT_FALSE(chk->Checked());
    EXPECT_EQ(log.clicks, (std::vector<std::string>{"chk", "chk"}));
}

TEST_F(Buttons, RadioButtonUnchecksItsSiblingsOnly) {
    // The panel is made directly rather than through Add, so it has no click hook and never
    // appears in the log.
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    auto* a = Add<TRadioButton>("a");
    auto* b = Add<TRadioButton>("b");
    // A radio button parented on the panel forms its own group, apart from a and b on the form.
    auto* elsewhere = Add<TRadioButton>("elsewhere", panel);
    elsewhere->SetChecked(true);
    a->Click();
    EXPECT_TRUE(a->Checked());
    // Only the checked button of a group keeps TabStop; b's check takes it from a.
    EXPECT_TRUE(a->TabStop());
    b->Click();
    EXPECT_FALSE(a->Checked());
    EXPECT_FALSE(a->TabStop());
    EXPECT_TRUE(b->Checked());
    EXPECT_TRUE(elsewhere->Checked());  // another parent, another group
    b->Click();                         // already checked: nothing changes, no click
    // elsewhere comes from its SetChecked, a and b from their first clicks; b's second click
    // changes nothing and logs nothing.
    EXPECT_EQ(log.clicks, (std::vector<std::string>{"elsewhere", "a", "b"}));
}

// The driver sets a check box straight to checked or unchecked, skipping grayed, and refuses what
// a user cannot do: unchecking a radio button or checking a disabled control.
TEST_F(Buttons, DriverChecksAndUnchecks) {
    auto* chk = Add<TCheckBox>("chk");
    chk->SetAllowGrayed(true);
    auto* rdo = Add<TRadioButton>("rdo");
    form->Show();
    CheckControl(*form, "chk", true);
    EXPECT_EQ(chk->State(), cbChecked);
    CheckControl(*form, "chk", false);
    EXPECT_EQ(chk->State(), cbUnchecked);
    CheckControl(*form, "rdo", true);
    EXPECT_TRUE(rdo->Checked());
    EXPECT_THROW(CheckControl(*form, "rdo", false), plat::EInvalidOperation);
    chk->SetEnabled(false);
    EXPECT_THROW(CheckControl(*form, "chk", true), plat::EInvalidOperation);
}

// Each kind other than custom sets caption, modal result and default and cancel roles together,
// and Kind reads back the kind that was set.
TEST_F(Buttons, BitBtnKindsGiveCaptionResultAndRole) {
    struct Case {
        TBitBtnKind kind;
        const char* caption;
        TModalResult result;
        bool isDefault;
        bool isCancel;
    };
    const Case cases[] = {
        {bkOK, "OK", mrOk, true, false},
        {bkCancel, "Cancel", mrCancel, false, true},
        {bkYes, "&Yes", mrYes, true, false},
        {bkNo, "&No", mrNo, false, true},
        {bkAbort, "Abort", mrAbort, false, false},
        {bkRetry, "&Retry", mrRetry, false, false},
        {bkIgnore, "&Ignore", mrIgnore, false, false},
        {bkAll, "&All", mrAll, false, false},
        {bkClose, "&Close", mrNone, false, false},
        {bkHelp, "&Help", mrNone, false, false},
    };
    auto* btn = Add<TBitBtn>("btn");
    for (const Case& c : cases) {
        btn->SetKind(c.kind);
        EXPECT_EQ(btn->Caption(), c.caption);
        EXPECT_EQ(btn->ModalResult(), c.result);
        EXPECT_EQ(btn->Default(), c.isDefault);
        EXPECT_EQ(btn->Cancel(), c.isCancel);
        EXPECT_EQ(btn->Kind(), c.kind);
    }
    // Changing the modal result away from the one bkOK gives turns the kind into bkCustom.
    btn->SetKind(bkOK);
    btn->SetModalResult(mrCancel);
    EXPECT_EQ(btn->Kind(), bkCustom);
}

// Clicking a button with a modal result passes that result to its form; a close kind hides its
// form instead of firing OnClick.
TEST_F(Buttons, BitBtnResultClosesAModalFormAndCloseKindClosesItsForm) {
    auto* ok = Add<TBitBtn>("ok");
    ok->SetKind(bkOK);
    auto* close = Add<TBitBtn>("close");
    close->SetKind(bkClose);
    form->Show();
    ok->Click();
    EXPECT_EQ(form->ModalResult(), mrOk);
    // Reset so the close button's effect is seen apart from the earlier result.
    form->SetModalResult(mrNone);
    close->Click();
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(log.clicks, (std::vector<std::string>{"ok"}));  // a close button closes instead
}

TEST_F(Buttons, GlyphImagesAreCutFromTheBitmapAndPainted) {
    TBitmap pic;
    // A 32 by 16 bitmap holds two images because the glyph count is width over height: 32 / 16 =
    // 2.
    pic.SetSize(32, 16);  // two square images: up (red) and disabled (blue)
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            pic.SetPixel(x, y, x < 16 ? clRed : clBlue);
    // The bottom-left pixel of the first image is white, and the glyph takes it as the transparent
    // colour.
    pic.SetPixel(0, 15, clWhite);  // the transparent corner of the first image
    auto* btn = Add<TBitBtn>("btn");
    btn->SetCaption("Go");
    btn->SetGlyph(&pic);
    EXPECT_EQ(btn->NumGlyphs(), 2);
    TButtonGlyph glyph;
    glyph.SetGlyph(&pic);
    ASSERT_NE(glyph.Image(bsUp), nullptr);
    EXPECT_EQ(glyph.Image(bsUp)->Width(), 16);
    EXPECT_EQ(glyph.Image(bsUp)->Pixel(5, 5), clRed);
    EXPECT_EQ(glyph.Image(bsUp)->TransparentColor(), clWhite);
    EXPECT_EQ(glyph.Image(bsDisabled)->Pixel(5, 5), clBlue);
    EXPECT_EQ(glyph.Image(bsDown)->Pixel(5, 5), clRed);  // no third image: the first
    // A request for 9 images is held at 4.
    glyph.SetNumGlyphs(9);
    EXPECT_EQ(glyph.NumGlyphs(), 4);

    // Painting the button gives one draw for the glyph and one text for the caption.
    TRecordingCanvas canvas;
    btn->PaintTo(&canvas, 0, 0);
    int draws = 0;
    for (const TCanvasOp& op : canvas.Ops())
        if (op.Kind == TCanvasOp::coDraw) ++draws;
    EXPECT_EQ(draws, 1);
    ASSERT_EQ(canvas.Texts().size(), 1u);
    EXPECT_EQ(canvas.Texts()[0].Text, "Go");
    // The caption stands to the right of the glyph.
    EXPECT_GT(canvas.Texts()[0].Rect.Left, 16);
}

// Buttons sharing a group index act as one exclusive set; a button in another group, such as
// other, is untouched, and a button with no group never stays down.
TEST_F(Buttons, SpeedButtonsOfAGroupToggle) {
    auto* a = Add<TSpeedButton>("a");
    auto* b = Add<TSpeedButton>("b");
    auto* other = Add<TSpeedButton>("other");  // another group
    auto* plain = Add<TSpeedButton>("plain");  // no group: never stays down
    a->SetGroupIndex(1);
    b->SetGroupIndex(1);
    other->SetGroupIndex(2);
    other->SetDown(true);

    a->Click();
    EXPECT_TRUE(a->Down());
    b->Click();
    EXPECT_FALSE(a->Down());
    EXPECT_TRUE(b->Down());
    // A click on the only down button still fires OnClick, which is why b appears three times in
    // the log.
    b->Click();  // the group does not allow all up: it stays down
    EXPECT_TRUE(b->Down());
    // Refused: with AllowAllUp off, the last down button of a group cannot be raised.
    b->SetDown(false);
    EXPECT_TRUE(b->Down());
    EXPECT_TRUE(other->Down());

    // Setting AllowAllUp on one member sets it on every member of the group, so b can now go up.
    a->SetAllowAllUp(true);  // shared by the group
    EXPECT_TRUE(b->AllowAllUp());
    b->Click();
    EXPECT_FALSE(b->Down());
    EXPECT_FALSE(a->Down());

    plain->Click();
    EXPECT_FALSE(plain->Down());
    // SetDown calls never log; only the five Click calls do.
    EXPECT_EQ(log.clicks, (std::vector<std::string>{"a", "b", "b", "b", "plain"}));
}

TEST_F(Buttons, ASingleToggleButtonGoesDownAndUp) {
    // A toggle of its own: a group of one that allows all up.
    auto* toggle = Add<TSpeedButton>("toggle");
    // A group index of its own plus AllowAllUp lets each click toggle the button.
    toggle->SetGroupIndex(7);
    toggle->SetAllowAllUp(true);
    form->Show();
    ClickControl(*form, "toggle");
    EXPECT_TRUE(toggle->Down());
    ClickControl(*form, "toggle");
    EXPECT_FALSE(toggle->Down());
}

}  // namespace
