// Built-in texts of the controls that differ by edition: Traditional Chinese in Big5 for the
// Traditional edition, Simplified Chinese in GB2312 for the others.
//
//     ControlText("止"_pt, "迄"_pt)
#pragma once

#include <string>

#include "platform/BuildEdition.h"
#include "platform/ProgramText.h"

inline const std::string& ControlText(const std::string& simplified, const std::string& traditional) {
    return kBuildEdition == beTraditional ? traditional : simplified;
}
