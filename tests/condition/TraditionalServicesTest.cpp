// The services of the Traditional edition: system parameters through the variable service, phrases
// through the phrase service, the date picker "InputDayC.Class1", the counter service created when
// first needed, and texts converted by the work center.
#include <gtest/gtest.h>

#include "ConditionFixture.h"
#include "platform/CodePage.h"
#include "platform/Dispatch.h"
#include "platform/SysUtils.h"
#include "ui/ScriptedDriver.h"
#include "ui/StdCtrls.h"

namespace conditiontest {
namespace {

using plat::Variant;

class TraditionalServices : public ConditionTest {};

TEST_F(TraditionalServices, SystemParametersComeFromTheVariableServiceAndNoCounterServiceIsMadeForThem) {
    EXPECT_TRUE(window_->VarService.IsDispatch());
    EXPECT_FALSE(window_->CounterService.IsDispatch());
    EXPECT_EQ(window_->GetSysParam("Sys002"), "/");
    EXPECT_FALSE(window_->CaptionSuffix.empty());
}

TEST_F(TraditionalServices, TheCounterServiceIsCreatedBeforeTheFirstCounterCall) {
    ASSERT_FALSE(window_->CounterService.IsDispatch());
    Variant rows;
    window_->CounterCall(
        "SimpleSQL",
        plat::VarArrayOf({Variant("SELECT MA001 FROM ACTMA WHERE MA001 = '1001'"), Variant("MA001")}), rows);
    EXPECT_TRUE(window_->CounterService.IsDispatch());
    ASSERT_TRUE(rows.IsArray());
    EXPECT_EQ(rows[0][0].AsString(), "1001");
}

TEST_F(TraditionalServices, PhrasesComeFromThePhraseServiceOnItsOwnFlag) {
    auto* edit = new ui::TEdit(window_);
    edit->SetParent(window_);
    // The lookup flag alone gives no phrase service: nothing is picked.
    window_->PickPhrase(edit);
    EXPECT_TRUE(picker_->Shown.empty());

    window_->ServiceFlags |= 8;
    window_->CreateLookupService();
    ASSERT_TRUE(window_->PhraseService.IsDispatch());
    picker_->NextRows = {0};
    window_->PickPhrase(edit);
    ASSERT_EQ(picker_->Shown.size(), 1u);
    EXPECT_FALSE(edit->Text().empty());
    EXPECT_EQ(edit->Text(), picker_->Shown[0].Rows[0][0].AsString());
}

TEST_F(TraditionalServices, TheDatePickerIsTheInputDayObject) {
    ASSERT_TRUE(window_->InputDayService.IsDispatch()) << "created with the lookup flag";
    ui::TScriptedDriver driver;
    std::string shown;
    driver.When("TfrmInputDay")
        .Do([&](ui::TCustomForm& form) { shown = ui::GetControlText(form, "meDate"); })
        .SetText("meDate", "2024/06/30")
        .Click("btnOk");
    EXPECT_EQ(window_->ShowDatePicker("20240305"), "2024/06/30");
    EXPECT_EQ(shown, "2024/03/05");
    EXPECT_TRUE(picker_->DatesAsked.empty()) << "the work center's lookup service is not asked";
}

TEST_F(TraditionalServices, LookupsNameTheEditionsDatabaseVersion) {
    // Demo company 01 is at ZqDB7.2.0000: its lookups are answered.
    picker_->NextRows = {0};
    Variant result;
    window_->FetchLookupData("CMSMF", "01", plat::VarArrayOf({Variant("RMB")}), false, "", result);
    EXPECT_TRUE(result.IsArray());
    // A database of ZqDB7.1.0500 refuses lookups written for ZqDB7.2.0000 before showing a list.
    const size_t shown = picker_->Shown.size();
    window_->DBName = "KRVDEMO02";
    window_->FetchLookupData("CMSMF", "01", plat::VarArrayOf({Variant("RMB")}), false, "", result);
    EXPECT_TRUE(result.IsEmpty());
    EXPECT_EQ(picker_->Shown.size(), shown);
}

TEST_F(TraditionalServices, ServicesThatCannotBeCreatedStayUnassignedWithoutAMessage) {
    // No work center: every creation fails, silently.
    window_->WorkCenter = Variant();
    window_->ServiceFlags = 4 | 8 | 1;
    window_->CreateLookupService();
    EXPECT_FALSE(window_->LookupService.IsDispatch());
    EXPECT_FALSE(window_->PhraseService.IsDispatch());
    EXPECT_FALSE(window_->CounterService.IsDispatch());
    EXPECT_TRUE(Dialogs().empty());
}

TEST_F(TraditionalServices, TheConverterConvertsThroughTheWorkCenter) {
    // A Big5 text becomes the same characters in GB2312, by the work center's conversion.
    const std::string big5 = plat::Utf8ToCodePage(950, "會計科目");
    const std::string gb = plat::Utf8ToCodePage(936, "会计科目");
    EXPECT_EQ(window_->VxConverter->Big5ToGB(big5), gb);
    EXPECT_EQ(window_->VxConverter->GBToBig5(gb), big5);
    const Variant many =
        window_->VxConverter->ConvertUIString(plat::VarArrayOf({Variant(big5), Variant(big5)}));
    ASSERT_EQ(window_->UIChangeType(), cpcBig5ToGB) << "Big5 program texts on a GB2312 screen";
    EXPECT_EQ(many[1].AsString(), gb);
}

}  // namespace
}  // namespace conditiontest
