// The validator's queries.
#include "suite/workcenter/Validator.h"

#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "suite/common/DataPath.h"
#include "suite/common/DbText.h"
#include "suite/db/SqliteDb.h"

namespace suite {

namespace {

enum class Source { Company, System };

// One validator query: Keys is the exact number of key values a caller must pass, bound in order
// to ?1, ?2 and so on.
struct Query {
    const char* Table;
    const char* Code;
    Source From;
    size_t Keys;
    const char* Sql;
};

// Table and code together pick one entry; one table may appear under several codes with different
// columns, as ADMMB 01 and 11 do.
constexpr Query kQueries[] = {
    {"ADMMB", "01", Source::Company, 1,
     "SELECT MB002, MB003, MB004, MB005, MB006, MB007, MB008, MB009 FROM ADMMB WHERE MB001 = ?1"},
    {"ADMMB", "11", Source::Company, 1, "SELECT MB001, MB002, MB003, MB010 FROM ADMMB WHERE MB001 = ?1"},
    {"CMSMT", "01", Source::Company, 1,
     "SELECT MT002, MT003, MT004, MT005, MT006, MT007, MT008, MT009, MT010, MT011, MT012, MT013, MT014, "
     "MT015, MT016, MT017, MT018, MT019, MT020 FROM CMSMT WHERE MT001 = ?1"},
    {"CMSMS", "01", Source::Company, 2,
     "SELECT MS002, MS004, MS005, MS006, MS003 FROM CMSMS WHERE MS001 = ?1 AND MS002 = ?2"},
    {"CMSMA", "02", Source::Company, 1, "SELECT MA002, MA003 FROM CMSMA WHERE MA001 = ?1"},
    {"CMSMF", "01", Source::Company, 1, "SELECT MF001, MF002, MF003, MF004 FROM CMSMF WHERE MF001 = ?1"},
    {"ACTMA", "01", Source::Company, 1, "SELECT MA001, MA002, MA022 FROM ACTMA WHERE MA001 = ?1"},
    {"ACTMH", "03", Source::Company, 1,
     "SELECT printf('%04d%02d', MH001, MH002), MH003, MH004 FROM ACTMH WHERE ?1 BETWEEN MH003 AND MH004 "
     "ORDER BY MH001, MH002 LIMIT 1"},
    {"KRVMA", "01", Source::Company, 1,
     "SELECT MA001, MA002, MA003, MA004, MA005 FROM KRVMA WHERE MA001 = ?1"},
    {"KRVME", "01", Source::Company, 2, "SELECT ME003 FROM KRVME WHERE ME001 = ?1 AND ME002 = ?2"},
    {"GENES", "01", Source::System, 3,
     "SELECT NCONDITION, CREATOR, CREATE_DATE, PROGRAMME FROM GENES "
     "WHERE NCONDITION = ?1 AND CREATOR = ?2 AND PROGRAMME = ?3"},
};

// The table is matched without regard to case, the code after trimming but exactly: " 01" finds
// "01", while "1" finds nothing and is refused.
const Query& FindQuery(const std::string& table, const std::string& code) {
    for (const auto& q : kQueries)
        if (plat::SameText(q.Table, table) && plat::Trim(code) == q.Code) return q;
    throw plat::EOleException("The validator has no query for table " + table + " code " + code);
}

}  // namespace

// An empty restriction, or one for another table, allows every code; for its own table only a
// listed code passes, compared exactly and with case.
bool DataRestriction::Allows(const std::string& table, const std::string& code) const {
    if (Table.empty() || !plat::SameText(Table, table)) return true;
    for (const auto& c : Codes)
        if (c == code) return true;
    return false;
}

// Splits on character 3: "CMSMA", 3, "2", 3, "A", 3, "B" gives table CMSMA with codes A and B; a
// count larger than the codes present takes only those present, and empty text gives an empty
// restriction that allows everything.
DataRestriction ParseDataRestriction(const std::string& text) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\x03', start);
        if (end == std::string::npos) end = text.size();
        fields.push_back(text.substr(start, end - start));
        // A trailing separator adds no empty field because the loop stops at the end of the text,
        // but two separators in a row do add one.
        start = end + 1;
    }
    DataRestriction r;
    if (fields.empty()) return r;
    r.Table = plat::Trim(fields[0]);
    int count = 0;
    if (fields.size() > 1) plat::TryStrToInt(fields[1], count);
    for (int i = 0; i < count && static_cast<size_t>(i) + 2 < fields.size(); ++i)
        r.Codes.push_back(fields[static_cast<size_t>(i) + 2]);
    return r;
}

std::optional<plat::Variant> ValidatorRow(const std::filesystem::path& dataFolder, const std::string& dbName,
                                          const std::string& table, const std::string& code,
                                          const std::vector<std::string>& keys) {
    const Query& q = FindQuery(table, code);
    // The key count must match the query exactly, neither fewer nor more.
    if (keys.size() != q.Keys)
        throw plat::EOleException("Table " + std::string(q.Table) + " code " + q.Code + " takes " +
                                  std::to_string(q.Keys) + " key value(s), not " +
                                  std::to_string(keys.size()));
    const auto file =
        q.From == Source::System ? SystemDatabaseFile(dataFolder) : CompanyDatabaseFile(dataFolder, dbName);
    // No system database yet: nobody has saved a scheme.
    if (q.From == Source::System && !std::filesystem::exists(file)) return std::nullopt;
    // Each call opens its own read-only connection, which lasts only for this call.
    Database db(file, OpenMode::ReadOnly);
    auto stmt = db.Prepare(q.Sql);
    for (size_t i = 0; i < keys.size(); ++i)
        stmt.Bind(static_cast<int>(i) + 1, keys[i]);
    // Only the first row is answered; for ACTMH the ORDER BY with LIMIT 1 makes that the earliest
    // period holding the date when periods overlap.
    if (!stmt.Step()) return std::nullopt;
    return RowOf(stmt);
}

}  // namespace suite
