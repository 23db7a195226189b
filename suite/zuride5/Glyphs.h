// The pictures of the glyph library, drawn as rows of palette letters and turned into 16-colour
// BMP data (4 bits per pixel, the standard 16-colour palette).
//
// Palette letters: k black, r maroon, g green, o olive, n navy, p purple, t teal, s silver,
// d dark gray, R red, G lime, Y yellow, B blue, C aqua, w white, and '.' fuchsia, the background
// of every picture (its lower-left pixel, so the transparent colour of buttons and check boxes).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zuride5 {

// The highest glyph number the library has.
int MaxGlyphID();
// BMP data of glyph id; nothing for a number without a picture.
std::optional<std::string> GlyphBMP(int id);
// BMP data of a named picture ("CHECKED", "UNCHECKED", "GRAYED", without regard to case).
std::optional<std::string> NamedBMP(std::string_view name);

}  // namespace zuride5
