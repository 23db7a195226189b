// Forms, the screen and the application.
//
// A form class with a form definition is created with ui::Create<TMyForm>(owner) (or
// Application->CreateForm): construction reads the definitions of its class chain, base class
// first, and then fires OnCreate. `new TForm(owner)` makes a form without a definition.
//
// Closing asks OnCloseQuery, then OnClose with a close action (caHide by default; caFree frees the
// form through a posted release message). ShowModal runs the modal loop: it processes posted
// messages and hands the form to the UI driver until the form has a modal result.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/Controls.h"
#include "ui/UIDriver.h"

namespace ui {

class TMainMenu;

enum TCloseAction { caNone, caHide, caFree, caMinimize };
UI_DECLARE_TYPEINFO(TCloseAction);
using TCloseEvent = TEvent<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = TEvent<void(TObject* Sender, bool& CanClose)>;

enum TWindowState { wsNormal, wsMinimized, wsMaximized };
UI_DECLARE_TYPEINFO(TWindowState);
enum TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};
UI_DECLARE_TYPEINFO(TPosition);
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
UI_DECLARE_TYPEINFO(TBorderIcon);
UI_DECLARE_TYPEINFO(TBorderIcons);
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
UI_DECLARE_TYPEINFO(TFormStyle);
enum TFormStateElem { fsCreating, fsVisible, fsShowing, fsModal, fsActivated };
using TFormState = TSet<TFormStateElem>;

class TCustomForm : public TWinControl {
    UI_CLASS(TCustomForm, TWinControl)
  public:
    // A form without a form definition.
    explicit TCustomForm(TComponent* owner);
    ~TCustomForm() override;
    // Reads the form definitions of the class chain (when the class has one) and fires OnCreate.
    void AfterConstruction() override;
    // Fires OnDestroy and leaves the screen.
    void BeforeDestruction() override;

    TWinControl* ActiveControl() const { return activeControl_; }
    // Raises EInvalidOperation "Cannot focus a disabled or invisible window" for a control that is
    // not on this form or cannot take the focus (while loading the control is only noted).
    void SetActiveControl(TWinControl* control);
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool preview) { keyPreview_ = preview; }
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result) { modalResult_ = result; }
    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState state) { windowState_ = state; }
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; }
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style) { borderStyle_ = style; }
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons icons) { borderIcons_ = icons; }
    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle style) { formStyle_ = style; }
    TFormState FormState() const { return formState_; }
    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* menu);
    int PixelsPerInch() const { return kScreenPixelsPerInch; }
    void SetPixelsPerInch(int) {}
    bool Scaled() const { return scaled_; }
    void SetScaled(bool scaled) { scaled_ = scaled; }
    bool OldCreateOrder() const { return oldCreateOrder_; }
    void SetOldCreateOrder(bool old) { oldCreateOrder_ = old; }
    // Whether this is the screen's active form.
    bool Active() const;

    void Show();
    void Hide() { SetVisible(false); }
    // Closes as the user would: OnCloseQuery, OnClose, then the close action. A modal form only
    // gets the modal result mrCancel and is closed by its modal loop.
    void Close();
    // Asks OnCloseQuery (and the owned forms).
    virtual bool CloseQuery();
    // Shows the form modally; returns its modal result. Raises EInvalidOperation for a form that is
    // visible already, and EModalNotAnswered when the UI driver has no answer.
    virtual TModalResult ShowModal();
    // Frees the form once the posted release message is processed.
    void Release();

    // Focus within the form: makes control the active control, firing the exit events from the
    // old control up to (not including) the common parent, then the enter events down to the new.
    void FocusControl(TWinControl* control);
    bool SetFocusedControl(TWinControl* control);
    void DefocusControl(TWinControl* control, bool removing);
    TWinControl* FocusedControl() const { return focusedControl_; }
    // The form becomes the active form of the screen (its focused control gets the focus).
    void Activate();

    void SetVisible(bool visible) override;
    bool CanFocus() const override;
    bool ReadCustomProperty(std::string_view name, const TDfmValue& value) override;
    void Notification(TComponent* component, TOperation operation) override;
    void SetFocus() override;

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnPaint;

  protected:
    virtual void DoCreate() { OnCreate(this); }
    virtual void DoDestroy() { OnDestroy(this); }
    virtual void DoShow() { OnShow(this); }
    virtual void DoHide() { OnHide(this); }
    virtual void DoClose(TCloseAction& action) { OnClose(this, action); }
    void PaintSelf(TCanvas* canvas) override;

  private:
    void WMClose(TMessage&) { Close(); }
    void CMRelease(TMessage&);
    void CMDialogKey(TMessage& message);
    void CloseModal();
    // Takes the form off the screen (focus and the active form move on) without the hiding events.
    void RemoveFromScreen();
    void PlaceOnScreen();
    void EndModal();

    TWinControl* activeControl_ = nullptr;
    TWinControl* focusedControl_ = nullptr;
    bool keyPreview_ = false;
    TModalResult modalResult_ = mrNone;
    TWindowState windowState_ = wsNormal;
    TPosition position_ = poDesigned;
    TFormBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_{biSystemMenu, biMinimize, biMaximize};
    TFormStyle formStyle_ = fsNormal;
    TFormState formState_;
    TMainMenu* menu_ = nullptr;
    bool scaled_ = true;
    bool oldCreateOrder_ = false;
    bool created_ = false;
    bool releasePending_ = false;
};

class TForm : public TCustomForm {
    UI_CLASS(TForm, TCustomForm)
  public:
    explicit TForm(TComponent* owner) : TCustomForm(owner) {}
};

// ---- the screen ----

class TScreen : public TComponent {
    UI_CLASS(TScreen, TComponent)
  public:
    explicit TScreen(TComponent* owner);
    ~TScreen() override;

    int FormCount() const { return static_cast<int>(forms_.size()); }
    TCustomForm* Forms(int index) const { return forms_.at(static_cast<size_t>(index)); }
    const std::vector<TCustomForm*>& FormList() const { return forms_; }
    TCustomForm* ActiveForm() const { return activeForm_; }
    TWinControl* ActiveControl() const;
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor) { cursor_ = cursor; }
    TFont* IconFont() const { return iconFont_; }
    TFont* HintFont() const { return hintFont_; }
    TFont* MenuFont() const { return menuFont_; }
    TFont* MessageFont() const { return messageFont_; }
    int Width() const { return 1024; }
    int Height() const { return 768; }
    int PixelsPerInch() const { return kScreenPixelsPerInch; }

    // Kept by the forms themselves.
    void AddForm(TCustomForm* form);
    void RemoveForm(TCustomForm* form);
    void SetActiveForm(TCustomForm* form);
    // Brings a form to the front of the z-order.
    void BringFormToFront(TCustomForm* form);
    // The topmost visible form other than except, or nullptr.
    TCustomForm* TopVisibleForm(const TCustomForm* except = nullptr) const;

    TNotifyEvent OnActiveControlChange;
    TNotifyEvent OnActiveFormChange;

  private:
    std::vector<TCustomForm*> forms_;  // in z-order, the front last
    TCustomForm* activeForm_ = nullptr;
    TCursor cursor_ = crDefault;
    TFont* iconFont_;
    TFont* hintFont_;
    TFont* menuFont_;
    TFont* messageFont_;
};

// ---- the application ----

using TExceptionEvent = TEvent<void(TObject* Sender, const std::exception& E)>;

class TApplication : public TComponent {
    UI_CLASS(TApplication, TComponent)
  public:
    explicit TApplication(TComponent* owner);
    ~TApplication() override;

    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title) { title_ = title; }
    TCustomForm* MainForm() const { return mainForm_; }
    std::string ExeName() const;
    HWND Handle();

    int HintPause() const { return hintPause_; }
    void SetHintPause(int ms) { hintPause_ = ms; }
    int HintHidePause() const { return hintHidePause_; }
    void SetHintHidePause(int ms) { hintHidePause_ = ms; }
    int HintShortPause() const { return hintShortPause_; }
    void SetHintShortPause(int ms) { hintShortPause_ = ms; }
    bool ShowHint() const { return showHint_; }
    // Switching the hint display off and on again re-creates the hint window (with the hint font).
    void SetShowHint(bool show);
    int HintWindowsCreated() const { return hintWindowsCreated_; }

    // Creates a form owned by the application; the first one becomes the main form.
    template <class T>
    void CreateForm(T*& reference) {
        reference = ui::Create<T>(this);
        if (!mainForm_) mainForm_ = reference;
    }

    // Delivers every posted message, including those posted meanwhile. A failure of a handler is
    // handled as the message loop does (HandleException) and delivery goes on.
    void ProcessMessages();
    // Delivers one posted message; false when there was none.
    bool HandleMessage();
    // Shows the main form and delivers messages until Terminate is called or the main form closes.
    void Run();
    bool Terminated() const { return terminated_; }
    void Terminate() { terminated_ = true; }

    // Inside a catch block: EAbort is silent; otherwise OnException, or the standard display of an
    // exception (ShowException).
    void HandleException(TObject* sender);
    // The standard display: an error box with the exception's message, a full stop added when
    // the message does not end with one.
    void ShowException(const std::exception& e);
    TExceptionEvent OnException;

    // The window system, the UI driver and the record of dialogs of the process.
    TWindowSystem& Windows() { return windows_; }
    TUIDriver* Driver() const { return driver_; }
    TUIDriver* SetDriver(TUIDriver* driver);
    std::vector<TDialogRecord>& Dialogs() { return dialogs_; }

    void Notification(TComponent* component, TOperation operation) override;

  private:
    friend class TCustomForm;
    std::string title_ = "Krv";
    TCustomForm* mainForm_ = nullptr;
    int hintPause_ = 500;
    int hintHidePause_ = 2500;
    int hintShortPause_ = 50;
    bool showHint_ = true;
    int hintWindowsCreated_ = 1;
    bool terminated_ = false;
    TWindowSystem windows_;
    HWND handle_ = 0;
    TUIDriver* driver_ = nullptr;
    std::vector<TDialogRecord> dialogs_;
};

// The application and the screen of the process, made when the library is loaded.
extern TApplication* Application;
extern TScreen* Screen;

// Keyboard input as the user types it, delivered to the focused control of the active form (or to
// target): dialog keys (Tab, Enter, Esc) and accelerators go to the form, key preview lets the
// form see keys first, printable keys and Enter/Esc/Backspace produce a key press.
void PressKey(Word key, TShiftState shift = {}, TWinControl* target = nullptr);
// Types each character of text as a key press (no key-down), as an input method does.
void TypeText(std::string_view text, TWinControl* target = nullptr);

}  // namespace ui
