// Fuzz target of the auto-update's file list: the first line is a file name asked of the server's
// package folder, the second a server stamp compared with a local file, the rest a file-information
// text as the update reads it. Updating is switched off on the fuzz machine, so the text is read
// but nothing is fetched (a fetch would go to the network).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/FuzzMachine.h"
#include "platform/Exceptions.h"
#include "runtime/VxDownLoadNewFileU.h"
#include "suite/vxdownload/Download.h"
#include "suite/workcenter/FileList.h"

namespace {

constexpr const char* kLocalFile = "C:\\KRV\\Client\\Gltb07C.dll";

void SetUpMachine() {
    static const bool done = [] {
        fuzzsupport::WriteRegistry(
            "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\KRV\\Corvane]\r\n"
            "\"ServerPath\"=\"C:\\\\KRV\\\\Server\\\\\"\r\n");
        fuzzsupport::WriteMachineFile("C:\\KRV\\Server\\S_PKG\\Gltb07C.dll", "package");
        fuzzsupport::WriteMachineFile("C:\\KRV\\Server\\S_PKG\\Gltb07C.Lng", "language");
        fuzzsupport::WriteMachineFile(kLocalFile, "local");
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SetUpMachine();
    fuzzsupport::FuzzInput input(data, size);
    const std::string fileName(input.Part());
    const std::string stamp(input.Part());
    const std::string fileInfo(input.Rest());

    try {
        suite::FileInformation(fileName);
    } catch (const plat::Exception&) {
    }
    vxdownload::ParseStamp(stamp);
    vxdownload::MustReplace(stamp, kLocalFile);
    std::string errorMsg;
    UpdateFileFromServer(fileInfo, kLocalFile, errorMsg, false);
    return 0;
}
