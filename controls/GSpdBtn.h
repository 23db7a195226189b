// TGSpeedButton: a speed button whose picture is chosen by number from the maker's glyph library.
#pragma once

#include "ui/Buttons.h"

class TGSpeedButton : public ui::TSpeedButton {
    UI_CLASS(TGSpeedButton, ui::TSpeedButton)
  public:
    explicit TGSpeedButton(ui::TComponent* owner);

    // The glyph's number; 0 = no glyph. The number is shown as the caption until its glyph is loaded;
    // a number above the library's highest (or one it has no picture for) leaves no glyph. A failure
    // while loading shows "读取 BMP 发生错误" and keeps the number as caption.
    int GlyphIndex() const { return glyphIndex_; }
    void SetGlyphIndex(int index);
    int HintIndex() const { return hintIndex_; }
    void SetHintIndex(int index) { hintIndex_ = index; }
    // Whether the last glyph number set failed to load with an error.
    bool GlyphLoadFailed() const { return loadFailed_; }

  private:
    void RemoveGlyph();

    int glyphIndex_ = 0;
    int hintIndex_ = 0;
    bool loadFailed_ = false;
};
