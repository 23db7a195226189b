// LibStrs: the schedule arithmetic of recurring jobs (first run date, run-relative dates and the
// dynamic date rules applied at a run date).
#include <climits>

#include "platform/SysUtils.h"
#include "runtime/CalendarDate.h"
#include "runtime/LibStrs.h"

namespace {

using plat::TDateTime;
using plat::Variant;

const std::string kRuleSep(1, kRuleFieldSep);

// A text read with the strict integer conversion; nullopt when it is no integer.
std::optional<int> StrictInt(const std::string& text) {
    int value = 0;
    if (!plat::TryStrToInt(text, value)) return std::nullopt;
    return value;
}

// An integer held by a variant as a number or as integer text; nullopt for anything else.
std::optional<int> IntegerOf(const Variant& v) {
    if (v.IsString()) return StrictInt(plat::VarToStr(v));
    if (!v.IsNumeric()) return std::nullopt;
    try {
        return v.AsInteger();
    } catch (const plat::Exception&) {
        return std::nullopt;
    }
}

// Element index of a one-dimensional array; nullptr when v is no such array or has no such element.
const Variant* ElementOf(const Variant& v, int index) {
    if (plat::VarArrayDimCount(v) != 1) return nullptr;
    if (index < plat::VarArrayLowBound(v, 1) || index > plat::VarArrayHighBound(v, 1)) return nullptr;
    return &v[index];
}

std::optional<int> IntegerAt(const Variant& v, int index) {
    const Variant* element = ElementOf(v, index);
    return element ? IntegerOf(*element) : std::nullopt;
}

// A weekday box index (0 Sunday ... 6 Saturday) as a weekday number (1 ... 7).
std::optional<int> WeekdayAt(const Variant& v, int index) {
    const auto box = IntegerAt(v, index);
    if (!box || *box < 0 || *box > 6) return std::nullopt;
    return *box + 1;
}

// A repetition count of at least 1.
std::optional<int> CountAt(const Variant& v, int index) {
    const auto count = IntegerAt(v, index);
    if (!count || *count < 1) return std::nullopt;
    return count;
}

// The calendar day of a "yyyymmdd" text; nullopt for a text that is no date.
std::optional<calendar::Ymd> DayOfText(const std::string& dateText) {
    const auto date = calendar::FromText(dateText);
    return date ? calendar::Decode(*date) : std::nullopt;
}

std::optional<TDateTime> MonthStart(const std::string& dateText) {
    const auto ymd = DayOfText(dateText);
    if (!ymd) return std::nullopt;
    return calendar::Encode(ymd->Year, ymd->Month, 1);
}

std::optional<TDateTime> MonthEnd(const std::string& dateText) {
    const auto ymd = DayOfText(dateText);
    if (!ymd) return std::nullopt;
    return calendar::Encode(ymd->Year, ymd->Month, DaysOfMonth(ymd->Year, ymd->Month));
}

// Every N weeks on a weekday: weekday w of the start's week, or of the week N - 1 or N weeks later.
std::string FirstWeeklyRun(TDateTime start, const Variant& settings) {
    const auto weeks = CountAt(settings, 0);
    const auto weekday = WeekdayAt(settings, 1);
    if (!weeks || !weekday) return {};
    const int k = *weekday >= calendar::Weekday(start) ? *weeks - 1 : *weeks;
    const auto week = calendar::AddDays(start, std::int64_t{k} * 7);
    if (!week) return {};
    return calendar::ToText(calendar::AddDays(*week, *weekday - calendar::Weekday(*week)));
}

// Every M months on day D: day D of the start's month (or of the month M later when D lies before the
// start's day), or that month's last day when it has no day D.
std::string FirstMonthlyRunOnDay(const std::string& startText, const Variant& settings) {
    const auto months = CountAt(settings, 1);
    const auto day = CountAt(settings, 2);
    if (!months || !day) return {};
    const auto start = DayOfText(startText);
    if (!start) return {};
    const int startDay = start->Day;
    const std::string month = IncDateStr(startText, "M", *day >= startDay ? *months - 1 : *months);
    if (month.empty()) return {};
    const std::string candidate = month.substr(0, 6) + calendar::Pad(*day, 2);
    if (calendar::FromText(candidate)) return candidate;
    return calendar::ToText(MonthEnd(month));
}

// The ordinal-th (0 first ... 3 fourth, 4 last) weekday w of the month of monthText.
std::optional<TDateTime> NthWeekdayOfMonth(const std::string& monthText, int ordinal, int weekday) {
    if (ordinal == 4) {
        const auto last = MonthEnd(monthText);
        if (!last) return std::nullopt;
        const int back = calendar::Weekday(*last) - weekday;
        return calendar::AddDays(*last, -(back >= 0 ? back : back + 7));
    }
    const auto first = MonthStart(monthText);
    if (!first) return std::nullopt;
    const int ahead = weekday - calendar::Weekday(*first);
    return calendar::AddDays(*first, (ahead >= 0 ? ahead : ahead + 7) + 7 * ordinal);
}

// Every M months on the n-th weekday: in the month M - 1 after the start, or M after it when that
// day lies before the start.
std::string FirstMonthlyRunOnWeekday(const std::string& startText, TDateTime start, const Variant& settings) {
    const auto months = CountAt(settings, 1);
    const auto ordinal = IntegerAt(settings, 2);
    const auto weekday = WeekdayAt(settings, 3);
    if (!months || !ordinal || *ordinal < 0 || *ordinal > 4 || !weekday) return {};
    for (const int step : {*months - 1, *months}) {
        const auto run = NthWeekdayOfMonth(IncDateStr(startText, "M", step), *ordinal, *weekday);
        if (!run) return {};
        if (*run >= start) return calendar::ToText(run);
    }
    return {};
}

std::string FirstMonthlyRun(const std::string& startText, TDateTime start, const Variant& settings) {
    const auto variant = IntegerAt(settings, 0);
    if (variant == mcOnDay) return FirstMonthlyRunOnDay(startText, settings);
    if (variant == mcOnWeekday) return FirstMonthlyRunOnWeekday(startText, start, settings);
    return {};
}

// Moves one date value by the rule fields move, count, unit, mode and days starting at field first.
// False when the rule cannot be applied.
bool MoveDate(Variant& value, const std::string& entry, int first, const std::string& base) {
    if (GetToken(entry, kRuleSep, first) != "Y") return true;
    const std::string count = GetToken(entry, kRuleSep, first + 1);
    const std::string unit = GetToken(entry, kRuleSep, first + 2);
    const std::string mode = GetToken(entry, kRuleSep, first + 3);
    const std::string days = GetToken(entry, kRuleSep, first + 4);
    if (count == "0" && mode == "0" && days == "0") {
        value = Variant(base);
        return true;
    }
    const auto moved = TryUpdateDate(base, count, unit, mode, days);
    if (!moved) return false;
    value = Variant(*moved);
    return true;
}

// Applies one dynamic rule entry to the condition values; false when it cannot be applied.
bool ApplyRule(Variant& values, const std::string& entry, const std::string& runDate) {
    const bool range = GetToken(entry, kRuleSep, 1) == kRuleRange;
    const std::string letter = GetToken(entry, kRuleSep, range ? kRangeUnitLetter : kSingleUnitLetter);
    const std::string base = letter == "D" ? runDate : runDate.substr(0, 6);
    const auto position = StrictInt(GetToken(entry, kRuleSep, range ? kRangePosition : kSinglePosition));
    if (!position) return false;
    Variant& value = values[*position];
    if (!range) return MoveDate(value, entry, kSingleMove, base);
    // A range value is [code-4 marker, begin, end].
    return MoveDate(value[1], entry, kRangeBeginMove, base) && MoveDate(value[2], entry, kRangeEndMove, base);
}

}  // namespace

std::string ClientScheduleDate(const std::string& baseDate, const Variant& schedule) {
    try {
        const TDateTime start = TransDateIn(baseDate);
        if (start.Value == 0) return {};
        const Variant* settings = ElementOf(schedule, 1);
        if (!settings) return {};
        switch (IntegerAt(schedule, 0).value_or(-1)) {
            case ckEveryDays:
                return calendar::ToText(start);
            case ckEveryWeeks:
                return FirstWeeklyRun(start, *settings);
            case ckMonthly:
                return FirstMonthlyRun(baseDate, start, *settings);
            default:
                return {};
        }
    } catch (...) {
        return {};
    }
}

std::optional<std::string> TryUpdateDate(const std::string& date, const std::string& count,
                                         const std::string& periodKind, const std::string& anchor,
                                         const std::string& offset) {
    const auto n = StrictInt(count);
    const auto mode = StrictInt(anchor);
    const auto days = StrictInt(offset);
    if (!n || !mode || !days) return std::nullopt;
    if (date.size() < 7) return IncDateStr(date + "01", "M", *n).substr(0, 6);
    if (plat::Trim(periodKind) == "1") {
        const std::string month = IncDateStr(date, "M", *n);
        if (*mode == 0) return IncDateStr(month, "D", *days);
        if (*mode == 1) return calendar::ToText(MonthStart(month));
        if (month.empty()) return std::nullopt;
        return calendar::ToText(MonthEnd(month));
    }
    if (*mode != 0) return NextWeekDayDate(date, *n, *mode == 1 ? "1" : "7");
    const std::int64_t total = std::int64_t{*n} * 7 + *days;
    if (total < INT_MIN || total > INT_MAX) return std::string();
    return IncDateStr(date, "D", static_cast<int>(total));
}

std::string UpdateDate(const std::string& date, const std::string& count, const std::string& periodKind,
                       const std::string& anchor, const std::string& offset) {
    return TryUpdateDate(date, count, periodKind, anchor, offset).value_or(std::string());
}

Variant GetPeriodRptOption(const Variant& options, const std::string& baseDate) {
    try {
        Variant values = options[1];
        const Variant& rules = options[3];
        const auto count = IntegerOf(rules[0]);
        if (!count || *count < 0) return Variant(std::string());
        for (int i = 1; i <= *count; ++i) {
            if (!ApplyRule(values, plat::VarToStr(rules[i]), baseDate)) return Variant(std::string());
        }
        return values;
    } catch (...) {
        return Variant(std::string());
    }
}
