// The disabled image that TVxForm gives buttons of one glyph, and where such buttons are found.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "controls/SelectPnl.h"
#include "controls/VxEdit.h"
#include "runtime/VxForm.h"
#include "ui/Buttons.h"
#include "ui/TypInfo.h"

namespace {

// The glyph's shape: its dark pixels, and its light pixels next to the transparent colour (at the
// border the pixel itself stands in for the missing neighbour).
std::vector<bool> GlyphShape(const ui::TBitmap& glyph, ui::TColor transparent) {
    const int w = glyph.Width(), h = glyph.Height();
    std::vector<bool> marked(static_cast<size_t>(w) * static_cast<size_t>(h), false);
    // Clamping a neighbour's coordinates to the picture gives the pixel itself at the border.
    const auto at = [&](int x, int y) {
        return glyph.Pixel(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1));
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const ui::TColor c = glyph.Pixel(x, y);
            if (c == transparent) continue;
            const auto rgb = static_cast<std::uint32_t>(c);
            const int sum = static_cast<int>((rgb & 0xFF) + ((rgb >> 8) & 0xFF) + ((rgb >> 16) & 0xFF));
            const bool dark = sum < 384;
            const bool edge = at(x, y - 1) == transparent || at(x, y + 1) == transparent ||
                              at(x - 1, y) == transparent || at(x + 1, y) == transparent;
            marked[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = dark || edge;
        }
    }
    return marked;
}

// A button's glyph bitmap and glyph count, through its published properties.
ui::TBitmap* GlyphOf(ui::TObject* button) {
    if (!button || !ui::HasProperty(button, "Glyph", ui::tkClass, ui::TBitmap::StaticClass()) ||
        !ui::HasProperty(button, "NumGlyphs", ui::tkInteger))
        return nullptr;
    return dynamic_cast<ui::TBitmap*>(ui::GetObjectProp(button, "Glyph"));
}

// Where the glyph buttons of each kind of control are. A control with embedded buttons (the
// selection panel's three, the button edit's and button combo's one) adds its line here.
struct TGlyphButtonKind {
    bool (*Matches)(const ui::TComponent* component);
    std::vector<ui::TObject*> (*Buttons)(ui::TComponent* component);
};

bool IsGlyphButton(const ui::TComponent* c) {
    // TGSpeedButton and TF2Button are speed buttons.
    return c->Is<ui::TSpeedButton>() || c->Is<ui::TBitBtn>();
}
std::vector<ui::TObject*> TheButtonItself(ui::TComponent* c) {
    return {c};
}

bool IsSelectionPanel(const ui::TComponent* c) {
    return c->Is<TSelectPanel>();
}
std::vector<ui::TObject*> LookupButtonsOf(ui::TComponent* c) {
    auto* panel = static_cast<TSelectPanel*>(c);
    return {panel->BeginButton(), panel->FinalButton(), panel->ListButton()};
}

bool IsButtonEdit(const ui::TComponent* c) {
    return c->Is<TVxBtnDBEdit>() || c->Is<TVxBtnDBCombo>();
}
std::vector<ui::TObject*> EmbeddedButtonOf(ui::TComponent* c) {
    if (auto* edit = dynamic_cast<TVxBtnDBEdit*>(c)) return {edit->Button()};
    return {static_cast<TVxBtnDBCombo*>(c)->Button()};
}

const std::vector<TGlyphButtonKind>& GlyphButtonKinds() {
    static const std::vector<TGlyphButtonKind> kinds = {
        {IsGlyphButton, TheButtonItself},
        {IsSelectionPanel, LookupButtonsOf},
        {IsButtonEdit, EmbeddedButtonOf},
    };
    return kinds;
}

}  // namespace

std::unique_ptr<ui::TBitmap> CreateGlyphWithDisabledImage(const ui::TBitmap& glyph) {
    const int w = glyph.Width(), h = glyph.Height();
    const ui::TColor transparent = glyph.TransparentColor();
    const std::vector<bool> marked = GlyphShape(glyph, transparent);
    const auto isMarked = [&](int x, int y) {
        return marked[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
    };
    auto result = std::make_unique<ui::TBitmap>();
    result->SetSize(2 * w, h);
    const ui::TColor face = ui::ColorToRGB(ui::clBtnFace);
    const ui::TColor highlight = ui::ColorToRGB(ui::clBtnHighlight);
    const ui::TColor shadow = ui::ColorToRGB(ui::clBtnShadow);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            result->SetPixel(x, y, glyph.Pixel(x, y));
            result->SetPixel(w + x, y, face);
        }
    }
    // The shape in the highlight colour one pixel right and down, then in the shadow colour over it.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (isMarked(x, y) && x + 1 < w && y + 1 < h) result->SetPixel(w + x + 1, y + 1, highlight);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (isMarked(x, y)) result->SetPixel(w + x, y, shadow);
    return result;
}

std::vector<ui::TObject*> GlyphButtonsOf(ui::TComponent* component) {
    for (const TGlyphButtonKind& kind : GlyphButtonKinds())
        if (kind.Matches(component)) return kind.Buttons(component);
    return {};
}

bool AddDisabledGlyph(ui::TObject* button) {
    ui::TBitmap* glyph = GlyphOf(button);
    if (!glyph || glyph->Empty() || ui::GetOrdProp(button, "NumGlyphs") != 1) return false;
    const std::unique_ptr<ui::TBitmap> pair = CreateGlyphWithDisabledImage(*glyph);
    ui::SetObjectProp(button, "Glyph", pair.get());
    ui::SetOrdProp(button, "NumGlyphs", 2);
    return true;
}
