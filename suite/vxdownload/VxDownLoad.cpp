// VxDownLoad: the exports the plug-in looks up by name. Texts are zero-terminated; file names are
// Windows paths of the machine. Results are non-zero for success (for CompareFileToDown: the local
// file must be replaced); a failure's reason is written into the caller's message buffer of 256
// characters (cut, always zero-terminated).
//
//   int CompareFileToDown(const char* serverStamp, const char* localFileName)
//   int CompareFileToDownEx(const char* serverStamp, const char* localFileName, int* mustReplace)
//   int NeedDownLoad(const char* serverStamp, const char* localFileName)       (= CompareFileToDown)
//   int VxDownLoadFileEx(int mode, const char* source, const char* product, const char* timeout,
//                        const char* remote, const char* localFileName, int* bytes, char* message,
//                        int* httpStatus, int flag)
//       mode, source, product and flag are accepted for the callers' sake and do not change the
//       transfer; timeout is the whole transfer's limit in seconds ("60"); remote is an http(s)
//       address or a file of the machine.
//   int UnZipFilesOrDir(const char* archive, const char* destFolder, char* message, int* files)
//   int UnZipFilesList(const char* archive, const char* destFolder, char* message, int* files)
//   int UnZipFilesXML(const char* archive, const char* destFolder, char* message, int* files)
//       (both = UnZipFilesOrDir: the whole archive is unpacked)
//   int GetFileList(const char* folder, char* buffer, int size)
//       The names of the files in a folder of the machine, each followed by CR LF; the full length.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/Machine.h"
#include "suite/vxdownload/Download.h"

namespace {

constexpr size_t kMessageSize = 256;

void PutMessage(char* buffer, const std::string& text) {
    if (!buffer) return;
    const size_t n = std::min(text.size(), kMessageSize - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

std::string Text(const char* s) {
    return s ? s : "";
}

int Unzip(const char* archive, const char* destFolder, char* message, int* files) {
    const vxdownload::Outcome o = vxdownload::UnZipFilesOrDir(Text(archive), Text(destFolder));
    if (files) *files = static_cast<int>(o.Amount);
    PutMessage(message, o.Ok ? std::string() : o.Message);
    return o.Ok ? 1 : 0;
}

}  // namespace

#define VX_EXPORT extern "C" __attribute__((visibility("default")))

VX_EXPORT int CompareFileToDown(const char* serverStamp, const char* localFileName) {
    return vxdownload::MustReplace(Text(serverStamp), Text(localFileName)) ? 1 : 0;
}

VX_EXPORT int CompareFileToDownEx(const char* serverStamp, const char* localFileName, int* mustReplace) {
    const bool replace = vxdownload::MustReplace(Text(serverStamp), Text(localFileName));
    if (mustReplace) *mustReplace = replace ? 1 : 0;
    return 1;
}

VX_EXPORT int NeedDownLoad(const char* serverStamp, const char* localFileName) {
    return CompareFileToDown(serverStamp, localFileName);
}

VX_EXPORT int VxDownLoadFileEx(int /*mode*/, const char* /*source*/, const char* /*product*/,
                               const char* timeout, const char* remote, const char* localFileName, int* bytes,
                               char* message, int* httpStatus, int /*flag*/) {
    const long seconds = std::strtol(Text(timeout).c_str(), nullptr, 10);
    const vxdownload::Outcome o = vxdownload::DownloadFile(Text(remote), Text(localFileName), seconds);
    if (bytes) *bytes = static_cast<int>(std::min<std::int64_t>(o.Amount, 0x7FFFFFFF));
    if (httpStatus) *httpStatus = static_cast<int>(o.Status);
    PutMessage(message, o.Ok ? std::string() : o.Message);
    return o.Ok ? 1 : 0;
}

VX_EXPORT int UnZipFilesOrDir(const char* archive, const char* destFolder, char* message, int* files) {
    return Unzip(archive, destFolder, message, files);
}

VX_EXPORT int UnZipFilesList(const char* archive, const char* destFolder, char* message, int* files) {
    return Unzip(archive, destFolder, message, files);
}

VX_EXPORT int UnZipFilesXML(const char* archive, const char* destFolder, char* message, int* files) {
    return Unzip(archive, destFolder, message, files);
}

VX_EXPORT int GetFileList(const char* folder, char* buffer, int size) {
    std::string list;
    for (const auto& entry : plat::ListFolder(Text(folder), "*"))
        if (!entry.IsDirectory) list += entry.Name + "\r\n";
    if (buffer && size > 0) {
        const size_t n = std::min(list.size(), static_cast<size_t>(size - 1));
        std::memcpy(buffer, list.data(), n);
        buffer[n] = '\0';
    }
    return static_cast<int>(list.size());
}
