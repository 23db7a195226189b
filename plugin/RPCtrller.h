// TDLLRPCtrller: the report plug-in's controller. It creates the condition window of the class in
// frmBaseGeneClass, hooks its show, hide and destroy events to raise the notifications, hands host
// actions to it, and keeps the window's result when the window is destroyed.
#pragma once

#include <cstdint>
#include <string>

#include "plugin/DLLController.h"

class TfrmBaseGene;

class TDLLRPCtrller : public TDLLBaseController {
    UI_CLASS(TDLLRPCtrller, TDLLBaseController)
  public:
    TDLLRPCtrller() = default;
    ~TDLLRPCtrller() override;

    void GetVersionText(std::u16string& text) override;
    plat::WordBool GetVisible() override;
    void SetVisible(plat::WordBool visible) override;
    ui::HWND GetHandle() override;
    std::int32_t Execute(const plat::Variant& params) override;
    std::int32_t Run(const plat::Variant& value) override;
    std::int32_t RunAction(std::int32_t kind, std::int32_t ignored, const plat::Variant& value) override;
    void ShowModalWindow(plat::Variant& result) override;
    void CloseWindow() override;
    std::int32_t GetInfo(plat::Variant& info) override;
    bool IsEmpty() override;
    void WindowShown(ui::TObject* sender) override;
    void WindowHidden(ui::TObject* sender) override;
    void WindowDestroyed(ui::TObject* sender) override;

    // ---- fields, in this order ----
    TfrmBaseGene* Window = nullptr;  // nil while no window exists
    ui::TNotifyEvent SavedOnShow;
    ui::TNotifyEvent SavedOnHide;
    ui::TNotifyEvent SavedOnDestroy;

  private:
    void InstallHooks();
};

// The controller class GetController instantiates: a name and a maker (the platform's class
// reference with its virtual constructor).
struct TDLLControllerClass {
    const char* Name;
    TDLLBaseController* (*Create)();
};

// The two class variables that decouple the entry point from the concrete classes. The controller
// unit's initialisation stores TDLLRPCtrller in DLLControllerClass; the library's start-up code stores
// the condition-window class in frmBaseGeneClass.
extern const TDLLControllerClass* DLLControllerClass;
extern ui::TClass frmBaseGeneClass;

// The controller class of this unit.
const TDLLControllerClass& DLLRPCtrllerClass();
