// The browser's automation object "InternetExplorer.Application": a browser window that a program
// places and sizes, strips of its bars and sends to an address.
//
//   Visible, left, top, width, height, menubar, addressbar, toolbar    properties (read and write)
//   Navigate(url[, flags, target, postData, headers])                 shows the address
//   LocationURL, Busy, ReadyState                                       what it shows (read only)
//   Quit()                                                              closes the window
//
// Navigate records the address with the window's settings on the machine (the machine's
// BrowserNavigations, as the shell records its requests) and, while the window is visible, hands the
// address to the desktop's opener when there is a display; a window made visible after Navigate shows
// its address then. An empty address raises EOleException.
#pragma once

#include <string>

#include "platform/Dispatch.h"
#include "platform/Machine.h"

namespace suite {

inline constexpr const char* kInternetExplorerProgID = "InternetExplorer.Application";

class InternetExplorer : public plat::AutoObject<InternetExplorer> {
  public:
    static void DefineDispatch(plat::DispatchTable<InternetExplorer>& t);
    std::string DispatchClassName() const override { return kInternetExplorerProgID; }

  private:
    plat::Variant Navigate(plat::DispArgs& a);
    plat::Variant Quit(plat::DispArgs& a);

    plat::Variant GetVisible() { return window_.Visible; }
    void SetVisible(const plat::Variant& v);
    plat::Variant GetLeft() { return window_.Left; }
    void SetLeft(const plat::Variant& v) { window_.Left = v.AsInteger(); }
    plat::Variant GetTop() { return window_.Top; }
    void SetTop(const plat::Variant& v) { window_.Top = v.AsInteger(); }
    plat::Variant GetWidth() { return window_.Width; }
    void SetWidth(const plat::Variant& v) { window_.Width = v.AsInteger(); }
    plat::Variant GetHeight() { return window_.Height; }
    void SetHeight(const plat::Variant& v) { window_.Height = v.AsInteger(); }
    plat::Variant GetMenuBar() { return window_.MenuBar; }
    void SetMenuBar(const plat::Variant& v) { window_.MenuBar = v.AsBoolean(); }
    plat::Variant GetAddressBar() { return window_.AddressBar; }
    void SetAddressBar(const plat::Variant& v) { window_.AddressBar = v.AsBoolean(); }
    plat::Variant GetToolBar() { return window_.ToolBar; }
    void SetToolBar(const plat::Variant& v) { window_.ToolBar = v.AsBoolean(); }
    plat::Variant GetLocationURL() { return window_.Url; }
    plat::Variant GetBusy() { return false; }
    plat::Variant GetReadyState() { return 4; }  // complete

    // The window as it is now; Url is the address shown ("" before Navigate).
    plat::BrowserNavigation window_{.Url = {},
                                    .Visible = false,
                                    .Left = 0,
                                    .Top = 0,
                                    .Width = 800,
                                    .Height = 600,
                                    .MenuBar = true,
                                    .AddressBar = true,
                                    .ToolBar = true};
    bool shownOnDesktop_ = false;
};

}  // namespace suite
