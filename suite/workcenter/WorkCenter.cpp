// The work-center object.
#include "suite/workcenter/WorkCenter.h"

#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "suite/common/DataPath.h"
#include "suite/common/DbText.h"
#include "suite/vxlanguage/ChineseConverter.h"
#include "suite/workcenter/Catalog.h"
#include "suite/workcenter/FileList.h"

namespace suite {

namespace {

// A text argument: the first element of an array argument, or the value itself.
std::string TextArgument(const plat::Variant& v) {
    // An empty array gives an empty text rather than an error.
    if (v.IsArray()) {
        const auto items = ArrayElements(v, "The argument");
        return items.empty() ? std::string() : DbText(items.front());
    }
    return DbText(v);
}

}  // namespace

WorkCenter::WorkCenter(std::filesystem::path dataFolder, WorkCenterLogin login,
                       std::shared_ptr<Picker> picker)
    : context_{std::move(dataFolder), std::move(login), std::move(picker)} {}

// Gives a work center that already has its login; the data folder comes from DataFolder(), as for
// objects made by the exported entry point.
std::shared_ptr<WorkCenter> CreateWorkCenter(WorkCenterLogin login, std::shared_ptr<Picker> picker) {
    return std::make_shared<WorkCenter>(DataFolder(), std::move(login), std::move(picker));
}

void WorkCenter::DefineDispatch(plat::DispatchTable<WorkCenter>& t) {
    t.Method("Login", &WorkCenter::Login);
    t.Property("UserID", &WorkCenter::GetUserID);
    t.Property("CompanyID", &WorkCenter::GetCompanyID);
    t.Property("DBName", &WorkCenter::GetDBName);
    t.Method("GetMessage", &WorkCenter::GetMessage);
    t.Method("VersionType", &WorkCenter::VersionType);
    t.Method("ProductID", &WorkCenter::ProductID);
    t.Method("Com_Counter", &WorkCenter::Com_Counter);
    t.Method("Com_Validator", &WorkCenter::Com_Validator);
    t.Method("Com_F2Window", &WorkCenter::Com_F2Window);
    t.Method("Com_VarManager", &WorkCenter::Com_VarManager);
    t.Method("Com_Phrase", &WorkCenter::Com_Phrase);
    t.Method("CallHelp", &WorkCenter::CallHelp);
    t.Method("HelpRequests", &WorkCenter::HelpRequests);
    t.Method("GetFileList", &WorkCenter::GetFileList);
    // Names are matched without regard to case, so "BIG5toGB" reaches Big5ToGB as well.
    t.Method("Big5ToGB", &WorkCenter::Big5ToGB);
    t.Method("GBtoBig5", &WorkCenter::GBtoBig5);
}

// Copies the context under the mutex so each service gets a consistent snapshot; without a login
// (a blank database name) no service can be created.
ServiceContext WorkCenter::Context() const {
    std::lock_guard lock(mutex_);
    if (plat::Trim(context_.Login.DBName).empty()) throw plat::EOleException("The work center has no login");
    return context_;
}

// Only the picker changes; services created earlier keep the picker they were given.
void WorkCenter::SetPicker(std::shared_ptr<Picker> picker) {
    std::lock_guard lock(mutex_);
    context_.UserPicker = std::move(picker);
}

plat::Variant WorkCenter::Login(plat::DispArgs& a) {
    a.Require(3);
    // The arguments are user, company and database, each trimmed.
    WorkCenterLogin login{plat::Trim(DbText(a[0])), plat::Trim(DbText(a[1])), plat::Trim(DbText(a[2]))};
    // The database must exist and belong to the company before the login is taken.
    auto db = std::make_unique<Database>(OpenCompanyDb(context_.DataFolder, login.DBName));
    CheckCompany(*db, login.CompanyID);
    std::lock_guard lock(mutex_);
    context_.Login = std::move(login);
    // The new connection replaces the one kept for the previous login.
    loginDb_ = std::move(db);
    return true;
}

plat::Variant WorkCenter::GetUserID() {
    std::lock_guard lock(mutex_);
    return context_.Login.UserID;
}

plat::Variant WorkCenter::GetCompanyID() {
    std::lock_guard lock(mutex_);
    return context_.Login.CompanyID;
}

plat::Variant WorkCenter::GetDBName() {
    std::lock_guard lock(mutex_);
    return context_.Login.DBName;
}

template <class Fn>
auto WorkCenter::WithLoginDb(Fn&& fn) const {
    std::lock_guard lock(mutex_);
    if (plat::Trim(context_.Login.DBName).empty()) throw plat::EOleException("The work center has no login");
    if (!loginDb_)
        loginDb_ = std::make_unique<Database>(OpenCompanyDb(context_.DataFolder, context_.Login.DBName));
    return fn(*loginDb_);
}

plat::Variant WorkCenter::GetMessage(plat::DispArgs& a) {
    a.Require(2);
    const std::string type = DbText(a[0]);
    const std::string number = DbText(a[1]);
    return WithLoginDb([&](Database& db) { return CatalogMessage(db, type, number); });
}

// Reads a company setting as an integer; empty or non-numeric text gives def, which is 1 for
// VersionType and 3 for ProductID.
int WorkCenter::CompanyNumber(const char* setting, int def) const {
    int value = def;
    const std::string text = WithLoginDb([&](Database& db) { return CompanySetting(db, setting); });
    if (!plat::TryStrToInt(text, value)) value = def;
    return value;
}

plat::Variant WorkCenter::VersionType(plat::DispArgs&) {
    return CompanyNumber("VersionType", 1);
}

plat::Variant WorkCenter::ProductID(plat::DispArgs&) {
    return CompanyNumber("ProductID", 3);
}

// Each call builds a new service from a snapshot of the context, so a later Login or SetPicker
// does not reach services already handed out.
plat::Variant WorkCenter::Com_Counter(plat::DispArgs&) {
    return plat::Variant(std::make_shared<CounterService>(Context()));
}

plat::Variant WorkCenter::Com_Validator(plat::DispArgs&) {
    return plat::Variant(std::make_shared<ValidatorService>(Context()));
}

plat::Variant WorkCenter::Com_F2Window(plat::DispArgs&) {
    return plat::Variant(std::make_shared<LookupService>(Context()));
}

plat::Variant WorkCenter::Com_VarManager(plat::DispArgs&) {
    return plat::Variant(std::make_shared<VariableService>(Context()));
}

plat::Variant WorkCenter::Com_Phrase(plat::DispArgs&) {
    return plat::Variant(std::make_shared<PhraseService>(Context()));
}

// Help requests are only recorded, in call order, as program prefix and topic pairs for
// HelpRequests to report.
plat::Variant WorkCenter::CallHelp(plat::DispArgs& a) {
    a.Require(1);
    const auto items = ArrayElements(a[0], "The help request");
    if (items.size() != 2) throw plat::EOleException("CallHelp takes [program prefix, topic]");
    std::lock_guard lock(mutex_);
    helpRequests_.emplace_back(DbText(items[0]), DbText(items[1]));
    return {};
}

// Answers every request recorded so far, without clearing them, as a zero-based array of
// two-element arrays.
plat::Variant WorkCenter::HelpRequests(plat::DispArgs&) {
    std::lock_guard lock(mutex_);
    std::vector<plat::Variant> rows;
    for (const auto& [prefix, topic] : helpRequests_)
        rows.push_back(plat::VarArrayOf({prefix, topic}));
    return ArrayOf(rows);
}

plat::Variant WorkCenter::GetFileList(plat::DispArgs& a) {
    a.Require(1);
    // The argument may be a text or an array whose first element is used.
    return FileInformation(TextArgument(a[0]));
}

// The Traditional edition's conversions: the same Simplified/Traditional mapping as the suite's
// code-page library, so that a text the window converts and one the work center converts agree.
plat::Variant WorkCenter::Big5ToGB(plat::DispArgs& a) {
    a.Require(1);
    // Both conversions share the one ChineseConverter instance of the process.
    return vxlanguage::ChineseConverter::Instance().Big5ToGB(DbText(a[0]));
}

plat::Variant WorkCenter::GBtoBig5(plat::DispArgs& a) {
    a.Require(1);
    return vxlanguage::ChineseConverter::Instance().GBToBig5(DbText(a[0]));
}

}  // namespace suite
