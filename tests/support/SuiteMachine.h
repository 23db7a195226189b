// A machine of the test's own with the reference suite installed for the plug-in: the suite's
// classes registered by ProgID (HKCR\<ProgID>\InprocServer32 naming the built libraries), the demo
// databases in C:\KRV\Data\, and the client profile (the suite's key naming C:\KRV\Client\ and its
// CorvaneC.ini) pointing at the application server.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/TempMachine.h"

namespace testsupport {

// The suite's automation classes and the built libraries that provide them, as
// scripts/install-demo-machine.sh registers them: ProgID, library file.
const std::vector<std::pair<std::string, std::string>>& SuiteClasses();
// The REGEDIT4 lines that register every suite class with its library in the folder binFolder (a
// Windows path of the machine): [HKEY_CLASSES_ROOT\<ProgID>\InprocServer32] @="<folder>\<library>".
std::string SuiteClassesRegistry(const std::string& binFolder);

struct SuiteProfile {
    std::string ServerAddress = "127.0.0.1";  // ComputerName of the client profile
    int ServerPort = 211;
    std::string UICodePage = "936";
    std::string DBCodePage = "936";
    unsigned AnsiCodePage = 936;
    std::string ExtraRegistry;   // more REGEDIT4 lines
    std::string ExtraClientIni;  // more lines of CorvaneC.ini
};

class SuiteMachine {
  public:
    // binDir: the build's bin folder with the suite's libraries.
    explicit SuiteMachine(const std::filesystem::path& binDir, const SuiteProfile& profile = {});

    TempMachine& Temp() { return machine_; }
    plat::Machine& Machine() { return machine_.Machine(); }
    std::filesystem::path DataFolder() const;
    // Rewrites the client profile (CorvaneC.ini) with another server.
    void WriteClientProfile(const SuiteProfile& profile);
    // Copies a program server package library (a host path) into the server's package folder
    // C:\KRV\Server\S_PKG\, where the condition window looks for packages; returns the copy's host
    // path.
    std::filesystem::path InstallPackage(const std::filesystem::path& library);
    // Removes a class's registry key, as on a machine without the component (a class registered in
    // process is a matter of its own: plat::UnregisterOleClass).
    void RemoveClass(const std::string& progID);

  private:
    TempMachine machine_;
    std::filesystem::path binDir_;
    std::string registry_;  // what system.reg holds
};

}  // namespace testsupport
