/*
 * Runs a one-thread HTTP responder on the loopback address for tests. The constructor binds a port
 * the kernel picks, listens, and starts a thread that polls both the listener and a wake pipe.
 * Each accepted connection is read until its header and its Content-Length body are in, then
 * parsed into an HttpRequest and passed to the handler. The request is recorded under the mutex
 * and answered with a reply that closes the connection. The destructor writes to the pipe so the
 * thread's poll wakes and returns before the descriptors are closed, and Requests copies the
 * record under the same mutex.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace testsupport {
namespace {

int BoundLoopbackSocket(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        // errno is saved first because close may overwrite it.
        const int err = errno;
        ::close(fd);
        throw std::system_error(err, std::generic_category(), "bind");
    }
    port = ntohs(addr.sin_port);
    return fd;
}

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Strips spaces and tabs only, so " \tgzip " gives "gzip". A line of blanks alone gives an empty
// string.
std::string Trimmed(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// Loops because send may write only part of the data. MSG_NOSIGNAL turns a peer that has gone away
// into an error return instead of SIGPIPE ending the test process. Gives false on an error or a
// zero-byte send.
bool SendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

// The socket is closed before returning, so the port is free again; nothing listens on it until
// something else binds it.
int UnusedLoopbackPort() {
    int port = 0;
    ::close(BoundLoopbackSocket(port));
    return port;
}

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : handler_(std::move(handler)) {
    listener_ = BoundLoopbackSocket(port_);
    // The listener is closed when either listen or pipe2 fails; the wake pipe is only created once
    // listen has succeeded.
    if (::listen(listener_, 8) != 0 || ::pipe2(wakePipe_, O_CLOEXEC) != 0) {
        const int err = errno;
        ::close(listener_);
        throw std::system_error(err, std::generic_category(), "listen");
    }
    // The thread starts last because Run reads listener_ and wakePipe_, which must already be set.
    thread_ = std::thread([this] { Run(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    // The byte's value is not read: any readable data on the pipe ends Run.
    const char stop = 'x';
    [[maybe_unused]] const ssize_t n = ::write(wakePipe_[1], &stop, 1);
    // Joined before the descriptors are closed, so the thread never polls a closed descriptor. If
    // a connection is being served, this waits for Serve to finish, and each read in Serve can
    // wait up to ten seconds.
    thread_.join();
    ::close(listener_);
    ::close(wakePipe_[0]);
    ::close(wakePipe_[1]);
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<HttpRequest> LoopbackHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void LoopbackHttpServer::Run() {
    for (;;) {
        // Rebuilt on each pass because poll overwrites revents.
        pollfd fds[2] = {{listener_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
        // A signal interruption retries. Any other poll failure ends the thread, and later
        // connections then stay unanswered in the backlog.
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // The wake pipe is checked before the listener, so a stop wins over a pending connection.
        // Any event on it counts, hang-up included.
        if (fds[1].revents) return;
        if (fds[0].revents & POLLIN) {
            const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) continue;
            // Served inline on this thread, so a second client waits in the backlog until the
            // first connection is closed.
            Serve(connection);
            ::close(connection);
        }
    }
}

void LoopbackHttpServer::Serve(int connection) {
    std::string data;
    char buffer[8192];
    size_t headerEnd = std::string::npos;
    size_t contentLength = 0;
    HttpRequest request;
    for (;;) {
        // Reading stops once the blank line and contentLength body bytes are in. For example, with
        // the terminator found at offset 40 and Content-Length 5, reading stops at 40 + 4 + 5 = 49
        // bytes.
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + contentLength) break;
        // The test's client may stop talking; a bounded wait keeps the server from hanging the test.
        pollfd pfd{connection, POLLIN, 0};
        // On a timeout or a poll error, and on end of stream or a recv error below, Serve returns
        // with no reply and no record; Run then closes the connection.
        if (::poll(&pfd, 1, 10000) <= 0) return;
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        data.append(buffer, static_cast<size_t>(n));
        // The assignment inside the condition sets headerEnd, so the header is parsed exactly
        // once, on the first read in which the terminator appears.
        if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
            size_t lineStart = 0;
            size_t lineEnd = data.find("\r\n");
            // The request line is split at its first two spaces: "GET /a?b HTTP/1.1" gives Method
            // "GET" and Target "/a?b".
            const std::string requestLine = data.substr(0, lineEnd);
            const size_t sp1 = requestLine.find(' ');
            const size_t sp2 = requestLine.find(' ', sp1 + 1);
            request.Method = requestLine.substr(0, sp1);
            request.Target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
            for (lineStart = lineEnd + 2; lineStart < headerEnd; lineStart = lineEnd + 2) {
                lineEnd = data.find("\r\n", lineStart);
                const std::string line = data.substr(lineStart, lineEnd - lineStart);
                const size_t colon = line.find(':');
                if (colon == std::string::npos) continue;
                // Names are trimmed and lower-cased so lookups such as "content-length" match any
                // spelling. A repeated name keeps its last value, and a line without a colon is
                // skipped.
                request.Headers[Lower(Trimmed(line.substr(0, colon)))] = Trimmed(line.substr(colon + 1));
            }
            if (auto it = request.Headers.find("content-length"); it != request.Headers.end())
                contentLength = std::stoul(it->second);
        }
    }
    // The body is exactly contentLength bytes after the blank line; any bytes past that are
    // dropped.
    request.Body = data.substr(headerEnd + 4, contentLength);
    // The handler runs on the server thread. The request is recorded only after the handler
    // returns but before the reply is sent, so a client holding the reply can already find its
    // request in Requests.
    const HttpResponse response = handler_(request);
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }
    // The reason phrase is always "Status", whatever the code. Content-Length is taken from the
    // body's size, and "Connection: close" matches the connection being closed after one request.
    std::string reply = "HTTP/1.1 " + std::to_string(response.Status) +
                        " Status\r\nContent-Type: " + response.ContentType +
                        "\r\nContent-Length: " + std::to_string(response.Body.size()) +
                        "\r\nConnection: close\r\n\r\n" + response.Body;
    SendAll(connection, reply);
}

}  // namespace testsupport
