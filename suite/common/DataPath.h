// Where the suite keeps its databases. One folder (the data folder) plays the database server: it
// holds the system database KRVSYS.db (schemes, jobs) and one database <DBName>.db per company.
// The folder is the Windows path in the registry value HKLM\Software\KRV\Suite "DataPath" of the
// current machine, C:\KRV\Data\ when the value is missing.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace suite {

inline constexpr const char* kSuiteRegistryKey = "\\Software\\KRV\\Suite";
inline constexpr const char* kDefaultDataPath = "C:\\KRV\\Data\\";
inline constexpr const char* kSystemDatabaseName = "KRVSYS";

// The data folder of the current machine, as a host path.
std::filesystem::path DataFolder();

// Whether a database name is acceptable: 1 to 64 ASCII letters, digits and underscores (so that a
// name can never reach outside the data folder).
bool IsValidDatabaseName(std::string_view dbName);
// The file of a company database; raises EDatabaseError for an unacceptable name or a database
// that does not exist.
std::filesystem::path CompanyDatabaseFile(const std::filesystem::path& folder, std::string_view dbName);
std::filesystem::path SystemDatabaseFile(const std::filesystem::path& folder);

}  // namespace suite
