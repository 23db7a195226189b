/*
 * Starts a suite server binary with posix_spawn, with its standard output on a pipe and its exit
 * watched through a pidfd. The constructor reads that output until a complete "LISTENING <port>"
 * line appears or the time-out passes; on a time-out it kills the child and throws. Signal,
 * WaitExit and Running share reaped_, so the child is reaped once and later calls return -1 or
 * false instead of waiting on a pid that is already reaped. The destructor kills a child that has
 * not been reaped and closes both descriptors.
 */
#include "ServerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

#include "SuiteFixture.h"

extern char** environ;

namespace suitetest {

namespace {

long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

ServerProcess::ServerProcess(const std::filesystem::path& machineRoot, std::vector<std::string> args,
                             int timeoutMs, const std::string& programName) {
    int pipeFds[2];
    // Both pipe ends are close-on-exec. The dup2 onto stdout in the child makes a copy without
    // that flag, so only stdout reaches the server.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);

    const std::string program = (SuiteBinDir() / programName).string();
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> argvPtrs;
    for (auto& a : argv)
        argvPtrs.push_back(a.data());
    argvPtrs.push_back(nullptr);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "KRV_MACHINE_ROOT=", 17) != 0) env.emplace_back(*e);
    env.push_back("KRV_MACHINE_ROOT=" + machineRoot.string());
    std::vector<char*> envPtrs;
    for (auto& e : env)
        envPtrs.push_back(e.data());
    envPtrs.push_back(nullptr);

    const int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argvPtrs.data(), envPtrs.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    output_ = pipeFds[0];
    if (rc != 0) throw std::runtime_error("cannot start " + program + ": " + std::strerror(rc));
    // If the pidfd cannot be opened this stays -1, and WaitExit then waits in waitpid without a
    // time bound.
    pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));

    // Read the output until the line "LISTENING <port>".
    std::string text;
    const long long deadline = NowMs() + timeoutMs;
    while (port_ == 0) {
        pollfd p{output_, POLLIN, 0};
        const long long left = deadline - NowMs();
        if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) break;
        char buf[256];
        const ssize_t n = ::read(output_, buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, static_cast<size_t>(n));
        const size_t at = text.find("LISTENING ");
        // Requiring the newline keeps a partly read number from being parsed: "LISTENING 80" of a
        // line that goes on "80" must wait for the rest, "8080".
        if (at != std::string::npos && text.find('\n', at) != std::string::npos)
            port_ = std::stoi(text.substr(at + 10));
    }
    if (port_ == 0) {
        Signal(SIGKILL, 5000);
        throw std::runtime_error("the server did not report a port; output: " + text);
    }
}

ServerProcess::~ServerProcess() {
    if (!reaped_ && pid_ > 0) Signal(SIGKILL, 5000);
    if (pidfd_ >= 0) ::close(pidfd_);
    if (output_ >= 0) ::close(output_);
}

int ServerProcess::WaitExit(int timeoutMs) {
    if (reaped_) return -1;
    if (pidfd_ >= 0) {
        pollfd p{pidfd_, POLLIN, 0};
        // The pidfd becomes readable once the process has exited, so the waitpid below returns at
        // once.
        if (poll(&p, 1, timeoutMs) <= 0) return -1;
    }
    int status = 0;
    if (waitpid(pid_, &status, 0) != pid_) return -1;
    reaped_ = true;
    return status;
}

int ServerProcess::Signal(int signal, int timeoutMs) {
    if (reaped_) return -1;
    ::kill(pid_, signal);
    // Any other signal except SIGSTOP returns 0 right after it is sent.
    if (signal == SIGTERM || signal == SIGKILL) return WaitExit(timeoutMs);
    if (signal == SIGSTOP) {
        // kill returns before every thread of the server has stopped; a test that needs a silent
        // server waits until the kernel reports it stopped (SIGSTOP cannot be caught or ignored).
        int status = 0;
        // WUNTRACED waits until the stop is reported. If the process exited instead, that wait has
        // reaped it.
        if (waitpid(pid_, &status, WUNTRACED) == pid_ && !WIFSTOPPED(status)) reaped_ = true;
    }
    return 0;
}

bool ServerProcess::Running() {
    if (reaped_) return false;
    int status = 0;
    const pid_t r = waitpid(pid_, &status, WNOHANG);
    // A pid result means the process has exited and is reaped now. Both that and an error report
    // the process as not running.
    if (r == pid_) reaped_ = true;
    return r == 0;
}

}  // namespace suitetest
