// A company database as the work-center's services use it.
#pragma once

#include <filesystem>
#include <string>

#include "suite/db/SqliteDb.h"

namespace suite {

// The login a work-center object works for: it is created by the host with the user's login.
struct WorkCenterLogin {
    std::string UserID;
    std::string CompanyID;
    std::string DBName;
};

// Opens the database named dbName in the data folder (raises EDatabaseError for an unknown or
// unacceptable name).
Database OpenCompanyDb(const std::filesystem::path& dataFolder, const std::string& dbName,
                       OpenMode mode = OpenMode::ReadOnly);
// The value of a KRVINTMA setting, or def when the setting is missing.
std::string CompanySetting(Database& db, const std::string& name, const std::string& def = {});
// Raises EOleException unless the database belongs to the company.
void CheckCompany(Database& db, const std::string& companyID);

}  // namespace suite
