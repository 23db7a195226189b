// The worker in the application server program: a server killed in the middle of a run leaves the
// run claimed and unfinished (its package run ends with it); the next start runs it again, once.
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "JobFixture.h"
#include "ServerProcess.h"
#include "platform/Machine.h"

namespace jobtest {
namespace {

namespace fs = std::filesystem;

// Waits until the file exists (at most timeoutMs), woken by the folder's changes.
bool WaitForFile(const fs::path& file, int timeoutMs) {
    const int fd = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (fd < 0) return false;
    inotify_add_watch(fd, file.parent_path().c_str(), IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    bool found = fs::exists(file);
    while (!found) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) > 0) {
            char buffer[4096];
            while (read(fd, buffer, sizeof buffer) > 0) {
            }
        }
        found = fs::exists(file);
    }
    close(fd);
    return found;
}

using JobServerTest = JobTest;

TEST_F(JobServerTest, ServerKilledDuringARunRunsItAgainOnItsNextStart) {
    SetClock(At(2020, 1, 1, 0, 0));  // due long ago by the server's own clock
    JobOrder order;
    order.Command = "hang";
    const std::string id = Submit(order);
    machine_.WriteFile("C:\\KRV\\hang", "");
    const fs::path calls = machine_.MakeFolder("C:\\KRV\\PackageCalls");
    const std::vector<std::string> args = {
        "--port", "0", "--data", Data().string(), "--worker", "on", "--worker-interval", "20"};
    {
        suitetest::ServerProcess server(machine_.Root(), args);
        ASSERT_TRUE(WaitForFile(calls / "call-1.bin", 20000));
        server.Signal(SIGKILL);
    }
    auto runs = Runs(id);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].State, "R");
    EXPECT_EQ(Job(id).Status, "R");

    fs::remove(machine_.Root() / "drive_c" / "KRV" / "hang");
    {
        suitetest::ServerProcess server(machine_.Root(), args);
        ASSERT_TRUE(WaitForFile(calls / "call-2.bin", 20000));
        // A stop lets the run in progress finish.
        EXPECT_EQ(server.Signal(SIGTERM), 0);
    }
    runs = Runs(id);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].State, "F");
    EXPECT_EQ(runs[0].Attempts, 2);
    EXPECT_EQ(Job(id).Status, "F");
    EXPECT_EQ(Calls().size(), 2u);
    EXPECT_EQ(runs_->ReportFiles(id).size(), 2u);
}

}  // namespace
}  // namespace jobtest
