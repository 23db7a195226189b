// Extra controls: the panel (a container with bevels and a caption), the bevel, the splitter and
// the image.
#pragma once

#include <algorithm>

#include "ui/Bitmap.h"
#include "ui/StdCtrls.h"

namespace ui {

enum TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };
UI_DECLARE_TYPEINFO(TPanelBevel);

class TCustomPanel : public TCustomControl {
    UI_CLASS(TCustomPanel, TCustomControl)
  public:
    explicit TCustomPanel(TComponent* owner);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a) { alignment_ = a; }
    TPanelBevel BevelInner() const { return bevelInner_; }
    void SetBevelInner(TPanelBevel b);
    TPanelBevel BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TPanelBevel b);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int w);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int w);

    // Children lie inside the bevels and the border.
    void AdjustClientRect(TRect& rect) const override;

  protected:
    void Paint() override;

  private:
    int FrameWidth() const;

    TAlignment alignment_ = taCenter;
    TPanelBevel bevelInner_ = bvNone;
    TPanelBevel bevelOuter_ = bvRaised;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
};

class TPanel : public TCustomPanel {
    UI_CLASS(TPanel, TCustomPanel)
  public:
    explicit TPanel(TComponent* owner) : TCustomPanel(owner) {}
};

// ---- bevels ----

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
UI_DECLARE_TYPEINFO(TBevelShape);
enum TBevelStyle { bsLowered, bsRaised };
UI_DECLARE_TYPEINFO(TBevelStyle);

// A sunken or raised box, frame or line.
class TBevel : public TGraphicControl {
    UI_CLASS(TBevel, TGraphicControl)
  public:
    explicit TBevel(TComponent* owner);
    TBevelShape Shape() const { return shape_; }
    void SetShape(TBevelShape s);
    TBevelStyle Style() const { return style_; }
    void SetStyle(TBevelStyle s);

  protected:
    void Paint() override;

  private:
    TBevelShape shape_ = bsBox;
    TBevelStyle style_ = bsLowered;
};

// ---- splitters ----

using TCanResizeEvent = TEvent<void(TObject* Sender, int& NewSize, bool& Accept)>;

// A bar between an aligned control and the rest of its parent; dragging it resizes that control
// (the control aligned to the same side just before the splitter), never below MinSize, and
// fires OnMoved.
class TSplitter : public TGraphicControl {
    UI_CLASS(TSplitter, TGraphicControl)
  public:
    explicit TSplitter(TComponent* owner);
    bool Beveled() const { return beveled_; }
    void SetBeveled(bool b);
    int MinSize() const { return minSize_; }
    void SetMinSize(int m) { minSize_ = std::max(m, 1); }
    // The control the splitter resizes (nullptr when there is none).
    TControl* ResizeControl() const;
    // A drag of the splitter by delta pixels (towards the right or the bottom).
    void MoveBy(int delta);

    TCanResizeEvent OnCanResize;
    TNotifyEvent OnMoved;

  protected:
    void Paint() override;

  private:
    void WMLButtonDown(TMessage& message);
    void WMMouseMove(TMessage& message);
    void WMLButtonUp(TMessage& message);

    bool beveled_ = false;
    int minSize_ = 30;
    bool dragging_ = false;
    int dragStart_ = 0;
};

// ---- images ----

// The picture of an image: a bitmap. A form definition gives it as "Picture.Data": the graphic's
// class name ("TBitmap") after one length byte, then the bitmap's data.
class TPicture : public TPersistent {
    UI_CLASS(TPicture, TPersistent)
  public:
    TPicture();
    ~TPicture() override;
    TBitmap* Bitmap() const { return bitmap_; }
    void SetBitmap(TBitmap* bitmap) { bitmap_->Assign(bitmap); }
    int Width() const { return bitmap_->Width(); }
    int Height() const { return bitmap_->Height(); }
    void LoadFromFile(std::string_view fileName) { bitmap_->LoadFromFile(fileName); }
    void Assign(const TPersistent* source) override;
    bool ReadCustomProperty(std::string_view name, const TDfmValue& value) override;

  private:
    TBitmap* bitmap_;
};

// Shows a picture: at its size (centred with Center), or stretched over the control; a
// transparent image leaves the picture's transparent colour unpainted.
class TImage : public TGraphicControl {
    UI_CLASS(TImage, TGraphicControl)
  public:
    explicit TImage(TComponent* owner);
    ~TImage() override;
    TPicture* Picture() const { return picture_; }
    void SetPicture(TPicture* picture);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool s);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool t);
    bool Center() const { return center_; }
    void SetCenter(bool c);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool a);
    // The picture changed (after drawing into Picture()->Bitmap()).
    void PictureChanged();

  protected:
    void Paint() override;

  private:
    TPicture* picture_;
    bool stretch_ = false;
    bool transparent_ = false;
    bool center_ = false;
    bool autoSize_ = false;
};

}  // namespace ui
