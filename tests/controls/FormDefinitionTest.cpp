/*
 * Checks two things about the controls library. First, registering its control classes can be
 * repeated, and each class can still be looked up by name. Second, a window class built from a
 * definition gets each named control, with its stored properties and events. TfrmControlsDemo
 * holds one field per control plus one exit handler, and DefineClass ties each field and the
 * handler to a name. The death test runs the registration twice in a child process and judges it
 * by the exit code. The read test creates the window, compares the controls against the values the
 * definition holds, and frees the window.
 */
#include <cstdlib>

#include "ControlsFixture.h"
#include "controls/BtChkBox.h"
#include "controls/ControlsRegistry.h"
#include "controls/DBLabel.h"
#include "controls/ExtPage.h"
#include "controls/F2Button.h"
#include "controls/SelectPnl.h"
#include "controls/VxEdit.h"
#include "controls/VxRadioGroup.h"
#include "controls/VxSpin.h"

namespace controlstest {

// A window whose definition places the controls by class name, with their properties and events.
class TfrmControlsDemo : public ui::TForm {
    UI_CLASS(TfrmControlsDemo, ui::TForm)
  public:
    explicit TfrmControlsDemo(ui::TComponent* owner) : TForm(owner) {}
    TSelectPanel* sp02 = nullptr;
    TVxEdit* ed06 = nullptr;
    TF2Button* F2Button1 = nullptr;
    TDBLabel* lbl06 = nullptr;
    TBitCheckBox* chk07 = nullptr;
    TVxRadioButton* rdoQueue = nullptr;
    TVxRadioGroup* grpCycle = nullptr;
    TExtPageControl* pgOption = nullptr;
    TVxSpinEdit* sePeriodHour = nullptr;
    // Counts calls to sp02Exit; the tests here check only that the handler is bound by name, not
    // that it runs.
    int exits = 0;
    void sp02Exit(ui::TObject*) { ++exits; }
};

UI_IMPLEMENT_CLASS(TfrmControlsDemo)
void TfrmControlsDemo::DefineClass(ui::TClassBuilder<TfrmControlsDemo>& c) {
    // Each string must be the name used for that control in the window's definition; the non-null
    // ASSERT in TheControlsAreReadByName depends on every one of these nine names being found.
    c.Component("sp02", &Self::sp02);
    c.Component("ed06", &Self::ed06);
    c.Component("F2Button1", &Self::F2Button1);
    c.Component("lbl06", &Self::lbl06);
    c.Component("chk07", &Self::chk07);
    c.Component("rdoQueue", &Self::rdoQueue);
    c.Component("grpCycle", &Self::grpCycle);
    c.Component("pgOption", &Self::pgOption);
    c.Component("sePeriodHour", &Self::sePeriodHour);
    // Registers the handler under its name so an OnExit event stored in the definition can be
    // bound to it; the read test checks the binding through ui::MethodName.
    c.Method<&Self::sp02Exit>("sp02Exit");
}

namespace {

using FormDefinition = ControlsTest;

// A module registers the controls at start-up, and other modules may do the same: every class stays
// found by name and the process ends normally.
TEST(ControlsRegistryDeathTest, RegisteringTheControlsAtStartUpIsSafe) {
    // EXPECT_EXIT runs the block in a separate process, so a crash or abort during the second
    // registration shows up as a wrong exit rather than taking down the test run; exit code 2
    // means a name lookup returned some other class.
    EXPECT_EXIT(
        {
            RegisterSystemControls();
            RegisterSystemControls();
            const bool found = ui::GetClass("TSelectPanel") == TSelectPanel::StaticClass() &&
                               ui::GetClass("TDBLabel") == TDBLabel::StaticClass();
            std::exit(found ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(FormDefinition, TheControlsAreReadByName) {
    auto* w = ui::Create<TfrmControlsDemo>(nullptr);
    // ASSERT rather than EXPECT, because every check below dereferences these pointers.
    ASSERT_TRUE(w->sp02 && w->ed06 && w->F2Button1 && w->lbl06 && w->chk07 && w->rdoQueue && w->grpCycle &&
                w->pgOption && w->sePeriodHour);

    TSelectPanel* sp = w->sp02;
    EXPECT_EQ(sp->Style(), sp_UserChoice);
    EXPECT_FALSE(sp->UserChoice());
    EXPECT_FALSE(sp->ChoiceCheckBox()->Checked());
    EXPECT_TRUE(sp->ListPanel()->Visible());
    EXPECT_EQ(sp->Width(), 353);  // no size exchange while the window is read
    EXPECT_EQ(sp->ValueType(), vt_Number);
    EXPECT_FALSE(sp->ListButton()->Visible());
    EXPECT_EQ(sp->BeginButton()->GlyphIndex(), 84);
    EXPECT_TRUE(sp->SortListBox());
    EXPECT_EQ(sp->BeginLabel()->Caption(), "自"_pt);
    EXPECT_EQ(sp->Caption(), "选择科目编号"_pt);
    // The stored OnExit event is bound back to the handler registered in DefineClass under the
    // same name.
    EXPECT_EQ(ui::MethodName(sp->OnExit.Method()), "sp02Exit");

    EXPECT_EQ(w->F2Button1->F2Control(), w->ed06);
    // The button is placed just right of the edit it serves: 100 + 63 + 2 = 165. Together with the
    // label check below, which ends 4 pixels before 100, this places the edit at left 100.
    EXPECT_EQ(w->F2Button1->Left(), 100 + 63 + 2);
    EXPECT_EQ(w->F2Button1->Height(), w->ed06->Height());
    EXPECT_EQ(w->F2Button1->GlyphIndex(), 44);
    EXPECT_EQ(w->lbl06->FocusControl(), w->ed06);
    EXPECT_EQ(w->lbl06->Left(), 100 - w->lbl06->Width() - 4);
    EXPECT_TRUE(w->chk07->Checked());
    EXPECT_TRUE(w->rdoQueue->Checked());
    ASSERT_EQ(w->grpCycle->ButtonCount(), 3);
    EXPECT_EQ(w->grpCycle->ItemIndex(), 1);
    EXPECT_TRUE(w->grpCycle->Buttons(1)->Checked());
    // Three buttons in two columns: the third button, index 2, starts a new column at 108.
    EXPECT_EQ(w->grpCycle->Buttons(2)->Left(), 108);  // the second column
    EXPECT_EQ(w->pgOption->PageCount(), 2);
    EXPECT_EQ(w->sePeriodHour->MaxValue(), 23);
    // Created with no owner, so the test frees the window itself.
    w->Free();
}

}  // namespace
}  // namespace controlstest
