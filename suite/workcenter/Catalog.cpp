// System parameters and message texts.
#include "suite/workcenter/Catalog.h"

#include "platform/ProgramText.h"
#include "platform/SysUtils.h"

namespace suite {

using namespace plat::literals;

// All rows are read first because the array's upper bound needs the count; with no rows the bounds
// are [0..1, 0..-1]. Index 0 holds the names and 1 the values, so the second parameter's name
// lands in answer(0, 1).
plat::Variant ReadSysInfo(Database& db) {
    auto stmt = db.Prepare("SELECT MB001, MB002 FROM KRVMB ORDER BY MB001");
    std::vector<std::pair<std::string, std::string>> params;
    while (stmt.Step())
        params.emplace_back(stmt.Text(0), stmt.Text(1));
    plat::Variant answer = plat::VarArrayCreate({0, 1, 0, static_cast<int>(params.size()) - 1});
    for (size_t i = 0; i < params.size(); ++i) {
        answer(0, static_cast<int>(i)) = params[i].first;
        answer(1, static_cast<int>(i)) = params[i].second;
    }
    return answer;
}

std::string CatalogMessage(Database& db, const std::string& type, const std::string& number) {
    const std::string t = plat::UpperCase(plat::Trim(type));
    std::string n = plat::Trim(number);
    // Only a non-empty run of up to five digits is also tried zero-padded: "4" binds "4" and
    // "000004", while "000004" or "A4" binds itself twice.
    const bool digits = !n.empty() && n.size() < 6 && n.find_first_not_of("0123456789") == std::string::npos;
    auto stmt = db.Prepare("SELECT MG003 FROM ADMMG WHERE MG001 = ? AND MG002 IN (?, ?)");
    stmt.Bind(1, t).Bind(2, n).Bind(3, digits ? std::string(6 - n.size(), '0') + n : n);
    if (stmt.Step()) return stmt.Text(0);
    return "未定义的消息: "_pt + t + ";" + n;
}

}  // namespace suite
