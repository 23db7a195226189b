/*
 * Implements forms, the screen's list of forms, the application's message loop and simulated
 * keyboard input. Forms register with Screen on construction and leave it on destruction; Screen
 * keeps them in front-to-back order (the last is frontmost) and tracks the active form. Showing a
 * form places it, fires OnShow, makes it visible, brings it to front and activates it, and focus
 * moves go through SetFocusedControl, which sends CM_EXIT and CM_ENTER along the parent chains.
 * ShowModal turns Application->ProcessMessages and the optional UI driver until a ModalResult is
 * set and CloseModal accepts it. PressKey routes a key through menu shortcuts, dialog keys and
 * then key down, press and up.
 */
#include "ui/Forms.h"

#include <algorithm>

#include "platform/Machine.h"
#include "ui/Dialogs.h"
#include "ui/FormReader.h"
#include "ui/Menus.h"

namespace ui {

using plat::EInvalidOperation;

UI_DEFINE_ENUM_TYPE(ui::TCloseAction, "caNone", "caHide", "caFree", "caMinimize")
UI_DEFINE_ENUM_TYPE(ui::TWindowState, "wsNormal", "wsMinimized", "wsMaximized")
UI_DEFINE_ENUM_TYPE(ui::TPosition, "poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
                    "poScreenCenter", "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter")
UI_DEFINE_ENUM_TYPE(ui::TBorderIcon, "biSystemMenu", "biMinimize", "biMaximize", "biHelp")
UI_DEFINE_SET_TYPE(TBorderIcons, ui::TBorderIcon)
UI_DEFINE_ENUM_TYPE(ui::TFormStyle, "fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop")

// How many rounds a modal loop gives the UI driver before it gives up on a form that does not close.
constexpr int kMaxModalRounds = 1000;

// ---- TCustomForm ----

UI_IMPLEMENT_CLASS(TCustomForm)
void TCustomForm::DefineClass(TClassBuilder<TCustomForm>& c) {
    // Published properties and events are what form definitions set and bind by name; the Message
    // entries route those messages to their handlers.
    c.Prop("ActiveControl", &Self::ActiveControl, &Self::SetActiveControl);
    c.Prop("BorderIcons", &Self::BorderIcons, &Self::SetBorderIcons);
    c.Prop("BorderStyle", &Self::BorderStyle, &Self::SetBorderStyle);
    c.Prop("Caption", &Self::Caption, &Self::SetCaption);
    c.Prop("ClientHeight", &Self::ClientHeight, &Self::SetClientHeight);
    c.Prop("ClientWidth", &Self::ClientWidth, &Self::SetClientWidth);
    c.Prop("FormStyle", &Self::FormStyle, &Self::SetFormStyle);
    c.Prop("KeyPreview", &Self::KeyPreview, &Self::SetKeyPreview);
    c.Prop("Menu", &Self::Menu, &Self::SetMenu);
    c.Prop("ModalResult", &Self::ModalResult, &Self::SetModalResult);
    c.Prop("OldCreateOrder", &Self::OldCreateOrder, &Self::SetOldCreateOrder);
    c.Prop("PixelsPerInch", &Self::PixelsPerInch, &Self::SetPixelsPerInch);
    c.Prop("Position", &Self::Position, &Self::SetPosition);
    c.Prop("Scaled", &Self::Scaled, &Self::SetScaled);
    c.Prop("WindowState", &Self::WindowState, &Self::SetWindowState);
    c.Prop("OnActivate", &Self::OnActivate);
    c.Prop("OnClose", &Self::OnClose);
    c.Prop("OnCloseQuery", &Self::OnCloseQuery);
    c.Prop("OnCreate", &Self::OnCreate);
    c.Prop("OnDeactivate", &Self::OnDeactivate);
    c.Prop("OnDestroy", &Self::OnDestroy);
    c.Prop("OnHide", &Self::OnHide);
    c.Prop("OnPaint", &Self::OnPaint);
    c.Prop("OnShow", &Self::OnShow);
    c.Message<&Self::WMClose>(WM_CLOSE);
    c.Message<&Self::CMRelease>(CM_RELEASE);
    c.Message<&Self::CMDialogKey>(CM_DIALOGKEY);
}

// A new form starts hidden; TWinControl::SetVisible is called directly so the form's own
// SetVisible (placement, OnShow, activation) does not run.
TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) {
    TWinControl::SetVisible(false);
    SetColor(clBtnFace);
    SetParentFont(false);
    SetParentColor(false);
    SetBounds(0, 0, 320, 240);
    controlStyle_.Include(csAcceptsControls);
    Screen->AddForm(this);
}

// Screen and Application are checked because a form may be destroyed while the process objects are
// torn down.
TCustomForm::~TCustomForm() {
    SetDestroyingState();
    if (Screen) Screen->RemoveForm(this);
    if (Application && Application->mainForm_ == this) Application->mainForm_ = nullptr;
}

// created_ makes the definitions read once even if this runs again. fsCreating is cleared on both
// paths; a reading failure propagates and fails construction, while a failing OnCreate is only
// reported.
void TCustomForm::AfterConstruction() {
    TWinControl::AfterConstruction();
    if (created_) return;
    created_ = true;
    formState_.Include(fsCreating);
    try {
        ReadFormDefinitions(this);
    } catch (...) {
        formState_.Exclude(fsCreating);
        throw;
    }
    formState_.Exclude(fsCreating);
    // A failing OnCreate is shown as the message loop shows failures; the form still exists.
    try {
        DoCreate();
    } catch (...) {
        Application->HandleException(this);
    }
}

// RemoveForm ignores a form it no longer lists, so the repeated call in the destructor does
// nothing.
void TCustomForm::BeforeDestruction() {
    TWinControl::BeforeDestruction();
    try {
        // A form freed while shown disappears with its window; as on the platform, that is no hiding
        // of the form (OnHide does not fire), only its destruction (OnDestroy).
        if (Visible()) RemoveFromScreen();
        DoDestroy();
    } catch (...) {
        Application->HandleException(this);
    }
    if (Screen) Screen->RemoveForm(this);
}

// FreeNotification makes Notification clear menu_ when the menu is destroyed, so the form never
// keeps a dangling menu.
void TCustomForm::SetMenu(TMainMenu* menu) {
    menu_ = menu;
    if (menu) menu->FreeNotification(this);
}

void TCustomForm::Notification(TComponent* component, TOperation operation) {
    TWinControl::Notification(component, operation);
    if (operation == opRemove && component == menu_) menu_ = nullptr;
}

bool TCustomForm::Active() const {
    return Screen->ActiveForm() == this;
}

bool TCustomForm::CanFocus() const {
    return Visible() && Enabled();
}

void TCustomForm::SetFocus() {
    if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    Activate();
}

// Only the centring positions move the form; the others keep its bounds. A missing, hidden or self
// reference centres on the whole screen: a 320x240 form on 1024x768 goes to (352, 264), rounding
// halves down.
void TCustomForm::PlaceOnScreen() {
    const TCustomForm* around = nullptr;
    switch (position_) {
        case poMainFormCenter:
            around = Application->MainForm();
            break;
        case poOwnerFormCenter:
            around = dynamic_cast<TCustomForm*>(Owner());
            break;
        case poScreenCenter:
        case poDesktopCenter:
            break;
        default:
            return;
    }
    if (around == this || (around && !around->Visible())) around = nullptr;
    TRect area = around ? around->BoundsRect() : Rect(0, 0, Screen->Width(), Screen->Height());
    SetBounds(area.Left + (area.Width() - Width()) / 2, area.Top + (area.Height() - Height()) / 2, Width(),
              Height());
}

// OnShow runs before the form is visible, with fsShowing set; if it throws, the form stays hidden.
// Hiding fires OnHide first, then removes the form from the screen.
void TCustomForm::SetVisible(bool visible) {
    if (visible == Visible()) return;
    if (visible) {
        PlaceOnScreen();
        formState_.Include(fsShowing);
        try {
            DoShow();
        } catch (...) {
            formState_.Exclude(fsShowing);
            throw;
        }
        formState_.Exclude(fsShowing);
        TWinControl::SetVisible(true);
        Screen->BringFormToFront(this);
        Activate();
        if (TUIDriver* driver = Application->Driver()) driver->FormShown(*this);
        return;
    }
    DoHide();
    RemoveFromScreen();
}

// Window focus inside this form is dropped. If the form was active, the frontmost other visible
// form becomes active before this form's OnDeactivate fires; that form gets no OnActivate here.
void TCustomForm::RemoveFromScreen() {
    TWinControl::SetVisible(false);
    if (HWND focus = Application->Windows().Focus();
        focus && (focus == Handle() || ContainsControl(FindControl(focus))))
        Application->Windows().SetFocus(0);
    if (Active()) {
        Screen->SetActiveForm(Screen->TopVisibleForm(this));
        OnDeactivate(this);
    }
}

// A form already shown is only raised and activated; OnShow does not fire again.
void TCustomForm::Show() {
    if (Visible()) {
        Screen->BringFormToFront(this);
        Activate();
        return;
    }
    SetVisible(true);
}

// A hidden form is ignored. The old form's OnDeactivate fires after the switch, then this form's
// OnActivate.
void TCustomForm::Activate() {
    if (!Visible()) return;
    if (!Active()) {
        TCustomForm* old = Screen->ActiveForm();
        Screen->SetActiveForm(this);
        if (old) old->OnDeactivate(old);
        OnActivate(this);
    }
    // The control that had the focus gets it back; a form shown for the first time gives it to
    // its first control in tab order.
    TWinControl* target = activeControl_;
    if (!target || !target->CanFocus()) target = FindNextControl(nullptr, true, true, false);
    if (target)
        SetFocusedControl(target);
    else
        Application->Windows().SetFocus(Handle());
}

namespace {

// Whether a control could take the focus once its form shows: it and its parents up to the form are
// visible and enabled. The form itself may still be hidden (a form names its first control before
// it is shown).
bool CanFocusOnForm(const TWinControl* control, const TCustomForm* form) {
    // The walk stops at the form, so the form's own visibility is not checked.
    for (const TControl* c = control; c && c != form; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

}  // namespace

// The control must be another control on this form; outside loading it must also be able to take
// the focus, by CanFocus when the form is shown or by CanFocusOnForm while hidden. nullptr clears
// the choice. The focus moves at once only for an active form.
void TCustomForm::SetActiveControl(TWinControl* control) {
    if (control && (control == this || GetParentForm(control) != this ||
                    (!Loading() && (Visible() ? !control->CanFocus() : !CanFocusOnForm(control, this)))))
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    activeControl_ = control;
    if (!Loading() && Active() && control) SetFocusedControl(control);
}

// An active form already moved the focus in SetActiveControl; only an inactive one needs Activate.
void TCustomForm::FocusControl(TWinControl* control) {
    const bool wasActive = Active();
    SetActiveControl(control);
    if (!wasActive) Activate();
}

// Returns false when a CM_EXIT or CM_ENTER handler moved the focus elsewhere. The form itself
// counts as no control, and window focus is set even when the control is unchanged.
bool TCustomForm::SetFocusedControl(TWinControl* control) {
    if (control == this) control = nullptr;
    if (control) activeControl_ = control;
    Application->Windows().SetFocus(control ? control->Handle() : Handle());
    if (control == focusedControl_) return true;
    TWinControl* old = focusedControl_;
    focusedControl_ = control;

    // The deepest container holding both.
    TWinControl* common = this;
    // With Edit1 and Edit2 both in Panel1, common becomes Panel1: Edit1 gets CM_EXIT, Edit2 gets
    // CM_ENTER, Panel1 neither. If no parent of the old control holds the new one, common stays
    // the form.
    if (old && control)
        for (TWinControl* p = old; p && p != this; p = p->Parent())
            if (p->ContainsControl(control)) {
                common = p;
                break;
            }

    // Exit from the old control up to, not including, the common parent; a handler that moves the
    // focus elsewhere ends this move.
    for (TWinControl* p = old; p && p != common && p != this; p = p->Parent()) {
        p->Perform(CM_EXIT);
        if (focusedControl_ != control) return false;
    }
    // Enter from below the common parent down to the new control.
    std::vector<TWinControl*> chain;
    for (TWinControl* p = control; p && p != common && p != this; p = p->Parent())
        chain.push_back(p);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        (*it)->Perform(CM_ENTER);
        if (focusedControl_ != control) return false;
    }
    // The form hears of every completed move (the control in the long parameter).
    Perform(CM_FOCUSCHANGED, 0, static_cast<LPARAM>(reinterpret_cast<std::uintptr_t>(control)));
    Screen->OnActiveControlChange(Screen);
    return true;
}

// When a control holding the focus is removed, the focus falls to its parent, or to nothing if the
// parent is the form. Window focus inside the control moves to the form's handle, or to 0 when it
// has none.
void TCustomForm::DefocusControl(TWinControl* control, bool removing) {
    if (removing && control->ContainsControl(focusedControl_)) {
        TWinControl* parent = control->Parent();
        focusedControl_ = parent == this ? nullptr : parent;
    }
    if (control->ContainsControl(activeControl_)) activeControl_ = nullptr;
    HWND focus = Application->Windows().Focus();
    if (focus && control->ContainsControl(FindControl(focus)))
        Application->Windows().SetFocus(HandleAllocated() ? Handle() : 0);
}

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    OnCloseQuery(this, canClose);
    return canClose;
}

// Inside a modal loop Close only sets mrCancel and the loop does the closing. The default action
// is caHide, or caMinimize for an MDI child, and OnClose may change it; closing the main form
// terminates the application whatever the action, unless it is caNone.
void TCustomForm::Close() {
    if (formState_.Contains(fsModal)) {
        modalResult_ = mrCancel;
        return;
    }
    if (!CloseQuery()) return;
    TCloseAction action = formStyle_ == fsMDIChild ? caMinimize : caHide;
    DoClose(action);
    if (action == caNone) return;
    if (Application->MainForm() == this) Application->Terminate();
    switch (action) {
        case caHide:
            Hide();
            break;
        case caMinimize:
            windowState_ = wsMinimized;
            break;
        case caFree:
            // The form stays until the release is handled, as on the platform.
            Release();
            break;
        default:
            break;
    }
}

// The form is freed only when the posted CM_RELEASE is handled, so code still running on it may
// finish.
void TCustomForm::Release() {
    PostMessage(Handle(), CM_RELEASE);
}

// A release during the form's own modal loop ends the loop with mrCancel unless a result is set,
// and EndModal posts the release again.
void TCustomForm::CMRelease(TMessage&) {
    // A form released inside its own modal loop goes once the loop has ended.
    if (formState_.Contains(fsModal)) {
        if (modalResult_ == mrNone) modalResult_ = mrCancel;
        releasePending_ = true;
        return;
    }
    Free();
}

// A refused close, or an exception from the handlers, resets the result to mrNone so the modal
// loop keeps running; caFree defers the release to EndModal.
void TCustomForm::CloseModal() {
    try {
        TCloseAction action = caNone;
        if (CloseQuery()) {
            action = caHide;
            DoClose(action);
        }
        if (action == caNone)
            modalResult_ = mrNone;
        else if (action == caFree)
            releasePending_ = true;
    } catch (...) {
        modalResult_ = mrNone;
        Application->HandleException(this);
    }
}

// fsModal is cleared first so the hide and the release act as for a modeless form rather than
// being deferred again.
void TCustomForm::EndModal() {
    formState_.Exclude(fsModal);
    if (Visible()) Hide();
    if (releasePending_) {
        releasePending_ = false;
        Release();
    }
}

// Each round processes messages, forces mrCancel on termination and gives any result to
// CloseModal; otherwise the driver may act. A round where neither the driver acted nor messages
// are pending throws EModalNotAnswered, as does passing kMaxModalRounds. On any exception the
// result is reset and the loop ended; a failure in that cleanup is reported so the first exception
// still propagates.
TModalResult TCustomForm::ShowModal() {
    if (Visible() || !Enabled() || formState_.Contains(fsModal))
        throw EInvalidOperation("Cannot make a visible window modal");
    formState_.Include(fsModal);
    modalResult_ = mrNone;
    try {
        Show();
        for (int round = 0;; ++round) {
            Application->ProcessMessages();
            if (Application->Terminated() && modalResult_ == mrNone) modalResult_ = mrCancel;
            if (modalResult_ != mrNone) {
                CloseModal();
                if (modalResult_ != mrNone) break;
            }
            TUIDriver* driver = Application->Driver();
            const bool acted = driver && driver->Serve(*this);
            if (modalResult_ != mrNone) continue;
            if (!acted && !Application->Windows().Pending())
                throw EModalNotAnswered("The modal form " + ClassName() + " '" + Caption() +
                                        "' was not answered");
            if (round >= kMaxModalRounds)
                throw EModalNotAnswered("The modal form " + ClassName() + " '" + Caption() +
                                        "' did not close");
        }
    } catch (...) {
        try {
            modalResult_ = mrNone;
            EndModal();
        } catch (...) {
            Application->HandleException(this);
        }
        throw;
    }
    const TModalResult result = modalResult_;
    EndModal();
    return result;
}

// Tab without Ctrl moves in the form's tab order, backwards with Shift; arrows move among the
// active control's siblings. A Result of 1 tells PressKey the key was used; other keys go to the
// inherited handler.
void TCustomForm::CMDialogKey(TMessage& message) {
    const Word key = static_cast<Word>(message.WParam);
    const TShiftState shift = TShiftState::FromBits(static_cast<std::uint32_t>(message.LParam));
    if (key == VK_TAB && !shift.Contains(ssCtrl)) {
        SelectNext(activeControl_, !shift.Contains(ssShift), true);
        message.Result = 1;
        return;
    }
    if ((key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN) && activeControl_ &&
        activeControl_->Parent()) {
        activeControl_->Parent()->SelectNext(activeControl_, key == VK_RIGHT || key == VK_DOWN, false);
        message.Result = 1;
        return;
    }
    DispatchInherited(StaticClass(), message);
}

// An integer TextHeight is accepted and ignored; anything else goes to the inherited reader.
bool TCustomForm::ReadCustomProperty(std::string_view name, const TDfmValue& value) {
    if (name == "TextHeight" && value.Kind == TDfmValue::vaInteger) return true;
    return TWinControl::ReadCustomProperty(name, value);
}

// OnPaint runs after the form's own painting, so it draws on top.
void TCustomForm::PaintSelf(TCanvas* canvas) {
    TWinControl::PaintSelf(canvas);
    OnPaint(this);
}

UI_IMPLEMENT_CLASS(TForm)
void TForm::DefineClass(TClassBuilder<TForm>&) {}

// ---- TScreen ----

UI_IMPLEMENT_CLASS(TScreen)
void TScreen::DefineClass(TClassBuilder<TScreen>& c) {
    c.Prop("OnActiveControlChange", &Self::OnActiveControlChange);
    c.Prop("OnActiveFormChange", &Self::OnActiveFormChange);
}

// The four fonts are owned by the screen and deleted in its destructor.
TScreen::TScreen(TComponent* owner)
    : TComponent(owner),
      iconFont_(new TFont),
      hintFont_(new TFont),
      menuFont_(new TFont),
      messageFont_(new TFont) {}

TScreen::~TScreen() {
    delete iconFont_;
    delete hintFont_;
    delete menuFont_;
    delete messageFont_;
}

TWinControl* TScreen::ActiveControl() const {
    return activeForm_ ? activeForm_->ActiveControl() : nullptr;
}

void TScreen::AddForm(TCustomForm* form) {
    forms_.push_back(form);
}

// An unlisted form is ignored. A removed active form is replaced by the frontmost other visible
// form by direct assignment, so OnActiveFormChange does not fire.
void TScreen::RemoveForm(TCustomForm* form) {
    auto it = std::find(forms_.begin(), forms_.end(), form);
    if (it == forms_.end()) return;
    forms_.erase(it);
    if (activeForm_ == form) activeForm_ = TopVisibleForm(form);
}

// OnActiveFormChange fires only on an actual change.
void TScreen::SetActiveForm(TCustomForm* form) {
    if (form == activeForm_) return;
    activeForm_ = form;
    OnActiveFormChange(this);
}

// forms_ is ordered back to front, so moving a form to the end raises it; unlisted forms are
// ignored.
void TScreen::BringFormToFront(TCustomForm* form) {
    auto it = std::find(forms_.begin(), forms_.end(), form);
    if (it == forms_.end()) return;
    forms_.erase(it);
    forms_.push_back(form);
}

// Scans from the front, skipping except; nullptr when no other form is visible.
TCustomForm* TScreen::TopVisibleForm(const TCustomForm* except) const {
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it)
        if (*it != except && (*it)->Visible()) return *it;
    return nullptr;
}

// ---- TApplication ----

UI_IMPLEMENT_CLASS(TApplication)
void TApplication::DefineClass(TClassBuilder<TApplication>& c) {
    c.Prop("HintHidePause", &Self::HintHidePause, &Self::SetHintHidePause);
    c.Prop("HintPause", &Self::HintPause, &Self::SetHintPause);
    c.Prop("HintShortPause", &Self::HintShortPause, &Self::SetHintShortPause);
    c.Prop("ShowHint", &Self::ShowHint, &Self::SetShowHint);
    c.Prop("Title", &Self::Title, &Self::SetTitle);
    c.Prop("OnException", &Self::OnException);
}

TApplication::TApplication(TComponent* owner) : TComponent(owner) {}

TApplication::~TApplication() {
    // The forms go while the window system still exists.
    DestroyComponents();
}

std::string TApplication::ExeName() const {
    return plat::Machine::Current().ApplicationFileName();
}

// A fixed handle; HandleMessage treats messages posted to it as the application's own.
HWND TApplication::Handle() {
    return 0x10020;
}

void TApplication::SetShowHint(bool show) {
    if (show == showHint_) return;
    showHint_ = show;
    if (show) ++hintWindowsCreated_;
}

// Returns the previous driver so a caller can restore it.
TUIDriver* TApplication::SetDriver(TUIDriver* driver) {
    TUIDriver* old = driver_;
    driver_ = driver;
    return old;
}

// False only when the queue is empty. Quit or close sent to the application terminates it; other
// messages to it, and messages to unknown windows, are dropped. An exception from a window
// procedure is reported, not propagated, so message processing continues.
bool TApplication::HandleMessage() {
    TPostedMessage posted;
    if (!windows_.Next(posted)) return false;
    if (posted.Window == Handle()) {
        if (posted.Message.Msg == WM_QUIT || posted.Message.Msg == WM_CLOSE) Terminate();
        return true;
    }
    TWinControl* target = windows_.Find(posted.Window);
    if (!target) return true;
    try {
        target->WndProc(posted.Message);
    } catch (...) {
        HandleException(target);
    }
    return true;
}

// Runs until the queue is empty, including messages posted while handling earlier ones.
void TApplication::ProcessMessages() {
    while (HandleMessage()) {
    }
}

// The loop ends on termination, when the main form is gone or hidden, or when there is no driver
// or it does nothing.
void TApplication::Run() {
    if (mainForm_) mainForm_->Show();
    while (!terminated_) {
        ProcessMessages();
        if (terminated_ || !mainForm_ || !mainForm_->Visible()) break;
        if (!driver_ || !driver_->Serve(*mainForm_)) break;
    }
}

// Meant to be called inside a catch block; with no current exception it returns. EAbort is silent,
// and exceptions not derived from std::exception are reported as "Unknown exception".
void TApplication::HandleException(TObject* sender) {
    std::exception_ptr current = std::current_exception();
    if (!current) return;
    try {
        std::rethrow_exception(current);
    } catch (const plat::EAbort&) {
    } catch (const std::exception& e) {
        if (OnException)
            OnException(sender, e);
        else
            ShowException(e);
    } catch (...) {
        plat::Exception unknown("Unknown exception");
        if (OnException)
            OnException(sender, unknown);
        else
            ShowException(unknown);
    }
}

void TApplication::ShowException(const std::exception& e) {
    std::string message = plat::ExceptionMessage(e);
    // A period is added when the last byte sorts above '.': "File not found" gets one, while
    // "Done." or "Stop!" are unchanged; bytes above 127 count as above '.' through the unsigned
    // cast.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
    ShowMessageBox(message, title_, mtError, TMsgDlgButtons{mbOK});
}

// Clears mainForm_ when the main form is destroyed, so Run and Close never use a freed form.
void TApplication::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == mainForm_) mainForm_ = nullptr;
}

// ---- the process's application and screen ----

TApplication* Application = nullptr;
TScreen* Screen = nullptr;

namespace {
// Created during static initialisation of this file. Screen is created first and outlives
// Application, so components destroyed with Application can still remove themselves from Screen.
struct ProcessObjects {
    ProcessObjects() {
        Screen = new TScreen(nullptr);
        Application = new TApplication(nullptr);
    }
    ~ProcessObjects() {
        Application->Free();
        Application = nullptr;
        Screen->Free();
        Screen = nullptr;
    }
};
const ProcessObjects processObjects;
}  // namespace

// ---- keyboard input ----

namespace {
// Without an explicit target, keys go to the active form's focused control, or to the form itself;
// with no active form this throws.
TWinControl* KeyTarget(TWinControl* target) {
    if (target) return target;
    TCustomForm* form = Screen->ActiveForm();
    if (!form) throw EInvalidOperation("No active form takes keyboard input");
    return form->FocusedControl() ? form->FocusedControl() : form;
}

// Ctrl or Alt gives no character; letters are lowercase unless Shift is held, digits ignore Shift
// (Shift with '1' gives '1'), and Escape and Backspace give 27 and 8.
char CharOfKey(Word key, TShiftState shift) {
    if (shift.Contains(ssCtrl) || shift.Contains(ssAlt)) return 0;
    if (key >= 'A' && key <= 'Z') return static_cast<char>(shift.Contains(ssShift) ? key : key - 'A' + 'a');
    if (key >= '0' && key <= '9') return static_cast<char>(key);
    switch (key) {
        case VK_SPACE:
            return ' ';
        case VK_RETURN:
            return '\r';
        case VK_ESCAPE:
            return 27;
        case VK_BACK:
            return 8;
        case VK_TAB:
            return '\t';
        default:
            return 0;
    }
}

// The DLGC bit a control must report to keep this key for itself instead of letting the form use
// it.
unsigned DialogKeyMask(Word key) {
    switch (key) {
        case VK_TAB:
            return DLGC_WANTTAB;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
            return DLGC_WANTARROWS;
        case VK_RETURN:
        case VK_ESCAPE:
            return DLGC_WANTALLKEYS;
        default:
            return 0;
    }
}
}  // namespace

// Order: menu shortcuts, then dialog keys the control does not claim (Tab on an edit without
// DLGC_WANTTAB moves the focus and sends no key events), then Alt with a letter or digit as
// CM_DIALOGCHAR. Otherwise key down, key press (Tab only when wanted), and key up. Printable
// characters are also sent uppercased as CM_DIALOGCHAR when the control does not want characters.
// Handlers get copies of the key, so changing it affects no later step.
void PressKey(Word key, TShiftState shift, TWinControl* target) {
    TWinControl* control = KeyTarget(target);
    TCustomForm* form = GetParentForm(control);
    // Menu shortcuts first (the pop-up menus of the control and its parents, then the form's menu).
    if (IsMenuKey(control, key, shift)) return;
    const unsigned mask = DialogKeyMask(key);
    if (form && mask && !(control->DlgCode() & mask) &&
        form->Perform(CM_DIALOGKEY, key, static_cast<LPARAM>(shift.Bits())) != 0)
        return;
    const bool alnum = (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
    if (form && alnum && shift.Contains(ssAlt) && form->Perform(CM_DIALOGCHAR, key) != 0) return;

    Word down = key;
    control->DoKeyDown(down, shift);
    if (char ch = CharOfKey(key, shift); ch && (ch != '\t' || (control->DlgCode() & DLGC_WANTTAB))) {
        control->DoKeyPress(ch);
        const bool wantsChars = control->DlgCode() & DLGC_WANTCHARS;
        if (form && ch > ' ' && !wantsChars) {
            const char upper = (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
            form->Perform(CM_DIALOGCHAR, static_cast<unsigned char>(upper));
        }
    }
    Word up = key;
    control->DoKeyUp(up, shift);
}

// Sends only key presses, one per byte: no key down or up, menu shortcuts or dialog keys.
void TypeText(std::string_view text, TWinControl* target) {
    TWinControl* control = KeyTarget(target);
    for (char c : text) {
        char ch = c;
        control->DoKeyPress(ch);
    }
}

}  // namespace ui
