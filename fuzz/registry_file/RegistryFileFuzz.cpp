// Fuzz target of registry files: the first byte chooses the machine's code page, the rest is the
// file. Every key the file holds is found again by its path, with every value by its name.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/support/FuzzMachine.h"
#include "platform/Registry.h"

namespace {

void Walk(const plat::RegistryData& data, plat::HKEY root, const std::string& path) {
    if (const plat::RegistryKey* key = data.FindKey(root, path)) {
        for (const plat::RegistryValue& value : key->Values)
            key->Find(value.Name);
    }
    for (const std::string& name : data.SubKeys(root, path))
        Walk(data, root, path.empty() ? name : path + "\\" + name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::FuzzInput input(data, size);
    constexpr unsigned kCodePages[] = {936, 950, 1252, 65001};
    const unsigned codePage = kCodePages[input.Choose(std::size(kCodePages))];
    const std::shared_ptr<plat::RegistryData> registry = plat::RegistryData::Parse(input.Rest(), codePage);
    for (const plat::HKEY root : {plat::HKEY_CLASSES_ROOT, plat::HKEY_CURRENT_USER, plat::HKEY_LOCAL_MACHINE,
                                  plat::HKEY_USERS, plat::HKEY::CurrentConfig})
        Walk(*registry, root, "");
    return 0;
}
