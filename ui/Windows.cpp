/*
 * Implements the handle table, the posted-message queue and the focus of the window system, and
 * the window functions that route through the Application's window system. The Application's own
 * handle is not in the table: SendMessage and PostMessage treat it separately. Releasing a handle
 * also drops its queued messages and the focus, so nothing is delivered to or focused on a control
 * that has gone away.
 */
#include "ui/Windows.h"

#include <algorithm>

#include "ui/Forms.h"

namespace ui {

HWND TWindowSystem::Allocate(TWinControl* control) {
    // Handles come from a counter in steps of 4 starting at 0x20000 (0x20000, 0x20004, ...), so
    // one instance does not hand out the same handle twice.
    HWND handle = next_;
    next_ += 4;
    handles_[handle] = control;
    return handle;
}

void TWindowSystem::Release(HWND handle) {
    handles_.erase(handle);
    Purge(handle);
    // Clearing the focus here keeps GetFocus from returning a released handle.
    if (focus_ == handle) focus_ = 0;
}

TWinControl* TWindowSystem::Find(HWND handle) const {
    auto it = handles_.find(handle);
    return it == handles_.end() ? nullptr : it->second;
}

bool TWindowSystem::Next(TPostedMessage& out) {
    if (queue_.empty()) return false;
    out = queue_.front();
    queue_.pop_front();
    return true;
}

void TWindowSystem::Purge(HWND window) {
    queue_.erase(std::remove_if(queue_.begin(), queue_.end(),
                                [&](const TPostedMessage& m) { return m.Window == window; }),
                 queue_.end());
}

LRESULT SendMessage(HWND window, unsigned message, WPARAM wParam, LPARAM lParam) {
    // The Application's handle only reacts to WM_QUIT and WM_CLOSE, which terminate it; every
    // other message to it, and any message to an unknown handle, returns 0.
    if (window == Application->Handle()) {
        if (message == WM_QUIT || message == WM_CLOSE) Application->Terminate();
        return 0;
    }
    TWinControl* control = Application->Windows().Find(window);
    return control ? control->Perform(message, wParam, lParam) : 0;
}

bool PostMessage(HWND window, unsigned message, WPARAM wParam, LPARAM lParam) {
    // Posting to the Application's handle is accepted although it has no table entry.
    if (window != Application->Handle() && !Application->Windows().Find(window)) return false;
    Application->Windows().Post(window, TMessage{message, wParam, lParam, 0});
    return true;
}

bool IsWindow(HWND window) {
    return window == Application->Handle() || Application->Windows().IsWindow(window);
}
HWND GetDesktopWindow() {
    return TWindowSystem::kDesktop;
}
HWND GetFocus() {
    return Application->Windows().Focus();
}
TWinControl* FindControl(HWND window) {
    return Application->Windows().Find(window);
}

bool UpdateWindow(HWND window) {
    TWinControl* control = FindControl(window);
    // Of the handles without a control, only the desktop counts as repainted.
    if (!control) return window == TWindowSystem::kDesktop;
    control->Perform(WM_PAINT);
    return true;
}

bool SetForegroundWindow(HWND window) {
    TWinControl* control = FindControl(window);
    TCustomForm* form = GetParentForm(control);
    // Fails when the handle belongs to no visible form; otherwise the form is moved to the front
    // before it is activated.
    if (!form || !form->Visible()) return false;
    Screen->BringFormToFront(form);
    form->Activate();
    return true;
}

}  // namespace ui
