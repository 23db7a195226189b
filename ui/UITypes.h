// The vocabulary that controls, forms, dialogs and the UI driver share: modal results, the kinds and
// buttons of message dialogs, and the border styles of forms and edits. A unit of its own, below
// all of them, so that a control can name a modal result without building on forms.
#pragma once

#include "ui/TypInfo.h"

namespace ui {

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

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
UI_DECLARE_TYPEINFO(TFormBorderStyle);

}  // namespace ui
