// Condition schemes as the user keeps them: saved through the scheme dialog (name, date rules,
// replace question), listed, opened, renamed in place and deleted, against the application server
// in process and the server program over TCP; stored values checked line by line; bad names, bad
// stored values, refusals and a server that goes away.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>

#include "OptionsFixture.h"
#include "condition/GeneConditionCF.h"
#include "controls/VxSpin.h"
#include "platform/CodePage.h"
#include "platform/Dispatch.h"
#include "platform/ProgramText.h"
#include "platform/SysUtils.h"
#include "suite/ServerProcess.h"
#include "support/SchemeSteps.h"
#include "ui/Buttons.h"
#include "ui/ComCtrls.h"
#include "ui/DB.h"
#include "ui/DBClient.h"
#include "ui/ListView.h"
#include "ui/Mask.h"
#include "ui/Menus.h"
#include "ui/ScriptedDriver.h"
#include "ui/ToolWin.h"
#include "ui/UIDriver.h"

namespace {

using namespace plat::literals;
using optionstest::OptionsTest;
using plat::Variant;

const std::string k3(1, '\x03');
const std::string k1(1, '\x01');
const std::string k4(1, '\x04');

// The control list of the tests' window.
const char* const kControls =
    "sp01.style;edDate02.text;meYm03.text;ed04.text;chk05.checked;cbo06.itemindex;rg07.itemindex;"
    "sp08.style;bchk09.checked;";

class Schemes : public OptionsTest, protected testsupport::TSchemeSteps {
  protected:
    explicit Schemes(const testsupport::SuiteProfile& profile = {}) : OptionsTest(profile) {}

    // The user fills every control of the window with the values of the round trip.
    void FillEveryControl() {
        window_->chk05->SetChecked(true);
        window_->cbo06->SetItemIndex(2);
        window_->rg07->SetItemIndex(1);
        window_->sp08->ListView()->AddItem({"1001", "现金"_pt});
        window_->sp08->ListView()->AddItem({"1002", "银行存款"_pt});
        window_->bchk09->SetChecked(true);
        window_->mm10->SetText("note");
    }
    // The values text of those values, line by line.
    static std::vector<std::string> EveryControlLines() {
        return {"sp_Range" + k3 + "20240101" + k3 + "20240131",
                "20240131",
                "202401",
                "DS",
                "True",
                "2",
                "1",
                "sp_Discrete" + k3 + "1001" + k1 + "现金"_pt + k4 + "1002" + k1 + "银行存款"_pt + k4,
                "True"};
    }
    // Other values in every control.
    void ChangeEveryControl() {
        window_->sp01->BeginEdit()->SetText("2023/02/02");
        window_->sp01->FinalEdit()->SetText("2023/02/03");
        window_->edDate02->SetText("2023/03/03");
        window_->meYm03->SetText("2023/04");
        window_->ed04->SetText("XX");
        window_->chk05->SetChecked(false);
        window_->cbo06->SetItemIndex(0);
        window_->rg07->SetItemIndex(2);
        window_->sp08->ListView()->Clear();
        window_->bchk09->SetChecked(false);
    }
    void ExpectEveryControlRestored() {
        EXPECT_EQ(window_->sp01->BeginEdit()->Text(), "2024/01/01");
        EXPECT_EQ(window_->sp01->FinalEdit()->Text(), "2024/01/31");
        EXPECT_EQ(window_->edDate02->Text(), "2024/01/31");
        EXPECT_EQ(window_->meYm03->Text(), "2024/01");
        EXPECT_EQ(window_->ed04->Text(), "DS");
        EXPECT_TRUE(window_->chk05->Checked());
        EXPECT_EQ(window_->cbo06->ItemIndex(), 2);
        EXPECT_EQ(window_->rg07->ItemIndex(), 1);
        EXPECT_EQ(window_->sp08->GetSaveValue(), EveryControlLines()[7]);
        EXPECT_TRUE(window_->bchk09->Checked());
    }

    // Message-box texts shown so far, without the spaces the boxes add after the text.
    static std::vector<std::string> Shown() {
        std::vector<std::string> texts;
        for (const auto& record : ui::DialogLog())
            texts.push_back(plat::TrimRight(record.Text));
        return texts;
    }
    // The stored schemes of a user and program, [name, values lines], as the server delivers them;
    // every one with the window's control list.
    std::vector<std::pair<std::string, std::vector<std::string>>> Stored(
        const std::string& user = "DS", const std::string& program = "GLTB07") {
        std::vector<std::pair<std::string, std::vector<std::string>>> rows;
        for (const testsupport::TStoredScheme& scheme : StoredSchemes(user, program)) {
            EXPECT_EQ(scheme.Controls, kControls);
            rows.emplace_back(scheme.Name, scheme.Lines);
        }
        return rows;
    }
    // A scheme stored directly on the server, as another window of another time stored it.
    void StoreRaw(const std::string& name, const std::string& controls, const std::string& values,
                  const std::string& user = "DS", const std::string& program = "GLTB07") {
        const Variant answer = window_->AppServer.Call(
            "InsertConTable",
            plat::VarArrayOf({Variant(name), Variant(user), Variant("20240101"), Variant(program),
                              Variant(controls), Variant(values), Variant(true)}));
        ASSERT_EQ(plat::VarToStr(answer), "");
    }
    std::string Message200235() { return Catalogue("R", "200235"); }
    void EveryKindRoundTrip();
    void NamesAsTheDialogTakesThem();

    TfrmBaseGene* SchemeWindow() override { return window_; }
};

// Every kind of control the window holds is saved, listed, opened, renamed and deleted.
void Schemes::EveryKindRoundTrip() {
    ASSERT_TRUE(Open()) << ::testing::PrintToString(DialogTexts());
    EXPECT_EQ(window_->SchemeControls, kControls);
    FillEveryControl();
    Save("月报"_pt);
    ASSERT_EQ(ListCaptions(), std::vector<std::string>{"月报"_pt});
    EXPECT_EQ(window_->lstCondition->Items()->Item(0)->SubItems()->Strings(0),
              plat::DateToStr(plat::EncodeDate(2024, 5, 15)));
    auto rows = Stored();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].first, "月报"_pt);
    EXPECT_EQ(rows[0].second, EveryControlLines());

    ChangeEveryControl();
    OpenScheme("月报"_pt);
    ExpectEveryControlRestored();
    EXPECT_TRUE(ui::DialogLog().empty());

    Rename("月报"_pt, "季报"_pt);
    EXPECT_EQ(ListCaptions(), std::vector<std::string>{"季报"_pt});
    rows = Stored();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].first, "季报"_pt);

    driver_.WhenMessage().Do([](ui::TCustomForm& f) {
        EXPECT_NE(ui::DialogLog().back().Text.find("季报"_pt), std::string::npos);
        ui::ClickControl(f, "Yes");
    });
    ClickItem("季报"_pt);
    ui::ClickControl(*window_, "btnDelete");
    EXPECT_EQ(ListCaptions(), std::vector<std::string>{});
    EXPECT_TRUE(Stored().empty());
}

TEST_F(Schemes, EveryKindOfControlIsSavedListedOpenedRenamedAndDeleted) {
    EveryKindRoundTrip();
}

// A user sets a rule in the scheme dialog: the condition chosen, its move switched on, one month
// later, the last day of that month.
void OneMonthLaterLastDay(ui::TCustomForm& f, const std::string& condition, const char* move,
                          const char* count, const char* unit, const char* mode) {
    ui::ChooseItem(f, "cbodatecondition", condition);
    ui::CheckControl(f, move, true);
    auto* countEdit = dynamic_cast<ui::TCustomEdit*>(ui::FindFormComponent(f, count));
    ASSERT_NE(countEdit, nullptr);
    countEdit->SetFocus();
    countEdit->SetText("1");
    ui::ChooseItem(f, unit, "月"_pt);
    ui::ChooseItem(f, mode, "最后一天"_pt);
}

// The date on screen, 15 May, is stored as it stands without a rule and as the last day of June with
// the rule "1 month later, last day"; an empty begin stays empty with its rule on. Opening shows
// the stored dates. In every date kind.
TEST_F(Schemes, DateRulesTurnTheDateOnScreenIntoTheDateStored) {
    const struct {
        int kind;
        const char* may15;
        const char* june30;
    } kinds[] = {{1, "2010/05/15", "2010/06/30"},
                 {2, "05/15/2010", "06/30/2010"},
                 {3, "15/05/2010", "30/06/2010"},
                 {4, "99/05/15", "99/06/30"},
                 {5, "099/05/15", "099/06/30"}};
    ASSERT_TRUE(Open());
    for (const auto& k : kinds) {
        for (const bool rules : {false, true}) {
            SCOPED_TRACE("kind " + std::to_string(k.kind) + (rules ? " with rules" : " without rules"));
            window_->SetSysParam("Sys001", std::to_string(k.kind));
            window_->sp01->SetEditMask(window_->DateMask());
            window_->edDate02->SetEditMask(window_->DateMask());
            window_->sp01->BeginEdit()->SetText(rules ? "" : k.may15);
            window_->sp01->FinalEdit()->SetText(k.may15);
            window_->edDate02->SetText(k.may15);
            const std::string name = "k" + std::to_string(k.kind) + (rules ? "r" : "");
            Save(name, [&](ui::TCustomForm& f) {
                EXPECT_EQ(dynamic_cast<ui::TComboBox*>(ui::FindFormComponent(f, "cbodatecondition"))
                              ->Items()
                              ->Count(),
                          2);
                if (!rules) return;
                OneMonthLaterLastDay(f, "凭证日期"_pt, "spDate_B", "seSetDay_B1", "cboSetDay_B1",
                                     "cboSetDay_B2");
                OneMonthLaterLastDay(f, "凭证日期"_pt, "spDate_E", "seSetDay_E1", "cboSetDay_E1",
                                     "cboSetDay_E2");
                OneMonthLaterLastDay(f, "截止日期"_pt, "edSetDate", "seSetDay1", "cboSetDay1", "cboSetDay2");
            });
            std::vector<std::string> lines;
            for (const auto& [stored, values] : Stored())
                if (stored == name) lines = values;
            ASSERT_GE(lines.size(), 2u);
            EXPECT_EQ(lines[0], rules ? "sp_Range" + k3 + k3 + "20100630"
                                      : "sp_Range" + k3 + "20100515" + k3 + "20100515");
            EXPECT_EQ(lines[1], rules ? "20100630" : "20100515");

            window_->sp01->BeginEdit()->SetText("");
            window_->sp01->FinalEdit()->SetText("");
            window_->edDate02->SetText("");
            OpenScheme(name);
            // An empty begin shows the date mask's blank.
            EXPECT_EQ(window_->sp01->BeginEdit()->Text(), rules ? window_->sp01->BlankText() : k.may15);
            EXPECT_EQ(window_->sp01->FinalEdit()->Text(), rules ? k.june30 : k.may15);
            EXPECT_EQ(window_->edDate02->Text(), rules ? k.june30 : k.may15);
        }
    }
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{});
}

// Names as the dialog takes them: empty and too long are refused there and the dialog stays open
// on the name; 20 bytes of database text (double-byte characters count two) and names with quotes,
// semicolons, line breaks and control characters are kept exactly, listed and opened.
void Schemes::NamesAsTheDialogTakesThem() {
    const std::string twenty = "一二三四五六七八九十"_pt;
    const struct {
        const char* what;
        std::string name;
        std::string message;  // empty: saved
    } cases[] = {
        {"empty", "", "方案名不可空白!"_pt},
        {"blank", "   ", "方案名不可空白!"_pt},
        {"21 bytes", twenty + "x", "方案名长度不可大于20!"_pt},
        {"20 bytes", twenty, ""},
        {"quotes", "it's \"q\"", ""},
        {"semicolons", "a;b;", ""},
        {"CR LF", "a\r\nb", ""},
        {"codes 3 4 5",
         "a\x03"
         "b\x04"
         "c\x05",
         ""},
    };
    ASSERT_TRUE(Open());
    std::vector<std::string> saved;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui::ClearDialogLog();
        if (c.message.empty()) {
            window_->ed04->SetText(c.what);
            Save(c.name);
            saved.push_back(c.name);
            EXPECT_EQ(Shown(), std::vector<std::string>{});
        } else {
            driver_.When("TfrmGeneCondition").SetText("edConName", c.name).Click("btnOk");
            driver_.WhenMessage().Click("OK");
            driver_.When("TfrmGeneCondition").Do([](ui::TCustomForm& f) {
                EXPECT_EQ(f.ActiveControl(), ui::FindFormComponent(f, "edConName"))
                    << "the dialog stays on the name";
                ui::ClickControl(f, "btnCancel");
            });
            ui::ClickControl(*window_, "btnInsert");
            EXPECT_EQ(driver_.Unused(), std::vector<std::string>{});
            EXPECT_EQ(Shown(), std::vector<std::string>{c.message});
        }
        std::vector<std::string> names;
        for (const auto& row : Stored())
            names.push_back(row.first);
        std::vector<std::string> expected = saved;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);
    }
    for (const auto& c : cases) {
        if (!c.message.empty()) continue;
        SCOPED_TRACE(c.what);
        window_->ed04->SetText("");
        OpenScheme(c.name);
        EXPECT_EQ(window_->ed04->Text(), c.what);
    }
}

TEST_F(Schemes, TheDialogRefusesEmptyAndTooLongNamesAndKeepsEveryOtherName) {
    NamesAsTheDialogTakesThem();
}

// The name box takes no 21st byte as the user types.
TEST_F(Schemes, TheNameBoxTakesAtMostTwentyBytes) {
    ASSERT_TRUE(Open());
    driver_.When("TfrmGeneCondition").Do([](ui::TCustomForm& f) {
        auto* name = dynamic_cast<ui::TEdit*>(ui::FindFormComponent(f, "edConName"));
        name->SetFocus();
        ui::TypeText("一二三四五六七八九十x"_pt, name);
        EXPECT_EQ(name->Text(), "一二三四五六七八九十"_pt);
        ui::ClickControl(f, "btnCancel");
    });
    ui::ClickControl(*window_, "btnInsert");
    EXPECT_EQ(driver_.Unused(), std::vector<std::string>{});
    EXPECT_TRUE(Stored().empty());
}

// Names differing only in letter case are different schemes, each opened with its own values, and a
// rename to another scheme's name in other letters is passed on to the server.
TEST_F(Schemes, NamesDifferingInLetterCaseAreDifferentSchemes) {
    ASSERT_TRUE(Open());
    window_->ed04->SetText("upper");
    Save("Abc");
    window_->ed04->SetText("lower");
    Save("abc");
    EXPECT_EQ(ListCaptions(), (std::vector<std::string>{"Abc", "abc"}));
    OpenScheme("Abc");
    EXPECT_EQ(window_->ed04->Text(), "upper");
    OpenScheme("abc");
    EXPECT_EQ(window_->ed04->Text(), "lower");

    Rename("abc", "ABC");
    EXPECT_EQ(Shown(), std::vector<std::string>{});
    std::vector<std::string> names;
    for (const auto& row : Stored())
        names.push_back(row.first);
    EXPECT_EQ(names, (std::vector<std::string>{"ABC", "Abc"}));
}

// An existing name asks before replacing: Cancel keeps the dialog open on the name, OK replaces the
// scheme (the replace flag goes to the server).
TEST_F(Schemes, AnExistingNameIsReplacedOnlyWhenTheUserSaysSo) {
    ASSERT_TRUE(Open());
    window_->ed04->SetText("first");
    Save("月报"_pt);
    window_->ed04->SetText("second");
    driver_.When("TfrmGeneCondition").SetText("edConName", "月报"_pt).Click("btnOk");
    driver_.WhenMessage().Click("Cancel");
    driver_.When("TfrmGeneCondition").Do([](ui::TCustomForm& f) {
        EXPECT_EQ(f.ActiveControl(), ui::FindFormComponent(f, "edConName"));
        EXPECT_FALSE(dynamic_cast<TfrmGeneCondition&>(f).ReplaceExisting);
        ui::ClickControl(f, "btnOk");
    });
    driver_.WhenMessage().Click("OK");
    ui::ClickControl(*window_, "btnInsert");
    EXPECT_EQ(driver_.Unused(), std::vector<std::string>{});
    EXPECT_EQ(Shown(), (std::vector<std::string>{"此方案名已存在！是否将原来的方案替换为此方案?"_pt,
                                                 "此方案名已存在！是否将原来的方案替换为此方案?"_pt}));
    const auto rows = Stored();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].second[3], "second");
    EXPECT_EQ(ListCaptions(), std::vector<std::string>{"月报"_pt});
}

// Renaming in place: empty, too long and existing names are refused with their message and the old
// name kept; exactly 20 bytes is taken.
TEST_F(Schemes, RenamingRefusesEmptyTooLongAndExistingNames) {
    const std::string twenty = "一二三四五六七八九十"_pt;
    const struct {
        const char* what;
        std::string name;
        std::string message;  // empty: renamed
    } cases[] = {
        {"empty", " ", "方案名不可空白!"_pt},
        {"21 bytes", twenty + "x", "方案名长度不可大于20!"_pt},
        {"existing", "other", "此方案名称已经存在！"_pt},
        {"20 bytes", twenty, ""},
    };
    ASSERT_TRUE(Open());
    Save("one");
    Save("other");
    std::string current = "one";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui::ClearDialogLog();
        if (!c.message.empty()) driver_.WhenMessage().Click("OK");
        Rename(current, c.name);
        EXPECT_EQ(driver_.Unused(), std::vector<std::string>{});
        if (c.message.empty()) {
            EXPECT_EQ(Shown(), std::vector<std::string>{});
            current = c.name;
        } else {
            EXPECT_EQ(Shown(), std::vector<std::string>{c.message});
        }
        std::vector<std::string> expected{current, "other"};
        std::sort(expected.begin(), expected.end());
        std::vector<std::string> captions = ListCaptions();
        std::sort(captions.begin(), captions.end());
        EXPECT_EQ(captions, expected);
        std::vector<std::string> names;
        for (const auto& row : Stored())
            names.push_back(row.first);
        EXPECT_EQ(names, expected);
    }
}

// Stored values that do not fit the window: opened as far as they go; message 200235 when a value
// could not be put into its control, which keeps what it had; never a crash.
TEST_F(Schemes, StoredValuesThatDoNotFitAreAppliedAsFarAsTheyGo) {
    const std::string first4 = "sp_Range" + k3 + "20230101" + k3 + "20230131\r\n20230131\r\n202301\r\nZZ\r\n";
    const struct {
        const char* what;
        std::string controls;
        std::string values;
        bool message;
        const char* ed04;
        bool chk05;
        int cbo06;
        int rg07;
    } cases[] = {
        {"fewer lines", kControls, first4, true, "ZZ", false, 0, 0},
        {"more lines", kControls,
         first4 + "True\r\n1\r\n2\r\nsp_Discrete" + k3 + "\r\nFalse\r\nextra\r\nmore\r\n", false, "ZZ", true,
         1, 2},
        {"a gone control", "gone01.text;ed04.text;chk05.checked;", "x\r\nQQ\r\nTrue\r\n", false, "QQ", true,
         0, 0},
        {"no property", "ed04;chk05.checked;.text;", "QQ\r\nTrue\r\nx\r\n", false, "DS", true, 0, 0},
        {"True for an edit", "ed04.text;", "True\r\n", false, "True", false, 0, 0},
        {"combo index 7", "ed04.text;cbo06.itemindex;chk05.checked;", "QQ\r\n7\r\nTrue\r\n", true, "QQ",
         false, 0, 0},
        {"group index 9", "ed04.text;rg07.itemindex;", "QQ\r\n9\r\n", true, "QQ", false, 0, 0},
        {"index two", "ed04.text;cbo06.itemindex;", "QQ\r\ntwo\r\n", true, "QQ", false, 0, 0},
        {"check box yes", "ed04.text;chk05.checked;", "QQ\r\nyes\r\n", true, "QQ", false, 0, 0},
        {"a font", "ed04.font;chk05.checked;", "x\r\nTrue\r\n", true, "DS", true, 0, 0},
        {"no values", kControls, "", true, "", false, 0, 0},
    };
    ASSERT_TRUE(Open());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StoreRaw(c.what, c.controls, c.values);
    }
    window_->RefreshSchemeList();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        window_->ed04->SetText("DS");
        window_->chk05->SetChecked(false);
        window_->cbo06->SetItemIndex(0);
        window_->rg07->SetItemIndex(0);
        ui::ClearDialogLog();
        if (c.message) driver_.WhenMessage().Click("OK");
        OpenScheme(c.what);
        EXPECT_EQ(driver_.Unused(), std::vector<std::string>{});
        EXPECT_EQ(Shown(), c.message ? std::vector<std::string>{plat::TrimRight(Message200235())}
                                     : std::vector<std::string>{});
        EXPECT_EQ(window_->ed04->Text(), c.ed04);
        EXPECT_EQ(window_->chk05->Checked(), c.chk05);
        EXPECT_EQ(window_->cbo06->ItemIndex(), c.cbo06);
        EXPECT_EQ(window_->rg07->ItemIndex(), c.rg07);
    }
}

// Only the user's own schemes of this program are listed, and only they count as existing.
TEST_F(Schemes, OneUsersOrProgramsSchemesAreNeverShownToAnother) {
    ASSERT_TRUE(Open());
    StoreRaw("theirs", kControls, "", "A001", "GLTB07");
    StoreRaw("elsewhere", kControls, "", "DS", "GLTB99");
    Save("mine");
    EXPECT_EQ(ListCaptions(), std::vector<std::string>{"mine"});
    // The same names are free for this user and program: no replace question.
    Save("theirs");
    Save("elsewhere");
    EXPECT_EQ(Shown(), std::vector<std::string>{});
    EXPECT_EQ(ListCaptions(), (std::vector<std::string>{"elsewhere", "mine", "theirs"}));
    ASSERT_EQ(Stored("A001", "GLTB07").size(), 1u);
    EXPECT_EQ(Stored("A001", "GLTB07")[0].second, std::vector<std::string>{});
    EXPECT_EQ(Stored("DS", "GLTB99").size(), 1u);
}

// The server refuses a save, a rename or a delete with a text: a refused save says nothing, a
// refused rename says so and keeps the old name, a refused delete raises the text; the list and
// the stored schemes stay as they were.
TEST_F(Schemes, RefusalsOfTheServerLeaveTheListAndTheStoredSchemes) {
    ASSERT_TRUE(Open());
    Save("kept");
    const Variant real = window_->AppServer;
    auto server = std::make_shared<plat::DynamicDispatch>("RefusingServer");
    server->On("LoadTable", [real](plat::DispArgs& a) { return real.Call("LoadTable", a[0]); });
    for (const char* method : {"InsertConTable", "DeleteConTable", "ChangeConName"})
        server->On(method, [](plat::DispArgs&) { return Variant("拒绝"_pt); });
    window_->AppServer = Variant(server);
    const auto before = Stored();

    Save("new");
    EXPECT_EQ(Shown(), std::vector<std::string>{});
    EXPECT_EQ(ListCaptions(), std::vector<std::string>{"kept"});

    driver_.WhenMessage().Click("OK");
    try {
        Rename("kept", "renamed");
        ADD_FAILURE() << "the refused rename was not raised";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), "拒绝"_pt);
    }
    EXPECT_EQ(Shown(), std::vector<std::string>{"更改方案名失败!"_pt});
    EXPECT_EQ(ListCaptions(), std::vector<std::string>{"kept"});

    driver_.WhenMessage().Click("Yes");
    ClickItem("kept");
    try {
        ui::ClickControl(*window_, "btnDelete");
        ADD_FAILURE() << "the refused delete was not raised";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), "拒绝"_pt);
    }
    EXPECT_EQ(driver_.Unused(), std::vector<std::string>{});
    EXPECT_EQ(ListCaptions(), std::vector<std::string>{"kept"});
    window_->AppServer = real;
    EXPECT_EQ(Stored(), before);
}

// The dialog has the window's caption, offers the report's date conditions (not the option level's
// own dates) with their rules switched off, and builds one rule entry per condition.
TEST_F(Schemes, TheDialogOffersTheReportsDateConditions) {
    ASSERT_TRUE(Open());
    const std::string off = "N" + k3 + "0" + k3 + "0" + k3 + "0" + k3 + "0";
    driver_.When("TfrmGeneCondition").Do([&](ui::TCustomForm& f) {
        auto& dialog = dynamic_cast<TfrmGeneCondition&>(f);
        EXPECT_EQ(dialog.Caption(), window_->Caption());
        EXPECT_TRUE(dialog.gbDateFields->Enabled());
        ASSERT_EQ(dialog.cbodatecondition->Items()->Count(), 2);
        EXPECT_EQ(dialog.cbodatecondition->Items()->Strings(0), "凭证日期"_pt);
        EXPECT_EQ(dialog.cbodatecondition->Items()->Strings(1), "截止日期"_pt);
        EXPECT_EQ(dialog.cbodatecondition->ItemIndex(), 0);
        EXPECT_TRUE(dialog.pnSp->Visible());
        EXPECT_FALSE(dialog.pnEdit->Visible());
        EXPECT_EQ(window_->SchemeDateRules,
                  (std::vector<std::string>{"0" + k3 + "sp01" + k3 + off + k3 + off + k3 + "D",
                                            "1" + k3 + "edDate02" + k3 + off + k3 + "D"}));
        ui::ChooseItem(f, "cbodatecondition", "截止日期"_pt);
        EXPECT_FALSE(dialog.pnSp->Visible());
        EXPECT_TRUE(dialog.pnEdit->Visible());
        ui::ClickControl(f, "btnCancel");
    });
    ui::ClickControl(*window_, "btnInsert");
    EXPECT_EQ(driver_.Unused(), std::vector<std::string>{});
    EXPECT_TRUE(Stored().empty()) << "a cancelled dialog saves nothing";
}

// A report without date conditions: the date group is disabled and no rules are built.
TEST_F(Schemes, WithoutDateConditionsTheDateGroupIsDisabled) {
    ASSERT_TRUE(Open());
    // Only as many names as the option level puts at the end of the list: none is a condition.
    window_->PrintDateFields = "edDate02,meStartDate,meEndDate,edPrintDate";
    driver_.When("TfrmGeneCondition").Do([&](ui::TCustomForm& f) {
        auto& dialog = dynamic_cast<TfrmGeneCondition&>(f);
        EXPECT_FALSE(dialog.gbDateFields->Enabled());
        EXPECT_EQ(dialog.cbodatecondition->Items()->Count(), 0);
        EXPECT_TRUE(window_->SchemeDateRules.empty());
        ui::SetControlText(f, "edConName", "plain");
        ui::ClickControl(f, "btnOk");
    });
    ui::ClickControl(*window_, "btnInsert");
    const auto rows = Stored();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].second[1], "") << "a date field without a rule entry is stored empty";
}

// Leaving a count or days box with no non-zero integer sets "0"; Enter moves to the next control.
TEST_F(Schemes, RuleCountsThatAreNoNumbersBecomeZero) {
    ASSERT_TRUE(Open());
    driver_.When("TfrmGeneCondition").Do([&](ui::TCustomForm& f) {
        auto& dialog = dynamic_cast<TfrmGeneCondition&>(f);
        ui::CheckControl(f, "spDate_B", true);
        const struct {
            const char* typed;
            const char* left;
        } cases[] = {{"abc", "0"}, {"", "0"}, {"+4", "4"}, {"-3", "-3"}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            dialog.seSetDay_B1->SetFocus();
            dialog.seSetDay_B1->SetText(c.typed);
            ui::PressKey(ui::VK_RETURN, {}, dialog.seSetDay_B1);
            EXPECT_EQ(dialog.seSetDay_B1->Text(), c.left);
            EXPECT_EQ(dialog.ActiveControl(), dialog.cboSetDay_B1);
        }
        ui::ClickControl(f, "btnCancel");
    });
    ui::ClickControl(*window_, "btnInsert");
    EXPECT_EQ(driver_.Unused(), std::vector<std::string>{});
}

// The view button steps through small icons, list, details and large icons, checking the menu
// item of the view; the menu items set their view.
TEST_F(Schemes, TheViewButtonStepsThroughTheFourViews) {
    ASSERT_TRUE(Open());
    const struct {
        ui::TViewStyle style;
        ui::TMenuItem* item;
    } steps[] = {{ui::vsSmallIcon, window_->N8},
                 {ui::vsList, window_->N9},
                 {ui::vsReport, window_->N10},
                 {ui::vsIcon, window_->N7}};
    for (const auto& step : steps) {
        ui::ClickControl(*window_, "ToolButton1");
        EXPECT_EQ(window_->lstCondition->ViewStyle(), step.style);
        for (ui::TMenuItem* item : {window_->N7, window_->N8, window_->N9, window_->N10})
            EXPECT_EQ(item->Checked(), item == step.item) << item->Name();
    }
    ui::ChooseMenuItem(*window_, "N10");
    EXPECT_EQ(window_->lstCondition->ViewStyle(), ui::vsReport);
    EXPECT_TRUE(window_->N10->Checked());
}

// A double click on a scheme and the pop-up menu's items open and delete as the buttons do.
TEST_F(Schemes, ADoubleClickAndThePopUpMenuOpenAndDelete) {
    ASSERT_TRUE(Open());
    window_->ed04->SetText("one");
    Save("a");
    window_->ed04->SetText("two");
    Save("b");
    window_->ed04->SetText("");
    ClickItem("a");
    ui::TListItem* item = Item("a");
    const ui::TPoint p = ui::Centre(item->DisplayRect(ui::drLabel));
    ui::MouseDblClick(window_->lstCondition, p.X, p.Y);
    EXPECT_EQ(window_->ed04->Text(), "one");

    ClickItem("b");
    ui::ChooseMenuItem(*window_, "N2");
    EXPECT_EQ(window_->ed04->Text(), "two");
    driver_.WhenMessage().Click("Yes");
    ui::ChooseMenuItem(*window_, "N3");
    EXPECT_EQ(ListCaptions(), std::vector<std::string>{"a"});
}

// Saving leaves the current control first: when its date check fails, the save stops without the
// dialog and without a message of its own.
TEST_F(Schemes, AFailedExitCheckStopsTheSave) {
    ASSERT_TRUE(Open());
    TypeInto(window_->edDate02, "2024/13/45");
    driver_.WhenMessage().Click("OK");
    ui::ClickControl(*window_, "btnInsert");
    EXPECT_EQ(driver_.Unused(), std::vector<std::string>{});
    EXPECT_EQ(driver_.Served(), std::vector<std::string>{"TMessageForm"}) << "the date check's message only";
    EXPECT_EQ(window_->ActiveControl(), window_->edDate02);
    EXPECT_TRUE(Stored().empty());
}

// A line break inside a value is stored as a space: every later line stays with its control.
TEST_F(Schemes, ALineBreakInsideAValueDoesNotShiftTheLaterLines) {
    ASSERT_TRUE(Open());
    FillEveryControl();
    window_->ed04->SetText("a\r\nb");
    Save("x");
    const auto rows = Stored();
    ASSERT_EQ(rows.size(), 1u);
    std::vector<std::string> expected = EveryControlLines();
    expected[3] = "a  b";
    EXPECT_EQ(rows[0].second, expected);
}

// Date and year-month fields are whole names of their lists: a list naming "ed04x" does not make
// "ed04" a year-month field.
TEST_F(Schemes, OnlyWholeNamesOfTheListsAreDateOrYearMonthFields) {
    ASSERT_TRUE(Open());
    window_->YearMonthFields = "meYm03,ed04x";
    window_->ed04->SetText("2024/05");
    Save("x");
    const auto rows = Stored();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].second[2], "202401");
    EXPECT_EQ(rows[0].second[3], "2024/05");
}

// The same window against the application server program over TCP.
class RemoteSchemes : public Schemes {
  protected:
    RemoteSchemes() : Schemes(Profile()) { StartServer(); }
    static testsupport::SuiteProfile Profile() {
        testsupport::SuiteProfile p;
        p.ServerAddress = "localhost";
        return p;
    }
    void StartServer() {
        serverProgram_ = std::make_unique<suitetest::ServerProcess>(
            suite_.Temp().Root(), std::vector<std::string>{"--address", "127.0.0.1", "--port", "0", "--data",
                                                           suite_.DataFolder().string()});
        testsupport::SuiteProfile profile = Profile();
        profile.ServerPort = serverProgram_->Port();
        suite_.WriteClientProfile(profile);
    }
    void StopServer() {
        serverProgram_->Signal(SIGTERM);
        serverProgram_.reset();
    }
    // Closes the window and opens a new one, as the user does the next day.
    bool Reopen() {
        window_->Free();
        window_ = nullptr;
        ui::Application->ProcessMessages();
        return Open();
    }
    std::unique_ptr<suitetest::ServerProcess> serverProgram_;
};

TEST_F(RemoteSchemes, EveryKindOfControlIsSavedListedOpenedRenamedAndDeletedOverTcp) {
    EveryKindRoundTrip();
    EXPECT_FALSE(window_->LocalServer);
}

// Quotes, semicolons, line breaks and the characters with codes 3, 4 and 5 cross the wire as they
// are.
TEST_F(RemoteSchemes, TheDialogRefusesEmptyAndTooLongNamesAndKeepsEveryOtherNameOverTcp) {
    NamesAsTheDialogTakesThem();
}

// The server program keeps the schemes in its database: a new program and a new window list them
// and open them as they were saved.
TEST_F(RemoteSchemes, SchemesSurviveARestartOfTheServerProgram) {
    ASSERT_TRUE(Open());
    FillEveryControl();
    Save("月报"_pt);
    StopServer();
    StartServer();
    ASSERT_TRUE(Reopen()) << ::testing::PrintToString(Shown());
    EXPECT_EQ(ListCaptions(), std::vector<std::string>{"月报"_pt});
    ChangeEveryControl();
    OpenScheme("月报"_pt);
    ExpectEveryControlRestored();
    const auto rows = Stored();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].second, EveryControlLines());
}

// The server program stops while the window is open: saving, renaming and deleting fail with the
// failure raised (a rename says it failed first); the list keeps its schemes, the one listed still
// opens, and the started-again server holds what it held.
TEST_F(RemoteSchemes, TheServerStoppedInTheMiddleChangesNothing) {
    ASSERT_TRUE(Open());
    FillEveryControl();
    Save("kept");
    StopServer();

    window_->ed04->SetText("lost");
    driver_.When("TfrmGeneCondition").SetText("edConName", "new").Click("btnOk");
    EXPECT_ANY_THROW(ui::ClickControl(*window_, "btnInsert"));
    EXPECT_EQ(ListCaptions(), std::vector<std::string>{"kept"});

    driver_.WhenMessage().Click("OK");
    EXPECT_ANY_THROW(Rename("kept", "renamed"));
    EXPECT_EQ(Shown(), std::vector<std::string>{"更改方案名失败!"_pt});
    EXPECT_EQ(ListCaptions(), std::vector<std::string>{"kept"});

    driver_.WhenMessage().Click("Yes");
    ClickItem("kept");
    EXPECT_ANY_THROW(ui::ClickControl(*window_, "btnDelete"));
    EXPECT_EQ(driver_.Unused(), std::vector<std::string>{});
    EXPECT_EQ(ListCaptions(), std::vector<std::string>{"kept"});

    ChangeEveryControl();
    OpenScheme("kept");
    ExpectEveryControlRestored();

    StartServer();
    ASSERT_TRUE(Reopen());
    const auto rows = Stored();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].first, "kept");
    EXPECT_EQ(rows[0].second, EveryControlLines());
}

}  // namespace
