// The work-center object's services.
#include "suite/workcenter/Services.h"

#include "platform/Exceptions.h"
#include "platform/Machine.h"
#include "platform/ProgramText.h"
#include "platform/SysUtils.h"
#include "suite/common/DataPath.h"
#include "suite/common/DbText.h"
#include "suite/workcenter/Catalog.h"
#include "suite/workcenter/LookupData.h"
#include "suite/workcenter/SimpleSql.h"
#include "suite/workcenter/UserDefOptions.h"
#include "suite/workcenter/Validator.h"

namespace suite {

using namespace plat::literals;

namespace {

// Answers the name untrimmed; a blank name means there is no login and raises.
const std::string& LoginDb(const ServiceContext& c) {
    if (plat::Trim(c.Login.DBName).empty()) throw plat::EOleException("The work center has no login");
    return c.Login.DBName;
}

plat::Variant SysInfoFor(const ServiceContext& c, const plat::Variant& company) {
    Database db = OpenCompanyDb(c.DataFolder, LoginDb(c));
    const std::string companyID = plat::Trim(DbText(company));
    // A blank company skips the ownership check; otherwise a database of another company raises
    // before any parameter is read.
    if (!companyID.empty()) CheckCompany(db, companyID);
    return ReadSysInfo(db);
}

Picker& PickerOf(const ServiceContext& c) {
    if (!c.UserPicker)
        throw plat::EOleException("No user interface was given to the work center for lookups");
    return *c.UserPicker;
}

plat::Variant PickPhrase(const ServiceContext& c, const plat::Variant& user, const plat::Variant& dbName) {
    // A blank database argument falls back to the login's database.
    const std::string db = plat::Trim(DbText(dbName)).empty() ? LoginDb(c) : plat::Trim(DbText(dbName));
    Database company = OpenCompanyDb(c.DataFolder, db);
    auto stmt =
        company.Prepare("SELECT MP003 FROM CMSMP WHERE MP001 IN ('', ?) ORDER BY MP001 = '', MP001, MP002");
    stmt.Bind(1, DbText(user));
    PickList list{"常用短语"_pt, {"短语"_pt}, {}, -1, false};
    while (stmt.Step())
        list.Rows.push_back(RowOf(stmt));
    const std::vector<int> chosen = PickerOf(c).ChooseRows(list);
    // Cancel answers an empty string; when several indexes come back, only the first is used.
    if (chosen.empty()) return std::string();
    const int i = chosen.front();
    if (i < 0 || i >= static_cast<int>(list.Rows.size()))
        throw plat::EOleException("The pick list chose no row");
    // The answer is the phrase text, which is the first value of the chosen row.
    return list.Rows[static_cast<size_t>(i)][0];
}

// The key values of a validator call as database text (a single value counts as one key).
std::vector<std::string> KeyTexts(const plat::Variant& keys) {
    // A lone empty or null value gives no keys, and callers treat that as having no key.
    std::vector<std::string> result;
    if (keys.IsArray()) {
        for (const auto& k : ArrayElements(keys, "The key values"))
            result.push_back(DbText(k));
    } else if (!keys.IsEmptyOrNull()) {
        result.push_back(DbText(keys));
    }
    return result;
}

bool IsValidDate(const std::string& s) {
    if (s.size() != 8 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    plat::TDateTime d;
    // The digit check runs first, so stoi always sees digits; "20240230" still fails in
    // TryEncodeDate.
    return plat::TryEncodeDate(std::stoi(s.substr(0, 4)), std::stoi(s.substr(4, 2)),
                               std::stoi(s.substr(6, 2)), d);
}

}  // namespace

// ---- counter ----

void CounterService::DefineDispatch(plat::DispatchTable<CounterService>& t) {
    t.Method("GetSysInfo", &CounterService::GetSysInfo);
    t.Method("GetCounter", &CounterService::GetCounter);
}

plat::Variant CounterService::GetSysInfo(plat::DispArgs& a) {
    return SysInfoFor(context_, a.Optional(0));
}

plat::Variant CounterService::GetCounter(plat::DispArgs& a) {
    // The arguments are the counter name, its arguments and, optionally, an array whose second
    // element names the database.
    a.Require(2, 3);
    const std::string name = plat::UpperCase(plat::Trim(DbText(a[0])));
    std::string dbName = context_.Login.DBName;
    if (a.Count() > 2 && a[2].IsArray()) {
        const auto where = ArrayElements(a[2], "The company and database");
        // A blank database element keeps the login's database.
        if (where.size() > 1 && !plat::Trim(DbText(where[1])).empty()) dbName = plat::Trim(DbText(where[1]));
    }
    if (plat::Trim(dbName).empty()) throw plat::EOleException("GetCounter: no database");
    // Counter names are compared upper-cased, so the caller's case does not matter.
    if (name == "SIMPLESQL") {
        const auto items = ArrayElements(a[1], "The SimpleSQL arguments");
        if (items.empty()) throw plat::EOleException("SimpleSQL needs a statement");
        // SimpleSQL gets the database file rather than an opened database; its second argument is
        // optional.
        return RunSimpleSql(CompanyDatabaseFile(context_.DataFolder, dbName), DbText(items[0]),
                            items.size() > 1 ? DbText(items[1]) : std::string());
    }
    if (name == "GETUSERDEFOPTION") {
        // Reading opens the database read-only; the insert and delete below open it read-write.
        Database db = OpenCompanyDb(context_.DataFolder, dbName);
        return GetUserDefOption(db, a[1]);
    }
    if (name == "INSERTUSERDEFOPTION") {
        Database db = OpenCompanyDb(context_.DataFolder, dbName, OpenMode::ReadWrite);
        InsertUserDefOption(db, a[1]);
        return {};
    }
    if (name == "DELUSERDEFOPTION") {
        Database db = OpenCompanyDb(context_.DataFolder, dbName, OpenMode::ReadWrite);
        // The delete is done on behalf of the login user.
        DelUserDefOption(db, a[1], context_.Login.UserID);
        return {};
    }
    throw plat::EOleException("GetCounter: unknown counter '" + name + "'");
}

// ---- variables ----

void VariableService::DefineDispatch(plat::DispatchTable<VariableService>& t) {
    t.Method("GetSysInfo", &VariableService::GetSysInfo);
}

plat::Variant VariableService::GetSysInfo(plat::DispArgs& a) {
    return SysInfoFor(context_, a.Optional(0));
}

// ---- validator ----

void ValidatorService::DefineDispatch(plat::DispatchTable<ValidatorService>& t) {
    t.Method("QueryData", &ValidatorService::QueryData);
    t.Method("CheckValue", &ValidatorService::CheckValue);
    t.Property("ProductID", &ValidatorService::GetProductID, &ValidatorService::SetProductID);
    t.Property("BaseLimited", &ValidatorService::GetBaseLimited, &ValidatorService::SetBaseLimited);
}

plat::Variant ValidatorService::GetProductID() {
    return productID_;
}

void ValidatorService::SetProductID(const plat::Variant& value) {
    // Stored as an integer, so the value is converted when it is set.
    productID_ = value.AsInteger();
}

plat::Variant ValidatorService::GetBaseLimited() {
    return baseLimited_;
}

void ValidatorService::SetBaseLimited(const plat::Variant& value) {
    // Empty or null is kept as an empty string, so DbText later reads it as empty text.
    baseLimited_ = value.IsEmptyOrNull() ? plat::Variant(std::string()) : value;
}

plat::Variant ValidatorService::Find(plat::DispArgs& a, bool check) {
    // The arguments are table, code, database, key values and an optional by-reference slot for
    // the found row.
    a.Require(4, 5);
    const std::string table = plat::UpperCase(plat::Trim(DbText(a[0])));
    const std::string code = plat::Trim(DbText(a[1]));
    std::string dbName = plat::Trim(DbText(a[2]));
    if (dbName.empty()) dbName = LoginDb(context_);
    const std::vector<std::string> keys = KeyTexts(a[3]);
    // The slot is cleared first so that every false answer leaves it empty.
    if (a.Count() > 4) a[4] = plat::Variant();
    // Only CheckValue applies BaseLimited, and only to the first key; with no keys the restriction
    // is skipped.
    if (check && !keys.empty() && !ParseDataRestriction(DbText(baseLimited_)).Allows(table, keys.front()))
        return false;
    const auto row = ValidatorRow(context_.DataFolder, dbName, table, code, keys);
    if (!row) return false;
    // On success the slot receives the row that ValidatorRow found.
    if (a.Count() > 4) a[4] = *row;
    return true;
}

plat::Variant ValidatorService::QueryData(plat::DispArgs& a) {
    return Find(a, false);
}

plat::Variant ValidatorService::CheckValue(plat::DispArgs& a) {
    return Find(a, true);
}

// ---- lookup ----

void LookupService::DefineDispatch(plat::DispatchTable<LookupService>& t) {
    t.Method("F2GetData", &LookupService::F2GetData);
    t.Method("ShowInputDay", &LookupService::ShowInputDay);
    t.Method("GetPhrase", &LookupService::GetPhrase);
}

plat::Variant LookupService::F2GetData(plat::DispArgs& a) {
    a.Require(1);
    // The single argument is an array read by position: 0 table, 1 code, 2 keys, 3 multiple flag,
    // 4 search text or kind, 6 database, 14 restriction text, 16 restriction flag and 19 version.
    const auto e = ArrayElements(a[0], "The lookup arguments");
    if (e.size() < 7)
        throw plat::EOleException(
            "F2GetData needs at least table, code, keys, flag, text, company and database");
    LookupQuery q;
    q.Table = plat::UpperCase(plat::Trim(DbText(e[0])));
    q.Code = plat::Trim(DbText(e[1]));
    const auto keys = KeyTexts(e[2]);
    q.Key = keys.empty() ? std::string() : keys.front();
    // An empty or null flag means a single choice.
    q.Multiple = !e[3].IsEmptyOrNull() && e[3].AsBoolean();
    const auto extra = KeyTexts(e[4]);
    q.Filter = extra.empty() ? std::string() : extra.front();
    // The restriction text is used only when the flag at 16 is true.
    const bool restricted = e.size() > 16 && !e[16].IsEmptyOrNull() && e[16].AsBoolean();
    if (restricted && e.size() > 14) q.Restriction = ParseDataRestriction(DbText(e[14]));
    std::string dbName = plat::Trim(DbText(e[6]));
    if (dbName.empty()) dbName = LoginDb(context_);
    if (e.size() > 19) q.Version = plat::Trim(DbText(e[19]));

    const PickList list = LookupRows(context_.DataFolder, dbName, q);
    const std::vector<int> chosen = PickerOf(context_).ChooseRows(list);
    // Cancel answers an empty Variant.
    if (chosen.empty()) return {};
    std::vector<plat::Variant> rows;
    // Rows come back in the order the picker answered, each still the array of its column values;
    // an index outside the list raises instead of answering part of the choice.
    for (const int i : chosen) {
        if (i < 0 || i >= static_cast<int>(list.Rows.size()))
            throw plat::EOleException("The pick list chose no row");
        rows.push_back(list.Rows[static_cast<size_t>(i)]);
    }
    return ArrayOf(rows);
}

plat::Variant LookupService::ShowInputDay(plat::DispArgs& a) {
    a.Require(1);
    // a[0] is the argument array that PickDate reads.
    return PickDate(PickerOf(context_), a[0]);
}

plat::Variant LookupService::GetPhrase(plat::DispArgs& a) {
    a.Require(2, 3);
    // The user and database arguments go to PickPhrase; a blank database means the login's.
    return PickPhrase(context_, a[0], a[1]);
}

// ---- phrases ----

void PhraseService::DefineDispatch(plat::DispatchTable<PhraseService>& t) {
    t.Method("GetPhrase", &PhraseService::GetPhrase);
}

plat::Variant PhraseService::GetPhrase(plat::DispArgs& a) {
    a.Require(2, 3);
    // Answers the same way as LookupService::GetPhrase.
    return PickPhrase(context_, a[0], a[1]);
}

// ---- the date picker ----

plat::Variant PickDate(Picker& picker, const plat::Variant& arguments) {
    // Element 0 is the Republic-of-China flag and element 1 the initial date; either may be
    // absent.
    const auto e = ArrayElements(arguments, "The date picker arguments");
    const bool roc = !e.empty() && !e[0].IsEmptyOrNull() && e[0].AsBoolean();
    std::string initial = e.size() > 1 ? plat::Trim(DbText(e[1])) : std::string();
    // A missing or invalid initial is replaced by today's date from the machine clock, as
    // "yyyymmdd".
    if (!IsValidDate(initial)) initial = plat::FormatDateTime("yyyymmdd", plat::Machine::Current().Now());
    const std::string answer = plat::Trim(picker.ChooseDate(initial, roc));
    // An empty answer is a cancel and passes through; any other answer must be a valid YYYYMMDD
    // date.
    if (!answer.empty() && !IsValidDate(answer))
        throw plat::EOleException("The date picker answered no date: " + answer);
    return answer;
}

void InputDayObject::DefineDispatch(plat::DispatchTable<InputDayObject>& t) {
    t.Method("ShowInputDay", &InputDayObject::ShowInputDay);
}

plat::Variant InputDayObject::ShowInputDay(plat::DispArgs& a) {
    a.Require(1);
    // Without a picker the call raises instead of showing anything.
    if (!picker_) throw plat::EOleException("No user interface was given to the date picker");
    return PickDate(*picker_, a[0]);
}

}  // namespace suite
