// Raw HTTP requests for tests of the suite's web servers: the request bytes go out exactly as
// written (no client library tidies a hostile address), and every wait is bounded.
#pragma once

#include <string>

namespace suitetest {

struct RawAnswer {
    int Status = 0;  // 0: no status line came
    std::string Body;
};

// Sends "GET <target> HTTP/1.1" with Connection: close to 127.0.0.1:port and reads the answer
// until the server closes (at most timeoutMs).
RawAnswer RawGet(int port, const std::string& target, int timeoutMs = 5000);

// A connection to 127.0.0.1:port; -1 when it cannot be made.
int ConnectLoopback(int port);
// Waits until the peer closes the connection (true) or timeoutMs pass (false); data is read and
// dropped.
bool WaitClosed(int fd, int timeoutMs);

}  // namespace suitetest
