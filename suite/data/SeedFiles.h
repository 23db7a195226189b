// The seed files of suite/data, built into the library (UTF-8 SQL text).
#pragma once

#include <string_view>

namespace suite::seed {

extern const std::string_view schema_company_sql;
extern const std::string_view schema_system_sql;
extern const std::string_view seed_common_sql;
extern const std::string_view seed_common_traditional_sql;
extern const std::string_view seed_company_01_sql;
extern const std::string_view seed_company_02_sql;
extern const std::string_view seed_company_03_sql;

}  // namespace suite::seed
