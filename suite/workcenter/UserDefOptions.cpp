// User-defined conditions.
#include "suite/workcenter/UserDefOptions.h"

#include "platform/Exceptions.h"
#include "platform/ProgramText.h"
#include "platform/SysUtils.h"
#include "suite/common/DbText.h"
#include "suite/workcenter/CompanyDb.h"
#include "ui/WireCodec.h"

namespace suite {

using namespace plat::literals;

namespace {

// Answers the elements of an argument array and refuses fewer than count; extra elements are kept,
// which is how mode "2" of GetUserDEFOption gets its fifth.
std::vector<plat::Variant> Arguments(const plat::Variant& args, size_t count, const char* operation) {
    auto items = ArrayElements(args, operation);
    if (items.size() < count)
        throw plat::EOleException(std::string(operation) + " needs " + std::to_string(count) + " arguments");
    return items;
}

// Builds the counted answer: element 0 holds n and elements 1..n the entries, so two entries give
// bounds 0..2 and no entries give the one-element array [0].
plat::Variant Counted(std::vector<plat::Variant> entries) {
    plat::Variant answer = plat::VarArrayCreate({0, static_cast<int>(entries.size())});
    answer[0] = static_cast<int>(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        answer[static_cast<int>(i) + 1] = std::move(entries[i]);
    return answer;
}

// Lists the user's own entries plus every entry any user marked shared 'Y', each row being code,
// name, shared flag, owner; a shared entry of the user itself matches both conditions but is still
// one row.
plat::Variant ListEntries(Database& db, const std::string& company, const std::string& user,
                          const std::string& program) {
    auto stmt = db.Prepare(
        "SELECT UD004, UD005, UD006, UD003 FROM KRVUD WHERE UD001 = ? AND UD002 = ? AND (UD003 = ? OR UD006 "
        "= 'Y') "
        "ORDER BY UD004, UD003");
    // Parameters follow the key order company, program, user, not the argument order company,
    // user, program.
    stmt.Bind(1, company).Bind(2, program).Bind(3, user);
    std::vector<plat::Variant> entries;
    while (stmt.Step())
        entries.push_back(RowOf(stmt));
    return Counted(std::move(entries));
}

// Answers one entry's condition rows in the order they were saved (UE005 numbers them from 1),
// each decoded from the blob InsertUserDefOption stored.
plat::Variant EntryRows(Database& db, const std::string& company, const std::string& owner,
                        const std::string& program, const std::string& code) {
    auto stmt = db.Prepare(
        "SELECT UE006 FROM KRVUE WHERE UE001 = ? AND UE002 = ? AND UE003 = ? AND UE004 = ? ORDER BY UE005");
    stmt.Bind(1, company).Bind(2, program).Bind(3, owner).Bind(4, code);
    std::vector<plat::Variant> rows;
    while (stmt.Step())
        rows.push_back(ui::wire::DecodeVariant(stmt.Blob(0)));
    return Counted(std::move(rows));
}

// Whether the user belongs to the super-user rights group "000000".
bool IsSuperUser(Database& db, const std::string& user) {
    // A blank user is never a super user and the database is not asked; an unknown user finds no
    // row and is refused as well.
    if (plat::Trim(user).empty()) return false;
    auto stmt = db.Prepare("SELECT MA003 FROM KRVMA WHERE MA001 = ?");
    stmt.Bind(1, plat::Trim(user));
    return stmt.Step() && plat::Trim(stmt.Text(0)) == kSuperUserGroup;
}

}  // namespace

plat::Variant GetUserDefOption(Database& db, const plat::Variant& args) {
    const auto items = Arguments(args, 4, "GetUserDEFOption");
    // The mode is trimmed, so " 1" selects the list just as "1" does.
    const std::string mode = plat::Trim(DbText(items[0]));
    const std::string company = DbText(items[1]);
    CheckCompany(db, company);
    if (mode == "1") return ListEntries(db, company, DbText(items[2]), DbText(items[3]));
    if (mode == "2") {
        if (items.size() < 5) throw plat::EOleException("GetUserDEFOption \"2\" needs the code");
        return EntryRows(db, company, DbText(items[2]), DbText(items[3]), DbText(items[4]));
    }
    throw plat::EOleException("GetUserDEFOption: unknown mode '" + mode + "'");
}

void InsertUserDefOption(Database& db, const plat::Variant& args) {
    const auto items = Arguments(args, 7, "InsertUserDEFOption");
    const std::string company = DbText(items[0]), user = DbText(items[1]), code = DbText(items[2]);
    const std::string name = DbText(items[3]), program = DbText(items[4]);
    const std::string shared = plat::UpperCase(plat::Trim(DbText(items[6])));
    CheckCompany(db, company);
    // Lengths are counted in bytes of the text as passed, not in characters.
    if (plat::Trim(code).empty() || code.size() > kMaxUserDefCodeBytes)
        throw plat::EOleException("自订代号不可空白且不可超过 20 个字符!"_pt);
    if (plat::Trim(name).empty() || name.size() > kMaxUserDefNameBytes)
        throw plat::EOleException("自订名称不可空白且不可超过 30 个字符!"_pt);
    if (plat::Trim(user).empty() || plat::Trim(program).empty())
        throw plat::EOleException("InsertUserDEFOption needs the user and the program");
    // Every row is checked and encoded before any table is touched, so a malformed row fails the
    // call before any delete or insert runs.
    std::vector<std::string> rows;
    for (const auto& row : ArrayElements(items[5], "The condition rows")) {
        if (plat::VarArrayDimCount(row) != 1 || row.Array().ElementCount() != 4)
            throw plat::EOleException("A condition row must be [control name, value, style, choice]");
        rows.push_back(ui::wire::EncodeVariant(row));
    }

    // The removal and all inserts share one transaction, committed only after the last condition
    // row.
    Transaction tx(db);
    // Deleting the entry first lets a save with an existing company, program, user and code
    // replace its name and shared flag.
    auto remove = db.Prepare("DELETE FROM KRVUD WHERE UD001 = ? AND UD002 = ? AND UD003 = ? AND UD004 = ?");
    remove.Bind(1, company).Bind(2, program).Bind(3, user).Bind(4, code).Run();
    auto entry =
        db.Prepare("INSERT INTO KRVUD (UD001, UD002, UD003, UD004, UD005, UD006) VALUES (?, ?, ?, ?, ?, ?)");
    entry.Bind(1, company).Bind(2, program).Bind(3, user).Bind(4, code).Bind(5, name);
    // The shared flag is trimmed and upper-cased first, so "y " is stored as "Y"; any other value
    // is stored as "N".
    entry.Bind(6, shared == "Y" ? "Y" : "N").Run();
    auto insertRow =
        db.Prepare("INSERT INTO KRVUE (UE001, UE002, UE003, UE004, UE005, UE006) VALUES (?, ?, ?, ?, ?, ?)");
    for (size_t i = 0; i < rows.size(); ++i) {
        // Reset lets the one prepared statement be bound again for each row.
        insertRow.Reset();
        insertRow.Bind(1, company).Bind(2, program).Bind(3, user).Bind(4, code);
        insertRow.Bind(5, static_cast<std::int64_t>(i + 1)).BindBlob(6, rows[i]).Run();
    }
    tx.Commit();
}

void DelUserDefOption(Database& db, const plat::Variant& args, const std::string& caller) {
    const auto items = Arguments(args, 4, "DelUserDEFOption");
    const std::string company = DbText(items[0]);
    CheckCompany(db, company);
    // The window refuses this too, but the server is the one that must: anyone can call it.
    if (plat::Trim(DbText(items[1])) != plat::Trim(caller) && !IsSuperUser(db, caller))
        throw plat::EOleException("非此自订条件拥有者或超级使用者, 无法删除此笔自订资料!"_pt);
    auto stmt = db.Prepare("DELETE FROM KRVUD WHERE UD001 = ? AND UD002 = ? AND UD003 = ? AND UD004 = ?");
    // Arguments arrive as company, owner, code, program and are bound in key order company,
    // program, owner, code.
    stmt.Bind(1, company).Bind(2, DbText(items[3])).Bind(3, DbText(items[1])).Bind(4, DbText(items[2])).Run();
    // No deleted row means no entry with these keys; the caller gets an error instead of a silent
    // success.
    if (db.Changes() == 0) throw plat::EOleException("此自订条件不存在!"_pt);
}

}  // namespace suite
