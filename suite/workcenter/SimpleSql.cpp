// The counter's simple SQL queries.
#include "suite/workcenter/SimpleSql.h"

#include <cctype>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "suite/common/DbText.h"
#include "suite/db/SqliteDb.h"

namespace suite {

namespace {

// A letter or underscore; it decides both whether a name follows a company mark and whether SELECT
// is only the start of a longer word.
bool IsNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

[[noreturn]] void Refuse(const std::string& why) {
    throw plat::EOleException("SimpleSQL: " + why);
}

// Maps the caller's comma-separated column names to statement positions in the caller's order, so
// a name listed twice yields its column twice; one unknown name refuses the whole statement.
std::vector<int> ColumnIndexes(const Statement& stmt, std::string_view columns) {
    std::vector<int> result;
    const std::string wanted = plat::Trim(columns);
    if (wanted.empty() || wanted == "*") {
        for (int i = 0; i < stmt.ColumnCount(); ++i)
            result.push_back(i);
        return result;
    }
    size_t start = 0;
    while (start <= wanted.size()) {
        size_t end = wanted.find(',', start);
        if (end == std::string::npos) end = wanted.size();
        const std::string name = plat::Trim(wanted.substr(start, end - start));
        int found = -1;
        for (int i = 0; i < stmt.ColumnCount() && found < 0; ++i)
            if (plat::SameText(stmt.ColumnName(i), name)) found = i;
        if (found < 0) Refuse("the statement has no column '" + name + "'");
        result.push_back(found);
        start = end + 1;
    }
    return result;
}

}  // namespace

std::string ResolveCompanyTables(std::string_view sql) {
    std::string out;
    out.reserve(sql.size());
    for (size_t i = 0; i < sql.size(); ++i) {
        // Both marks are dropped only when a name follows: "$$ACTMA" keeps "ACTMA" (the ++i plus
        // the loop's own step skip two characters), while a bare "$$" or "$$1" stays as it is.
        if (sql[i] == '$' && i + 2 < sql.size() && sql[i + 1] == '$' && IsNameStart(sql[i + 2])) {
            ++i;
            continue;
        }
        out.push_back(sql[i]);
    }
    return out;
}

plat::Variant RunSimpleSql(const std::filesystem::path& database, std::string_view sql,
                           std::string_view columns) {
    const std::string text = plat::Trim(ResolveCompanyTables(sql));
    // The word after SELECT must end there: "SELECT *" and "SELECT(" pass, "SELECTED" and
    // "SELECT1" are refused, and a text shorter than seven characters cannot hold a query.
    if (text.size() < 7 || !plat::SameText(text.substr(0, 6), "SELECT") || IsNameStart(text[6]) ||
        std::isdigit(static_cast<unsigned char>(text[6])))
        Refuse("only a SELECT statement may be run");
    try {
        Database db(database, OpenMode::ReadOnly);
        // The statement is prepared on a read-only connection and then checked twice more: it must
        // be read-only by its own account and have no parameters, since nothing would bind them.
        db.RestrictToReading();
        Statement stmt = db.PrepareSingle(text);
        if (!stmt.IsReadOnly()) Refuse("the statement would change the database");
        if (stmt.ParameterCount() != 0) Refuse("the statement may not have parameters");
        const std::vector<int> indexes = ColumnIndexes(stmt, columns);
        db.SetTimeLimit(kSimpleSqlTimeLimitMs);
        std::vector<plat::Variant> rows;
        while (stmt.Step()) {
            // The check runs when one more row arrives, so exactly kSimpleSqlMaxRows rows still
            // pass, and a larger result fails instead of being cut short.
            if (static_cast<int>(rows.size()) >= kSimpleSqlMaxRows)
                Refuse("more than " + std::to_string(kSimpleSqlMaxRows) + " rows");
            plat::Variant row = plat::VarArrayCreate({0, static_cast<int>(indexes.size()) - 1});
            for (size_t i = 0; i < indexes.size(); ++i)
                row[static_cast<int>(i)] = stmt.Value(indexes[i]);
            rows.push_back(std::move(row));
        }
        return ArrayOf(rows);
    } catch (const plat::EDatabaseError& e) {
        Refuse(e.Message());
    }
}

}  // namespace suite
