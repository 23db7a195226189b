// Controls: TControl (bounds, alignment, visibility, text, hints, font and colour with their parent
// links, mouse and click events) and TWinControl (child controls, a window handle made on demand,
// tab order, focus, keyboard, realignment), with the two bases for painted controls,
// TGraphicControl (no window) and TCustomControl (a window with a canvas).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Canvas.h"
#include "ui/Classes.h"
#include "ui/Windows.h"

namespace ui {

class TWinControl;
class TCustomForm;
class TPopupMenu;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
UI_DECLARE_TYPEINFO(TAlign);
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;
UI_DECLARE_TYPEINFO(TAnchorKind);
UI_DECLARE_TYPEINFO(TAnchors);

enum TShiftStateElem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateElem>;
UI_DECLARE_TYPEINFO(TShiftStateElem);
UI_DECLARE_TYPEINFO(TShiftState);
enum TMouseButton { mbLeft, mbRight, mbMiddle };
UI_DECLARE_TYPEINFO(TMouseButton);

// Mouse cursors.
enum TCursor : std::int16_t {
    crDefault = 0,
    crNone = -1,
    crArrow = -2,
    crCross = -3,
    crIBeam = -4,
    crSizeNESW = -6,
    crSizeNS = -7,
    crSizeNWSE = -8,
    crSizeWE = -9,
    crUpArrow = -10,
    crHourGlass = -11,
    crDrag = -12,
    crNoDrop = -13,
    crHSplit = -14,
    crVSplit = -15,
    crMultiDrag = -16,
    crSQLWait = -17,
    crNo = -18,
    crAppStart = -19,
    crHelp = -20,
    crHandPoint = -21,
    crSizeAll = -22,
};
UI_DECLARE_TYPEINFO(TCursor);
const TIdentMap& CursorIdents();

// What a control is and does.
enum TControlStyleElem {
    csAcceptsControls,  // may hold child controls in a form definition
    csCaptureMouse,
    csClickEvents,
    csSetCaption,  // takes its name as caption when named while the caption is empty
    csOpaque,
    csDoubleClicks,
};
using TControlStyle = TSet<TControlStyleElem>;

// Event types.
using TKeyEvent = TEvent<void(TObject* Sender, Word& Key, TShiftState Shift)>;
using TKeyPressEvent = TEvent<void(TObject* Sender, char& Key)>;
using TMouseEvent = TEvent<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = TEvent<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TDrawEvent = TEvent<void(TObject* Sender, TCanvas* Canvas, const TRect& Rect)>;

class TControl : public TComponent {
    UI_CLASS(TControl, TComponent)
  public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    // ---- parent and place ----
    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* parent) override;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }
    void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
    // The area for child controls and painting, in the control's own coordinates.
    virtual TRect ClientRect() const { return Rect(0, 0, width_, height_); }
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }
    void SetClientWidth(int v);
    void SetClientHeight(int v);
    // Point conversions between the control and the screen (top-level forms sit at their Left, Top).
    TPoint ClientToScreen(TPoint p) const;
    TPoint ScreenToClient(TPoint p) const;

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);
    TAnchors Anchors() const { return anchors_; }
    void SetAnchors(TAnchors anchors) { anchors_ = anchors; }

    // ---- state ----
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible, and so are all its parents.
    bool Showing() const;
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);

    // Caption and Text are the same text; descendants publish one of them.
    const std::string& Caption() const { return text_; }
    void SetCaption(const std::string& caption) { SetText(caption); }
    const std::string& Text() const { return text_; }
    virtual void SetText(const std::string& text);

    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint) { hint_ = hint; }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool show);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool parent);

    TFont* Font() const { return font_; }
    void SetFont(TFont* font) { font_->Assign(font); }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool parent);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool parent);
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor) { cursor_ = cursor; }
    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* menu);

    TControlStyle ControlStyle() const { return controlStyle_; }
    void SetControlStyle(TControlStyle style) { controlStyle_ = style; }

    // ---- actions ----
    // Fires OnClick (buttons also set their form's modal result).
    virtual void Click();
    virtual void DblClick();
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    void MouseMove(TShiftState shift, int x, int y);

    // Sends a message to the control at once.
    LRESULT Perform(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual void WndProc(TMessage& message) { Dispatch(message); }

    // Painting: the control and, for windowed controls, its children, at x, y of the canvas.
    virtual void PaintTo(TCanvas* canvas, int x, int y);
    void Invalidate() { ++invalidations_; }
    void Repaint() { ++invalidations_; }
    int Invalidations() const { return invalidations_; }

    void BringToFront();
    void SendToBack();

    // Whether caption has "&" before the letter of key (accelerators).
    static bool IsAccel(Word key, std::string_view caption);

    // Events.
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnResize;

    void SetName(const std::string& name) override;
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

  protected:
    // Paints the control itself on the canvas, its top-left corner at the canvas origin.
    virtual void PaintSelf(TCanvas* canvas);
    virtual void Resize() { OnResize(this); }
    virtual void TextChanged() {}
    void RequestAlign();
    // Parent links: a change of the parent's font, colour or hint setting.
    virtual void ParentFontChanged();
    virtual void ParentColorChanged();
    virtual void ParentShowHintChanged();
    void FontChanged(TObject* sender);

    TControlStyle controlStyle_{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};

  private:
    friend class TWinControl;
    TWinControl* parent_ = nullptr;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    TAlign align_ = alNone;
    TAnchors anchors_{akLeft, akTop};
    bool visible_ = true;
    bool enabled_ = true;
    std::string text_;
    std::string hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    TFont* font_;
    bool parentFont_ = true;
    bool applyingParentFont_ = false;
    TColor color_ = clWindow;
    bool parentColor_ = false;
    TCursor cursor_ = crDefault;
    TPopupMenu* popupMenu_ = nullptr;
    int invalidations_ = 0;
};

class TWinControl : public TControl {
    UI_CLASS(TWinControl, TControl)
  public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    // ---- children ----
    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const { return controls_.at(static_cast<size_t>(index)); }
    const std::vector<TControl*>& ControlList() const { return controls_; }
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    // Whether control is this control or lies inside it.
    bool ContainsControl(const TControl* control) const;

    // ---- the window ----
    HWND Handle();
    bool HandleAllocated() const { return handle_ != 0; }
    void HandleNeeded() { Handle(); }

    // ---- tab order and focus ----
    int TabOrder() const;
    void SetTabOrder(int order);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool stop) { tabStop_ = stop; }
    // The windowed children in tab order.
    const std::vector<TWinControl*>& TabList() const { return tabList_; }
    // Every windowed control inside this one in tab order, depth first.
    void GetTabOrderList(std::vector<TWinControl*>& list) const;
    // Visible and enabled up to a visible, enabled form.
    virtual bool CanFocus() const;
    bool Focused() const;
    // Raises EInvalidOperation "Cannot focus a disabled or invisible window" when it cannot.
    virtual void SetFocus();
    // The next windowed control after current in tab order (wrapping), or nullptr.
    TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                 bool checkParent) const;
    void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);
    // The keys the control handles itself (DLGC_ flags); the rest are dialog keys of the form.
    virtual unsigned DlgCode() const { return 0; }

    // ---- keyboard (the form's key preview first) ----
    // Returns true when the key was consumed (set to 0).
    bool DoKeyDown(Word& key, TShiftState shift);
    bool DoKeyPress(char& key);
    bool DoKeyUp(Word& key, TShiftState shift);
    virtual void KeyDown(Word& key, TShiftState shift) { OnKeyDown(this, key, shift); }
    virtual void KeyPress(char& key) { OnKeyPress(this, key); }
    virtual void KeyUp(Word& key, TShiftState shift) { OnKeyUp(this, key, shift); }

    // ---- alignment ----
    void DisableAlign() { ++alignDisabled_; }
    void EnableAlign();
    void Realign();
    // The area children are aligned in.
    virtual void AdjustClientRect(TRect& rect) const { (void)rect; }

    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;
    void Loaded() override;
    void PaintTo(TCanvas* canvas, int x, int y) override;
    void DefaultHandler(TMessage& message) override;

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;

  protected:
    virtual void DoEnter() { OnEnter(this); }
    virtual void DoExit() { OnExit(this); }
    virtual void AlignControls(TRect rect);
    // Tells the form that this control (or a child of it) can no longer have the focus.
    void RemoveFocus(bool removing);
    // Fills the client area with the colour.
    void PaintSelf(TCanvas* canvas) override;

  private:
    friend class TControl;
    friend class TCustomForm;
    void CMEnter(TMessage&) { DoEnter(); }
    void CMExit(TMessage&) { DoExit(); }
    void FixupTabList();
    void AnchorChildren(int oldWidth, int oldHeight);

    std::vector<TControl*> controls_;
    std::vector<TWinControl*> tabList_;
    HWND handle_ = 0;
    bool tabStop_ = false;
    int loadedTabOrder_ = -1;
    int alignDisabled_ = 0;
    bool alignPending_ = false;
};

// A control without a window that paints itself on its parent's canvas.
class TGraphicControl : public TControl {
    UI_CLASS(TGraphicControl, TControl)
  public:
    explicit TGraphicControl(TComponent* owner) : TControl(owner) {}
    // The canvas during painting (nullptr otherwise).
    TCanvas* Canvas() const { return canvas_; }

  protected:
    virtual void Paint() {}
    void PaintSelf(TCanvas* canvas) override;

  private:
    TCanvas* canvas_ = nullptr;
};

// A windowed control that paints itself.
class TCustomControl : public TWinControl {
    UI_CLASS(TCustomControl, TWinControl)
  public:
    explicit TCustomControl(TComponent* owner) : TWinControl(owner) {}
    TCanvas* Canvas() const { return canvas_; }

  protected:
    virtual void Paint() {}
    void PaintSelf(TCanvas* canvas) override;

  private:
    TCanvas* canvas_ = nullptr;
};

// Paints a control with its canvas slot set for the time of painting (TGraphicControl,
// TCustomControl): the canvas takes the control's font and colour first.
void PaintWithCanvas(const TControl& control, TCanvas* canvas, TCanvas*& slot,
                     const std::function<void()>& paint);

// The form a control lies on (nullptr when it lies on none).
TCustomForm* GetParentForm(const TControl* control);

}  // namespace ui
