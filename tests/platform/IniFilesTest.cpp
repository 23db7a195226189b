/*
 * Tests how TIniFile reads INI text written through a TempMachine. The tests cover trimming and
 * quote rules, duplicate keys and sections, numbers, Boolean and float values, and files marked as
 * UTF-16 or UTF-8. Marked text is converted to the machine's ANSI code page, while unmarked bytes
 * are used as they are. Section and key names are compared without regard to case, but only
 * single-byte letters are folded, and which bytes are single depends on the code page set before
 * the file is read.
 */
#include <gtest/gtest.h>

#include "Utf16File.h"
#include "platform/IniFiles.h"
#include "support/TempMachine.h"

using namespace plat;
using platformtests::Utf16File;

namespace {

constexpr const char* kIniName = "C:\\KRV\\Client\\CorvaneC.ini";

class IniFile : public testing::Test {
  protected:
    // Replaces the whole file at kIniName, so each test sees only the text it wrote.
    void Write(std::string_view text) { tm.WriteFile(kIniName, text); }
    testsupport::TempMachine tm;
};

}  // namespace

// Spaces around keys and values are trimmed, and one pair of matching outer quotes, double or
// single, is removed. The cases show that the first of two equal keys wins and that a key before
// any section cannot be reached, not even with an empty section name.
TEST_F(IniFile, ValuesAreTrimmedAndLoseOnePairOfQuotes) {
    Write(
        "before=ignored\r\n"
        "; comment\r\n"
        "[Server Information]\r\n"
        "  ComputerName =  host1;host2;  \r\n"
        "Quoted = \"  spaced  \"\r\n"
        "Single='x'\r\n"
        "Twice=\"\"a\"\"\r\n"
        "Half=\"open\r\n"
        "Empty=\r\n"
        "computername=second\r\n"
        "Name=\xD6\xD0\xCE\xC4\r\n");
    TIniFile ini("c:\\krv\\CLIENT\\corvanec.INI");
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"Server Information", "ComputerName", "host1;host2;"},
        {"SERVER INFORMATION", "computername", "host1;host2;"},  // the first of two equal keys
        {"Server Information", "Quoted", "  spaced  "},
        {"Server Information", "Single", "x"},
        {"Server Information", "Twice", "\"a\""},
        {"Server Information", "Half", "\"open"},
        {"Server Information", "Empty", ""},
        {"Server Information", "Name", "\xD6\xD0\xCE\xC4"},  // bytes as they are
        {"Server Information", "Missing", "(default)"},
        {"Missing Section", "ComputerName", "(default)"},
        {"", "before", "(default)"},  // lines before the first section belong to none
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.section << "/" << c.key);
        EXPECT_EQ(ini.ReadString(c.section, c.key, "(default)"), c.value);
    }
    EXPECT_TRUE(ini.ValueExists("server information", "EMPTY"));
    EXPECT_FALSE(ini.ValueExists("server information", "Missing"));
}

TEST_F(IniFile, AMissingFileGivesDefaults) {
    TIniFile ini("C:\\Nowhere\\CorvaneC.ini");
    // FileName returns the name as given even when the file is missing.
    EXPECT_EQ(ini.FileName(), "C:\\Nowhere\\CorvaneC.ini");
    EXPECT_EQ(ini.ReadString("Server Information", "ComputerName", "127.0.0.1"), "127.0.0.1");
    EXPECT_EQ(ini.ReadInteger("Server Information", "ServerPort", 211), 211);
    EXPECT_FALSE(ini.SectionExists("Server Information"));
    EXPECT_TRUE(ini.ReadSections().empty());
}

// ReadInteger accepts decimal numbers with surrounding spaces and a sign, and hexadecimal with
// "$", "0x" or "0X". Trailing junk, an empty value, a number outside int range or a decimal
// fraction gives the default.
TEST_F(IniFile, NumbersInDecimalOrHexadecimal) {
    Write(
        "[N]\nDec=42\nNeg= -7 \nDollar=$1F\nHex=0x1F\nUpperHex=0X10\nJunk=12abc\nEmpty=\nBig=99999999999\n"
        "Float=2.5\nOne=1\nZero=0\nWord=yes\n");
    TIniFile ini(kIniName);
    const struct {
        const char* key;
        int value;
    } integers[] = {{"Dec", 42},  {"Neg", -7},   {"Dollar", 31}, {"Hex", 31},     {"UpperHex", 16},
                    {"Junk", -1}, {"Empty", -1}, {"Big", -1},    {"Missing", -1}, {"Float", -1}};
    for (const auto& c : integers) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ini.ReadInteger("N", c.key, -1), c.value);
    }
    EXPECT_DOUBLE_EQ(ini.ReadFloat("N", "Float", 0), 2.5);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("N", "Junk", 9.5), 9.5);
    // ReadBool takes a number as true when it is nonzero. Text that is not a number gives back the
    // default, so "yes" follows whatever default is passed.
    EXPECT_TRUE(ini.ReadBool("N", "One", false));
    EXPECT_FALSE(ini.ReadBool("N", "Zero", true));
    EXPECT_TRUE(ini.ReadBool("N", "Word", true));  // not a number: the default
    EXPECT_FALSE(ini.ReadBool("N", "Word", false));
}

TEST_F(IniFile, SectionsAndTheirLinesInFileOrder) {
    // The file starts with a UTF-8 mark, which must not become part of the first section's name.
    Write(
        "\xEF\xBB\xBF[WorkDLLPath]\n"
        "Path1 = C:\\Pkg\\\n"
        "\\Shared\\\n"
        "path1=D:\\Other\\\n"
        "Path2=\"E:\\Q\\\"\n"
        "[CodePage]\n"
        "UICodePage=950\n"
        "[workdllpath]\n"
        "Extra=ignored\n");
    TIniFile ini(kIniName);
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"WorkDLLPath", "CodePage"}));
    // A line without "=" is kept as it stands. The repeated "path1" is dropped in favour of the
    // first one. Spaces around "=" are removed and the quotes around Path2's value are stripped.
    EXPECT_EQ(ini.ReadSectionValues("WORKDLLPATH"),
              (std::vector<std::string>{"Path1=C:\\Pkg\\", "\\Shared\\", "Path2=E:\\Q\\"}));
    // For a line without "=", ReadSection gives the whole line as the name.
    EXPECT_EQ(ini.ReadSection("WorkDLLPath"), (std::vector<std::string>{"Path1", "\\Shared\\", "Path2"}));
    // Of two sections with one name, the first is read.
    EXPECT_EQ(ini.ReadString("WorkDLLPath", "Extra", "-"), "-");
    EXPECT_TRUE(ini.SectionExists("codepage"));
    EXPECT_TRUE(ini.ReadSectionValues("Missing").empty());
}

TEST_F(IniFile, ANameWithoutAFolderIsInTheWindowsFolder) {
    tm.WriteFile("C:\\Windows\\Krv.ini", "[A]\nB=c\n");
    // A bare file name is looked up in C:\Windows.
    TIniFile ini("Krv.ini");
    EXPECT_EQ(ini.ReadString("A", "B", ""), "c");
}

TEST_F(IniFile, AUnicodeFileReadsAsItsText) {
    const std::u16string text = u"[Server Information]\r\nComputerName=host1\r\nServerPort=4211\r\n";
    // The same text is written as UTF-16 in each byte order, and both are expected to read the
    // same.
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        Write(Utf16File(text, bigEndian));
        TIniFile ini(kIniName);
        EXPECT_EQ(ini.ReadString("Server Information", "ComputerName", "127.0.0.1"), "host1");
        EXPECT_EQ(ini.ReadInteger("Server Information", "ServerPort", 211), 4211);
    }
}

TEST_F(IniFile, TheTextOfAMarkedFileComesInTheAnsiCodePage) {
    const std::u16string text = u"[WorkDLLPath]\r\nPath1=C:\\中文\\\r\n";
    const struct {
        const char* what;
        std::string file;
        unsigned codePage;
        std::string value;
    } cases[] = {
        {"UTF-16 on GB2312", Utf16File(text), 936, "C:\\\xD6\xD0\xCE\xC4\\"},
        {"UTF-16 on Big5", Utf16File(text), 950, "C:\\\xA4\xA4\xA4\xE5\\"},
        {"UTF-8 on GB2312", "\xEF\xBB\xBF[WorkDLLPath]\nPath1=C:\\中文\\\n", 936, "C:\\\xD6\xD0\xCE\xC4\\"},
        {"UTF-8 on Big5", "\xEF\xBB\xBF[WorkDLLPath]\nPath1=C:\\中文\\\n", 950, "C:\\\xA4\xA4\xA4\xE5\\"},
        {"no mark: bytes as they are", "[WorkDLLPath]\nPath1=C:\\\xD6\xD0\\\n", 950, "C:\\\xD6\xD0\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The code page is set before the file is written and read, so the conversion of marked
        // text uses that case's code page.
        tm.Machine().SetAnsiCodePage(c.codePage);
        Write(c.file);
        EXPECT_EQ(TIniFile(kIniName).ReadString("WorkDLLPath", "Path1", "-"), c.value);
    }
}

TEST_F(IniFile, NamesFoldSingleByteLettersOnly) {
    // On GB2312, 81 41 and 81 61 are two characters, B3 5D one whose second byte is "]".
    Write(
        "[\x81\x41]\nK=upper\n\x81\x41=key upper\n\x81\x61=key lower\n"
        "[\x81\x61]\nK=lower\n"
        "[\xB3\x5D]\nK=bracket\n");
    TIniFile ini(kIniName);
    // Section names come back as their bytes, in file order, and the three sections stay distinct.
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"\x81\x41", "\x81\x61", "\xB3\x5D"}));
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"\x81\x41", "k", "upper"},
        {"\x81\x61", "K", "lower"},
        {"\x81\x41", "\x81\x41", "key upper"},
        {"\x81\x41", "\x81\x61", "key lower"},
        {"\xB3\x5D", "k", "bracket"},
    };
    // The single-byte "k" still folds to "K". The second bytes of the two-byte names are not
    // folded, so upper and lower stay separate sections and keys.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.section << "/" << c.key);
        EXPECT_EQ(ini.ReadString(c.section, c.key, "(default)"), c.value);
    }
    EXPECT_EQ(ini.ReadSection("\x81\x41"), (std::vector<std::string>{"K", "\x81\x41", "\x81\x61"}));
}

TEST_F(IniFile, WhatIsALetterDependsOnTheCodePage) {
    // Without double-byte characters (1252), 81 is a character of its own and 41/61 are letters.
    Write("[S]\n\x81\x41=upper\n\x81\x61=lower\n");
    const struct {
        unsigned codePage;
        const char* value;
    } cases[] = {{936, "lower"}, {950, "lower"}, {1252, "upper"}};
    // On 936 and 950 the trail byte is not folded, so only the exact key "lower" matches. On 1252
    // both keys fold alike, and the first, "upper", wins.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codePage);
        tm.Machine().SetAnsiCodePage(c.codePage);
        EXPECT_EQ(TIniFile(kIniName).ReadString("S", "\x81\x61", "(default)"), c.value);
    }
}
