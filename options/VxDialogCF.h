// TfrmVxDialog: the base of the suite's modal dialogs. A dialog border and keys previewed by the
// window; Enter moves to the next control, except in a memo or a grid (which take Enter
// themselves) and on a button (which Enter clicks). On creation the dialog's texts are converted
// for the screen like every window's and its caption becomes its owner window's caption.
#pragma once

#include "runtime/VxForm.h"
#include "ui/Messages.h"

class TfrmVxDialog : public TVxForm {
    UI_CLASS(TfrmVxDialog, TVxForm)
  public:
    explicit TfrmVxDialog(ui::TComponent* owner) : TVxForm(owner) {}

    void FormCreate(ui::TObject* sender);

  private:
    void CMDialogKey(ui::TMessage& message);
};
