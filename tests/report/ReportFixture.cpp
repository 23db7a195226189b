/*
 * Stands up the suite with a fixed clock for the report tests, opens a condition window of a given
 * class against a work center made for a login, drives its controls, and reads back the result and
 * the job stored for it. OpenWindow keeps the window in base_ and its handle. The driving methods
 * and Confirm use that window, and WindowAlive checks by the handle that it still exists before it
 * is freed. UseServerProgram starts the server program and writes a client profile naming its
 * port.
 */
#include "ReportFixture.h"

#include "controls/ExtPage.h"
#include "platform/CodePage.h"
#include "platform/Dispatch.h"
#include "platform/SysUtils.h"
#include "suite/ServerProcess.h"
#include "suite/SuiteFixture.h"
#include "suite/workcenter/WorkCenter.h"
#include "ui/Buttons.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"
#include "ui/Mask.h"
#include "ui/UIDriver.h"

// The folder of the built suite modules, where the server program is started from.
std::filesystem::path suitetest::SuiteBinDir() {
    return SUITE_BIN_DIR;
}

namespace rpttest {

using plat::Variant;

// Company 02 with its own database; the other login fields keep their defaults.
Login Company02() {
    Login login;
    login.Company = "02";
    login.Database = "KRVDEMO02";
    return login;
}

ReportFixture::ReportFixture(const testsupport::SuiteProfile& profile) : suite_(SUITE_BIN_DIR, profile) {
    // Wednesday 15 May 2024, 09:30.
    suite_.Machine().SetClock(plat::TDateTime(plat::EncodeDate(2024, 5, 15).Value + 9.5 / 24));
    ui::ClearDialogLog();
}

ReportFixture::~ReportFixture() {
    // Messages still posted, such as a pending close, run before the suite is torn down.
    if (WindowAlive()) base_->Free();
    ui::Application->ProcessMessages();
}

void ReportFixture::UseServerProgram() {
    serverProgram_ = std::make_unique<suitetest::ServerProcess>(
        suite_.Temp().Root(), std::vector<std::string>{"--address", "127.0.0.1", "--port", "0", "--data",
                                                       suite_.DataFolder().string()});
    testsupport::SuiteProfile profile;
    profile.ServerAddress = "localhost";
    profile.ServerPort = serverProgram_->Port();
    suite_.WriteClientProfile(profile);
}

bool ReportFixture::OpenWindow(ui::TClass windowClass, const Login& login) {
    workCenter_ = Variant(suite::CreateWorkCenter({login.User, login.Company, login.Database}, picker_));
    base_ = dynamic_cast<TfrmBaseGene*>(windowClass->CreateInstance(nullptr));
    if (!base_) throw std::logic_error("no condition window");
    // The handle is kept so that WindowAlive can later tell whether the handle still finds this
    // object.
    handle_ = base_->Handle();
    base_->SetModuleFileName(login.Library);
    base_->WorkCenter = workCenter_;
    // The same five-element host array as the plug-in's controller takes, with window handle 0 and
    // an empty fifth element.
    const bool ok = base_->Initialize(plat::VarArrayOf(
        {Variant(login.User), Variant(login.Company), Variant(login.Database), Variant(0), Variant("")}));
    if (!ok) return false;
    base_->Show();
    ui::Application->ProcessMessages();
    base_->edPrintDate->SetEditMask(base_->DateMask());
    // The date is typed in the company's format: month-day-year for company 02, year/month/day
    // otherwise.
    base_->edPrintDate->SetText(login.Company == "02" ? "05-15-2024" : "2024/05/15");
    return true;
}

bool ReportFixture::WindowAlive() {
    // A freed window no longer answers to its handle, so base_ is freed only when the handle still
    // finds it.
    return base_ && handle_ && ui::FindControl(handle_) == base_;
}

void ReportFixture::CloseWindow() {
    if (WindowAlive()) base_->Free();
    base_ = nullptr;
    ui::Application->ProcessMessages();
    ui::ClearDialogLog();
}

void ReportFixture::ShowSystemPage() {
    base_->pgOption->SetActivePage(base_->tsOption2);
}

void ReportFixture::TypeInto(ui::TWinControl* control, const std::string& text) {
    // A control that cannot take focus still gets its text.
    if (control->CanFocus()) control->SetFocus();
    if (auto* edit = dynamic_cast<ui::TCustomEdit*>(control)) {
        edit->SetText(text);
        edit->SelectAll();
    }
}

void ReportFixture::Leave() {
    // Focusing the print date on the system page takes focus away from whatever control had it.
    base_->pgOption->SetActivePage(base_->tsOption2);
    base_->edPrintDate->SetFocus();
}

void ReportFixture::LeaveTo(ui::TWinControl* control) {
    control->SetFocus();
}

void ReportFixture::Click(ui::TControl* control) {
    if (auto* windowed = dynamic_cast<ui::TWinControl*>(control); windowed && windowed->CanFocus())
        windowed->SetFocus();
    control->Click();
}

void ReportFixture::PressF2(ui::TWinControl* control) {
    if (control->CanFocus()) control->SetFocus();
    ui::PressKey(ui::VK_F2, {}, control);
}

void ReportFixture::Confirm() {
    Click(base_->btnOk);
    // The result is read right after the click, before posted messages run and the window may be
    // gone.
    resultCode_ = base_->ResultCode;
    resultValue_ = plat::VarToStr(base_->ResultValue);
    ui::Application->ProcessMessages();
}

Variant ReportFixture::StoredRequest() {
    // The job server is created on first use and kept for later calls.
    if (jobServer_.IsEmpty()) jobServer_ = plat::CreateOleObject("DavaviVadovizI.dmReportCounter");
    const Variant job = jobServer_.Call("GetJob", resultValue_);
    // Element 11 of the job array is the stored request. A job that is not an array gives an empty
    // variant.
    return job.IsArray() ? job[11] : Variant();
}

std::vector<std::string> ReportFixture::DialogTexts() {
    std::vector<std::string> texts;
    for (const auto& record : ui::DialogLog())
        texts.push_back(record.Text);
    return texts;
}

std::string ReportFixture::Catalogue(const char* type, const char* number, std::vector<Variant> args) {
    // Fetches the catalogue text for the type and number from the work center, then formats the
    // arguments into it.
    return plat::Format(plat::VarToStr(workCenter_.Call("GetMessage", type, number)), args);
}

std::string ReportFixture::Gb(std::string_view utf8) {
    return plat::Utf8ToCodePage(936, std::string(utf8));
}

std::string Texts(const Variant& v) {
    if (!plat::VarIsArray(v)) {
        // Wide strings are turned into code page 936 and booleans into "true"/"false". Arrays
        // become [a|b|c] over their first dimension, with each element converted the same way.
        if (v.Type() == plat::varOleStr) return plat::WideToMultiByte(936, v.WideStringRef());
        if (v.Type() == plat::varBoolean) return v.AsBoolean() ? "true" : "false";
        return plat::VarToStr(v);
    }
    std::string text = "[";
    for (int i = plat::VarArrayLowBound(v, 1); i <= plat::VarArrayHighBound(v, 1); ++i)
        text += (i > plat::VarArrayLowBound(v, 1) ? "|" : "") + Texts(v[i]);
    return text + "]";
}

}  // namespace rpttest
