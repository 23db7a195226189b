// The file-information text.
#include "suite/workcenter/FileList.h"

#include "platform/Exceptions.h"
#include "platform/Machine.h"
#include "platform/Registry.h"
#include "platform/SysUtils.h"
#include "suite/common/DataPath.h"

namespace suite {

// Each registry value is trimmed and given a trailing backslash. A blank PackagePath falls through
// to the Corvane key, and the fixed default stays when that key's ServerPath is missing or blank.
std::string PackageFolder() {
    plat::TRegistry reg(plat::HKEY_LOCAL_MACHINE);
    if (reg.OpenKeyReadOnly(kSuiteRegistryKey)) {
        const std::string path = plat::Trim(reg.ReadString("PackagePath"));
        if (!path.empty()) return plat::IncludeTrailingBackslash(path);
    }
    std::string server = "C:\\KRV\\Server\\";
    if (reg.OpenKeyReadOnly("\\Software\\KRV\\Corvane")) {
        const std::string path = plat::Trim(reg.ReadString("ServerPath"));
        if (!path.empty()) server = plat::IncludeTrailingBackslash(path);
    }
    return server + "S_PKG\\";
}

std::string FileInformation(const std::string& fileName) {
    const std::string name = plat::Trim(fileName);
    // Refusing separators, drive colons, "." and ".." keeps the lookup inside the package folder.
    if (name.empty() || name == "." || name == ".." || name.find_first_of("\\/:") != std::string::npos)
        throw plat::EOleException("GetFileList takes a plain file name, not '" + name + "'");
    const std::string folder = PackageFolder();
    for (const auto& entry : plat::ListFolder(folder, name)) {
        // Names are compared ignoring case, and the listed spelling goes into the path. The first
        // matching file answers; directories are skipped.
        if (entry.IsDirectory || !plat::SameText(entry.Name, name)) continue;
        return "<Modify>" + plat::FormatDateTime("yyyy-mm-dd hh:nn:ss", entry.Modified) + "</Modify><Path>" +
               folder + entry.Name + "</Path>";
    }
    return {};
}

}  // namespace suite
