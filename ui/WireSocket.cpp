// TCP sockets with bounded waits.
#include "ui/WireSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "ui/WireCodec.h"

namespace ui::wire {

namespace {

// Marked noreturn so callers can use it as the last statement of a branch; the message is the
// context text followed by the system's description of the error code.
[[noreturn]] void SystemError(const std::string& what, int error) {
    throw EWireError(what + ": " + std::strerror(error));
}

// ORs O_NONBLOCK into the flags already set rather than replacing them; the EINPROGRESS and EAGAIN
// paths below depend on the descriptor being non-blocking.
void SetNonBlocking(int fd) {
    const int flags = fcntl(fd, F_GETFL, 0);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) SystemError("fcntl", errno);
}

// Clamps the time left to the range 0 to 1e9 ms so it fits poll's int time-out; a deadline already
// passed gives 0, which makes poll only test readiness once. Example: a deadline 750 ms ahead
// gives 750.
int RemainingMs(std::int64_t deadlineMs) {
    const std::int64_t left = deadlineMs - SteadyNowMs();
    return left <= 0 ? 0 : static_cast<int>(left > 1000000000 ? 1000000000 : left);
}

// Waits for the events before the deadline; false on time-out.
bool WaitFor(int fd, short events, std::int64_t deadlineMs) {
    // On EINTR the loop polls again with the time recomputed from the same deadline, so a signal
    // never extends the wait. A positive count also covers error or hang-up events, which the
    // caller then learns from its next send or recv.
    for (;;) {
        pollfd p{fd, events, 0};
        const int rc = poll(&p, 1, RemainingMs(deadlineMs));
        if (rc > 0) return true;
        if (rc == 0) return false;
        if (errno != EINTR) SystemError("poll", errno);
    }
}

}  // namespace

// Steady-clock milliseconds, unaffected by wall-clock changes; every deadline in this file is an
// absolute value on this clock.
std::int64_t SteadyNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

Socket::~Socket() {
    Close();
}

// The self-check keeps a self-move from closing the descriptor; the source is left at -1 so its
// destructor closes nothing.
Socket& Socket::operator=(Socket&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

// Resetting to -1 makes a second Close, or the destructor after Close, a no-op.
void Socket::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

// Leaves the descriptor open; Close is still needed to release it.
void Socket::Shutdown() {
    if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);
}

// Unlike Listen, port 0 is rejected. One deadline covers all resolved addresses, so a slow first
// address uses up the budget of the later ones. Each failed socket is closed by its destructor on
// continue, and only the last failure's reason reaches the exception.
Socket Socket::Connect(const std::string& host, int port, int timeoutMs) {
    if (port <= 0 || port > 65535) throw EWireError("Invalid port " + std::to_string(port));
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    const int rc = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &list);
    if (rc != 0) throw EWireError("Cannot resolve host '" + host + "': " + gai_strerror(rc));
    const std::int64_t deadline = SteadyNowMs() + timeoutMs;
    std::string lastError = "no address";
    for (addrinfo* a = list; a; a = a->ai_next) {
        Socket s(::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol));
        if (!s.IsOpen()) {
            lastError = std::strerror(errno);
            continue;
        }
        SetNonBlocking(s.fd_);
        // A connect that succeeds at once skips the wait and the SO_ERROR check.
        if (::connect(s.fd_, a->ai_addr, a->ai_addrlen) != 0) {
            if (errno != EINPROGRESS) {
                lastError = std::strerror(errno);
                continue;
            }
            if (!WaitFor(s.fd_, POLLOUT, deadline)) {
                lastError = "timed out";
                continue;
            }
            int error = 0;
            socklen_t len = sizeof error;
            // Once the socket is writable, SO_ERROR holds the outcome of the pending connect; 0
            // means it succeeded.
            getsockopt(s.fd_, SOL_SOCKET, SO_ERROR, &error, &len);
            if (error != 0) {
                lastError = std::strerror(error);
                continue;
            }
        }
        const int one = 1;
        // Disables Nagle's algorithm so small frames leave without delay; a failure here is
        // ignored.
        setsockopt(s.fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        freeaddrinfo(list);
        return s;
    }
    freeaddrinfo(list);
    throw EWireError("Cannot connect to " + host + ":" + std::to_string(port) + ": " + lastError);
}

// Port 0 is allowed. AI_NUMERICHOST means the address must be a numeric literal, so no name lookup
// happens, and an empty address with AI_PASSIVE selects the wildcard address. Only the first
// resolved entry is tried.
Socket Socket::Listen(const std::string& address, int port, int backlog) {
    if (port < 0 || port > 65535) throw EWireError("Invalid port " + std::to_string(port));
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICHOST;
    addrinfo* list = nullptr;
    const int rc =
        getaddrinfo(address.empty() ? nullptr : address.c_str(), std::to_string(port).c_str(), &hints, &list);
    if (rc != 0) throw EWireError("Invalid listening address '" + address + "': " + gai_strerror(rc));
    Socket s(::socket(list->ai_family, list->ai_socktype | SOCK_CLOEXEC, list->ai_protocol));
    if (!s.IsOpen()) {
        freeaddrinfo(list);
        SystemError("socket", errno);
    }
    const int one = 1;
    // Allows binding a port whose previous connections are still in TIME_WAIT; a failure is
    // ignored.
    setsockopt(s.fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (::bind(s.fd_, list->ai_addr, list->ai_addrlen) != 0) {
        // errno is saved first because freeaddrinfo may change it.
        const int error = errno;
        freeaddrinfo(list);
        SystemError("Cannot listen on " + address + ":" + std::to_string(port), error);
    }
    freeaddrinfo(list);
    if (::listen(s.fd_, backlog) != 0) SystemError("listen", errno);
    SetNonBlocking(s.fd_);
    return s;
}

// Reports the port actually bound, e.g. the one the system chose after Listen with port 0.
int Socket::LocalPort() const {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) SystemError("getsockname", errno);
    if (addr.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port);
    return ntohs(reinterpret_cast<sockaddr_in*>(&addr)->sin_port);
}

// The deadline covers the whole buffer, not each send. MSG_NOSIGNAL turns a write to a closed peer
// into an error instead of SIGPIPE. An empty buffer sends nothing.
void Socket::SendAll(std::string_view bytes, int timeoutMs) {
    const std::int64_t deadline = SteadyNowMs() + timeoutMs;
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!WaitFor(fd_, POLLOUT, deadline)) throw EWireError("Sending timed out");
            continue;
        }
        SystemError("Connection lost while sending", errno);
    }
}

bool Socket::WaitReadable(int timeoutMs) const {
    return WaitFor(fd_, POLLIN, SteadyNowMs() + timeoutMs);
}

// recv returning 0 means the peer closed in order, so the partial count is returned; a time-out
// raises EWireError, which ReadFrame rewraps with context.
size_t Socket::ReadUntil(char* buffer, size_t n, std::int64_t deadlineMs) {
    size_t got = 0;
    while (got < n) {
        const ssize_t r = ::recv(fd_, buffer + got, n - got, MSG_DONTWAIT);
        if (r > 0) {
            got += static_cast<size_t>(r);
            continue;
        }
        if (r == 0) return got;
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!WaitFor(fd_, POLLIN, deadlineMs)) throw EWireError("timed out");
            continue;
        }
        SystemError("Connection lost while receiving", errno);
    }
    return got;
}

// The frame deadline starts only once the first byte is readable, so a quiet peer is judged by
// idleTimeoutMs and a slow frame by frameTimeoutMs.
bool Socket::ReadFrame(std::string& payload, std::uint32_t maxFrameSize, int idleTimeoutMs,
                       int frameTimeoutMs) {
    unsigned char header[kFrameHeaderSize];
    char* h = reinterpret_cast<char*>(header);
    if (!WaitFor(fd_, POLLIN, SteadyNowMs() + idleTimeoutMs))
        throw EWireError("Idle time-out: no message received");
    const std::int64_t deadline = SteadyNowMs() + frameTimeoutMs;
    size_t got;
    try {
        got = ReadUntil(h, kFrameHeaderSize, deadline);
    } catch (const EWireError& e) {
        throw EWireError("Truncated frame header (" + e.Message() + ")");
    }
    // Zero header bytes after readability means a clean close between frames, the only case that
    // returns false.
    if (got == 0) return false;
    if (got < kFrameHeaderSize)
        throw EWireError("Truncated frame: the connection closed after " + std::to_string(got) +
                         " header bytes");
    // Example: header bytes 00 00 01 00 announce 256 payload bytes.
    const std::uint32_t n = FrameLength(header);
    if (n == 0) throw EWireFormatError("Malformed frame: length 0");
    if (n > maxFrameSize)
        throw EWireFormatError("Oversized frame: " + std::to_string(n) + " bytes announced, limit " +
                               std::to_string(maxFrameSize));
    // The buffer grows with the bytes that really arrive, not with the length the peer announced.
    constexpr size_t kChunk = 256 * 1024;
    payload.clear();
    // Example: n = 1,000,000 reads chunks of 262144, 262144, 262144 and 213568 bytes, so a peer
    // that announces a large frame but sends little only makes the buffer grow by one chunk at a
    // time.
    while (payload.size() < n) {
        const size_t before = payload.size();
        const size_t want = std::min<size_t>(kChunk, n - before);
        payload.resize(before + want);
        try {
            got = ReadUntil(payload.data() + before, want, deadline);
        } catch (const EWireError& e) {
            throw EWireError("Truncated frame: " + e.Message() + " after " + std::to_string(before) + " of " +
                             std::to_string(n) + " bytes");
        }
        // A short chunk means the peer closed mid-payload.
        if (got < want)
            throw EWireError("Truncated frame: " + std::to_string(before + got) + " of " + std::to_string(n) +
                             " bytes before the connection closed");
    }
    return true;
}

}  // namespace ui::wire
