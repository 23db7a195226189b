// The application server object "DavaviVadovizI.dmReportCounter": schemes, job submission, job
// status and user rights, kept in the system database of the data folder (and rights read from the
// company databases). One object per client (per connection over TCP); every object has its own
// database connection, so objects of several connections work side by side.
//
// Members (late-bound, arguments as the plug-in passes them):
//   SQLType() -> 5 (SQLite)
//   GetPower([DBName, UserID, ProgramID, ""]) -> rights array 1..5 (UserRights.h)
//   Request(request) -> job ID or "ERROR";  Request1(request, computer) -> job ID or "ERROR"
//   ErrorDescript() -> the reason of the last "ERROR" (empty when there was none)
//   UpdateStatus1(jobID, message text, date-time)
//   InsertConTable(record), DeleteConTable(key), ChangeConName(oldKey, newKey) -> "" or the reason
//   LoadTable([UserID, ProgramID]) selects the rows of provider "pvdConSave"
//   GetProviderRows(provider) -> [fields, rows]: fields [[name, type, size], ...], rows [[values], ...]
//   GetJob(jobID) -> [job ID, batch ID, program, company, user, database, program kind, mode,
//                     job time, status, message, request] or Unassigned
//   GetJobHistory(jobID) -> [[status, message, date-time], ...]
//   GetJobPeriod(jobID) -> [period descriptor, rules array] of a recurring job, as stored apart
//                          from its request, or Unassigned
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Dispatch.h"
#include "suite/common/ServerLog.h"
#include "suite/db/SqliteDb.h"

namespace suite {

inline constexpr const char* kReportCounterProgID = "DavaviVadovizI.dmReportCounter";
inline constexpr const char* kSchemeProvider = "pvdConSave";
inline constexpr int kSqlTypeSQLite = 5;

class ReportCounter : public plat::AutoObject<ReportCounter> {
  public:
    // log may be null (in process: failures reach the caller only).
    explicit ReportCounter(std::filesystem::path dataFolder, ServerLog* log = nullptr);
    static void DefineDispatch(plat::DispatchTable<ReportCounter>& table);
    std::string DispatchClassName() const override { return kReportCounterProgID; }

    plat::Variant SQLType(plat::DispArgs& a);
    plat::Variant GetPower(plat::DispArgs& a);
    plat::Variant Request(plat::DispArgs& a);
    plat::Variant Request1(plat::DispArgs& a);
    plat::Variant ErrorDescript(plat::DispArgs& a);
    plat::Variant UpdateStatus1(plat::DispArgs& a);
    plat::Variant InsertConTable(plat::DispArgs& a);
    plat::Variant DeleteConTable(plat::DispArgs& a);
    plat::Variant ChangeConName(plat::DispArgs& a);
    plat::Variant LoadTable(plat::DispArgs& a);
    plat::Variant GetProviderRows(plat::DispArgs& a);
    plat::Variant GetJob(plat::DispArgs& a);
    plat::Variant GetJobHistory(plat::DispArgs& a);
    plat::Variant GetJobPeriod(plat::DispArgs& a);

  private:
    Database& SystemDb();
    plat::Variant Submit(const plat::Variant& request, const std::string& computer, bool registered);
    // Runs a scheme operation: its answer text, or the failure's message (logged).
    template <class Fn>
    plat::Variant SchemeAnswer(const char* operation, Fn&& fn);
    void Log(ServerLog::Level level, const std::string& text);

    std::filesystem::path dataFolder_;
    ServerLog* log_;
    std::unique_ptr<Database> db_;
    std::string lastError_;
    bool loaded_ = false;
    std::string loadedUser_;
    std::string loadedProgram_;
};

}  // namespace suite
