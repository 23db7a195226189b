// The application server's listener: accepts TCP connections, gives each its own thread and its
// own server object (created by the class the client opens), and answers call messages by calling
// that object. Every frame is checked; a truncated, oversized or malformed frame, or a time-out,
// closes that connection with the reason in the log and leaves the server and the other
// connections running.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/Dispatch.h"
#include "suite/common/ServerLog.h"
#include "ui/WireCodec.h"
#include "ui/WireSocket.h"

namespace suite {

// The server speaks the socket connection's wire format.
using ui::wire::EWireError;
using ui::wire::EWireFormatError;
using ui::wire::kDefaultMaxFrameSize;
using ui::wire::Message;
using ui::wire::MessageKind;
using ui::wire::Socket;

struct WireServerOptions {
    std::string Address = "127.0.0.1";
    int Port = 211;
    std::uint32_t MaxFrameSize = kDefaultMaxFrameSize;
    int IdleTimeoutMs = 30 * 60 * 1000;  // a connection that sends nothing for this long is closed
    int FrameTimeoutMs = 30 * 1000;      // a frame must arrive completely within this time
    int SendTimeoutMs = 30 * 1000;
    int MaxConnections = 64;
};

// Creates the server object for a class name a client opens; returns nullptr for a class this
// server does not offer.
using ServerObjectFactory = std::function<plat::DispatchPtr(const std::string& progID)>;

// The frame that answers one message of a connection: an open makes the connection's server object
// (object) through the factory, a call invokes a member of it; a failure is answered as an error.
// Raises EWireFormatError for a payload that is no message or a message a client may not send,
// which ends the connection. The listener sends what it returns; the fuzz target reads it.
std::string AnswerFrame(std::string_view payload, plat::Variant& object, const ServerObjectFactory& factory,
                        ServerLog& log, std::uint64_t connectionId, std::uint32_t maxFrameSize);

class WireServer {
  public:
    WireServer(WireServerOptions options, ServerObjectFactory factory, ServerLog& log);
    ~WireServer();
    WireServer(const WireServer&) = delete;
    WireServer& operator=(const WireServer&) = delete;

    // Binds and listens; returns the port (the one chosen by the system when the option is 0).
    int Listen();
    // Serves until Stop; then closes every connection and waits for their threads.
    void Run();
    // Asks Run to end; safe from any thread and from a signal handler.
    void Stop();
    int ActiveConnections() const { return active_.load(); }

  private:
    struct Connection;
    void Serve(const std::shared_ptr<Connection>& connection);
    bool Answer(Connection& connection, const std::string& payload);
    void ReapFinished();

    WireServerOptions options_;
    ServerObjectFactory factory_;
    ServerLog& log_;
    Socket listener_;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::atomic<int> active_{0};
    std::mutex mutex_;
    std::list<std::shared_ptr<Connection>> connections_;
    std::atomic<std::uint64_t> nextId_{1};
};

}  // namespace suite
