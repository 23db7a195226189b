// User-defined conditions (the Traditional edition's counter operations), kept per company and
// program in the company database (tables KRVUD, KRVUE):
//   GetUserDEFOption ["1", company, user, program]        -> [n, [code, name, shared, owner]...]
//       the user's own entries and the entries other users shared, by code and owner;
//   GetUserDEFOption ["2", company, owner, program, code] -> [n, [control, value, style, choice]...];
//   InsertUserDEFOption [company, user, code, name, program, rows, shared] saves (replaces) an entry;
//   DelUserDEFOption [company, owner, code, program] deletes one; only the owner or a super user
//       (rights group "000000") may, whoever the caller (the work center's login user) is.
// Codes hold at most 20 bytes, names 30; a row is an array of four elements whose value may itself
// be an array (a selection panel's list). Raises EOleException with the reason on bad arguments.
#pragma once

#include "platform/Variant.h"
#include "suite/db/SqliteDb.h"

namespace suite {

inline constexpr size_t kMaxUserDefCodeBytes = 20;
inline constexpr size_t kMaxUserDefNameBytes = 30;
inline constexpr const char* kSuperUserGroup = "000000";

plat::Variant GetUserDefOption(Database& db, const plat::Variant& args);
void InsertUserDefOption(Database& db, const plat::Variant& args);
void DelUserDefOption(Database& db, const plat::Variant& args, const std::string& caller);

}  // namespace suite
