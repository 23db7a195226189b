// The portal web service of the suite: a small HTTP service that answers the web-service call
// "PORTAL.getAllUser" (an HTTP POST whose body is the request, as the web-service library sends
// it) from the users of the data folder's company databases (PortalUsers.h). It listens on one
// address (127.0.0.1 unless told otherwise) and port, serves one connection at a time on a thread
// of its own, and can be told to misbehave as a portal does: refuse every call, answer an empty
// text or a text that is no XML, or take the call and never answer.
#pragma once

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace suite {

enum class PortalBehaviour {
    Answer,     // answers from the users of the data folder
    Refuse,     // answers a Status with the refusal code and description
    Empty,      // answers an empty text
    Malformed,  // answers a text that is not XML
    Silent,     // reads the call and never answers (until the caller leaves or the service stops)
};

class PortalService {
  public:
    // Listens at once (port 0: the system chooses); raises EOSError when it cannot.
    PortalService(std::filesystem::path dataFolder, int port = 0, const std::string& address = "127.0.0.1");
    ~PortalService();
    PortalService(const PortalService&) = delete;
    PortalService& operator=(const PortalService&) = delete;

    int Port() const { return port_; }
    // The service's address for the "Portal WS" setting: "http://<address>:<port>/portal".
    std::string Url() const;

    void SetBehaviour(PortalBehaviour behaviour);
    // The code and description answered while refusing (default "9", "The portal is closed").
    void SetRefusal(const std::string& code, const std::string& description);
    // The calls answered or taken so far.
    int Calls() const { return calls_; }
    // The body of the last call.
    std::string LastRequest() const;

  private:
    void Run();
    void Serve(int connection);
    // Waits until the connection has data (true) or the service stops or the caller is silent too
    // long (false).
    bool WaitReadable(int connection, int milliseconds) const;

    std::filesystem::path dataFolder_;
    std::string address_;
    int listener_ = -1;
    int wakePipe_[2] = {-1, -1};
    int port_ = 0;
    mutable std::mutex mutex_;
    PortalBehaviour behaviour_ = PortalBehaviour::Answer;
    std::string refusalCode_ = "9", refusalDescription_ = "The portal is closed";
    std::string lastRequest_;
    std::atomic<int> calls_{0};
    std::thread thread_;
};

}  // namespace suite
