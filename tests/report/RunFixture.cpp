/*
 * Prepares the run tests: a fixed clock, the tests' server package installed, and four OLE classes
 * registered whose objects log each call into the fixture's package_, queue_, http_ and browser_
 * state. Run, OpenReport, send and Navigate throw an EOleException with that state's Raise text
 * when it is set, and the first three call During inside the call, so a test can act while the
 * window waits. Helpers open the window with ed01 filled, press buttons with posted messages
 * handled, read dialog kinds, and fetch stored jobs through a server object kept after its first
 * use.
 */
#include "RunFixture.h"

#include <filesystem>
#include <memory>

#include "platform/CodePage.h"
#include "platform/Dispatch.h"
#include "platform/SysUtils.h"
#include "report/RunningWinCF.h"
#include "ui/ComCtrls.h"
#include "ui/Forms.h"
#include "ui/Mask.h"
#include "ui/UIDriver.h"

namespace reporttest {

using plat::Variant;

namespace {

// Its return type is Variant only so that it can be one arm of a conditional beside a Variant; it
// always throws.
Variant Raising(const std::string& message) {
    throw plat::EOleException(message);
}

}  // namespace

ReportRunTest::ReportRunTest(const testsupport::SuiteProfile& profile) : ReportTest(profile) {
    // Wednesday 15 May 2024, 09:30:05.
    suite_.Machine().SetClock(
        plat::TDateTime(plat::EncodeDate(2024, 5, 15).Value + plat::EncodeTime(9, 30, 5, 0).Value));
    // The tests' program server package where the server profile looks for packages.
    suite_.InstallPackage(std::filesystem::path(SUITE_BIN_DIR) / "testpackage" / "GLTB07S.so");

    // Each created object reaches the fixture's state through this, so the destructor removes the
    // registration.
    plat::RegisterOleClass(kPackageClass, [this] {
        auto object = std::make_shared<plat::DynamicDispatch>("TestPackage");
        object->On("Run", [this](plat::DispArgs& a) {
            // The first argument is recorded before During and before any raise, so a failed run
            // is still logged.
            package_.Runs.push_back(a[0]);
            if (package_.During) package_.During();
            return package_.Raise.empty() ? Variant() : Raising(package_.Raise);
        });
        object->On("ResultText", [this](plat::DispArgs&) { return Variant(package_.ResultText); });
        return object;
    });
    plat::RegisterOleClass(kQueueClass, [this] {
        // Counts every object the window creates from this class.
        ++queue_.Created;
        auto object = std::make_shared<plat::DynamicDispatch>("QueueManager");
        object->On("OpenReport", [this](plat::DispArgs& a) {
            queue_.Opened.push_back(a[0]);
            if (queue_.During) queue_.During();
            return queue_.Raise.empty() ? queue_.Answer : Raising(queue_.Raise);
        });
        return object;
    });
    plat::RegisterOleClass(kHttpClass, [this] {
        auto object = std::make_shared<plat::DynamicDispatch>("XMLHTTP");
        // Keeps all arguments of each open call in order, one vector per call.
        object->On("open", [this](plat::DispArgs& a) {
            std::vector<Variant> args;
            for (int i = 0; i < a.Count(); ++i)
                args.push_back(a[i]);
            http_.Opens.push_back(args);
            return Variant();
        });
        object->On("send", [this](plat::DispArgs&) {
            ++http_.Sends;
            if (http_.During) http_.During();
            return http_.Raise.empty() ? Variant() : Raising(http_.Raise);
        });
        return object;
    });
    plat::RegisterOleClass(kBrowserClass, [this] {
        auto object = std::make_shared<plat::DynamicDispatch>("InternetExplorer");
        // Every property set is logged as a name and value pair in call order; each name is a
        // literal, so capturing its pointer stays valid.
        for (const char* name :
             {"Visible", "left", "top", "height", "width", "menubar", "addressbar", "toolbar"})
            object->On(name, [this, name](plat::DispArgs& a) {
                browser_.Properties.emplace_back(name, a[0]);
                return Variant();
            });
        object->On("Navigate", [this](plat::DispArgs& a) {
            // Navigate raises before recording, so a failed navigation leaves Navigated unchanged.
            if (!browser_.Raise.empty()) return Raising(browser_.Raise);
            browser_.Navigated.push_back(plat::VarToStr(a[0]));
            return Variant();
        });
        return object;
    });
}

ReportRunTest::~ReportRunTest() {
    // The window is freed while the classes it may call are still registered; all four are removed
    // afterwards.
    CloseWindow();
    for (const char* progID : {kPackageClass, kQueueClass, kHttpClass, kBrowserClass})
        plat::UnregisterOleClass(progID);
}

bool ReportRunTest::Open() {
    if (!ReportTest::Open()) return false;
    // ed01 is filled with DS and the messages shown while opening are cleared, so a test's dialog
    // checks start from none.
    window_->ed01->SetText("DS");
    ui::ClearDialogLog();
    return true;
}

void ReportRunTest::Press(ui::TControl* button) {
    button->Click();
    // Handles what the click posted before the test looks at the result.
    ui::Application->ProcessMessages();
}

void ReportRunTest::Unregister(const char* progID) {
    plat::UnregisterOleClass(progID);
    // The suite machine installs the real components too; a missing class is missing there as well.
    suite_.RemoveClass(progID);
}

std::vector<ui::TMsgDlgType> ReportRunTest::DialogKinds() {
    std::vector<ui::TMsgDlgType> kinds;
    for (const auto& record : ui::DialogLog())
        kinds.push_back(record.Kind);
    return kinds;
}

Variant ReportRunTest::StoredJob(const std::string& jobID) {
    // The job server object is created on first use and kept in jobServer_ for later reads.
    if (jobServer_.IsEmpty()) jobServer_ = plat::CreateOleObject("DavaviVadovizI.dmReportCounter");
    return jobServer_.Call("GetJob", jobID);
}

Variant ReportRunTest::JobHistory(const std::string& jobID) {
    if (jobServer_.IsEmpty()) jobServer_ = plat::CreateOleObject("DavaviVadovizI.dmReportCounter");
    return jobServer_.Call("GetJobHistory", jobID);
}

bool ReportRunTest::WaitingShown() {
    auto* waiting = dynamic_cast<TfrmRunningWinC*>(ui::FindForm("TfrmRunningWinC"));
    // False when no form of that name exists, when it is of another type, is hidden, or its
    // animation is stopped.
    return waiting && waiting->Visible() && waiting->Animate1->Active();
}

}  // namespace reporttest
