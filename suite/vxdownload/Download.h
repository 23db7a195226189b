// The three jobs of VxDownLoad: telling whether a local file is older than the server's copy,
// fetching a file, and unpacking a zip archive into a folder. File names are Windows paths of the
// current machine. Failures come back as a reason text, never as an exception.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Variant.h"

namespace vxdownload {

// The server's modification stamp "yyyy-mm-dd hh:nn:ss" ("/" also accepted between the date parts,
// the time optional); nullopt for any other text.
std::optional<plat::TDateTime> ParseStamp(const std::string& stamp);
// True when the local file must be replaced: it is missing, or it is older (to the second) than the
// server's stamp. A stamp that cannot be read tells nothing, so the file is kept.
bool MustReplace(const std::string& serverStamp, const std::string& localFileName);

struct Outcome {
    bool Ok = false;
    std::string Message;      // the reason when not Ok
    std::int64_t Amount = 0;  // bytes downloaded or files unpacked
    long Status = 0;          // the HTTP status, 0 for a copy
};

// Fetches remote into localFileName: over HTTP(S) when remote is an address ("http://",
// "https://"), otherwise by copying the file of the machine that remote names. The file is written
// under a temporary name beside the target and renamed when complete, so a failed download never
// leaves half a file under the target's name. timeoutSeconds bounds the whole transfer (0: none).
Outcome DownloadFile(const std::string& remote, const std::string& localFileName, long timeoutSeconds);

// Unpacks every entry of the archive into destFolder, keeping the entries' folders and
// modification times. Every entry is checked before anything is written: an entry whose name is
// absolute, names a drive or climbs out of the folder ("..") refuses the whole archive.
Outcome UnZipFilesOrDir(const std::string& archiveFileName, const std::string& destFolder);

}  // namespace vxdownload
