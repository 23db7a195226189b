// A report window of the tests on a machine with the reference suite installed: created from its
// form definitions as the controller creates it, initialised with the host's array for a login
// and a program (the program ID comes from the library's file name), shown, and driven as a user
// drives it. Every message box is answered with OK and kept in the dialog log; the lookup
// service's pick lists are answered by a picker the test tells which rows to choose. The same
// fixture serves the report level's tests window and the trial-balance window.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "condition/BaseGene.h"
#include "platform/Variant.h"
#include "suite/workcenter/Picker.h"
#include "support/OkUser.h"
#include "support/SuiteMachine.h"
#include "ui/System.h"

namespace ui {
class TControl;
class TWinControl;
}  // namespace ui
namespace suitetest {
class ServerProcess;
}

namespace rpttest {

// The lookup service's user: chooses the rows it is told to and keeps the lists it was shown.
class TPicker : public suite::Picker {
  public:
    std::vector<int> NextRows;
    std::string NextDate;  // "YYYYMMDD", or empty: the date picker is closed without a choice
    std::vector<suite::PickList> Shown;
    std::vector<int> ChooseRows(const suite::PickList& list) override {
        Shown.push_back(list);
        return NextRows;
    }
    std::string ChooseDate(const std::string&, bool) override { return NextDate; }
};

struct Login {
    std::string User = "DS";
    std::string Company = "01";
    std::string Database = "KRVDEMO01";
    // The plug-in library's file: its name gives the program ID.
    std::string Library = "C:\\KRV\\Client\\Gltb07C.dll";
};

// The demo company 02: month-day-year dates with "-", no Republic-of-China date types, no web
// reports.
Login Company02();

class ReportFixture : public ::testing::Test {
  protected:
    explicit ReportFixture(const testsupport::SuiteProfile& profile = {});
    ~ReportFixture() override;

    // Creates the window by its class, initialises it with the host's array of the login and
    // shows it; false when Initialize refused.
    bool OpenWindow(ui::TClass windowClass, const Login& login);
    // Whether the window still exists (a confirmation frees it).
    bool WindowAlive();
    // Frees the window (for a test that opens another).
    void CloseWindow();
    TfrmBaseGene* Base() { return base_; }

    // The application server program over TCP on this machine; the client profile then names it.
    void UseServerProgram();

  public:
    // What the user does.
    void TypeInto(ui::TWinControl* control, const std::string& text);  // focus, replace the text
    void Leave();                                                      // focus to the print date
    void LeaveTo(ui::TWinControl* control);                            // focus to a control
    void Click(ui::TControl* control);
    void PressF2(ui::TWinControl* control);
    // Makes the system-options page the active one.
    void ShowSystemPage();
    // OK, and the posted messages handled; the result is noted before the window may be freed.
    void Confirm();

  protected:
    // The request the server stored under the last confirmation's result value.
    plat::Variant StoredRequest();
    // Message-box texts shown so far.
    static std::vector<std::string> DialogTexts();
    // A catalogue text formatted with its arguments, as the window shows it.
    std::string Catalogue(const char* type, const char* number, std::vector<plat::Variant> args = {});
    // Program-code-page text of a UTF-8 literal.
    static std::string Gb(std::string_view utf8);

    testsupport::SuiteMachine suite_;
    testsupport::TOkUser user_;
    std::shared_ptr<TPicker> picker_ = std::make_shared<TPicker>();
    plat::Variant workCenter_;
    ui::HWND handle_ = 0;
    int resultCode_ = 0;
    std::string resultValue_;
    plat::Variant jobServer_;  // an application server object of the test's own, to read jobs
    std::unique_ptr<suitetest::ServerProcess> serverProgram_;

  private:
    TfrmBaseGene* base_ = nullptr;
};

// The fixture for one window class.
template <class TWindow>
class ReportTest : public ReportFixture {
  protected:
    using ReportFixture::ReportFixture;
    bool Open(const Login& login = {}) {
        const bool ok = OpenWindow(TWindow::StaticClass(), login);
        window_ = static_cast<TWindow*>(Base());
        return ok;
    }
    TWindow* window_ = nullptr;
};

// The texts of a value: arrays in brackets with "|" between elements, Booleans as "true"/"false".
std::string Texts(const plat::Variant& v);

}  // namespace rpttest
