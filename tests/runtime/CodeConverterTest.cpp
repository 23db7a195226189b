// The code-page converter on test windows, with the suite's conversion library loaded by name.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RuntimeTestUtil.h"
#include "platform/CodePage.h"
#include "platform/Dispatch.h"
#include "platform/Machine.h"
#include "runtime/CodeConverter.h"
#include "runtime/CodeConverterPasses.h"
#include "support/TempMachine.h"
#include "ui/Dialogs.h"
#include "ui/Menus.h"
#include "ui/ScriptedDriver.h"
#include "ui/StdCtrls.h"
#include "ui/UIDriver.h"

using plat::Variant;

// A list control of the shape the converter looks at: items, a selected index, a text and a style
// whose type is the combo box's.
enum TTestComboStyle { tcsDropDown, tcsSimple, tcsDropDownList, tcsOwnerDrawFixed, tcsOwnerDrawVariable };
namespace ui {
template <>
struct TypeInfoOf<TTestComboStyle> {
    static const TTypeInfo& Get() {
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
    explicit TTestCombo(ui::TComponent* owner) : ui::TWinControl(owner), items_(new ui::TStringList) {}
    ~TTestCombo() override { delete items_; }
    ui::TStrings* Items() const { return items_; }
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int i) { itemIndex_ = i < items_->Count() ? i : -1; }
    TTestComboStyle Style() const { return style_; }
    // A style change loses the selection, as re-creating the platform's window does.
    void SetStyle(TTestComboStyle s) {
        style_ = s;
        itemIndex_ = -1;
    }

  private:
    ui::TStringList* items_;
    int itemIndex_ = -1;
    TTestComboStyle style_ = tcsDropDown;
};
UI_IMPLEMENT_CLASS(TTestCombo)
void TTestCombo::DefineClass(ui::TClassBuilder<TTestCombo>& c) {
    c.Prop("Items", &Self::Items);
    c.Prop("ItemIndex", &Self::ItemIndex, &Self::SetItemIndex);
    c.Prop("Style", &Self::Style, &Self::SetStyle);
    c.Prop("Text", &Self::Text, &Self::SetText);
}

namespace {

std::string Gb(std::string_view utf8) {
    return plat::Utf8ToCodePage(936, utf8);
}
std::string Big5(std::string_view utf8) {
    return plat::Utf8ToCodePage(950, utf8);
}

class CodeConverter : public ::testing::Test {
  protected:
    // A client profile with the given screen code page on a machine of the given ANSI code page;
    // the conversion library is found on the machine's search path unless withLibrary is false.
    void Install(const std::string& uiCodePage, unsigned acp, bool withLibrary = true) {
        machine_.Machine().SetAnsiCodePage(acp);
        machine_.WriteRegistry(runtimetest::CorvaneKey({{"ClientPath", "C:\\KRV\\Client\\"}}));
        machine_.WriteFile("C:\\KRV\\Client\\CorvaneC.ini",
                           "[Server Information]\nComputerName=127.0.0.1\n[CodePage]\nUICodePage=" +
                               uiCodePage + "\nDBCodePage=936\n");
        if (withLibrary) machine_.Machine().SetSearchPath({machine_.Machine().WindowsPath(SUITE_BIN_DIR)});
    }

    // A window of a label, a button, a list control and a popup menu, in GB2312 texts.
    void MakeWindow() {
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
        combo_->Items()->SetText(Gb("人民币\r\n美元\r\n"));
        combo_->SetItemIndex(1);
        combo_->SetText(Gb("美元"));
        menu_ = new ui::TPopupMenu(form_);
        menu_->SetName("pmMain");
    }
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

TEST_F(CodeConverter, ExcludedComponentsKeepTheirTexts) {
    Install("950", 936);
    MakeWindow();
    label_->SetParentFont(true);
    ui::TStringList exclusions;
    exclusions.Add("LBLACCOUNT");  // the whole component
    exclusions.Add(
        "btnOk\x03"
        "Caption");  // only its caption
    converter_->DoTranslate(form_, &exclusions, true);
    EXPECT_EQ(label_->Caption(), Gb("会计科目"));
    EXPECT_EQ(label_->Hint(), Gb("输入科目"));
    EXPECT_FALSE(label_->ParentFont());
    EXPECT_EQ(button_->Caption(), Gb("确定"));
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
    EXPECT_EQ(g(0, 1).AsString(), "7");
    EXPECT_EQ(g(1, 0).AsString(), "A");
    EXPECT_EQ(g(1, 1).AsString(), Big5("報表"));

    // Back again.
    EXPECT_EQ(converter_->RecoverUIString(g)(1, 1).AsString(), Gb("报表"));
    EXPECT_TRUE(converter_->RecoverDataString(Variant()).IsEmpty());
    EXPECT_TRUE(converter_->ConvertUIString(Variant::Null()).IsNull());
}

TEST_F(CodeConverter, RecoverGivesTheValueBackWhenItCannotBeConverted) {
    Install("950", 936);
    MakeWindow();
    // An object is no text: Convert fails, Recover hands the value back.
    struct NoText : plat::IDispatch {
        Variant Invoke(std::string_view name, plat::DispatchKind, std::vector<Variant>&) override {
            throw plat::EOleError("no member " + std::string(name));
        }
    };
    const Variant object(std::make_shared<NoText>());
    EXPECT_THROW(converter_->ConvertUIString(object), plat::Exception);
    EXPECT_TRUE(converter_->RecoverUIString(object).IsDispatch());
}

TEST_F(CodeConverter, WithoutATranslatorDataTextIsNotConverted) {
    Install("936", 936, false);  // the database is GB2312, the screen too
    machine_.WriteFile(
        "C:\\KRV\\Client\\CorvaneC.ini",
        "[Server Information]\nComputerName=127.0.0.1\n[CodePage]\nUICodePage=936\nDBCodePage=950\n");
    MakeWindow();
    EXPECT_EQ(converter_->DataChangeType(), cpcBig5ToGB);
    EXPECT_FALSE(converter_->HasTranslator());
    EXPECT_EQ(converter_->ConvertDataString(Variant(Big5("科目"))).AsString(), Big5("科目"));
    EXPECT_EQ(converter_->GBToBig5(Gb("科目")), Gb("科目"));
    EXPECT_EQ(converter_->Big5ToGB(""), "");
}

TEST_F(CodeConverter, MessageDialogTakesTheWindowsCaptionAndTheScreenFont) {
    Install("950", 936);
    MakeWindow();
    form_->SetWindowState(ui::wsMinimized);
    ui::ClearDialogLog();
    ui::TScriptedDriver driver;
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
    EXPECT_EQ(converter_->VxCodeMessageDlg("", ui::mtConfirmation, {ui::mbYes}), 0);
    EXPECT_EQ(ui::DialogLog().size(), 1u);
}

}  // namespace
