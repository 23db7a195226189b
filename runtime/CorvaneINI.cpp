// CorvaneINI: the client and server profiles. Both load in the same steps; the helpers below work on
// either class through the fields the two have in common.
#include "runtime/CorvaneINI.h"

#include <charconv>

#include "platform/BuildEdition.h"
#include "platform/IniFiles.h"
#include "platform/Machine.h"
#include "platform/Registry.h"
#include "platform/SysUtils.h"
#include "runtime/CorvaneRegistry.h"
#include "runtime/LibStrs.h"
#include "ui/TypInfo.h"

UI_IMPLEMENT_CLASS(TCorvaneIniC)
void TCorvaneIniC::DefineClass(ui::TClassBuilder<TCorvaneIniC>&) {}

UI_IMPLEMENT_CLASS(TCorvaneIniS)
void TCorvaneIniS::DefineClass(ui::TClassBuilder<TCorvaneIniS>&) {}

namespace {

constexpr const char* kErrorNoRegistryKey = "E;000015";
constexpr const char* kErrorNoServerAddress = "E;000016";
// The Windows user name is read into a buffer of 32 characters, its terminating zero included.
constexpr size_t kMaxUserName = 31;

// ---- values ----

// "Integer" INI values: decimal text, or hexadecimal behind "0x"; anything else gives def.
int ReadIniInteger(const plat::TIniFile& ini, std::string_view section, std::string_view key, int def) {
    const std::string trimmed = plat::Trim(ini.ReadString(section, key, ""));
    std::string_view text = trimmed;
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    if (hex) {
        text.remove_prefix(2);
    } else if (text.size() > 1 && text[0] == '+' && text[1] >= '0' && text[1] <= '9') {
        text.remove_prefix(1);
    }
    const char* end = text.data() + text.size();
    if (hex) {
        std::uint32_t bits = 0;
        const auto r = std::from_chars(text.data(), end, bits, 16);
        return r.ec == std::errc() && r.ptr == end ? static_cast<int>(bits) : def;
    }
    int value = 0;
    const auto r = std::from_chars(text.data(), end, value);
    return !text.empty() && r.ec == std::errc() && r.ptr == end ? value : def;
}

// "Flag" INI values: "1", "Y", "YES" or "TRUE" in any case.
bool ReadIniFlag(const plat::TIniFile& ini, std::string_view section, std::string_view key) {
    const std::string text = plat::UpperCase(ini.ReadString(section, key, "0"));
    return text == "1" || text == "Y" || text == "YES" || text == "TRUE";
}

// The database code page when the profile names none: the edition's own program code page.
const char* const kDefaultCodePage = kBuildEdition == beTraditional ? "950" : "936";

// The Windows ANSI code page as "936", "950" or, for any other, "437".
std::string SystemCodePage() {
    std::string codePage;
    try {
        codePage = std::to_string(plat::GetACP());
    } catch (...) {
    }
    return codePage == "936" || codePage == "950" ? codePage : "437";
}

// The Traditional edition's program texts are Big5, so its screen conversion is the mirror image:
// Big5 program texts become GB2312 on any screen but a Big5 one, and a Big5 screen on a GB2312
// system only needs the Big5 font.
TCodePageChangeType UIChangeTypeOf(const std::string& uiCodePage, const std::string& sysCodePage) {
    if constexpr (kBuildEdition == beTraditional) {
        if (uiCodePage != "950") return cpcBig5ToGB;
        return sysCodePage == "936" ? cpcBig5Font : cpcNone;
    }
    if (uiCodePage == "950") return cpcGBToBig5;
    if (uiCodePage == "936" && sysCodePage == "950") return cpcGBFont;
    return cpcNone;
}

TCodePageChangeType DataChangeTypeOf(const std::string& uiCodePage, const std::string& dbCodePage) {
    if (uiCodePage == "950" && dbCodePage == "936") return cpcGBToBig5;
    if (uiCodePage == "936" && dbCodePage == "950") return cpcBig5ToGB;
    return cpcNone;
}

// ---- the steps both profiles share ----

// Where a profile's INI file is, as the registry tells.
struct ProfileLocation {
    enum Outcome { Found, NoRegistryKey, NoInstallFolder } Result = NoRegistryKey;
    std::string InstallPath;  // with a final backslash when found
    std::string ProfileType;
    std::string ProfileDir;
    std::string UserName;  // of a per-user profile
    std::string IniFileName;
};

std::string RegistryText(const plat::TRegistry& registry, const char* name) {
    try {
        return registry.ReadString(name);
    } catch (const plat::Exception&) {
        return {};  // a value that is no text
    }
}

// The install folder from the registry value pathValue, then the per-user folder when the profile
// type asks for one and its INI file exists, else the install folder.
ProfileLocation LocateProfile(const char* pathValue, const char* iniName) {
    ProfileLocation location;
    {
        plat::TRegistry registry(plat::HKEY_LOCAL_MACHINE);
        if (!registry.OpenKeyReadOnly(kCorvaneRegistryKey)) return location;
        location.InstallPath = RegistryText(registry, pathValue);
        location.ProfileType = RegistryText(registry, "ProfileType");
    }
    if (location.InstallPath.empty()) {
        location.Result = ProfileLocation::NoInstallFolder;
        return location;
    }
    location.Result = ProfileLocation::Found;
    location.InstallPath = plat::IncludeTrailingBackslash(location.InstallPath);
    location.ProfileDir = location.InstallPath;
    if (!location.ProfileType.empty() && location.ProfileType != "0") {
        // A user name that does not fit the buffer leaves the shared profile in force.
        const std::string user = plat::GetUserName();
        if (!user.empty() && user.size() <= kMaxUserName) {
            location.UserName = user;
            location.ProfileDir = location.InstallPath + "Profile\\" + user + "\\";
        }
    }
    location.IniFileName = location.ProfileDir + iniName;
    if (!plat::FileExists(location.IniFileName)) {
        location.ProfileDir = location.InstallPath;
        location.IniFileName = location.InstallPath + iniName;
    }
    return location;
}

template <class Profile>
void SetChangeTypes(Profile& p) {
    p.UIChangeType = UIChangeTypeOf(p.UICodePage, p.SysCodePage);
    p.DataChangeType = DataChangeTypeOf(p.UICodePage, p.DBCodePage);
}

// The defaults that hold whatever the load finds: the code pages of Windows and no profile file.
template <class Profile>
void ResetProfile(Profile& p, std::string& installPath) {
    p.ErrorId.clear();
    installPath.clear();
    p.ProfileDir.clear();
    p.ProfileType = "0";
    p.ProfileUserName = "Default";
    p.DBCodePage = kDefaultCodePage;
    p.SysCodePage = SystemCodePage();
    p.UICodePage = p.SysCodePage;
    p.SupportCallBack = false;
    p.IniFileName.clear();
    p.ProductVersion.clear();
    p.WorkDLLPaths->Clear();
    SetChangeTypes(p);
}

// Takes over the location found; false (with ErrorId set for a missing key) when there is none.
template <class Profile>
bool ApplyLocation(Profile& p, std::string& installPath, const ProfileLocation& location) {
    if (location.Result == ProfileLocation::NoRegistryKey) {
        p.ErrorId = kErrorNoRegistryKey;
        return false;
    }
    p.ProfileType = location.ProfileType;
    if (location.Result == ProfileLocation::NoInstallFolder) return false;
    installPath = location.InstallPath;
    if (!location.UserName.empty()) p.ProfileUserName = location.UserName;
    p.ProfileDir = location.ProfileDir;
    p.IniFileName = location.IniFileName;
    return true;
}

template <class Profile>
void ReadCodePages(Profile& p, const plat::TIniFile& ini) {
    p.UICodePage = ini.ReadString("CodePage", "UICodePage", p.SysCodePage);
    p.DBCodePage = ini.ReadString("CodePage", "DBCodePage", kDefaultCodePage);
}

// The raw "key=folder" lines of the package folder section.
template <class Profile>
void ReadWorkDLLPaths(Profile& p, const plat::TIniFile& ini) {
    p.WorkDLLPaths->AssignStrings(ini.ReadSectionValues("WorkDLLPath"));
}

// Turns the raw lines into absolute folders, or gives the default folder when there are none.
template <class Profile>
void ExpandWorkDLLPaths(Profile& p, const std::string& installPath, const char* defaultFolder) {
    ui::TStringList& paths = *p.WorkDLLPaths;
    if (paths.Count() == 0) {
        paths.Add(installPath + defaultFolder);
        return;
    }
    for (int i = 0; i < paths.Count(); ++i) {
        const std::string line = paths[i];
        const size_t equals = line.find('=');
        const std::string folder = equals == std::string::npos ? line : line.substr(equals + 1);
        paths.SetStrings(i, ExpandPackagePath(plat::IncludeTrailingBackslash(folder), installPath));
    }
}

// The server list of "a;b;c" with one port for all.
plat::Variant ServerList(const std::string& addresses, int port) {
    plat::Variant servers = plat::VarArrayCreate({0, 1, 0, 0});
    const int count = NumToken(addresses, ";");
    for (int i = 0; i < count; ++i) {
        if (i > 0) plat::VarArrayRedim(servers, i);
        servers(0, i) = GetToken(addresses, ";", i + 1);
        servers(1, i) = port;
    }
    return servers;
}

// The stored password of a key, decoded.
std::string ReadPassword(const plat::TIniFile& ini, std::string_view key) {
    return DecodeSQLSa(ini.ReadString("DBE Setting", key, ""));
}

std::uint8_t DBKindOf(const std::string& dbType) {
    if (plat::SameText(dbType, "ORACLE")) return 1;
    if (plat::SameText(dbType, "DB2")) return 2;
    return 0;
}

}  // namespace

// ---- the client profile ----

TCorvaneIniC::TCorvaneIniC() : WorkDLLPaths(std::make_unique<ui::TStringList>()) {
    LoadProfile();
}

TCorvaneIniC::~TCorvaneIniC() = default;

bool TCorvaneIniC::LoadProfile() {
    try {
        ResetProfile(*this, ClientPath);
        Servers = plat::Variant();
        for (std::string* field :
             {&LangType, &CreateGifBeforeSendEF, &AutoCheckNewMsg, &CheckInterval, &PopupMsg, &LoginCheck}) {
            field->clear();
        }
        if (!ApplyLocation(*this, ClientPath, LocateProfile("ClientPath", "CorvaneC.ini"))) return false;

        const plat::TIniFile ini(IniFileName);
        LangType = ini.ReadString("Client Components", "LangType", "ENG");
        ProductVersion = ini.ReadString("ProductVersion", "Version", "");
        CreateGifBeforeSendEF = ini.ReadString("UserDefine", "CreateGifBeforeSendEF", "Y");
        ReadCodePages(*this, ini);
        SupportCallBack = ReadIniFlag(ini, "Server Information", "SupportCallBack");
        std::string addresses = plat::Trim(ini.ReadString("Server Information", "ComputerName", "127.0.0.1"));
        const int port = ReadIniInteger(ini, "Server Information", "ServerPort", 211);
        ReadWorkDLLPaths(*this, ini);
        AutoCheckNewMsg = ini.ReadString("TaskMessageCenter Setting", "AutoCheckNewMsg", "1");
        CheckInterval = ini.ReadString("TaskMessageCenter Setting", "CheckInterval", "1");
        PopupMsg = ini.ReadString("TaskMessageCenter Setting", "PopupMsg", "1");
        LoginCheck = ini.ReadString("TaskMessageCenter Setting", "LoginCheck", "0");

        // The change types always follow the code pages held, even when no server is named.
        SetChangeTypes(*this);
        if (!addresses.empty() && addresses.back() == ';') addresses.pop_back();
        if (addresses.empty()) {
            ErrorId = kErrorNoServerAddress;
            return false;
        }
        Servers = ServerList(addresses, port);
        ExpandWorkDLLPaths(*this, ClientPath, "C_PKG\\");
        return true;
    } catch (...) {
        return false;
    }
}

// ---- the server profile ----

TCorvaneIniS::TCorvaneIniS() : WorkDLLPaths(std::make_unique<ui::TStringList>()) {
    LoadProfile();
}

TCorvaneIniS::~TCorvaneIniS() = default;

bool TCorvaneIniS::LoadProfile() {
    try {
        ResetProfile(*this, ServerPath);
        DBSettings = plat::Variant();
        MainDBKind = 0;
        SystemControlAddress.clear();
        OtherSystemControlAddress.clear();
        if (!ApplyLocation(*this, ServerPath, LocateProfile("ServerPath", "CorvaneS.ini"))) return false;

        DBSettings = plat::VarArrayCreate({0, 3, 0, 7});
        plat::Variant& db = DBSettings;
        const plat::TIniFile ini(IniFileName);
        const auto text = [&](const char* key, const char* def) {
            return ini.ReadString("DBE Setting", key, def);
        };
        const auto number = [&](const char* key, int def) {
            return ReadIniInteger(ini, "DBE Setting", key, def);
        };
        ProductVersion = ini.ReadString("ProductVersion", "Version", "");
        ReadCodePages(*this, ini);
        db(0, 1) = text("MainUserName", "sa");
        db(0, 2) = ReadPassword(ini, "XXXXXX");
        db(0, 0) = text("MainAlias", "Warden");
        db(0, 3) = text("MainDBType", "MSSQL");
        db(0, 4) = text("MainDBName", "");
        db(0, 5) = text("MainServerName", "");
        SystemControlAddress = text("SystemControlAddress", "");
        if (plat::Trim(SystemControlAddress).empty()) SystemControlAddress = plat::VarToStr(db(0, 5));
        OtherSystemControlAddress = text("OtherSystemControlAddress", "");
        if (plat::Trim(OtherSystemControlAddress).empty())
            OtherSystemControlAddress = plat::VarToStr(db(0, 5));
        db(0, 6) = number("MainConnectionTimeOut", 300);
        db(0, 7) = number("MainCommandTimeOut", 3000);
        db(1, 0) = text("TempAlias", "WardenTemp");
        db(1, 1) = text("TempUserName", "sa");
        db(1, 2) = ReadPassword(ini, "TempPassword");
        db(1, 3) = text("TempDBType", "PARADOX");
        db(1, 4) = text("TempDBName", "");
        db(1, 5) = text("TempDriverName", "PostgreSQL");
        db(1, 6) = number("TempConnectionTimeOut", 300);
        db(1, 7) = number("TempCommandTimeOut", 3000);
        db(2, 0) = plat::Trim(ini.ReadString("DBPasswordCtrl", "ComputerName", ""));
        db(2, 1) = ReadIniInteger(ini, "DBPasswordCtrl", "ServerPort", 211);
        db(2, 2) = ReadIniInteger(ini, "DBPasswordCtrl", "ClientSocketPort", 1024);
        SupportCallBack = ReadIniFlag(ini, "DBPasswordCtrl", "SupportCallBack");
        db(2, 3) = text("DataBaseCodeOrder", "Chinese_Taiwan_Stroke_BIN");
        db(3, 0) = text("EctAlias", "EDIDATA");
        db(3, 1) = text("EctUserName", "sa");
        db(3, 2) = text("EctPassword", "");
        ReadWorkDLLPaths(*this, ini);
        MainDBKind = DBKindOf(plat::VarToStr(db(0, 3)));

        SetChangeTypes(*this);
        ExpandWorkDLLPaths(*this, ServerPath, "S_PKG\\");
        return true;
    } catch (...) {
        return false;
    }
}

void TCorvaneIniS::GetDLLPath(ui::TStrings* list) const {
    if (list) list->Assign(WorkDLLPaths.get());
}

// ---- package folders ----

std::string ExpandPackagePath(const std::string& entry, const std::string& base) {
    if (!plat::ExtractFileDrive(entry).empty()) return entry;
    if (!entry.empty() && entry.front() == '\\') return base + entry.substr(1);
    return base + entry;
}
