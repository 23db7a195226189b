// The date helpers of LibStrs: display orders, stored texts and month and day arithmetic, checked by
// tables of cases and against the standard library's calendar.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "platform/SysUtils.h"
#include "runtime/LibStrs.h"

using plat::TDateTime;
using plat::Variant;
namespace chr = std::chrono;

namespace {

// ---- the independent calendar ----

constexpr chr::sys_days kEpoch = chr::sys_days{chr::year{1899} / 12 / 30};
// Serial counts days from kEpoch, so kEpoch is serial 0, the value the functions under test treat
// as no date. kFirstDay and kLastDay bound the calendar those functions accept.
constexpr chr::sys_days kFirstDay = chr::sys_days{chr::year{1} / 1 / 1};
constexpr chr::sys_days kLastDay = chr::sys_days{chr::year{9999} / 12 / 31};

// Whole days only: the day before kEpoch gives -1.0 and the day after gives 1.0.
TDateTime Serial(chr::sys_days day) {
    return TDateTime(static_cast<double>((day - kEpoch).count()));
}

chr::year_month_day Ymd(chr::sys_days day) {
    return chr::year_month_day{day};
}

// Zero-pads to at least width digits; a wider value is printed in full, and 16 bytes hold any int.
std::string Digits(int value, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, value);
    return buf;
}

// The chrono year, month and day types need these casts to become ints.
int Year(chr::sys_days day) {
    return static_cast<int>(Ymd(day).year());
}
int Month(chr::sys_days day) {
    return static_cast<int>(static_cast<unsigned>(Ymd(day).month()));
}
int Day(chr::sys_days day) {
    return static_cast<int>(static_cast<unsigned>(Ymd(day).day()));
}

// "yyyymmdd"; empty outside the years 1 to 9999.
std::string Text(chr::sys_days day) {
    // Days outside the calendar give the same empty text the functions under test return there, so
    // expected and actual compare directly.
    if (day < kFirstDay || day > kLastDay) return {};
    return Digits(Year(day), 4) + Digits(Month(day), 2) + Digits(Day(day), 2);
}

// day moved by months, the day of month moving down to the last day of a shorter month.
std::string MonthsLater(chr::sys_days day, int months) {
    // Adding months to a year_month carries into the year, so month 12 plus 1 is month 1 of the
    // next year; negative counts borrow the same way.
    const chr::year_month target = chr::year_month{Ymd(day).year(), Ymd(day).month()} + chr::months{months};
    // A target outside years 1 to 9999 gives empty text.
    if (target.year() < chr::year{1} || target.year() > chr::year{9999}) return {};
    const chr::day last = chr::year_month_day_last{target / chr::last}.day();
    // The day is clamped to the target month's last day: day 31 moved into a 29-day month becomes
    // day 29.
    return Text(chr::sys_days{target / std::min(Ymd(day).day(), last)});
}

// Collects mismatches of a sweep and reports the first few.
class Sweep {
  public:
    // Works for any two types that compare with == and can be streamed. Only the first ten
    // mismatches are reported, so one broken rule does not flood the output over tens of thousands
    // of days.
    template <class A, class B>
    void Expect(const A& actual, const B& expected, const std::string& what) {
        if (actual == expected) return;
        if (++failures_ <= 10) ADD_FAILURE() << what << ": got " << actual << ", expected " << expected;
    }

  private:
    int failures_ = 0;
};

// Every day from before the zero date to well into the future.
void ForEachDay(const std::function<void(chr::sys_days)>& check) {
    // About 51,000 days from 1895 to 2035 inclusive, so the zero date and the negative serials
    // before it are covered.
    for (chr::sys_days day = chr::sys_days{chr::year{1895} / 1 / 1};
         day <= chr::sys_days{chr::year{2035} / 12 / 31}; day += chr::days{1}) {
        check(day);
    }
}

// A fixed pseudo-random sample of days of the whole calendar.
void ForSampleDays(int count, const std::function<void(chr::sys_days, std::mt19937&)>& check) {
    // A fixed seed keeps the sample, and every draw made from it, the same on each run.
    std::mt19937 random(20240515);
    // Day counts of sys_days run from the Unix epoch, so these bounds are a negative and a
    // positive count spanning years 1 to 9999.
    std::uniform_int_distribution<int> pick(kFirstDay.time_since_epoch().count(),
                                            kLastDay.time_since_epoch().count());
    for (int i = 0; i < count; ++i)
        check(chr::sys_days{chr::days{pick(random)}}, random);
}

// ---- against the calendar ----

TEST(DatesCalendar, StoredTextsAndDisplayOrdersMatchTheCalendar) {
    Sweep sweep;
    ForEachDay([&](chr::sys_days day) {
        const std::string text = Text(day);
        const TDateTime serial = Serial(day);
        // Every eight-digit text, the zero date included, converts to its serial.
        sweep.Expect(TransDateIn(text).Value, serial.Value, "TransDateIn " + text);
        sweep.Expect(CheckDate(text), true, "CheckDate " + text);
        if (serial.Value == 0) return;  // the zero date means "no date"
        const std::string y = Digits(Year(day), 4), m = Digits(Month(day), 2), d = Digits(Day(day), 2);
        sweep.Expect(DateToString(serial, 1, "/"), y + "/" + m + "/" + d, "kind 1 " + text);
        sweep.Expect(DateToString(serial, 2, "-"), m + "-" + d + "-" + y, "kind 2 " + text);
        sweep.Expect(DateToString(serial, 3, "."), d + "." + m + "." + y, "kind 3 " + text);
        sweep.Expect(MonthToString(serial, 1, "/"), y + "/" + m, "month kind 1 " + text);
        // Every kind written must read back to the same serial. Kinds 4 and 5 show the year minus
        // 1911, as DateToStringWritesEachKind shows.
        for (int kind = 1; kind <= 5; ++kind) {
            if (kind >= 4 && Year(day) <= 1911) continue;  // no positive Republic-of-China year
            const std::string shown = DateToString(serial, kind, "/");
            sweep.Expect(StringToDate(shown, kind, "/").Value, serial.Value, "StringToDate " + shown);
        }
    });
}

TEST(DatesCalendar, DayStepsAndWeeksMatchTheCalendar) {
    Sweep sweep;
    ForEachDay([&](chr::sys_days day) {
        const std::string text = Text(day);
        if (text == "18991230") return;  // the zero date means "no date"
        sweep.Expect(IncDateStr(text, "D", 1), Text(day + chr::days{1}), "next day of " + text);
        sweep.Expect(IncDateStr(text, "D", -1), Text(day - chr::days{1}), "day before " + text);
        const int weekday = static_cast<int>(chr::weekday{day}.c_encoding());  // 0 Sunday
        // With anchor "1" and count 0 the result is the Sunday that starts the day's week, day
        // minus weekday.
        sweep.Expect(NextWeekDayDate(text, 0, "1"), Text(day - chr::days{weekday}), "Sunday of " + text);
        // Anchor "7" gives a Saturday here, like "2" and "" in the weekday table, and count 2
        // moves two weeks on. That is 14 + 6 - weekday days, so a Wednesday (3) moves 17 days.
        sweep.Expect(NextWeekDayDate(text, 2, "7"), Text(day + chr::days{14 + 6 - weekday}),
                     "Saturday of " + text);
    });
}

TEST(DatesCalendar, MonthAndDayArithmeticMatchesTheCalendarOverTheWholeRange) {
    Sweep sweep;
    ForSampleDays(20000, [&](chr::sys_days day, std::mt19937& random) {
        const std::string text = Text(day);
        if (text == "18991230") return;
        sweep.Expect(TransDateIn(text).Value, Serial(day).Value, "TransDateIn " + text);
        // CheckDate accepts only texts from 17530101 on, though TransDateIn converts earlier ones.
        // The fixed-width digit texts order like the dates they stand for.
        sweep.Expect(CheckDate(text), text >= "17530101", "CheckDate " + text);
        // Up to 125 years either way in months and about 547 years in days, so many results leave
        // the calendar and must come back empty.
        const int months = std::uniform_int_distribution<int>(-1500, 1500)(random);
        sweep.Expect(IncDateStr(text, "M", months), MonthsLater(day, months),
                     text + " by months " + std::to_string(months));
        const int days = std::uniform_int_distribution<int>(-200000, 200000)(random);
        sweep.Expect(IncDateStr(text, "d", days), Text(day + chr::days{days}),
                     text + " by days " + std::to_string(days));
    });
}

// Months 0 and 13 bracket the real months and must give 0.
TEST(DatesCalendar, DaysOfMonthFollowsTheGregorianRules) {
    Sweep sweep;
    for (int year = 1; year <= 9999; ++year) {
        for (int month = 0; month <= 13; ++month) {
            const bool real = month >= 1 && month <= 12;
            const int expected =
                real ? static_cast<int>(static_cast<unsigned>(chr::year_month_day_last{
                           chr::year{year} / chr::month{static_cast<unsigned>(month)} / chr::last}
                                                                  .day()))
                     : 0;
            sweep.Expect(DaysOfMonth(year, month), expected, Digits(year, 4) + "-" + std::to_string(month));
        }
    }
}

// ---- tables of the edge cases ----

TDateTime D(int year, int month, int day) {
    // Builds the serial of a calendar date through the platform's EncodeDate.
    return plat::EncodeDate(year, month, day);
}

// Kinds 1 to 3 are year-first, month-first and day-first orders. Kinds 4 and 5 show the year minus
// 1911, with 5 padded to three digits: 2010 gives 99 under kind 4 and 099 under kind 5. Other
// kinds, the zero date, and serials that are not finite or fall outside the calendar all give
// empty text.
TEST(Dates, DateToStringWritesEachKind) {
    const struct {
        TDateTime date;
        int kind;
        std::string sep;
        std::string text;
    } cases[] = {
        {D(2024, 3, 5), 1, "/", "2024/03/05"},
        {D(2024, 3, 5), 2, "/", "03/05/2024"},
        {D(2024, 3, 5), 3, "/", "05/03/2024"},
        {D(2024, 3, 5), 4, "/", "113/03/05"},  // widths are minimum widths
        {D(2024, 3, 5), 5, "/", "113/03/05"},
        {D(2010, 3, 5), 4, "/", "99/03/05"},
        {D(2010, 3, 5), 5, "/", "099/03/05"},
        {D(2024, 3, 5), 1, "-/", "2024-03-05"},  // only the first character separates
        {D(2024, 3, 5), 1, "", "20240305"},
        {D(2024, 3, 5), 0, "/", ""},
        {D(2024, 3, 5), 6, "/", ""},
        {TDateTime(D(2024, 3, 5).Value + 0.75), 1, "/", "2024/03/05"},  // the time of day is dropped
        {TDateTime(0), 1, "/", ""},                                     // the zero date
        {TDateTime(1e7), 1, "/", ""},                                   // beyond the calendar
        {TDateTime(-1e7), 1, "/", ""},
        {TDateTime(std::numeric_limits<double>::quiet_NaN()), 1, "/", ""},
        {TDateTime(std::numeric_limits<double>::infinity()), 1, "/", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateToString(c.date, c.kind, c.sep), c.text) << c.date.Value << " kind " << c.kind;
    }
}

// Kinds 2 and 3 both put the month first. 5e6 days is beyond year 9999, so it gives empty text
// like an unknown kind or the zero date.
TEST(Dates, MonthToStringWritesYearAndMonth) {
    const struct {
        TDateTime date;
        int kind;
        std::string text;
    } cases[] = {
        {D(2024, 3, 5), 1, "2024/03"}, {D(2024, 3, 5), 2, "03/2024"}, {D(2024, 3, 5), 3, "03/2024"},
        {D(2024, 3, 5), 4, "113/03"},  {D(2010, 3, 5), 4, "99/03"},   {D(2010, 3, 5), 5, "099/03"},
        {D(2024, 3, 5), 7, ""},        {TDateTime(0), 1, ""},         {TDateTime(5e6), 1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MonthToString(c.date, c.kind, "/"), c.text) << c.date.Value << " " << c.kind;
}

// Days past the month's end roll on through later months: day 400 counted from January of a leap
// year is day 34 of the next year, 3 February. Months outside 1 to 12, day 0, a missing part,
// another separator, a kind outside 1 to 5 and results beyond the calendar give the zero date.
// Blanks around parts and text after the third part are ignored.
TEST(Dates, StringToDateReadsEachKindAndRollsDaysOn) {
    const struct {
        std::string text;
        int kind;
        TDateTime date;
    } cases[] = {
        {"2024/02/30", 1, D(2024, 3, 1)},  // 30 February rolls into March
        {"2023/02/29", 1, D(2023, 3, 1)},
        {"113/02/01", 5, D(2024, 2, 1)},
        {"99/12/31", 4, D(2010, 12, 31)},
        {"02/30/2024", 2, D(2024, 3, 1)},
        {"30/02/2024", 3, D(2024, 3, 1)},
        {" 2024 / 5 / 6 ", 1, D(2024, 5, 6)},
        {"2024/1/1/junk", 1, D(2024, 1, 1)},
        {"2024/1/400", 1, D(2025, 2, 3)},
        {"9999/12/40", 1, TDateTime()},  // beyond the calendar
        {"10000/1/1", 1, TDateTime()},
        {"", 1, TDateTime()},
        {"   ", 1, TDateTime()},
        {"2024/0/1", 1, TDateTime()},
        {"2024/13/1", 1, TDateTime()},
        {"2024/1/0", 1, TDateTime()},
        {"2024/-1/1", 1, TDateTime()},
        {"abc/1/1", 1, TDateTime()},
        {"2024/1", 1, TDateTime()},
        {"2024-1-1", 1, TDateTime()},  // another separator
        {"2024/1/1", 0, TDateTime()},
        {"2024/1/1", -1, TDateTime()},
        {"2024/1/1", 6, TDateTime()},
        {"2147483647/1/1", 5, TDateTime()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringToDate(c.text, c.kind, "/").Value, c.date.Value)
            << '"' << c.text << "\" kind " << c.kind;
    }
}

// TransDateIn converts any valid eight-digit text from year 1 on, but CheckDate also requires
// 17530101 or later. The empty text converts to the zero date and passes CheckDate. Wrong lengths,
// signs, blanks, letters and impossible dates give the zero date and fail.
TEST(Dates, TransDateInAndCheckDateTakeOnlyEightDigitDates) {
    const struct {
        std::string text;
        TDateTime date;
        bool valid;
    } cases[] = {
        {"20240229", D(2024, 2, 29), true},
        {"17530101", D(1753, 1, 1), true},
        {"99991231", D(9999, 12, 31), true},
        {"17521231", D(1752, 12, 31), false},  // before the first date CheckDate accepts
        {"00010101", D(1, 1, 1), false},
        {"", TDateTime(), true},
        {"20230229", TDateTime(), false},
        {"20241301", TDateTime(), false},
        {"20240100", TDateTime(), false},
        {"00000101", TDateTime(), false},
        {"2024011", TDateTime(), false},
        {"202401011", TDateTime(), false},
        {"20240101x", TDateTime(), false},
        {" 2024010", TDateTime(), false},
        {"2024-1-1", TDateTime(), false},
        {"+2024011", TDateTime(), false},
        {"abcdefgh", TDateTime(), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TransDateIn(c.text).Value, c.date.Value) << '"' << c.text << '"';
        EXPECT_EQ(CheckDate(c.text), c.valid) << '"' << c.text << '"';
    }
}

// The unit is M or D in either case; anything else gives empty text. The date may be a narrow or
// wide eight-digit string or a TDateTime, whose time of day is dropped. A number, Null, an empty
// Variant, the zero date, an invalid text, or any result or step beyond the calendar gives empty
// text.
TEST(Dates, IncDateStrMovesByMonthsOrDays) {
    const struct {
        Variant date;
        std::string unit;
        int n;
        std::string result;
    } cases[] = {
        {"20240131", "M", 1, "20240229"},  // the day moves down to the month's end
        {"20230131", "M", 1, "20230228"},
        {"20240115", "M", -1, "20231215"},
        {"20240331", "m", -1, "20240229"},
        {"20241231", "M", 12, "20251231"},
        {"20240229", "M", -12, "20230228"},
        {"20240131", "D", 30, "20240301"},
        {"20240301", "d", -1, "20240229"},
        {"20240131", "M", 0, "20240131"},
        {Variant(u"20240131"), "M", 1, "20240229"},
        {Variant(TDateTime(D(2024, 1, 31).Value + 0.5)), "D", 1, "20240201"},
        {Variant(D(2024, 1, 31)), "M", 1, "20240229"},
        {"20240131", "X", 1, ""},
        {"20240131", "", 1, ""},
        {"2024013", "M", 1, ""},
        {"20240230", "D", 1, ""},
        {"99991231", "D", 1, ""},  // beyond the calendar
        {"00010101", "D", -1, ""},
        {"99991215", "M", 1, ""},
        {"00010115", "M", -1, ""},
        {"20240115", "M", std::numeric_limits<int>::max(), ""},
        {"20240115", "D", std::numeric_limits<int>::min(), ""},
        {Variant(TDateTime(0)), "D", 1, ""},  // the zero date
        {Variant(TDateTime(1e9)), "D", 1, ""},
        {Variant(20240131), "D", 1, ""},  // a number is no date
        {Variant::Null(), "D", 1, ""},
        {Variant(), "D", 1, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IncDateStr(c.date, c.unit, c.n), c.result)
            << plat::VarToStr(c.date) << " " << c.unit << c.n;
    }
}

TEST(Dates, NextWeekDayDateGoesToTheSundayOrSaturdayOfTheWeek) {
    // 15 May 2024 is a Wednesday.
    const struct {
        std::string date;
        int count;
        std::string anchor;
        std::string result;
    } cases[] = {
        {"20240515", 0, "1", "20240512"},  {"20240515", 0, "2", "20240518"},
        {"20240515", -1, "1", "20240505"}, {"20240515", 1, "7", "20240525"},
        {"20240512", 0, "1", "20240512"},  {"20240518", 0, "2", "20240518"},
        {"20240515", 0, "", "20240518"},   {"", 0, "1", ""},
        {"20240230", 0, "1", ""},          {"99991231", 1, "1", ""},
        {"99991231", 0, "2", ""},  // that Saturday is beyond the calendar
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NextWeekDayDate(c.date, c.count, c.anchor), c.result)
            << c.date << " " << c.count << " " << c.anchor;
    }
}

}  // namespace
