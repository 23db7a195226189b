/*
 * Brings a local file up to date from the server before it is used. DownLoadNewFile checks the
 * upgrader's registry switch, loads TVxDownLoad for this one call, and asks it whether the local
 * copy is out of date. It then downloads the zip archive into the temp folder and unpacks it into
 * the local file's folder, with both of these steps under WithRetry. UpdateFileFromServer only
 * pulls the stamp and folder from a file information text first. Failures end as false, with
 * errorMsg set and a log entry.
 */
#include "runtime/VxDownLoadNewFileU.h"

#include <cstring>
#include <functional>
#include <optional>

#include "platform/Exceptions.h"
#include "platform/Machine.h"
#include "platform/Registry.h"
#include "platform/SysUtils.h"
#include "runtime/AlertLogFile.h"
#include "runtime/LibStrs.h"
#include "ui/Dialogs.h"

namespace {

constexpr const char* kLogName = "VxDownLoadNewFileU";
constexpr const char* kUpgraderKey = "\\Software\\PLNW\\Oreland";
constexpr size_t kMessageSize = 256;

// The text after start up to end; empty without end. nullopt when start does not occur.
std::optional<std::string> Between(const std::string& text, const std::string& start,
                                   const std::string& end) {
    // Example: start "<Path>" and end "</Path>" in "<Path>a\b</Path>" give "a\b"; a text with the
    // start but no end gives an empty string, which Field returns without trying the second form.
    const size_t at = text.find(start);
    if (at == std::string::npos) return std::nullopt;
    const size_t from = at + start.size();
    const size_t to = text.find(end, from);
    return to == std::string::npos ? std::string() : text.substr(from, to - from);
}

std::string Field(const std::string& info, const std::string& name) {
    if (auto v = Between(info, "<" + name + ">", "</" + name + ">")) return *v;
    if (auto v = Between(info, name + " = '", "'")) return *v;
    return {};
}

// Runs one step until it succeeds; a failure raises with its message, or with showDialog asks
// whether to retry.
void WithRetry(bool showDialog, const std::string& format, const std::string& localFileName,
               const std::function<bool(std::string&)>& step) {
    // Each round starts with an empty reason; the format gets the file name for its first %s and
    // the reason for its second. Without showDialog, or when anything but Retry is chosen, the
    // message is raised.
    for (;;) {
        std::string why;
        if (step(why)) return;
        const std::string text = plat::Format(format, {localFileName, why});
        if (!showDialog || ui::MessageDlg(text, ui::mtError, {ui::mbAbort, ui::mbRetry}) != ui::mrRetry)
            throw plat::Exception(text);
    }
}

}  // namespace

// ---- TVxDownLoad ----

TVxDownLoad::TVxDownLoad() {
    library_ = plat::LoadLibrary("VxDownLoad.dll");
    // Without the library every entry point stays null, and the methods report that only when
    // called.
    if (!library_) return;
    downLoadFileEx_ = plat::GetProcAddressAs<TDownLoadProc>(library_, "VxDownLoadFileEx");
    unZipFilesOrDir_ = plat::GetProcAddressAs<TUnZipProc>(library_, "UnZipFilesOrDir");
    compareFileToDown_ = plat::GetProcAddressAs<TCompareProc>(library_, "CompareFileToDown");
    compareFileToDownEx_ = plat::GetProcAddress(library_, "CompareFileToDownEx");
    needDownLoad_ = plat::GetProcAddress(library_, "NeedDownLoad");
    unZipFilesList_ = plat::GetProcAddress(library_, "UnZipFilesList");
    unZipFilesXML_ = plat::GetProcAddress(library_, "UnZipFilesXML");
    getFileList_ = plat::GetProcAddress(library_, "GetFileList");
}

TVxDownLoad::~TVxDownLoad() {
    if (library_) plat::FreeLibrary(library_);
}

bool TVxDownLoad::CompareFileToDown(const std::string& modify, const std::string& localFileName) const {
    if (!compareFileToDown_) throw plat::Exception("function VxDownLoad.CompareFileToDown not found!");
    return compareFileToDown_(modify.c_str(), localFileName.c_str()) != 0;
}

bool TVxDownLoad::DownLoadFile(const std::string& remote, const std::string& localFileName,
                               std::string& msg) const {
    if (!downLoadFileEx_) {
        msg = "function VxDownLoad.VxDownLoadFile not found!";
        return false;
    }
    // The buffer starts zeroed and strnlen bounds its length, so a reason without a terminating
    // zero is cut at 256 characters.
    char buffer[kMessageSize] = "";
    int bytes = 0, status = 0;
    const bool ok = downLoadFileEx_(0, Source.c_str(), "PLNW", "60", remote.c_str(), localFileName.c_str(),
                                    &bytes, buffer, &status, 0) != 0;
    msg = ok ? std::string() : std::string(buffer, strnlen(buffer, sizeof buffer));
    return ok;
}

bool TVxDownLoad::UnZipFilesOrDir(const std::string& archive, const std::string& destFolder,
                                  std::string& msg) const {
    if (!unZipFilesOrDir_) {
        msg = "function VxDownLoad.UnZipFilesOrDir not found!";
        return false;
    }
    char buffer[kMessageSize] = "";
    int files = 0;
    const bool ok = unZipFilesOrDir_(archive.c_str(), destFolder.c_str(), buffer, &files) != 0;
    msg = ok ? std::string() : std::string(buffer, strnlen(buffer, sizeof buffer));
    return ok;
}

// ---- the update ----

bool WriteUpdateLog(const std::string& logName, const std::string& msg, const std::string& rotation) {
    try {
        // The log goes to the folder of the host program; any exception while finding that folder
        // or writing turns into false, so logging cannot interrupt an update.
        return WriteAlertLogIn(plat::ExtractFileDir(plat::Machine::Current().ApplicationFileName()), logName,
                               msg, rotation);
    } catch (...) {
        return false;
    }
}

bool UpdateFileFromServer(const std::string& fileInfo, const std::string& localFileName,
                          std::string& errorMsg, bool showDialog) {
    const std::string modify = Field(fileInfo, "Modify");
    const std::string path = Field(fileInfo, "Path");
    // The server folder is the part of Path up to its last backslash.
    const int slash = plat::LastDelimiter("\\", path);
    const std::string serverDir = path.substr(0, static_cast<size_t>(slash));
    return DownLoadNewFile(modify, serverDir, localFileName, showDialog, errorMsg);
}

bool DownLoadNewFile(const std::string& modify, const std::string& serverDir,
                     const std::string& localFileName, bool showDialog, std::string& errorMsg) {
    {
        plat::TRegistry reg(plat::HKEY_LOCAL_MACHINE);
        if (!reg.OpenKeyReadOnly(kUpgraderKey)) {
            WriteUpdateLog(kLogName, "Read Upgrader Registry Error: No UPGRADER_REGISTRY_PATH", "D");
            return true;
        }
        std::string goAhead;
        try {
            goAhead = reg.ReadString("GoAhead");
        } catch (const plat::Exception&) {
            // A value of another kind does not switch updating on.
        }
        if (plat::Trim(goAhead) != "1") return true;
    }

    try {
        const TVxDownLoad loader;
        if (!loader.CompareFileToDown(modify, localFileName)) return true;
        // A local name containing a double backslash is a network path and is refused.
        if (localFileName.find("\\\\") != std::string::npos)
            throw plat::Exception(plat::Format("Net File can't update![%s]", {localFileName}));

        const std::string name = plat::ExtractFileName(localFileName);
        // Example: serverDir " Apps" and local file "C:\Vx\Report.EXE" give the remote
        // "apps\report.exe.zip", while the temp archive keeps the name's case as "Report.EXE.zip".
        const std::string remote =
            plat::AnsiLowerCase(plat::IncludeTrailingBackslash(plat::Trim(serverDir)) + name) + ".zip";
        const std::string archive = plat::IncludeTrailingBackslash(GetLongTempPath()) + name + ".zip";
        WithRetry(showDialog, "DownLoad new file[%s] failed. %s", localFileName,
                  [&](std::string& why) { return loader.DownLoadFile(remote, archive, why); });
        WithRetry(showDialog, "Unzip new file[%s] failed. %s", localFileName, [&](std::string& why) {
            return loader.UnZipFilesOrDir(archive, plat::ExtractFileDir(localFileName), why);
        });
        return true;
    } catch (const std::exception& e) {
        // A std::exception raised by the steps above is logged and handed back in errorMsg.
        errorMsg = e.what();
        WriteUpdateLog(kLogName, errorMsg, "D");
        return false;
    }
}
