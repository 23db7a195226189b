// The server log.
#include "suite/common/ServerLog.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>

namespace suite {

namespace {

// Cap on the in-memory copy of lines kept for RecentLines.
constexpr size_t kRecentLines = 200;

std::string Stamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    // localtime_r fills the caller's own tm, which matters because Stamp runs before the lock and
    // several threads may call it at once.
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    // Milliseconds since the epoch modulo 1000: 12345678901 ms gives 901, printed as ".901".
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    char out[48];
    std::snprintf(out, sizeof out, "%s.%03d", buf, static_cast<int>(ms));
    return out;
}

const char* LevelName(ServerLog::Level level) {
    switch (level) {
        case ServerLog::Level::Info:
            return "INFO";
        case ServerLog::Level::Warning:
            return "WARN";
        case ServerLog::Level::Error:
            return "ERROR";
    }
    return "?";
}

}  // namespace

ServerLog::ServerLog(std::optional<std::filesystem::path> file, bool toStderr)
    : file_(std::move(file)), toStderr_(toStderr) {}

void ServerLog::Write(Level level, std::string_view text) {
    // The line is built before the lock is taken, so its stamp is the time of the call, and lines
    // from racing threads can land slightly out of time order.
    const std::string line = Stamp() + " " + LevelName(level) + " " + std::string(text);
    std::lock_guard lock(mutex_);
    bool written = false;
    if (file_) {
        // The file is opened in append mode for every line, so a log file that was removed is
        // created again on the next write.
        std::ofstream out(*file_, std::ios::app | std::ios::binary);
        out << line << '\n';
        out.flush();
        written = static_cast<bool>(out);
        if (!written)
            std::fprintf(stderr, "%s ERROR cannot write the log file %s\n", Stamp().c_str(), file_->c_str());
    }
    if (toStderr_ || !written) std::fprintf(stderr, "%s\n", line.c_str());
    recent_.push_back(line);
    // Dropping the oldest line from the front keeps only the newest kRecentLines lines.
    if (recent_.size() > kRecentLines) recent_.erase(recent_.begin());
}

std::vector<std::string> ServerLog::RecentLines() const {
    std::lock_guard lock(mutex_);
    return recent_;
}

}  // namespace suite
