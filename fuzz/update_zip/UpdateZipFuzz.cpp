// Fuzz target of the auto-update's archives: the bytes are the zip archive, unpacked into an empty
// folder of the fuzz machine. Unpacking may refuse the archive but never crash, and never writes
// outside the folder: afterwards the folder beside it is still empty.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "fuzz/support/FuzzMachine.h"
#include "suite/vxdownload/Download.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    constexpr const char* kArchive = "C:\\Temp\\Update.zip";
    constexpr const char* kFolder = "C:\\KRV\\Update\\Client";
    plat::Machine& machine = fuzzsupport::FuzzMachine();
    fuzzsupport::WriteMachineFile(kArchive, std::string_view(reinterpret_cast<const char*>(data), size));
    const fs::path folder = machine.HostPath(kFolder);
    const fs::path beside = machine.HostPath("C:\\KRV\\Update\\Beside");
    std::error_code ec;
    fs::remove_all(machine.HostPath("C:\\KRV\\Update"), ec);
    fs::create_directories(folder);
    fs::create_directories(beside);

    vxdownload::UnZipFilesOrDir(kArchive, kFolder);
    if (!fs::is_empty(beside)) __builtin_trap();  // an entry climbed out of the folder
    return 0;
}
