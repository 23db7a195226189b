// The log of a server: time-stamped lines to a file and/or standard error, safe to write from
// several threads. A log that cannot be written reports that on standard error instead of losing
// the line.
#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

class ServerLog {
  public:
    enum class Level { Info, Warning, Error };

    ServerLog() = default;  // standard error only
    ServerLog(std::optional<std::filesystem::path> file, bool toStderr);

    void Write(Level level, std::string_view text);
    void Info(std::string_view text) { Write(Level::Info, text); }
    void Warning(std::string_view text) { Write(Level::Warning, text); }
    void Error(std::string_view text) { Write(Level::Error, text); }

    // The lines written so far by this process (the last ones only), for tests and status pages.
    std::vector<std::string> RecentLines() const;

  private:
    std::optional<std::filesystem::path> file_;
    bool toStderr_ = true;
    mutable std::mutex mutex_;
    std::vector<std::string> recent_;
};

}  // namespace suite
