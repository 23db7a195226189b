// The exports of the glyph library. The plug-in looks them up by name:
//
//     int  GetMaxBmpID();                                  the highest glyph number
//     bool LoadBmp(ui::TBitmap* bitmap, int id);           fills the bitmap with glyph id
//     bool LoadResBmp(ui::TBitmap* bitmap, const char* name);   a named picture of the library's
//                                                          resources ("CHECKED", "UNCHECKED", "GRAYED")
//
// Both loaders answer false, leaving the bitmap as it was, for a number or name the library does
// not have or for a missing bitmap.
#include "suite/zuride5/Glyphs.h"
#include "ui/Bitmap.h"

namespace {

bool Fill(ui::TBitmap* bitmap, const std::optional<std::string>& data) {
    if (!bitmap || !data) return false;
    bitmap->LoadFromBMP(*data);
    return true;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int GetMaxBmpID() {
    return zuride5::MaxGlyphID();
}

__attribute__((visibility("default"))) bool LoadBmp(ui::TBitmap* bitmap, int id) {
    return Fill(bitmap, zuride5::GlyphBMP(id));
}

__attribute__((visibility("default"))) bool LoadResBmp(ui::TBitmap* bitmap, const char* name) {
    return name != nullptr && Fill(bitmap, zuride5::NamedBMP(name));
}

}  // extern "C"
