// Unpacking a zip archive with libzip. The names inside the archive are checked first, so an
// archive with an entry that would land outside the destination folder writes nothing at all.
#include <zip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/CodePage.h"
#include "platform/Machine.h"
#include "platform/SysUtils.h"
#include "suite/vxdownload/Download.h"

namespace vxdownload {
namespace {

namespace fs = std::filesystem;

struct Entry {
    zip_uint64_t Index = 0;
    std::string Name;                // as stored, for messages
    std::vector<std::string> Parts;  // the folder and file names, in the machine's code page
    bool IsFolder = false;
    time_t Modified = 0;
};

// The entry's name in the machine's ANSI code page: a name flagged as UTF-8 is converted, any
// other is taken as the code-page bytes that the archiving program wrote.
std::string EntryName(zip_t* za, zip_uint64_t i) {
    const char* raw = zip_get_name(za, i, ZIP_FL_ENC_RAW);
    const char* strict = zip_get_name(za, i, ZIP_FL_ENC_STRICT);
    if (!raw) return {};
    std::string name(raw);
    bool ascii = true;
    for (const unsigned char c : name)
        if (c >= 0x80) ascii = false;
    // ENC_STRICT converts an unflagged name from code page 437; an unchanged non-ASCII name was
    // flagged as UTF-8.
    if (!ascii && strict && name == strict) return plat::Utf8ToCodePage(plat::CP_ACP, name);
    return name;
}

// Splits a stored name into its parts; false when the name could reach outside the folder.
bool SplitSafely(const std::string& name, std::vector<std::string>& parts, bool& isFolder) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    isFolder = name.back() == '/' || name.back() == '\\';
    std::string part;
    const auto flush = [&]() -> bool {
        if (part.empty() || part == ".") {
            part.clear();
            return true;
        }
        if (part == ".." || part.find(':') != std::string::npos) return false;
        parts.push_back(part);
        part.clear();
        return true;
    };
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // A double-byte character's second byte may be a backslash; it belongs to the character.
        if (plat::IsLeadByteAt(name, i) && i + 1 < name.size()) {
            part += c;
            part += name[++i];
            continue;
        }
        if (c == '/' || c == '\\') {
            if (!flush()) return false;
        } else if (c == '\0') {
            return false;
        } else {
            part += c;
        }
    }
    return flush() && !parts.empty();
}

std::string Join(const std::string& folder, const std::vector<std::string>& parts, size_t count) {
    std::string path = plat::IncludeTrailingBackslash(folder);
    for (size_t i = 0; i < count; ++i)
        path += (i ? "\\" : "") + parts[i];
    return path;
}

// No folder on the way from the destination to the entry may be a symbolic link: a link placed
// there would carry the write elsewhere.
bool PassesNoLink(const fs::path& dest, const std::string& destFolder, const Entry& e, std::string& why) {
    std::error_code ec;
    for (size_t n = 1; n <= e.Parts.size(); ++n) {
        const fs::path p = plat::Machine::Current().HostPath(Join(destFolder, e.Parts, n));
        if (fs::is_symlink(fs::symlink_status(p, ec))) {
            why = "Archive entry [" + e.Name + "] would be written through the link " + p.string();
            return false;
        }
        if (!p.string().starts_with(dest.string() + "/")) {
            why = "Archive entry [" + e.Name + "] lies outside the destination folder";
            return false;
        }
    }
    return true;
}

bool ExtractOne(zip_t* za, const Entry& e, const fs::path& target, std::string& why) {
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> in(zip_fopen_index(za, e.Index, 0), zip_fclose);
    if (!in) {
        why = "Cannot read archive entry [" + e.Name + "]: " + zip_strerror(za);
        return false;
    }
    fs::path partial = target;
    partial += ".vxpart";
    std::FILE* out = std::fopen(partial.c_str(), "wb");
    if (!out) {
        why = "Cannot write " + target.string();
        return false;
    }
    char buffer[65536];
    zip_int64_t n;
    bool ok = true;
    while ((n = zip_fread(in.get(), buffer, sizeof buffer)) > 0)
        if (std::fwrite(buffer, 1, static_cast<size_t>(n), out) != static_cast<size_t>(n)) ok = false;
    if (n < 0) {
        why = "Archive entry [" + e.Name + "] is damaged: " + zip_file_strerror(in.get());
        ok = false;
    } else if (!ok) {
        why = "Cannot write " + target.string();
    }
    if (std::fclose(out) != 0 && ok) {
        why = "Cannot write " + target.string();
        ok = false;
    }
    std::error_code ec;
    if (ok) fs::rename(partial, target, ec);
    if (!ok || ec) {
        if (ok) why = "Cannot replace " + target.string() + ": " + ec.message();
        fs::remove(partial, ec);
        return false;
    }
    if (e.Modified > 0) {
        const timespec times[2] = {{0, UTIME_OMIT}, {e.Modified, 0}};
        ::utimensat(AT_FDCWD, target.c_str(), times, 0);
    }
    return true;
}

}  // namespace

Outcome UnZipFilesOrDir(const std::string& archiveFileName, const std::string& destFolder) {
    Outcome out;
    if (!plat::FileExists(archiveFileName)) {
        out.Message = "Archive not found: " + archiveFileName;
        return out;
    }
    if (plat::Trim(destFolder).empty()) {
        out.Message = "No destination folder given";
        return out;
    }
    int error = 0;
    const fs::path archive = plat::Machine::Current().HostPath(archiveFileName);
    std::unique_ptr<zip_t, void (*)(zip_t*)> za(zip_open(archive.c_str(), ZIP_RDONLY, &error), zip_discard);
    if (!za) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        out.Message = "Cannot open archive " + archiveFileName + ": " + zip_error_strerror(&ze);
        zip_error_fini(&ze);
        return out;
    }

    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    std::vector<Entry> entries;
    for (zip_int64_t i = 0; i < count; ++i) {
        Entry e;
        e.Index = static_cast<zip_uint64_t>(i);
        e.Name = EntryName(za.get(), e.Index);
        if (!SplitSafely(e.Name, e.Parts, e.IsFolder)) {
            out.Message =
                "Archive entry [" + e.Name + "] lies outside the destination folder; nothing unpacked";
            return out;
        }
        zip_stat_t st;
        if (zip_stat_index(za.get(), e.Index, 0, &st) == 0 && (st.valid & ZIP_STAT_MTIME))
            e.Modified = st.mtime;
        entries.push_back(std::move(e));
    }

    if (!plat::ForceDirectories(destFolder)) {
        out.Message = "Cannot create the folder " + destFolder;
        return out;
    }
    const fs::path dest = plat::Machine::Current().HostPath(destFolder);
    for (const Entry& e : entries) {
        if (!PassesNoLink(dest, destFolder, e, out.Message)) {
            out.Message += "; nothing unpacked";
            return out;
        }
    }
    for (const Entry& e : entries) {
        const std::string windowsPath = Join(destFolder, e.Parts, e.Parts.size());
        const std::string folder = e.IsFolder ? windowsPath : plat::ExtractFilePath(windowsPath);
        if (!plat::ForceDirectories(folder)) {
            out.Message = "Cannot create the folder " + folder;
            return out;
        }
        if (e.IsFolder) continue;
        if (!ExtractOne(za.get(), e, plat::Machine::Current().HostPath(windowsPath), out.Message)) return out;
        ++out.Amount;
    }
    out.Ok = true;
    return out;
}

}  // namespace vxdownload
