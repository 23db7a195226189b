// The user-rights answer of GetPower, read from a company database (users KRVMA, rights ADMMF):
//   [1] "group,print,export,token,department,program"  (six comma-separated fields)
//   [2] the user's name   [3] the company's name
//   [4] the restricted table ("" none)   [5] [n, allowed code 1, ..., allowed code n]
// The array is one-based (1..5). A rights row for the program wins over the user's "*" row; a
// user without either gets every right switched off ("N", token "NNNNNNNN").
#pragma once

#include <filesystem>
#include <string>

#include "platform/Variant.h"

namespace suite {

plat::Variant ReadUserRights(const std::filesystem::path& companyDatabase, const std::string& user,
                             const std::string& program);

}  // namespace suite
