// The account-tree window's library (CodeWinC.dll, built as CodeWinC.so): it offers the class
// "CodeWinC.Class1" to CreateOleObject through HKCR\CodeWinC.Class1\InprocServer32. Its window is a
// form of the process's form library, answered by the user or the UI driver.
#include <memory>

#include "platform/SysUtils.h"
#include "suite/codewin/CodeWin.h"
#include "suite/common/DataPath.h"

extern "C" __attribute__((visibility("default"))) int DllGetDispatchObject(const char* progID,
                                                                           plat::DispatchPtr* object) {
    if (!progID || !object || !plat::SameText(progID, suite::kCodeWinProgID)) return 1;
    *object = std::make_shared<suite::CodeWin>(suite::DataFolder());
    return 0;
}
