// The account-tree window "CodeWinC.Class1", created by its ProgID and called with the argument the
// trial-balance window builds; the window is answered through the UI driver as a user would.
#include <gtest/gtest.h>

#include "SuiteFixture.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "suite/codewin/CodeWin.h"
#include "suite/db/SqliteDb.h"
#include "ui/ScriptedDriver.h"

using plat::Variant;
using suitetest::Arr;

namespace {

// A small chart of accounts of the test's own in company 01's database:
//   1 ── 11 ── 1101        2 ── 201
//    └── 12
class CodeWinTest : public suitetest::SuiteTest {
  protected:
    // Replaces company 01's whole account table with the tree drawn above, where MA006 holds the
    // parent code and MA022 the depth.
    CodeWinTest() {
        // The connection is closed when `db` leaves scope at the end of the constructor, before
        // any test calls the window.
        suite::Database db(DataFolder() / "KRVDEMO01.db", suite::OpenMode::ReadWrite);
        db.ExecScript(
            "DELETE FROM ACTMA;"
            "INSERT INTO ACTMA (MA001, MA002, MA006, MA022) VALUES ('1', 'Assets', '', 1), "
            "('11', 'Cash', '1', 2), ('1101', 'Petty cash', '11', 3), ('12', 'Stock', '1', 2), "
            "('2', 'Liabilities', '', 1), ('201', 'Loans', '2', 2);");
    }

    // Members are initialized before the constructor body, so this object exists before the rows
    // are replaced; the rows are read only later, by `ShowTree`.
    Variant codeWin_ = Create(suite::kCodeWinProgID);
    ui::TScriptedDriver driver_;

    // Six elements in the order the window checks: table, company, database name, current account,
    // filter, and "A001". Filter mode "01" with an empty-string value selects accounts without
    // subaccounts.
    static Variant LastLevel(const Variant& current) {
        return Arr({"ACTMA", "01", "KRVDEMO01", current, Arr({"ACTMA", "01", Arr({""})}), "A001"});
    }
    // Filter mode "64" carries the deepest level to list; callers pass it as a double or an int.
    static Variant DownToLevel(const Variant& current, double level) {
        return Arr({"ACTMA", "01", "KRVDEMO01", current, Arr({"ACTMA", "64", Arr({level})}), "A001"});
    }
    // Answers the window: remembers the accounts listed and where it started, then chooses an
    // account (none: no choice) and clicks the button.
    void Answer(const std::string& account, const std::string& button) {
        // The handler is registered before `ShowTree` is called; the driver runs `Do` while the
        // matching form is shown, then clicks `button`.
        driver_.When("TfrmCodeWin")
            .Do([this, account](ui::TCustomForm& form) {
                // A reference `dynamic_cast` throws `std::bad_cast` if a different form is shown.
                auto& win = dynamic_cast<suite::TfrmCodeWin&>(form);
                // Cleared here so that, when a test calls `Answer` repeatedly, `listed_` holds
                // only the last showing.
                listed_.clear();
                for (int i = 0; i < win.lvAccounts->Items()->Count(); ++i)
                    listed_.push_back(win.lvAccounts->Items()->Item(i)->Caption());
                // Read before any selection, so it is where the window started from the argument's
                // current account.
                startedOn_ = win.ChosenAccount();
                // An empty `account` leaves the window's own choice untouched.
                if (!account.empty()) ui::SelectListItem(form, "lvAccounts", account);
            })
            .Click(button);
    }

    std::vector<std::string> listed_;
    std::string startedOn_;
};

TEST_F(CodeWinTest, LevelModeListsTheAccountsDownToTheLevelAndAnswersTheChosenOne) {
    Answer("201", "btnOk");
    // Level 2 keeps depths 1 and 2, so 1101 (depth 3) is left out.
    const Variant answer = codeWin_.Call("ShowTree", DownToLevel("12", 2.0));
    EXPECT_EQ(plat::VarToStr(answer), "201");
    EXPECT_EQ(startedOn_, "12");
    EXPECT_EQ(listed_, (std::vector<std::string>{"1", "11", "12", "2", "201"}));
    // `Unused` being empty shows that the registered answer was actually served.
    EXPECT_TRUE(driver_.Unused().empty());
}

TEST_F(CodeWinTest, LevelOneListsTheTopAccountsOnly) {
    Answer("2", "btnOk");
    // Level 1 lists only the rows with MA022 = 1.
    EXPECT_EQ(plat::VarToStr(codeWin_.Call("ShowTree", DownToLevel("", 1.0))), "2");
    EXPECT_EQ(listed_, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(startedOn_, "");
}

TEST_F(CodeWinTest, LastLevelModeListsTheAccountsWithoutSubaccounts) {
    Answer("1101", "btnOk");
    EXPECT_EQ(plat::VarToStr(codeWin_.Call("ShowTree", LastLevel("12"))), "1101");
    // 1, 11 and 2 all have children, so only 1101, 12 and 201 remain.
    EXPECT_EQ(listed_, (std::vector<std::string>{"1101", "12", "201"}));
    EXPECT_EQ(startedOn_, "12");
}

TEST_F(CodeWinTest, CancelOrNoChoiceAnswersTheTextItWasGiven) {
    const struct {
        const char* name;
        std::string button;
        std::string account;
        Variant given;
    } cases[] = {
        {"cancel after choosing", "btnCancel", "201", Variant("12")},
        {"cancel with wide text", "btnCancel", "", Variant(std::u16string(u"1\u00e9x"))},
        {"OK without a choice", "btnOk", "", Variant("9999")},
        {"cancel of an empty text", "btnCancel", "", Variant("")},
    };
    for (const auto& c : cases) {
        Answer(c.account, c.button);
        const Variant answer = codeWin_.Call("ShowTree", DownToLevel(c.given, 3));
        // Comparing types as well as values shows a wide string comes back wide, not converted to
        // a narrow one.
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
        // Every case must fail as some `plat::Exception`. Examples are "..\\KRVSYS", which would
        // leave the data folder, and company 02 naming company 01's database.
        EXPECT_THROW(codeWin_.Call("ShowTree", c.argument), plat::Exception) << c.name;
    }
    // `Served` being empty proves no case got as far as showing the window.
    EXPECT_TRUE(driver_.Served().empty());
}

}  // namespace
