// Job submission from the option window of the Traditional edition.
#include <gtest/gtest.h>

#include "OptionsFixture.h"
#include "platform/CodePage.h"
#include "suite/SuiteFixture.h"

std::filesystem::path suitetest::SuiteBinDir() {
    return SUITE_BIN_DIR;
}

namespace {

using optionstest::OptionsTest;
using plat::Variant;

// The request of a Traditional user's machine (Big5 Windows and screen) whose database has the code
// page given, and the wide text a condition typed as 會計科目 must become.
struct Big5ScreenCase {
    const char* DBCodePage;
    std::u16string Expected;
    friend void PrintTo(const Big5ScreenCase& c, std::ostream* os) { *os << "DBCodePage " << c.DBCodePage; }
};

testsupport::SuiteProfile Big5Screen(const char* dbCodePage) {
    testsupport::SuiteProfile profile;
    profile.AnsiCodePage = 950;
    profile.UICodePage = "950";
    profile.DBCodePage = dbCodePage;
    return profile;
}

class TraditionalSubmit : public OptionsTest, public ::testing::WithParamInterface<Big5ScreenCase> {
  protected:
    TraditionalSubmit() : OptionsTest(Big5Screen(GetParam().DBCodePage)) {}
};

// The condition texts are typed in Big5 and become database text in the request; its wide text holds
// the same words: read as Big5 on a Big5 database, and as GB2312 (the words converted to Simplified
// characters by the work center) on a GB2312 one.
TEST_P(TraditionalSubmit, AConditionTextReachesTheRequestAsTheSameWords) {
    ASSERT_TRUE(Open());
    window_->ed04->SetText(plat::Utf8ToCodePage(950, "會計科目"));
    Confirm();
    ASSERT_EQ(resultCode_, 1) << ::testing::PrintToString(DialogTexts());
    const Variant value = StoredRequest()[2][4];
    ASSERT_EQ(value.Type(), plat::varOleStr);
    EXPECT_EQ(value.WideStringRef(), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(DatabaseCodePages, TraditionalSubmit,
                         ::testing::Values(Big5ScreenCase{"950", u"會計科目"},
                                           Big5ScreenCase{"936", u"会计科目"}),
                         [](const auto& info) { return std::string("DB") + info.param.DBCodePage; });

}  // namespace
