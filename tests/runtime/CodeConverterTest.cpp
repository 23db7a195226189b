// The code-page converter on test windows, with the suite's conversion library loaded by name.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "ClientProfile.h"
#include "RuntimeTestUtil.h"
#include "controls/SelectPnl.h"
#include "platform/CodePage.h"
#include "platform/Dispatch.h"
#include "platform/Machine.h"
#include "runtime/CodeConverter.h"
#include "runtime/CodeConverterPasses.h"
#include "support/TempMachine.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/Grids.h"
#include "ui/ListView.h"
#include "ui/Menus.h"
#include "ui/ScriptedDriver.h"
#include "ui/StdCtrls.h"
#include "ui/Tabs.h"
#include "ui/TreeView.h"
#include "ui/UIDriver.h"

using plat::Variant;

// A list control of the shape the converter looks at: items, a selected index, a text and a style
// whose type is the combo box's.
enum TTestComboStyle { tcsDropDown, tcsSimple, tcsDropDownList, tcsOwnerDrawFixed, tcsOwnerDrawVariable };
namespace ui {
// Gives the test enum the combo box's style type name and value names. Seen through its Style
// property, the test combo then presents the type the converter's list step looks for.
template <>
struct TypeInfoOf<TTestComboStyle> {
    static const TTypeInfo& Get() {
        // Built once on first use, so the returned reference stays valid for the whole run.
        static const TTypeInfo info = MakeEnumType(
            "TComboBoxStyle",
            {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed", "csOwnerDrawVariable"});
        return info;
    }
};
}  // namespace ui

class TTestCombo : public ui::TWinControl {
    UI_CLASS(TTestCombo, ui::TWinControl)
  public:
    // The control owns items_ and frees it in its destructor.
    explicit TTestCombo(ui::TComponent* owner) : ui::TWinControl(owner), items_(new ui::TStringList) {}
    ~TTestCombo() override { delete items_; }
    ui::TStrings* Items() const { return items_; }
    int ItemIndex() const { return itemIndex_; }
    // An index at or past Count becomes -1, so items must be set first. With two items, 1 is kept
    // and 2 gives -1.
    void SetItemIndex(int i) { itemIndex_ = i < items_->Count() ? i : -1; }
    TTestComboStyle Style() const { return style_; }
    // A style change loses the selection, as re-creating the platform's window does.
    void SetStyle(TTestComboStyle s) {
        style_ = s;
        // Because any style change drops the selection, a converter that switches the style must
        // put the index back. The tests check that it ends as 1.
        itemIndex_ = -1;
    }

  private:
    ui::TStringList* items_;
    int itemIndex_ = -1;
    TTestComboStyle style_ = tcsDropDown;
};
UI_IMPLEMENT_CLASS(TTestCombo)
void TTestCombo::DefineClass(ui::TClassBuilder<TTestCombo>& c) {
    // These four names are the published properties of the test combo. Items has no setter, and
    // Text comes from TWinControl.
    c.Prop("Items", &Self::Items);
    c.Prop("ItemIndex", &Self::ItemIndex, &Self::SetItemIndex);
    c.Prop("Style", &Self::Style, &Self::SetStyle);
    c.Prop("Text", &Self::Text, &Self::SetText);
}

// Counts the clicks of a tab set.
class TTabClicks : public ui::TObject {
    UI_CLASS(TTabClicks, ui::TObject)
  public:
    // Bound as the tab set's OnClick. A count still 0 after conversion shows that changing and
    // restoring the tab index raised no click.
    void Clicked(ui::TObject*) { ++Count; }
    int Count = 0;
};
UI_IMPLEMENT_CLASS(TTabClicks)
void TTabClicks::DefineClass(ui::TClassBuilder<TTabClicks>&) {}

namespace {

// Turns a UTF-8 literal into code page bytes, so expectations are byte strings in the code page
// each function names.
std::string Gb(std::string_view utf8) {
    return plat::Utf8ToCodePage(936, utf8);
}
std::string Big5(std::string_view utf8) {
    return plat::Utf8ToCodePage(950, utf8);
}

class CodeConverter : public ::testing::Test {
  protected:
    // Writes the client profile with the given screen code page on a machine of the given ANSI
    // code page. With withLibrary false, the conversion library is left off the search path.
    void Install(const std::string& uiCodePage, unsigned acp, bool withLibrary = true) {
        runtimetest::InstallClientProfile(machine_, uiCodePage, acp, withLibrary);
    }

    // A window of a label, a button, a list control and a popup menu, in GB2312 texts.
    void MakeWindow() {
        // Owned components are freed with the form, so TearDown deletes only form_. The converter
        // is made as the form's component. Its texts change only when DoTranslate is called.
        form_ = new ui::TForm(nullptr);
        form_->SetCaption(Gb("试算平衡表"));
        form_->SetHint(Gb("条件"));
        converter_ = new TCodeConverter(form_);
        converter_->SetName("VxConverter");
        label_ = new ui::TLabel(form_);
        label_->SetName("lblAccount");
        label_->SetParent(form_);
        label_->SetCaption(Gb("会计科目"));
        label_->SetHint(Gb("输入科目"));
        button_ = new ui::TButton(form_);
        button_->SetName("btnOk");
        button_->SetParent(form_);
        button_->SetCaption(Gb("确定"));
        combo_ = new TTestCombo(form_);
        combo_->SetName("cboCurrency");
        combo_->SetParent(form_);
        // Items come before SetItemIndex, which discards an index at or past the item count.
        combo_->Items()->SetText(Gb("人民币\r\n美元\r\n"));
        combo_->SetItemIndex(1);
        combo_->SetText(Gb("美元"));
        menu_ = new ui::TPopupMenu(form_);
        menu_->SetName("pmMain");
    }
    // Tests that delete form_ themselves set it to nullptr so it is not deleted twice.
    void TearDown() override {
        if (form_) delete form_;
    }

    testsupport::TempMachine machine_;
    ui::TForm* form_ = nullptr;
    TCodeConverter* converter_ = nullptr;
    ui::TLabel* label_ = nullptr;
    ui::TButton* button_ = nullptr;
    TTestCombo* combo_ = nullptr;
    ui::TPopupMenu* menu_ = nullptr;
};

// A screen code page of 950 on an ANSI 936 machine converts GB2312 text to Big5. Every control's
// texts and the form's hint are converted, but the form's caption is kept. Fonts become SimSun
// with the Big5 charset, including the screen's hint and menu fonts.
TEST_F(CodeConverter, Big5ScreenOnAGBMachineConvertsEveryControlButNotTheCaption) {
    Install("950", 936);
    MakeWindow();
    EXPECT_EQ(converter_->UIChangeType(), cpcGBToBig5);
    ASSERT_TRUE(converter_->HasTranslator());
    converter_->DoTranslate(form_, nullptr, true);

    EXPECT_EQ(form_->Caption(), Gb("试算平衡表"));
    EXPECT_EQ(form_->Hint(), Big5("條件"));
    EXPECT_EQ(label_->Caption(), Big5("會計科目"));
    EXPECT_EQ(label_->Hint(), Big5("輸入科目"));
    EXPECT_EQ(button_->Caption(), Big5("確定"));
    EXPECT_EQ(combo_->Items()->Text(), Big5("人民幣\r\n美元\r\n"));
    EXPECT_EQ(combo_->Text(), Big5("美元"));
    // Cast to TControl* so the initializer list has one element type.
    for (const ui::TControl* c : {static_cast<ui::TControl*>(label_), static_cast<ui::TControl*>(button_),
                                  static_cast<ui::TControl*>(combo_)}) {
        EXPECT_EQ(c->Font()->Name(), "SimSun") << c->Name();
        EXPECT_EQ(c->Font()->Charset(), ui::CHINESEBIG5_CHARSET) << c->Name();
    }
    EXPECT_EQ(ui::Screen->HintFont()->Charset(), ui::CHINESEBIG5_CHARSET);
    EXPECT_EQ(ui::Screen->MenuFont()->Name(), "SimSun");
    // The list draws its items itself now and keeps its selection.
    EXPECT_EQ(combo_->Style(), tcsOwnerDrawVariable);
    EXPECT_EQ(combo_->ItemIndex(), 1);
    EXPECT_TRUE(menu_->OwnerDraw());
}

// In the opposite setting, only fonts and styles change. The form's caption is the one text
// written in Big5, and fonts take the GB2312 charset.
TEST_F(CodeConverter, GBScreenOnABig5MachineChangesFontsAndStylesButNoText) {
    Install("936", 950);
    MakeWindow();
    EXPECT_EQ(converter_->UIChangeType(), cpcGBFont);
    converter_->DoTranslate(form_, nullptr, true);

    // Only the window's caption is written for the Big5 system.
    EXPECT_EQ(form_->Caption(), Big5("試算平衡表"));
    EXPECT_EQ(form_->Hint(), Gb("条件"));
    EXPECT_EQ(label_->Caption(), Gb("会计科目"));
    EXPECT_EQ(button_->Caption(), Gb("确定"));
    EXPECT_EQ(combo_->Items()->Text(), Gb("人民币\r\n美元\r\n"));
    EXPECT_EQ(label_->Font()->Name(), "SimSun");
    EXPECT_EQ(label_->Font()->Charset(), ui::GB2312_CHARSET);
    EXPECT_EQ(combo_->Style(), tcsOwnerDrawVariable);
    EXPECT_EQ(combo_->ItemIndex(), 1);
    EXPECT_TRUE(menu_->OwnerDraw());
}

// When the screen and machine code pages match, the change type is cpcNone. Creation succeeds
// without the library, and DoTranslate leaves texts, fonts and the menu as they were.
TEST_F(CodeConverter, WithoutConversionNoLibraryIsNeededAndNothingChanges) {
    Install("936", 936, false);
    MakeWindow();
    EXPECT_EQ(converter_->UIChangeType(), cpcNone);
    EXPECT_FALSE(converter_->HasTranslator());
    converter_->DoTranslate(form_, nullptr, true);
    EXPECT_EQ(label_->Caption(), Gb("会计科目"));
    EXPECT_NE(label_->Font()->Name(), "SimSun");
    EXPECT_FALSE(menu_->OwnerDraw());
}

// When a conversion is needed and the library can't be loaded, the constructor throws. The form is
// held by unique_ptr, so it is freed on either path.
TEST_F(CodeConverter, AMissingLibraryFailsTheCreationWhenConversionIsNeeded) {
    Install("950", 936, false);
    std::unique_ptr<ui::TForm> form(new ui::TForm(nullptr));
    try {
        new TCodeConverter(form.get());
        FAIL() << "created without the library";
    } catch (const plat::Exception& e) {
        EXPECT_STREQ(e.what(), "Load Library Vxlanguage.dll Error!");
    }
}

// The texts that live inside controls: tab sets, combo boxes, status panels, menu items.
class CodeConverterControls : public CodeConverter {
  protected:
    void MakeControls() {
        MakeWindow();
        tabs_ = new ui::TTabSet(form_);
        tabs_->SetName("tsPages");
        tabs_->SetParent(form_);
        tabs_->Tabs()->SetText(Gb("条件\r\n报表\r\n"));
        tabs_->SetTabIndex(1);
        tabs_->OnClick = ui::TNotifyEvent::Of<&TTabClicks::Clicked>(&tabClicks_);
        list_ = new ui::TComboBox(form_);
        list_->SetName("cboKind");
        list_->SetParent(form_);
        // A drop-down list, a simple box and an empty box: the three cases of the combo-box step
        // checked in ComboBoxesDrawTheirItemsAndShowOne.
        list_->SetStyle(ui::csDropDownList);
        list_->Items()->SetText(Gb("汇总\r\n明细\r\n"));
        simple_ = new ui::TComboBox(form_);
        simple_->SetName("cboSimple");
        simple_->SetParent(form_);
        simple_->SetStyle(ui::csSimple);
        simple_->Items()->SetText(Gb("简单\r\n"));
        empty_ = new ui::TComboBox(form_);
        empty_->SetName("cboEmpty");
        empty_->SetParent(form_);
        status_ = new ui::TStatusBar(form_);
        status_->SetName("sbMain");
        status_->SetParent(form_);
        status_->Panels()->Add()->SetText(Gb("用户"));
        // A panel with no text, which must stay empty after conversion.
        status_->Panels()->Add();
        item_ = new ui::TMenuItem(form_);
        item_->SetName("miPrint");
        item_->SetCaption(Gb("打印"));
        view_ = new ui::TListView(form_);
        view_->SetName("lvUsers");
        view_->SetParent(form_);
        view_->Columns()->Add()->SetCaption(Gb("用户"));
        view_->Columns()->Add()->SetCaption(Gb("姓名"));
        ui::TListItem* row = view_->Items()->Add();
        row->SetCaption(Gb("张"));
        row->SubItems()->Add(Gb("张三"));
        // The second sub-item lies past the two columns (caption, then one sub-item). It is
        // expected to stay in GB2312.
        row->SubItems()->Add(Gb("无栏"));             // no column of its own
        view_->Items()->Add()->SetCaption(Gb("李"));  // no sub-items
        tree_ = new ui::TTreeView(form_);
        tree_->SetName("tvAccounts");
        tree_->SetParent(form_);
        // A child under the root, so tree conversion must reach nested nodes.
        ui::TTreeNode* root = tree_->Items()->Add(nullptr, Gb("资产"));
        tree_->Items()->AddChild(root, Gb("银行存款"));
        grid_ = new ui::TStringGrid(form_);
        grid_->SetName("sgRows");
        grid_->SetParent(form_);
        // Only two of the four cells have text. An empty cell must stay empty.
        grid_->SetColCount(2);
        grid_->SetRowCount(2);
        grid_->SetCells(0, 0, Gb("科目"));
        grid_->SetCells(1, 1, Gb("余额"));
    }

    ui::TTabSet* tabs_ = nullptr;
    ui::TComboBox* list_ = nullptr;
    ui::TComboBox* simple_ = nullptr;
    ui::TComboBox* empty_ = nullptr;
    ui::TStatusBar* status_ = nullptr;
    ui::TMenuItem* item_ = nullptr;
    ui::TListView* view_ = nullptr;
    ui::TTreeView* tree_ = nullptr;
    ui::TStringGrid* grid_ = nullptr;
    TTabClicks tabClicks_;
};

TEST_F(CodeConverterControls, Big5ScreenConvertsTheTextsInsideControls) {
    Install("950", 936);
    MakeControls();
    converter_->DoTranslate(form_, nullptr, true);

    EXPECT_EQ(tabs_->Tabs()->Text(), Big5("條件\r\n報表\r\n"));
    EXPECT_EQ(tabs_->TabIndex(), 1);
    EXPECT_EQ(tabClicks_.Count, 0) << "the selected tab was changed and put back";
    // The drop-down list's items are converted like the other controls' strings.
    EXPECT_EQ(list_->Items()->Text(), Big5("彙總\r\n明細\r\n"));
    EXPECT_EQ(status_->Panels()->Items(0)->Text(), Big5("用戶"));
    EXPECT_EQ(status_->Panels()->Items(1)->Text(), "");
    EXPECT_EQ(item_->Caption(), Big5("打印"));
    EXPECT_EQ(tabs_->Font()->Charset(), ui::CHINESEBIG5_CHARSET);

    EXPECT_EQ(view_->Columns()->Items(0)->Caption(), Big5("用戶"));
    EXPECT_EQ(view_->Columns()->Items(1)->Caption(), Big5("姓名"));
    EXPECT_EQ(view_->Items()->Item(0)->Caption(), Big5("張"));
    EXPECT_EQ(view_->Items()->Item(0)->SubItems()->Strings(0), Big5("張三"));
    // Sub-items are converted only while a column exists for them.
    EXPECT_EQ(view_->Items()->Item(0)->SubItems()->Strings(1), Gb("无栏")) << "a sub-item without a column";
    EXPECT_EQ(view_->Items()->Item(1)->Caption(), Big5("李"));
    EXPECT_EQ(tree_->Items()->Item(0)->Text(), Big5("資產"));
    EXPECT_EQ(tree_->Items()->Item(1)->Text(), Big5("銀行存款"));
    EXPECT_EQ(grid_->Cells(0, 0), Big5("科目"));
    EXPECT_EQ(grid_->Cells(1, 1), Big5("餘額"));
    EXPECT_EQ(grid_->Cells(1, 0), "");
}

// The selection panel's hint word, begin and final word lists, child hints and list rows are all
// converted.
TEST_F(CodeConverterControls, SelectionPanelWordsHintsAndListRowsAreConverted) {
    Install("950", 936);
    MakeWindow();
    auto* panel = new TSelectPanel(form_);
    panel->SetName("spAccount");
    panel->SetParent(form_);
    panel->SetHintWord(Gb("科目"));
    panel->BeginWords()->SetText(Gb("起始科目\r\n"));
    panel->FinalWords()->SetText(Gb("截止科目\r\n"));
    panel->ChildHints()->SetText(Gb("选择\r\n删除\r\n"));
    panel->ListView()->AddItem({Gb("银行存款")});
    converter_->DoTranslate(form_, nullptr, true);

    EXPECT_EQ(panel->HintWord(), Big5("科目"));
    EXPECT_EQ(panel->BeginWords()->Text(), Big5("起始科目\r\n"));
    EXPECT_EQ(panel->FinalWords()->Text(), Big5("截止科目\r\n"));
    EXPECT_EQ(panel->ChildHints()->Text(), Big5("選擇\r\n刪除\r\n"));
    ASSERT_EQ(panel->ListView()->Items()->Count(), 1);
    EXPECT_EQ(panel->ListView()->Items()->Item(0)->Caption(), Big5("銀行存款"));
}

// With the deep flag false, list view rows are still converted, but tree nodes and grid cells keep
// their GB2312 text.
TEST_F(CodeConverterControls, AShallowConversionLeavesTreesAndGrids) {
    Install("950", 936);
    MakeControls();
    converter_->DoTranslate(form_, nullptr, false);
    EXPECT_EQ(view_->Items()->Item(0)->Caption(), Big5("張"));
    EXPECT_EQ(tree_->Items()->Item(0)->Text(), Gb("资产"));
    EXPECT_EQ(grid_->Cells(0, 0), Gb("科目"));
}

TEST_F(CodeConverterControls, PassesConvertBothWays) {
    // A screen profile never asks for Big5 -> GB2312, but the passes take either direction: there and
    // back gives the GB2312 texts again.
    Install("950", 936);
    MakeControls();
    converter_->DoTranslate(form_, nullptr, true);
    // Each component is converted by the first pass that matches it. The break keeps a later
    // matching pass from converting it a second time.
    for (ui::TComponent* c : form_->ComponentList()) {
        for (const TControlPass& pass : ControlPasses()) {
            if (!pass.Matches(c)) continue;
            pass.Convert(*converter_, c, cpcBig5ToGB);
            break;
        }
    }
    EXPECT_EQ(view_->Items()->Item(0)->SubItems()->Strings(0), Gb("张三"));
    EXPECT_EQ(tree_->Items()->Item(1)->Text(), Gb("银行存款"));
    EXPECT_EQ(grid_->Cells(1, 1), Gb("余额"));
    EXPECT_EQ(tabs_->Tabs()->Text(), Gb("条件\r\n报表\r\n"));
}

// In both screens the drop-down list becomes csOwnerDrawFixed. Only with a text conversion does it
// show item 0; the font-only screen leaves it at -1. The simple box keeps its style and no
// selection, and the empty box has no item to show.
TEST_F(CodeConverterControls, ComboBoxesDrawTheirItemsAndShowOne) {
    // The combo-box pass runs with a text conversion only; the style step runs for any change type.
    struct Case {
        const char* uiCodePage;
        unsigned acp;
        int chosen;  // the list-only box's item afterwards
    };
    for (const Case& c : {Case{"950", 936, 0}, Case{"936", 950, -1}}) {
        SCOPED_TRACE(c.uiCodePage);
        Install(c.uiCodePage, c.acp);
        MakeControls();
        converter_->DoTranslate(form_, nullptr, true);
        EXPECT_EQ(list_->Style(), ui::csOwnerDrawFixed);
        EXPECT_EQ(list_->ItemIndex(), c.chosen);
        EXPECT_EQ(simple_->Style(), ui::csSimple);
        EXPECT_EQ(simple_->ItemIndex(), -1);
        EXPECT_EQ(empty_->ItemIndex(), -1) << "an empty box has no first item";
        // The form is freed and cleared each round, so the next MakeControls and TearDown don't
        // touch freed controls. Install rewrites the profile on the same machine.
        delete form_;
        form_ = nullptr;
    }
}

TEST_F(CodeConverter, ListControlsKeepTheirSelectedItem) {
    // Converting the items (Big5 screen) or changing only the fonts (GB2312 screen on a Big5 machine)
    // rewrites a list control's items and style; its selected item stays chosen and shown.
    struct Screen {
        const char* uiCodePage;
        unsigned acp;
        std::string shown;  // the text of item 1 afterwards
    };
    struct Control {
        const char* name;
        // Each control is built by a captureless lambda, which converts to this function pointer.
        ui::TWinControl* (*make)(ui::TForm* form, const std::string& items);
    };
    const Control controls[] = {
        {"drop-down",
         [](ui::TForm* form, const std::string& items) -> ui::TWinControl* {
             auto* box = new ui::TComboBox(form);
             box->Items()->SetText(items);
             box->SetItemIndex(1);
             return box;
         }},
        {"drop-down list",
         [](ui::TForm* form, const std::string& items) -> ui::TWinControl* {
             auto* box = new ui::TComboBox(form);
             box->SetStyle(ui::csDropDownList);
             box->Items()->SetText(items);
             box->SetItemIndex(1);
             return box;
         }},
        {"list box",
         [](ui::TForm* form, const std::string& items) -> ui::TWinControl* {
             auto* list = new ui::TListBox(form);
             list->Items()->SetText(items);
             list->SetItemIndex(1);
             return list;
         }},
    };
    // Each screen setting is paired with each of the three controls, on a fresh window every time.
    for (const Screen& screen : {Screen{"950", 936, Big5("美元")}, Screen{"936", 950, Gb("美元")}}) {
        for (const Control& control : controls) {
            SCOPED_TRACE(std::string(screen.uiCodePage) + " " + control.name);
            Install(screen.uiCodePage, screen.acp);
            MakeWindow();
            ui::TWinControl* made = control.make(form_, Gb("人民币\r\n美元\r\n"));
            made->SetParent(form_);
            converter_->DoTranslate(form_, nullptr, true);
            // Combo boxes also show their chosen item's text, converted or not according to the
            // screen. A list box has no text, so only its index is checked.
            if (auto* box = dynamic_cast<ui::TComboBox*>(made)) {
                EXPECT_EQ(box->ItemIndex(), 1);
                EXPECT_EQ(box->Text(), screen.shown);
            } else {
                EXPECT_EQ(static_cast<ui::TListBox*>(made)->ItemIndex(), 1);
            }
            delete form_;
            form_ = nullptr;
        }
    }
}

// The bounds end at the largest int, so stepping to the last element must not overflow the index.
// Both last elements are expected converted.
TEST_F(CodeConverter, ArraysReachingTheLargestIndexAreConvertedToTheirEnd) {
    Install("950", 936);
    MakeWindow();
    constexpr int kMax = std::numeric_limits<int>::max();
    // A flat list of bounds gives low/high pairs: this is one dimension, kMax - 1..kMax. The four
    // values at 717 give two dimensions, 0..1 and kMax - 1..kMax.
    Variant row = plat::VarArrayCreate({kMax - 1, kMax});
    row[kMax - 1] = Gb("币别");
    row[kMax] = Gb("报表");
    const Variant convertedRow = converter_->ConvertUIString(row);
    EXPECT_EQ(convertedRow[kMax - 1].AsString(), Big5("幣別"));
    EXPECT_EQ(convertedRow[kMax].AsString(), Big5("報表"));

    Variant grid = plat::VarArrayCreate({0, 1, kMax - 1, kMax});
    grid(0, kMax - 1) = Gb("条件");
    grid(1, kMax) = Gb("报表");
    const Variant convertedGrid = converter_->ConvertUIString(grid);
    EXPECT_EQ(convertedGrid(0, kMax - 1).AsString(), Big5("條件"));
    EXPECT_EQ(convertedGrid(1, kMax).AsString(), Big5("報表"));
}

TEST_F(CodeConverter, ExcludedComponentsKeepTheirTexts) {
    Install("950", 936);
    MakeWindow();
    // ParentFont is set first to show that it still ends false for an excluded component.
    label_->SetParentFont(true);
    ui::TStringList exclusions;
    // A bare name excludes the whole component, and it matches "lblAccount" although the case
    // differs.
    exclusions.Add("LBLACCOUNT");  // the whole component
    // A name, '\x03' and a property name exclude only that property. The literal is split because
    // "\x03Caption" would read "\x03C" as a single hex escape.
    exclusions.Add(
        "btnOk\x03"
        "Caption");  // only its caption
    converter_->DoTranslate(form_, &exclusions, true);
    EXPECT_EQ(label_->Caption(), Gb("会计科目"));
    EXPECT_EQ(label_->Hint(), Gb("输入科目"));
    EXPECT_FALSE(label_->ParentFont());
    EXPECT_EQ(button_->Caption(), Gb("确定"));
    // Only the button's caption is excluded, so its font still gets the Big5 charset.
    EXPECT_EQ(button_->Font()->Charset(), ui::CHINESEBIG5_CHARSET);
    EXPECT_EQ(combo_->Text(), Big5("美元"));
}

TEST_F(CodeConverter, ConvertsVariantsOfAnyShape) {
    Install("950", 936);
    MakeWindow();
    // A number is converted as its text.
    const Variant five = converter_->ConvertUIString(Variant(5));
    EXPECT_TRUE(five.IsString());
    EXPECT_EQ(five.AsString(), "5");
    EXPECT_EQ(converter_->ConvertUIString(Variant(Gb("科目"))).AsString(), Big5("科目"));

    // One dimension with bounds 1..3, a nested array inside, Null kept.
    Variant list = plat::VarArrayCreate({{1, 3}});
    list[1] = Gb("币别");
    list[2] = Variant::Null();
    Variant inner = plat::VarArrayCreate({{0, 0}});
    inner[0] = Gb("年月");
    list[3] = inner;
    // Arrays come back as new arrays: nested arrays are converted in turn, Null stays Null, and
    // the argument keeps its GB2312 text.
    const Variant converted = converter_->ConvertUIString(list);
    EXPECT_EQ(converted[1].AsString(), Big5("幣別"));
    EXPECT_TRUE(converted[2].IsNull());
    EXPECT_EQ(converted[3][0].AsString(), Big5("年月"));
    EXPECT_EQ(list[1].AsString(), Gb("币别")) << "the argument changed";

    // Two dimensions.
    Variant grid = plat::VarArrayCreate({{0, 1}, {0, 1}});
    grid(0, 0) = Gb("条件");
    grid(0, 1) = 7;
    grid(1, 0) = "A";
    grid(1, 1) = Gb("报表");
    const Variant g = converter_->ConvertUIString(grid);
    EXPECT_EQ(g(0, 0).AsString(), Big5("條件"));
    // A non-string element comes back as text ("7"), and text without Chinese characters is
    // unchanged.
    EXPECT_EQ(g(0, 1).AsString(), "7");
    EXPECT_EQ(g(1, 0).AsString(), "A");
    EXPECT_EQ(g(1, 1).AsString(), Big5("報表"));

    // Back again.
    EXPECT_EQ(converter_->RecoverUIString(g)(1, 1).AsString(), Gb("报表"));
    // An empty Variant stays empty, and Null stays Null.
    EXPECT_TRUE(converter_->RecoverDataString(Variant()).IsEmpty());
    EXPECT_TRUE(converter_->ConvertUIString(Variant::Null()).IsNull());
}

TEST_F(CodeConverter, RecoverGivesTheValueBackWhenItCannotBeConverted) {
    Install("950", 936);
    MakeWindow();
    // An object is no text: Convert fails, Recover hands the value back.
    struct NoText : plat::IDispatch {
        // Every member call throws, so any attempt to read the object as text fails.
        Variant Invoke(std::string_view name, plat::DispatchKind, std::vector<Variant>&) override {
            throw plat::EOleError("no member " + std::string(name));
        }
    };
    const Variant object(std::make_shared<NoText>());
    EXPECT_THROW(converter_->ConvertUIString(object), plat::Exception);
    // Recover hands back the value it couldn't convert instead of throwing.
    EXPECT_TRUE(converter_->RecoverUIString(object).IsDispatch());
}

TEST_F(CodeConverter, WithoutATranslatorDataTextIsNotConverted) {
    Install("936", 936, false);  // the database is GB2312, the screen too
    // Rewritten before MakeWindow creates the converter, which then sees a database code page of
    // 950.
    machine_.WriteFile(
        "C:\\KRV\\Client\\CorvaneC.ini",
        "[Server Information]\nComputerName=127.0.0.1\n[CodePage]\nUICodePage=936\nDBCodePage=950\n");
    MakeWindow();
    EXPECT_EQ(converter_->DataChangeType(), cpcBig5ToGB);
    EXPECT_FALSE(converter_->HasTranslator());
    // Without a translator, data text and direct conversions return their input unchanged, and an
    // empty string stays empty.
    EXPECT_EQ(converter_->ConvertDataString(Variant(Big5("科目"))).AsString(), Big5("科目"));
    EXPECT_EQ(converter_->GBToBig5(Gb("科目")), Gb("科目"));
    EXPECT_EQ(converter_->Big5ToGB(""), "");
}

TEST_F(CodeConverter, MessageDialogTakesTheWindowsCaptionAndTheScreenFont) {
    Install("950", 936);
    MakeWindow();
    // Minimized first, to show that the dialog brings the window back to normal.
    form_->SetWindowState(ui::wsMinimized);
    ui::ClearDialogLog();
    ui::TScriptedDriver driver;
    // The first handler checks the shown dialog's font. The second answers with Yes, giving mrYes.
    driver.WhenMessage().Do([](ui::TCustomForm& dialog) {
        EXPECT_EQ(dialog.Font()->Name(), "SimSun");
        EXPECT_EQ(dialog.Font()->Charset(), ui::CHINESEBIG5_CHARSET);
    });
    driver.WhenMessage().Click("Yes");
    EXPECT_EQ(converter_->VxCodeMessageDlg(Big5("刪除?"), ui::mtConfirmation, {ui::mbYes, ui::mbNo}),
              ui::mrYes);
    EXPECT_EQ(form_->WindowState(), ui::wsNormal);
    ASSERT_EQ(ui::DialogLog().size(), 1u);
    EXPECT_EQ(ui::DialogLog()[0].Caption, Gb("试算平衡表"));
    // The system code page is 936: six blanks widen the dialog for double-byte text.
    EXPECT_EQ(ui::DialogLog()[0].Text, Big5("刪除?") + "      ");
    // An empty message shows no dialog and gives 0, so the log still holds one entry.
    EXPECT_EQ(converter_->VxCodeMessageDlg("", ui::mtConfirmation, {ui::mbYes}), 0);
    EXPECT_EQ(ui::DialogLog().size(), 1u);
}

}  // namespace
