// The window system the controls stand on: window handles, the posted-message queue and the
// synchronous send, the keyboard focus, and the virtual key codes.
//
// A windowed control gets a handle when it first needs one; the handle table finds the control of
// a handle. PostMessage queues a message that the application's message loop (ProcessMessages,
// modal loops) delivers later; SendMessage delivers at once. Messages to a window that has gone
// away are dropped.
#pragma once

#include <cstdint>
#include <deque>
#include <unordered_map>

#include "ui/Messages.h"

namespace ui {

class TWinControl;
using HWND = std::uintptr_t;

// ---- virtual key codes ----
using Word = std::uint16_t;
inline constexpr Word VK_BACK = 0x08;
inline constexpr Word VK_TAB = 0x09;
inline constexpr Word VK_RETURN = 0x0D;
inline constexpr Word VK_SHIFT = 0x10;
inline constexpr Word VK_CONTROL = 0x11;
inline constexpr Word VK_MENU = 0x12;
inline constexpr Word VK_ESCAPE = 0x1B;
inline constexpr Word VK_SPACE = 0x20;
inline constexpr Word VK_PRIOR = 0x21;
inline constexpr Word VK_NEXT = 0x22;
inline constexpr Word VK_END = 0x23;
inline constexpr Word VK_HOME = 0x24;
inline constexpr Word VK_LEFT = 0x25;
inline constexpr Word VK_UP = 0x26;
inline constexpr Word VK_RIGHT = 0x27;
inline constexpr Word VK_DOWN = 0x28;
inline constexpr Word VK_INSERT = 0x2D;
inline constexpr Word VK_DELETE = 0x2E;
inline constexpr Word VK_F1 = 0x70;
inline constexpr Word VK_F2 = 0x71;
inline constexpr Word VK_F3 = 0x72;
inline constexpr Word VK_F4 = 0x73;
inline constexpr Word VK_F5 = 0x74;
inline constexpr Word VK_F10 = 0x79;
inline constexpr Word VK_F12 = 0x7B;

// One posted message.
struct TPostedMessage {
    HWND Window = 0;
    TMessage Message;
};

// The handles, the queue and the focus of the process (owned by the Application).
class TWindowSystem {
  public:
    HWND Allocate(TWinControl* control);
    void Release(HWND handle);
    TWinControl* Find(HWND handle) const;
    bool IsWindow(HWND handle) const { return handle == kDesktop || Find(handle) != nullptr; }

    void Post(HWND window, const TMessage& message) { queue_.push_back({window, message}); }
    bool Pending() const { return !queue_.empty(); }
    // Takes the next posted message; false when the queue is empty.
    bool Next(TPostedMessage& out);
    // Drops every posted message of a window (when it goes away).
    void Purge(HWND window);

    HWND Focus() const { return focus_; }
    void SetFocus(HWND window) { focus_ = window; }

    static constexpr HWND kDesktop = 0x10010;

  private:
    std::unordered_map<HWND, TWinControl*> handles_;
    std::deque<TPostedMessage> queue_;
    HWND next_ = 0x20000;
    HWND focus_ = 0;
};

// The window functions of the operating system, on the application's window system.
LRESULT SendMessage(HWND window, unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);
// False when the window does not exist.
bool PostMessage(HWND window, unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);
bool IsWindow(HWND window);
HWND GetDesktopWindow();
HWND GetFocus();
// Repaints a window at once (its paint message); false for an unknown window.
bool UpdateWindow(HWND window);
// Brings a window's form to the front and makes it the active form.
bool SetForegroundWindow(HWND window);
// The control of a handle, or nullptr.
TWinControl* FindControl(HWND window);

}  // namespace ui
