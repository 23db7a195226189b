// Libraries loaded by their Windows names. The process's module table gives each library one
// handle for as long as it is loaded, counts the LoadLibrary calls on it, and also knows the
// libraries linked into the process, so that any address can be traced to its module's file.
#include "platform/Library.h"

#include <dlfcn.h>
#include <link.h>

#include <filesystem>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/Machine.h"
#include "platform/SysUtils.h"

namespace fs = std::filesystem;

namespace plat {
namespace {

constexpr std::uint32_t kInvalidHandle = 6;
constexpr std::uint32_t kModuleNotFound = 126;
constexpr std::uint32_t kProcNotFound = 127;
constexpr std::uint32_t kBadExeFormat = 193;
constexpr HMODULE kFirstHandle = 0x10000000;
constexpr HMODULE kHandleStep = 0x10000;

struct Module {
    HMODULE handle = 0;
    fs::path file;            // the file as it was found, for its Windows name
    std::string identity;     // the file's real path: one module per file, whatever name reached it
    void* library = nullptr;  // the loader's handle while LoadLibrary references are held
    int references = 0;
    bool linked = false;  // part of the process without LoadLibrary (kept for its file name)
};

std::string IdentityOf(const fs::path& file) {
    std::error_code ec;
    const fs::path real = fs::weakly_canonical(file, ec);
    return (ec ? file : real).string();
}

class ModuleTable {
  public:
    // Loads the file or adds a reference to it; 0 when the loader refuses it.
    HMODULE Load(const fs::path& file) {
        const std::string identity = IdentityOf(file);
        std::lock_guard lock(mutex_);
        Module* module = FindByIdentity(identity);
        if (module && module->references > 0) {
            ++module->references;
            return module->handle;
        }
        void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            SetLastError(kBadExeFormat);
            return 0;
        }
        if (!module) module = &Add(file, identity, false);
        module->library = library;
        module->references = 1;
        return module->handle;
    }

    bool Free(HMODULE handle) {
        std::lock_guard lock(mutex_);
        Module* module = Find(handle);
        if (!module || module->references == 0) {
            SetLastError(kInvalidHandle);
            return false;
        }
        if (--module->references > 0) return true;
        void* library = module->library;
        module->library = nullptr;
        if (!module->linked) {
            std::erase_if(modules_, [&](const Module& m) { return m.handle == handle; });
        }
        dlclose(library);
        return true;
    }

    void* Symbol(HMODULE handle, std::string_view name) {
        std::lock_guard lock(mutex_);
        Module* module = Find(handle);
        if (!module) {
            SetLastError(kInvalidHandle);
            return nullptr;
        }
        // A linked library is asked through a handle of its own, which adds no lasting reference.
        void* library =
            module->library ? module->library : dlopen(module->file.c_str(), RTLD_NOW | RTLD_NOLOAD);
        void* symbol = library ? dlsym(library, std::string(name).c_str()) : nullptr;
        if (!module->library && library) dlclose(library);
        if (!symbol) SetLastError(kProcNotFound);
        return symbol;
    }

    std::optional<fs::path> FileOf(HMODULE handle) {
        std::lock_guard lock(mutex_);
        const Module* module = Find(handle);
        if (!module) return std::nullopt;
        return module->file;
    }

    // The handle of a library that is part of the process (registered on first sight).
    HMODULE OfLinked(const fs::path& file) {
        const std::string identity = IdentityOf(file);
        std::lock_guard lock(mutex_);
        if (Module* module = FindByIdentity(identity)) return module->handle;
        return Add(file, identity, true).handle;
    }

  private:
    Module* Find(HMODULE handle) {
        for (Module& m : modules_) {
            if (m.handle == handle) return &m;
        }
        return nullptr;
    }

    Module* FindByIdentity(const std::string& identity) {
        for (Module& m : modules_) {
            if (m.identity == identity) return &m;
        }
        return nullptr;
    }

    Module& Add(const fs::path& file, const std::string& identity, bool linked) {
        Module module;
        module.handle = next_;
        module.file = file;
        module.identity = identity;
        module.linked = linked;
        next_ += kHandleStep;
        modules_.push_back(std::move(module));
        return modules_.back();
    }

    // A library's start-up code may load further libraries while the table is busy loading it.
    std::recursive_mutex mutex_;
    std::vector<Module> modules_;
    HMODULE next_ = kFirstHandle;
};

ModuleTable& Modules() {
    // Never destroyed: libraries may be freed by code that runs at process exit.
    static auto* table = new ModuleTable;
    return *table;
}

// The file names that a Windows library name may have on the host: "X.dll" is "X.so"; the name as
// written and the name without its extension are accepted too.
std::vector<std::string> CandidateNames(std::string_view name) {
    const std::string ext = ExtractFileExt(name);
    const std::string stem(name.substr(0, name.size() - ext.size()));
    std::vector<std::string> names;
    for (std::string candidate : {stem + ".so", std::string(name), stem}) {
        if (candidate.empty()) continue;
        bool seen = false;
        for (const std::string& n : names)
            seen = seen || n == candidate;
        if (!seen) names.push_back(std::move(candidate));
    }
    return names;
}

// The folders a bare library name is looked for in, in order.
std::vector<std::string> SearchFolders(HMODULE loaderModule) {
    Machine& machine = Machine::Current();
    std::vector<std::string> folders;
    if (loaderModule != 0) {
        const std::string loader = GetModuleFileName(loaderModule);
        if (!loader.empty()) folders.push_back(ExtractFilePath(loader));
    }
    folders.push_back(ExtractFilePath(machine.ApplicationFileName()));
    folders.push_back(machine.CurrentDirectory());
    folders.push_back(machine.SystemFolder());
    for (const std::string& folder : machine.SearchPath())
        folders.push_back(IncludeTrailingBackslash(folder));
    return folders;
}

std::optional<fs::path> FindLibraryFile(std::string_view windowsName, HMODULE loaderModule) {
    const std::string folderPart = ExtractFilePath(windowsName);
    const std::string name = ExtractFileName(windowsName);
    if (name.empty()) return std::nullopt;
    const std::vector<std::string> folders =
        folderPart.empty() ? SearchFolders(loaderModule) : std::vector<std::string>{folderPart};
    const std::vector<std::string> names = CandidateNames(name);
    Machine& machine = Machine::Current();
    for (const std::string& folder : folders) {
        for (const std::string& candidate : names) {
            const fs::path file = machine.HostPath(folder + candidate);
            std::error_code ec;
            if (fs::is_regular_file(file, ec)) return file;
        }
    }
    return std::nullopt;
}

const link_map* MainProgramMap() {
    static const link_map* map = [] {
        link_map* m = nullptr;
        if (void* self = dlopen(nullptr, RTLD_NOW)) {
            if (dlinfo(self, RTLD_DI_LINKMAP, &m) != 0) m = nullptr;
            dlclose(self);
        }
        return m;
    }();
    return map;
}

}  // namespace

HMODULE LoadLibrary(std::string_view windowsName, HMODULE loaderModule) {
    const auto file = FindLibraryFile(windowsName, loaderModule);
    if (!file) {
        SetLastError(kModuleNotFound);
        return 0;
    }
    return Modules().Load(*file);
}

void* GetProcAddress(HMODULE module, std::string_view name) {
    return Modules().Symbol(module, name);
}

bool FreeLibrary(HMODULE module) {
    return Modules().Free(module);
}

std::string GetModuleFileName(HMODULE module) {
    if (module == 0) return Machine::Current().ApplicationFileName();
    const auto file = Modules().FileOf(module);
    if (!file) {
        SetLastError(kInvalidHandle);
        return {};
    }
    return Machine::Current().WindowsPath(*file);
}

HMODULE ModuleOfAddress(const void* address) {
    Dl_info info{};
    link_map* map = nullptr;
    if (!address || dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0 || !map)
        return 0;
    if (map == MainProgramMap()) return 0;
    const char* file = map->l_name && *map->l_name ? map->l_name : info.dli_fname;
    if (!file || !*file) return 0;
    return Modules().OfLinked(file);
}

std::string ModuleFileNameOfAddress(const void* address) {
    return GetModuleFileName(ModuleOfAddress(address));
}

}  // namespace plat
