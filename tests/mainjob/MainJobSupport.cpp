/*
 * Runs shell commands through popen, returning merged output and exit status, and makes a mkdtemp
 * folder whose destructor deletes it recursively, ignoring errors.
 */
#include "MainJobSupport.h"

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <stdexcept>

namespace mainjobtest {

Output RunCommand(const std::string& command) {
    Output out;
    // 2>&1 sends standard error down the same pipe, so Text holds both streams.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.Text.append(buffer, n);
    const int status = pclose(pipe);
    out.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

TempFolder::TempFolder() {
    char pattern[] = "/tmp/gltb-mainjob-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

}  // namespace mainjobtest
