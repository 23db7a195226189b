/*
 * Checks the code-page conversions between multibyte text, UTF-16 and UTF-8, as exact input and
 * output pairs. The checks cover round trips, the replacement of characters a page lacks and of
 * invalid bytes, random input, long text, and use from several threads. Other checks cover page
 * names and validity, lead-byte ranges, and the user-defined areas that map to private-use
 * characters. Tests that read CP_ACP first set the machine's ANSI page on a TempMachine, since
 * that page decides how CP_ACP converts.
 */
#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "platform/CodePage.h"
#include "platform/Machine.h"
#include "support/TempMachine.h"

using namespace plat;

namespace {

// One conversion case: the code page, the bytes in that page, and the UTF-16 text they stand for.
// Some tests use it both ways, others only one way.
struct Encoded {
    unsigned codePage;
    std::string bytes;
    std::u16string text;
};

}  // namespace

// Each case has to convert identically both ways. The Big5 case whose trail byte is 0x5C checks
// that a trail byte is not read as the ASCII backslash, and empty input gives empty output.
TEST(CodePageConversion, RoundTripsThroughUtf16) {
    const Encoded cases[] = {
        {936, "\xB2\xE2\xCA\xD4", u"测试"},                    // GB2312
        {936, "Report \xD6\xD0\xCE\xC4 1", u"Report 中文 1"},  // GB2312 between ASCII
        {950, "\xB4\xFA\xB8\xD5", u"測試"},                    // Big5
        {950, "\xB3\x5C\xA5\x69", u"許可"},                    // Big5 with a trail byte that is "\"
        {437, "\x80\xE1", u"Çß"},
        {1252, "\x80\xE9", u"€é"},
        {65001, "\xE6\xB5\x8B\xF0\x9F\x98\x80", u"测\U0001F600"},
        {936, "", u""},
        {936, "plain ascii", u"plain ascii"},
    };
    for (const Encoded& c : cases) {
        SCOPED_TRACE(c.codePage);
        EXPECT_EQ(MultiByteToWide(c.codePage, c.bytes), c.text);
        EXPECT_EQ(WideToMultiByte(c.codePage, c.text), c.bytes);
    }
}

// Text to bytes puts one '?' per character the page cannot hold. A surrogate pair counts as one
// character and each lone surrogate as one, while UTF-8 writes the encoded replacement character
// instead.
TEST(CodePageConversion, CharactersTheCodePageLacksBecomeQuestionMarks) {
    const Encoded cases[] = {
        {1252, "a?b", u"a测b"},
        {936, "x?y", u"x\U0001F600y"},  // a surrogate pair is one character
        {936, "?z", u"\xD800z"},        // a lone surrogate
        {936, "z?", u"z\xDC00"},
        {950, "?\xA4\xE5", u"测文"},  // a simplified character Big5 lacks
        {437, "??", u"中文"},
        {65001,
         "\xEF\xBF\xBD"
         "a",
         u"\xDC00"
         u"a"},  // UTF-8 has the replacement character for it
    };
    for (const Encoded& c : cases) {
        SCOPED_TRACE(c.codePage);
        EXPECT_EQ(WideToMultiByte(c.codePage, c.text), c.bytes);
    }
}

// Bytes to text puts one replacement per invalid unit: '?' for 936, U+FFFD for UTF-8. In
// "\x81\x20z" only the lead byte is replaced and the space is kept, giving "? z"; the overlong
// form gives two replacements, one per byte.
TEST(CodePageConversion, InvalidBytesBecomeOneReplacementEach) {
    const Encoded cases[] = {
        {936, "\xFF", u"?"},
        {936, "a\x81", u"a?"},       // a lead byte at the end
        {936, "\x81\x20z", u"? z"},  // a lead byte followed by no trail byte
        {65001, "\xC3", u"\xFFFD"},
        {65001,
         "\xE6\xB5"
         "a",
         u"\xFFFD\xFFFD"
         "a"},                                                     // a sequence cut short
        {65001, "\xC0\xAF", u"\xFFFD\xFFFD"},                      // an overlong form
        {65001, "\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"},            // an encoded surrogate
        {65001, "\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},  // above U+10FFFF
    };
    for (const Encoded& c : cases) {
        SCOPED_TRACE(c.codePage);
        EXPECT_EQ(MultiByteToWide(c.codePage, c.bytes), c.text);
    }
}

TEST(CodePageConversion, ArbitraryInputNeverBreaksTheConversion) {
    // The fixed seed makes every run draw the same inputs, of 0 to 63 bytes or units each.
    std::mt19937 random(20240305);
    for (unsigned codePage : {936u, 950u, 437u, 1252u, 65001u, 932u}) {
        SCOPED_TRACE(codePage);
        for (int round = 0; round < 200; ++round) {
            std::string bytes(random() % 64, '\0');
            for (char& b : bytes)
                b = static_cast<char>(random());
            const std::u16string text = MultiByteToWide(codePage, bytes);
            // The output never has more UTF-16 units than the input has bytes, and only empty
            // input gives empty output, in either direction.
            ASSERT_LE(text.size(), bytes.size());
            ASSERT_EQ(text.empty(), bytes.empty());

            std::u16string units(random() % 64, u'\0');
            for (char16_t& u : units)
                u = static_cast<char16_t>(random());
            ASSERT_EQ(WideToMultiByte(codePage, units).empty(), units.empty());
        }
    }
}

// Expected output is built by converting each picked piece alone. The whole text must match, so
// splitting long input into pieces must not cut a double-byte character or a surrogate pair, and
// must not change where replacements fall.
TEST(CodePageConversion, LongTextConvertsAsItsCharactersDoOneByOne) {
    // Long enough to be converted in several pieces, with characters that fail at every position.
    const std::u16string characters[] = {u"中", u"测", u"\U0001F600", u"a", u"許", u"\xD800", u"文"};
    const std::string bytes[] = {"\xA4\xA4", "a", "\xFF", "\xB3\x5C", "\xB4\xFA"};
    std::mt19937 random(11);
    std::u16string text;
    std::string expectedBytes;
    std::string encoded;
    std::u16string expectedText;
    for (int i = 0; i < 6000; ++i) {
        const std::u16string& c = characters[random() % std::size(characters)];
        text += c;
        expectedBytes += WideToMultiByte(950, c);
        const std::string& b = bytes[random() % std::size(bytes)];
        encoded += b;
        expectedText += MultiByteToWide(950, b);
    }
    EXPECT_EQ(WideToMultiByte(950, text), expectedBytes);
    EXPECT_EQ(MultiByteToWide(950, encoded), expectedText);
}

TEST(CodePageConversion, Utf8HelpersConvertBetweenCodePagesAndUtf8) {
    EXPECT_EQ(CodePageToUtf8(950, "\xB4\xFA\xB8\xD5"), "測試");
    EXPECT_EQ(Utf8ToCodePage(936, "测试"), "\xB2\xE2\xCA\xD4");
    EXPECT_EQ(Utf8ToWide("a测\U0001F600"), u"a测\U0001F600");
    EXPECT_EQ(WideToUtf8(u"a测\U0001F600"), "a测\U0001F600");
    // An invalid byte becomes '?' through the UTF-8 helper, as it does in MultiByteToWide for 936.
    EXPECT_EQ(CodePageToUtf8(936,
                             "\xFF"
                             "a"),
              "?a");
}

TEST(CodePageConversion, AnsiCodePageFollowsTheMachine) {
    testsupport::TempMachine machine;
    // Before any change, the machine's page reads D6 D0 as 中, as 936 does in the first test; after
    // SetAnsiCodePage(950), CP_ACP converts and is named as Big5.
    EXPECT_EQ(MultiByteToWide(CP_ACP, "\xD6\xD0"), u"中");
    machine.Machine().SetAnsiCodePage(950);
    EXPECT_EQ(MultiByteToWide(CP_ACP, "\xA4\xA4"), u"中");
    EXPECT_EQ(WideToMultiByte(CP_ACP, u"測試"), "\xB4\xFA\xB8\xD5");
    EXPECT_EQ(CodePageName(CP_ACP), "CP950");
}

TEST(CodePageConversion, EachThreadConvertsOnItsOwn) {
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    // Even threads use 936 and odd ones 950; each writes only its own slot of failures, and the
    // slots are read only after every join.
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &failures] {
            const unsigned codePage = t % 2 == 0 ? 936 : 950;
            const std::string bytes = t % 2 == 0 ? "\xB2\xE2\xCA\xD4" : "\xB4\xFA\xB8\xD5";
            for (int i = 0; i < 500; ++i) {
                if (WideToMultiByte(codePage, MultiByteToWide(codePage, bytes)) != bytes) ++failures[t];
            }
        });
    }
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

// An unknown page has the empty name, and IsValidCodePage is true exactly for the cases whose name
// is non-empty.
TEST(CodePageNames, KnownAndUnknownPages) {
    const struct {
        unsigned codePage;
        const char* name;
    } cases[] = {{936, "CP936"},   {950, "CP950"},        {437, "CP437"},     {1252, "CP1252"},
                 {65001, "UTF-8"}, {28591, "ISO-8859-1"}, {54936, "GB18030"}, {12345, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codePage);
        EXPECT_EQ(CodePageName(c.codePage), c.name);
        EXPECT_EQ(IsValidCodePage(c.codePage), *c.name != '\0');
    }
}

TEST(CodePageNames, AnUnknownPageConvertsToNothingAndSaysWhy) {
    // The error is cleared first, so that 87 can only come from the call under test, which returns
    // empty for an unknown page.
    SetLastError(0);
    EXPECT_EQ(MultiByteToWide(12345, "abc"), u"");
    EXPECT_EQ(GetLastError(), 87u);
    SetLastError(0);
    EXPECT_EQ(WideToMultiByte(12345, u"abc"), "");
    EXPECT_EQ(GetLastError(), 87u);
}

// 0x5C is a trail byte in 950 and not a lead byte; the single-byte pages and 65001 report no lead
// bytes.
TEST(CodePageLeadBytes, ByTheRangesOfEachDoubleBytePage) {
    const struct {
        unsigned codePage;
        unsigned char byte;
        bool lead;
    } cases[] = {
        {936, 0x81, true},  {936, 0xFE, true},  {936, 0x80, false},  {936, 0xFF, false}, {936, 'A', false},
        {950, 0xA4, true},  {950, 0x5C, false}, {932, 0x81, true},   {932, 0xA0, false}, {932, 0xE0, true},
        {932, 0xFD, false}, {949, 0xB0, true},  {1252, 0x81, false}, {437, 0xB0, false}, {65001, 0xE6, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.codePage << " " << int(c.byte));
        EXPECT_EQ(IsDBCSLeadByteEx(c.codePage, c.byte), c.lead);
    }
}

// The same byte, 0xB0, counts as a lead byte under CP_ACP only while the machine's page is 950.
TEST(CodePageLeadBytes, AnsiCodePageFollowsTheMachine) {
    testsupport::TempMachine machine;
    machine.Machine().SetAnsiCodePage(1252);
    EXPECT_FALSE(IsDBCSLeadByteEx(CP_ACP, 0xB0));
    machine.Machine().SetAnsiCodePage(950);
    EXPECT_TRUE(IsDBCSLeadByteEx(CP_ACP, 0xB0));
}

// ---- user-defined characters ----

namespace {

// A user-defined area of a double-byte code page: the lead bytes, the trail bytes of each lead (one
// or two runs), and the private-use character of its first cell.
struct UserDefinedArea {
    unsigned codePage;
    unsigned char firstLead, lastLead;
    // A run whose last byte is 0 is skipped by the loop in the test below, so areas with one trail
    // run leave the second as {0, 0}.
    unsigned char trails[2][2];  // {first, last} runs; an unused run is {0, 0}
    // Cells take consecutive characters from here, lead by lead, first run before second. For 950
    // FA–FE that is 63 + 94 = 157 cells per lead, 785 in all, ending at U+E310.
    char16_t first;
};

// The areas as Windows lays them out.
constexpr UserDefinedArea kUserDefinedAreas[] = {
    {950, 0xFA, 0xFE, {{0x40, 0x7E}, {0xA1, 0xFE}}, 0xE000},
    {950, 0x8E, 0xA0, {{0x40, 0x7E}, {0xA1, 0xFE}}, 0xE311},
    {950, 0x81, 0x8D, {{0x40, 0x7E}, {0xA1, 0xFE}}, 0xEEB8},
    {950, 0xC6, 0xC6, {{0xA1, 0xFE}, {0, 0}}, 0xF6B1},
    {950, 0xC7, 0xC8, {{0x40, 0x7E}, {0xA1, 0xFE}}, 0xF70F},
    {936, 0xAA, 0xAF, {{0xA1, 0xFE}, {0, 0}}, 0xE000},
    {936, 0xF8, 0xFE, {{0xA1, 0xFE}, {0, 0}}, 0xE234},
    {936, 0xA1, 0xA7, {{0x40, 0x7E}, {0x80, 0xA0}}, 0xE4C6},
};

}  // namespace

// Builds every cell of an area in table order and expects the consecutive private-use characters
// from first, in both directions at once.
TEST(CodePageUserDefined, EachCellOfEachAreaIsOnePrivateUseCharacterAndBack) {
    for (const UserDefinedArea& area : kUserDefinedAreas) {
        SCOPED_TRACE(testing::Message() << area.codePage << " " << std::hex << int(area.firstLead));
        std::string bytes;
        std::u16string expected;
        char16_t next = area.first;
        for (unsigned lead = area.firstLead; lead <= area.lastLead; ++lead) {
            for (const auto& run : area.trails) {
                for (unsigned trail = run[0]; run[1] != 0 && trail <= run[1]; ++trail) {
                    bytes += static_cast<char>(lead);
                    bytes += static_cast<char>(trail);
                    expected += next++;
                }
            }
        }
        EXPECT_EQ(MultiByteToWide(area.codePage, bytes), expected);
        EXPECT_EQ(WideToMultiByte(area.codePage, expected), bytes);
    }
}

// The first and last cell of each area are checked alone. The last two cases check that each
// two-byte cell becomes one UTF-16 unit among other characters.
TEST(CodePageUserDefined, AreasEndWhereWindowsEndsThem) {
    const Encoded cases[] = {
        {950, "\xFA\x40", u"\xE000"},
        {950, "\xFE\xFE", u"\xE310"},
        {950, "\x8E\x40", u"\xE311"},
        {950, "\xA0\xFE", u"\xEEB7"},
        {950, "\x81\x40", u"\xEEB8"},
        {950, "\x8D\xFE", u"\xF6B0"},
        {950, "\xC6\xA1", u"\xF6B1"},
        {950, "\xC8\xFE", u"\xF848"},
        {936, "\xAA\xA1", u"\xE000"},
        {936, "\xAF\xFE", u"\xE233"},
        {936, "\xF8\xA1", u"\xE234"},
        {936, "\xFE\xFE", u"\xE4C5"},
        {936, "\xA1\x40", u"\xE4C6"},
        {936, "\xA7\xA0", u"\xE765"},
        {950, "\xA4\xA4\xFA\x40z", u"中\xE000z"},  // among other characters, the text keeps its length
        {936, "a\xAA\xA1\xD6\xD0", u"a\xE000中"},
    };
    for (const Encoded& c : cases) {
        SCOPED_TRACE(testing::Message() << c.codePage << " " << c.bytes);
        EXPECT_EQ(MultiByteToWide(c.codePage, c.bytes), c.text);
        EXPECT_EQ(WideToMultiByte(c.codePage, c.text), c.bytes);
    }
}

TEST(CodePageUserDefined, ThroughUtf8AndTheMachinesCodePage) {
    testsupport::TempMachine machine;
    machine.Machine().SetAnsiCodePage(950);
    // With the machine on 950, CP_ACP reaches U+E000 through its UTF-8 form EE 80 80, and the same
    // bytes convert back to FA 40.
    EXPECT_EQ(CodePageToUtf8(CP_ACP, "\xFA\x40"), "\xEE\x80\x80");
    EXPECT_EQ(Utf8ToCodePage(CP_ACP, "\xEE\x80\x80"), "\xFA\x40");
}
