// The data folder and the database files in it.
#include "suite/common/DataPath.h"

#include "platform/Exceptions.h"
#include "platform/Machine.h"
#include "platform/Registry.h"
#include "platform/SysUtils.h"

namespace suite {

std::filesystem::path DataFolder() {
    plat::TRegistry reg(plat::HKEY_LOCAL_MACHINE);
    std::string path;
    // A missing key, or a value that is empty after trimming, falls back to the default path. The
    // trailing backslash is dropped before the path is mapped to a host path.
    if (reg.OpenKeyReadOnly(kSuiteRegistryKey)) path = plat::Trim(reg.ReadString("DataPath"));
    if (path.empty()) path = kDefaultDataPath;
    return plat::Machine::Current().HostPath(plat::ExcludeTrailingBackslash(path));
}

bool IsValidDatabaseName(std::string_view dbName) {
    // Only ASCII letters, digits and underscores are accepted, 1 to 64 of them, so neither a
    // separator nor a dot can form a path.
    if (dbName.empty() || dbName.size() > 64) return false;
    for (const char c : dbName) {
        const bool ok =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

std::filesystem::path CompanyDatabaseFile(const std::filesystem::path& folder, std::string_view dbName) {
    const std::string name = plat::Trim(dbName);
    // The name is trimmed before the check, so " Co1 " is accepted as "Co1".
    if (!IsValidDatabaseName(name)) throw plat::EDatabaseError("Invalid database name '" + name + "'");
    // Database names are compared without regard to case, as the database server does.
    std::error_code ec;
    // The folder is scanned for a case-insensitive match of name + ".db", so "co1" finds "CO1.db",
    // and the first match in iteration order wins. An unreadable folder sets ec and ends the loop,
    // and the database is then reported as missing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string file = entry.path().filename().string();
        if (plat::SameText(file, name + ".db")) return entry.path();
    }
    throw plat::EDatabaseError("Database '" + name + "' does not exist");
}

std::filesystem::path SystemDatabaseFile(const std::filesystem::path& folder) {
    // The system database file is built with its exact name rather than searched for like company
    // databases.
    return folder / (std::string(kSystemDatabaseName) + ".db");
}

}  // namespace suite
