// The date-picker library of the Traditional edition (InputDayC.dll, built as InputDayC.so): it
// offers the class "InputDayC.Class1" to CreateOleObject through HKCR\InputDayC.Class1\InprocServer32.
// Its ShowInputDay shows the form-based date picker of the process's form library, answered by the
// user or the UI driver.
#include <memory>

#include "platform/SysUtils.h"
#include "suite/workcenter/FormPicker.h"
#include "suite/workcenter/Services.h"

extern "C" __attribute__((visibility("default"))) int DllGetDispatchObject(const char* progID,
                                                                           plat::DispatchPtr* object) {
    if (!progID || !object || !plat::SameText(progID, suite::kInputDayProgID)) return 1;
    *object = std::make_shared<suite::InputDayObject>(std::make_shared<suite::FormPicker>());
    return 0;
}
