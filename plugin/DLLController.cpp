/*
 * Default controller operations: each window and host callback only forwards its fixed
 * notification code to Notify, which calls OnNotify with that code and the controller when the
 * host has assigned the event, and does nothing otherwise.
 */
#include "plugin/DLLController.h"

UI_IMPLEMENT_CLASS(TDLLBaseController)
void TDLLBaseController::DefineClass(ui::TClassBuilder<TDLLBaseController>&) {}

void TDLLBaseController::NotifyCreated() {
    Notify(kNotifyCreated);
}

void TDLLBaseController::WindowShown(ui::TObject*) {
    Notify(kNotifyShown);
}

void TDLLBaseController::WindowHidden(ui::TObject*) {
    Notify(kNotifyHidden);
}

void TDLLBaseController::WindowDestroyed(ui::TObject*) {
    Notify(kNotifyDestroyed);
}

void TDLLBaseController::NotifyHost() {
    Notify(kNotifyHost);
}

void TDLLBaseController::Notify(std::int32_t code) {
    if (OnNotify.Assigned()) OnNotify(code, this);
}

void TDLLBaseController::ReservedOperation() {}
