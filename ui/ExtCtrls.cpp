/*
 * Implements panels, bevels, splitters and images. A panel frames its client area with an outer
 * bevel, a border and an inner bevel, and its layout and its painting subtract the same widths. A
 * splitter finds the sibling it resizes by alignment and adjacency, and changes that sibling's
 * width or height while the left mouse button drags it. A picture owns one bitmap and reads it
 * from binary form data; an image owns a picture and draws a copy of its bitmap, stretched or
 * centred.
 */
#include "ui/ExtCtrls.h"

#include "ui/DfmValue.h"

namespace ui {

UI_DEFINE_ENUM_TYPE(ui::TPanelBevel, "bvNone", "bvLowered", "bvRaised", "bvSpace")

UI_IMPLEMENT_CLASS(TCustomPanel)
void TCustomPanel::DefineClass(TClassBuilder<TCustomPanel>&) {}

// Accepting controls lets other controls be placed inside the panel.
TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) {
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
    controlStyle_.Include(csAcceptsControls);
}

// Each frame setter realigns, because the frame width changes the client area the children are
// laid out in.
void TCustomPanel::SetBevelInner(TPanelBevel b) {
    bevelInner_ = b;
    Realign();
}

void TCustomPanel::SetBevelOuter(TPanelBevel b) {
    bevelOuter_ = b;
    Realign();
}

// A bevel is at least one pixel wide and a border is never negative, so FrameWidth is never
// negative.
void TCustomPanel::SetBevelWidth(int w) {
    bevelWidth_ = std::max(w, 1);
    Realign();
}

void TCustomPanel::SetBorderWidth(int w) {
    borderWidth_ = std::max(w, 0);
    Realign();
}

// The border plus one bevel width for each bevel in use. Example: an outer bevel, no inner bevel,
// bevel width 1 and border 2 give 3, which turns a 185 × 41 client rectangle into 179 × 35.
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

// Draws in the order AdjustClientRect measures: outer bevel, border gap, inner bevel, and then the
// caption in what remains, on one line and vertically centred.
void TCustomPanel::Paint() {
    TCanvas* canvas = Canvas();
    TRect r = ClientRect();
    canvas->FillRect(r);
    // A raised bevel is light at the top and left and shadowed at the bottom and right; a lowered
    // one the reverse.
    auto bevel = [&](TPanelBevel kind) {
        if (kind == bvNone) return;
        const TColor topLeft = kind == bvLowered ? clBtnShadow : clBtnHighlight;
        const TColor bottomRight = kind == bvLowered ? clBtnHighlight : clBtnShadow;
        // Each pass draws one ring of pixels and shrinks r by one, so a bevel of width 2 takes two
        // rings.
        for (int i = 0; i < bevelWidth_; ++i) {
            canvas->Pen()->SetColor(topLeft);
            canvas->MoveTo(r.Left, r.Bottom - 1);
            canvas->LineTo(r.Left, r.Top);
            canvas->LineTo(r.Right - 1, r.Top);
            canvas->Pen()->SetColor(bottomRight);
            canvas->LineTo(r.Right - 1, r.Bottom - 1);
            canvas->LineTo(r.Left, r.Bottom - 1);
            r = InflateRect(r, -1, -1);
        }
    };
    bevel(bevelOuter_);
    r = InflateRect(r, -borderWidth_, -borderWidth_);
    bevel(bevelInner_);
    unsigned format = DT_SINGLELINE | DT_VCENTER;
    if (alignment_ == taCenter) format |= DT_CENTER;
    if (alignment_ == taRightJustify) format |= DT_RIGHT;
    // A clear brush keeps the caption from painting a background over the fill.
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

namespace ui {

UI_DEFINE_ENUM_TYPE(ui::TBevelShape, "bsBox", "bsFrame", "bsTopLine", "bsBottomLine", "bsLeftLine",
                    "bsRightLine", "bsSpacer")
UI_DEFINE_ENUM_TYPE(ui::TBevelStyle, "bsLowered", "bsRaised")

// ---- bevels ----

UI_IMPLEMENT_CLASS(TBevel)
void TBevel::DefineClass(TClassBuilder<TBevel>& c) {
    c.Prop("Shape", &Self::Shape, &Self::SetShape);
    c.Prop("Style", &Self::Style, &Self::SetStyle);
}

TBevel::TBevel(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape s) {
    shape_ = s;
    Invalidate();
}

void TBevel::SetStyle(TBevelStyle s) {
    style_ = s;
    Invalidate();
}

// Lowered puts the shadow colour first and raised puts the highlight first. The two-line shapes
// always draw the first colour on the row nearer the top or left.
void TBevel::Paint() {
    TCanvas* canvas = Canvas();
    const TRect r = ClientRect();
    const TColor first = style_ == bsLowered ? clBtnShadow : clBtnHighlight;
    const TColor second = style_ == bsLowered ? clBtnHighlight : clBtnShadow;
    auto line = [&](int x1, int y1, int x2, int y2, TColor color) {
        canvas->Pen()->SetColor(color);
        canvas->MoveTo(x1, y1);
        canvas->LineTo(x2, y2);
    };
    switch (shape_) {
        case bsBox:  // shadow at the top left, light at the bottom right (the reverse raised)
            line(r.Left, r.Bottom - 1, r.Left, r.Top, first);
            line(r.Left, r.Top, r.Right - 1, r.Top, first);
            line(r.Right - 1, r.Top, r.Right - 1, r.Bottom - 1, second);
            line(r.Right - 1, r.Bottom - 1, r.Left, r.Bottom - 1, second);
            break;
        case bsFrame:  // a groove: two frames one pixel apart
            canvas->Brush()->SetColor(first);
            canvas->FrameRect(Rect(r.Left, r.Top, r.Right - 1, r.Bottom - 1));
            canvas->Brush()->SetColor(second);
            canvas->FrameRect(Rect(r.Left + 1, r.Top + 1, r.Right, r.Bottom));
            break;
        case bsTopLine:
            line(r.Left, r.Top, r.Right, r.Top, first);
            line(r.Left, r.Top + 1, r.Right, r.Top + 1, second);
            break;
        case bsBottomLine:
            line(r.Left, r.Bottom - 2, r.Right, r.Bottom - 2, first);
            line(r.Left, r.Bottom - 1, r.Right, r.Bottom - 1, second);
            break;
        case bsLeftLine:
            line(r.Left, r.Top, r.Left, r.Bottom, first);
            line(r.Left + 1, r.Top, r.Left + 1, r.Bottom, second);
            break;
        case bsRightLine:
            line(r.Right - 2, r.Top, r.Right - 2, r.Bottom, first);
            line(r.Right - 1, r.Top, r.Right - 1, r.Bottom, second);
            break;
        // A spacer only takes up room and draws nothing.
        case bsSpacer:
            break;
    }
}

// ---- splitters ----

UI_IMPLEMENT_CLASS(TSplitter)
void TSplitter::DefineClass(TClassBuilder<TSplitter>& c) {
    c.Prop("Beveled", &Self::Beveled, &Self::SetBeveled);
    c.Prop("MinSize", &Self::MinSize, &Self::SetMinSize);
    c.Prop("OnCanResize", &Self::OnCanResize);
    c.Prop("OnMoved", &Self::OnMoved);
    c.Message<&Self::WMLButtonDown>(WM_LBUTTONDOWN);
    c.Message<&Self::WMMouseMove>(WM_MOUSEMOVE);
    c.Message<&Self::WMLButtonUp>(WM_LBUTTONUP);
}

// Defaults to a 3-pixel vertical bar on the left edge with the horizontal sizing cursor.
TSplitter::TSplitter(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 3, 100);
    SetAlign(alLeft);
    SetCursor(crHSplit);
    SetColor(clBtnFace);
    SetParentColor(true);
}

void TSplitter::SetBeveled(bool b) {
    beveled_ = b;
    Invalidate();
}

// The control to resize is a visible sibling with the same alignment whose edge touches the
// splitter on its aligned side; for an alLeft splitter at Left 100, that is a control at Left 0
// with Width 100. The first match in the parent's control list is taken. With no match, or no
// parent, dragging does nothing.
TControl* TSplitter::ResizeControl() const {
    if (!Parent()) return nullptr;
    for (TControl* c : Parent()->ControlList()) {
        if (c == this || !c->Visible() || c->Align() != Align()) continue;
        const bool adjacent = (Align() == alLeft && c->Left() + c->Width() == Left()) ||
                              (Align() == alRight && c->Left() == Left() + Width()) ||
                              (Align() == alTop && c->Top() + c->Height() == Top()) ||
                              (Align() == alBottom && c->Top() == Top() + Height());
        if (adjacent) return c;
    }
    return nullptr;
}

// delta is in pixels along the splitter's axis, positive to the right or downwards. Example: a
// move of +20 grows a 100-wide control to 120 for an alLeft splitter, or shrinks it to 80 for an
// alRight one, and a MinSize of 30 raises any smaller result to 30. OnCanResize may then change
// the size or veto it, and OnMoved fires only when the size really changes.
void TSplitter::MoveBy(int delta) {
    TControl* control = ResizeControl();
    if (!control || delta == 0) return;
    const bool horizontal = Align() == alLeft || Align() == alRight;
    const int current = horizontal ? control->Width() : control->Height();
    // Towards the right or the bottom grows a control on the left or at the top.
    int size = current + ((Align() == alLeft || Align() == alTop) ? delta : -delta);
    size = std::max(size, minSize_);
    bool accept = true;
    OnCanResize(this, size, accept);
    if (!accept || size == current) return;
    if (horizontal)
        control->SetWidth(size);
    else
        control->SetHeight(size);
    OnMoved(this);
}

// LParam holds the client position as two signed 16-bit halves, x in the low half and y in the
// high half, so points left of or above the control come out negative. Only the coordinate along
// the dragging axis is kept, in screen terms.
void TSplitter::WMLButtonDown(TMessage& message) {
    const auto bits = static_cast<std::uint32_t>(message.LParam);
    const int x = static_cast<std::int16_t>(bits & 0xFFFF), y = static_cast<std::int16_t>(bits >> 16);
    dragging_ = true;
    const TPoint p = ClientToScreen({x, y});
    dragStart_ = Align() == alLeft || Align() == alRight ? p.X : p.Y;
}

void TSplitter::WMMouseMove(TMessage& message) {
    if (!dragging_) return;
    const auto bits = static_cast<std::uint32_t>(message.LParam);
    const int x = static_cast<std::int16_t>(bits & 0xFFFF), y = static_cast<std::int16_t>(bits >> 16);
    // Positions in screen terms: the splitter itself moves while it is dragged.
    const TPoint p = ClientToScreen({x, y});
    const int now = Align() == alLeft || Align() == alRight ? p.X : p.Y;
    MoveBy(now - dragStart_);
    // Each move resizes by the step since the previous one, so the current point becomes the new
    // start.
    dragStart_ = now;
}

// The release point is applied as a final move before dragging ends.
void TSplitter::WMLButtonUp(TMessage& message) {
    WMMouseMove(message);
    dragging_ = false;
}

void TSplitter::Paint() {
    TCanvas* canvas = Canvas();
    const TRect r = ClientRect();
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(r);
    if (!beveled_) return;
    canvas->Brush()->SetColor(clBtnShadow);
    canvas->FrameRect(r);
}

// ---- images ----

UI_IMPLEMENT_CLASS(TPicture)
void TPicture::DefineClass(TClassBuilder<TPicture>& c) {
    c.Prop("Bitmap", &Self::Bitmap, &Self::SetBitmap);
}

// The picture owns its bitmap from construction and deletes it in its destructor.
TPicture::TPicture() : bitmap_(new TBitmap) {}

TPicture::~TPicture() {
    delete bitmap_;
}

// Takes the content of another picture's bitmap, or of a bitmap, through TBitmap::Assign; any
// other source goes to TPersistent::Assign.
void TPicture::Assign(const TPersistent* source) {
    if (const auto* other = dynamic_cast<const TPicture*>(source)) {
        bitmap_->Assign(other->bitmap_);
        return;
    }
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(source)) {
        bitmap_->Assign(bitmap);
        return;
    }
    TPersistent::Assign(source);
}

// Data holds one length byte, that many bytes of class name, and then the class's own data. For
// example, 07 followed by TBitmap and the bitmap bytes gives length 7, and the bitmap reads from
// byte 8 on. Returning false for any other property name leaves it to the caller.
bool TPicture::ReadCustomProperty(std::string_view name, const TDfmValue& value) {
    if (name != "Data") return false;
    if (value.Kind != TDfmValue::vaBinary || value.Text.empty())
        throw plat::EReadError("Picture data expects binary data");
    const size_t length = static_cast<unsigned char>(value.Text[0]);
    if (value.Text.size() < 1 + length) throw plat::EReadError("Picture data shorter than its class name");
    const std::string className = value.Text.substr(1, length);
    if (className != "TBitmap") throw plat::EReadError("Unsupported picture class " + className);
    // A copy keeps the value's other fields, such as Line, for the bitmap's reader.
    TDfmValue rest = value;
    rest.Text = value.Text.substr(1 + length);
    return bitmap_->ReadCustomProperty("Data", rest);
}

UI_IMPLEMENT_CLASS(TImage)
void TImage::DefineClass(TClassBuilder<TImage>& c) {
    c.Prop("AutoSize", &Self::AutoSize, &Self::SetAutoSize);
    c.Prop("Center", &Self::Center, &Self::SetCenter);
    c.Prop("Picture", &Self::Picture, &Self::SetPicture);
    c.Prop("Stretch", &Self::Stretch, &Self::SetStretch);
    c.Prop("Transparent", &Self::Transparent, &Self::SetTransparent);
}

// The image owns its picture; SetPicture copies into it through Assign and never keeps the
// argument.
TImage::TImage(TComponent* owner) : TGraphicControl(owner), picture_(new TPicture) {
    SetBounds(0, 0, 105, 105);
}

TImage::~TImage() {
    delete picture_;
}

void TImage::SetPicture(TPicture* picture) {
    picture_->Assign(picture);
    PictureChanged();
}

void TImage::SetStretch(bool s) {
    stretch_ = s;
    Invalidate();
}

void TImage::SetTransparent(bool t) {
    transparent_ = t;
    Invalidate();
}

void TImage::SetCenter(bool c) {
    center_ = c;
    Invalidate();
}

void TImage::SetAutoSize(bool a) {
    autoSize_ = a;
    PictureChanged();
}

// With AutoSize the control takes the bitmap's size; an empty bitmap leaves the bounds alone.
void TImage::PictureChanged() {
    if (autoSize_ && !picture_->Bitmap()->Empty())
        SetBounds(Left(), Top(), picture_->Width(), picture_->Height());
    Invalidate();
}

void TImage::Paint() {
    const TBitmap* bitmap = picture_->Bitmap();
    if (bitmap->Empty()) return;
    TCanvas* canvas = Canvas();
    // Drawing works on a copy, so stretching and the transparency flag never change the picture's
    // own bitmap.
    TBitmap shown;
    shown.Assign(bitmap);
    if (stretch_ && (Width() != bitmap->Width() || Height() != bitmap->Height()) && Width() > 0 &&
        Height() > 0) {
        // Nearest pixel of the picture for every pixel of the control.
        shown.SetSize(Width(), Height());
        // Example: with a bitmap 10 pixels wide in a control 20 pixels wide, column 13 takes
        // bitmap column 13 × 10 / 20 = 6.
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x)
                shown.SetPixel(x, y,
                               bitmap->Pixel(x * bitmap->Width() / Width(), y * bitmap->Height() / Height()));
    }
    shown.SetTransparent(transparent_);
    int x = 0, y = 0;
    // Centring applies only when Stretch is off. A picture larger than the control gets negative
    // offsets and overhangs both sides about equally.
    if (center_ && !stretch_) {
        x = (Width() - shown.Width()) / 2;
        y = (Height() - shown.Height()) / 2;
    }
    canvas->Draw(x, y, &shown);
}

}  // namespace ui
