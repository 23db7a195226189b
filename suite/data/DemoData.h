// The demo data: one SQLite database per demo company, created fresh from the seed files, and the
// system database of the application server. Seed files are UTF-8; every text is written to the
// database as database text of the company's code page (GB2312; Big5 for the company kept for the
// Traditional edition), so the services answer in that code page without converting anything on the
// way out.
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
    std::string_view Seed;        // the company's own seed file
    std::string_view CommonSeed;  // the rows every company has, in the company's language
    unsigned CodePage = 936;      // the code page of its database texts
};

const std::vector<DemoCompany>& DemoCompanies();

// Converts seed text (UTF-8) to database text of the code page (GB2312 by default); raises
// EConvertError when a character has no form there (nothing is stored with a "?" in its place).
std::string SeedToDatabaseText(std::string_view utf8, unsigned codePage = 936);

// Creates the company database file afresh (an existing file is replaced): the company schema, the
// common seed rows and the company's own rows, in one transaction. Without a common seed the
// Simplified one is taken.
void CreateCompanyDatabase(const std::filesystem::path& file, std::string_view companySeed,
                           std::string_view commonSeed = {}, unsigned codePage = 936);
// Creates the tables of the system database that are missing (never touches existing rows).
void EnsureSystemSchema(Database& db);
// Creates every demo company database and an empty system database in the folder (created when
// missing); returns the files written.
std::vector<std::filesystem::path> CreateDemoDatabases(const std::filesystem::path& folder);

}  // namespace suite
