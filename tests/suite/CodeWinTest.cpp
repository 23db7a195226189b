// The account-tree window "CodeWinC.Class1", created by its ProgID and called with the argument the
// trial-balance window builds; the window is answered through the UI driver as a user would.
#include <gtest/gtest.h>

#include "SuiteFixture.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "suite/codewin/CodeWin.h"
#include "ui/ScriptedDriver.h"

using plat::Variant;
using suitetest::Arr;

namespace {

class CodeWinTest : public suitetest::SuiteTest {
  protected:
    Variant codeWin_ = Create(suite::kCodeWinProgID);
    ui::TScriptedDriver driver_;

    static Variant LastLevel(const Variant& current) {
        return Arr({"ACTMA", "01", "KRVDEMO01", current, Arr({"ACTMA", "01", Arr({""})}), "A001"});
    }
    static Variant DownToLevel(const Variant& current, double level) {
        return Arr({"ACTMA", "01", "KRVDEMO01", current, Arr({"ACTMA", "64", Arr({level})}), "A001"});
    }
    // Answers the window: remembers the accounts listed and where it started, then chooses an
    // account (none: no choice) and clicks the button.
    void Answer(const std::string& account, const std::string& button) {
        driver_.When("TfrmCodeWin")
            .Do([this, account](ui::TCustomForm& form) {
                auto& win = dynamic_cast<suite::TfrmCodeWin&>(form);
                listed_.clear();
                for (int i = 0; i < win.lvAccounts->Items()->Count(); ++i)
                    listed_.push_back(win.lvAccounts->Items()->Item(i)->Caption());
                startedOn_ = win.ChosenAccount();
                if (!account.empty()) ui::SelectListItem(form, "lvAccounts", account);
            })
            .Click(button);
    }

    std::vector<std::string> listed_;
    std::string startedOn_;
};

TEST_F(CodeWinTest, LevelModeListsTheAccountsDownToTheLevelAndAnswersTheChosenOne) {
    Answer("1122", "btnOk");
    const Variant answer = codeWin_.Call("ShowTree", DownToLevel("1002", 2.0));
    EXPECT_EQ(plat::VarToStr(answer), "1122");
    EXPECT_EQ(startedOn_, "1002");
    const std::vector<std::string> expected = {"1",    "1001", "1002", "1122", "1405", "1601",
                                               "2",    "2202", "2211", "2221", "4",    "4001",
                                               "4103", "6",    "6001", "6401", "6602"};
    EXPECT_EQ(listed_, expected);
    EXPECT_TRUE(driver_.Unused().empty());
}

TEST_F(CodeWinTest, LevelOneListsTheTopAccountsOnly) {
    Answer("2", "btnOk");
    EXPECT_EQ(plat::VarToStr(codeWin_.Call("ShowTree", DownToLevel("", 1.0))), "2");
    EXPECT_EQ(listed_, (std::vector<std::string>{"1", "2", "4", "6"}));
    EXPECT_EQ(startedOn_, "");
}

TEST_F(CodeWinTest, LastLevelModeListsTheAccountsWithoutSubaccounts) {
    Answer("11220101", "btnOk");
    EXPECT_EQ(plat::VarToStr(codeWin_.Call("ShowTree", LastLevel("1001"))), "11220101");
    const std::vector<std::string> expected = {"1001", "100201", "100202", "11220101", "112202",
                                               "1405", "1601",   "2202",   "2211",     "2221",
                                               "4001", "4103",   "6001",   "6401",     "6602"};
    EXPECT_EQ(listed_, expected);
}

TEST_F(CodeWinTest, CancelOrNoChoiceAnswersTheTextItWasGiven) {
    const struct {
        const char* name;
        std::string button;
        std::string account;
        Variant given;
    } cases[] = {
        {"cancel after choosing", "btnCancel", "2202", Variant("1002")},
        {"cancel with wide text", "btnCancel", "", Variant(std::u16string(u"1\u00e9x"))},
        {"OK without a choice", "btnOk", "", Variant("9999")},
        {"cancel of an empty text", "btnCancel", "", Variant("")},
    };
    for (const auto& c : cases) {
        Answer(c.account, c.button);
        const Variant answer = codeWin_.Call("ShowTree", DownToLevel(c.given, 3));
        EXPECT_EQ(answer.Type(), c.given.Type()) << c.name;
        EXPECT_TRUE(answer == c.given) << c.name;
    }
    EXPECT_TRUE(driver_.Unused().empty());
}

TEST_F(CodeWinTest, RefusesAMalformedArgumentOrAnotherCompanysDatabaseBeforeShowingTheWindow) {
    const Variant goodFilter = Arr({"ACTMA", "64", Arr({2.0})});
    const struct {
        const char* name;
        Variant argument;
    } cases[] = {
        {"no array", Variant("ACTMA")},
        {"five elements", Arr({"ACTMA", "01", "KRVDEMO01", "", goodFilter})},
        {"another table", Arr({"CMSMF", "01", "KRVDEMO01", "", goodFilter, "A001"})},
        {"unknown mode", Arr({"ACTMA", "01", "KRVDEMO01", "", Arr({"ACTMA", "02", Arr({2.0})}), "A001"})},
        {"level 0", DownToLevel("", 0)},
        {"level not a number",
         Arr({"ACTMA", "01", "KRVDEMO01", "", Arr({"ACTMA", "64", Arr({"x"})}), "A001"})},
        {"filter value not an array",
         Arr({"ACTMA", "01", "KRVDEMO01", "", Arr({"ACTMA", "64", 2.0}), "A001"})},
        {"unknown database", Arr({"ACTMA", "01", "NODB", "", goodFilter, "A001"})},
        {"database name leaving the folder", Arr({"ACTMA", "01", "..\\KRVSYS", "", goodFilter, "A001"})},
        {"another company's database", Arr({"ACTMA", "02", "KRVDEMO01", "", goodFilter, "A001"})},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(codeWin_.Call("ShowTree", c.argument), plat::Exception) << c.name;
    }
    EXPECT_TRUE(driver_.Served().empty());
}

}  // namespace
