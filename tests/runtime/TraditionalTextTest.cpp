// The texts of the shared runtime in the Traditional edition, whose program texts are Traditional
// Chinese in Big5.
#include <gtest/gtest.h>

#include "RuntimeTestUtil.h"
#include "platform/ProgramText.h"
#include "runtime/LibStrs.h"

namespace {

TEST(TraditionalEdition, ButtonCaptionsAreTraditionalChineseInBig5) {
    plat::SetProgramCodePage(950);
    const struct {
        const char* name;
        const char* caption;  // UTF-8
    } cases[] = {
        {"Yes", "是(&Y)"},       {"No", "否(&N)"},         {"OK", "確定"},         {"Cancel", "取消"},
        {"Abort", "中斷(&A)"},   {"Retry", "重試(&R)"},    {"Ignore", "忽略(&I)"}, {"All", "全部(&A)"},
        {"NoToAll", "全否(&o)"}, {"YesToAll", "全是(&A)"}, {"Help", "幫助(&H)"},   {"Close", "Close"},
    };
    for (const auto& c : cases) {
        const std::string caption = GetCHTButtonCaption(c.name);
        EXPECT_EQ(caption, runtimetest::Bytes(950, c.caption)) << c.name;
        EXPECT_EQ(caption.find('?'), std::string::npos) << c.name << ": a character Big5 lacks";
    }
    plat::SetProgramCodePage(936);
}

}  // namespace
