// A machine of the test's own: a temporary machine root installed as the current machine for the
// life of the fixture, with helpers to write its registry and files. The previous machine comes
// back and the folder is removed when the fixture ends.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Machine.h"

namespace testsupport {

class TempMachine {
  public:
    TempMachine();
    ~TempMachine();
    TempMachine(const TempMachine&) = delete;
    TempMachine& operator=(const TempMachine&) = delete;

    plat::Machine& Machine() { return *machine_; }
    const std::filesystem::path& Root() const { return root_; }

    // Writes system.reg; a text without a "REGEDIT4" first line gets one.
    void WriteRegistry(std::string_view regText);
    // Writes a file at a Windows path of the machine (parents created); returns its host path.
    std::filesystem::path WriteFile(std::string_view windowsPath, std::string_view bytes);
    // Creates a folder at a Windows path of the machine; returns its host path.
    std::filesystem::path MakeFolder(std::string_view windowsPath);

  private:
    std::filesystem::path root_;
    std::shared_ptr<plat::Machine> machine_;
    std::shared_ptr<plat::Machine> previous_;
};

}  // namespace testsupport
