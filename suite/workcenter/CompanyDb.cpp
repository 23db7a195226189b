// Company databases.
#include "suite/workcenter/CompanyDb.h"

#include "platform/Exceptions.h"
#include "platform/ProgramText.h"
#include "platform/SysUtils.h"
#include "suite/common/DataPath.h"

namespace suite {

using namespace plat::literals;

Database OpenCompanyDb(const std::filesystem::path& dataFolder, const std::string& dbName, OpenMode mode) {
    return Database(CompanyDatabaseFile(dataFolder, dbName), mode);
}

std::string CompanySetting(Database& db, const std::string& name, const std::string& def) {
    auto stmt = db.Prepare("SELECT MA003 FROM KRVINTMA WHERE MA001 = ?");
    stmt.Bind(1, name);
    // Only the first matching row is read; no row answers def, which is empty by default.
    return stmt.Step() ? stmt.Text(0) : def;
}

void CheckCompany(Database& db, const std::string& companyID) {
    const std::string owner = CompanySetting(db, "CompanyID");
    // The trimmed id must equal the stored owner exactly, case included. A database without a
    // CompanyID setting has an empty owner, so any non-blank id is refused.
    if (plat::Trim(companyID) != owner)
        throw plat::EOleException("公司 ["_pt + companyID + "] 不使用此数据库!"_pt);
}

}  // namespace suite
