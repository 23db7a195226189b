// Libraries loaded by name, as the platform loads DLLs. LoadLibrary("Vxlanguage.dll") finds
// "Vxlanguage.so" (the name compared without regard to case): a name with a folder is looked up
// there; a bare name in the folder of the loading module (when given), the folder of the host
// program, the current directory, the machine's system folder and the machine's search path, in
// that order. Handles are 0 on failure and otherwise at least 33.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

using HMODULE = std::uintptr_t;

// Loads (or adds a reference to) a library; 0 on failure, with GetLastError 126 (module not found).
// loaderModule, when not 0, is the module whose folder is searched first.
HMODULE LoadLibrary(std::string_view windowsName, HMODULE loaderModule = 0);
// An export by name; nullptr when missing (GetLastError 127).
void* GetProcAddress(HMODULE module, std::string_view name);
template <class Fn>
Fn GetProcAddressAs(HMODULE module, std::string_view name) {
    return reinterpret_cast<Fn>(GetProcAddress(module, name));
}
// Drops one reference; the library is unloaded with the last one.
bool FreeLibrary(HMODULE module);
// The module's file as a Windows path; module 0 is the host program. Empty for an unknown handle.
std::string GetModuleFileName(HMODULE module);
// The module that contains an address (code or data of a library); 0 for the host program or when
// the address belongs to no library loaded through LoadLibrary or linked to the process.
HMODULE ModuleOfAddress(const void* address);
// The Windows file name of the module that contains an address (a library linked into the process
// included), as GetModuleFileName reports it; the host program's name when not in a library.
std::string ModuleFileNameOfAddress(const void* address);

}  // namespace plat
