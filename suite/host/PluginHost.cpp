/*
 * Drives one plug-in from the host's side and prints what happens. CreateController throws unless
 * LoadPlugin has found GetController, and Execute throws unless a controller is held. If Login
 * runs before CreateController, the new controller gets a logged-in work-center. Finish closes the
 * window, prints the result and frees the controller. Notifications come in through THostEvents,
 * which passes each code to Notified: the code is recorded, the before-notification hook runs,
 * then a line is printed. DescribeValue formats the variant results for that output.
 */
#include "suite/host/PluginHost.h"

#include <cctype>
#include <filesystem>

#include "platform/CodePage.h"
#include "platform/Dispatch.h"
#include "platform/Exceptions.h"
#include "platform/Machine.h"
#include "platform/ProgramText.h"
#include "platform/SysUtils.h"
#include "suite/host/HostDriver.h"
#include "ui/Controls.h"

namespace host {

// The host's receiver of the controller's notifications: OnNotify is a method pointer, so its code
// is a published method of a class of the host.
class THostEvents : public ui::TObject {
    UI_CLASS(THostEvents, ui::TObject)
  public:
    explicit THostEvents(TPluginHost* host) : host_(host) {}
    // The sending controller is ignored; only the code reaches the host.
    void ControllerNotify(std::int32_t code, TDLLBaseController*) { host_->Notified(code); }

  private:
    // Not owned: the host owns this object through events_.
    TPluginHost* host_;
};

UI_IMPLEMENT_CLASS(THostEvents)
void THostEvents::DefineClass(ui::TClassBuilder<THostEvents>& c) {
    // Publishes ControllerNotify under its own name; CreateController binds OnNotify to this same
    // method.
    c.Method<&Self::ControllerNotify>("ControllerNotify");
}

std::string PluginWindowsPath(const std::string& path) {
    const bool drive =
        path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
    // Example: 'C:\x.dll', '\\share\x.dll' and 'sub\x.dll' pass through unchanged, while
    // 'build/x.dll' is made absolute against the current folder and then named through the
    // machine.
    if (drive || path.starts_with("\\\\") || path.find('\\') != std::string::npos) return path;
    return plat::Machine::Current().WindowsPath(std::filesystem::absolute(path));
}

std::string NotificationName(std::int32_t code) {
    switch (code) {
        case kNotifyCreated:
            return "created";
        case kNotifyShown:
            return "shown";
        case kNotifyHidden:
            return "hidden";
        case kNotifyDestroyed:
            return "destroyed";
        case kNotifyHost:
            return "host";
        default:
            return {};
    }
}

std::string DescribeValue(const plat::Variant& value) {
    if (value.IsEmpty()) return "Unassigned";
    if (value.IsNull()) return "Null";
    // Wide and 8-bit strings are both quoted; 8-bit text goes through ScreenText first.
    if (value.Type() == plat::varOleStr) return "\"" + plat::WideToUtf8(value.WideStringRef()) + "\"";
    if (value.Type() == plat::varString) return "\"" + ScreenText(value.StringRef()) + "\"";
    if (value.IsArray()) {
        // Only one-dimensional arrays are listed element by element, and the recursion prints
        // nested arrays as [a, [b, c]]; other arrays are summarised by their dimension count.
        if (plat::VarArrayDimCount(value) != 1)
            return "(array of " + std::to_string(plat::VarArrayDimCount(value)) + " dimensions)";
        std::string text = "[";
        for (int i = plat::VarArrayLowBound(value, 1); i <= plat::VarArrayHighBound(value, 1); ++i) {
            if (i > plat::VarArrayLowBound(value, 1)) text += ", ";
            text += DescribeValue(value[i]);
        }
        return text + "]";
    }
    if (value.IsDispatch()) return "(object)";
    // Numbers and other scalars fall back to VarToStr.
    return plat::VarToStr(value);
}

TPluginHost::TPluginHost(std::ostream& out) : out_(out), events_(std::make_unique<THostEvents>(this)) {}

TPluginHost::~TPluginHost() {
    // Freed before the host window, whose handle was handed to the controller in HostParams.
    if (controller_) {
        controller_->Free();
        controller_ = nullptr;
    }
    if (hostWindow_) hostWindow_->Free();
}

namespace {

// What a LoadLibrary error says about the library.
std::string LoadErrorText(std::uint32_t error) {
    switch (error) {
        case 126:
            return "error 126: no such file";
        case 193:
            return "error 193: not a library, or one it needs is missing or incomplete";
        default:
            return "error " + std::to_string(error);
    }
}

}  // namespace

void TPluginHost::LoadPlugin(const std::string& path) {
    const std::string name = PluginWindowsPath(path);
    // The Windows form of the path is used both for loading and in the error text, so the message
    // names what was actually tried.
    library_ = plat::LoadLibrary(name);
    if (!library_)
        throw plat::Exception("The plug-in library " + name + " could not be loaded (" +
                              LoadErrorText(plat::GetLastError()) + ")");
    // Resolved once here; CreateController calls it later.
    getController_ = plat::GetProcAddressAs<TGetControllerProc>(library_, "GetController");
    if (!getController_)
        throw plat::Exception("The plug-in library " + name + " has no export GetController");
    out_ << "loaded " << plat::GetModuleFileName(library_) << "\n";
}

void TPluginHost::Login(const THostLogin& login) {
    // Converted to program text once and kept in login_, so the Login call and every later
    // HostParams pass the same values.
    login_ = {plat::ProgramText(login.User), plat::ProgramText(login.Company),
              plat::ProgramText(login.Database)};
    workCenter_ = plat::CreateOleObject(kWorkCenterProgID);
    workCenter_.Call("Login", login_.User, login_.Company, login_.Database);
    // The printed line uses the options as given, not the converted text.
    out_ << "login " << login.User << " " << login.Company << " " << login.Database << "\n";
}

void TPluginHost::CreateController() {
    if (!getController_) throw plat::Exception("No plug-in library is loaded");
    controller_ = getController_();
    if (!controller_) throw plat::Exception("GetController returned no controller");
    controller_->WorkCenter = workCenter_;
    // From here on, notifications from the controller reach Notified through events_.
    controller_->OnNotify = TDLLNotifyEvent::Of<&THostEvents::ControllerNotify>(events_.get());
}

plat::Variant TPluginHost::HostParams(const plat::Variant& extra) {
    // Made on first use and then reused, so every Execute passes the same handle.
    if (!hostWindow_) {
        // The host's own window, repainted by the plug-in when its window moves.
        hostWindow_ = new ui::TForm(nullptr);
        hostWindow_->SetCaption("krv-host");
    }
    // The order is fixed: user, company, database, the window handle as a 32-bit integer, and
    // extra at index 4.
    return plat::VarArrayOf({plat::Variant(login_.User), plat::Variant(login_.Company),
                             plat::Variant(login_.Database),
                             plat::Variant(static_cast<std::int32_t>(hostWindow_->Handle())), extra});
}

std::int32_t TPluginHost::Execute(const plat::Variant& extra) {
    const std::int32_t result = Controller().Execute(HostParams(extra));
    out_ << "execute " << result << "\n";
    return result;
}

TDLLBaseController& TPluginHost::Controller() {
    if (!controller_) throw plat::Exception("The host holds no controller");
    return *controller_;
}

ui::TCustomForm* TPluginHost::Window() {
    if (!controller_) return nullptr;
    const ui::HWND handle = controller_->GetHandle();
    // A zero handle means no window; a handle whose control is not a form also yields nullptr
    // through the dynamic_cast.
    if (handle == 0) return nullptr;
    return dynamic_cast<ui::TCustomForm*>(ui::FindControl(handle));
}

void TPluginHost::Finish() {
    if (!controller_) return;
    // CloseWindow runs only while the controller is not empty. The result is read after the close,
    // so it reflects what the close did.
    if (!controller_->IsEmpty()) controller_->CloseWindow();
    out_ << "result code " << controller_->ResultCode << "\n";
    out_ << "result value " << DescribeValue(controller_->ResultValue) << "\n";
    // controller_ is cleared before Free, so HasController reports false from then on and the
    // destructor does not free this controller again.
    TDLLBaseController* controller = controller_;
    controller_ = nullptr;
    controller->Free();
}

void TPluginHost::Notified(std::int32_t code) {
    notifications_.push_back(code);
    // The hook runs before the line is printed, so the dialogs it prints appear above the
    // notification that followed them.
    if (beforeNotification_) beforeNotification_();
    const std::string name = NotificationName(code);
    // Example: the shown code prints 'notify <code> shown'; a code with no name prints only the
    // number.
    out_ << "notify " << code << (name.empty() ? "" : " " + name) << "\n";
}

}  // namespace host
