// The rows of the lookup lists.
#include "suite/workcenter/LookupData.h"

#include "platform/Exceptions.h"
#include "platform/ProgramText.h"
#include "platform/SysUtils.h"
#include "suite/common/DbText.h"
#include "suite/workcenter/CompanyDb.h"

namespace suite {

using namespace plat::literals;

namespace {

// None runs the statement as it is, Parameter binds the filter to ?1, and Prefix keeps only rows
// whose first column starts with the filter.
enum class Filter { None, Parameter, Prefix };

struct Lookup {
    const char* Table;
    const char* Code;
    Filter How;
    const char* Sql;
};

// There is one entry for each table and code pair; ACTMA 01 and 03 share their statement and
// differ only in the prefix filter.
constexpr Lookup kLookups[] = {
    {"CMSMF", "01", Filter::None, "SELECT MF001, MF002 FROM CMSMF ORDER BY MF001"},
    {"CMSMS", "01", Filter::Parameter,
     "SELECT MS002, MS003, MS004, MS005, MS006 FROM CMSMS WHERE MS001 = ?1 ORDER BY MS002"},
    {"KRVMA", "04", Filter::None,
     "SELECT MA001, MA002, MA004, MA005 FROM KRVMA WHERE MA006 = 'Y' ORDER BY MA001"},
    {"ACTMA", "01", Filter::None, "SELECT MA001, MA002, MA022 FROM ACTMA ORDER BY MA001"},
    {"ACTMA", "03", Filter::Prefix, "SELECT MA001, MA002, MA022 FROM ACTMA ORDER BY MA001"},
};

struct Presentation {
    std::string Title;
    std::vector<std::string> Columns;
};

// Any table not named here gets the account titles, which covers both ACTMA entries.
Presentation Present(const std::string& table, const std::string& filter) {
    if (table == "CMSMF") return {"币种信息查询"_pt, {"币种代号"_pt, "币种名称"_pt}};
    if (table == "CMSMS")
        return {filter == "2" ? "签核信息查询"_pt : "页脚信息查询"_pt,
                {"编号"_pt, "说明"_pt, "第一行"_pt, "第二行"_pt, "第三行"_pt}};
    if (table == "KRVMA")
        return {"系统用户查询"_pt, {"用户代号"_pt, "姓名"_pt, "手机号码"_pt, "邮箱地址"_pt}};
    return {"会计科目信息查询"_pt, {"科目编号"_pt, "科目名称"_pt, "级次"_pt}};
}

// Refuses a lookup written for a database version above the database's own.
void CheckVersion(Database& db, const std::string& dbName, const std::string& wanted) {
    // When no version is wanted, or the database has no version row, every database is let
    // through.
    if (wanted.empty()) return;
    auto stmt = db.Prepare("SELECT ME003 FROM KRVME WHERE ME001 = 'Zq' AND ME002 = ?");
    stmt.Bind(1, dbName);
    if (!stmt.Step()) return;
    const std::string version = plat::Trim(stmt.Text(0));
    // Versions are compared as text, character by character.
    if (wanted.compare(version) > 0)
        throw plat::EOleException("The lookups need database version " + wanted + "; " + dbName + " is " +
                                  version);
}

}  // namespace

PickList LookupRows(const std::filesystem::path& dataFolder, const std::string& dbName,
                    const LookupQuery& query) {
    const Lookup* lookup = nullptr;
    for (const auto& l : kLookups)
        if (plat::SameText(l.Table, query.Table) && plat::Trim(query.Code) == l.Code) lookup = &l;
    if (!lookup) throw plat::EOleException("No lookup for table " + query.Table + " code " + query.Code);

    // Opened with the default read-only mode.
    Database db = OpenCompanyDb(dataFolder, dbName);
    CheckVersion(db, dbName, query.Version);
    auto stmt = db.Prepare(lookup->Sql);
    // An empty kind falls back to "1", the footers.
    if (lookup->How == Filter::Parameter)
        stmt.Bind(1, plat::Trim(query.Filter).empty() ? "1" : plat::Trim(query.Filter));

    const Presentation look = Present(lookup->Table, plat::Trim(query.Filter));
    PickList list{look.Title, look.Columns, {}, -1, query.Multiple};
    const std::string prefix = plat::Trim(query.Filter);
    while (stmt.Step()) {
        const std::string code = stmt.Text(0);
        // For example, filter "11" keeps "1101" and skips "2101"; an empty filter keeps every row.
        if (lookup->How == Filter::Prefix && code.compare(0, prefix.size(), prefix) != 0) continue;
        if (!query.Restriction.Allows(lookup->Table, code)) continue;
        // Initial counts only the rows kept so far, so it points into Rows even after skipped
        // codes; an empty key selects nothing.
        if (code == query.Key && !query.Key.empty()) list.Initial = static_cast<int>(list.Rows.size());
        list.Rows.push_back(RowOf(stmt));
    }
    return list;
}

}  // namespace suite
