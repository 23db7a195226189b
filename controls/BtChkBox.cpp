/*
 * Implements a three-state check box that paints a picture for each state beside its caption. Each
 * state owns one bitmap in glyphs_ and an image count in numGlyphs_. SetGlyph fills the bitmap
 * with a copy, the library picture or nothing, and derives the count; Paint reads both for the
 * current state_. Clicks, the space key and accelerator characters all change state through
 * Toggle. Every setter that changes the look ends in Invalidate so Paint runs again, and an empty
 * bitmap makes Paint draw a 13-pixel frame instead.
 */
#include "controls/BtChkBox.h"

#include <algorithm>

#include "controls/GlyphLibrary.h"

namespace {

// Indexed by the state value in SetGlyph, so each name must sit at its state's position in
// TCheckBoxState.
const char* const kPictureNames[] = {"UNCHECKED", "CHECKED", "GRAYED"};

// The fallback box without the library: 13 x 13 pixels.
constexpr int kFallbackBox = 13;

}  // namespace

// Publishes the properties and routes three messages: dialog characters go to the accelerator
// handler, and enable and font changes go to a repaint.
UI_IMPLEMENT_CLASS(TBitCheckBox)
void TBitCheckBox::DefineClass(ui::TClassBuilder<TBitCheckBox>& c) {
    c.Prop("Alignment", &Self::Alignment, &Self::SetAlignment);
    c.Prop("AllowGrayed", &Self::AllowGrayed, &Self::SetAllowGrayed);
    c.Prop("Caption", &Self::Caption, &Self::SetCaption);
    c.Prop("Checked", &Self::Checked, &Self::SetChecked);
    c.Prop("CheckedGlyph", &Self::CheckedGlyph, &Self::SetCheckedGlyph);
    c.Prop("CheckedNumGlyphs", &Self::CheckedNumGlyphs, &Self::SetCheckedNumGlyphs);
    c.Prop("Ctl3D", &Self::Ctl3D, &Self::SetCtl3D);
    c.Prop("GrayedGlyph", &Self::GrayedGlyph, &Self::SetGrayedGlyph);
    c.Prop("GrayedNumGlyphs", &Self::GrayedNumGlyphs, &Self::SetGrayedNumGlyphs);
    c.Prop("ParentCtl3D", &Self::ParentCtl3D, &Self::SetParentCtl3D);
    c.Prop("State", &Self::State, &Self::SetState);
    c.Prop("UncheckedGlyph", &Self::UncheckedGlyph, &Self::SetUncheckedGlyph);
    c.Prop("UncheckedNumGlyphs", &Self::UncheckedNumGlyphs, &Self::SetUncheckedNumGlyphs);
    c.Message<&Self::CMDialogChar>(ui::CM_DIALOGCHAR);
    c.Message<&Self::Repaint>(ui::CM_ENABLEDCHANGED);
    c.Message<&Self::Repaint>(ui::CM_FONTCHANGED);
}

TBitCheckBox::TBitCheckBox(ui::TComponent* owner) : TCustomControl(owner) {
    SetBounds(0, 0, 97, 17);
    SetTabStop(true);
    SetColor(ui::clBtnFace);
    controlStyle_ = {ui::csClickEvents, ui::csSetCaption, ui::csDoubleClicks};
    // The bitmaps must exist before the SetGlyph calls below, which write into them; nullptr makes
    // each state try its library picture first.
    for (ui::TBitmap*& glyph : glyphs_)
        glyph = new ui::TBitmap;
    for (int s = 0; s < 3; ++s)
        SetGlyph(static_cast<ui::TCheckBoxState>(s), nullptr);
}

// The control owns the three bitmaps it allocated, so pointers returned by the glyph getters
// dangle after this.
TBitCheckBox::~TBitCheckBox() {
    for (ui::TBitmap* glyph : glyphs_)
        delete glyph;
}

void TBitCheckBox::SetAlignment(ui::TAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    Invalidate();
}

void TBitCheckBox::SetState(ui::TCheckBoxState state) {
    if (state == state_) return;
    state_ = state;
    Invalidate();
}

void TBitCheckBox::SetCtl3D(bool ctl3D) {
    // Setting Ctl3D directly always detaches it from the parent's setting, even when the value is
    // unchanged.
    parentCtl3D_ = false;
    if (ctl3D == ctl3D_) return;
    ctl3D_ = ctl3D;
    Realign();
    Invalidate();
}

void TBitCheckBox::SetGlyph(ui::TCheckBoxState state, const ui::TBitmap* glyph) {
    ui::TBitmap* picture = glyphs_[state];
    if (glyph) {
        picture->Assign(glyph);
    } else if (!glyphlibrary::LoadResBmp(picture, kPictureNames[state])) {
        picture->SetSize(0, 0);  // no library: the fallback box is drawn
    }
    // A 28 x 14 picture gives 28 / 14 = 2 images. A 38 x 14 picture gives 38 % 14 = 10, so the
    // earlier count stays, as it does for an empty picture.
    if (picture->Height() > 0 && picture->Width() % picture->Height() == 0)
        SetNumGlyphs(state, picture->Width() / picture->Height());
    Invalidate();
}

void TBitCheckBox::SetNumGlyphs(ui::TCheckBoxState state, int n) {
    // Counts outside 1..2 are pinned: 0 becomes 1 and 3 becomes 2, so Paint's division by n never
    // sees zero.
    numGlyphs_[state] = std::clamp(n, 1, 2);
    Invalidate();
}

void TBitCheckBox::Toggle() {
    switch (state_) {
        case ui::cbUnchecked:
            SetState(allowGrayed_ ? ui::cbGrayed : ui::cbChecked);
            break;
        case ui::cbChecked:
            SetState(ui::cbUnchecked);
            break;
        case ui::cbGrayed:
            SetState(ui::cbChecked);
            break;
    }
}

// The state changes before the inherited Click, so OnClick handlers already see the new state. The
// focus is taken only if the handler did not start destroying the control.
void TBitCheckBox::Click() {
    Toggle();
    TCustomControl::Click();
    if (!Destroying() && CanFocus()) SetFocus();
}

// The inherited handler runs first and may change key, so a handler that clears the space also
// stops the toggle.
void TBitCheckBox::KeyPress(char& key) {
    TCustomControl::KeyPress(key);
    if (key == ' ') Click();
}

// When the character is the caption's accelerator, the box takes the focus and toggles only if the
// focus really arrived; OnClick is not fired here. Result 1 marks the character handled; any other
// character goes to the parent class's handling.
void TBitCheckBox::CMDialogChar(ui::TMessage& message) {
    if (IsAccel(static_cast<ui::Word>(message.WParam), Caption()) && Enabled() && CanFocus()) {
        SetFocus();
        if (Focused()) Toggle();
        message.Result = 1;
        return;
    }
    DispatchInherited(StaticClass(), message);
}

// Repaints so Paint draws the focus rectangle.
void TBitCheckBox::DoEnter() {
    Invalidate();
    TCustomControl::DoEnter();
}

// Repaints so Paint removes the focus rectangle.
void TBitCheckBox::DoExit() {
    Invalidate();
    TCustomControl::DoExit();
}

void TBitCheckBox::PaintFallbackBox(ui::TCanvas* canvas, const ui::TRect& box) {
    canvas->Brush()->SetStyle(ui::bsSolid);
    // Grayed or disabled boxes get a button-face fill and a gray mark, so they read as inactive.
    canvas->Brush()->SetColor(state_ == ui::cbGrayed || !Enabled() ? ui::clBtnFace : ui::clWindow);
    canvas->Pen()->SetColor(ui::clBtnShadow);
    canvas->Rectangle(box);
    if (state_ == ui::cbUnchecked) return;
    canvas->Pen()->SetColor(state_ == ui::cbGrayed || !Enabled() ? ui::clGrayText : ui::clWindowText);
    // A tick: down from the left, then up to the right.
    canvas->MoveTo(box.Left + 3, box.Top + 6);
    canvas->LineTo(box.Left + 5, box.Top + 9);
    canvas->LineTo(box.Left + 10, box.Top + 3);
}

// Clears the client area, then draws the caption, the focus rectangle around it and the picture
// for the current state. Text is drawn with a clear brush over the fill.
void TBitCheckBox::Paint() {
    ui::TCanvas* canvas = Canvas();
    const ui::TRect r = ClientRect();
    canvas->Brush()->SetStyle(ui::bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(r);
    canvas->Brush()->SetStyle(ui::bsClear);

    const ui::TBitmap* picture = glyphs_[state_];
    const bool fallback = picture->Empty();
    const int n = numGlyphs_[state_];
    // Each image is the picture width divided by its count: a 38-pixel picture with count 2 gives
    // 19-pixel images.
    const int w = fallback ? kFallbackBox : picture->Width() / n;
    const int pictureHeight = fallback ? kFallbackBox : picture->Height();

    // The caption.
    const std::string& caption = Caption();
    const int textHeight = canvas->TextHeight(caption);
    ui::TRect t;
    // Right-justified puts the picture at x = 0 and the text 4 pixels past it, e.g. x = 23 for a
    // 19-pixel image; otherwise the text starts at 1 and the picture sits at the right edge.
    t.Left = alignment_ == ui::taRightJustify ? w + 4 : 1;
    // An & marks an accelerator and is not drawn, so the width of one & is taken off whenever the
    // caption holds one.
    t.Right = t.Left + canvas->TextWidth(caption) -
              (caption.find('&') != std::string::npos ? canvas->TextWidth("&") : 0);
    // Example: a 17-pixel client and 13-pixel text give Top = (17 - 13) / 2 - 2 = 0 and Bottom = 0
    // + 13 + 3 = 16.
    t.Top = (r.Height() - textHeight) / 2 - 2;
    t.Bottom = t.Top + textHeight + 3;
    // Clipped so the text rectangle, and the focus rectangle built from it, start inside the
    // client area.
    t = ui::TRect{std::max(t.Left, r.Left), std::max(t.Top, r.Top), std::min(t.Right, r.Right),
                  std::min(t.Bottom, r.Bottom)};
    const ui::TColor fontColor = canvas->Font()->Color();
    const unsigned format = ui::DT_SINGLELINE | ui::DT_VCENTER;
    if (Enabled()) {
        canvas->DrawText(t, caption, format);
    } else {
        // Disabled 3-D text is a highlight copy one pixel down and right with the gray text over
        // it, for an engraved look.
        if (ctl3D_) {
            canvas->Font()->SetColor(ui::clBtnHighlight);
            canvas->DrawText(ui::OffsetRect(t, 1, 1), caption, format);
        }
        canvas->Font()->SetColor(ui::clGrayText);
        canvas->DrawText(t, caption, format);
    }
    // Restores the colour that the disabled branch changed, so later drawing sees the control's
    // own font colour.
    canvas->Font()->SetColor(fontColor);

    if (Focused()) {
        // The text rectangle grown by one pixel, held at 0 at the left and top and at the
        // control's height at the bottom.
        const ui::TRect f{std::max(t.Left - 1, 0), std::max(t.Top - 1, 0), t.Right + 1,
                          std::min(t.Bottom + 1, Height())};
        canvas->DrawFocusRect(f);
    }

    // The picture.
    const int left = alignment_ == ui::taRightJustify ? 0 : r.Width() - w;
    const int top = (r.Height() - pictureHeight) / 2;
    if (fallback) {
        PaintFallbackBox(canvas, ui::Bounds(left, top, w, pictureHeight));
        return;
    }
    // With two images the second, at x offsets w..2w-1, is used while disabled; a single image is
    // shown in every case.
    const int source = !Enabled() && n == 2 ? 1 : 0;
    // Copies just one image's pixels into its own bitmap, so only that image is drawn, with the
    // picture's transparent colour.
    ui::TBitmap image;
    image.SetSize(w, picture->Height());
    for (int y = 0; y < picture->Height(); ++y)
        for (int x = 0; x < w; ++x)
            image.SetPixel(x, y, picture->Pixel(source * w + x, y));
    image.SetTransparentColor(picture->TransparentColor());
    image.SetTransparent(true);
    canvas->Draw(left, top, &image);
}
