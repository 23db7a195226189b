// User-defined conditions of the Traditional edition on an option-level window that initialised
// itself against the application server (in process, and the server program over TCP): the user's
// rights group comes from the server's user rights, the conditions from the work center.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OptionsFixture.h"
#include "condition/UserDefOptCF.h"
#include "condition/UserDefUser.h"
#include "controls/SelectPnl.h"
#include "platform/BuildEdition.h"
#include "platform/CodePage.h"
#include "platform/Dispatch.h"
#include "platform/ProgramText.h"
#include "suite/ServerProcess.h"
#include "suite/SuiteFixture.h"
#include "ui/ComCtrls.h"
#include "ui/Forms.h"
#include "ui/ListView.h"
#include "ui/Mask.h"
#include "ui/Menus.h"
#include "ui/StdCtrls.h"

// The test program compiles only when kBuildEdition is beTraditional, so these tests never run
// against another edition's window.
static_assert(kBuildEdition == beTraditional, "user-defined conditions belong to the Traditional edition");

// The folder of the built suite modules, where the server program is started from.
// suitetest::SuiteBinDir of this test program is defined in TraditionalSubmitTest.cpp.

namespace optionstest {
namespace {

// The Traditional edition's program code page for the whole program.
class TraditionalProgramTexts : public ::testing::Environment {
  public:
    // Runs once, before the first test of the program, because the environment below is registered
    // globally rather than per suite.
    void SetUp() override { plat::SetProgramCodePage(950); }
};
// Registration happens during static initialisation, before the tests start; googletest takes
// ownership of the environment, and the pointer is kept only so that the call is made.
const auto* const kTraditional = ::testing::AddGlobalTestEnvironment(new TraditionalProgramTexts);

// Builds a variant array from the values; the work-center counter calls below take their argument
// lists in this form.
plat::Variant Arr(std::vector<plat::Variant> values) {
    return plat::VarArrayOf(std::move(values));
}

// Turns a UTF-8 literal into the Big5 bytes that the window's texts hold under code page 950, so
// that names and messages compare as bytes.
std::string Big5(std::string_view utf8) {
    return plat::Utf8ToCodePage(950, utf8);
}

// Each test has to start with OpenAs, because the fixture has no window until then and the helpers
// below read window_.
class UserDefOver : public OptionsTest, public ::testing::WithParamInterface<Connection> {
  protected:
    void OpenAs(const std::string& user) {
        // The user is set before Connect and Open, so that the window is opened and its rights are
        // read as that user.
        userID_ = user;
        Connect(GetParam());
        ASSERT_TRUE(Open());
        ui::ClickControl(*window_, "USERBTN01");
    }
    // The captions of the list rows, in list order from index 0; an empty list gives an empty
    // vector.
    std::vector<std::string> Codes() const {
        std::vector<std::string> codes;
        for (int i = 0; i < window_->USERLV01->Items()->Count(); ++i)
            codes.push_back(window_->USERLV01->Items()->Item(i)->Caption());
        return codes;
    }
    void Save(const std::string& code, const std::string& name, bool shared = false) {
        // The entry is queued on the driver before the click, so that it is there when the click
        // asks the driver for a code, a name and the shared flag.
        driver_.Entries.push_back({code, name, shared});
        ui::ClickControl(*window_, "USERF201");
    }
    // Selects the row whose caption is the code, then runs the menu item on it; in the tests below
    // "N1" applies a condition and "N2" deletes it.
    void Choose(const std::string& code, const char* menuItem) {
        ui::SelectListItem(*window_, "USERLV01", code);
        ui::ChooseMenuItem(*window_, menuItem);
    }

    // Answers the window's dialogs from Entries and records the texts shown and whether sharing
    // was offered.
    testsupport::TUserDefUser driver_;
};

INSTANTIATE_TEST_SUITE_P(Connections, UserDefOver, ::testing::Values(Connection::InProcess, Connection::Tcp),
                         ConnectionName);

TEST_P(UserDefOver, DateRangeIsStoredAsEightDigitDatesAndAppliedInTheDateKind) {
    OpenAs("DS");
    EXPECT_EQ(window_->UserRightsGroup, "000000");
    Save("U01", Big5("一月"), true);
    EXPECT_EQ(Codes(), std::vector<std::string>{"U01"});
    const plat::Variant rows = workCenter_.Call("Com_Counter")
                                   .Call("GetCounter", "GETUSERDEFOPTION",
                                         Arr({"2", "01", "DS", "GLTB07", "U01"}), Arr({"01", "KRVDEMO01"}));
    // rows[0] holds the row count and rows 1 to count hold pairs of control name and value; if no
    // row is for sp01, stored stays empty and the check fails.
    std::string stored;
    for (int i = 1; i <= rows[0].AsInteger(); ++i)
        if (plat::VarToStr(rows[i][0]) == "sp01") stored = plat::VarToStr(rows[i][1]);
    EXPECT_EQ(stored, "20240101~20240131");

    // After this click the begin edit shows the blank date, so the expectations after Choose prove
    // that the stored range was written back.
    ui::ClickControl(*window_, "USERF2004");
    EXPECT_EQ(window_->sp01->BeginEdit()->Text(), window_->BlankDateText());
    Choose("U01", "N1");
    EXPECT_EQ(window_->sp01->BeginEdit()->Text(), "2024/01/01");
    EXPECT_EQ(window_->sp01->FinalEdit()->Text(), "2024/01/31");
    EXPECT_EQ(window_->ed04->Text(), "DS");
}

TEST_P(UserDefOver, AnOrdinaryUserCannotShareNorDeleteAnotherUsersCondition) {
    // A second work-center session, logged in as A001, inserts U01 directly, so that the condition
    // belongs to a user other than the one who opens the window.
    workCenter_ = plat::CreateOleObject("WardenWorkCenter.Manager");
    workCenter_.Call("Login", "A001", "01", "KRVDEMO01");
    workCenter_.Call("Com_Counter")
        .Call("GetCounter", "INSERTUSERDEFOPTION", Arr({"01", "A001", "U01", "n", "GLTB07", Arr({}), "Y"}),
              Arr({"01", "KRVDEMO01"}));
    OpenAs("A002");
    EXPECT_EQ(window_->UserRightsGroup, "002000");
    EXPECT_EQ(Codes(), std::vector<std::string>{"U01"});
    Save("U02", "n", true);
    // For A002 the shared choice is not offered, and the saved row shows "N" in its second
    // sub-item.
    EXPECT_FALSE(driver_.SharedEnabled);
    ASSERT_EQ(Codes(), (std::vector<std::string>{"U01", "U02"}));
    EXPECT_EQ(window_->USERLV01->Items()->Item(1)->SubItems()->Strings(1), "N");

    Choose("U01", "N2");
    ASSERT_FALSE(driver_.Texts.empty());
    // A002 cannot delete U01, which is owned by A001; the refusal is recorded as the driver's last
    // text and the row stays.
    EXPECT_EQ(driver_.Texts.back(), Big5("非此自定條件擁有者OR超級使用者，\r無法刪除此筆自訂資料!"));
    Choose("U02", "N2");
    EXPECT_EQ(Codes(), std::vector<std::string>{"U01"});
}

}  // namespace
}  // namespace optionstest
