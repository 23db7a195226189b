/*
 * Keeps a list of bitmaps that all share one width and height, cut from wider source bitmaps and
 * looked up by index. Add and AddMasked both go through AddImages, which copies each image-sized
 * slice pixel by pixel and marks the cleared pixels as a fixed transparent colour. At checks every
 * index for the accessors, Delete and Draw. Changing the size, adding, deleting and clearing each
 * fire OnChange once.
 */
#include "ui/ImgList.h"

#include <algorithm>

#include "platform/Exceptions.h"

namespace ui {

UI_IMPLEMENT_CLASS(TCustomImageList)
void TCustomImageList::DefineClass(TClassBuilder<TCustomImageList>&) {}

TCustomImageList::TCustomImageList(TComponent* owner) : TComponent(owner) {}

void TCustomImageList::SetWidth(int width) {
    // Setting the current size again returns early, so the list is not emptied.
    if (width == width_) return;
    if (width < 1) throw plat::EInvalidOperation("Invalid image size");
    width_ = width;
    // Images of the old size are dropped, and Clear fires OnChange.
    Clear();
}

void TCustomImageList::SetHeight(int height) {
    if (height == height_) return;
    if (height < 1) throw plat::EInvalidOperation("Invalid image size");
    height_ = height;
    Clear();
}

// A transparent pixel of an image: its mask is white there, or it has the mask colour.
int TCustomImageList::AddImages(const TBitmap* image, const TBitmap* mask, TColor maskColor) {
    // A missing bitmap, or one smaller than a single image in either direction, adds nothing and
    // fires no OnChange.
    if (!image || image->Width() < width_ || image->Height() < height_) return -1;
    const int first = Count();
    // Cleared pixels take the mask colour, or this fallback colour when only a mask bitmap is
    // given.
    const TColor transparent = maskColor != clNone ? maskColor : RGB(255, 0, 255);
    // Whole slices only: a 40-pixel-wide source with a width of 16 gives 2 images, and its last 8
    // columns and any rows below Height are ignored.
    for (int n = 0; n < image->Width() / width_; ++n) {
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->SetSize(width_, height_);
        bool anyTransparent = false;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const int sx = n * width_ + x;
                TColor c = image->Pixel(sx, y);
                // A mask bitmap takes precedence over the mask colour. Both sides go through
                // ColorToRGB so that system colours compare by their actual RGB value.
                const bool clear = mask ? ColorToRGB(mask->Pixel(sx, y)) == clWhite
                                        : maskColor != clNone && ColorToRGB(c) == ColorToRGB(maskColor);
                if (clear) {
                    c = transparent;
                    anyTransparent = true;
                }
                bitmap->SetPixel(x, y, c);
            }
        // Transparency is switched on only for slices that had at least one cleared pixel.
        if (anyTransparent) {
            bitmap->SetTransparentMode(tmFixed);
            bitmap->SetTransparentColor(transparent);
            bitmap->SetTransparent(true);
        }
        images_.push_back({std::move(bitmap)});
    }
    OnChange(this);
    return first;
}

int TCustomImageList::Add(const TBitmap* image, const TBitmap* mask) {
    return AddImages(image, mask, clNone);
}

int TCustomImageList::AddMasked(const TBitmap* image, TColor maskColor) {
    return AddImages(image, nullptr, maskColor);
}

const TBitmap& TCustomImageList::At(int index) const {
    if (index < 0 || index >= Count())
        throw plat::EInvalidOperation("Invalid image index " + std::to_string(index));
    return *images_[static_cast<size_t>(index)].Bitmap;
}

void TCustomImageList::Delete(int index) {
    // At throws EInvalidOperation for a bad index before anything is erased.
    At(index);
    images_.erase(images_.begin() + index);
    OnChange(this);
}

void TCustomImageList::Clear() {
    images_.clear();
    OnChange(this);
}

void TCustomImageList::GetBitmap(int index, TBitmap* bitmap) const {
    bitmap->Assign(&At(index));
}

void TCustomImageList::Draw(TCanvas* canvas, int x, int y, int index, bool enabled) const {
    const TBitmap& image = At(index);
    if (enabled) {
        canvas->Draw(x, y, &image);
        return;
    }
    // Disabled: the shape of the image in the shadow colour.
    TBitmap gray;
    gray.Assign(&image);
    const TColor shadow = ColorToRGB(clBtnShadow);
    for (int py = 0; py < gray.Height(); ++py)
        for (int px = 0; px < gray.Width(); ++px)
            if (!image.Transparent() || image.Pixel(px, py) != image.TransparentColor())
                gray.SetPixel(px, py, shadow);
    canvas->Draw(x, y, &gray);
}

UI_IMPLEMENT_CLASS(TImageList)
void TImageList::DefineClass(TClassBuilder<TImageList>& c) {
    c.Prop("BkColor", &Self::BkColor, &Self::SetBkColor);
    c.Prop("Height", &Self::Height, &Self::SetHeight);
    c.Prop("Width", &Self::Width, &Self::SetWidth);
    c.Prop("OnChange", &Self::OnChange);
}

}  // namespace ui
