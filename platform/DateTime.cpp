// Date and time functions. A TDateTime counts days since 1899-12-30; its fraction is the time of day
// (for dates before 1899-12-30 the fraction still counts forward from midnight).
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/Machine.h"
#include "platform/SysUtils.h"

namespace plat {

namespace {

// Milliseconds in a day. A TDateTime fraction is multiplied by this and rounded, so every split
// and decode works in whole milliseconds.
constexpr std::int64_t kMSecsPerDay = 86400000;

// Days from 0001-01-01 (day 0) of a proleptic Gregorian date.
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Counts the year as starting on 1 March, so a leap day falls at the end of its year. For
    // example, 2000-02-29 is counted as the last day of year 1999.
    y -= m <= 2;
    // Floors the division for negative years. 146097 is the number of days in a 400-year Gregorian
    // cycle.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Gives the days before the month in a March-based year. March gives (0*153+2)/5 = 0 and April
    // gives (153+2)/5 = 31, then day-1 is added.
    const unsigned doy =
        (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + 719162;  // shift epoch to 0001-01-01
}

// Inverts DaysFromCivil. It turns a day number counted from 0001-01-01 back into year, month and
// day, so that CivilFromDays(DaysFromCivil(y,m,d)) gives y,m,d again.
void CivilFromDays(std::int64_t days, int& y, int& m, int& d) {
    const std::int64_t z = days - 719162 + 719468;
    // For negative z, subtracting 146096 before dividing makes the era round down instead of
    // toward zero.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Subtracts the leap days already passed inside the era before dividing by 365, so the last
    // day of a leap year is not pushed into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March (0 = March, 10 = January). Years are counted from March, so
    // January and February belong to the next calendar year, and that is why one is added to y
    // below.
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// The day number of 1899-12-30 in the 0001-01-01 count. A TDateTime's whole part is a civil day
// number minus this value.
const std::int64_t kEpochDays = DaysFromCivil(1899, 12, 30);

// Splits a date-time into its day number (days since 1899-12-30) and milliseconds of the day.
void SplitDateTime(TDateTime value, std::int64_t& day, std::int64_t& msec) {
    // Splits the absolute value, so the fraction of a negative date still counts forward from
    // midnight. For -1.25: total = 108000000, day = 1, msec = 21600000 (06:00), then day becomes
    // -1.
    const double v = value.Value;
    // Rounding to whole milliseconds before the split means 0.9999999999 gives day 1 and msec 0,
    // not day 0 at 23:59:59.999.
    const auto total = static_cast<std::int64_t>(std::llround(std::fabs(v) * kMSecsPerDay));
    day = total / kMSecsPerDay;
    msec = total % kMSecsPerDay;
    if (v < 0) day = -day;
}

// The day tables are indexed by DayOfWeek minus one (Sunday first). The month tables are indexed
// by month minus one.
const char* const kShortDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kLongDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
const char* const kShortMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kLongMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};

// Zero-pads value to at least width digits: Pad(7, 2) is "07", while Pad(2024, 2) stays "2024".
std::string Pad(int value, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, value);
    return buf;
}

// Upper-cases ASCII letters only, without using the locale, so format letters and am/pm words
// compare without regard to case.
char Up(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

// Counts how many times f[i] repeats from i on, ignoring case. In "yyyy-mm", the run at 0 is 4,
// and "Mm" counts as a run of 2.
size_t RunLength(std::string_view f, size_t i) {
    size_t n = 1;
    while (i + n < f.size() && Up(f[i + n]) == Up(f[i]))
        ++n;
    return n;
}

void AppendFormatted(std::string& out, std::string_view f, TDateTime value, int depth);

// The fields of one value, decoded once per AppendFormatted call and shared by every specifier in
// the format.
struct Parts {
    int year, month, day, hour, min, sec, msec;
};

Parts Decode(TDateTime value) {
    Parts p{};
    DecodeDate(value, p.year, p.month, p.day);
    DecodeTime(value, p.hour, p.min, p.sec, p.msec);
    return p;
}

// Walks the format left to right. Quoted text is copied without its quotes. The date and time
// separators come from FormatSettings. Each run of one specifier letter is read by its length, and
// any other character is copied as it is.
void AppendFormatted(std::string& out, std::string_view f, TDateTime value, int depth) {
    if (depth > 2) return;  // the named formats may not refer to each other without end
    const FormatSettingsT& fs = FormatSettings();
    const Parts p = Decode(value);
    // Set by an h run so that a following m or mm is read as minutes. Separators, quoted text and
    // literal characters leave it set, so "hh:mm" and "hh mm" both give minutes.
    bool lastWasHour = false;
    bool use12Hour = false;
    // A format with an am/pm specifier shows the hour on the 12-hour clock.
    for (size_t i = 0; i + 1 < f.size(); ++i) {
        // The whole format is checked before output begins, so hours shown before the am/pm
        // specifier already use the 12-hour clock.
        if ((Up(f[i]) == 'A' && (Up(f[i + 1]) == 'M' || f[i + 1] == '/'))) use12Hour = true;
    }
    size_t i = 0;
    while (i < f.size()) {
        const char c = f[i];
        const char u = Up(c);
        if (c == '\'' || c == '"') {
            // Looks for the same kind of quote that opened the text. An unclosed quote copies the
            // rest of the format and ends the loop.
            const size_t end = f.find(c, i + 1);
            const size_t stop = end == std::string_view::npos ? f.size() : end;
            out.append(f.substr(i + 1, stop - i - 1));
            i = stop == f.size() ? stop : stop + 1;
            continue;
        }
        if (c == '/') {
            out += fs.DateSeparator;
            ++i;
            continue;
        }
        if (c == ':') {
            out += fs.TimeSeparator;
            ++i;
            continue;
        }
        const size_t n = RunLength(f, i);
        switch (u) {
            case 'Y':
                // One or two y letters give the last two digits of the year. Three or more give
                // four digits.
                out += n <= 2 ? Pad(p.year % 100, 2) : Pad(p.year, 4);
                i += n;
                lastWasHour = false;
                continue;
            case 'M':
                // Only m or mm after an hour means minutes. A longer run such as mmm still gives a
                // month name.
                if (lastWasHour && n <= 2) {
                    out += n == 1 ? std::to_string(p.min) : Pad(p.min, 2);
                } else if (n == 1) {
                    out += std::to_string(p.month);
                } else if (n == 2) {
                    out += Pad(p.month, 2);
                } else if (n == 3) {
                    out += kShortMonthNames[p.month - 1];
                } else {
                    out += kLongMonthNames[p.month - 1];
                }
                i += n;
                lastWasHour = false;
                continue;
            case 'D':
                // Run lengths: d is the day, dd the padded day, ddd and dddd the day names, ddddd
                // the short date format, and six or more the long date format. The last two are
                // formatted recursively.
                if (n == 1)
                    out += std::to_string(p.day);
                else if (n == 2)
                    out += Pad(p.day, 2);
                else if (n == 3)
                    out += kShortDayNames[DayOfWeek(value) - 1];
                else if (n == 4)
                    out += kLongDayNames[DayOfWeek(value) - 1];
                else if (n == 5)
                    AppendFormatted(out, fs.ShortDateFormat, value, depth + 1);
                else
                    AppendFormatted(out, fs.LongDateFormat, value, depth + 1);
                i += n;
                lastWasHour = false;
                continue;
            case 'H': {
                int h = p.hour;
                if (use12Hour) {
                    h %= 12;
                    if (h == 0) h = 12;
                }
                out += n == 1 ? std::to_string(h) : Pad(h, 2);
                // Consumes at most two letters, and the rest forms a new run. For example, "hhh"
                // at 9 o'clock gives "09" and then "9", making "099".
                i += std::min<size_t>(n, 2);
                lastWasHour = true;
                continue;
            }
            case 'N':
                out += n == 1 ? std::to_string(p.min) : Pad(p.min, 2);
                i += std::min<size_t>(n, 2);
                lastWasHour = false;
                continue;
            case 'S':
                out += n == 1 ? std::to_string(p.sec) : Pad(p.sec, 2);
                i += std::min<size_t>(n, 2);
                lastWasHour = false;
                continue;
            case 'Z':
                // One or two z letters show milliseconds unpadded. zzz is zero-padded to three
                // digits, and a longer run leaves the extra letters for the next pass.
                out += n >= 3 ? Pad(p.msec, 3) : std::to_string(p.msec);
                i += std::min<size_t>(n, 3);
                lastWasHour = false;
                continue;
            case 'T':
                // t inserts the short time format and tt the long time format, one level deeper.
                AppendFormatted(out, n == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, value, depth + 1);
                i += std::min<size_t>(n, 2);
                lastWasHour = false;
                continue;
            // Each c is consumed alone, so "cc" repeats the output. The long time part is left out
            // when the value falls exactly on midnight.
            case 'C':
                AppendFormatted(out, fs.ShortDateFormat, value, depth + 1);
                if (p.hour != 0 || p.min != 0 || p.sec != 0 || p.msec != 0) {
                    out += ' ';
                    AppendFormatted(out, fs.LongTimeFormat, value, depth + 1);
                }
                ++i;
                lastWasHour = false;
                continue;
            case 'A': {
                const std::string_view rest = f.substr(i);
                auto starts = [&](std::string_view w) {
                    if (rest.size() < w.size()) return false;
                    for (size_t k = 0; k < w.size(); ++k) {
                        if (Up(rest[k]) != Up(w[k])) return false;
                    }
                    return true;
                };
                const bool pm = p.hour >= 12;
                if (starts("AMPM")) {
                    out += pm ? fs.TimePMString : fs.TimeAMString;
                    i += 4;
                } else if (starts("AM/PM")) {
                    // "am/pm" copies the matching letters of the format itself, keeping their
                    // case. For example, "Am/pM" at 15:00 gives "pM". "a/p" works the same way
                    // with one letter.
                    const std::string_view w = pm ? rest.substr(3, 2) : rest.substr(0, 2);
                    out.append(w);
                    i += 5;
                } else if (starts("A/P")) {
                    out += pm ? rest[2] : rest[0];
                    i += 3;
                } else {
                    out += c;
                    ++i;
                }
                continue;
            }
            default:
                out += c;
                ++i;
                continue;
        }
    }
}

// Reads an unsigned decimal number at s[i]; false when there is none.
bool ScanNumber(std::string_view s, size_t& i, int& value, int& digits) {
    // Skips leading spaces and reads at most nine digits, so 999999999 still fits in an int. A
    // tenth digit is left unread, and the caller's AtEnd check then fails. digits feeds the
    // two-digit-year rule.
    while (i < s.size() && s[i] == ' ')
        ++i;
    digits = 0;
    long v = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && digits < 9) {
        v = v * 10 + (s[i] - '0');
        ++i;
        ++digits;
    }
    value = static_cast<int>(v);
    return digits > 0;
}

// Skips spaces, then consumes c only if it is next. If c is not next, only the spaces are
// consumed.
bool ScanChar(std::string_view s, size_t& i, char c) {
    while (i < s.size() && s[i] == ' ')
        ++i;
    if (i < s.size() && s[i] == c) {
        ++i;
        return true;
    }
    return false;
}

enum class DateOrder { MDY, DMY, YMD };

// The first E or Y, M, or D letter in the format decides the order. For example, "dd/mm/yyyy"
// gives DMY, and a format with none of these letters gives MDY.
DateOrder OrderOf(std::string_view fmt) {
    for (char c : fmt) {
        switch (Up(c)) {
            case 'E':
            case 'Y':
                return DateOrder::YMD;
            case 'M':
                return DateOrder::MDY;
            case 'D':
                return DateOrder::DMY;
            default:
                break;
        }
    }
    return DateOrder::MDY;
}

// Reads two or three numbers split by DateSeparator. Two numbers are month and day (or day and
// month) in the current year from Now(). Three numbers are placed by the order of ShortDateFormat.
bool ScanDate(std::string_view s, size_t& i, TDateTime& date) {
    const FormatSettingsT& fs = FormatSettings();
    int n1, n2, n3 = 0, l1, l2, l3 = 0;
    if (!ScanNumber(s, i, n1, l1) || !ScanChar(s, i, fs.DateSeparator) || !ScanNumber(s, i, n2, l2))
        return false;
    bool three = false;
    if (ScanChar(s, i, fs.DateSeparator)) {
        if (!ScanNumber(s, i, n3, l3)) return false;
        three = true;
    }
    int y, m, d;
    int curY, curM, curD;
    DecodeDate(Now(), curY, curM, curD);
    int yearDigits = 4;
    if (three) {
        switch (OrderOf(fs.ShortDateFormat)) {
            case DateOrder::MDY:
                y = n3, m = n1, d = n2, yearDigits = l3;
                break;
            case DateOrder::DMY:
                y = n3, m = n2, d = n1, yearDigits = l3;
                break;
            default:
                y = n1, m = n2, d = n3, yearDigits = l1;
                break;
        }
    } else {
        y = curY;
        if (OrderOf(fs.ShortDateFormat) == DateOrder::DMY)
            d = n1, m = n2;
        else
            m = n1, d = n2;
    }
    // Only years written with one or two digits are windowed, so "0005" stays year 5. With a
    // current year of 2024, 99 becomes 2099 and then 1999, while 30 becomes 2030. With a current
    // year of 2090, 30 becomes 2030 and then 2130.
    if (three && yearDigits <= 2) {
        // Two-digit years fall within fifty years of the current year.
        const int century = curY - curY % 100;
        y += century;
        if (y > curY + 50)
            y -= 100;
        else if (y <= curY - 50)
            y += 100;
    }
    return TryEncodeDate(y, m, d, date);
}

// Reads hour, then optional minutes, seconds and milliseconds, each introduced by TimeSeparator.
// Milliseconds may instead follow DecimalSeparator. An am/pm marker is then allowed after spaces.
bool ScanTime(std::string_view s, size_t& i, TDateTime& time) {
    const FormatSettingsT& fs = FormatSettings();
    int h, m = 0, sec = 0, ms = 0, l;
    if (!ScanNumber(s, i, h, l)) return false;
    if (ScanChar(s, i, fs.TimeSeparator)) {
        if (!ScanNumber(s, i, m, l)) return false;
        if (ScanChar(s, i, fs.TimeSeparator)) {
            if (!ScanNumber(s, i, sec, l)) return false;
            if (ScanChar(s, i, fs.TimeSeparator) || ScanChar(s, i, fs.DecimalSeparator)) {
                if (!ScanNumber(s, i, ms, l)) return false;
            }
        }
    } else {
        // A bare number is an hour only when an am/pm marker follows.
        size_t k = i;
        while (k < s.size() && s[k] == ' ')
            ++k;
        if (k >= s.size()) return false;
    }
    while (i < s.size() && s[i] == ' ')
        ++i;
    // Compares the next w.size() characters without regard to case. An empty settings string never
    // matches, so the literal "AM" and "PM" are tried as well.
    auto matches = [&](const std::string& w) {
        if (w.empty() || s.size() - i < w.size()) return false;
        return SameText(s.substr(i, w.size()), w);
    };
    if (matches(fs.TimeAMString) || matches("AM")) {
        // A 12-hour value must be 1 to 12. 12 AM becomes 0, 12 PM stays 12, and 1 PM becomes 13.
        if (h > 12 || h == 0) return false;
        if (h == 12) h = 0;
        // Checks again which word matched, so i moves past the settings string when that matched
        // and past two letters otherwise.
        i += matches(fs.TimeAMString) ? fs.TimeAMString.size() : 2;
    } else if (matches(fs.TimePMString) || matches("PM")) {
        if (h > 12 || h == 0) return false;
        if (h != 12) h += 12;
        i += matches(fs.TimePMString) ? fs.TimePMString.size() : 2;
    }
    return TryEncodeTime(h, m, sec, ms, time);
}

// True when only spaces remain, so trailing spaces are accepted and anything else rejects the
// whole string.
bool AtEnd(std::string_view s, size_t i) {
    while (i < s.size() && s[i] == ' ')
        ++i;
    return i == s.size();
}

}  // namespace

// Gregorian rule: 1900 is not a leap year, 2000 is.
bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInAMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Returns 0 for a bad month, so TryEncodeDate's day check then rejects every day.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& date) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInAMonth(year, month)) {
        return false;
    }
    // For example, 1899-12-31 encodes as 1 and 1899-12-29 as -1.
    date = TDateTime(static_cast<double>(DaysFromCivil(year, month, day) - kEpochDays));
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime d;
    if (!TryEncodeDate(year, month, day, d)) throw EConvertError("Invalid argument to date encode");
    return d;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& time) {
    if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999) {
        return false;
    }
    // Counts whole milliseconds, at most 86399999, which fits in int. For example, 12:00 gives
    // 43200000 / 86400000 = 0.5.
    time = TDateTime(static_cast<double>(((hour * 60 + min) * 60 + sec) * 1000 + msec) / kMSecsPerDay);
    return true;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec) {
    TDateTime t;
    if (!TryEncodeTime(hour, min, sec, msec, t)) throw EConvertError("Invalid argument to time encode");
    return t;
}

void DecodeDate(TDateTime date, int& year, int& month, int& day) {
    std::int64_t dayNo, msec;
    SplitDateTime(date, dayNo, msec);
    const std::int64_t civil = dayNo + kEpochDays;
    // Values outside 0001-01-01 to 9999-12-31 decode as all zeros rather than raising an error.
    if (civil < 0 || civil > DaysFromCivil(9999, 12, 31)) {
        year = month = day = 0;
        return;
    }
    CivilFromDays(civil, year, month, day);
}

void DecodeTime(TDateTime time, int& hour, int& min, int& sec, int& msec) {
    std::int64_t dayNo, ms;
    SplitDateTime(time, dayNo, ms);
    // Uses only the milliseconds of the day, so the date part is ignored and a negative value
    // still yields the time forward from midnight.
    hour = static_cast<int>(ms / 3600000);
    min = static_cast<int>(ms / 60000 % 60);
    sec = static_cast<int>(ms / 1000 % 60);
    msec = static_cast<int>(ms % 1000);
}

int DayOfWeek(TDateTime date) {
    std::int64_t dayNo, ms;
    SplitDateTime(date, dayNo, ms);
    // 0001-01-01 (civil day 0) was a Monday.
    std::int64_t civil = dayNo + kEpochDays;
    // Civil day 0 gives (0+1)%7+1 = 2, Monday, so 1 is Sunday and 7 is Saturday. A negative
    // remainder is moved into range first.
    std::int64_t r = (civil + 1) % 7;
    if (r < 0) r += 7;
    return static_cast<int>(r) + 1;
}

TDateTime DateOf(TDateTime value) {
    std::int64_t dayNo, ms;
    SplitDateTime(value, dayNo, ms);
    // Keeps the sign and drops the fraction, so -1.25 gives -1. Because of the millisecond
    // rounding, 0.9999999999 gives 1.
    return TDateTime(static_cast<double>(dayNo));
}

TDateTime TimeOf(TDateTime value) {
    std::int64_t dayNo, ms;
    SplitDateTime(value, dayNo, ms);
    return TDateTime(static_cast<double>(ms) / kMSecsPerDay);
}

TDateTime IncMonth(TDateTime date, int months) {
    int y, m, d;
    DecodeDate(date, y, m, d);
    // Counts months from year 0. For 2024-01-31 plus 1: total = 24289, giving 2024-02. The day is
    // then clamped to 29.
    std::int64_t total = static_cast<std::int64_t>(y) * 12 + (m - 1) + months;
    int ny = static_cast<int>(total / 12);
    int nm = static_cast<int>(total % 12) + 1;
    const int nd = std::min(d, DaysInAMonth(ny, nm));
    TDateTime result;
    if (!TryEncodeDate(ny, nm, nd, result)) throw EConvertError("Invalid argument to date encode");
    const TDateTime t = TimeOf(date);
    // Adds the time back with the date's sign, so the fraction of a negative result still counts
    // forward from midnight.
    return TDateTime(result.Value + (result.Value < 0 ? -t.Value : t.Value));
}

std::string FormatDateTime(std::string_view format, TDateTime value) {
    std::string out;
    // An empty format is treated as "c".
    AppendFormatted(out, format.empty() ? std::string_view("c") : format, value, 0);
    return out;
}

std::string DateToStr(TDateTime value) {
    return FormatDateTime(FormatSettings().ShortDateFormat, value);
}
std::string TimeToStr(TDateTime value) {
    return FormatDateTime(FormatSettings().LongTimeFormat, value);
}
std::string DateTimeToStr(TDateTime value) {
    return FormatDateTime("c", value);
}

bool TryStrToDate(std::string_view s, TDateTime& value) {
    size_t i = 0;
    TDateTime d;
    // The whole string must parse, apart from trailing spaces.
    if (!ScanDate(s, i, d) || !AtEnd(s, i)) return false;
    value = d;
    return true;
}

bool TryStrToTime(std::string_view s, TDateTime& value) {
    size_t i = 0;
    TDateTime t;
    if (!ScanTime(s, i, t) || !AtEnd(s, i)) return false;
    value = t;
    return true;
}

bool TryStrToDateTime(std::string_view s, TDateTime& value) {
    size_t i = 0;
    TDateTime d, t;
    // A failed date scan may have moved i, so the time is retried from the start.
    if (!ScanDate(s, i, d)) {
        i = 0;
        if (!ScanTime(s, i, t) || !AtEnd(s, i)) return false;
        value = t;
        return true;
    }
    if (AtEnd(s, i)) {
        value = d;
        return true;
    }
    if (!ScanTime(s, i, t) || !AtEnd(s, i)) return false;
    // Joins date and time with the same sign rule as IncMonth.
    value = TDateTime(d.Value < 0 ? d.Value - t.Value : d.Value + t.Value);
    return true;
}

TDateTime StrToDate(std::string_view s) {
    TDateTime v;
    if (!TryStrToDate(s, v)) throw EConvertError("'" + std::string(s) + "' is not a valid date");
    return v;
}

TDateTime StrToDateTime(std::string_view s) {
    TDateTime v;
    if (!TryStrToDateTime(s, v)) throw EConvertError("'" + std::string(s) + "' is not a valid date and time");
    return v;
}

// Every date read from the clock goes through Machine::Current(). This includes the default year
// in ScanDate.
TDateTime Now() {
    return Machine::Current().Now();
}
TDateTime Date() {
    return DateOf(Now());
}
TDateTime Time() {
    return TimeOf(Now());
}

}  // namespace plat
