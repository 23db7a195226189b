// The option window of the tests on a machine with the reference suite installed: created from its
// form definitions as the controller creates it, initialised with the host's array against the
// application server (in process, or the server program over TCP), shown, and driven as a user
// drives it. Every message box is answered with OK and kept in the dialog log.
//
// Tests that hold for both connections are parameterised with Connection and call Connect first.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OptTestWindow.h"
#include "suite/ServerProcess.h"
#include "support/OkUser.h"
#include "support/SuiteMachine.h"
#include "ui/UIDriver.h"

namespace optionstest {

using testsupport::TOkUser;

// How the window reaches the application server.
enum class Connection { InProcess, Tcp };
std::string ConnectionName(const ::testing::TestParamInfo<Connection>& info);

class OptionsTest : public ::testing::Test {
  protected:
    explicit OptionsTest(const testsupport::SuiteProfile& profile = {});
    ~OptionsTest() override;

    // Starts the server program on a loopback port and points the client profile at it, so that
    // the window connects over TCP; for InProcess the profile's local server stays.
    void Connect(Connection connection);

    // Creates, initialises and shows the window, and fills the report's conditions; false when
    // Initialize refused.
    bool Open();
    // Whether the window still exists (a confirmation or cancel frees it).
    bool WindowAlive();

  public:
    // What the user does.
    void TypeInto(ui::TWinControl* control, const std::string& text);  // focus, replace the text
    void Leave();                                                      // focus to the print date
    void Click(ui::TControl* control);
    // OK, and the posted messages handled; the result is noted before the window may be freed.
    void Confirm();
    // Turns the recurring job on (btnPeriod down) and gives the start date and run time.
    void MakePeriodic(const std::string& startDate = "2024/05/15", int hour = 8, int minute = 5);

  protected:
    // The request the server stored under the last confirmation's result value.
    plat::Variant StoredRequest();
    plat::Variant StoredJob(const std::string& jobID);
    // [period descriptor, rules] the server keeps apart from the request of the last confirmation.
    plat::Variant StoredPeriod();
    // The test's own application server object (in process, on the same data folder).
    plat::Variant& JobServer();
    // Message-box texts shown so far.
    static std::vector<std::string> DialogTexts();
    // A catalogue text formatted with its arguments, as the window shows it.
    std::string Catalogue(const char* type, const char* number, std::vector<plat::Variant> args = {});
    // Program-code-page text of a UTF-8 literal.
    static std::string Gb(std::string_view utf8);

    testsupport::SuiteMachine suite_;
    TOkUser user_;
    plat::Variant workCenter_;
    TfrmGltOptTest* window_ = nullptr;
    ui::HWND handle_ = 0;
    std::string userID_ = "DS";
    int resultCode_ = 0;
    std::string resultValue_;
    plat::Variant jobServer_;  // an application server object of the test's own, to read jobs
    std::unique_ptr<suitetest::ServerProcess> serverProgram_;  // with Connection::Tcp
};

// The texts of a value: arrays in brackets with "|" between elements.
std::string Texts(const plat::Variant& v);

}  // namespace optionstest
