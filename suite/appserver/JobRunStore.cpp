// Job runs, their report files and alerts.
#include "suite/appserver/JobRunStore.h"

#include "platform/CodePage.h"
#include "platform/ProgramText.h"
#include "platform/SysUtils.h"

namespace suite {

using namespace plat::literals;

namespace {

// The tables are created only when absent, so running this script each time a store is built keeps
// existing runs. Report and alert rows hang off a run's (JOBID, RUNNO) key. The STATE index serves
// the search for runs still marked R.
constexpr const char* kRunTables = R"sql(
CREATE TABLE IF NOT EXISTS KRVJOBRUN (
    JOBID TEXT NOT NULL REFERENCES KRVJOB (JOBID),
    RUNNO INTEGER NOT NULL,      -- 0, 1, ... in schedule order
    DUE REAL NOT NULL,           -- date-time the run was due
    RUNDATE TEXT NOT NULL,       -- YYYYMMDD, the base of the dynamic date rules
    BATCHID TEXT NOT NULL,
    STATE TEXT NOT NULL,         -- R claimed and running, F finished, E failed
    ATTEMPTS INTEGER NOT NULL,   -- claims of this run (more than 1 after an interrupted run)
    STARTED REAL NOT NULL,
    ENDED REAL NOT NULL DEFAULT 0,
    MESSAGE TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (JOBID, RUNNO)
);
CREATE INDEX IF NOT EXISTS KRVJOBRUN_STATE ON KRVJOBRUN (STATE);
CREATE TABLE IF NOT EXISTS KRVJOBRPT (
    JOBID TEXT NOT NULL,
    RUNNO INTEGER NOT NULL,
    FILE TEXT NOT NULL,          -- file name in the Reports folder of the data folder
    SIZE INTEGER NOT NULL,
    PRIMARY KEY (JOBID, RUNNO, FILE),
    FOREIGN KEY (JOBID, RUNNO) REFERENCES KRVJOBRUN (JOBID, RUNNO)
);
CREATE TABLE IF NOT EXISTS KRVALERT (
    JOBID TEXT NOT NULL,
    RUNNO INTEGER NOT NULL,
    SEQ INTEGER NOT NULL,
    RECIPIENT TEXT NOT NULL,
    NAME TEXT NOT NULL,
    KIND TEXT NOT NULL,
    WAYS TEXT NOT NULL,          -- message, short message, mail: Y/N each
    STATUS TEXT NOT NULL,        -- the run's state when the alert was recorded
    MESSAGE TEXT NOT NULL,
    STAMP REAL NOT NULL,
    PRIMARY KEY (JOBID, RUNNO, SEQ),
    FOREIGN KEY (JOBID, RUNNO) REFERENCES KRVJOBRUN (JOBID, RUNNO)
);
)sql";

// Ends in a space so callers can append a WHERE clause. ReadRun reads these columns by position,
// so a column added here must be read there at the same index.
constexpr const char* kRunColumns =
    "SELECT JOBID, RUNNO, DUE, RUNDATE, BATCHID, STATE, ATTEMPTS, STARTED, ENDED, MESSAGE FROM KRVJOBRUN ";

// Maps the current row of a statement built on kRunColumns to a record: column 0 is JOBID and
// column 9 is MESSAGE.
RunRecord ReadRun(const Statement& stmt) {
    RunRecord r;
    r.JobID = stmt.Text(0);
    r.Number = static_cast<int>(stmt.Int(1));
    r.Due = stmt.Real(2);
    r.RunDate = stmt.Text(3);
    r.BatchID = stmt.Text(4);
    r.State = stmt.Text(5);
    r.Attempts = static_cast<int>(stmt.Int(6));
    r.Started = stmt.Real(7);
    r.Ended = stmt.Real(8);
    r.Message = stmt.Text(9);
    return r;
}

// "第 n 次运行 (yyyy/mm/dd hh:nn)": which run a status line is about.
std::string RunLabel(int number, double due) {
    // Run numbers are stored zero-based and shown one-based: run 0 is labelled 1 and run 4 is
    // labelled 5. The quoted slashes and colon in the format are written as literal characters.
    return "第 "_pt + std::to_string(number + 1) + " 次运行 ("_pt +
           plat::FormatDateTime("yyyy\"/\"mm\"/\"dd hh\":\"nn", plat::TDateTime(due)) + ")";
}

// The status line of a finished run in the job's company's code page: "第 n 次运行 (...) 完成" or
// "... 失败: reason"; a Big5 company's in its Traditional wording.
std::string FinishedLine(int number, double due, const std::string& reason, unsigned codePage) {
    // A company on the database code page takes the program-text label and words as they are. Any
    // other code page gets each piece through CompanyWords, which is given the Simplified wording,
    // the Traditional wording and codePage.
    if (codePage == kDatabaseCodePage)
        return RunLabel(number, due) + (reason.empty() ? " 完成"_pt : " 失败: "_pt + reason);
    // Only the label and the outcome words are passed through CompanyWords. The reason is appended
    // as given, since it is already text of the company's code page.
    const std::string run = "第 " + std::to_string(number + 1);
    const std::string when =
        " (" + plat::FormatDateTime("yyyy\"/\"mm\"/\"dd hh\":\"nn", plat::TDateTime(due)) + ")";
    return CompanyWords(run + " 次运行" + when, run + " 次執行" + when, codePage) +
           (reason.empty() ? CompanyWords(" 完成", " 完成", codePage)
                           : CompanyWords(" 失败: ", " 失敗: ", codePage) + reason);
}

}  // namespace

// The script runs before any other member can reach the run tables.
JobRunStore::JobRunStore(Database& db) : db_(db) {
    db_.ExecScript(kRunTables);
}

// Commits nothing itself; callers wrap it in their transaction so that the run row, the job's
// status and its history change together. The new history SEQ is one past the job's highest, or 1
// for a job without history, because COALESCE turns the empty MAX into 0.
void JobRunStore::SetJobStatus(const std::string& jobID, const std::string& status,
                               const std::string& message, double stamp) {
    auto update = db_.Prepare("UPDATE KRVJOB SET STATUS = ?, MESSAGE = ?, STATUS_TIME = ? WHERE JOBID = ?");
    update.Bind(1, status).Bind(2, message).Bind(3, stamp).Bind(4, jobID).Run();
    auto history = db_.Prepare(
        "INSERT INTO KRVJOBST (JOBID, SEQ, STATUS, MESSAGE, STAMP) "
        "VALUES (?, (SELECT COALESCE(MAX(SEQ), 0) + 1 FROM KRVJOBST WHERE JOBID = ?), ?, ?, ?)");
    history.Bind(1, jobID).Bind(2, jobID).Bind(3, status).Bind(4, message).Bind(5, stamp).Run();
}

// Jobs registered for an at-once run are left out. Ordering by JOBID gives the worker the same job
// order on every pass.
std::vector<std::string> JobRunStore::CandidateJobs() {
    // A recurring job's program kind is in lower case; GLOB compares case-sensitively.
    auto stmt = db_.Prepare(
        "SELECT JOBID FROM KRVJOB WHERE REGISTERED = 0 AND (STATUS = 'W' OR PROGKIND GLOB '*[a-z]*') "
        "ORDER BY JOBID");
    std::vector<std::string> jobs;
    while (stmt.Step())
        jobs.push_back(stmt.Text(0));
    return jobs;
}

// One past the highest RUNNO, so runs 0, 1 and 2 give 3. A job with no runs gives 0, because MAX
// over no rows is NULL and so is NULL + 1.
int JobRunStore::NextRunNumber(const std::string& jobID) {
    auto stmt = db_.Prepare("SELECT COALESCE(MAX(RUNNO) + 1, 0) FROM KRVJOBRUN WHERE JOBID = ?");
    stmt.Bind(1, jobID);
    stmt.Step();
    return static_cast<int>(stmt.Int(0));
}

// The insert does nothing when the (job, run) row already exists. Changes() of 0 therefore marks
// an earlier claim, and the method returns false without committing. Otherwise the running status
// is written in the same transaction as the row.
bool JobRunStore::Claim(const std::string& jobID, const ScheduledRun& run, const std::string& batchID,
                        double now) {
    Transaction tx(db_);
    auto insert = db_.Prepare(
        "INSERT INTO KRVJOBRUN (JOBID, RUNNO, DUE, RUNDATE, BATCHID, STATE, ATTEMPTS, STARTED) "
        "VALUES (?, ?, ?, ?, ?, 'R', 1, ?) ON CONFLICT (JOBID, RUNNO) DO NOTHING");
    insert.Bind(1, jobID)
        .Bind(2, run.Number)
        .Bind(3, run.Due)
        .Bind(4, run.RunDate)
        .Bind(5, batchID)
        .Bind(6, now);
    insert.Run();
    if (db_.Changes() == 0) return false;
    SetJobStatus(jobID, kRunRunning, RunLabel(run.Number, run.Due) + " 开始"_pt, now);
    tx.Commit();
    return true;
}

// Touches only a row still in state R. Attempts grow by one and STARTED moves to now, so a run
// taken again after one interruption shows ATTEMPTS 2.
void JobRunStore::Reclaim(const RunRecord& run, const std::string& why, double now) {
    Transaction tx(db_);
    auto update = db_.Prepare(
        "UPDATE KRVJOBRUN SET ATTEMPTS = ATTEMPTS + 1, STARTED = ? WHERE JOBID = ? AND RUNNO = ? AND STATE = "
        "'R'");
    update.Bind(1, now).Bind(2, run.JobID).Bind(3, run.Number).Run();
    SetJobStatus(run.JobID, kRunRunning, RunLabel(run.Number, run.Due) + " "_pt + why, now);
    tx.Commit();
}

// An empty reason gives F, anything else E. The update touches only a row in state R. A run that
// was already finished or never claimed raises EDatabaseError before any file, alert or status is
// written, and nothing is committed.
void JobRunStore::Finish(const RunRecord& run, const std::string& reason,
                         const std::vector<ReportFileRecord>& files, const std::vector<AlertRecord>& alerts,
                         double now, unsigned codePage) {
    const std::string state = reason.empty() ? kRunFinished : kRunFailed;
    Transaction tx(db_);
    auto update = db_.Prepare(
        "UPDATE KRVJOBRUN SET STATE = ?, ENDED = ?, MESSAGE = ? WHERE JOBID = ? AND RUNNO = ? AND STATE = "
        "'R'");
    update.Bind(1, state).Bind(2, now).Bind(3, reason).Bind(4, run.JobID).Bind(5, run.Number).Run();
    if (db_.Changes() == 0)
        throw plat::EDatabaseError("The run " + std::to_string(run.Number) + " of job " + run.JobID +
                                   " is not running");
    // INSERT OR REPLACE keeps one row per file name of a run; a name listed twice keeps the later
    // size.
    for (const ReportFileRecord& f : files) {
        auto insert =
            db_.Prepare("INSERT OR REPLACE INTO KRVJOBRPT (JOBID, RUNNO, FILE, SIZE) VALUES (?, ?, ?, ?)");
        insert.Bind(1, run.JobID).Bind(2, run.Number).Bind(3, f.File).Bind(4, f.Size).Run();
    }
    // Alerts are numbered 1, 2, … within this call, and SEQ is part of the key. A second Finish of
    // the same run cannot reach here, because the guarded update above would find no running row.
    // Each alert stores the run's final state and reason.
    int seq = 0;
    for (const AlertRecord& a : alerts) {
        auto insert = db_.Prepare(
            "INSERT INTO KRVALERT (JOBID, RUNNO, SEQ, RECIPIENT, NAME, KIND, WAYS, STATUS, MESSAGE, STAMP) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        insert.Bind(1, run.JobID).Bind(2, run.Number).Bind(3, ++seq).Bind(4, a.Recipient).Bind(5, a.Name);
        insert.Bind(6, a.Kind).Bind(7, a.Ways).Bind(8, state).Bind(9, reason).Bind(10, now).Run();
    }
    // Written last, so the job's status line follows the run's final state within the same commit.
    SetJobStatus(run.JobID, state, FinishedLine(run.Number, run.Due, reason, codePage), now);
    tx.Commit();
}

// An unknown job, or one already failed with the same reason, returns before any write. Repeated
// refusals of an unreadable schedule therefore add no history rows.
void JobRunStore::FailJob(const std::string& jobID, const std::string& reason, double now) {
    Transaction tx(db_);
    auto current = db_.Prepare("SELECT STATUS, MESSAGE FROM KRVJOB WHERE JOBID = ?");
    current.Bind(1, jobID);
    if (!current.Step() || (current.Text(0) == kRunFailed && current.Text(1) == reason)) return;
    SetJobStatus(jobID, kRunFailed, reason, now);
    tx.Commit();
}

// nullopt when the job has no run of that number.
std::optional<RunRecord> JobRunStore::Find(const std::string& jobID, int number) {
    auto stmt = db_.Prepare(std::string(kRunColumns) + "WHERE JOBID = ? AND RUNNO = ?");
    stmt.Bind(1, jobID).Bind(2, number);
    if (!stmt.Step()) return std::nullopt;
    return ReadRun(stmt);
}

std::vector<RunRecord> JobRunStore::Runs(const std::string& jobID) {
    auto stmt = db_.Prepare(std::string(kRunColumns) + "WHERE JOBID = ? ORDER BY RUNNO");
    stmt.Bind(1, jobID);
    std::vector<RunRecord> runs;
    while (stmt.Step())
        runs.push_back(ReadRun(stmt));
    return runs;
}

// Claims across all jobs that were never finished, ordered by job and then by run.
std::vector<RunRecord> JobRunStore::Unfinished() {
    auto stmt = db_.Prepare(std::string(kRunColumns) + "WHERE STATE = 'R' ORDER BY JOBID, RUNNO");
    std::vector<RunRecord> runs;
    while (stmt.Step())
        runs.push_back(ReadRun(stmt));
    return runs;
}

// Covers every run of the job, ordered by run number and then by file name; each record carries
// its run number.
std::vector<ReportFileRecord> JobRunStore::ReportFiles(const std::string& jobID) {
    auto stmt = db_.Prepare("SELECT RUNNO, FILE, SIZE FROM KRVJOBRPT WHERE JOBID = ? ORDER BY RUNNO, FILE");
    stmt.Bind(1, jobID);
    std::vector<ReportFileRecord> files;
    while (stmt.Step())
        files.push_back({static_cast<int>(stmt.Int(0)), stmt.Text(1), stmt.Int(2)});
    return files;
}

// Ordering by RUNNO and SEQ returns each run's alerts in the order Finish stored them.
std::vector<AlertRecord> JobRunStore::Alerts(const std::string& jobID) {
    auto stmt = db_.Prepare(
        "SELECT RUNNO, RECIPIENT, NAME, KIND, WAYS, STATUS, MESSAGE, STAMP FROM KRVALERT WHERE JOBID = ? "
        "ORDER BY RUNNO, SEQ");
    stmt.Bind(1, jobID);
    std::vector<AlertRecord> alerts;
    while (stmt.Step())
        alerts.push_back({static_cast<int>(stmt.Int(0)), stmt.Text(1), stmt.Text(2), stmt.Text(3),
                          stmt.Text(4), stmt.Text(5), stmt.Text(6), stmt.Real(7)});
    return alerts;
}

}  // namespace suite
