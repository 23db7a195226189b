// The schedule of a recurring job: checked as it arrives, rebuilt as it was sent.
#include "suite/appserver/JobPeriod.h"

#include <cmath>

#include "platform/ProgramText.h"
#include "platform/SysUtils.h"
#include "suite/common/DbText.h"

namespace suite {

using namespace plat::literals;
using plat::Variant;

namespace {

// Separates the fields of a dynamic rule entry split by CheckRule.
const char kRuleFieldSep = '\x03';

// Every check reports its failure through EJobRefused, with the message as the whole reason. Being
// noreturn, it can end any branch of a function that returns a value.
[[noreturn]] void Refuse(const std::string& why) {
    throw EJobRefused(why);
}

// The elements of a zero-based one-dimensional array of one of the given sizes.
std::vector<Variant> Elements(const Variant& v, std::initializer_list<int> sizes, const std::string& what) {
    // Only one-dimensional arrays with low bound 0 pass, and sizes lists the element counts
    // allowed: {3, 4} accepts high bounds 2 and 3.
    if (plat::VarArrayDimCount(v) != 1 || plat::VarArrayLowBound(v, 1) != 0)
        Refuse(what + "必须是从 0 开始的数组!"_pt);
    const int size = plat::VarArrayHighBound(v, 1) + 1;
    bool fits = false;
    for (int s : sizes)
        fits = fits || s == size;
    if (!fits) Refuse(what + "的元素个数不对!"_pt);
    std::vector<Variant> items;
    for (int i = 0; i < size; ++i)
        items.push_back(v[i]);
    return items;
}

std::string Text(const Variant& v, const std::string& what) {
    if (!v.IsString()) Refuse(what + "必须是文字!"_pt);
    return DbText(v);
}

// An integer code (the window sends box indexes and kinds as integers, never as texts).
int Code(const Variant& v, int low, int high, const std::string& what) {
    // Booleans are ordinal but refused, so True is never taken as a code; low and high are
    // inclusive.
    if (!v.IsOrdinal() || v.IsBoolean() || v.AsInteger() < low || v.AsInteger() > high)
        Refuse(what + "必须是 "_pt + std::to_string(low) + " 到 "_pt + std::to_string(high) + " 的整数!"_pt);
    return v.AsInteger();
}

// A count sent as text: a whole number from 1.
std::string Count(const Variant& v, const std::string& what) {
    const std::string text = Text(v, what);
    int n = 0;
    // The text is returned unchanged, so "007" passes and is sent back as "007"; "0" is refused.
    if (!plat::TryStrToInt(text, n) || n < 1) Refuse(what + "必须是不小于 1 的整数!"_pt);
    return text;
}

std::string Date(const Variant& v, const std::string& what) {
    const std::string text = Text(v, what);
    int y = 0, m = 0, d = 0;
    plat::TDateTime date;
    // The text must be exactly eight digits, and TryEncodeDate also refuses a day past the month's
    // end. The text is kept, and YYYYMMDD texts order like the dates they name.
    const bool digits = text.size() == 8 && text.find_first_not_of("0123456789") == std::string::npos;
    if (!digits || !plat::TryStrToInt(text.substr(0, 4), y) || !plat::TryStrToInt(text.substr(4, 2), m) ||
        !plat::TryStrToInt(text.substr(6, 2), d) || !plat::TryEncodeDate(y, m, d, date))
        Refuse(what + "必须是 YYYYMMDD 格式的日期!"_pt);
    return text;
}

std::string RunTime(const Variant& v) {
    const std::string text = Text(v, "执行时间"_pt);
    int h = -1, m = -1;
    const auto digit = [&](size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    // The shape is checked before parsing, so "9:30" or " 9:30" is refused; hours run 00 to 23 and
    // minutes 00 to 59.
    const bool shaped = text.size() == 5 && text[2] == ':' && digit(0) && digit(1) && digit(3) && digit(4);
    if (!shaped || !plat::TryStrToInt(text.substr(0, 2), h) || !plat::TryStrToInt(text.substr(3), m) ||
        h > 23 || m > 59)
        Refuse("执行时间必须是 HH:MM!"_pt);
    return text;
}

// The cycle is [kind, settings]. The settings are a count text for days; [count, weekday] for
// weeks; [mode, count, day] or [mode, count, ordinal, weekday] for months; and an HHMM text or a
// positive number for hours.
JobCycle Cycle(const Variant& v) {
    const auto cycle = Elements(v, {2}, "循环模式"_pt);
    JobCycle c;
    // The kind is limited to 0 to 3 before the cast, which the switch relies on.
    c.Kind = static_cast<CycleKind>(Code(cycle[0], 0, 3, "循环模式种类"_pt));
    switch (c.Kind) {
        case CycleKind::EveryDays:
            c.Every = Count(cycle[1], "间隔天数"_pt);
            break;
        case CycleKind::EveryWeeks: {
            const auto week = Elements(cycle[1], {2}, "每周设置"_pt);
            c.Every = Count(week[0], "间隔周数"_pt);
            c.Weekday = Code(week[1], 0, 6, "星期"_pt);
            break;
        }
        case CycleKind::Monthly: {
            // Both sizes are let through here, and each mode then demands its own size.
            const auto month = Elements(cycle[1], {3, 4}, "每月设置"_pt);
            c.Month = static_cast<MonthMode>(Code(month[0], 0, 1, "每月方式"_pt));
            c.Every = Count(month[1], "间隔月数"_pt);
            if (c.Month == MonthMode::OnDay) {
                if (month.size() != 3) Refuse("每月设置的元素个数不对!"_pt);
                c.Day = Text(month[2], "日期"_pt);
                int day = 0;
                if (!plat::TryStrToInt(c.Day, day) || day < 1 || day > 31)
                    Refuse("每月的日期必须是 1 到 31!"_pt);
            } else {
                if (month.size() != 4) Refuse("每月设置的元素个数不对!"_pt);
                c.Ordinal = Code(month[2], 0, 4, "第几个星期"_pt);
                c.Weekday = Code(month[3], 0, 6, "星期"_pt);
            }
            break;
        }
        case CycleKind::EveryHours:
            if (cycle[1].IsString()) {
                // Every H hours and M minutes: "HHMM", hours 0 to 23, minutes 0 to 59, not both 0.
                const std::optional<double> hours = HourMinHours(cycle[1].AsString());
                if (!hours) Refuse("时分间隔必须是 HHMM 格式且大于 0!"_pt);
                // The HHMM text is kept, so Descriptor can send it back in the form it arrived.
                c.HourMin = cycle[1].AsString();
                c.Hours = *hours;
                break;
            }
            // A number must be finite and above 0; NaN and infinity are refused. HourMin stays
            // empty in this case.
            if (!cycle[1].IsNumeric() || !std::isfinite(cycle[1].AsDouble()) || cycle[1].AsDouble() <= 0)
                Refuse("间隔小时数必须是大于 0 的数字!"_pt);
            c.Hours = cycle[1].AsDouble();
            break;
    }
    return c;
}

void ReadRange(const Variant& v, JobPeriod& p) {
    const auto range = Elements(v, {2, 3}, "重复范围"_pt);
    p.Start = Date(range[0], "开始日期"_pt);
    p.Range = static_cast<RangeKind>(Code(range[1], 0, 2, "重复范围种类"_pt));
    // A range without an end has exactly two elements; one with a repetition count or an end date
    // has three.
    if ((p.Range == RangeKind::NoEnd) != (range.size() == 2)) Refuse("重复范围的元素个数不对!"_pt);
    if (p.Range == RangeKind::Repetitions) p.Repetitions = Count(range[2], "重复次数"_pt);
    if (p.Range == RangeKind::EndDate) {
        p.End = Date(range[2], "结束日期"_pt);
        // The dates are eight-digit texts, so comparing the strings compares the dates.
        if (p.End < p.Start) Refuse("结束日期不能早于开始日期!"_pt);
    }
}

// One dynamic rule entry, checked field by field against the request's captions.
void CheckRule(const std::string& entry, const Variant& captions) {
    std::vector<std::string> f;
    size_t from = 0;
    // Splitting keeps empty fields: a trailing separator gives an empty last field, and an entry
    // without a separator gives one field.
    for (size_t at; (at = entry.find(kRuleFieldSep, from)) != std::string::npos; from = at + 1)
        f.push_back(entry.substr(from, at - from));
    f.push_back(entry.substr(from));
    // Kind "0" (a range) has 13 fixed fields and kind "1" has 8. The fields after them are caption
    // positions, and at least one must be present.
    const bool range = f[0] == "0";
    if (!range && f[0] != "1") Refuse("动态日期规则的种类必须是 0 或 1!"_pt);
    const size_t fields = range ? 13 : 8;
    if (f.size() <= fields) Refuse("动态日期规则缺少栏位或条件位置!"_pt);
    const auto integer = [](const std::string& s, int low, int high) {
        int n = 0;
        return plat::TryStrToInt(s, n) && n >= low && n <= high;
    };
    // Moved or not, count, unit, mode, days: fields 3-7, and 8-12 for a range's end.
    for (size_t move : range ? std::vector<size_t>{2, 7} : std::vector<size_t>{2}) {
        if (f[move] != "Y" && f[move] != "N") Refuse("动态日期规则的变动标志必须是 Y 或 N!"_pt);
        if (!integer(f[move + 1], -9999, 9999) || !integer(f[move + 4], -99999, 99999) ||
            !integer(f[move + 2], 0, 1) || !integer(f[move + 3], 0, 2))
            Refuse("动态日期规则的数量、单位、方式或天数不对!"_pt);
    }
    // The last fixed field, f[7] or f[12], is the date kind.
    if (f[fields - 1] != "D" && f[fields - 1] != "M") Refuse("动态日期规则的日期种类必须是 D 或 M!"_pt);
    const int count = plat::VarArrayHighBound(captions, 1);
    for (size_t i = fields; i < f.size(); ++i)
        if (!integer(f[i], 1, count)) Refuse("动态日期规则的条件位置不对!"_pt);
    // Only the first position is matched to its caption. For f ending "D", "2", captions[2]'s
    // second element must be text equal to f[1]. The conversion cannot fail, because the loop
    // above has already checked it.
    int position = 0;
    plat::TryStrToInt(f[fields], position);
    const Variant& caption = captions[position];
    const Variant& control = caption[plat::VarArrayLowBound(caption, 1) + 1];
    if (!control.IsString() || DbText(control) != f[1]) Refuse("动态日期规则的条件位置不是它的条件!"_pt);
}

std::vector<std::string> Rules(const Variant& v, const Variant& captions) {
    if (plat::VarArrayDimCount(v) != 1 || plat::VarArrayLowBound(v, 1) != 0)
        Refuse("动态日期规则必须是从 0 开始的数组!"_pt);
    // v[0] holds the rule count and must equal the high bound: a three-element array has high
    // bound 2, so v[0] must be 2, with the rules in v[1] and v[2].
    const int n = Code(v[0], 0, plat::VarArrayHighBound(v, 1), "动态日期规则个数"_pt);
    if (n != plat::VarArrayHighBound(v, 1)) Refuse("动态日期规则个数与数组大小不符!"_pt);
    std::vector<std::string> rules;
    for (int i = 1; i <= n; ++i) {
        rules.push_back(Text(v[i], "动态日期规则"_pt));
        CheckRule(rules.back(), captions);
    }
    return rules;
}

}  // namespace

// "0130" gives 1 + 30/60 = 1.5 hours; "0000" and "2400" give nothing.
std::optional<double> HourMinHours(const std::string& text) {
    if (text.size() != 4 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const int hours = (text[0] - '0') * 10 + (text[1] - '0');
    const int minutes = (text[2] - '0') * 10 + (text[3] - '0');
    if (hours > 23 || minutes > 59 || hours + minutes == 0) return std::nullopt;
    return hours + minutes / 60.0;
}

// The descriptor is ["Y", run time, cycle, range], checked part by part; the first failure refuses
// the job, and the rules are checked against the captions last.
JobPeriod ReadJobPeriod(const Variant& descriptor, const Variant& rules, const Variant& captions) {
    const auto period = Elements(descriptor, {4}, "周期设置"_pt);
    if (Text(period[0], "周期设置标志"_pt) != "Y") Refuse("周期设置的第一个元素必须是 Y!"_pt);
    JobPeriod p;
    p.RunTime = RunTime(period[1]);
    p.Cycle = Cycle(period[2]);
    ReadRange(period[3], p);
    p.Rules = Rules(rules, captions);
    return p;
}

// Rebuilds the descriptor in the shape ReadJobPeriod accepts, with counts and dates as the texts
// that arrived. The month mode is written as 0 for OnDay and 1 otherwise.
Variant JobPeriod::Descriptor() const {
    Variant settings;
    switch (Cycle.Kind) {
        case CycleKind::EveryDays:
            settings = Variant(Cycle.Every);
            break;
        case CycleKind::EveryWeeks:
            settings = plat::VarArrayOf({Variant(Cycle.Every), Variant(Cycle.Weekday)});
            break;
        case CycleKind::Monthly:
            settings = Cycle.Month == MonthMode::OnDay
                           ? plat::VarArrayOf({Variant(0), Variant(Cycle.Every), Variant(Cycle.Day)})
                           : plat::VarArrayOf({Variant(1), Variant(Cycle.Every), Variant(Cycle.Ordinal),
                                               Variant(Cycle.Weekday)});
            break;
        case CycleKind::EveryHours:
            // An empty HourMin means the interval arrived as a number, so it goes back as a
            // number.
            settings = Cycle.HourMin.empty() ? Variant(Cycle.Hours) : Variant(Cycle.HourMin);
            break;
    }
    Variant range;
    switch (Range) {
        case RangeKind::NoEnd:
            // The element counts here match those ReadRange requires for each range kind.
            range = plat::VarArrayOf({Variant(Start), Variant(0)});
            break;
        case RangeKind::Repetitions:
            range = plat::VarArrayOf({Variant(Start), Variant(1), Variant(Repetitions)});
            break;
        case RangeKind::EndDate:
            range = plat::VarArrayOf({Variant(Start), Variant(2), Variant(End)});
            break;
    }
    return plat::VarArrayOf({Variant("Y"), Variant(RunTime),
                             plat::VarArrayOf({Variant(static_cast<int>(Cycle.Kind)), settings}), range});
}

Variant JobPeriod::RulesArray() const {
    // The count comes first, then the rules: the layout Rules reads back, with v[0] equal to the
    // number of rules.
    std::vector<Variant> items{Variant(static_cast<int>(Rules.size()))};
    for (const auto& rule : Rules)
        items.emplace_back(rule);
    return plat::VarArrayOf(std::move(items));
}

}  // namespace suite
