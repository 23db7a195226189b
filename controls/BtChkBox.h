// TBitCheckBox: the check box of the condition windows. It draws one of three pictures (unchecked,
// checked, grayed) beside its caption instead of the system's check mark, so the box looks the same
// under every code page and font. The pictures come from the glyph library ("CHECKED", "UNCHECKED",
// "GRAYED", 19 x 14, lower-left pixel transparent) unless others are given; a picture may hold two
// images side by side, the second shown while the box is disabled. Without the library the box draws a
// plain frame with a mark.
#pragma once

#include "ui/Bitmap.h"
#include "ui/StdCtrls.h"

class TBitCheckBox : public ui::TCustomControl {
    UI_CLASS(TBitCheckBox, ui::TCustomControl)
  public:
    explicit TBitCheckBox(ui::TComponent* owner);
    ~TBitCheckBox() override;

    // taRightJustify: picture at the left, caption to its right; taLeftJustify: caption at the left,
    // picture at the right edge.
    ui::TAlignment Alignment() const { return alignment_; }
    void SetAlignment(ui::TAlignment alignment);
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool allow) { allowGrayed_ = allow; }
    ui::TCheckBoxState State() const { return state_; }
    void SetState(ui::TCheckBoxState state);
    bool Checked() const { return state_ == ui::cbChecked; }
    void SetChecked(bool checked) { SetState(checked ? ui::cbChecked : ui::cbUnchecked); }
    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool ctl3D);
    bool ParentCtl3D() const { return parentCtl3D_; }
    void SetParentCtl3D(bool parent) { parentCtl3D_ = parent; }

    // The pictures: setting copies the bitmap, or (nil) loads the state's picture of the library.
    ui::TBitmap* CheckedGlyph() const { return glyphs_[ui::cbChecked]; }
    void SetCheckedGlyph(ui::TBitmap* glyph) { SetGlyph(ui::cbChecked, glyph); }
    ui::TBitmap* UncheckedGlyph() const { return glyphs_[ui::cbUnchecked]; }
    void SetUncheckedGlyph(ui::TBitmap* glyph) { SetGlyph(ui::cbUnchecked, glyph); }
    ui::TBitmap* GrayedGlyph() const { return glyphs_[ui::cbGrayed]; }
    void SetGrayedGlyph(ui::TBitmap* glyph) { SetGlyph(ui::cbGrayed, glyph); }
    // Images side by side in each picture, 1 or 2.
    int CheckedNumGlyphs() const { return numGlyphs_[ui::cbChecked]; }
    void SetCheckedNumGlyphs(int n) { SetNumGlyphs(ui::cbChecked, n); }
    int UncheckedNumGlyphs() const { return numGlyphs_[ui::cbUnchecked]; }
    void SetUncheckedNumGlyphs(int n) { SetNumGlyphs(ui::cbUnchecked, n); }
    int GrayedNumGlyphs() const { return numGlyphs_[ui::cbGrayed]; }
    void SetGrayedNumGlyphs(int n) { SetNumGlyphs(ui::cbGrayed, n); }

    // One click's state change: unchecked -> grayed (AllowGrayed) or checked, checked -> unchecked,
    // grayed -> checked.
    void Toggle();
    // Toggle, OnClick, then the box takes the focus when it can.
    void Click() override;
    void KeyPress(char& key) override;

    void SetGlyph(ui::TCheckBoxState state, const ui::TBitmap* glyph);
    void SetNumGlyphs(ui::TCheckBoxState state, int n);

  protected:
    void Paint() override;
    void TextChanged() override { Invalidate(); }
    void DoEnter() override;
    void DoExit() override;

  private:
    void CMDialogChar(ui::TMessage& message);
    void Repaint(ui::TMessage&) { Invalidate(); }
    void PaintFallbackBox(ui::TCanvas* canvas, const ui::TRect& box);

    ui::TBitmap* glyphs_[3];
    int numGlyphs_[3] = {1, 1, 1};
    ui::TAlignment alignment_ = ui::taRightJustify;
    ui::TCheckBoxState state_ = ui::cbUnchecked;
    bool allowGrayed_ = false;
    bool ctl3D_ = true;
    bool parentCtl3D_ = true;
};
