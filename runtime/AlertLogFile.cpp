// The one line an alert-log writer appends to its file.
#include "runtime/AlertLogFile.h"

#include "platform/Machine.h"

bool AppendLogLine(const std::string& folder, const std::string& file, const std::string& line) {
    try {
        if (!plat::DirectoryExists(folder) && !plat::ForceDirectories(folder)) return false;
        plat::AppendFileBytes(file, line + "\r\n");
        return true;
    } catch (...) {
        return false;
    }
}
