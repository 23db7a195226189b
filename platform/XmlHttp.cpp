// The XML HTTP request object, on the HTTP client of cpp-httplib.
#include "platform/XmlHttp.h"

#include <httplib.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "platform/Dispatch.h"
#include "platform/Exceptions.h"
#include "platform/Registry.h"
#include "platform/SysUtils.h"

namespace plat {
namespace {

// The system's error codes of the request object.
constexpr std::int32_t kUnspecifiedError = static_cast<std::int32_t>(0x80004005);
constexpr std::int32_t kNotYetAvailable = static_cast<std::int32_t>(0x8000000A);
constexpr std::int32_t kResourceNotFound = static_cast<std::int32_t>(0x800C0005);
constexpr std::int32_t kTimedOut = static_cast<std::int32_t>(0x80072EE2);
constexpr std::int32_t kInvalidUrl = static_cast<std::int32_t>(0x80072EE5);

// Used when the registry gives no positive timeout and when setTimeouts receives zero or less.
constexpr int kDefaultConnectTimeoutMs = 10000;
constexpr int kDefaultReceiveTimeoutMs = 30000;

// Reads milliseconds from a read-only key under HKEY_LOCAL_MACHINE; a missing key or value, or a
// number of zero or less, gives def. A value ReadInteger refuses is reread as text, so " 5000 "
// gives 5000 and "abc" gives def.
int RegistryTimeout(std::string_view name, int def) {
    TRegistry reg(HKEY_LOCAL_MACHINE);
    if (!reg.OpenKeyReadOnly("\\Software\\Microsoft\\MSXML") || !reg.ValueExists(name)) return def;
    try {
        const int ms = reg.ReadInteger(name);
        return ms > 0 ? ms : def;
    } catch (const ERegistryException&) {
        int ms = 0;
        return TryStrToInt(Trim(reg.ReadString(name)), ms) && ms > 0 ? ms : def;
    }
}

// An address split into the server ("http://host:port") and what is asked of it ("/path?query").
struct Address {
    // The lowercased scheme, then the host with any port exactly as written.
    std::string Server;
    std::string Target;
};

// Bytes a request line cannot carry as they are (blanks, controls, non-ASCII) are percent-encoded;
// everything else is sent as written.
std::string EncodedTarget(std::string_view target) {
    // A blank becomes %20 and each byte of a UTF-8 é gets its own escape, %C3%A9; a % already
    // present is left alone, so existing escapes survive.
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    for (const char c : target) {
        const auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b >= 0x7F) {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 15];
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<Address> ParseAddress(const std::string& url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos) return std::nullopt;
    const std::string kind = LowerCase(url.substr(0, scheme));
    if (kind != "http" && kind != "https") return std::nullopt;
    const std::size_t hostStart = scheme + 3;
    std::size_t hostEnd = url.find_first_of("/?#", hostStart);
    if (hostEnd == std::string::npos) hostEnd = url.size();
    const std::string host = url.substr(hostStart, hostEnd - hostStart);
    if (host.empty() || host.find_first_of(" \t\r\n@\\") != std::string::npos) return std::nullopt;
    std::string target = url.substr(hostEnd);
    target = target.substr(0, target.find('#'));
    if (target.empty() || target[0] == '?') target = "/" + target;
    return Address{kind + "://" + host, EncodedTarget(target)};
}

// The code page named by the charset of a content type; UTF-8 when none is named or known.
unsigned CharsetCodePage(const std::string& contentType) {
    // The name runs to the next semicolon or the end, since a failed find wraps the length and
    // substr clamps it; a leading quote strips the first and last characters, so charset="GBK"
    // gives gbk and 936.
    const std::string lower = LowerCase(contentType);
    const std::size_t at = lower.find("charset=");
    if (at == std::string::npos) return 65001;
    std::string name = Trim(lower.substr(at + 8, lower.find(';', at) - at - 8));
    if (name.size() >= 2 && (name.front() == '"' || name.front() == '\''))
        name = name.substr(1, name.size() - 2);
    if (name == "gb2312" || name == "gbk" || name == "cp936" || name == "x-gbk") return 936;
    if (name == "big5" || name == "cp950") return 950;
    if (name == "gb18030") return 54936;
    if (name == "iso-8859-1" || name == "latin1") return 28591;
    if (name == "windows-1252") return 1252;
    if (name == "us-ascii") return 20127;
    return 65001;
}

// Ready states go 0 (new or aborted), 1 (opened), 4 (done or failed); only state 1 takes headers
// and send, so each send needs its own open.
class XmlHttpRequest : public AutoObject<XmlHttpRequest> {
  public:
    static void DefineDispatch(DispatchTable<XmlHttpRequest>& t) {
        t.Method("open", &XmlHttpRequest::Open);
        t.Method("setRequestHeader", &XmlHttpRequest::SetRequestHeader);
        t.Method("send", &XmlHttpRequest::Send);
        t.Method("abort", &XmlHttpRequest::Abort);
        t.Method("setTimeouts", &XmlHttpRequest::SetTimeouts);
        t.Method("getResponseHeader", &XmlHttpRequest::GetResponseHeader);
        t.Method("getAllResponseHeaders", &XmlHttpRequest::GetAllResponseHeaders);
        t.Property("status", &XmlHttpRequest::GetStatus);
        t.Property("statusText", &XmlHttpRequest::GetStatusText);
        t.Property("responseText", &XmlHttpRequest::GetResponseText);
        t.Property("readyState", &XmlHttpRequest::GetReadyState);
    }

    std::string DispatchClassName() const override { return kXmlHttpProgID; }

  private:
    // Method and address are checked before Abort, so a refused open leaves the previous request
    // intact. Credentials are kept only for a non-empty user name.
    Variant Open(DispArgs& a) {
        a.Require(2, 5);
        const std::string method = UpperCase(Trim(VarToStr(a[0])));
        if (method != "GET" && method != "HEAD" && method != "POST" && method != "PUT" && method != "DELETE")
            throw EOleException("The method '" + method + "' is not supported.", kUnspecifiedError);
        const auto address = ParseAddress(Trim(VarToStr(a[1])));
        if (!address) throw EOleException("The URL is invalid.", kInvalidUrl);
        Abort(a);
        method_ = method;
        address_ = *address;
        const Variant user = a.Optional(3), password = a.Optional(4);
        if (!user.IsEmptyOrNull() && !VarToStr(user).empty()) {
            user_ = VarToStr(user);
            password_ = password.IsEmptyOrNull() ? std::string() : VarToStr(password);
        }
        readyState_ = 1;
        return {};
    }

    Variant SetRequestHeader(DispArgs& a) {
        a.Require(2, 2);
        if (readyState_ != 1) throw EOleException("Unspecified error", kUnspecifiedError);
        const std::string name = Trim(VarToStr(a[0]));
        const std::string value = VarToStr(a[1]);
        // A line break would start another header line, and a colon in the name would split it;
        // the name is trimmed, the value kept as given.
        if (name.empty() || name.find_first_of(":\r\n") != std::string::npos ||
            value.find_first_of("\r\n") != std::string::npos)
            throw EOleException("The parameter is incorrect.", kUnspecifiedError);
        // The same name added twice keeps and sends both entries; names compare without regard to
        // case.
        headers_.emplace(name, value);
        return {};
    }

    // A new client is built per send; reads and writes both use the receive timeout, and redirects
    // are followed.
    Variant Send(DispArgs& a) {
        if (readyState_ != 1) throw EOleException("Unspecified error", kUnspecifiedError);
        const Variant bodyArg = a.Optional(0);
        const std::string body = bodyArg.IsEmptyOrNull() ? std::string() : VarToStr(bodyArg);

        httplib::Client client(address_.Server);
        if (!client.is_valid()) throw EOleException("The URL is invalid.", kInvalidUrl);
        client.set_connection_timeout(std::chrono::milliseconds(connectTimeoutMs_));
        client.set_read_timeout(std::chrono::milliseconds(receiveTimeoutMs_));
        client.set_write_timeout(std::chrono::milliseconds(receiveTimeoutMs_));
        client.set_follow_location(true);
        client.set_url_encode(false);  // the target is encoded already
        if (!user_.empty()) client.set_basic_auth(user_, password_);

        httplib::Headers headers(headers_.begin(), headers_.end());
        // The case-insensitive map finds Content-Type in any spelling; without one, POST, PUT and
        // DELETE bodies go out as UTF-8 plain text.
        const auto contentType = headers_.find("Content-Type");
        const std::string type =
            contentType == headers_.end() ? "text/plain;charset=UTF-8" : contentType->second;
        httplib::Result result = method_ == "GET"    ? client.Get(address_.Target, headers)
                                 : method_ == "HEAD" ? client.Head(address_.Target, headers)
                                 : method_ == "POST" ? client.Post(address_.Target, headers, body, type)
                                 : method_ == "PUT"  ? client.Put(address_.Target, headers, body, type)
                                                     : client.Delete(address_.Target, headers, body, type);
        // A failed transfer still reaches state 4 but leaves answered_ false, so the response
        // readers raise not-yet-available. Read, write and connect timeouts map to the time-out
        // code, other errors to resource-not-found.
        if (!result) {
            readyState_ = 4;
            if (result.error() == httplib::Error::Read || result.error() == httplib::Error::Write ||
                result.error() == httplib::Error::ConnectionTimeout)
                throw EOleException("The operation timed out", kTimedOut);
            throw EOleException("The system cannot locate the resource specified. (" +
                                    httplib::to_string(result.error()) + ")",
                                kResourceNotFound);
        }
        // Any HTTP status counts as an answer; a 404 is read from status, not raised.
        response_ = *result;
        readyState_ = 4;
        answered_ = true;
        return {};
    }

    // Keeps the address and the timeouts; state 0 refuses send until the next open.
    Variant Abort(DispArgs&) {
        method_.clear();
        headers_.clear();
        user_.clear();
        password_.clear();
        response_ = httplib::Response();
        answered_ = false;
        readyState_ = 0;
        return {};
    }

    // Only the second and fourth values are read, as connect and receive times in milliseconds.
    Variant SetTimeouts(DispArgs& a) {
        a.Require(4, 4);
        const int connect = a[1].AsInteger(), receive = a[3].AsInteger();
        // Zero or less means "no limit" on the system; here a limit is always kept.
        connectTimeoutMs_ = connect > 0 ? connect : kDefaultConnectTimeoutMs;
        receiveTimeoutMs_ = receive > 0 ? receive : kDefaultReceiveTimeoutMs;
        return {};
    }

    // Every response reader passes through here, so before a successful send they all raise.
    const httplib::Response& Answer() const {
        if (!answered_)
            throw EOleException("The data necessary to complete this operation is not yet available.",
                                kNotYetAvailable);
        return response_;
    }

    // The first header matching in any case wins; a missing one gives empty text, not an error.
    Variant GetResponseHeader(DispArgs& a) {
        a.Require(1, 1);
        const auto& r = Answer();
        const std::string name = VarToStr(a[0]);
        for (const auto& [key, value] : r.headers)
            if (SameText(key, name)) return Variant(value);
        return Variant(std::string());
    }

    Variant GetAllResponseHeaders(DispArgs&) {
        std::string all;
        for (const auto& [key, value] : Answer().headers)
            all += key + ": " + value + "\r\n";
        return Variant(all);
    }

    Variant GetStatus() { return Variant(Answer().status); }
    Variant GetStatusText() {
        const auto& r = Answer();
        return Variant(r.reason);
    }
    // With no charset named, or an unknown one, the body is decoded as UTF-8; a Latin-1 charset
    // turns byte 0xE9 into é.
    Variant GetResponseText() {
        const auto& r = Answer();
        std::string_view body = r.body;
        // A byte-order mark decides over the content type.
        if (body.starts_with("\xEF\xBB\xBF")) return Variant(MultiByteToWide(65001, body.substr(3)));
        return Variant(MultiByteToWide(CharsetCodePage(r.get_header_value("Content-Type")), body));
    }
    Variant GetReadyState() { return Variant(readyState_); }

    std::string method_;
    Address address_;
    std::multimap<std::string, std::string, httplib::detail::ci> headers_;
    std::string user_, password_;
    httplib::Response response_;
    bool answered_ = false;
    int readyState_ = 0;
    // Each new request object rereads both registry values as it is built.
    int connectTimeoutMs_ = RegistryTimeout("ConnectTimeout", kDefaultConnectTimeoutMs);
    int receiveTimeoutMs_ = RegistryTimeout("ReceiveTimeout", kDefaultReceiveTimeoutMs);
};

}  // namespace

DispatchPtr CreateXmlHttpRequest() {
    return std::make_shared<XmlHttpRequest>();
}

}  // namespace plat
