#include "ui/ExtCtrls.h"

namespace ui {

UI_DEFINE_ENUM_TYPE(ui::TPanelBevel, "bvNone", "bvLowered", "bvRaised", "bvSpace")

UI_IMPLEMENT_CLASS(TCustomPanel)
void TCustomPanel::DefineClass(TClassBuilder<TCustomPanel>&) {}

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) {
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
    controlStyle_.Include(csAcceptsControls);
}

void TCustomPanel::SetBevelInner(TPanelBevel b) {
    bevelInner_ = b;
    Realign();
}

void TCustomPanel::SetBevelOuter(TPanelBevel b) {
    bevelOuter_ = b;
    Realign();
}

void TCustomPanel::SetBevelWidth(int w) {
    bevelWidth_ = std::max(w, 1);
    Realign();
}

void TCustomPanel::SetBorderWidth(int w) {
    borderWidth_ = std::max(w, 0);
    Realign();
}

int TCustomPanel::FrameWidth() const {
    int width = borderWidth_;
    if (bevelOuter_ != bvNone) width += bevelWidth_;
    if (bevelInner_ != bvNone) width += bevelWidth_;
    return width;
}

void TCustomPanel::AdjustClientRect(TRect& rect) const {
    const int frame = FrameWidth();
    rect = InflateRect(rect, -frame, -frame);
}

void TCustomPanel::Paint() {
    TCanvas* canvas = Canvas();
    TRect r = ClientRect();
    canvas->FillRect(r);
    auto bevel = [&](TPanelBevel kind) {
        if (kind == bvNone) return;
        for (int i = 0; i < bevelWidth_; ++i) {
            canvas->Brush()->SetColor(kind == bvLowered ? clBtnShadow : clBtnHighlight);
            canvas->FrameRect(r);
            r = InflateRect(r, -1, -1);
        }
    };
    bevel(bevelOuter_);
    r = InflateRect(r, -borderWidth_, -borderWidth_);
    bevel(bevelInner_);
    unsigned format = DT_SINGLELINE | DT_VCENTER;
    if (alignment_ == taCenter) format |= DT_CENTER;
    if (alignment_ == taRightJustify) format |= DT_RIGHT;
    canvas->Brush()->SetStyle(bsClear);
    canvas->DrawText(r, Caption(), format);
}

UI_IMPLEMENT_CLASS(TPanel)
void TPanel::DefineClass(TClassBuilder<TPanel>& c) {
    c.Prop("Alignment", &Self::Alignment, &Self::SetAlignment);
    c.Prop("BevelInner", &Self::BevelInner, &Self::SetBevelInner);
    c.Prop("BevelOuter", &Self::BevelOuter, &Self::SetBevelOuter);
    c.Prop("BevelWidth", &Self::BevelWidth, &Self::SetBevelWidth);
    c.Prop("BorderWidth", &Self::BorderWidth, &Self::SetBorderWidth);
    c.Prop("Caption", &Self::Caption, &Self::SetCaption);
}

}  // namespace ui
