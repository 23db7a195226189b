/*
 * Implements the edition fixture. Each test starts on a suite machine with a fixed clock and an
 * empty dialog log. Run builds a new plug-in host for the edition's library, logs in, creates the
 * controller, and hands the script to a runner tied to that host and to the shared output stream.
 * More feeds the runner further steps, and the lookups then read the window's components, the
 * dialog log and the jobs stored by the server. EndSession drops the runner before the host it
 * refers to, and the destructor calls it.
 */
#include "EditionFixture.h"

#include <filesystem>

#include "platform/Dispatch.h"
#include "platform/SysUtils.h"
#include "suite/host/HostScript.h"
#include "ui/Dialogs.h"
#include "ui/UIDriver.h"

namespace editionstest {

std::string EditionName(Edition edition) {
    // Picks the column for the edition; these names are also the folder names used by LibraryFile.
    return ByEdition<std::string>{"current", "classic", "traditional"}(edition);
}

std::string PeriodSteps(ui::TCustomForm& window) {
    // A window that has spMonth is the year-month form, so its steps type year-month values. Any
    // other window gets the date-range steps.
    if (window.FindComponent("spMonth"))
        return "focus spMonth\npress Tab\ntype 202401\npress Tab\ntype 202405\n";
    return "focus sp01\npress Tab\ntype 2024/01/01\npress Tab\ntype 2024/01/31\n";
}

EditionTest::EditionTest(const testsupport::SuiteProfile& profile) : suite_(SUITE_BIN_DIR, profile) {
    // Wednesday 15 May 2024, 09:30.
    suite_.Machine().SetClock(plat::TDateTime(plat::EncodeDate(2024, 5, 15).Value + 9.5 / 24));
    // Cleared so that DialogTexts returns only the message boxes shown during this test.
    ui::ClearDialogLog();
}

EditionTest::~EditionTest() {
    EndSession();
    // Pending messages are handled after the host is finished, before the next test begins.
    ui::Application->ProcessMessages();
}

void EditionTest::EndSession() {
    // The runner was built on *host_, so it is dropped first and never outlives the host.
    runner_.reset();
    if (host_) host_->Finish();
    host_.reset();
}

std::string EditionTest::LibraryFile() {
    return (std::filesystem::path(SUITE_BIN_DIR) / EditionName(TestedEdition()) / "Gltb07C.so").string();
}

void EditionTest::Run(const std::string& script, const host::THostLogin& login) {
    // The script runner answers the dialogs of its host: a second run starts from a new host.
    EndSession();
    host_ = std::make_unique<host::TPluginHost>(out_);
    host_->LoadPlugin(LibraryFile());
    host_->Login(login);
    host_->CreateController();
    runner_ = std::make_unique<host::TScriptRunner>(*host_, out_, plat::Variant("extra"));
    More(script);
}

void EditionTest::More(const std::string& script) {
    std::istringstream in(script);
    try {
        // A failing step becomes a non-fatal failure that includes the host's output so far, and
        // the test goes on to its later checks.
        runner_->Run(host::ParseScript(in));
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what() << "\n" << out_.str();
    }
}

ui::TCustomForm& EditionTest::Window() {
    // With no host, or a host without a window, this throws. gtest then reports the uncaught
    // exception as a failure of the test.
    ui::TCustomForm* window = host_ ? host_->Window() : nullptr;
    if (!window) throw std::runtime_error("the plug-in has no window");
    return *window;
}

ui::TComponent& EditionTest::Component(const std::string& name) {
    ui::TComponent* component = Window().FindComponent(name);
    if (!component) throw std::runtime_error("the window has no " + name);
    return *component;
}

ui::TControl& EditionTest::Control(const std::string& name) {
    // The component exists but may not be a control, so the cast is checked before returning it.
    auto* control = dynamic_cast<ui::TControl*>(&Component(name));
    if (!control) throw std::runtime_error(name + " is not a control");
    return *control;
}

plat::Variant EditionTest::StoredRequest(const std::string& jobID) {
    plat::Variant server = plat::CreateOleObject("DavaviVadovizI.dmReportCounter");
    const plat::Variant job = server.Call("GetJob", jobID);
    // When the server returns no array for the job, an empty Variant is returned.
    return job.IsArray() ? job[11] : plat::Variant();
}

std::vector<std::string> EditionTest::DialogTexts() {
    std::vector<std::string> texts;
    for (const auto& record : ui::DialogLog())
        texts.push_back(record.Text);
    return texts;
}

}  // namespace editionstest
