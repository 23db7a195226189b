/*
 * Keeps the number only in the edit's text. Value parses and clamps the text, and SetValue clamps
 * a number and writes it. The arrow keys, the button clicks and leaving the edit all go through
 * these two.
 */
#include "ui/Spin.h"

#include <algorithm>
#include <climits>

#include "platform/SysUtils.h"

namespace ui {

UI_IMPLEMENT_CLASS(TSpinEdit)
void TSpinEdit::DefineClass(TClassBuilder<TSpinEdit>& c) {
    c.Prop("AutoSelect", &Self::AutoSelect, &Self::SetAutoSelect);
    c.Prop("AutoSize", &Self::AutoSize, &Self::SetAutoSize);
    c.Prop("EditorEnabled", &Self::EditorEnabled, &Self::SetEditorEnabled);
    c.Prop("Increment", &Self::Increment, &Self::SetIncrement);
    c.Prop("MaxLength", &Self::MaxLength, &Self::SetMaxLength);
    c.Prop("MaxValue", &Self::MaxValue, &Self::SetMaxValue);
    c.Prop("MinValue", &Self::MinValue, &Self::SetMinValue);
    c.Prop("ReadOnly", &Self::ReadOnly, &Self::SetReadOnly);
    c.Prop("Value", &Self::Value, &Self::SetValue);
    c.Prop("OnChange", &Self::OnChange);
    c.Message<&Self::WMLButtonDown>(WM_LBUTTONDOWN);
}

TSpinEdit::TSpinEdit(TComponent* owner) : TCustomEdit(owner) {
    controlStyle_.Exclude(csSetCaption);
    SetText("0");
}

int TSpinEdit::CheckValue(int value) const {
    // Equal limits mean no limits, and the default is 0 and 0. With limits 1 and 10, 15 gives 10
    // and -3 gives 1.
    if (maxValue_ == minValue_) return value;
    return value < minValue_ ? minValue_ : value > maxValue_ ? maxValue_ : value;
}

int TSpinEdit::Value() const {
    // A text that does not parse, such as "abc", falls back to MinValue before clamping.
    return CheckValue(plat::StrToIntDef(plat::Trim(Text()), minValue_));
}

void TSpinEdit::SetValue(int value) {
    SetText(std::to_string(CheckValue(value)));
}

void TSpinEdit::UpClick() {
    if (ReadOnly()) return;
    // The sum is taken in long long, so a Value of INT_MAX plus an Increment of 1 becomes INT_MAX
    // instead of overflowing. SetValue then applies the limits.
    const long long next = static_cast<long long>(Value()) + increment_;
    SetValue(static_cast<int>(std::clamp<long long>(next, INT_MIN, INT_MAX)));
}

void TSpinEdit::DownClick() {
    if (ReadOnly()) return;
    const long long next = static_cast<long long>(Value()) - increment_;
    SetValue(static_cast<int>(std::clamp<long long>(next, INT_MIN, INT_MAX)));
}

void TSpinEdit::KeyDown(Word& key, TShiftState shift) {
    if (key == VK_UP || key == VK_DOWN) {
        // Arrow keys skip TCustomEdit::KeyDown. The key is tested again afterwards because the
        // handler may have changed it.
        TWinControl::KeyDown(key, shift);
        if (key == VK_UP) UpClick();
        if (key == VK_DOWN) DownClick();
        return;
    }
    TCustomEdit::KeyDown(key, shift);
}

void TSpinEdit::KeyPress(char& key) {
    // Control characters pass except Enter, which is dropped like a letter. Digits and signs pass
    // only while EditorEnabled, so Backspace passes and 'a' is dropped.
    const bool control = static_cast<unsigned char>(key) < ' ' && key != '\r';
    const bool numeric = (key >= '0' && key <= '9') || key == '+' || key == '-';
    if (!control && !(numeric && editorEnabled_)) key = 0;
    if (key) TCustomEdit::KeyPress(key);
}

void TSpinEdit::DoExit() {
    // The control's own exit handler sees the text as typed; then a number outside the limits is
    // put within them. A text that is no number is left as it stands (it reads as MinValue).
    TCustomEdit::DoExit();
    int typed = 0;
    // Only a number outside the limits is rewritten. With limits 1 and 10, "25" becomes "10",
    // while " 7 " keeps its spaces.
    if (plat::TryStrToInt(plat::Trim(Text()), typed) && CheckValue(typed) != typed) SetValue(typed);
}

void TSpinEdit::WMLButtonDown(TMessage& message) {
    // The upper half of the buttons at the right edge counts up, the lower half down.
    const auto bits = static_cast<std::uint32_t>(message.LParam);
    // LParam packs x in its low word and y in its high word. The 16-bit casts keep negative
    // coordinates negative.
    const int x = static_cast<std::int16_t>(bits & 0xFFFF), y = static_cast<std::int16_t>(bits >> 16);
    if (CanFocus() && !Focused()) SetFocus();
    MouseDown(mbLeft, TShiftState::FromBits(static_cast<std::uint32_t>(message.WParam)), x, y);
    // Only the rightmost 16 pixels act as buttons. With a Height of 24, a y below 12 counts up.
    if (x < Width() - 16) return;
    if (y < Height() / 2)
        UpClick();
    else
        DownClick();
}

void TSpinEdit::PaintSelf(TCanvas* canvas) {
    TCustomEdit::PaintSelf(canvas);
    const TRect r = ClientRect();
    const TRect up = Rect(r.Right - 16, r.Top + 1, r.Right - 1, r.Height() / 2);
    const TRect down = Rect(r.Right - 16, r.Height() / 2, r.Right - 1, r.Bottom - 1);
    for (const TRect& b : {up, down}) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(clBtnFace);
        canvas->FillRect(b);
        canvas->Brush()->SetColor(clBtnShadow);
        canvas->FrameRect(b);
    }
    // The arrows.
    const int cx = r.Right - 9;
    canvas->Pen()->SetColor(Enabled() ? clBtnText : clGrayText);
    // Each arrow is three horizontal strokes that span cx-2+i to cx+3-i, narrowing with each step.
    // The up arrow's strokes climb and the down arrow's strokes descend, so each arrow points its
    // way.
    for (int i = 0; i < 3; ++i) {
        const int upY = (up.Top + up.Bottom) / 2 + 1 - i;
        canvas->MoveTo(cx - 2 + i, upY);
        canvas->LineTo(cx + 3 - i, upY);
        const int downY = (down.Top + down.Bottom) / 2 - 1 + i;
        canvas->MoveTo(cx - 2 + i, downY);
        canvas->LineTo(cx + 3 - i, downY);
    }
}

}  // namespace ui
