// TfrmBaseGene: the work center's services, the server address, the connection to the application
// server, the in-process run of the program server package, and releasing everything.
#include <memory>

#include "condition/BaseGene.h"
#include "condition/ModuleFile.h"
#include "condition/SvrController.h"
#include "platform/BuildEdition.h"
#include "platform/CodePage.h"
#include "platform/Dispatch.h"
#include "platform/Exceptions.h"
#include "platform/Library.h"
#include "platform/Machine.h"
#include "platform/SysUtils.h"
#include "runtime/CorvaneINI.h"
#include "runtime/LibStrs.h"
#include "runtime/VxDownLoadNewFileU.h"
#include "ui/Forms.h"
#include "ui/SConnect.h"

namespace {

// The system version on which a package library stays loaded after a run.
constexpr const char* kKeepLoadedVersion = "4.90.73010104";

// A library named "X.DLL" is the file "X.so" on this machine (as LoadLibrary finds it).
bool PackageFileExists(const std::string& windowsName) {
    // Either the given name or the same name with its extension changed to ".so" counts, so
    // "/pkg/ABCS.DLL" is found when only "/pkg/ABCS.so" is on disk.
    return plat::FileExists(windowsName) || plat::FileExists(plat::ChangeFileExt(windowsName, ".so"));
}

}  // namespace

// Invokes name as a method on object through dispatch; the overload at the next definition takes
// temporaries such as braced argument lists and forwards them to OleInvoke the same way.
plat::Variant TfrmBaseGene::Call(const plat::Variant& object, std::string_view name,
                                 std::vector<plat::Variant>& args) {
    return plat::OleInvoke(object, name, plat::DispatchKind::Method, args);
}

plat::Variant TfrmBaseGene::Call(const plat::Variant& object, std::string_view name,
                                 std::vector<plat::Variant>&& args) {
    return plat::OleInvoke(object, name, plat::DispatchKind::Method, args);
}

// ---- services ----

void TfrmBaseGene::CreateServiceObjects() {
    // A stand-alone executable makes its own work center; a library uses the host's.
    if (!ModuleFileName.empty() && !IsLibraryModule(ModuleFileName)) {
        try {
            // A failed creation leaves WorkCenter empty instead of ending the setup, so each of
            // the later try blocks still runs.
            WorkCenter = plat::CreateOleObject("WardenWorkCenter.Manager");
        } catch (const std::exception&) {
            WorkCenter = plat::Variant();
        }
    }
    // The Traditional edition reads the system parameters through the variable service, and its
    // converter converts through the work center.
    plat::Variant& sysInfoService = kBuildEdition == beTraditional ? VarService : CounterService;
    // This runs before the parameters load, so the conversion GetSysParam applies to KRV002 at the
    // end of the next block already has the work center.
    if constexpr (kBuildEdition == beTraditional) VxConverter->SetWorkCenter(WorkCenter);
    try {
        // sysInfoService is a reference, so this fills VarService in the Traditional edition and
        // CounterService otherwise; LoadSysParams calls GetSysInfo on that same member, so it must
        // come after this assignment.
        sysInfoService = Call(WorkCenter, kBuildEdition == beTraditional ? "Com_VarManager" : "Com_Counter");
        LoadSysParams();
        CaptionSuffix = GetSysParam("KRV002");
    } catch (const std::exception&) {
        // A throw from the parameter load or the caption read also clears the service that was
        // just created, and CaptionSuffix keeps its earlier value.
        sysInfoService = plat::Variant();
    }
    try {
        ValidatorService = Call(WorkCenter, "Com_Validator");
    } catch (const std::exception&) {
        ValidatorService = plat::Variant();
    }
}

namespace {

// A service that cannot be created stays unassigned; the features needing it find it missing.
template <class Make>
void CreateQuietly(plat::Variant& service, Make&& make) {
    try {
        service = make();
    } catch (const std::exception&) {
        service = plat::Variant();
    }
}

}  // namespace

void TfrmBaseGene::CreateLookupService() {
    // ServiceFlags is read as bits: 4 asks for the lookup service (and, in the Traditional
    // edition, the date picker), 8 for the phrase service and 1 for the counter service.
    if ((ServiceFlags & 4) != 0) {
        CreateQuietly(LookupService, [&] { return Call(WorkCenter, "Com_F2Window"); });
        if constexpr (kBuildEdition == beTraditional)
            CreateQuietly(InputDayService, [] { return plat::CreateOleObject("InputDayC.Class1"); });
    }
    if constexpr (kBuildEdition == beTraditional) {
        if ((ServiceFlags & 8) != 0)
            CreateQuietly(PhraseService, [&] { return Call(WorkCenter, "Com_Phrase"); });
        if ((ServiceFlags & 1) != 0) EnsureCounterService();
    }
}

void TfrmBaseGene::EnsureCounterService() {
    // An existing counter service is kept, so CounterCall can call this before every use without
    // creating a new object each time.
    if (CounterService.IsDispatch()) return;
    CreateQuietly(CounterService, [&] { return Call(WorkCenter, "Com_Counter"); });
}

// ---- connection ----

bool TfrmBaseGene::SetServerAddress() {
    try {
        // The connection is closed first, so even a false return below leaves it disconnected.
        MainMidas->SetConnected(false);
        const auto profile = std::make_unique<TCorvaneIniC>();
        if (!pendingIds_.empty()) {
            // An earlier step failed: its messages are shown again and the window cannot connect.
            std::string pending = pendingIds_;
            // The loop works on a copy because ShowMessageIds appends each replayed id to
            // pendingIds_ again; entries end in "; ", so "E;000030; E;-1; " gives the ids
            // "E;000030" and "E;-1".
            while (!pending.empty()) {
                const std::string id = plat::Trim(CutToken(pending, "; "));
                if (!id.empty()) ShowMessageIds(id);
            }
            return false;
        }
        const plat::Variant& servers = profile->Servers;
        // Only the first column is used: element [low1, low2] is the address and [low1+1, low2]
        // the port. Without such an array, the address and port stay as they were and the method
        // still returns true.
        if (servers.IsArray() && servers.Array().DimCount() == 2 && servers.Array().ElementCount() > 0) {
            const auto& a = servers.Array();
            const int first = a.LowBound(2);
            MainMidas->SetAddress(servers(a.LowBound(1), first).AsString());
            MainMidas->SetObjectBroker(nullptr);
            MainMidas->SetPort(servers(a.LowBound(1) + 1, first).AsInteger());
        }
    } catch (const std::exception& e) {
        // Recording the text adds "E;-1; " to pendingIds_, so later calls here return false until
        // that record is cleared.
        RecordFreeText(e.what());
        return false;
    }
    return true;
}

void TfrmBaseGene::ConfigureConnection(ui::TSocketConnection*) {}

bool TfrmBaseGene::ConnectServer() {
    if (MainMidas->ServerName().empty()) return false;  // no server class: no connection
    try {
        // AppServer is cleared first, so a failure below leaves it empty rather than holding the
        // previous server.
        AppServer = plat::Variant();
        if (MainMidas->Connected()) MainMidas->SetConnected(false);
        LocalServer = MainMidas->Address() == "127.0.0.1";
        if (LocalServer) {
            const plat::Variant server = plat::CreateOleObject(MainMidas->ServerName());
            MainMidas->SetAppServer(server);
            AppServer = server;
        } else {
            MainMidas->SetConnected(true);
            // A connect that raises nothing but leaves the connection closed keeps AppServer empty
            // and still returns true.
            if (MainMidas->Connected()) AppServer = MainMidas->AppServer();
        }
    } catch (const std::exception& e) {
        RecordFreeText(e.what());
        return false;
    }
    return true;
}

void TfrmBaseGene::ReleaseConnection() {
    // The services go first, then the converter's work center, then the connection, and the work
    // center last, after everything obtained from it.
    CounterService = plat::Variant();
    ValidatorService = plat::Variant();
    LookupService = plat::Variant();
    VarService = plat::Variant();
    PhraseService = plat::Variant();
    InputDayService = plat::Variant();
    if (VxConverter) VxConverter->SetWorkCenter(plat::Variant());
    // A local server was never connected through the socket, so only a remote one is disconnected;
    // the null check lets this run when MainMidas was never set.
    if (MainMidas && !LocalServer) {
        try {
            MainMidas->SetConnected(false);
        } catch (const std::exception&) {
            // The server is gone already; nothing is left to close.
        }
    }
    AppServer = plat::Variant();
    WorkCenter = plat::Variant();
}

// ---- running in process ----

bool TfrmBaseGene::RunInProcess(const plat::Variant& jobID, const std::string& programID,
                                const plat::Variant& batchID, int runArgument, const plat::Variant& values,
                                const std::string& dbName, const std::string& programKind,
                                const std::string& /*serverClass*/, const std::string& userID,
                                const std::string& companyID, const std::string& extName) {
    const TBusy busy(*this);
    // Pending window messages are handled before the long package work starts.
    ui::Application->ProcessMessages();

    // The package: the first package folder holding a current copy, else the first "S_PKG" folder
    // (or the first folder) after bringing the copy there up to date.
    ui::TStringList folders;
    {
        // The profile sits in its own scope, so it is released as soon as the folder list has been
        // read.
        TCorvaneIniS serverProfile;
        serverProfile.GetDLLPath(&folders);
    }
    // Asks the work center for the entry of the lower-cased file name and lets
    // UpdateFileFromServer compare and download it. Any exception counts as "not current".
    auto currentCopy = [&](const std::string& candidate) {
        try {
            const std::string fileName = plat::LowerCase(plat::ExtractFileName(candidate));
            const plat::Variant fileList =
                Call(WorkCenter, "GetFileList", {plat::VarArrayOf({plat::Variant(fileName)})});
            // The user is asked to retry a download that failed; a copy that could not be brought
            // up to date is not loaded, and why is part of the run's failure reason.
            std::string error;
            const bool current = UpdateFileFromServer(
                fileList.IsEmptyOrNull() ? std::string() : fileList.AsString(), candidate, error, true);
            if (!current && !plat::Trim(error).empty()) RecordFreeText(error);
            return current;
        } catch (const std::exception& e) {
            RecordFreeText(e.what());
            return false;
        }
    };
    std::string package;
    std::string sPkgFolder;
    // The loop stops at the first folder holding a current copy. The "S_PKG" match ignores case
    // and keeps the first hit, but only among the folders visited before the stop.
    for (int i = 0; i < folders.Count() && package.empty(); ++i) {
        const std::string folder = folders.Strings(i);
        const std::string candidate = folder + programID + "S.DLL";
        // The short-circuit means a folder without the file is never downloaded into during this
        // search.
        if (PackageFileExists(candidate) && currentCopy(candidate)) package = candidate;
        if (sPkgFolder.empty() && plat::UpperCase(folder).find("S_PKG") != std::string::npos)
            sPkgFolder = folder;
    }
    if (package.empty()) {
        if (folders.Count() == 0) return false;
        // Folder names are joined directly to the file name, so each must end in its separator.
        // With folders {"/a/", "/s_pkg/"} and no package found, the copy is brought into "/s_pkg/"
        // even if it did not exist there.
        const std::string fallback = sPkgFolder.empty() ? folders.Strings(0) : sPkgFolder;
        const std::string candidate = fallback + programID + "S.DLL";
        if (!currentCopy(candidate)) return false;
        package = candidate;
    }

    const plat::HMODULE library = plat::LoadLibrary(package);
    // A handle below 33 counts as a failed load and returns false before any controller is sought.
    if (library < 33) return false;
    bool ran = false;
    // Without the GetSvrController export nothing runs, the library is still released below and
    // false is returned.
    auto getController = plat::GetProcAddressAs<TGetSvrControllerProc>(library, "GetSvrController");
    if (getController) {
        TSvrController* controller = nullptr;
        try {
            controller = getController();
        } catch (const std::exception& e) {
            RecordFreeText(e.what());
        }
        if (controller) {
            const std::string kind = plat::UpperCase(programKind);
            plat::Variant arguments;
            // Kind "B" gets seven elements in a different order (company before user, values
            // before dbName, no extName, run argument, kind, RunKind or code page); every other
            // kind gets twelve.
            if (kind != "B")
                arguments = plat::VarArrayOf(
                    {jobID, plat::Variant(extName), plat::Variant(companyID), plat::Variant(userID),
                     plat::Variant(dbName), values, plat::Variant(runArgument), plat::Variant(kind), batchID,
                     plat::Variant(ProductCode), plat::Variant(RunKind), plat::Variant(UICodePage())});
            else
                arguments = plat::VarArrayOf({jobID, plat::Variant(companyID), plat::Variant(userID), values,
                                              plat::Variant(dbName), batchID, plat::Variant(ProductCode)});
            try {
                controller->Run(arguments);
                // ran becomes true only when Run returns normally; the catch-all also records
                // exceptions that are not std::exception.
                ran = true;
            } catch (const std::exception& e) {
                RecordFreeText(e.what());
            } catch (...) {
                RecordFreeText("The program server package " + package + " failed");
            }
            // The result text is read even after a failed Run, and is recorded when it is not
            // blank.
            try {
                std::u16string result;
                controller->GetResultText(result);
                const std::string text = plat::WideToMultiByte(plat::CP_ACP, result);
                if (!plat::Trim(text).empty()) RecordFreeText(text);
            } catch (const std::exception& e) {
                RecordFreeText(e.what());
            }
            // The controller is deleted before the library can be freed, because its code lives in
            // that library.
            delete controller;
        }
    }
    const plat::WindowsVersion version = plat::GetVersionEx();
    // The version text is built as "major.minor.build", e.g. 6, 1 and 7601 give "6.1.7601". Only
    // an exact match with kKeepLoadedVersion keeps the library loaded.
    const std::string versionText = std::to_string(version.Major) + "." + std::to_string(version.Minor) +
                                    "." + std::to_string(version.Build);
    if (versionText != kKeepLoadedVersion) plat::FreeLibrary(library);
    ui::Application->ProcessMessages();
    return ran;
}
