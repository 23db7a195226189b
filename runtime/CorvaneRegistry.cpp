// The suite's registry key.
#include "runtime/CorvaneRegistry.h"

#include "platform/Exceptions.h"
#include "platform/Registry.h"

std::string ReadInstallFolder() {
    try {
        plat::TRegistry registry(plat::HKEY_LOCAL_MACHINE);
        if (!registry.OpenKeyReadOnly(kCorvaneRegistryKey)) return {};
        // ReadString throws ERegistryException for a value of another type; that counts as unset,
        // so a non-text ClientPath still lets ServerPath be tried.
        const auto text = [&](const char* name) {
            try {
                return registry.ReadString(name);
            } catch (const plat::ERegistryException&) {
                return std::string();  // a value that is no text
            }
        };
        std::string folder = text("ClientPath");
        if (folder.empty()) folder = text("ServerPath");
        return folder;
    } catch (...) {
        return {};
    }
}
