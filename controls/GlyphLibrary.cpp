/*
 * Loads the glyph library on first use and resolves its three exported functions. Each public
 * function calls Ready first and returns 0 or false when the module or the export is missing. All
 * state lives in one function-local static, so a load is tried once per name. SetLibraryName
 * unloads and resets that state, so the next call tries the new name.
 */
#include "controls/GlyphLibrary.h"

#include "platform/Library.h"

namespace glyphlibrary {
namespace {

using GetMaxBmpIDFn = int (*)();
using LoadBmpFn = bool (*)(ui::TBitmap*, int);
using LoadResBmpFn = bool (*)(ui::TBitmap*, const char*);

struct Library {
    std::string name = "ZuRidE5.bpl";
    bool tried = false;
    plat::HMODULE module = 0;
    GetMaxBmpIDFn getMaxBmpID = nullptr;
    LoadBmpFn loadBmp = nullptr;
    LoadResBmpFn loadResBmp = nullptr;

    ~Library() { Unload(); }

    void Unload() {
        if (module) plat::FreeLibrary(module);
        module = 0;
        getMaxBmpID = nullptr;
        loadBmp = nullptr;
        loadResBmp = nullptr;
        // Clearing tried lets Ready load again after a rename.
        tried = false;
    }

    // Loaded on first use, looked for beside the module of the controls first.
    Library& Ready() {
        if (tried) return *this;
        // Set before loading, so a failed load is not retried on every call.
        tried = true;
        // The controls' own module, found from this function's address, is given as the place to
        // look first.
        module = plat::LoadLibrary(name, plat::ModuleOfAddress(reinterpret_cast<const void*>(&GetMaxBmpID)));
        if (module) {
            getMaxBmpID = plat::GetProcAddressAs<GetMaxBmpIDFn>(module, "GetMaxBmpID");
            loadBmp = plat::GetProcAddressAs<LoadBmpFn>(module, "LoadBmp");
            loadResBmp = plat::GetProcAddressAs<LoadResBmpFn>(module, "LoadResBmp");
        }
        return *this;
    }
};

// The package is linked once per process.
Library& TheLibrary() {
    // Created on first use and destroyed at exit, when its destructor frees the module.
    static Library library;
    return library;
}

}  // namespace

int GetMaxBmpID() {
    Library& lib = TheLibrary().Ready();
    return lib.getMaxBmpID ? lib.getMaxBmpID() : 0;
}

bool LoadBmp(ui::TBitmap* bitmap, int id) {
    Library& lib = TheLibrary().Ready();
    return lib.loadBmp && lib.loadBmp(bitmap, id);
}

bool LoadResBmp(ui::TBitmap* bitmap, std::string_view name) {
    Library& lib = TheLibrary().Ready();
    // The copy gives a zero-terminated name, which a string_view need not be.
    return lib.loadResBmp && lib.loadResBmp(bitmap, std::string(name).c_str());
}

const std::string& LibraryName() {
    return TheLibrary().name;
}

void SetLibraryName(std::string name) {
    Library& lib = TheLibrary();
    lib.Unload();
    lib.name = std::move(name);
}

}  // namespace glyphlibrary
