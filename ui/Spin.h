// The spin edit: an edit of a whole number with up and down buttons.
#pragma once

#include "ui/StdCtrls.h"

namespace ui {

// An edit of an integer between MinValue and MaxValue (no limits while both are equal). Up and Down
// (and the buttons) add or subtract Increment; only digits and signs can be typed; leaving the edit
// fires OnExit, then brings a number outside the limits into them (a text that is no number stays
// as it is). A text that is no number reads as MinValue. As on the platform,
// Text is not published; Value is.
class TSpinEdit : public TCustomEdit {
    UI_CLASS(TSpinEdit, TCustomEdit)
  public:
    explicit TSpinEdit(TComponent* owner);

    int Value() const;
    void SetValue(int value);
    int MinValue() const { return minValue_; }
    void SetMinValue(int value) { minValue_ = value; }
    int MaxValue() const { return maxValue_; }
    void SetMaxValue(int value) { maxValue_ = value; }
    int Increment() const { return increment_; }
    void SetIncrement(int value) { increment_ = value; }
    bool EditorEnabled() const { return editorEnabled_; }
    void SetEditorEnabled(bool e) { editorEnabled_ = e; }

    // The buttons.
    void UpClick();
    void DownClick();
    // The value kept within the limits.
    int CheckValue(int value) const;

    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char& key) override;

  protected:
    void DoExit() override;
    void PaintSelf(TCanvas* canvas) override;

  private:
    void WMLButtonDown(TMessage& message);

    int minValue_ = 0;
    int maxValue_ = 0;
    int increment_ = 1;
    bool editorEnabled_ = true;
};

}  // namespace ui
