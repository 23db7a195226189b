/*
 * Drives one condition window per controller. Execute creates the window the first time, gives it
 * the module name and work-center, raises notification 256, hooks its show, hide and destroy
 * events, and initialises it. Every later operation acts on that window and returns -1, false,
 * mrCancel or an unchanged output while none exists. When the window is destroyed, whether by
 * CloseWindow, by the destructor or by itself, the destroy hook copies its result into the
 * controller, chains the window's own handler, raises 304 and clears Window. Execute must run
 * before the other operations do anything.
 */
#include "plugin/RPCtrller.h"

#include "condition/BaseGene.h"
#include "platform/Exceptions.h"
#include "platform/Library.h"
#include "ui/Forms.h"
#include "ui/Windows.h"

namespace {

TDLLBaseController* CreateRPCtrller() {
    return new TDLLRPCtrller();
}

// DLLControllerClass points here, so GetController always creates a TDLLRPCtrller.
const TDLLControllerClass kRPCtrllerClass{"TDLLRPCtrller", &CreateRPCtrller};

// The plug-in's own module file name, as GetModuleFileNameA reports it into a buffer of 261
// characters: the Windows path of the library, at most 260 characters, up to the first zero.
std::string OwnModuleFileName() {
    // The address of a function inside this library makes the lookup name the plug-in's file
    // rather than the host's.
    std::string name = plat::ModuleFileNameOfAddress(reinterpret_cast<const void*>(&CreateRPCtrller));
    // Cuts at the first zero and then at 260 characters, as a fixed 261-character buffer would, so
    // the result never exceeds 260 characters.
    const size_t zero = name.find('\0');
    if (zero != std::string::npos) name.resize(zero);
    if (name.size() > 260) name.resize(260);
    return name;
}

}  // namespace

// The initialisation of the controller unit.
const TDLLControllerClass* DLLControllerClass = &kRPCtrllerClass;
// Null until the library's start-up code stores the window class; Execute raises while it is still
// null.
ui::TClass frmBaseGeneClass = nullptr;

const TDLLControllerClass& DLLRPCtrllerClass() {
    return kRPCtrllerClass;
}

UI_IMPLEMENT_CLASS(TDLLRPCtrller)
void TDLLRPCtrller::DefineClass(ui::TClassBuilder<TDLLRPCtrller>& c) {
    c.Method<&Self::WindowShown>("WindowShown");
    c.Method<&Self::WindowHidden>("WindowHidden");
    c.Method<&Self::WindowDestroyed>("WindowDestroyed");
}

TDLLRPCtrller::~TDLLRPCtrller() {
    // The host destroys the controller: a window still open is closed first, which copies its
    // result and raises notification 304 while the controller is whole.
    if (Window) CloseWindow();
}

void TDLLRPCtrller::GetVersionText(std::u16string& text) {
    // Leaves text untouched without a window; each char becomes one UTF-16 unit on its own, with
    // no code-page conversion.
    if (Window) text = std::u16string(Window->VersionText.begin(), Window->VersionText.end());
}

plat::WordBool TDLLRPCtrller::GetVisible() {
    return Window && Window->Visible() ? plat::kVariantTrue : plat::kVariantFalse;
}

void TDLLRPCtrller::SetVisible(plat::WordBool visible) {
    if (!Window) return;
    if (visible) {
        Window->SetVisible(true);
        // A minimised window is restored first, so bringing it to the foreground actually shows
        // it.
        if (Window->WindowState() == ui::wsMinimized) Window->SetWindowState(ui::wsNormal);
        ui::SetForegroundWindow(Window->Handle());
    } else {
        Window->SetVisible(false);
    }
}

ui::HWND TDLLRPCtrller::GetHandle() {
    return Window ? Window->Handle() : 0;
}

// Later calls reuse the existing window: they only re-hook and re-initialise it. The result is 0
// when Initialize succeeds and -1 otherwise.
std::int32_t TDLLRPCtrller::Execute(const plat::Variant& params) {
    std::int32_t result = -1;
    if (!Window) {
        if (!frmBaseGeneClass)
            throw plat::Exception("KRV DLL Internal Error :\rNot Assign \"frmBaseGeneClass\" varible");
        ui::TComponent* created = frmBaseGeneClass->CreateInstance(nullptr);
        // An instance of a class not derived from TfrmBaseGene is freed and reported with the same
        // message as a missing class.
        Window = dynamic_cast<TfrmBaseGene*>(created);
        if (!Window) {
            if (created) created->Free();
            throw plat::Exception("KRV DLL Internal Error :\rNot Assign \"frmBaseGeneClass\" varible");
        }
        Window->SetModuleFileName(OwnModuleFileName());
        // The work-center is copied only at creation, so changing the controller's WorkCenter
        // afterwards does not reach an existing window.
        Window->WorkCenter = WorkCenter;
        // Notification 256 comes after the module name and work-center are set, but before
        // Initialize runs.
        NotifyCreated();
    }
    // The hooks are reapplied on every Execute, so a handler the window assigned since the last
    // call is saved and chained as well.
    InstallHooks();
    if (Window->Initialize(params)) result = 0;
    return result;
}

void TDLLRPCtrller::InstallHooks() {
    // A second Execute finds its own hooks in place and keeps the handlers saved the first time, so
    // the hooks never call themselves.
    const auto shown = ui::TNotifyEvent::Of<&TDLLRPCtrller::WindowShown>(this);
    const auto hidden = ui::TNotifyEvent::Of<&TDLLRPCtrller::WindowHidden>(this);
    const auto destroyed = ui::TNotifyEvent::Of<&TDLLRPCtrller::WindowDestroyed>(this);
    // Compares against the controller's own bound handler: only a different handler is saved
    // before the hook replaces it.
    if (Window->OnShow != shown) {
        SavedOnShow = Window->OnShow;
        Window->OnShow = shown;
    }
    if (Window->OnHide != hidden) {
        SavedOnHide = Window->OnHide;
        Window->OnHide = hidden;
    }
    if (Window->OnDestroy != destroyed) {
        SavedOnDestroy = Window->OnDestroy;
        Window->OnDestroy = destroyed;
    }
}

std::int32_t TDLLRPCtrller::Run(const plat::Variant& value) {
    std::int32_t result = -1;
    try {
        // Hands the window the pair [true, the element at index 1 of the host's array]; a value
        // that is not an array returns -1.
        if (Window && value.IsArray()) {
            Window->TakeHostAction(plat::VarArrayOf({plat::Variant(true), value[1]}));
            result = 0;
        }
    } catch (...) {
        result = -1;
    }
    return result;
}

std::int32_t TDLLRPCtrller::RunAction(std::int32_t kind, std::int32_t, const plat::Variant& value) {
    std::int32_t result = -1;
    try {
        // Only action kinds 5 and 9 are passed on, as [false, value]; the second parameter is
        // never read, and any exception turns into -1.
        if (Window && (kind == 5 || kind == 9)) {
            Window->TakeHostAction(plat::VarArrayOf({plat::Variant(false), value}));
            result = 0;
        }
    } catch (...) {
        result = -1;
    }
    return result;
}

void TDLLRPCtrller::ShowModalWindow(plat::Variant& result) {
    if (!Window) {
        // Without a window the host gets mrCancel, as if the user had cancelled.
        result = plat::Variant(std::int32_t{ui::mrCancel});
        return;
    }
    result = plat::Variant(static_cast<std::int32_t>(Window->ShowModal()));
}

void TDLLRPCtrller::CloseWindow() {
    // Freeing fires OnDestroy and therefore WindowDestroyed, which clears Window; a window already
    // in its destruction is not freed a second time.
    if (Window && !Window->Destroying()) Window->Free();
}

std::int32_t TDLLRPCtrller::GetInfo(plat::Variant& info) {
    if (!Window) return -1;
    // The info array is ordered user, company, program id, program name.
    info = plat::VarArrayOf({plat::Variant(Window->UserID), plat::Variant(Window->CompanyID),
                             plat::Variant(Window->ProgramID), plat::Variant(Window->ProgramName)});
    return 0;
}

bool TDLLRPCtrller::IsEmpty() {
    return Window == nullptr;
}

void TDLLRPCtrller::WindowShown(ui::TObject* sender) {
    // The window's own handler runs first, then the host notification.
    if (SavedOnShow.Assigned()) SavedOnShow(sender);
    TDLLBaseController::WindowShown(sender);
}

void TDLLRPCtrller::WindowHidden(ui::TObject* sender) {
    if (SavedOnHide.Assigned()) SavedOnHide(sender);
    TDLLBaseController::WindowHidden(sender);
}

void TDLLRPCtrller::WindowDestroyed(ui::TObject* sender) {
    // The result is copied before the window's handler and notification 304 run, so the host can
    // already read ResultCode and ResultValue when notified.
    if (Window) {
        ResultCode = Window->ResultCode;
        ResultValue = Window->ResultValue;
        if (SavedOnDestroy.Assigned()) SavedOnDestroy(sender);
        TDLLBaseController::WindowDestroyed(sender);
    }
    // The window frees itself; the controller never frees it again.
    Window = nullptr;
}
