// A tiny HTTP/1.1 server on 127.0.0.1 for tests of the suite's network libraries. It listens on a
// port the system chooses (known as soon as the constructor returns, so a client may connect at
// once), answers each request with what the handler returns and records every request. One
// connection at a time, one request per connection ("Connection: close").
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct HttpRequest {
    std::string Method;
    std::string Target;                          // the path and query as sent
    std::map<std::string, std::string> Headers;  // names in lower case
    std::string Body;
};

struct HttpResponse {
    int Status = 200;
    std::string Body;
    std::string ContentType = "application/octet-stream";
};

class LoopbackHttpServer {
  public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    explicit LoopbackHttpServer(Handler handler);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:<port>" + path.
    std::string Url(const std::string& path) const;
    // The requests answered so far.
    std::vector<HttpRequest> Requests() const;

  private:
    void Run();
    void Serve(int connection);

    Handler handler_;
    int listener_ = -1;
    int wakePipe_[2] = {-1, -1};
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<HttpRequest> requests_;
    std::thread thread_;
};

// A port on 127.0.0.1 that nothing listens on (bound, then closed): connecting to it is refused.
int UnusedLoopbackPort();

}  // namespace testsupport
