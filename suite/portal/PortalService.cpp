/*
 * Runs a small HTTP server on a thread of its own. The constructor binds and listens, opens a wake
 * pipe, and starts Run last, so the thread only ever sees set descriptors. Run accepts one
 * connection at a time and hands it to Serve. Serve reads the head and the body, takes a locked
 * snapshot of the behaviour, the refusal and the last request, and answers. The destructor writes
 * one byte to the pipe; that byte wakes Run's poll and any WaitReadable inside Serve, so the
 * thread can be joined before the descriptors close.
 */
#include "suite/portal/PortalService.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "suite/portal/PortalUsers.h"

namespace suite {
namespace {

// How long a caller may pause while sending its call, and the largest call taken.
constexpr int kReadPauseMs = 10000;
// 1 << 20 is 1,048,576 bytes. It caps both the bytes received so far and the Content-Length a
// caller declares.
constexpr size_t kMaxCallBytes = 1 << 20;

[[noreturn]] void RaiseOS(const std::string& what) {
    throw plat::EOSError(what + ": " + std::strerror(errno), errno);
}

// MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that would end the
// process. An error or a zero-byte send gives false, and the callers carry on either way.
bool SendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

// Each connection carries one call and is closed afterwards, hence "Connection: close".
// Content-Length counts the body's bytes, which are declared GB2312 to match the portal answers.
std::string Reply(int status, const char* reason, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason +
           "\r\nContent-Type: text/xml; charset=GB2312\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// One HTTP request: the request line's method and path, the headers (names in lower case) and the
// body.
struct HttpCall {
    std::string Method, Path;
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;
    // The names must be asked for in lower case, as ParseHead stores them; the first header of
    // that name wins.
    std::string Header(const std::string& name) const {
        for (const auto& [key, value] : Headers)
            if (key == name) return value;
        return {};
    }
};

// Reads the head of a call from data (which holds at least the blank line ending it).
HttpCall ParseHead(const std::string& head) {
    HttpCall call;
    size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const size_t sp1 = requestLine.find(' ');
    // When there is no first space, searching from npos finds nothing. When there is no second
    // space, the path runs to the end of the request line.
    const size_t sp2 = requestLine.find(' ', sp1 == std::string::npos ? sp1 : sp1 + 1);
    if (sp1 != std::string::npos) {
        call.Method = requestLine.substr(0, sp1);
        call.Path = requestLine.substr(sp1 + 1, sp2 == std::string::npos ? std::string::npos : sp2 - sp1 - 1);
    }
    // The query is dropped, so "POST /portal?x=1 HTTP/1.1" gives the path "/portal".
    if (const size_t query = call.Path.find('?'); query != std::string::npos) call.Path.resize(query);
    // The head given ends before its final CRLF, so the last header line has no CRLF: its lineEnd
    // is npos, it is read to the end, and the loop stops. Lines without a colon are skipped.
    for (size_t start = lineEnd + 2; lineEnd != std::string::npos && start < head.size();
         start = lineEnd + 2) {
        lineEnd = head.find("\r\n", start);
        const std::string line =
            head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        call.Headers.emplace_back(plat::LowerCase(plat::Trim(line.substr(0, colon))),
                                  plat::Trim(line.substr(colon + 1)));
    }
    return call;
}

}  // namespace

PortalService::PortalService(std::filesystem::path dataFolder, int port, const std::string& address)
    : dataFolder_(std::move(dataFolder)), address_(address) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) RaiseOS("Cannot open the portal's socket");
    const int on = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    socklen_t len = sizeof addr;
    // getsockname reads back the port the system actually assigned, which is how port 0 yields a
    // real port in port_. The listen backlog is 8.
    if (::inet_pton(AF_INET, address.c_str(), &addr.sin_addr) != 1 ||
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
        ::listen(listener_, 8) != 0 || ::pipe2(wakePipe_, O_CLOEXEC) != 0) {
        // errno is saved because close may overwrite it, and RaiseOS reads errno for its message.
        const int err = errno;
        ::close(listener_);
        errno = err;
        RaiseOS("The portal cannot listen at " + address + ":" + std::to_string(port));
    }
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Run(); });
}

PortalService::~PortalService() {
    const char stop = 'x';
    // The byte is never read, so the pipe stays readable and every later poll in the thread sees
    // the stop.
    [[maybe_unused]] const ssize_t n = ::write(wakePipe_[1], &stop, 1);
    // The join must come before the closes, because the thread polls these descriptors until it
    // returns.
    thread_.join();
    ::close(listener_);
    ::close(wakePipe_[0]);
    ::close(wakePipe_[1]);
}

std::string PortalService::Url() const {
    return "http://" + address_ + ":" + std::to_string(port_) + "/portal";
}

void PortalService::SetBehaviour(PortalBehaviour behaviour) {
    std::lock_guard lock(mutex_);
    behaviour_ = behaviour;
}

void PortalService::SetRefusal(const std::string& code, const std::string& description) {
    std::lock_guard lock(mutex_);
    refusalCode_ = code;
    refusalDescription_ = description;
}

std::string PortalService::LastRequest() const {
    std::lock_guard lock(mutex_);
    return lastRequest_;
}

bool PortalService::WaitReadable(int connection, int milliseconds) const {
    for (;;) {
        pollfd fds[2] = {{connection, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
        const int n = ::poll(fds, 2, milliseconds);
        // An interrupted poll starts over with the full timeout.
        if (n < 0 && errno == EINTR) continue;
        // A timeout (n == 0) or the stop byte gives false, even if the connection also has data.
        if (n <= 0 || fds[1].revents) return false;
        // Hang-up and error count as readable, so the recv that follows reports the end or the
        // error.
        return (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
    }
}

void PortalService::Run() {
    for (;;) {
        pollfd fds[2] = {{listener_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
        // Any poll error other than EINTR ends the thread without a word.
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents) return;
        if (!(fds[0].revents & POLLIN)) continue;
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        // Whatever Serve does, the connection is closed afterwards. A thrown exception is answered
        // with status 500 and a refusal of code "8" carrying the exception's text.
        try {
            Serve(connection);
        } catch (const std::exception& e) {
            // The caller hears of a failure of the service itself as a server error.
            SendAll(connection, Reply(500, "Internal Server Error", PortalRefusal("8", e.what())));
        }
        ::close(connection);
    }
}

void PortalService::Serve(int connection) {
    std::string data;
    size_t headEnd = std::string::npos, length = 0;
    HttpCall call;
    bool continued = false;
    char buffer[8192];
    // The loop reads until the head's blank line is found and the body is complete. For example,
    // with the head ending at offset 100 and Content-Length 20, it waits for 100 + 4 + 20 = 124
    // bytes.
    while (headEnd == std::string::npos || data.size() < headEnd + 4 + length) {
        // A caller silent for 10 s, a closed peer or a stop ends the call with no answer.
        if (!WaitReadable(connection, kReadPauseMs)) return;
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        data.append(buffer, static_cast<size_t>(n));
        if (data.size() > kMaxCallBytes) {
            SendAll(connection, Reply(413, "Payload Too Large", ""));
            return;
        }
        if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
            call = ParseHead(data.substr(0, headEnd));
            const std::string size = call.Header("content-length");
            // A Content-Length that is no number, or is negative, becomes -1 and then a huge
            // size_t, so the check below answers 413.
            length = size.empty() ? 0 : static_cast<size_t>(plat::StrToIntDef(size, -1));
            if (length > kMaxCallBytes) {
                SendAll(connection, Reply(413, "Payload Too Large", ""));
                return;
            }
            // Clients that send "Expect: 100-continue" wait for this interim answer before sending
            // the body; it is sent once.
            if (!continued && plat::SameText(call.Header("expect"), "100-continue")) {
                continued = true;
                SendAll(connection, "HTTP/1.1 100 Continue\r\n\r\n");
            }
        }
    }
    // Exactly Content-Length bytes are taken as the body; any bytes after them are ignored.
    call.Body = data.substr(headEnd + 4, length);
    if (call.Method != "POST") {
        SendAll(connection, Reply(405, "Method Not Allowed", ""));
        return;
    }
    if (call.Path != "/portal") {
        SendAll(connection, Reply(404, "Not Found", ""));
        return;
    }

    // Values are copied under the lock so that setters on other threads never race with the
    // answer. Calls rejected with 405 or 404 neither reach this point nor count.
    PortalBehaviour behaviour;
    std::string code, description;
    {
        std::lock_guard lock(mutex_);
        lastRequest_ = call.Body;
        behaviour = behaviour_;
        code = refusalCode_;
        description = refusalDescription_;
    }
    ++calls_;
    std::string answer;
    switch (behaviour) {
        case PortalBehaviour::Answer: {
            std::string method = call.Header("soapaction");
            // SOAPAction is often quoted: "\"PORTAL.getAllUser\"" becomes PORTAL.getAllUser.
            if (method.size() >= 2 && method.front() == '"' && method.back() == '"')
                method = method.substr(1, method.size() - 2);
            answer = method == "PORTAL.getAllUser" ? AnswerGetAllUser(dataFolder_, call.Body)
                                                   : PortalRefusal("4", "Unknown method '" + method + "'");
            break;
        }
        case PortalBehaviour::Refuse:
            answer = PortalRefusal(code, description);
            break;
        // The answer stays empty, giving a 200 with Content-Length 0.
        case PortalBehaviour::Empty:
            break;
        case PortalBehaviour::Malformed:
            answer =
                "<Response><Status code=\"0\" Description=\"OK\"><Record><Field name=\"Id\" value=\"DS\"";
            break;
        case PortalBehaviour::Silent:
            // Holds the call until the caller gives up or the service stops.
            while (WaitReadable(connection, -1))
                if (::recv(connection, buffer, sizeof buffer, 0) <= 0) return;
            return;
    }
    SendAll(connection, Reply(200, "OK", answer));
}

}  // namespace suite
