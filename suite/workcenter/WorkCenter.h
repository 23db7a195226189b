// The work-center object ("WardenWorkCenter.Manager"): created by the host with the user's login
// (user, company, database), it answers the message catalogue, the product code and version type,
// help, the server's file list and the code-page conversions, and creates the services
// (Services.h) for the windows.
//
// Members (late-bound):
//   Login(user, company, database) -> true            (what the host does right after creating it)
//   UserID, CompanyID, DBName                          (properties, read only)
//   GetMessage(type, number) -> format text (Catalog.h)
//   VersionType(), ProductID() -> integers (the company's settings "VersionType", "ProductID")
//   Com_Counter(), Com_Validator(), Com_F2Window(), Com_VarManager(), Com_Phrase() -> services
//   CallHelp([program prefix, topic]) records the request; HelpRequests() -> [[prefix, topic], ...]
//   GetFileList([file name]) -> file-information text (FileList.h)
//   Big5ToGB(text) (also reached as BIG5toGB), GBtoBig5(text): Big5 <-> GB2312 code pages
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Dispatch.h"
#include "suite/workcenter/Services.h"

namespace suite {

inline constexpr const char* kWorkCenterProgID = "WardenWorkCenter.Manager";

class WorkCenter : public plat::AutoObject<WorkCenter> {
  public:
    WorkCenter(std::filesystem::path dataFolder, WorkCenterLogin login, std::shared_ptr<Picker> picker = {});
    static void DefineDispatch(plat::DispatchTable<WorkCenter>& table);
    std::string DispatchClassName() const override { return kWorkCenterProgID; }

    plat::Variant Login(plat::DispArgs& a);
    plat::Variant GetUserID();
    plat::Variant GetCompanyID();
    plat::Variant GetDBName();
    plat::Variant GetMessage(plat::DispArgs& a);
    plat::Variant VersionType(plat::DispArgs& a);
    plat::Variant ProductID(plat::DispArgs& a);
    plat::Variant Com_Counter(plat::DispArgs& a);
    plat::Variant Com_Validator(plat::DispArgs& a);
    plat::Variant Com_F2Window(plat::DispArgs& a);
    plat::Variant Com_VarManager(plat::DispArgs& a);
    plat::Variant Com_Phrase(plat::DispArgs& a);
    plat::Variant CallHelp(plat::DispArgs& a);
    plat::Variant HelpRequests(plat::DispArgs& a);
    plat::Variant GetFileList(plat::DispArgs& a);
    plat::Variant Big5ToGB(plat::DispArgs& a);
    plat::Variant GBtoBig5(plat::DispArgs& a);

    void SetPicker(std::shared_ptr<Picker> picker);

  private:
    ServiceContext Context() const;
    int CompanyNumber(const char* setting, int def) const;
    // Runs fn with the login's company database. The connection is opened at the first call and
    // kept until the next login: a window asks for catalogue texts at every message, and opening
    // the database (its schema read again) cost more than the question. A read-only connection
    // sees what other connections committed at its next statement.
    template <class Fn>
    auto WithLoginDb(Fn&& fn) const;

    mutable std::mutex mutex_;
    ServiceContext context_;
    mutable std::unique_ptr<Database> loginDb_;
    std::vector<std::pair<std::string, std::string>> helpRequests_;
};

// A work-center object for a login, on the data folder of the current machine.
std::shared_ptr<WorkCenter> CreateWorkCenter(WorkCenterLogin login, std::shared_ptr<Picker> picker = {});

}  // namespace suite
