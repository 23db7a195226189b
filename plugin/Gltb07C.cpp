// The library's start-up code: run when the host loads the library. It fixes the program code page
// of the edition for the process and stores the condition-window class the controller creates.
#include "gltb07/Gltb07CF.h"
#include "platform/BuildEdition.h"
#include "platform/ProgramText.h"
#include "plugin/RPCtrller.h"

namespace {

struct TLibraryStartUp {
    TLibraryStartUp() {
        plat::SetProgramCodePage(kBuildEdition == beTraditional ? 950 : 936);
        frmBaseGeneClass = TfrmGltb07::StaticClass();
    }
};
const TLibraryStartUp kStartUp;

}  // namespace
