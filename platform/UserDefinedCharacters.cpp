// The user-defined areas of code pages 936 and 950 as Windows lays them out.
#include "platform/UserDefinedCharacters.h"

#include <span>

namespace plat::detail {
namespace {

// A run of trail bytes, first..last.
struct TrailRun {
    unsigned char first;
    unsigned char last;
    constexpr unsigned Size() const { return last - first + 1u; }
};

// One user-defined area: lead bytes firstLead..lastLead, each with the same trail bytes (one or two
// runs), numbered lead by lead from the private-use character first.
struct Area {
    unsigned char firstLead;
    unsigned char lastLead;
    TrailRun low;
    TrailRun high;  // {0, 0} when the area has one run only
    char16_t first;

    constexpr unsigned CellsPerLead() const { return low.Size() + (high.last != 0 ? high.Size() : 0u); }
    constexpr unsigned Cells() const { return (lastLead - firstLead + 1u) * CellsPerLead(); }
    constexpr char16_t Last() const { return static_cast<char16_t>(first + Cells() - 1); }
};

constexpr TrailRun kNone{0, 0};
constexpr TrailRun kBig5Low{0x40, 0x7E};
constexpr TrailRun kBig5High{0xA1, 0xFE};
constexpr TrailRun kGbkHigh{0xA1, 0xFE};

// Big5 (950): 157 cells a lead byte. C6A1..C6FE has only the upper half of its lead byte.
constexpr Area kBig5Areas[] = {
    {0xFA, 0xFE, kBig5Low, kBig5High, 0xE000},  // U+E000..U+E310
    {0x8E, 0xA0, kBig5Low, kBig5High, 0xE311},  // U+E311..U+EEB7
    {0x81, 0x8D, kBig5Low, kBig5High, 0xEEB8},  // U+EEB8..U+F6B0
    {0xC6, 0xC6, kBig5High, kNone, 0xF6B1},     // U+F6B1..U+F70E
    {0xC7, 0xC8, kBig5Low, kBig5High, 0xF70F},  // U+F70F..U+F848
};

// GBK (936): 94 cells a lead byte in the two GB2312 areas, 96 below them.
constexpr Area kGbkAreas[] = {
    {0xAA, 0xAF, kGbkHigh, kNone, 0xE000},                             // U+E000..U+E233
    {0xF8, 0xFE, kGbkHigh, kNone, 0xE234},                             // U+E234..U+E4C5
    {0xA1, 0xA7, TrailRun{0x40, 0x7E}, TrailRun{0x80, 0xA0}, 0xE4C6},  // U+E4C6..U+E765
};

// Each area starts where the one before it ends.
constexpr bool Contiguous(std::span<const Area> areas) {
    for (std::size_t i = 1; i < areas.size(); ++i) {
        if (areas[i].first != areas[i - 1].Last() + 1) return false;
    }
    return true;
}
static_assert(Contiguous(kBig5Areas) && kBig5Areas[4].Last() == 0xF848);
static_assert(Contiguous(kGbkAreas) && kGbkAreas[2].Last() == 0xE765);

std::span<const Area> AreasOf(unsigned codePage) {
    switch (codePage) {
        case 936:
            return kGbkAreas;
        case 950:
            return kBig5Areas;
        default:
            return {};
    }
}

// The index of a trail byte among the area's trail bytes of one lead; -1 when it is none of them.
int TrailIndex(const Area& area, unsigned char trail) {
    if (trail >= area.low.first && trail <= area.low.last) return trail - area.low.first;
    if (area.high.last != 0 && trail >= area.high.first && trail <= area.high.last)
        return static_cast<int>(area.low.Size()) + (trail - area.high.first);
    return -1;
}

unsigned char TrailAt(const Area& area, unsigned index) {
    return static_cast<unsigned char>(index < area.low.Size() ? area.low.first + index
                                                              : area.high.first + (index - area.low.Size()));
}

}  // namespace

char16_t UserDefinedToWide(unsigned codePage, const char* bytes, std::size_t left) {
    if (left < 2) return 0;
    const auto lead = static_cast<unsigned char>(bytes[0]);
    const auto trail = static_cast<unsigned char>(bytes[1]);
    for (const Area& area : AreasOf(codePage)) {
        if (lead < area.firstLead || lead > area.lastLead) continue;
        const int index = TrailIndex(area, trail);
        if (index < 0) continue;
        return static_cast<char16_t>(area.first + (lead - area.firstLead) * area.CellsPerLead() +
                                     static_cast<unsigned>(index));
    }
    return 0;
}

std::string UserDefinedFromWide(unsigned codePage, char16_t c) {
    for (const Area& area : AreasOf(codePage)) {
        if (c < area.first || c > area.Last()) continue;
        const unsigned cell = c - area.first;
        const auto lead = static_cast<char>(area.firstLead + cell / area.CellsPerLead());
        return {lead, static_cast<char>(TrailAt(area, cell % area.CellsPerLead()))};
    }
    return {};
}

}  // namespace plat::detail
