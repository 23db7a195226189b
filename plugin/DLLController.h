// The controller through which the suite's client host drives a report plug-in: the library's one
// export, GetController, hands the host a new controller, and from then on the host stores its
// work-center object and notification event in it, executes, shows, hides, drives and closes the
// condition window through its operations, and reads the result when the window is gone.
//
// The host is built against this declaration: the order of the virtual operations (18 slots) and
// the order and kinds of the public fields are fixed.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Variant.h"
#include "ui/System.h"
#include "ui/TypInfo.h"
#include "ui/Windows.h"

class TDLLBaseController;

// Notification codes sent through OnNotify.
inline constexpr std::int32_t kNotifyCreated = 256;    // the window was created by Execute
inline constexpr std::int32_t kNotifyShown = 272;      // the window was shown
inline constexpr std::int32_t kNotifyHidden = 288;     // the window was hidden
inline constexpr std::int32_t kNotifyDestroyed = 304;  // the window is being destroyed
inline constexpr std::int32_t kNotifyHost = 320;       // only when the host calls NotifyHost

// OnNotify: the notification code and the controller.
using TDLLNotifyEvent = ui::TEvent<void(std::int32_t Code, TDLLBaseController* Sender)>;

class TDLLBaseController : public ui::TObject {
    UI_CLASS(TDLLBaseController, ui::TObject)
  public:
    TDLLBaseController() = default;

    // ---- public fields, in this order ----
    plat::Variant WorkCenter;     // the host's work-center object, copied into the window
    std::int32_t ResultCode = 0;  // 0 nothing done, 1 job submitted, 2 cancelled
    plat::Variant ResultValue;    // the server's answer for the submitted job
    TDLLNotifyEvent OnNotify;     // called with a notification code and the controller

    // ---- virtual operations, in slot order ----
    virtual void GetVersionText(std::u16string& text) = 0;          // 1
    virtual plat::WordBool GetVisible() = 0;                        // 2
    virtual void SetVisible(plat::WordBool visible) = 0;            // 3
    virtual ui::HWND GetHandle() = 0;                               // 4
    virtual std::int32_t Execute(const plat::Variant& params) = 0;  // 5
    virtual std::int32_t Run(const plat::Variant& value) = 0;       // 6
    virtual std::int32_t RunAction(std::int32_t kind, std::int32_t ignored,
                                   const plat::Variant& value) = 0;  // 7
    virtual void ShowModalWindow(plat::Variant& result) = 0;         // 8
    virtual void CloseWindow() = 0;                                  // 9
    virtual std::int32_t GetInfo(plat::Variant& info) = 0;           // 10
    virtual bool IsEmpty() = 0;                                      // 11
    virtual void NotifyCreated();                                    // 12
    virtual void WindowShown(ui::TObject* sender);                   // 13
    virtual void WindowHidden(ui::TObject* sender);                  // 14
    virtual void WindowDestroyed(ui::TObject* sender);               // 15
    virtual void NotifyHost();                                       // 16
    virtual void Notify(std::int32_t code);                          // 17
    virtual void ReservedOperation();                                // 18
};

// The library's export: a new controller, owned by the caller.
extern "C" {
using TGetControllerProc = TDLLBaseController* (*)();
}
