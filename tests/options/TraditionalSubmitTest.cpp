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

using TraditionalSubmit = OptionsTest;

// The condition texts are Big5 (the edition's program code page): they reach the request's wide
// text as the same characters.
TEST_F(TraditionalSubmit, ABig5ConditionTextReachesTheRequestAsTheSameCharacters) {
    ASSERT_TRUE(Open());
    window_->ed04->SetText(plat::Utf8ToCodePage(950, "會計科目"));
    Confirm();
    ASSERT_EQ(resultCode_, 1) << ::testing::PrintToString(DialogTexts());
    const Variant value = StoredRequest()[2][4];
    ASSERT_EQ(value.Type(), plat::varOleStr);
    EXPECT_EQ(value.WideStringRef(), u"會計科目");
}

}  // namespace
