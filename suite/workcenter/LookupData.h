// The rows the lookup service offers for a table and program code (F2GetData):
//   CMSMF 01  currencies             code, name
//   CMSMS 01  footers ("1") or sign-offs ("2")  number, description, lines 1-3
//   KRVMA 04  active users           user, name, mobile, mail
//   ACTMA 01  accounts               number, name, level
//   ACTMA 03  accounts whose number starts with the search text   number, name, level
// A data restriction on the table keeps only the codes it allows.
#pragma once

#include <filesystem>
#include <string>

#include "suite/workcenter/Picker.h"
#include "suite/workcenter/Validator.h"

namespace suite {

struct LookupQuery {
    std::string Table;
    std::string Code;
    std::string Key;     // the current value: the row to start on
    std::string Filter;  // ACTMA 03: the search text; CMSMS 01: the kind
    bool Multiple = false;
    DataRestriction Restriction;
    // The database version the caller's lookups are written for ("" any): a database of an older
    // version (its "Zq" row of KRVME; one without the row is taken as current) is refused.
    std::string Version;
};

// Raises EOleException for a table and code without a lookup.
PickList LookupRows(const std::filesystem::path& dataFolder, const std::string& dbName,
                    const LookupQuery& query);

}  // namespace suite
