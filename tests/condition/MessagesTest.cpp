// Message ids, free texts, catalogue messages and system parameters of the condition window.
#include <gtest/gtest.h>

#include "ConditionFixture.h"
#include "platform/SysUtils.h"
#include "ui/Buttons.h"
#include "ui/ComCtrls.h"

namespace conditiontest {
namespace {

using plat::Variant;

// No Show here: most tests call the message methods directly, and only the Cancel test shows the
// window so that the focus can be set.
class Messages : public ConditionTest {};

TEST_F(Messages, AMessageNotShownIsRecordedWithItsFormattedText) {
    // A minus before the number records the message without showing it. The id and the text
    // formatted with its argument are each kept, followed by "; ".
    window_->ShowMessageIds("I;-000004;20240305000001");
    EXPECT_EQ(window_->PendingIds(), "I;-000004;20240305000001; ");
    EXPECT_EQ(window_->ShownTexts(), Catalogue("I", "000004", {Variant("20240305000001")}) + "; ");
    EXPECT_TRUE(Dialogs().empty());
}

// Ids are recorded each time, but a text is listed only once. Free texts are recorded as id "E;-1"
// and trimmed, so the padded and bare strings count as one. An empty id list clears both records.
TEST_F(Messages, TheSameMessageTwiceIsListedOnceAmongTheShownTexts) {
    window_->ShowMessageIds("E;000037");
    window_->ShowMessageIds("E;000037");
    EXPECT_EQ(window_->PendingIds(), "E;000037; E;000037; ");
    EXPECT_EQ(window_->ShownTexts(), Catalogue("E", "000037") + "; ");
    ASSERT_EQ(Dialogs().size(), 2u);
    EXPECT_EQ(Dialogs()[0].Kind, ui::mtError);

    window_->RecordFreeText("  the server is gone  ");
    window_->RecordFreeText("the server is gone");
    EXPECT_EQ(window_->PendingIds(), "E;000037; E;000037; E;-1; E;-1; ");
    EXPECT_EQ(window_->ShownTexts(), Catalogue("E", "000037") + "; the server is gone; ");

    window_->ShowMessageIds("");
    EXPECT_EQ(window_->PendingIds(), "");
    EXPECT_EQ(window_->ShownTexts(), "");
}

TEST_F(Messages, NothingIsRecordedWhileCancelIsFocused) {
    // Shown first so that SetFocus can put Cancel in the active control.
    Show();
    window_->btnCancel->SetFocus();
    ASSERT_EQ(window_->ActiveControl(), window_->btnCancel);
    window_->ShowMessageIds("E;000037");
    window_->RecordFreeText("lost");
    EXPECT_EQ(window_->PendingIds(), "");
    EXPECT_TRUE(Dialogs().empty());
}

// Arguments that do not fit the catalogue text: the text unformatted, then the ten argument places.
TEST_F(Messages, ArgumentsThatDoNotFitTheTextAreAppendedUnformatted) {
    struct Case {
        const char* name;
        std::string id;
        std::string expected;
    };
    const std::string w2 = plat::VarToStr(window_->WorkCenter.Call("GetMessage", "W", "000002"));
    const Case cases[] = {
        {"too few for the placeholders", "W;000002;a", w2 + "\ra;;;;;;;;;;"},
        {"eleven arguments keep ten", "W;000002;a;b;c;d;e;f;g;h;i;j;k",
         Catalogue("W", "000002", {Variant("a"), Variant("b"), Variant("c")})},
        {"no placeholders, arguments given", "E;000037;x;y", Catalogue("E", "000037")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::ClearDialogLog();
        // Clears what earlier cases recorded, so each case starts from an empty record.
        window_->ShowMessageIds("");
        window_->ShowMessageIds(c.id);
        ASSERT_EQ(Dialogs().size(), 1u);
        EXPECT_EQ(Dialogs()[0].Text, c.expected);
    }
}

TEST_F(Messages, WithoutAWorkCenterTheTextSaysSo) {
    window_->WorkCenter = Variant();
    EXPECT_EQ(window_->GetMessageText("E", "000006"), "Can not Get Message\rType= E, ID= 000006 ");
}

TEST_F(Messages, WhileAPageChangeIsCheckedOnlyErrorsAppear) {
    window_->PageChangeGuard = true;
    // Under the guard, a warning returns 0 and shows nothing, while an error is still shown and
    // returns mrOk.
    EXPECT_EQ(window_->ShowMessageBox("warning", TMessageKind::Warning, ui::TMsgDlgButtons{ui::mbOK}), 0);
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_EQ(window_->ShowMessageBox("error", TMessageKind::Error, ui::TMsgDlgButtons{ui::mbOK}), ui::mrOk);
    ASSERT_EQ(Dialogs().size(), 1u);
    window_->PageChangeGuard = false;
}

TEST_F(Messages, ButtonsOfABoxCarryTheChineseCaptions) {
    // A "D" message with no buttons given shows as a warning with Yes, No and Cancel, each with a
    // caption whose first byte is outside ASCII.
    window_->ShowCatalogMessage("D", "000001", ui::TMsgDlgButtons{}, {});
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0].Kind, ui::mtWarning);
    EXPECT_EQ(Dialogs()[0].Buttons, (ui::TMsgDlgButtons{ui::mbYes, ui::mbNo, ui::mbCancel}));
    for (const std::string& caption : Dialogs()[0].ButtonCaptions)
        EXPECT_TRUE(static_cast<unsigned char>(caption[0]) >= 0x80) << caption;
}

TEST_F(Messages, SystemParametersAndTheirDefaults) {
    // Empty SYS007 and SYS010 fall back to their defaults, names are matched without regard to
    // case, and an empty name gives "". A non-numeric date kind falls back to 1 and an empty
    // separator to "/".
    window_->SetSysParam("SYS007", "");
    window_->SetSysParam("SYS008", "Colour");
    window_->SetSysParam("SYS010", "");
    EXPECT_EQ(window_->GetSysParam("sys007"), suitetest::Gb("商品分类方式一"));
    EXPECT_EQ(window_->GetSysParam("SYS008"), "Colour");
    EXPECT_EQ(window_->GetSysParam("SYS010"), suitetest::Gb("商品分类方式四"));
    EXPECT_EQ(window_->GetSysParam(""), "");
    window_->SetSysParam("Sys001", "abc");
    window_->SetSysParam("Sys002", "");
    EXPECT_EQ(window_->DateKind(), 1);
    EXPECT_EQ(window_->DateSep(), "/");
}

}  // namespace
}  // namespace conditiontest
