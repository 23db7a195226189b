// The job worker of the application server program: runs the jobs of the system database when they
// are due and keeps what came of them.
//
// A job is due at the due moment of its next run (JobSchedule.h) once the machine clock has reached
// it. For every due run the worker
//   1. claims the run in a committed transaction (JobRunStore), so that it happens once;
//   2. builds the program's argument array from the stored job: job ID, extension name (environment
//      entry 14 when the request has it), company, user, database, the condition values of the run
//      (the dynamic date rules applied at its run date), 1, the program kind in upper case, the run's
//      batch ID, the company's product code, run kind 0 (write the report files only) and the
//      server profile's interface code page;
//   3. runs the program package (PackageRunner.h), in a child process or in process;
//   4. finishes the run: finished, or failed with the reason; with the report files of the run
//      (Reports\<program><job ID><batch ID><extension name>.xlsx, .html, .pdf of the data folder)
//      and an alert for each recipient of environment entry 12.
// Runs that were due while the worker was not running are run one after the other, oldest first.
//
// A run claimed but never finished (the server stopped or crashed during it) is found when the
// worker starts: it is run again until it has been claimed MaxAttempts times, then failed with the
// reason. It is never lost and never reported finished without having finished.
//
// One worker works on a data folder at a time: the worker holds a lock on the file KRVJOBS.lock of
// the data folder for its life, and a second one is refused.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "suite/appserver/JobRunStore.h"
#include "suite/appserver/JobStore.h"
#include "suite/appserver/PackageRunner.h"
#include "suite/common/ServerLog.h"
#include "suite/db/SqliteDb.h"

namespace suite {

enum class PackageHost { InProcess, ChildProcess };

struct JobWorkerOptions {
    std::filesystem::path DataFolder;
    PackageHost Host = PackageHost::ChildProcess;
    ChildRunOptions Child;  // for PackageHost::ChildProcess
    int MaxAttempts = 2;    // claims of one run before an interrupted run is failed
};

class JobWorker {
  public:
    // Opens the system database and takes the data folder's worker lock; raises when another
    // worker holds it. log may be null.
    explicit JobWorker(JobWorkerOptions options, ServerLog* log = nullptr);
    ~JobWorker();
    JobWorker(const JobWorker&) = delete;
    JobWorker& operator=(const JobWorker&) = delete;

    // Start-up: every run claimed and never finished is run again or failed. The number of runs
    // handled.
    int RecoverInterrupted();
    // Runs every run that is due at the machine clock's moment; the number of runs made.
    int RunDue();
    // The server program's loop: RecoverInterrupted, then RunDue every interval until Stop.
    void Run(std::chrono::milliseconds interval);
    void Stop();

  private:
    void Execute(const JobRecord& job, const RunRecord& run);
    // The argument array of a run; raises when it cannot be built.
    plat::Variant Arguments(const JobRecord& job, const RunRecord& run, const plat::Variant& values);
    std::string RunPackage(const std::string& package, const plat::Variant& arguments, unsigned codePage);
    // Logs database text of the code page.
    void Log(ServerLog::Level level, const std::string& text, unsigned codePage = kDatabaseCodePage);

    JobWorkerOptions options_;
    ServerLog* log_;
    int lock_ = -1;
    std::unique_ptr<Database> db_;
    std::unique_ptr<JobStore> jobs_;
    std::unique_ptr<JobRunStore> runs_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
};

// The report files of a run that exist in the Reports folder of the data folder: the base name
// <program><job ID><batch ID><extension name> with .xlsx, .html or .pdf.
std::vector<ReportFileRecord> ReportFilesOf(const std::filesystem::path& dataFolder, const std::string& base);
// Reports\ of the data folder.
std::filesystem::path ReportFolder(const std::filesystem::path& dataFolder);

}  // namespace suite
