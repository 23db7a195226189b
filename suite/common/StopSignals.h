// The stop signals of the suite's server programs. SIGTERM and SIGINT are blocked in every thread,
// so that the thread that waits for them takes them, and SIGPIPE is ignored (a client that goes
// away is a failed write, not the end of the program). Block them before any thread starts.
#pragma once

#include <pthread.h>
#include <signal.h>

namespace suite {

inline sigset_t BlockStopSignals() {
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);
    return stopSignals;
}

// Waits until one of the blocked stop signals arrives; its number.
inline int WaitForStopSignal(const sigset_t& stopSignals) {
    int received = 0;
    sigwait(&stopSignals, &received);
    return received;
}

}  // namespace suite
