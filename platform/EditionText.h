// Program texts that differ by edition: the Traditional edition's program texts are Traditional
// Chinese in Big5, the other editions' Simplified Chinese in GB2312.
//
//     EditionText("确定"_pt, "確定"_pt)
#pragma once

#include <string>

#include "platform/BuildEdition.h"
#include "platform/ProgramText.h"

inline const std::string& EditionText(const std::string& simplified, const std::string& traditional) {
    return kBuildEdition == beTraditional ? traditional : simplified;
}
