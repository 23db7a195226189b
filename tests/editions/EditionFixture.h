// The feature matrix of the three editions, tested against the built plug-in libraries. The test
// program runs once per edition (--edition=current, classic or traditional): each test opens that
// edition's bin/<edition>/Gltb07C.so by path as the suite's client host does (GetController, the
// work center, Execute, the window shown, driven by host script steps) on a machine with the
// reference suite, and checks what the edition's column of its row says.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "suite/host/PluginHost.h"
#include "suite/host/ScriptRunner.h"
#include "support/SuiteMachine.h"
#include "ui/Forms.h"

namespace editionstest {

enum class Edition { Current, Classic, Traditional };

// The edition under test, from the command line.
Edition TestedEdition();
// Its name ("current", "classic", "traditional"), the folder of its library.
std::string EditionName(Edition edition);

// One value per edition: the matrix row's three columns.
template <class T>
struct ByEdition {
    T Current, Classic, Traditional;
    const T& operator()(Edition edition = TestedEdition()) const {
        return edition == Edition::Current ? Current : edition == Edition::Classic ? Classic : Traditional;
    }
};

// The host script steps that state a valid period of the trial balance, for the window the edition
// has: the year-month range (January to May 2024) or, in the date-range window, two dates of one
// period.
std::string PeriodSteps(ui::TCustomForm& window);

class EditionTest : public ::testing::Test {
  protected:
    explicit EditionTest(const testsupport::SuiteProfile& profile = {});
    ~EditionTest() override;

    // The host path of the edition's plug-in library.
    static std::string LibraryFile();
    // Loads the library, logs in (the demo company 01 unless another login is given) and creates a
    // controller, then runs the host script steps (one step a line; "open" executes and shows the
    // window). A host of an earlier run is finished first.
    void Run(const std::string& script, const host::THostLogin& login = {});
    // Finishes the host (a window still open is closed) and drops it and its script runner.
    void EndSession();
    // Runs further steps against the same window.
    void More(const std::string& script);
    // The plug-in's window; fails the test when there is none.
    ui::TCustomForm& Window();
    // A component of the window by name; fails the test when missing.
    ui::TComponent& Component(const std::string& name);
    ui::TControl& Control(const std::string& name);
    // The request the application server stored for a job ID.
    plat::Variant StoredRequest(const std::string& jobID);
    // The message-box texts shown so far.
    static std::vector<std::string> DialogTexts();

    testsupport::SuiteMachine suite_;
    std::ostringstream out_;
    std::unique_ptr<host::TPluginHost> host_;
    std::unique_ptr<host::TScriptRunner> runner_;
};

}  // namespace editionstest
