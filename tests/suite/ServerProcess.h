// A server program of the suite (the application server unless named) run as a child process of a test:
// started with its own machine root, waited for until it reports the port it listens on, stopped with a
// signal. Every wait is bounded and ends on the event itself (output on a pipe, the process's exit through a
// pidfd).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace suitetest {

class ServerProcess {
  public:
    // Starts the program (krv-appserverd, krv-reportsite, ...) with the arguments and
    // KRV_MACHINE_ROOT = machineRoot, and waits until it reports "LISTENING <port>" (at most
    // timeoutMs); raises std::runtime_error otherwise.
    ServerProcess(const std::filesystem::path& machineRoot, std::vector<std::string> args,
                  int timeoutMs = 20000, const std::string& programName = "krv-appserverd");
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int Port() const { return port_; }
    pid_t Pid() const { return pid_; }
    // Sends a signal; then, for SIGTERM and SIGKILL, waits for the exit (at most timeoutMs) and
    // returns the exit status as waitpid reports it (-1 when it did not end in time).
    int Signal(int signal, int timeoutMs = 20000);
    // Whether the process still runs.
    bool Running();

  private:
    int WaitExit(int timeoutMs);

    pid_t pid_ = -1;
    int pidfd_ = -1;
    int output_ = -1;
    int port_ = 0;
    bool reaped_ = false;
};

}  // namespace suitetest
