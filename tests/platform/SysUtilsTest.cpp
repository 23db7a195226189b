/*
 * Exercises the SysUtils helpers against fixed expectations: text trimming, case and searching,
 * integer and float parsing and printing, Format specifiers, date arithmetic, formatting and
 * parsing, and Windows path splitting. FormatSettings() hands out one shared, writable set, so
 * tests that change it copy it first and assign the copy back at the end. Tests that depend on a
 * code page or on the clock create a TempMachine and set it before calling the function under
 * test.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/SysUtils.h"
#include "support/TempMachine.h"

using namespace plat;

namespace {

// Copy and Pos are one-based, so Copy("abcdef", 2, 3) yields "bcd", and Pos returns 0 for no
// match. A start of 0 behaves like 1, and a start past the end gives empty text. The trailing true
// makes StringReplaceAll ignore case, so both X and x are replaced.
TEST(SysUtilsText, TrimAndCase) {
    EXPECT_EQ(Trim("\t a b \r\n"), "a b");
    EXPECT_EQ(TrimLeft("  x "), "x ");
    EXPECT_EQ(TrimRight("  x "), "  x");
    EXPECT_EQ(UpperCase("abcXYZ1"), "ABCXYZ1");
    EXPECT_TRUE(SameText("Gltb07C.DLL", "gltb07c.dll"));
    EXPECT_LT(CompareText("abc", "ABD"), 0);
    EXPECT_EQ(Pos("b", "abcb"), 2);
    EXPECT_EQ(Pos("z", "abc"), 0);
    EXPECT_EQ(Copy("abcdef", 2, 3), "bcd");
    EXPECT_EQ(Copy("abc", 0, 2), "ab");
    EXPECT_EQ(Copy("abc", 5, 2), "");
    EXPECT_EQ(StringReplaceAll("a-b-c", "-", "--"), "a--b--c");
    EXPECT_EQ(StringReplaceAll("aXbx", "x", "_", true), "a_b_");
}

// With the ANSI code page set to 950, AnsiUpperCase skips the second byte of each double-byte
// character but still raises the single-byte letters around it.
TEST(SysUtilsText, AnsiUpperCaseLeavesDoubleByteCharactersAlone) {
    testsupport::TempMachine machine;
    machine.Machine().SetAnsiCodePage(950);
    // Big5 "許" is A5 5C; its trail byte must not be touched, and Big5 trail bytes include a..z.
    const std::string big5 =
        "a\xA5\x5C"
        "b\xA4\x61";
    EXPECT_EQ(AnsiUpperCase(big5),
              "A\xA5\x5C"
              "B\xA4\x61");
    EXPECT_EQ(UpperCase(big5),
              "A\xA5\x5C"
              "B\xA4\x41");  // the byte-wise form does touch it
}

// Each value starts at 12345, so a parse that reports success must also have written its result.
// Leading blanks and a sign are allowed, and $ or 0x reads hex. "$FFFFFFFF" wraps to -1 in 32
// bits. One past 2147483647, trailing blanks, a bare sign or prefix, and a fraction all fail.
TEST(SysUtilsNumbers, IntegerText) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {"0", true, 0},
        {"-15", true, -15},
        {"+7", true, 7},
        {"  42", true, 42},
        {"$FF", true, 255},
        {"0x1f", true, 31},
        {"-$10", true, -16},
        {"$FFFFFFFF", true, -1},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"12 ", false, 0},
        {"1.0", false, 0},
        {"0x", false, 0},
        {"$", false, 0},
        {"abc", false, 0},
    };
    for (const auto& c : cases) {
        int v = 12345;
        EXPECT_EQ(TryStrToInt(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
        EXPECT_EQ(StrToIntDef(c.text, -99), c.ok ? c.value : -99) << c.text;
    }
    // StrToInt reports failure by throwing EConvertError, whose message quotes the rejected text.
    EXPECT_THROW(StrToInt("x1"), EConvertError);
    try {
        StrToInt("x1");
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'x1' is not a valid integer value");
    }
}

// With the settings used here, "1,5" fails, and "1e999" fails because it is out of range for a
// double. Digits on one side of the point are enough, but the point alone is not.
TEST(SysUtilsNumbers, FloatText) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"1.5", true, 1.5},  {" -2.25 ", true, -2.25}, {".5", true, 0.5}, {"3.", true, 3.0},
        {"1e3", true, 1000}, {"1.5E-2", true, 0.015},  {"", false, 0},    {".", false, 0},
        {"1e", false, 0},    {"1,5", false, 0},        {"abc", false, 0}, {"0x10", false, 0},
        {"1e999", false, 0},
    };
    for (const auto& c : cases) {
        double v = 0;
        EXPECT_EQ(TryStrToFloat(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
    EXPECT_DOUBLE_EQ(StrToFloatDef("x", 7.5), 7.5);
    // Negative zero prints as "0", and 15-digit whole numbers print in full, but exponent form
    // starts at 1E15.
    EXPECT_EQ(FloatToStr(-0.0), "0");
    EXPECT_EQ(FloatToStr(123456789012345.0), "123456789012345");
    EXPECT_EQ(FloatToStr(1e15), "1E15");
    EXPECT_EQ(FloatToStr(0.0001), "0.0001");
    EXPECT_EQ(IntToHex(255, 4), "00FF");
    // The width is a minimum that never cuts digits, so -1 shows its full 32-bit pattern despite a
    // width of 2.
    EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFF");
}

// Precision on %d and %x pads with zeros without counting the sign, so -5 becomes "-05". %d
// accepts numeric text, %f defaults to two decimals, %n adds thousands separators, and %e gives 15
// significant digits and a three-digit exponent. "%1:" picks an argument by index, * takes the
// width from the next argument, and precision cuts %s text.
TEST(SysUtilsFormat, Specifiers) {
    struct Case {
        const char* fmt;
        std::vector<Variant> args;
        const char* out;
    } cases[] = {
        {"%s-%s", {"a", "b"}, "a-b"},
        {"%.4d%s%.2d", {2024, "/", 3}, "2024/03"},
        {"%.3d", {99}, "099"},
        {"%.2d", {-5}, "-05"},
        {"%5s|%-5s|", {"ab", "cd"}, "   ab|cd   |"},
        {"%d", {"12"}, "12"},
        {"%x", {255}, "FF"},
        {"%.4x", {255}, "00FF"},
        {"%f", {1.5}, "1.50"},
        {"%.1f", {2.25}, "2.2"},
        {"%n", {1234567.891}, "1,234,567.89"},
        {"%g", {0.5}, "0.5"},
        {"%e", {1.5}, "1.50000000000000E+000"},
        {"%s", {Variant()}, ""},
        {"%s", {Variant::Null()}, ""},
        {"%s", {true}, "True"},
        {"100%%", {}, "100%"},
        {"%1:s %0:s", {"a", "b"}, "b a"},
        {"%*d", {4, 7}, "   7"},
        {"%.2s", {"abcdef"}, "ab"},
        {"Type= %s, ID= %s ", {"E", "000006"}, "Type= E, ID= 000006 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.fmt, c.args), c.out) << c.fmt;
}

// Each bad format gets one string argument: %d cannot read "x", "%s %s" runs out of arguments, %q
// is unknown, and the last three end inside a specifier.
TEST(SysUtilsFormat, BadFormatsRaise) {
    const char* bad[] = {"%d", "%s %s", "%q", "%", "%.", "%5"};
    for (const char* f : bad)
        EXPECT_THROW(Format(f, {Variant("x")}), EConvertError) << f;
    EXPECT_THROW(Format("%d", {1.5}), EConvertError);
    EXPECT_THROW(Format("%d", {"abc"}), EConvertError);
    EXPECT_THROW(Format("%s", {VarArrayOf({1})}), EConvertError);
    try {
        Format("%d", {});
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Format '%d' invalid or incompatible with argument");
    }
}

// Serial 0 is 1899-12-30, so -693593 and 2958465 are the first and last days the comment names.
// DayOfWeek counts from 1 for Sunday, one more than chrono's C encoding.
TEST(SysUtilsDates, EncodeDecodeAgainstTheStandardCalendar) {
    // Every 7th day from year 1 to 9999, compared with std::chrono's civil calendar.
    using namespace std::chrono;
    const sys_days epoch = sys_days(year{1899} / December / 30);
    for (int serial = -693593; serial <= 2958465; serial += 7) {
        const year_month_day ymd(epoch + days(serial));
        int y, m, d;
        DecodeDate(TDateTime(serial), y, m, d);
        ASSERT_EQ(y, static_cast<int>(ymd.year())) << serial;
        ASSERT_EQ(m, static_cast<int>(static_cast<unsigned>(ymd.month()))) << serial;
        ASSERT_EQ(d, static_cast<int>(static_cast<unsigned>(ymd.day()))) << serial;
        ASSERT_EQ(EncodeDate(y, m, d).Value, serial);
        const weekday wd(epoch + days(serial));
        ASSERT_EQ(DayOfWeek(TDateTime(serial)), static_cast<int>(wd.c_encoding()) + 1) << serial;
    }
}

// Leap years follow the Gregorian rule, so 1900 has no 29 February while 2000 and 2024 do. Years
// outside 1..9999 and month 13 fail, and DaysInAMonth answers 0 for month 0 instead of throwing.
TEST(SysUtilsDates, InvalidDatesAndTimes) {
    TDateTime d;
    EXPECT_FALSE(TryEncodeDate(2023, 2, 29, d));
    EXPECT_TRUE(TryEncodeDate(2024, 2, 29, d));
    EXPECT_FALSE(TryEncodeDate(1900, 2, 29, d));
    EXPECT_TRUE(TryEncodeDate(2000, 2, 29, d));
    EXPECT_FALSE(TryEncodeDate(0, 1, 1, d));
    EXPECT_FALSE(TryEncodeDate(10000, 1, 1, d));
    EXPECT_FALSE(TryEncodeDate(2024, 13, 1, d));
    EXPECT_THROW(EncodeDate(2024, 4, 31), EConvertError);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    EXPECT_EQ(DaysInAMonth(2024, 2), 29);
    EXPECT_EQ(DaysInAMonth(2024, 0), 0);
}

// 0.99999999999 lies less than a millisecond before midnight of 1899-12-31, so the hour must stay
// at most 23 while the date moves on. For -1.25 the date is 1899-12-29, and 0.25 of a day gives
// hour 6.
TEST(SysUtilsDates, TimeOfDayNeverRoundsToTwentyFour) {
    int h, n, s, ms;
    DecodeTime(TDateTime(0.99999999999), h, n, s, ms);
    EXPECT_LE(h, 23);
    int y, m, d;
    DecodeDate(TDateTime(0.99999999999), y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 18991231);  // rounded up into the next day, not to 24:00
    DecodeTime(EncodeTime(23, 59, 59, 999), h, n, s, ms);
    EXPECT_EQ(h * 10000000 + n * 100000 + s * 1000 + ms, 235959999);
    // Before 1899-12-30 the fraction still counts forward from midnight.
    DecodeTime(TDateTime(-1.25), h, n, s, ms);
    EXPECT_EQ(h, 6);
    DecodeDate(TDateTime(-1.25), y, m, d);
    EXPECT_EQ(d, 29);
}

// A day that the target month lacks drops to that month's last day. 31 January 2024 plus one month
// gives 29 February, and 31 March 2024 minus 13 months gives 28 February 2023.
TEST(SysUtilsDates, IncMonthMovesTheDayDown) {
    int y, m, d;
    DecodeDate(IncMonth(EncodeDate(2024, 1, 31), 1), y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20240229);
    DecodeDate(IncMonth(EncodeDate(2024, 1, 15), -1), y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20231215);
    DecodeDate(IncMonth(EncodeDate(2024, 3, 31), -13), y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20230228);
}

// t is 2024-03-05 14:07:09.045, a Tuesday. Doubled letters pad to two digits, zzz pads to three,
// and ddd/mmm give short names. am/pm switches to a 12-hour clock and copies the marker's case.
// Quoted text is copied unchanged, c is the short date plus the long time, and ddddd is the short
// date alone.
TEST(SysUtilsDates, FormatDateTimeSpecifiers) {
    testsupport::TempMachine machine;
    FormatSettingsT saved = FormatSettings();
    FormatSettings().ShortDateFormat = "yyyy/mm/dd";
    FormatSettings().LongTimeFormat = "hh:nn:ss";
    const TDateTime t(EncodeDate(2024, 3, 5).Value + EncodeTime(14, 7, 9, 45).Value);
    struct Case {
        const char* fmt;
        const char* out;
    } cases[] = {
        {"yyyy/mm/dd hh:nn:ss:zzz", "2024/03/05 14:07:09:045"},
        {"YYYYMMDD", "20240305"},
        {"yymmdd", "240305"},
        {"d/m/yy", "5/3/24"},
        {"hh:mm", "14:07"},  // m after h is the minute
        {"h:n:s z", "14:7:9 45"},
        {"ddd mmm", "Tue Mar"},
        {"dddd mmmm", "Tuesday March"},
        {"h am/pm", "2 pm"},
        {"hh ampm", "02 PM"},
        {"'yyyy' yyyy", "yyyy 2024"},
        {"c", "2024/03/05 14:07:09"},
        {"ddddd", "2024/03/05"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDateTime(c.fmt, t), c.out) << c.fmt;
    EXPECT_EQ(DateTimeToStr(EncodeDate(2024, 3, 5)), "2024/03/05");
    // A '/' in the format stands for DateSeparator, so the output changes while the format does
    // not.
    FormatSettings().DateSeparator = '-';
    EXPECT_EQ(FormatDateTime("yyyy/mm/dd", t), "2024-03-05");
    FormatSettings() = saved;
}

// The clock is fixed at 2026-12-11, so a date without a year takes 2026, and two-digit years
// resolve 24 to 2024 and 99 to 1999. Field order comes from ShortDateFormat. An impossible day, a
// trailing separator and empty text fail.
TEST(SysUtilsDates, ReadingDatesFollowsTheShortDateOrder) {
    testsupport::TempMachine machine;
    machine.Machine().SetClock(EncodeDate(2026, 12, 11));
    FormatSettingsT saved = FormatSettings();
    struct Case {
        const char* format;
        const char* text;
        int expected;  // yyyymmdd, 0 = not a date
    } cases[] = {
        {"yyyy/mm/dd", "2024/03/05", 20240305}, {"yyyy/mm/dd", "2024/3/5", 20240305},
        {"mm/dd/yyyy", "03/05/2024", 20240305}, {"dd/mm/yyyy", "05/03/2024", 20240305},
        {"yyyy/mm/dd", "2024/02/30", 0},        {"yyyy/mm/dd", "abc", 0},
        {"yyyy/mm/dd", "24/03/05", 20240305},   {"yyyy/mm/dd", "99/03/05", 19990305},
        {"mm/dd/yyyy", "03/05", 20260305},      {"dd/mm/yyyy", "05/03", 20260305},
        {"yyyy/mm/dd", "2024/03/05/", 0},       {"yyyy/mm/dd", "", 0},
    };
    for (const auto& c : cases) {
        FormatSettings().ShortDateFormat = c.format;
        TDateTime d;
        const bool ok = TryStrToDate(c.text, d);
        EXPECT_EQ(ok, c.expected != 0) << c.format << " " << c.text;
        if (ok && c.expected) {
            int y, m, dd;
            DecodeDate(d, y, m, dd);
            EXPECT_EQ(y * 10000 + m * 100 + dd, c.expected) << c.format << " " << c.text;
        }
    }
    FormatSettings() = saved;
}

// A fourth colon field is read as milliseconds, and missing seconds count as 0. Hour 25 or a
// non-time tail fails, and a text with only a time reads PM, so 1:05 becomes 13:05.
TEST(SysUtilsDates, ReadingDateTimesWithMilliseconds) {
    testsupport::TempMachine machine;
    FormatSettingsT saved = FormatSettings();
    FormatSettings().ShortDateFormat = "yyyy/mm/dd";
    TDateTime dt;
    ASSERT_TRUE(TryStrToDateTime("2024/03/05 10:30:15:00", dt));
    EXPECT_EQ(FormatDateTime("yyyymmddhhnnsszzz", dt), "20240305103015000");
    ASSERT_TRUE(TryStrToDateTime("2024/03/05 10:30", dt));
    EXPECT_EQ(FormatDateTime("hh:nn:ss", dt), "10:30:00");
    EXPECT_FALSE(TryStrToDateTime("2024/03/05 25:00", dt));
    EXPECT_FALSE(TryStrToDateTime("2024/03/05 x", dt));
    ASSERT_TRUE(TryStrToDateTime("1:05 PM", dt));
    EXPECT_EQ(FormatDateTime("hh:nn", dt), "13:05");
    FormatSettings() = saved;
}

// ExtractFileDir drops the final backslash except on a root like C:\. A dot in a folder name is no
// extension, and only the last dot counts. For a UNC name the drive is the server and share.
TEST(SysUtilsFileNames, WindowsPaths) {
    testsupport::TempMachine machine;
    struct Case {
        const char* name;
        const char* path;
        const char* dir;
        const char* file;
        const char* ext;
        const char* drive;
    } cases[] = {
        {"C:\\KRV\\Client\\Gltb07C.dll", "C:\\KRV\\Client\\", "C:\\KRV\\Client", "Gltb07C.dll", ".dll", "C:"},
        {"C:\\a.b\\file", "C:\\a.b\\", "C:\\a.b", "file", "", "C:"},
        {"C:\\", "C:\\", "C:\\", "", "", "C:"},
        {"file.tar.gz", "", "", "file.tar.gz", ".gz", ""},
        {"\\\\srv\\share\\dir\\x.ini", "\\\\srv\\share\\dir\\", "\\\\srv\\share\\dir", "x.ini", ".ini",
         "\\\\srv\\share"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtractFilePath(c.name), c.path) << c.name;
        EXPECT_EQ(ExtractFileDir(c.name), c.dir) << c.name;
        EXPECT_EQ(ExtractFileName(c.name), c.file) << c.name;
        EXPECT_EQ(ExtractFileExt(c.name), c.ext) << c.name;
        EXPECT_EQ(ExtractFileDrive(c.name), c.drive) << c.name;
    }
    // Only the last part's extension is replaced; when that part has none, one is appended.
    EXPECT_EQ(ChangeFileExt("C:\\x\\Gltb07C.dll", ".Lng"), "C:\\x\\Gltb07C.Lng");
    EXPECT_EQ(ChangeFileExt("C:\\x.y\\abc", ".z"), "C:\\x.y\\abc.z");
    EXPECT_EQ(IncludeTrailingBackslash("C:\\KRV"), "C:\\KRV\\");
    EXPECT_EQ(IncludeTrailingBackslash("C:\\KRV\\"), "C:\\KRV\\");
    EXPECT_EQ(ExcludeTrailingBackslash("C:\\KRV\\"), "C:\\KRV");
}

// Under code page 950 the final 0x5C is a trail byte rather than a separator, so the name stays
// whole, a backslash is still appended, and none is removed.
TEST(SysUtilsFileNames, BackslashAsTrailByteIsNoSeparator) {
    testsupport::TempMachine machine;
    machine.Machine().SetAnsiCodePage(950);
    const std::string dir = "C:\\\xA5\x5C";  // a folder named with one Big5 character ending in 0x5C
    EXPECT_EQ(ExtractFileName(dir), "\xA5\x5C");
    EXPECT_EQ(IncludeTrailingBackslash(dir), dir + "\\");
    EXPECT_EQ(ExcludeTrailingBackslash(dir), dir);
}

}  // namespace
