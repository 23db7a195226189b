// Condition schemes of the trial-balance window as the user keeps them: every control of the two
// condition pages and of the footer and sign-off blocks saved through the scheme dialog, listed,
// opened (the level and the currency following their boxes), renamed in place and deleted, in
// process and over TCP, with the values text checked line by line; the year-month range in every
// date kind; the hidden date range, which is no date condition of the dialog.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ReportFixture.h"
#include "condition/GeneConditionCF.h"
#include "controls/BtChkBox.h"
#include "controls/ExtPage.h"
#include "controls/SelectPnl.h"
#include "gltb07/Gltb07CF.h"
#include "platform/SysUtils.h"
#include "support/SchemeSteps.h"
#include "ui/ComCtrls.h"
#include "ui/DB.h"
#include "ui/DBClient.h"
#include "ui/Forms.h"
#include "ui/ListView.h"
#include "ui/Mask.h"
#include "ui/ScriptedDriver.h"
#include "ui/StdCtrls.h"
#include "ui/UIDriver.h"

namespace {

using plat::Variant;

const std::string k1(1, '\x01');
const std::string k3(1, '\x03');
const std::string k4(1, '\x04');

// The control list of the trial-balance window: the basic page in tab order (the level group's
// children after it), the advanced page, then the footer and sign-off blocks in child order.
const char* const kControls =
    "spMonth.style;ed07.text;chk08.checked;sp02.style;chk07.checked;ed06.text;sp01.style;"
    "chk03.checked;chk05.checked;chk04.checked;chkTotal.checked;"
    "edNoteID.text;chkNoteEPPrint.checked;edNote1.text;edNote2.text;edNote3.text;"
    "edSignInID.text;chkSignInEPPrint.checked;edSignIn1.text;edSignIn2.text;edSignIn3.text;";

using testsupport::TStoredScheme;

class TrialBalanceSchemes : public rpttest::ReportTest<TfrmGltb07>, protected testsupport::TSchemeSteps {
  protected:
    // The year-month range typed and left.
    void EnterMonths(const std::string& begin, const std::string& end) {
        TypeInto(window_->spMonth->BeginEdit(), begin);
        TypeInto(window_->spMonth->FinalEdit(), end);
        LeaveTo(window_->chk07);
    }
    void Delete(const std::string& name) {
        driver_.WhenMessage().Click("Yes");
        ClickItem(name);
        ui::ClickControl(*window_, "btnDelete");
        EXPECT_EQ(driver_.Unused(), std::vector<std::string>{});
    }
    // The user's stored schemes of the trial balance.
    std::vector<TStoredScheme> Stored() { return StoredSchemes("DS", "GLTB07"); }
    // The lines of the one stored scheme of this name.
    std::vector<std::string> StoredLines(const std::string& name) {
        for (const TStoredScheme& row : Stored())
            if (row.Name == name) return row.Lines;
        ADD_FAILURE() << "no stored scheme " << name;
        return {};
    }
    TfrmBaseGene* SchemeWindow() override { return window_; }
};

// Every control of the window filled as a user fills it, and the lines its scheme stores.
class EveryControl : public TrialBalanceSchemes, public ::testing::WithParamInterface<bool> {
  protected:
    void FillEveryControl() {
        auto* w = window_;
        EnterMonths("2024/01", "2024/05");
        TypeInto(w->ed07, "3");
        LeaveTo(w->chk08);
        TypeInto(w->sp02->BeginEdit(), "1001");
        TypeInto(w->sp02->FinalEdit(), "1131");
        Click(w->chk07);
        TypeInto(w->ed06, "USD");
        LeaveTo(w->chk07);
        w->pgOption->SetActivePage(w->TabSheet1);
        Click(w->chk03);
        Click(w->chk04);
        Click(w->chkTotal);
        ShowSystemPage();
        Click(w->chkNoteEPPrint);
        TypeInto(w->edNote3, Gb("第三行"));
        TypeInto(w->edSignIn2, Gb("复核:"));
        w->pgOption->SetActivePage(w->tsOption1);
    }
    std::vector<std::string> EveryControlLines() {
        return {"sp_Range" + k3 + "202401" + k3 + "202405",
                "3",
                "False",
                "sp_Range" + k3 + "1001" + k3 + "1131",
                "True",
                "USD",
                "sp_Range" + k3 + k3,
                "True",
                "False",
                "True",
                "False",
                "F01",
                "True",
                Gb("本报表仅供内部使用"),
                Gb("金额单位: 元"),
                Gb("第三行"),
                "S01",
                "False",
                Gb("制表:"),
                Gb("复核:"),
                Gb("核准:")};
    }
    // Other values everywhere: last-level printing (no level, no account range), no foreign
    // amounts, the advanced choices turned round, other footer and sign-off texts.
    void ChangeEveryControl() {
        auto* w = window_;
        EnterMonths("2023/02", "2023/03");
        Click(w->chk07);
        Click(w->chk08);
        w->sp02->BeginEdit()->SetText("9999");
        for (TBitCheckBox* box :
             {w->chk03, w->chk05, w->chk04, w->chkTotal, w->chkNoteEPPrint, w->chkSignInEPPrint})
            box->SetChecked(!box->Checked());
        for (ui::TEdit* edit : {w->edNoteID, w->edNote1, w->edNote2, w->edNote3, w->edSignInID, w->edSignIn1,
                                w->edSignIn2, w->edSignIn3})
            edit->SetText("x");
        ASSERT_FALSE(w->ed07->Enabled());
        ASSERT_FALSE(w->ed06->Enabled());
    }
    void ExpectEveryControlRestored() {
        auto* w = window_;
        EXPECT_EQ(w->spMonth->BeginEdit()->Text(), "2024/01");
        EXPECT_EQ(w->spMonth->FinalEdit()->Text(), "2024/05");
        EXPECT_FALSE(w->chk08->Checked());
        EXPECT_EQ(w->ed07->Text(), "3") << "the restored level is kept";
        EXPECT_TRUE(w->ed07->Enabled());
        EXPECT_TRUE(w->lbl07->Enabled());
        EXPECT_EQ(w->sp02->BeginEdit()->Text(), "1001");
        EXPECT_EQ(w->sp02->FinalEdit()->Text(), "1131");
        EXPECT_TRUE(w->chk07->Checked());
        EXPECT_TRUE(w->ed06->Enabled());
        EXPECT_TRUE(w->F2Button1->Enabled());
        EXPECT_EQ(w->ed06->Text(), "USD");
        EXPECT_EQ(w->PageAdvanceControls, (std::vector<ui::TWinControl*>{w->ed06, w->chkTotal}));
        EXPECT_TRUE(w->chk03->Checked());
        EXPECT_FALSE(w->chk05->Checked());
        EXPECT_TRUE(w->chk04->Checked());
        EXPECT_FALSE(w->chkTotal->Checked());
        EXPECT_EQ(w->edNoteID->Text(), "F01");
        EXPECT_TRUE(w->chkNoteEPPrint->Checked());
        EXPECT_EQ(w->edNote1->Text(), Gb("本报表仅供内部使用"));
        EXPECT_EQ(w->edNote3->Text(), Gb("第三行"));
        EXPECT_EQ(w->edSignInID->Text(), "S01");
        EXPECT_FALSE(w->chkSignInEPPrint->Checked());
        EXPECT_EQ(w->edSignIn2->Text(), Gb("复核:"));
        EXPECT_EQ(w->edSignIn3->Text(), Gb("核准:"));
    }
};

// Saved through the dialog (which offers no date condition: the window has none), listed, opened
// over other values, renamed in place and deleted.
TEST_P(EveryControl, IsSavedListedOpenedRenamedAndDeleted) {
    if (GetParam()) UseServerProgram();
    ASSERT_TRUE(Open()) << ::testing::PrintToString(DialogTexts());
    EXPECT_EQ(window_->SchemeControls, kControls);
    FillEveryControl();
    ASSERT_EQ(DialogTexts(), std::vector<std::string>{});
    Save(Gb("月报"), [this](ui::TCustomForm& form) {
        auto& dialog = dynamic_cast<TfrmGeneCondition&>(form);
        EXPECT_FALSE(dialog.gbDateFields->Enabled());
        EXPECT_EQ(dialog.cbodatecondition->Items()->Count(), 0);
        EXPECT_TRUE(window_->SchemeDateRules.empty());
    });
    ASSERT_EQ(ListCaptions(), std::vector<std::string>{Gb("月报")});
    auto rows = Stored();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Name, Gb("月报"));
    EXPECT_EQ(rows[0].Controls, kControls);
    const std::vector<std::string> expected = EveryControlLines();
    ASSERT_EQ(rows[0].Lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(rows[0].Lines[i], expected[i]) << "line " << i + 1;

    ChangeEveryControl();
    OpenScheme(Gb("月报"));
    ExpectEveryControlRestored();
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{});

    Rename(Gb("月报"), Gb("季报"));
    EXPECT_EQ(ListCaptions(), std::vector<std::string>{Gb("季报")});
    rows = Stored();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Name, Gb("季报"));
    EXPECT_EQ(rows[0].Lines, expected);

    Delete(Gb("季报"));
    EXPECT_NE(DialogTexts().back().find(Gb("季报")), std::string::npos);
    EXPECT_EQ(ListCaptions(), std::vector<std::string>{});
    EXPECT_TRUE(Stored().empty());
}

INSTANTIATE_TEST_SUITE_P(InProcessAndOverTcp, EveryControl, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OverTcp" : "InProcess"; });

// A scheme of last-level printing without foreign amounts, opened over a level and a currency:
// the level and the currency are emptied and switched off as their boxes say, and the account
// range restored after the box stays.
TEST_F(TrialBalanceSchemes, OpeningBringsTheLevelAndTheCurrencyInLineWithTheirBoxes) {
    ASSERT_TRUE(Open());
    auto* w = window_;
    Click(w->chk08);
    TypeInto(w->sp02->BeginEdit(), "1001");
    TypeInto(w->sp02->FinalEdit(), "1002");
    Save("last");
    EXPECT_EQ(StoredLines("last"), (std::vector<std::string>{"sp_Range" + k3 + k3,
                                                             "",
                                                             "True",
                                                             "sp_Range" + k3 + "1001" + k3 + "1002",
                                                             "False",
                                                             "",
                                                             "sp_Range" + k3 + k3,
                                                             "False",
                                                             "False",
                                                             "False",
                                                             "True",
                                                             "F01",
                                                             "False",
                                                             Gb("本报表仅供内部使用"),
                                                             Gb("金额单位: 元"),
                                                             "",
                                                             "S01",
                                                             "False",
                                                             Gb("制表:"),
                                                             Gb("审核:"),
                                                             Gb("核准:")}));

    Click(w->chk08);
    TypeInto(w->ed07, "2");
    LeaveTo(w->chk07);
    Click(w->chk07);
    TypeInto(w->ed06, "USD");
    LeaveTo(w->chk07);
    OpenScheme("last");
    EXPECT_TRUE(w->chk08->Checked());
    EXPECT_EQ(w->ed07->Text(), "");
    EXPECT_FALSE(w->ed07->Enabled());
    EXPECT_FALSE(w->lbl07->Enabled());
    EXPECT_EQ(w->sp02->BeginEdit()->Text(), "1001");
    EXPECT_EQ(w->sp02->FinalEdit()->Text(), "1002");
    EXPECT_FALSE(w->chk07->Checked());
    EXPECT_EQ(w->ed06->Text(), "");
    EXPECT_FALSE(w->ed06->Enabled());
    EXPECT_FALSE(w->F2Button1->Enabled());
    EXPECT_EQ(w->PageAdvanceControls, (std::vector<ui::TWinControl*>{w->chk07, w->chkTotal}));
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{});
}

// The account panel in its list form keeps its rows.
TEST_F(TrialBalanceSchemes, TheAccountListIsKeptRowByRow) {
    ASSERT_TRUE(Open());
    auto* w = window_;
    w->sp02->SetStyle(sp_Discrete);
    w->sp02->ListView()->AddItem({"1001", Gb("库存现金")});
    w->sp02->ListView()->AddItem({"1002", Gb("银行存款")});
    Save("list");
    const std::string list =
        "sp_Discrete" + k3 + "1001" + k1 + Gb("库存现金") + k4 + "1002" + k1 + Gb("银行存款") + k4;
    const std::vector<std::string> lines = StoredLines("list");
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[3], list);

    w->sp02->ListView()->Clear();
    w->sp02->ListView()->AddItem({"6602"});
    OpenScheme("list");
    EXPECT_EQ(w->sp02->GetSaveValue(), list);
    EXPECT_EQ(w->sp02->Style(), sp_Discrete);
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{});
}

// The year-month range is kept as "YYYYMM" (month 13, the closing period, included) in the date
// kind of each company (year first with "/", year last with "-"), and opened as it was shown.
TEST_F(TrialBalanceSchemes, TheYearMonthRangeIsKeptAsYearAndMonthInTheCompanysDateKind) {
    const struct {
        rpttest::Login login;
        const char* begin;
        const char* end;
    } companies[] = {{rpttest::Login{}, "2024/01", "2024/13"}, {rpttest::Company02(), "01-2024", "13-2024"}};
    for (const auto& c : companies) {
        SCOPED_TRACE(c.login.Company);
        if (window_) CloseWindow();
        ASSERT_TRUE(Open(c.login)) << ::testing::PrintToString(DialogTexts());
        auto* w = window_;
        EnterMonths(c.begin, c.end);
        ASSERT_EQ(w->spMonth->BeginEdit()->Text(), c.begin) << w->YearMonthMask();
        ASSERT_FALSE(w->ValidationFailed);
        const std::string name = "c" + c.login.Company;
        Save(name);
        const std::vector<std::string> lines = StoredLines(name);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], "sp_Range" + k3 + "202401" + k3 + "202413");

        w->spMonth->BeginEdit()->SetText("");
        w->spMonth->FinalEdit()->SetText("");
        OpenScheme(name);
        EXPECT_EQ(w->spMonth->BeginEdit()->Text(), c.begin);
        EXPECT_EQ(w->spMonth->FinalEdit()->Text(), c.end);
    }
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{});
}

// The hidden date range is a control of the page like any other: its dates are kept as shown and
// opened again; it is no date condition, so the dialog offers no rule for it.
TEST_F(TrialBalanceSchemes, TheHiddenDateRangeIsKeptAsShown) {
    ASSERT_TRUE(Open());
    auto* w = window_;
    picker_->NextDate = "20240131";
    w->LookupKey(ui::VK_F2, w->sp01->FinalEdit());
    ASSERT_EQ(w->sp01->FinalEdit()->Text(), "2024/01/31");
    Save("hidden", [this](ui::TCustomForm& form) {
        auto& dialog = dynamic_cast<TfrmGeneCondition&>(form);
        EXPECT_FALSE(dialog.gbDateFields->Enabled());
        EXPECT_TRUE(window_->SchemeDateRules.empty());
    });
    const std::vector<std::string> lines = StoredLines("hidden");
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[6], "sp_Range" + k3 + k3 + "2024/01/31");
    w->sp01->FinalEdit()->SetText("");
    OpenScheme("hidden");
    EXPECT_EQ(w->sp01->FinalEdit()->Text(), "2024/01/31");
    EXPECT_FALSE(w->sp01->Visible());
}

// A scheme is the user's, not the company's: a year-month range kept in a company whose dates
// put the year first opens as the same months in a company that puts the year last.
TEST_F(TrialBalanceSchemes, TheYearMonthRangeOpensAsTheSameMonthsInAnotherCompany) {
    ASSERT_TRUE(Open());
    EnterMonths("2024/01", "2024/13");
    Save("months");
    CloseWindow();
    ASSERT_TRUE(Open(rpttest::Company02())) << ::testing::PrintToString(DialogTexts());
    OpenScheme("months");
    EXPECT_EQ(window_->spMonth->BeginEdit()->Text(), "01-2024");
    EXPECT_EQ(window_->spMonth->FinalEdit()->Text(), "13-2024");
    EXPECT_EQ(window_->NormalizeYearMonth(window_->spMonth->BeginEdit()->Text()), "202401");
    EXPECT_EQ(window_->NormalizeYearMonth(window_->spMonth->FinalEdit()->Text()), "202413");
}

// A scheme kept when the range was kept as it was shown opens with that text.
TEST_F(TrialBalanceSchemes, ARangeKeptAsShownOpensAsItWasKept) {
    ASSERT_TRUE(Open());
    const Variant answer = window_->AppServer.Call(
        "InsertConTable",
        plat::VarArrayOf({Variant("shown"), Variant("DS"), Variant("20240101"), Variant("GLTB07"),
                          Variant("spMonth.style;"),
                          Variant("sp_Range" + k3 + "2024/02" + k3 + "2024/03\r\n"), Variant(false)}));
    ASSERT_EQ(plat::VarToStr(answer), "");
    window_->RefreshSchemeList();
    OpenScheme("shown");
    EXPECT_EQ(window_->spMonth->BeginEdit()->Text(), "2024/02");
    EXPECT_EQ(window_->spMonth->FinalEdit()->Text(), "2024/03");
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{});
}

}  // namespace
