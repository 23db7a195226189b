/*
 * Tests RegistryData::Parse on .reg text, covering every value kind and deletion. It also checks
 * header rules, numbered warnings for lines that cannot be used, byte order marks, and key and
 * value names whose case folding depends on the code page. TRegistry is then tested against the
 * machine's registry, which the Registry fixture writes for each test. These tests cover relative
 * and absolute key paths, type checks when reading, refused writes, and an open key keeping the
 * data it saw when opened.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Utf16File.h"
#include "platform/Exceptions.h"
#include "platform/Registry.h"
#include "support/TempMachine.h"

using namespace plat;
using platformtests::Utf16File;

namespace {

constexpr const char* kCorvane = "Software\\KRV\\Corvane";

// Returns null when either the key or the value is absent, so a table can check absence with a
// single call.
const RegistryValue* ValueOf(const RegistryData& data, HKEY root, std::string_view key,
                             std::string_view name) {
    const RegistryKey* k = data.FindKey(root, key);
    return k ? k->Find(name) : nullptr;
}

// "Removed"=- deletes the value, and the later "count" replaces Count. [-...] deletes the Other
// key again. The lines after [HKCU\Software\KRV] are bad on purpose. Warnings count file lines
// from 1, including the continuation line, so they are numbered 21 to 25. The orphan value has no
// key because the bogus root key opened none.
const char* const kSample = R"(REGEDIT4

; the client profile
[HKEY_LOCAL_MACHINE\Software\KRV\Corvane]
"ClientPath"="C:\\KRV\\Client\\"
"Quoted"="say \"hi\" to C:\\"
@="default"
"Count"=dword:0000001f
"Bytes"=hex:01,02,ff
"Long"=hex:01,02,\
  03,04
"Expand"=hex(2):25,54,45,4d,50,25,00
"Multi"=hex(7):61,00,62,63,00,00
"Removed"="x"
"Removed"=-
"count"=dword:00000020
[HKLM\Software\KRV\Other]
"A"="1"
[-HKEY_LOCAL_MACHINE\Software\KRV\Other]
[HKCU\Software\KRV]
garbage line
"NoEquals"
"Bad"=dword:xyz
[HKEY_BOGUS\X]
"Orphan"="y"
)";

}  // namespace

// @ names the default value "". A hex value continued with a backslash is joined. REGEDIT4 hex(2)
// bytes become single-byte text without the final NUL. hex(7) keeps the inner NULs and drops the
// final pair, so 61,00,62,63,00,00 becomes the 4 bytes a\0bc. DWord is 0 for every non-integer
// value.
TEST(RegistryFile, ValuesOfEveryKind) {
    const auto data = RegistryData::Parse(kSample, 936);
    const struct {
        const char* name;
        RegDataType type;
        std::string data;
        std::uint32_t dword;
    } cases[] = {
        {"ClientPath", RegDataType::String, "C:\\KRV\\Client\\", 0},
        {"Quoted", RegDataType::String, "say \"hi\" to C:\\", 0},
        {"", RegDataType::String, "default", 0},
        {"Count", RegDataType::Integer, "", 0x20},  // the later line replaces the value
        {"Bytes", RegDataType::Binary, "\x01\x02\xFF", 0},
        {"Long", RegDataType::Binary, "\x01\x02\x03\x04", 0},
        {"Expand", RegDataType::ExpandString, "%TEMP%", 0},
        {"Multi", RegDataType::MultiString, std::string("a\0bc", 4), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RegistryValue* v = ValueOf(*data, HKEY_LOCAL_MACHINE, kCorvane, c.name);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->Type, c.type);
        EXPECT_EQ(v->Data, c.data);
        EXPECT_EQ(v->DWord, c.dword);
    }
    EXPECT_EQ(ValueOf(*data, HKEY_LOCAL_MACHINE, kCorvane, "Removed"), nullptr);
}

// Values keep the order of their first appearance. The later "count" line replaced the data but
// kept the name "Count" in its place.
TEST(RegistryFile, ValuesKeepTheirOrderAndFirstSpelling) {
    const auto data = RegistryData::Parse(kSample, 936);
    const RegistryKey* key = data->FindKey(HKEY_LOCAL_MACHINE, kCorvane);
    ASSERT_NE(key, nullptr);
    std::vector<std::string> names;
    for (const auto& v : key->Values)
        names.push_back(v.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"ClientPath", "Quoted", "", "Count", "Bytes", "Long", "Expand",
                                               "Multi"}));
}

// Key paths ignore case and leading or final backslashes, and HKLM and HKEY_LOCAL_MACHINE name the
// same root. A parent such as Software\KRV exists even though only its children were written. Path
// keeps the file's spelling, and SubKeys of "" lists the top level.
TEST(RegistryFile, KeysAreFoundWithoutRegardToCaseUnderEitherRootName) {
    const auto data = RegistryData::Parse(kSample, 936);
    EXPECT_NE(data->FindKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\krv\\corvane"), nullptr);
    EXPECT_NE(data->FindKey(HKEY_LOCAL_MACHINE, "\\Software\\KRV\\Corvane\\"), nullptr);
    EXPECT_NE(data->FindKey(HKEY_LOCAL_MACHINE, "Software\\KRV"), nullptr);  // a parent exists too
    EXPECT_NE(data->FindKey(HKEY_CURRENT_USER, "Software\\KRV"), nullptr);
    EXPECT_EQ(data->FindKey(HKEY_CURRENT_USER, kCorvane), nullptr);
    EXPECT_EQ(data->FindKey(HKEY_LOCAL_MACHINE, "Software\\KRV\\Other"), nullptr);  // removed
    EXPECT_EQ(data->FindKey(HKEY_LOCAL_MACHINE, kCorvane)->Path, kCorvane);
    EXPECT_EQ(data->SubKeys(HKEY_LOCAL_MACHINE, "software\\krv"), std::vector<std::string>{"Corvane"});
    EXPECT_EQ(data->SubKeys(HKEY_LOCAL_MACHINE, ""), std::vector<std::string>{"Software"});
}

// Bad lines are skipped and parsing goes on. Each one adds a "line N: reason" warning in file
// order.
TEST(RegistryFile, UnreadableLinesAreSkippedAndReported) {
    const auto data = RegistryData::Parse(kSample, 936);
    const std::vector<std::string> expected = {
        "line 21: unreadable line", "line 22: value without a quoted name and \"=\"",
        "line 23: unreadable value data", "line 24: unknown root key", "line 25: value outside a key"};
    EXPECT_EQ(data->Warnings(), expected);
}

// Without the header line nothing is read, and one warning is reported.
TEST(RegistryFile, AFileWithoutTheHeaderHasNoKeys) {
    const auto data = RegistryData::Parse("[HKLM\\Software\\X]\n\"A\"=\"1\"\n", 936);
    EXPECT_EQ(data->FindKey(HKEY_LOCAL_MACHINE, "Software\\X"), nullptr);
    EXPECT_EQ(data->Warnings().size(), 1u);
}

// With the version 5 header, hex(2) and hex(7) bytes are read as UTF-16 and converted into the
// given code page. The ASCII units become single bytes and the non-ASCII unit becomes a
// double-byte character in 936.
TEST(RegistryFile, VersionFiveKeepsTextInHexValuesAsUtf16) {
    const auto data = RegistryData::Parse(
        "Windows Registry Editor Version 5.00\r\n\r\n[HKLM\\S]\r\n"
        "\"E\"=hex(2):25,00,54,00,2d,4e,00,00\r\n"
        "\"M\"=hex(7):61,00,00,00,87,65,00,00,00,00\r\n",
        936);
    EXPECT_EQ(ValueOf(*data, HKEY_LOCAL_MACHINE, "S", "E")->Data, "%T\xD6\xD0");
    EXPECT_EQ(ValueOf(*data, HKEY_LOCAL_MACHINE, "S", "M")->Data, std::string("a\0\xCE\xC4", 4));
}

// A UTF-16 or UTF-8 byte order mark makes the text convert into the target code page. Without a
// mark the bytes are taken as they are, even when the page is 950.
TEST(RegistryFile, ByteOrderMarksAreConvertedToTheCodePage) {
    const std::u16string text = u"REGEDIT4\r\n[HKLM\\S]\r\n\"Name\"=\"中文\"\r\n";
    const struct {
        const char* what;
        std::string file;
        unsigned codePage;
        std::string value;
    } cases[] = {
        {"UTF-16 as GB2312", Utf16File(text), 936, "\xD6\xD0\xCE\xC4"},
        {"UTF-16 as Big5", Utf16File(text), 950, "\xA4\xA4\xA4\xE5"},
        {"UTF-8 as GB2312", "\xEF\xBB\xBFREGEDIT4\n[HKLM\\S]\n\"Name\"=\"中文\"\n", 936, "\xD6\xD0\xCE\xC4"},
        {"no mark: bytes as they are", "REGEDIT4\n[HKLM\\S]\n\"Name\"=\"\xD6\xD0\"\n", 950, "\xD6\xD0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto data = RegistryData::Parse(c.file, c.codePage);
        const RegistryValue* v = ValueOf(*data, HKEY_LOCAL_MACHINE, "S", "Name");
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->Data, c.value);
    }
}

// The Big5 trail byte 0x5C is not taken as a key separator, so Software has a single subkey.
TEST(RegistryFile, ABig5KeyNameIsOneNameEvenWithABackslashByte) {
    // "許" is B3 5C in Big5.
    const auto data = RegistryData::Parse("REGEDIT4\n[HKLM\\Software\\\xB3\x5C]\n\"A\"=\"1\"\n", 950);
    EXPECT_EQ(data->SubKeys(HKEY_LOCAL_MACHINE, "Software"), std::vector<std::string>{"\xB3\x5C"});
    EXPECT_NE(ValueOf(*data, HKEY_LOCAL_MACHINE, "Software\\\xB3\x5C", "A"), nullptr);
}

// In 936 and 950 the byte 0x81 starts a double-byte character, so 81 41 and 81 61 are distinct
// names that are not folded. In 1252 each byte stands alone, 0x41 and 0x61 fold as letters, and
// the second line replaces the first. ASCII names such as Ab and aB fold in every page.
TEST(RegistryFile, ValueNamesFoldSingleByteLettersOnly) {
    const std::string text =
        "REGEDIT4\n[HKLM\\S]\n\"\x81\x41\"=\"upper\"\n\"\x81\x61\"=\"lower\"\n\"Ab\"=\"x\"\n";
    const struct {
        unsigned codePage;
        const char* name;
        const char* value;
    } cases[] = {
        {936, "\x81\x41", "upper"}, {936, "\x81\x61", "lower"},  {950, "\x81\x61", "lower"},
        {936, "aB", "x"},           {1252, "\x81\x41", "lower"},  // no double-byte characters: one name,
                                                                  // written twice
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.codePage << " " << c.name);
        const auto data = RegistryData::Parse(text, c.codePage);
        const RegistryValue* v = ValueOf(*data, HKEY_LOCAL_MACHINE, "S", c.name);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->Data, c.value);
    }
}

TEST(RegistryFile, AUtf16BigEndianFileIsConvertedToo) {
    // The true argument asks Utf16File for big-endian text.
    const auto data =
        RegistryData::Parse(Utf16File(u"REGEDIT4\r\n[HKLM\\S]\r\n\"Name\"=\"中文\"\r\n", true), 936);
    const RegistryValue* v = ValueOf(*data, HKEY_LOCAL_MACHINE, "S", "Name");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Data, "\xD6\xD0\xCE\xC4");
}

// ---- TRegistry on the machine's registry ----

namespace {

// Each test starts from this registry. WriteRegistry supplies the header the text leaves out.
class Registry : public testing::Test {
  protected:
    void SetUp() override {
        tm.WriteRegistry(R"([HKEY_LOCAL_MACHINE\Software\KRV\Corvane]
"ClientPath"="C:\\KRV\\Client\\"
"ProfileType"="0"
"Count"=dword:0000001f
"Flags"=hex:01
[HKEY_LOCAL_MACHINE\Software\KRV\Corvane\Upgrade]
"Server"="srv"
[HKEY_LOCAL_MACHINE\Software\KRV\Corvane\Empty]
[HKEY_CURRENT_USER\Volatile Environment]
"USERNAME"="alice"
)");
    }
    testsupport::TempMachine tm;
};

// Returns the message of an ERegistryException, or "(none)" if nothing throws. Other exceptions
// pass through to the test.
std::string RegistryErrorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const ERegistryException& e) {
        return e.Message();
    }
    return "(none)";
}

}  // namespace

// ReadBool accepts an integer value and is true for 31. Value and key names are listed in file
// order with their file spelling, whatever case was used to open the key.
TEST_F(Registry, OpensKeysAndReadsValues) {
    TRegistry reg(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKeyReadOnly("software\\krv\\CORVANE"));
    EXPECT_TRUE(reg.HasOpenKey());
    EXPECT_EQ(reg.ReadString("clientpath"), "C:\\KRV\\Client\\");
    EXPECT_EQ(reg.ReadInteger("Count"), 31);
    EXPECT_TRUE(reg.ReadBool("Count"));
    EXPECT_EQ(reg.ReadBinaryData("Flags"), "\x01");
    EXPECT_EQ(reg.GetDataType("Count"), RegDataType::Integer);
    EXPECT_EQ(reg.GetValueNames(), (std::vector<std::string>{"ClientPath", "ProfileType", "Count", "Flags"}));
    EXPECT_EQ(reg.GetKeyNames(), (std::vector<std::string>{"Upgrade", "Empty"}));
}

// A leading backslash starts from the root. Any other path starts from the open key, which is why
// Software is not found below Corvane.
TEST_F(Registry, RelativeAndAbsoluteKeyPaths) {
    TRegistry reg(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKey("Software\\KRV\\Corvane", false));
    EXPECT_TRUE(reg.KeyExists("Upgrade"));
    EXPECT_FALSE(reg.KeyExists("Software"));
    EXPECT_TRUE(reg.KeyExists("\\Software"));
    ASSERT_TRUE(reg.OpenKey("Upgrade", false));  // from the open key
    EXPECT_EQ(reg.CurrentPath(), "Software\\KRV\\Corvane\\Upgrade");
    EXPECT_EQ(reg.ReadString("Server"), "srv");
    ASSERT_TRUE(reg.OpenKey("\\Software\\KRV", false));  // from the root
    EXPECT_EQ(reg.CurrentPath(), "Software\\KRV");
    EXPECT_FALSE(reg.OpenKey("Nowhere", false));
    // A failed open keeps the previous key and its path, and CloseKey then leaves the path empty.
    EXPECT_EQ(reg.CurrentPath(), "Software\\KRV");  // a failed open keeps the open key
    reg.CloseKey();
    EXPECT_FALSE(reg.HasOpenKey());
    EXPECT_EQ(reg.CurrentPath(), "");
}

TEST_F(Registry, TheRootKeyStartsAsCurrentUser) {
    TRegistry reg;
    EXPECT_EQ(reg.RootKey(), HKEY_CURRENT_USER);
    ASSERT_TRUE(reg.OpenKeyReadOnly("Volatile Environment"));
    EXPECT_EQ(reg.ReadString("USERNAME"), "alice");
    // Changing the root closes the open key. The HKCU key is not visible under HKLM.
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(reg.HasOpenKey());
    EXPECT_FALSE(reg.OpenKeyReadOnly("Volatile Environment"));
}

TEST_F(Registry, AMissingKeyAndAMissingValueAreTold) {
    TRegistry reg(HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(reg.OpenKeyReadOnly("Software\\KRV\\Missing"));
    EXPECT_FALSE(reg.KeyExists("Software\\KRV\\Missing"));
    ASSERT_TRUE(reg.OpenKeyReadOnly("Software\\KRV\\Corvane\\Empty"));
    EXPECT_FALSE(reg.ValueExists("ClientPath"));
    EXPECT_EQ(reg.GetDataType("ClientPath"), RegDataType::Unknown);
    // A missing value reads as an empty string, but ReadInteger throws for it.
    EXPECT_EQ(reg.ReadString("ClientPath"), "");
    EXPECT_EQ(RegistryErrorOf([&] { reg.ReadInteger("Count"); }), "Invalid data type for 'Count'");
}

TEST_F(Registry, ReadingAValueOfAnotherKindRaises) {
    TRegistry reg(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKeyReadOnly(kCorvane));
    // Each read checks the stored type. ReadBool needs an integer, so a binary value fails too.
    const struct {
        const char* what;
        std::function<void()> fn;
        const char* message;
    } cases[] = {
        {"string of a number", [&] { reg.ReadString("Count"); }, "Invalid data type for 'Count'"},
        {"number of a string", [&] { reg.ReadInteger("ProfileType"); },
         "Invalid data type for 'ProfileType'"},
        {"bool of binary", [&] { reg.ReadBool("Flags"); }, "Invalid data type for 'Flags'"},
        {"binary of a string", [&] { reg.ReadBinaryData("ClientPath"); },
         "Invalid data type for 'ClientPath'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RegistryErrorOf(c.fn), c.message);
    }
}

TEST_F(Registry, NothingCanBeWritten) {
    TRegistry reg(HKEY_LOCAL_MACHINE);
    // With create set, a missing key is not created and the open fails. An existing key opens, but
    // every write throws and the data stay as they were.
    EXPECT_FALSE(reg.OpenKey("Software\\KRV\\New", true));
    EXPECT_FALSE(reg.KeyExists("Software\\KRV\\New"));
    ASSERT_TRUE(reg.OpenKey(kCorvane, true));
    EXPECT_EQ(RegistryErrorOf([&] { reg.WriteString("ClientPath", "x"); }),
              "Failed to set data for 'ClientPath'");
    EXPECT_EQ(RegistryErrorOf([&] { reg.WriteInteger("Count", 1); }), "Failed to set data for 'Count'");
    EXPECT_EQ(reg.ReadString("ClientPath"), "C:\\KRV\\Client\\");
}

TEST_F(Registry, AnOpenKeyReadsTheRegistryAsItWasWhenOpened) {
    TRegistry reg(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKeyReadOnly(kCorvane));
    // The file is rewritten while the key is open. The open key keeps the values it had, and only
    // reopening from the root reads the new file.
    tm.WriteRegistry("[HKEY_LOCAL_MACHINE\\Software\\KRV\\Corvane]\n\"ClientPath\"=\"D:\\\\New\\\\\"\n");
    EXPECT_EQ(reg.ReadString("ClientPath"), "C:\\KRV\\Client\\");
    ASSERT_TRUE(reg.OpenKeyReadOnly(std::string("\\") + kCorvane));
    EXPECT_EQ(reg.ReadString("ClientPath"), "D:\\New\\");
}
