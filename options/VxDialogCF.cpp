/*
 * Handles Enter as Tab for the suite's dialogs and gives each dialog its owner window's caption
 * after the usual window translation.
 */
#include "options/VxDialogCF.h"

#include "ui/Grids.h"
#include "ui/StdCtrls.h"
#include "ui/Windows.h"

UI_IMPLEMENT_CLASS(TfrmVxDialog)
void TfrmVxDialog::DefineClass(ui::TClassBuilder<TfrmVxDialog>& c) {
    c.Method<&Self::FormCreate>("FormCreate");
    c.Message<&Self::CMDialogKey>(ui::CM_DIALOGKEY);
}

void TfrmVxDialog::FormCreate(ui::TObject* sender) {
    TVxForm::FormCreate(sender);
    TranslateWindow();
    // A dialog whose owner is not a form keeps its own caption.
    if (auto* ownerWindow = dynamic_cast<ui::TCustomForm*>(Owner())) SetCaption(ownerWindow->Caption());
}

void TfrmVxDialog::CMDialogKey(ui::TMessage& message) {
    ui::TWinControl* control = ActiveControl();
    // Enter is left to the control when it is a memo, a grid, a grid's inplace editor or a button,
    // and also when nothing is active.
    const bool takesEnter = !control || control->Is<ui::TCustomMemo>() || control->Is<ui::TCustomGrid>() ||
                            dynamic_cast<ui::TCustomGrid*>(control->Parent()) ||
                            control->Is<ui::TButtonControl>();
    if (message.WParam == ui::VK_RETURN && !takesEnter) {
        SelectNext(control, true, true);
        // A nonzero result marks the key as handled, so Enter does not also trigger the dialog's
        // default button.
        message.Result = 1;
        return;
    }
    DispatchInherited(StaticClass(), message);
}
