/*
 * Implements the fixture's plumbing. Construction fixes the machine clock and empties the dialog
 * log, Connect may start a server program and rewrite the client profile, and Open logs a
 * work-center object in and opens the test window. Open keeps the window's handle so WindowAlive
 * can tell a live window from a freed one. User actions focus a control before changing it, and
 * Confirm copies the result before handling messages. The stored-job helpers read jobs back
 * through a server object created on first use, and Texts flattens variants into strings that
 * tests compare.
 */
#include "OptionsFixture.h"

#include "controls/ExtPage.h"
#include "controls/SelectPnl.h"
#include "controls/VxRadioButton.h"
#include "controls/VxSpin.h"
#include "platform/CodePage.h"
#include "platform/Dispatch.h"
#include "platform/SysUtils.h"
#include "ui/Buttons.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"
#include "ui/Mask.h"

namespace optionstest {

using plat::Variant;

OptionsTest::OptionsTest(const testsupport::SuiteProfile& profile) : suite_(SUITE_BIN_DIR, profile) {
    // Wednesday 15 May 2024, 09:30.
    suite_.Machine().SetClock(plat::TDateTime(plat::EncodeDate(2024, 5, 15).Value + 9.5 / 24));
    // Emptied so DialogTexts reports only the message boxes of this test.
    ui::ClearDialogLog();
}

OptionsTest::~OptionsTest() {
    // Freeing only a window that still exists avoids freeing one that the form already freed; the
    // messages queued by freeing are then handled.
    if (WindowAlive()) window_->Free();
    ui::Application->ProcessMessages();
}

std::string ConnectionName(const ::testing::TestParamInfo<Connection>& info) {
    // Supplies the suffix gtest appends to each parameterised test name, e.g. ".../Tcp".
    return info.param == Connection::Tcp ? "Tcp" : "InProcess";
}

void OptionsTest::Connect(Connection connection) {
    if (connection != Connection::Tcp) return;
    // The server program is given port 0 and the port it reports through Port() goes into the
    // profile, so no fixed port is assumed.
    serverProgram_ = std::make_unique<suitetest::ServerProcess>(
        suite_.Temp().Root(), std::vector<std::string>{"--address", "127.0.0.1", "--port", "0", "--data",
                                                       suite_.DataFolder().string()});
    testsupport::SuiteProfile profile;
    profile.ServerAddress = "localhost";
    profile.ServerPort = serverProgram_->Port();
    suite_.WriteClientProfile(profile);
}

bool OptionsTest::Open() {
    workCenter_ = plat::CreateOleObject("WardenWorkCenter.Manager");
    // Logged in before opening, because the window is handed this same work-center object.
    workCenter_.Call("Login", userID_, "01", "KRVDEMO01");
    window_ = OpenOptTestWindow(workCenter_, userID_);
    if (!window_) return false;
    handle_ = window_->Handle();
    return true;
}

bool OptionsTest::WindowAlive() {
    // Looks the saved handle up again instead of dereferencing window_. A freed window no longer
    // maps to itself, so this returns false.
    return window_ && handle_ && ui::FindControl(handle_) == window_;
}

void OptionsTest::TypeInto(ui::TWinControl* control, const std::string& text) {
    if (control->CanFocus()) control->SetFocus();
    // Only edit controls take text; any other control just receives focus. SelectAll leaves the
    // new text selected.
    if (auto* edit = dynamic_cast<ui::TCustomEdit*>(control)) {
        edit->SetText(text);
        edit->SelectAll();
    }
}

void OptionsTest::Leave() {
    // The print-date page is activated first so its edit can take focus, which makes the
    // previously focused control run its exit handling.
    window_->pgOption->SetActivePage(window_->tsOption2);
    window_->edPrintDate->SetFocus();
}

void OptionsTest::Click(ui::TControl* control) {
    // Focus moves first, as with a mouse click, so exit handling of the previous control runs
    // before the click.
    if (auto* windowed = dynamic_cast<ui::TWinControl*>(control); windowed && windowed->CanFocus())
        windowed->SetFocus();
    control->Click();
}

void OptionsTest::Confirm() {
    Click(window_->btnOk);
    resultCode_ = window_->ResultCode;
    // resultValue_ is the job ID that StoredJob and StoredPeriod look up.
    resultValue_ = plat::VarToStr(window_->ResultValue);
    ui::Application->ProcessMessages();
}

void OptionsTest::MakePeriodic(const std::string& startDate, int hour, int minute) {
    Click(window_->btnPeriod);
    // A failing ASSERT returns only from this helper; the calling test continues unless it checks
    // for the failure.
    ASSERT_TRUE(window_->btnPeriod->Down());
    ASSERT_EQ(window_->pgOption->ActivePage(), window_->tsPeriodOption);
    TypeInto(window_->meStartDate, startDate);
    TypeInto(window_->sePeriodHour, std::to_string(hour));
    TypeInto(window_->sePeriodMin, std::to_string(minute));
}

Variant& OptionsTest::JobServer() {
    // Created on the first call and reused afterwards.
    if (jobServer_.IsEmpty()) jobServer_ = plat::CreateOleObject("DavaviVadovizI.dmReportCounter");
    return jobServer_;
}

Variant OptionsTest::StoredJob(const std::string& jobID) {
    return JobServer().Call("GetJob", jobID);
}

Variant OptionsTest::StoredPeriod() {
    return JobServer().Call("GetJobPeriod", resultValue_);
}

Variant OptionsTest::StoredRequest() {
    const Variant job = StoredJob(resultValue_);
    // Element 11 of the job array; anything else yields an empty Variant rather than an indexing
    // error.
    return job.IsArray() ? job[11] : Variant();
}

std::vector<std::string> OptionsTest::DialogTexts() {
    std::vector<std::string> texts;
    for (const auto& record : ui::DialogLog())
        texts.push_back(record.Text);
    return texts;
}

std::string OptionsTest::Catalogue(const char* type, const char* number, std::vector<Variant> args) {
    return plat::Format(plat::VarToStr(workCenter_.Call("GetMessage", type, number)), args);
}

std::string OptionsTest::Gb(std::string_view utf8) {
    return plat::Utf8ToCodePage(936, std::string(utf8));
}

// Wide strings are converted to code page 936 and other scalars go through VarToStr. Arrays walk
// the bounds of their first dimension and recurse, so [a, [b, c]] gives "[a|[b|c]]" and an empty
// array gives "[]".
std::string Texts(const Variant& v) {
    if (!plat::VarIsArray(v)) {
        if (v.Type() == plat::varOleStr) return plat::WideToMultiByte(936, v.WideStringRef());
        return plat::VarToStr(v);
    }
    std::string text = "[";
    for (int i = plat::VarArrayLowBound(v, 1); i <= plat::VarArrayHighBound(v, 1); ++i)
        text += (i > plat::VarArrayLowBound(v, 1) ? "|" : "") + Texts(v[i]);
    return text + "]";
}

}  // namespace optionstest
