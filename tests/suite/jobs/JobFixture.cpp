/*
 * Sets up a temporary machine for job tests and submits jobs through the same job store the server
 * uses. The constructor adds a registry server path, a server ini, a package folder holding the
 * test package, demo databases and a fixed clock. It then opens the system database and builds the
 * job and run stores over it. Request builds the array that Submit hands to the store, and
 * StoreUnchecked overwrites a stored request after submission. Worker builds a job worker over the
 * data folder, and Calls reads back the numbered argument files left under C:\KRV\PackageCalls.
 */
#include "JobFixture.h"

#include "platform/CodePage.h"
#include "platform/Machine.h"
#include "platform/SysUtils.h"
#include "suite/common/DataPath.h"
#include "suite/data/DemoData.h"
#include "ui/WireCodec.h"

namespace jobtest {

namespace fs = std::filesystem;

// Adds the encoded date value and the encoded time value into one moment, with seconds and
// milliseconds zero.
plat::TDateTime At(int year, int month, int day, int hour, int minute) {
    return plat::TDateTime(plat::EncodeDate(year, month, day).Value +
                           plat::EncodeTime(hour, minute, 0, 0).Value);
}

JobTest::JobTest() {
    machine_.WriteRegistry(
        "[HKEY_LOCAL_MACHINE\\Software\\KRV\\Corvane]\n\"ServerPath\"=\"C:\\\\KRV\\\\Server\\\\\"\n");
    machine_.WriteFile("C:\\KRV\\Server\\CorvaneS.ini", "[Server Information]\r\nServerPort=211\r\n");
    const fs::path pkg = machine_.MakeFolder("C:\\KRV\\Server\\S_PKG");
    // std::filesystem::copy_file with default options reports an error when the target already
    // exists, so this relies on each fixture getting a fresh machine.
    fs::copy_file(TEST_PACKAGE, pkg / "KRVTESTS.so");
    suite::CreateDemoDatabases(Data());
    // The clock is fixed before any job is submitted, so every Now() read by Request and the
    // stores gives 2026-12-14 09:00. One-off queue jobs are therefore due at 09:00.
    SetClock(At(2026, 12, 14, 9, 0));
    // The database is built before the stores because both take *db_. Declaring db_ before jobs_
    // and runs_ means the stores are destroyed first.
    db_ = std::make_unique<suite::Database>(suite::SystemDatabaseFile(Data()), suite::OpenMode::Create);
    suite::EnsureSystemSchema(*db_);
    jobs_ = std::make_unique<suite::JobStore>(*db_);
    runs_ = std::make_unique<suite::JobRunStore>(*db_);
}

JobTest::~JobTest() = default;

fs::path JobTest::Data() const {
    return machine_.Root() / "drive_c" / "KRV" / "Data";
}

void JobTest::SetClock(plat::TDateTime when) {
    machine_.Machine().SetClock(when);
}

plat::Variant JobTest::Request(const JobOrder& order) const {
    // Now is read once, so environment entries 7 and 11 hold the same moment when JobTime is 0.
    const double now = plat::Machine::Current().Now().Value;
    // All three arrays are 1-based. The environment gets 14 entries, the captions get three pairs
    // of caption and control name, and the values get one value for each condition.
    plat::Variant env = plat::VarArrayCreate({1, 14});
    env[1] = std::string("KRVTEST");
    env[2] = 14;
    env[3] = 3;
    env[4] = order.Company;
    env[5] = std::string("DS");
    env[6] = order.DBName;
    env[7] = plat::TDateTime(now);
    env[8] = std::string("KRVTESTS.Class1");
    // A recurring request is marked "r" and forces entry 10 to 2, whatever Mode holds.
    env[9] = std::string(order.Recurring ? "r" : "R");
    env[10] = order.Recurring ? 2 : order.Mode;
    env[11] = plat::TDateTime(order.JobTime ? order.JobTime : now);
    env[12] = order.Recipients;
    env[13] = 3;
    env[14] = std::string("A");
    plat::Variant captions = plat::VarArrayCreate({1, 3});
    captions[1] = plat::VarArrayOf({order.CommandCaption.empty() ? plat::Variant(std::string("Command"))
                                                                 : plat::Variant(order.CommandCaption),
                                    plat::Variant(std::string("edCommand"))});
    captions[2] =
        plat::VarArrayOf({plat::Variant(std::string("Date")), plat::Variant(std::string("edDate1"))});
    captions[3] =
        plat::VarArrayOf({plat::Variant(std::string("Range")), plat::Variant(std::string("spDate"))});
    plat::Variant values = plat::VarArrayCreate({1, 3});
    // A non-empty WideCommand replaces Command as the value of condition 1.
    values[1] = order.WideCommand.empty() ? plat::Variant(order.Command) : plat::Variant(order.WideCommand);
    values[2] = std::string("20261201");
    values[3] = plat::VarArrayOf({plat::Variant(std::string("\x04")), plat::Variant(std::string("20261101")),
                                  plat::Variant(std::string("20261130"))});
    // A one-off request has three elements, and Descriptor and Rules are ignored. A recurring one
    // appends them as elements four and five.
    if (!order.Recurring) return plat::VarArrayOf({env, captions, values});
    return plat::VarArrayOf({env, captions, values, order.Descriptor, order.Rules});
}

std::string JobTest::Submit(const JobOrder& order) {
    return jobs_->Submit(Request(order), "", false);
}

// The store's submission checks would refuse the order's own descriptor. So the order is first
// submitted with a monthly descriptor and rules [0], then the REQUEST column of that JOBID is
// overwritten with the wire encoding of the real request.
std::string JobTest::StoreUnchecked(const JobOrder& order) {
    JobOrder wellFormed = order;
    wellFormed.Descriptor = MonthlyDescriptor("1", "20261214");
    wellFormed.Rules = plat::VarArrayOf({plat::Variant(0)});
    const std::string id = Submit(wellFormed);
    db_->Prepare("UPDATE KRVJOB SET REQUEST = ? WHERE JOBID = ?")
        .BindBlob(1, ui::wire::EncodeVariant(Request(order)))
        .Bind(2, id)
        .Run();
    return id;
}

// The worker runs JOBRUN_PROGRAM as a child with a 60000 ms (60 s) timeout, and makes at most
// maxAttempts attempts.
std::unique_ptr<suite::JobWorker> JobTest::Worker(suite::PackageHost host, int maxAttempts) {
    suite::JobWorkerOptions o;
    o.DataFolder = Data();
    o.Host = host;
    o.Child.Program = JOBRUN_PROGRAM;
    o.Child.TimeoutMs = 60000;
    o.MaxAttempts = maxAttempts;
    return std::make_unique<suite::JobWorker>(o);
}

// Reads call-1.bin, call-2.bin and so on until the first missing number. The result is empty when
// call-1.bin is absent, and files after a gap are not read.
std::vector<plat::Variant> JobTest::Calls() const {
    std::vector<plat::Variant> calls;
    for (int n = 1;; ++n) {
        const std::string file = "C:\\KRV\\PackageCalls\\call-" + std::to_string(n) + ".bin";
        if (!plat::FileExists(file)) return calls;
        calls.push_back(ui::wire::DecodeVariant(plat::ReadFileBytes(file)));
    }
}

// The id must name a stored job, because the result of Find is dereferenced as it is.
suite::JobRecord JobTest::Job(const std::string& id) {
    return *jobs_->Find(id);
}

std::vector<suite::RunRecord> JobTest::Runs(const std::string& id) {
    return runs_->Runs(id);
}

// The first element is the count 2, followed by two entries whose fields are joined by a one-byte
// separator. For example, join({"a","b"}) gives "a", then the separator, then "b", with no
// separator before the first field.
plat::Variant MovingRules() {
    const std::string sep(1, '\x03');
    const auto join = [&](std::vector<std::string> fields) {
        std::string entry;
        for (size_t i = 0; i < fields.size(); ++i)
            entry += (i ? sep : "") + fields[i];
        return plat::Variant(entry);
    };
    return plat::VarArrayOf(
        {plat::Variant(2), join({"1", "edDate1", "Y", "0", "0", "0", "-1", "D", "2"}),
         join({"0", "spDate", "Y", "0", "1", "1", "0", "Y", "0", "0", "0", "0", "D", "3"})});
}

// Gives ["Y", "08:05", [2, [0, "1", day]], [start, 0]], where cycle kind 2 is monthly and range
// kind 0 has no end.
plat::Variant MonthlyDescriptor(const std::string& day, const std::string& start) {
    const plat::Variant cycle = plat::VarArrayOf(
        {plat::Variant(2),
         plat::VarArrayOf({plat::Variant(0), plat::Variant(std::string("1")), plat::Variant(day)})});
    return plat::VarArrayOf({plat::Variant(std::string("Y")), plat::Variant(std::string("08:05")), cycle,
                             plat::VarArrayOf({plat::Variant(start), plat::Variant(0)})});
}

}  // namespace jobtest
