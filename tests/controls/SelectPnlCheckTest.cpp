/*
 * Tests the ordering of a range's two ends. CheckRangeOrder takes a TRangeCheck and the typed
 * begin and final texts, may rewrite both, and returns a flag. The table-driven test runs every
 * value type through it and derives the expected flag from the texts themselves. The mask tests
 * show that blank mask text, or a mask starting with '!', keeps the texts as typed. The remaining
 * tests pin down NormalFloatText and RangeDateValue, which are declared through the same header.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "controls/SelectPnlCheck.h"

namespace {

// One table row: the setup, the ends as typed, the ends expected after the call, and a label that
// is printed when the row fails.
struct Case {
    const char* what;
    TRangeCheck check;
    std::string begin, final;  // as typed
    std::string wantBegin, wantFinal;
};

// Only the value type is set; every other field keeps the TRangeCheck default, which has date
// exchanging on, as the "date, swap off" row shows by turning it off.
TRangeCheck Of(TValueType type) {
    TRangeCheck c;
    c.ValueType = type;
    return c;
}

// The sign defaults to "/". Under that default, the day-first dates written with '.' read as no
// date at all, and the pair stays as typed; given "." as the sign, the same dates are exchanged.
TRangeCheck Dates(TDateType dateType, std::string sign = "/") {
    TRangeCheck c;
    c.ValueType = vt_Date;
    c.DateType = dateType;
    c.DateSign = std::move(sign);
    return c;
}

// Takes the check by value, applies one change and returns the copy, so a table row can state a
// variant inline; the captureless lambdas in the table convert to the function pointer.
TRangeCheck With(TRangeCheck c, void (*change)(TRangeCheck&)) {
    change(c);
    return c;
}

TEST(SelectPnlCheck, ExitCheckOfEveryValueType) {
    // Worked rows: numbers compare by value (9 before 10). Text that is not a number counts as 0,
    // so "x" stays before "5" but goes after "-5". Strings compare by bytes, so 'b' (0x62) sorts
    // after 'C' (0x43). For floats, "003.050" against "3" exchanges and writes both back in normal
    // form, as "3.0" and "3.050". A date that cannot be read, such as "2024/02/30", sorts lowest.
    const Case cases[] = {
        {"string reversed", Of(vt_String), "B", "A", "A", "B"},
        {"string in order", Of(vt_String), "A", "B", "A", "B"},
        {"bytes: lower case after capitals", Of(vt_String), "b", "C", "C", "b"},
        {"trimmed and written back", Of(vt_String), "  B ", " A", "A", "B"},
        {"one end empty", Of(vt_String), "B", "  ", "B", ""},
        {"blank mask text", With(Of(vt_String), [](TRangeCheck& c) { c.BlankText = "Z"; }), "Z", "A", "Z",
         "A"},
        {"discard end", With(Of(vt_String), [](TRangeCheck& c) { c.UseDiscard = true, c.Discard = "*"; }),
         "B", "*", "B", "*"},
        {"discard not used", With(Of(vt_String), [](TRangeCheck& c) { c.Discard = "*"; }), "B", "*", "*",
         "B"},
        {"time", Of(vt_Time), "12:00", "08:30", "08:30", "12:00"},
        {"numbers", Of(vt_Number), "10", "9", "9", "10"},
        {"numbers not as text", Of(vt_Number), "9", "10", "9", "10"},
        {"not a number counts as 0", Of(vt_Number), "x", "5", "x", "5"},
        {"negative number", Of(vt_Number), "x", "-5", "-5", "x"},
        {"large numbers", Of(vt_Number), "9999999999", "10000000000", "9999999999", "10000000000"},
        {"floats normalised", Of(vt_Float), "10.5", "9.75", "9.75", "10.5"},
        {"float fraction digits kept", Of(vt_Float), "003.050", "3", "3.0", "3.050"},
        {"float with a power of ten", Of(vt_Float), "1e5", "2", "2.0", "100000.0"},
        {"float beyond 64-bit integers", Of(vt_Float), "99999999999999999999.5", "1", "1.0",
         "99999999999999999999.5"},
        {"other mask never", Of(vt_OtherMask), "B", "A", "B", "A"},
        {"date, no date type: bytes", Dates(dt_NoneCare), "2024/05", "2023/12", "2023/12", "2024/05"},
        {"date, swap off", With(Dates(dt_NoneCare), [](TRangeCheck& c) { c.AutoChangeDateSite = false; }),
         "2024/05", "2023/12", "2024/05", "2023/12"},
        {"year-month gets day 01", Dates(dt_YYYYMMDD), "2024/05", "2023/12", "2023/12", "2024/05"},
        {"dates compared as dates", Dates(dt_YYYYMMDD), "2024/5/3", "2024/10/1", "2024/5/3", "2024/10/1"},
        {"month first", Dates(dt_MMDDYYYY), "05/2024", "12/2023", "12/2023", "05/2024"},
        {"month first, full dates", Dates(dt_MMDDYYYY), "01/15/2024", "12/31/2023", "12/31/2023",
         "01/15/2024"},
        {"day first", Dates(dt_DDMMYYYY), "15.01.2024", "31.12.2023", "15.01.2024", "31.12.2023"},
        {"day first with its sign", Dates(dt_DDMMYYYY, "."), "15.01.2024", "31.12.2023", "31.12.2023",
         "15.01.2024"},
        {"day first year-month", Dates(dt_DDMMYYYY), "01/2024", "12/2023", "12/2023", "01/2024"},
        {"Republic-of-China years", Dates(dt_YYYMMDD), "113/01/05", "112/12/31", "112/12/31", "113/01/05"},
        {"two-digit ROC years", Dates(dt_YYMMDD), "99/01/01", "88/01/01", "88/01/01", "99/01/01"},
        {"invalid date is lowest", Dates(dt_YYYYMMDD), "2024/02/30", "2024/01/01", "2024/02/30",
         "2024/01/01"},
        {"invalid end is lowest", Dates(dt_YYYYMMDD), "2024/01/01", "2024/13/01", "2024/13/01", "2024/01/01"},
        {"no sign at all", Dates(dt_YYYYMMDD), "20240101", "2023/01/01", "20240101", "2023/01/01"},
        {"date blank mask text", With(Dates(dt_YYYYMMDD), [](TRangeCheck& c) { c.BlankText = "2024/05"; }),
         "2024/05", "2023/12", "2024/05", "2023/12"},
    };
    for (const Case& c : cases) {
        std::string b = c.begin, f = c.final;
        // The ends are copies because the call writes into them; the table keeps the typed texts
        // for computing the expected flag.
        const bool swapped = CheckRangeOrder(c.check, b, f);
        EXPECT_EQ(b, c.wantBegin) << c.what;
        EXPECT_EQ(f, c.wantFinal) << c.what;
        // What the call writes to the begin end when no exchange happens: the normal form for
        // floats, the trimmed text otherwise. For example, "  B " and " A" become "A" and "B"; "A"
        // differs from the trimmed "B", so the flag must be true.
        const std::string written =
            c.check.ValueType == vt_Float ? NormalFloatText(c.begin) : plat::Trim(c.begin);
        // The flag is true exactly when the begin end no longer holds its own written form. For
        // "one end empty", b stays "B", which equals the trimmed begin, so the flag is false even
        // though the final end was trimmed to "".
        EXPECT_EQ(swapped, b != written) << c.what;
    }
}

// An end left empty in an edit whose mask keeps its literals holds the blank mask text, blanks and
// literals included; it blocks the exchange however the other end compares with it.
TEST(SelectPnlCheck, AnEmptyEndUnderAMaskIsNeverExchanged) {
    struct MaskCase {
        const char* mask;
        // Set directly as BlankText below; the second mask's blank character '_' is not reflected
        // here, since the test does not derive the text from the mask.
        const char* blank;  // the text of the emptied edit
        TValueType type;
        const char* filled;
    };
    const MaskCase cases[] = {
        {"9999/99;1; ", "    /  ", vt_String, "2024/05"},
        {"9999/99;1;_", "    /  ", vt_String, "2024/05"},
        {"9999/99/99;1; ", "    /  /  ", vt_Date, "2024/05/31"},
        {"99:99;1; ", "  :  ", vt_Time, "08:30"},
    };
    for (const MaskCase& c : cases) {
        TRangeCheck check;
        check.ValueType = c.type;
        check.EditMask = c.mask;
        check.BlankText = c.blank;
        // The blank end comes second here; compared as bytes, "    /  " (leading spaces) would
        // sort before "2024/05" and be exchanged, so the false flag proves that the blank text
        // blocks it.
        std::string b = c.filled, f = c.blank;
        EXPECT_FALSE(CheckRangeOrder(check, b, f)) << c.mask;
        EXPECT_EQ(b, c.filled) << c.mask;
        EXPECT_EQ(f, c.blank) << c.mask;
        // The same pair with the blank end first, which byte order alone would also leave in
        // place; the blank must not be trimmed or otherwise rewritten.
        b = c.blank, f = c.filled;
        EXPECT_FALSE(CheckRangeOrder(check, b, f)) << c.mask << " (begin empty)";
        EXPECT_EQ(b, c.blank) << c.mask;
    }
}

TEST(SelectPnlCheck, FloatTextsInTheirNormalForm) {
    // The normal form always has a fraction part, with ".0" added when none was written. Fraction
    // digits are kept as written, leading integer zeros dropped, an exponent written out in full,
    // and an integer part wider than 64 bits kept digit for digit. A zero mantissa gives "0.0"
    // whatever its exponent.
    const std::pair<const char*, std::string> cases[] = {
        {"1e5", "100000.0"},
        {"1.5e3", "1500.0"},
        {"1.50E+1", "15.0"},
        {"-1.25e2", "-125.0"},
        {"25e-3", "0.025"},
        {"99999999999999999999.5", "99999999999999999999.5"},
        {"1e308", "1" + std::string(308, '0') + ".0"},
        {"003.050", "3.050"},
        {" 7 ", "7.0"},
        {"5.", "5.0"},
        {".5", "0.5"},
        {"-0.5", "-0.5"},
        {"0.000", "0.000"},
        {"0e999999999999999999999", "0.0"},
        {"1e-400", "0.0"},   // below every double: read as 0
        {"1e400", "1e400"},  // no number: stays
        {"x", "x"},
    };
    for (const auto& [text, normal] : cases)
        EXPECT_EQ(NormalFloatText(text), normal) << text;
}

// With the mask starting with '!', " 1" and "2 " are not trimmed; as bytes, the space (0x20) is
// below '2', so the pair is already in order and stays untouched.
TEST(SelectPnlCheck, AMaskBeginningWithBangKeepsTheBlanks) {
    TRangeCheck check;
    check.EditMask = "!999;1;_";
    // The value type is left at its default, so the pair is compared as text.
    std::string b = " 1", f = "2 ";
    EXPECT_FALSE(CheckRangeOrder(check, b, f));
    EXPECT_EQ(b, " 1");
    EXPECT_EQ(f, "2 ");
}

TEST(SelectPnlCheck, DateValues) {
    const TRangeCheck ymd = Dates(dt_YYYYMMDD);
    // A year-month with no day reads as day 1.
    EXPECT_EQ(RangeDateValue(ymd, "2024/05")->Value, plat::EncodeDate(2024, 5, 1).Value);
    // Blanks around the parts are allowed.
    EXPECT_EQ(RangeDateValue(ymd, " 2024 / 5 / 7 ")->Value, plat::EncodeDate(2024, 5, 7).Value);
    // Under dt_YYMMDD the year is a Republic-of-China year: 13 + 1911 = 1924.
    EXPECT_EQ(RangeDateValue(Dates(dt_YYMMDD), "13/1/1")->Value, plat::EncodeDate(1924, 1, 1).Value);
    // Rejected: empty text, one part only, a part that is not a number, four parts, and 29
    // February in 2023, which is not a leap year.
    for (const char* bad : {"", "2024", "2024/x/1", "2024/1/1/1", "2023/02/29"})
        EXPECT_FALSE(RangeDateValue(ymd, bad).has_value()) << bad;
    // An empty date sign splits nothing, so no date is read.
    EXPECT_FALSE(RangeDateValue(Dates(dt_YYYYMMDD, ""), "2024/1/1").has_value());
    // Years past the calendar's last, the Republic-of-China ones before 1911 is added to them.
    for (TDateType type : {dt_YYMMDD, dt_YYYMMDD})
        for (const char* bad : {"2147483647/01/01", "8089/01/01", "-2147483648/01/01"})
            EXPECT_FALSE(RangeDateValue(Dates(type), bad).has_value()) << bad;
    // 8088 + 1911 = 9999 is the last year accepted; 8089 would give 10000 and is among the
    // rejected years above.
    EXPECT_EQ(RangeDateValue(Dates(dt_YYYMMDD), "8088/12/31")->Value, plat::EncodeDate(9999, 12, 31).Value);
    // Parts at the int limit are rejected in every part order, rather than being wrapped into some
    // other date.
    for (TDateType type : {dt_YYYYMMDD, dt_MMDDYYYY, dt_DDMMYYYY})
        EXPECT_FALSE(RangeDateValue(Dates(type), "2147483647/2147483647/2147483647").has_value());
}

}  // namespace
