// Whether the window's module is a library. The platform's libraries end in ".dll"; on this machine
// the plug-in's own file ends in ".so" and counts as the library it is. A module that is neither is
// a stand-alone executable build.
#pragma once

#include <string>

#include "platform/SysUtils.h"

inline bool IsLibraryModule(const std::string& path) {
    auto endsWith = [&](const char* tail) {
        const std::string t(tail);
        return path.size() >= t.size() && plat::SameText(path.substr(path.size() - t.size()), t);
    };
    return endsWith(".dll") || endsWith(".so");
}
