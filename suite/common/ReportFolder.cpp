/*
 * Finds report files by name inside one reports folder, accepting only names of ASCII letters and
 * digits and only regular files whose resolved path lies directly in that folder. ReportsFolder
 * picks the data folder's subfolder named Reports in any letter case. FindReportFile first tries
 * the exact file name and then falls back to a case-insensitive scan, while
 * FindReportFilesContaining runs the same scan and keeps names that contain the part. Both scans
 * go through ReportFiles, which filters directory entries by extension, by report name and by
 * IsFileOfFolder, and returns them sorted by name.
 */
#include "suite/common/ReportFolder.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "platform/SysUtils.h"

namespace fs = std::filesystem;

namespace suite {
namespace {

// Tests the ASCII ranges directly, so the answer does not depend on the locale and a negative char
// value is simply refused.
bool IsAsciiAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The extension without its dot, letters only.
bool IsExtension(std::string_view extension) {
    // An empty extension or one longer than 8 characters matches nothing: ReportFiles then returns
    // an empty list and FindReportFile returns nullopt.
    return !extension.empty() && extension.size() <= 8 &&
           std::all_of(extension.begin(), extension.end(), IsAsciiAlnum);
}

// A regular file directly in the folder (a link is followed only when it stays in the folder).
bool IsFileOfFolder(const fs::path& folder, const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    // Both paths are resolved through links and dot parts before they are compared, so a link in
    // the folder that points elsewhere resolves to another parent and is refused.
    const fs::path realFolder = fs::canonical(folder, ec);
    if (ec) return false;
    const fs::path realFile = fs::canonical(file, ec);
    return !ec && realFile.parent_path() == realFolder;
}

// The files of the folder with this extension whose names are report names, sorted by name.
std::vector<std::pair<std::string, fs::path>> ReportFiles(const fs::path& folder,
                                                          std::string_view extension) {
    std::vector<std::pair<std::string, fs::path>> files;
    if (!IsExtension(extension)) return files;
    std::error_code ec;
    // Iteration stops at the first error, including a missing folder, and keeps whatever was
    // collected up to that point.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string fileName = it->path().filename().string();
        // rfind takes the last dot, so "A.B.pdf" gives the extension "pdf" and the name "A.B",
        // which IsReportName then refuses.
        const std::size_t dot = fileName.rfind('.');
        if (dot == std::string::npos || !plat::SameText(fileName.substr(dot + 1), extension)) continue;
        const std::string name = fileName.substr(0, dot);
        if (!IsReportName(name) || !IsFileOfFolder(folder, it->path())) continue;
        files.emplace_back(name, it->path());
    }
    // Byte-wise order puts uppercase before lowercase, so "B1" sorts before "a1".
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

bool IsReportName(std::string_view name) {
    return !name.empty() && name.size() <= kMaxReportNameLength &&
           std::all_of(name.begin(), name.end(), IsAsciiAlnum);
}

fs::path ReportsFolder(const fs::path& dataFolder) {
    std::error_code ec;
    for (fs::directory_iterator it(dataFolder, ec), end; !ec && it != end; it.increment(ec)) {
        // The first entry that matches in any case wins; when none matches, the plain path is
        // returned even though it may not exist.
        if (plat::SameText(it->path().filename().string(), "Reports") && it->is_directory(ec))
            return it->path();
    }
    return dataFolder / "Reports";
}

std::optional<fs::path> FindReportFile(const fs::path& reportsFolder, std::string_view name,
                                       std::string_view extension) {
    if (!IsReportName(name) || !IsExtension(extension)) return std::nullopt;
    const fs::path exact = reportsFolder / (std::string(name) + "." + std::string(extension));
    if (IsFileOfFolder(reportsFolder, exact)) return exact;
    // Otherwise the first case-insensitive match in sorted order wins: asking for "Gltb07" with
    // both "GLTB07.pdf" and "gltb07.pdf" present returns "GLTB07.pdf".
    for (const auto& [fileName, path] : ReportFiles(reportsFolder, extension))
        if (plat::SameText(fileName, name)) return path;
    return std::nullopt;
}

std::vector<fs::path> FindReportFilesContaining(const fs::path& reportsFolder, std::string_view part,
                                                std::string_view extension) {
    std::vector<fs::path> found;
    // The part must itself be a report name, so an empty part, which would be contained in every
    // name, returns nothing.
    if (!IsReportName(part)) return found;
    const std::string upperPart = plat::UpperCase(part);
    for (const auto& [name, path] : ReportFiles(reportsFolder, extension))
        if (plat::UpperCase(name).find(upperPart) != std::string::npos) found.push_back(path);
    return found;
}

}  // namespace suite
