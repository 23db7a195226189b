// The job-queue server's client library (QueueManagerC.dll, built as QueueManagerC.so): it offers
// the class "QueueManagerC.Class1" to CreateOleObject through HKCR\QueueManagerC.Class1\InprocServer32.
#include <memory>

#include "platform/SysUtils.h"
#include "suite/common/DataPath.h"
#include "suite/queuemanager/QueueManager.h"

extern "C" __attribute__((visibility("default"))) int DllGetDispatchObject(const char* progID,
                                                                           plat::DispatchPtr* object) {
    if (!progID || !object || !plat::SameText(progID, suite::kQueueManagerProgID)) return 1;
    *object = std::make_shared<suite::QueueManager>(suite::DataFolder());
    return 0;
}
