// Condition schemes.
#include "suite/appserver/SchemeStore.h"

#include "platform/ProgramText.h"
#include "platform/SysUtils.h"
#include "suite/common/DbText.h"

namespace suite {

using namespace plat::literals;

namespace {

// Element i of a zero-based argument array, Unassigned when missing.
plat::Variant Element(const std::vector<plat::Variant>& items, size_t i) {
    return i < items.size() ? items[i] : plat::Variant();
}

// Returns the reason, or empty when the name is fine. A name is refused when it is blank after
// trimming or longer than kMaxSchemeNameBytes in bytes, so a multi-byte character counts once per
// byte.
std::string CheckName(const std::string& name) {
    if (plat::Trim(name).empty()) return "方案名不可空白!"_pt;
    if (name.size() > kMaxSchemeNameBytes) return "方案名长度不可大于20!"_pt;
    return {};
}

// Only the form is checked: exactly eight ASCII digits. "99999999" passes, while "1234567" fails
// on its length.
bool IsDateText(const std::string& s) {
    if (s.size() != 8) return false;
    for (const char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

// Reads name, user and program from the first three elements in that order; further elements are
// ignored.
SchemeKey ReadSchemeKey(const plat::Variant& key) {
    const auto items = ArrayElements(key, "The scheme key");
    if (items.size() < 3) throw plat::EOleException("The scheme key needs name, user and program");
    return {DbText(items[0]), DbText(items[1]), DbText(items[2])};
}

bool SchemeStore::Exists(const SchemeKey& key) {
    auto stmt = db_.Prepare("SELECT 1 FROM GENES WHERE NCONDITION = ? AND CREATOR = ? AND PROGRAMME = ?");
    stmt.Bind(1, key.Name).Bind(2, key.User).Bind(3, key.Program);
    return stmt.Step();
}

// Record layout: 0 name, 1 user, 2 creation date, 3 program, 4 and 5 the two condition texts, 6
// whether an existing scheme may be replaced. Every check runs before the transaction and returns
// a reason instead of raising.
std::string SchemeStore::Insert(const plat::Variant& record) {
    const auto items = ArrayElements(record, "The scheme record");
    if (items.size() < 7) return "方案记录不完整!"_pt;
    const SchemeKey key{DbText(items[0]), DbText(items[1]), DbText(items[3])};
    const std::string date = DbText(items[2]);
    const bool replace = !Element(items, 6).IsEmptyOrNull() && Element(items, 6).AsBoolean();
    if (auto problem = CheckName(key.Name); !problem.empty()) return problem;
    if (plat::Trim(key.User).empty() || plat::Trim(key.Program).empty())
        return "方案的用户或程序代号为空!"_pt;
    if (!IsDateText(date)) return "方案的创建日期必须是 YYYYMMDD!"_pt;

    // The existence check and the write run in one transaction, and the refusal below returns
    // without calling Commit.
    Transaction tx(db_);
    if (Exists(key)) {
        if (!replace) return "此方案名称已经存在！"_pt;
        auto update = db_.Prepare(
            "UPDATE GENES SET CREATE_DATE = ?, SCONDITION = ?, VCONDITION = ? "
            "WHERE NCONDITION = ? AND CREATOR = ? AND PROGRAMME = ?");
        update.Bind(1, date).Bind(2, DbText(items[4])).Bind(3, DbText(items[5]));
        update.Bind(4, key.Name).Bind(5, key.User).Bind(6, key.Program).Run();
    } else {
        auto insert = db_.Prepare(
            "INSERT INTO GENES (NCONDITION, CREATOR, CREATE_DATE, PROGRAMME, SCONDITION, VCONDITION) "
            "VALUES (?, ?, ?, ?, ?, ?)");
        insert.Bind(1, key.Name).Bind(2, key.User).Bind(3, date).Bind(4, key.Program);
        insert.Bind(5, DbText(items[4])).Bind(6, DbText(items[5])).Run();
    }
    tx.Commit();
    return {};
}

std::string SchemeStore::Delete(const plat::Variant& keyValue) {
    const SchemeKey key = ReadSchemeKey(keyValue);
    auto stmt = db_.Prepare("DELETE FROM GENES WHERE NCONDITION = ? AND CREATOR = ? AND PROGRAMME = ?");
    stmt.Bind(1, key.Name).Bind(2, key.User).Bind(3, key.Program).Run();
    // Changes counts the rows this DELETE removed, so zero means the key matched nothing.
    if (db_.Changes() == 0) return "此方案不存在!"_pt;
    return {};
}

std::string SchemeStore::Rename(const plat::Variant& oldValue, const plat::Variant& newValue) {
    const SchemeKey from = ReadSchemeKey(oldValue);
    const SchemeKey to = ReadSchemeKey(newValue);
    if (auto problem = CheckName(to.Name); !problem.empty()) return problem;
    // Only the name may change; user and program must stay the same.
    if (from.User != to.User || from.Program != to.Program) return "只能更改方案名称!"_pt;
    Transaction tx(db_);
    if (!Exists(from)) return "此方案不存在!"_pt;
    // Renaming to the same name succeeds without a write, once the old key is known to exist.
    if (from.Name == to.Name) return {};
    if (Exists(to)) return "此方案名称已经存在！"_pt;
    auto stmt =
        db_.Prepare("UPDATE GENES SET NCONDITION = ? WHERE NCONDITION = ? AND CREATOR = ? AND PROGRAMME = ?");
    stmt.Bind(1, to.Name).Bind(2, from.Name).Bind(3, from.User).Bind(4, from.Program).Run();
    tx.Commit();
    return {};
}

// Column descriptions for GetProviderRows as name, type and size; the two memo columns have size
// 0.
plat::Variant SchemeStore::Fields() {
    const auto field = [](const char* name, const char* type, int size) {
        return plat::VarArrayOf({plat::Variant(name), plat::Variant(type), plat::Variant(size)});
    };
    return plat::VarArrayOf({field("NCONDITION", "String", 20), field("CREATOR", "String", 20),
                             field("CREATE_DATE", "String", 8), field("PROGRAMME", "String", 20),
                             field("SCONDITION", "Memo", 0), field("VCONDITION", "Memo", 0)});
}

// User and program are fixed by the filter, so rows come in name order. The SELECT lists the
// columns in the order Fields describes them.
plat::Variant SchemeStore::Rows(const std::string& user, const std::string& program) {
    auto stmt = db_.Prepare(
        "SELECT NCONDITION, CREATOR, CREATE_DATE, PROGRAMME, SCONDITION, VCONDITION FROM GENES "
        "WHERE CREATOR = ? AND PROGRAMME = ? ORDER BY NCONDITION, CREATOR, PROGRAMME");
    stmt.Bind(1, user).Bind(2, program);
    std::vector<plat::Variant> rows;
    while (stmt.Step())
        rows.push_back(RowOf(stmt));
    return plat::VarArrayOf(std::move(rows));
}

}  // namespace suite
