// CallWebService: posts a request to a web service and writes the service's answer into a file.
//
//   int CallWebServiceFx(const char* address, const char* method, const char* request,
//                        const char* answerFile, char* message, int messageSize)
//
// The request text is the body of an HTTP POST to address (http or https), sent as XML with the
// header "SOAPAction" naming the method. The answer body is written as it came into answerFile, a
// Windows path of the machine. The result is 0 on success; otherwise 1 (bad arguments), 2 (the
// service could not be reached or the transfer failed), 3 (the service answered with an HTTP error;
// its answer is still written) or 4 (the answer file cannot be written), with the reason in message
// (zero-terminated, cut to messageSize - 1 bytes).
//
// A call takes at most the seconds of the machine's registry value HKLM\Software\KRV\Suite
// "WebServiceTimeout" (300 when missing or not positive); reaching the service at most 30 seconds of
// that. A service that does not answer in time fails the call with 2.
#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/Exceptions.h"
#include "platform/Machine.h"
#include "platform/Registry.h"
#include "platform/SysUtils.h"

namespace {

int Fail(int code, const std::string& text, char* message, int messageSize) {
    if (message && messageSize > 0) {
        const size_t n = std::min(text.size(), static_cast<size_t>(messageSize - 1));
        std::memcpy(message, text.data(), n);
        message[n] = '\0';
    }
    return code;
}

// The time-out of a whole call, in seconds.
long CallTimeoutSeconds() {
    constexpr long kDefault = 300;
    try {
        plat::TRegistry reg(plat::HKEY_LOCAL_MACHINE);
        if (!reg.OpenKeyReadOnly("\\Software\\KRV\\Suite") || !reg.ValueExists("WebServiceTimeout"))
            return kDefault;
        const long seconds = reg.ReadInteger("WebServiceTimeout");
        return seconds > 0 ? seconds : kDefault;
    } catch (const plat::Exception&) {
        return kDefault;  // a value of another type: the default
    }
}

size_t Collect(char* data, size_t size, size_t count, void* answer) {
    static_cast<std::string*>(answer)->append(data, size * count);
    return size * count;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int CallWebServiceFx(const char* address,
                                                                       const char* method,
                                                                       const char* request,
                                                                       const char* answerFile, char* message,
                                                                       int messageSize) {
    Fail(0, "", message, messageSize);
    const std::string url = plat::Trim(address ? address : "");
    if (!plat::StartsText("http://", url) && !plat::StartsText("https://", url))
        return Fail(1, "Not a web-service address: '" + url + "'", message, messageSize);
    if (!answerFile || !*answerFile) return Fail(1, "No answer file given", message, messageSize);

    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* curl = curl_easy_init();
    if (!curl) return Fail(2, "Cannot start a transfer", message, messageSize);

    const std::string body = request ? request : "";
    const std::string action = "SOAPAction: \"" + std::string(method ? method : "") + "\"";
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: text/xml");
    headers = curl_slist_append(headers, action.c_str());
    std::string answer;
    char error[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    const long timeout = CallTimeoutSeconds();
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, std::min(timeout, 30L));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeout);
    const CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    if (rc != CURLE_OK)
        return Fail(2, "Cannot reach " + url + ": " + (*error ? error : curl_easy_strerror(rc)), message,
                    messageSize);

    try {
        plat::WriteFileBytes(answerFile, answer);
    } catch (const plat::Exception& e) {
        return Fail(4, std::string("Cannot write the answer file ") + answerFile + ": " + e.what(), message,
                    messageSize);
    }
    if (status >= 400)
        return Fail(3, "The web service answered HTTP status " + std::to_string(status), message,
                    messageSize);
    return 0;
}
