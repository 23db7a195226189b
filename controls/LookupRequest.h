// The lookup request: the window message 1034 (the first user message + 10) that a lookup button
// or a selection panel sends to the window that owns a control, asking it for its F2 lookup for
// that control (word parameter 0, long parameter the control).
#pragma once

#include "ui/Controls.h"

inline constexpr unsigned WM_LOOKUPREQUEST = ui::WM_USER + 10;

// Sends the request synchronously to the window handle of owner (when it is a window); returns
// the window's answer, 0 when there is no window to ask.
ui::LRESULT SendLookupRequest(ui::TComponent* owner, ui::TWinControl* control);
