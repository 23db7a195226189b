// The standard controls of this unit that forms and dialogs need from the start: labels and push
// buttons. (Edits, combo boxes, check boxes, group boxes and the other standard controls join this
// unit as they are built.)
#pragma once

#include <string>

#include "ui/Controls.h"
#include "ui/UIDriver.h"

namespace ui {

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
UI_DECLARE_TYPEINFO(TAlignment);
enum TTextLayout { tlTop, tlCenter, tlBottom };
UI_DECLARE_TYPEINFO(TTextLayout);

// A text on its parent; its accelerator focuses FocusControl.
class TCustomLabel : public TGraphicControl {
    UI_CLASS(TCustomLabel, TGraphicControl)
  public:
    explicit TCustomLabel(TComponent* owner);

    TWinControl* FocusControl() const { return focusControl_; }
    virtual void SetFocusControl(TWinControl* control);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a) { alignment_ = a; }
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout l) { layout_ = l; }
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool show);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool t) { transparent_ = t; }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool w) { wordWrap_ = w; }

    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

  protected:
    void Paint() override;
    void TextChanged() override { AdjustBounds(); }
    // With AutoSize the label takes the size of its text (lines split at CR/LF).
    virtual void AdjustBounds();

  private:
    void CMDialogChar(TMessage& message);
    void CMFontChanged(TMessage&) { AdjustBounds(); }

    TWinControl* focusControl_ = nullptr;
    bool autoSize_ = true;
    TAlignment alignment_ = taLeftJustify;
    TTextLayout layout_ = tlTop;
    bool showAccelChar_ = true;
    bool transparent_ = false;
    bool wordWrap_ = false;
};

class TLabel : public TCustomLabel {
    UI_CLASS(TLabel, TCustomLabel)
  public:
    explicit TLabel(TComponent* owner) : TCustomLabel(owner) {}
};

class TButtonControl : public TWinControl {
    UI_CLASS(TButtonControl, TWinControl)
  public:
    explicit TButtonControl(TComponent* owner) : TWinControl(owner) {}
};

// A push button: clicking gives its form the button's modal result; the default button answers
// Enter, the cancel button Esc.
class TButton : public TButtonControl {
    UI_CLASS(TButton, TButtonControl)
  public:
    explicit TButton(TComponent* owner);

    bool Default() const { return default_; }
    void SetDefault(bool d) { default_ = d; }
    bool Cancel() const { return cancel_; }
    void SetCancel(bool c) { cancel_ = c; }
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult r) { modalResult_ = r; }

    void Click() override;
    // Whether Enter clicks this button now: it has the focus, or it is the default button and no
    // other button has the focus.
    bool IsActiveDefault() const;

  protected:
    void PaintSelf(TCanvas* canvas) override;

  private:
    void CMDialogKey(TMessage& message);
    void CMDialogChar(TMessage& message);

    bool default_ = false;
    bool cancel_ = false;
    TModalResult modalResult_ = mrNone;
};

}  // namespace ui
