// The machine: Windows paths on the machine root, the registry file, the machine's facts, the clock
// and the shell log.
#include "platform/Machine.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/CodePage.h"
#include "platform/MachineDetail.h"
#include "platform/SysUtils.h"

namespace fs = std::filesystem;

namespace plat {
namespace {

// The code page used when the registry names none, or names one the host cannot convert; the
// registry file is also first parsed in it while the machine's own page is still unknown.
constexpr unsigned kDefaultCodePage = 936;
// The longest computer name in bytes that UpperCut lets through; a double-byte character that
// would cross it is dropped whole.
constexpr std::size_t kMaxComputerName = 15;
// Kept directly under the machine root; Registry reloads it whenever its stat stamp changes.
constexpr const char* kRegistryFile = "system.reg";
constexpr const char* kCodePageKey = "System\\CurrentControlSet\\Control\\Nls\\CodePage";
constexpr const char* kComputerNameKey = "System\\CurrentControlSet\\Control\\ComputerName\\ComputerName";
constexpr const char* kSessionEnvironmentKey =
    "System\\CurrentControlSet\\Control\\Session Manager\\Environment";
constexpr const char* kVersionKey = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
// Ends in a backslash, so the library search can append a file name to it directly.
constexpr const char* kSystemFolder = "C:\\Windows\\System32\\";
// Used by TempPath when neither an override nor the user's TEMP value gives a path that is
// non-blank after trimming.
constexpr const char* kDefaultTempPath = "C:\\Windows\\Temp\\";
// HostPath creates the host folder of this drive, and of no other drive, on demand.
constexpr char kSystemDrive = 'c';

// ---- the current machine ----

struct CurrentMachine {
    // Current creates the machine and Install swaps it, both under this lock.
    std::mutex mutex;
    std::shared_ptr<Machine> machine;
};

// Returns the single slot that Current and Install share.
CurrentMachine& CurrentSlot() {
    // Never destroyed: code running at process exit may still ask for the machine.
    static auto* slot = new CurrentMachine;
    return *slot;
}

// ---- Windows paths ----

// A Windows path taken apart, with "." and ".." applied: a drive or a UNC share, and the names
// below it (UTF-8). For a UNC path the first two names are the host and the share.
struct ParsedPath {
    bool unc = false;
    // Only meaningful when unc is false.
    char drive = 'c';  // lower case
    // Never holds empty names, "." or ".."; AppendNames applies them as it reads.
    std::vector<std::string> names;

    // The leading names that ".." may not remove: host and share of a UNC path (fewer if the path
    // gives fewer), none for a drive path.
    std::size_t Fixed() const { return unc ? std::min<std::size_t>(2, names.size()) : 0; }
};

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}
bool IsDriveLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// Splits rest at either separator, skipping empty and "." names; ".." pops one name but never
// below Fixed(). Example: names [a, b] with rest "..\..\..\c" pops b and a, ignores the third
// "..", and gives [c].
void AppendNames(ParsedPath& path, std::string_view rest) {
    std::size_t i = 0;
    // "<=" also reads the text after the last separator; an empty rest yields one empty name,
    // which is skipped.
    while (i <= rest.size()) {
        std::size_t j = i;
        while (j < rest.size() && !IsSeparator(rest[j]))
            ++j;
        const std::string_view name = rest.substr(i, j - i);
        if (name == "..") {
            if (path.names.size() > path.Fixed()) path.names.pop_back();
        } else if (!name.empty() && name != ".") {
            path.names.emplace_back(name);
        }
        i = j + 1;
    }
}

// Parses a UTF-8 Windows path; a path that is not absolute is taken from current.
ParsedPath ParsePath(std::string_view path, const ParsedPath& current) {
    // Both slash kinds are accepted in the long-path prefix.
    if (path.size() >= 4 && IsSeparator(path[0]) && IsSeparator(path[1]) && path[2] == '?' &&
        IsSeparator(path[3])) {
        path.remove_prefix(4);  // "\\?\C:\..." is "C:\..."
    }
    ParsedPath result;
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        result.unc = true;
        // The host and the share are never removed by "..".
        std::size_t i = 2;
        // An empty segment, as from a third leading separator, still uses up one of the two parts.
        for (int part = 0; part < 2 && i < path.size(); ++part) {
            std::size_t j = i;
            while (j < path.size() && !IsSeparator(path[j]))
                ++j;
            if (j > i) result.names.emplace_back(path.substr(i, j - i));
            i = j + 1;
        }
        if (i < path.size()) AppendNames(result, path.substr(i));
        return result;
    }
    // "C:\x" is absolute; "C:x" continues the current directory only when it is on that drive,
    // otherwise it starts at that drive's root, since no directory is kept per drive. Example:
    // with current "C:\a", "C:b" gives C:\a\b and "D:b" gives D:\b.
    if (path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == ':') {
        const char drive = static_cast<char>(std::tolower(static_cast<unsigned char>(path[0])));
        path.remove_prefix(2);
        if (!path.empty() && IsSeparator(path[0])) {
            result.drive = drive;
        } else if (!current.unc && current.drive == drive) {
            result = current;  // "C:name" is relative to the current directory of that drive
        } else {
            result.drive = drive;
        }
        AppendNames(result, path);
        return result;
    }
    if (!path.empty() && IsSeparator(path[0])) {
        // "\name": from the root of the current drive or share.
        result.unc = current.unc;
        result.drive = current.drive;
        // Keeps only the host and share of a UNC current directory.
        result.names.assign(current.names.begin(), current.names.begin() + current.Fixed());
        AppendNames(result, path);
        return result;
    }
    result = current;
    AppendNames(result, path);
    return result;
}

// Upper-cases the drive letter and joins the names with backslashes, with no final backslash:
// drive c with [a, b] gives "C:\a\b", an empty drive path "C:\", and a UNC path [h, s] "\\h\s".
std::string RenderPath(const ParsedPath& path) {
    std::string out = path.unc ? "\\\\" : std::string(1, static_cast<char>(std::toupper(path.drive))) + ":\\";
    for (std::size_t i = 0; i < path.names.size(); ++i) {
        if (i > 0) out += '\\';
        out += path.names[i];
    }
    return out;
}

// The entry of a host folder whose name equals name without regard to ASCII case; when several do,
// the first in byte order, so that the choice never depends on the order of the folder listing.
std::optional<std::string> FindNoCase(const fs::path& folder, const std::string& name) {
    // A missing or unreadable folder gives nullopt, which HostPath takes as a missing name.
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return std::nullopt;
    std::optional<std::string> best;
    for (const fs::directory_entry& entry : it) {
        std::string candidate = entry.path().filename().string();
        // Keeps the smallest matching name in byte order, so "Foo" beats "fOO" on any listing
        // order.
        if (detail::SameNameNoCase(candidate, name, CP_UTF8) && (!best || candidate < *best))
            best = std::move(candidate);
    }
    return best;
}

// ---- registry values ----

std::optional<std::string> RegistryText(const RegistryData& data, HKEY root, std::string_view key,
                                        std::string_view name) {
    const RegistryKey* k = data.FindKey(root, key);
    // A missing key or value gives nullopt.
    const RegistryValue* v = k ? k->Find(name) : nullptr;
    if (!v) return std::nullopt;
    switch (v->Type) {
        case RegDataType::String:
        case RegDataType::ExpandString:
            return v->Data;
        case RegDataType::Integer:
            // A DWORD is rendered in decimal so that readers parse it like text.
            return std::to_string(v->DWord);
        default:
            // Any other value type counts as absent.
            return std::nullopt;
    }
}

unsigned CodePageOf(const RegistryData& data) {
    int value = 0;
    const auto text = RegistryText(data, HKEY_LOCAL_MACHINE, kCodePageKey, "ACP");
    // A code page the machine cannot convert would turn every path and text into nothing.
    if (!text || !TryStrToInt(*text, value) || value <= 0 || !IsValidCodePage(static_cast<unsigned>(value))) {
        return kDefaultCodePage;
    }
    return static_cast<unsigned>(value);
}

// ASCII letters in upper case (never a trail byte of a double-byte character), cut to at most max
// bytes without splitting a character.
std::string UpperCut(std::string_view s, unsigned codePage, std::size_t max) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        // A lead byte that is the last byte of the string counts as a single byte.
        const std::size_t length =
            IsDBCSLeadByteEx(codePage, static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
        // Example with max 15: if a double-byte character starts at byte 14, 14 + 2 > 15 stops the
        // name at 14 bytes.
        if (out.size() + length > max) break;
        if (length == 1) {
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
        } else {
            out.append(s.substr(i, 2));
        }
        i += length;
    }
    return out;
}

std::string HostComputerName() {
    char name[256] = {};
    // The buffer is zeroed and one byte is held back, so the name is terminated even when
    // gethostname truncates it.
    if (gethostname(name, sizeof name - 1) != 0) return "LOCALHOST";
    std::string s(name);
    s = s.substr(0, s.find('.'));  // the first label of a domain name
    // A name that starts with "." leaves an empty first label and becomes "LOCALHOST".
    return s.empty() ? "LOCALHOST" : s;
}

std::string HostUserName() {
    // The effective user's account entry first, then USER, then a fixed name.
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name && *pw->pw_name) return pw->pw_name;
    if (const char* user = std::getenv("USER"); user && *user) return user;
    return "User";
}

std::string WithFinalBackslash(std::string s) {
    // An empty string becomes a lone backslash.
    if (s.empty() || s.back() != '\\') s += '\\';
    return s;
}

std::int64_t Nanoseconds(const timespec& t) {
    // One exact number per timestamp, so stamps compare by equality.
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

}  // namespace

// ---- helpers shared with the other files of the machine ----

namespace detail {

// Breaks the POSIX time down in the host's local time zone and adds the time fraction to the date
// value; 12:00:00 with 500000000 ns gives 12:00:00.500.
TDateTime LocalDateTime(std::time_t seconds, long nanoseconds) {
    std::tm tm{};
    localtime_r(&seconds, &tm);
    const TDateTime date = EncodeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    // A leap second (tm_sec 60) is counted as the last millisecond of its minute.
    const int second = std::min(tm.tm_sec, 59);
    const int ms = tm.tm_sec > 59 ? 999 : static_cast<int>(nanoseconds / 1000000);
    return TDateTime(date.Value + EncodeTime(tm.tm_hour, tm.tm_min, second, ms).Value);
}

// The first of: the folder in the kMachineRootVariable environment variable, a fixed folder name
// in HOME, the same in the account's home directory, then the same in the temp directory; empty
// variables are skipped.
fs::path EnvironmentMachineRoot() {
    if (const char* root = std::getenv(kMachineRootVariable); root && *root) return fs::path(root);
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".krv-machine";
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_dir && *pw->pw_dir) {
        return fs::path(pw->pw_dir) / ".krv-machine";
    }
    std::error_code ec;
    return fs::temp_directory_path(ec) / ".krv-machine";
}

// Lengths must match first; CP_ACP resolves to the current machine's page. "Abc" and "aBC" match;
// bytes of a double-byte character must be equal.
bool SameNameNoCase(std::string_view a, std::string_view b, unsigned codePage) {
    if (a.size() != b.size()) return false;
    if (codePage == CP_ACP) codePage = GetACP();
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (IsDBCSLeadByteEx(codePage, x) && i + 1 < a.size()) {
            // A lead byte is no letter, so y == x and both names have a double-byte character here.
            if (x != y || a[i + 1] != b[i + 1]) return false;
            ++i;
        } else if (x != y && std::tolower(x) != std::tolower(y)) {
            return false;
        }
    }
    return true;
}

// Skips each trail byte so a trail byte that equals c is never found; npos when c is absent.
std::size_t FindSingleByte(std::string_view s, char c, unsigned codePage) {
    if (codePage == CP_ACP) codePage = GetACP();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (IsDBCSLeadByteEx(codePage, static_cast<unsigned char>(s[i])) && i + 1 < s.size()) {
            ++i;  // the trail byte is part of the character
        } else if (s[i] == c) {
            return i;
        }
    }
    return std::string_view::npos;
}

}  // namespace detail

// ---- the machine ----

Machine::Machine(fs::path root) {
    std::error_code ec;
    fs::path absolute = fs::absolute(root, ec);
    // The root is made absolute when possible and normalized, so later joins and
    // lexically_relative work on one form.
    root_ = (ec ? root : absolute).lexically_normal();
    // A trailing separator ("/m/" normalizes with an empty filename) is dropped, giving "/m"; "/"
    // itself stays.
    if (!root_.has_filename() && root_ != root_.root_path()) root_ = root_.parent_path();
}

// The first call creates a default machine at the environment's root; the reference stays valid
// while that machine stays installed.
Machine& Machine::Current() {
    auto& slot = CurrentSlot();
    std::lock_guard lock(slot.mutex);
    if (!slot.machine) slot.machine = std::make_shared<Machine>(detail::EnvironmentMachineRoot());
    return *slot.machine;
}

// Returns the machine it replaced, possibly null; installing null makes the next Current create a
// fresh default machine.
std::shared_ptr<Machine> Machine::Install(std::shared_ptr<Machine> machine) {
    auto& slot = CurrentSlot();
    std::lock_guard lock(slot.mutex);
    std::swap(slot.machine, machine);
    return machine;
}

// ---- paths ----

fs::path Machine::HostPath(std::string_view windowsPath) const {
    // Both paths are ANSI-page text; they are parsed as UTF-8, the form host names take.
    const unsigned codePage = AnsiCodePage();
    const ParsedPath current = ParsePath(CodePageToUtf8(codePage, CurrentDirectory()), ParsedPath{});
    const ParsedPath path = ParsePath(CodePageToUtf8(codePage, windowsPath), current);

    fs::path host;
    if (path.unc) {
        // Shares live under root/unc/host/share.
        host = root_ / "unc";
    } else if (path.drive == 'z') {
        // Drive Z is the host's own file system: "Z:\etc\hosts" is "/etc/hosts", the reverse of
        // WindowsPath's fallback.
        host = "/";
    } else {
        host = root_ / (std::string("drive_") + path.drive);
        // The system drive always exists, even on a machine nothing has been written on yet. A root
        // that cannot be written stays as it is: what needs the folder then fails as it would.
        if (path.drive == kSystemDrive) {
            std::error_code ec;
            fs::create_directories(host, ec);
        }
    }
    bool missing = false;
    // Each name is matched exactly, then without regard to case; from the first name with no match
    // on, the rest are appended as written. Example: with drive_c/Windows present,
    // "C:\WINDOWS\new" gives drive_c/Windows/new.
    for (const std::string& name : path.names) {
        if (!missing) {
            std::error_code ec;
            if (fs::exists(host / name, ec)) {
                host /= name;  // an exact match is preferred
                continue;
            }
            if (auto match = FindNoCase(host, name)) {
                host /= *match;
                continue;
            }
            missing = true;
        }
        host /= name;  // below a missing name nothing can exist
    }
    return host;
}

std::string Machine::WindowsPath(const fs::path& hostPath) const {
    std::error_code ec;
    // On failure to make it absolute, the path is only normalized.
    fs::path path = fs::absolute(hostPath, ec).lexically_normal();
    if (ec) path = hostPath.lexically_normal();
    if (!path.has_filename() && path != path.root_path()) path = path.parent_path();

    // Maps root/drive_x/... to "X:\..." and root/unc/host/share/... to "\\host\share\...";
    // anything else under the root, the registry file included, and a bare "unc" give nullopt.
    // root/drive_c alone gives "C:\".
    auto underRoot = [](const fs::path& p, const fs::path& root) -> std::optional<std::string> {
        const fs::path relative = p.lexically_relative(root);
        // An empty relative path or one starting with ".." lies outside the root.
        if (relative.empty() || *relative.begin() == "..") return std::nullopt;
        auto it = relative.begin();
        const std::string first = it->string();
        std::string out;
        if (first.size() == 7 && first.starts_with("drive_") && IsDriveLetter(first[6])) {
            out =
                std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(first[6])))) + ":\\";
        } else if (first == "unc" && std::next(it) != relative.end()) {
            out = "\\\\";
        } else {
            return std::nullopt;
        }
        bool firstName = true;
        for (++it; it != relative.end(); ++it) {
            if (it->empty() || *it == ".") continue;
            if (!firstName) out += '\\';
            out += it->string();
            firstName = false;
        }
        return out;
    };

    std::optional<std::string> windows = underRoot(path, root_);
    if (!windows) {
        // The same folders may be reached through symbolic links (a root under a linked /tmp).
        const fs::path realPath = fs::weakly_canonical(path, ec);
        const fs::path realRoot = fs::weakly_canonical(root_, ec);
        // Only when both real paths could be resolved.
        if (!ec) windows = underRoot(realPath, realRoot);
    }
    if (!windows) {
        std::string out = "Z:\\";
        bool firstName = true;
        for (const fs::path& part : path.relative_path()) {
            if (part.empty()) continue;
            if (!firstName) out += '\\';
            out += part.string();
            firstName = false;
        }
        windows = out;
    }
    // Built in UTF-8 and returned in the machine's ANSI page, the form HostPath accepts.
    return Utf8ToCodePage(AnsiCodePage(), *windows);
}

std::string Machine::CurrentDirectory() const {
    std::lock_guard lock(mutex_);
    return currentDirectory_;
}

// Resolves against the present current directory and stores the result with a final backslash; the
// folder need not exist. Example: current "C:\a\" and "..\b" give "C:\b\".
void Machine::SetCurrentDirectory(std::string_view windowsPath) {
    const unsigned codePage = AnsiCodePage();
    // An empty current directory parses as the root of drive C.
    const ParsedPath current = ParsePath(CodePageToUtf8(codePage, CurrentDirectory()), ParsedPath{});
    const ParsedPath path = ParsePath(CodePageToUtf8(codePage, windowsPath), current);
    std::string full = WithFinalBackslash(Utf8ToCodePage(codePage, RenderPath(path)));
    std::lock_guard lock(mutex_);
    currentDirectory_ = std::move(full);
}

std::string Machine::ApplicationFileName() const {
    std::lock_guard lock(mutex_);
    return applicationFileName_;
}

void Machine::SetApplicationFileName(std::string_view windowsPath) {
    std::lock_guard lock(mutex_);
    applicationFileName_ = std::string(windowsPath);
}

// ---- registry ----

std::shared_ptr<const RegistryData> Machine::LoadRegistry(bool present) const {
    std::string text;
    if (present) {
        // A missing file reads as empty text, which parses as an empty registry.
        std::ifstream in(root_ / kRegistryFile, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The file's text is in the machine's code page, which the file itself names; a file that
    // names another page than the one assumed is read again in that page.
    const unsigned assumed = codePage_.value_or(kDefaultCodePage);
    std::shared_ptr<const RegistryData> data = RegistryData::Parse(text, assumed);
    if (!codePage_) {
        const unsigned named = CodePageOf(*data);
        if (named != assumed) data = RegistryData::Parse(text, named);
    }
    return data;
}

std::shared_ptr<const RegistryData> Machine::Registry() const {
    FileStamp stamp;
    struct stat st {};
    // Modification time, change time, size and inode together, so a file replaced in place or by
    // rename is noticed; a missing or non-regular file leaves an absent stamp.
    if (::stat((root_ / kRegistryFile).c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        stamp = FileStamp{true, Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim),
                          static_cast<std::uint64_t>(st.st_size), static_cast<std::uint64_t>(st.st_ino)};
    }
    std::lock_guard lock(mutex_);
    // Returns the shared snapshot, so a caller keeps one consistent registry even if the file
    // changes while it reads.
    if (!registryLoaded_ || !(stamp == registryStamp_)) {
        registry_ = LoadRegistry(stamp.present);
        registryStamp_ = stamp;
        registryLoaded_ = true;
    }
    return registry_;
}

// ---- machine facts ----

unsigned Machine::AnsiCodePage() const {
    {
        // The lock is released before Registry(), which takes it again.
        std::lock_guard lock(mutex_);
        if (codePage_) return *codePage_;
    }
    return CodePageOf(*Registry());
}

// An override, then the registry's name, then the host's; an empty name falls through to the
// host's. Every result is upper-cased and cut to 15 bytes.
std::string Machine::ComputerName() const {
    std::optional<std::string> name;
    {
        std::lock_guard lock(mutex_);
        name = computerName_;
    }
    const unsigned codePage = AnsiCodePage();
    if (!name) name = RegistryText(*Registry(), HKEY_LOCAL_MACHINE, kComputerNameKey, "ComputerName");
    if (!name || name->empty()) name = Utf8ToCodePage(codePage, HostComputerName());
    return UpperCut(*name, codePage, kMaxComputerName);
}

std::string Machine::UserName() const {
    {
        std::lock_guard lock(mutex_);
        // An override is returned as it is, neither cut nor upper-cased.
        if (userName_) return *userName_;
    }
    auto name = RegistryText(*Registry(), HKEY_CURRENT_USER, "Volatile Environment", "USERNAME");
    if (name && !name->empty()) return *name;
    return Utf8ToCodePage(AnsiCodePage(), HostUserName());
}

// An override wins over the user's TEMP value; the result is trimmed and ends in a backslash.
std::string Machine::TempPath() const {
    std::optional<std::string> path;
    {
        std::lock_guard lock(mutex_);
        path = tempPath_;
    }
    if (!path) path = RegistryText(*Registry(), HKEY_CURRENT_USER, "Environment", "TEMP");
    if (!path || Trim(*path).empty()) path = kDefaultTempPath;
    std::string result = WithFinalBackslash(Trim(*path));
    std::error_code ec;
    // The host folder is created on each call; failure is ignored and the path returned anyway.
    fs::create_directories(HostPath(result), ec);
    return result;
}

std::string Machine::SystemFolder() const {
    return kSystemFolder;
}

std::vector<std::string> Machine::SearchPath() const {
    {
        std::lock_guard lock(mutex_);
        // An override is returned as given, not split or trimmed.
        if (searchPath_) return *searchPath_;
    }
    std::vector<std::string> folders;
    const auto value = RegistryText(*Registry(), HKEY_LOCAL_MACHINE, kSessionEnvironmentKey, "Path");
    if (!value) return folders;
    std::istringstream parts(*value);
    // Folders are split at ";" and trimmed; empty parts such as those in "a;;b" are dropped.
    for (std::string part; std::getline(parts, part, ';');) {
        std::string folder = Trim(part);
        if (!folder.empty()) folders.push_back(std::move(folder));
    }
    return folders;
}

WindowsVersion Machine::Version() const {
    {
        std::lock_guard lock(mutex_);
        if (version_) return *version_;
    }
    WindowsVersion version;
    const auto data = Registry();
    if (const auto text = RegistryText(*data, HKEY_LOCAL_MACHINE, kVersionKey, "CurrentVersion")) {
        // "6.1" gives Major 6 and Minor 1; "10" gives Major 10 and keeps the default Minor.
        // Negative or unparsable parts keep their defaults.
        const std::size_t dot = text->find('.');
        int major = 0;
        int minor = 0;
        if (TryStrToInt(text->substr(0, dot), major) && major >= 0)
            version.Major = static_cast<unsigned>(major);
        if (dot != std::string::npos && TryStrToInt(text->substr(dot + 1), minor) && minor >= 0) {
            version.Minor = static_cast<unsigned>(minor);
        }
    }
    if (const auto text = RegistryText(*data, HKEY_LOCAL_MACHINE, kVersionKey, "CurrentBuildNumber")) {
        int build = 0;
        if (TryStrToInt(*text, build) && build >= 0) version.Build = static_cast<unsigned>(build);
    }
    return version;
}

void Machine::SetAnsiCodePage(unsigned codePage) {
    std::lock_guard lock(mutex_);
    codePage_ = codePage;
    // Forces the next Registry call to reparse in the new page.
    registryLoaded_ = false;  // the registry file is read in the machine's code page
}

void Machine::SetComputerName(std::string name) {
    std::lock_guard lock(mutex_);
    computerName_ = std::move(name);
}

void Machine::SetUserName(std::string name) {
    std::lock_guard lock(mutex_);
    userName_ = std::move(name);
}

void Machine::SetTempPath(std::string windowsPath) {
    std::lock_guard lock(mutex_);
    tempPath_ = std::move(windowsPath);
}

void Machine::SetSearchPath(std::vector<std::string> windowsPaths) {
    std::lock_guard lock(mutex_);
    searchPath_ = std::move(windowsPaths);
}

void Machine::SetVersion(WindowsVersion version) {
    std::lock_guard lock(mutex_);
    version_ = version;
}

// ---- clock ----

TDateTime Machine::Now() const {
    {
        std::lock_guard lock(mutex_);
        // A fixed clock, once set, is returned until UseHostClock.
        if (clock_) return *clock_;
    }
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return detail::LocalDateTime(now.tv_sec, now.tv_nsec);
}

void Machine::SetClock(TDateTime fixed) {
    std::lock_guard lock(mutex_);
    clock_ = fixed;
}

void Machine::AdvanceClock(double days) {
    // Read before taking the lock, since Now takes it itself.
    const TDateTime now = Now();  // a running clock stops at the present moment first
    std::lock_guard lock(mutex_);
    // A fixed clock moves from its own value; a running one becomes fixed at now plus days.
    clock_ = TDateTime((clock_ ? *clock_ : now).Value + days);
}

void Machine::UseHostClock() {
    std::lock_guard lock(mutex_);
    clock_.reset();
}

// ---- shell ----

void Machine::RecordShellRequest(ShellRequest request) {
    // Requests are kept in call order until ClearShellRequests.
    std::lock_guard lock(mutex_);
    shellRequests_.push_back(std::move(request));
}

std::vector<ShellRequest> Machine::ShellRequests() const {
    std::lock_guard lock(mutex_);
    return shellRequests_;
}

void Machine::ClearShellRequests() {
    std::lock_guard lock(mutex_);
    shellRequests_.clear();
}

void Machine::RecordBrowserNavigation(BrowserNavigation navigation) {
    // Navigations are kept in call order until ClearBrowserNavigations.
    std::lock_guard lock(mutex_);
    browserNavigations_.push_back(std::move(navigation));
}

std::vector<BrowserNavigation> Machine::BrowserNavigations() const {
    std::lock_guard lock(mutex_);
    return browserNavigations_;
}

void Machine::ClearBrowserNavigations() {
    std::lock_guard lock(mutex_);
    browserNavigations_.clear();
}

// ---- the operating system's functions ----

namespace {
std::uint32_t& LastErrorSlot() {
    // Each thread has its own last error, starting at 0.
    thread_local std::uint32_t lastError = 0;
    return lastError;
}
}  // namespace

// These ask whichever machine is current at the call, so installing another machine changes their
// answers.
unsigned GetACP() {
    return Machine::Current().AnsiCodePage();
}
std::string GetComputerName() {
    return Machine::Current().ComputerName();
}
std::string GetUserName() {
    return Machine::Current().UserName();
}
std::string GetTempPath() {
    return Machine::Current().TempPath();
}
WindowsVersion GetVersionEx() {
    return Machine::Current().Version();
}
std::uint32_t GetLastError() {
    return LastErrorSlot();
}
void SetLastError(std::uint32_t code) {
    LastErrorSlot() = code;
}

}  // namespace plat
