#include "HttpProbe.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace suitetest {

namespace {

long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Reads until the peer closes or the deadline passes; false on the deadline.
bool ReadAll(int fd, long long deadline, std::string* into) {
    char buffer[4096];
    for (;;) {
        // The remaining time is recomputed on each pass, so many short polls still add up to no
        // more than the deadline.
        const long long left = deadline - NowMs();
        if (left <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        // A poll timeout or interruption simply loops back, and the deadline check then ends the
        // wait.
        if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        // Zero means the peer closed. A recv error also ends the loop with true.
        if (n <= 0) return true;
        if (into) into->append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace

int ConnectLoopback(int port) {
    // SOCK_CLOEXEC keeps this socket out of any program the test starts afterwards.
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool WaitClosed(int fd, int timeoutMs) {
    return ReadAll(fd, NowMs() + timeoutMs, nullptr);
}

RawAnswer RawGet(int port, const std::string& target, int timeoutMs) {
    RawAnswer answer;
    const int fd = ConnectLoopback(port);
    if (fd < 0) return answer;
    const std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    std::string received;
    // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE. If the send is
    // short, nothing is read and the answer stays empty.
    if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size()))
        ReadAll(fd, NowMs() + timeoutMs, &received);
    close(fd);
    // For "HTTP/1.1 404 Not Found", substr(9, 3) gives "404". The size check ensures three
    // characters exist at that position.
    if (received.rfind("HTTP/1.1 ", 0) == 0 && received.size() >= 12)
        answer.Status = std::stoi(received.substr(9, 3));
    // The body is everything after the first blank line. No chunked decoding is applied.
    const std::size_t bodyAt = received.find("\r\n\r\n");
    if (bodyAt != std::string::npos) answer.Body = received.substr(bodyAt + 4);
    return answer;
}

}  // namespace suitetest
