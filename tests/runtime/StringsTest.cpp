// Tokens, string replacement and the small helpers of LibStrs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RuntimeTestUtil.h"
#include "platform/SysUtils.h"
#include "runtime/LibStrs.h"
#include "support/TempMachine.h"

using plat::Variant;

namespace {

struct TokenCase {
    std::string text;
    std::string sep;
    int index;
    std::string token;
};

// The rows show that GetToken counts tokens from 1 and gives "" for an index below 1 or past the
// last token. An empty separator splits nothing, so the whole text is token 1. For "a;b;" with
// ";", the tokens are "a", "b" and the empty text after the trailing separator, so index 3 and
// index 4 both give "".
TEST(Tokens, GetTokenPicksTheIndexedToken) {
    const TokenCase cases[] = {
        {"a;b;", ";", 1, "a"},
        {"a;b;", ";", 2, "b"},
        {"a;b;", ";", 3, ""},
        {"a;b;", ";", 4, ""},
        {"a;b;", ";", 0, ""},
        {"a;b;", ";", -1, ""},
        {"", ";", 1, ""},
        {"abc", ";", 1, "abc"},
        {"abc", ";", 2, ""},
        {";x", ";", 1, ""},
        {";x", ";", 2, "x"},
        {"a;;b", ";", 2, ""},
        {"a;;b", ";", 3, "b"},
        {"a::b::c", "::", 2, "b"},
        {"a::b::c", "::", 3, "c"},
        {"a\x03"
         "b",
         "\x03", 2, "b"},
        {"abc", "", 1, "abc"},
        {"abc", "", 2, ""},
    };
    // The message names the text, separator and index, so a failing row can be told apart from the
    // others in the table.
    for (const auto& c : cases) {
        EXPECT_EQ(GetToken(c.text, c.sep, c.index), c.token)
            << '"' << c.text << "\" sep \"" << c.sep << "\" #" << c.index;
    }
}

// A non-empty text has one token more than it has separators, and an empty text has 0.
// Multi-character separators are matched left to right without overlap: "a:::b" gives 2 because
// the ":b" left after "::" holds no match, and "::::" holds two separators, giving 3.
TEST(Tokens, NumTokenCountsSeparatorsPlusOne) {
    const struct {
        std::string text;
        std::string sep;
        int count;
    } cases[] = {
        {"a;b;", ";", 3},     {"", ";", 0},       {"abc", ";", 1},   {";", ";", 2},  {"a;;b", ";", 3},
        {"a::b::c", "::", 3}, {"a:::b", "::", 2}, {"::::", "::", 3}, {"abc", "", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumToken(c.text, c.sep), c.count) << '"' << c.text << "\" sep " << c.sep;
}

// CutToken returns the text before the first separator and removes that token and the separator
// from its argument. With no separator found, it returns the whole text and leaves the argument
// empty.
TEST(Tokens, CutTokenReturnsTheFirstTokenAndKeepsTheRest) {
    const struct {
        std::string text;
        std::string sep;
        std::string token;
        std::string rest;
    } cases[] = {
        {"a;b;c", ";", "a", "b;c"}, {"abc", ";", "abc", ""},  {";x", ";", "", "x"},   {"x;", ";", "x", ""},
        {"", ";", "", ""},          {"a::b", "::", "a", "b"}, {"abc", "", "abc", ""},
    };
    for (const auto& c : cases) {
        // The row text is copied because CutToken changes its argument in place.
        std::string s = c.text;
        EXPECT_EQ(CutToken(s, c.sep), c.token) << c.text;
        EXPECT_EQ(s, c.rest) << c.text;
    }
}

TEST(Tokens, CuttingEveryTokenGivesNumTokenPieces) {
    // Cutting "1;;22;333;" yields "1", "", "22" and "333" (GetToken indices 1 to 4). The rest is
    // then empty, so the loop ends with pieces at 4 while NumToken reports 5.
    const std::string text = "1;;22;333;";
    std::string rest = text;
    int pieces = 0;
    for (int i = 1; !rest.empty(); ++i, ++pieces)
        EXPECT_EQ(CutToken(rest, ";"), GetToken(text, ";", i));
    // The empty last token is not cut, it is what remains after the last separator.
    EXPECT_EQ(pieces + 1, NumToken(text, ";"));
}

// "\x95\x5C" is one GBK character whose second byte is a backslash; "\x81\x41" one whose second byte
// is "A".
TEST(Tokens, SeparatorsNeverMatchInsideDoubleByteCharacters) {
    // The token and swap functions consult the simulated machine's ANSI code page to decide which
    // bytes start a double-byte character.
    testsupport::TempMachine machine;  // code page 936
    // The bytes are one double-byte character, a backslash and "x". Under 936 the 0x5C inside the
    // character is not taken as a separator, so there are two tokens.
    const std::string text = "\x95\x5C\\x";
    EXPECT_EQ(NumToken(text, "\\"), 2);
    EXPECT_EQ(GetToken(text, "\\", 1), "\x95\x5C");
    // Only the standalone "A" is replaced; the "A" that is the second byte of the character is
    // skipped.
    EXPECT_EQ(SwapStr("\x81\x41"
                      "A",
                      "A", "B", false),
              "\x81\x41"
              "B");
    std::string rest = text;
    EXPECT_EQ(CutToken(rest, "\\"), "\x95\x5C");
    EXPECT_EQ(rest, "x");

    // Under 1252 the bytes 95 5C 5C 78 split at both backslashes into "\x95", "" and "x", and both
    // "A" bytes are replaced.
    machine.Machine().SetAnsiCodePage(1252);  // single-byte: every byte is a character
    EXPECT_EQ(NumToken(text, "\\"), 3);
    EXPECT_EQ(SwapStr("\x81\x41"
                      "A",
                      "A", "B", false),
              "\x81"
              "BB");
}

// Replacement scans left to right and resumes after each match. For "abab" with "aba", the match
// at 0 consumes "aba" and leaves "b", giving "cb". Trimming applies to the result whether or not
// anything was replaced, and an empty search text leaves the text unchanged.
TEST(SwapStr, ReplacesEveryOccurrenceOnce) {
    const struct {
        std::string text, oldText, newText;
        bool trim;
        std::string result;
    } cases[] = {
        {"a-b-c", "-", "+", false, "a+b+c"},
        {"aaa", "a", "aa", false, "aaaaaa"},  // inserted text is not searched again
        {"abab", "aba", "c", false, "cb"},
        {"abcabc", "bc", "", false, "aa"},
        {" x-y ", "-", "", true, "xy"},
        {" x ", "-", "+", true, "x"},
        {" x ", "-", "+", false, " x "},
        {"Abc", "A", "a", false, "Abc"},   // equal ignoring case: nothing is replaced
        {" Abc ", "b", "B", true, "Abc"},  // ... but the result is still trimmed
        {"abc", "", "X", false, "abc"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SwapStr(c.text, c.oldText, c.newText, c.trim), c.result) << c.text << " " << c.oldText;
    }
}

TEST(Helpers, IifPicksByCondition) {
    // IIF returns a Variant built from whichever branch the condition selects, so the two branches
    // may differ in type and a Null passes through unchanged.
    EXPECT_EQ(IIF(true, 1, "b"), Variant(1));
    EXPECT_EQ(IIF(false, 1, "b"), Variant("b"));
    EXPECT_TRUE(IIF(false, 1, Variant::Null()).IsNull());
}

TEST(Helpers, EmptyOrNullMeansUnassignedOrNull) {
    // Only an unassigned Variant and Null count; zero, "", false and an empty array with bounds 0
    // to -1 do not.
    EXPECT_TRUE(IsVarEmptyOrNull(Variant()));
    EXPECT_TRUE(IsVarEmptyOrNull(Variant::Null()));
    for (const Variant& v : {Variant(0), Variant(""), Variant(false), plat::VarArrayCreate({0, -1})}) {
        EXPECT_FALSE(IsVarEmptyOrNull(v)) << plat::VarTypeAsText(v.Type());
    }
}

TEST(Helpers, OnlyTheLoopbackAddressTextIsLocal) {
    // The text is compared exactly: a trailing blank, "localhost" and other 127.x addresses are
    // all rejected.
    EXPECT_TRUE(IsLocalAddress("127.0.0.1"));
    for (const char* host : {"127.0.0.1 ", "localhost", "127.0.0.10", "127.0.0.2", ""}) {
        EXPECT_FALSE(IsLocalAddress(host)) << host;
    }
}

TEST(Helpers, StrToFloatDefReadsPlainDecimals) {
    // No row parses to this default, so a returned default cannot be mistaken for a parsed value.
    const double def = -77.5;
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1.5", 1.5}, {" -2.25 ", -2.25}, {"+3", 3},      {"1e3", 1000}, {"2.5E-1", 0.25}, {".5", 0.5},
        {"5.", 5},    {"0", 0},           {"1,000", def}, {"1,5", def},  {"abc", def},     {"", def},
        {"  ", def},  {"1.2.3", def},     {"inf", def},   {"nan", def},  {"1e999", def},   {"0x10", def},
        {"1e", def},  {"-", def},         {".", def},     {"1 2", def},
    };
    // Exact double comparison holds because every expected value is exactly representable in
    // binary.
    for (const auto& c : cases)
        EXPECT_EQ(StrToFloatDef(c.text, def), c.value) << '"' << c.text << '"';
}

TEST(Helpers, StrToFloatDefIgnoresTheDecimalSeparatorSetting) {
    // The format settings are global; the EXPECT checks do not abort the test, so the saved
    // separator is always put back for the tests that follow.
    plat::FormatSettingsT& settings = plat::FormatSettings();
    const char saved = settings.DecimalSeparator;
    settings.DecimalSeparator = ',';
    EXPECT_EQ(StrToFloatDef("1.5", 0), 1.5);
    EXPECT_EQ(StrToFloatDef("1,5", 0), 0);
    settings.DecimalSeparator = saved;
}

TEST(Helpers, LongTempPathIsTheMachinesTemporaryFolder) {
    testsupport::TempMachine machine;
    machine.Machine().SetTempPath("C:\\Work\\Tmp");
    // The returned path ends in a backslash even though the configured one does not.
    EXPECT_EQ(GetLongTempPath(), "C:\\Work\\Tmp\\");

    std::string longPath = "C:";
    // Each step adds 41 characters, so the path grows from 2 to 289 characters after seven steps,
    // past the 260 bound; GetLongTempPath then returns "".
    while (longPath.size() <= 260)
        longPath += "\\" + std::string(40, 'x');
    machine.Machine().SetTempPath(longPath);
    EXPECT_EQ(GetLongTempPath(), "");
}

TEST(Helpers, ButtonCaptionsAreChineseForTheStandardButtons) {
    const struct {
        const char* name;
        const char* caption;  // UTF-8
    } cases[] = {
        {"Yes", "是(&Y)"},
        {"No", "否(&N)"},
        {"OK", "确定"},
        {"Cancel", "取消"},
        {"Abort", "中断(&A)"},
        {"Retry", "重试(&R)"},
        {"Ignore", "忽略(&I)"},
        {"All", "全部(&A)"},
        {"NoToAll", "全否(&o)"},
        {"YesToAll", "全是(&A)"},
        {"Help", "帮助(&H)"},
        // Names are compared exactly; anything else comes back as it is.
        {"ok", "ok"},
        {"Close", "Close"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetCHTButtonCaption(c.name), runtimetest::Bytes(936, c.caption)) << c.name;
}

// The output is the prefix, then a count, then that many elements, each followed by \x03. The
// count comes from element 0 (a number or numeric text) and is clamped to the elements present. A
// negative or non-numeric count, a non-array value, or an array not starting at index 0 gives "0".
// For example, {3, "a"} has only one element after the count, so the output is "1" then "a".
TEST(Helpers, BLVariantToWideStringListsTheCountedElements) {
    const struct {
        const char* what;
        Variant list;
        std::u16string text;
    } cases[] = {
        {"two texts", plat::VarArrayOf({2, "a", "b"}),
         u"P\x03"
         u"2\x03"
         u"a\x03"
         u"b\x03"},
        {"numbers", plat::VarArrayOf({1, 5}),
         u"P\x03"
         u"1\x03"
         u"5\x03"},
        {"none", plat::VarArrayOf({0}),
         u"P\x03"
         u"0\x03"},
        {"count as text", plat::VarArrayOf({"1", "x", "y"}),
         u"P\x03"
         u"1\x03"
         u"x\x03"},
        {"count beyond the end", plat::VarArrayOf({3, "a"}),
         u"P\x03"
         u"1\x03"
         u"a\x03"},
        {"negative count", plat::VarArrayOf({-2, "a"}),
         u"P\x03"
         u"0\x03"},
        {"count no number", plat::VarArrayOf({"x", "a"}),
         u"P\x03"
         u"0\x03"},
        {"unassigned", Variant(),
         u"P\x03"
         u"0\x03"},
        {"no array", Variant("abc"),
         u"P\x03"
         u"0\x03"},
        {"one-based", plat::VarArrayCreate({1, 2}),
         u"P\x03"
         u"0\x03"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BLVariantToWideString("P", c.list), c.text) << c.what;
}

TEST(Helpers, BLVariantToWideStringKeepsAWidePrefix) {
    // A wide-text prefix is kept as it is, and an unassigned prefix contributes nothing before the
    // first \x03.
    EXPECT_EQ(BLVariantToWideString(Variant(u"前缀"), plat::VarArrayOf({0})),
              u"前缀\x03"
              u"0\x03");
    EXPECT_EQ(BLVariantToWideString(Variant(), plat::VarArrayOf({0})),
              u"\x03"
              u"0\x03");
}

}  // namespace
