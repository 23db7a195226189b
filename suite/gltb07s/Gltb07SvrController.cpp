/*
 * Implements the server controller's run. It first parses the argument itself to learn the job ID
 * and, from the job stored in the system database, the output flags. It then hands the same
 * argument to RunTrialBalance, which parses it again, and stores that run's text as UTF-16 in
 * resultText_ for GetResultText. After a successful direct query, it opens the first report file
 * with the shell.
 */
#include "suite/gltb07s/Gltb07SvrController.h"

#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "platform/Machine.h"
#include "platform/Shell.h"
#include "suite/appserver/JobStore.h"
#include "suite/common/DataPath.h"
#include "suite/common/DbText.h"
#include "suite/gltb07s/Gltb07Run.h"
#include "suite/gltb07s/ReportFiles.h"

namespace gltb07s {

using plat::Variant;

int OutputFlagsOf(const std::filesystem::path& dataFolder, const std::string& jobID) {
    constexpr int both = kReportFile | kWebPage;
    const std::filesystem::path system = suite::SystemDatabaseFile(dataFolder);
    // With no job ID, or no system database file, there is no stored request to read, so both
    // files are written.
    if (jobID.empty() || !std::filesystem::exists(system)) return both;
    suite::Database db(system, suite::OpenMode::ReadOnly);
    suite::JobStore jobs(db);
    const std::optional<suite::JobRecord> job = jobs.Find(jobID);
    if (!job) return both;
    // The job's environment is the first element of its stored request array, and its entry 13
    // holds the requested output flags.
    const Variant& env = job->Request[plat::VarArrayLowBound(job->Request, 1)];
    if (!env.IsArray() || plat::VarArrayHighBound(env, 1) < 13 || !env[13].IsNumeric()) return both;
    // Direct printing (4): this program has no printer; a job that asked only for it gets the report
    // file, whose printed report (PDF) is the page to print.
    const int flags = env[13].AsInteger() & both;
    return flags ? flags : kReportFile;
}

void TGltb07SvrController::Run(const Variant& arguments) {
    // Cleared first so that a run that succeeds does not report the text of an earlier one.
    resultText_.clear();
    const std::filesystem::path dataFolder = suite::DataFolder();
    RunRequest request;
    int outputFlags = 0;
    try {
        request = ReadRunArgument(arguments);
        outputFlags = OutputFlagsOf(dataFolder, request.JobID);
    } catch (const std::exception& e) {
        // No database has been opened yet, so the text is converted with the default database code
        // page.
        resultText_ = plat::MultiByteToWide(suite::kDatabaseCodePage, plat::ExceptionMessage(e));
        return;
    }
    const RunResult result = RunTrialBalance(arguments, dataFolder, outputFlags);
    if (!result.ResultText.empty()) {
        resultText_ = plat::MultiByteToWide(result.CodePage, result.ResultText);
        return;
    }
    if (request.RunKind == 2 && !result.Files.empty()) {
        // A return value of 32 or less from ShellExecute means the open failed. The report itself
        // stays written, and only the text reports the failure.
        const std::string file = plat::Machine::Current().WindowsPath(result.Files.front());
        if (plat::ShellExecute(0, "open", file, "", "", plat::SW_SHOWNORMAL) <= 32)
            resultText_ = plat::MultiByteToWide(
                suite::kDatabaseCodePage, "The report " + file + " was written but could not be opened");
    }
}

}  // namespace gltb07s
