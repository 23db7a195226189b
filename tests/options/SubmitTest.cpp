// Job submission from the option window: the generation modes, the stored request entry by entry,
// confirm-and-stay, cancel, the server's refusals and failures, and the user rights read when the
// window is initialised.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>

#include "OptionsFixture.h"
#include "controls/BtChkBox.h"
#include "controls/VxRadioButton.h"
#include "controls/VxSpin.h"
#include "platform/Dispatch.h"
#include "platform/SysUtils.h"
#include "suite/ServerProcess.h"
#include "suite/SuiteFixture.h"
#include "ui/Buttons.h"
#include "ui/Forms.h"
#include "ui/Mask.h"
#include "ui/Menus.h"
#include "ui/UIDriver.h"

// The folder of the built suite modules, where the server program is started from.
std::filesystem::path suitetest::SuiteBinDir() {
    return SUITE_BIN_DIR;
}

namespace {

using optionstest::OptionsTest;
using optionstest::Texts;
using plat::Variant;

plat::TDateTime At(int y, int m, int d, int hh, int mm, int ss) {
    return plat::TDateTime(plat::EncodeDate(y, m, d).Value + plat::EncodeTime(hh, mm, ss, 0).Value);
}

using Submit = OptionsTest;
using optionstest::Connection;

// Submissions that hold alike with the server in process and over TCP.
class SubmitOver : public OptionsTest, public ::testing::WithParamInterface<Connection> {
  protected:
    void SetUp() override { Connect(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Connections, SubmitOver, ::testing::Values(Connection::InProcess, Connection::Tcp),
                         optionstest::ConnectionName);

// Queue and real-time jobs carry the moment of confirmation and ignore the job date; the stored
// request entry by entry.
TEST_P(SubmitOver, QueueAndRealTimeJobsCarryTheMomentOfConfirmation) {
    const struct {
        const char* name;
        bool realTime;
        int mode;
    } cases[] = {{"queue", false, 0}, {"real time", true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Open());
        EXPECT_EQ(window_->LocalServer, GetParam() == Connection::InProcess);
        window_->edDate->SetText("1999/01/01");
        if (c.realTime) Click(window_->rdoRealTime);
        Confirm();
        EXPECT_FALSE(WindowAlive());
        const std::string jobID = resultValue_;
        ASSERT_EQ(resultCode_, 1) << ::testing::PrintToString(DialogTexts());
        const Variant request = StoredRequest();
        ASSERT_EQ(plat::VarArrayHighBound(request, 1), 2);  // not recurring: three elements
        const Variant env = request[0];
        ASSERT_EQ(plat::VarArrayLowBound(env, 1), 1);
        ASSERT_EQ(plat::VarArrayHighBound(env, 1), 12);
        EXPECT_EQ(Texts(env[1]), "GLTB07");
        EXPECT_EQ(env[2].AsInteger(), 12);
        EXPECT_EQ(env[3].AsInteger(), plat::VarArrayHighBound(request[2], 1));
        EXPECT_EQ(Texts(env[4]), "01");
        EXPECT_EQ(Texts(env[5]), "DS");
        EXPECT_EQ(Texts(env[6]), "KRVDEMO01");
        EXPECT_EQ(env[7].AsDateTime(), suite_.Machine().Now());
        EXPECT_EQ(Texts(env[8]), "GLTB07S.Class1");
        EXPECT_EQ(Texts(env[9]), "R");
        EXPECT_EQ(env[10].AsInteger(), c.mode);
        EXPECT_EQ(env[11].AsDateTime(), suite_.Machine().Now());
        EXPECT_EQ(Texts(env[12]), "");
        // Every text arrived as wide text.
        EXPECT_EQ(env[1].Type(), plat::varOleStr);
        EXPECT_EQ(request[1][1][0].Type(), plat::varOleStr);
        const Variant job = StoredJob(jobID);
        EXPECT_EQ(Texts(job[2]) + " " + Texts(job[3]) + " " + Texts(job[4]) + " " + Texts(job[5]),
                  "GLTB07 01 DS KRVDEMO01");
        EXPECT_EQ(job[7].AsInteger(), c.mode);
        EXPECT_TRUE(StoredPeriod().IsEmpty());
        EXPECT_EQ(DialogTexts().back(), Catalogue("I", "000004", {Variant(jobID)}));
        window_ = nullptr;
        ui::ClearDialogLog();
    }
}

TEST_P(SubmitOver, AJobAtAGivenDateAndTime) {
    ASSERT_TRUE(Open());
    Click(window_->rdoExceptTime);
    EXPECT_TRUE(window_->pnlTime->Enabled());
    TypeInto(window_->edDate, "2024/05/20");
    TypeInto(window_->edHour, "10");
    TypeInto(window_->edMin, "30");
    TypeInto(window_->edSec, "15");
    Confirm();
    ASSERT_EQ(resultCode_, 1) << ::testing::PrintToString(DialogTexts());
    const Variant env = StoredRequest()[0];
    EXPECT_EQ(Texts(env[9]), "R");
    EXPECT_EQ(env[10].AsInteger(), 2);
    EXPECT_EQ(env[11].AsDateTime(), At(2024, 5, 20, 10, 30, 15));
    EXPECT_EQ(Texts(env[12]), "");
    EXPECT_EQ(StoredJob(resultValue_)[8].AsDateTime(), At(2024, 5, 20, 10, 30, 15));
}

// A job date or time that cannot be read: "E;000005" with the two hints, nothing submitted.
TEST_F(Submit, AnUnreadableJobDateOrTimeSubmitsNothing) {
    const struct {
        const char* date;
        const char* hour;
        const char* minute;
    } cases[] = {{"2024/05", "10", "0"},    {"2024/05/20", "24", "0"}, {"2024/05/20", "10", "61"},
                 {"2024/05/20", "-1", "0"}, {"2024/05/20", "1", "x"},  {"2024/00/10", "1", "0"}};
    ASSERT_TRUE(Open());
    Click(window_->rdoExceptTime);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + c.hour + ":" + c.minute);
        ui::ClearDialogLog();
        // Put there without leaving the fields (as a host value set does), so that only the
        // submission reads them.
        window_->edDate->SetText(c.date);
        window_->edHour->SetText(c.hour);
        window_->edMin->SetText(c.minute);
        window_->btnOk->Click();
        ui::Application->ProcessMessages();
        ASSERT_TRUE(WindowAlive());
        EXPECT_EQ(window_->ResultCode, 0);
        ASSERT_EQ(DialogTexts().size(), 1u) << ::testing::PrintToString(DialogTexts());
        EXPECT_EQ(DialogTexts()[0],
                  Catalogue("E", "000005", {Variant(Catalogue("I", "000009") + Catalogue("I", "000010"))}));
    }
}

TEST_F(Submit, TheAlertRecipientsTravelOnlyWhileTheAlertIsOn) {
    ASSERT_TRUE(Open());
    EXPECT_FALSE(window_->btnNotify->Enabled());
    Click(window_->chkNotify);
    EXPECT_TRUE(window_->btnNotify->Enabled());
    window_->AlertRecipients = "<Recipients Count=\"1\"><R1 Kind=\"0\" ID=\"A001\"/></Recipients>";
    window_->CloseAfterSubmit = false;
    Confirm();
    EXPECT_EQ(Texts(StoredRequest()[0][12]), window_->AlertRecipients);
    Click(window_->chkNotify);
    EXPECT_FALSE(window_->btnNotify->Enabled());
    Confirm();
    EXPECT_EQ(Texts(StoredRequest()[0][12]), "");
}

// "处理后并不退出作业": the window stays after the confirmation and submits a second job; Cancel
// afterwards leaves the cancel result.
TEST_F(Submit, ConfirmAndStaySubmitsTwoJobsAndCancelLeavesTheCancelResult) {
    ASSERT_TRUE(Open());
    EXPECT_EQ(window_->btnSpd->Left(), window_->btnOk->Left() + window_->btnOk->Width());
    EXPECT_EQ(window_->btnSpd->Top(), window_->btnOk->Top());
    Click(window_->btnSpd);
    EXPECT_EQ(window_->pmOKExit->PopupCount(), 1);
    ui::ChooseMenuItem(*window_, "miOKNoExit");
    ui::Application->ProcessMessages();
    ASSERT_TRUE(WindowAlive());
    ASSERT_EQ(window_->ResultCode, 1);
    const std::string first = plat::VarToStr(window_->ResultValue);
    Confirm();  // the choice stays
    ASSERT_TRUE(WindowAlive());
    const std::string second = plat::VarToStr(window_->ResultValue);
    EXPECT_NE(first, second);
    EXPECT_TRUE(StoredJob(first).IsArray());
    EXPECT_TRUE(StoredJob(second).IsArray());
    Click(window_->btnCancel);
    EXPECT_EQ(window_->ResultCode, 2);
    ui::Application->ProcessMessages();
    EXPECT_FALSE(WindowAlive());
    window_ = nullptr;
}

TEST_F(Submit, ConfirmAndCloseFromTheMenuClosesTheWindow) {
    ASSERT_TRUE(Open());
    window_->CloseAfterSubmit = false;
    Click(window_->btnSpd);
    ui::ChooseMenuItem(*window_, "miOKExit");
    ui::Application->ProcessMessages();
    EXPECT_FALSE(WindowAlive());
    window_ = nullptr;
}

// A stand-in for the application server whose Request and ErrorDescript answer as a test says.
struct TServerAnswers {
    std::function<Variant()> request;
    std::function<Variant()> errorDescript;
};

Variant FakeServer(const TServerAnswers& answers) {
    auto server = std::make_shared<plat::DynamicDispatch>("FakeServer");
    server->On("Request", [answers](plat::DispArgs&) { return answers.request(); });
    server->On("ErrorDescript", [answers](plat::DispArgs&) { return answers.errorDescript(); });
    return Variant(server);
}

// The server refuses (an "ERROR" answer in any case) or the call fails: "E;000013" with the
// server's description, the window stays open and the result is unchanged.
TEST_F(Submit, ARefusalOrAFailedCallShowsTheServersReason) {
    const struct {
        const char* name;
        std::function<Variant()> request;
    } cases[] = {
        {"ERROR", [] { return Variant("ERROR"); }},
        {"error", [] { return Variant("error"); }},
        {"Error", [] { return Variant(u"Error"); }},
        {"raises", []() -> Variant { throw plat::EOleException("The server is busy"); }},
    };
    ASSERT_TRUE(Open());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::ClearDialogLog();
        window_->ResultCode = 0;
        window_->AppServer = FakeServer({c.request, [] { return Variant("no room for the job"); }});
        Confirm();
        ASSERT_TRUE(WindowAlive());
        EXPECT_EQ(window_->ResultCode, 0);
        ASSERT_EQ(DialogTexts().size(), 1u);
        EXPECT_EQ(DialogTexts()[0], Catalogue("E", "000013", {Variant("no room for the job")}));
    }
}

TEST_F(Submit, AFailingErrorDescriptReachesTheErrorDisplay) {
    ASSERT_TRUE(Open());
    window_->AppServer =
        FakeServer({[] { return Variant("ERROR"); }, []() -> Variant { throw plat::EOleException("gone"); }});
    EXPECT_THROW(window_->btnOk->Click(), plat::EOleException);
    ASSERT_TRUE(WindowAlive());
    EXPECT_EQ(window_->ResultCode, 0);
}

// ---- user rights ----

TEST_F(Submit, RightsOfTheUserSetTheLookupRestrictions) {
    const struct {
        const char* user;
        bool first, second;
        const char* restriction;
    } cases[] = {{"DS", true, true,
                  "\x03"
                  "0\x03"},
                 {"A001", false, true,
                  "\x03"
                  "0\x03"},
                 {"A002", false, false,
                  "CMSMF\x03"
                  "2\x03RMB\x03HKD\x03"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        userID_ = c.user;
        ASSERT_TRUE(Open());
        EXPECT_EQ(window_->LookupRestriction1, c.first);
        EXPECT_EQ(window_->LookupRestriction2, c.second);
        EXPECT_EQ(window_->DataRestriction, c.restriction);
        window_->Free();
        window_ = nullptr;
    }
}

// Rights answers that are short, null or of the wrong shape leave both restrictions on and never
// stop the window.
TEST_F(Submit, RightsAnswersOfTheWrongShape) {
    const auto fullToken = [](const char* token) {
        Variant a = plat::VarArrayCreate({1, 5});
        a[1] = std::string("000000,Y,Y,") + token + ",ADM,GLTB07";
        a[2] = "x";
        a[3] = "y";
        a[4] = "CMSMF";
        a[5] = plat::VarArrayOf({Variant(1), Variant("RMB")});
        return a;
    };
    const struct {
        const char* name;
        Variant answer;
        bool first, second;
        const char* restriction;
    } cases[] = {
        {"token YYYYYYN", fullToken("YYYYYYN"), false, true,
         "CMSMF\x03"
         "1\x03RMB\x03"},
        {"short token", fullToken("YYN"), true, true,
         "CMSMF\x03"
         "1\x03RMB\x03"},
        {"null", Variant::Null(), true, true,
         "\x03"
         "0\x03"},
        {"a text", Variant("N,N,N,NNNNNNNN"), true, true,
         "\x03"
         "0\x03"},
        {"one element", plat::VarArrayOf({Variant("000000,Y,Y,YYYYYYNN")}), true, true,
         "\x03"
         "0\x03"},
        {"element 1 an array",
         [] {
             Variant a = plat::VarArrayCreate({1, 5});
             a[1] = plat::VarArrayOf({Variant("NNNNNNNN")});
             a[4] = plat::VarArrayOf({Variant(1)});
             a[5] = "abc";
             return a;
         }(),
         true, true,
         "\x03"
         "0\x03"},
    };
    ASSERT_TRUE(Open());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto server = std::make_shared<plat::DynamicDispatch>("FakeServer");
        const Variant answer = c.answer;
        server->On("GetPower", [answer](plat::DispArgs&) { return answer; });
        window_->AppServer = Variant(server);
        EXPECT_NO_THROW(window_->LoadUserRights());
        EXPECT_EQ(window_->LookupRestriction1, c.first);
        EXPECT_EQ(window_->LookupRestriction2, c.second);
        EXPECT_EQ(window_->DataRestriction, c.restriction);
    }
}

TEST_F(Submit, TheSchemeControlsAreTheConditionPagesControls) {
    ASSERT_TRUE(Open());
    // Page by page, in tab order; the memo is not kept, nor the system and periodic pages.
    EXPECT_EQ(window_->SchemeControls,
              "sp01.style;edDate02.text;meYm03.text;ed04.text;chk05.checked;cbo06.itemindex;rg07.itemindex;"
              "sp08.style;bchk09.checked;");
    EXPECT_TRUE(window_->pnlCondition->Visible());
}

// The same window against the application server program over TCP.
class RemoteSubmit : public OptionsTest {
  protected:
    RemoteSubmit() { Connect(optionstest::Connection::Tcp); }
};

TEST_F(RemoteSubmit, ARecurringJobOverTcpIsStoredWithItsPeriod) {
    ASSERT_TRUE(Open()) << ::testing::PrintToString(DialogTexts());
    EXPECT_FALSE(window_->LocalServer);
    MakePeriodic("2024/05/15", 8, 5);
    window_->CloseAfterSubmit = false;
    Confirm();
    ASSERT_EQ(resultCode_, 1) << ::testing::PrintToString(DialogTexts());
    const Variant request = StoredRequest();
    ASSERT_EQ(plat::VarArrayHighBound(request, 1), 4);
    EXPECT_EQ(Texts(request[0][9]), "r");
    EXPECT_EQ(Texts(request[3]), "[Y|08:05|[0|1]|[20240515|0]]");
    EXPECT_EQ(request[4][0].AsInteger(), 3);
}

// The server program stops: the call fails, and so does the description; the failure reaches the
// error display, the window stays open and the result is unchanged.
TEST_F(RemoteSubmit, TheServerGoneLeavesTheWindowOpen) {
    ASSERT_TRUE(Open());
    serverProgram_->Signal(SIGTERM);
    serverProgram_.reset();
    EXPECT_ANY_THROW(window_->btnOk->Click());
    ASSERT_TRUE(WindowAlive());
    EXPECT_EQ(window_->ResultCode, 0);
}

}  // namespace
