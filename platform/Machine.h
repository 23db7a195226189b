// The machine: the desktop platform's operating system as the system sees it, mapped onto a folder
// of the host (the machine root).
//
// * Windows paths map onto the root: drive X: is the folder drive_x, Z: is the host's "/", a UNC share
//   \\host\share is unc/host/share. Names are resolved without regard to case. Path bytes are in the
//   machine's ANSI code page and become UTF-8 file names on the host.
// * The registry is the file system.reg at the root (REGEDIT4 text), read-only.
// * The ANSI code page, the computer and user names, the temporary and system folders, the library
//   search path and the Windows version come from the registry (with defaults) and can be set on the
//   machine by tests.
// * The clock is the host's unless a test fixes it.
//
// The current machine's root comes from the environment variable KRV_MACHINE_ROOT (default:
// $HOME/.krv-machine); a test makes its own machine and installs it with Machine::Install.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Registry.h"
#include "platform/Variant.h"

namespace plat {

inline constexpr const char* kMachineRootVariable = "KRV_MACHINE_ROOT";

struct WindowsVersion {
    unsigned Major = 5;
    unsigned Minor = 1;
    unsigned Build = 2600;
};

// A request handed to the shell (ShellExecute), recorded on the machine.
struct ShellRequest {
    std::string Verb;
    std::string File;
    std::string Parameters;
    std::string Directory;
    int ShowCmd = 0;
};

// A page an automation browser was asked to show (Navigate), recorded on the machine with the
// window it was to be shown in.
struct BrowserNavigation {
    std::string Url;
    bool Visible = false;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool MenuBar = true;
    bool AddressBar = true;
    bool ToolBar = true;
};

class Machine {
  public:
    explicit Machine(std::filesystem::path root);
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // The machine the process runs on. Created on first use from KRV_MACHINE_ROOT.
    static Machine& Current();
    // Makes machine the current one (tests); returns the previous one. Passing nullptr goes back to
    // the machine of the environment on the next use.
    static std::shared_ptr<Machine> Install(std::shared_ptr<Machine> machine);

    const std::filesystem::path& Root() const { return root_; }

    // ---- paths ----
    // The host path of a Windows path; each existing component is matched without regard to case,
    // missing components are kept as written. A relative path is taken from the current directory.
    // The system drive C: always exists: its folder is made when a path on it is first asked for.
    std::filesystem::path HostPath(std::string_view windowsPath) const;
    // The Windows path of a host path (under drive_x -> X:\..., unc/h/s -> \\h\s\..., else Z:\...).
    std::string WindowsPath(const std::filesystem::path& hostPath) const;
    std::string CurrentDirectory() const;  // with a final backslash; "C:\" at start
    void SetCurrentDirectory(std::string_view windowsPath);
    // The host program's file name (Windows path); "C:\KRV\Client\Krv.exe" unless set.
    std::string ApplicationFileName() const;
    void SetApplicationFileName(std::string_view windowsPath);

    // ---- registry ----
    // The parsed registry, reloaded when system.reg changes on disk.
    std::shared_ptr<const RegistryData> Registry() const;

    // ---- machine facts (registry values with defaults; tests may override) ----
    unsigned AnsiCodePage() const;     // HKLM\System\CurrentControlSet\Control\Nls\CodePage "ACP", 936
    std::string ComputerName() const;  // at most 15 characters, upper case
    std::string UserName() const;
    std::string TempPath() const;                 // long form, with a final backslash; created on first use
    std::string SystemFolder() const;             // "C:\Windows\System32\"
    std::vector<std::string> SearchPath() const;  // the Path value, split at ";"
    WindowsVersion Version() const;
    void SetAnsiCodePage(unsigned codePage);
    void SetComputerName(std::string name);
    void SetUserName(std::string name);
    void SetTempPath(std::string windowsPath);
    void SetSearchPath(std::vector<std::string> windowsPaths);
    void SetVersion(WindowsVersion version);

    // ---- clock ----
    TDateTime Now() const;
    void SetClock(TDateTime fixed);  // the clock stands at this moment until advanced or released
    void AdvanceClock(double days);  // moves a fixed clock
    void UseHostClock();

    // ---- shell ----
    void RecordShellRequest(ShellRequest request);
    std::vector<ShellRequest> ShellRequests() const;
    void ClearShellRequests();
    // ---- pages shown by an automation browser ----
    void RecordBrowserNavigation(BrowserNavigation navigation);
    std::vector<BrowserNavigation> BrowserNavigations() const;
    void ClearBrowserNavigations();

  private:
    // What identifies one version of system.reg on disk; a change of any part reloads it.
    struct FileStamp {
        bool present = false;
        std::int64_t modifiedNs = 0;
        std::int64_t changedNs = 0;
        std::uint64_t size = 0;
        std::uint64_t inode = 0;
        bool operator==(const FileStamp&) const = default;
    };
    std::shared_ptr<const RegistryData> LoadRegistry(bool present) const;

    std::filesystem::path root_;
    mutable std::mutex mutex_;
    mutable std::shared_ptr<const RegistryData> registry_;
    mutable FileStamp registryStamp_{};
    mutable bool registryLoaded_ = false;
    std::string currentDirectory_ = "C:\\";
    std::string applicationFileName_ = "C:\\KRV\\Client\\Krv.exe";
    std::optional<unsigned> codePage_;
    std::optional<std::string> computerName_;
    std::optional<std::string> userName_;
    std::optional<std::string> tempPath_;
    std::optional<std::vector<std::string>> searchPath_;
    std::optional<WindowsVersion> version_;
    std::optional<TDateTime> clock_;
    std::vector<ShellRequest> shellRequests_;
    std::vector<BrowserNavigation> browserNavigations_;
};

// ---- the operating system's functions, on the current machine ----
unsigned GetACP();
std::string GetComputerName();
std::string GetUserName();
std::string GetTempPath();  // long form with a final backslash
WindowsVersion GetVersionEx();
std::uint32_t GetLastError();
void SetLastError(std::uint32_t code);

// ---- files (Windows paths) ----
bool FileExists(std::string_view fileName);
bool DirectoryExists(std::string_view dirName);
bool ForceDirectories(std::string_view dirName);  // creates the folder with its parents
// Whole files as bytes. Failures raise EInOutError with the system's message and code (2 not found,
// 3 path not found, 5 access denied).
std::string ReadFileBytes(std::string_view fileName);
void WriteFileBytes(std::string_view fileName, std::string_view bytes);
void AppendFileBytes(std::string_view fileName, std::string_view bytes);
bool DeleteFile(std::string_view fileName);
bool RemoveDir(std::string_view dirName);  // an empty folder
bool RenameFile(std::string_view oldName, std::string_view newName);
bool CopyFile(std::string_view from, std::string_view to, bool failIfExists);
struct FolderEntry {
    std::string Name;  // the file name in the ANSI code page
    bool IsDirectory = false;
    std::uint64_t Size = 0;
    TDateTime Modified;
};
// The entries of a folder whose names match a wildcard pattern ("*", "*.Lng", "a?c*"), matched
// without regard to case; "." and ".." are not listed. A missing folder gives no entries.
std::vector<FolderEntry> ListFolder(std::string_view dirName, std::string_view pattern = "*");
// The file's last modification as a local date-time; nullopt when the file does not exist.
std::optional<TDateTime> FileAge(std::string_view fileName);
bool MatchesMask(std::string_view name, std::string_view mask);

}  // namespace plat
