/*
 * Maps the key names used in scripts to a virtual key and a set of modifiers. KeyFromName removes
 * leading Ctrl, Shift and Alt prefixes joined by '+', then KeyOfName resolves what is left. It
 * checks the name table first, then a single letter or digit, then F1 to F12. Any part that does
 * not match makes the whole name yield nothing.
 */
#include "suite/host/KeyNames.h"

#include <array>
#include <cctype>
#include <string>

#include "platform/SysUtils.h"

namespace host {
namespace {

struct TNamedKey {
    const char* Name;
    ui::Word Key;
};

// Several names share a key (Enter/Return, Esc/Escape, Delete/Del); the lookup compares without
// regard to case and stops at the first name that matches.
constexpr std::array kNamedKeys{
    TNamedKey{"Enter", ui::VK_RETURN},   TNamedKey{"Return", ui::VK_RETURN}, TNamedKey{"Esc", ui::VK_ESCAPE},
    TNamedKey{"Escape", ui::VK_ESCAPE},  TNamedKey{"Tab", ui::VK_TAB},       TNamedKey{"Space", ui::VK_SPACE},
    TNamedKey{"Backspace", ui::VK_BACK}, TNamedKey{"Delete", ui::VK_DELETE}, TNamedKey{"Del", ui::VK_DELETE},
    TNamedKey{"Insert", ui::VK_INSERT},  TNamedKey{"Home", ui::VK_HOME},     TNamedKey{"End", ui::VK_END},
    TNamedKey{"PageUp", ui::VK_PRIOR},   TNamedKey{"PageDown", ui::VK_NEXT}, TNamedKey{"Up", ui::VK_UP},
    TNamedKey{"Down", ui::VK_DOWN},      TNamedKey{"Left", ui::VK_LEFT},     TNamedKey{"Right", ui::VK_RIGHT},
};

std::optional<ui::Word> KeyOfName(std::string_view name) {
    for (const TNamedKey& k : kNamedKeys)
        if (plat::SameText(name, k.Name)) return k.Key;
    // A single letter or digit gives its upper-case character code, so 's' and 'S' give the same
    // key.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return static_cast<ui::Word>(std::toupper(static_cast<unsigned char>(name[0])));
    // F followed by one or two digits: 'F2' gives VK_F1 + 1, while 'F0', 'F13' and 'Fx' give
    // nothing.
    if (name.size() >= 2 && name.size() <= 3 && (name[0] == 'F' || name[0] == 'f')) {
        int n = 0;
        for (char c : name.substr(1)) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
            n = n * 10 + (c - '0');
        }
        if (n >= 1 && n <= 12) return static_cast<ui::Word>(ui::VK_F1 + n - 1);
    }
    return std::nullopt;
}

}  // namespace

std::optional<TKeyStroke> KeyFromName(std::string_view name) {
    TKeyStroke stroke;
    for (;;) {
        // Each pass removes one modifier. For 'Ctrl+Shift+Tab' it adds Ctrl, then Shift, and
        // leaves 'Tab' for KeyOfName; an unknown prefix such as 'Meta+' rejects the whole name.
        const size_t plus = name.find('+');
        // A lone "+" or a name ending in '+' names no key.
        if (plus == std::string_view::npos || plus == 0) break;
        const std::string_view modifier = name.substr(0, plus);
        if (plat::SameText(modifier, "Ctrl"))
            stroke.Shift.Include(ui::ssCtrl);
        else if (plat::SameText(modifier, "Shift"))
            stroke.Shift.Include(ui::ssShift);
        else if (plat::SameText(modifier, "Alt"))
            stroke.Shift.Include(ui::ssAlt);
        else
            return std::nullopt;
        name.remove_prefix(plus + 1);
    }
    const auto key = KeyOfName(name);
    if (!key) return std::nullopt;
    stroke.Key = *key;
    return stroke;
}

}  // namespace host
