// The lookup service of a work center created by ProgID shows real forms: a pick list the user
// chooses rows from and a date picker, answered here through the UI driver as a user would.
#include <gtest/gtest.h>

#include <climits>

#include "SuiteFixture.h"
#include "platform/SysUtils.h"
#include "suite/workcenter/FormPicker.h"
#include "ui/ScriptedDriver.h"
#include "ui/UIDriver.h"

using plat::Variant;
using suitetest::Arr;
using suitetest::Gb;

namespace {

// The fixture opens work center A001 and takes its lookup object from Com_F2Window. The lookup is
// declared after the work center, so it is built from an already created work center. driver_
// holds the scripted answers for the forms the lookup shows.
class FormPickerTest : public suitetest::SuiteTest {
  protected:
    Variant wc_ = WorkCenter("A001");
    Variant lookup_ = wc_.Call("Com_F2Window");
    // Every script must be registered with When before the lookup call that shows the form. The
    // driver plays the steps while that call is still running.
    ui::TScriptedDriver driver_;

    // Builds the argument list for F2GetData. The third element wraps the current code, and the
    // pick list must start on that row: "RMB" in the first test. The work center itself travels as
    // one of the elements.
    Variant F2Currency(const char* current) {
        return Arr({"CMSMF", "01", Arr({current}), false, "", "01", "KRVDEMO01", 0, 1, false, 3, "", "", "",
                    Variant(std::u16string()), true, false, wc_, "A001"});
    }
    // The initial date goes in as yyyymmdd. The answer is the date taken from the picker as
    // yyyymmdd, or an empty value when the picker is cancelled.
    Variant InputDay(bool rocYear, const char* initial) {
        return lookup_.Call("ShowInputDay", Arr({rocYear, initial, "KRVDEMO01"}));
    }
};

TEST_F(FormPickerTest, PickListShowsTheRowsStartsOnTheCurrentCodeAndAnswersTheChosenRow) {
    // The form exists only while F2GetData shows it, so the lambda copies what it sees into these
    // locals by reference.
    int rowsShown = 0;
    std::string startedOn;
    driver_.When("TfrmPickList")
        .Do([&](ui::TCustomForm& form) {
            auto& pick = dynamic_cast<suite::TfrmPickList&>(form);
            rowsShown = pick.lvRows->Items()->Count();
            // When no row is selected, startedOn stays empty and the check against "RMB" fails.
            if (pick.lvRows->Selected()) startedOn = pick.lvRows->Selected()->Caption();
            ui::SelectListItem(form, "lvRows", "USD");
        })
        .Click("btnOk");
    // The answer nests the chosen row inside an array, so the chosen code is at [0][0].
    const Variant answer = lookup_.Call("F2GetData", F2Currency("RMB"));
    EXPECT_EQ(rowsShown, 5);
    EXPECT_EQ(startedOn, "RMB");
    EXPECT_EQ(plat::VarToStr(answer[0][0]), "USD");
    // An empty Unused list shows that every scripted step was consumed, which means the form was
    // really shown and answered.
    EXPECT_TRUE(driver_.Unused().empty());
}

// Each row is a variant array whose lower bound varies, so the form must index from the array's
// own bound. INT_MAX - 1 keeps c.low + 1 at exactly INT_MAX without overflow.
TEST_F(FormPickerTest, PickListShowsARowWhateverItsBounds) {
    const struct {
        const char* name;
        int low;
    } cases[] = {{"zero-based", 0}, {"one-based", 1}, {"ending at the largest integer", INT_MAX - 1}};
    for (const auto& c : cases) {
        Variant row = plat::VarArrayCreate({c.low, c.low + 1});
        // The first element becomes the item caption and the second becomes its only sub-item.
        row[c.low] = "USD";
        row[c.low + 1] = Gb("美元");
        suite::PickList list;
        list.Columns = {"Code", "Name"};
        list.Rows = {row};
        auto* form = new suite::TfrmPickList(nullptr);
        form->Load(list);
        ASSERT_EQ(form->lvRows->Items()->Count(), 1) << c.name;
        ui::TListItem* item = form->lvRows->Items()->Item(0);
        EXPECT_EQ(item->Caption(), "USD") << c.name;
        ASSERT_EQ(item->SubItems()->Count(), 1) << c.name;
        EXPECT_EQ(item->SubItems()->Strings(0), Gb("美元")) << c.name;
        form->Free();
    }
}

TEST_F(FormPickerTest, CancelledPickListAnswersNothing) {
    driver_.When("TfrmPickList").Click("btnCancel");
    EXPECT_TRUE(lookup_.Call("F2GetData", F2Currency("RMB")).IsEmpty());
}

TEST_F(FormPickerTest, DatePickerShowsAndTakesGregorianAndRepublicYears) {
    struct Case {
        bool rocYear;
        const char* initial;
        const char* shown;
        const char* typed;
        const char* answer;
    };
    // In Republic mode the year is shown as the Gregorian year minus 1911, padded to three digits.
    // For example, 2024 is shown as 113 and 1912 as 001, and a typed 089 comes back as the year
    // 2000. 113/02/29 is accepted because 2024 is a leap year.
    const Case cases[] = {
        {false, "20240305", "2024/03/05", "2024/03/31", "20240331"},
        {true, "20240305", "113/03/05", "113/02/29", "20240229"},
        {true, "19120101", "001/01/01", "089/12/31", "20001231"},
    };
    for (const Case& c : cases) {
        std::string shown;
        // A fresh script is registered for each case because each InputDay call shows the picker
        // once.
        driver_.When("TfrmInputDay")
            .Do([&](ui::TCustomForm& form) { shown = ui::GetControlText(form, "meDate"); })
            .SetText("meDate", c.typed)
            .Click("btnOk");
        EXPECT_EQ(plat::VarToStr(InputDay(c.rocYear, c.initial)), c.answer) << c.typed;
        EXPECT_EQ(shown, c.shown) << c.initial;
    }
}

// The steps are consumed in the order queued. First the bad date and OK, then the error message is
// answered, then the picker is handled again with a valid date.
TEST_F(FormPickerTest, InvalidDateIsRefusedAndTheUserStaysOnThePicker) {
    driver_.When("TfrmInputDay").SetText("meDate", "2024/02/30").Click("btnOk");
    driver_.WhenMessage().Click("OK");
    driver_.When("TfrmInputDay").SetText("meDate", "2024/02/29").Click("btnOk");
    EXPECT_EQ(plat::VarToStr(InputDay(false, "20240101")), "20240229");
    ASSERT_FALSE(ui::DialogLog().empty());
    EXPECT_EQ(ui::DialogLog().back().Kind, ui::mtError);
    // The error text must quote what the user typed.
    EXPECT_NE(ui::DialogLog().back().Text.find("2024/02/30"), std::string::npos);
    EXPECT_TRUE(driver_.Unused().empty());
}

TEST_F(FormPickerTest, CancelledDatePickerAnswersNothing) {
    driver_.When("TfrmInputDay").Click("btnCancel");
    // A cancelled picker yields an empty variant, which VarToStr turns into "".
    EXPECT_EQ(plat::VarToStr(InputDay(false, "20240101")), "");
}

}  // namespace
