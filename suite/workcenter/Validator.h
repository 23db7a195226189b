// The validator's queries: one row of a table by a table name, a program code and key values.
// Table and code select a query of the list below; the key values fill its parameters. Rows are
// zero-based arrays whose element positions the windows rely on:
//   ADMMB 01 [program]       name, kind, module, version, log flag, help, server class, English name
//   ADMMB 11 [program]       program, name, kind, direct query locked
//   CMSMT 01 [program]       footer number, may change, every page, lines 1-3, sign-off number, may
//                            change, every page, lines 1-3, date kind, output flags, paper,
//                            orientation, reserved, print conditions, print maker
//   CMSMS 01 [kind, number]  number, lines 1-3, description   (kind "1" footer, "2" sign-off)
//   CMSMA 02 [site]          site address, description
//   CMSMF 01 [currency]      code, name, symbol, decimals
//   ACTMA 01 [account]       number, name, level
//   ACTMH 03 [YYYYMMDD]      period YYYYMM, first day, last day (the period holding the date)
//   KRVMA 01 [user]          user, name, group, mobile, mail
//   KRVME 01 [product, db]   version text
//   GENES 01 [name, user, program]  name, user, date, program (schemes, in the system database)
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Variant.h"

namespace suite {

// A data restriction: codes of one table a user may use (the text of the user rights: table,
// then the count and the codes, each behind the character with code 3).
struct DataRestriction {
    std::string Table;
    std::vector<std::string> Codes;
    bool Allows(const std::string& table, const std::string& code) const;
};
DataRestriction ParseDataRestriction(const std::string& text);

// Runs the query of table and code. Raises EOleException for an unknown table and code or a wrong
// number of key values; answers nullopt when no row matches.
std::optional<plat::Variant> ValidatorRow(const std::filesystem::path& dataFolder, const std::string& dbName,
                                          const std::string& table, const std::string& code,
                                          const std::vector<std::string>& keys);

}  // namespace suite
