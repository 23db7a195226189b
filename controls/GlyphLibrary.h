// The maker's glyph library, the package ZuRidE5: button glyphs by number and the check-box
// pictures by name. It is loaded by name the first time a picture is needed and stays loaded for
// the process, as the linked package does. Without it there are no glyphs: the highest number is
// 0 and nothing loads.
#pragma once

#include <string>
#include <string_view>

#include "ui/Bitmap.h"

namespace glyphlibrary {

// The highest glyph number; 0 when the library cannot be loaded.
int GetMaxBmpID();
// Fills the bitmap with glyph id; false when the library has no such glyph or is missing.
bool LoadBmp(ui::TBitmap* bitmap, int id);
// Fills the bitmap with a named picture of the library ("CHECKED", "UNCHECKED", "GRAYED").
bool LoadResBmp(ui::TBitmap* bitmap, std::string_view name);

// The library's Windows name ("ZuRidE5.bpl"); setting another one (tests: a missing library)
// unloads the current one.
const std::string& LibraryName();
void SetLibraryName(std::string name);

}  // namespace glyphlibrary
