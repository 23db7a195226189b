/*
 * Implements the browser object's automation interface. DefineDispatch maps automation names to
 * members, and all of the object's state lives in window_ and shownOnDesktop_. Navigate records
 * the address and opens it on the desktop only while the window is visible. SetVisible opens an
 * address set earlier when the window becomes visible, and shownOnDesktop_ keeps the same address
 * from being opened twice.
 */
#include "suite/browser/InternetExplorer.h"

#include "platform/Exceptions.h"
#include "platform/Shell.h"
#include "platform/SysUtils.h"

namespace suite {

void InternetExplorer::DefineDispatch(plat::DispatchTable<InternetExplorer>& t) {
    t.Method("Navigate", &InternetExplorer::Navigate);
    // Navigate2 is bound to the same member, so it takes the same one to five arguments and
    // behaves identically.
    t.Method("Navigate2", &InternetExplorer::Navigate);
    t.Method("Quit", &InternetExplorer::Quit);
    t.Property("Visible", &InternetExplorer::GetVisible, &InternetExplorer::SetVisible);
    t.Property("Left", &InternetExplorer::GetLeft, &InternetExplorer::SetLeft);
    t.Property("Top", &InternetExplorer::GetTop, &InternetExplorer::SetTop);
    t.Property("Width", &InternetExplorer::GetWidth, &InternetExplorer::SetWidth);
    t.Property("Height", &InternetExplorer::GetHeight, &InternetExplorer::SetHeight);
    t.Property("MenuBar", &InternetExplorer::GetMenuBar, &InternetExplorer::SetMenuBar);
    t.Property("AddressBar", &InternetExplorer::GetAddressBar, &InternetExplorer::SetAddressBar);
    t.Property("ToolBar", &InternetExplorer::GetToolBar, &InternetExplorer::SetToolBar);
    // These three properties have no setter, so they are read-only.
    t.Property("LocationURL", &InternetExplorer::GetLocationURL);
    t.Property("Busy", &InternetExplorer::GetBusy);
    t.Property("ReadyState", &InternetExplorer::GetReadyState);
}

void InternetExplorer::SetVisible(const plat::Variant& v) {
    window_.Visible = v.AsBoolean();
    // Only a switch to visible after a Navigate opens the address. A failed open leaves
    // shownOnDesktop_ false, so a later Visible = true tries again.
    if (window_.Visible && !window_.Url.empty() && !shownOnDesktop_)
        shownOnDesktop_ = plat::OpenOnDesktop(window_.Url);
}

plat::Variant InternetExplorer::Navigate(plat::DispArgs& a) {
    a.Require(1, 5);
    const std::string url = plat::Trim(a[0].IsEmptyOrNull() ? std::string() : plat::VarToStr(a[0]));
    if (url.empty()) throw plat::EOleException("The address is empty.");
    window_.Url = url;
    plat::Machine::Current().RecordBrowserNavigation(window_);
    // Each Navigate resets shownOnDesktop_. An address navigated while hidden is therefore opened
    // by the next Visible = true.
    shownOnDesktop_ = window_.Visible && plat::OpenOnDesktop(url);
    return {};
}

plat::Variant InternetExplorer::Quit(plat::DispArgs&) {
    // Quit only hides the window; Url and shownOnDesktop_ remain. Making it visible again does not
    // reopen an address that was already shown.
    window_.Visible = false;
    return {};
}

}  // namespace suite
