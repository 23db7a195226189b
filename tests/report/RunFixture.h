// The report window of the tests (ReportFixture.h) with the program server package of the tests
// in the server profile's package folder and small stand-ins for the outside objects the report's
// opening uses: the job-queue server "QueueManagerC.Class1",
// the XML HTTP request object and the browser object "InternetExplorer.Application". Each
// stand-in records its calls and answers (or raises) as the test says. Every message box is
// answered with OK and kept in the dialog log.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ReportFixture.h"
#include "RptTestWindow.h"
#include "platform/Variant.h"
#include "ui/Dialogs.h"

namespace reporttest {

inline constexpr const char* kPackageClass = "ReportTest.Package";
inline constexpr const char* kQueueClass = "QueueManagerC.Class1";
inline constexpr const char* kHttpClass = "Msxml2.XMLHTTP";
inline constexpr const char* kBrowserClass = "InternetExplorer.Application";

// The program server package of the tests: the argument array of every run; a run raises with
// Raise when it is not empty and leaves ResultText.
struct TPackageFake {
    std::vector<plat::Variant> Runs;
    std::string Raise;
    std::string ResultText;
    std::function<void()> During;  // runs inside every run
};

// "QueueManagerC.Class1": the argument of every OpenReport, its answer or a raise.
struct TQueueFake {
    int Created = 0;
    std::vector<plat::Variant> Opened;
    plat::Variant Answer = 0;
    std::string Raise;
    std::function<void()> During;
};

// The XML HTTP request object: every open's arguments and sends; send raises with Raise.
struct THttpFake {
    std::vector<std::vector<plat::Variant>> Opens;
    int Sends = 0;
    std::string Raise;
    std::function<void()> During;
};

// "InternetExplorer.Application": the properties put in order and the addresses navigated to;
// Navigate raises with Raise.
struct TBrowserFake {
    std::vector<std::pair<std::string, plat::Variant>> Properties;
    std::vector<std::string> Navigated;
    std::string Raise;
};

class ReportRunTest : public rpttest::ReportTest<TfrmGltRptTest> {
  protected:
    explicit ReportRunTest(const testsupport::SuiteProfile& profile = {});
    ~ReportRunTest() override;

    // Opens the window with its conditions filled and the dialog log cleared; false when
    // Initialize refused.
    bool Open();
    // A click on the button, and the posted messages handled.
    void Press(ui::TControl* button);
    // Removes a stand-in's class, as on a machine without it.
    void Unregister(const char* progID);

    static std::vector<ui::TMsgDlgType> DialogKinds();
    // The job the application server stored, and its status history.
    plat::Variant StoredJob(const std::string& jobID);
    plat::Variant JobHistory(const std::string& jobID);
    // Whether the please-wait window is shown with its animation running.
    static bool WaitingShown();

    TPackageFake package_;
    TQueueFake queue_;
    THttpFake http_;
    TBrowserFake browser_;
};

}  // namespace reporttest
