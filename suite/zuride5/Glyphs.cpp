/*
 * Holds a small library of pictures drawn as rows of palette letters, checks them at compile time,
 * and encodes them as 4-bit BMP files on request. Glyphs() builds a map from glyph number to rows
 * once, deriving some pictures from others (mirror images, a disabled image added at the right).
 * MaxGlyphID reads the map's highest key, and GlyphBMP looks up one glyph and passes it to
 * EncodeBMP. NamedBMP serves the three check-box pictures by name. PaletteIndex and EncodeBMP both
 * use kPalette, so each letter's position there is the pixel value and its colour-table entry.
 */
#include "suite/zuride5/Glyphs.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace zuride5 {
namespace {

using Rows = std::vector<std::string_view>;

// The standard 16-colour palette, with the letter that stands for each entry (RGB values).
struct PaletteEntry {
    // Letter is the character used in the picture rows; Rgb is packed as 0xRRGGBB and split into
    // blue, green and red bytes by EncodeBMP.
    char Letter;
    std::uint32_t Rgb;
};
// An entry's position is the 4-bit value written for its pixels, so reordering entries recolours
// every picture. The background '.' sits at index 13, which PaletteIndex also returns as its
// fallback.
constexpr std::array<PaletteEntry, 16> kPalette = {{
    {'k', 0x000000},
    {'r', 0x800000},
    {'g', 0x008000},
    {'o', 0x808000},
    {'n', 0x000080},
    {'p', 0x800080},
    {'t', 0x008080},
    {'s', 0xC0C0C0},
    {'d', 0x808080},
    {'R', 0xFF0000},
    {'G', 0x00FF00},
    {'Y', 0xFFFF00},
    {'B', 0x0000FF},
    {'.', 0xFF00FF},
    {'C', 0x00FFFF},
    {'w', 0xFFFFFF},
}};

// Every picture is a rectangle of known letters; checked when the library is built.
template <std::size_t N>
constexpr bool IsPicture(const std::string_view (&rows)[N], std::size_t width) {
    // Runs in a constant expression, so the static_asserts below reject a row of the wrong width
    // or an unknown letter at compile time. Height is not checked: N is whatever the array holds.
    for (std::string_view row : rows) {
        if (row.size() != width) return false;
        for (char c : row) {
            bool known = false;
            for (const PaletteEntry& e : kPalette)
                known = known || e.Letter == c;
            if (!known) return false;
        }
    }
    return true;
}

// clang-format off
// ---- the check-box pictures, 19 x 14: a sunken box, with or without a mark ----

constexpr std::string_view kUnchecked[] = {
    ".ddddddddddddw.....",
    ".dkkkkkkkkkksw.....",
    ".dkwwwwwwwwwsw.....",
    ".dkwwwwwwwwwsw.....",
    ".dkwwwwwwwwwsw.....",
    ".dkwwwwwwwwwsw.....",
    ".dkwwwwwwwwwsw.....",
    ".dkwwwwwwwwwsw.....",
    ".dkwwwwwwwwwsw.....",
    ".dkwwwwwwwwwsw.....",
    ".dkwwwwwwwwwsw.....",
    ".dssssssssssssw....",
    ".wwwwwwwwwwwwww....",
    "...................",
};
// Same frame as kUnchecked; only the interior differs, holding a black tick.
constexpr std::string_view kChecked[] = {
    ".ddddddddddddw.....",
    ".dkkkkkkkkkksw.....",
    ".dkwwwwwwwwwsw.....",
    ".dkwwwwwwwkwsw.....",
    ".dkwwwwwwkkwsw.....",
    ".dkwkwwwkkkwsw.....",
    ".dkwkkwkkkwwsw.....",
    ".dkwkkkkkwwwsw.....",
    ".dkwwkkkwwwwsw.....",
    ".dkwwwkwwwwwsw.....",
    ".dkwwwwwwwwwsw.....",
    ".dssssssssssssw....",
    ".wwwwwwwwwwwwww....",
    "...................",
};
// The same tick as kChecked, drawn in dark gray on a silver interior.
constexpr std::string_view kGrayed[] = {
    ".ddddddddddddw.....",
    ".dkkkkkkkkkksw.....",
    ".dkssssssssssw.....",
    ".dksssssssdssw.....",
    ".dkssssssddssw.....",
    ".dksdsssdddssw.....",
    ".dksddsdddsssw.....",
    ".dksdddddssssw.....",
    ".dkssdddsssssw.....",
    ".dksssdssssssw.....",
    ".dkssssssssssw.....",
    ".dssssssssssssw....",
    ".wwwwwwwwwwwwww....",
    "...................",
};
// clang-format on
static_assert(IsPicture(kUnchecked, 19) && IsPicture(kChecked, 19) && IsPicture(kGrayed, 19));

// clang-format off
// ---- the button glyphs, 16 x 16 ----

// 4: empty the list (a list and a red cross); drawn with its disabled image beside it.
constexpr std::string_view kClearList[] = {
    "................",
    ".kkkkkkkk.......",
    ".kwwwwwwk.......",
    ".kwnnnnwk.......",
    ".kwwwwwwk.......",
    ".kwnnnnwk.......",
    ".kwwwwwwk.......",
    ".kwnnnnwkRR...RR",
    ".kwwwwwwk.RR.RR.",
    ".kkkkkkkk..RRR..",
    "..........RR.RR.",
    ".........RR...RR",
    "................",
    "................",
    "................",
    "................",
};
// 8: look up (a magnifying glass).
constexpr std::string_view kLookup[] = {
    "................",
    "....kkkkk.......",
    "...kwwwwwk......",
    "..kwwCCwwwk.....",
    "..kwCwwwwwk.....",
    "..kwwwwwwwk.....",
    "..kwwwwwwwk.....",
    "..kwwwwwwwk.....",
    "...kwwwwwk......",
    "....kkkkkkk.....",
    "..........kk....",
    "...........kk...",
    "............kk..",
    ".............kk.",
    "................",
    "................",
};
// 9: pick a date (a calendar leaf).
constexpr std::string_view kCalendar[] = {
    "................",
    ".kkkkkkkkkkkkkk.",
    ".kRRRRRRRRRRRRk.",
    ".kRwRRRRRRRRwRk.",
    ".kkkkkkkkkkkkkk.",
    ".kwwwwwwwwwwwwk.",
    ".kwkwkwkwkwkwwk.",
    ".kwwwwwwwwwwwwk.",
    ".kwkwkwkwkwkwwk.",
    ".kwwwwwwwwwwwwk.",
    ".kwkwkwkwRRwwwk.",
    ".kwwwwwwwRRwwwk.",
    ".kwwwwwwwwwwwwk.",
    ".kkkkkkkkkkkkkk.",
    "................",
    "................",
};
// 28: to the first entry; 31 (its mirror image): to the last.
constexpr std::string_view kFirst[] = {
    "................",
    "................",
    "................",
    "...nn.......n...",
    "...nn......nn...",
    "...nn.....nnn...",
    "...nn....nnnn...",
    "...nn...nnnnn...",
    "...nn...nnnnn...",
    "...nn....nnnn...",
    "...nn.....nnn...",
    "...nn......nn...",
    "...nn.......n...",
    "................",
    "................",
    "................",
};
// 29: to the previous entry; 30 (its mirror image): to the next.
constexpr std::string_view kPrior[] = {
    "................",
    "................",
    "................",
    "..........n.....",
    ".........nn.....",
    "........nnn.....",
    ".......nnnn.....",
    "......nnnnn.....",
    "......nnnnn.....",
    ".......nnnn.....",
    "........nnn.....",
    ".........nn.....",
    "..........n.....",
    "................",
    "................",
    "................",
};
// 39: accept (a green tick).
constexpr std::string_view kAccept[] = {
    "................",
    "................",
    "............g...",
    "...........gg...",
    "..........ggg...",
    ".........ggg....",
    "..g.....ggg.....",
    "..gg...ggg......",
    "..ggg.ggg.......",
    "...ggggg........",
    "....ggg.........",
    ".....g..........",
    "................",
    "................",
    "................",
    "................",
};
// 44: currency (a coin with a yuan sign).
constexpr std::string_view kCurrency[] = {
    "................",
    ".....oooooo.....",
    "...ooYYYYYYoo...",
    "..oYYYYYYYYYYo..",
    "..oYYkYYYYkYYo..",
    ".oYYYYkYYkYYYYo.",
    ".oYYYYYkkYYYYYo.",
    ".oYYYkkkkkkYYYo.",
    ".oYYYYYkkYYYYYo.",
    ".oYYYkkkkkkYYYo.",
    ".oYYYYYkkYYYYYo.",
    "..oYYYYkkYYYYo..",
    "..oYYYYYYYYYYo..",
    "...ooYYYYYYoo...",
    ".....oooooo.....",
    "................",
};
// 47: remove one entry (a red cross).
constexpr std::string_view kRemove[] = {
    "................",
    "................",
    "...RR......RR...",
    "....RR....RR....",
    ".....RR..RR.....",
    "......RRRR......",
    ".......RR.......",
    "......RRRR......",
    ".....RR..RR.....",
    "....RR....RR....",
    "...RR......RR...",
    "................",
    "................",
    "................",
    "................",
    "................",
};
// 81: footer and sign-off notes (a written page with a folded corner).
constexpr std::string_view kNote[] = {
    "................",
    "..kkkkkkkk......",
    "..kwwwwwwkk.....",
    "..kwwwwwwkwk....",
    "..kwwwwwwkkkk...",
    "..kwwwwwwwwwk...",
    "..kwnnnnnnnwk...",
    "..kwwwwwwwwwk...",
    "..kwnnnnnnnwk...",
    "..kwwwwwwwwwk...",
    "..kwnnnnnwwwk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kkkkkkkkkkk...",
    "................",
    "................",
};
// 84: accounts (a small tree of account folders).
constexpr std::string_view kAccounts[] = {
    "................",
    ".BBBB...........",
    ".BwwB...........",
    ".BBBB...........",
    "..k.............",
    "..k...gggg......",
    "..kkkkgwwg......",
    "..k...gggg......",
    "..k.............",
    "..k...gggg......",
    "..kkkkgwwg......",
    "......gggg......",
    "................",
    "................",
    "................",
    "................",
};
// 85: save (a diskette).
constexpr std::string_view kSave[] = {
    "................",
    ".nnnnnnnnnnnnn..",
    ".nnswwwwwwwsnn..",
    ".nnswwwwwwwsnn..",
    ".nnswwwwwwwsnn..",
    ".nnswwwwwwwsnn..",
    ".nnsssssssssnn..",
    ".nnnnnnnnnnnnn..",
    ".nnnssssssnnnn..",
    ".nnnskksssnnnn..",
    ".nnnskksssnnnn..",
    ".nnnssssssnnnn..",
    ".nnnnnnnnnnnnn..",
    "................",
    "................",
    "................",
};
// clang-format on
static_assert(IsPicture(kClearList, 16) && IsPicture(kLookup, 16) && IsPicture(kCalendar, 16) &&
              IsPicture(kFirst, 16) && IsPicture(kPrior, 16) && IsPicture(kAccept, 16) &&
              IsPicture(kCurrency, 16) && IsPicture(kRemove, 16) && IsPicture(kNote, 16) &&
              IsPicture(kAccounts, 16) && IsPicture(kSave, 16));

// Copies the constexpr rows into owned strings so they can be mirrored or extended and stored in
// the map.
template <std::size_t N>
std::vector<std::string> Picture(const std::string_view (&rows)[N]) {
    return std::vector<std::string>(std::begin(rows), std::end(rows));
}

// Reverses every row to give a left-right mirror. Glyphs 30 and 31 are derived this way from 29
// and 28.
std::vector<std::string> Mirrored(std::vector<std::string> rows) {
    for (std::string& row : rows)
        row.assign(row.rbegin(), row.rend());
    return rows;
}

// The picture with its disabled image at its right: dark strokes become dark gray, light ones
// silver, the background stays.
std::vector<std::string> WithDisabledImage(std::vector<std::string> rows) {
    // Each row doubles in width, so a 16-pixel row becomes 32. EncodeBMP takes its width from the
    // first row, so the result is a 32 x 16 picture.
    for (std::string& row : rows) {
        std::string disabled = row;
        for (char& c : disabled)
            if (c != '.') c = (c == 'w' || c == 's' || c == 'Y' || c == 'C' || c == 'G') ? 's' : 'd';
        row += disabled;
    }
    return rows;
}

// Linear search for the letter's position in kPalette, which is the pixel value in the BMP.
int PaletteIndex(char letter) {
    for (std::size_t i = 0; i < kPalette.size(); ++i)
        if (kPalette[i].Letter == letter) return static_cast<int>(i);
    return 13;  // unreachable for checked pictures: the background
}

// Writes v least significant byte first, the little-endian order of BMP header fields; callers
// pass 1, 2 or 4 bytes.
void PutU(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A 4-bit BMP file of the rows (bottom row first, rows padded to four bytes).
std::string EncodeBMP(const std::vector<std::string>& rows) {
    // The height is written as a positive number, which makes readers treat the rows as bottom-up,
    // matching the reversed loop below. The width comes from the first row only, so every row must
    // be at least that long.
    const auto height = static_cast<std::uint32_t>(rows.size());
    const auto width = static_cast<std::uint32_t>(rows.empty() ? 0 : rows.front().size());
    // Row length in bytes: 4 bits per pixel, rounded up to a 32-bit boundary. Width 16 gives
    // (64+31)/32*4 = 8 bytes; width 19 gives (76+31)/32*4 = 12 bytes, of which 10 hold pixels and
    // 2 are padding.
    const std::uint32_t stride = (width * 4 + 31) / 32 * 4;
    // The 14-byte file header, the 40-byte info header and 16 four-byte colour entries make 118
    // bytes before the pixels.
    const std::uint32_t pixelOffset = 14 + 40 + 16 * 4;
    std::string out;
    out += "BM";
    // Total file size: a 16 x 16 glyph gives 118 + 8*16 = 246 bytes.
    PutU(out, pixelOffset + stride * height, 4);
    // The two reserved 16-bit fields, written together as one zero dword.
    PutU(out, 0, 4);
    PutU(out, pixelOffset, 4);
    // An info-header size of 40 marks the BITMAPINFOHEADER layout that the following fields
    // follow.
    PutU(out, 40, 4);
    PutU(out, width, 4);
    PutU(out, height, 4);
    PutU(out, 1, 2);  // planes
    PutU(out, 4, 2);  // bits per pixel
    PutU(out, 0, 4);  // no compression
    PutU(out, stride * height, 4);
    PutU(out, 3780, 4);  // 96 dots per inch
    PutU(out, 3780, 4);
    // Colours used is 16, and an important-colours count of 0 means all of them.
    PutU(out, 16, 4);
    PutU(out, 0, 4);
    // Colour-table entries are stored as blue, green, red, reserved, the reverse of the 0xRRGGBB
    // packing.
    for (const PaletteEntry& e : kPalette) {
        PutU(out, e.Rgb & 0xFF, 1);          // blue
        PutU(out, (e.Rgb >> 8) & 0xFF, 1);   // green
        PutU(out, (e.Rgb >> 16) & 0xFF, 1);  // red
        PutU(out, 0, 1);
    }
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        // The line starts zero-filled, so padding bytes stay zero and each pixel can be ORed into
        // its nibble.
        std::string line(stride, '\0');
        for (std::uint32_t x = 0; x < width; ++x) {
            const auto index = static_cast<unsigned char>(PaletteIndex((*row)[x]));
            // An even x fills the high nibble and an odd x the low one, so pixels 0 and 1 share
            // byte 0. For example, 'k' (index 0) followed by 'w' (index 15) gives 0x0F.
            line[x / 2] = static_cast<char>(line[x / 2] | (x % 2 == 0 ? index << 4 : index));
        }
        out += line;
    }
    return out;
}

// The function-local static is built on the first call and kept for the life of the program. Its
// keys are the numbers callers ask for; numbers between them, such as 5, have no picture.
const std::map<int, std::vector<std::string>>& Glyphs() {
    static const std::map<int, std::vector<std::string>> glyphs = {
        {4, WithDisabledImage(Picture(kClearList))},
        {8, Picture(kLookup)},
        {9, Picture(kCalendar)},
        {28, Picture(kFirst)},
        {29, Picture(kPrior)},
        {30, Mirrored(Picture(kPrior))},
        {31, Mirrored(Picture(kFirst))},
        {39, Picture(kAccept)},
        {44, Picture(kCurrency)},
        {47, Picture(kRemove)},
        {81, Picture(kNote)},
        {84, Picture(kAccounts)},
        {85, Picture(kSave)},
    };
    return glyphs;
}

}  // namespace

// std::map is ordered, so its last key is the highest, 85 here. The map is never empty, so rbegin
// is valid.
int MaxGlyphID() {
    return Glyphs().rbegin()->first;
}

// Encodes the picture again on every call and returns nothing for a number missing from the map.
std::optional<std::string> GlyphBMP(int id) {
    const auto& glyphs = Glyphs();
    auto it = glyphs.find(id);
    if (it == glyphs.end()) return std::nullopt;
    return EncodeBMP(it->second);
}

// Only ASCII a to z are upper-cased and every other byte passes through unchanged, so "Checked"
// matches while a name with other characters does not.
std::optional<std::string> NamedBMP(std::string_view name) {
    std::string key;
    for (char c : name)
        key += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    if (key == "CHECKED") return EncodeBMP(Picture(kChecked));
    if (key == "UNCHECKED") return EncodeBMP(Picture(kUnchecked));
    if (key == "GRAYED") return EncodeBMP(Picture(kGrayed));
    return std::nullopt;
}

}  // namespace zuride5
