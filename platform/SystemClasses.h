// The automation classes the system itself provides (no registry entry names a library for them).
#pragma once

#include <string_view>

#include "platform/Variant.h"

namespace plat {

// A new object of one of the system's own classes, or nullptr when the ProgID is none of them.
DispatchPtr CreateSystemObject(std::string_view progID);

}  // namespace plat
