/*
 * Implements the control tree: TControl and TWinControl. Parents keep children in controls_ (the
 * paint and dialog-key order) and windowed children also in tabList_ (the focus order). Bounds
 * changes drive alignment and anchoring, deferred while loading or while alignment is disabled,
 * and Loaded completes what loading deferred. Font, colour and show-hint follow the parent through
 * flags that any direct assignment clears. Painting shifts the canvas origin to each control and
 * clips it on a clipping canvas, and key messages pass through the form's key preview before the
 * control.
 */
#include "ui/Controls.h"

#include <algorithm>
#include <climits>

#include "platform/SysUtils.h"
#include "ui/ClippingCanvas.h"
#include "ui/Forms.h"
#include "ui/Menus.h"

namespace ui {

UI_DEFINE_ENUM_TYPE(ui::TAlign, "alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient")
UI_DEFINE_ENUM_TYPE(ui::TAnchorKind, "akLeft", "akTop", "akRight", "akBottom")
UI_DEFINE_SET_TYPE(TAnchors, ui::TAnchorKind)
UI_DEFINE_ENUM_TYPE(ui::TShiftStateElem, "ssShift", "ssAlt", "ssCtrl", "ssLeft", "ssRight", "ssMiddle",
                    "ssDouble")
UI_DEFINE_SET_TYPE(TShiftState, ui::TShiftStateElem)
UI_DEFINE_ENUM_TYPE(ui::TMouseButton, "mbLeft", "mbRight", "mbMiddle")

const TIdentMap& CursorIdents() {
    // Built once on first use; supplies the names for TCursor values.
    static const TIdentMap map = {
        {crDefault, "crDefault"},     {crNone, "crNone"},           {crArrow, "crArrow"},
        {crCross, "crCross"},         {crIBeam, "crIBeam"},         {crSizeNESW, "crSizeNESW"},
        {crSizeNS, "crSizeNS"},       {crSizeNWSE, "crSizeNWSE"},   {crSizeWE, "crSizeWE"},
        {crUpArrow, "crUpArrow"},     {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
        {crNoDrop, "crNoDrop"},       {crHSplit, "crHSplit"},       {crVSplit, "crVSplit"},
        {crMultiDrag, "crMultiDrag"}, {crSQLWait, "crSQLWait"},     {crNo, "crNo"},
        {crAppStart, "crAppStart"},   {crHelp, "crHelp"},           {crHandPoint, "crHandPoint"},
        {crSizeAll, "crSizeAll"},
    };
    return map;
}

const TTypeInfo& TypeInfoOf<TCursor>::Get() {
    // TCursor is read and written as an integer from -32768 to 32767, or by the names above.
    static const TTypeInfo info = MakeIntegerType("TCursor", &CursorIdents(), -32768, 32767);
    return info;
}

// Only the topmost control of the parent chain is tested, so a form that has a parent is not
// found, while a form passed in by itself is returned.
TCustomForm* GetParentForm(const TControl* control) {
    if (!control) return nullptr;
    const TControl* top = control;
    while (top->Parent())
        top = top->Parent();
    return dynamic_cast<TCustomForm*>(const_cast<TControl*>(top));
}

// ---- TControl ----

UI_IMPLEMENT_CLASS(TControl)
void TControl::DefineClass(TClassBuilder<TControl>& c) {
    c.Prop("Align", &Self::Align, &Self::SetAlign);
    c.Prop("Anchors", &Self::Anchors, &Self::SetAnchors);
    c.Prop("Color", &Self::Color, &Self::SetColor);
    c.Prop("Cursor", &Self::Cursor, &Self::SetCursor);
    c.Prop("Enabled", &Self::Enabled, &Self::SetEnabled);
    c.Prop("Font", &Self::Font, &Self::SetFont);
    c.Prop("Height", &Self::Height, &Self::SetHeight);
    c.Prop("Hint", &Self::Hint, &Self::SetHint);
    c.Prop("Left", &Self::Left, &Self::SetLeft);
    c.Prop("ParentColor", &Self::ParentColor, &Self::SetParentColor);
    c.Prop("ParentFont", &Self::ParentFont, &Self::SetParentFont);
    c.Prop("ParentShowHint", &Self::ParentShowHint, &Self::SetParentShowHint);
    c.Prop("PopupMenu", &Self::PopupMenu, &Self::SetPopupMenu);
    c.Prop("ShowHint", &Self::ShowHint, &Self::SetShowHint);
    c.Prop("Top", &Self::Top, &Self::SetTop);
    c.Prop("Visible", &Self::Visible, &Self::SetVisible);
    c.Prop("Width", &Self::Width, &Self::SetWidth);
    c.Prop("OnClick", &Self::OnClick);
    c.Prop("OnDblClick", &Self::OnDblClick);
    c.Prop("OnMouseDown", &Self::OnMouseDown);
    c.Prop("OnMouseMove", &Self::OnMouseMove);
    c.Prop("OnMouseUp", &Self::OnMouseUp);
    c.Prop("OnResize", &Self::OnResize);
}

// The control owns font_. Every change to it reaches FontChanged, which carries it on to the
// children.
TControl::TControl(TComponent* owner) : TComponent(owner), font_(new TFont) {
    font_->OnChange = TNotifyEvent::Of<&TControl::FontChanged>(this);
}

// Leaves the parent's lists before the font is deleted.
TControl::~TControl() {
    if (parent_) parent_->RemoveControl(this);
    delete font_;
}

TComponent* TControl::GetParentComponent() const {
    return parent_;
}

// Parent components that are not windowed controls are ignored.
void TControl::SetParentComponent(TComponent* parent) {
    if (auto* winControl = dynamic_cast<TWinControl*>(parent)) SetParent(winControl);
}

// ContainsControl walks up from the new parent, so any descendant of this control is refused
// before anything changes. The old parent lets go before the new one inserts.
void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    if (parent == this) throw plat::EInvalidOperation("A control cannot have itself as its parent");
    if (auto* self = dynamic_cast<TWinControl*>(this); self && parent && self->ContainsControl(parent))
        throw plat::EInvalidOperation("A control cannot have one of its children as its parent");
    if (parent_) parent_->RemoveControl(this);
    if (parent) parent->InsertControl(this);
}

// Negative sizes become 0: SetBounds(0, 0, -5, 10) stores a width of 0. An aligned control asks
// its parent to realign, and Resize is skipped while loading.
void TControl::SetBounds(int left, int top, int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    const bool resized = width != width_ || height != height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Invalidate();
    if (align_ != alNone) RequestAlign();
    if (resized && !Loading()) Resize();
}

// Keeps the border difference: with width 100 and client width 96, SetClientWidth(50) sets the
// width to 54.
void TControl::SetClientWidth(int v) {
    SetWidth(width_ - ClientWidth() + v);
}
void TControl::SetClientHeight(int v) {
    SetHeight(height_ - ClientHeight() + v);
}

// Adds the Left and Top of every control up the chain, the topmost included. Point (1, 1) of a
// control at (10, 5) on a form at (100, 50) becomes (111, 56).
TPoint TControl::ClientToScreen(TPoint p) const {
    for (const TControl* c = this; c; c = c->parent_) {
        p.X += c->left_;
        p.Y += c->top_;
    }
    return p;
}

TPoint TControl::ScreenToClient(TPoint p) const {
    TPoint origin = ClientToScreen({0, 0});
    return {p.X - origin.X, p.Y - origin.Y};
}

void TControl::SetAlign(TAlign align) {
    if (align == align_) return;
    align_ = align;
    RequestAlign();
}

void TControl::RequestAlign() {
    if (parent_) parent_->Realign();
}

// False as soon as any control up the chain is hidden.
bool TControl::Showing() const {
    for (const TControl* c = this; c; c = c->parent_)
        if (!c->visible_) return false;
    return true;
}

// The parent realigns because alignment places only visible controls.
void TControl::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    Perform(CM_VISIBLECHANGED, visible ? 1 : 0);
    RequestAlign();
}

void TControl::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Perform(CM_ENABLEDCHANGED);
}

void TControl::SetText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    TextChanged();
    Perform(CM_TEXTCHANGED);
}

// The caption follows the name only with csSetCaption, outside loading, and while the caption
// still equals the old name. Renaming Button1 with caption "Button1" to OkButton changes the
// caption, but a caption "OK" stays. The test runs before the rename because Name() changes.
void TControl::SetName(const std::string& name) {
    const bool changeText = controlStyle_.Contains(csSetCaption) && !Loading() && Name() == text_ &&
                            !(Owner() && Owner()->Loading());
    TComponent::SetName(name);
    if (changeText) SetText(name);
}

// The parent links: a control whose ParentFont, ParentColor or ParentShowHint is set follows its
// parent; setting the value itself clears the link.

void TControl::FontChanged(TObject*) {
    if (!applyingParentFont_) parentFont_ = false;
    Invalidate();
    Perform(CM_FONTCHANGED);
    if (auto* self = dynamic_cast<TWinControl*>(this))
        for (TControl* child : self->controls_)
            child->ParentFontChanged();
}

// The flag tells FontChanged that this Assign comes from the parent, so parentFont_ survives; it
// is reset even when Assign throws.
void TControl::ParentFontChanged() {
    if (!parentFont_ || !parent_) return;
    applyingParentFont_ = true;
    try {
        font_->Assign(parent_->font_);
    } catch (...) {
        applyingParentFont_ = false;
        throw;
    }
    applyingParentFont_ = false;
}

void TControl::SetParentFont(bool parent) {
    parentFont_ = parent;
    if (parent) ParentFontChanged();
}

// Any assignment clears the parent link, even one with an unchanged colour.
void TControl::SetColor(TColor color) {
    parentColor_ = false;
    if (color == color_) return;
    color_ = color;
    Invalidate();
    if (auto* self = dynamic_cast<TWinControl*>(this))
        for (TControl* child : self->controls_)
            child->ParentColorChanged();
}

// SetColor clears the link, so it is set again afterwards.
void TControl::ParentColorChanged() {
    if (!parentColor_ || !parent_) return;
    SetColor(parent_->color_);
    parentColor_ = true;
}

void TControl::SetParentColor(bool parent) {
    parentColor_ = parent;
    if (parent) ParentColorChanged();
}

// Unlike SetColor there is no early return, so children are refreshed even for an unchanged value.
void TControl::SetShowHint(bool show) {
    parentShowHint_ = false;
    showHint_ = show;
    if (auto* self = dynamic_cast<TWinControl*>(this))
        for (TControl* child : self->controls_)
            child->ParentShowHintChanged();
}

void TControl::ParentShowHintChanged() {
    if (!parentShowHint_ || !parent_) return;
    SetShowHint(parent_->showHint_);
    parentShowHint_ = true;
}

void TControl::SetParentShowHint(bool parent) {
    parentShowHint_ = parent;
    if (parent) ParentShowHintChanged();
}

// The free notification makes Notification clear popupMenu_ when the menu is deleted.
void TControl::SetPopupMenu(TPopupMenu* menu) {
    popupMenu_ = menu;
    if (menu) menu->FreeNotification(this);
}

void TControl::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == popupMenu_) popupMenu_ = nullptr;
}

void TControl::Loaded() {
    TComponent::Loaded();
    // Parent links read from the definition take the parent's values now.
    if (parentFont_) ParentFontChanged();
    if (parentColor_) ParentColorChanged();
    if (parentShowHint_) ParentShowHintChanged();
}

void TControl::Click() {
    OnClick(this);
}
void TControl::DblClick() {
    OnDblClick(this);
}

// OnMouseDown runs first. A right click with an AutoPopup menu then pops it at the click's screen
// position, with this control as its popup component.
void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    OnMouseDown(this, button, shift, x, y);
    if (button == mbRight && popupMenu_ && popupMenu_->AutoPopup()) {
        popupMenu_->SetPopupComponent(this);
        TPoint p = ClientToScreen({x, y});
        popupMenu_->Popup(p.X, p.Y);
    }
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    OnMouseUp(this, button, shift, x, y);
}
void TControl::MouseMove(TShiftState shift, int x, int y) {
    OnMouseMove(this, shift, x, y);
}

// Dispatches synchronously through WndProc; the result starts at 0.
LRESULT TControl::Perform(unsigned message, WPARAM wParam, LPARAM lParam) {
    TMessage m{message, wParam, lParam, 0};
    WndProc(m);
    return m.Result;
}

void TControl::PaintSelf(TCanvas*) {}

namespace {

// Keeps what a control paints inside its bounds on a canvas that clips (x, y: where the control's
// top-left corner lies, relative to the canvas origin).
class TControlClip {
  public:
    // Does nothing on a canvas that does not clip. The clip rectangle is moved by the canvas
    // origin, and the destructor pops it.
    TControlClip(TCanvas* canvas, const TControl& control, int x, int y)
        : canvas_(dynamic_cast<TClippingCanvas*>(canvas)) {
        if (!canvas_) return;
        const TPoint origin = canvas_->Origin();
        canvas_->PushClip(Bounds(origin.X + x, origin.Y + y, control.Width(), control.Height()));
    }
    ~TControlClip() {
        if (canvas_) canvas_->PopClip();
    }
    TControlClip(const TControlClip&) = delete;
    TControlClip& operator=(const TControlClip&) = delete;

  private:
    TClippingCanvas* canvas_;
};

}  // namespace

// The origin is shifted so that PaintSelf draws at (0, 0); it is restored on every path,
// exceptions included.
void TControl::PaintTo(TCanvas* canvas, int x, int y) {
    const TControlClip clip(canvas, *this, x, y);
    const TPoint saved = canvas->Origin();
    canvas->SetOrigin({saved.X + x, saved.Y + y});
    try {
        PaintSelf(canvas);
    } catch (...) {
        canvas->SetOrigin(saved);
        throw;
    }
    canvas->SetOrigin(saved);
}

// The end of controls_ is painted last and so appears on top; tabList_ is left unchanged.
void TControl::BringToFront() {
    if (!parent_) return;
    auto& list = parent_->controls_;
    list.erase(std::find(list.begin(), list.end(), this));
    list.push_back(this);
}

void TControl::SendToBack() {
    if (!parent_) return;
    auto& list = parent_->controls_;
    list.erase(std::find(list.begin(), list.end(), this));
    list.insert(list.begin(), this);
}

// The first '&' followed by another character decides the result; "&&" is a literal ampersand and
// is skipped. "Fish && &Chips" matches key 'C', lowercase letters are compared uppercased, and a
// trailing '&' matches nothing.
bool TControl::IsAccel(Word key, std::string_view caption) {
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        char c = caption[i + 1];
        if (c == '&') {
            ++i;
            continue;
        }
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return static_cast<Word>(static_cast<unsigned char>(c)) == key;
    }
    return false;
}

// ---- TWinControl ----

UI_IMPLEMENT_CLASS(TWinControl)
void TWinControl::DefineClass(TClassBuilder<TWinControl>& c) {
    c.Prop("TabOrder", &Self::TabOrder, &Self::SetTabOrder);
    c.Prop("TabStop", &Self::TabStop, &Self::SetTabStop);
    c.Prop("OnEnter", &Self::OnEnter);
    c.Prop("OnExit", &Self::OnExit);
    c.Prop("OnKeyDown", &Self::OnKeyDown);
    c.Prop("OnKeyPress", &Self::OnKeyPress);
    c.Prop("OnKeyUp", &Self::OnKeyUp);
    c.Message<&Self::CMEnter>(CM_ENTER);
    c.Message<&Self::CMExit>(CM_EXIT);
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

// Focus leaves first. Each child's parent_ is cleared before it is freed, so its destructor does
// not call back into RemoveControl.
TWinControl::~TWinControl() {
    RemoveFocus(true);
    // Child controls go with their parent, whoever owns them.
    while (!controls_.empty()) {
        TControl* child = controls_.back();
        controls_.pop_back();
        child->parent_ = nullptr;
        child->Free();
    }
    tabList_.clear();
    if (handle_) {
        Application->Windows().Release(handle_);
        handle_ = 0;
    }
}

// Windowed controls join the end of the tab order. A loading control skips the parent links here
// because its Loaded applies them.
void TWinControl::InsertControl(TControl* control) {
    control->parent_ = this;
    controls_.push_back(control);
    if (auto* win = dynamic_cast<TWinControl*>(control)) tabList_.push_back(win);
    if (!control->Loading()) {
        control->ParentFontChanged();
        control->ParentColorChanged();
        control->ParentShowHintChanged();
    }
    if (control->Visible() && control->Align() != alNone) Realign();
}

// Focus is moved off the control before it leaves. A parent that is being destroyed does not
// realign.
void TWinControl::RemoveControl(TControl* control) {
    auto it = std::find(controls_.begin(), controls_.end(), control);
    if (it == controls_.end()) return;
    if (auto* win = dynamic_cast<TWinControl*>(control)) {
        win->RemoveFocus(true);
        tabList_.erase(std::remove(tabList_.begin(), tabList_.end(), win), tabList_.end());
    }
    controls_.erase(std::find(controls_.begin(), controls_.end(), control));
    control->parent_ = nullptr;
    if (control->Align() != alNone && !Destroying()) Realign();
}

bool TWinControl::ContainsControl(const TControl* control) const {
    for (const TControl* c = control; c; c = c->Parent())
        if (c == this) return true;
    return false;
}

// The window handle is allocated on first use.
HWND TWinControl::Handle() {
    if (!handle_) handle_ = Application->Windows().Allocate(this);
    return handle_;
}

// While loading, the value read from the definition is returned. Otherwise the value is the
// position in the parent's tabList_, or -1 without a parent.
int TWinControl::TabOrder() const {
    if (Loading() && loadedTabOrder_ >= 0) return loadedTabOrder_;
    TWinControl* parent = Parent();
    if (!parent) return -1;
    auto& list = parent->tabList_;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

// With three other controls, SetTabOrder(10) puts this one at 3 and -4 puts it at 0. While loading
// the value is only kept for FixupTabList.
void TWinControl::SetTabOrder(int order) {
    if (Loading()) {
        loadedTabOrder_ = order;
        return;
    }
    TWinControl* parent = Parent();
    if (!parent) return;
    auto& list = parent->tabList_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    const int count = static_cast<int>(list.size());
    order = std::clamp(order, 0, count);
    list.insert(list.begin() + order, this);
    Perform(CM_TABSTOPCHANGED);
}

// For example A (2), B (none) and C (0) become C, A, B; stable_sort keeps the list order for ties.
void TWinControl::FixupTabList() {
    // The tab orders read from a definition, lowest first; controls without one keep their place
    // after them.
    std::vector<std::pair<int, TWinControl*>> keyed;
    for (size_t i = 0; i < tabList_.size(); ++i) {
        TWinControl* c = tabList_[i];
        keyed.emplace_back(c->loadedTabOrder_ >= 0 ? c->loadedTabOrder_ : INT_MAX, c);
        c->loadedTabOrder_ = -1;
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i)
        tabList_[i] = keyed[i].second;
}

// Depth first, with each control listed before its own children.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
    for (TWinControl* c : tabList_) {
        list.push_back(c);
        c->GetTabOrderList(list);
    }
}

// The form must be visible and enabled, and so must every control between this one and the form.
bool TWinControl::CanFocus() const {
    TCustomForm* form = GetParentForm(this);
    if (!form || !form->Visible() || !form->Enabled()) return false;
    for (const TControl* c = this; c && c != form; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

// Never allocates a handle; a control without one is not focused.
bool TWinControl::Focused() const {
    return handle_ != 0 && Application->Windows().Focus() == handle_;
}

void TWinControl::SetFocus() {
    TCustomForm* form = GetParentForm(this);
    if (!form || !CanFocus()) throw plat::EInvalidOperation("Cannot focus a disabled or invisible window");
    form->FocusControl(this);
}

// Works on the flattened tab order. When current is not in it, start is set so that the first step
// lands on the first control going forward, or on the last going backward. From index 1 of 4,
// going forward visits 2, 3, 0 and finally 1.
TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                          bool checkParent) const {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty()) return nullptr;
    const int count = static_cast<int>(list.size());
    int start = static_cast<int>(std::find(list.begin(), list.end(), current) - list.begin());
    if (start == count) start = goForward ? count - 1 : 0;
    int i = start;
    do {
        i = goForward ? (i + 1) % count : (i + count - 1) % count;
        TWinControl* c = list[static_cast<size_t>(i)];
        if (c->CanFocus() && (!checkTabStop || c->TabStop()) && (!checkParent || c->Parent() == this))
            return c;
    } while (i != start);
    return nullptr;
}

// Children of other parents are skipped only when tab stops are not checked.
void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop) {
    if (TWinControl* next = FindNextControl(current, goForward, checkTabStop, !checkTabStop))
        next->SetFocus();
}

// A form with KeyPreview sees the key first, and zeroing it stops it there. The result is true
// when the key ends up handled, that is zero.
bool TWinControl::DoKeyDown(Word& key, TShiftState shift) {
    TCustomForm* form = GetParentForm(this);
    if (form && form != this && form->KeyPreview()) {
        form->KeyDown(key, shift);
        if (key == 0) return true;
    }
    KeyDown(key, shift);
    return key == 0;
}

bool TWinControl::DoKeyPress(char& key) {
    TCustomForm* form = GetParentForm(this);
    if (form && form != this && form->KeyPreview()) {
        form->KeyPress(key);
        if (key == 0) return true;
    }
    KeyPress(key);
    return key == 0;
}

bool TWinControl::DoKeyUp(Word& key, TShiftState shift) {
    TCustomForm* form = GetParentForm(this);
    if (form && form != this && form->KeyPreview()) {
        form->KeyUp(key, shift);
        if (key == 0) return true;
    }
    KeyUp(key, shift);
    return key == 0;
}

// Runs a realign that was requested while alignment was disabled, once the count returns to 0.
void TWinControl::EnableAlign() {
    if (alignDisabled_ > 0 && --alignDisabled_ == 0 && alignPending_) Realign();
}

// While disabled or loading the request is only remembered; EnableAlign or Loaded carries it out.
void TWinControl::Realign() {
    if (alignDisabled_ > 0 || Loading()) {
        alignPending_ = true;
        return;
    }
    alignPending_ = false;
    ++alignDisabled_;  // children moved by the alignment do not ask for another one
    try {
        AlignControls(ClientRect());
    } catch (...) {
        --alignDisabled_;
        throw;
    }
    --alignDisabled_;
}

// Places top, bottom, left and right controls in that order, each group sorted by position so that
// the control nearest the edge is placed first; alClient controls all share what remains. In a
// client rect of 200 by 100, a top control of height 20 gets (0, 0, 200, 20), a left one of width
// 50 then gets (0, 20, 50, 80), and a client control gets (50, 20, 150, 80).
void TWinControl::AlignControls(TRect rect) {
    AdjustClientRect(rect);
    auto take = [&](TAlign align) {
        std::vector<TControl*> list;
        for (TControl* c : controls_)
            if (c->Visible() && c->Align() == align) list.push_back(c);
        auto key = [align](const TControl* c) {
            switch (align) {
                case alTop:
                    return c->Top();
                case alBottom:
                    return -(c->Top() + c->Height());
                case alLeft:
                    return c->Left();
                case alRight:
                    return -(c->Left() + c->Width());
                default:
                    return 0;
            }
        };
        std::stable_sort(list.begin(), list.end(), [&](TControl* a, TControl* b) { return key(a) < key(b); });
        return list;
    };
    for (TControl* c : take(alTop)) {
        c->SetBounds(rect.Left, rect.Top, rect.Width(), c->Height());
        rect.Top += c->Height();
    }
    for (TControl* c : take(alBottom)) {
        c->SetBounds(rect.Left, rect.Bottom - c->Height(), rect.Width(), c->Height());
        rect.Bottom -= c->Height();
    }
    for (TControl* c : take(alLeft)) {
        c->SetBounds(rect.Left, rect.Top, c->Width(), rect.Height());
        rect.Left += c->Width();
    }
    for (TControl* c : take(alRight)) {
        c->SetBounds(rect.Right - c->Width(), rect.Top, c->Width(), rect.Height());
        rect.Right -= c->Width();
    }
    for (TControl* c : take(alClient))
        c->SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height());
}

// Growing by 30 in width widens a control anchored left and right by 30, but moves a control
// anchored only right by 30. Aligned children are left to Realign.
void TWinControl::AnchorChildren(int oldWidth, int oldHeight) {
    const int dw = Width() - oldWidth;
    const int dh = Height() - oldHeight;
    ++alignDisabled_;
    for (TControl* c : controls_) {
        if (c->Align() != alNone) continue;
        TAnchors a = c->Anchors();
        int left = c->Left(), top = c->Top(), width = c->Width(), height = c->Height();
        if (a.Contains(akRight)) (a.Contains(akLeft) ? width : left) += dw;
        if (a.Contains(akBottom)) (a.Contains(akTop) ? height : top) += dh;
        c->SetBounds(left, top, width, height);
    }
    --alignDisabled_;
}

// Anchors are applied first from the old size, then alignment runs; both are skipped while
// loading.
void TWinControl::SetBounds(int left, int top, int width, int height) {
    const int oldWidth = Width(), oldHeight = Height();
    TControl::SetBounds(left, top, width, height);
    if ((Width() != oldWidth || Height() != oldHeight) && !Loading()) {
        AnchorChildren(oldWidth, oldHeight);
        Realign();
    }
}

// Focus is moved before the control is hidden or disabled, while it can still be found.
void TWinControl::SetVisible(bool visible) {
    if (!visible && Visible()) RemoveFocus(false);
    TControl::SetVisible(visible);
}

void TWinControl::SetEnabled(bool enabled) {
    if (!enabled && Enabled()) RemoveFocus(false);
    TControl::SetEnabled(enabled);
}

// The form does not defocus itself.
void TWinControl::RemoveFocus(bool removing) {
    if (TCustomForm* form = GetParentForm(this); form && form != this) form->DefocusControl(this, removing);
}

// Parent links are applied first, then the tab orders read from the definition, then any deferred
// alignment.
void TWinControl::Loaded() {
    TControl::Loaded();
    FixupTabList();
    Realign();
}

void TWinControl::PaintSelf(TCanvas* canvas) {
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(ClientRect());
}

// Hidden children are skipped. Each visible child paints at its own Left and Top in controls_
// order, so later children cover earlier ones.
void TWinControl::PaintTo(TCanvas* canvas, int x, int y) {
    const TControlClip clip(canvas, *this, x, y);
    TControl::PaintTo(canvas, x, y);
    for (TControl* c : controls_)
        if (c->Visible()) c->PaintTo(canvas, x + c->Left(), y + c->Top());
}

// Dialog keys and characters are offered to the children from first to last until one sets a
// non-zero result.
void TWinControl::DefaultHandler(TMessage& message) {
    switch (message.Msg) {
        case WM_PAINT:
            Invalidate();
            break;
        case WM_GETDLGCODE:
            message.Result = static_cast<LRESULT>(DlgCode());
            break;
        case CM_DIALOGKEY:
        case CM_DIALOGCHAR:
            // Offered to the children in turn until one takes it.
            for (size_t i = 0; i < controls_.size() && message.Result == 0; ++i)
                controls_[i]->WndProc(message);
            break;
        default:
            break;
    }
}

// ---- painted controls ----

void PaintWithCanvas(const TControl& control, TCanvas* canvas, TCanvas*& slot,
                     const std::function<void()>& paint) {
    slot = canvas;
    canvas->SetFont(control.Font());
    canvas->Brush()->SetColor(control.Color());
    try {
        paint();
    } catch (...) {
        slot = nullptr;
        throw;
    }
    slot = nullptr;
}

UI_IMPLEMENT_CLASS(TGraphicControl)
void TGraphicControl::DefineClass(TClassBuilder<TGraphicControl>&) {}

void TGraphicControl::PaintSelf(TCanvas* canvas) {
    PaintWithCanvas(*this, canvas, canvas_, [this] { Paint(); });
}

UI_IMPLEMENT_CLASS(TCustomControl)
void TCustomControl::DefineClass(TClassBuilder<TCustomControl>&) {}

void TCustomControl::PaintSelf(TCanvas* canvas) {
    PaintWithCanvas(*this, canvas, canvas_, [this] { Paint(); });
}

}  // namespace ui
