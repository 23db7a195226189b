// Servers of a benchmark's own on loopback TCP, in threads of the benchmark's process: the
// application server (the wire server with a report-counter object per connection) and a plain
// echo that sends every frame back as it came, the floor of a round trip.
#pragma once

#include <sys/socket.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "suite/appserver/ReportCounter.h"
#include "suite/wire/WireServer.h"
#include "ui/WireCodec.h"
#include "ui/WireSocket.h"

namespace benchsupport {

// The application server on a port the system chooses, serving the data folder.
struct LoopbackAppServer {
    suite::ServerLog log{std::nullopt, false};
    std::unique_ptr<suite::WireServer> server;
    std::thread thread;
    int port = 0;
    explicit LoopbackAppServer(const std::filesystem::path& data) {
        suite::WireServerOptions options;
        options.Port = 0;
        server = std::make_unique<suite::WireServer>(
            options, [data](const std::string&) { return std::make_shared<suite::ReportCounter>(data); },
            log);
        port = server->Listen();
        thread = std::thread([this] { server->Run(); });
    }
    ~LoopbackAppServer() {
        server->Stop();
        thread.join();
    }
};

// A plain echo for one connection: reads a frame and sends the same bytes back, until the client
// closes (or nothing arrives for ten seconds).
struct LoopbackEcho {
    ui::wire::Socket listener = ui::wire::Socket::Listen("127.0.0.1", 0);
    std::thread thread;
    int port = listener.LocalPort();
    LoopbackEcho() {
        thread = std::thread([this] {
            if (!listener.WaitReadable(10000)) return;
            ui::wire::Socket peer(::accept(listener.Fd(), nullptr, nullptr));
            std::string payload;
            try {
                while (peer.ReadFrame(payload, ui::wire::kDefaultMaxFrameSize, 10000, 10000))
                    peer.SendAll(ui::wire::Frame(payload), 10000);
            } catch (const ui::wire::EWireError&) {
            }
        });
    }
    ~LoopbackEcho() { thread.join(); }
};

}  // namespace benchsupport
