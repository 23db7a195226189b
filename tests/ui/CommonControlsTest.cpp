// The tool bar, the tree view and every control of the second half of the library read from a form
// definition (CommonControls.dfm), driven and painted.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/ProgramText.h"
#include "ui/DBClient.h"
#include "ui/Forms.h"
#include "ui/Grids.h"
#include "ui/ListView.h"
#include "ui/Menus.h"
#include "ui/ToolWin.h"
#include "ui/TreeView.h"
#include "ui/UIDriver.h"

// Form whose members and handlers are bound by name when its definition is read; events logs each
// handler call in order.
class TfrmCommonControls : public ui::TForm {
    UI_CLASS(TfrmCommonControls, ui::TForm)
  public:
    explicit TfrmCommonControls(ui::TComponent* owner) : ui::TForm(owner) {}

    ui::TToolBar* tbMain = nullptr;
    ui::TToolButton* btnInsert = nullptr;
    ui::TToolButton* btnCheck = nullptr;
    ui::TToolButton* ToolButton1 = nullptr;
    ui::TListView* lstCondition = nullptr;
    ui::TTreeView* tvAccounts = nullptr;
    ui::TStringGrid* grReceive = nullptr;
    ui::TClientDataSet* ClientDataSet1 = nullptr;
    ui::TPopupMenu* mnList = nullptr;
    ui::TMainMenu* mnMain = nullptr;

    std::vector<std::string> events;
    void btnInsertClick(ui::TObject*) { events.push_back("insert"); }
    void ToolButton1Click(ui::TObject*) { events.push_back("view"); }
    void N7Click(ui::TObject*) { events.push_back("N7"); }
    void N8Click(ui::TObject*) { events.push_back("N8"); }
    // Logs the edited item's caption and the new text s.
    void lstConditionEdited(ui::TObject*, ui::TListItem* item, std::string& s) {
        events.push_back("edited " + item->Caption() + " " + s);
    }
};

// The names passed below must match the names in the form definition for members and handlers to
// be bound.
UI_IMPLEMENT_CLASS(TfrmCommonControls)
void TfrmCommonControls::DefineClass(ui::TClassBuilder<TfrmCommonControls>& c) {
    c.Component("tbMain", &Self::tbMain);
    c.Component("btnInsert", &Self::btnInsert);
    c.Component("btnCheck", &Self::btnCheck);
    c.Component("ToolButton1", &Self::ToolButton1);
    c.Component("lstCondition", &Self::lstCondition);
    c.Component("tvAccounts", &Self::tvAccounts);
    c.Component("grReceive", &Self::grReceive);
    c.Component("ClientDataSet1", &Self::ClientDataSet1);
    c.Component("mnList", &Self::mnList);
    c.Component("mnMain", &Self::mnMain);
    c.Method<&Self::btnInsertClick>("btnInsertClick");
    c.Method<&Self::ToolButton1Click>("ToolButton1Click");
    c.Method<&Self::N7Click>("N7Click");
    c.Method<&Self::N8Click>("N8Click");
    c.Method<&Self::lstConditionEdited>("lstConditionEdited");
}

namespace {

using namespace ui;
using plat::Variant;

// A provider that is not a component, attached with SetProviderSource instead of a remote server;
// it ignores the provider name and gives three string fields of size 20 and two rows, May then
// April.
class TSchemeSource : public IDataProvider {
  public:
    Variant GetProviderRows(const std::string&) override {
        const auto field = [](const char* name) {
            return plat::VarArrayOf({Variant(name), Variant("String"), Variant(20)});
        };
        const auto row = [](const char* n, const char* u) {
            return plat::VarArrayOf({Variant(n), Variant(u), Variant("GLTB07")});
        };
        return plat::VarArrayOf(
            {plat::VarArrayOf({field("NCONDITION"), field("CREATOR"), field("PROGRAMME")}),
             plat::VarArrayOf({row("May", "u1"), row("April", "u1")})});
    }
};

class CommonControls : public ::testing::Test {
  protected:
    // Each test gets a freshly created form, shown because the mouse and keyboard tests need it
    // shown.
    void SetUp() override {
        form = Create<TfrmCommonControls>(nullptr);
        form->Show();
    }
    void TearDown() override { form->Free(); }
    TfrmCommonControls* form = nullptr;
};

TEST_F(CommonControls, EveryControlIsReadFromTheFormDefinition) {
    ASSERT_NE(form->lstCondition, nullptr);
    EXPECT_EQ(form->lstCondition->ViewStyle(), vsReport);
    EXPECT_EQ(form->lstCondition->SortType(), stText);
    EXPECT_EQ(form->lstCondition->PopupMenu(), form->mnList);
    ASSERT_EQ(form->lstCondition->Columns()->Count(), 2);
    EXPECT_EQ(form->lstCondition->Columns()->Items(0)->Caption(), plat::ProgramText("方案名称"));
    EXPECT_EQ(form->lstCondition->Columns()->Items(0)->Alignment(), taRightJustify);
    EXPECT_EQ(form->lstCondition->Columns()->Items(1)->Width(), 80);

    EXPECT_EQ(form->tbMain->ButtonCount(), 4);
    EXPECT_EQ(form->ToolButton1->Style(), tbsDropDown);
    EXPECT_EQ(form->ToolButton1->DropdownMenu(), form->mnList);
    // The button before it and the separator give its Left; its own width adds the drop-down
    // arrow.
    EXPECT_EQ(form->ToolButton1->Left(), 50 + 8 + 50) << "after a button, a separator and a button";
    EXPECT_EQ(form->ToolButton1->Width(), 50 + TToolButton::kArrowWidth);

    EXPECT_EQ(form->grReceive->ColWidths(2), 80);
    EXPECT_EQ(form->grReceive->Cells(1, 0), plat::ProgramText("姓名"));
    EXPECT_TRUE(form->grReceive->Options().Contains(goAlwaysShowEditor));

    // Shortcuts are compared as values built from a key and shift state, or read back as text.
    EXPECT_EQ(form->mnList->Items()->Find("N8")->ShortCut(), ShortCut(VK_DELETE, {ssCtrl}));
    EXPECT_EQ(ShortCutToText(form->mnMain->Items()->Find("mnExit")->ShortCut()), "Alt+F4");

    // The dataset opens from its provider through its persistent fields and its named index.
    TSchemeSource source;
    form->ClientDataSet1->SetProviderSource(&source);
    form->ClientDataSet1->Open();
    EXPECT_EQ(form->ClientDataSet1->FieldByName("NCONDITION"),
              form->FindComponent("ClientDataSet1NCONDITION"));
    EXPECT_EQ(form->ClientDataSet1->FieldByName("NCONDITION")->DisplayLabel(), plat::ProgramText("方案名称"));
    // Open puts the cursor on the first record in index order, April, though the provider sends
    // May first.
    EXPECT_EQ(form->ClientDataSet1->FieldByName("NCONDITION")->AsString(), "April");
    EXPECT_TRUE(form->ClientDataSet1->FindKey({Variant("May"), Variant("u1"), Variant("GLTB07")}));
}

// Items, nodes and cells are filled before painting so their texts appear; the root is expanded so
// its child is painted too.
TEST_F(CommonControls, EveryControlPaintsOnTheRecordingCanvas) {
    TListItem* item = form->lstCondition->Items()->Add();
    item->SetCaption(plat::ProgramText("五月方案"));
    item->SubItems()->Add("2024/05/01");
    TTreeNode* root = form->tvAccounts->Items()->Add(nullptr, plat::ProgramText("资产"));
    form->tvAccounts->Items()->AddChild(root, plat::ProgramText("现金"));
    root->Expand(false);
    form->grReceive->SetCells(1, 1, plat::ProgramText("王"));
    TRecordingCanvas canvas;
    form->PaintTo(&canvas, 0, 0);
    std::set<std::string> texts;
    for (const TCanvasOp& op : canvas.Texts())
        texts.insert(op.Text);
    for (const char* expected : {"保存(S)", "Check", "ViewIcon", "方案名称", "创建时间", "五月方案",
                                 "2024/05/01", "资产", "现金", "收件人", "手机号码", "王"})
        EXPECT_TRUE(texts.count(plat::ProgramText(expected))) << expected;
}

// A click on the drop-down button's face runs its handler, a click 3 pixels from its right edge
// lands on the arrow and pops up its menu with the button as popup component.
TEST_F(CommonControls, ToolButtonsClickToggleAndDropTheirMenuDown) {
    MouseClick(form->btnInsert, 5, 5);
    MouseClick(form->btnCheck, 5, 5);
    EXPECT_TRUE(form->btnCheck->Down());
    MouseClick(form->btnCheck, 5, 5);
    EXPECT_FALSE(form->btnCheck->Down());

    MouseClick(form->ToolButton1, 5, 5);  // the face: the click handler
    EXPECT_EQ(form->mnList->PopupCount(), 0);
    MouseClick(form->ToolButton1, form->ToolButton1->Width() - 3, 5);  // the arrow: the menu
    EXPECT_EQ(form->mnList->PopupCount(), 1);
    EXPECT_EQ(form->mnList->PopupComponent(), form->ToolButton1);
    ChooseMenuItem(*form, "N8");
    // btnCheck has no handler of its own, so its clicks add no entry.
    EXPECT_EQ(form->events, (std::vector<std::string>{"insert", "view", "N8"}));

    form->btnInsert->SetEnabled(false);
    MouseClick(form->btnInsert, 5, 5);
    EXPECT_EQ(form->events.size(), 3u) << "a disabled button does nothing";
}

// With the list view focused, Ctrl+Delete reaches N8 through the list's popup menu; once N8 is
// disabled the same key does nothing.
TEST_F(CommonControls, MenuShortCutsOfTheFocusedControlsPopupMenu) {
    form->lstCondition->SetFocus();
    PressKey(VK_DELETE, {ssCtrl});
    EXPECT_EQ(form->events, std::vector<std::string>{"N8"});
    form->mnList->Items()->Find("N8")->SetEnabled(false);
    PressKey(VK_DELETE, {ssCtrl});
    EXPECT_EQ(form->events.size(), 1u);
}

TEST_F(CommonControls, TreeNodesByIndexKeyboardAndMouse) {
    TTreeView* tv = form->tvAccounts;
    TTreeNodes* nodes = tv->Items();
    TTreeNode* assets = nodes->Add(nullptr, "Assets");
    TTreeNode* cash = nodes->AddChild(assets, "Cash");
    nodes->AddChild(assets, "Bank");
    // Add with a node argument adds a sibling at that node's level, so Debts becomes a top-level
    // node after Assets.
    TTreeNode* debts = nodes->Add(assets, "Debts");
    // AddChildFirst makes Petty the first child of Cash, so depth-first order puts it before Bank.
    nodes->AddChildFirst(cash, "Petty");
    ASSERT_EQ(nodes->Count(), 5);
    std::vector<std::string> order;
    for (int i = 0; i < nodes->Count(); ++i)
        order.push_back(nodes->Item(i)->Text());
    EXPECT_EQ(order, (std::vector<std::string>{"Assets", "Cash", "Petty", "Bank", "Debts"}));
    EXPECT_EQ(debts->AbsoluteIndex(), 4);
    // Levels count from 0 at the top, so Petty, under Assets and Cash, is at level 2.
    EXPECT_EQ(nodes->Item(2)->Level(), 2);
    // Sets Text by property name on the element at absolute index 1, which is Cash.
    SetPropText(nodes->Element(1), "Text", "Cash on hand");
    EXPECT_EQ(cash->Text(), "Cash on hand");

    // Home selects the first node, Down skips the collapsed children of Assets, and Right first
    // expands Assets and then moves to its first child.
    tv->SetFocus();
    PressKey(VK_HOME);
    EXPECT_EQ(tv->Selected(), assets);
    PressKey(VK_DOWN);
    EXPECT_EQ(tv->Selected(), debts) << "the children of a collapsed node are skipped";
    PressKey(VK_UP);
    PressKey(VK_RIGHT);
    EXPECT_TRUE(assets->Expanded());
    PressKey(VK_RIGHT);
    EXPECT_EQ(tv->Selected(), cash);
    // DisplayRect(true) gives the rectangle of the node's text, so a click just inside it hits
    // Debts.
    const TRect r = debts->DisplayRect(true);
    MouseClick(tv, r.Left + 2, r.Top + 2);
    EXPECT_EQ(tv->Selected(), debts);
    debts->Delete();
    EXPECT_EQ(tv->Selected(), assets) << "the selection moves to what remains";
    cash->SetSelected(true);
    assets->Collapse(false);
    EXPECT_EQ(tv->Selected(), assets) << "collapsing a branch selects it";
}

}  // namespace
