// The job worker: due runs of every generation mode and of recurring jobs with a controlled clock,
// the package's argument array, failures with their reasons, a crashing package in a child process,
// runs interrupted by a stop of the server, exactly one run per due date, alerts.
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "JobFixture.h"
#include "platform/CodePage.h"
#include "platform/Machine.h"
#include "suite/common/DataPath.h"
#include "suite/workcenter/CompanyDb.h"

namespace jobtest {
namespace {

namespace fs = std::filesystem;
using plat::Variant;

std::string Utf8(const std::string& databaseText) {
    return plat::CodePageToUtf8(936, databaseText);
}

std::vector<std::string> FileNames(const std::vector<suite::ReportFileRecord>& files) {
    std::vector<std::string> names;
    for (const auto& f : files)
        names.push_back(f.File);
    return names;
}

class JobWorkerTest : public JobTest {
  protected:
    std::vector<suite::ReportFileRecord> Reports(const std::string& id) { return runs_->ReportFiles(id); }
    int HistoryLength(const std::string& id) {
        return static_cast<int>(jobs_->History(id).Array().ElementCount());
    }
    std::vector<std::string> HistoryStatuses(const std::string& id) {
        std::vector<std::string> statuses;
        const Variant history = jobs_->History(id);
        for (const Variant& row : history.Array().Elements())
            statuses.push_back(row[0].AsString());
        return statuses;
    }
};

// Each case gets a fresh job with the clock set back to 9:00. Modes 0 and 1 with job time 0 (now)
// are due at once. Mode 2 waits for its job time, one hour later. The package's call files pile up
// across the cases, so calls checks that each case adds exactly one.
TEST_F(JobWorkerTest, EachGenerationModeRunsOnceWhenDue) {
    struct Case {
        int mode;
        double jobTime;  // 0: now
        bool dueAtOnce;
    };
    const double inAnHour = At(2026, 12, 14, 10, 0).Value;
    int calls = 0;
    // The clock is set inside the loop because the mode 2 case moves it to 10:00, and the next
    // case must start at 9:00 again.
    for (const Case& c : {Case{0, 0, true}, Case{1, 0, true}, Case{2, inAnHour, false}}) {
        SCOPED_TRACE(c.mode);
        SetClock(At(2026, 12, 14, 9, 0));
        JobOrder order;
        order.Mode = c.mode;
        order.JobTime = c.jobTime;
        const std::string id = Submit(order);
        auto worker = Worker();
        // For mode 2 the first RunDue finds nothing due. The run only happens after the clock
        // reaches inAnHour.
        EXPECT_EQ(worker->RunDue(), c.dueAtOnce ? 1 : 0);
        if (!c.dueAtOnce) {
            SetClock(plat::TDateTime(inAnHour));
            EXPECT_EQ(worker->RunDue(), 1);
        }
        // A third RunDue on the same worker must find nothing, because the due date's run is
        // already finished.
        EXPECT_EQ(worker->RunDue(), 0);  // never a second time
        EXPECT_EQ(static_cast<int>(Calls().size()), ++calls);
        EXPECT_EQ(Job(id).Status, "F");
        const auto runs = Runs(id);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].State, "F");
        EXPECT_EQ(runs[0].BatchID, Job(id).BatchID);
        // The test package names its reports KRVTEST plus job ID, batch ID and extension name.
        // With the default order the extension name is "A".
        const std::string base = "KRVTEST" + id + Job(id).BatchID + "A";
        EXPECT_EQ(FileNames(Reports(id)), (std::vector<std::string>{base + ".html", base + ".xlsx"}));
        // The history rows show the job waiting, running and finished, in that order.
        EXPECT_EQ(HistoryStatuses(id), (std::vector<std::string>{"W", "R", "F"}));
    }
}

// MA003 of the ProductID row in KRVDEMO01 is set to '7' so that it shows up as a[9]. The block
// closes the company database before the job is submitted.
TEST_F(JobWorkerTest, PackageGetsTheTwelveArgumentsOfTheInProcessRun) {
    {
        suite::Database company = suite::OpenCompanyDb(Data(), "KRVDEMO01", suite::OpenMode::ReadWrite);
        company.Prepare("UPDATE KRVINTMA SET MA003 = '7' WHERE MA001 = 'ProductID'").Run();
    }
    const std::string id = Submit(JobOrder{});
    Worker()->RunDue();
    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 1u);
    // This is the argument array the test package wrote to call-1.bin, decoded.
    const Variant& a = calls[0];
    ASSERT_EQ(plat::VarArrayLowBound(a, 1), 0);
    // Bounds 0 to 11 mean exactly twelve elements, indexed from zero.
    ASSERT_EQ(plat::VarArrayHighBound(a, 1), 11);
    EXPECT_EQ(a[0].AsString(), id);
    EXPECT_EQ(a[1].AsString(), "A");
    EXPECT_EQ(a[2].AsString(), "01");
    EXPECT_EQ(a[3].AsString(), "DS");
    EXPECT_EQ(a[4].AsString(), "KRVDEMO01");
    // Element 5 holds the condition values. Index 1 is the command the package acts on, index 2 a
    // date, and index 3 a nested pair whose index 2 is checked here.
    EXPECT_EQ(a[5][1].AsString(), "ok");
    EXPECT_EQ(a[5][2].AsString(), "20261201");
    EXPECT_EQ(a[5][3][2].AsString(), "20261130");
    // The kind matters as well as the value: a[6] must be an Integer variant, not text that
    // happens to read 1.
    EXPECT_EQ(a[6].Type(), plat::varInteger);
    EXPECT_EQ(a[6].AsInteger(), 1);
    EXPECT_EQ(a[7].AsString(), "R");
    EXPECT_EQ(a[8].AsString(), Job(id).BatchID);
    EXPECT_EQ(a[9].AsInteger(), 7);
    EXPECT_EQ(a[10].AsInteger(), 0);
    EXPECT_EQ(a[11].AsString(), "936");
}

// A monthly job on day "31", starting from 20261214. It is not due at 08:04 and is due at 08:05. A
// second RunDue right after runs nothing, and the January due date runs once more.
TEST_F(JobWorkerTest, RecurringJobRunsAtItsNextTwoDueDatesWithMovedConditions) {
    JobOrder order;
    order.Recurring = true;
    order.Descriptor = MonthlyDescriptor("31", "20261214");
    order.Rules = MovingRules();
    const std::string id = Submit(order);
    auto worker = Worker();

    SetClock(At(2026, 12, 31, 8, 4));
    EXPECT_EQ(worker->RunDue(), 0);
    SetClock(At(2026, 12, 31, 8, 5));
    EXPECT_EQ(worker->RunDue(), 1);
    EXPECT_EQ(worker->RunDue(), 0);
    SetClock(At(2027, 1, 31, 9, 0));
    EXPECT_EQ(worker->RunDue(), 1);

    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 2u);
    struct Expected {
        const char* batch;
        const char* date;
        const char* begin;
        const char* end;
    };
    // Each run's batch is its run date plus 0001. Its condition date is the day before the run
    // date, and its range runs from the month's first day to the run date. For example, 20261231
    // gives 20261230, 20261201 and 20261231.
    const Expected expected[] = {{"202612310001", "20261230", "20261201", "20261231"},
                                 {"202701310001", "20270130", "20270101", "20270131"}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i][7].AsString(), "R");
        EXPECT_EQ(calls[i][8].AsString(), expected[i].batch);
        EXPECT_EQ(calls[i][5][2].AsString(), expected[i].date);
        EXPECT_EQ(calls[i][5][3][1].AsString(), expected[i].begin);
        EXPECT_EQ(calls[i][5][3][2].AsString(), expected[i].end);
    }
    const auto runs = Runs(id);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].RunDate, "20261231");
    EXPECT_EQ(runs[1].RunDate, "20270131");
    EXPECT_EQ(runs[1].State, "F");
    // Each of the two finished runs wrote an .html and an .xlsx, so there are four records.
    EXPECT_EQ(Reports(id).size(), 4u);
}

// With the clock at 2027-03-01 a single RunDue catches up three missed dates: Dec 31, Jan 31 and
// Feb 28. Day 31 falls on February's last day. The recorded condition dates show they ran oldest
// first.
TEST_F(JobWorkerTest, DueDatesMissedWhileStoppedAreEachRunOnceOldestFirst) {
    JobOrder order;
    order.Recurring = true;
    order.Descriptor = MonthlyDescriptor("31", "20261214");
    order.Rules = MovingRules();
    const std::string id = Submit(order);
    SetClock(At(2027, 3, 1, 0, 0));
    EXPECT_EQ(Worker()->RunDue(), 3);
    std::vector<std::string> dates;
    for (const Variant& call : Calls())
        dates.push_back(call[5][2].AsString());
    EXPECT_EQ(dates, (std::vector<std::string>{"20261230", "20270130", "20270227"}));
}

TEST_F(JobWorkerTest, FailedRunsKeepTheReasonAndNoReport) {
    struct Case {
        const char* name;
        const char* command;
        std::function<void(const std::string& id)> setUp;
        const char* reason;
    };
    // Removing the package's shared object makes the worker fail the run. The failure reason names
    // KRVTESTS.DLL.
    const auto noPackage = [this](const std::string&) {
        fs::remove(machine_.Root() / "drive_c" / "KRV" / "Server" / "S_PKG" / "KRVTESTS.so");
    };
    // The report's temporary file lands on a full disk.
    const auto diskFull = [this](const std::string& id) {
        // The symlink sends the package's temporary .xlsx write into /dev/full, where writes fail
        // with no space. The package then removes the .html it had already renamed into place and
        // answers the reason.
        const fs::path reports = machine_.MakeFolder("C:\\KRV\\Data\\Reports");
        fs::create_symlink("/dev/full", reports / ("KRVTEST" + id + Job(id).BatchID + "A.xlsx.tmp"));
    };
    // Order matters: noPackage must come last because nothing puts the package back.
    const std::vector<Case> cases = {
        {"package raises", "raise", nullptr, "The test package raised"},
        {"result text", "result", nullptr, "failed by its result text"},
        {"disk full", "ok", diskFull, "Disk full"},
        // last: the package stays removed
        {"package missing", "ok", noPackage, "KRVTESTS.DLL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobOrder order;
        order.Command = c.command;
        const std::string id = Submit(order);
        // setUp runs after Submit because diskFull needs the job ID and batch ID to name the
        // temporary file.
        if (c.setUp) c.setUp(id);
        EXPECT_EQ(Worker()->RunDue(), 1);
        const auto runs = Runs(id);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].State, "E");
        // Run and job messages are stored as code page 936 text, so they are converted to UTF-8
        // before searching for the UTF-8 reason.
        EXPECT_NE(Utf8(runs[0].Message).find(c.reason), std::string::npos) << Utf8(runs[0].Message);
        EXPECT_EQ(Job(id).Status, "E");
        EXPECT_NE(Utf8(Job(id).Message).find(c.reason), std::string::npos);
        EXPECT_TRUE(Reports(id).empty());
        // This looks in the data folder itself, not just the run records. In the disk full case it
        // proves the .html written before the failure was deleted.
        EXPECT_TRUE(suite::ReportFilesOf(Data(), "KRVTEST" + id + Job(id).BatchID + "A").empty());
    }
}

// A job of the Big5 company 03, submitted from a Big5 site (Big5 Windows): its package's failure
// reason and its recipients' names are kept as the company's Big5 text, as its clients read them,
// whether the package runs in the worker's process or in a child (製, 審 and 陳 have no GB2312
// form, so nothing was kept of them as GB2312 but "?").
TEST_F(JobWorkerTest, Big5CompanysTextsAreKeptAsItsDatabaseText) {
    // The registry ACP and the machine's ANSI code page are both set to 950. This makes the
    // worker's environment a Big5 Windows one.
    machine_.WriteRegistry(
        "[HKEY_LOCAL_MACHINE\\Software\\KRV\\Corvane]\n\"ServerPath\"=\"C:\\\\KRV\\\\Server\\\\\"\n\n"
        "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\Nls\\CodePage]\n\"ACP\"=\"950\"\n");
    machine_.Machine().SetAnsiCodePage(950);
    const std::string reason = "審核未通過: 製表人陳會計";
    // The same job is run once with each package host. The kept texts must match in both.
    for (const suite::PackageHost host : {suite::PackageHost::InProcess, suite::PackageHost::ChildProcess}) {
        SCOPED_TRACE(host == suite::PackageHost::InProcess ? "in process" : "in a child");
        JobOrder order;
        order.Company = "03";
        order.DBName = "KRVDEMO03";
        // The echo: command makes the package answer the wide reason as its result text. A
        // non-empty result text fails the run with that reason.
        order.WideCommand = u"echo:" + plat::Utf8ToWide(reason);
        order.Recipients = Variant(
            plat::Utf8ToWide("<Root><R1 ID=\"C001\" Name=\"陳會計\" Type=\"1\" Msg=\"YNN\"/></Root>"));
        const std::string id = Submit(order);
        EXPECT_EQ(Worker(host)->RunDue(), 1);
        EXPECT_EQ(Job(id).Status, "E");
        ASSERT_EQ(Runs(id).size(), 1u);
        EXPECT_EQ(plat::CodePageToUtf8(950, Runs(id)[0].Message), reason);
        // The job's message puts the attempt number and the run time in front of the package's
        // reason.
        EXPECT_EQ(plat::CodePageToUtf8(950, Job(id).Message),
                  "第 1 次執行 (2026/12/14 09:00) 失敗: " + reason);
        const auto alerts = runs_->Alerts(id);
        ASSERT_EQ(alerts.size(), 1u);
        // The recipient's name from the wide XML must also be kept as Big5 text.
        EXPECT_EQ(plat::CodePageToUtf8(950, alerts[0].Name), "陳會計");
    }
}

// The worker's own reasons for a failed run of a Big5 company's job are kept in the company's code
// page too: its package missing, its alert kind out of range.
TEST_F(JobWorkerTest, Big5CompanysRunsKeepTheWorkersOwnReasonsInItsCodePage) {
    JobOrder refused;
    refused.Company = "03";
    refused.DBName = "KRVDEMO03";
    // Alert kind 7 is outside 1 to 4, so the run fails before the package is loaded. The reason is
    // in code page 950.
    refused.Recipients = 7;
    const std::string refusedID = Submit(refused);
    ASSERT_EQ(Worker()->RunDue(), 1);
    ASSERT_EQ(Runs(refusedID).size(), 1u);
    EXPECT_EQ(plat::CodePageToUtf8(950, Runs(refusedID)[0].Message), "提醒方式 7 不是 1 到 4");

    // With the package removed, a second job with no alert kind fails because the package is
    // missing. The rfind at position 0 requires the reason to start with that phrase.
    fs::remove(machine_.Root() / "drive_c" / "KRV" / "Server" / "S_PKG" / "KRVTESTS.so");
    JobOrder missing = refused;
    missing.Recipients = "";
    const std::string missingID = Submit(missing);
    ASSERT_EQ(Worker()->RunDue(), 1);
    ASSERT_EQ(Runs(missingID).size(), 1u);
    const std::string reason = plat::CodePageToUtf8(950, Runs(missingID)[0].Message);
    EXPECT_EQ(reason.rfind("找不到程式套件 KRVTESTS.DLL", 0), 0u) << reason;
}

// The first job aborts its child process. The second job gets its own child and must still finish.
TEST_F(JobWorkerTest, PackageCrashingInItsChildProcessFailsOnlyItsRun) {
    JobOrder crash;
    crash.Command = "abort";
    const std::string crashed = Submit(crash);
    const std::string next = Submit(JobOrder{});
    // Both due runs count, the crashed one included.
    EXPECT_EQ(Worker(suite::PackageHost::ChildProcess)->RunDue(), 2);
    EXPECT_EQ(Job(crashed).Status, "E");
    // The reason names signal 6, which std::abort raises in the child.
    EXPECT_NE(Utf8(Job(crashed).Message).find("信号 6"), std::string::npos) << Utf8(Job(crashed).Message);
    EXPECT_EQ(Job(next).Status, "F");
    // Both ran in a child on this machine: both recorded their arguments.
    ASSERT_EQ(Calls().size(), 2u);
    // Calls are numbered in run order. The second call belongs to the job submitted second.
    EXPECT_EQ(Calls()[1][0].AsString(), next);
    EXPECT_EQ(Reports(next).size(), 2u);
}

TEST_F(JobWorkerTest, RunInterruptedByAStopIsRunAgainOnStart) {
    const std::string id = Submit(JobOrder{});
    // The worker claimed the run and the server stopped before it finished.
    const suite::JobRecord job = Job(id);
    // Claiming the run at 9:00 leaves it claimed and unfinished, just as a stopped server would.
    ASSERT_TRUE(runs_->Claim(id, *suite::ScheduledRunOf(job, 0), job.BatchID, At(2026, 12, 14, 9, 0).Value));
    auto worker = Worker();
    EXPECT_EQ(worker->RecoverInterrupted(), 1);
    EXPECT_EQ(Calls().size(), 1u);
    const auto runs = Runs(id);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].State, "F");
    // Recovery counts as a second attempt. The history gains a second R before F.
    EXPECT_EQ(runs[0].Attempts, 2);
    EXPECT_EQ(HistoryStatuses(id), (std::vector<std::string>{"W", "R", "R", "F"}));
    // Once recovered, the due date is done. RunDue finds nothing and the package is not called
    // again.
    EXPECT_EQ(worker->RunDue(), 0);
    EXPECT_EQ(Calls().size(), 1u);
}

TEST_F(JobWorkerTest, RunInterruptedAsOftenAsItMayBeClaimedFailsWithTheReason) {
    const std::string id = Submit(JobOrder{});
    const suite::JobRecord job = Job(id);
    // One Claim plus one Reclaim give the run two claims already. With 2 as the worker's second
    // argument, recovery fails the run instead of calling the package.
    ASSERT_TRUE(runs_->Claim(id, *suite::ScheduledRunOf(job, 0), job.BatchID, At(2026, 12, 14, 9, 0).Value));
    runs_->Reclaim(*runs_->Find(id, 0), "again", At(2026, 12, 14, 9, 1).Value);
    auto worker = Worker(suite::PackageHost::InProcess, 2);
    EXPECT_EQ(worker->RecoverInterrupted(), 1);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(Runs(id)[0].State, "E");
    EXPECT_EQ(Job(id).Status, "E");
    // The job message is stored as code page 936 bytes, so the expected phrase is converted to
    // them before the search.
    EXPECT_NE(Job(id).Message.find(plat::Utf8ToCodePage(936, "运行中断")), std::string::npos);
    EXPECT_EQ(worker->RunDue(), 0);
}

TEST_F(JobWorkerTest, ADueDateIsClaimedOnce) {
    const std::string id = Submit(JobOrder{});
    const suite::JobRecord job = Job(id);
    const auto run = *suite::ScheduledRunOf(job, 0);
    EXPECT_TRUE(runs_->Claim(id, run, job.BatchID, run.Due));
    suite::Database other(suite::SystemDatabaseFile(Data()), suite::OpenMode::ReadWrite);
    // A second connection to the same system database cannot claim the same due date again.
    EXPECT_FALSE(suite::JobRunStore(other).Claim(id, run, job.BatchID, run.Due));
    // There are two history rows: the submitted one and the single successful claim.
    EXPECT_EQ(HistoryLength(id), 2);
}

TEST_F(JobWorkerTest, OneWorkerPerDataFolder) {
    auto first = Worker();
    // While the first worker lives, a second one on the same data folder throws EInOutError. After
    // the first is reset, a new one is allowed.
    EXPECT_THROW(Worker(), plat::EInOutError);
    first.reset();
    EXPECT_NO_THROW(Worker());
}

TEST_F(JobWorkerTest, EveryRecipientGetsAnAlert) {
    JobOrder order;
    // The recipients XML declares GB2312 and lists two recipients. Their alerts come back in
    // document order with each recipient's Msg ways.
    order.Recipients =
        "<?xml version=\"1.0\" encoding=\"GB2312\"?><Root><R1 ID=\"DS\" Name=\"Demo\" Type=\"1\" "
        "Msg=\"YNN\"/>"
        "<R3 ID=\"P01\" Name=\"Portal\" Mail=\"p@example.com\" Type=\"5\" Msg=\"YNY\"/></Root>";
    const std::string id = Submit(order);
    JobOrder nobody;
    // The recipients value "N" means the job gets no alerts at all.
    nobody.Recipients = "N";
    const std::string quiet = Submit(nobody);
    Worker()->RunDue();
    const auto alerts = runs_->Alerts(id);
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].Recipient, "DS");
    EXPECT_EQ(alerts[0].Kind, "1");
    EXPECT_EQ(alerts[0].Ways, "YNN");
    EXPECT_EQ(alerts[1].Recipient, "P01");
    EXPECT_EQ(alerts[1].Ways, "YNY");
    EXPECT_EQ(alerts[1].Status, "F");
    EXPECT_TRUE(runs_->Alerts(quiet).empty());
}

TEST_F(JobWorkerTest, AlertKindOfTheOlderEditionsAlertsTheSubmittingUser) {
    // Numeric kinds 1 to 4: kind 1 alerts nobody, and kinds 2 to 4 alert the submitting user with
    // the listed ways.
    const struct {
        int Kind;
        const char* Ways;  // "" for nobody
    } cases[] = {{1, ""}, {2, "YNN"}, {3, "NYN"}, {4, "YYN"}};
    std::vector<std::string> ids;
    for (const auto& c : cases) {
        JobOrder order;
        order.Recipients = c.Kind;
        ids.push_back(Submit(order));
    }
    JobOrder wrong;
    // Kind 5 is out of range. Its run fails with a reason that contains the number.
    wrong.Recipients = 5;
    const std::string refused = Submit(wrong);
    Worker()->RunDue();
    for (size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(cases[i].Kind);
        EXPECT_EQ(Runs(ids[i]).at(0).State, "F");
        const auto alerts = runs_->Alerts(ids[i]);
        // An empty Ways marks the kind that alerts nobody.
        if (*cases[i].Ways == '\0') {
            EXPECT_TRUE(alerts.empty());
            continue;
        }
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].Recipient, Job(ids[i]).User);
        EXPECT_EQ(alerts[0].Kind, "1");
        EXPECT_EQ(alerts[0].Ways, cases[i].Ways);
    }
    // A kind the windows never send fails its run with the reason, before the package runs.
    const auto runs = Runs(refused);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].State, "E");
    EXPECT_NE(runs[0].Message.find("5"), std::string::npos) << runs[0].Message;
}

TEST_F(JobWorkerTest, UnreadableScheduleFailsTheJobOnce) {
    JobOrder order;
    order.Recurring = true;
    // Month 13 makes the start date unreadable. StoreUnchecked stores it anyway so the worker
    // meets it.
    order.Descriptor = MonthlyDescriptor("31", "20261399");
    order.Rules = MovingRules();
    const std::string id = StoreUnchecked(order);
    auto worker = Worker();
    // The worker runs nothing but fails the job with a message naming the bad date.
    EXPECT_EQ(worker->RunDue(), 0);
    EXPECT_EQ(Job(id).Status, "E");
    EXPECT_NE(Job(id).Message.find("20261399"), std::string::npos);
    const int length = HistoryLength(id);
    // A second pass must not add history rows, so the job is failed only once.
    worker->RunDue();
    EXPECT_EQ(HistoryLength(id), length);
    EXPECT_TRUE(Calls().empty());
}

}  // namespace
}  // namespace jobtest
