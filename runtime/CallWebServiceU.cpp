#include "runtime/CallWebServiceU.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Exceptions.h"
#include "platform/Library.h"
#include "platform/Machine.h"
#include "platform/SysUtils.h"
#include "runtime/LibStrs.h"
#include "ui/StringList.h"

namespace {

using TCallWebServiceFx = int (*)(const char* address, const char* method, const char* request,
                                  const char* answerFile, char* message, int messageSize);

// Claims a new file in the temporary folder for the answer: the name of the moment, with a counter
// only when a file of that name exists (two calls in one millisecond, another process).
std::string ClaimAnswerFile() {
    const std::string base =
        GetLongTempPath() + "~Tavro_" + plat::FormatDateTime("yyyymmddhhnnsszzz", plat::Now());
    for (int n = 0;; ++n) {
        const std::string name = n == 0 ? base + ".tmp" : base + "_" + std::to_string(n) + ".tmp";
        const std::string host = plat::Machine::Current().HostPath(name).string();
        const int fd = ::open(host.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            return name;
        }
        if (errno != EEXIST) throw plat::EInOutError("Cannot create the answer file " + name, errno);
    }
}

// The library stays loaded for the rest of the process once it was found; until then every call
// looks for it again.
plat::HMODULE WebServiceLibrary() {
    static plat::HMODULE library = 0;
    if (!library) library = plat::LoadLibrary("CallWebService.dll");
    return library;
}

}  // namespace

std::string CallWebService(const std::string& address, const std::string& method,
                           const std::string& request) {
    const plat::HMODULE library = WebServiceLibrary();
    const auto call =
        library ? plat::GetProcAddressAs<TCallWebServiceFx>(library, "CallWebServiceFx") : nullptr;
    if (!call) return {};

    const std::string answerFile = ClaimAnswerFile();
    char message[512] = "";
    const int rc = call(address.c_str(), method.c_str(), request.c_str(), answerFile.c_str(), message,
                        static_cast<int>(sizeof message));
    if (rc != 0) {
        plat::DeleteFile(answerFile);
        throw plat::Exception(*message ? std::string(message)
                                       : "CallWebServiceFx failed with code " + std::to_string(rc));
    }
    std::string bytes;
    try {
        bytes = plat::ReadFileBytes(answerFile);
    } catch (...) {
        plat::DeleteFile(answerFile);
        throw;
    }
    plat::DeleteFile(answerFile);
    ui::TStringList lines;
    lines.SetText(bytes);
    std::string answer;
    for (int i = 0; i < lines.Count(); ++i)
        answer += lines.Strings(i) + "\r\n";
    return answer;
}

std::string NormalizeXmlText(const std::string& text) {
    std::string head = plat::LowerCase(text.substr(0, std::min<size_t>(text.size(), 100)));
    if (const size_t crlf = head.find("\r\n"); crlf != std::string::npos) head.resize(crlf);
    const bool declaration = head.starts_with("<?xml");
    const bool documentType = head.find("<!doctype") != std::string::npos;
    const bool encoding = head.find("encoding=") != std::string::npos;
    if (!declaration) return std::string(kXmlDeclaration) + (documentType ? "" : kXmlDocumentType) + text;

    const size_t p = head.find("?>");
    if (p == std::string::npos) return text;  // a declaration that does not end in the head is left alone
    std::string result = text;
    // Both insertions use the position found before either: the later one goes in first.
    if (!documentType) result.insert(p + 2, kXmlDocumentType);
    if (!encoding) result.insert(p, kXmlEncodingAttribute);
    return result;
}

std::shared_ptr<TXmlDocument> NewXmlDocument() {
    return std::make_shared<TXmlDocument>();
}

std::shared_ptr<TXmlDocument> LoadXmlText(const std::string& text) {
    auto doc = NewXmlDocument();
    doc->LoadXML(text);
    return doc;
}

std::shared_ptr<TXmlDocument> LoadNormalizedXml(const std::string& text) {
    return LoadXmlText(NormalizeXmlText(text));
}

TXmlNode FindXmlNode(TXmlNode node, const std::string& path, bool create) {
    if (node.IsNull()) return {};
    TXmlNode found = node.SelectSingleNode(path);
    if (found.IsNull() && create) found = node.AppendElement(path);
    return found;
}

std::string GetXmlAttribute(const TXmlNode& element, const std::string& name) {
    return element.GetAttribute(name);
}

void SetXmlAttribute(TXmlNode element, const std::string& name, const std::string& value) {
    element.SetAttribute(name, value);
}
