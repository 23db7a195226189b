// The rows of the feature matrix that the condition window itself shows: condition schemes or
// user-defined conditions, the confirm-and-stay choice or the keep-window box, the trial-balance
// window's version, the hours-and-minutes cycle, the print options of the system page, and the
// database version check with the Traditional keys. Each row is driven through the host as a user
// drives the window and checked against the edition under test.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "EditionFixture.h"
#include "platform/CodePage.h"
#include "platform/Dispatch.h"
#include "platform/SysUtils.h"
#include "suite/db/SqliteDb.h"
#include "suite/host/PluginHost.h"
#include "ui/ComCtrls.h"
#include "ui/Controls.h"

namespace editionstest {
namespace {

using plat::Variant;

// The host script steps that type a range into a selection panel: its begin edit, then its end
// edit.
std::string RangeSteps(const std::string& panel, const std::string& begin, const std::string& end) {
    return "focus " + panel + "\npress Tab\ntype " + begin + "\npress Tab\ntype " + end + "\n";
}

// January 2024, one accounting period of the demo company: a year-month range, or a date range in
// the date-range window of the Traditional edition.
std::string OnePeriodSteps() {
    if (TestedEdition() == Edition::Traditional) return RangeSteps("sp01", "2024/01/01", "2024/01/31");
    return RangeSteps("spMonth", "202401", "202401");
}

// The machine of the edition's users: a Simplified Chinese screen, or a Traditional Chinese one
// (Big5) for the Traditional edition, whose windows then show their own texts.
testsupport::SuiteProfile UsersMachine() {
    testsupport::SuiteProfile profile;
    if (TestedEdition() == Edition::Traditional) {
        profile.UICodePage = "950";
        profile.AnsiCodePage = 950;
    }
    return profile;
}

class EditionWindowRow : public EditionTest {
  protected:
    EditionWindowRow() : EditionTest(UsersMachine()) {}

    // The number of jobs the application server has taken.
    int StoredJobCount() {
        suite::Database db(suite_.DataFolder() / "KRVSYS.db", suite::OpenMode::ReadOnly);
        auto count = db.Prepare("SELECT COUNT(*) FROM KRVJOB");
        if (!count.Step()) throw std::runtime_error("the job table cannot be counted");
        return static_cast<int>(count.Int(0));
    }
    // Brings the system page to front, as a click on its tab does.
    void ShowSystemPage() {
        auto* pages = dynamic_cast<ui::TPageControl*>(&Component("pgOption"));
        auto* systemPage = dynamic_cast<ui::TTabSheet*>(&Component("tsOption2"));
        if (!pages || !systemPage) throw std::runtime_error("the window has no system page");
        pages->SetActivePage(systemPage);
    }
    // Opens the window with the range steps; a submission then closes it (the Traditional
    // window's keep-window box unchecked).
    void OpenToSubmit(const std::string& rangeSteps = OnePeriodSteps()) {
        Run("open\n" + rangeSteps);
        if (TestedEdition() != Edition::Traditional) return;
        ShowSystemPage();
        More("check chkKeepFrame off\n");
    }
    // Confirms a job-queue job with OK: the window closes with result 1. Returns the job ID.
    std::string SubmitJob() {
        More("answer OK\nclick btnOk\nexpect result 1\nexpect window closed\n");
        return plat::VarToStr(host_->Controller().ResultValue);
    }
    // The condition rows of the request stored for a job: the control name of each caption row,
    // in order.
    std::vector<std::string> RowNames(const std::string& jobID) {
        const Variant request = StoredRequest(jobID);
        if (!request.IsArray())
            throw std::runtime_error("no request stored for job " + jobID + "\n" + out_.str());
        const Variant& captions = request[1];
        std::vector<std::string> names;
        for (int i = 1; i <= plat::VarArrayHighBound(captions, 1); ++i)
            names.push_back(plat::VarToStr(captions[i][1]));
        return names;
    }
};

// ---- condition schemes or user-defined conditions ----

TEST_F(EditionWindowRow, ConditionSchemesOrUserDefinedConditions) {
    const bool schemes = ByEdition<bool>{true, true, false}();
    Run("open");
    EXPECT_EQ(Control("pnlCondition").Visible(), schemes);
    EXPECT_EQ(Window().FindComponent("USERBTN01") != nullptr, !schemes);
    EXPECT_EQ(Window().FindComponent("USERPAN03") != nullptr, !schemes);
    if (schemes) {
        // Saving the window's conditions as a scheme asks for its name and date rules.
        More("answer TfrmGeneCondition btnCancel\nclick btnInsert\n");
        return;
    }
    // The side panel of the user-defined conditions opens beside the pages.
    EXPECT_FALSE(Control("USERPAN03").Visible());
    const int width = Window().Width();
    More("click USERBTN01\n");
    EXPECT_TRUE(Control("USERPAN03").Visible());
    EXPECT_EQ(Window().Width(), width + Control("USERPAN03").Width());
}

// The buttons below the pages (each edition's own set) can all be seen and clicked: no visible
// control of the button row lies over another.
TEST_F(EditionWindowRow, ButtonRowControlsDoNotCoverEachOther) {
    Run("open");
    auto* row = dynamic_cast<ui::TWinControl*>(&Control("Panel1"));
    ASSERT_NE(row, nullptr);
    std::vector<ui::TControl*> shown;
    for (int i = 0; i < row->ControlCount(); ++i)
        if (row->Controls(i)->Visible()) shown.push_back(row->Controls(i));
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const ui::TRect a = shown[i]->BoundsRect(), b = shown[j]->BoundsRect();
            const bool overlap = a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
            EXPECT_FALSE(overlap) << shown[i]->Name() << " and " << shown[j]->Name();
        }
    if (TestedEdition() == Edition::Traditional) {
        EXPECT_TRUE(Control("USERBTN01").Visible());
    }
}

// ---- staying open after a submission ----

TEST_F(EditionWindowRow, ConfirmAndStay) {
    const bool offered = ByEdition<bool>{true, true, false}();
    Run("open\n" + OnePeriodSteps());
    EXPECT_EQ(Control("btnSpd").Visible(), offered);
    if (!offered) return;
    // The choice under the arrow beside OK: the job is taken and the window stays open.
    const int jobs = StoredJobCount();
    More("click btnSpd\nanswer OK\nmenu miOKNoExit\nexpect window visible\n");
    EXPECT_EQ(StoredJobCount(), jobs + 1);
}

TEST_F(EditionWindowRow, KeepWindowBox) {
    const bool offered = ByEdition<bool>{false, false, true}();
    if (!offered) {
        Run("open");
        EXPECT_EQ(Window().FindComponent("chkKeepFrame"), nullptr);
        return;
    }
    const struct {
        const char* box;
        const char* after;  // the steps that hold after the submission
    } cases[] = {{"on", "expect window visible\n"}, {"off", "expect result 1\nexpect window closed\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        Run("open\n" + OnePeriodSteps());
        ShowSystemPage();
        const int jobs = StoredJobCount();
        More(std::string("check chkKeepFrame ") + c.box + "\nanswer OK\nclick btnOk\n" + c.after);
        EXPECT_EQ(StoredJobCount(), jobs + 1);
    }
}

// ---- the trial-balance window ----

TEST_F(EditionWindowRow, TrialBalanceWindowRows) {
    const bool dateRange = ByEdition<bool>{false, false, true}();
    OpenToSubmit();
    EXPECT_EQ(Control("sp01").Visible(), dateRange);
    EXPECT_EQ(Window().FindComponent("spMonth") != nullptr, !dateRange);
    // The window's own rows come before the report framework's first row, the sign-off block.
    std::vector<std::string> own = RowNames(SubmitJob());
    own.erase(std::find(own.begin(), own.end(), "grpSignIn"), own.end());
    const std::vector<std::string> yearMonth = {"ed07",  "chk08", "sp02",  "chk07",   "ed06",
                                                "chk03", "chk05", "chk04", "spMonth", "chkTotal"};
    const std::vector<std::string> dates = {"sp01", "sp02", "chk07", "ed06", "chk03", "chk04", "chk05"};
    EXPECT_EQ(own, (ByEdition<std::vector<std::string>>{yearMonth, yearMonth, dates}()));
}

// January to February: the year-month window takes the range; the date-range window refuses a
// range whose ends lie in two accounting periods and submits nothing.
TEST_F(EditionWindowRow, RangeAcrossTwoPeriods) {
    const bool refused = ByEdition<bool>{false, false, true}();
    OpenToSubmit(refused ? RangeSteps("sp01", "2024/01/10", "2024/02/05")
                         : RangeSteps("spMonth", "202401", "202402"));
    const int jobs = StoredJobCount();
    if (refused)
        More("answer OK\nclick btnOk\nexpect message E;100110\nexpect result 0\nexpect window visible\n");
    else
        More("answer OK\nclick btnOk\nexpect result 1\n");
    EXPECT_EQ(StoredJobCount(), jobs + (refused ? 0 : 1));
}

TEST_F(EditionWindowRow, WindowVersionText) {
    Run("open");
    std::u16string text;
    host_->Controller().GetVersionText(text);
    EXPECT_EQ(plat::WideToUtf8(text),
              (ByEdition<std::string>{"870401-0.00.00", "870401-0.00.00", "900220"}()));
}

// ---- generation schedule ----

// Every H hours and M minutes: the hours and minutes reach the job's cycle as "HHMM"; both left at
// 0 become half an hour.
TEST_F(EditionWindowRow, HoursAndMinutesCycle) {
    const bool offered = ByEdition<bool>{false, false, true}();
    if (!offered) {
        Run("open");
        EXPECT_EQ(Window().FindComponent("rdoHourMin"), nullptr);
        return;
    }
    const struct {
        const char *hours, *minutes, *cycle;
    } cases[] = {{"2", "5", "[3, \"0205\"]"}, {"0", "0", "[3, \"0030\"]"}, {"23", "59", "[3, \"2359\"]"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.hours) + ":" + c.minutes);
        // Recurring from 20 May 2024 at 08:05; leaving the minutes for the start date runs their
        // exit check.
        OpenToSubmit();
        More(
            "click btnPeriod\nset meStartDate 2024/05/20\nfocus sePeriodHour\ntype 8\nfocus sePeriodMin\n"
            "type 5\ncheck rdoHourMin on\nfocus meHour\ntype " +
            std::string(c.hours) + "\nfocus meMin\ntype " + c.minutes + "\nfocus meStartDate\n");
        const std::string job = SubmitJob();
        Variant server = plat::CreateOleObject("DavaviVadovizI.dmReportCounter");
        const Variant period = server.Call("GetJobPeriod", job);
        ASSERT_TRUE(period.IsArray()) << job << "\n" << out_.str();
        EXPECT_EQ(host::DescribeValue(period[0][2]), c.cycle);
    }
}

// ---- the system page ----

// The print-condition and print-maker options follow the date-type row of the report framework,
// each with its box's state.
TEST_F(EditionWindowRow, PrintOptions) {
    const bool offered = ByEdition<bool>{false, false, true}();
    OpenToSubmit();
    EXPECT_EQ(Window().FindComponent("chkPrintOption") != nullptr, offered);
    EXPECT_EQ(Window().FindComponent("chkPrintUser") != nullptr, offered);
    // The demo program's settings print the conditions, not the maker: both are turned round.
    if (offered) {
        ShowSystemPage();
        More("check chkPrintOption off\ncheck chkPrintUser on\n");
    }
    const std::string job = SubmitJob();
    const std::vector<std::string> names = RowNames(job);
    const auto dateType = std::find(names.begin(), names.end(), "cboDateType");
    ASSERT_NE(dateType, names.end()) << ::testing::PrintToString(names);
    const std::vector<std::string> after(dateType + 1, names.end());
    EXPECT_EQ(after,
              (ByEdition<std::vector<std::string>>{
                  {"edPrintDate"}, {"edPrintDate"}, {"chkPrintOption", "chkPrintUser", "edPrintDate"}}()));
    if (!offered) return;
    const Variant values = StoredRequest(job)[2];
    const int option = static_cast<int>(dateType - names.begin()) + 2;
    // The checked states (Booleans; from a Big5 screen over the GB2312 company the request's values
    // pass the code-page conversion, which gives every value as its text).
    EXPECT_EQ(plat::VarToStr(values[option]), "False");
    EXPECT_EQ(plat::VarToStr(values[option + 1]), "True");
}

// ---- database version and keys ----

TEST_F(EditionWindowRow, OldDatabaseVersion) {
    {
        suite::Database db(suite_.DataFolder() / "KRVDEMO01.db", suite::OpenMode::ReadWrite);
        db.ExecScript("UPDATE KRVME SET ME003 = 'ZqDB7.1.0500'");
    }
    const bool checked = ByEdition<bool>{false, false, true}();
    if (!checked) {
        Run("open\nexpect nodialog\nexpect window visible\n");
        return;
    }
    // Refused as every fatal message of the initialisation: the connection step shows it again and
    // reports the missing connection, and the window closes.
    Run("answer OK\nanswer OK\nanswer OK\nexecute\nexpect message E;000438\nexpect window closed\n");
    ASSERT_FALSE(DialogTexts().empty());
    EXPECT_NE(DialogTexts()[0].find("ZqDB7.2.0000"), std::string::npos) << DialogTexts()[0];
}

TEST_F(EditionWindowRow, CtrlAltIShowsTheInformationBox) {
    const bool shown = ByEdition<bool>{false, false, true}();
    Run("open\n");
    if (!shown) {
        More("press Ctrl+Alt+I\nexpect nodialog\n");
        return;
    }
    More("answer OK\npress Ctrl+Alt+I\n");
    const std::string begin = "Last Common Group Message :\r\nDBVersion  : ZqDB7.2.0000\r\n";
    ASSERT_EQ(DialogTexts().size(), 1u) << ::testing::PrintToString(DialogTexts());
    EXPECT_EQ(DialogTexts()[0].substr(0, begin.size()), begin);
}

}  // namespace
}  // namespace editionstest
