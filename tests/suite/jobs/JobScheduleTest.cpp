// Run dates of stored jobs: every cycle and range kind, the batch IDs of several runs a day, and a
// schedule that cannot be read.
#include "JobFixture.h"
#include "platform/SysUtils.h"
#include "suite/appserver/JobSchedule.h"

namespace jobtest {
namespace {

using plat::VarArrayOf;
using plat::Variant;

// Wraps a literal as std::string text so the Variant holds a string.
Variant S(const char* text) {
    return Variant(std::string(text));
}

// Builds ["Y", time, cycle, range], with the run time defaulting to 08:05.
Variant Descriptor(Variant cycle, Variant range, const char* time = "08:05") {
    return VarArrayOf({S("Y"), S(time), cycle, range});
}

struct ScheduleCase {
    const char* name;
    Variant descriptor;
    std::vector<std::string> dues;  // "yyyy/mm/dd hh:nn" of runs 0, 1, ...
    bool ends;                      // no run after these
};

class JobScheduleTest : public JobTest {
  protected:
    // Asks ScheduledRunOf for runs 0 to atMost-1 and stops at the first empty result. Each Due is
    // formatted with quoted "/" and ":" as literal separators, for example "2026/12/14 08:05".
    std::vector<std::string> Dues(const suite::JobRecord& job, int atMost) {
        std::vector<std::string> dues;
        for (int k = 0; k < atMost; ++k) {
            const auto run = suite::ScheduledRunOf(job, k);
            if (!run) break;
            dues.push_back(plat::FormatDateTime("yyyy\"/\"mm\"/\"dd hh\":\"nn", plat::TDateTime(run->Due)));
        }
        return dues;
    }
};

// All cases share a job time of 14 Dec 09:30. Hour cycles count from that time instead of the
// descriptor's 08:05, so 6-hour runs fall at 09:30, 15:30, 21:30 and 03:30. In the 2-month case,
// day 10 comes before the start day 14, so the first run falls on 10 Feb.
TEST_F(JobScheduleTest, RecurringRunsFollowTheCycleAndRange) {
    const Variant noEnd = VarArrayOf({S("20261214"), Variant(0)});
    const std::vector<ScheduleCase> cases = {
        {"every 3 days",
         Descriptor(VarArrayOf({Variant(0), S("3")}), noEnd),
         {"2026/12/14 08:05", "2026/12/17 08:05", "2026/12/20 08:05"},
         false},
        {"every 2 weeks on Friday",
         Descriptor(VarArrayOf({Variant(1), VarArrayOf({S("2"), Variant(5)})}), noEnd),
         {"2026/12/25 08:05", "2027/01/08 08:05", "2027/01/22 08:05"},
         false},
        {"monthly on day 31 (shorter months take their last day)",
         Descriptor(VarArrayOf({Variant(2), VarArrayOf({Variant(0), S("1"), S("31")})}), noEnd),
         {"2026/12/31 08:05", "2027/01/31 08:05", "2027/02/28 08:05", "2027/03/31 08:05"},
         false},
        {"every 2 months on day 10, before the start's day",
         Descriptor(VarArrayOf({Variant(2), VarArrayOf({Variant(0), S("2"), S("10")})}), noEnd),
         {"2027/02/10 08:05", "2027/04/10 08:05"},
         false},
        {"monthly on the last Friday",
         Descriptor(VarArrayOf({Variant(2), VarArrayOf({Variant(1), S("1"), Variant(4), Variant(5)})}),
                    noEnd),
         {"2026/12/25 08:05", "2027/01/29 08:05", "2027/02/26 08:05"},
         false},
        {"two repetitions",
         Descriptor(VarArrayOf({Variant(0), S("1")}), VarArrayOf({S("20261214"), Variant(1), S("2")})),
         {"2026/12/14 08:05", "2026/12/15 08:05"},
         true},
        {"end date on a run date",
         Descriptor(VarArrayOf({Variant(2), VarArrayOf({Variant(0), S("1"), S("31")})}),
                    VarArrayOf({S("20261214"), Variant(2), S("20270131")})),
         {"2026/12/31 08:05", "2027/01/31 08:05"},
         true},
        {"every 6 hours from the job time",
         Descriptor(VarArrayOf({Variant(3), Variant(6.0)}), VarArrayOf({S("20261214"), Variant(1), S("4")})),
         {"2026/12/14 09:30", "2026/12/14 15:30", "2026/12/14 21:30", "2026/12/15 03:30"},
         true},
        {"every 2 hours 5 minutes (the Traditional edition's \"HHMM\")",
         Descriptor(VarArrayOf({Variant(3), S("0205")}), VarArrayOf({S("20261214"), Variant(1), S("3")})),
         {"2026/12/14 09:30", "2026/12/14 11:35", "2026/12/14 13:40"},
         true},
    };
    for (const ScheduleCase& c : cases) {
        SCOPED_TRACE(c.name);
        JobOrder order;
        order.Recurring = true;
        order.JobTime = At(2026, 12, 14, 9, 30).Value;
        order.Descriptor = c.descriptor;
        order.Rules = VarArrayOf({Variant(0)});
        const suite::JobRecord job = Job(Submit(order));
        // One due more than listed is requested. An open-ended case must produce it, for example 4
        // dues for 3 listed, while an ending case must stop at the listed count.
        auto dues = Dues(job, static_cast<int>(c.dues.size()) + 1);
        EXPECT_EQ(dues.size(), c.dues.size() + (c.ends ? 0 : 1));
        // Trims the extra run so the listed dues can be compared exactly. For example, 4 dues are
        // cut to 3.
        dues.resize(std::min(dues.size(), c.dues.size()));
        EXPECT_EQ(dues, c.dues);
    }
}

TEST_F(JobScheduleTest, OneOffJobRunsOnceAtItsDueMoment) {
    struct Case {
        int mode;
        std::string due;
    };
    // Queue and real-time jobs are due when the server took them; a timed job at its job time.
    for (const Case& c :
         {Case{0, "2026/12/14 09:00"}, Case{1, "2026/12/14 09:00"}, Case{2, "2026/12/20 18:30"}}) {
        SCOPED_TRACE(c.mode);
        JobOrder order;
        order.Mode = c.mode;
        // The job time only matters for mode 2. Modes 0 and 1 take the fixture clock's 09:00.
        order.JobTime = At(2026, 12, 20, 18, 30).Value;
        const suite::JobRecord job = Job(Submit(order));
        // Three runs are requested but one is expected, which shows that a one-off job has no
        // second run.
        EXPECT_EQ(Dues(job, 3), std::vector<std::string>{c.due});
    }
}

TEST_F(JobScheduleTest, SeveralRunsOfADayHaveBatchIDsOfTheirOwn) {
    JobOrder order;
    order.Recurring = true;
    order.JobTime = At(2026, 12, 14, 9, 30).Value;
    // Every 8 hours from 09:30 gives 09:30 and 17:30 on the 14th, then 01:30 and 09:30 on the
    // 15th. The numbering restarts at 0001 on each date.
    order.Descriptor =
        Descriptor(VarArrayOf({Variant(3), Variant(8.0)}), VarArrayOf({S("20261214"), Variant(0)}));
    order.Rules = VarArrayOf({Variant(0)});
    const suite::JobRecord job = Job(Submit(order));
    std::vector<std::string> batches;
    for (int k = 0; k < 4; ++k)
        batches.push_back(suite::RunBatchID(job, *suite::ScheduledRunOf(job, k)));
    EXPECT_EQ(batches,
              (std::vector<std::string>{"202612140001", "202612140002", "202612150001", "202612150002"}));
}

TEST_F(JobScheduleTest, ConditionValuesMoveWithTheRunDate) {
    JobOrder order;
    order.Recurring = true;
    // Monthly on day 31 from 14 Dec gives run 0 on 31 Dec, run 1 on 31 Jan and run 2 on 28 Feb
    // 2027.
    order.Descriptor = MonthlyDescriptor("31", "20261214");
    order.Rules = MovingRules();
    const suite::JobRecord job = Job(Submit(order));
    const auto run = suite::ScheduledRunOf(job, 2);
    // With MovingRules, condition 2 becomes the day before 28 Feb (20270227). Condition 3 runs
    // from that month's first day to the run date, while condition 1 keeps "ok". values[3][1] and
    // [3][2] are the range's begin and end after the marker.
    const Variant values = suite::ConditionValuesAt(job, *run);
    EXPECT_EQ(values[1].AsString(), "ok");
    EXPECT_EQ(values[2].AsString(), "20270227");
    EXPECT_EQ(values[3][1].AsString(), "20270201");
    EXPECT_EQ(values[3][2].AsString(), "20270228");
}

TEST_F(JobScheduleTest, UnreadableScheduleIsRefusedWithTheReason) {
    const std::vector<std::pair<const char*, Variant>> cases = {
        {"invalid start date",
         Descriptor(VarArrayOf({Variant(0), S("1")}), VarArrayOf({S("20261332"), Variant(0)}))},
        {"run time out of range",
         Descriptor(VarArrayOf({Variant(0), S("1")}), VarArrayOf({S("20261214"), Variant(0)}), "25:00")},
        {"unknown cycle kind",
         Descriptor(VarArrayOf({Variant(7), S("1")}), VarArrayOf({S("20261214"), Variant(0)}))},
        {"unknown range kind",
         Descriptor(VarArrayOf({Variant(0), S("1")}), VarArrayOf({S("20261214"), Variant(5)}))},
        {"every 0 hours",
         Descriptor(VarArrayOf({Variant(3), Variant(0.0)}), VarArrayOf({S("20261214"), Variant(0)}))},
    };
    for (const auto& [name, descriptor] : cases) {
        SCOPED_TRACE(name);
        JobOrder order;
        order.Recurring = true;
        order.Descriptor = descriptor;
        order.Rules = VarArrayOf({Variant(0)});
        // These descriptors are stored through StoreUnchecked, so the refusal is raised when run 0
        // is computed rather than at submission.
        const suite::JobRecord job = Job(StoreUnchecked(order));
        EXPECT_THROW(suite::ScheduledRunOf(job, 0), suite::EJobRefused);
    }
}

}  // namespace
}  // namespace jobtest
