// The schedule arithmetic of recurring jobs: first run dates, run-relative dates and the dynamic date
// rules applied at a run date.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/SysUtils.h"
#include "runtime/LibStrs.h"

using plat::Variant;
namespace chr = std::chrono;

namespace {

// ---- building the model ----

Variant Cycle(int kind, Variant settings) {
    // A cycle is a two-element array: the kind, then its settings.
    return plat::VarArrayOf({kind, std::move(settings)});
}
Variant Weekly(const char* weeks, int weekday) {
    // Settings are the week count as text and the weekday, 0 for Sunday to 6 for Saturday; from
    // Wednesday 20240515, Weekly("1", 0) gives 20240519.
    return Cycle(ckEveryWeeks, plat::VarArrayOf({weeks, weekday}));
}
Variant MonthlyOnDay(const char* months, const char* day) {
    // Settings are the mcOnDay marker, the month step and the day of the month, both as text.
    return Cycle(ckMonthly, plat::VarArrayOf({mcOnDay, months, day}));
}
Variant MonthlyOnWeekday(const char* months, int ordinal, int weekday) {
    // The ordinal runs from 0 for the first to 3 for the fourth; 4 means the last such weekday of
    // the month.
    return Cycle(ckMonthly, plat::VarArrayOf({mcOnWeekday, months, ordinal, weekday}));
}

// Puts kRuleFieldSep between the fields, with none before the first.
std::string Entry(const std::vector<std::string>& fields) {
    std::string text;
    for (const std::string& field : fields)
        text += (text.empty() ? "" : std::string(1, kRuleFieldSep)) + field;
    return text;
}

Variant Rules(const std::vector<std::string>& entries) {
    // Brace initialisation with one int picks the initializer-list constructor, so this is one
    // Variant holding the count, not that many empty ones; the entries follow it.
    std::vector<Variant> items{static_cast<int>(entries.size())};
    for (const std::string& entry : entries)
        items.emplace_back(entry);
    return plat::VarArrayOf(items);
}

Variant RangeValue(const char* begin, const char* end) {
    // Three elements: \x04, the begin and the end; the rules keep the first element and rewrite
    // the other two.
    return plat::VarArrayOf({"\x04", begin, end});
}

// One-based condition values: 1 a date range, 2 a date, 3 a year-month, 4 a text.
Variant SampleValues() {
    // Bounds 1 to 4: GetPeriodRptOption reads values one-based, and a zero-based options array
    // makes it fail.
    Variant values = plat::VarArrayCreate({1, 4});
    values[1] = RangeValue("20240101", "20240131");
    values[2] = "20240301";
    values[3] = "202403";
    values[4] = "other";
    return values;
}

Variant Options(const Variant& values, const Variant& rules) {
    // Also one-based: 1 the values, 2 a fixed schedule entry, 3 the rules. The run date is passed
    // to GetPeriodRptOption separately.
    Variant options = plat::VarArrayCreate({1, 3});
    options[1] = values;
    options[2] = plat::VarArrayOf({"Y", "08:05", Cycle(ckEveryDays, "1"), plat::VarArrayOf({"20240515", 0})});
    options[3] = rules;
    return options;
}

// ---- first run dates ----

TEST(ClientScheduleDate, FirstRunOfEachCycleKind) {
    // 15 May 2024 is a Wednesday; 15 February 2024 lies in a leap year.
    const struct {
        const char* what;
        const char* start;
        Variant cycle;
        const char* first;
    } cases[] = {
        {"every 3 days", "20240515", Cycle(ckEveryDays, "3"), "20240515"},
        {"1 week on Monday", "20240515", Weekly("1", 1), "20240520"},
        {"1 week on Friday", "20240515", Weekly("1", 5), "20240517"},
        {"2 weeks on Friday", "20240515", Weekly("2", 5), "20240524"},
        {"1 week on Wednesday", "20240515", Weekly("1", 3), "20240515"},
        {"1 week on Sunday", "20240515", Weekly("1", 0), "20240519"},
        {"3 weeks on Tuesday", "20240515", Weekly("3", 2), "20240604"},
        {"monthly on day 31", "20240215", MonthlyOnDay("1", "31"), "20240229"},
        {"monthly on day 10", "20240215", MonthlyOnDay("1", "10"), "20240310"},
        {"monthly on day 15", "20240215", MonthlyOnDay("1", "15"), "20240215"},
        {"2-monthly on day 10", "20240215", MonthlyOnDay("2", "10"), "20240410"},
        {"monthly on day 31 from the 31st", "20240131", MonthlyOnDay("1", "31"), "20240131"},
        {"monthly on day 31 into a 30-day month", "20240401", MonthlyOnDay("1", "31"), "20240430"},
        {"second Monday", "20240515", MonthlyOnWeekday("1", 1, 1), "20240610"},
        {"last Friday", "20240515", MonthlyOnWeekday("1", 4, 5), "20240531"},
        {"first Sunday", "20240515", MonthlyOnWeekday("1", 0, 0), "20240602"},
        {"fourth Saturday", "20240515", MonthlyOnWeekday("1", 3, 6), "20240525"},
        {"third Wednesday on the start", "20240515", MonthlyOnWeekday("1", 2, 3), "20240515"},
        {"2-monthly first Sunday", "20240515", MonthlyOnWeekday("2", 0, 0), "20240602"},
        {"2-monthly second Monday", "20240515", MonthlyOnWeekday("2", 1, 1), "20240610"},
        {"second Monday the day after it", "20240611", MonthlyOnWeekday("1", 1, 1), "20240708"},
        {"every X hours", "20240515", Cycle(ckEveryHours, 1.5), ""},
    };
    // Weekly cycles take the first matching weekday on or after the start, then weeks minus one
    // more weeks (2 weeks on Friday: the 17th, then the 24th). Monthly days count in the start
    // month unless already past, plus months minus one, clamped to the month's end (day 31 from
    // 20240215 gives 20240229). Hourly cycles have no date.
    for (const auto& c : cases)
        EXPECT_EQ(ClientScheduleDate(c.start, c.cycle), c.first) << c.what;
}

TEST(ClientScheduleDate, NoFirstRunForAnInvalidStartOrCycle) {
    const struct {
        const char* what;
        const char* start;
        Variant cycle;
    } cases[] = {
        {"no cycle chosen", "20240515", plat::VarArrayOf({Variant(), Variant()})},
        {"unassigned", "20240515", Variant()},
        {"no array", "20240515", Variant("0")},
        {"unknown kind", "20240515", Cycle(9, "1")},
        {"kind as text", "20240515", plat::VarArrayOf({"x", "1"})},
        {"weekly settings no array", "20240515", Cycle(ckEveryWeeks, "1")},
        {"weekday 7", "20240515", Weekly("1", 7)},
        {"weeks no number", "20240515", Weekly("abc", 1)},
        {"zero weeks", "20240515", Weekly("0", 1)},
        {"monthly variant 2", "20240515", Cycle(ckMonthly, plat::VarArrayOf({2, "1", "1"}))},
        {"zero months", "20240515", MonthlyOnDay("0", "10")},
        {"day 0", "20240515", MonthlyOnDay("1", "0")},
        {"ordinal 5", "20240515", MonthlyOnWeekday("1", 5, 1)},
        {"settings too short", "20240515", Cycle(ckMonthly, plat::VarArrayOf({mcOnWeekday, "1"}))},
        {"invalid start", "20240230", Cycle(ckEveryDays, "1")},
        {"empty start", "", Weekly("1", 1)},
        {"beyond the calendar", "99991231", Weekly("2", 1)},
        {"months beyond the calendar", "99991215", MonthlyOnDay("1", "10")},
    };
    // Each bad shape, value or start gives empty text: weekday 7, zero steps, day 0, ordinal 5,
    // monthly variant 2, an impossible start, and runs that would pass 99991231.
    for (const auto& c : cases)
        EXPECT_EQ(ClientScheduleDate(c.start, c.cycle), "") << c.what;
}

// ---- first run dates against the standard library's calendar ----

std::string Text(chr::sys_days day) {
    // Formats a day as the YYYYMMDD text that ClientScheduleDate reads and returns.
    const chr::year_month_day ymd{day};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02u%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return buf;
}

// The start days of the sweeps: every fifth day of three years.
std::vector<chr::sys_days> StartDays() {
    // Every fifth day of three years; five is not a multiple of seven, so the starts fall on every
    // weekday.
    std::vector<chr::sys_days> days;
    for (auto day = chr::sys_days{chr::year{2023} / 1 / 1}; day < chr::sys_days{chr::year{2026} / 1 / 1};
         day += chr::days{5}) {
        days.push_back(day);
    }
    return days;
}

TEST(ClientScheduleDate, WeeklyRunsMatchTheCalendar) {
    // Failures are counted, and only the first ten are reported, so a wrong rule does not flood
    // the output.
    int failures = 0;
    for (const chr::sys_days start : StartDays()) {
        for (unsigned weekday = 0; weekday < 7; ++weekday) {
            for (int weeks = 1; weeks <= 3; ++weeks) {
                // The first such weekday on or after the start, then weeks - 1 weeks on.
                const chr::sys_days first =
                    start + (chr::weekday{weekday} - chr::weekday{start}) + chr::weeks{weeks - 1};
                const std::string got = ClientScheduleDate(
                    Text(start), Weekly(std::to_string(weeks).c_str(), static_cast<int>(weekday)));
                if (got != Text(first) && ++failures <= 10) {
                    ADD_FAILURE() << Text(start) << " every " << weeks << " weeks on " << weekday << ": "
                                  << got;
                }
            }
        }
    }
}

TEST(ClientScheduleDate, MonthlyRunsMatchTheCalendar) {
    int failures = 0;
    auto check = [&](const std::string& got, chr::sys_days expected, const std::string& what) {
        if (got != Text(expected) && ++failures <= 10)
            ADD_FAILURE() << what << ": " << got << " not " << Text(expected);
    };
    for (const chr::sys_days start : StartDays()) {
        const chr::year_month_day s{start};
        const chr::year_month month{s.year(), s.month()};
        for (int months = 1; months <= 2; ++months) {
            const std::string every = std::to_string(months);
            for (unsigned day = 1; day <= 31; day += 3) {
                // If the day is on or after the start day it still counts in the start month, so
                // the target is months minus one ahead; otherwise it is months ahead. From the
                // 15th, day 10 every 2 months lands two months on.
                const chr::year_month target =
                    month + chr::months{chr::day{day} >= s.day() ? months - 1 : months};
                // Days past the end of the target month are clamped to its last day.
                const chr::year_month_day_last last{target / chr::last};
                const chr::sys_days expected{chr::day{day} <= last.day() ? target / chr::day{day}
                                                                         : chr::year_month_day{last}};
                check(
                    ClientScheduleDate(Text(start), MonthlyOnDay(every.c_str(), std::to_string(day).c_str())),
                    expected, Text(start) + " day " + std::to_string(day));
            }
            for (int ordinal = 0; ordinal <= 4; ++ordinal) {
                for (unsigned weekday = 0; weekday < 7; ++weekday) {
                    auto nth = [&](chr::year_month ym) {
                        // Ordinal 4 is the last such weekday; ordinals 0 to 3 map to chrono's
                        // one-based indexes 1 to 4.
                        if (ordinal == 4) return chr::sys_days{ym / chr::weekday_last{chr::weekday{weekday}}};
                        return chr::sys_days{ym / chr::weekday_indexed{chr::weekday{weekday},
                                                                       static_cast<unsigned>(ordinal + 1)}};
                    };
                    // The occurrence months minus one ahead counts unless it lies before the
                    // start. Then one more month is taken: every month from 20240515, the second
                    // Monday 20240513 is passed, giving 20240610.
                    chr::sys_days expected = nth(month + chr::months{months - 1});
                    if (expected < start) expected = nth(month + chr::months{months});
                    check(ClientScheduleDate(Text(start), MonthlyOnWeekday(every.c_str(), ordinal,
                                                                           static_cast<int>(weekday))),
                          expected,
                          Text(start) + " ordinal " + std::to_string(ordinal) + " weekday " +
                              std::to_string(weekday));
                }
            }
        }
    }
}

// ---- relative dates ----

TEST(UpdateDate, MovesByWeeksOrMonthsThenByDaysOrToAnEnd) {
    const struct {
        const char *base, *count, *unit, *mode, *days, *result;
    } cases[] = {
        {"20240515", "1", "1", "2", "0", "20240630"},   // 1 month, last day
        {"20240515", "-1", "0", "1", "0", "20240505"},  // -1 week, Sunday
        {"20240515", "0", "0", "0", "-1", "20240514"},  // add -1 day
        {"202405", "-1", "0", "0", "0", "202404"},      // a year-month
        {"202401", "-1", "1", "2", "9", "202312"},      // unit, mode and days do not matter for it
        {"20240131", "1", "1", "0", "0", "20240229"},
        {"20240515", "1", "1", "1", "0", "20240601"},  // 1 month, first day
        {"20240515", "1", "1", "0", "3", "20240618"},
        {"20240515", "-3", "1", "2", "0", "20240229"},
        {"20240515", "2", "0", "0", "1", "20240530"},
        {"20240515", "0", "0", "2", "0", "20240518"},  // Saturday of the week
        {"20240515", "0", "0", "5", "0", "20240518"},  // any other mode: Saturday
        {"20240515", "1", "x", "2", "0", "20240525"},  // a unit other than months counts weeks
        {"", "1", "1", "2", "0", ""},                  // no run date (every X hours)
        {"", "0", "0", "0", "5", ""},
        {"2024051x", "1", "1", "0", "0", ""},
        {"20241301", "1", "1", "1", "0", ""},
        {"20241301", "1", "0", "1", "0", ""},
        {"20241301", "1", "0", "0", "0", ""},
        {"99991231", "1", "0", "0", "0", ""},
        {"20240515", "2147483647", "0", "0", "2147483647", ""},
    };
    // Unit "1" moves by months, and any other unit by weeks. Mode 1 then takes the first day (of
    // the month, or the week's Sunday) and mode 2 the last (month end or Saturday). Days are added
    // last. 20240515 plus 1 month, last day, gives 20240630. A year-month base moves by months
    // only.
    for (const auto& c : cases) {
        // An empty or unreadable base, an impossible date or a result past the calendar still
        // succeeds, with empty text.
        const auto moved = TryUpdateDate(c.base, c.count, c.unit, c.mode, c.days);
        ASSERT_TRUE(moved.has_value())
            << c.base << " " << c.count << " " << c.unit << " " << c.mode << " " << c.days;
        EXPECT_EQ(*moved, c.result) << c.base << " " << c.count << " " << c.unit << " " << c.mode << " "
                                    << c.days;
        // UpdateDate gives the same text whenever TryUpdateDate succeeds.
        EXPECT_EQ(UpdateDate(c.base, c.count, c.unit, c.mode, c.days), c.result);
    }
}

TEST(UpdateDate, ARuleThatCannotBeAppliedIsAFailure) {
    const struct {
        const char *base, *count, *unit, *mode, *days;
    } cases[] = {
        {"20240515", "x", "1", "0", "0"}, {"20240515", "1", "1", "abc", "0"},
        {"20240515", "1", "0", "0", ""},  {"20240515", "1.5", "0", "0", "0"},
        {"202405", "", "1", "0", "0"},    {"20241301", "1", "1", "2", "0"},  // the last day of no month
        {"", "1", "1", "2", "x"},
    };
    for (const auto& c : cases) {
        // Failure comes from a count, mode or days that is not a whole number, even with an empty
        // base, or from the last day of an impossible month; UpdateDate then returns empty text.
        EXPECT_FALSE(TryUpdateDate(c.base, c.count, c.unit, c.mode, c.days).has_value())
            << c.base << " " << c.count << " " << c.mode << " " << c.days;
        EXPECT_EQ(UpdateDate(c.base, c.count, c.unit, c.mode, c.days), "");
    }
}

// ---- rules applied at a run date ----

TEST(GetPeriodRptOption, WithoutRulesTheValuesComeBackUnchanged) {
    const Variant values = SampleValues();
    // Rules({}) holds only the count 0, and the values come through one-based, the range included.
    const Variant result = GetPeriodRptOption(Options(values, Rules({})), "20240515");
    ASSERT_TRUE(result.IsArray());
    EXPECT_EQ(result.Array().LowBound(1), 1);
    EXPECT_EQ(result[1][1], Variant("20240101"));
    EXPECT_EQ(result[2], Variant("20240301"));
    EXPECT_EQ(result[4], Variant("other"));
}

TEST(GetPeriodRptOption, MovesEachMarkedDateFromTheRunDate) {
    // A kind-1 entry holds a name, a Y/N flag, count, unit, mode, days, D or M, and the position.
    // A kind-0 range entry holds flag, count, unit, mode and days once for the begin and once for
    // the end. Moves start from the run date, not from the stored value.
    const Variant rules = Rules({
        // range: begin = the run date itself, end = last day of the next month
        Entry({"0", "sp01", "Y", "0", "0", "0", "0", "Y", "1", "1", "2", "0", "D", "1"}),
        // date: Sunday of the previous week
        Entry({"1", "ed02", "Y", "-1", "0", "1", "0", "D", "2"}),
        // year-month: the month before
        Entry({"1", "sp03", "Y", "-1", "1", "0", "0", "M", "3"}),
        // not moved
        Entry({"1", "ed04", "N", "5", "0", "0", "0", "D", "4"}),
    });
    const Variant values = SampleValues();
    const Variant options = Options(values, rules);
    const Variant result = GetPeriodRptOption(options, "20240515");
    ASSERT_TRUE(result.IsArray());
    EXPECT_EQ(result[1][0], Variant("\x04"));
    EXPECT_EQ(result[1][1], Variant("20240515"));
    EXPECT_EQ(result[1][2], Variant("20240630"));
    EXPECT_EQ(result[2], Variant("20240505"));
    // M gives a year-month: one month before the run date is 202404.
    EXPECT_EQ(result[3], Variant("202404"));
    EXPECT_EQ(result[4], Variant("other"));
    // The caller's values are left alone.
    EXPECT_EQ(options[1][1][1], Variant("20240101"));
    EXPECT_EQ(options[1][2], Variant("20240301"));
}

TEST(GetPeriodRptOption, AMarkedRuleWithoutMovesTakesTheRunDateOrItsMonth) {
    const Variant rules = Rules({
        Entry({"1", "ed02", "Y", "0", "1", "0", "0", "D", "2"}),
        Entry({"0", "sp01", "N", "0", "0", "0", "0", "Y", "0", "1", "0", "0", "M", "1"}),
    });
    // A Y flag with no move takes the run date as it is, and the M range end becomes the run
    // date's month; the N begin keeps its value.
    const Variant result = GetPeriodRptOption(Options(SampleValues(), rules), "20240515");
    ASSERT_TRUE(result.IsArray());
    EXPECT_EQ(result[2], Variant("20240515"));
    EXPECT_EQ(result[1][1], Variant("20240101"));  // begin not moved
    EXPECT_EQ(result[1][2], Variant("202405"));
}

TEST(GetPeriodRptOption, TheFirstAppendedPositionCounts) {
    // A second position after the first is ignored; value 4 stays.
    const Variant rules = Rules({Entry({"1", "ed02", "Y", "0", "0", "0", "0", "D", "2", "4"})});
    const Variant result = GetPeriodRptOption(Options(SampleValues(), rules), "20240515");
    ASSERT_TRUE(result.IsArray());
    EXPECT_EQ(result[2], Variant("20240515"));
    EXPECT_EQ(result[4], Variant("other"));
}

TEST(GetPeriodRptOption, WithoutARunDateMarkedValuesBecomeEmpty) {
    const Variant rules = Rules({
        Entry({"1", "ed02", "Y", "0", "0", "0", "0", "D", "2"}),
        Entry({"1", "sp03", "Y", "2", "1", "0", "0", "M", "3"}),
        Entry({"0", "sp01", "Y", "1", "0", "0", "3", "N", "0", "0", "0", "0", "D", "1"}),
    });
    // With no run date, marked values become empty even when moves are given; the unmarked range
    // end keeps its date.
    const Variant result = GetPeriodRptOption(Options(SampleValues(), rules), "");
    ASSERT_TRUE(result.IsArray());
    EXPECT_EQ(result[2], Variant(""));
    EXPECT_EQ(result[3], Variant(""));
    EXPECT_EQ(result[1][1], Variant(""));
    EXPECT_EQ(result[1][2], Variant("20240131"));
}

TEST(GetPeriodRptOption, AnyRuleThatCannotBeAppliedEmptiesTheResult) {
    const struct {
        const char* what;
        Variant options;
        const char* runDate;
    } cases[] = {
        {"no position", Options(SampleValues(), Rules({Entry({"1", "ed02", "Y", "1", "0", "0", "0", "D"})})),
         "20240515"},
        {"position beyond the values",
         Options(SampleValues(), Rules({Entry({"1", "ed02", "Y", "1", "0", "0", "0", "D", "9"})})),
         "20240515"},
        {"position no number",
         Options(SampleValues(), Rules({Entry({"1", "ed02", "N", "1", "0", "0", "0", "D", "x"})})),
         "20240515"},
        {"count no number",
         Options(SampleValues(), Rules({Entry({"1", "ed02", "Y", "z", "0", "0", "0", "D", "2"})})),
         "20240515"},
        {"last day of no date",
         Options(SampleValues(), Rules({Entry({"1", "ed02", "Y", "1", "1", "2", "0", "D", "2"})})),
         "20241301"},
        {"range rule on a plain value",
         Options(SampleValues(),
                 Rules({Entry({"0", "ed02", "Y", "1", "0", "0", "0", "N", "0", "0", "0", "0", "D", "2"})})),
         "20240515"},
        {"more rules counted than given",
         Options(SampleValues(),
                 plat::VarArrayOf({2, Entry({"1", "ed04", "N", "0", "0", "0", "0", "D", "4"})})),
         "20240515"},
        {"rule count no number", Options(SampleValues(), plat::VarArrayOf({"x"})), "20240515"},
        {"rules no array", Options(SampleValues(), Variant("x")), "20240515"},
        {"options no array", Variant("x"), "20240515"},
        {"options zero-based", plat::VarArrayOf({SampleValues(), Variant(), Rules({})}), "20240515"},
    };
    // Any bad rule turns the whole result into an empty string instead of an array. This includes
    // a missing, out-of-range or non-numeric position (even on an unmarked rule), a non-numeric
    // count or rule count, and a last day asked of an impossible run date. Also a range rule on a
    // plain value, fewer entries than counted, and non-array or zero-based options.
    for (const auto& c : cases) {
        const Variant result = GetPeriodRptOption(c.options, c.runDate);
        EXPECT_EQ(result.Type(), plat::varString) << c.what;
        EXPECT_EQ(plat::VarToStr(result), "") << c.what;
    }
}

}  // namespace
