// The services the work-center object creates for a window (late-bound, arguments as the plug-in
// passes them; * marks by-reference arguments):
//
// Counter (Com_Counter):
//   GetSysInfo(company*) -> [0..1, 0..n-1]: names, values of the login's company database
//   GetCounter(name, args*, [company, database]) -> "SIMPLESQL" [sql, columns]: rows (SimpleSql.h);
//       "GETUSERDEFOPTION", "INSERTUSERDEFOPTION", "DELUSERDEFOPTION" (UserDefOptions.h)
// Variables (Com_VarManager, Traditional edition): GetSysInfo as the counter's.
// Validator (Com_Validator), properties ProductID (integer) and BaseLimited (data restriction):
//   QueryData / CheckValue(table*, code*, database*, keys*, result*) -> Boolean found; result := the
//       row (Validator.h) or Unassigned. CheckValue also refuses a code the data restriction excludes.
// Lookup (Com_F2Window):
//   F2GetData([table, code, keys, several, text, company, database, window, 1, false, product, "",
//       "", "", restriction, second flag, first flag, work center, user(, database version)]) -> the
//       chosen rows [[values...], ...], or Unassigned when nothing was chosen (LookupData.h; the
//       first flag switches the data restriction on). A caller that names the database version its
//       lookups are written for (the Traditional edition's "ZqDB7.2.0000") is refused on a database
//       of an older version (table KRVME), before anything is shown.
//   ShowInputDay([Republic-of-China years, initial YYYYMMDD, database]) -> YYYYMMDD or ""
//   GetPhrase(user*, database*, window) -> the chosen common phrase or ""
// Phrases (Com_Phrase, Traditional edition): GetPhrase as the lookup service's.
// Date picker "InputDayC.Class1" (Traditional edition, created by ProgID, library InputDayC.so):
//   ShowInputDay as the lookup service's.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/Dispatch.h"
#include "suite/workcenter/CompanyDb.h"
#include "suite/workcenter/Picker.h"

namespace suite {

// What every service of one work-center object knows.
struct ServiceContext {
    std::filesystem::path DataFolder;
    WorkCenterLogin Login;
    std::shared_ptr<Picker> UserPicker;  // may be null: lookups then fail with a clear message
};

class CounterService : public plat::AutoObject<CounterService> {
  public:
    explicit CounterService(ServiceContext context) : context_(std::move(context)) {}
    static void DefineDispatch(plat::DispatchTable<CounterService>& table);
    std::string DispatchClassName() const override { return "WardenWorkCenter.Counter"; }
    plat::Variant GetSysInfo(plat::DispArgs& a);
    plat::Variant GetCounter(plat::DispArgs& a);

  private:
    ServiceContext context_;
};

class VariableService : public plat::AutoObject<VariableService> {
  public:
    explicit VariableService(ServiceContext context) : context_(std::move(context)) {}
    static void DefineDispatch(plat::DispatchTable<VariableService>& table);
    std::string DispatchClassName() const override { return "WardenWorkCenter.VarManager"; }
    plat::Variant GetSysInfo(plat::DispArgs& a);

  private:
    ServiceContext context_;
};

class ValidatorService : public plat::AutoObject<ValidatorService> {
  public:
    explicit ValidatorService(ServiceContext context) : context_(std::move(context)) {}
    static void DefineDispatch(plat::DispatchTable<ValidatorService>& table);
    std::string DispatchClassName() const override { return "WardenWorkCenter.Validator"; }
    plat::Variant QueryData(plat::DispArgs& a);
    plat::Variant CheckValue(plat::DispArgs& a);
    plat::Variant GetProductID();
    void SetProductID(const plat::Variant& value);
    plat::Variant GetBaseLimited();
    void SetBaseLimited(const plat::Variant& value);

  private:
    plat::Variant Find(plat::DispArgs& a, bool check);

    ServiceContext context_;
    int productID_ = 0;
    plat::Variant baseLimited_ = std::string();
};

class LookupService : public plat::AutoObject<LookupService> {
  public:
    explicit LookupService(ServiceContext context) : context_(std::move(context)) {}
    static void DefineDispatch(plat::DispatchTable<LookupService>& table);
    std::string DispatchClassName() const override { return "WardenWorkCenter.F2Window"; }
    plat::Variant F2GetData(plat::DispArgs& a);
    plat::Variant ShowInputDay(plat::DispArgs& a);
    plat::Variant GetPhrase(plat::DispArgs& a);

  private:
    ServiceContext context_;
};

class PhraseService : public plat::AutoObject<PhraseService> {
  public:
    explicit PhraseService(ServiceContext context) : context_(std::move(context)) {}
    static void DefineDispatch(plat::DispatchTable<PhraseService>& table);
    std::string DispatchClassName() const override { return "WardenWorkCenter.Phrase"; }
    plat::Variant GetPhrase(plat::DispArgs& a);

  private:
    ServiceContext context_;
};

// The date picker's answer to ShowInputDay([Republic-of-China years, initial YYYYMMDD, database]):
// YYYYMMDD or "" when cancelled (an invalid initial date starts on today).
plat::Variant PickDate(Picker& picker, const plat::Variant& arguments);

inline constexpr const char* kInputDayProgID = "InputDayC.Class1";

class InputDayObject : public plat::AutoObject<InputDayObject> {
  public:
    explicit InputDayObject(std::shared_ptr<Picker> picker) : picker_(std::move(picker)) {}
    static void DefineDispatch(plat::DispatchTable<InputDayObject>& table);
    std::string DispatchClassName() const override { return kInputDayProgID; }
    plat::Variant ShowInputDay(plat::DispArgs& a);

  private:
    std::shared_ptr<Picker> picker_;
};

}  // namespace suite
