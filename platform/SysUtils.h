// The platform's run-time library functions on text, numbers, dates and Windows file names. Text is
// bytes in a code page; functions that must not split a double-byte character (upper-casing, file
// name parsing) use the machine's ANSI code page. String positions are 1-based where the platform's
// are.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Variant.h"

namespace plat {

// ---- text ----
std::string Trim(std::string_view s);  // removes characters <= ' ' at both ends
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);
std::string UpperCase(std::string_view s);  // ASCII letters only
std::string LowerCase(std::string_view s);
std::string AnsiUpperCase(std::string_view s);  // ASCII letters, never inside a double-byte character
std::string AnsiLowerCase(std::string_view s);
int CompareStr(std::string_view a, std::string_view b);   // by bytes: <0, 0, >0
int CompareText(std::string_view a, std::string_view b);  // ASCII letters without case
bool SameText(std::string_view a, std::string_view b);
bool StartsText(std::string_view prefix, std::string_view s);
bool EndsText(std::string_view suffix, std::string_view s);
int Pos(std::string_view sub, std::string_view s);  // 1-based, 0 when absent
// Copy(s, index, count): 1-based, clipped to the text; an index below 1 counts as 1.
std::string Copy(std::string_view s, int index, int count = 0x7FFFFFFF);
std::string StringReplaceAll(std::string_view s, std::string_view from, std::string_view to,
                             bool ignoreCase = false);
std::string StringOfChar(char c, int count);
std::u16string WideUpperCase(std::u16string_view s);
// Whether byte i of s is the first byte of a double-byte character in the given code page (0: the
// machine's ANSI code page).
bool IsLeadByteAt(std::string_view s, size_t i, unsigned codePage = 0);

// ---- numbers ----
std::string IntToStr(std::int64_t value);
std::string IntToHex(std::int64_t value, int digits);
// Integer text: optional blanks around, optional sign, decimal digits, or hexadecimal behind "$" or
// "0x"/"0X". StrToInt raises EConvertError "'x' is not a valid integer value".
bool TryStrToInt(std::string_view s, int& value);
bool TryStrToInt64(std::string_view s, std::int64_t& value);
int StrToInt(std::string_view s);
std::int64_t StrToInt64(std::string_view s);
int StrToIntDef(std::string_view s, int def);
// Floating-point text with the decimal separator of the format settings and an optional exponent;
// StrToFloat raises EConvertError "'x' is not a valid floating point value".
bool TryStrToFloat(std::string_view s, double& value);
double StrToFloat(std::string_view s);
double StrToFloatDef(std::string_view s, double def);
// The shortest general form with 15 significant digits ("1.5", "1E20", "1E-5").
std::string FloatToStr(double value);
// Currency as text: up to four decimals, no trailing zeros.
std::string CurrToStr(Currency value);

// Format(fmt, args): the platform's format: %[index:][-][width][.prec]type with types d u e f g n m
// p s x and %%. Variant arguments are converted as the type needs. A missing or incompatible
// argument raises EConvertError "Format 'fmt' invalid or incompatible with argument".
std::string Format(std::string_view fmt, const std::vector<Variant>& args);

// ---- dates ----
struct FormatSettingsT {
    char DateSeparator = '/';
    char TimeSeparator = ':';
    char DecimalSeparator = '.';
    std::string ShortDateFormat = "yyyy/mm/dd";
    std::string LongDateFormat = "yyyy'年'm'月'd'日'";
    std::string ShortTimeFormat = "hh:nn";
    std::string LongTimeFormat = "hh:nn:ss";
    std::string TimeAMString = "AM";
    std::string TimePMString = "PM";
};
// The process's format settings (one per process, as on the platform).
FormatSettingsT& FormatSettings();

bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);  // 0 for a month outside 1..12
bool TryEncodeDate(int year, int month, int day, TDateTime& date);
TDateTime EncodeDate(int year, int month, int day);  // EConvertError "Invalid argument to date encode"
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& time);
TDateTime EncodeTime(int hour, int min, int sec,
                     int msec);  // EConvertError "Invalid argument to time encode"
void DecodeDate(TDateTime date, int& year, int& month, int& day);
void DecodeTime(TDateTime time, int& hour, int& min, int& sec, int& msec);
int DayOfWeek(TDateTime date);  // 1 = Sunday ... 7 = Saturday
TDateTime DateOf(TDateTime value);
TDateTime TimeOf(TDateTime value);
TDateTime IncMonth(TDateTime date, int months);  // the day moves down to the month's last day
// FormatDateTime with the platform's specifiers: y yy yyyy, m mm mmm mmmm, d dd ddd dddd, h hh,
// n nn, s ss, z zzz, am/pm, ampm, / and : (the separators of the settings), quoted literals, c.
std::string FormatDateTime(std::string_view format, TDateTime value);
std::string DateToStr(TDateTime value);
std::string TimeToStr(TDateTime value);
std::string DateTimeToStr(TDateTime value);  // date only when the time is 0
// Reading dates and times in the order of the short date format with the settings' separators.
bool TryStrToDate(std::string_view s, TDateTime& value);
bool TryStrToTime(std::string_view s, TDateTime& value);
bool TryStrToDateTime(std::string_view s, TDateTime& value);
TDateTime StrToDate(std::string_view s);  // EConvertError "'x' is not a valid date"
TDateTime StrToDateTime(std::string_view s);
// The machine's clock.
TDateTime Now();
TDateTime Date();
TDateTime Time();

// ---- Windows file names (backslash paths, never split inside a double-byte character) ----
std::string ExtractFilePath(std::string_view fileName);  // with the final backslash
std::string ExtractFileDir(std::string_view fileName);   // without it
std::string ExtractFileName(std::string_view fileName);
std::string ExtractFileExt(std::string_view fileName);    // with the dot
std::string ExtractFileDrive(std::string_view fileName);  // "C:" or "\\server\share"
std::string ChangeFileExt(std::string_view fileName, std::string_view ext);
std::string IncludeTrailingBackslash(std::string_view s);
std::string ExcludeTrailingBackslash(std::string_view s);
bool IsPathDelimiter(std::string_view s, int index);  // 1-based
// Position (1-based) of the last byte of s that is one of delimiters and not a trail byte; 0 if none.
int LastDelimiter(std::string_view delimiters, std::string_view s);

}  // namespace plat
