// Buttons with pictures: the bitmap button (a push button with a glyph and kinds of standard
// buttons) and the speed button (a windowless button that can stay down, alone or in a group).
#pragma once

#include <memory>
#include <string>

#include "ui/Bitmap.h"
#include "ui/StdCtrls.h"

namespace ui {

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
UI_DECLARE_TYPEINFO(TButtonLayout);
enum TBitBtnKind {
    bkCustom,
    bkOK,
    bkCancel,
    bkHelp,
    bkYes,
    bkNo,
    bkClose,
    bkAbort,
    bkRetry,
    bkIgnore,
    bkAll
};
UI_DECLARE_TYPEINFO(TBitBtnKind);

// The state a button is painted in; it chooses the image of a glyph with several images.
enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };

// The glyph of a button and the painting of glyph and caption: the bitmap holds NumGlyphs images
// side by side (up, disabled, clicked, down); an image the bitmap lacks falls back to the first. The
// bottom-left pixel of an image is its transparent colour.
class TButtonGlyph {
  public:
    TButtonGlyph();
    ~TButtonGlyph();
    TButtonGlyph(const TButtonGlyph&) = delete;
    TButtonGlyph& operator=(const TButtonGlyph&) = delete;

    TBitmap* Glyph() const { return glyph_; }
    void SetGlyph(const TBitmap* glyph);
    int NumGlyphs() const { return numGlyphs_; }
    // 1 to 4; other values are brought into that range.
    void SetNumGlyphs(int n);
    // The image of a state (nullptr without a glyph).
    const TBitmap* Image(TButtonState state) const;

    // Paints the image and the caption in r: laid out by layout with margin (-1: centred) and
    // spacing between image and caption (-1: centred in the space left).
    void Paint(TCanvas* canvas, const TRect& r, const std::string& caption, TButtonLayout layout, int margin,
               int spacing, TButtonState state, TColor textColor) const;

  private:
    TBitmap* glyph_;
    int numGlyphs_ = 1;
    mutable std::unique_ptr<TBitmap> cache_[4];
};

// A push button with a glyph. A Kind other than bkCustom gives the button the standard caption,
// modal result and default or cancel role of that kind (bkClose closes its form, bkHelp does
// nothing else); changing those afterwards makes the kind bkCustom. No pictures of the kinds are
// built in: the glyph is whatever the definition or the code gives.
class TBitBtn : public TButton {
    UI_CLASS(TBitBtn, TButton)
  public:
    explicit TBitBtn(TComponent* owner);

    TBitmap* Glyph() const { return glyph_.Glyph(); }
    void SetGlyph(TBitmap* glyph);
    int NumGlyphs() const { return glyph_.NumGlyphs(); }
    void SetNumGlyphs(int n);
    TBitBtnKind Kind() const;
    void SetKind(TBitBtnKind kind);
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout layout);
    int Margin() const { return margin_; }
    void SetMargin(int margin);
    int Spacing() const { return spacing_; }
    void SetSpacing(int spacing);

    void Click() override;

  protected:
    void PaintSelf(TCanvas* canvas) override;

  private:
    TButtonGlyph glyph_;
    TBitBtnKind kind_ = bkCustom;
    TButtonLayout layout_ = blGlyphLeft;
    int margin_ = -1;
    int spacing_ = 4;
};

// A windowless button. With GroupIndex 0 it only clicks; with a group index a click puts it down
// and raises the other buttons of the same parent and group, and clicking a down button raises it
// only when the group allows all buttons up (AllowAllUp, shared by the group). Click() is the
// user's click (state change, then OnClick).
class TSpeedButton : public TGraphicControl {
    UI_CLASS(TSpeedButton, TGraphicControl)
  public:
    explicit TSpeedButton(TComponent* owner);

    bool Down() const { return down_; }
    void SetDown(bool down);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int index);
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool allow);
    bool Flat() const { return flat_; }
    void SetFlat(bool flat);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool t);
    TBitmap* Glyph() const { return glyph_.Glyph(); }
    void SetGlyph(TBitmap* glyph);
    int NumGlyphs() const { return glyph_.NumGlyphs(); }
    void SetNumGlyphs(int n);
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout layout);
    int Margin() const { return margin_; }
    void SetMargin(int margin);
    int Spacing() const { return spacing_; }
    void SetSpacing(int spacing);

    void Click() override;

  protected:
    void Paint() override;

  private:
    // The other buttons of the group follow this one (raised when it is down; its AllowAllUp).
    void UpdateExclusive();

    TButtonGlyph glyph_;
    bool down_ = false;
    int groupIndex_ = 0;
    bool allowAllUp_ = false;
    bool flat_ = false;
    bool transparent_ = true;
    TButtonLayout layout_ = blGlyphLeft;
    int margin_ = -1;
    int spacing_ = 4;
};

}  // namespace ui
