// Key names of the host's scripts: "F2", "Enter", "Esc", "Ctrl+Tab", "Shift+Tab", "Alt+S", ...
#pragma once

#include <optional>
#include <string_view>

#include "ui/Controls.h"
#include "ui/Windows.h"

namespace host {

struct TKeyStroke {
    ui::Word Key = 0;
    ui::TShiftState Shift;
};

// The key of a name (without regard to case), with the modifiers Ctrl, Shift and Alt joined by '+'
// before it; nothing for a name that is no key.
std::optional<TKeyStroke> KeyFromName(std::string_view name);

}  // namespace host
