// The trial-balance window: its state after initialisation, the field rules of the level, the
// year-month range, last-level printing, foreign-currency amounts and the currency, the account
// tree and currency lookups, scheme restoring, and the ten condition rows with the report
// framework's rows and the print date in a submitted job's request (in process and over TCP).
#include <gtest/gtest.h>

#include <memory>

#include "ReportFixture.h"
#include "controls/BtChkBox.h"
#include "controls/F2Button.h"
#include "controls/SelectPnl.h"
#include "gltb07/Gltb07CF.h"
#include "platform/Dispatch.h"
#include "platform/SysUtils.h"
#include "ui/Buttons.h"
#include "ui/ComCtrls.h"
#include "ui/Forms.h"
#include "ui/Graphics.h"
#include "ui/Mask.h"
#include "ui/StdCtrls.h"

namespace {

using plat::Variant;
using rpttest::Texts;

// The account-tree window of the tests: keeps the argument of every ShowTree and answers an
// account number.
struct TAccountTree {
    std::vector<Variant> Calls;
    std::string Answer = "1002";
};

class TrialBalance : public rpttest::ReportTest<TfrmGltb07> {
  protected:
    TrialBalance() {
        plat::RegisterOleClass("CodeWinC.Class1", [tree = tree_] {
            auto object = std::make_shared<plat::DynamicDispatch>("CodeWinC.Class1");
            object->On("ShowTree", [tree](plat::DispArgs& a) {
                tree->Calls.push_back(a[0]);
                return Variant(tree->Answer);
            });
            return object;
        });
    }
    ~TrialBalance() override { plat::UnregisterOleClass("CodeWinC.Class1"); }

    // The year-month range typed and left.
    void EnterMonths(const std::string& begin, const std::string& end) {
        TypeInto(window_->spMonth->BeginEdit(), begin);
        window_->spMonth->FinalEdit()->SetText(end);
        LeaveTo(window_->chk07);
    }

    std::shared_ptr<TAccountTree> tree_ = std::make_shared<TAccountTree>();
};

TEST_F(TrialBalance, InitialisationPreparesTheFields) {
    ASSERT_TRUE(Open()) << ::testing::PrintToString(DialogTexts());
    auto* w = window_;
    EXPECT_EQ(w->ConditionCount, 14);
    EXPECT_EQ(w->MaxAccountLevel, 4);
    EXPECT_EQ(w->ed07->Text(), "1");
    EXPECT_EQ(w->ed07->MaxLength(), 2);
    EXPECT_EQ(w->ed06->MaxLength(), 4);
    EXPECT_EQ(w->sp02->BeginEdit()->MaxLength(), 20);
    EXPECT_EQ(w->sp02->FinalEdit()->MaxLength(), 20);
    EXPECT_EQ(w->spMonth->BeginEdit()->MaxLength(), 6);
    EXPECT_EQ(w->spMonth->EditMask(), w->YearMonthMask());
    EXPECT_EQ(w->spMonth->FinalEdit()->EditMask(), w->YearMonthMask());
    for (ui::TControl* off : std::initializer_list<ui::TControl*>{w->ed06, w->lbl06, w->F2Button1})
        EXPECT_FALSE(off->Enabled()) << off->Name();
    EXPECT_EQ(w->ed06->Color(), ui::clBtnFace);
    EXPECT_EQ(w->PageAdvanceControls, (std::vector<ui::TWinControl*>{w->chk07, w->chkTotal}));
    EXPECT_TRUE(w->chkTotal->Checked());
    EXPECT_FALSE(w->sp01->Visible());
    // The advanced page sits between the basic page and the system page.
    EXPECT_EQ(w->tsOption1->PageIndex(), 0);
    EXPECT_EQ(w->TabSheet1->PageIndex(), 1);
    EXPECT_EQ(w->tsOption2->PageIndex(), 2);
    EXPECT_EQ(w->sp02->BeginEdit()->Hint(), Gb("[F2]会计科目信息查询"));
    EXPECT_EQ(w->sp02->FinalButton()->Hint(), Gb("会计科目信息查询"));
    EXPECT_EQ(w->RequiredFields.find("spMonth") != std::string::npos, true) << w->RequiredFields;
}

TEST_F(TrialBalance, TheHighestLevelIsTheCompanys) {
    ASSERT_TRUE(Open(rpttest::Company02())) << ::testing::PrintToString(DialogTexts());
    EXPECT_EQ(window_->MaxAccountLevel, 2);
}

// A level must lie between 1 and the highest level of the accounts; an empty level becomes 1.
TEST_F(TrialBalance, TheLevelMustLieWithinTheAccountLevels) {
    const struct {
        const char* typed;
        const char* kept;
        bool refused;
    } cases[] = {{"0", "0", true}, {"5", "5", true}, {"4", "4", false}, {"1", "1", false}, {"", "1", false}};
    ASSERT_TRUE(Open());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ui::ClearDialogLog();
        TypeInto(window_->ed07, c.typed);
        LeaveTo(window_->chk08);
        EXPECT_EQ(window_->ed07->Text(), c.kept);
        EXPECT_EQ(window_->ValidationFailed, c.refused);
        if (c.refused) {
            ASSERT_EQ(DialogTexts().size(), 1u);
            EXPECT_EQ(DialogTexts()[0], Catalogue("E", "200056", {Variant("")}));
            EXPECT_EQ(window_->ActiveControl(), window_->ed07);
        } else {
            EXPECT_TRUE(DialogTexts().empty()) << ::testing::PrintToString(DialogTexts());
        }
    }
}

// Only digits (and backspace) reach the level and the year-month range.
TEST_F(TrialBalance, OnlyDigitsAreTyped) {
    ASSERT_TRUE(Open());
    TypeInto(window_->ed07, "");
    ui::TypeText("a3-", window_->ed07);
    EXPECT_EQ(window_->ed07->Text(), "3");
    window_->spMonth->BeginEdit()->SetFocus();
    window_->spMonth->BeginEdit()->SetText("");
    ui::TypeText("2x024.05", window_->spMonth->BeginEdit());
    EXPECT_EQ(window_->spMonth->BeginEdit()->Text(), "2024/05");
}

// Both ends of the year-month range need a month from 01 to 13 (13 the closing period).
TEST_F(TrialBalance, TheMonthsOfTheRangeLieFrom1To13) {
    const struct {
        const char* begin;
        const char* end;
        bool refused;
    } cases[] = {{"2024/01", "2024/05", false}, {"2023/13", "2023/13", false}, {"2024/14", "2024/05", true},
                 {"2024/01", "2024/00", true},  {"2024/00", "2024/03", true},  {"2024/01", "2024/12", false}};
    ASSERT_TRUE(Open());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.begin) + " - " + c.end);
        ui::ClearDialogLog();
        EnterMonths(c.begin, c.end);
        EXPECT_EQ(window_->ValidationFailed, c.refused);
        if (c.refused) {
            ASSERT_EQ(DialogTexts().size(), 1u);
            EXPECT_EQ(DialogTexts()[0], Catalogue("E", "200057", {Variant("")}));
        } else {
            EXPECT_TRUE(DialogTexts().empty()) << ::testing::PrintToString(DialogTexts());
        }
    }
}

// Printing only last-level accounts empties the account range and takes the level away;
// unchecking it gives the level 1 back.
TEST_F(TrialBalance, LastLevelPrintingTakesTheLevelAway) {
    ASSERT_TRUE(Open());
    auto* w = window_;
    w->sp02->BeginEdit()->SetText("1001");
    w->sp02->FinalEdit()->SetText("1131");
    TypeInto(w->ed07, "3");
    Click(w->chk08);
    EXPECT_EQ(w->sp02->BeginEdit()->Text(), "");
    EXPECT_EQ(w->sp02->FinalEdit()->Text(), "");
    EXPECT_EQ(w->ed07->Text(), "");
    EXPECT_FALSE(w->ed07->Enabled());
    EXPECT_FALSE(w->lbl07->Enabled());
    EXPECT_EQ(w->ed07->Color(), ui::clBtnFace);
    Click(w->chk08);
    EXPECT_EQ(w->ed07->Text(), "1");
    EXPECT_TRUE(w->ed07->Enabled());
    EXPECT_TRUE(w->lbl07->Enabled());
    EXPECT_EQ(w->ed07->Color(), ui::clWindow);
}

// Foreign-currency amounts open the currency field; closing them empties it.
TEST_F(TrialBalance, ForeignAmountsOpenTheCurrency) {
    ASSERT_TRUE(Open());
    auto* w = window_;
    Click(w->chk07);
    for (ui::TControl* on : std::initializer_list<ui::TControl*>{w->ed06, w->lbl06, w->F2Button1})
        EXPECT_TRUE(on->Enabled()) << on->Name();
    EXPECT_EQ(w->ed06->Color(), ui::clWindow);
    EXPECT_EQ(w->PageAdvanceControls, (std::vector<ui::TWinControl*>{w->ed06, w->chkTotal}));
    w->ed06->SetText("USD");
    Click(w->chk07);
    for (ui::TControl* off : std::initializer_list<ui::TControl*>{w->ed06, w->lbl06, w->F2Button1})
        EXPECT_FALSE(off->Enabled()) << off->Name();
    EXPECT_EQ(w->ed06->Text(), "");
    EXPECT_EQ(w->ed06->Color(), ui::clBtnFace);
    EXPECT_EQ(w->PageAdvanceControls, (std::vector<ui::TWinControl*>{w->chk07, w->chkTotal}));
}

// The currency must be one of the company's; an empty currency is accepted.
TEST_F(TrialBalance, TheCurrencyMustBeKnown) {
    const struct {
        const char* typed;
        bool refused;
    } cases[] = {{"USD", false}, {"XYZ", true}, {"", false}, {"usd", true}};
    ASSERT_TRUE(Open());
    Click(window_->chk07);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ui::ClearDialogLog();
        TypeInto(window_->ed06, c.typed);
        LeaveTo(window_->chk07);
        EXPECT_EQ(window_->ValidationFailed, c.refused);
        if (c.refused) {
            ASSERT_EQ(DialogTexts().size(), 1u);
            EXPECT_EQ(DialogTexts()[0], Catalogue("E", "000001", {Variant(Catalogue("I", "000008"))}));
            EXPECT_EQ(window_->ActiveControl(), window_->ed06);
            EXPECT_EQ(window_->ed06->SelLength(), static_cast<int>(std::string(c.typed).size()));
        } else {
            EXPECT_TRUE(DialogTexts().empty()) << ::testing::PrintToString(DialogTexts());
        }
    }
}

TEST_F(TrialBalance, F2InTheCurrencyOffersTheCompanysCurrencies) {
    ASSERT_TRUE(Open());
    Click(window_->chk07);
    picker_->NextRows = {4};
    PressF2(window_->ed06);
    ASSERT_EQ(picker_->Shown.size(), 1u);
    std::vector<std::string> offered;
    for (const Variant& row : picker_->Shown[0].Rows)
        offered.push_back(plat::VarToStr(row[0]));
    EXPECT_EQ(offered, (std::vector<std::string>{"EUR", "HKD", "JPY", "RMB", "USD"}));
    EXPECT_EQ(window_->ed06->Text(), "USD");
    // Cancelled: the currency stays.
    picker_->NextRows = {};
    Click(window_->F2Button1);
    EXPECT_EQ(picker_->Shown.size(), 2u);
    EXPECT_EQ(window_->ed06->Text(), "USD");
}

// The account tree gets the company, database, the edit's text, the filter of the level (mode
// "64" with the level as a number, or "01" for last-level accounts) and the user; its answer
// becomes the edit's text.
TEST_F(TrialBalance, TheAccountTreeGetsTheLevelFilter) {
    ASSERT_TRUE(Open());
    auto* w = window_;
    TypeInto(w->ed07, "3");
    LeaveTo(w->chk08);
    w->sp02->BeginEdit()->SetText("1001");
    PressF2(w->sp02->BeginEdit());
    ASSERT_EQ(tree_->Calls.size(), 1u);
    EXPECT_EQ(Texts(tree_->Calls[0]), "[ACTMA|01|KRVDEMO01|1001|[ACTMA|64|[3]]|DS]");
    const Variant level = tree_->Calls[0][4][2][0];
    EXPECT_EQ(level.Type(), plat::varDouble);
    EXPECT_EQ(w->sp02->BeginEdit()->Text(), "1002");

    Click(w->chk08);
    tree_->Answer = "6602";
    Click(w->sp02->FinalButton());
    ASSERT_EQ(tree_->Calls.size(), 2u);
    EXPECT_EQ(Texts(tree_->Calls[1]), "[ACTMA|01|KRVDEMO01||[ACTMA|01|[]]|DS]");
    EXPECT_EQ(Texts(tree_->Calls[1][4][2][0]), "");
    EXPECT_EQ(w->sp02->FinalEdit()->Text(), "6602");
}

// The hidden date range takes its dates from the date picker.
TEST_F(TrialBalance, TheDateRangeUsesTheDatePicker) {
    ASSERT_TRUE(Open());
    picker_->NextDate = "20240131";
    window_->LookupKey(ui::VK_F2, window_->sp01->FinalEdit());
    EXPECT_EQ(window_->sp01->FinalEdit()->Text(), "2024/01/31");
    EXPECT_EQ(window_->sp01->BeginEdit()->Text(), "");
}

// An account tree that cannot be created is not swallowed by the window: it reaches the message
// loop's error display as any failure of a key does; the text stays and the window stays usable.
TEST_F(TrialBalance, AMissingAccountTreeReachesTheErrorDisplay) {
    ASSERT_TRUE(Open());
    plat::UnregisterOleClass("CodeWinC.Class1");
    suite_.RemoveClass("CodeWinC.Class1");
    window_->sp02->BeginEdit()->SetText("1001");
    try {
        PressF2(window_->sp02->BeginEdit());
        ADD_FAILURE() << "the failure did not reach the message loop";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Invalid class string");
    }
    EXPECT_EQ(window_->sp02->BeginEdit()->Text(), "1001");
    ASSERT_TRUE(WindowAlive());
    TypeInto(window_->ed07, "2");
    LeaveTo(window_->chk08);
    EXPECT_FALSE(window_->ValidationFailed);
    EXPECT_TRUE(DialogTexts().empty());
}

// A scheme that restores the two check boxes brings the dependent fields in line; a level restored
// before its box stays.
TEST_F(TrialBalance, RestoredCheckBoxesBringTheirFieldsInLine) {
    ASSERT_TRUE(Open());
    auto* w = window_;
    Click(w->chk08);
    ASSERT_FALSE(w->ed07->Enabled());
    ASSERT_TRUE(
        w->ApplyScheme("ed07.text;chk08.checked;chk07.checked;ed06.text;", "3\r\nFalse\r\nTrue\r\nUSD\r\n"));
    EXPECT_FALSE(w->chk08->Checked());
    EXPECT_TRUE(w->ed07->Enabled());
    EXPECT_EQ(w->ed07->Text(), "3");
    EXPECT_TRUE(w->ed06->Enabled());
    EXPECT_EQ(w->ed06->Text(), "USD");
    EXPECT_EQ(w->PageAdvanceControls, (std::vector<ui::TWinControl*>{w->ed06, w->chkTotal}));

    ASSERT_TRUE(w->ApplyScheme("chk08.checked;chk07.checked;", "True\r\nFalse\r\n"));
    EXPECT_FALSE(w->ed07->Enabled());
    EXPECT_EQ(w->ed07->Text(), "");
    EXPECT_FALSE(w->ed06->Enabled());
    EXPECT_EQ(w->ed06->Text(), "");
}

// A submitted job carries rows 1 to 10, the report framework's rows and the print date; the
// extension name follows foreign-currency amounts.
class TrialBalanceRequest : public TrialBalance, public ::testing::WithParamInterface<bool> {};

TEST_P(TrialBalanceRequest, TheJobCarriesTheTenRows) {
    if (GetParam()) UseServerProgram();
    ASSERT_TRUE(Open()) << ::testing::PrintToString(DialogTexts());
    auto* w = window_;
    w->CloseAfterSubmit = false;
    EnterMonths("2024/01", "2024/05");
    TypeInto(w->ed07, "2");
    w->sp02->BeginEdit()->SetText("1001");
    w->sp02->FinalEdit()->SetText("1131");
    Click(w->chk07);
    TypeInto(w->ed06, "USD");
    LeaveTo(w->chk07);
    Click(w->chk03);
    ASSERT_TRUE(DialogTexts().empty()) << ::testing::PrintToString(DialogTexts());
    Confirm();
    ASSERT_EQ(resultCode_, 1) << ::testing::PrintToString(DialogTexts());
    EXPECT_EQ(w->RunKind, 2);
    const Variant request = StoredRequest();
    const Variant env = request[0], captions = request[1], values = request[2];
    EXPECT_EQ(env[2].AsInteger(), 14);
    EXPECT_EQ(env[3].AsInteger(), 14);
    EXPECT_EQ(env[13].AsInteger(), 1);
    EXPECT_EQ(Texts(env[14]), "A");
    ASSERT_EQ(plat::VarArrayHighBound(captions, 1), 14);
    ASSERT_EQ(plat::VarArrayHighBound(values, 1), 14);
    const std::string names[] = {"ed07",      "chk08",   "sp02",        "chk07",      "ed06",
                                 "chk03",     "chk05",   "chk04",       "spMonth",    "chkTotal",
                                 "grpSignIn", "grpNote", "cboDateType", "edPrintDate"};
    const char* captionTexts[] = {"截止科目级次",
                                  "仅打印末级科目",
                                  "选择科目编号",
                                  "打印外币金额",
                                  "选择币种",
                                  "打印期初为零且当期无异动科目",
                                  "打印非货币性科目",
                                  "包含未过账凭证",
                                  "选择会计年月",
                                  "资产负债类别不同做小计",
                                  "签核",
                                  "页脚",
                                  "日期类型",
                                  "制表日期"};
    for (int i = 1; i <= 14; ++i)
        EXPECT_EQ(Texts(captions[i]), "[" + Gb(captionTexts[i - 1]) + "|" + names[i - 1] + "]") << i;
    const std::string range(1, '\x04');
    const std::vector<std::string> expected = {
        "2",
        "N",
        "[" + range + "|1001|1131]",
        "Y",
        "USD",
        "Y",
        "N",
        "N",
        "[" + range + "|202401|202405]",
        "Y",
        "[" + Gb("每页打印签核") + "|false|S01|" + Gb("制表:") + "|" + Gb("审核:") + "|" + Gb("核准:") + "]",
        "[" + Gb("每页打印页脚") + "|false|F01|" + Gb("本报表仅供内部使用") + "|" + Gb("金额单位: 元") + "|]",
        "[1|" + Gb("公历 YYYYMMDD") + "]",
        "20240515"};
    for (int i = 1; i <= 14; ++i)
        EXPECT_EQ(Texts(values[i]), expected[static_cast<size_t>(i - 1)]) << i;

    // Without foreign amounts the currency row is empty and so is the extension name.
    const std::string firstJob = resultValue_;
    ui::ClearDialogLog();
    Click(w->chk07);
    Confirm();
    ASSERT_NE(resultValue_, firstJob) << ::testing::PrintToString(DialogTexts());
    const Variant second = StoredRequest();
    EXPECT_EQ(Texts(second[2][5]), "");
    EXPECT_EQ(Texts(second[2][4]), "N");
    EXPECT_EQ(Texts(second[0][14]), "");
    EXPECT_EQ(w->ExtName(), "");
}

INSTANTIATE_TEST_SUITE_P(InProcessAndOverTcp, TrialBalanceRequest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OverTcp" : "InProcess"; });

// Without a year-month range the job is not submitted.
TEST_F(TrialBalance, TheYearMonthRangeIsRequired) {
    ASSERT_TRUE(Open());
    window_->CloseAfterSubmit = false;
    Confirm();
    EXPECT_EQ(resultCode_, 0);
    EXPECT_FALSE(DialogTexts().empty());
}

}  // namespace
