// Run dates of stored jobs.
#include "suite/appserver/JobSchedule.h"

#include "suite/appserver/JobPeriod.h"

#include <cmath>
#include <cstdio>

#include "platform/ProgramText.h"
#include "platform/SysUtils.h"
#include "runtime/LibStrs.h"
#include "runtime/ScheduleModel.h"

namespace suite {

using namespace plat::literals;

namespace {

// Every shape error in a schedule ends here as EJobRefused, carrying its program-text message.
[[noreturn]] void Refuse(const std::string& why) {
    throw EJobRefused(why);
}

// Returns element i of a one-dimensional array, or a shared empty value for a non-array, an array
// of other dimensions, or an i outside the bounds. Callers can chain lookups into missing parts
// and leave the refusal to the later test of the value.
const plat::Variant& ElementOf(const plat::Variant& array, int i) {
    static const plat::Variant none;
    if (!plat::VarIsArray(array) || plat::VarArrayDimCount(array) != 1 ||
        i < plat::VarArrayLowBound(array, 1) || i > plat::VarArrayHighBound(array, 1))
        return none;
    return array[i];
}

// A string is trimmed and parsed, so " 2 " gives 2. A numeric value is converted with AsInteger.
// Anything else is refused, with what naming the setting.
int IntegerOf(const plat::Variant& v, const char* what) {
    int value = 0;
    if (v.IsString() ? plat::TryStrToInt(plat::Trim(v.AsString()), value) : v.IsNumeric()) {
        if (!v.IsString()) value = v.AsInteger();
        return value;
    }
    Refuse("周期设置的"_pt + what + "不是整数!"_pt);
}

// A result of 0 from TransDateIn counts as an unreadable date.
plat::TDateTime DateOf(const std::string& yyyymmdd) {
    const plat::TDateTime date = TransDateIn(yyyymmdd);
    if (date.Value == 0) Refuse("周期设置的日期无效: "_pt + yyyymmdd);
    return date;
}

std::string DateText(plat::TDateTime date) {
    return plat::FormatDateTime("yyyymmdd", date);
}

// The time of day of the descriptor's "hh:nn".
double TimeOfDay(const plat::Variant& descriptor) {
    // Needs exactly two digits, a colon and two digits. "09:30" gives 570 / 1440 ≈ 0.396 of a day.
    const std::string text = plat::VarToStr(ElementOf(descriptor, 1));
    int hour = 0, minute = 0;
    if (text.size() != 5 || text[2] != ':' || !plat::TryStrToInt(text.substr(0, 2), hour) ||
        !plat::TryStrToInt(text.substr(3, 2), minute) || hour < 0 || hour > 23 || minute < 0 || minute > 59)
        Refuse("周期设置的运行时间无效: "_pt + text);
    return (hour * 60 + minute) / 1440.0;
}

// The run date of run `number` of a date cycle (every N days, every N weeks, monthly), counted from
// the first run date.
std::string CycleRunDate(const plat::Variant& cycle, const std::string& start, int number) {
    // Run 0 is the first date itself. Every 2 days, run 3 is the first date plus 6 days; every 1
    // week, run 3 adds 21 days.
    const std::string first = ClientScheduleDate(start, cycle);
    if (first.empty()) Refuse("周期设置无法算出首次运行日期!"_pt);
    if (number == 0) return first;
    const int kind = IntegerOf(ElementOf(cycle, 0), "循环模式");
    const plat::Variant& settings = ElementOf(cycle, 1);
    switch (kind) {
        case ckEveryDays:
            return IncDateStr(plat::Variant(first), "D", IntegerOf(settings, "天数") * number);
        case ckEveryWeeks:
            return IncDateStr(plat::Variant(first), "D",
                              7 * IntegerOf(ElementOf(settings, 0), "周数") * number);
        case ckMonthly: {
            // The month of the run, then the cycle's day (or n-th weekday) in it: the first run date
            // of the same cycle every one month, started on that month's first day.
            const int months = IntegerOf(ElementOf(settings, 1), "月数");
            // Every 2 months, run 3 starts from the first day of the month six months after the
            // first run's month.
            const std::string month =
                IncDateStr(plat::Variant(first.substr(0, 6) + "01"), "M", months * number);
            plat::Variant oneMonth = settings;
            // Element 1 is the month count in both monthly forms. Setting it to "1" keeps the
            // computed date inside the month that was started.
            oneMonth.Array().At(1) = plat::Variant(std::string("1"));
            return ClientScheduleDate(month, plat::VarArrayOf({ElementOf(cycle, 0), oneMonth}));
        }
        default:
            Refuse("周期设置的循环模式无效!"_pt);
    }
}

// Whether the range array allows run `number` on run date `date`.
bool InRange(const plat::Variant& range, int number, const std::string& date) {
    // Repetitions count runs from zero, so with "3" runs 0, 1 and 2 pass and run 3 ends the
    // schedule. An end date is checked, then compared as YYYYMMDD text, which orders the same as
    // the dates.
    switch (IntegerOf(ElementOf(range, 1), "循环范围")) {
        case crNoEnd:
            return true;
        case crRepetitions:
            return number < IntegerOf(ElementOf(range, 2), "反复次数");
        case crEndDate: {
            const std::string end = plat::VarToStr(ElementOf(range, 2));
            DateOf(end);
            return date <= end;
        }
        default:
            Refuse("周期设置的循环范围无效!"_pt);
    }
}

std::optional<ScheduledRun> RecurringRun(const JobRecord& job, const RecurringSchedule& period, int number) {
    const plat::Variant& cycle = ElementOf(period.Descriptor, 2);
    const plat::Variant& range = ElementOf(period.Descriptor, 3);
    const std::string start = plat::VarToStr(ElementOf(range, 0));
    // Checks the start date before either cycle is computed.
    DateOf(start);
    ScheduledRun run;
    run.Number = number;
    if (IntegerOf(ElementOf(cycle, 0), "循环模式") == ckEveryHours) {
        // Every X hours from the job time (the moment the job was confirmed), or from the start
        // date's midnight when that lies later.
        // The Traditional edition's every H hours and M minutes comes as the text "HHMM".
        const plat::Variant& every = ElementOf(cycle, 1);
        double hours = 0;
        if (every.IsString()) {
            const std::optional<double> hourMin = HourMinHours(every.AsString());
            if (!hourMin) Refuse("周期设置的时分间隔不是 HHMM!"_pt);
            hours = *hourMin;
        } else {
            if (!every.IsNumeric()) Refuse("周期设置的小时数不是数字!"_pt);
            hours = every.AsDouble();
        }
        if (!(hours > 0)) Refuse("周期设置的小时数必须大于 0!"_pt);
        // With 6 hours, run 4 is due one day after the later of the job time and the start date's
        // midnight. Its run date is the date part of that moment.
        const double base = std::max(job.JobTime, DateOf(start).Value);
        run.Due = base + number * hours / 24.0;
        run.RunDate = DateText(plat::TDateTime(run.Due));
    } else {
        run.RunDate = CycleRunDate(cycle, start, number);
        if (run.RunDate.empty()) Refuse("周期设置无法算出运行日期!"_pt);
        // A date cycle's due moment is its run date plus the descriptor's time of day.
        run.Due = DateOf(run.RunDate).Value + TimeOfDay(period.Descriptor);
    }
    // A run past the range gives nullopt, which ends the schedule at this number.
    if (!InRange(range, number, run.RunDate)) return std::nullopt;
    return run;
}

}  // namespace

// A job that is not recurring gets empty values; otherwise request elements 3 and 4 are taken as
// they stand.
RecurringSchedule PeriodOf(const JobRecord& job) {
    RecurringSchedule period;
    if (!IsRecurring(job)) return period;
    period.Descriptor = ElementOf(job.Request, 3);
    period.Rules = ElementOf(job.Request, 4);
    return period;
}

bool IsRecurring(const JobRecord& job) {
    // Recurring means a kind with something that upper-casing changes: "abc" is recurring, while
    // "ABC" or an empty kind is not.
    return !job.ProgramKind.empty() && job.ProgramKind != plat::UpperCase(job.ProgramKind);
}

// Negative numbers have no run. A one-time job has only run 0, due at its job time for generation
// mode 2 and at its creation time otherwise.
std::optional<ScheduledRun> ScheduledRunOf(const JobRecord& job, int number) {
    if (number < 0) return std::nullopt;
    if (IsRecurring(job)) {
        const RecurringSchedule period = PeriodOf(job);
        if (!plat::VarIsArray(period.Descriptor)) Refuse("周期作业没有周期设置!"_pt);
        return RecurringRun(job, period, number);
    }
    if (number > 0) return std::nullopt;
    ScheduledRun run;
    run.Due = job.GenerationMode == 2 ? job.JobTime : job.Created;
    run.RunDate = DateText(plat::TDateTime(run.Due));
    return run;
}

plat::Variant ConditionValuesAt(const JobRecord& job, const ScheduledRun& run) {
    const plat::Variant& values = ElementOf(job.Request, 2);
    if (!IsRecurring(job)) return values;
    const RecurringSchedule period = PeriodOf(job);
    // Builds the one-based triple of values, descriptor and rules that GetPeriodRptOption takes
    // with the run date. A result that is not an array is refused.
    plat::Variant options = plat::VarArrayCreate({1, 3});
    options[1] = values;
    options[2] = period.Descriptor;
    options[3] = period.Rules;
    plat::Variant moved = GetPeriodRptOption(options, run.RunDate);
    if (!plat::VarIsArray(moved)) Refuse("动态日期规则无法套用于运行日 "_pt + run.RunDate);
    return moved;
}

// A one-time job keeps its own batch. A recurring run counts the earlier runs on its date, walking
// back until a date differs: if run 4 shares run 5's date and run 3 does not, run 5 gets the run
// date plus "0002".
std::string RunBatchID(const JobRecord& job, const ScheduledRun& run) {
    if (!IsRecurring(job)) return job.BatchID;
    int ofDay = 1;
    for (int k = run.Number - 1; k >= 0; --k) {
        const auto earlier = ScheduledRunOf(job, k);
        if (!earlier || earlier->RunDate != run.RunDate) break;
        ++ofDay;
    }
    char text[8];
    // Taking the count modulo 10000 keeps it at four digits, which with the terminator fits the
    // buffer.
    std::snprintf(text, sizeof text, "%04d", ofDay % 10000);
    return run.RunDate + text;
}

}  // namespace suite
