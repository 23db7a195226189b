// When a stored job runs and with which condition values. A job that is not recurring runs once: a
// job-queue or real-time job as soon as the worker takes it (its due moment is when the server took
// it), a job at a given time at its job time. A recurring job runs at the run dates of its period
// descriptor -- the first run date of its cycle from the range's start, then every cycle after it,
// at the descriptor's time of day -- as long as its range allows; each run gets the stored
// condition values with the dynamic date rules applied at that run date.
//
// Runs are numbered from 0 in schedule order; a run's number fixes its due moment, so "run k of job
// J" names one due date for good (the worker's exactly-once key).
#pragma once

#include <optional>
#include <string>

#include "platform/Variant.h"
#include "suite/appserver/JobStore.h"

namespace suite {

// The schedule parts of a recurring job as its request carried them (the job store checked their
// shape when it took the job, see JobPeriod.h): the period descriptor ["Y", "hh:nn", cycle, range] and the
// dynamic rules array [n, entry 1, ..., entry n]. Unassigned for a job that is not recurring.
struct RecurringSchedule {
    plat::Variant Descriptor;
    plat::Variant Rules;
};

// The period of a stored job. Read from the stored request (elements 3 and 4); the one place that
// knows where the job store keeps them.
RecurringSchedule PeriodOf(const JobRecord& job);

bool IsRecurring(const JobRecord& job);

struct ScheduledRun {
    int Number = 0;       // 0, 1, ... in schedule order
    double Due = 0;       // date-time (days since 1899-12-30)
    std::string RunDate;  // "YYYYMMDD" of Due: the base of the dynamic date rules
};

// Run `number` of the job; nullopt when the schedule has no such run (a one-off job's runs after
// the first, a recurring job's runs beyond its range). Raises EJobRefused when the stored period
// cannot be read (a cycle or range of the wrong shape, an invalid start date).
std::optional<ScheduledRun> ScheduledRunOf(const JobRecord& job, int number);

// The condition values run `run` hands to the program: element 2 of the request, with the dynamic
// rules applied at the run date for a recurring job. Raises EJobRefused when a rule cannot be applied.
plat::Variant ConditionValuesAt(const JobRecord& job, const ScheduledRun& run);

// The batch ID of a run: the job's batch ID for a one-off job; for a recurring job the run date
// followed by the run's number within that day's runs of the job, four digits (the first run of a
// day "0001"), so every run has report files of its own.
std::string RunBatchID(const JobRecord& job, const ScheduledRun& run);

}  // namespace suite
