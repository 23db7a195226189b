// The test window on a machine with the suite installed: created from its form definitions, given
// the host's login and a work center whose lookups a scripted picker answers, its services and
// program prepared as Initialize prepares them (there is no application server here), and a UI
// user who answers every message box with OK.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "SuiteFixture.h"
#include "TestConditionWindow.h"
#include "support/OkUser.h"
#include "ui/UIDriver.h"

namespace conditiontest {

using testsupport::TOkUser;

// The code pages of the user's machine and client profile (the Windows code page, the profile's
// UICodePage and DBCodePage).
struct ClientCodePages {
    unsigned Ansi = 936;
    std::string UI;
    std::string DB;
};

class ConditionTest : public suitetest::SuiteTest {
  protected:
    // A machine without a client profile: the code pages are the edition's defaults.
    ConditionTest();
    // A machine whose client profile names the given code pages, read as the window is created.
    explicit ConditionTest(const ClientCodePages& pages);
    ~ConditionTest() override;

    // Shows the window and waits for what it posts.
    void Show();
    // The date kind and separator of the suite's date format.
    void SetDateFormat(int kind, const std::string& sep);
    // The message boxes shown so far.
    const std::vector<ui::TDialogRecord>& Dialogs() const { return ui::DialogLog(); }
    // The text of a catalogue message with its arguments, as the window shows it.
    std::string Catalogue(const char* type, const char* number, std::vector<plat::Variant> args = {});
    // Moves the focus to a control as the user's click does, and clicks a button that way.
    void FocusByUser(ui::TWinControl* control);
    void ClickByUser(ui::TWinControl* button);

  private:
    explicit ConditionTest(const std::optional<ClientCodePages>& pages);

  protected:
    std::shared_ptr<suitetest::ScriptedPicker> picker_ = std::make_shared<suitetest::ScriptedPicker>();
    TOkUser user_;
    TfrmTestCond* window_ = nullptr;
};

}  // namespace conditiontest
