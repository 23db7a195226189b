/*
 * Reads the accounts for the tree window from one company database. It first checks that the
 * database belongs to the company, then picks one of two queries by the filter's mode.
 */
#include "suite/codewin/AccountTree.h"

#include "suite/workcenter/CompanyDb.h"

namespace suite {

std::vector<AccountNode> LoadAccounts(const std::filesystem::path& dataFolder, const std::string& companyID,
                                      const std::string& dbName, const AccountFilter& filter) {
    Database db = OpenCompanyDb(dataFolder, dbName);
    CheckCompany(db, companyID);
    const bool lastLevel = filter.Kind == AccountFilter::Mode::LastLevel;
    // Last-level accounts are those that no row names as its parent in MA006. The other query
    // keeps levels up to filter.Level, which is bound as ?1 only in that mode. Both queries order
    // by MA001.
    auto stmt =
        db.Prepare(lastLevel ? "SELECT MA001, MA002, MA022 FROM ACTMA a WHERE NOT EXISTS "
                               "(SELECT 1 FROM ACTMA c WHERE c.MA006 = a.MA001) ORDER BY MA001"
                             : "SELECT MA001, MA002, MA022 FROM ACTMA WHERE MA022 <= ?1 ORDER BY MA001");
    if (!lastLevel) stmt.Bind(1, filter.Level);
    std::vector<AccountNode> accounts;
    while (stmt.Step())
        accounts.push_back({stmt.Text(0), stmt.Text(1), static_cast<int>(stmt.Int(2))});
    return accounts;
}

}  // namespace suite
