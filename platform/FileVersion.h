// The file version of a module, as the platform's version resource gives it. A library carries its
// version resource in the section named by kVersionSection: the text "FileVersion=" followed by the
// version and a zero byte.
#pragma once

#include <string>
#include <string_view>

namespace plat {

inline constexpr const char* kVersionSection = ".krv_version";
inline constexpr std::string_view kVersionPrefix = "FileVersion=";

// The file version of a library file (a Windows path), e.g. "9.0"; empty when the file cannot be
// read, is not a library or carries no version resource.
std::string GetFileVersion(std::string_view windowsFileName);

}  // namespace plat
