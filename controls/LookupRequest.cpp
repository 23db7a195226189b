/*
 * Sends the lookup message to the owner's window, with the control pointer as the long parameter.
 */
#include "controls/LookupRequest.h"

ui::LRESULT SendLookupRequest(ui::TComponent* owner, ui::TWinControl* control) {
    auto* window = dynamic_cast<ui::TWinControl*>(owner);
    if (!window) return 0;
    return ui::SendMessage(window->Handle(), WM_LOOKUPREQUEST, 0, reinterpret_cast<ui::LPARAM>(control));
}
