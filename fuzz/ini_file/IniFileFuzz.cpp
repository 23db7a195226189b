// Fuzz target of INI files: the bytes are the file. Every section, key and value it holds is read
// back through each of the reading functions; none may crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/support/FuzzMachine.h"
#include "platform/IniFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr const char* kFile = "C:\\KRV\\Client\\Fuzz.ini";
    fuzzsupport::WriteMachineFile(kFile, std::string_view(reinterpret_cast<const char*>(data), size));
    const plat::TIniFile ini(kFile);
    for (const std::string& section : ini.ReadSections()) {
        ini.SectionExists(section);
        ini.ReadSectionValues(section);
        for (const std::string& key : ini.ReadSection(section)) {
            ini.ValueExists(section, key);
            ini.ReadString(section, key, "");
            ini.ReadInteger(section, key, 0);
            ini.ReadBool(section, key, false);
            ini.ReadFloat(section, key, 0.0);
        }
    }
    ini.ReadString("Server Information", "ComputerName", "127.0.0.1");
    return 0;
}
