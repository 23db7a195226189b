// The application server object.
#include "suite/appserver/ReportCounter.h"

#include "platform/CodePage.h"
#include "platform/Machine.h"
#include "platform/ProgramText.h"
#include "platform/SysUtils.h"
#include "suite/appserver/JobStore.h"
#include "suite/appserver/SchemeStore.h"
#include "suite/appserver/UserRights.h"
#include "suite/common/DataPath.h"
#include "suite/common/DbText.h"
#include "suite/data/DemoData.h"

namespace suite {

using namespace plat::literals;

// The system database is not opened here; SystemDb opens it on first use.
ReportCounter::ReportCounter(std::filesystem::path dataFolder, ServerLog* log)
    : dataFolder_(std::move(dataFolder)), log_(log) {}

// Binds each late-bound member name to its method. Submit, SchemeAnswer and SystemDb are not
// listed, so clients cannot call them by name.
void ReportCounter::DefineDispatch(plat::DispatchTable<ReportCounter>& t) {
    t.Method("SQLType", &ReportCounter::SQLType);
    t.Method("GetPower", &ReportCounter::GetPower);
    t.Method("Request", &ReportCounter::Request);
    t.Method("Request1", &ReportCounter::Request1);
    t.Method("ErrorDescript", &ReportCounter::ErrorDescript);
    t.Method("UpdateStatus1", &ReportCounter::UpdateStatus1);
    t.Method("InsertConTable", &ReportCounter::InsertConTable);
    t.Method("DeleteConTable", &ReportCounter::DeleteConTable);
    t.Method("ChangeConName", &ReportCounter::ChangeConName);
    t.Method("LoadTable", &ReportCounter::LoadTable);
    t.Method("GetProviderRows", &ReportCounter::GetProviderRows);
    t.Method("GetJob", &ReportCounter::GetJob);
    t.Method("GetJobHistory", &ReportCounter::GetJobHistory);
    t.Method("GetJobPeriod", &ReportCounter::GetJobPeriod);
}

// Writes only when a log was given.
void ReportCounter::Log(ServerLog::Level level, const std::string& text) {
    if (log_) log_->Write(level, text);
}

Database& ReportCounter::SystemDb() {
    // Opened on first use, so that a missing or unreadable data folder reaches the caller of a
    // member with its reason instead of failing the object's creation without one.
    if (!db_) {
        // The folder is created and the schema ensured before db_ is set. A failure in either
        // leaves db_ empty, so the next call tries again.
        std::filesystem::create_directories(dataFolder_);
        auto db = std::make_unique<Database>(SystemDatabaseFile(dataFolder_), OpenMode::Create);
        EnsureSystemSchema(*db);
        db_ = std::move(db);
    }
    return *db_;
}

plat::Variant ReportCounter::SQLType(plat::DispArgs&) {
    return kSqlTypeSQLite;
}

// Rights come from the company database named by element 0, for the user in element 1 and the
// program in element 2. Any fourth element is not read.
plat::Variant ReportCounter::GetPower(plat::DispArgs& a) {
    a.Require(1);
    const auto items = ArrayElements(a[0], "The rights query");
    if (items.size() < 3) throw plat::EOleException("The rights query needs database, user and program");
    const std::string dbName = DbText(items[0]);
    return ReadUserRights(CompanyDatabaseFile(dataFolder_, dbName), DbText(items[1]), DbText(items[2]));
}

// Used by both Request and Request1. Success clears lastError_, so ErrorDescript describes only
// this object's latest failed submission. Every failure answers "ERROR" and keeps its reason in
// lastError_.
plat::Variant ReportCounter::Submit(const plat::Variant& request, const std::string& computer,
                                    bool registered) {
    try {
        JobStore jobs(SystemDb());
        const std::string jobID = jobs.Submit(request, computer, registered);
        lastError_.clear();
        Log(ServerLog::Level::Info,
            "Job " + jobID + " taken" + (computer.empty() ? "" : " from " + computer));
        return jobID;
    } catch (const EJobRefused& e) {
        lastError_ = e.Message();
        Log(ServerLog::Level::Warning,
            "Job refused: " + plat::CodePageToUtf8(kDatabaseCodePage, e.Message()));
    } catch (const std::exception& e) {
        lastError_ = plat::ExceptionMessage(e);
        Log(ServerLog::Level::Error, "Job could not be stored: " + lastError_);
    }
    return "ERROR";
}

plat::Variant ReportCounter::Request(plat::DispArgs& a) {
    a.Require(1);
    // Submits as unregistered with no computer name; Request1 passes its optional computer as
    // database text and marks the job registered.
    return Submit(a[0], "", false);
}

plat::Variant ReportCounter::Request1(plat::DispArgs& a) {
    a.Require(1, 2);
    return Submit(a[0], DbText(a.Optional(1)), true);
}

plat::Variant ReportCounter::ErrorDescript(plat::DispArgs&) {
    return lastError_;
}

plat::Variant ReportCounter::UpdateStatus1(plat::DispArgs& a) {
    a.Require(2, 3);
    const plat::Variant when = a.Optional(2);
    // A missing, empty or null third argument stamps the status with the machine clock's current
    // moment. The job ID is trimmed before the update.
    const double stamp =
        when.IsEmptyOrNull() ? plat::Machine::Current().Now().Value : when.AsDateTime().Value;
    JobStore(SystemDb()).UpdateStatus(plat::Trim(DbText(a[0])), DbText(a[1]), stamp);
    return {};
}

// Each call builds a SchemeStore over this object's connection, and an empty answer means success.
// Exceptions never reach the client: the message is logged and returned, or "<operation> failed"
// is returned when the message is empty.
template <class Fn>
plat::Variant ReportCounter::SchemeAnswer(const char* operation, Fn&& fn) {
    try {
        return plat::Variant(fn(SchemeStore(SystemDb())));
    } catch (const std::exception& e) {
        const std::string message = plat::ExceptionMessage(e);
        Log(ServerLog::Level::Warning, std::string(operation) + " failed: " + message);
        return plat::Variant(message.empty() ? std::string(operation) + " failed" : message);
    }
}

plat::Variant ReportCounter::InsertConTable(plat::DispArgs& a) {
    a.Require(1);
    return SchemeAnswer("InsertConTable", [&](SchemeStore s) { return s.Insert(a[0]); });
}

plat::Variant ReportCounter::DeleteConTable(plat::DispArgs& a) {
    a.Require(1);
    return SchemeAnswer("DeleteConTable", [&](SchemeStore s) { return s.Delete(a[0]); });
}

plat::Variant ReportCounter::ChangeConName(plat::DispArgs& a) {
    a.Require(2);
    return SchemeAnswer("ChangeConName", [&](SchemeStore s) { return s.Rename(a[0], a[1]); });
}

// Keeps user and program for this object only. GetProviderRows reads them later, so LoadTable must
// come first.
plat::Variant ReportCounter::LoadTable(plat::DispArgs& a) {
    a.Require(1);
    const auto items = ArrayElements(a[0], "The LoadTable key");
    if (items.size() < 2) throw plat::EOleException("LoadTable needs user and program");
    loadedUser_ = DbText(items[0]);
    loadedProgram_ = DbText(items[1]);
    loaded_ = true;
    return {};
}

plat::Variant ReportCounter::GetProviderRows(plat::DispArgs& a) {
    a.Require(1);
    const std::string provider = plat::Trim(DbText(a[0]));
    if (!plat::SameText(provider, kSchemeProvider))
        throw plat::EOleException("Unknown provider '" + provider + "'");
    // Before any LoadTable the rows are an empty array, while the field descriptions are still
    // returned.
    const plat::Variant rows =
        loaded_ ? SchemeStore(SystemDb()).Rows(loadedUser_, loadedProgram_) : EmptyArray();
    return plat::VarArrayOf({SchemeStore::Fields(), rows});
}

// Unassigned for an unknown ID. Otherwise it returns twelve values in the order the header lists,
// with the job time as a date-time value.
plat::Variant ReportCounter::GetJob(plat::DispArgs& a) {
    a.Require(1);
    const auto job = JobStore(SystemDb()).Find(plat::Trim(DbText(a[0])));
    if (!job) return {};
    return plat::VarArrayOf({job->JobID, job->BatchID, job->Program, job->Company, job->User, job->DBName,
                             job->ProgramKind, job->GenerationMode, plat::TDateTime(job->JobTime),
                             job->Status, job->Message, job->Request});
}

plat::Variant ReportCounter::GetJobHistory(plat::DispArgs& a) {
    a.Require(1);
    return JobStore(SystemDb()).History(plat::Trim(DbText(a[0])));
}

// Unassigned when the job has no stored period.
plat::Variant ReportCounter::GetJobPeriod(plat::DispArgs& a) {
    a.Require(1);
    const auto period = JobStore(SystemDb()).Period(plat::Trim(DbText(a[0])));
    if (!period) return {};
    return plat::VarArrayOf({period->Descriptor(), period->RulesArray()});
}

}  // namespace suite
