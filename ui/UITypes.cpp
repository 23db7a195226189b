/*
 * Registers the name tables for the message-dialog kinds and buttons, their set type and the form
 * border styles, with the names listed in the order the enumerators are declared.
 */
#include "ui/UITypes.h"

namespace ui {

UI_DEFINE_ENUM_TYPE(ui::TMsgDlgType, "mtWarning", "mtError", "mtInformation", "mtConfirmation", "mtCustom")
UI_DEFINE_ENUM_TYPE(ui::TMsgDlgBtn, "mbYes", "mbNo", "mbOK", "mbCancel", "mbAbort", "mbRetry", "mbIgnore",
                    "mbAll", "mbNoToAll", "mbYesToAll", "mbHelp")
UI_DEFINE_SET_TYPE(TMsgDlgButtons, ui::TMsgDlgBtn)
UI_DEFINE_ENUM_TYPE(ui::TFormBorderStyle, "bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow",
                    "bsSizeToolWin")

}  // namespace ui
