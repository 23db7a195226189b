// The web report site of the suite: an HTTP server on the loopback address that answers the report
// page "/Server/ReportView.aspx" (ReportView.h) from the reports folder of a data folder, and an
// error page for anything else (404 for another path, 405 for a method other than GET or HEAD).
// A client that sends its request slower than the read time-out allows is dropped, so a stalled
// client holds one connection for a bounded time and never the site.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace suite {

// The port of a demo machine's site (the catalogue row CMSMA of the demo data names it).
inline constexpr int kDefaultReportSitePort = 8080;

struct ReportSiteOptions {
    std::chrono::milliseconds ReadTimeout{5000};  // for each read of a request
    std::chrono::milliseconds WriteTimeout{5000};
};

class ReportSite {
  public:
    // Listens at once on 127.0.0.1 (port 0: the system chooses); raises EOSError when it cannot.
    explicit ReportSite(std::filesystem::path dataFolder, int port = 0,
                        const ReportSiteOptions& options = {});
    ~ReportSite();
    ReportSite(const ReportSite&) = delete;
    ReportSite& operator=(const ReportSite&) = delete;

    int Port() const { return port_; }
    // The site's address for the catalogue: "http://127.0.0.1:<port>".
    std::string Url() const;
    // Stops listening and ends the connections (also done on destruction).
    void Stop();

  private:
    std::filesystem::path dataFolder_;
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::atomic<bool> listenEnded_{false};
    std::thread thread_;
};

}  // namespace suite
