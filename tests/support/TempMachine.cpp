/*
 * Gives each test a temporary machine root: a unique folder under the system temp directory
 * becomes the root of a plat::Machine that is installed as the current one. The previous machine
 * is kept and put back by the destructor, which then removes the folder. Registry text goes to
 * system.reg at the root through a write-then-rename, while file and folder helpers map Windows
 * paths through the machine's HostPath.
 */
#include "support/TempMachine.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace testsupport {
namespace {

bool HasRegistryHeader(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF") || text.starts_with("\xFF\xFE"))
        return true;  // a file with a byte-order mark
    // Leading CR, LF and spaces are skipped before looking for a header, so "\r\n  REGEDIT4"
    // counts; a leading tab does not.
    while (!text.empty() && (text.front() == '\r' || text.front() == '\n' || text.front() == ' '))
        text.remove_prefix(1);
    return text.starts_with("REGEDIT4") || text.starts_with("Windows Registry Editor Version 5.00");
}

// The stream is checked after close, so a failure while flushing also throws.
void WriteHostFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("TempMachine: cannot write " + path.string());
}

}  // namespace

TempMachine::TempMachine() {
    std::string pattern = (fs::temp_directory_path() / "krv-machine-XXXXXX").string();
    // mkdtemp fills in the X's in place, so pattern then holds the created path.
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp");
    root_ = pattern;
    machine_ = std::make_shared<plat::Machine>(root_);
    // Install returns the machine it replaces, which the destructor reinstalls.
    previous_ = plat::Machine::Install(machine_);
}

TempMachine::~TempMachine() {
    // The previous machine is reinstalled before the folder is removed. The error_code overload
    // keeps a failed removal from throwing in the destructor.
    plat::Machine::Install(previous_);
    std::error_code ec;
    fs::remove_all(root_, ec);
}

void TempMachine::WriteRegistry(std::string_view regText) {
    std::string text(regText);
    // For example, "[HKEY_X]" alone becomes "REGEDIT4\r\n\r\n[HKEY_X]".
    if (!HasRegistryHeader(text)) text = "REGEDIT4\r\n\r\n" + text;
    // A new file replaces the old one, so that the machine sees a new file even when the size and
    // the time stamp happen to be the same.
    const fs::path file = root_ / "system.reg";
    const fs::path next = root_ / "system.reg.new";
    WriteHostFile(next, text);
    // Rename within the root folder replaces system.reg in one step.
    fs::rename(next, file);
}

fs::path TempMachine::WriteFile(std::string_view windowsPath, std::string_view bytes) {
    const fs::path path = machine_->HostPath(windowsPath);
    fs::create_directories(path.parent_path());
    WriteHostFile(path, bytes);
    return path;
}

fs::path TempMachine::MakeFolder(std::string_view windowsPath) {
    const fs::path path = machine_->HostPath(windowsPath);
    fs::create_directories(path);
    return path;
}

}  // namespace testsupport
