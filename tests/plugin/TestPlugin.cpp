// The start-up of the tests' plug-in library: the same controller and export as the product's
// library, with the tests' window as the condition-window class, and a switch to clear the class
// variables so that the tests can show what the entry and the controller do without them.
#include "GltTestWindow.h"
#include "platform/ProgramText.h"
#include "plugin/RPCtrller.h"

namespace {

struct TTestPluginStartUp {
    TTestPluginStartUp() {
        plat::SetProgramCodePage(936);
        frmBaseGeneClass = TfrmGltTest::StaticClass();
    }
};
const TTestPluginStartUp kStartUp;

}  // namespace

// Assigns (true) or clears (false) the controller class and the window class.
extern "C" __attribute__((visibility("default"))) void GltTestAssignClasses(bool controller, bool window) {
    DLLControllerClass = controller ? &DLLRPCtrllerClass() : nullptr;
    frmBaseGeneClass = window ? TfrmGltTest::StaticClass() : nullptr;
}

// The server class the tests' window names (none: it cannot connect); null names the suite's.
extern "C" __attribute__((visibility("default"))) void GltTestServerClass(const char* progID) {
    TfrmGltTest::ServerClass = progID ? progID : TfrmGltTest::kOptionLevelClass;
}
