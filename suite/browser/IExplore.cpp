// The browser's automation library (IExplore.dll, built as IExplore.so): it offers the class
// "InternetExplorer.Application" to CreateOleObject through
// HKCR\InternetExplorer.Application\InprocServer32.
#include <memory>

#include "platform/SysUtils.h"
#include "suite/browser/InternetExplorer.h"

extern "C" __attribute__((visibility("default"))) int DllGetDispatchObject(const char* progID,
                                                                           plat::DispatchPtr* object) {
    if (!progID || !object || !plat::SameText(progID, suite::kInternetExplorerProgID)) return 1;
    *object = std::make_shared<suite::InternetExplorer>();
    return 0;
}
