// The worker's record of job runs (tables KRVJOBRUN, KRVJOBRPT, KRVALERT of the system database).
// A run is claimed -- its row written and committed -- before the program runs, and finished after
// it; the primary key (job, run number) makes a second claim of the same due date fail, so a run
// happens at most once, and a claim that was never finished is found again when the worker starts.
// Every change of a run also changes the job's status in KRVJOB and adds to its history KRVJOBST.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "suite/appserver/JobSchedule.h"
#include "suite/common/DbText.h"
#include "suite/db/SqliteDb.h"

namespace suite {

// Run states: R claimed and running, F finished, E failed.
inline constexpr const char* kRunRunning = "R";
inline constexpr const char* kRunFinished = "F";
inline constexpr const char* kRunFailed = "E";

struct RunRecord {
    std::string JobID;
    int Number = 0;
    double Due = 0;
    std::string RunDate;
    std::string BatchID;
    std::string State;
    int Attempts = 0;
    double Started = 0;
    double Ended = 0;
    std::string Message;
};

struct ReportFileRecord {
    int Number = 0;
    std::string File;  // name in the Reports folder
    std::int64_t Size = 0;
};

struct AlertRecord {
    int Number = 0;
    std::string Recipient;
    std::string Name;
    std::string Kind;  // the recipient's Type ("1" system user, "5" portal user)
    std::string Ways;  // message, short message, mail: "Y"/"N" each
    std::string Status;
    std::string Message;
    double Stamp = 0;
};

class JobRunStore {
  public:
    // Creates the run tables when the system database has none yet.
    explicit JobRunStore(Database& db);

    // The jobs the worker may have to run: not registered for an at-once run in the client, and
    // either recurring or still waiting.
    std::vector<std::string> CandidateJobs();
    // The number of the next run of a job: one past its last claimed run.
    int NextRunNumber(const std::string& jobID);
    // Claims a run and commits; false when the run was claimed before (by this or another worker).
    bool Claim(const std::string& jobID, const ScheduledRun& run, const std::string& batchID, double now);
    // Claims a run found unfinished again (attempt + 1) and commits.
    void Reclaim(const RunRecord& run, const std::string& why, double now);
    // Finishes a run: no reason means finished, otherwise failed with the reason. The report files
    // and alerts are stored in the same transaction. The reason, the recipients' names and the job's
    // status line are text of the code page (that of the job's company database).
    void Finish(const RunRecord& run, const std::string& reason, const std::vector<ReportFileRecord>& files,
                const std::vector<AlertRecord>& alerts, double now, unsigned codePage = kDatabaseCodePage);

    // Marks a job failed without a run (its schedule cannot be read); nothing changes when the job
    // already stands failed with the same reason.
    void FailJob(const std::string& jobID, const std::string& reason, double now);

    std::optional<RunRecord> Find(const std::string& jobID, int number);
    std::vector<RunRecord> Runs(const std::string& jobID);
    std::vector<RunRecord> Unfinished();
    std::vector<ReportFileRecord> ReportFiles(const std::string& jobID);
    std::vector<AlertRecord> Alerts(const std::string& jobID);

  private:
    void SetJobStatus(const std::string& jobID, const std::string& status, const std::string& message,
                      double stamp);

    Database& db_;
};

}  // namespace suite
