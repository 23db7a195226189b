// The in-process application server library (DavaviVadovizI.dll, built as DavaviVadovizI.so): it
// offers the class "DavaviVadovizI.dmReportCounter" to CreateOleObject through the machine's
// registry entry HKCR\DavaviVadovizI.dmReportCounter\InprocServer32.
#include <memory>

#include "platform/SysUtils.h"
#include "suite/appserver/ReportCounter.h"
#include "suite/common/DataPath.h"

extern "C" __attribute__((visibility("default"))) int DllGetDispatchObject(const char* progID,
                                                                           plat::DispatchPtr* object) {
    if (!progID || !object || !plat::SameText(progID, suite::kReportCounterProgID)) return 1;
    *object = std::make_shared<suite::ReportCounter>(suite::DataFolder());
    return 0;
}
