// Database text and rows as variants. The databases hold text in the database code page (GB2312,
// 936); texts arrive from callers as code-page bytes (kept as they are) or as wide text (converted).
#pragma once

#include <string>
#include <vector>

#include "platform/Variant.h"
#include "suite/db/SqliteDb.h"

namespace suite {

inline constexpr unsigned kDatabaseCodePage = 936;

// A caller's value as database text: code-page text unchanged, wide text converted to the database
// code page, Unassigned and Null empty, numbers and dates as the platform writes them.
std::string DbText(const plat::Variant& value);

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
