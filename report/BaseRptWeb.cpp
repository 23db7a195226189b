// TfrmBaseRpt: the web report. The button produces the report like the design button, then opens
// the report page of the suite's web report site: the site's address comes from the catalogue
// ("CMSMA"), the page's address carries the report's identification, the address is tried with an
// HTTP request before a browser window shows it, and the system shell opens it when the browser
// object cannot be used.
#include <exception>
#include <string>

#include "platform/Dispatch.h"
#include "platform/ProgramText.h"
#include "platform/Shell.h"
#include "platform/SysUtils.h"
#include "report/BaseRpt.h"
#include "report/ReportJobIds.h"
#include "report/RunningWinCF.h"
#include "report/WebReportAddress.h"
#include "ui/Buttons.h"

using namespace plat::literals;
using plat::Variant;

namespace {

// The platform's XML HTTP request object, used to try the address.
constexpr const char* kHttpRequestClass = "Msxml2.XMLHTTP";
constexpr const char* kBrowserClass = "InternetExplorer.Application";

}  // namespace

void TfrmBaseRpt::btnWebDesignClick(ui::TObject*) {
    const TGenerationStep step(*this, btnWebDesign);
    // Whatever way the opening ends, the window's program kind is the report's again.
    struct TKindBack {
        TfrmBaseRpt& window;
        ~TKindBack() { window.ProgramKind = "R"; }
    } const kindBack{*this};
    if (!BuildRequest()) return;
    std::string jobID;
    if (!RegisterAndRun("CR", jobID)) return;

    const TRunningWait wait(this);
    bool failed = false;
    try {
        std::string site;
        if (!WebReportSite(site)) {
            ShowMessageBox("WebReportSiteUrl not Exists, Please Check the table WebReportConfig",
                           TMessageKind::Error, ui::TMsgDlgButtons{ui::mbOK});
            failed = true;
        } else {
            TWebReportAddress report;
            report.SiteAddress = site;
            report.UserID = UserID;
            report.CompanyID = CompanyID;
            report.DBName = DBName;
            report.UICodePage = UICodePage();
            report.ProgramID = ProgramID;
            report.ExtName = ExtName();
            report.JobID = jobID;
            report.BatchID = ReportBatchID(jobID);
            report.SendTime = plat::Now();
            const std::string address = BuildWebReportAddress(report, plat::ProgramCodePage());
            if (ProbeWebReport(address))
                failed = !OpenWebReport(address);
            else
                ShowFailedReason("web报表网址配置不正确或无法访问！"_pt);
        }
    } catch (const std::exception& e) {
        RecordFreeText(plat::ExceptionMessage(e));
        failed = true;
    }
    if (failed)
        ShowMessageBox(ReportLangText("sFailedOpenRep", "开启报表失败! "_pt), TMessageKind::Error,
                       ui::TMsgDlgButtons{ui::mbOK});
}

bool TfrmBaseRpt::WebReportSite(std::string& site) {
    Variant row;
    if (!ValidateValue("CMSMA", "02", plat::VarArrayOf({Variant("")}), "N", -1, row)) return false;
    site.clear();
    if (plat::VarIsArray(row) && plat::VarArrayDimCount(row) == 1 &&
        plat::VarArrayHighBound(row, 1) >= plat::VarArrayLowBound(row, 1)) {
        const Variant first = row[plat::VarArrayLowBound(row, 1)];
        if (!first.IsEmptyOrNull() && !plat::VarIsArray(first)) site = plat::VarToStr(first);
    }
    return true;
}

bool TfrmBaseRpt::ProbeWebReport(const std::string& address) {
    try {
        Variant request = plat::CreateOleObject(kHttpRequestClass);
        Call(request, "open", {Variant("Get"), Variant(address), Variant(false)});
        Call(request, "send");
        return true;
    } catch (const std::exception& e) {
        RecordFreeText(plat::ExceptionMessage(e));
        return false;
    }
}

bool TfrmBaseRpt::OpenWebReport(const std::string& address) {
    try {
        const Variant browser = plat::CreateOleObject(kBrowserClass);
        browser.Set("Visible", Variant(true));
        browser.Set("left", Variant(0));
        browser.Set("top", Variant(0));
        browser.Set("height", Variant(720));
        browser.Set("width", Variant(1024));
        browser.Set("menubar", Variant(false));
        browser.Set("addressbar", Variant(false));
        browser.Set("toolbar", Variant(false));
        Call(browser, "Navigate", {Variant(address)});
        return true;
    } catch (const std::exception&) {
        // No browser object to drive: the desktop's opener shows the address.
    }
    const std::intptr_t result = plat::ShellExecute(Handle(), "open", address, "", "", plat::SW_SHOWNORMAL);
    if (result > 32) return true;
    RecordFreeText("The shell could not open " + address);
    return false;
}
