// The Traditional window's own words in the messages of a request that cannot be built: the parts
// of the request are named in Traditional Chinese (Big5), not in Simplified texts read in Big5.
#include <gtest/gtest.h>

#include "ConditionFixture.h"
#include "platform/CodePage.h"
#include "platform/ProgramText.h"

namespace conditiontest {
namespace {

// A Traditional user's machine: Big5 Windows and screen (the window's texts are shown as they are).
class TraditionalRequest : public ConditionTest {
  protected:
    TraditionalRequest() : ConditionTest(ClientCodePages{950, "950", "936"}) {}
};

TEST_F(TraditionalRequest, AnUnfilledPartIsNamedInTheEditionsWords) {
    const struct {
        int CaptionUpperBound, EmptyValue, EmptyEnv;
        const char* Name;
    } cases[] = {{4, 0, 0, "選擇條件文字"}, {0, 3, 0, "選擇條件資訊"}, {0, 0, 5, "環境設定"}};
    window_->sp01->BeginEdit()->SetText("1001");
    window_->sp01->FinalEdit()->SetText("1122");
    window_->edDate03->SetText("2024/03/31");
    window_->edName05->SetText("DS");
    window_->edPrintDate->SetText("2024/03/05");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ui::ClearDialogLog();
        window_->CaptionUpperBound = c.CaptionUpperBound;
        window_->EmptyValuePosition = c.EmptyValue;
        window_->EmptyEnvPosition = c.EmptyEnv;
        EXPECT_FALSE(window_->BuildRequest());
        ASSERT_EQ(Dialogs().size(), 1u);
        EXPECT_NE(Dialogs()[0].Text.find(plat::Utf8ToCodePage(950, c.Name)), std::string::npos)
            << Dialogs()[0].Text;
    }
}

}  // namespace
}  // namespace conditiontest
