// Helpers shared by the machine's source files (not part of the platform's interface).
#pragma once

#include <ctime>
#include <filesystem>
#include <string_view>

#include "platform/Variant.h"

namespace plat::detail {

// A host time as a local TDateTime (days since 1899-12-30, the fraction the time of day).
TDateTime LocalDateTime(std::time_t seconds, long nanoseconds);
// The machine root named by the environment (KRV_MACHINE_ROOT, else $HOME/.krv-machine).
std::filesystem::path EnvironmentMachineRoot();
// Compares two names with ASCII letters folded to one case.
bool SameNameNoCase(std::string_view a, std::string_view b);

}  // namespace plat::detail
