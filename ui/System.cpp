/*
 * Implements the class information, the process-wide registry of classes by name and the TObject
 * root. A TClassInfo first copies its parent's property, method, message and field indexes through
 * InheritMembers and then adds its own, so each lookup afterwards is a single hash probe by
 * NameKey rather than a walk up the class chain. AdoptClassInfo keeps built information for the
 * rest of the process and registers it, RegisterClass only records a name, and GetClass and
 * FindClass look names up under the registry's mutex. TObject::Dispatch and DispatchInherited
 * route messages through the message index and fall back to DefaultHandler.
 */
#include "ui/System.h"

#include <mutex>

#include "platform/Exceptions.h"
#include "ui/Messages.h"
#include "ui/TypInfo.h"

namespace ui {

// Only ASCII a to z change: "Caption" and "CAPTION" share a key, but bytes above 127, such as
// code-page letters, keep their case.
std::string NameKey(std::string_view name) {
    std::string key(name);
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return key;
}

// ---- class information ----

TClassInfo::TClassInfo(std::string name, TClass parent) : name_(std::move(name)), parent_(parent) {
    // The class's own type information points back at the class, so a class-valued property of
    // this type carries it in ClassType.
    typeInfo_.Kind = tkClass;
    typeInfo_.Name = name_;
    typeInfo_.ClassType = this;
}

TClassInfo::~TClassInfo() = default;

bool TClassInfo::InheritsFrom(TClass cls) const {
    // The walk starts at this class itself, so every class inherits from itself; a null cls never
    // matches and gives false.
    for (TClass c = this; c; c = c->parent_)
        if (c == cls) return true;
    return false;
}

const TPropInfo* TClassInfo::FindProp(std::string_view name) const {
    // One probe suffices because InheritMembers has already copied the ancestors' entries into
    // this index.
    auto it = propIndex_.find(NameKey(name));
    return it == propIndex_.end() ? nullptr : it->second;
}

const TMethodInfo* TClassInfo::FindMethod(std::string_view name) const {
    auto it = methodIndex_.find(NameKey(name));
    return it == methodIndex_.end() ? nullptr : it->second;
}

TMessageThunk TClassInfo::FindMessageHandler(unsigned message) const {
    auto it = messageIndex_.find(message);
    return it == messageIndex_.end() ? nullptr : it->second;
}

const TFieldInfo* TClassInfo::FindField(std::string_view name) const {
    auto it = fieldIndex_.find(NameKey(name));
    return it == fieldIndex_.end() ? nullptr : it->second;
}

void TClassInfo::InheritMembers() {
    if (!parent_) return;
    // The parent's tables are copied at this moment, so members added to the parent later never
    // reach this class, and anything this class added before the call would be overwritten.
    allProps_ = parent_->allProps_;
    propIndex_ = parent_->propIndex_;
    methodIndex_ = parent_->methodIndex_;
    messageIndex_ = parent_->messageIndex_;
    fieldIndex_ = parent_->fieldIndex_;
}

void TClassInfo::AddProp(std::unique_ptr<TPropInfo> prop) {
    const TPropInfo* p = prop.get();
    // try_emplace inserts only a new upper-case name; for a name already present it leaves the
    // entry and returns it.
    auto [it, inserted] = propIndex_.try_emplace(NameKey(p->Name), p);
    if (!inserted) {
        // A redeclared property replaces the ancestor's in place.
        for (auto& slot : allProps_)
            if (slot == it->second) slot = p;
        it->second = p;
    } else {
        // New names go after the inherited ones, which keeps Props() in ancestors-first order.
        allProps_.push_back(p);
    }
    // The class owns only its own records; allProps_ and propIndex_ hold raw pointers that may
    // point into an ancestor's ownProps_.
    ownProps_.push_back(std::move(prop));
}

void TClassInfo::RetypeLastProp(const TTypeInfo& type) {
    // Only the most recently added own property changes; with no own property yet this does
    // nothing, even when inherited ones exist.
    if (!ownProps_.empty()) ownProps_.back()->PropType = &type;
}

void TClassInfo::AddMethod(const TMethodInfo* method) {
    // A later method of the same upper-case name replaces the earlier one, including an inherited
    // one.
    methodIndex_[NameKey(method->Name)] = method;
}

void TClassInfo::AddMessageHandler(unsigned message, TMessageThunk handler) {
    messageIndex_[message] = handler;
}

void TClassInfo::AddField(TFieldInfo field) {
    // Each field record lives on the heap, so the pointers in fieldIndex_ stay valid while
    // ownFields_ grows.
    auto owned = std::make_unique<TFieldInfo>(std::move(field));
    fieldIndex_[NameKey(owned->Name)] = owned.get();
    ownFields_.push_back(std::move(owned));
}

// ---- the class registry ----

namespace {
struct ClassRegistry {
    std::mutex mutex;
    std::unordered_map<std::string, TClass> byName;
    // The information built for classes (each handed over once); registration by name only refers
    // to it.
    std::vector<std::unique_ptr<const TClassInfo>> built;
};
ClassRegistry& Registry() {
    // A function-local static is built on its first use, so registrations made from static
    // initialisers in any module find it constructed.
    static ClassRegistry registry;
    return registry;
}
void RegisterLocked(ClassRegistry& reg, TClass cls) {
    // try_emplace keeps the first class of a name; a later class whose name upper-cases the same
    // is ignored without error.
    reg.byName.try_emplace(NameKey(cls->ClassName()), cls);
}
}  // namespace

void RegisterClass(TClass cls) {
    auto& reg = Registry();
    std::lock_guard lock(reg.mutex);
    RegisterLocked(reg, cls);
}

TClass AdoptClassInfo(std::unique_ptr<TClassInfo> info) {
    auto& reg = Registry();
    std::lock_guard lock(reg.mutex);
    // The pointer is taken before the move empties info; the vector then owns the information
    // until the process ends.
    TClass cls = info.get();
    reg.built.push_back(std::move(info));
    RegisterLocked(reg, cls);
    return cls;
}

TClass GetClass(std::string_view name) {
    auto& reg = Registry();
    std::lock_guard lock(reg.mutex);
    auto it = reg.byName.find(NameKey(name));
    return it == reg.byName.end() ? nullptr : it->second;
}

TClass FindClass(std::string_view name) {
    if (TClass cls = GetClass(name)) return cls;
    throw plat::EClassNotFound("Class " + std::string(name) + " not found");
}

// The order follows the hash map and is unspecified.
std::vector<TClass> RegisteredClasses() {
    auto& reg = Registry();
    std::lock_guard lock(reg.mutex);
    std::vector<TClass> all;
    all.reserve(reg.byName.size());
    for (auto& [key, cls] : reg.byName)
        all.push_back(cls);
    return all;
}

// ---- TObject ----

TObject::~TObject() = default;

TClass TObject::StaticClass() {
    static const TClass info = BuildClassInfo<TObject>("TObject", nullptr);
    return info;
}

void TObject::DefineClass(TClassBuilder<TObject>&) {}

void TObject::Free() {
    try {
        // If BeforeDestruction throws, the object is still deleted and the exception passed on;
        // nothing may touch members after delete this.
        BeforeDestruction();
    } catch (...) {
        delete this;
        throw;
    }
    delete this;
}

void TObject::Dispatch(TMessage& message) {
    if (TMessageThunk handler = ClassType()->FindMessageHandler(message.Msg))
        handler(*this, message);
    else
        DefaultHandler(message);
}

void TObject::DefaultHandler(TMessage&) {}

void TObject::DispatchInherited(TClass cls, TMessage& message) {
    // The lookup starts at cls's parent, not at the object's class, so a handler of class cls
    // passes its own class to reach the nearest ancestor's handler; a null cls or the root class
    // goes straight to DefaultHandler.
    TClass parent = cls ? cls->ClassParent() : nullptr;
    if (TMessageThunk handler = parent ? parent->FindMessageHandler(message.Msg) : nullptr)
        handler(*this, message);
    else
        DefaultHandler(message);
}

// A namespace-scope object, constructed when the module loads, hands StaticClass to
// TClassRegistrar so TObject is known by name.
static const TClassRegistrar registrar_TObject(&TObject::StaticClass);

}  // namespace ui
