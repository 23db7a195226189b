// The recurring job: every cycle and range kind submitted and stored, the dynamic date rules with
// their positions and the values moved to the first run, the preview on the system page, the
// required fields of the option pages, the field rules on leaving, and the end-date check.
#include <gtest/gtest.h>

#include "OptionsFixture.h"
#include "controls/ExtPage.h"
#include "controls/SelectPnl.h"
#include "controls/VxRadioButton.h"
#include "controls/VxSpin.h"
#include "platform/SysUtils.h"
#include "runtime/LibStrs.h"
#include "ui/Buttons.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/Mask.h"
#include "ui/StdCtrls.h"

namespace {

using optionstest::OptionsTest;
using optionstest::Texts;
using plat::Variant;

const std::string kSep(1, '\x03');

std::string Fields(std::initializer_list<const char*> fields) {
    std::string text;
    for (const char* f : fields)
        text += (text.empty() ? "" : kSep) + f;
    return text;
}

class Period : public OptionsTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Open());
        window_->CloseAfterSubmit = false;
    }
    void ChooseCondition(int index) {
        window_->pgOption->SetActivePage(window_->tsPeriodOption);
        window_->cbocondition->SetFocus();
        window_->cbocondition->ChooseItem(index);
    }
    // The schedule the server keeps apart from the request is the request's own.
    void ExpectStoredPeriod(const Variant& request) {
        const Variant stored = StoredPeriod();
        ASSERT_TRUE(stored.IsArray());
        EXPECT_EQ(Texts(stored[0]), Texts(request[3]));
        EXPECT_EQ(Texts(stored[1]), Texts(request[4]));
    }
};

using optionstest::Connection;

// Submissions that hold alike with the server in process and over TCP.
class PeriodOver : public Period, public ::testing::WithParamInterface<Connection> {
  protected:
    void SetUp() override {
        Connect(GetParam());
        Period::SetUp();
    }
};

INSTANTIATE_TEST_SUITE_P(Connections, PeriodOver, ::testing::Values(Connection::InProcess, Connection::Tcp),
                         optionstest::ConnectionName);

// Every cycle kind: the cycle array of the period descriptor, and the job time at the first run.
TEST_P(PeriodOver, EveryCycleKindIsSubmittedWithItsFirstRun) {
    const struct {
        const char* name;
        std::function<void(TfrmGltOptTest&, OptionsTest&)> choose;
        const char* cycle;
        const char* firstRun;  // empty: the moment of confirmation
    } cases[] = {
        {"every 2 days", [](TfrmGltOptTest& w, OptionsTest&) { w.meDay->SetText("2"); }, "[0|2]", "20240515"},
        {"every week on Friday",
         [](TfrmGltOptTest& w, OptionsTest&) {
             w.rdoEveryWeek->Click();
             w.cboDayofWeek->ChooseItem(5);
         },
         "[1|[1|5]]", "20240517"},
        {"every 2 weeks on Friday",
         [](TfrmGltOptTest& w, OptionsTest&) {
             w.rdoEveryWeek->Click();
             w.meWeek->SetText("2");
             w.cboDayofWeek->ChooseItem(5);
         },
         "[1|[2|5]]", "20240524"},
        {"monthly on day 31",
         [](TfrmGltOptTest& w, OptionsTest&) {
             w.rdoEveryMonth->Click();
             w.meMonth_D->SetText("31");
         },
         "[2|[0|1|31]]", "20240531"},
        {"monthly on the second Monday",
         [](TfrmGltOptTest& w, OptionsTest&) {
             w.rdoEveryMonth->Click();
             w.rdomonth_2->Click();
             w.cbo1Month_M2->ChooseItem(1);
             w.cbo2Month_M2->ChooseItem(1);
         },
         "[2|[1|1|1|1]]", "20240610"},
        {"monthly on the last Friday",
         [](TfrmGltOptTest& w, OptionsTest&) {
             w.rdoEveryMonth->Click();
             w.rdomonth_2->Click();
             w.cbo1Month_M2->ChooseItem(4);
             w.cbo2Month_M2->ChooseItem(5);
         },
         "[2|[1|1|4|5]]", "20240531"},
        {"every 1.5 hours",
         [](TfrmGltOptTest& w, OptionsTest&) {
             w.rbEveryHour->Click();
             w.edEveryHour->SetText("1.5");
         },
         "[3|1.5]", ""},
    };
    MakePeriodic("2024/05/15", 8, 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.choose(*window_, *this);
        Confirm();
        ASSERT_EQ(resultCode_, 1) << ::testing::PrintToString(DialogTexts());
        const Variant request = StoredRequest();
        ASSERT_EQ(plat::VarArrayHighBound(request, 1), 4);
        const Variant env = request[0];
        EXPECT_EQ(Texts(env[9]), "r");
        EXPECT_EQ(env[10].AsInteger(), 2);
        if (*c.firstRun) {
            const plat::TDateTime first = TransDateIn(c.firstRun);
            EXPECT_EQ(env[11].AsDateTime(),
                      plat::TDateTime(first.Value + plat::EncodeTime(8, 5, 0, 0).Value));
        } else {
            EXPECT_EQ(env[11].AsDateTime(), suite_.Machine().Now());
        }
        EXPECT_EQ(Texts(env[12]), "");
        EXPECT_EQ(Texts(request[3]), std::string("[Y|08:05|") + c.cycle + "|[20240515|0]]");
        // No date rule chosen: one entry per date condition, each unmoved, with its position
        // (appended again at every confirmation of the same window).
        EXPECT_EQ(request[4][0].AsInteger(), 3);
        EXPECT_EQ(Texts(request[4][3]).rfind(Fields({"1", "meYm03", "N", "0", "1", "0", "0", "M", "3"}), 0),
                  0u);
        ExpectStoredPeriod(request);
        EXPECT_EQ(window_->FirstRunDate, c.firstRun);
        window_->ResultCode = 0;
    }
}

TEST_P(PeriodOver, EveryRangeKindIsSubmitted) {
    MakePeriodic("2024/05/15", 8, 5);
    const struct {
        const char* name;
        std::function<void(TfrmGltOptTest&, OptionsTest&)> choose;
        const char* range;
    } cases[] = {
        {"no end", [](TfrmGltOptTest& w, OptionsTest&) { w.rbCycleRang_1->Click(); }, "[20240515|0]"},
        {"five repetitions",
         [](TfrmGltOptTest& w, OptionsTest& t) {
             w.rbCycleRang_2->Click();
             t.TypeInto(w.meCycleRang_2, "5");
         },
         "[20240515|1|5]"},
        {"end date",
         [](TfrmGltOptTest& w, OptionsTest& t) {
             w.rbCycleRang_3->Click();
             t.TypeInto(w.meEndDate, "2024/12/31");
         },
         "[20240515|2|20241231]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.choose(*window_, *this);
        Confirm();
        ASSERT_EQ(resultCode_, 1) << ::testing::PrintToString(DialogTexts());
        const Variant request = StoredRequest();
        EXPECT_EQ(Texts(request[3][3]), c.range);
        ExpectStoredPeriod(request);
    }
}

// Typing a count or an end date chooses its range.
TEST_F(Period, TypingACountOrAnEndDateChoosesItsRange) {
    MakePeriodic();
    TypeInto(window_->meCycleRang_2, "3");
    EXPECT_TRUE(window_->rbCycleRang_2->Checked());
    EXPECT_EQ(window_->RangeRequired, "meCycleRang_2");
    TypeInto(window_->meEndDate, "2024/12/31");
    EXPECT_TRUE(window_->rbCycleRang_3->Checked());
    EXPECT_EQ(window_->RangeRequired, "meEndDate");
}

// The rules array: one entry per date condition in the condition list's order, each with its
// position in the caption array appended; the values as they will be at the first run.
TEST_P(PeriodOver, TheRulesCarryTheirPositionsAndTheValuesMoveToTheFirstRun) {
    MakePeriodic("2024/05/15", 8, 5);
    ASSERT_EQ(window_->cbocondition->Items()->Count(), 3);
    EXPECT_TRUE(window_->gbDynamicFields->Enabled());
    // Every week on Friday: the first run is Friday 17 May.
    window_->rdoEveryWeek->Click();
    window_->cboDayofWeek->ChooseItem(5);

    // The range's begin: the first day of the run's month; its end unmoved.
    ChooseCondition(0);
    EXPECT_TRUE(window_->pnSp->Visible());
    EXPECT_FALSE(window_->pnEdit->Visible());
    Click(window_->spChangeDate_B);
    EXPECT_TRUE(window_->seDay_B1->Enabled());
    window_->cboDay_B1->ChooseItem(1);
    window_->cboDay_B2->ChooseItem(1);
    EXPECT_FALSE(window_->seDay_B2->Enabled());  // days only in the add mode
    // The date: one day before the run.
    ChooseCondition(1);
    EXPECT_TRUE(window_->pnEdit->Visible());
    Click(window_->edChangeDate);
    TypeInto(window_->seDay2, "-1");
    // The year-month: the month before the run's.
    ChooseCondition(2);
    Click(window_->edChangeDate);
    EXPECT_FALSE(window_->cboDay1->Enabled());  // a year-month moves by months only
    TypeInto(window_->seDay1, "-1");
    Leave();

    Confirm();
    ASSERT_EQ(resultCode_, 1) << ::testing::PrintToString(DialogTexts());
    const Variant request = StoredRequest();
    EXPECT_EQ(Texts(request[4]),
              "[3|" + Fields({"0", "sp01", "Y", "0", "1", "1", "0", "N", "0", "0", "0", "0", "D", "1"}) +
                  "|" + Fields({"1", "edDate02", "Y", "0", "0", "0", "-1", "D", "2"}) + "|" +
                  Fields({"1", "meYm03", "Y", "-1", "1", "0", "0", "M", "3"}) + "]");
    EXPECT_EQ(Texts(request[2]), "[[\x04|20240501|20240131]|20240516|202404|DS|20240515]");
    ExpectStoredPeriod(request);

    // Editing a rule drops the position a submission appended; the next one appends it again.
    ChooseCondition(1);
    EXPECT_EQ(window_->DynamicRules[1], Fields({"1", "edDate02", "Y", "0", "0", "0", "-1", "D"}));
    Confirm();
    EXPECT_EQ(Texts(StoredRequest()[4][2]), Fields({"1", "edDate02", "Y", "0", "0", "0", "-1", "D", "2"}));
}

TEST_F(Period, TheRuleControlsShowTheChosenConditionsRule) {
    MakePeriodic();
    ChooseCondition(1);
    Click(window_->edChangeDate);
    TypeInto(window_->seDay1, "2");
    window_->cboDay2->SetFocus();
    window_->cboDay2->ChooseItem(2);
    EXPECT_FALSE(window_->seDay2->Enabled());
    ChooseCondition(0);
    EXPECT_FALSE(window_->spChangeDate_B->Checked());
    EXPECT_FALSE(window_->seDay_B1->Enabled());
    ChooseCondition(1);
    EXPECT_TRUE(window_->edChangeDate->Checked());
    EXPECT_EQ(window_->seDay1->Text(), "2");
    EXPECT_EQ(window_->cboDay2->ItemIndex(), 2);
    EXPECT_TRUE(window_->seDay1->Enabled());
    EXPECT_EQ(window_->DynamicRules[1], Fields({"1", "edDate02", "Y", "2", "0", "2", "0", "D"}));
}

// Changing the page previews the first run on the system page.
TEST_F(Period, ThePageChangePreviewsTheFirstRun) {
    MakePeriodic("2024/05/15", 7, 45);
    window_->rdoEveryWeek->Click();
    window_->cboDayofWeek->ChooseItem(5);
    Leave();
    window_->pgOption->SelectNextPage(false);  // the user's move to the previous page
    window_->pgOption->SelectNextPage(true);
    EXPECT_EQ(window_->edDate->Text(), "2024/05/17");
    EXPECT_EQ(window_->edHour->Text(), "7");
    EXPECT_EQ(window_->edMin->Text(), "45");
    EXPECT_FALSE(window_->grpGenTime->Enabled());
    EXPECT_TRUE(window_->rdoExceptTime->Checked());

    window_->rbEveryHour->Click();
    window_->pgOption->SelectNextPage(false);
    window_->pgOption->SelectNextPage(true);
    EXPECT_EQ(window_->edDate->Text(), "2024/05/15");
    EXPECT_EQ(window_->edHour->Text(), "09");
    EXPECT_EQ(window_->edMin->Text(), "30");
}

// The option pages' required fields join the report's own and leave them when the job stops
// being recurring.
TEST_F(Period, TheRequiredFieldsFollowTheChoicesAndKeepTheReportsOwn) {
    window_->SetRequiredFields("ed04");
    Click(window_->rdoExceptTime);
    EXPECT_EQ(window_->RequiredFields, "edDate,ed04");
    Click(window_->rdoQueue);
    EXPECT_EQ(window_->RequiredFields, "ed04");
    MakePeriodic();
    EXPECT_EQ(window_->RequiredFields, "meDay,meStartDate,edDate,ed04");
    window_->rdoEveryWeek->Click();
    window_->rbCycleRang_3->Click();
    EXPECT_EQ(window_->RequiredFields, "ed04,meWeek,meStartDate,meEndDate,edDate");
    window_->SetRequiredFields("ed04,edDate02");  // the report sets its own again
    EXPECT_EQ(window_->RequiredFields, "ed04,edDate02,meWeek,meStartDate,meEndDate,edDate");
    Click(window_->btnPeriod);
    EXPECT_FALSE(window_->btnPeriod->Down());
    EXPECT_FALSE(window_->tsPeriodOption->TabVisible());
    EXPECT_EQ(window_->RequiredFields, "ed04,edDate02");
    EXPECT_TRUE(window_->rdoQueue->Checked());
    EXPECT_TRUE(window_->grpGenTime->Enabled());
}

// Reopening the page with every hour chosen keeps the every-hour panel and its required field.
TEST_F(Period, ReopeningThePageKeepsTheCycleChosen) {
    MakePeriodic();
    window_->rbEveryHour->Click();
    EXPECT_TRUE(window_->pnEveryHour->Visible());
    Click(window_->btnPeriod);
    Click(window_->btnPeriod);
    EXPECT_TRUE(window_->pnEveryHour->Visible());
    EXPECT_FALSE(window_->pnDay->Visible());
    EXPECT_EQ(window_->CycleRequired, "edEveryHour,meStartDate");
    window_->rdoEveryday->Click();
    EXPECT_FALSE(window_->pnEveryHour->Visible());
    EXPECT_TRUE(window_->pnDay->Visible());
}

// The fields' rules on leaving, each fed empty, non-numeric, out-of-range and signed texts.
TEST_F(Period, FieldsTakeSoundValuesOnLeaving) {
    MakePeriodic();
    ChooseCondition(0);
    Click(window_->spChangeDate_B);
    const struct {
        ui::TWinControl* control;
        const char* typed;
        const char* kept;
    } cases[] = {
        {window_->meDay, "", "1"},          {window_->meDay, "abc", "1"},
        {window_->meDay, "0", "1"},         {window_->meDay, "-3", "1"},
        {window_->meDay, "+4", "4"},        {window_->meDay, " 12", "12"},
        {window_->meCycleRang_2, "x", "1"}, {window_->meCycleRang_2, "7", "7"},
        {window_->seDay_B1, "", "0"},       {window_->seDay_B1, "abc", "0"},
        {window_->seDay_B1, "-", "0"},      {window_->seDay_B1, "150", "99"},
        {window_->seDay_B1, "-150", "-99"}, {window_->seDay_B1, "-5", "-5"},
        {window_->seDay_B1, "+5", "5"},     {window_->sePeriodHour, "24", "23"},
        {window_->sePeriodHour, "x", "0"},  {window_->sePeriodMin, "-1", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control->Name() + " '" + c.typed + "'");
        TypeInto(c.control, c.typed);
        window_->meStartDate->SetFocus();
        EXPECT_EQ(c.control->Text(), c.kept);
    }
    const struct {
        const char* typed;
        const char* kept;
    } days[] = {{"45", "31"}, {"", "1"}, {"31", "31"}, {"-2", "1"}};
    window_->rdoEveryMonth->Click();
    for (const auto& d : days) {
        SCOPED_TRACE(std::string("meMonth_D '") + d.typed + "'");
        TypeInto(window_->meMonth_D, d.typed);
        window_->meMonth_M1->SetFocus();
        EXPECT_EQ(window_->meMonth_D->Text(), d.kept);
    }
}

// edEveryHour takes digits, backspace and one "." after a digit; on leaving, anything that is not
// a positive number becomes "1".
TEST_F(Period, TheHoursBetweenRunsTakeADecimalNumberOnly) {
    MakePeriodic();
    window_->rbEveryHour->Click();
    const struct {
        const char* typed;
        const char* shown;
        const char* left;
    } cases[] = {{".5", "5", "5"},
                 {"1.5.2", "1.52", "1.52"},
                 {"a1-b2", "12", "12"},
                 {"0", "0", "1"},
                 {"0.0", "0.0", "1"},
                 {"2\b3", "3", "3"},
                 {"123456789", "123456", "123456"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        window_->edEveryHour->SetFocus();
        window_->edEveryHour->SetText("");
        ui::TypeText(c.typed);
        EXPECT_EQ(window_->edEveryHour->Text(), c.shown);
        window_->meStartDate->SetFocus();
        EXPECT_EQ(window_->edEveryHour->Text(), c.left);
    }
}

// The end date may equal the start date but not lie before it; the dates are compared, not their
// texts, so day-first dates across months and years are judged right.
TEST_F(Period, TheEndDateMayNotLieBeforeTheStartDate) {
    const struct {
        int kind;
        const char* start;
        const char* end;
        bool refused;
    } cases[] = {
        {1, "2024/05/15", "2024/05/15", false}, {1, "2024/05/15", "2024/05/14", true},
        {3, "15/05/2024", "01/06/2024", false},  // the text sorts before the start
        {3, "15/05/2024", "20/04/2024", true},   // the text sorts after the start
        {2, "05/15/2024", "01/10/2025", false}, {2, "05/15/2024", "12/31/2023", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " - " + c.end);
        window_->SetSysParam("Sys001", std::to_string(c.kind));
        ui::ClearDialogLog();
        if (!window_->btnPeriod->Down()) MakePeriodic(c.start);
        TypeInto(window_->meStartDate, c.start);
        window_->rbCycleRang_3->Click();
        TypeInto(window_->meEndDate, c.end);
        window_->meStartDate->SetFocus();
        if (c.refused) {
            ASSERT_EQ(DialogTexts().size(), 1u) << ::testing::PrintToString(DialogTexts());
            EXPECT_EQ(DialogTexts()[0], Catalogue("E", "100082",
                                                  {Variant(window_->rbCycleRang_3->Caption()),
                                                   Variant(window_->lblPeriod11->Caption())}));
            EXPECT_EQ(window_->ActiveControl(), window_->meEndDate);
        } else {
            EXPECT_TRUE(DialogTexts().empty()) << ::testing::PrintToString(DialogTexts());
            EXPECT_EQ(window_->ActiveControl(), window_->meStartDate);
        }
        window_->meEndDate->SetText("");
        window_->rbCycleRang_1->Click();
    }
}

}  // namespace
