// What the main job's tests share: a command run with a shell, and a temporary folder.
#pragma once

#include <filesystem>
#include <string>

namespace mainjobtest {

struct Output {
    int Status = -1;   // the exit status; -1 when the command did not exit normally
    std::string Text;  // standard output and standard error
};

// Runs a command with the shell and returns its exit status and what it wrote.
Output RunCommand(const std::string& command);

// A new empty folder under /tmp, removed with everything in it when the object goes.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace mainjobtest
