// Language files applied to test windows of a three-level class chain.
#include <gtest/gtest.h>

#include <string>

#include "RuntimeTestUtil.h"
#include "platform/Machine.h"
#include "runtime/LangCommon.h"
#include "runtime/LanguageController.h"
#include "support/TempMachine.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/FormReader.h"
#include "ui/ListView.h"
#include "ui/StdCtrls.h"
#include "ui/TreeView.h"

// A window chain TfrmLangBase <- TfrmLangMid <- TfrmLangTop, built in code.
class TfrmLangBase : public ui::TForm {
    UI_CLASS(TfrmLangBase, ui::TForm)
  public:
    // Names are set on each component because the language files address components by name.
    // lblInner gets the panel as owner so the exclusion test can tell owned components apart from
    // the window's own.
    explicit TfrmLangBase(ui::TComponent* owner) : ui::TForm(owner) {
        lblA = new ui::TLabel(this);
        lblA->SetName("lblA");
        lblA->SetParent(this);
        lblA->SetCaption("A");
        lblA->SetHint("hint A");
        pnlBox = new ui::TPanel(this);
        pnlBox->SetName("pnlBox");
        pnlBox->SetParent(this);
        pnlBox->SetCaption("box");
        // Owned by the panel, not by the window.
        lblInner = new ui::TLabel(pnlBox);
        lblInner->SetName("lblInner");
        lblInner->SetParent(pnlBox);
        lblInner->SetCaption("inner");
        // The controller is created last, with the window as owner and the name LangController;
        // the stored-definition test looks a controller up by that same name.
        controller = new TVxLangController(this);
        controller->SetName("LangController");
    }
    // Kept so the tests can read texts after a language is applied; each is created in the
    // constructor with this window, or for lblInner the panel, as owner.
    ui::TLabel* lblA;
    ui::TPanel* pnlBox;
    ui::TLabel* lblInner;
    TVxLangController* controller;
};
UI_IMPLEMENT_CLASS(TfrmLangBase)
void TfrmLangBase::DefineClass(ui::TClassBuilder<TfrmLangBase>&) {}

// Adds nothing of its own; the first test writes no file for this level, so a lookup over the
// chain has to pass it by and still reach the base file.
class TfrmLangMid : public TfrmLangBase {
    UI_CLASS(TfrmLangMid, TfrmLangBase)
  public:
    using TfrmLangBase::TfrmLangBase;
};
UI_IMPLEMENT_CLASS(TfrmLangMid)
void TfrmLangMid::DefineClass(ui::TClassBuilder<TfrmLangMid>&) {}

// The most derived level; it inherits the base constructor unchanged, so it has the same
// components and controller.
class TfrmLangTop : public TfrmLangMid {
    UI_CLASS(TfrmLangTop, TfrmLangMid)
  public:
    using TfrmLangMid::TfrmLangMid;
};
UI_IMPLEMENT_CLASS(TfrmLangTop)
void TfrmLangTop::DefineClass(ui::TClassBuilder<TfrmLangTop>&) {}

// A control with a string list and a selected index, as a combo box has.
class TLangList : public ui::TWinControl {
    UI_CLASS(TLangList, ui::TWinControl)
  public:
    // Each list owns its own string list, created here and deleted in the destructor.
    explicit TLangList(ui::TComponent* owner) : ui::TWinControl(owner), items_(new ui::TStringList) {}
    ~TLangList() override { delete items_; }
    // Returns the list itself, so anything written through the Items property lands in this
    // control's lines.
    ui::TStrings* Items() const { return items_; }

  private:
    ui::TStringList* items_;
};
UI_IMPLEMENT_CLASS(TLangList)
void TLangList::DefineClass(ui::TClassBuilder<TLangList>& c) {
    // Publishes Items by name, which is what the attributes Items and Items_N on lstKinds resolve
    // against in the sub-property and line-limit tests.
    c.Prop("Items", &Self::Items);
}

// Counts the changes a control reports.
class TLangChanges : public ui::TObject {
    UI_CLASS(TLangChanges, ui::TObject)
  public:
    // Has the single TObject* parameter a TNotifyEvent needs, so it can be bound to a memo's
    // OnChange and count each call.
    void Changed(ui::TObject*) { ++Count; }
    int Count = 0;
};
UI_IMPLEMENT_CLASS(TLangChanges)
void TLangChanges::DefineClass(ui::TClassBuilder<TLangChanges>&) {}

namespace {

// The language folder the tests expect for code page 936: files are written here, and LangFileName
// is expected to name a file in it.
const std::string kChs = "C:\\KRV\\Client\\MultiLanguage\\CHS\\";

class LanguageFiles : public ::testing::Test {
  protected:
    // Every test starts from the 936 profile; a test that needs another code page calls Profile
    // again.
    void SetUp() override { Profile("936"); }
    // Writes the registry key with the client path and the client ini holding the UI code page;
    // both are rewritten on each call, so a later call switches the code page.
    void Profile(const std::string& uiCodePage) {
        machine_.WriteRegistry(runtimetest::CorvaneKey({{"ClientPath", "C:\\KRV\\Client\\"}}));
        machine_.WriteFile(
            "C:\\KRV\\Client\\CorvaneC.ini",
            "[Server Information]\nComputerName=127.0.0.1\n[CodePage]\nUICodePage=" + uiCodePage + "\n");
        // The folder exists even in tests that write no language file, so those tests meet a
        // missing file rather than a missing folder.
        machine_.MakeFolder(kChs);
    }
    // Stores the declaration followed directly by the body; the default declaration names GB2312,
    // and a test passes another one to store a file in a different encoding.
    void Lng(const std::string& package, const std::string& body,
             const std::string& declaration = "<?xml version=\"1.0\" encoding=\"GB2312\"?>") {
        machine_.WriteFile(kChs + package + ".Lng", declaration + body);
    }
    testsupport::TempMachine machine_;
};

TEST_F(LanguageFiles, TheMostDerivedFileWinsOverTheBaseFiles) {
    // The base file gives lblA a caption and a hint. The top file overrides the caption but has no
    // hint, so the expected hint can only come from the base file.
    Lng("TfrmLangBase",
        "<TfrmLangBase Caption=\"base window\"><lblA Caption=\"base A\" Hint=\"base hint\"/></TfrmLangBase>");
    // No file for the middle level.
    Lng("TfrmLangTop", "<TfrmLangTop Caption=\"top window\"><x><lblA Caption=\"top A\"/></x></TfrmLangTop>");
    std::unique_ptr<TfrmLangTop> form(ui::Create<TfrmLangTop>(nullptr));
    // With true the files of the whole class chain are read. The top file's texts win where both
    // files name a property, and the base file fills in the rest. lblA is found even though the
    // top file nests it inside an unrelated element.
    ApplyLanguage(form.get(), form->controller, true);
    EXPECT_EQ(form->Caption(), "top window");
    EXPECT_EQ(form->lblA->Caption(), "top A");
    EXPECT_EQ(form->lblA->Hint(), "base hint");
    // The controller is left holding the top class's package name, and active.
    EXPECT_EQ(form->controller->LangPackageName(), "TfrmLangTop");
    EXPECT_TRUE(form->controller->Active());

    // Only the window's own class.
    std::unique_ptr<TfrmLangMid> mid(ui::Create<TfrmLangMid>(nullptr));
    // With false only the window's own class is looked up. There is no TfrmLangMid file, so the
    // caption stays as built and no error is raised.
    ApplyLanguage(mid.get(), mid->controller, false);
    EXPECT_EQ(mid->lblA->Caption(), "A");
    // ApplyDerivedLanguage with true walks up from the middle class and reaches the base file.
    ApplyDerivedLanguage(mid.get(), mid->controller, true);
    EXPECT_EQ(mid->lblA->Caption(), "base A");
}

TEST_F(LanguageFiles, ReadsGB2312AndBig5Files) {
    // The expected caption is the text as code page 936 bytes, the code page of the profile.
    const std::string gb = runtimetest::Bytes(936, "科目余额");
    Lng("TfrmLangBase", "<R><lblA Caption=\"" + gb + "\"/></R>");
    std::unique_ptr<TfrmLangBase> form(ui::Create<TfrmLangBase>(nullptr));
    ApplyLanguage(form.get(), form->controller, true);
    EXPECT_EQ(form->lblA->Caption(), gb);

    // A Big5 file on a GB2312 machine: the characters come in the machine's code page.
    Lng("TfrmLangBase", "<R><lblA Caption=\"" + runtimetest::Bytes(950, "確定") + "\"/></R>",
        "<?xml version=\"1.0\" encoding=\"Big5\"?>");
    // The first apply left a package name on the controller; it is cleared before the rewritten
    // file is applied.
    form->controller->SetLangPackageName("");
    ApplyLanguage(form.get(), form->controller, true);
    // The Big5 file's text is expected back as the same characters in code page 936 bytes, not as
    // the file's raw bytes.
    EXPECT_EQ(form->lblA->Caption(), runtimetest::Bytes(936, "確定"));
}

TEST_F(LanguageFiles, AttributePathsReachSubPropertiesAndLines) {
    std::unique_ptr<TfrmLangBase> form(ui::Create<TfrmLangBase>(nullptr));
    // Owned by the window, so the reader can find it under the name lstKinds.
    auto* list = new TLangList(form.get());
    list->SetName("lstKinds");
    list->Items()->SetText("one\r\ntwo\r\n");
    // The document is given as inline text instead of a file. Font.Charset carries padding to show
    // that values are trimmed. Nope.Caption names no property, and Caption_1 and Items_0 index
    // into a label that has no lines. On lstKinds, Items_5 lies past the two lines and Items
    // targets the whole list.
    form->controller->LangText()->SetText(
        "<R><lblA Font.Name=\"Tahoma\" Font.Charset=\" GB2312_CHARSET \" Font.Color=\"clRed\" "
        "Nope.Caption=\"x\" "
        "Caption_1=\"y\" Items_0=\"z\"/><lstKinds Items_5=\"six\" Items_0=\" first \" Items=\"whole\"/></R>");
    form->controller->SetActive(true);
    form->controller->GetLangReader().Apply(form.get());
    EXPECT_EQ(form->lblA->Font()->Name(), "Tahoma");
    EXPECT_EQ(form->lblA->Font()->Charset(), ui::GB2312_CHARSET);
    EXPECT_EQ(form->lblA->Font()->Color(), ui::clRed);
    // Paths that lead nowhere change nothing, the component's own caption included.
    EXPECT_EQ(form->lblA->Caption(), "A");
    EXPECT_EQ(form->lblA->Name(), "lblA");
    // Items_5 grows the list from 2 lines to 6, padding with empty lines, and fills index 5.
    // Items_0 replaces one with " first ", keeping its spaces, unlike the trimmed charset.
    // Items="whole" changes nothing.
    EXPECT_EQ(list->Items()->Text(), " first \r\ntwo\r\n\r\n\r\n\r\nsix\r\n");
}

// Items_N and Columns_N address elements inside controls; an index outside them sets nothing.
class LanguageElements : public LanguageFiles {
  protected:
    // Applies the inline document to the window.
    void ApplyText(TfrmLangBase* form, const std::string& xml) {
        // Changing the text deactivates the controller, as ChangingTheFileOrTheTextDeactivates
        // shows, so activation has to come after it.
        form->controller->LangText()->SetText(xml);
        form->controller->SetActive(true);
        form->controller->GetLangReader().Apply(form);
    }
};

TEST_F(LanguageElements, StatusPanelsByIndex) {
    std::unique_ptr<TfrmLangBase> form(ui::Create<TfrmLangBase>(nullptr));
    auto* bar = new ui::TStatusBar(form.get());
    bar->SetName("sbMain");
    bar->Panels()->Add()->SetText("user");
    bar->Panels()->Add()->SetText("date");
    // Panels.Items_N reaches one panel's sub-properties. Items_2 is past the two panels, and
    // Columns_0 and Panels_0 name nothing the status bar has.
    ApplyText(form.get(),
              "<R><sbMain Panels.Items_1.Text=\"day\" Panels.Items_0.Width=\"80\" "
              "Panels.Items_2.Text=\"none\" Panels.Columns_0.Text=\"no\" Panels_0=\"no\"/></R>");
    EXPECT_EQ(bar->Panels()->Items(0)->Text(), "user");
    EXPECT_EQ(bar->Panels()->Items(0)->Width(), 80);
    EXPECT_EQ(bar->Panels()->Items(1)->Text(), "day");
    EXPECT_EQ(bar->Panels()->Count(), 2) << "an index past the panels adds none";
}

TEST_F(LanguageElements, ListViewColumnsItemsAndTreeNodes) {
    std::unique_ptr<TfrmLangBase> form(ui::Create<TfrmLangBase>(nullptr));
    auto* view = new ui::TListView(form.get());
    view->SetName("lvUsers");
    view->Columns()->Add()->SetCaption("user");
    view->Columns()->Add()->SetCaption("name");
    view->Items()->Add()->SetCaption("a");
    view->Items()->Add()->SetCaption("b");
    auto* tree = new ui::TTreeView(form.get());
    tree->SetName("tvAccounts");
    // The tree holds two nodes, a root and its child; indexes count them in one flat order, so
    // index 1 is the child.
    ui::TTreeNode* root = tree->Items()->Add(nullptr, "assets");
    tree->Items()->AddChild(root, "bank");
    // Columns_1.Caption and Columns.Items_0.Caption are two spellings that both reach a column.
    // Items_2 and Items_5 are past the ends, and Items_0.Nope names no property, so item 0 keeps
    // its caption.
    ApplyText(form.get(),
              "<R><lvUsers Columns_1.Caption=\"full name\" Items_1.Caption=\"second\" "
              "Columns.Items_0.Caption=\"login\" Items_2.Caption=\"none\" Items_0.Nope=\"x\"/>"
              "<tvAccounts Items_1.Text=\"cash\" Items_5.Text=\"none\"/></R>");
    EXPECT_EQ(view->Columns()->Items(0)->Caption(), "login");
    EXPECT_EQ(view->Columns()->Items(1)->Caption(), "full name");
    EXPECT_EQ(view->Items()->Item(0)->Caption(), "a");
    EXPECT_EQ(view->Items()->Item(1)->Caption(), "second");
    EXPECT_EQ(view->Items()->Count(), 2);
    EXPECT_EQ(tree->Items()->Item(0)->Text(), "assets");
    EXPECT_EQ(tree->Items()->Item(1)->Text(), "cash");
    EXPECT_EQ(tree->Items()->Count(), 2);
}

TEST_F(LanguageElements, ComboBoxesKeepTheirSelectedIndexAcrossTheElement) {
    const struct {
        const char* attributes;
        const char* shown;  // the text afterwards
    } cases[] = {
        {"Text=\"one\"", "two"},
        {"Text=\"none of them\"", "two"},
        {"Items_0=\"un\" Text=\"un\"", "two"},
        {"Items_1=\"deux\"", "deux"},
    };
    for (const ui::TComboBoxStyle style : {ui::csDropDown, ui::csDropDownList}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.attributes) + (style == ui::csDropDown ? " drop-down" : " list"));
            std::unique_ptr<TfrmLangBase> form(ui::Create<TfrmLangBase>(nullptr));
            auto* box = new ui::TComboBox(form.get());
            box->SetName("cboKind");
            box->SetStyle(style);
            box->Items()->SetText("one\r\ntwo\r\nthree\r\n");
            box->SetItemIndex(1);
            ApplyText(form.get(), std::string("<R><cboKind ") + c.attributes + "/></R>");
            // Setting Text, even to an existing item or to an item renamed in the same element,
            // neither moves the selection nor changes what is shown. Only renaming the selected
            // item itself with Items_1 changes the text.
            EXPECT_EQ(box->ItemIndex(), 1);
            EXPECT_EQ(box->Text(), c.shown);
        }
    }
}

TEST_F(LanguageElements, LineIndexesGrowTheLinesAtOnceUpToTheLimit) {
    std::unique_ptr<TfrmLangBase> form(ui::Create<TfrmLangBase>(nullptr));
    auto* memo = new ui::TMemo(form.get());
    memo->SetName("mmoNote");
    memo->SetText("first");
    TLangChanges changes;
    // Every OnChange the memo raises is counted; the limit of two fails if the text is rebuilt
    // once per added line.
    memo->OnChange = ui::TNotifyEvent::Of<&TLangChanges::Changed>(&changes);
    // Index 2000 on a one-line memo: the lines grow to 2001, with empty ones in between.
    ApplyText(form.get(), "<R><mmoNote Lines_2000=\"last\"/></R>");
    ASSERT_EQ(memo->Lines()->Count(), 2001);
    EXPECT_EQ(memo->Lines()->Strings(0), "first");
    EXPECT_EQ(memo->Lines()->Strings(1), "");
    EXPECT_EQ(memo->Lines()->Strings(2000), "last");
    EXPECT_LE(changes.Count, 2) << "the text was rebuilt for each added line";

    // The largest index a file may name; one more sets nothing, on a memo or a string list.
    const struct {
        const char* attribute;
        bool taken;  // the list holds the line afterwards; else it is as it was
    } cases[] = {
        {"Lines_32767", true},
        {"Lines_32768", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attribute);
        std::unique_ptr<TfrmLangBase> fresh(ui::Create<TfrmLangBase>(nullptr));
        auto* note = new ui::TMemo(fresh.get());
        note->SetName("mmoNote");
        auto* list = new TLangList(fresh.get());
        list->SetName("lstKinds");
        // The memo's starting count is read rather than assumed, so the rejected case is checked
        // against whatever the memo held before.
        const int memoLines = note->Lines()->Count();
        // Replaces the first five characters, "Lines", so Lines_32767 becomes Items_32767 and the
        // same index is tried on the string list.
        const std::string items = std::string(c.attribute).replace(0, 5, "Items");
        ApplyText(fresh.get(),
                  std::string("<R><mmoNote ") + c.attribute + "=\"x\"/><lstKinds " + items + "=\"x\"/></R>");
        // Index 32767 gives 32768 lines on both controls; 32768 leaves both untouched.
        EXPECT_EQ(note->Lines()->Count(), c.taken ? 32768 : memoLines);
        EXPECT_EQ(list->Items()->Count(), c.taken ? 32768 : 0);
        if (c.taken) {
            EXPECT_EQ(note->Lines()->Strings(32767), "x");
        }
    }
}

TEST_F(LanguageFiles, AStoredActiveControllerOpensWhateverTheOrderOfItsProperties) {
    // The file has to exist, since activation looks for it; an empty root is enough.
    Lng("TfrmLangBase", "<R/>");
    const std::string active = "    Active = True\n";
    const std::string package = "    LangPackageName = 'TfrmLangBase'\n";
    for (const bool activeFirst : {true, false}) {
        SCOPED_TRACE(activeFirst ? "Active first" : "Active last");
        // A plain TForm holding one controller, with Active and LangPackageName in the order under
        // test.
        const std::string text = "object frmStored: TForm\n  object LangController: TVxLangController\n" +
                                 (activeFirst ? active + package : package + active) + "  end\nend\n";
        const ui::TDfmObject definition = ui::ParseFormDefinition(text, "stored.dfm");
        // The window's class is TForm, so the package can only come from the stored property.
        std::unique_ptr<ui::TForm> form(new ui::TForm(nullptr));
        ui::ReadComponentDefinitions(form.get(), {&definition}, {"stored.dfm"});
        auto* controller = dynamic_cast<TVxLangController*>(form->FindComponent("LangController"));
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->LangFileName(), kChs + "TfrmLangBase.Lng");
        EXPECT_TRUE(controller->Active());
    }
}

TEST_F(LanguageFiles, ExcludedComponentsKeepTheirTextsButNotTheirOwnedOnes) {
    Lng("TfrmLangBase", "<R><pnlBox Caption=\"new box\"/><lblInner Caption=\"new inner\"/></R>");
    std::unique_ptr<TfrmLangBase> form(ui::Create<TfrmLangBase>(nullptr));
    ui::TStringList exclude;
    // Written in upper case with padding, yet pnlBox is expected to be excluded, so names are
    // compared without case or spaces.
    exclude.Add(" PNLBOX ");
    form->controller->SetExcludeControls(&exclude);
    ApplyLanguage(form.get(), form->controller, false);
    EXPECT_EQ(form->pnlBox->Caption(), "box");
    // lblInner is owned by the excluded panel but is not excluded itself, so it takes the new
    // text.
    EXPECT_EQ(form->lblInner->Caption(), "new inner");
}

TEST_F(LanguageFiles, ActivationFailuresRaise) {
    std::unique_ptr<TfrmLangBase> form(ui::Create<TfrmLangBase>(nullptr));
    TVxLangController* c = form->controller;
    try {
        // Asking an inactive controller for its reader raises.
        c->GetLangReader();
        FAIL();
    } catch (const LanguageControllerError& e) {
        EXPECT_STREQ(e.what(), "No active LanguageController!");
    }
    try {
        // Activating before any package, file or text is given raises the missing-file error.
        c->SetActive(true);
        FAIL();
    } catch (const LanguageControllerError& e) {
        EXPECT_STREQ(e.what(), "Cannot Find File !");
    }
    // lblA is left unclosed, so the file does not parse; the error text is expected to mention a
    // mismatch and to carry its own class name.
    Lng("TfrmLangBase", "<R><lblA Caption=\"x\"></R>");
    c->SetLangPackageName("TfrmLangBase");
    try {
        c->SetActive(true);
        FAIL();
    } catch (const LanguageControllerError& e) {
        EXPECT_NE(std::string(e.what()).find("mismatch"), std::string::npos) << e.what();
        EXPECT_EQ(e.ClassName(), std::string("LanguageControllerError"));
    }
    // A failed activation leaves the controller inactive, and ApplyLanguage passes the same error
    // on.
    EXPECT_FALSE(c->Active());
    EXPECT_THROW(ApplyLanguage(form.get(), c, true), LanguageControllerError);
}

TEST_F(LanguageFiles, ChangingTheFileOrTheTextDeactivates) {
    Lng("TfrmLangBase", "<R/>");
    std::unique_ptr<TfrmLangBase> form(ui::Create<TfrmLangBase>(nullptr));
    TVxLangController* c = form->controller;
    // Setting the package name derives the file name in the language folder.
    c->SetLangPackageName("TfrmLangBase");
    EXPECT_EQ(c->LangFileName(), kChs + "TfrmLangBase.Lng");
    c->SetActive(true);
    EXPECT_TRUE(c->Active());
    // Adding text deactivates and clears the file name. Text and file exclude each other: setting
    // a file later empties the text.
    c->LangText()->Add("<R/>");
    EXPECT_FALSE(c->Active());
    EXPECT_EQ(c->LangFileName(), "");
    // The text alone is enough to activate.
    c->SetActive(true);
    EXPECT_TRUE(c->Active());
    c->SetLangFileName(kChs + "TfrmLangBase.Lng");
    EXPECT_FALSE(c->Active());
    EXPECT_EQ(c->LangText()->Count(), 0);
}

TEST_F(LanguageFiles, MessagesFallBackToTheDefault) {
    // Only an element's Msg attribute is a message; sNoMsg has Text but no Msg.
    Lng("TfrmLangBase", "<R><sSaved Msg=\"saved\"/><sNoMsg Text=\"t\"/></R>");
    EXPECT_EQ(GetMessage(dtClient, "TfrmLangBase", "sSaved", "default"), "saved");
    EXPECT_EQ(GetMessage(dtClient, "TfrmLangBase", "sNoMsg", "default"), "default");
    EXPECT_EQ(GetMessage(dtClient, "TfrmLangBase", "sMissing", "default"), "default");
    EXPECT_EQ(GetMessage(dtClient, "TfrmNone", "sSaved", "default"), "default");
    // A file that does not parse also gives the default instead of raising, unlike SetActive.
    Lng("TfrmBroken", "<R>");
    EXPECT_EQ(GetMessage(dtClient, "TfrmBroken", "sSaved", "default"), "default");
}

TEST_F(LanguageFiles, ACodePageWithoutLanguageLooksInTheCurrentFolder) {
    // Code page 1252 is expected to give an empty language folder.
    Profile("1252");
    EXPECT_EQ(LanguageFolder(dtClient), "");
    machine_.WriteFile("C:\\TfrmLangBase.Lng", "<R><sKey Msg=\"here\"/></R>");
    EXPECT_EQ(GetMessage(dtClient, "TfrmLangBase", "sKey", "default"), "here");
}

TEST(LangCommon, SetsPropertiesFromText) {
    ui::TLabel label(nullptr);
    // Values are trimmed. A path fails on an unknown property or sub-property, on a value that
    // does not convert (abc for Left), or on a dotted step below a property that is not an object
    // (Caption.Name).
    const struct {
        const char* path;
        const char* value;
        bool ok;
    } cases[] = {
        {"Caption", "text", true},          {"Font.Size", "12", true},    {"Font.Color", "clBlue", true},
        {"Font.Style", " [fsBold] ", true}, {"Visible", " False ", true}, {"Nope", "x", false},
        {"Font.Nope", "x", false},          {"Left", "abc", false},       {"Caption.Name", "x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SetPropValueIncludeSub(&label, c.path, c.value), c.ok) << c.path;
    // A failing path leaves earlier values in place: Caption keeps "text" after Caption.Name
    // fails.
    EXPECT_EQ(label.Caption(), "text");
    EXPECT_EQ(label.Font()->Size(), 12);
    EXPECT_EQ(label.Font()->Color(), ui::clBlue);
    EXPECT_TRUE(label.Font()->Style().Contains(ui::fsBold));
    EXPECT_FALSE(label.Visible());
}

}  // namespace
