// LibStrs: the suite's free functions on strings, variants and dates, the schedule arithmetic of
// recurring jobs and the dated alert logs. Every function is stateless and never raises; bad input
// gives the empty text, the zero date (TDateTime(0)) or false as stated below. Text is bytes, string
// positions and token numbers count from 1. "yyyymmdd" (eight digits) is the stored form of a date,
// "yyyymm" of a year-month.
#pragma once

#include <optional>
#include <string>

#include "platform/Variant.h"
#include "runtime/ScheduleModel.h"

// ---- tokens and strings ----

// The index-th token (from 1) of s split at sep; the text after the last separator is the last
// token. Empty when index is below 1 or beyond the number of tokens.
std::string GetToken(const std::string& s, const std::string& sep, int index);
// 0 for an empty s, otherwise one more than the number of separators found from the left.
int NumToken(const std::string& s, const std::string& sep);
// Returns the text before the first separator and leaves in s what follows it; without a separator
// the whole s is returned and s becomes empty.
std::string CutToken(std::string& s, const std::string& sep);
// s with every occurrence of oldText replaced by newText (inserted text is not searched again), then
// trimmed when doTrim. Nothing is replaced when the two are equal ignoring case or oldText is empty.
std::string SwapStr(const std::string& s, const std::string& oldText, const std::string& newText,
                    bool doTrim);

// ---- variants and small helpers ----

plat::Variant IIF(bool cond, const plat::Variant& a, const plat::Variant& b);
bool IsVarEmptyOrNull(const plat::Variant& v);
// True only for exactly "127.0.0.1".
bool IsLocalAddress(const std::string& host);
// The number in s (decimal point ".", no thousands separators, blanks around allowed), def otherwise.
double StrToFloatDef(const std::string& s, double def);
// The Windows temporary folder in its long form with a final backslash; empty when it does not fit
// in 260 characters.
std::string GetLongTempPath();
// The Chinese caption of a standard dialog button by its name ("OK", "Yes", ...); any other name is
// returned unchanged.
std::string GetCHTButtonCaption(const std::string& name);
// prefix, #3, the count v[0], #3, then v[1] ... v[count] each followed by #3, as wide text. A v that
// is no zero-based array or whose count is no number counts 0; a count beyond the array's end is cut
// to the elements present.
std::u16string BLVariantToWideString(const plat::Variant& prefix, const plat::Variant& v);
// Every code-page text in v (a scalar, or the elements of arrays of any depth) read as bytes in
// codePage and turned into wide text; other values stay. On failure (an unknown code page) the
// failure goes to the "libstrs" alert log and v is returned unchanged.
plat::Variant VxStrToWideString(const plat::Variant& v, unsigned codePage);
// The reverse: every wide text becomes bytes in codePage ("?" for characters the page lacks).
plat::Variant VxWideStringToStr(const plat::Variant& v, unsigned codePage);

// ---- dates ----

// Date kinds: 1 year-month-day, 2 month-day-year, 3 day-month-year, 4 Republic-of-China year in two
// digits, 5 in three digits (calendar year - 1911). The first character of sep goes between the parts.
// The zero date, a date outside the calendar or another kind gives the empty text.
std::string DateToString(plat::TDateTime date, int kind, const std::string& sep);
// Year and month only, by the same kinds.
std::string MonthToString(plat::TDateTime date, int kind, const std::string& sep);
// The date in s written by kind with sep; a day beyond the month's end rolls into the next month.
// The zero date when s is blank, a part is no positive number or the result leaves the calendar.
plat::TDateTime StringToDate(const std::string& s, int kind, const std::string& sep);
// The date of an eight-digit "yyyymmdd" text; the zero date for anything else.
plat::TDateTime TransDateIn(const std::string& s);
// True for an empty s or an existing "yyyymmdd" date from "17530101" to "99991231".
bool CheckDate(const std::string& s);
// v (a "yyyymmdd" text or a date value) moved by n months (unit "M": the day moves down to the last
// day of a shorter month) or n days (unit "D"), units in either case, as "yyyymmdd". Empty for an
// invalid date, another unit or a result outside the years 1 to 9999.
std::string IncDateStr(const plat::Variant& v, const std::string& unit, int n);
// 28 to 31 by the Gregorian rules; 0 for a month outside 1..12.
int DaysOfMonth(int year, int month);
// date ("yyyymmdd") moved by count weeks, then to that week's Sunday when anchor is "1", otherwise
// to its Saturday (weeks run Sunday to Saturday); empty for an invalid date.
std::string NextWeekDayDate(const std::string& date, int count, const std::string& anchor);

// ---- schedule arithmetic (model in runtime/ScheduleModel.h) ----

// The first run date ("yyyymmdd") of a cycle starting at baseDate; empty for the every-X-hours cycle,
// an invalid start date or a cycle of the wrong shape.
std::string ClientScheduleDate(const std::string& baseDate, const plat::Variant& schedule);
// A date relative to a run date: count weeks ("0") or months ("1"), then mode "0" adds offset days,
// "1" takes the first and any other mode the last day of that week or month. A base shorter than
// seven characters is a year-month and moves by count months only. nullopt when count, mode or offset
// is not an integer, or a month's last day is asked of an invalid base.
std::optional<std::string> TryUpdateDate(const std::string& date, const std::string& count,
                                         const std::string& periodKind, const std::string& anchor,
                                         const std::string& offset);
// TryUpdateDate, with the empty text for a rule that cannot be applied.
std::string UpdateDate(const std::string& date, const std::string& count, const std::string& periodKind,
                       const std::string& anchor, const std::string& offset);
// options is the one-based array [condition values, period descriptor, dynamic rules array]; the
// result is a copy of the condition values with every moving date rule applied at baseDate, or the
// empty text when a rule cannot be applied.
plat::Variant GetPeriodRptOption(const plat::Variant& options, const std::string& baseDate);

// ---- alert logs ----

// Appends "[YYYY/MM/DD hh:nn:ss:zzz] msg" and CR LF to <base>\Log\Alert_<logName>_<date>.log, the
// date written by rotation ("D" YYYYMMDD, "M" YYYYMM, "Y" YYYY, anything else YYYYMMDD); no ".log" is
// added when logName contains a dot. False when the file could not be written.
bool WriteAlertLog(const std::string& logName, const std::string& msg, const std::string& rotation);
// The registry value ClientPath of HKLM\Software\KRV\Corvane, else ServerPath, else the folder of the
// host program.
std::string GetLogBasePath();
