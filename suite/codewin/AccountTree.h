// The accounts the account-tree window offers: the chart of accounts (ACTMA) of one company
// database, filtered by the caller's mode.
//
//   "01"  the last-level accounts only (accounts no other account has as its parent), for a report
//         that prints last-level accounts only;
//   "64"  the accounts down to a level (the filter's value, a number of 1 or more), the tree as far
//         as the report prints it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace suite {

struct AccountNode {
    std::string Number;  // MA001, database text
    std::string Name;    // MA002
    int Level = 0;       // MA022
};

struct AccountFilter {
    enum class Mode { LastLevel, DownToLevel } Kind = Mode::LastLevel;
    int Level = 0;  // for DownToLevel
};

// The accounts of the company's database in the order of their numbers (a parent before its
// children). Raises EDatabaseError for an unknown database and EOleException when the database is
// not the company's.
std::vector<AccountNode> LoadAccounts(const std::filesystem::path& dataFolder, const std::string& companyID,
                                      const std::string& dbName, const AccountFilter& filter);

}  // namespace suite
