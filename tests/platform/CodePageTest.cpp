#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "platform/CodePage.h"
#include "platform/Machine.h"
#include "support/TempMachine.h"

using namespace plat;

namespace {

struct Encoded {
    unsigned codePage;
    std::string bytes;
    std::u16string text;
};

}  // namespace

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
    std::mt19937 random(20240305);
    for (unsigned codePage : {936u, 950u, 437u, 1252u, 65001u, 932u}) {
        SCOPED_TRACE(codePage);
        for (int round = 0; round < 200; ++round) {
            std::string bytes(random() % 64, '\0');
            for (char& b : bytes)
                b = static_cast<char>(random());
            const std::u16string text = MultiByteToWide(codePage, bytes);
            ASSERT_LE(text.size(), bytes.size());
            ASSERT_EQ(text.empty(), bytes.empty());

            std::u16string units(random() % 64, u'\0');
            for (char16_t& u : units)
                u = static_cast<char16_t>(random());
            ASSERT_EQ(WideToMultiByte(codePage, units).empty(), units.empty());
        }
    }
}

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
    EXPECT_EQ(CodePageToUtf8(936,
                             "\xFF"
                             "a"),
              "?a");
}

TEST(CodePageConversion, AnsiCodePageFollowsTheMachine) {
    testsupport::TempMachine machine;
    EXPECT_EQ(MultiByteToWide(CP_ACP, "\xD6\xD0"), u"中");
    machine.Machine().SetAnsiCodePage(950);
    EXPECT_EQ(MultiByteToWide(CP_ACP, "\xA4\xA4"), u"中");
    EXPECT_EQ(WideToMultiByte(CP_ACP, u"測試"), "\xB4\xFA\xB8\xD5");
    EXPECT_EQ(CodePageName(CP_ACP), "CP950");
}

TEST(CodePageConversion, EachThreadConvertsOnItsOwn) {
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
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
    SetLastError(0);
    EXPECT_EQ(MultiByteToWide(12345, "abc"), u"");
    EXPECT_EQ(GetLastError(), 87u);
    SetLastError(0);
    EXPECT_EQ(WideToMultiByte(12345, u"abc"), "");
    EXPECT_EQ(GetLastError(), 87u);
}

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

TEST(CodePageLeadBytes, AnsiCodePageFollowsTheMachine) {
    testsupport::TempMachine machine;
    machine.Machine().SetAnsiCodePage(1252);
    EXPECT_FALSE(IsDBCSLeadByteEx(CP_ACP, 0xB0));
    machine.Machine().SetAnsiCodePage(950);
    EXPECT_TRUE(IsDBCSLeadByteEx(CP_ACP, 0xB0));
}
