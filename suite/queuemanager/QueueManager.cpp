/*
 * Implements the OpenReport dispatch method: DefineDispatch registers it, OpenReport takes exactly
 * one argument and returns the integer from Open. Open first checks the nested array shape and the
 * two IDs. It then checks the job against the job store of the system database under dataFolder_,
 * looks for the report file in the reports folder and hands it to the shell. Each step returns its
 * own code as soon as it fails, so a later step runs only for a well-formed argument naming a
 * known job of the same user.
 */
#include "suite/queuemanager/QueueManager.h"

#include <system_error>

#include "platform/Machine.h"
#include "platform/Shell.h"
#include "platform/SysUtils.h"
#include "suite/appserver/JobStore.h"
#include "suite/common/DataPath.h"
#include "suite/common/DbText.h"
#include "suite/common/ReportFolder.h"

namespace suite {

namespace {

// The elements of a one-dimensional array, or nothing for any other value.
std::optional<std::vector<plat::Variant>> Elements(const plat::Variant& value) {
    // A non-array returns nothing without calling ArrayElements.
    if (!value.IsArray()) return std::nullopt;
    try {
        // Any plat::Exception from ArrayElements counts as a malformed argument rather than a
        // raised error.
        return ArrayElements(value, "OpenReport");
    } catch (const plat::Exception&) {
        return std::nullopt;
    }
}

// A scalar argument as text; nullopt for an array, an object or an error value.
std::optional<std::string> TextOf(const plat::Variant& value) {
    // A scalar is converted with DbText and trimmed, so surrounding blanks never reach the ID
    // checks or the user comparison.
    if (value.IsArray() || value.IsDispatch() || value.Type() == plat::varError) return std::nullopt;
    return plat::Trim(DbText(value));
}

}  // namespace

void QueueManager::DefineDispatch(plat::DispatchTable<QueueManager>& t) {
    t.Method("OpenReport", &QueueManager::OpenReport);
}

plat::Variant QueueManager::OpenReport(plat::DispArgs& a) {
    a.Require(1, 1);
    return plat::Variant(Open(a[0]));
}

int QueueManager::Open(const plat::Variant& argument) {
    const auto outer = Elements(argument);
    // Exactly three elements are required; the third is never examined.
    if (!outer || outer->size() != 3) return kOpenReportMalformed;
    const auto job = Elements((*outer)[0]);
    // Only the first two job elements are read; any further ones pass unchecked.
    if (!job || job->size() < 2) return kOpenReportMalformed;
    const auto jobID = TextOf((*job)[0]);
    const auto batchID = TextOf((*job)[1]);
    // The IDs must pass IsReportName because they become part of the file name searched for below.
    if (!jobID || !batchID || !IsReportName(*jobID) || !IsReportName(*batchID)) return kOpenReportMalformed;
    const auto user = TextOf((*outer)[1]);
    if (!user) return kOpenReportMalformed;

    // The job must be one the application server took, with this batch.
    std::error_code ec;
    const std::filesystem::path systemDb = SystemDatabaseFile(dataFolder_);
    // A data folder without a system database answers "unknown job", not an error.
    if (!std::filesystem::is_regular_file(systemDb, ec)) return kOpenReportUnknownJob;
    {
        // The braces close the database before the file search and the shell call.
        Database db(systemDb, OpenMode::ReadOnly);
        const auto record = JobStore(db).Find(*jobID);
        if (!record || !plat::SameText(record->BatchID, *batchID)) return kOpenReportUnknownJob;
        // Both sides are trimmed and compared without regard to case, so a stored "DS " matches
        // the argument "ds".
        if (!plat::SameText(plat::Trim(record->User), *user)) return kOpenReportOtherUser;
    }

    const std::filesystem::path folder = ReportsFolder(dataFolder_);
    // The search text joins the IDs, so job "J1" with batch "B2" looks for names containing
    // "J1B2"; a workbook is preferred over a web page.
    auto files = FindReportFilesContaining(folder, *jobID + *batchID, "xlsx");
    if (files.empty()) files = FindReportFilesContaining(folder, *jobID + *batchID, "html");
    if (files.empty()) return kOpenReportNoFile;

    plat::Machine& machine = plat::Machine::Current();
    const std::string file = machine.WindowsPath(files.front());
    const auto shown = plat::ShellExecute(0, "open", file, "", "", plat::SW_SHOWNORMAL);
    // By the ShellExecute convention, only results above 32 mean success.
    return shown > 32 ? kOpenReportDone : kOpenReportShellFailed;
}

}  // namespace suite
