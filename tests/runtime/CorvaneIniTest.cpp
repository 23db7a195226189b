// The client and server profiles, read from registry files and INI files written by the tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RuntimeTestUtil.h"
#include "platform/Machine.h"
#include "runtime/CorvaneINI.h"
#include "support/TempMachine.h"

using plat::Variant;

namespace {

// Both base folders end in a backslash because every path the profiles hold ends in one. The
// loaders add the backslash when the registry value lacks it, as AMissingClientFileReadsAsDefaults
// shows.
const std::string kClient = "C:\\KRV\\Client\\";
const std::string kServer = "D:\\KRV\\Server\\";

// Each test gets a fresh TempMachine. The registry, files, ANSI code page, user name and clock
// must be set before a TCorvaneIniC or TCorvaneIniS is built, because construction already reads
// the profile: most tests check fields straight after the constructor without calling LoadProfile.
class Profile : public ::testing::Test {
  protected:
    // Registry values of the suite's key; no install folder unless given.
    void Registry(const std::vector<std::pair<std::string, std::string>>& values) {
        // The per-user table calls this again for each case, so each case's pairs are written
        // before that case's profile is built.
        machine_.WriteRegistry(runtimetest::CorvaneKey(values));
    }
    // The text is written as given, so tests can mix CRLF and LF line endings and can write bytes
    // that are not text.
    void WriteIni(const std::string& path, const std::string& text) { machine_.WriteFile(path, text); }
    // The profiles take their default code pages and change types from this ANSI code page.
    void SetCodePage(unsigned codePage) { machine_.Machine().SetAnsiCodePage(codePage); }

    testsupport::TempMachine machine_;
};

// Copies the list so gtest can compare whole lists and print both sides on a mismatch.
std::vector<std::string> Lines(const ui::TStrings& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.push_back(list[i]);
    return lines;
}

// The addresses and ports of a server list.
struct ServerEntry {
    std::string Address;
    int Port;
    bool operator==(const ServerEntry&) const = default;
};
// Servers is a two-dimensional variant array. The first index picks the address (0) or the port
// (1), and the second picks the server. A value that is not an array yields an empty list, so an
// empty Servers compares equal to no entries.
std::vector<ServerEntry> ServerEntries(const Variant& servers) {
    std::vector<ServerEntry> entries;
    if (!servers.IsArray()) return entries;
    // The high bound is inclusive, so a list of one server has bound 0 and makes one pass.
    for (int i = 0; i <= plat::VarArrayHighBound(servers, 2); ++i) {
        entries.push_back({plat::VarToStr(servers(0, i)), servers(1, i).AsInteger()});
    }
    return entries;
}

// ---- client: failures ----

TEST_F(Profile, WithoutTheRegistryKeyOnlyTheWindowsCodePagesAreKnown) {
    // Each case sets only the ANSI code page. SysCodePage is the text form of that page, except
    // that 1252 is held as "437". UICodePage follows SysCodePage while DBCodePage stays "936", and
    // the change types follow the rules traced in ChangeTypesFollowTheCodePages.
    const struct {
        unsigned acp;
        const char* sysCodePage;
        TCodePageChangeType ui;
        TCodePageChangeType data;
    } cases[] = {
        {936, "936", cpcNone, cpcNone},
        {950, "950", cpcGBToBig5, cpcGBToBig5},
        {1252, "437", cpcNone, cpcNone},
    };
    for (const auto& c : cases) {
        SetCodePage(c.acp);
        TCorvaneIniC client;
        // The constructor already sets the error id, before LoadProfile is called, and LoadProfile
        // still returns false afterwards.
        EXPECT_EQ(client.ErrorId, "E;000015") << c.acp;
        EXPECT_FALSE(client.LoadProfile());
        EXPECT_EQ(client.ClientPath, "");
        EXPECT_EQ(client.ProfileDir, "");
        EXPECT_EQ(client.IniFileName, "");
        EXPECT_TRUE(client.Servers.IsEmpty());
        EXPECT_EQ(client.SysCodePage, c.sysCodePage) << c.acp;
        EXPECT_EQ(client.UICodePage, c.sysCodePage) << c.acp;
        EXPECT_EQ(client.DBCodePage, "936");
        EXPECT_EQ(client.UIChangeType, c.ui) << c.acp;
        EXPECT_EQ(client.DataChangeType, c.data) << c.acp;
    }
}

// An install folder that is present but empty also fails. Unlike a missing key, it leaves ErrorId
// empty, and it reads no server list and no package folders.
TEST_F(Profile, AnEmptyInstallFolderFailsWithoutAnId) {
    Registry({{"ClientPath", ""}, {"ServerPath", kServer}});
    TCorvaneIniC client;
    EXPECT_FALSE(client.LoadProfile());
    EXPECT_EQ(client.ErrorId, "");
    EXPECT_EQ(client.ClientPath, "");
    EXPECT_TRUE(client.Servers.IsEmpty());
    EXPECT_EQ(client.WorkDLLPaths->Count(), 0);
}

// ---- client: what the file gives ----

TEST_F(Profile, AMissingClientFileReadsAsDefaults) {
    Registry({{"ClientPath", "C:\\KRV\\Client"}});
    TCorvaneIniC client;
    // A missing CorvaneC.ini is not an error: LoadProfile succeeds and every field takes the
    // default asserted below.
    EXPECT_TRUE(client.LoadProfile());
    EXPECT_EQ(client.ErrorId, "");
    EXPECT_EQ(client.ClientPath, kClient);
    EXPECT_EQ(client.ProfileDir, kClient);
    EXPECT_EQ(client.ProfileType, "");
    // With no ProfileType in the registry the shared profile is used, and the user name held is
    // "Default".
    EXPECT_EQ(client.ProfileUserName, "Default");
    EXPECT_EQ(client.IniFileName, kClient + "CorvaneC.ini");
    EXPECT_EQ(client.LangType, "ENG");
    EXPECT_EQ(client.ProductVersion, "");
    EXPECT_EQ(client.CreateGifBeforeSendEF, "Y");
    EXPECT_EQ(client.UICodePage, "936");
    EXPECT_EQ(client.DBCodePage, "936");
    EXPECT_FALSE(client.SupportCallBack);
    // The default server list has one entry on port 211, the same port used when a file's port
    // cannot be read.
    EXPECT_EQ(ServerEntries(client.Servers), (std::vector<ServerEntry>{{"127.0.0.1", 211}}));
    // The default package folder is C_PKG under the install folder, held with its trailing
    // backslash.
    EXPECT_EQ(Lines(*client.WorkDLLPaths), std::vector<std::string>{kClient + "C_PKG\\"});
    EXPECT_EQ(client.AutoCheckNewMsg, "1");
    EXPECT_EQ(client.CheckInterval, "1");
    EXPECT_EQ(client.PopupMsg, "1");
    EXPECT_EQ(client.LoginCheck, "0");
}

TEST_F(Profile, EveryClientKeyIsRead) {
    Registry({{"ClientPath", kClient}, {"ProfileType", "0"}});
    // This file uses CRLF line ends. The last section name is split over two literals, which join
    // into one name containing a space.
    WriteIni(kClient + "CorvaneC.ini",
             "[Client Components]\r\nLangType=CHT\r\n"
             "[ProductVersion]\r\nVersion=9.0.1\r\n"
             "[UserDefine]\r\nCreateGifBeforeSendEF=N\r\n"
             "[CodePage]\r\nUICodePage=950\r\nDBCodePage=950\r\n"
             "[Server Information]\r\nSupportCallBack=yes\r\nComputerName=apps1\r\nServerPort=8211\r\n"
             "[TaskMessageCenter "
             "Setting]\r\nAutoCheckNewMsg=0\r\nCheckInterval=15\r\nPopupMsg=no\r\nLoginCheck=1\r\n");
    TCorvaneIniC client;
    // ASSERT rather than EXPECT, since a failed load would make every later check meaningless.
    ASSERT_EQ(client.ErrorId, "");
    EXPECT_EQ(client.ProfileType, "0");
    EXPECT_EQ(client.LangType, "CHT");
    EXPECT_EQ(client.ProductVersion, "9.0.1");
    EXPECT_EQ(client.CreateGifBeforeSendEF, "N");
    EXPECT_EQ(client.UICodePage, "950");
    EXPECT_EQ(client.DBCodePage, "950");
    EXPECT_TRUE(client.SupportCallBack);
    EXPECT_EQ(ServerEntries(client.Servers), (std::vector<ServerEntry>{{"apps1", 8211}}));
    EXPECT_EQ(client.AutoCheckNewMsg, "0");
    EXPECT_EQ(client.CheckInterval, "15");
    // PopupMsg and the other message-center values are kept as text, so "no" stays "no", whereas
    // SupportCallBack above is turned into a bool.
    EXPECT_EQ(client.PopupMsg, "no");
    EXPECT_EQ(client.LoginCheck, "1");
}

// ComputerName is split at each semicolon, and every piece gets the one ServerPort. The whole
// value loses its outer blanks, but the pieces are not trimmed; one final semicolon is dropped,
// and an empty piece between two semicolons is kept. The port takes an optional sign and a 0x or
// 0X prefix. Text that does not parse fully as an int falls back to 211, including an empty value,
// a $ prefix and a number beyond int range.
TEST_F(Profile, TheServerListKeepsEveryPieceWithOnePort) {
    Registry({{"ClientPath", kClient}});
    const struct {
        const char* addresses;
        const char* port;
        std::vector<ServerEntry> servers;
    } cases[] = {
        {"srv1;srv2;", "300", {{"srv1", 300}, {"srv2", 300}}},   // a final semicolon is dropped
        {"srv1; srv2", "300", {{"srv1", 300}, {" srv2", 300}}},  // a blank stays with the next address
        {"a;;b", "1", {{"a", 1}, {"", 1}, {"b", 1}}},
        {"h;;", "1", {{"h", 1}, {"", 1}}},
        {"  host  ", "0x1F", {{"host", 31}}},
        {"host", "0X10", {{"host", 16}}},
        {"host", "+12", {{"host", 12}}},
        {"host", "-5", {{"host", -5}}},
        {"host", "abc", {{"host", 211}}},
        {"host", "", {{"host", 211}}},
        {"host", "$1F", {{"host", 211}}},
        {"host", "12abc", {{"host", 211}}},
        {"host", "99999999999", {{"host", 211}}},
    };
    for (const auto& c : cases) {
        // Each case rewrites the file and builds a new client, so no case sees the previous one's
        // values.
        WriteIni(kClient + "CorvaneC.ini", std::string("[Server Information]\nComputerName=") + c.addresses +
                                               "\nServerPort=" + c.port + "\n");
        TCorvaneIniC client;
        EXPECT_EQ(client.ErrorId, "") << c.addresses;
        EXPECT_EQ(ServerEntries(client.Servers), c.servers) << c.addresses << " port " << c.port;
    }
}

// Each of these values leaves no usable address. The client fails with its own error id, yet the
// code pages, their change types and the package list read before that point stay in the object.
TEST_F(Profile, NoServerAddressStopsTheLoadAfterTheFileIsRead) {
    Registry({{"ClientPath", kClient}});
    for (const char* addresses : {"", ";", "  ;  "}) {
        WriteIni(kClient + "CorvaneC.ini", std::string("[Server Information]\nComputerName=") + addresses +
                                               "\n[CodePage]\nUICodePage=950\nDBCodePage=936\n"
                                               "[WorkDLLPath]\nPath1=Pkg\n");
        TCorvaneIniC client;
        EXPECT_FALSE(client.LoadProfile());
        EXPECT_EQ(client.ErrorId, "E;000016") << '"' << addresses << '"';
        EXPECT_TRUE(client.Servers.IsEmpty());
        EXPECT_EQ(client.UICodePage, "950");
        EXPECT_EQ(client.DBCodePage, "936");
        // The change types follow the code pages held.
        EXPECT_EQ(client.UIChangeType, cpcGBToBig5);
        EXPECT_EQ(client.DataChangeType, cpcGBToBig5);
        // After the failure the list is expected to hold the section's raw key=value line, not an
        // expanded folder as in PackageFoldersBecomeAbsolute.
        EXPECT_EQ(Lines(*client.WorkDLLPaths), std::vector<std::string>{"Path1=Pkg"});
    }
}

// From the table, UIChangeType is cpcGBToBig5 whenever the UI page is "950", cpcGBFont for "936"
// on a 950 system, and cpcNone otherwise. DataChangeType is cpcGBToBig5 for UI "950" with DB
// "936", cpcBig5ToGB for UI "936" with DB "950", and cpcNone otherwise. A missing UICodePage takes
// the system page and a missing DBCodePage reads as "936", so on 950 with neither key both types
// are cpcGBToBig5.
TEST_F(Profile, ChangeTypesFollowTheCodePages) {
    Registry({{"ClientPath", kClient}});
    const struct {
        unsigned acp;
        const char* ui;  // nullptr: not in the file
        const char* db;
        const char* uiHeld;
        TCodePageChangeType uiType;
        TCodePageChangeType dataType;
    } cases[] = {
        {1252, nullptr, nullptr, "437", cpcNone, cpcNone},
        {950, "936", "950", "936", cpcGBFont, cpcBig5ToGB},
        {950, "936", nullptr, "936", cpcGBFont, cpcNone},
        {950, nullptr, nullptr, "950", cpcGBToBig5, cpcGBToBig5},
        {936, "950", "936", "950", cpcGBToBig5, cpcGBToBig5},
        {936, "950", "950", "950", cpcGBToBig5, cpcNone},
        {936, "936", "950", "936", cpcNone, cpcBig5ToGB},
        {936, "437", "936", "437", cpcNone, cpcNone},
        {936, "0950", "936", "0950", cpcNone, cpcNone},  // compared as texts
    };
    for (const auto& c : cases) {
        SetCodePage(c.acp);
        // A key that is null in the table is left out of the file rather than written empty.
        std::string ini = "[CodePage]\n";
        if (c.ui) ini += std::string("UICodePage=") + c.ui + "\n";
        if (c.db) ini += std::string("DBCodePage=") + c.db + "\n";
        WriteIni(kClient + "CorvaneC.ini", ini);
        TCorvaneIniC client;
        EXPECT_EQ(client.UICodePage, c.uiHeld) << c.acp;
        EXPECT_EQ(client.UIChangeType, c.uiType) << c.acp << " " << c.uiHeld;
        EXPECT_EQ(client.DataChangeType, c.dataType) << c.acp << " " << c.uiHeld;
    }
}

// Only "1" and the shown spellings of y, yes and true count as true. "on", "2", "-1" and an empty
// value all read as false.
TEST_F(Profile, FlagsAreOneYesOrTrue) {
    Registry({{"ClientPath", kClient}});
    const struct {
        const char* text;
        bool flag;
    } cases[] = {{"1", true},  {"y", true},  {"Yes", true}, {"TRUE", true}, {"true", true}, {"0", false},
                 {"N", false}, {"2", false}, {"", false},   {"on", false},  {"-1", false}};
    for (const auto& c : cases) {
        WriteIni(kClient + "CorvaneC.ini",
                 std::string("[Server Information]\nSupportCallBack=") + c.text + "\n");
        EXPECT_EQ(TCorvaneIniC().SupportCallBack, c.flag) << c.text;
    }
}

// The length is passed explicitly so the embedded zero byte does not end the string early. A file
// the reader cannot make sense of still loads without an error id and yields the defaults.
TEST_F(Profile, AMalformedFileReadsAsDefaults) {
    Registry({{"ClientPath", kClient}});
    WriteIni(kClient + "CorvaneC.ini", std::string("\xFF\xFE\x00garbage\n[unclosed\n=value\n\x01\x02", 25));
    TCorvaneIniC client;
    EXPECT_EQ(client.ErrorId, "");
    EXPECT_EQ(client.LangType, "ENG");
    EXPECT_EQ(ServerEntries(client.Servers), (std::vector<ServerEntry>{{"127.0.0.1", 211}}));
}

// ---- client: per-user profiles and package folders ----

TEST_F(Profile, PerUserProfilesLiveBelowTheInstallFolder) {
    // A shared file and a per-user file below Profile are each written once; the cases then change
    // only the registry and the user name.
    machine_.Machine().SetUserName("alice");
    WriteIni(kClient + "CorvaneC.ini", "[Client Components]\nLangType=SHARED\n");
    WriteIni(kClient + "Profile\\alice\\CorvaneC.ini", "[Client Components]\nLangType=ALICE\n");
    // ProfileType "1" or "2" with a readable per-user file makes that file's folder the profile
    // folder. Without that file the shared folder is used, but the user name is still held. Type
    // "0", no type, or a 32-character user name fall back to the shared folder and "Default".
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> registry;
        const char* userName;
        std::string profileDir;
        const char* langType;
        const char* userHeld;
    } cases[] = {
        {"per user",
         {{"ClientPath", kClient}, {"ProfileType", "1"}},
         "alice",
         kClient + "Profile\\alice\\",
         "ALICE",
         "alice"},
        {"per user without a file",
         {{"ClientPath", kClient}, {"ProfileType", "2"}},
         "bob",
         kClient,
         "SHARED",
         "bob"},
        {"shared", {{"ClientPath", kClient}, {"ProfileType", "0"}}, "alice", kClient, "SHARED", "Default"},
        {"no profile type", {{"ClientPath", kClient}}, "alice", kClient, "SHARED", "Default"},
        {"user name too long",
         {{"ClientPath", kClient}, {"ProfileType", "1"}},
         "a-user-name-of-thirty-two-chars!",
         kClient,
         "SHARED",
         "Default"},
    };
    for (const auto& c : cases) {
        Registry(c.registry);
        // The user name is set per case after the registry, before the client is built.
        machine_.Machine().SetUserName(c.userName);
        TCorvaneIniC client;
        EXPECT_EQ(client.ErrorId, "") << c.what;
        EXPECT_EQ(client.ProfileDir, c.profileDir) << c.what;
        EXPECT_EQ(client.IniFileName, c.profileDir + "CorvaneC.ini") << c.what;
        EXPECT_EQ(client.LangType, c.langType) << c.what;
        EXPECT_EQ(client.ProfileUserName, c.userHeld) << c.what;
    }
}

// Key names in WorkDLLPath do not matter; each value becomes one folder, in file order. A leading
// backslash or a plain relative path is put under the install folder. Drive paths and shares are
// kept, and a trailing backslash is added when missing.
TEST_F(Profile, PackageFoldersBecomeAbsolute) {
    Registry({{"ClientPath", kClient}});
    WriteIni(kClient + "CorvaneC.ini",
             "[WorkDLLPath]\n"
             "1=\\Pkg\n"
             "2=Pkg\\Sub\n"
             "3=D:\\Packages\n"
             "4=\\\\srv\\share\\pkg\\\n"
             "5=E:\\\n");
    TCorvaneIniC client;
    EXPECT_EQ(Lines(*client.WorkDLLPaths),
              (std::vector<std::string>{kClient + "Pkg\\", kClient + "Pkg\\Sub\\", "D:\\Packages\\",
                                        "\\\\srv\\share\\pkg\\", "E:\\"}));
}

TEST(ExpandPackagePath, KeepsDrivesAndSharesAndAnchorsTheRest) {
    const std::string base = "C:\\Base\\";
    const struct {
        const char* entry;
        std::string folder;
    } cases[] = {
        {"\\Pkg\\", base + "Pkg\\"},
        {"Pkg\\", base + "Pkg\\"},
        {"D:\\P\\", "D:\\P\\"},
        {"d:rel\\", "d:rel\\"},
        {"\\\\srv\\sh\\p\\", "\\\\srv\\sh\\p\\"},
        {"", base},
        {"\\", base},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandPackagePath(c.entry, base), c.folder) << c.entry;
}

// ---- server ----

TEST_F(Profile, AMissingServerFileReadsAsDefaults) {
    // As on the client, the stored folder gains a trailing backslash.
    Registry({{"ServerPath", "D:\\KRV\\Server"}});
    TCorvaneIniS server;
    ASSERT_TRUE(server.LoadProfile());
    EXPECT_EQ(server.ErrorId, "");
    EXPECT_EQ(server.ServerPath, kServer);
    EXPECT_EQ(server.IniFileName, kServer + "CorvaneS.ini");
    // The rows are the main database, the temp database, the password-control server and the Ect
    // login. The first two rows hold alias, user, password, type, database name, server or driver
    // name, connection timeout and command timeout. Row 2 holds computer name, server port, client
    // socket port and code order. Cells a row does not use stay as empty Variants.
    const Variant expected[4][8] = {
        {"Warden", "sa", "", "MSSQL", "", "", 300, 3000},
        {"WardenTemp", "sa", "", "PARADOX", "", "PostgreSQL", 300, 3000},
        {"", 211, 1024, "Chinese_Taiwan_Stroke_BIN", Variant(), Variant(), Variant(), Variant()},
        {"EDIDATA", "sa", "", Variant(), Variant(), Variant(), Variant(), Variant()},
    };
    ASSERT_TRUE(server.DBSettings.IsArray());
    EXPECT_EQ(plat::VarArrayHighBound(server.DBSettings, 1), 3);
    EXPECT_EQ(plat::VarArrayHighBound(server.DBSettings, 2), 7);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 8; ++column) {
            const Variant& value = server.DBSettings(row, column);
            // The type is compared as well as the value. A number held as text, or an empty string
            // where an empty Variant is expected, would fail.
            EXPECT_EQ(value.Type(), expected[row][column].Type()) << row << "," << column;
            EXPECT_EQ(value, expected[row][column]) << row << "," << column;
        }
    }
    // MainDBKind is 0 for the default main type; see TheMainDatabaseKindIgnoresCase.
    EXPECT_EQ(server.MainDBKind, 0);
    EXPECT_EQ(server.SystemControlAddress, "");
    EXPECT_FALSE(server.SupportCallBack);
    EXPECT_EQ(Lines(*server.WorkDLLPaths), std::vector<std::string>{kServer + "S_PKG\\"});
}

TEST_F(Profile, EveryServerKeyIsRead) {
    Registry({{"ServerPath", kServer}});
    // Both stored passwords pass through EncodeSQLSa, so the held values show the decoded text.
    // EctPassword is stored plain and kept as written. MainCommandTimeOut in hex gives 256,
    // TempConnectionTimeOut "x" falls back to 300, and the blanks around the password-control
    // ComputerName are trimmed.
    WriteIni(kServer + "CorvaneS.ini",
             "[ProductVersion]\nVersion=9.0\n"
             "[CodePage]\nUICodePage=950\nDBCodePage=936\n"
             "[DBE Setting]\nMainUserName=erp\nXXXXXX=" +
                 EncodeSQLSa("main-pw") +
                 "\nMainAlias=Main\nMainDBType=oracle\nMainDBName=ERPDB\nMainServerName=db1\n"
                 "SystemControlAddress=  \nOtherSystemControlAddress=ctl2\n"
                 "MainConnectionTimeOut=60\nMainCommandTimeOut=0x100\n"
                 "TempAlias=T\nTempUserName=tmp\nTempPassword=" +
                 EncodeSQLSa("") +
                 "\nTempDBType=MSSQL\nTempDBName=TMP\nTempDriverName=SQLOLEDB\n"
                 "TempConnectionTimeOut=x\nTempCommandTimeOut=10\n"
                 "DataBaseCodeOrder=Chinese_PRC_BIN\nEctAlias=ECT\nEctUserName=ect\nEctPassword=4142\n"
                 "[DBPasswordCtrl]\nComputerName=  pwhost  "
                 "\nServerPort=7000\nClientSocketPort=7001\nSupportCallBack=Y\n"
                 "[Server Information]\nSupportCallBack=0\n"
                 "[WorkDLLPath]\nA=\\S_Pkg\n");
    TCorvaneIniS server;
    ASSERT_EQ(server.ErrorId, "");
    EXPECT_EQ(server.ProductVersion, "9.0");
    EXPECT_EQ(server.UICodePage, "950");
    // UI 950 with DB 936 gives cpcGBToBig5 for both, the same rule the client follows.
    EXPECT_EQ(server.UIChangeType, cpcGBToBig5);
    EXPECT_EQ(server.DataChangeType, cpcGBToBig5);
    const Variant expected[4][8] = {
        {"Main", "erp", "main-pw", "oracle", "ERPDB", "db1", 60, 256},
        {"T", "tmp", "", "MSSQL", "TMP", "SQLOLEDB", 300, 10},
        {"pwhost", 7000, 7001, "Chinese_PRC_BIN", Variant(), Variant(), Variant(), Variant()},
        {"ECT", "ect", "4142", Variant(), Variant(), Variant(), Variant(), Variant()},  // not decoded
    };
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 8; ++column) {
            EXPECT_EQ(server.DBSettings(row, column), expected[row][column]) << row << "," << column;
        }
    }
    EXPECT_EQ(server.SystemControlAddress, "db1");  // blank: the main server
    EXPECT_EQ(server.OtherSystemControlAddress, "ctl2");
    EXPECT_EQ(server.MainDBKind, 1);
    EXPECT_TRUE(server.SupportCallBack);  // from the password-control section
    EXPECT_EQ(Lines(*server.WorkDLLPaths), std::vector<std::string>{kServer + "S_Pkg\\"});
}

// The type must match ORACLE or DB2 whole, in any of the shown cases; other text, including an
// empty type or ORACLE8, gives 0.
TEST_F(Profile, TheMainDatabaseKindIgnoresCase) {
    Registry({{"ServerPath", kServer}});
    const struct {
        const char* type;
        int kind;
    } cases[] = {{"ORACLE", 1}, {"oracle", 1}, {"Oracle", 1}, {"DB2", 2},
                 {"db2", 2},    {"MSSQL", 0},  {"", 0},       {"ORACLE8", 0}};
    for (const auto& c : cases) {
        WriteIni(kServer + "CorvaneS.ini", std::string("[DBE Setting]\nMainDBType=") + c.type + "\n");
        EXPECT_EQ(TCorvaneIniS().MainDBKind, c.kind) << c.type;
    }
}

TEST_F(Profile, ACorruptStoredPasswordIsLoggedAndTheLoadGoesOn) {
    Registry({{"ServerPath", kServer}});
    // The clock is fixed because the alert log's file name carries the clock's day.
    machine_.Machine().SetClock(runtimetest::Moment(2024, 5, 15, 8));
    WriteIni(kServer + "CorvaneS.ini",
             "[DBE Setting]\nXXXXXX=4G12\nTempPassword=" + EncodeSQLSa("tmp") + "\nMainAlias=Main\n");
    TCorvaneIniS server;
    EXPECT_EQ(server.ErrorId, "");
    // The failed cell holds kSQLSaErrorMark instead of a password, and ErrorId stays empty.
    EXPECT_EQ(plat::VarToStr(server.DBSettings(0, 2)), kSQLSaErrorMark);
    EXPECT_EQ(server.DBSettings(1, 2), Variant("tmp"));
    EXPECT_EQ(server.DBSettings(0, 0), Variant("Main"));

    // The log goes to the Log folder under the server path.
    const auto lines = runtimetest::FileLines(kServer + "Log\\Alert_BriskoGenerator_20240515.log");
    const std::string rule = "----------------------------------";
    std::vector<std::string> messages;
    for (const std::string& line : lines)
        messages.push_back(line.substr(line.starts_with("[") ? line.find("] ") + 2 : 0));
    // The header wraps the EncodeSQLSa form of the failing routine's name in rules. The two
    // Chinese lines are compared as code page 936 bytes.
    EXPECT_EQ(messages, (std::vector<std::string>{
                            rule + " on " + EncodeSQLSa("DecodeSQLSa") + " " + rule,
                            runtimetest::Bytes(936, "讯息信息:"), "Exception is EConvertError",
                            "Message 01: '$4G' is not a valid integer value", "ErrorMessage Count: 1",
                            "Programer Message: " + runtimetest::Bytes(936, "解析 Sa 时发生错误!")}));
}

// Without the registry key the server sets its error id at construction and leaves DBSettings
// empty instead of filling the default table.
TEST_F(Profile, WithoutTheRegistryKeyTheServerProfileHasNoSettings) {
    TCorvaneIniS server;
    EXPECT_EQ(server.ErrorId, "E;000015");
    EXPECT_EQ(server.ServerPath, "");
    EXPECT_TRUE(server.DBSettings.IsEmpty());
    EXPECT_EQ(server.WorkDLLPaths->Count(), 0);
}

// GetDLLPath clears the caller's list before filling it with the expanded folders. The last call
// passes no list, and the test only needs it to return.
TEST_F(Profile, GetDLLPathReplacesTheCallersList) {
    Registry({{"ServerPath", kServer}});
    WriteIni(kServer + "CorvaneS.ini", "[WorkDLLPath]\nA=One\nB=F:\\Two\n");
    TCorvaneIniS server;
    ui::TStringList list;
    list.Add("old line");
    server.GetDLLPath(&list);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{kServer + "One\\", "F:\\Two\\"}));
    server.GetDLLPath(nullptr);
}

}  // namespace
