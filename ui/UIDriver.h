// The UI driver: who answers modal forms when no user sits in front of the screen. Tests, scripts
// and the host program install a driver; every modal loop hands its form to the driver until the
// form has a modal result. A driver that has nothing to do for a form says so, and the modal form
// then ends with EModalNotAnswered for its caller instead of waiting forever.
//
// The record of every dialog shown lives here as well, so that drivers and tests can look at it; the
// vocabulary of modal results and message dialogs is in UITypes.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Exceptions.h"
#include "ui/Controls.h"
#include "ui/UITypes.h"

namespace ui {

class TCustomForm;
class TComponent;
class TControl;

// One message dialog as it was shown and answered.
struct TDialogRecord {
    TMsgDlgType Kind = mtCustom;
    std::string Caption;
    std::string Text;
    TMsgDlgButtons Buttons;
    std::vector<std::string> ButtonCaptions;  // in the order of the buttons on the dialog
    TModalResult Answer = mrNone;             // mrNone while unanswered
    std::string AnswerButton;                 // the name of the button that closed it
};

// A modal form nobody answered.
class EModalNotAnswered : public plat::EInvalidOperation {
  public:
    using EInvalidOperation::EInvalidOperation;
    const char* ClassName() const noexcept override { return "EModalNotAnswered"; }
    std::vector<const char*> ClassChain() const override {
        return {"EModalNotAnswered", "EInvalidOperation", "Exception"};
    }
};

class TUIDriver {
  public:
    virtual ~TUIDriver() = default;
    // A form waits for its user (a modal form for its answer). Act on it (set texts, click a button, choose a
    // menu item) and return true, or return false when there is nothing to do for this form.
    virtual bool Serve(TCustomForm& form) = 0;
    // A form became visible (modal or not).
    virtual void FormShown(TCustomForm&) {}
};

// The driver of the process (nullptr: none, every modal form ends unanswered).
TUIDriver* UIDriver();
// Installs a driver; returns the previous one.
TUIDriver* SetUIDriver(TUIDriver* driver);

// The dialogs shown since the start or the last clear.
const std::vector<TDialogRecord>& DialogLog();
void ClearDialogLog();

// What drivers do on a form.
// The visible form of this class name or caption (the topmost one), or nullptr.
TCustomForm* FindForm(std::string_view classNameOrCaption);
// The component of this name on the form (searched among everything the form owns); raises
// EComponentError when there is none.
TComponent* FindFormComponent(const TCustomForm& form, std::string_view name);
// Sets the text of a control by name (its Text property, else its Caption).
void SetControlText(const TCustomForm& form, std::string_view name, const std::string& text);
std::string GetControlText(const TCustomForm& form, std::string_view name);
// Sets any published property of a named component from text (dotted paths allowed).
void SetComponentProp(const TCustomForm& form, std::string_view name, std::string_view path,
                      std::string_view text);
// Clicks a named control; raises EInvalidOperation when it is hidden or disabled.
void ClickControl(const TCustomForm& form, std::string_view name);

// Mouse input as the user gives it. The button messages (WM_LBUTTONDOWN, ...) carry the shift state
// in WParam (TShiftState bits) and the client point in LParam; a control that reacts to the mouse
// handles them and fires its mouse events itself, any other control gets MouseDown, MouseUp and
// Click directly.
LPARAM PointToLParam(int x, int y);
TPoint LParamToPoint(LPARAM lParam);
// Presses and releases the button at x, y of the control's client area.
void MouseClick(TControl* control, int x, int y, TShiftState shift = {}, TMouseButton button = mbLeft);
// Clicks, then double-clicks at the same place.
void MouseDblClick(TControl* control, int x, int y, TShiftState shift = {});

// The verbs of the other controls stand beside them (ChooseMenuItem in Menus.h, SelectListItem and
// EditListItem in ListView.h, EditCell in Grids.h, ChooseItem and CheckControl in StdCtrls.h, ...);
// they act as the user does (mouse and keyboard). What they share:
// The control of this name on the form as a T; raises EComponentError when it is none, or
// EInvalidOperation when it is hidden or disabled.
template <class T>
T* UsableControl(const TCustomForm& form, std::string_view name, const char* what) {
    auto* control = dynamic_cast<T*>(FindFormComponent(form, name));
    if (!control) throw plat::EComponentError(std::string(name) + " is not a " + what);
    if (!control->Showing() || !control->Enabled())
        throw plat::EInvalidOperation("Cannot use " + control->Name() + ": it is hidden or disabled");
    return control;
}
// Where a verb clicks a rectangle: its centre.
inline TPoint Centre(const TRect& r) {
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

}  // namespace ui
