// User-defined conditions of the Traditional edition: the side panel of the condition window and
// its save dialog, driven as the user drives them, against the work center's counter operations
// on the demo company. The program texts are Big5 (code page 950) as the edition's start-up sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ConditionFixture.h"
#include "UserDefUser.h"
#include "condition/UserDefOptCF.h"
#include "controls/BtChkBox.h"
#include "controls/VxRadioGroup.h"
#include "platform/BuildEdition.h"
#include "platform/CodePage.h"
#include "platform/ProgramText.h"
#include "platform/SysUtils.h"
#include "suite/workcenter/WorkCenter.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/Grids.h"
#include "ui/ListView.h"
#include "ui/Menus.h"
#include "ui/Spin.h"
#include "ui/StdCtrls.h"

// The user-defined conditions exist only in the Traditional edition, so a build of any other
// edition stops here.
static_assert(kBuildEdition == beTraditional, "user-defined conditions belong to the Traditional edition");

using plat::Variant;
using suitetest::Arr;

namespace {

// The Traditional edition's program code page for the whole program.
class TraditionalProgramTexts : public ::testing::Environment {
  public:
    // The code page is set once, before any test runs, so every program text compared below is
    // Big5 like the strings built by Big5().
    void SetUp() override { plat::SetProgramCodePage(950); }
};
// gtest takes ownership of the environment; the pointer is kept only so that registration happens
// during static initialisation.
const auto* const kTraditional = ::testing::AddGlobalTestEnvironment(new TraditionalProgramTexts);

// Converts a UTF-8 literal to code-page 950 bytes, so expectations compare byte for byte with what
// the window shows and the dialogs say.
std::string Big5(std::string_view utf8) {
    return plat::Utf8ToCodePage(950, utf8);
}

class UserDefTest : public conditiontest::ConditionTest {
  protected:
    // A Traditional user's machine: Big5 Windows and screen, on the GB2312 data of demo company 01,
    // so that every text the panel sends or receives goes through the work center's conversion.
    UserDefTest() : ConditionTest(conditiontest::ClientCodePages{950, "950", "936"}) {
        window_->CompanyID = "01";
        window_->UserRightsGroup = "000000";  // DS, as the user rights name him
        // The window is shown before any test, so clicks and menu choices reach its controls.
        Show();
    }

    // The list rows as [code, name, shared, owner].
    std::vector<std::vector<std::string>> Listed() const {
        std::vector<std::vector<std::string>> rows;
        // Each row is the item caption (the code) followed by its sub-items in order: name, shared
        // flag, owner.
        ui::TListItems* items = window_->USERLV01->Items();
        for (int i = 0; i < items->Count(); ++i) {
            ui::TListItem* item = items->Item(i);
            std::vector<std::string> row{item->Caption()};
            for (int j = 0; j < item->SubItems()->Count(); ++j)
                row.push_back(item->SubItems()->Strings(j));
            rows.push_back(row);
        }
        return rows;
    }
    void ShowPanel() { ui::ClickControl(*window_, "USERBTN01"); }
    void Save(const std::string& code, const std::string& name, bool shared = false) {
        // The entry is queued before the click, because the click opens the save dialog that the
        // driver fills from it.
        driver_.Entries.push_back({code, name, shared});
        ui::ClickControl(*window_, "USERF201");
    }
    void Apply(const std::string& code) {
        // Apply and Delete first select the list item by its code, then choose the popup item (N1
        // applies, N2 deletes).
        ui::SelectListItem(*window_, "USERLV01", code);
        ui::ChooseMenuItem(*window_, "N1");
    }
    void Delete(const std::string& code) {
        ui::SelectListItem(*window_, "USERLV01", code);
        ui::ChooseMenuItem(*window_, "N2");
    }
    // A condition stored at the server as another caller stores it.
    void Store(const std::string& owner, const std::string& code, Variant rows, const char* shared = "N") {
        // Goes straight to the counter service, bypassing the window: company, owner, code, name
        // "n", program "GLTB07", rows and shared flag, then company and database.
        Variant counter = window_->WorkCenter.Call("Com_Counter");
        counter.Call("GetCounter", "INSERTUSERDEFOPTION",
                     Arr({"01", owner, code, "n", "GLTB07", rows, shared}), Arr({"01", "KRVDEMO01"}));
    }
    // Logs the window in as another user of the demo company.
    void LoginAs(const std::string& user, const std::string& rightsGroup) {
        window_->UserID = user;
        window_->UserRightsGroup = rightsGroup;
        // A new work center for the new user, and a cleared counter service, so the window has to
        // create its counter service again against that user.
        window_->WorkCenter = Variant(suite::CreateWorkCenter({user, "01", "KRVDEMO01"}, picker_));
        window_->CounterService = Variant();
    }

    // Fills and answers the panel's dialogs from Entries and Answers, and records the texts they
    // showed in Texts.
    testsupport::TUserDefUser driver_;
};

TEST_F(UserDefTest, PanelShowsTheServersEntriesAndCreatesTheCounterServiceOnDemand) {
    Store("DS", "U01", Arr({}));
    Store("A001", "U02", Arr({}), "Y");
    window_->CounterService = Variant();  // as the Traditional window prepares its services
    const int width = window_->Width();
    ShowPanel();
    EXPECT_TRUE(window_->USERPAN03->Visible());
    EXPECT_FALSE(window_->USERBTN01->Visible());
    EXPECT_TRUE(window_->USERBTN02->Visible());
    // Showing the panel widens the window by 188 pixels; hiding it restores the width captured
    // before.
    EXPECT_EQ(window_->Width(), width + 188);
    // Entries of other users are listed too, shared or not, each with the flag and owner they were
    // stored with.
    EXPECT_EQ(Listed(),
              (std::vector<std::vector<std::string>>{{"U01", "n", "N", "DS"}, {"U02", "n", "Y", "A001"}}));
    ui::ClickControl(*window_, "USERBTN02");
    EXPECT_FALSE(window_->USERPAN03->Visible());
    EXPECT_EQ(window_->Width(), width);
}

TEST_F(UserDefTest, SavedConditionIsListedClearedAndAppliedBack) {
    ShowPanel();
    window_->sp01->BeginEdit()->SetText("1001");
    window_->sp01->FinalEdit()->SetText("1122");
    for (const char* code : {"RMB", "USD", "HKD"})
        window_->sp02->ListView()->AddItem({code, code});
    window_->edName05->SetText(Big5("王小明"));
    Save("U01", Big5("功四條件"));
    EXPECT_EQ(Listed(), (std::vector<std::vector<std::string>>{{"U01", Big5("功四條件"), "N", "DS"}}));
    // The server keeps database text: the name and the value in GB2312.
    Variant counter = window_->WorkCenter.Call("Com_Counter");
    // Mode "1" lists the entries. Row 0 holds the count, as in the date test below, so list[1][1]
    // is the first entry's name.
    const Variant list = counter.Call("GetCounter", "GETUSERDEFOPTION", Arr({"1", "01", "DS", "GLTB07"}),
                                      Arr({"01", "KRVDEMO01"}));
    // The Big5 name went through the work center's conversion and is stored as the simplified
    // characters in GB2312.
    EXPECT_EQ(plat::VarToStr(list[1][1]), plat::Utf8ToCodePage(936, "功四条件"));

    // USERF2004 clears the conditions; the saved entry must not depend on the window still holding
    // the values.
    ui::ClickControl(*window_, "USERF2004");
    EXPECT_EQ(window_->sp01->BeginEdit()->Text(), "");
    EXPECT_EQ(window_->sp02->Items()->Count(), 0);
    EXPECT_EQ(window_->edName05->Text(), "");

    Apply("U01");
    EXPECT_EQ(window_->sp01->BeginEdit()->Text(), "1001");
    EXPECT_EQ(window_->sp01->FinalEdit()->Text(), "1122");
    ASSERT_EQ(window_->sp02->Items()->Count(), 3);
    EXPECT_EQ(window_->edName05->Text(), Big5("王小明"));
    // The message after << is only built when the check fails, that is when Texts is not empty, so
    // front() is then valid.
    EXPECT_TRUE(driver_.Texts.empty()) << driver_.Texts.front();
}

// The limits checked are 20 bytes for a code and 30 for a name. Punctuation and Big5 multi-byte
// text are kept as given. Empty, blank or over-long input is refused with exactly one message and
// leaves the list unchanged.
TEST_F(UserDefTest, CodesAndNamesKeepTheirBytesOrAreRefused) {
    const struct {
        std::string code, name;
        bool saved;
    } cases[] = {
        {std::string(20, 'C'), std::string(30, 'n'), true},
        {"A~B;C'D\"E", Big5("功|四\\"), true},
        {Big5("功四"), Big5("許功蓋"), true},
        {std::string(21, 'C'), "n", false},
        {"C", std::string(31, 'n'), false},
        {"", "n", false},
        {"   ", "n", false},
        {"C2", "", false},
    };
    ShowPanel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code + "/" + c.name);
        // The list is compared before and after each save, so a refusal must leave every row
        // untouched.
        const auto before = Listed();
        driver_.Texts.clear();
        Save(c.code, c.name);
        const auto after = Listed();
        if (c.saved) {
            ASSERT_EQ(after.size(), before.size() + 1);
            EXPECT_EQ(after.back(), (std::vector<std::string>{c.code, c.name, "N", "DS"}));
            EXPECT_TRUE(driver_.Texts.empty());
        } else {
            EXPECT_EQ(after, before);
            EXPECT_EQ(driver_.Texts.size(), 1u);
        }
    }
    // What was listed is what the server keeps (the server lists by code).
    auto listed = Listed();
    // Hiding the panel, clearing the list and showing it again makes the panel re-read the server.
    // Sorting both sides makes the comparison independent of the server's order by code.
    ui::ClickControl(*window_, "USERBTN02");
    window_->USERLV01->Items()->Clear();
    ShowPanel();
    auto relisted = Listed();
    std::sort(listed.begin(), listed.end());
    std::sort(relisted.begin(), relisted.end());
    EXPECT_EQ(relisted, listed);
}

TEST_F(UserDefTest, DialogRefusesAnEmptyCodeOrNameWithItsMessage) {
    ShowPanel();
    Save("", "n");
    // A name of one space is refused just like an empty code, each with its own message.
    Save("C", " ");
    ASSERT_EQ(driver_.Texts.size(), 2u);
    EXPECT_EQ(driver_.Texts[0], Big5("[自訂代號] 欄位不可空白 !"));
    EXPECT_EQ(driver_.Texts[1], Big5("[自訂名稱] 欄位不可空白 !"));
    EXPECT_TRUE(Listed().empty());
}

TEST_F(UserDefTest, SavingAnOwnCodeAgainAsksAndUpdatesTheListedEntry) {
    ShowPanel();
    Save("U01", "first");
    // "No" to the overwrite question keeps the first entry; "Yes" replaces both the name and the
    // shared flag.
    driver_.Answers = {"No"};
    Save("U01", "second", true);
    EXPECT_EQ(Listed(), (std::vector<std::vector<std::string>>{{"U01", "first", "N", "DS"}}));
    driver_.Answers = {"Yes"};
    Save("U01", "third", true);
    EXPECT_EQ(Listed(), (std::vector<std::vector<std::string>>{{"U01", "third", "Y", "DS"}}));
    ASSERT_EQ(driver_.Texts.size(), 2u);
    // Texts[0] is the same question asked for the refused save; Texts[1] comes from the accepted
    // one.
    EXPECT_EQ(driver_.Texts[1], Big5("此條件代號:[U01]已存在，是否覆蓋? "));
    // The dialog offers a new-entry item first, then the codes already saved.
    EXPECT_EQ(driver_.Offered, (std::vector<std::string>{Big5("[新增]"), "U01"}));
}

TEST_F(UserDefTest, StoredRowsAreAppliedAsFarAsTheyFitTheWindow) {
    // Stored rows are [component name, value, style, extra]. "edGone" names no control on the
    // window and is passed over without a message.
    Store("DS", "U01",
          Arr({Arr({"edGone", "x", "", ""}), Arr({"sp01", "1001", "sp_Range", ""}),
               Arr({"sp02", Arr({Arr({"RMB", "a"}), Arr({"USD"}), Arr({"HKD", "c"})}), "sp_Discrete", ""}),
               Arr({"edName05", "B", "", ""})}));
    ShowPanel();
    // The range row carries only a start value, so applying it empties the end field that was set
    // to 9999 here.
    window_->sp01->FinalEdit()->SetText("9999");
    Apply("U01");
    EXPECT_EQ(window_->sp01->BeginEdit()->Text(), "1001");
    EXPECT_EQ(window_->sp01->FinalEdit()->Text(), "");
    // The discrete list keeps entries that have two texts; [USD] has one, so two of the three come
    // back.
    ASSERT_EQ(window_->sp02->Items()->Count(), 2);  // the row with one text is skipped
    EXPECT_EQ(window_->sp02->Items()->Item(0)->Caption(), "RMB");
    EXPECT_EQ(window_->sp02->Items()->Item(1)->Caption(), "HKD");
    EXPECT_EQ(window_->edName05->Text(), "B");
    EXPECT_TRUE(driver_.Texts.empty());
}

TEST_F(UserDefTest, DateFieldsAreStoredAsEightDigitDatesAndShownInTheWindowsDateKind) {
    // The window shows dates with "/" as separator, as the entered and reapplied text "2024/03/05"
    // shows.
    SetDateFormat(1, "/");
    ShowPanel();
    window_->edDate03->SetText("2024/03/05");
    Save("U01", "n");
    window_->edDate03->SetText("");
    Variant counter = window_->WorkCenter.Call("Com_Counter");
    const Variant rows = counter.Call("GetCounter", "GETUSERDEFOPTION",
                                      Arr({"2", "01", "DS", "GLTB07", "U01"}), Arr({"01", "KRVDEMO01"}));
    bool found = false;
    // Mode "2" returns the rows of one entry: row 0 holds their count and rows 1..count are [name,
    // value, ...].
    for (int i = 1; i <= rows[0].AsInteger(); ++i)
        if (plat::VarToStr(rows[i][0]) == "edDate03") {
            found = true;
            EXPECT_EQ(plat::VarToStr(rows[i][1]), "20240305");
        }
    EXPECT_TRUE(found);
    Apply("U01");
    // The stored "20240305" is shown again in the window's date kind.
    EXPECT_EQ(window_->edDate03->Text(), "2024/03/05");
}

TEST_F(UserDefTest, DeletingIsForTheOwnerOrASuperUser) {
    Store("A001", "U01", Arr({}), "Y");
    Store("A002", "U02", Arr({}), "N");
    // Rights group "002000" is not a super user's, unlike "000000" given to DS.
    LoginAs("A002", "002000");
    ShowPanel();
    ASSERT_EQ(Listed().size(), 2u);

    Delete("U01");  // another user's, no super-user rights
    ASSERT_EQ(driver_.Texts.size(), 1u);
    // The refusal leaves both entries listed.
    EXPECT_EQ(driver_.Texts[0], Big5("非此自定條件擁有者OR超級使用者，\r無法刪除此筆自訂資料!"));
    EXPECT_EQ(Listed().size(), 2u);

    // The single "No" cancels the first delete. With no answer queued, the second confirmation
    // goes through, hence three texts: refusal and two questions.
    driver_.Answers = {"No"};
    Delete("U02");
    EXPECT_EQ(Listed().size(), 2u);
    Delete("U02");
    ASSERT_EQ(driver_.Texts.size(), 3u);
    EXPECT_EQ(driver_.Texts[2], Big5("確定要刪除此筆條件設定？"));
    EXPECT_EQ(Listed(), (std::vector<std::vector<std::string>>{{"U01", "n", "Y", "A001"}}));

    // A super user deletes another user's condition.
    LoginAs("DS", "000000");
    Delete("U01");
    EXPECT_TRUE(Listed().empty());
    ui::ClickControl(*window_, "USERBTN02");
    // Reopening the panel re-reads the server, proving the delete reached it and not just the
    // list.
    ShowPanel();
    EXPECT_TRUE(Listed().empty());
}

TEST_F(UserDefTest, SharedBoxIsForSuperUsersOnly) {
    const struct {
        const char* user;
        const char* group;
        bool enabled;
    } cases[] = {{"A002", "002000", false}, {"DS", "000000", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        LoginAs(c.user, c.group);
        ShowPanel();
        Save(std::string("S") + c.user, "n");
        // The driver records whether the save dialog's shared box was enabled; only the super-user
        // group "000000" gets it.
        EXPECT_EQ(driver_.SharedEnabled, c.enabled);
        // The panel is hidden after each user, so the next ShowPanel re-reads the list for the new
        // login.
        ui::ClickControl(*window_, "USERBTN02");
    }
}

TEST_F(UserDefTest, RaisingCounterOperationShowsTheErrorAndKeepsTheList) {
    Store("DS", "U01", Arr({Arr({"edName05", "B", "", ""})}));
    ShowPanel();
    const auto listed = Listed();
    // With company 99 every counter operation raises, so each case below must fail without
    // touching the list.
    window_->CompanyID = "99";  // the server refuses a company the database does not hold
    const std::function<void()> operations[] = {
        [&] { Save("U02", "n"); },
        [&] { Apply("U01"); },
        [&] { Delete("U01"); },
        [&] {
            ui::ClickControl(*window_, "USERBTN02");
            ShowPanel();
        },
    };
    // The dialog log is cleared before each operation, so back() is the message of that operation.
    // The error must be of kind mtError.
    for (size_t i = 0; i < std::size(operations); ++i) {
        SCOPED_TRACE(i);
        ui::ClearDialogLog();
        driver_.Texts.clear();
        operations[i]();
        EXPECT_EQ(Listed(), listed);
        ASSERT_FALSE(ui::DialogLog().empty());
        EXPECT_EQ(ui::DialogLog().back().Kind, ui::mtError);
    }
    // The failed apply must not have written the stored "B" into the edit.
    EXPECT_EQ(window_->edName05->Text(), "");
}

TEST_F(UserDefTest, ClearingLeavesCheckBoxesAsTheyWere) {
    auto* box = ui::Create<ui::TCheckBox>(window_);
    box->SetName("chkKeep");
    box->SetParent(window_->tsOption1);
    box->SetChecked(true);
    window_->edName05->SetText("x");
    ShowPanel();
    // Clearing empties edits but must not uncheck check boxes.
    ui::ClickControl(*window_, "USERF2004");
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(window_->edName05->Text(), "");
}

TEST_F(UserDefTest, EveryControlKindComesBackAsItWasSaved) {
    // Each kind: made on the first page (or inside a group box there), given a value, then changed;
    // applying the saved condition must bring the first value back.
    struct TKind {
        const char* name;
        std::function<ui::TControl*(ui::TWinControl* parent)> make;
        std::function<void(ui::TControl*)> set, change;
        std::function<std::string(ui::TControl*)> read;
    };
    // Controls are named because saved rows are keyed by component name; the name must be set for
    // the control to come back.
    const auto place = [this](ui::TControl* control, const char* name, ui::TWinControl* parent) {
        control->SetName(name);
        control->SetParent(parent);
        return control;
    };
    const TKind kinds[] = {
        {"rgKind",
         [&](ui::TWinControl* p) {
             auto* g = ui::Create<TVxRadioGroup>(window_);
             for (const char* item : {"a", "b", "c"})
                 g->Items()->Add(item);
             return place(g, "rgKind", p);
         },
         [](ui::TControl* c) { static_cast<TVxRadioGroup*>(c)->SetItemIndex(2); },
         [](ui::TControl* c) { static_cast<TVxRadioGroup*>(c)->SetItemIndex(0); },
         [](ui::TControl* c) { return std::to_string(static_cast<TVxRadioGroup*>(c)->ItemIndex()); }},
        {"seKind", [&](ui::TWinControl* p) { return place(ui::Create<ui::TSpinEdit>(window_), "seKind", p); },
         [](ui::TControl* c) { static_cast<ui::TSpinEdit*>(c)->SetValue(7); },
         [](ui::TControl* c) { static_cast<ui::TSpinEdit*>(c)->SetValue(3); },
         [](ui::TControl* c) { return std::to_string(static_cast<ui::TSpinEdit*>(c)->Value()); }},
        {"cboIndex",
         [&](ui::TWinControl* p) {
             auto* b = ui::Create<ui::TComboBox>(window_);
             place(b, "cboIndex", p);
             for (const char* item : {"x", "y", "z"})
                 b->Items()->Add(item);
             return static_cast<ui::TControl*>(b);
         },
         [](ui::TControl* c) { static_cast<ui::TComboBox*>(c)->SetItemIndex(1); },
         [](ui::TControl* c) { static_cast<ui::TComboBox*>(c)->SetItemIndex(2); },
         [](ui::TControl* c) { return static_cast<ui::TComboBox*>(c)->Text(); }},
        {"cboText",
         [&](ui::TWinControl* p) {
             auto* b = ui::Create<ui::TComboBox>(window_);
             place(b, "cboText", p);
             b->Items()->Add("x");
             return static_cast<ui::TControl*>(b);
         },
         [](ui::TControl* c) { static_cast<ui::TComboBox*>(c)->SetText("free;text"); },
         [](ui::TControl* c) { static_cast<ui::TComboBox*>(c)->SetItemIndex(0); },
         [](ui::TControl* c) { return static_cast<ui::TComboBox*>(c)->Text(); }},
        {"chkGlyph",
         [&](ui::TWinControl* p) { return place(ui::Create<TBitCheckBox>(window_), "chkGlyph", p); },
         [](ui::TControl* c) { static_cast<TBitCheckBox*>(c)->SetChecked(true); },
         [](ui::TControl* c) { static_cast<TBitCheckBox*>(c)->SetChecked(false); },
         [](ui::TControl* c) { return std::string(static_cast<TBitCheckBox*>(c)->Checked() ? "Y" : "N"); }},
        {"rbKind",
         [&](ui::TWinControl* p) { return place(ui::Create<ui::TRadioButton>(window_), "rbKind", p); },
         [](ui::TControl* c) { static_cast<ui::TRadioButton*>(c)->SetChecked(true); },
         [](ui::TControl* c) { static_cast<ui::TRadioButton*>(c)->SetChecked(false); },
         [](ui::TControl* c) {
             return std::string(static_cast<ui::TRadioButton*>(c)->Checked() ? "Y" : "N");
         }},
        {"sgKind",
         [&](ui::TWinControl* p) {
             auto* g = ui::Create<ui::TStringGrid>(window_);
             place(g, "sgKind", p);
             g->SetColCount(2);
             g->SetRowCount(3);
             return static_cast<ui::TControl*>(g);
         },
         [](ui::TControl* c) {
             // A Big5 cell checks that grid text keeps its bytes through the conversion to the
             // server and back.
             static_cast<ui::TStringGrid*>(c)->SetCells(1, 1, Big5("功四"));
             static_cast<ui::TStringGrid*>(c)->SetCells(1, 2, "b");
         },
         [](ui::TControl* c) {
             static_cast<ui::TStringGrid*>(c)->SetCells(1, 1, "");
             static_cast<ui::TStringGrid*>(c)->SetCells(1, 2, "");
         },
         [](ui::TControl* c) {
             auto* g = static_cast<ui::TStringGrid*>(c);
             return g->Cells(1, 1) + "|" + g->Cells(1, 2);
         }},
        {"edInGroup",
         [&](ui::TWinControl* p) {
             // The edit sits inside a group box, so saving and applying must reach controls nested
             // below the page.
             auto* box = ui::Create<ui::TGroupBox>(window_);
             place(box, "gbKind", p);
             return place(ui::Create<ui::TEdit>(window_), "edInGroup", box);
         },
         [](ui::TControl* c) { static_cast<ui::TEdit*>(c)->SetText("inner"); },
         [](ui::TControl* c) { static_cast<ui::TEdit*>(c)->SetText(""); },
         [](ui::TControl* c) { return static_cast<ui::TEdit*>(c)->Text(); }},
        {"spChoice",
         [&](ui::TWinControl* p) {
             auto* panel = ui::Create<TSelectPanel>(window_);
             place(panel, "spChoice", p);
             // The user-choice style adds a choice flag that is saved alongside the begin and end
             // texts.
             panel->SetStyle(sp_UserChoice);
             return static_cast<ui::TControl*>(panel);
         },
         [](ui::TControl* c) {
             auto* panel = static_cast<TSelectPanel*>(c);
             panel->SetUserChoice(true);
             panel->BeginEdit()->SetText("A");
             panel->FinalEdit()->SetText("B");
         },
         [](ui::TControl* c) {
             auto* panel = static_cast<TSelectPanel*>(c);
             panel->BeginEdit()->SetText("");
             panel->SetUserChoice(false);
         },
         [](ui::TControl* c) {
             auto* panel = static_cast<TSelectPanel*>(c);
             return std::string(panel->UserChoice() ? "Y" : "N") + panel->BeginEdit()->Text() + "~" +
                    panel->FinalEdit()->Text();
         }},
    };
    std::vector<ui::TControl*> controls;
    for (const TKind& kind : kinds)
        controls.push_back(kind.make(window_->tsOption1));
    std::vector<std::string> saved;
    for (size_t i = 0; i < std::size(kinds); ++i) {
        kinds[i].set(controls[i]);
        // The value is read back after setting it, so the expectation is what the control really
        // holds.
        saved.push_back(kinds[i].read(controls[i]));
    }
    ShowPanel();
    Save("U01", "n");
    for (size_t i = 0; i < std::size(kinds); ++i) {
        kinds[i].change(controls[i]);
        // Each change must really differ from the saved value, or the apply below would prove
        // nothing for that kind.
        ASSERT_NE(kinds[i].read(controls[i]), saved[i]) << kinds[i].name;
    }
    Apply("U01");
    for (size_t i = 0; i < std::size(kinds); ++i)
        EXPECT_EQ(kinds[i].read(controls[i]), saved[i]) << kinds[i].name;
    EXPECT_TRUE(driver_.Texts.empty());
}

}  // namespace
