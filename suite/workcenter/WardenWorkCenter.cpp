// The work-center library (WardenWorkCenter.dll, built as WardenWorkCenter.so): it offers the class
// "WardenWorkCenter.Manager" to CreateOleObject through HKCR\WardenWorkCenter.Manager\InprocServer32.
// An object created this way has no login yet; its host gives it one with Login(user, company,
// database). Its lookups show the form-based pick list and date picker of the process's form library.
#include <memory>

#include "platform/SysUtils.h"
#include "suite/common/DataPath.h"
#include "suite/workcenter/FormPicker.h"
#include "suite/workcenter/WorkCenter.h"

extern "C" __attribute__((visibility("default"))) int DllGetDispatchObject(const char* progID,
                                                                           plat::DispatchPtr* object) {
    if (!progID || !object || !plat::SameText(progID, suite::kWorkCenterProgID)) return 1;
    *object = std::make_shared<suite::WorkCenter>(suite::DataFolder(), suite::WorkCenterLogin{},
                                                  std::make_shared<suite::FormPicker>());
    return 0;
}
