// Calendar days for the date helpers of LibStrs.
#include "runtime/CalendarDate.h"

#include <cmath>

#include "platform/SysUtils.h"

namespace calendar {
namespace {

// The first and the last day of the calendar as date-times (0001-01-01 and 9999-12-31).
constexpr double kFirstDay = -693593.0;
// Together with kFirstDay this bounds DayPart, and kLastDay - kFirstDay is the span AddDays checks
// days against.
constexpr double kLastDay = 2958465.0;

// NaN and infinities are rejected before truncation. trunc rounds toward zero, so -1.25 gives day
// -1, not -2.
std::optional<double> DayPart(plat::TDateTime date) {
    if (!std::isfinite(date.Value)) return std::nullopt;
    const double day = std::trunc(date.Value);
    if (day < kFirstDay || day > kLastDay) return std::nullopt;
    return day;
}

}  // namespace

std::optional<Ymd> Decode(plat::TDateTime date) {
    const auto day = DayPart(date);
    if (!day) return std::nullopt;
    Ymd ymd;
    plat::DecodeDate(plat::TDateTime(*day), ymd.Year, ymd.Month, ymd.Day);
    // A zero year from DecodeDate gives nullopt instead of a Ymd.
    if (ymd.Year == 0) return std::nullopt;
    return ymd;
}

std::optional<plat::TDateTime> Encode(std::int64_t year, std::int64_t month, std::int64_t day) {
    // The range checks run on the 64-bit values before the casts to int, so a huge month cannot
    // wrap into 1 to 12. TryEncodeDate then rejects a day the month lacks, such as the 30th of
    // February.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    plat::TDateTime date;
    if (!plat::TryEncodeDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day), date)) {
        return std::nullopt;
    }
    return date;
}

std::optional<plat::TDateTime> AddDays(plat::TDateTime date, std::int64_t days) {
    const auto day = DayPart(date);
    // Limiting days to the span before the addition keeps the conversion to double exact; a larger
    // move could never land inside the calendar anyway.
    constexpr std::int64_t kSpan = static_cast<std::int64_t>(kLastDay - kFirstDay);
    if (!day || days < -kSpan || days > kSpan) return std::nullopt;
    const double moved = *day + static_cast<double>(days);
    // The time of day is dropped before moving: 10.75 moved by 2 gives 12.0.
    if (moved < kFirstDay || moved > kLastDay) return std::nullopt;
    return plat::TDateTime(moved);
}

int Weekday(plat::TDateTime date) {
    return plat::DayOfWeek(date);
}

std::optional<plat::TDateTime> FromText(const std::string& text) {
    // Exactly eight ASCII digits are required. Signs and spaces, which stoll would accept, are
    // rejected, so the stoll calls below cannot throw.
    if (text.size() != 8 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const auto number = [&](size_t from, size_t count) { return std::stoll(text.substr(from, count)); };
    // The text is split 4+2+2 into year, month and day, and Encode rejects a month of 13 or a day
    // of 00.
    return Encode(number(0, 4), number(4, 2), number(6, 2));
}

std::string ToText(std::optional<plat::TDateTime> date) {
    if (!date) return {};
    const auto ymd = Decode(*date);
    if (!ymd) return {};
    return Pad(ymd->Year, 4) + Pad(ymd->Month, 2) + Pad(ymd->Day, 2);
}

std::string Pad(std::int64_t value, int width) {
    // The magnitude is negated as unsigned, so the smallest int64 is turned positive without
    // overflow.
    const std::string digits = std::to_string(value < 0 ? -static_cast<std::uint64_t>(value) : value);
    // Zeros pad the digits, never the sign, and nothing is cut: Pad(-5, 3) gives "-005" and
    // Pad(12345, 4) gives "12345".
    const std::string zeros(digits.size() < static_cast<size_t>(width) ? width - digits.size() : 0, '0');
    return (value < 0 ? "-" : "") + zeros + digits;
}

}  // namespace calendar
