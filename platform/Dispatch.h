// Late-bound automation: dispatch objects called by method or property name (case ignored) with an
// argument list the callee may change (by-reference arguments come back that way), a compact way for
// C++ classes to expose their methods by name, and the class registry behind CreateOleObject.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Variant.h"

namespace plat {

enum class DispatchKind { Method, PropertyGet, PropertyPut };

// A dispatch object. Invoke receives the member name as the caller wrote it and the arguments in
// order (first argument first). A property put carries the new value as the last argument.
class IDispatch : public std::enable_shared_from_this<IDispatch> {
  public:
    virtual ~IDispatch() = default;
    virtual Variant Invoke(std::string_view name, DispatchKind kind, std::vector<Variant>& args) = 0;
    // The object's class name for messages (the ProgID or C++ class name).
    virtual std::string DispatchClassName() const { return "Object"; }
};

// Calls a member of an automation object held in a variant, as late binding does: failures of the
// callee reach the caller as EOleException with the callee's message; an unknown member raises
// EOleError "Method 'X' not supported by automation object"; a variant without an object raises
// EVariantInvalidOpError.
Variant OleInvoke(const Variant& object, std::string_view name, DispatchKind kind,
                  std::vector<Variant>& args);

// The arguments of one call, as the callee sees them.
class DispArgs {
  public:
    explicit DispArgs(std::vector<Variant>& args) : args_(args) {}
    int Count() const { return static_cast<int>(args_.size()); }
    // Argument i (0-based); a missing argument raises EOleException "Invalid number of parameters".
    Variant& operator[](int i);
    // Argument i, or def when the caller passed fewer arguments.
    Variant Optional(int i, const Variant& def = Variant()) const;
    // Raises EOleException "Invalid number of parameters" unless min <= Count() <= max.
    void Require(int min, int max = -1) const;

  private:
    std::vector<Variant>& args_;
};

// Base for C++ classes exposed to automation. A derived class T lists its members once, in a static
// member function `static void DefineDispatch(DispatchTable<T>& table)`:
//
//     table.Method("GetMessage", &T::GetMessage);          // Variant GetMessage(DispArgs&)
//     table.Property("ProductID", &T::GetProductID, &T::SetProductID);
//
// Names are matched without regard to case. A method call also reaches a property getter of that
// name, and a property get reaches a method, as late binding allows.
template <class T>
class DispatchTable {
  public:
    using MethodFn = Variant (T::*)(DispArgs&);
    using GetterFn = Variant (T::*)();
    using SetterFn = void (T::*)(const Variant&);

    DispatchTable& Method(std::string name, MethodFn fn) {
        entries_[Key(name)].method = fn;
        return *this;
    }
    DispatchTable& Property(std::string name, GetterFn get, SetterFn set = nullptr) {
        auto& e = entries_[Key(name)];
        e.get = get;
        e.set = set;
        return *this;
    }

    struct Entry {
        MethodFn method = nullptr;
        GetterFn get = nullptr;
        SetterFn set = nullptr;
    };
    const Entry* Find(std::string_view name) const {
        auto it = entries_.find(Key(name));
        return it == entries_.end() ? nullptr : &it->second;
    }

  private:
    static std::string Key(std::string_view name);
    std::map<std::string, Entry, std::less<>> entries_;
};

// Raises the error of a member the object does not have.
[[noreturn]] void RaiseUnknownMember(std::string_view name);
std::string DispatchKey(std::string_view name);

template <class T>
std::string DispatchTable<T>::Key(std::string_view name) {
    return DispatchKey(name);
}

template <class T>
class AutoObject : public IDispatch {
  public:
    Variant Invoke(std::string_view name, DispatchKind kind, std::vector<Variant>& args) override {
        static const DispatchTable<T> table = [] {
            DispatchTable<T> t;
            T::DefineDispatch(t);
            return t;
        }();
        const auto* entry = table.Find(name);
        if (!entry) RaiseUnknownMember(name);
        T& self = static_cast<T&>(*this);
        DispArgs a(args);
        switch (kind) {
            case DispatchKind::Method:
                if (entry->method) return (self.*(entry->method))(a);
                if (entry->get && args.empty()) return (self.*(entry->get))();
                break;
            case DispatchKind::PropertyGet:
                if (entry->get && args.empty()) return (self.*(entry->get))();
                if (entry->method) return (self.*(entry->method))(a);
                break;
            case DispatchKind::PropertyPut:
                if (entry->set && !args.empty()) {
                    (self.*(entry->set))(args.back());
                    return Variant();
                }
                break;
        }
        RaiseUnknownMember(name);
    }
};

// A dispatch object whose members are functions given at run time (for tests and small adapters).
class DynamicDispatch : public IDispatch {
  public:
    using Fn = std::function<Variant(DispArgs&)>;
    explicit DynamicDispatch(std::string className = "DynamicDispatch") : className_(std::move(className)) {}
    DynamicDispatch& On(std::string name, Fn fn);
    Variant Invoke(std::string_view name, DispatchKind kind, std::vector<Variant>& args) override;
    std::string DispatchClassName() const override { return className_; }

  private:
    std::string className_;
    std::map<std::string, Fn, std::less<>> members_;
};

// The class registry. A class registered in process is found first; otherwise the registry key
// HKEY_CLASSES_ROOT\<ProgID>\InprocServer32 names (default value) a library that exports
// `DllGetDispatchObject` (see DllGetDispatchObjectFn).
using DispatchFactory = std::function<DispatchPtr()>;
void RegisterOleClass(const std::string& progID, DispatchFactory factory);
void UnregisterOleClass(const std::string& progID);
bool IsOleClassRegistered(const std::string& progID);

// The export a library provides for its automation classes: fills *object and returns 0, or
// returns non-zero when it does not know the ProgID.
using DllGetDispatchObjectFn = int (*)(const char* progID, DispatchPtr* object);
inline constexpr const char* kDllGetDispatchObject = "DllGetDispatchObject";

// Creates an automation object by ProgID. An unknown ProgID raises EOleSysError "Invalid class
// string"; a library that cannot be loaded or does not provide the class raises EOleSysError too.
Variant CreateOleObject(std::string_view progID);

}  // namespace plat
