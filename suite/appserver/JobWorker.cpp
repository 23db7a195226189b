// The job worker.
#include "suite/appserver/JobWorker.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/CodePage.h"
#include "platform/Machine.h"
#include "platform/ProgramText.h"
#include "platform/SysUtils.h"
#include "runtime/CorvaneINI.h"
#include "suite/appserver/JobAlerts.h"
#include "suite/common/DataPath.h"
#include "suite/common/DbText.h"
#include "suite/data/DemoData.h"
#include "suite/workcenter/CompanyDb.h"

namespace suite {

using namespace plat::literals;
namespace fs = std::filesystem;

namespace {

// ReportFilesOf looks for a report under each of these extensions, in this order.
constexpr const char* kReportExtensions[] = {".xlsx", ".html", ".pdf"};
constexpr int kRunKindFilesOnly = 0;
constexpr int kDefaultProductCode = 3;  // the work center's answer when the company has no setting

double Now() {
    return plat::Machine::Current().Now().Value;
}

const plat::Variant& EnvEntry(const JobRecord& job, int i) {
    // An entry outside the environment comes back as this shared Unassigned value; being static,
    // the reference stays valid after return.
    static const plat::Variant none;
    const plat::Variant& env = job.Request[0];
    if (i < plat::VarArrayLowBound(env, 1) || i > plat::VarArrayHighBound(env, 1)) return none;
    return env[i];
}

// The first entry of a folder whose name equals `name` without regard to case.
std::optional<fs::path> EntryNamed(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    // The error-code form makes a missing or unreadable folder give nullopt instead of raising.
    // When several entries differ only in case, whichever the directory lists first wins.
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (plat::SameText(entry.path().filename().string(), name)) return entry.path();
    return std::nullopt;
}

// The company's product code (the work center's ProductID).
int ProductCode(const fs::path& dataFolder, const std::string& dbName) {
    Database db = OpenCompanyDb(dataFolder, dbName);
    int value = kDefaultProductCode;
    // A setting that is missing or not an integer also falls back to the default code 3.
    if (!plat::TryStrToInt(CompanySetting(db, "ProductID"), value)) value = kDefaultProductCode;
    return value;
}

// The code page of the company database's texts.
unsigned CompanyCodePage(const fs::path& dataFolder, const std::string& dbName) {
    Database db = OpenCompanyDb(dataFolder, dbName);
    return DatabaseCodePage(db);
}

// The worker's own words (the server's program texts, GB2312) as text of the job's company.
std::string CompanyText(const std::string& serverText, unsigned codePage) {
    if (codePage == kDatabaseCodePage) return serverText;
    // A text is converted only when the company's code page differs from the server's, going
    // through UTF-8.
    return plat::Utf8ToCodePage(codePage, plat::CodePageToUtf8(kDatabaseCodePage, serverText));
}

std::string InterfaceCodePage() {
    TCorvaneIniS serverProfile;
    // A blank setting in the server profile means "936".
    return plat::Trim(serverProfile.UICodePage).empty() ? std::string("936") : serverProfile.UICodePage;
}

// Only ASCII letters and digits make a report's base name; anything else never names a file.
bool IsReportBase(const std::string& base) {
    if (base.empty()) return false;
    for (unsigned char c : base)
        if (!std::isalnum(c) || c >= 0x80) return false;
    return true;
}

std::string ReportBase(const JobRecord& job, const RunRecord& run, const std::string& extName) {
    // Program, job ID, the run's batch ID and the extension name joined with nothing between them;
    // each run of a recurring job has its own batch ID, so its base differs too.
    return job.Program + job.JobID + run.BatchID + extName;
}

std::string ExtNameOf(const JobRecord& job) {
    return plat::UpperCase(plat::Trim(DbText(EnvEntry(job, 14))));
}

}  // namespace

fs::path ReportFolder(const fs::path& dataFolder) {
    // Uses an existing folder whose name matches "Reports" in any case; otherwise
    // DataFolder/Reports, which may not exist yet.
    return EntryNamed(dataFolder, "Reports").value_or(dataFolder / "Reports");
}

std::vector<ReportFileRecord> ReportFilesOf(const fs::path& dataFolder, const std::string& base) {
    std::vector<ReportFileRecord> files;
    if (!IsReportBase(base)) return files;
    const fs::path folder = ReportFolder(dataFolder);
    for (const char* ext : kReportExtensions) {
        const auto file = EntryNamed(folder, base + ext);
        std::error_code ec;
        // Absent names and anything that is not a regular file are skipped; a size that cannot be
        // read is recorded as 0.
        if (!file || !fs::is_regular_file(*file, ec)) continue;
        const auto size = fs::file_size(*file, ec);
        files.push_back({0, file->filename().string(), ec ? 0 : static_cast<std::int64_t>(size)});
    }
    return files;
}

JobWorker::JobWorker(JobWorkerOptions options, ServerLog* log) : options_(std::move(options)), log_(log) {
    const fs::path lockFile = options_.DataFolder / "KRVJOBS.lock";
    lock_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock_ < 0)
        throw plat::EInOutError(
            "Cannot open the job worker's lock " + lockFile.string() + ": " + std::strerror(errno), errno);
    // A non-blocking exclusive lock: a second worker on the same data folder fails at once instead
    // of waiting. The lock lasts as long as the descriptor stays open.
    if (::flock(lock_, LOCK_EX | LOCK_NB) != 0) {
        ::close(lock_);
        throw plat::EInOutError("Another job worker works on the data folder " + options_.DataFolder.string(),
                                EWOULDBLOCK);
    }
    // The constructor closes the descriptor itself before rethrowing, because a destructor never
    // runs for an object whose constructor threw.
    try {
        db_ = std::make_unique<Database>(SystemDatabaseFile(options_.DataFolder), OpenMode::Create);
        EnsureSystemSchema(*db_);
        jobs_ = std::make_unique<JobStore>(*db_);
        runs_ = std::make_unique<JobRunStore>(*db_);
    } catch (...) {
        ::close(lock_);
        throw;
    }
}

JobWorker::~JobWorker() {
    // Both stores hold a reference to db_, so they go first; the lock is released last.
    runs_.reset();
    jobs_.reset();
    db_.reset();
    if (lock_ >= 0) ::close(lock_);
}

void JobWorker::Log(ServerLog::Level level, const std::string& text, unsigned codePage) {
    if (log_) log_->Write(level, plat::CodePageToUtf8(codePage, text));
}

int JobWorker::RecoverInterrupted() {
    int handled = 0;
    // A run whose job can no longer be found is skipped and not counted.
    for (const RunRecord& run : runs_->Unfinished()) {
        const auto job = jobs_->Find(run.JobID);
        if (!job) continue;
        ++handled;
        // With MaxAttempts 3, a run interrupted after 2 attempts is run again as the third; one
        // interrupted after 3 is recorded as failed, with no files or alerts.
        if (run.Attempts < options_.MaxAttempts) {
            runs_->Reclaim(
                run, "运行中断, 重新运行 (第 "_pt + std::to_string(run.Attempts + 1) + " 次尝试)"_pt, Now());
            Log(ServerLog::Level::Warning, "Job " + run.JobID + " run " + std::to_string(run.Number) +
                                               " was interrupted; running it again");
            // The run is read again after Reclaim, so Execute sees the record as Reclaim left it.
            Execute(*job, *runs_->Find(run.JobID, run.Number));
        } else {
            const std::string reason =
                "运行中断: 服务器在运行中停止, 已尝试 "_pt + std::to_string(run.Attempts) + " 次"_pt;
            runs_->Finish(run, reason, {}, {}, Now());
            Log(ServerLog::Level::Error,
                "Job " + run.JobID + " run " + std::to_string(run.Number) + " failed: " + reason);
        }
    }
    return handled;
}

int JobWorker::RunDue() {
    int made = 0;
    for (const std::string& jobID : runs_->CandidateJobs()) {
        for (;;) {
            {
                std::lock_guard lock(mutex_);
                // The stop flag is checked before each run, so Stop takes effect between runs,
                // never in the middle of one.
                if (stopping_) return made;
            }
            const auto job = jobs_->Find(jobID);
            if (!job) break;
            std::optional<ScheduledRun> next;
            try {
                // A schedule that cannot be read fails the whole job, and the worker moves on to
                // the next candidate.
                next = ScheduledRunOf(*job, runs_->NextRunNumber(jobID));
            } catch (const EJobRefused& e) {
                runs_->FailJob(jobID, e.Message(), Now());
                break;
            }
            // A job behind by several cycles gets its missed runs one after another, each at its
            // own number, until the next run is not yet due or lies beyond the range.
            if (!next || next->Due > Now()) break;
            const std::string batchID = RunBatchID(*job, *next);
            // A failed claim leaves the run to whoever holds it; this job is left alone until the
            // next pass.
            if (!runs_->Claim(jobID, *next, batchID, Now())) break;
            Execute(*job, *runs_->Find(jobID, next->Number));
            ++made;
        }
    }
    return made;
}

plat::Variant JobWorker::Arguments(const JobRecord& job, const RunRecord& run, const plat::Variant& values) {
    // The package expects exactly this order of twelve arguments; the seventh is always 1.
    return plat::VarArrayOf({plat::Variant(job.JobID), plat::Variant(ExtNameOf(job)),
                             plat::Variant(job.Company), plat::Variant(job.User), plat::Variant(job.DBName),
                             values, plat::Variant(1), plat::Variant(plat::UpperCase(job.ProgramKind)),
                             plat::Variant(run.BatchID),
                             plat::Variant(ProductCode(options_.DataFolder, job.DBName)),
                             plat::Variant(kRunKindFilesOnly), plat::Variant(InterfaceCodePage())});
}

std::string JobWorker::RunPackage(const std::string& package, const plat::Variant& arguments,
                                  unsigned codePage) {
    if (options_.Host == PackageHost::InProcess) return RunPackageInProcess(package, arguments, codePage);
    return RunPackageInChild(options_.Child, package, arguments, codePage);
}

void JobWorker::Execute(const JobRecord& job, const RunRecord& run) {
    // The base is worked out once, so the files cleared before the run, collected after it and
    // removed on failure all go by the same name.
    const std::string base = ReportBase(job, run, ExtNameOf(job));
    std::string reason;
    std::vector<ReportFileRecord> files;
    std::vector<AlertRecord> alerts;
    // The texts the run keeps of a job (its recipients' names, the package's failure reason) are
    // text of the job's company database, as the company's clients read them: a Big5 company's
    // Traditional names would otherwise be kept as GB2312 with "?" in their place.
    unsigned codePage = kDatabaseCodePage;
    try {
        // If opening the company database fails, codePage keeps the server's own, so the catch
        // below converts nothing.
        codePage = CompanyCodePage(options_.DataFolder, job.DBName);
        // Recipients first: a recipients text that cannot be read fails the run before it runs.
        for (const AlertRecipient& r : AlertRecipientsOf(EnvEntry(job, 12), job.User, codePage))
            alerts.push_back({run.Number, r.ID, r.Name, r.Kind, r.Ways, {}, {}, 0});
        // The run is rebuilt from the stored record, so a retried run gets the same condition
        // values as its first attempt.
        const plat::Variant values = ConditionValuesAt(job, ScheduledRun{run.Number, run.Due, run.RunDate});
        std::vector<std::string> searched;
        const std::string package = FindProgramPackage(job.Program, &searched);
        if (package.empty()) {
            std::string where;
            for (const std::string& s : searched)
                where += (where.empty() ? "" : ", ") + s;
            // The reason names the missing package and, in brackets, each place that was searched.
            reason = CompanyWords("找不到程序包 ", "找不到程式套件 ", codePage) +
                     CompanyText(job.Program + "S.DLL" + (where.empty() ? "" : " (" + where + ")"), codePage);
        } else {
            // Files of an earlier, interrupted attempt are never taken for this attempt's.
            for (const ReportFileRecord& f : ReportFilesOf(options_.DataFolder, base))
                fs::remove(ReportFolder(options_.DataFolder) / f.File);
            const plat::Variant arguments = Arguments(job, run, values);
            Log(ServerLog::Level::Info,
                "Job " + job.JobID + " run " + std::to_string(run.Number) + " starts");
            reason = RunPackage(package, arguments, codePage);
        }
    } catch (const std::exception& e) {
        // The server's own refusals (an unreadable schedule or recipients text), in its words.
        reason = CompanyText(plat::ExceptionMessage(e), codePage);
        if (plat::Trim(reason).empty()) reason = CompanyWords("作业运行失败", "作業執行失敗", codePage);
    }
    // An empty reason means success, and only then are the run's report files collected.
    if (reason.empty()) {
        files = ReportFilesOf(options_.DataFolder, base);
    } else {
        // A failed run claims no report: whatever it left under its name is removed.
        for (const ReportFileRecord& f : ReportFilesOf(options_.DataFolder, base)) {
            std::error_code ec;
            fs::remove(ReportFolder(options_.DataFolder) / f.File, ec);
        }
    }
    // The files are tagged with their run here, because ReportFilesOf leaves the number at 0.
    for (ReportFileRecord& f : files)
        f.Number = run.Number;
    try {
        runs_->Finish(run, reason, files, alerts, Now(), codePage);
        Log(reason.empty() ? ServerLog::Level::Info : ServerLog::Level::Error,
            "Job " + job.JobID + " run " + std::to_string(run.Number) +
                (reason.empty() ? " finished" : " failed: " + reason),
            codePage);
    } catch (const std::exception& e) {
        // The run stays claimed; the next start of the worker takes it up again.
        Log(ServerLog::Level::Error, "Job " + job.JobID + " run " + std::to_string(run.Number) +
                                         " could not be finished: " + plat::ExceptionMessage(e));
    }
}

void JobWorker::Run(std::chrono::milliseconds interval) {
    try {
        // Interrupted runs are taken up once, before any new run is made.
        RecoverInterrupted();
    } catch (const std::exception& e) {
        Log(ServerLog::Level::Error, "Job worker: " + plat::ExceptionMessage(e));
    }
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        // The mutex is released while RunDue works, so Stop never waits for a run to end.
        lock.unlock();
        try {
            RunDue();
        } catch (const std::exception& e) {
            Log(ServerLog::Level::Error, "Job worker: " + plat::ExceptionMessage(e));
        }
        lock.lock();
        // The predicate returns at once if Stop was called during RunDue; otherwise the wait lasts
        // one interval or until Stop wakes it.
        wake_.wait_for(lock, interval, [&] { return stopping_; });
    }
}

void JobWorker::Stop() {
    std::lock_guard lock(mutex_);
    // The flag is set under the mutex, so a worker about to wait cannot miss it.
    stopping_ = true;
    wake_.notify_all();
}

}  // namespace suite
