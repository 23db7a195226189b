// The UI driver: who answers modal forms when no user sits in front of the screen. Tests, scripts
// and the host program install a driver; every modal loop hands its form to the driver until the
// form has a modal result. A driver that has nothing to do for a form says so, and the modal form
// then ends with EModalNotAnswered for its caller instead of waiting forever.
//
// The vocabulary of message dialogs and the record of every dialog shown live here as well, so that
// drivers and tests can look at them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Exceptions.h"
#include "ui/Controls.h"
#include "ui/TypInfo.h"

namespace ui {

class TCustomForm;
class TComponent;
class TControl;

// Modal results.
using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
inline constexpr TModalResult mrAll = 8;
inline constexpr TModalResult mrNoToAll = 9;
inline constexpr TModalResult mrYesToAll = 10;

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
UI_DECLARE_TYPEINFO(TMsgDlgType);
enum TMsgDlgBtn {
    mbYes,
    mbNo,
    mbOK,
    mbCancel,
    mbAbort,
    mbRetry,
    mbIgnore,
    mbAll,
    mbNoToAll,
    mbYesToAll,
    mbHelp
};
UI_DECLARE_TYPEINFO(TMsgDlgBtn);
using TMsgDlgButtons = TSet<TMsgDlgBtn>;
UI_DECLARE_TYPEINFO(TMsgDlgButtons);

inline constexpr TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline constexpr TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline constexpr TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};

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
// Chooses a named menu item; raises EInvalidOperation when it is hidden or disabled.
void ChooseMenuItem(const TCustomForm& form, std::string_view name);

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

// The verbs of the list view, the grid and the tool bar, by component name; each acts as the user
// does (mouse and keyboard) and raises EInvalidOperation when the control is hidden or disabled, or
// EListError when the item or cell does not exist.
// Clicks the list view's item with this caption (with shift held: Ctrl adds to the selection).
void SelectListItem(const TCustomForm& form, std::string_view listView, std::string_view caption,
                    TShiftState shift = {});
// Edits the caption of the item in place: selects it, clicks it again, types text and presses Enter.
void EditListItem(const TCustomForm& form, std::string_view listView, std::string_view caption,
                  std::string_view text);
// Clicks a cell of the grid (scrolled into view first); raises EInvalidOperation when the cell
// cannot become the current one.
void ClickCell(const TCustomForm& form, std::string_view grid, int col, int row);
// Clicks a cell of the grid, opens its editor, types text and presses Enter.
void EditCell(const TCustomForm& form, std::string_view grid, int col, int row, std::string_view text);

}  // namespace ui
