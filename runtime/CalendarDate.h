// Calendar days for the date helpers of LibStrs: date-times limited to the years 1 to 9999, their
// day parts and their "yyyymmdd" texts. Nothing here raises.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Variant.h"

namespace calendar {

struct Ymd {
    int Year = 0;
    int Month = 0;
    int Day = 0;
};

// The calendar day of a date-time (its time of day dropped); nullopt outside the years 1 to 9999.
std::optional<Ymd> Decode(plat::TDateTime date);
// The date of a calendar day; nullopt when the day does not exist.
std::optional<plat::TDateTime> Encode(std::int64_t year, std::int64_t month, std::int64_t day);
// The day part of date moved by days; nullopt when either lies outside the calendar.
std::optional<plat::TDateTime> AddDays(plat::TDateTime date, std::int64_t days);
// 1 Sunday ... 7 Saturday.
int Weekday(plat::TDateTime date);
// The date of an eight-digit "yyyymmdd" text; nullopt for anything else.
std::optional<plat::TDateTime> FromText(const std::string& text);
// "yyyymmdd" of a date; empty for nullopt or a date outside the calendar.
std::string ToText(std::optional<plat::TDateTime> date);
// value as a decimal of at least width digits, a minus sign in front of a negative value.
std::string Pad(std::int64_t value, int width);

}  // namespace calendar
