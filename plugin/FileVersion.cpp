// The plug-in library's version resource: the file version of the edition it is built as, read by
// the suite's tools from the file (plat::GetFileVersion).
#include <array>
#include <string_view>

#include "platform/BuildEdition.h"
#include "platform/FileVersion.h"

namespace {

constexpr std::string_view EditionFileVersion(TBuildEdition edition) {
    switch (edition) {
        case beClassic:
            return "7.0.7.1";
        case beTraditional:
            return "7.2.10";
        case beCurrent:
            break;
    }
    return "9.0";
}

using TVersionResource = std::array<char, 32>;

constexpr TVersionResource VersionResource(std::string_view version) {
    TVersionResource resource{};
    std::size_t i = 0;
    for (char c : plat::kVersionPrefix)
        resource[i++] = c;
    for (char c : version)
        resource[i++] = c;
    return resource;
}

[[gnu::section(".krv_version"), gnu::used]] constexpr TVersionResource kVersionResource =
    VersionResource(EditionFileVersion(kBuildEdition));

}  // namespace
