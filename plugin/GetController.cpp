// The library's single export.
#include "platform/Exceptions.h"
#include "plugin/RPCtrller.h"

extern "C" __attribute__((visibility("default"))) TDLLBaseController* GetController() {
    // Raises while no controller class is stored; otherwise each call creates a new controller
    // that the caller owns and must destroy.
    if (!DLLControllerClass)
        throw plat::Exception("KRV DLL Internal Error :\rNot Assign \"DLLControllerClass\" varible");
    return DLLControllerClass->Create();
}
