// The client host's side of a report plug-in: loads the library, asks it for a controller, hands
// the controller the work-center object (created by ProgID and logged in) and the host's
// notification event, executes it with the host parameter array and shows the window; at the end
// closes what is still open and reports the controller's result. Every notification is printed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Library.h"
#include "platform/Variant.h"
#include "plugin/DLLController.h"
#include "ui/Forms.h"

namespace host {

inline constexpr const char* kWorkCenterProgID = "WardenWorkCenter.Manager";

// Who the host logs in as; the demo company's defaults.
struct THostLogin {
    std::string User = "DS";
    std::string Company = "01";
    std::string Database = "KRVDEMO01";
};

// The Windows path of the plug-in library that the host loads: a text that starts with a drive
// ("C:...") or a share ("\\"), or holds a backslash, is a Windows path of the machine and is taken as
// it is; anything else is a host path (relative to the current folder) and is named through the
// machine (Z:\... or the drive it lies on).
std::string PluginWindowsPath(const std::string& path);

// The name of a notification code ("created", "shown", "hidden", "destroyed", "host"), empty for
// another code.
std::string NotificationName(std::int32_t code);

class THostEvents;

class TPluginHost {
  public:
    explicit TPluginHost(std::ostream& out);
    // Destroys a controller still held (its window is closed first). The library stays loaded for
    // the life of the process: its classes and form definitions are registered with the form
    // library, which keeps them.
    ~TPluginHost();
    TPluginHost(const TPluginHost&) = delete;
    TPluginHost& operator=(const TPluginHost&) = delete;

    // Loads the library and finds GetController; raises plat::Exception naming what failed.
    void LoadPlugin(const std::string& path);
    // Creates the work-center object by ProgID and logs in (user, company, database).
    void Login(const THostLogin& login);
    // GetController, then WorkCenter and OnNotify of the new controller.
    void CreateController();
    // Execute with [user, company, database, host window handle, extra].
    std::int32_t Execute(const plat::Variant& extra);
    // The host parameter array Execute hands over.
    plat::Variant HostParams(const plat::Variant& extra);

    bool HasController() const { return controller_ != nullptr; }
    TDLLBaseController& Controller();
    const plat::Variant& WorkCenter() const { return workCenter_; }
    const THostLogin& LoggedIn() const { return login_; }
    // The plug-in's window (found by its handle), nullptr while there is none.
    ui::TCustomForm* Window();
    // The codes received through OnNotify, in order.
    const std::vector<std::int32_t>& Notifications() const { return notifications_; }

    // Called before each notification is printed (the script runner prints the dialogs shown
    // before it, so that the output keeps the order of events).
    void SetBeforeNotification(std::function<void()> hook) { beforeNotification_ = std::move(hook); }

    // Closes a window still open (CloseWindow), prints ResultCode and ResultValue and destroys the
    // controller.
    void Finish();

  private:
    friend class THostEvents;
    void Notified(std::int32_t code);

    std::ostream& out_;
    THostLogin login_;
    plat::HMODULE library_ = 0;
    TGetControllerProc getController_ = nullptr;
    plat::Variant workCenter_;
    TDLLBaseController* controller_ = nullptr;
    std::unique_ptr<THostEvents> events_;
    ui::TForm* hostWindow_ = nullptr;
    std::vector<std::int32_t> notifications_;
    std::function<void()> beforeNotification_;
};

// A variant as the host prints it: texts as UTF-8 in double quotes, arrays as [a, b], Null and
// Unassigned by name.
std::string DescribeValue(const plat::Variant& value);

}  // namespace host
