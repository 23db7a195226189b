// The trial-balance window of the Traditional edition: the date-range window with its seven
// condition rows, the account list of the framework's lookup, and the confirmation that refuses a
// date range across two accounting periods.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReportFixture.h"
#include "condition/GeneConditionCF.h"
#include "controls/BtChkBox.h"
#include "controls/ExtPage.h"
#include "controls/F2Button.h"
#include "controls/SelectPnl.h"
#include "controls/VxRadioButton.h"
#include "controls/VxSpin.h"
#include "gltb07/Gltb07CF.h"
#include "options/PortalUser.h"
#include "options/VxNotify.h"
#include "platform/BuildEdition.h"
#include "platform/CodePage.h"
#include "platform/ProgramText.h"
#include "platform/SysUtils.h"
#include "report/RunningWinCF.h"
#include "suite/workcenter/CompanyDb.h"
#include "suite/workcenter/Services.h"
#include "ui/Buttons.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/Mask.h"
#include "ui/StdCtrls.h"
#include "ui/UIDriver.h"
#include "ui/Windows.h"

namespace {

using plat::Variant;
using rpttest::Texts;

static_assert(kBuildEdition == beTraditional, "the date-range window is the Traditional edition's");

// Big5 text of a UTF-8 literal, the Traditional edition's program code page.
std::string Big5(std::string_view utf8) {
    return plat::Utf8ToCodePage(950, std::string(utf8));
}

class DateRange : public rpttest::ReportTest<TfrmGltb07> {
  protected:
    explicit DateRange(const testsupport::SuiteProfile& machine = TraditionalMachine())
        : ReportTest(machine) {
        plat::SetProgramCodePage(950);
        // The date picker of the Traditional edition, answered by the tests' picker.
        plat::RegisterOleClass(suite::kInputDayProgID, [picker = picker_] {
            return std::make_shared<suite::InputDayObject>(picker);
        });
    }
    ~DateRange() override {
        plat::UnregisterOleClass(suite::kInputDayProgID);
        plat::SetProgramCodePage(936);
    }

    // A machine of Traditional Chinese: interface and system code page 950 (the window's Big5
    // texts are shown as they are).
    static testsupport::SuiteProfile TraditionalMachine() {
        testsupport::SuiteProfile profile;
        profile.UICodePage = "950";
        profile.AnsiCodePage = 950;
        return profile;
    }
    // A catalogue message as the window shows it: converted for the screen.
    std::string ShownCatalogue(const char* type, const char* number, std::vector<Variant> args = {}) {
        return plat::VarToStr(
            window_->VxConverter->ConvertDataString(Variant(Catalogue(type, number, args))));
    }

    void EnterDates(const std::string& begin, const std::string& end) {
        TypeInto(window_->sp01->BeginEdit(), begin);
        TypeInto(window_->sp01->FinalEdit(), end);
        LeaveTo(window_->chk07);
    }
};

TEST_F(DateRange, InitialisationPreparesTheFields) {
    ASSERT_TRUE(Open()) << ::testing::PrintToString(DialogTexts());
    auto* w = window_;
    // Seven rows of its own and the report framework's.
    EXPECT_EQ(w->ConditionCount - w->FrameworkConditionCount, 7);
    EXPECT_TRUE(w->sp01->Visible());
    EXPECT_EQ(w->sp01->Caption(), Big5("選擇日期"));
    for (const char* absent : {"spMonth", "gb01", "ed07", "chk08", "chkTotal"})
        EXPECT_EQ(w->FindComponent(absent), nullptr) << absent;
    EXPECT_EQ(w->sp02->BeginEdit()->MaxLength(), 20);
    EXPECT_EQ(w->sp02->FinalEdit()->MaxLength(), 20);
    EXPECT_EQ(w->ed06->MaxLength(), 4);
    EXPECT_FALSE(w->ed06->Enabled());
    EXPECT_FALSE(w->F2Button1->Enabled());
    EXPECT_EQ(w->PageAdvanceControls, (std::vector<ui::TWinControl*>{w->chk07, w->chk05}));
    EXPECT_EQ(w->TabSheet1->Caption(), Big5("進階選項"));
    EXPECT_EQ(w->TabSheet1->PageIndex(), 1);
    EXPECT_NE(w->RequiredFields.find("sp01"), std::string::npos) << w->RequiredFields;
    EXPECT_NE(w->PrintDateFields.find("sp01"), std::string::npos) << w->PrintDateFields;
    EXPECT_EQ(w->VersionText, "900220");
}

// Foreign-currency amounts open the currency and move the page's advance to it.
TEST_F(DateRange, ForeignAmountsOpenTheCurrency) {
    ASSERT_TRUE(Open());
    auto* w = window_;
    Click(w->chk07);
    EXPECT_TRUE(w->ed06->Enabled());
    EXPECT_TRUE(w->F2Button1->Enabled());
    EXPECT_EQ(w->PageAdvanceControls, (std::vector<ui::TWinControl*>{w->ed06, w->chk05}));
    w->ed06->SetText("USD");
    Click(w->chk07);
    EXPECT_FALSE(w->ed06->Enabled());
    EXPECT_EQ(w->ed06->Text(), "");
    EXPECT_EQ(w->PageAdvanceControls, (std::vector<ui::TWinControl*>{w->chk07, w->chk05}));
}

// F2 in an account edit offers the company's accounts from the framework's lookup, narrowed by the
// edit's text; the chosen account's number becomes the text. No account tree is involved.
TEST_F(DateRange, F2InTheAccountRangeOffersTheAccountList) {
    ASSERT_TRUE(Open());
    auto* w = window_;
    picker_->NextRows = {0};
    w->sp02->FinalEdit()->SetText("11");
    PressF2(w->sp02->FinalEdit());
    ASSERT_EQ(picker_->Shown.size(), 1u);
    ASSERT_FALSE(picker_->Shown[0].Rows.empty());
    for (const Variant& row : picker_->Shown[0].Rows)
        EXPECT_EQ(plat::VarToStr(row[0]).substr(0, 2), "11");
    EXPECT_FALSE(picker_->Shown[0].Multiple);
    EXPECT_EQ(w->sp02->FinalEdit()->Text(), plat::VarToStr(picker_->Shown[0].Rows[0][0]));
}

TEST_F(DateRange, TheDateRangeUsesTheDatePicker) {
    ASSERT_TRUE(Open());
    picker_->NextDate = "20240131";
    PressF2(window_->sp01->FinalEdit());
    EXPECT_EQ(window_->sp01->FinalEdit()->Text(), "2024/01/31");
}

// Both ends must lie in one accounting period: otherwise message 100110, the first page in
// front, the focus on the end date, and no job.
TEST_F(DateRange, ARangeAcrossTwoPeriodsIsRefused) {
    ASSERT_TRUE(Open());
    auto* w = window_;
    EnterDates("2024/01/10", "2024/02/05");
    ShowSystemPage();
    ui::ClearDialogLog();
    Confirm();
    EXPECT_EQ(resultCode_, 0);
    ASSERT_EQ(DialogTexts().size(), 1u) << ::testing::PrintToString(DialogTexts());
    EXPECT_EQ(DialogTexts()[0], ShownCatalogue("E", "100110"));
    EXPECT_EQ(w->pgOption->ActivePageIndex(), 0);
    EXPECT_EQ(w->ActiveControl(), w->sp01->FinalEdit());
}

// A submitted job carries the seven rows, the report framework's rows and the print date; the
// extension name follows foreign-currency amounts. The Big5 captions reach the request as the same
// characters (read as code page 950; read as 936, "明" of row 6 would be lost).
// The request is sent from a Simplified machine (code page 936) over the GB2312 company 01: the
// captions reach the screen converted and go back to Big5 before they are read as code page 950.
class DateRangeRequest : public DateRange, public ::testing::WithParamInterface<bool> {
  protected:
    DateRangeRequest() : DateRange(SimplifiedMachine()) {}
    static testsupport::SuiteProfile SimplifiedMachine() { return {}; }
};

TEST_P(DateRangeRequest, TheJobCarriesTheSevenRows) {
    if (GetParam()) UseServerProgram();
    ASSERT_TRUE(Open()) << ::testing::PrintToString(DialogTexts());
    auto* w = window_;
    // The demo program's catalogue row keeps the window after processing.
    ASSERT_EQ(w->chkKeepFrame->State(), ui::cbChecked);
    EnterDates("2024/01/05", "2024/01/31");
    w->sp02->BeginEdit()->SetText("1001");
    w->sp02->FinalEdit()->SetText("1131");
    Click(w->chk07);
    TypeInto(w->ed06, "USD");
    LeaveTo(w->chk07);
    Click(w->chk04);
    ASSERT_TRUE(DialogTexts().empty()) << ::testing::PrintToString(DialogTexts());
    Confirm();
    ASSERT_EQ(resultCode_, 1) << ::testing::PrintToString(DialogTexts());
    const Variant request = StoredRequest();
    const Variant env = request[0], captions = request[1], values = request[2];
    EXPECT_EQ(Texts(env[14]), "A");
    const int framework = w->FrameworkConditionCount;
    const int total = 7 + framework;
    ASSERT_EQ(plat::VarArrayHighBound(captions, 1), total);
    ASSERT_EQ(plat::VarArrayHighBound(values, 1), total);
    const std::pair<const char*, const char*> own[] = {{"選擇日期", "sp01"},
                                                       {"選擇科目編號", "sp02"},
                                                       {"增加列印外幣金額", "chk07"},
                                                       {"選擇幣別", "ed06"},
                                                       {"列印期初為零且當期無異動科目", "chk03"},
                                                       {"列印明細帳戶科目", "chk04"},
                                                       {"列印非貨幣性科目", "chk05"}};
    // The control names of the rows, and their captions: the window's words in the database's
    // characters (this machine's database is GB2312, so Simplified ones).
    const char* const simplified[] = {
        "选择日期",         "选择科目编号",    "增加列印外币金额", "选择币别", "列印期初为零且当期无异动科目",
        "列印明细帐户科目", "列印非货币性科目"};
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(Texts(captions[i][1]), own[i - 1].second) << i;
        EXPECT_EQ(plat::WideToUtf8(captions[i][0].AsWideString()), simplified[i - 1]) << i;
    }
    const std::string range(1, '\x04');
    const std::vector<std::string> expected = {
        "[" + range + "|20240105|20240131]", "[" + range + "|1001|1131]", "Y", "USD", "N", "Y", "N"};
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(Texts(values[i]), expected[static_cast<size_t>(i - 1)]) << i;
    // Six framework rows: sign-off, footer, date type, print conditions, print maker, print date.
    ASSERT_EQ(framework, 6);
    const char* frameworkNames[] = {"grpSignIn",      "grpNote",      "cboDateType",
                                    "chkPrintOption", "chkPrintUser", "edPrintDate"};
    for (int i = 0; i < 6; ++i) {
        const std::string caption = Texts(captions[8 + i]);
        EXPECT_EQ(caption.substr(caption.size() - std::string(frameworkNames[i]).size() - 1),
                  std::string(frameworkNames[i]) + "]")
            << 8 + i;
    }
    // The program's settings row prints the conditions, not the maker.
    EXPECT_EQ(values[11].Type(), plat::varBoolean);
    EXPECT_EQ(Texts(values[11]), "true");
    EXPECT_EQ(Texts(values[12]), "false");
    EXPECT_EQ(Texts(values[total]), "20240515");

    // Without foreign amounts the extension name is empty.
    const std::string firstJob = resultValue_;
    ui::ClearDialogLog();
    Click(w->chk07);
    Confirm();
    ASSERT_NE(resultValue_, firstJob) << ::testing::PrintToString(DialogTexts());
    const Variant second = StoredRequest();
    EXPECT_EQ(Texts(second[2][4]), "");
    EXPECT_EQ(Texts(second[0][14]), "");
}

INSTANTIATE_TEST_SUITE_P(InProcessAndOverTcp, DateRangeRequest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OverTcp" : "InProcess"; });

// On a Big5 screen over the GB2312 company 01, the footer and sign-off lines the window reads from
// the program's settings while it opens are shown as Big5 and reach the request as the same words.
TEST_F(DateRange, SettingsReadWhileOpeningAreShownAndSentAsTheirWords) {
    ASSERT_TRUE(Open()) << ::testing::PrintToString(DialogTexts());
    EXPECT_EQ(window_->edSignIn1->Text(), Big5("製表:"));
    EXPECT_EQ(window_->edNote1->Text(), Big5("本報表僅供內部使用"));
    EnterDates("2024/01/05", "2024/01/31");
    window_->chkKeepFrame->SetChecked(false);
    Confirm();
    ASSERT_EQ(resultCode_, 1) << ::testing::PrintToString(DialogTexts());
    const Variant values = StoredRequest()[2];
    EXPECT_EQ(plat::WideToUtf8(values[8][3].AsWideString()), "制表:");
    EXPECT_EQ(plat::WideToUtf8(values[9][3].AsWideString()), "本报表仅供内部使用");
}

// On a Traditional user's machine (Big5 Windows, screen and company data, demo company 03) the
// report framework's rows reach the stored request with their captions as the window shows them:
// the edition's own Big5 texts, read as code page 950.
class DateRangeOnBig5Data : public DateRange {
  protected:
    DateRangeOnBig5Data() : DateRange(Big5Data()) {}
    static testsupport::SuiteProfile Big5Data() {
        testsupport::SuiteProfile profile = TraditionalMachine();
        profile.DBCodePage = "950";
        return profile;
    }
    static rpttest::Login Company03() {
        rpttest::Login login;
        login.Company = "03";
        login.Database = "KRVDEMO03";
        return login;
    }
};

TEST_F(DateRangeOnBig5Data, TheFrameworkRowsCarryTheirCaptions) {
    ASSERT_TRUE(Open(Company03())) << ::testing::PrintToString(DialogTexts());
    EnterDates("2024/01/05", "2024/01/31");
    Confirm();
    ASSERT_EQ(resultCode_, 1) << ::testing::PrintToString(DialogTexts());
    const Variant captions = StoredRequest()[1];
    const struct {
        const char* name;
        std::u16string caption;
    } rows[] = {{"grpSignIn", u"簽核"},
                {"grpNote", u"註記"},
                {"cboDateType", u"日期類型"},
                {"chkPrintOption", u"列印製表條件"},
                {"chkPrintUser", u"列印製表人 "}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::u16string caption;
        for (const Variant& entry : captions.Array().Elements())
            if (entry.IsArray() && plat::VarToStr(entry[1]) == row.name) caption = entry[0].AsWideString();
        EXPECT_EQ(plat::WideToUtf8(caption), plat::WideToUtf8(row.caption));
    }
}

// The system page's additions: the print options from the program's settings row, the keep-window
// box from the program's catalogue row, the footer block captioned "註記".
TEST_F(DateRange, TheSystemPageHasTheTraditionalOptions) {
    ASSERT_TRUE(Open());
    auto* w = window_;
    ASSERT_NE(w->chkPrintOption, nullptr);
    EXPECT_TRUE(w->chkPrintOption->Checked());
    EXPECT_FALSE(w->chkPrintUser->Checked());
    EXPECT_EQ(w->chkKeepFrame->State(), ui::cbChecked);
    EXPECT_EQ(w->chkPrintUser->Caption(), Big5("列印製表人 "));
    EXPECT_EQ(w->chkKeepFrame->Caption(), Big5("執行畫面保留"));
    EXPECT_EQ(w->grpNote->Caption(), Big5("註記"));
    EXPECT_EQ(w->lblNote1->Caption(), Big5("註記一"));
    EXPECT_EQ(w->lblNote3->Caption(), Big5("註記三"));
    EXPECT_EQ(w->lblNoteID->Caption(), Big5("代號"));
    CloseWindow();
    // A program whose catalogue row says "N".
    rpttest::Login other;
    other.Library = "C:\\KRV\\Client\\Gltb02C.dll";
    ASSERT_TRUE(Open(other)) << ::testing::PrintToString(DialogTexts());
    EXPECT_EQ(window_->chkKeepFrame->State(), ui::cbUnchecked);
}

// After a successful submission the window closes unless chkKeepFrame is checked; greyed counts
// as unchecked.
TEST_F(DateRange, TheKeepWindowBoxDecidesTheClosing) {
    const struct {
        ui::TCheckBoxState state;
        bool stays;
    } cases[] = {{ui::cbChecked, true}, {ui::cbUnchecked, false}, {ui::cbGrayed, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        ASSERT_TRUE(Open());
        EnterDates("2024/03/01", "2024/03/31");
        window_->chkKeepFrame->SetState(c.state);
        Confirm();
        EXPECT_EQ(resultCode_, 1) << ::testing::PrintToString(DialogTexts());
        EXPECT_EQ(WindowAlive(), c.stays);
        CloseWindow();
    }
}

// Without a date range the job is not submitted.
TEST_F(DateRange, TheDateRangeIsRequired) {
    ASSERT_TRUE(Open());
    Confirm();
    EXPECT_EQ(resultCode_, 0);
    EXPECT_FALSE(DialogTexts().empty());
}

// The database's version: one older than the edition requires gets message 000438 with the
// required version, and the window closes; a database without a version row is accepted.
TEST_F(DateRange, AnOldDatabaseClosesTheWindow) {
    // As every fatal message of the initialisation, it stays pending: the connection is not made.
    EXPECT_FALSE(Open(rpttest::Company02()));
    EXPECT_EQ(window_->DBVersion, "ZqDB7.1.0500");
    ASSERT_FALSE(DialogTexts().empty());
    EXPECT_EQ(DialogTexts()[0], ShownCatalogue("E", "000438", {Variant("ZqDB7.2.0000")}));
    ui::Application->ProcessMessages();
    EXPECT_FALSE(WindowAlive());
}

TEST_F(DateRange, ADatabaseWithoutAVersionIsAccepted) {
    suite::OpenCompanyDb(suite_.DataFolder(), "KRVDEMO01", suite::OpenMode::ReadWrite)
        .ExecScript("DELETE FROM KRVME");
    ASSERT_TRUE(Open()) << ::testing::PrintToString(DialogTexts());
    EXPECT_EQ(window_->DBVersion, "ZqDB7.2.0000");
    EXPECT_TRUE(DialogTexts().empty()) << ::testing::PrintToString(DialogTexts());
    EXPECT_TRUE(WindowAlive());
}

TEST_F(DateRange, ACurrentDatabaseIsAccepted) {
    ASSERT_TRUE(Open()) << ::testing::PrintToString(DialogTexts());
    EXPECT_EQ(window_->DBVersion, "ZqDB7.2.0000");
    EXPECT_TRUE(DialogTexts().empty()) << ::testing::PrintToString(DialogTexts());
    EXPECT_TRUE(WindowAlive());
}

// Ctrl+Left and Ctrl+Right step through the pages (from an edit, which takes the arrow keys).
TEST_F(DateRange, CtrlArrowsStepThePages) {
    ASSERT_TRUE(Open());
    auto* w = window_;
    ASSERT_EQ(w->pgOption->ActivePageIndex(), 0);
    ui::PressKey(ui::VK_RIGHT, {ui::ssCtrl}, w->sp02->BeginEdit());
    EXPECT_EQ(w->pgOption->ActivePageIndex(), 1);
    ShowSystemPage();
    w->edPrintDate->SetFocus();
    ui::PressKey(ui::VK_LEFT, {ui::ssCtrl}, w->edPrintDate);
    EXPECT_EQ(w->pgOption->ActivePageIndex(), 1);
}

// The focus request 1035 focuses the control it names when that control can take the focus.
TEST_F(DateRange, TheFocusRequestFocusesItsControl) {
    ASSERT_TRUE(Open());
    auto* w = window_;
    w->sp02->BeginEdit()->SetFocus();
    ui::SendMessage(w->Handle(), ui::WM_USER + 11, 0, reinterpret_cast<ui::LPARAM>(w->chk07));
    EXPECT_EQ(w->ActiveControl(), w->chk07);
    // A disabled control cannot take it.
    ui::SendMessage(w->Handle(), ui::WM_USER + 11, 0, reinterpret_cast<ui::LPARAM>(w->ed06));
    EXPECT_EQ(w->ActiveControl(), w->chk07);
}

// Ctrl+Alt+I shows the information box with the database version.
TEST_F(DateRange, CtrlAltIShowsTheInformationBox) {
    ASSERT_TRUE(Open());
    ui::ClearDialogLog();
    ui::PressKey('I', {ui::ssCtrl, ui::ssAlt}, window_->sp02->BeginEdit());
    ASSERT_EQ(ui::DialogLog().size(), 1u);
    const ui::TDialogRecord& box = ui::DialogLog()[0];
    EXPECT_EQ(box.Caption, window_->Caption());
    EXPECT_EQ(box.Buttons, ui::TMsgDlgButtons{ui::mbOK});
    const std::string begin = "Last Common Group Message :\r\nDBVersion  : ZqDB7.2.0000\r\nF2Window   : ";
    EXPECT_EQ(box.Text.substr(0, begin.size()), begin);
    EXPECT_NE(box.Text.find("\r\nCheckValue : "), std::string::npos);
    EXPECT_NE(box.Text.find("\r\nMessage    : "), std::string::npos);
}

// The hours-and-minutes cycle: its panel and required fields, the leave rules for 0 hours and 0
// minutes, the cycle's text, and a first run on the start date at the run time.
class HourMinCycle : public DateRange {
  protected:
    void MakePeriodic() {
        EnterDates("2024/05/01", "2024/05/31");
        Click(window_->btnPeriod);
        ASSERT_TRUE(window_->btnPeriod->Down());
        TypeInto(window_->meStartDate, "2024/05/20");
        TypeInto(window_->sePeriodHour, "8");
        TypeInto(window_->sePeriodMin, "5");
        Click(window_->rdoHourMin);
    }
};

TEST_F(HourMinCycle, TheChoiceShowsItsPanel) {
    ASSERT_TRUE(Open());
    auto* w = window_;
    ASSERT_NE(w->rdoHourMin, nullptr);
    EXPECT_FALSE(w->rbEveryHour->Visible());
    EXPECT_EQ(w->rdoHourMin->Caption(), Big5("時分"));
    EXPECT_EQ(w->meHour->Value(), 0);
    EXPECT_EQ(w->meMin->Value(), 0);
    EXPECT_EQ(w->meHour->MaxValue(), 23);
    EXPECT_EQ(w->meMin->MaxValue(), 59);
    MakePeriodic();
    EXPECT_TRUE(w->pnHourMin->Visible());
    EXPECT_EQ(w->pnHourMin->Left(), 76);
    EXPECT_EQ(w->pnHourMin->Top(), 12);
    for (ui::TPanel* hidden : {w->pnDay, w->pnWeek, w->pnMonth})
        EXPECT_FALSE(hidden->Visible()) << hidden->Name();
    EXPECT_EQ(w->CycleRequired, "meHour,meMin,meStartDate");
}

// Both boxes at 0: leaving the hours gives 0 hours, leaving the minutes 30 minutes.
TEST_F(HourMinCycle, NoTimeAtAllBecomesHalfAnHour) {
    const struct {
        const char* hour;
        const char* minute;
        bool leaveHour;
        const char* hourAfter;
        const char* minuteAfter;
    } cases[] = {{"0", "0", true, "0", "0"},
                 {"0", "0", false, "0", "30"},
                 {"x", "0", false, "x", "30"},
                 {"2", "0", false, "2", "0"},
                 {"0", "15", true, "0", "15"}};
    ASSERT_TRUE(Open());
    MakePeriodic();
    auto* w = window_;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.hour) + ":" + c.minute);
        w->meHour->SetText(c.hour);
        w->meMin->SetText(c.minute);
        if (c.leaveHour)
            w->meHourExit(w->meHour);
        else
            w->meMinExit(w->meMin);
        EXPECT_EQ(w->meHour->Text(), c.hourAfter);
        EXPECT_EQ(w->meMin->Text(), c.minuteAfter);
    }
}

// The request the window builds (the application server's period check does not take this cycle
// yet, so the built request is read from the window).
TEST_F(HourMinCycle, TheJobRunsFromTheStartDateAtTheRunTime) {
    ASSERT_TRUE(Open());
    MakePeriodic();
    TypeInto(window_->meHour, "2");
    TypeInto(window_->meMin, "5");
    LeaveTo(window_->meStartDate);
    Confirm();
    const Variant request = window_->JobRequest;
    ASSERT_TRUE(request.IsArray());
    const std::string period = Texts(request[3]);
    EXPECT_EQ(period.substr(0, std::string("[Y|08:05|[3|0205]|").size()), "[Y|08:05|[3|0205]|") << period;
    EXPECT_EQ(request[0][11].AsDateTime(),
              plat::TDateTime(plat::EncodeDate(2024, 5, 20).Value + plat::EncodeTime(8, 5, 0, 0).Value));
}

// The windows of features the edition lacks (schemes, recipients, portal users, the please-wait
// window) have no definitions in its libraries: asking for them opens nothing and changes nothing.
TEST(TraditionalAbsences, WindowsOfMissingFeaturesAreNeverCreated) {
    const int forms = ui::Screen->FormCount();
    EXPECT_FALSE(ShowSchemeDialog(nullptr, "", 0).Ok);
    EXPECT_EQ(ChooseRecipients(nullptr, "N", "N", ""), "N");
    TPortalUserPair chosen{"P01", "x"};
    EXPECT_FALSE(ChoosePortalUser(nullptr, {{"P01", "Portal"}}, chosen));
    {
        const TRunningWait wait(nullptr);
        EXPECT_EQ(wait.Window(), nullptr);
        EXPECT_EQ(ui::Screen->FormCount(), forms);
    }
    EXPECT_EQ(ui::Screen->FormCount(), forms);
}

}  // namespace
