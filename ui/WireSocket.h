// TCP sockets with bounded waits: every connect, send and receive takes a time-out and fails with a
// clear EWireError instead of blocking for ever.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/WireMessage.h"

namespace ui::wire {

// How a frame read ended when it produced no frame.
enum class ReadEnd { Frame, Closed };

class Socket {
  public:
    Socket() = default;
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket();
    Socket(Socket&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Socket& operator=(Socket&& other) noexcept;
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    // Connects to host:port (names resolved, IPv4 or IPv6) within the time-out.
    static Socket Connect(const std::string& host, int port, int timeoutMs);
    // A listening socket on address:port (port 0: any free port).
    static Socket Listen(const std::string& address, int port, int backlog = 16);

    int Fd() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    int LocalPort() const;
    void Close();
    // Stops both directions, waking a thread blocked on the socket.
    void Shutdown();

    // Sends every byte within the time-out.
    void SendAll(std::string_view bytes, int timeoutMs);
    // Waits until the socket is readable; false on time-out.
    bool WaitReadable(int timeoutMs) const;
    // Reads one frame. Waits at most idleTimeoutMs for its first byte and then frameTimeoutMs for
    // the rest. Returns false when the peer closed the connection cleanly before a frame began.
    // Raises EWireFormatError for a length of 0 or above maxFrameSize, EWireError for a frame cut
    // short by the peer ("truncated"), a time-out or a socket error.
    bool ReadFrame(std::string& payload, std::uint32_t maxFrameSize, int idleTimeoutMs, int frameTimeoutMs);

  private:
    // Reads exactly n bytes before the deadline (steady clock, milliseconds); returns the count read
    // when the peer closed early.
    size_t ReadUntil(char* buffer, size_t n, std::int64_t deadlineMs);

    int fd_ = -1;
};

std::int64_t SteadyNowMs();

}  // namespace ui::wire
