// TfrmBaseRpt: producing the report at once. The direct query runs the program server package in
// this process and shows what it reported; the design button registers the request with the
// application server, runs the package and asks the job-queue server to open the finished report;
// the periodic toggle disables these buttons; the host's actions 3 and 4 press them.
#include <exception>
#include <string>

#include "platform/BuildEdition.h"
#include "platform/Dispatch.h"
#include "platform/ProgramText.h"
#include "platform/SysUtils.h"
#include "report/BaseRpt.h"
#include "report/ReportJobIds.h"
#include "report/RunningWinCF.h"
#include "runtime/LibStrs.h"
#include "ui/Buttons.h"

using namespace plat::literals;
using plat::Variant;

// ---- shared steps of the generation buttons ----

TfrmBaseRpt::TGenerationStep::TGenerationStep(TfrmBaseRpt& window, ui::TControl* button)
    : busy_(window), button_(button) {
    button_->SetEnabled(false);
}

TfrmBaseRpt::TGenerationStep::~TGenerationStep() {
    button_->SetEnabled(true);
}

std::string TfrmBaseRpt::ReportLangText(const std::string& key, const std::string& defaultText) const {
    std::string text;
    GetLangMessage("TfrmBaseRpt", key, text, true, defaultText);
    return text;
}

std::string TfrmBaseRpt::ScreenShownTexts() const {
    return VxConverter->ConvertDataString(Variant(ShownTexts())).AsString();
}

void TfrmBaseRpt::ShowFailedReason(const std::string& defaultText) {
    ShowMessageBox(ReportLangText("sFailedReason", defaultText) + "\r" + ScreenShownTexts(),
                   TMessageKind::Error, ui::TMsgDlgButtons{ui::mbOK});
}

std::string TfrmBaseRpt::RegisterRequest() {
    JobRequest = VxStrToWideString(JobRequest, RequestCodePage());
    std::string jobID;
    try {
        jobID = plat::VarToStr(Call(AppServer, "Request1", {JobRequest, Variant(ReportComputerName())}));
    } catch (const std::exception&) {
        jobID = "ERROR";
    }
    JobRequest = VxWideStringToStr(JobRequest, RequestCodePage());
    return jobID;
}

bool TfrmBaseRpt::RunReport(const std::string& jobID) {
    try {
        return RunInProcess(Variant(jobID), ProgramID, Variant(ReportBatchID(jobID)), 1, JobRequest[2],
                            DBName, ProgramKind, ProgramServerClass, UserID, CompanyID, ExtName());
    } catch (const std::exception& e) {
        RecordFreeText(plat::ExceptionMessage(e));
        return false;
    }
}

bool TfrmBaseRpt::RegisterAndRun(const std::string& runProgramKind, std::string& jobID) {
    jobID = RegisterRequest();
    if (plat::SameText(jobID, "ERROR")) {
        // The server refused the request: its reason, and nothing is produced or opened for it.
        std::string reason;
        try {
            reason = plat::VarToStr(Call(AppServer, "ErrorDescript"));
        } catch (const std::exception& e) {
            reason = plat::ExceptionMessage(e);
        }
        ShowMessageIds("E;000013;" + reason);
        return false;
    }
    ResultCode = 1;
    ResultValue = jobID;
    RunKind = 0;
    ProgramKind = runProgramKind;
    const bool ran = RunReport(jobID);
    ProgramKind = "R";
    if (!ran) {
        ShowFailedReason("产生报表失败! 原因: "_pt);
        return false;
    }
    UpdateJobStatus(jobID);
    return true;
}

void TfrmBaseRpt::UpdateJobStatus(const std::string& jobID) {
    try {
        std::vector<Variant> args{Variant(jobID), Variant(ShownTexts()), Variant(plat::Now())};
        Call(AppServer, "UpdateStatus1", args);
    } catch (const std::exception&) {
        // The job's status is the server's bookkeeping; the report is produced all the same.
    }
}

// ---- the buttons ----

void TfrmBaseRpt::btnQueryClick(ui::TObject*) {
    const TGenerationStep step(*this, btnQuery);
    if (!BuildRequest()) return;
    const std::string jobID = WantLog ? RegisterRequest() : std::string();
    const bool ran = RunReport(jobID);
    // A registered query is the server's job like any other: its end is recorded, finished or with
    // the run's texts, so that it does not stay waiting in the job list for ever.
    if (!jobID.empty() && !plat::SameText(jobID, "ERROR")) UpdateJobStatus(jobID);
    if (!ran) {
        ShowFailedReason("产生报表失败! 原因: "_pt);
        return;
    }
    std::string first = ShownTexts();
    first = plat::Trim(first.substr(0, first.find(';')));
    if (!first.empty())
        ShowMessageBox(ScreenShownTexts(), TMessageKind::Information, ui::TMsgDlgButtons{ui::mbOK});
}

void TfrmBaseRpt::btnDesignClick(ui::TObject*) {
    const TGenerationStep step(*this, btnDesign);
    if (!BuildRequest()) return;
    std::string jobID;
    if (!RegisterAndRun("R", jobID)) return;

    const TRunningWait wait(this);
    Variant queue;
    try {
        queue = plat::CreateOleObject("QueueManagerC.Class1");
    } catch (const std::exception& e) {
        RecordFreeText(plat::ExceptionMessage(e));
        ShowMessageBox(ReportLangText("sFailedRunJobQ", "启动队列管理员失败! "_pt), TMessageKind::Error,
                       ui::TMsgDlgButtons{ui::mbOK});
        return;
    }
    bool opened = false;
    try {
        const Variant job = plat::VarArrayOf(
            {Variant(jobID), Variant(ReportBatchID(jobID)), Variant(UserID), Variant(ProductCode)});
        const Variant answer =
            Call(queue, "OpenReport", {plat::VarArrayOf({job, Variant(UserID), Variant(true)})});
        opened = !answer.IsEmptyOrNull() && answer.AsInteger() == 0;
    } catch (const std::exception& e) {
        RecordFreeText(plat::ExceptionMessage(e));
    }
    queue = Variant();
    if (!opened)
        ShowMessageBox(ReportLangText("sFailedOpenRep", "开启报表失败! "_pt), TMessageKind::Error,
                       ui::TMsgDlgButtons{ui::mbOK});
}

// ---- periodic mode ----

void TfrmBaseRpt::btnPeriodClick(ui::TObject* sender) {
    TfrmBaseOpt::btnPeriodClick(sender);
    // A recurring job is never run at once.
    EnableLocalRunButtons(!btnPeriod->Down());
    btnWebDesign->SetEnabled(!btnPeriod->Down());
}

void TfrmBaseRpt::EnableLocalRunButtons(bool allowed) {
    // The report runs in this process only where the application server does; a program can lock
    // its direct query.
    btnQuery->SetEnabled(allowed && LocalServer && !DirectQueryLocked());
    btnDesign->SetEnabled(allowed && LocalServer);
}

bool TfrmBaseRpt::DirectQueryLocked() {
    // Only the current edition reads the lock from the program's catalogue row.
    if (kBuildEdition != beCurrent) return false;
    Variant row;
    if (!ValidatorQuery("ADMMB", "11", true, row, plat::VarArrayOf({plat::UpperCase(ProgramID)})))
        return false;
    if (!row.IsArray()) return false;
    const std::vector<Variant> elements = row.Array().Elements();
    return elements.size() > 3 && plat::VarToStr(elements[3]) == "Y";
}

// ---- host actions ----

void TfrmBaseRpt::RunHostAction(int code) {
    TfrmBaseOpt::RunHostAction(code);
    // The Traditional window has neither the direct query nor the design button, nor an in-process
    // run of the program: the host cannot press them either.
    if constexpr (kBuildEdition == beTraditional) return;
    // The flows run even while their button is disabled.
    if (code == 3)
        btnDesignClick(btnDesign);
    else if (code == 4)
        btnQueryClick(btnQuery);
    Close();
}
