// The job request of a condition window: its environment, captions and values in the five date
// kinds, what BuildRequest shows when a window level fills it wrongly, the date and year-month
// texts and the service calls the window makes.
#include <gtest/gtest.h>

#include "ConditionFixture.h"
#include "platform/SysUtils.h"
#include "ui/ExtCtrls.h"

using conditiontest::ConditionTest;
using plat::Variant;
using suitetest::Arr;
using suitetest::Gb;

namespace {

// The one-character tags that head a range value and a list value in the request's values.
const std::string kRange(1, '\x04');
const std::string kList(1, '\x05');

class RequestTest : public ConditionTest {
  protected:
    // Every condition of the window filled (dates in the suite's kind 1 format).
    void FillConditions() {
        window_->sp01->BeginEdit()->SetText("1001");
        window_->sp01->FinalEdit()->SetText("1122");
        window_->sp02->ListView()->AddItem({"RMB", Gb("人民币")});
        window_->sp02->ListView()->AddItem({"USD", Gb("美元")});
        window_->edDate03->SetText("2024/03/31");
        window_->meBegin04->SetText("2024/05");
        window_->meEnd04->SetText("2024/01");
        window_->edName05->SetText("DS");
        window_->edPrintDate->SetText("2024/03/05");
    }
    // The texts of a one-dimensional array, nested arrays in brackets.
    static std::string Texts(const Variant& v) {
        // Works recursively: a scalar gives its text, and an array gives its items joined by "|"
        // inside brackets, whatever its low bound.
        if (!plat::VarIsArray(v)) return plat::VarToStr(v);
        std::string text = "[";
        for (int i = plat::VarArrayLowBound(v, 1); i <= plat::VarArrayHighBound(v, 1); ++i)
            text += (i > plat::VarArrayLowBound(v, 1) ? "|" : "") + Texts(v[i]);
        return text + "]";
    }
};

TEST_F(RequestTest, EnvironmentNamesTheProgramTheLoginAndTheRun) {
    FillConditions();
    // The lower-case program kind is stored upper-case at position 9; position 7 holds the machine
    // clock's time.
    window_->ProgramKind = "q";
    ASSERT_TRUE(window_->BuildRequest());
    const Variant env = window_->JobRequest[0];
    ASSERT_EQ(plat::VarArrayLowBound(env, 1), 1);
    ASSERT_EQ(plat::VarArrayHighBound(env, 1), 9);
    const std::pair<int, Variant> expected[] = {
        {1, "GLTB07"},         {2, 9},   {3, 6}, {4, "01"}, {5, "DS"}, {6, "KRVDEMO01"},
        {8, "GLTB07S.Class1"}, {9, "Q"},
    };
    for (const auto& [position, value] : expected)
        EXPECT_TRUE(env[position] == value) << position << ": " << plat::VarToStr(env[position]);
    EXPECT_TRUE(env[7].IsDate());
    EXPECT_EQ(env[7].AsDateTime(), machine_.Machine().Now());
}

TEST_F(RequestTest, CaptionsNameEachConditionAndItsControlWithThePrintDateLast) {
    FillConditions();
    ASSERT_TRUE(window_->BuildRequest());
    const Variant captions = window_->JobRequest[1];
    // Each entry is a caption and its control's name. The year-month range is named by meBegin04
    // alone, and the print date comes last.
    EXPECT_EQ(Texts(captions), "[[" + Gb("科目编号") + "|sp01]|[" + Gb("币别") + "|sp02]|[" + Gb("截止日期") +
                                   "|edDate03]|[" + Gb("会计年月") + "|meBegin04]|[" + Gb("制表人") +
                                   "|edName05]|[" + Gb("制表日期") + "|edPrintDate]]");
}

// The same conditions typed in each date kind give the same values.
TEST_F(RequestTest, ValuesAreTheSameInEveryDateKind) {
    const struct {
        int kind;
        const char* sep;
        const char* date;
        const char* ymBegin;
        const char* ymEnd;
        const char* printDate;
        const char* year;  // of the values
    } kinds[] = {
        {1, "/", "2024/03/31", "2024/05", "2024/01", "2024/03/05", "2024"},
        {2, "/", "03/31/2024", "05/2024", "01/2024", "03/05/2024", "2024"},
        {3, "-", "31-03-2024", "05-2024", "01-2024", "05-03-2024", "2024"},
        {4, "/", "79/03/31", "79/05", "79/01", "79/03/05", "1990"},
        {5, ".", "113.03.31", "113.05", "113.01", "113.03.05", "2024"},
    };
    FillConditions();
    // One fill with the dates retyped per kind. Kind 4's "79" gives the year 1990 and kind 5's
    // "113" gives 2024, and in every kind the year-month range is stored earliest first.
    for (const auto& k : kinds) {
        SetDateFormat(k.kind, k.sep);
        window_->edDate03->SetText(k.date);
        window_->meBegin04->SetText(k.ymBegin);
        window_->meEnd04->SetText(k.ymEnd);
        window_->edPrintDate->SetText(k.printDate);
        ASSERT_TRUE(window_->BuildRequest()) << k.kind;
        const std::string y = k.year;
        EXPECT_EQ(Texts(window_->JobRequest[2]),
                  "[[" + kRange + "|1001|1122]|[" + kList + "|[RMB|" + Gb("人民币") + "]|[USD|" + Gb("美元") +
                      "]]|" + y + "0331|[" + kRange + "|" + y + "01|" + y + "05]|DS|" + y + "0305]")
            << k.kind;
    }
}

TEST_F(RequestTest, WrongFillsAreShownAndNothingIsBuilt) {
    const auto option = Gb("选择条件文字"), optionInf = Gb("选择条件信息"), env = Gb("环境设置");
    const struct {
        int captionUpperBound, emptyValue, emptyEnv;
        const char* printDate;
        const char* number;
        std::vector<Variant> args;
    } cases[] = {
        {4, 0, 0, "2024/03/05", "000002", {option, 6, 4}},
        {0, 3, 0, "2024/03/05", "000003", {optionInf, 6, 3}},
        {0, 0, 5, "2024/03/05", "000003", {env, 9, 5}},
    };
    FillConditions();
    // Exactly one wrong fill is set in each case and the other two are reset to 0. JobRequest is
    // emptied first, so a failed build visibly leaves nothing behind.
    for (const auto& c : cases) {
        ui::ClearDialogLog();
        window_->CaptionUpperBound = c.captionUpperBound;
        window_->EmptyValuePosition = c.emptyValue;
        window_->EmptyEnvPosition = c.emptyEnv;
        window_->edPrintDate->SetText(c.printDate);
        window_->JobRequest = Variant();
        EXPECT_FALSE(window_->BuildRequest());
        EXPECT_TRUE(window_->JobRequest.IsEmpty());
        ASSERT_EQ(Dialogs().size(), 1u) << c.number;
        EXPECT_EQ(Dialogs()[0].Kind, ui::mtWarning);
        // The catalogue warning names the part that was filled wrongly, followed by 6 or 9 and the
        // wrong position.
        EXPECT_EQ(Dialogs()[0].Text, Catalogue("W", c.number, c.args));
    }
}

// A print date without its day is no print date: the job is built with an empty print date, as
// with any condition left empty.
TEST_F(RequestTest, AnUnfinishedPrintDateIsSentEmpty) {
    FillConditions();
    window_->edPrintDate->SetText("2024/03/");
    ASSERT_TRUE(window_->BuildRequest());
    EXPECT_TRUE(Dialogs().empty());
    // Index 6 of the values, the print date, is empty.
    EXPECT_EQ(Texts(window_->JobRequest[2][6]), "");
}

TEST_F(RequestTest, WindowWithoutEnvironmentOrConditionsIsTold) {
    FillConditions();
    const struct {
        int envCount, conditionCount;
        bool autoConfirm, built;
    } cases[] = {{0, 6, false, false}, {9, 0, false, false}, {9, 6, false, true}};
    // A count of zero for either the environment or the conditions shows information I000003 with
    // an empty argument and builds nothing.
    for (const auto& c : cases) {
        ui::ClearDialogLog();
        window_->EnvCount = c.envCount;
        window_->ConditionCount = c.conditionCount;
        window_->AutoConfirm = c.autoConfirm;
        EXPECT_EQ(window_->BuildRequest(), c.built);
        if (c.built) {
            EXPECT_TRUE(Dialogs().empty());
        } else {
            ASSERT_EQ(Dialogs().size(), 1u);
            EXPECT_EQ(Dialogs()[0].Kind, ui::mtInformation);
            EXPECT_EQ(Dialogs()[0].Text, Catalogue("I", "000003", {""}));
        }
    }
}

TEST_F(RequestTest, ConditionCountAddsTheFrameworkPositionsOfEachLevel) {
    // The three window levels in turn: the framework, the report level, the trial balance.
    window_->ConditionCount = 0;
    window_->FrameworkConditionCount = 1;
    window_->SetProgramConditionCount(0);
    EXPECT_EQ(window_->ConditionCount, 1);
    window_->FrameworkConditionCount = 4;
    window_->SetProgramConditionCount(0);
    EXPECT_EQ(window_->ConditionCount, 4);
    window_->SetProgramConditionCount(10);
    EXPECT_EQ(window_->ConditionCount, 14);
}

TEST_F(RequestTest, MasksAndBlankTextsFollowTheDateKind) {
    const struct {
        int kind;
        const char* sep;
        const char* dateMask;
        const char* yearMonthMask;
        const char* blankDate;
        const char* blankYearMonth;
    } kinds[] = {
        {1, "/", "9999/99/99;1; ", "9999/99;1; ", "    /  /  ", "    /  "},
        {2, "-", "99-99-9999;1; ", "99-9999;1; ", "  -  -    ", "  -    "},
        {3, ".", "99.99.9999;1; ", "99.9999;1; ", "  .  .    ", "  .    "},
        {4, "/", "99/99/99;1; ", "99/99;1; ", "  /  /  ", "  /  "},
        {5, "/", "999/99/99;1; ", "999/99;1; ", "   /  /  ", "   /  "},
        {7, "/", "/99/99;1; ", "/99;1; ", "/  /  ", "/  "},
    };
    // The blank text is the mask with its digit places turned into spaces and its separators kept.
    // For example, kind 1 gives "    /  /  ", and kind 7, whose mask starts with a separator,
    // gives "/  /  ".
    for (const auto& k : kinds) {
        SetDateFormat(k.kind, k.sep);
        EXPECT_EQ(window_->DateMask(), k.dateMask) << k.kind;
        EXPECT_EQ(window_->YearMonthMask(), k.yearMonthMask) << k.kind;
        EXPECT_EQ(window_->BlankDateText(), k.blankDate) << k.kind;
        EXPECT_EQ(window_->BlankYearMonthText(), k.blankYearMonth) << k.kind;
    }
}

TEST_F(RequestTest, DateFormatComesFromTheCompanyWithDefaults) {
    EXPECT_EQ(window_->DateKind(), 1);
    EXPECT_EQ(window_->DateSep(), "/");
    const struct {
        const char *kind, *sep;
        int dateKind;
        const char* dateSep;
    } cases[] = {{"3", "-", 3, "-"}, {"abc", "", 1, "/"}, {"", ".", 1, "."}};
    for (const auto& c : cases) {
        // Reset before each case so that a case left at its default cannot pass on the previous
        // case's value.
        SetDateFormat(1, "/");
        window_->SetSysParam("Sys001", c.kind);
        window_->SetSysParam("Sys002", c.sep);
        EXPECT_EQ(window_->DateKind(), c.dateKind) << c.kind;
        EXPECT_EQ(window_->DateSep(), c.dateSep) << c.sep;
    }
}

TEST_F(RequestTest, DatesAreNormalisedByTheDateKind) {
    const struct {
        int kind;
        const char* sep;
        const char* text;
        const char* date;
    } cases[] = {
        {1, "/", "2024/03/05", "20240305"},   {1, "/", " 2024/3/5 ", "20240305"},
        {2, "/", "12/31/2024", "20241231"},   {3, "-", "31-12-2024", "20241231"},
        {4, "/", "113/01/05", "20240105"},    {5, "/", "113/01/05", "20240105"},
        {1, "/", "    /  /  ", ""},           {1, "/", "", ""},
        {1, "/", "2024/03/", "2024/03/"},     {1, "/", "2024/ab/05", "2024/ab/05"},
        {1, "-", "2024/03/05", "2024/03/05"}, {9, "/", "2024/03/05", ""},
    };
    for (const auto& c : cases) {
        SetDateFormat(c.kind, c.sep);
        EXPECT_EQ(window_->NormalizeDate(c.text), c.date) << c.kind << " " << c.text;
    }
}

TEST_F(RequestTest, YearMonthsAreNormalisedByTheDateKind) {
    const struct {
        int kind;
        const char* sep;
        const char* text;
        const char* yearMonth;
    } cases[] = {
        {1, "/", "2024/1", "202401"},
        {1, "/", "0/5", "0/5"},
        {2, "/", "05/2024", "202405"},
        {3, "-", "5-2024", "202405"},
        {4, "/", "113/5", "202405"},
        {1, "/", "    /  ", ""},
        // Without its month the text is not read as a year-month.
        {1, "/", "2024/", "2024/"},
        {1, "/", "2024", "2024"},
        {9, "/", "2024/05", ""},
    };
    for (const auto& c : cases) {
        SetDateFormat(c.kind, c.sep);
        EXPECT_EQ(window_->NormalizeYearMonth(c.text), c.yearMonth) << c.kind << " " << c.text;
    }
}

TEST_F(RequestTest, YearMonthRangeIsStoredInOrder) {
    const struct {
        int kind;
        const char *sep, *begin, *end, *value;
    } cases[] = {
        {1, "/", "2024/05", "2024/01", "202401|202405"}, {1, "/", "2024/01", "2024/05", "202401|202405"},
        {1, "/", "2024/5", "    /  ", "202405|"},        {1, "/", "    /  ", "2024/03", "|202403"},
        {2, "-", "05-2024", "12-2023", "202312|202405"}, {4, "/", "113/05", "112/12", "202312|202405"},
    };
    for (const auto& c : cases) {
        SetDateFormat(c.kind, c.sep);
        // A one-element array with bounds 1..1, because the call writes its result at the position
        // it is given.
        Variant values = plat::VarArrayCreate({1, 1});
        window_->GetYearMonthRangeValue(c.begin, c.end, values, 1);
        EXPECT_EQ(Texts(values[1]), "[" + kRange + "|" + c.value + "]") << c.begin << " " << c.end;
    }
}

TEST_F(RequestTest, ListPanelCanBeTheWholeValue) {
    window_->sp02->ListView()->AddItem({"HKD", Gb("港币")});
    Variant value;
    // With -1 the list panel's value is the list tag followed by each row. The empty range panel
    // gives the range tag with two empty ends.
    window_->GetPanelValue(window_->sp02, value, -1);
    EXPECT_EQ(Texts(value), "[" + kList + "|[HKD|" + Gb("港币") + "]]");
    window_->GetPanelValue(window_->sp01, value, -1);
    EXPECT_EQ(Texts(value), "[" + kRange + "||]");
}

TEST_F(RequestTest, CounterAnswersSimpleSql) {
    Variant result;
    window_->CounterCall("SimpleSQL", Arr({"SELECT MAX(MA022) MA022 FROM $$ACTMA ", "MA022"}), result);
    EXPECT_EQ(result[0][0].AsInteger(), 4);
    // Without a counter service, the same call leaves the result empty.
    window_->CounterService = Variant();
    window_->CounterCall("SimpleSQL", Arr({"SELECT MAX(MA022) MA022 FROM $$ACTMA ", "MA022"}), result);
    EXPECT_TRUE(result.IsEmpty());
}

TEST_F(RequestTest, ValidatorFindsRowsOfCodes) {
    Variant row;
    EXPECT_TRUE(window_->ValidatorQuery("CMSMF", "01", false, row, Arr({"RMB"})));
    EXPECT_EQ(Texts(row), "[RMB|" + Gb("人民币") + "|" + Gb("￥") + "|2]");
    EXPECT_FALSE(window_->ValidatorQuery("CMSMF", "01", false, row, Arr({"XXX"})));
    // An unknown code or table returns false, and the unknown table also empties the row. Without
    // a validator service the call also returns false.
    EXPECT_FALSE(window_->ValidatorQuery("NOSUCH", "01", true, row, Arr({"RMB"})));
    EXPECT_TRUE(row.IsEmpty());
    window_->ValidatorService = Variant();
    EXPECT_FALSE(window_->ValidatorQuery("CMSMF", "01", false, row, Arr({"RMB"})));
}

TEST_F(RequestTest, LookupShowsTheListAndAnswersTheChosenRows) {
    // The picker opens on the row matching the key and answers with row 1 of the shown list.
    picker_->NextRows = {1};
    Variant result;
    window_->FetchLookupData("CMSMF", "01", Arr({"RMB"}), false, "", result);
    ASSERT_EQ(picker_->Shown.size(), 1u);
    const suite::PickList& shown = picker_->Shown[0];
    EXPECT_EQ(plat::VarToStr(shown.Rows[static_cast<size_t>(shown.Initial)][0]), "RMB");
    EXPECT_EQ(plat::VarToStr(result[0][0]), plat::VarToStr(shown.Rows[1][0]));
    window_->LookupService = Variant();
    window_->FetchLookupData("CMSMF", "01", Arr({"RMB"}), false, "", result);
    EXPECT_TRUE(result.IsEmpty());
}

TEST_F(RequestTest, DatePickerStartsOnAnEightDigitDateElseToday) {
    SetDateFormat(2, "-");
    picker_->NextDate = "20240331";
    // "03-01-2024" is not eight digits, so the picker starts on the clock's day, while "20240110"
    // is passed as given. The chosen date comes back in the current kind, and the flag is false
    // for kind 2 but true for kind 5.
    EXPECT_EQ(window_->ShowDatePicker("03-01-2024"), "03-31-2024");
    EXPECT_EQ(window_->ShowDatePicker("20240110"), "03-31-2024");
    ASSERT_EQ(picker_->DatesAsked.size(), 2u);
    EXPECT_EQ(picker_->DatesAsked[0].first, "20240305");
    EXPECT_EQ(picker_->DatesAsked[1].first, "20240110");
    EXPECT_FALSE(picker_->DatesAsked[0].second);

    SetDateFormat(5, "/");
    EXPECT_EQ(window_->ShowDatePicker(""), "113/03/31");
    EXPECT_TRUE(picker_->DatesAsked.back().second);
}

TEST_F(RequestTest, DatePickerClosedWithoutChoiceKeepsTheTextAndNoServiceGivesNothing) {
    picker_->NextDate = "";
    // Closing the picker without a choice returns the text unchanged. Without a lookup service the
    // call returns "".
    EXPECT_EQ(window_->ShowDatePicker("2024/03/01"), "2024/03/01");
    window_->LookupService = Variant();
    EXPECT_EQ(window_->ShowDatePicker("2024/03/01"), "");
}

}  // namespace
