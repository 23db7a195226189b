/*
 * Speed button whose picture is loaded by number from the glyph library. SetGlyphIndex first shows
 * the number as the caption, then on success replaces it with the loaded picture and clears the
 * caption.
 */
#include "controls/GSpdBtn.h"

#include "controls/GlyphLibrary.h"
#include "platform/EditionText.h"
#include "platform/SysUtils.h"
#include "ui/Dialogs.h"

using namespace plat::literals;

UI_IMPLEMENT_CLASS(TGSpeedButton)
void TGSpeedButton::DefineClass(ui::TClassBuilder<TGSpeedButton>& c) {
    c.Prop("GlyphIndex", &Self::GlyphIndex, &Self::SetGlyphIndex);
    c.Prop("HintIndex", &Self::HintIndex, &Self::SetHintIndex);
}

TGSpeedButton::TGSpeedButton(ui::TComponent* owner) : TSpeedButton(owner) {}

void TGSpeedButton::RemoveGlyph() {
    // Assigning an empty bitmap clears the button's picture.
    ui::TBitmap none;
    SetGlyph(&none);
}

void TGSpeedButton::SetGlyphIndex(int index) {
    if (index == glyphIndex_) return;
    glyphIndex_ = index;
    loadFailed_ = false;
    SetCaption(plat::IntToStr(index));
    // Without the library the highest number is 0, so every nonzero number lands here and no glyph
    // is shown.
    if (index == 0 || index > glyphlibrary::GetMaxBmpID()) {
        RemoveGlyph();
        return;
    }
    try {
        ui::TBitmap glyph;
        if (!glyphlibrary::LoadBmp(&glyph, index) || glyph.Empty()) {
            RemoveGlyph();  // the library has no picture of that number
            return;
        }
        SetGlyph(&glyph);
        SetCaption(std::string());
        // Image count from the strip: a 64 x 16 glyph gives 4.
        SetNumGlyphs(glyph.Width() / glyph.Height());
    } catch (const std::exception&) {
        // Only the latest number's load sets the flag; the number stays as caption.
        loadFailed_ = true;
        ui::MessageDlg(EditionText("读取 BMP 发生错误"_pt, "讀取 BMP 發生錯誤"_pt), ui::mtError, {ui::mbOK});
    }
}
