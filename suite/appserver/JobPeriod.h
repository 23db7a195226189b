// The schedule of a recurring job as the application server keeps it: the period descriptor
// (element 3 of the job request) and the dynamic date rules (element 4), as the option window
// builds them. The server checks their shape before it takes the job, so that whoever runs the
// job later can compute every run date and move the date conditions without meeting a value it
// cannot read; they are stored apart from the request (tables KRVJOBPRD and KRVJOBRULE).
//
// Period descriptor, zero-based: ["Y", "HH:MM", cycle, range]
//   cycle [0, "N"]                          every N days
//         [1, ["N", weekday]]                every N weeks on a weekday (0 Sunday .. 6 Saturday)
//         [2, [0, "M", "D"]]                 every M months on day D (1..31)
//         [2, [1, "M", ordinal, weekday]]    every M months on the n-th weekday (0 first .. 4 last)
//         [3, X]                             every X hours (a number above 0)
//   range [start, 0] | [start, 1, "N"] | [start, 2, end], dates "YYYYMMDD", end not before start
// Rules, zero-based: [n, entry1 .. entryn]; an entry is a text of fields separated by code 3: a
// range condition has 13 fields, a single date 8, then the condition's position in the request's
// caption array (one-based, naming the entry's control); a later confirmation may append more.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/Variant.h"

namespace suite {

// A refused job request or status change; the message is database text for ErrorDescript.
using Exception = plat::Exception;
PLAT_DECLARE_EXCEPTION(EJobRefused, Exception);

enum class CycleKind { EveryDays = 0, EveryWeeks = 1, Monthly = 2, EveryHours = 3 };
enum class MonthMode { OnDay = 0, OnWeekday = 1 };
enum class RangeKind { NoEnd = 0, Repetitions = 1, EndDate = 2 };

struct JobCycle {
    CycleKind Kind = CycleKind::EveryDays;
    std::string Every;  // N days, weeks or months, as sent ("2")
    double Hours = 0;   // every X hours
    // Every H hours and M minutes (the Traditional edition's cycle): the text "HHMM" as sent; Hours
    // then holds H + M / 60.
    std::string HourMin;
    MonthMode Month = MonthMode::OnDay;
    std::string Day;  // monthly on a day: the day of the month, as sent
    int Ordinal = 0;  // monthly on the n-th weekday: 0 first .. 3 fourth, 4 last
    int Weekday = 0;  // every N weeks, monthly on the n-th weekday: 0 Sunday .. 6 Saturday
};

struct JobPeriod {
    std::string RunTime;  // "HH:MM"
    JobCycle Cycle;
    std::string Start;  // YYYYMMDD
    RangeKind Range = RangeKind::NoEnd;
    std::string Repetitions;         // as sent, with RangeKind::Repetitions
    std::string End;                 // YYYYMMDD, with RangeKind::EndDate
    std::vector<std::string> Rules;  // database text, fields separated by code 3, positions appended

    // The period descriptor and the rules array as the request carried them (texts as database
    // text), the form the schedule functions of the job's program take.
    plat::Variant Descriptor() const;
    plat::Variant RulesArray() const;
};

// The interval of an hours-and-minutes cycle "HHMM" in hours (2 hours 5 minutes "0205" gives
// 2.0833...); nullopt for a text of another shape, hours over 23, minutes over 59, or "0000".
std::optional<double> HourMinHours(const std::string& text);

// Reads the period descriptor and the rules of a recurring job request; captions is element 1 of
// the request (one-based [caption, control name] pairs). Raises EJobRefused with the reason for
// anything of another shape.
JobPeriod ReadJobPeriod(const plat::Variant& descriptor, const plat::Variant& rules,
                        const plat::Variant& captions);

}  // namespace suite
