// CorvaneINI: the read-only client and server profiles of an installation of the suite, taken from
// the registry key HKLM\Software\KRV\Corvane and the INI file CorvaneC.ini (client) or CorvaneS.ini
// (server). A caller creates a profile, reads the fields it needs and frees it; the constructor does
// all the reading, and nothing is ever written. Loading never raises: an empty install folder or a
// non-empty ErrorId tells that it failed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Variant.h"
#include "runtime/CodePageTypes.h"
#include "ui/Classes.h"

// The client profile (CorvaneC.ini).
class TCorvaneIniC : public ui::TObject {
    UI_CLASS(TCorvaneIniC, ui::TObject)
  public:
    TCorvaneIniC();
    ~TCorvaneIniC() override;

    // Reads the registry and the INI file into the fields; true when the profile was read to the end.
    // On failure ErrorId is "E;000015" (the registry key cannot be opened), "E;000016" (no server
    // address) or empty (no install folder).
    bool LoadProfile();

    std::string ClientPath;  // the install folder, with a final backslash once loaded
    std::string ProfileDir;  // the folder of the INI file read
    std::string ProfileType = "0";
    std::string ProfileUserName = "Default";
    std::string UICodePage;
    std::string DBCodePage = "936";
    std::string SysCodePage;  // the Windows ANSI code page: "936", "950" or "437"
    TCodePageChangeType UIChangeType = cpcNone;
    TCodePageChangeType DataChangeType = cpcNone;
    bool SupportCallBack = false;
    std::string IniFileName;
    // [0..1, 0..n-1]: [0, i] the i-th server address, [1, i] its port; unassigned when the load
    // failed before the server list.
    plat::Variant Servers;
    std::string ErrorId;
    std::string LangType;
    std::unique_ptr<ui::TStringList> WorkDLLPaths;  // absolute package folders, each with a backslash
    std::string ProductVersion;
    std::string CreateGifBeforeSendEF;
    std::string AutoCheckNewMsg;
    std::string CheckInterval;
    std::string PopupMsg;
    std::string LoginCheck;
};

// The server profile (CorvaneS.ini).
class TCorvaneIniS : public ui::TObject {
    UI_CLASS(TCorvaneIniS, ui::TObject)
  public:
    TCorvaneIniS();
    ~TCorvaneIniS() override;

    // As the client's; the only failure id is "E;000015".
    bool LoadProfile();
    // Replaces the lines of list with the package folders.
    void GetDLLPath(ui::TStrings* list) const;

    std::string ServerPath;  // the install folder, with a final backslash once loaded
    std::string ProfileDir;
    std::string ProfileType = "0";
    std::string ProfileUserName = "Default";
    std::string UICodePage;
    std::string DBCodePage = "936";
    std::string SysCodePage;
    TCodePageChangeType UIChangeType = cpcNone;
    TCodePageChangeType DataChangeType = cpcNone;
    bool SupportCallBack = false;
    std::string IniFileName;
    std::string ErrorId;
    std::unique_ptr<ui::TStringList> WorkDLLPaths;
    std::string ProductVersion;
    // [0..3, 0..7]: rows main database, temporary database, password-control server, electronic
    // commerce; columns alias, user, password (plain), type, database name, server (row 1: driver),
    // connection and command time-outs. Row 2 holds address, server port, client socket port and
    // sort order; row 3 alias, user and password. Unassigned when the load failed before the file.
    plat::Variant DBSettings;
    std::uint8_t MainDBKind = 0;  // 1 ORACLE, 2 DB2, 0 any other main database
    std::string SystemControlAddress;
    std::string OtherSystemControlAddress;
};

// What DecodeSQLSa gives for a stored password that is not two hexadecimal digits per character.
inline constexpr std::string_view kSQLSaErrorMark = "\x1F<SA-ERROR>";
// What an empty password is stored as (scrambled like any other).
inline constexpr std::string_view kSQLSaEmptyMark = "\x1F<SA-EMPTY>";

// The plain password of its stored form: two hexadecimal digits per character, scrambled by the
// character's position. A stored form that is no such text is logged to the generator's alert log
// and gives kSQLSaErrorMark.
std::string DecodeSQLSa(const std::string& stored);
// The stored form of a password; the inverse of DecodeSQLSa (upper-case hexadecimal digits).
std::string EncodeSQLSa(const std::string& plain);
// An absolute folder for a package folder entry: kept when it starts with a drive or a UNC share,
// otherwise taken below base (which ends in a backslash), a leading backslash dropped.
std::string ExpandPackagePath(const std::string& entry, const std::string& base);
