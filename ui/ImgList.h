// The image list: pictures of one size, kept by index and drawn onto canvases.
#pragma once

#include <memory>
#include <vector>

#include "ui/Bitmap.h"
#include "ui/Component.h"

namespace ui {

// Images of Width by Height pixels. Adding a bitmap cuts it into as many images as fit side by side;
// a mask (white = transparent) or a mask colour makes parts of the images transparent. The
// platform's binary image-list data of form definitions is not read: images come from code.
class TCustomImageList : public TComponent {
    UI_CLASS(TCustomImageList, TComponent)
  public:
    explicit TCustomImageList(TComponent* owner);

    int Width() const { return width_; }
    // Changing the size empties the list, as on the platform.
    void SetWidth(int width);
    int Height() const { return height_; }
    void SetHeight(int height);
    int Count() const { return static_cast<int>(images_.size()); }
    TColor BkColor() const { return bkColor_; }
    void SetBkColor(TColor c) { bkColor_ = c; }

    // The index of the first image added (-1 when the bitmap holds no whole image).
    int Add(const TBitmap* image, const TBitmap* mask);
    int AddMasked(const TBitmap* image, TColor maskColor);
    void Delete(int index);
    void Clear();
    // Copies image index into bitmap (transparent parts in the transparent colour).
    void GetBitmap(int index, TBitmap* bitmap) const;
    void Draw(TCanvas* canvas, int x, int y, int index, bool enabled = true) const;

    TNotifyEvent OnChange;

  private:
    struct Image {
        std::unique_ptr<TBitmap> Bitmap;
    };
    const TBitmap& At(int index) const;
    int AddImages(const TBitmap* image, const TBitmap* mask, TColor maskColor);

    int width_ = 16;
    int height_ = 16;
    TColor bkColor_ = clNone;
    std::vector<Image> images_;
};

class TImageList : public TCustomImageList {
    UI_CLASS(TImageList, TCustomImageList)
  public:
    explicit TImageList(TComponent* owner) : TCustomImageList(owner) {}
};

}  // namespace ui
