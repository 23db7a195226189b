// Fetching one file: libcurl for addresses, a copy for files of the machine.
#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mutex>

#include "platform/Exceptions.h"
#include "platform/Machine.h"
#include "platform/SysUtils.h"
#include "suite/vxdownload/Download.h"

namespace vxdownload {
namespace {

namespace fs = std::filesystem;

// The prefix test ignores case. Any other text, including other schemes, is treated as a file of
// the machine.
bool IsAddress(const std::string& remote) {
    return plat::StartsText("http://", remote) || plat::StartsText("https://", remote);
}

// The target's host path and a temporary name beside it; the folder is created.
struct Target {
    fs::path Final;
    fs::path Partial;
};

// Partial is Final with ".vxpart" appended. The folder is created before anything is fetched, so a
// failed download can still leave a new empty folder.
std::optional<Target> PrepareTarget(const std::string& localFileName, std::string& why) {
    if (plat::Trim(localFileName).empty()) {
        why = "No local file name given";
        return std::nullopt;
    }
    const std::string folder = plat::ExtractFilePath(localFileName);
    // An empty folder part means a bare file name, and nothing is created.
    if (!folder.empty() && !plat::ForceDirectories(folder)) {
        why = "Cannot create the folder " + folder;
        return std::nullopt;
    }
    Target t;
    t.Final = plat::Machine::Current().HostPath(localFileName);
    t.Partial = t.Final;
    t.Partial += ".vxpart";
    return t;
}

bool Commit(const Target& t, std::string& why) {
    std::error_code ec;
    // rename replaces an existing Final. On failure the partial file is removed, so no ".vxpart"
    // file stays behind.
    fs::rename(t.Partial, t.Final, ec);
    if (ec) {
        fs::remove(t.Partial, ec);
        why = "Cannot replace " + t.Final.string() + ": " + ec.message();
        return false;
    }
    return true;
}

size_t WriteToFile(char* data, size_t size, size_t count, void* file) {
    // Returns the bytes written. A short write returns less than libcurl handed over, and libcurl
    // then ends the transfer with an error.
    return std::fwrite(data, size, count, static_cast<std::FILE*>(file)) * size;
}

Outcome Fetch(const std::string& url, const Target& target, long timeoutSeconds) {
    static std::once_flag curlReady;
    // call_once runs the global libcurl setup once per process, even when several threads download
    // at once.
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    Outcome out;
    // "wb" truncates a partial file left by an earlier attempt.
    std::FILE* file = std::fopen(target.Partial.c_str(), "wb");
    if (!file) {
        out.Message = "Cannot write " + target.Partial.string();
        return out;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        std::fclose(file);
        out.Message = "Cannot start a transfer";
        return out;
    }
    char error[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteToFile);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    // Redirects are followed up to five times, and both the first request and every redirect are
    // limited to http and https.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // NOSIGNAL keeps libcurl's time-outs from using signals, which matters when transfers run on
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // A zero or negative time-out becomes 0, which libcurl takes as no limit.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeoutSeconds > 0 ? timeoutSeconds : 0L);
    const CURLcode rc = curl_easy_perform(curl);
    // The status is read even when the transfer failed; it stays 0 when no response arrived.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.Status);
    curl_off_t bytes = 0;
    curl_easy_getinfo(curl, CURLINFO_SIZE_DOWNLOAD_T, &bytes);
    curl_easy_cleanup(curl);
    // The close result is checked because buffered data may only fail to reach the disk at fclose.
    const bool written = std::fclose(file) == 0;

    std::error_code ec;
    // Checks run in order: transfer error, then HTTP status 400 or above (the error body written
    // to the partial file is discarded), then write failure, then the rename.
    if (rc != CURLE_OK) {
        out.Message = std::string(*error ? error : curl_easy_strerror(rc));
    } else if (out.Status >= 400) {
        out.Message = "HTTP status " + std::to_string(out.Status) + " for " + url;
    } else if (!written) {
        out.Message = "Cannot write " + target.Partial.string();
    } else if (Commit(target, out.Message)) {
        out.Ok = true;
        out.Amount = bytes;
        return out;
    } else {
        // Commit has already removed the partial file and set the reason.
        return out;
    }
    fs::remove(target.Partial, ec);
    return out;
}

Outcome CopyFromMachine(const std::string& remote, const Target& target) {
    Outcome out;
    // Existence is tested on the name as given, before it is turned into a host path.
    if (!plat::FileExists(remote)) {
        out.Message = "File not found: " + remote;
        return out;
    }
    std::error_code ec;
    const fs::path source = plat::Machine::Current().HostPath(remote);
    // Overwriting lets a partial file left by an earlier run be replaced.
    fs::copy_file(source, target.Partial, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        fs::remove(target.Partial, ec);
        out.Message = "Cannot copy " + remote + ": " + ec.message();
        return out;
    }
    out.Amount = static_cast<std::int64_t>(fs::file_size(target.Partial, ec));
    out.Ok = Commit(target, out.Message);
    return out;
}

}  // namespace

Outcome DownloadFile(const std::string& remote, const std::string& localFileName, long timeoutSeconds) {
    std::string why;
    const auto target = PrepareTarget(localFileName, why);
    // The target is prepared before remote is checked, so an empty remote name still creates the
    // folder.
    if (!target) return Outcome{false, why};
    if (plat::Trim(remote).empty()) return Outcome{false, "No remote file name given"};
    try {
        if (!IsAddress(remote)) return CopyFromMachine(remote, *target);
        // A server folder written the Windows way may reach an address: its separators become "/".
        std::string url = remote;
        std::replace(url.begin(), url.end(), '\\', '/');
        return Fetch(url, *target, timeoutSeconds);
    } catch (const std::exception& e) {
        std::error_code ec;
        fs::remove(target->Partial, ec);
        return Outcome{false, e.what()};
    }
}

}  // namespace vxdownload
