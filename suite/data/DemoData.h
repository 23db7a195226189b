// The demo data: one SQLite database per demo company, created fresh from the seed files, and the
// system database of the application server. Seed files are UTF-8; every text is written to the
// database as database text (GB2312), so the services answer in the program code page without
// converting anything on the way out.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "suite/db/SqliteDb.h"

namespace suite {

struct DemoCompany {
    std::string CompanyID;
    std::string DBName;
    std::string_view Seed;  // the company's own seed file
};

const std::vector<DemoCompany>& DemoCompanies();

// Converts seed text (UTF-8) to database text; raises EConvertError when a character has no
// GB2312 form (nothing is stored with a "?" in its place).
std::string SeedToDatabaseText(std::string_view utf8);

// Creates the company database file afresh (an existing file is replaced): the company schema, the
// common seed rows and the company's own rows, in one transaction.
void CreateCompanyDatabase(const std::filesystem::path& file, std::string_view companySeed);
// Creates the tables of the system database that are missing (never touches existing rows).
void EnsureSystemSchema(Database& db);
// Creates every demo company database and an empty system database in the folder (created when
// missing); returns the files written.
std::vector<std::filesystem::path> CreateDemoDatabases(const std::filesystem::path& folder);

}  // namespace suite
