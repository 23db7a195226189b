// The shell. Every accepted request is recorded on the machine. On the machine of the environment
// (never on a machine a test built) a request to open a document or an address is also handed to
// the host's desktop opener when there is a display, without waiting for it.
#include "platform/Shell.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/CodePage.h"
#include "platform/Machine.h"
#include "platform/MachineDetail.h"

namespace fs = std::filesystem;

namespace plat {
namespace {

constexpr std::intptr_t kShellOk = 42;
constexpr std::intptr_t kFileNotFound = 2;
constexpr std::intptr_t kNoAssociation = 31;

// A path of the machine: it starts with a drive ("C:") or a UNC share ("\\host").
bool IsMachinePath(std::string_view file) {
    if (file.size() >= 2 && std::isalpha(static_cast<unsigned char>(file[0])) && file[1] == ':') return true;
    return file.size() >= 2 && (file[0] == '\\' || file[0] == '/') && (file[1] == '\\' || file[1] == '/');
}

bool IsAddress(std::string_view file) {
    const std::size_t colon = file.find(':');
    if (colon == std::string_view::npos || colon < 2) return false;
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = file[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

std::optional<std::string> FindProgram(const char* program) {
    const char* path = std::getenv("PATH");
    if (!path) return std::nullopt;
    std::string_view folders(path);
    while (!folders.empty()) {
        const std::size_t colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
        if (folder.empty()) continue;
        std::string candidate = std::string(folder) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

bool DesktopAvailable() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

// Starts the opener detached: the intermediate child exits at once, so nothing is left to wait for
// and the opener's life is its own.
void StartDetached(const std::string& program, const std::string& argument) {
    const char* argv[] = {program.c_str(), argument.c_str(), nullptr};
    const pid_t child = fork();
    if (child < 0) return;
    if (child == 0) {
        setsid();
        if (fork() == 0) {
            const int null = ::open("/dev/null", O_RDWR);
            if (null >= 0) {
                dup2(null, 0);
                dup2(null, 1);
                dup2(null, 2);
            }
            execv(argv[0], const_cast<char* const*>(argv));
        }
        _exit(0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

bool OpenOnDesktop(std::string_view file) {
    Machine& machine = Machine::Current();
    std::error_code ec;
    const fs::path environmentRoot = fs::absolute(detail::EnvironmentMachineRoot(), ec).lexically_normal();
    if (machine.Root() != environmentRoot && !fs::equivalent(machine.Root(), environmentRoot, ec))
        return false;
    if (!DesktopAvailable()) return false;
    const auto opener = FindProgram("xdg-open");
    if (!opener) return false;
    if (IsMachinePath(file)) {
        StartDetached(*opener, machine.HostPath(file).string());
    } else if (IsAddress(file)) {
        StartDetached(*opener, CodePageToUtf8(machine.AnsiCodePage(), file));
    } else {
        return false;
    }
    return true;
}

std::intptr_t ShellExecute(std::uintptr_t /*window*/, std::string_view verb, std::string_view file,
                           std::string_view parameters, std::string_view directory, int showCmd) {
    if (file.empty()) return kNoAssociation;
    Machine& machine = Machine::Current();
    if (IsMachinePath(file)) {
        std::error_code ec;
        if (!fs::exists(machine.HostPath(file), ec)) return kFileNotFound;
    }
    machine.RecordShellRequest(ShellRequest{std::string(verb), std::string(file), std::string(parameters),
                                            std::string(directory), showCmd});
    if (verb.empty() || verb == "open") OpenOnDesktop(file);
    return kShellOk;
}

}  // namespace plat
