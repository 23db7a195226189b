// The program server package of the trial balance (GLTB07S.DLL, built as GLTB07S.so): its one
// export hands the condition window a server controller that runs the program in process.
#include "suite/gltb07s/Gltb07SvrController.h"

extern "C" __attribute__((visibility("default"))) TSvrController* GetSvrController() {
    return new gltb07s::TGltb07SvrController();
}
