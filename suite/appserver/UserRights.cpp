// The user-rights answer.
#include "suite/appserver/UserRights.h"

#include "platform/Exceptions.h"
#include "platform/ProgramText.h"
#include "platform/SysUtils.h"
#include "suite/db/SqliteDb.h"

namespace suite {

using namespace plat::literals;

namespace {

// Splits a comma list into trimmed, non-empty codes. The loop runs while start <= size so that the
// piece after the last comma is taken too. Example: "A, ,B," yields ["A", "B"], and an empty list
// yields no codes.
std::vector<std::string> SplitCodes(const std::string& list) {
    std::vector<std::string> codes;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        const std::string code = plat::Trim(list.substr(start, end - start));
        if (!code.empty()) codes.push_back(code);
        start = end + 1;
    }
    return codes;
}

}  // namespace

plat::Variant ReadUserRights(const std::filesystem::path& companyDatabase, const std::string& user,
                             const std::string& program) {
    Database db(companyDatabase, OpenMode::ReadOnly);
    // The user must exist and have MA006 equal to "Y". MA002 becomes the user's name, and MA003
    // the group that leads answer[1].
    auto who = db.Prepare("SELECT MA002, MA003, MA006 FROM KRVMA WHERE MA001 = ?");
    who.Bind(1, user);
    if (!who.Step()) throw plat::EOleException("用户不存在: "_pt + user);
    if (who.Text(2) != "Y") throw plat::EOleException("用户已停用: "_pt + user);
    const std::string userName = who.Text(0);
    const std::string group = who.Text(1);

    std::string company;
    // A missing CompanyName row leaves the company name empty instead of failing.
    auto name = db.Prepare("SELECT MA003 FROM KRVINTMA WHERE MA001 = 'CompanyName'");
    if (name.Step()) company = name.Text(0);

    // The ORDER BY sorts a row for the program (key 0) before the user's '*' row (key 1), and
    // LIMIT 1 keeps the first. The program's own row therefore wins. The program is bound in upper
    // case.
    auto rights = db.Prepare(
        "SELECT MF003, MF004, MF005, MF006, MF007, MF008 FROM ADMMF WHERE MF001 = ? AND MF002 IN (?, '*') "
        "ORDER BY CASE MF002 WHEN '*' THEN 1 ELSE 0 END LIMIT 1");
    rights.Bind(1, user).Bind(2, plat::UpperCase(program));
    std::string print = "N", exportFlag = "N", token = "NNNNNNNN", department, table, codes;
    if (rights.Step()) {
        print = rights.Text(0);
        exportFlag = rights.Text(1);
        token = rights.Text(2);
        department = rights.Text(3);
        table = rights.Text(4);
        codes = rights.Text(5);
    }
    const std::vector<std::string> allowed = SplitCodes(codes);
    // The restriction array is zero-based: element 0 holds the count n and elements 1..n hold the
    // codes. With no codes it is just [0].
    plat::Variant restriction = plat::VarArrayCreate({0, static_cast<int>(allowed.size())});
    restriction[0] = static_cast<int>(allowed.size());
    for (size_t i = 0; i < allowed.size(); ++i)
        restriction[static_cast<int>(i) + 1] = allowed[i];

    plat::Variant answer = plat::VarArrayCreate({1, 5});
    // Empty values still get their commas, so an empty department gives "...,NNNNNNNN,,PROGRAM".
    answer[1] = group + "," + print + "," + exportFlag + "," + token + "," + department + "," +
                plat::UpperCase(program);
    answer[2] = userName;
    answer[3] = company;
    answer[4] = table;
    answer[5] = restriction;
    return answer;
}

}  // namespace suite
