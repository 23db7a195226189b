// Producing the report from the report window: the direct query and the design button against the
// application server in process, the tests' program server package and a job-queue server of the
// test's own; the registration of the request, the please-wait window, the periodic toggle's
// effect on the buttons and the host actions 3 and 4.
#include <gtest/gtest.h>

#include <memory>

#include "RunFixture.h"
#include "controls/VxRadioButton.h"
#include "controls/VxSpin.h"
#include "platform/Dispatch.h"
#include "platform/SysUtils.h"
#include "report/RunningWinCF.h"
#include "suite/db/SqliteDb.h"
#include "ui/Buttons.h"
#include "ui/ComCtrls.h"
#include "ui/Forms.h"
#include "ui/Graphics.h"
#include "ui/Mask.h"

namespace {

using plat::Variant;
using reporttest::ReportRunTest;
using rpttest::Texts;

using ReportRun = ReportRunTest;

int ElementCount(const Variant& v) {
    return plat::VarArrayHighBound(v, 1) - plat::VarArrayLowBound(v, 1) + 1;
}

// Whether every text in the value (arrays searched through) is of the kind asked: wide or not.
bool TextsAre(const Variant& v, bool wide) {
    if (plat::VarIsArray(v)) {
        for (const Variant& element : v.Array().Elements())
            if (!TextsAre(element, wide)) return false;
        return true;
    }
    if (v.Type() == plat::varOleStr) return wide;
    if (v.Type() == plat::varString) return !wide;
    return true;
}

// An application server of the test's own: what Request1 and UpdateStatus1 were given.
struct TServerSpy {
    std::vector<std::vector<Variant>> Request1;
    std::vector<std::vector<Variant>> UpdateStatus1;
    Variant Answer = "20240515000007";
    bool RequestRaises = false;
    bool UpdateRaises = false;
};

Variant SpyServer(std::shared_ptr<TServerSpy> spy) {
    auto server = std::make_shared<plat::DynamicDispatch>("SpyServer");
    auto all = [](plat::DispArgs& a) {
        std::vector<Variant> args;
        for (int i = 0; i < a.Count(); ++i)
            args.push_back(a[i]);
        return args;
    };
    server->On("Request1", [spy, all](plat::DispArgs& a) {
        spy->Request1.push_back(all(a));
        if (spy->RequestRaises) throw plat::EOleException("The server is busy");
        return spy->Answer;
    });
    server->On("UpdateStatus1", [spy, all](plat::DispArgs& a) {
        spy->UpdateStatus1.push_back(all(a));
        if (spy->UpdateRaises) throw plat::EOleException("The job is gone");
        return Variant();
    });
    server->On("ErrorDescript", [](plat::DispArgs&) { return Variant("no room for the job"); });
    return Variant(server);
}

// ---- the direct query ----

// Without the log flag the package runs with an empty job ID and the batch ID "0001", with the
// twelve arguments of the in-process run; nothing is shown.
TEST_F(ReportRun, ADirectQueryWithoutLogRunsThePackageWithAnEmptyJob) {
    ASSERT_TRUE(Open());
    window_->WantLog = false;
    window_->SetExtName("a");
    Press(window_->btnQuery);
    ASSERT_EQ(package_.Runs.size(), 1u) << ::testing::PrintToString(DialogTexts());
    const Variant a = package_.Runs[0];
    ASSERT_EQ(ElementCount(a), 12);
    EXPECT_EQ(Texts(a[0]), "");
    EXPECT_EQ(Texts(a[1]), "A");
    EXPECT_EQ(Texts(a[2]), "01");
    EXPECT_EQ(Texts(a[3]), "DS");
    EXPECT_EQ(Texts(a[4]), "KRVDEMO01");
    EXPECT_EQ(Texts(a[5]), Texts(window_->JobRequest[2]));
    EXPECT_EQ(Texts(a[5]).substr(0, 4), "[DS|");
    EXPECT_EQ(a[6].AsInteger(), 1);
    EXPECT_EQ(Texts(a[7]), "R");
    EXPECT_EQ(Texts(a[8]), "0001");
    EXPECT_EQ(a[9].AsInteger(), window_->ProductCode);
    EXPECT_EQ(a[10].AsInteger(), 1);  // what building the request left
    EXPECT_EQ(Texts(a[11]), "936");
    EXPECT_TRUE(DialogTexts().empty()) << ::testing::PrintToString(DialogTexts());
    EXPECT_TRUE(window_->btnQuery->Enabled());
    EXPECT_EQ(window_->ResultCode, 0);
}

// With the log flag (the demo program's row sets it) the request is registered first and the
// package runs for that job.
TEST_F(ReportRun, ADirectQueryWithLogRunsForTheRegisteredJob) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(window_->WantLog);
    Press(window_->btnQuery);
    ASSERT_EQ(package_.Runs.size(), 1u) << ::testing::PrintToString(DialogTexts());
    const std::string jobID = Texts(package_.Runs[0][0]);
    ASSERT_GE(jobID.size(), 8u);
    EXPECT_TRUE(StoredJob(jobID).IsArray());
    EXPECT_EQ(Texts(package_.Runs[0][8]), jobID.substr(0, 8) + "0001");
    EXPECT_EQ(window_->ResultCode, 0);
    EXPECT_TRUE(window_->btnQuery->Enabled());
}

// A registered query records its end with the server like the design run: finished (no texts) or
// with the run's failure, so that the job does not stay waiting in the job list. Without the log
// flag there is no job and nothing is recorded.
TEST_F(ReportRun, ARegisteredQueryRecordsItsEndWithTheServer) {
    struct Case {
        bool Log;
        const char* Raise;
        size_t Updates;
        const char* Texts;
    };
    const Case cases[] = {{true, "", 1, ""}, {true, "disk full", 1, "disk full; "}, {false, "", 0, ""}};
    ASSERT_TRUE(Open());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Log ? "log " : "no log ") + c.Raise);
        auto spy = std::make_shared<TServerSpy>();
        window_->AppServer = SpyServer(spy);
        window_->WantLog = c.Log;
        package_.Raise = c.Raise;
        Press(window_->btnQuery);
        ASSERT_EQ(spy->UpdateStatus1.size(), c.Updates) << ::testing::PrintToString(DialogTexts());
        if (c.Updates == 0) continue;
        ASSERT_EQ(spy->UpdateStatus1[0].size(), 3u);
        EXPECT_EQ(Texts(spy->UpdateStatus1[0][0]), "20240515000007");
        EXPECT_EQ(Texts(spy->UpdateStatus1[0][1]), c.Texts);
        EXPECT_EQ(spy->UpdateStatus1[0][2].AsDateTime(), suite_.Machine().Now());
        EXPECT_TRUE(window_->btnQuery->Enabled());
    }
}

// The button is disabled while the query runs and enabled again at its end, whatever the end.
TEST_F(ReportRun, TheQueryButtonIsDisabledWhileItRunsAndEnabledAfterwards) {
    const char* raises[] = {"", "disk full"};
    ASSERT_TRUE(Open());
    for (const char* raise : raises) {
        SCOPED_TRACE(raise);
        bool enabledDuring = true;
        package_.Raise = raise;
        package_.During = [&] { enabledDuring = window_->btnQuery->Enabled(); };
        Press(window_->btnQuery);
        EXPECT_FALSE(enabledDuring);
        EXPECT_TRUE(window_->btnQuery->Enabled());
    }
}

// The package raises (or is missing): the failure reason with the run's error, the button enabled.
TEST_F(ReportRun, AFailedQueryShowsTheReason) {
    ASSERT_TRUE(Open());
    window_->WantLog = false;
    package_.Raise = "disk full";
    Press(window_->btnQuery);
    ASSERT_EQ(DialogTexts().size(), 1u) << ::testing::PrintToString(DialogTexts());
    EXPECT_EQ(DialogKinds()[0], ui::mtError);
    EXPECT_EQ(DialogTexts()[0], Gb("产生报表失败! 原因: ") + "\rdisk full; ");
    EXPECT_TRUE(window_->btnQuery->Enabled());
    EXPECT_TRUE(WindowAlive());
}

TEST_F(ReportRun, AQueryWithoutThePackageShowsTheFailure) {
    std::filesystem::remove(suite_.Temp().Root() / "drive_c" / "KRV" / "Server" / "S_PKG" / "GLTB07S.so");
    ASSERT_TRUE(Open());
    window_->WantLog = false;
    Press(window_->btnQuery);
    ASSERT_EQ(DialogTexts().size(), 1u) << ::testing::PrintToString(DialogTexts());
    EXPECT_EQ(DialogKinds()[0], ui::mtError);
    EXPECT_EQ(DialogTexts()[0].rfind(Gb("产生报表失败! 原因: "), 0), 0u);
    EXPECT_TRUE(window_->btnQuery->Enabled());
}

// What the package reported without raising is shown in an information box.
TEST_F(ReportRun, WhatTheQueryReportedIsShownAsInformation) {
    ASSERT_TRUE(Open());
    window_->WantLog = false;
    package_.ResultText = "nothing to compute";
    Press(window_->btnQuery);
    ASSERT_EQ(DialogTexts().size(), 1u) << ::testing::PrintToString(DialogTexts());
    EXPECT_EQ(DialogKinds()[0], ui::mtInformation);
    EXPECT_EQ(DialogTexts()[0], "nothing to compute; ");
}

// The texts of an earlier operation are not the reason of the next one (building the request
// starts the list afresh).
TEST_F(ReportRun, AQueryAfterAFailedOneShowsNothingOfIt) {
    ASSERT_TRUE(Open());
    window_->WantLog = false;
    package_.Raise = "disk full";
    Press(window_->btnQuery);
    ASSERT_EQ(DialogTexts().size(), 1u);
    ui::ClearDialogLog();
    package_.Raise.clear();
    Press(window_->btnQuery);
    EXPECT_TRUE(DialogTexts().empty()) << ::testing::PrintToString(DialogTexts());
}

// A request that cannot be built stops each operation before anything is registered or run.
TEST_F(ReportRun, ARequestThatCannotBeBuiltRunsNothing) {
    ASSERT_TRUE(Open());
    // A job at a given time with an hour that is none: the request cannot be built.
    Click(window_->rdoExceptTime);
    window_->edDate->SetText("2024/05/20");
    window_->edHour->SetText("24");
    auto spy = std::make_shared<TServerSpy>();
    window_->AppServer = SpyServer(spy);
    for (ui::TControl* button :
         std::vector<ui::TControl*>{window_->btnQuery, window_->btnDesign, window_->btnWebDesign}) {
        SCOPED_TRACE(button->Name());
        ui::ClearDialogLog();
        Press(button);
        EXPECT_EQ(DialogTexts().size(), 1u) << ::testing::PrintToString(DialogTexts());
        EXPECT_TRUE(button->Enabled());
    }
    EXPECT_TRUE(spy->Request1.empty());
    EXPECT_TRUE(package_.Runs.empty());
    EXPECT_EQ(queue_.Created, 0);
    EXPECT_TRUE(http_.Opens.empty());
}

// ---- registration and the design button ----

// The request travels to Request1 as wide text with the computer's name and comes back as it was;
// the job's status, then the job-queue server opens the report of the job.
TEST_F(ReportRun, DesignRegistersRunsAndOpensTheJobsReport) {
    suite_.Machine().SetComputerName("PC-ACCT01");
    ASSERT_TRUE(Open());
    auto spy = std::make_shared<TServerSpy>();
    window_->AppServer = SpyServer(spy);
    const Variant before = window_->JobRequest;
    Press(window_->btnDesign);

    ASSERT_EQ(spy->Request1.size(), 1u) << ::testing::PrintToString(DialogTexts());
    ASSERT_EQ(spy->Request1[0].size(), 2u);
    EXPECT_TRUE(TextsAre(spy->Request1[0][0], true));
    EXPECT_EQ(Texts(spy->Request1[0][1]), "PC-ACCT01");
    EXPECT_TRUE(TextsAre(window_->JobRequest, false));
    EXPECT_EQ(Texts(window_->JobRequest), Texts(spy->Request1[0][0]));

    EXPECT_EQ(window_->ResultCode, 1);
    EXPECT_EQ(Texts(window_->ResultValue), "20240515000007");
    ASSERT_EQ(package_.Runs.size(), 1u);
    EXPECT_EQ(Texts(package_.Runs[0][0]), "20240515000007");
    EXPECT_EQ(Texts(package_.Runs[0][8]), "202405150001");
    EXPECT_EQ(Texts(package_.Runs[0][7]), "R");
    EXPECT_EQ(package_.Runs[0][10].AsInteger(), 0);

    ASSERT_EQ(spy->UpdateStatus1.size(), 1u);
    ASSERT_EQ(spy->UpdateStatus1[0].size(), 3u);
    EXPECT_EQ(Texts(spy->UpdateStatus1[0][0]), "20240515000007");
    EXPECT_EQ(Texts(spy->UpdateStatus1[0][1]), "");
    EXPECT_EQ(spy->UpdateStatus1[0][2].AsDateTime(), suite_.Machine().Now());

    EXPECT_EQ(queue_.Created, 1);
    ASSERT_EQ(queue_.Opened.size(), 1u);
    EXPECT_EQ(Texts(queue_.Opened[0]),
              "[[20240515000007|202405150001|DS|" + std::to_string(window_->ProductCode) + "]|DS|true]");
    EXPECT_EQ(queue_.Opened[0][0][3].Type(), plat::varInteger);
    EXPECT_EQ(queue_.Opened[0][2].Type(), plat::varBoolean);
    EXPECT_TRUE(DialogTexts().empty()) << ::testing::PrintToString(DialogTexts());
    EXPECT_TRUE(window_->btnDesign->Enabled());
    EXPECT_EQ(ui::FindForm("TfrmRunningWinC"), nullptr);
}

// Against the suite's application server: the job is stored, and its status is finished without
// a message.
TEST_F(ReportRun, DesignStoresTheJobAndItsStatus) {
    ASSERT_TRUE(Open());
    Press(window_->btnDesign);
    ASSERT_EQ(window_->ResultCode, 1) << ::testing::PrintToString(DialogTexts());
    const std::string jobID = Texts(window_->ResultValue);
    const Variant job = StoredJob(jobID);
    ASSERT_TRUE(job.IsArray());
    EXPECT_EQ(Texts(job[9]), "F");
    const Variant history = JobHistory(jobID);
    ASSERT_TRUE(history.IsArray());
    EXPECT_EQ(history[plat::VarArrayHighBound(history, 1)][2].AsDateTime(), suite_.Machine().Now());
    EXPECT_EQ(Texts(queue_.Opened.at(0)[0][0]), jobID);
}

// The please-wait window is shown, its animation running, while the job-queue server opens the
// report, and is gone afterwards.
TEST_F(ReportRun, ThePleaseWaitWindowIsShownWhileTheReportOpens) {
    ASSERT_TRUE(Open());
    bool shownDuringRun = true;
    bool shownDuringOpen = false;
    bool buttonDuringOpen = true;
    package_.During = [&] { shownDuringRun = ReportRunTest::WaitingShown(); };
    queue_.During = [&] {
        shownDuringOpen = ReportRunTest::WaitingShown();
        buttonDuringOpen = window_->btnDesign->Enabled();
    };
    Press(window_->btnDesign);
    EXPECT_FALSE(shownDuringRun);
    EXPECT_TRUE(shownDuringOpen);
    EXPECT_FALSE(buttonDuringOpen);
    EXPECT_EQ(ui::FindForm("TfrmRunningWinC"), nullptr);
    EXPECT_TRUE(window_->btnDesign->Enabled());
}

// The server refuses or the call fails: "E;000013" with the server's reason; nothing runs or opens.
TEST_F(ReportRun, ARefusedRegistrationShowsTheServersReason) {
    const struct {
        const char* name;
        Variant answer;
        bool raises;
    } cases[] = {
        {"ERROR", Variant("ERROR"), false}, {"error", Variant(u"error"), false}, {"raises", Variant(), true}};
    ASSERT_TRUE(Open());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::ClearDialogLog();
        auto spy = std::make_shared<TServerSpy>();
        spy->Answer = c.answer;
        spy->RequestRaises = c.raises;
        window_->AppServer = SpyServer(spy);
        window_->ResultCode = 0;
        Press(window_->btnDesign);
        ASSERT_EQ(DialogTexts().size(), 1u) << ::testing::PrintToString(DialogTexts());
        EXPECT_EQ(DialogTexts()[0], Catalogue("E", "000013", {Variant("no room for the job")}));
        EXPECT_EQ(window_->ResultCode, 0);
        EXPECT_TRUE(spy->UpdateStatus1.empty());
        EXPECT_TRUE(TextsAre(window_->JobRequest, false));
        EXPECT_TRUE(window_->btnDesign->Enabled());
    }
    EXPECT_TRUE(package_.Runs.empty());
    EXPECT_EQ(queue_.Created, 0);
}

// Each failure of the design button's later steps shows its own dialog and ends the operation
// with the button enabled and the please-wait window gone.
TEST_F(ReportRun, DesignFailuresShowTheirDialogs) {
    const struct {
        const char* name;
        const char* runRaises;
        bool queueMissing;
        int openAnswer;
        const char* openRaises;
        std::string dialog;
        int queueCreated;
    } cases[] = {
        {"the run raises", "disk full", false, 0, "", Gb("产生报表失败! 原因: ") + "\rdisk full; ", 0},
        {"OpenReport answers 3", "", false, 3, "", Gb("开启报表失败! "), 1},
        {"OpenReport raises", "", false, 0, "viewer crashed", Gb("开启报表失败! "), 1},
        // Last: the class stays unregistered.
        {"no job-queue server", "", true, 0, "", Gb("启动队列管理员失败! "), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Open());
        package_ = {};
        queue_ = {};
        package_.Raise = c.runRaises;
        queue_.Answer = c.openAnswer;
        queue_.Raise = c.openRaises;
        if (c.queueMissing) Unregister(reporttest::kQueueClass);
        Press(window_->btnDesign);
        ASSERT_EQ(DialogTexts().size(), 1u) << ::testing::PrintToString(DialogTexts());
        EXPECT_EQ(DialogKinds()[0], ui::mtError);
        EXPECT_EQ(DialogTexts()[0], c.dialog);
        EXPECT_EQ(queue_.Created, c.queueCreated);
        EXPECT_TRUE(window_->btnDesign->Enabled());
        EXPECT_EQ(ui::FindForm("TfrmRunningWinC"), nullptr);
        CloseWindow();
    }
}

// A failing UpdateStatus1 is ignored: the report is opened all the same.
TEST_F(ReportRun, AFailingStatusUpdateIsIgnored) {
    ASSERT_TRUE(Open());
    auto spy = std::make_shared<TServerSpy>();
    spy->UpdateRaises = true;
    window_->AppServer = SpyServer(spy);
    Press(window_->btnDesign);
    EXPECT_EQ(spy->UpdateStatus1.size(), 1u);
    EXPECT_EQ(queue_.Opened.size(), 1u);
    EXPECT_TRUE(DialogTexts().empty()) << ::testing::PrintToString(DialogTexts());
}

// ---- periodic mode ----

TEST_F(ReportRun, InPeriodicModeTheThreeButtonsStayDisabled) {
    ASSERT_TRUE(Open());
    Press(window_->btnPeriod);
    ASSERT_TRUE(window_->btnPeriod->Down());
    EXPECT_FALSE(window_->btnQuery->Enabled());
    EXPECT_FALSE(window_->btnDesign->Enabled());
    EXPECT_FALSE(window_->btnWebDesign->Enabled());
    Press(window_->btnPeriod);
    ASSERT_FALSE(window_->btnPeriod->Down());
    EXPECT_TRUE(window_->btnQuery->Enabled());
    EXPECT_TRUE(window_->btnDesign->Enabled());
    EXPECT_TRUE(window_->btnWebDesign->Enabled());
}

// Released with the server elsewhere: the web button only; the program's lock keeps the query off.
TEST_F(ReportRun, ReleasingThePeriodicModeFollowsTheServerAndTheProgramsLock) {
    ASSERT_TRUE(Open());
    window_->LocalServer = false;
    Press(window_->btnPeriod);
    Press(window_->btnPeriod);
    EXPECT_FALSE(window_->btnQuery->Enabled());
    EXPECT_FALSE(window_->btnDesign->Enabled());
    EXPECT_TRUE(window_->btnWebDesign->Enabled());

    window_->LocalServer = true;
    {
        suite::Database db(suite_.DataFolder() / "KRVDEMO01.db", suite::OpenMode::ReadWrite);
        db.ExecScript("UPDATE ADMMB SET MB010 = 'Y' WHERE MB001 = 'GLTB07'");
    }
    Press(window_->btnPeriod);
    Press(window_->btnPeriod);
    EXPECT_FALSE(window_->btnQuery->Enabled());
    EXPECT_TRUE(window_->btnDesign->Enabled());
}

// ---- host actions ----

// 4 presses the query and 3 the design button, even while the button is disabled; any action then
// closes the window, also after the query reported an error.
TEST_F(ReportRun, HostActionsPressTheButtonsAndCloseTheWindow) {
    const struct {
        int code;
        const char* raise;
        size_t runs;
        size_t opened;
    } cases[] = {{4, "", 1, 0}, {4, "disk full", 1, 0}, {3, "", 1, 1}, {5, "", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(Open());
        package_ = {};
        queue_ = {};
        package_.Raise = c.raise;
        window_->btnQuery->SetEnabled(false);
        window_->btnDesign->SetEnabled(false);
        window_->RunHostAction(c.code);
        ui::Application->ProcessMessages();
        EXPECT_EQ(package_.Runs.size(), c.runs);
        EXPECT_EQ(queue_.Opened.size(), c.opened);
        EXPECT_FALSE(WindowAlive());
        window_ = nullptr;
    }
}

// ---- the please-wait window ----

TEST_F(ReportRun, ThePleaseWaitWindowsLayoutAndAnimation) {
    auto* owner = ui::Create<ui::TForm>(nullptr);
    owner->SetBounds(100, 100, 400, 300);
    owner->Show();
    {
        const TRunningWait wait(owner);
        TfrmRunningWinC* w = wait.Window();
        EXPECT_EQ(w->BorderStyle(), ui::bsNone);
        EXPECT_EQ(w->ClientWidth(), 158);
        EXPECT_EQ(w->ClientHeight(), 51);
        EXPECT_EQ(w->Color(), ui::clAqua);
        EXPECT_EQ(w->Position(), ui::poOwnerFormCenter);
        EXPECT_EQ(w->Left(), owner->Left() + (owner->Width() - w->Width()) / 2);
        EXPECT_EQ(w->Top(), owner->Top() + (owner->Height() - w->Height()) / 2);
        EXPECT_EQ(w->Label1->Left(), 12);
        EXPECT_EQ(w->Label1->Top(), 30);
        EXPECT_EQ(w->Label1->Font()->Color(), ui::clRed);
        EXPECT_EQ(w->Label1->Caption(), w->Caption());
        EXPECT_EQ(w->Animate1->Left(), 68);
        EXPECT_EQ(w->Animate1->Top(), 8);
        EXPECT_EQ(w->Animate1->Width(), 16);
        EXPECT_EQ(w->Animate1->Height(), 16);
        EXPECT_EQ(w->Animate1->CommonAVI(), ui::aviFindFile);
        EXPECT_EQ(w->Animate1->StopFrame(), 8);
        EXPECT_TRUE(w->Visible());
        EXPECT_TRUE(w->Animate1->Active());
        EXPECT_EQ(ui::FindForm("TfrmRunningWinC"), w);
        w->Hide();
        EXPECT_FALSE(w->Animate1->Active());
        w->Show();
        EXPECT_TRUE(w->Animate1->Active());
    }
    EXPECT_EQ(ui::FindForm("TfrmRunningWinC"), nullptr);
    owner->Free();
}

}  // namespace
