// The shell: ShellExecute requests (verb, file, parameters, show state) are recorded on the machine
// where tests read them and, when the host has a desktop opener and a display, handed to it.
#pragma once

#include <cstdint>
#include <string_view>

namespace plat {

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOW = 5;

// Returns a value above 32 on success; 2 (file not found) when the file is a machine path that
// does not exist, 31 (no association) for an empty file.
std::intptr_t ShellExecute(std::uintptr_t window, std::string_view verb, std::string_view file,
                           std::string_view parameters, std::string_view directory, int showCmd);

// Hands a machine path or an address (http:, mailto:, ...) to the host's desktop opener, without
// waiting for it: only on the machine of the environment (never on a machine a test built) and
// only when there is a display. Returns whether it was handed over.
bool OpenOnDesktop(std::string_view file);

}  // namespace plat
