// The client side of the application-server connection: one TCP connection, one server object
// opened on it, calls answered in order. Every wait is bounded: a server that stops or goes silent
// mid-call makes the call fail with a clear EWireError within the call time-out, and the
// connection is then closed (a later call reports that it is closed).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Dispatch.h"
#include "ui/WireSocket.h"

namespace ui::wire {

struct WireClientOptions {
    int ConnectTimeoutMs = 10 * 1000;
    int CallTimeoutMs = 60 * 1000;  // from sending a request to its complete answer
    std::uint32_t MaxFrameSize = kDefaultMaxFrameSize;
};

class WireClient {
  public:
    WireClient(const std::string& host, int port, WireClientOptions options = {});
    WireClient(const WireClient&) = delete;
    WireClient& operator=(const WireClient&) = delete;

    // Asks the server to create the server object of a class; raises EOleException with the
    // server's message when it refuses.
    void Open(const std::string& progID);
    // Calls a member of the server object; by-reference changes come back into args. The callee's
    // exception is raised here as EOleException with its message.
    plat::Variant Call(const std::string& member, plat::DispatchKind kind, std::vector<plat::Variant>& args);

    bool Connected() const;
    void Close();
    const std::string& ServerClass() const { return progID_; }

    // A dispatch object whose members are the server object's members (what the socket
    // connection hands out as its application server).
    static plat::DispatchPtr RemoteObject(std::shared_ptr<WireClient> client);

  private:
    Message Exchange(Message request);
    // What a failed exchange means to the caller.
    std::string Reason(const std::string& failure) const;

    std::string host_;
    int port_;
    WireClientOptions options_;
    mutable std::mutex mutex_;
    Socket sock_;
    std::int64_t seq_ = 0;
    std::string progID_;
};

}  // namespace ui::wire
