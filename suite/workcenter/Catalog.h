// The company database's catalogue answers: system parameters and message texts.
#pragma once

#include <string>

#include "platform/Variant.h"
#include "suite/db/SqliteDb.h"

namespace suite {

// All system parameters as a two-dimensional array [0..1, 0..n-1]: row 0 the names, row 1 the
// values (database text), in name order. No parameters: an array [0..1, 0..-1].
plat::Variant ReadSysInfo(Database& db);

// The text of a catalogue message. The number is matched as given and, when it is a shorter run of
// digits, also as six digits with leading zeros ("4" finds "000004"). An unknown message answers a
// text that names it, so that a caller always has something to show.
std::string CatalogMessage(Database& db, const std::string& type, const std::string& number);

}  // namespace suite
