// krv-appserverd: the application server program. It listens on TCP and serves the class
// "DavaviVadovizI.dmReportCounter" to the socket connections of the clients, one server object
// per connection.
//
//   krv-appserverd [--address A] [--port N] [--data FOLDER] [--log FILE]
//                  [--max-frame BYTES] [--idle-timeout MS] [--frame-timeout MS] [--max-connections N]
//                  [--worker on|off] [--worker-interval MS] [--job-timeout MS]
//
// The port defaults to the server profile's [Server Information] ServerPort (CorvaneS.ini in the
// registry's ServerPath), else 211; port 0 lets the system choose. Once listening, the program
// writes "LISTENING <port>" on a line of its own to standard output. SIGTERM or SIGINT stop it:
// open connections are closed, their threads joined, and the program exits with status 0.
//
// With "--worker on" the program also runs the job worker (JobWorker.h) on a thread of its own: it
// looks for due jobs every --worker-interval milliseconds (default 1000) and runs each program
// package in a child process, krv-jobrun beside this program, killed after --job-timeout
// milliseconds (default 0: no limit). On a stop signal the worker finishes the run it is in first.
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/Exceptions.h"
#include "platform/IniFiles.h"
#include "platform/Registry.h"
#include "platform/SysUtils.h"
#include "suite/appserver/JobWorker.h"
#include "suite/appserver/ReportCounter.h"
#include "suite/common/DataPath.h"
#include "suite/common/StopSignals.h"
#include "suite/wire/WireServer.h"

namespace {

struct Options {
    suite::WireServerOptions server;
    std::optional<int> port;
    std::filesystem::path data;
    std::optional<std::filesystem::path> log;
    bool worker = false;
    int workerIntervalMs = 1000;
    int jobTimeoutMs = 0;
};

// The job worker on a thread of its own, stopped and joined when it goes out of scope.
class WorkerThread {
  public:
    WorkerThread(suite::JobWorkerOptions options, suite::ServerLog& log, int intervalMs)
        : worker_(std::move(options), &log), intervalMs_(intervalMs) {}
    ~WorkerThread() {
        worker_.Stop();
        if (thread_.joinable()) thread_.join();
    }
    void Start() {
        thread_ = std::thread([this] { worker_.Run(std::chrono::milliseconds(intervalMs_)); });
    }

  private:
    suite::JobWorker worker_;
    int intervalMs_;
    std::thread thread_;
};

// krv-jobrun, in the folder of this program.
std::filesystem::path JobRunProgram() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (ec ? std::filesystem::path() : self.parent_path()) / "krv-jobrun";
}

// The port of the server profile, or 211.
int ProfilePort() {
    plat::TRegistry reg(plat::HKEY_LOCAL_MACHINE);
    if (!reg.OpenKeyReadOnly("\\Software\\KRV\\Corvane")) return 211;
    const std::string serverPath = plat::Trim(reg.ReadString("ServerPath"));
    if (serverPath.empty()) return 211;
    plat::TIniFile ini(plat::IncludeTrailingBackslash(serverPath) + "CorvaneS.ini");
    return ini.ReadInteger("Server Information", "ServerPort", 211);
}

int IntArgument(const char* name, const char* text) {
    int value = 0;
    if (!plat::TryStrToInt(text, value) || value < 0) {
        std::fprintf(stderr, "krv-appserverd: %s needs a number, not '%s'\n", name, text);
        std::exit(2);
    }
    return value;
}

Options ParseOptions(int argc, char** argv) {
    Options o;
    o.server.Address = "0.0.0.0";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "krv-appserverd: unknown or incomplete option '%s'\n", arg.c_str());
            std::exit(2);
        }
        const char* value = argv[++i];
        if (arg == "--address")
            o.server.Address = value;
        else if (arg == "--port")
            o.port = IntArgument("--port", value);
        else if (arg == "--data")
            o.data = value;
        else if (arg == "--log")
            o.log = value;
        else if (arg == "--max-frame")
            o.server.MaxFrameSize = static_cast<std::uint32_t>(IntArgument("--max-frame", value));
        else if (arg == "--idle-timeout")
            o.server.IdleTimeoutMs = IntArgument("--idle-timeout", value);
        else if (arg == "--frame-timeout")
            o.server.FrameTimeoutMs = IntArgument("--frame-timeout", value);
        else if (arg == "--max-connections")
            o.server.MaxConnections = IntArgument("--max-connections", value);
        else if (arg == "--worker" && (std::strcmp(value, "on") == 0 || std::strcmp(value, "off") == 0))
            o.worker = std::strcmp(value, "on") == 0;
        else if (arg == "--worker-interval")
            o.workerIntervalMs = std::max(1, IntArgument("--worker-interval", value));
        else if (arg == "--job-timeout")
            o.jobTimeoutMs = IntArgument("--job-timeout", value);
        else {
            std::fprintf(stderr, "krv-appserverd: unknown option '%s'\n", arg.c_str());
            std::exit(2);
        }
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    Options options = ParseOptions(argc, argv);

    // SIGTERM and SIGINT are taken by a thread of their own, which asks the server to stop.
    const sigset_t stopSignals = suite::BlockStopSignals();

    suite::ServerLog log(options.log, true);
    try {
        options.server.Port = options.port ? *options.port : ProfilePort();
        const std::filesystem::path data = options.data.empty() ? suite::DataFolder() : options.data;
        log.Info("Data folder " + data.string());
        suite::WireServer server(
            options.server,
            [&](const std::string& progID) -> plat::DispatchPtr {
                if (!plat::SameText(progID, suite::kReportCounterProgID)) return nullptr;
                return std::make_shared<suite::ReportCounter>(data, &log);
            },
            log);
        std::unique_ptr<WorkerThread> worker;
        if (options.worker) {
            suite::JobWorkerOptions wo;
            wo.DataFolder = data;
            wo.Host = suite::PackageHost::ChildProcess;
            wo.Child.Program = JobRunProgram();
            wo.Child.TimeoutMs = options.jobTimeoutMs;
            worker = std::make_unique<WorkerThread>(wo, log, options.workerIntervalMs);
            log.Info("Job worker on");
        }
        const int port = server.Listen();
        std::printf("LISTENING %d\n", port);
        std::fflush(stdout);
        if (worker) worker->Start();

        std::thread signals([&] {
            const int signal = suite::WaitForStopSignal(stopSignals);
            if (signal != 0) log.Info(std::string("Signal ") + strsignal(signal) + " received");
            server.Stop();
        });
        server.Run();
        // Run also ends on its own after a fatal error; wake the signal thread in that case.
        pthread_kill(signals.native_handle(), SIGTERM);
        signals.join();
        worker.reset();
        return 0;
    } catch (const std::exception& e) {
        log.Error("krv-appserverd: " + plat::ExceptionMessage(e));
        return 1;
    }
}
