#include "suite/gltb07s/Gltb07SvrController.h"

#include "platform/CodePage.h"
#include "platform/Machine.h"
#include "platform/Shell.h"
#include "platform/SysUtils.h"
#include "suite/appserver/JobStore.h"
#include "suite/common/DataPath.h"
#include "suite/common/DbText.h"
#include "suite/gltb07s/ReportFiles.h"
#include "suite/gltb07s/TrialBalance.h"

namespace gltb07s {

namespace {

using plat::Variant;

std::string TextAt(const std::vector<Variant>& elements, size_t i) {
    return elements[i].IsEmptyOrNull() ? std::string() : plat::Trim(suite::DbText(elements[i]));
}

void CheckCompany(suite::Database& db, const std::string& companyID) {
    suite::Statement stmt = db.Prepare("SELECT MA003 FROM KRVINTMA WHERE MA001 = 'CompanyID'");
    if (!stmt.Step() || stmt.Text(0) != companyID)
        throw ETrialBalance("The database " + db.File().stem().string() + " does not belong to the company " +
                            companyID);
}

}  // namespace

RunRequest ReadRunArgument(const Variant& arguments) {
    if (!arguments.IsArray() || plat::VarArrayDimCount(arguments) != 1)
        throw ETrialBalance("The run argument is no array");
    std::vector<Variant> e;
    for (int i = plat::VarArrayLowBound(arguments, 1); i <= plat::VarArrayHighBound(arguments, 1); ++i)
        e.push_back(arguments[i]);
    RunRequest r;
    if (e.size() == 12) {
        r.JobID = TextAt(e, 0);
        r.ExtName = plat::UpperCase(TextAt(e, 1));
        r.CompanyID = TextAt(e, 2);
        r.UserID = TextAt(e, 3);
        r.DBName = TextAt(e, 4);
        r.Values = e[5];
        r.ProgramKind = plat::UpperCase(TextAt(e, 7));
        r.BatchID = TextAt(e, 8);
        r.RunKind = e[10].IsNumeric() ? e[10].AsInteger() : 0;
    } else if (e.size() == 7) {
        r.JobID = TextAt(e, 0);
        r.CompanyID = TextAt(e, 1);
        r.UserID = TextAt(e, 2);
        r.Values = e[3];
        r.DBName = TextAt(e, 4);
        r.BatchID = TextAt(e, 5);
        r.ProgramKind = "B";
    } else {
        throw ETrialBalance("The run argument has " + std::to_string(e.size()) +
                            " elements; it takes twelve (seven for a batch program)");
    }
    if (r.DBName.empty()) throw ETrialBalance("The run argument names no database");
    return r;
}

int OutputFlagsOf(const std::filesystem::path& dataFolder, const std::string& jobID) {
    constexpr int both = kReportFile | kWebPage;
    const std::filesystem::path system = suite::SystemDatabaseFile(dataFolder);
    if (jobID.empty() || !std::filesystem::exists(system)) return both;
    suite::Database db(system, suite::OpenMode::ReadOnly);
    suite::JobStore jobs(db);
    const std::optional<suite::JobRecord> job = jobs.Find(jobID);
    if (!job) return both;
    const Variant& env = job->Request[plat::VarArrayLowBound(job->Request, 1)];
    if (!env.IsArray() || plat::VarArrayHighBound(env, 1) < 13 || !env[13].IsNumeric()) return both;
    // Direct printing (4) is not done by this program; a job that asked only for it gets the workbook.
    const int flags = env[13].AsInteger() & both;
    return flags ? flags : kReportFile;
}

RunResult RunTrialBalance(const Variant& arguments, const std::filesystem::path& dataFolder) {
    RunResult result;
    try {
        const RunRequest request = ReadRunArgument(arguments);
        const TrialBalanceConditions conditions = ReadConditions(request.Values);
        // A batch call carries no extension name: it follows the foreign-currency choice as the window's
        // does.
        const std::string extName =
            request.ProgramKind == "B" ? (conditions.ForeignAmounts ? "A" : "") : request.ExtName;
        const std::string baseName = ReportBaseName(kProgramID, request.JobID, request.BatchID, extName);
        suite::Database db(suite::CompanyDatabaseFile(dataFolder, request.DBName), suite::OpenMode::ReadOnly);
        CheckCompany(db, request.CompanyID);
        const TrialBalance tb = ComputeTrialBalance(db, conditions);
        result.Files =
            WriteReportFiles(tb, dataFolder / "Reports", baseName, OutputFlagsOf(dataFolder, request.JobID));
    } catch (const plat::Exception& e) {
        result.ResultText = e.Message();
    } catch (const std::exception& e) {
        result.ResultText = std::string("The trial balance could not be made: ") + e.what();
    }
    if (!result.ResultText.empty()) result.Files.clear();
    return result;
}

void TGltb07SvrController::Run(const Variant& arguments) {
    resultText_.clear();
    const RunResult result = RunTrialBalance(arguments, suite::DataFolder());
    if (!result.ResultText.empty()) {
        resultText_ = plat::MultiByteToWide(suite::kDatabaseCodePage, result.ResultText);
        return;
    }
    int runKind = 0;
    try {
        runKind = ReadRunArgument(arguments).RunKind;
    } catch (const plat::Exception&) {
    }
    if (runKind == 2 && !result.Files.empty()) {
        const std::string file = plat::Machine::Current().WindowsPath(result.Files.front());
        if (plat::ShellExecute(0, "open", file, "", "", plat::SW_SHOWNORMAL) <= 32)
            resultText_ = plat::MultiByteToWide(
                suite::kDatabaseCodePage, "The report " + file + " was written but could not be opened");
    }
}

}  // namespace gltb07s
