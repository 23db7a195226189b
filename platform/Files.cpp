// The file functions on Windows paths of the current machine. Failures carry the platform's error
// codes: raised as EInOutError by the whole-file functions, left in GetLastError by the others.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>

#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "platform/Machine.h"
#include "platform/MachineDetail.h"

namespace fs = std::filesystem;

namespace plat {
namespace {

// The platform's error codes for the failures the machine can have.
constexpr std::uint32_t kFileNotFound = 2;
constexpr std::uint32_t kPathNotFound = 3;
constexpr std::uint32_t kAccessDenied = 5;
constexpr std::uint32_t kInvalidHandle = 6;
constexpr std::uint32_t kTooManyOpenFiles = 4;
constexpr std::uint32_t kNotEnoughMemory = 8;
constexpr std::uint32_t kWriteFault = 29;
constexpr std::uint32_t kReadFault = 30;
constexpr std::uint32_t kFileExists = 80;
constexpr std::uint32_t kDiskFull = 112;
constexpr std::uint32_t kInvalidName = 123;
constexpr std::uint32_t kDirNotEmpty = 145;
constexpr std::uint32_t kAlreadyExists = 183;

fs::path Host(std::string_view windowsName) {
    return Machine::Current().HostPath(windowsName);
}

bool IsFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// The platform's code for a host error number; a missing name is "file not found" when its folder
// exists and "path not found" when it does not.
std::uint32_t ErrorCodeOf(int error, const fs::path& path) {
    // Translates host errno values to the platform's codes; any value not listed becomes
    // kWriteFault.
    switch (error) {
        case ENOENT:
            // Only ENOENT needs the folder check, to tell a missing file in an existing folder
            // from a missing folder.
            return IsFolder(path.parent_path()) ? kFileNotFound : kPathNotFound;
        case ENOTDIR:
            return kPathNotFound;
        case EACCES:
        case EPERM:
        case EISDIR:
        case EROFS:
        case ETXTBSY:
        case EBUSY:
            return kAccessDenied;
        case EMFILE:
        case ENFILE:
            return kTooManyOpenFiles;
        case ENOMEM:
            return kNotEnoughMemory;
        case EEXIST:
            return kAlreadyExists;
        case ENOTEMPTY:
            return kDirNotEmpty;
        case ENOSPC:
        case EDQUOT:
            return kDiskFull;
        case ENAMETOOLONG:
        case EINVAL:
            return kInvalidName;
        case EBADF:
            return kInvalidHandle;
        default:
            return kWriteFault;
    }
}

// Codes without a text of their own show their number, e.g. 183 gives "I/O error 183".
std::string IoMessage(std::uint32_t code) {
    switch (code) {
        case kFileNotFound:
            return "File not found";
        case kPathNotFound:
            return "Path not found";
        case kAccessDenied:
            return "Access denied";
        case kTooManyOpenFiles:
            return "Too many open files";
        case kDiskFull:
            return "Disk full";
        case kReadFault:
            return "Disk read error";
        case kWriteFault:
            return "Disk write error";
        default:
            return "I/O error " + std::to_string(code);
    }
}

// A nonzero fallback replaces the errno mapping; the code is stored in the last error before
// throwing, so a caller that catches EInOutError reads the same code from both.
[[noreturn]] void RaiseIo(int error, const fs::path& path, std::uint32_t fallback = 0) {
    const std::uint32_t code = fallback != 0 ? fallback : ErrorCodeOf(error, path);
    SetLastError(code);
    throw EInOutError(IoMessage(code), static_cast<int>(code));
}

// The non-throwing functions report through the last error and return false.
bool Fail(int error, const fs::path& path) {
    SetLastError(ErrorCodeOf(error, path));
    return false;
}

bool Fail(const std::error_code& ec, const fs::path& path) {
    // Error codes from any other category pass as EIO, which ErrorCodeOf maps to kWriteFault.
    return Fail(ec.category() == std::generic_category() || ec.category() == std::system_category()
                    ? ec.value()
                    : EIO,
                path);
}

// A file descriptor closed on every path out of a function.
class FileHandle {
  public:
    // A negative descriptor means nothing is open; the destructor closes only a descriptor still
    // held.
    explicit FileHandle(int fd) : fd_(fd) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }
    // Close gives close's result to the caller and marks the handle empty, so the destructor does
    // not close it a second time.
    int Close() {
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }

  private:
    int fd_;
};

// flags picks truncation or appending; the file is created when missing, with mode 0666 subject to
// the process umask.
void WriteAll(std::string_view fileName, std::string_view bytes, int flags) {
    const fs::path path = Host(fileName);
    if (IsFolder(path)) RaiseIo(EISDIR, path);
    FileHandle file(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0666));
    if (file.Get() < 0) RaiseIo(errno, path);
    std::size_t done = 0;
    // write may take fewer bytes than asked, so the loop resumes from done until every byte is
    // written, retrying calls interrupted by a signal.
    while (done < bytes.size()) {
        const ssize_t n = ::write(file.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A full disk or exhausted quota raises kDiskFull; any other failure, including a
        // zero-byte write, raises kWriteFault.
        if (n <= 0) RaiseIo(errno, path, errno == ENOSPC || errno == EDQUOT ? kDiskFull : kWriteFault);
        done += static_cast<std::size_t>(n);
    }
    // Write errors can still surface at close, so its result is checked instead of being left to
    // the destructor.
    if (file.Close() != 0) RaiseIo(errno, path, kWriteFault);
}

// The characters of a name: one or two bytes each, in the machine's code page.
std::vector<std::string_view> Characters(std::string_view s, unsigned codePage) {
    std::vector<std::string_view> out;
    out.reserve(s.size());
    // A lead byte at the very end has no trail and stays a one-byte character.
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n =
            i + 1 < s.size() && IsDBCSLeadByteEx(codePage, static_cast<unsigned char>(s[i])) ? 2 : 1;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

bool SameCharacter(std::string_view a, std::string_view b) {
    // Single bytes compare case-insensitively through tolower; double-byte characters must be
    // byte-for-byte equal.
    if (a.size() == 1 && b.size() == 1) {
        return std::tolower(static_cast<unsigned char>(a[0])) ==
               std::tolower(static_cast<unsigned char>(b[0]));
    }
    return a == b;
}

TDateTime ModifiedTime(const struct stat& st) {
    return detail::LocalDateTime(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
}

}  // namespace

bool FileExists(std::string_view fileName) {
    if (fileName.empty()) return false;
    std::error_code ec;
    const fs::file_status status = fs::status(Host(fileName), ec);
    // status follows links; a folder, a missing name or any error gives false.
    return fs::exists(status) && !fs::is_directory(status);
}

bool DirectoryExists(std::string_view dirName) {
    return !dirName.empty() && IsFolder(Host(dirName));
}

bool ForceDirectories(std::string_view dirName) {
    if (dirName.empty()) {
        SetLastError(kPathNotFound);
        return false;
    }
    const fs::path path = Host(dirName);
    std::error_code ec;
    // Success is judged afterwards by whether a folder exists, so an existing folder counts as
    // success.
    fs::create_directories(path, ec);
    if (IsFolder(path)) return true;
    // When nothing failed but the path still is not a folder (a file stands there), ENOTDIR is
    // reported, which maps to kPathNotFound.
    return Fail(ec ? ec : std::make_error_code(std::errc::not_a_directory), path);
}

std::string ReadFileBytes(std::string_view fileName) {
    const fs::path path = Host(fileName);
    FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) RaiseIo(errno, path);
    struct stat st {};
    if (::fstat(file.Get(), &st) != 0) RaiseIo(errno, path, kReadFault);
    if (S_ISDIR(st.st_mode)) RaiseIo(EISDIR, path);
    std::string bytes;
    // Only regular files have a usable size to reserve; other files are simply read until end of
    // file.
    bytes.reserve(S_ISREG(st.st_mode) ? static_cast<std::size_t>(st.st_size) : 0);
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) RaiseIo(errno, path, kReadFault);
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

void WriteFileBytes(std::string_view fileName, std::string_view bytes) {
    WriteAll(fileName, bytes, O_TRUNC);
}

void AppendFileBytes(std::string_view fileName, std::string_view bytes) {
    WriteAll(fileName, bytes, O_APPEND);
}

bool DeleteFile(std::string_view fileName) {
    const fs::path path = Host(fileName);
    // A folder is refused with kAccessDenied; RemoveDir deletes folders.
    if (IsFolder(path)) return Fail(EACCES, path);
    if (::unlink(path.c_str()) != 0) return Fail(errno, path);
    return true;
}

bool RemoveDir(std::string_view dirName) {
    const fs::path path = Host(dirName);
    // Some hosts report a non-empty folder as EEXIST, so it is mapped to kDirNotEmpty (145) like
    // ENOTEMPTY.
    if (::rmdir(path.c_str()) != 0) return Fail(errno == EEXIST ? ENOTEMPTY : errno, path);
    return true;
}

bool RenameFile(std::string_view oldName, std::string_view newName) {
    const fs::path from = Host(oldName);
    fs::path to = Host(newName);
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link still counts as an existing source.
    if (!fs::exists(fs::symlink_status(from, ec))) return Fail(ENOENT, from);
    if (fs::exists(fs::symlink_status(to, ec))) {
        // Any other existing target fails with kAlreadyExists (183) before anything is moved.
        if (!fs::equivalent(from, to, ec)) {
            SetLastError(kAlreadyExists);  // renaming never replaces another file
            return false;
        }
        // The same file under another case of its name: only the case of the name changes.
        const std::string utf8 = CodePageToUtf8(GetACP(), newName);
        // The new name's last component, converted to UTF-8, replaces the resolved target's name;
        // with no separator find_last_of gives npos and npos+1 wraps to 0, keeping the whole
        // string.
        to = to.parent_path() / utf8.substr(utf8.find_last_of("\\/") + 1);
    }
    if (::rename(from.c_str(), to.c_str()) != 0) return Fail(errno, to);
    return true;
}

bool CopyFile(std::string_view from, std::string_view to, bool failIfExists) {
    const fs::path source = Host(from);
    const fs::path target = Host(to);
    std::error_code ec;
    const fs::file_status status = fs::status(source, ec);
    if (!fs::exists(status)) return Fail(ENOENT, source);
    if (fs::is_directory(status)) return Fail(EACCES, source);
    if (fs::exists(fs::status(target, ec))) {
        // failIfExists reports kFileExists (80), not kAlreadyExists as RenameFile does.
        if (failIfExists) {
            SetLastError(kFileExists);
            return false;
        }
        // EBUSY maps to kAccessDenied.
        if (fs::equivalent(source, target, ec)) return Fail(EBUSY, target);  // a file copied onto itself
    }
    fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
    if (ec) return Fail(ec, target);
    // A copy keeps the time its source was last written, as the platform's copy does.
    const fs::file_time_type written = fs::last_write_time(source, ec);
    // Failures while copying the timestamp are ignored; the copy still succeeds.
    if (!ec) fs::last_write_time(target, written, ec);
    return true;
}

std::vector<FolderEntry> ListFolder(std::string_view dirName, std::string_view pattern) {
    const unsigned codePage = GetACP();
    const fs::path folder = Host(dirName);
    // An empty pattern lists everything.
    const std::string_view mask = pattern.empty() ? std::string_view("*") : pattern;
    std::vector<FolderEntry> entries;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    // A folder that cannot be opened gives an empty list, with no error recorded.
    if (ec) return entries;
    for (const fs::directory_entry& item : it) {
        FolderEntry entry;
        // Names are converted to the code page before matching, so masks compare in the same bytes
        // the caller uses.
        entry.Name = Utf8ToCodePage(codePage, item.path().filename().string());
        if (!MatchesMask(entry.Name, mask)) continue;
        struct stat st {};
        if (::stat(item.path().c_str(), &st) != 0) continue;  // a link to nothing
        entry.IsDirectory = S_ISDIR(st.st_mode);
        // Folders report size 0.
        entry.Size = entry.IsDirectory ? 0 : static_cast<std::uint64_t>(st.st_size);
        entry.Modified = ModifiedTime(st);
        entries.push_back(std::move(entry));
    }
    // The listing order of the host's folders is arbitrary; names in byte order keep it stable.
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.Name < b.Name; });
    return entries;
}

std::optional<TDateTime> FileAge(std::string_view fileName) {
    struct stat st {};
    // Empty names, missing files and folders all give no value.
    if (fileName.empty() || ::stat(Host(fileName).c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return std::nullopt;
    return ModifiedTime(st);
}

bool MatchesMask(std::string_view name, std::string_view mask) {
    // "*.*" is every name, with or without an extension.
    if (mask == "*.*" || mask == "*") return true;
    const unsigned codePage = GetACP();
    const std::vector<std::string_view> n = Characters(name, codePage);
    const std::vector<std::string_view> m = Characters(mask, codePage);
    // Wildcard matching that backtracks to the last "*" only: linear in practice, never exponential.
    std::size_t i = 0;
    std::size_t j = 0;
    std::size_t star = std::string_view::npos;
    std::size_t resume = 0;
    // star remembers the last "*" and resume the name position it was tried at; on a mismatch the
    // star absorbs one more character and matching restarts after it, e.g. "*.txt" against
    // "a.b.txt" skips forward until ".txt" lines up with the last four characters.
    while (i < n.size()) {
        if (j < m.size() && m[j] == "*") {
            star = j++;
            resume = i;
        } else if (j < m.size() && (m[j] == "?" || SameCharacter(m[j], n[i]))) {
            ++i;
            ++j;
        } else if (star != std::string_view::npos) {
            j = star + 1;
            i = ++resume;
        } else {
            return false;
        }
    }
    // Stars left at the end of the mask match the empty rest of the name.
    while (j < m.size() && m[j] == "*")
        ++j;
    return j == m.size();
}

}  // namespace plat
