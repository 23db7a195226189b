// Helpers shared by the machine's source files (not part of the platform's interface).
#pragma once

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Variant.h"

namespace plat::detail {

// A host time as a local TDateTime (days since 1899-12-30, the fraction the time of day).
TDateTime LocalDateTime(std::time_t seconds, long nanoseconds);
// The machine root named by the environment (KRV_MACHINE_ROOT, else $HOME/.krv-machine).
std::filesystem::path EnvironmentMachineRoot();
// Compares two names in a code page (0: the machine's ANSI code page) with single-byte ASCII letters
// folded to one case; both bytes of a double-byte character are compared as they are, so 81 41 and
// 81 61 are two names in code page 936. Host file names are compared in UTF-8 (65001).
bool SameNameNoCase(std::string_view a, std::string_view b, unsigned codePage);
// The position of the single-byte character c in s, never the second byte of a double-byte
// character of the code page (0: the machine's ANSI code page); npos when s has none.
std::size_t FindSingleByte(std::string_view s, char c, unsigned codePage);
// The text of a file in a code page: a UTF-16 (FF FE or FE FF) or UTF-8 (EF BB BF) byte-order mark
// says how the file is written and the text is converted from it; without one the bytes are the
// text as they are.
std::string DecodeFileText(std::string_view raw, unsigned codePage);

}  // namespace plat::detail
