// Every standard control read from a form definition, used and painted.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/ProgramText.h"
#include "ui/Buttons.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/ImgList.h"
#include "ui/Mask.h"
#include "ui/Spin.h"
#include "ui/Tabs.h"

using namespace plat::literals;

// Form whose members are bound by name when its definition is read; events records each handler
// call in order, so a test can check which events fired and in what sequence.
class TfrmAllControls : public ui::TForm {
    UI_CLASS(TfrmAllControls, ui::TForm)
  public:
    explicit TfrmAllControls(ui::TComponent* owner) : ui::TForm(owner) {}
    ui::TEdit* edName = nullptr;
    ui::TMaskEdit* meDate = nullptr;
    ui::TComboBox* cboKind = nullptr;
    ui::TSpeedButton* btnPeriod = nullptr;
    ui::TPageControl* pgOption = nullptr;
    ui::TTabSheet* tsOption1 = nullptr;
    ui::TTabSheet* tsOption2 = nullptr;
    std::vector<std::string> events;
    // Copied into the allow flag by pgOptionChanging, so setting it false makes every page change
    // veto itself.
    bool allowPageChange = true;
    // Reads the edit's text when the event fires, so the entry holds the text after the change,
    // e.g. "change abc" once abc has been typed.
    void edNameChange(ui::TObject*) { events.push_back("change " + edName->Text()); }
    // Logs before it answers, so a vetoed change still leaves a "changing" entry.
    void pgOptionChanging(ui::TObject*, bool& allow) {
        events.push_back("changing");
        allow = allowPageChange;
    }
    void tsOption2Show(ui::TObject*) { events.push_back("show tsOption2"); }
};

// The names passed to Component and Method below must match the names in the form definition for
// the members and handlers to be bound; the tests reach the components not registered here through
// FindComponent.
UI_IMPLEMENT_CLASS(TfrmAllControls)
void TfrmAllControls::DefineClass(ui::TClassBuilder<TfrmAllControls>& c) {
    c.Component("edName", &Self::edName);
    c.Component("meDate", &Self::meDate);
    c.Component("cboKind", &Self::cboKind);
    c.Component("btnPeriod", &Self::btnPeriod);
    c.Component("pgOption", &Self::pgOption);
    c.Component("tsOption1", &Self::tsOption1);
    c.Component("tsOption2", &Self::tsOption2);
    c.Method<&Self::edNameChange>("edNameChange");
    c.Method<&Self::pgOptionChanging>("pgOptionChanging");
    c.Method<&Self::tsOption2Show>("tsOption2Show");
}

namespace {

using namespace ui;

// Each value checked is one the definition supplies; the empty event list shows that setting the
// edit's text while reading fires no OnChange.
TEST(AllControls, ReadFromTheirDefinitionWithTheirProperties) {
    auto* form = ui::Create<TfrmAllControls>(nullptr);
    EXPECT_EQ(form->edName->Text(), "甲乙"_pt);
    EXPECT_EQ(form->edName->MaxLength(), 20);
    EXPECT_TRUE(form->events.empty());  // no change events while reading
    EXPECT_EQ(form->meDate->EditText(), "2024/05/31");
    EXPECT_EQ(form->cboKind->Items()->Count(), 2);
    EXPECT_EQ(form->cboKind->Style(), csDropDownList);
    EXPECT_EQ(form->pgOption->ActivePage(), form->tsOption2);
    EXPECT_FALSE(form->tsOption1->Visible());
    EXPECT_TRUE(form->btnPeriod->AllowAllUp());
    // These casts rely on the definition giving each looked-up name a component of exactly that
    // class.
    auto* ok = static_cast<TBitBtn*>(form->FindComponent("btnOk"));
    EXPECT_EQ(ok->Caption(), "确定"_pt);  // its own caption stays
    EXPECT_EQ(ok->ModalResult(), mrOk);
    EXPECT_TRUE(static_cast<TCheckBox*>(form->FindComponent("chkPrint"))->Checked());
    EXPECT_EQ(static_cast<TMemo*>(form->FindComponent("memNote"))->Lines()->Count(), 2);
    EXPECT_TRUE(static_cast<TListBox*>(form->FindComponent("lstItems"))->MultiSelect());
    EXPECT_EQ(static_cast<TSpinEdit*>(form->FindComponent("seHour"))->Value(), 5);
    EXPECT_EQ(static_cast<TTabSet*>(form->FindComponent("tabs"))->TabIndex(), 1);
    EXPECT_EQ(static_cast<TAnimate*>(form->FindComponent("aniWait"))->StopFrame(), 5);
    auto* status = static_cast<TStatusBar*>(form->FindComponent("sbStatus"));
    // ASSERT rather than EXPECT, so the two Items calls below never read past the panel count.
    ASSERT_EQ(status->Panels()->Count(), 2);
    EXPECT_EQ(status->Panels()->Items(0)->Text(), "就绪"_pt);
    EXPECT_EQ(status->Panels()->Items(1)->Alignment(), taRightJustify);
    EXPECT_EQ(static_cast<TImageList*>(form->FindComponent("ilGlyphs"))->Width(), 16);
    form->Free();
}

// The driver calls act as user input on the shown form, and their order matters: Alt+N must move
// focus to the edit before TypeText sends keys to it.
TEST(AllControls, DrivenAsAUserDrivesThem) {
    auto* form = ui::Create<TfrmAllControls>(nullptr);
    form->Show();
    PressKey('N', {ssAlt});  // the label's accelerator focuses the edit
    ASSERT_TRUE(form->edName->Focused());
    TypeText("abc");
    EXPECT_EQ(form->events.back(), "change abc");
    ChooseItem(*form, "cboKind", "月"_pt);
    EXPECT_EQ(form->cboKind->ItemIndex(), 1);
    ClickControl(*form, "btnPeriod");
    EXPECT_TRUE(form->btnPeriod->Down());
    // With the veto on, choosing the other page leaves tsOption2, the definition's active page, in
    // place; with it off the same choice switches to tsOption1.
    form->allowPageChange = false;
    ChoosePage(*form, "pgOption", "基本选项"_pt);
    EXPECT_EQ(form->pgOption->ActivePage(), form->tsOption2);
    form->allowPageChange = true;
    ChoosePage(*form, "pgOption", "基本选项"_pt);
    EXPECT_EQ(form->pgOption->ActivePage(), form->tsOption1);
    // Switching back to tsOption2 fires its OnShow, which must be the last logged event.
    ChoosePage(*form, "pgOption", "系统选项"_pt);
    EXPECT_EQ(form->events.back(), "show tsOption2");
    // Choosing the tab captioned "x" moves the index from the definition's 1 to 0.
    ChooseTab(*form, "tabs", "x");
    EXPECT_EQ(static_cast<TTabSet*>(form->FindComponent("tabs"))->TabIndex(), 0);
    auto* splitter = static_cast<TSplitter*>(form->FindComponent("splLeft"));
    // The test expects pnlLeft to grow by the 20 pixels the splitter moves, ending at 120.
    splitter->MoveBy(20);
    EXPECT_EQ(static_cast<TControl*>(form->FindComponent("pnlLeft"))->Width(), 120);
    form->Free();
}

TEST(AllControls, EveryControlPaintsOnTheRecordingCanvas) {
    auto* form = ui::Create<TfrmAllControls>(nullptr);
    auto* image = static_cast<TImage*>(form->FindComponent("imgLogo"));
    // SetSize changes the bitmap in place, so PictureChanged is called afterwards to report the
    // change to the image.
    image->Picture()->Bitmap()->SetSize(8, 8);
    image->PictureChanged();
    form->Show();
    TRecordingCanvas canvas;
    form->PaintTo(&canvas, 0, 0);
    // A set, so a text painted by several controls counts once; draws counts only coDraw
    // operations.
    std::set<std::string> texts;
    int draws = 0;
    for (const TCanvasOp& op : canvas.Ops()) {
        if (op.Kind == TCanvasOp::coText) texts.insert(op.Text);
        if (op.Kind == TCanvasOp::coDraw) ++draws;
    }
    // Every listed text must appear at least once among the recorded text operations.
    for (const std::string& expected :
         {"名称(N)"_pt, "甲乙"_pt, std::string("2024/05/31"), "选项"_pt, "打印"_pt, std::string("line 1"),
          std::string("one"), "确定"_pt, "周期性"_pt, std::string("5"), std::string("x"), "面板"_pt,
          "就绪"_pt})
        EXPECT_TRUE(texts.count(expected)) << "missing text " << expected;
    EXPECT_EQ(draws, 1);  // the image on the visible page
    form->Free();
}

}  // namespace
