// Database text and rows as variants. The databases hold text in a database code page: GB2312
// (936) unless a company database states another (KRVINTMA "DBCodePage", e.g. 950 for a Big5
// company); texts arrive from callers as code-page bytes (kept as they are) or as wide text
// (converted).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Variant.h"
#include "suite/db/SqliteDb.h"

namespace suite {

// The code page of the system database and of a company database that states none.
inline constexpr unsigned kDatabaseCodePage = 936;
// The KRVINTMA setting of a company database that names the code page of its texts.
inline constexpr const char* kDatabaseCodePageSetting = "DBCodePage";

// The code page a company database keeps its texts in: its "DBCodePage" setting, 936 when it has
// none. Raises EDatabaseError when the setting names no code page this machine can convert (its
// texts could not be read or written without loss).
unsigned DatabaseCodePage(Database& db);

// The server's own words as text of a company database of that code page: the Traditional wording
// (UTF-8) for a Big5 one, the Simplified wording otherwise.
std::string CompanyWords(std::string_view simplified, std::string_view traditional, unsigned codePage);

// A caller's value as database text: code-page text unchanged, wide text converted to the database
// code page (936 unless given), Unassigned and Null empty, numbers and dates as the platform writes
// them.
std::string DbText(const plat::Variant& value, unsigned codePage = kDatabaseCodePage);

// The current row of a statement as a zero-based variant array (columns in order).
plat::Variant RowOf(const Statement& stmt);
// A zero-based variant array of the given values.
plat::Variant ArrayOf(const std::vector<plat::Variant>& values);
// An array with no elements (bounds 0..-1).
plat::Variant EmptyArray();
// The elements of a one-dimensional array argument, in index order; raises EOleException with the
// given name when the value is no one-dimensional array.
std::vector<plat::Variant> ArrayElements(const plat::Variant& value, const char* what);

}  // namespace suite
