#include "suite/reportsite/ReportSite.h"

#include <httplib.h>

#include <cerrno>
#include <chrono>

#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "suite/common/ReportFolder.h"
#include "suite/reportsite/ReportView.h"

namespace suite {

namespace {

constexpr const char* kLoopback = "127.0.0.1";

void Answer(httplib::Response& res, const ReportPage& page) {
    res.status = page.Status;
    res.set_header("Cache-Control", "no-store");
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_content(page.Body, page.ContentType.c_str());
}

}  // namespace

ReportSite::ReportSite(std::filesystem::path dataFolder, int port, const ReportSiteOptions& options)
    : dataFolder_(std::move(dataFolder)), server_(std::make_unique<httplib::Server>()) {
    server_->set_read_timeout(options.ReadTimeout);
    server_->set_write_timeout(options.WriteTimeout);
    server_->set_keep_alive_timeout(
        std::chrono::duration_cast<std::chrono::seconds>(options.ReadTimeout).count() + 1);
    server_->set_payload_max_length(64 * 1024);
    // Every request is answered here, so that the path is matched without regard to case (as the
    // site's pages are) and every refusal carries a page.
    server_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        const std::string path = req.path;
        if (!plat::SameText(path, kReportViewPath)) {
            Answer(res, ErrorPage(404, "Page not found", "The site has no page " + path + "."));
        } else if (req.method != "GET" && req.method != "HEAD") {
            Answer(res, ErrorPage(405, "Method not allowed", "The report page answers GET requests only."));
            res.set_header("Allow", "GET, HEAD");
        } else {
            const std::size_t question = req.target.find('?');
            const std::string_view raw = question == std::string::npos
                                             ? std::string_view()
                                             : std::string_view(req.target).substr(question + 1);
            Answer(res, AnswerReportView(ReportsFolder(dataFolder_), raw));
        }
        return httplib::Server::HandlerResponse::Handled;
    });
    // Refusals of the HTTP layer itself (a request line too long, a malformed request) get a page too.
    server_->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return;
        Answer(res, ErrorPage(res.status, "Request refused", "The site cannot answer this request."));
    });
    if (port == 0) {
        port_ = server_->bind_to_any_port(kLoopback);
        if (port_ <= 0) throw plat::EOSError("The report site cannot listen on 127.0.0.1", errno);
    } else {
        if (!server_->bind_to_port(kLoopback, port))
            throw plat::EOSError("The report site cannot listen on 127.0.0.1:" + std::to_string(port), errno);
        port_ = port;
    }
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        listenEnded_ = true;
    });
    // The server only takes a stop once it runs: wait for that, so that a site stopped at once
    // (or destroyed) does not leave its listening thread behind.
    while (!server_->is_running() && !listenEnded_)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ReportSite::~ReportSite() {
    Stop();
}

std::string ReportSite::Url() const {
    return std::string("http://") + kLoopback + ":" + std::to_string(port_);
}

void ReportSite::Stop() {
    if (!thread_.joinable()) return;
    server_->stop();
    thread_.join();
}

}  // namespace suite
