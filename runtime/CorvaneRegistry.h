// The suite's registry key, where every installation records its folder.
#pragma once

#include <string>

// Under HKEY_LOCAL_MACHINE, opened read-only.
inline constexpr const char* kCorvaneRegistryKey = "Software\\KRV\\Corvane";

// The install folder as stored: the value ClientPath, or ServerPath when that is empty; empty when
// neither is set or the key cannot be read.
std::string ReadInstallFolder();
