#include <gtest/gtest.h>

#include "platform/IniFiles.h"
#include "support/TempMachine.h"

using namespace plat;

namespace {

constexpr const char* kIniName = "C:\\KRV\\Client\\CorvaneC.ini";

class IniFile : public testing::Test {
  protected:
    void Write(std::string_view text) { tm.WriteFile(kIniName, text); }
    testsupport::TempMachine tm;
};

}  // namespace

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
    EXPECT_EQ(ini.FileName(), "C:\\Nowhere\\CorvaneC.ini");
    EXPECT_EQ(ini.ReadString("Server Information", "ComputerName", "127.0.0.1"), "127.0.0.1");
    EXPECT_EQ(ini.ReadInteger("Server Information", "ServerPort", 211), 211);
    EXPECT_FALSE(ini.SectionExists("Server Information"));
    EXPECT_TRUE(ini.ReadSections().empty());
}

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
    EXPECT_TRUE(ini.ReadBool("N", "One", false));
    EXPECT_FALSE(ini.ReadBool("N", "Zero", true));
    EXPECT_TRUE(ini.ReadBool("N", "Word", true));  // not a number: the default
    EXPECT_FALSE(ini.ReadBool("N", "Word", false));
}

TEST_F(IniFile, SectionsAndTheirLinesInFileOrder) {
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
    EXPECT_EQ(ini.ReadSectionValues("WORKDLLPATH"),
              (std::vector<std::string>{"Path1=C:\\Pkg\\", "\\Shared\\", "Path2=E:\\Q\\"}));
    EXPECT_EQ(ini.ReadSection("WorkDLLPath"), (std::vector<std::string>{"Path1", "\\Shared\\", "Path2"}));
    // Of two sections with one name, the first is read.
    EXPECT_EQ(ini.ReadString("WorkDLLPath", "Extra", "-"), "-");
    EXPECT_TRUE(ini.SectionExists("codepage"));
    EXPECT_TRUE(ini.ReadSectionValues("Missing").empty());
}

TEST_F(IniFile, ANameWithoutAFolderIsInTheWindowsFolder) {
    tm.WriteFile("C:\\Windows\\Krv.ini", "[A]\nB=c\n");
    TIniFile ini("Krv.ini");
    EXPECT_EQ(ini.ReadString("A", "B", ""), "c");
}
