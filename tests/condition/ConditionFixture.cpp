/*
 * Builds the test window on the shared suite machine. Every constructor goes through the private
 * one. When code pages are given, it sets the machine's ANSI code page and writes the suite's
 * class registry, the client path key and the client ini with the UI and DB code pages, all before
 * the window exists. It then fixes the clock, clears the dialog log, creates the window, and gives
 * it the module name, the login, a work center whose lookups picker_ answers, and its prepared
 * services. Catalogue fetches message text from that work center.
 */
#include "ConditionFixture.h"

#include "platform/Machine.h"
#include "platform/SysUtils.h"
#include "suite/workcenter/WorkCenter.h"
#include "support/SuiteMachine.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"

namespace conditiontest {

ConditionTest::ConditionTest() : ConditionTest(std::nullopt) {}

ConditionTest::ConditionTest(const ClientCodePages& pages) : ConditionTest(std::optional(pages)) {}

ConditionTest::ConditionTest(const std::optional<ClientCodePages>& pages) {
    if (pages) {
        machine_.Machine().SetAnsiCodePage(pages->Ansi);
        machine_.WriteRegistry(
            testsupport::SuiteClassesRegistry(machine_.Machine().WindowsPath(suitetest::SuiteBinDir())) +
            "[HKEY_LOCAL_MACHINE\\Software\\KRV\\Corvane]\n"
            "\"ClientPath\"=\"C:\\\\KRV\\\\Client\\\\\"\n");
        machine_.WriteFile("C:\\KRV\\Client\\CorvaneC.ini",
                           "[CodePage]\nUICodePage=" + pages->UI + "\nDBCodePage=" + pages->DB + "\n");
    }
    // Adding 0.5 to the day's serial value moves it to midday. The request's run time and the date
    // picker's today both read this clock back.
    machine_.Machine().SetClock(plat::TDateTime(plat::EncodeDate(2024, 3, 5).Value + 0.5));
    ui::ClearDialogLog();
    window_ = ui::Create<TfrmTestCond>(nullptr);
    window_->SetModuleFileName("C:\\KRV\\Client\\Gltb07C.dll");
    window_->UserID = "DS";
    window_->CompanyID = "01";
    window_->DBName = "KRVDEMO01";
    window_->WorkCenter = plat::Variant(suite::CreateWorkCenter({"DS", "01", "KRVDEMO01"}, picker_));
    window_->PrepareServices();
}

ConditionTest::~ConditionTest() {
    // Freeing the window and then processing messages lets anything it posted on the way out run
    // before the next test.
    window_->Free();
    ui::Application->ProcessMessages();
}

void ConditionTest::Show() {
    window_->Show();
    ui::Application->ProcessMessages();
}

void ConditionTest::SetDateFormat(int kind, const std::string& sep) {
    window_->SetSysParam("Sys001", plat::IntToStr(kind));
    window_->SetSysParam("Sys002", sep);
}

std::string ConditionTest::Catalogue(const char* type, const char* number, std::vector<plat::Variant> args) {
    // The raw catalogue text is formatted with the arguments, the same way the window formats the
    // boxes it shows.
    return plat::Format(plat::VarToStr(window_->WorkCenter.Call("GetMessage", type, number)), args);
}

void ConditionTest::FocusByUser(ui::TWinControl* control) {
    control->SetFocus();
}

void ConditionTest::ClickByUser(ui::TWinControl* button) {
    button->SetFocus();
    // The click happens only when the focus actually reached the button, so a field that keeps the
    // focus after a failed exit check also blocks the click.
    if (button->Focused()) button->Click();
}

}  // namespace conditiontest
