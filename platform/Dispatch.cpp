// Late-bound calls, argument access for callees, dynamic dispatch objects and the class registry.
#include "platform/Dispatch.h"

#include <mutex>

#include "platform/Library.h"
#include "platform/Registry.h"
#include "platform/SysUtils.h"
#include "platform/SystemClasses.h"

namespace plat {

namespace {

// Error codes carried by the exceptions raised in this file.
constexpr std::int32_t kDispBadParamCount = static_cast<std::int32_t>(0x8002000E);
constexpr std::int32_t kDispException = static_cast<std::int32_t>(0x80020009);
constexpr std::int32_t kClassString = static_cast<std::int32_t>(0x800401F3);
constexpr std::int32_t kClassNotRegistered = static_cast<std::int32_t>(0x80040154);
constexpr std::int32_t kModuleNotFound = static_cast<std::int32_t>(0x8007007E);

// One mutex guards both maps. Factories are keyed by DispatchKey. Servers are keyed by the
// upper-cased library path, so the same library named in a different case is loaded once.
struct ClassRegistry {
    std::mutex mutex;
    std::map<std::string, DispatchFactory, std::less<>> factories;  // upper-case ProgID -> factory
    std::map<std::string, HMODULE, std::less<>> servers;            // library path -> loaded module
};

// A function-local static is built on first use, so registration from other files' static
// initializers does not depend on initialization order.
ClassRegistry& Registry() {
    static ClassRegistry registry;
    return registry;
}

[[noreturn]] void BadParamCount() {
    throw EOleException("Invalid number of parameters.", kDispBadParamCount);
}

DispatchPtr CreateFromLibrary(const std::string& progID) {
    TRegistry reg(HKEY_CLASSES_ROOT);
    // Looks up the key for the ProgID. If the key is missing, a system object is tried before the
    // ProgID is rejected.
    if (!reg.OpenKeyReadOnly("\\" + progID + "\\InprocServer32")) {
        // The system's own classes need no registry entry.
        if (DispatchPtr object = CreateSystemObject(progID)) return object;
        throw EOleSysError("Invalid class string", kClassString);
    }
    const std::string library = reg.ReadString("");
    // A default value that is blank or only spaces counts as no registered class.
    if (Trim(library).empty()) throw EOleSysError("Class not registered", kClassNotRegistered);

    HMODULE module;
    {
        ClassRegistry& r = Registry();
        // The lock covers both the lookup and the load, so two threads cannot load and record the
        // same library twice.
        std::lock_guard lock(r.mutex);
        auto it = r.servers.find(UpperCase(library));
        if (it != r.servers.end()) {
            module = it->second;
        } else {
            // An in-process server stays loaded for the rest of the process once used.
            module = LoadLibrary(library);
            if (module == 0) throw EOleSysError("The specified module could not be found", kModuleNotFound);
            r.servers.emplace(UpperCase(library), module);
        }
    }
    auto factory = GetProcAddressAs<DllGetDispatchObjectFn>(module, kDllGetDispatchObject);
    // A missing export, a non-zero return, and a null object all raise the same "Class not
    // registered" error.
    if (!factory) throw EOleSysError("Class not registered", kClassNotRegistered);
    DispatchPtr object;
    if (factory(progID.c_str(), &object) != 0 || !object) {
        throw EOleSysError("Class not registered", kClassNotRegistered);
    }
    return object;
}

}  // namespace

// For example, " getMessage " becomes "GETMESSAGE". Every name lookup and ProgID lookup uses this
// key.
std::string DispatchKey(std::string_view name) {
    return UpperCase(Trim(name));
}

void RaiseUnknownMember(std::string_view name) {
    throw EOleError("Method '" + std::string(name) + "' not supported by automation object");
}

Variant OleInvoke(const Variant& object, std::string_view name, DispatchKind kind,
                  std::vector<Variant>& args) {
    if (!object.IsDispatch()) throw EVariantInvalidOpError("Invalid variant operation");
    const DispatchPtr target = object.AsDispatch();
    if (!target) throw EVariantInvalidOpError("Invalid variant operation");
    try {
        return target->Invoke(name, kind, args);
    } catch (const EOleError&) {
        throw;
    } catch (const Exception& e) {
        throw EOleException(e.Message(), kDispException, target->DispatchClassName());
    } catch (const std::exception& e) {
        throw EOleException(ExceptionMessage(e), kDispException, target->DispatchClassName());
    }
}

// Returns a reference into the caller's vector, so a value the callee writes reaches the caller as
// a by-reference result.
Variant& DispArgs::operator[](int i) {
    if (i < 0 || i >= Count()) BadParamCount();
    return args_[static_cast<size_t>(i)];
}

Variant DispArgs::Optional(int i, const Variant& def) const {
    if (i < 0 || i >= Count()) return def;
    return args_[static_cast<size_t>(i)];
}

void DispArgs::Require(int min, int max) const {
    // A negative max means there is no upper limit.
    if (Count() < min || (max >= 0 && Count() > max)) BadParamCount();
}

DynamicDispatch& DynamicDispatch::On(std::string name, Fn fn) {
    // A second On with the same name, in any case, replaces the first. Returning *this lets calls
    // be chained.
    members_[DispatchKey(name)] = std::move(fn);
    return *this;
}

// The kind is ignored, so one function serves method calls, property gets and property puts.
Variant DynamicDispatch::Invoke(std::string_view name, DispatchKind, std::vector<Variant>& args) {
    auto it = members_.find(DispatchKey(name));
    if (it == members_.end()) RaiseUnknownMember(name);
    DispArgs a(args);
    return it->second(a);
}

void RegisterOleClass(const std::string& progID, DispatchFactory factory) {
    ClassRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    // Registering a ProgID again replaces its factory.
    r.factories[DispatchKey(progID)] = std::move(factory);
}

void UnregisterOleClass(const std::string& progID) {
    ClassRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    r.factories.erase(DispatchKey(progID));
}

bool IsOleClassRegistered(const std::string& progID) {
    ClassRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    return r.factories.count(DispatchKey(progID)) != 0;
}

Variant CreateOleObject(std::string_view progID) {
    const std::string id = Trim(progID);
    // A backslash is rejected because the ProgID is joined into a registry key path.
    if (id.empty() || id.find('\\') != std::string::npos)
        throw EOleSysError("Invalid class string", kClassString);
    DispatchFactory factory;
    {
        ClassRegistry& r = Registry();
        std::lock_guard lock(r.mutex);
        auto it = r.factories.find(DispatchKey(id));
        if (it != r.factories.end()) factory = it->second;
    }
    if (factory) {
        DispatchPtr object;
        try {
            object = factory();
        } catch (const EOleError&) {
            throw;
        } catch (const std::exception& e) {
            throw EOleException(ExceptionMessage(e), kDispException, id);
        }
        if (!object) throw EOleSysError("Class not registered", kClassNotRegistered);
        return Variant(std::move(object));
    }
    // A ProgID with no in-process factory falls back to the registry and a library.
    return Variant(CreateFromLibrary(id));
}

}  // namespace plat
