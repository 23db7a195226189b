// The counter's "SimpleSQL": one SELECT statement on a company database.
//
// "$$" directly in front of a name marks a company table; every company has its own database, so
// the mark is removed and the name is the table of the database named by the caller. Only a single
// SELECT is run: the text must begin with SELECT, hold one statement, take no parameters and only
// read (the connection is opened read-only and refuses anything else when the statement is
// prepared). A statement runs at most kSimpleSqlTimeLimitMs and may answer kSimpleSqlMaxRows rows;
// beyond either it fails instead of answering a part.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Variant.h"

namespace suite {

inline constexpr int kSimpleSqlTimeLimitMs = 10 * 1000;
inline constexpr int kSimpleSqlMaxRows = 10000;

// Removes the company marks ("$$ACTMA" -> "ACTMA").
std::string ResolveCompanyTables(std::string_view sql);

// Runs the statement; answers a zero-based array of rows, each a zero-based array of the values of
// the named columns (comma-separated names, matched without regard to case; empty or "*": every
// column in order). Raises EOleException with the reason for a refused or failed statement.
plat::Variant RunSimpleSql(const std::filesystem::path& database, std::string_view sql,
                           std::string_view columns);

}  // namespace suite
