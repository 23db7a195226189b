// LibStrs: dates in the suite's display orders and stored texts, and their arithmetic.
#include <algorithm>
#include <cmath>

#include "platform/SysUtils.h"
#include "runtime/CalendarDate.h"
#include "runtime/LibStrs.h"

namespace {

constexpr int kYearMonthDay = 1;
constexpr int kMonthDayYear = 2;
constexpr int kDayMonthYear = 3;
constexpr int kRocYear2 = 4;
constexpr int kRocYear3 = 5;
// Republic-of-China years are the calendar year minus this offset, so 2024 becomes 113.
constexpr int kRocYearOffset = 1911;

// The calendar day of a date that is given: nullopt for the zero date and dates outside the calendar.
std::optional<calendar::Ymd> GivenDate(plat::TDateTime date) {
    // Any value whose whole part is 0 counts as the zero date, including a bare time such as 0.5;
    // non-finite values go on to Decode.
    if (std::isfinite(date.Value) && std::trunc(date.Value) == 0) return std::nullopt;
    return calendar::Decode(date);
}

// Only the first character of sep is used; an empty sep puts nothing between the parts.
std::string FirstChar(const std::string& sep) {
    return sep.substr(0, 1);
}

}  // namespace

std::string DateToString(plat::TDateTime date, int kind, const std::string& sep) {
    using calendar::Pad;
    const auto ymd = GivenDate(date);
    if (!ymd) return {};
    const std::string s = FirstChar(sep);
    const int roc = ymd->Year - kRocYearOffset;
    switch (kind) {
        case kYearMonthDay:
            return Pad(ymd->Year, 4) + s + Pad(ymd->Month, 2) + s + Pad(ymd->Day, 2);
        case kMonthDayYear:
            return Pad(ymd->Month, 2) + s + Pad(ymd->Day, 2) + s + Pad(ymd->Year, 4);
        case kDayMonthYear:
            return Pad(ymd->Day, 2) + s + Pad(ymd->Month, 2) + s + Pad(ymd->Year, 4);
        case kRocYear2:
            return Pad(roc, 2) + s + Pad(ymd->Month, 2) + s + Pad(ymd->Day, 2);
        case kRocYear3:
            return Pad(roc, 3) + s + Pad(ymd->Month, 2) + s + Pad(ymd->Day, 2);
        default:
            return {};
    }
}

std::string MonthToString(plat::TDateTime date, int kind, const std::string& sep) {
    using calendar::Pad;
    const auto ymd = GivenDate(date);
    if (!ymd) return {};
    const std::string s = FirstChar(sep);
    switch (kind) {
        case kYearMonthDay:
            return Pad(ymd->Year, 4) + s + Pad(ymd->Month, 2);
        case kMonthDayYear:
        case kDayMonthYear:
            // Month-day-year and day-month-year both give month, then year.
            return Pad(ymd->Month, 2) + s + Pad(ymd->Year, 4);
        case kRocYear2:
            return Pad(ymd->Year - kRocYearOffset, 2) + s + Pad(ymd->Month, 2);
        case kRocYear3:
            return Pad(ymd->Year - kRocYearOffset, 3) + s + Pad(ymd->Month, 2);
        default:
            return {};
    }
}

plat::TDateTime StringToDate(const std::string& s, int kind, const std::string& sep) {
    const plat::TDateTime none;
    if (plat::Trim(s).empty()) return none;
    std::string rest = s;
    std::int64_t part[3];
    for (auto& p : part) {
        // Each part is cut at sep and trimmed. A missing, non-numeric, zero or negative part gives
        // -1 or less, so the date is refused; text after the third part is ignored.
        p = plat::StrToIntDef(plat::Trim(CutToken(rest, sep)), -1);
        if (p <= 0) return none;
    }
    std::int64_t year, month, day;
    switch (kind) {
        case kYearMonthDay:
            year = part[0], month = part[1], day = part[2];
            break;
        case kMonthDayYear:
            year = part[2], month = part[0], day = part[1];
            break;
        case kDayMonthYear:
            year = part[2], month = part[1], day = part[0];
            break;
        case kRocYear2:
        case kRocYear3:
            year = part[0] + kRocYearOffset, month = part[1], day = part[2];
            break;
        default:
            return none;
    }
    // The day is counted from the first of the month, so a day beyond the month's end rolls on.
    const auto first = calendar::Encode(year, month, 1);
    if (!first) return none;
    // For example, 2024/02/30 in kind 1 is February 1 plus 29 days, which is 2024-03-01.
    return calendar::AddDays(*first, day - 1).value_or(none);
}

plat::TDateTime TransDateIn(const std::string& s) {
    return calendar::FromText(s).value_or(plat::TDateTime());
}

bool CheckDate(const std::string& s) {
    if (s.empty()) return true;
    // Comparing text against the limits is only a first filter; FromText then checks that the text
    // is a real date of eight digits.
    if (s < "17530101" || s > "99991231") return false;
    return calendar::FromText(s).has_value();
}

std::string IncDateStr(const plat::Variant& v, const std::string& unit, int n) {
    plat::TDateTime base;
    if (v.IsString()) {
        base = TransDateIn(plat::VarToStr(v));
    } else if (v.IsDate()) {
        base = v.AsDateTime();
    } else {
        return {};
    }
    const auto ymd = GivenDate(base);
    if (!ymd) return {};
    const std::string u = plat::UpperCase(unit);
    if (u == "M") {
        // Months counted from the year 0; the day moves down until it exists in the new month.
        const std::int64_t total = std::int64_t{ymd->Year} * 12 + ymd->Month + n;
        // For example, 2024-01-31 plus one month gives total 24290 and year 24289 / 12 = 2024. The
        // month is 24289 % 12 + 1 = 2, and the day is cut to 29, giving "20240229".
        const std::int64_t year = (total - 1) / 12;
        const std::int64_t month = (total - 1) % 12 + 1;
        // A non-positive total is refused here, because its division would round toward zero and
        // give a wrong year.
        if (total < 1 || year < 1 || year > 9999) return {};
        const int day = std::min(ymd->Day, DaysOfMonth(static_cast<int>(year), static_cast<int>(month)));
        return calendar::ToText(calendar::Encode(year, month, day));
    }
    if (u == "D") return calendar::ToText(calendar::AddDays(base, n));
    return {};
}

int DaysOfMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    // Gregorian leap years: divisible by 4 but not by 100, unless divisible by 400.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

std::string NextWeekDayDate(const std::string& date, int count, const std::string& anchor) {
    const plat::TDateTime base = TransDateIn(date);
    if (!GivenDate(base)) return {};
    const auto moved = calendar::AddDays(base, std::int64_t{count} * 7);
    if (!moved) return {};
    const int weekday = calendar::Weekday(*moved);
    // With weekdays counted 1 Sunday to 7 Saturday, a Wednesday (4) moves back 3 days to Sunday
    // for anchor "1", otherwise forward 3 days to Saturday.
    return calendar::ToText(calendar::AddDays(*moved, anchor == "1" ? 1 - weekday : 7 - weekday));
}
