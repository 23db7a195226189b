/*
 * Paints glyph-and-caption buttons. TButtonGlyph holds its own copy of a picture, splits it into
 * up to four equal-width images, one for each button state, and caches each image once cut. Its
 * Paint places image and caption by layout, margin and spacing. TBitBtn and TSpeedButton both hold
 * a TButtonGlyph, pass their settings to it and repaint after every change. TBitBtn turns a kind
 * into caption, Default, Cancel and modal result, and reports bkCustom once those no longer match.
 * Speed buttons sharing a nonzero GroupIndex under the same parent keep at most one of them down.
 */
#include "ui/Buttons.h"

#include <algorithm>

#include "ui/Forms.h"

namespace ui {

UI_DEFINE_ENUM_TYPE(ui::TButtonLayout, "blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom")
UI_DEFINE_ENUM_TYPE(ui::TBitBtnKind, "bkCustom", "bkOK", "bkCancel", "bkHelp", "bkYes", "bkNo", "bkClose",
                    "bkAbort", "bkRetry", "bkIgnore", "bkAll")

// ---- glyphs ----

TButtonGlyph::TButtonGlyph() : glyph_(new TBitmap) {}

// glyph_ was allocated by the constructor and is owned here.
TButtonGlyph::~TButtonGlyph() {
    delete glyph_;
}

// The picture is copied through Assign, so the caller keeps its bitmap; null empties the glyph.
// The cached images came from the old picture and are dropped. A 64x16 picture sets four images
// and 16x16 sets one. A width that is not a multiple of the height leaves the count unchanged.
void TButtonGlyph::SetGlyph(const TBitmap* glyph) {
    if (glyph)
        glyph_->Assign(glyph);
    else
        glyph_->SetSize(0, 0);
    for (auto& image : cache_)
        image.reset();
    // A picture of several square images side by side holds that many images.
    if (!glyph_->Empty() && glyph_->Width() % glyph_->Height() == 0)
        SetNumGlyphs(glyph_->Width() / glyph_->Height());
}

void TButtonGlyph::SetNumGlyphs(int n) {
    // Limited to 1 to 4. The cache is cleared because every image's width depends on the count.
    numGlyphs_ = std::clamp(n, 1, 4);
    for (auto& image : cache_)
        image.reset();
}

// Null for an empty picture. A state past the number of images falls back to image 0, so with two
// images the third state shows the first. Each image is width / count columns wide, and any
// leftover columns are never shown.
const TBitmap* TButtonGlyph::Image(TButtonState state) const {
    if (glyph_->Empty()) return nullptr;
    int index = static_cast<int>(state);
    if (index >= numGlyphs_) index = 0;
    std::unique_ptr<TBitmap>& image = cache_[index];
    if (!image) {
        const int width = glyph_->Width() / numGlyphs_;
        image = std::make_unique<TBitmap>();
        image->SetSize(width, glyph_->Height());
        for (int y = 0; y < glyph_->Height(); ++y)
            for (int x = 0; x < width; ++x)
                image->SetPixel(x, y, glyph_->Pixel(index * width + x, y));
        // Marked transparent, so in tmAuto its bottom-left pixel is the colour left out when
        // drawn.
        image->SetTransparent(true);
    }
    return image.get();
}

void TButtonGlyph::Paint(TCanvas* canvas, const TRect& r, const std::string& caption, TButtonLayout layout,
                         int margin, int spacing, TButtonState state, TColor textColor) const {
    const TBitmap* image = Image(state);
    const TSize glyphSize = image ? TSize{image->Width(), image->Height()} : TSize{};
    const std::string shown = StripHotkey(caption);
    const TSize textSize =
        shown.empty() ? TSize{} : TSize{canvas->TextWidth(shown), canvas->TextHeight(shown)};
    const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
    const int space = horizontal ? r.Width() : r.Height();
    const int glyphExtent = horizontal ? glyphSize.cx : glyphSize.cy;
    const int textExtent = horizontal ? textSize.cx : textSize.cy;
    // With no image or no caption there is nothing to separate, so spacing does not count.
    if (!image || shown.empty()) spacing = 0;
    // Margin and spacing of -1 centre the whole, or the caption in the space after the glyph.
    if (margin < 0 && spacing < 0) {
        const int total = glyphExtent + textExtent;
        margin = spacing = (space - total) / 3;
    } else if (margin < 0) {
        margin = (space - glyphExtent - spacing - textExtent) / 2;
    } else if (spacing < 0) {
        spacing = (space - margin - glyphExtent - textExtent) / 2;
    }
    TPoint glyphPos, textPos;
    // Centred positions on the cross axis: cx and cy for the glyph, tx and ty for the text.
    const int cx = r.Left + (r.Width() - glyphSize.cx) / 2, cy = r.Top + (r.Height() - glyphSize.cy) / 2;
    const int tx = r.Left + (r.Width() - textSize.cx) / 2, ty = r.Top + (r.Height() - textSize.cy) / 2;
    switch (layout) {
        case blGlyphLeft:
            glyphPos = {r.Left + margin, cy};
            textPos = {glyphPos.X + glyphSize.cx + spacing, ty};
            break;
        case blGlyphRight:
            glyphPos = {r.Right - margin - glyphSize.cx, cy};
            textPos = {glyphPos.X - spacing - textSize.cx, ty};
            break;
        case blGlyphTop:
            glyphPos = {cx, r.Top + margin};
            textPos = {tx, glyphPos.Y + glyphSize.cy + spacing};
            break;
        case blGlyphBottom:
            glyphPos = {cx, r.Bottom - margin - glyphSize.cy};
            textPos = {tx, glyphPos.Y - spacing - textSize.cy};
            break;
    }
    if (image) canvas->Draw(glyphPos.X, glyphPos.Y, image);
    if (shown.empty()) return;
    canvas->Font()->SetColor(textColor);
    // A clear brush lets the button face already painted show behind the caption.
    canvas->Brush()->SetStyle(bsClear);
    canvas->DrawText(Bounds(textPos.X, textPos.Y, textSize.cx, textSize.cy), caption, DT_SINGLELINE);
}

// ---- bitmap buttons ----

namespace {
// One entry per kind, in the order of the TBitBtnKind enum, since KindInfo indexes the table by
// the enum value.
struct TKindInfo {
    const char* Caption;
    TModalResult Result;
};
const TKindInfo& KindInfo(TBitBtnKind kind) {
    static const TKindInfo kinds[] = {
        {"", mrNone},        {"OK", mrOk},          {"Cancel", mrCancel}, {"&Help", mrNone},
        {"&Yes", mrYes},     {"&No", mrNo},         {"&Close", mrNone},   {"Abort", mrAbort},
        {"&Retry", mrRetry}, {"&Ignore", mrIgnore}, {"&All", mrAll},
    };
    return kinds[static_cast<int>(kind)];
}
}  // namespace

UI_IMPLEMENT_CLASS(TBitBtn)
void TBitBtn::DefineClass(TClassBuilder<TBitBtn>& c) {
    c.Prop("Glyph", &Self::Glyph, &Self::SetGlyph);
    c.Prop("Kind", &Self::Kind, &Self::SetKind);
    c.Prop("Layout", &Self::Layout, &Self::SetLayout);
    c.Prop("Margin", &Self::Margin, &Self::SetMargin);
    c.Prop("NumGlyphs", &Self::NumGlyphs, &Self::SetNumGlyphs);
    c.Prop("Spacing", &Self::Spacing, &Self::SetSpacing);
}

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner) {}

void TBitBtn::SetGlyph(TBitmap* glyph) {
    glyph_.SetGlyph(glyph);
    Invalidate();
}

void TBitBtn::SetNumGlyphs(int n) {
    glyph_.SetNumGlyphs(n);
    Invalidate();
}

// The stored kind holds only while Default, Cancel and ModalResult still match it. A bkOK button
// whose ModalResult is later set to mrCancel reads as bkCustom. The caption is not compared.
TBitBtnKind TBitBtn::Kind() const {
    if (kind_ == bkCustom) return bkCustom;
    const bool isDefault = kind_ == bkOK || kind_ == bkYes;
    const bool isCancel = kind_ == bkCancel || kind_ == bkNo;
    if (isDefault != Default() || isCancel != Cancel() || ModalResult() != KindInfo(kind_).Result)
        return bkCustom;
    return kind_;
}

void TBitBtn::SetKind(TBitBtnKind kind) {
    // bkCustom changes nothing but the stored kind. OK and Yes become the default button; Cancel
    // and No become the cancel button.
    if (kind != bkCustom) {
        SetDefault(kind == bkOK || kind == bkYes);
        SetCancel(kind == bkCancel || kind == bkNo);
        // A definition that gives a caption of its own keeps it.
        if (!Loading() || Caption().empty()) SetCaption(KindInfo(kind).Caption);
        SetModalResult(KindInfo(kind).Result);
    }
    kind_ = kind;
    Invalidate();
}

void TBitBtn::SetLayout(TButtonLayout layout) {
    layout_ = layout;
    Invalidate();
}

void TBitBtn::SetMargin(int margin) {
    // Any value below -1 becomes -1, which selects the automatic layout in TButtonGlyph::Paint.
    margin_ = std::max(margin, -1);
    Invalidate();
}

void TBitBtn::SetSpacing(int spacing) {
    spacing_ = std::max(spacing, -1);
    Invalidate();
}

void TBitBtn::Click() {
    // A close button closes its parent form in place of the normal click; without a form it clicks
    // as usual. Kind() is used, so a close button whose settings have drifted clicks normally.
    if (Kind() == bkClose) {
        if (TCustomForm* form = GetParentForm(this)) {
            form->Close();
            return;
        }
    }
    TButton::Click();
}

void TBitBtn::PaintSelf(TCanvas* canvas) {
    const TRect r = ClientRect();
    canvas->SetFont(Font());
    canvas->Brush()->SetColor(Color());
    // The frame is darker while the button is the active default.
    canvas->Pen()->SetColor(IsActiveDefault() ? clWindowFrame : clBtnShadow);
    canvas->Rectangle(r);
    glyph_.Paint(canvas, InflateRect(r, -2, -2), Caption(), layout_, margin_, spacing_,
                 Enabled() ? bsUp : bsDisabled, Enabled() ? Font()->Color() : clGrayText);
    if (Focused()) canvas->DrawFocusRect(InflateRect(r, -4, -4));
}

// ---- speed buttons ----

UI_IMPLEMENT_CLASS(TSpeedButton)
void TSpeedButton::DefineClass(TClassBuilder<TSpeedButton>& c) {
    c.Prop("AllowAllUp", &Self::AllowAllUp, &Self::SetAllowAllUp);
    c.Prop("Caption", &Self::Caption, &Self::SetCaption);
    c.Prop("Down", &Self::Down, &Self::SetDown);
    c.Prop("Flat", &Self::Flat, &Self::SetFlat);
    c.Prop("Glyph", &Self::Glyph, &Self::SetGlyph);
    c.Prop("GroupIndex", &Self::GroupIndex, &Self::SetGroupIndex);
    c.Prop("Layout", &Self::Layout, &Self::SetLayout);
    c.Prop("Margin", &Self::Margin, &Self::SetMargin);
    c.Prop("NumGlyphs", &Self::NumGlyphs, &Self::SetNumGlyphs);
    c.Prop("Spacing", &Self::Spacing, &Self::SetSpacing);
    c.Prop("Transparent", &Self::Transparent, &Self::SetTransparent);
}

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner) {
    // Starts at 23x22 and takes its colour from the parent.
    SetBounds(0, 0, 23, 22);
    SetColor(clBtnFace);
    SetParentColor(true);
    controlStyle_.Exclude(csSetCaption);
}

void TSpeedButton::SetDown(bool down) {
    // A button outside any group never stays down.
    if (groupIndex_ == 0) down = false;
    if (down == down_) return;
    // A down button of a group that does not allow all up stays down until another one goes down.
    if (down_ && !allowAllUp_) return;
    down_ = down;
    Invalidate();
    // Raises the other buttons of the group only when this one goes down.
    if (down) UpdateExclusive();
}

void TSpeedButton::SetGroupIndex(int index) {
    groupIndex_ = index;
    UpdateExclusive();
}

void TSpeedButton::SetAllowAllUp(bool allow) {
    allowAllUp_ = allow;
    UpdateExclusive();
}

void TSpeedButton::UpdateExclusive() {
    // Skipped while loading, so buttons read from a form definition keep the down states given
    // there.
    if (groupIndex_ == 0 || !Parent() || Loading()) return;
    // Only speed buttons that share both the parent and the group index are touched.
    for (TControl* c : Parent()->ControlList()) {
        auto* other = dynamic_cast<TSpeedButton*>(c);
        if (!other || other == this || other->groupIndex_ != groupIndex_) continue;
        if (down_ && other->down_) {
            // down_ is written directly instead of through SetDown, so the AllowAllUp rule cannot
            // block it and no call recursion starts.
            other->down_ = false;
            other->Invalidate();
        }
        // AllowAllUp is copied to every button of the group, so the last value set applies to all
        // of them.
        other->allowAllUp_ = allowAllUp_;
    }
}

void TSpeedButton::SetFlat(bool flat) {
    flat_ = flat;
    Invalidate();
}

void TSpeedButton::SetTransparent(bool t) {
    transparent_ = t;
    Invalidate();
}

void TSpeedButton::SetGlyph(TBitmap* glyph) {
    glyph_.SetGlyph(glyph);
    Invalidate();
}

void TSpeedButton::SetNumGlyphs(int n) {
    glyph_.SetNumGlyphs(n);
    Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout layout) {
    layout_ = layout;
    Invalidate();
}

void TSpeedButton::SetMargin(int margin) {
    margin_ = std::max(margin, -1);
    Invalidate();
}

void TSpeedButton::SetSpacing(int spacing) {
    spacing_ = std::max(spacing, -1);
    Invalidate();
}

void TSpeedButton::Click() {
    // A grouped button toggles before the click event fires. In a group that does not allow all
    // up, clicking the down button leaves it down.
    if (groupIndex_ != 0) SetDown(!down_);
    TGraphicControl::Click();
}

void TSpeedButton::Paint() {
    TCanvas* canvas = Canvas();
    const TRect r = ClientRect();
    // A flat transparent button that is up paints no background, so the parent shows through.
    if (!flat_ || !transparent_ || down_) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(down_ ? clBtnHighlight : Color());
        canvas->FillRect(r);
    }
    // A raised frame, sunken while down; a flat button shows a frame only while down.
    if (!flat_ || down_) {
        // Light top-left and dark bottom-right edges look raised; the colours swap while the
        // button is down.
        canvas->Pen()->SetColor(down_ ? clBtnShadow : clBtnHighlight);
        canvas->MoveTo(r.Left, r.Bottom - 1);
        canvas->LineTo(r.Left, r.Top);
        canvas->LineTo(r.Right - 1, r.Top);
        canvas->Pen()->SetColor(down_ ? clBtnHighlight : clBtnShadow);
        canvas->LineTo(r.Right - 1, r.Bottom - 1);
        canvas->LineTo(r.Left, r.Bottom - 1);
    }
    const TButtonState state = !Enabled() ? bsDisabled : down_ ? bsExclusive : bsUp;
    // While down, the glyph and caption move one pixel right and down.
    const TRect inner = down_ ? OffsetRect(InflateRect(r, -2, -2), 1, 1) : InflateRect(r, -2, -2);
    glyph_.Paint(canvas, inner, Caption(), layout_, margin_, spacing_, state,
                 Enabled() ? Font()->Color() : clGrayText);
}

}  // namespace ui
