// The root of the object model: TObject with its class information (class name, parent class, "is a"
// tests, creation by class name) and the type information that published properties carry.
//
// Every class of the library and of the system declares itself with UI_CLASS inside its body and
// UI_IMPLEMENT_CLASS in its source file, where its static DefineClass lists its published
// properties, methods and message handlers (see ui/TypInfo.h). Class information is built on first
// use and registered by name when the module that defines the class is loaded, so a form definition
// can name any class whose unit is linked in.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace ui {

class TObject;
class TComponent;
class TClassInfo;
struct TPropInfo;
struct TMethodInfo;
struct TFieldInfo;
struct TMessage;
using TClass = const TClassInfo*;

// The kinds of published properties.
enum TTypeKind {
    tkUnknown,
    tkInteger,
    tkChar,
    tkEnumeration,  // Boolean is one (False, True)
    tkFloat,
    tkString,  // code-page text (AnsiString)
    tkSet,
    tkClass,
    tkMethod,
    tkWString,  // UTF-16 text (WideString)
    tkVariant,
    tkInt64,
};

// Names for the values of an integer type written as text (colours, cursors, character sets).
struct TIdentMapEntry {
    std::int32_t Value;
    const char* Name;
};
using TIdentMap = std::vector<TIdentMapEntry>;

// The type of a published property.
struct TTypeInfo {
    TTypeKind Kind = tkUnknown;
    std::string Name;
    std::vector<std::string> EnumNames;         // tkEnumeration: the names of 0, 1, 2, ...
    const TTypeInfo* CompType = nullptr;        // tkSet: the element type (an enumeration)
    TClass ClassType = nullptr;                 // tkClass: the class of the object held
    const TIdentMap* Idents = nullptr;          // tkInteger: names of values, when the type has them
    const std::type_info* Signature = nullptr;  // tkMethod: the handler's signature, void(Args...)
    std::int64_t MinValue = INT32_MIN;          // tkInteger, tkChar: the range a value must lie in
    std::int64_t MaxValue = INT32_MAX;
};

// Handlers of window messages, by message number.
using TMessageThunk = void (*)(TObject& self, TMessage& message);

// The class information of one class.
class TClassInfo {
  public:
    using Factory = TComponent* (*)(TComponent* owner);

    TClassInfo(std::string name, TClass parent);
    ~TClassInfo();
    TClassInfo(const TClassInfo&) = delete;
    TClassInfo& operator=(const TClassInfo&) = delete;

    const std::string& ClassName() const { return name_; }
    TClass ClassParent() const { return parent_; }
    // True when this class is cls or derives from it.
    bool InheritsFrom(TClass cls) const;
    // The type information of a class-valued property holding objects of this class.
    const TTypeInfo& ClassTypeInfo() const { return typeInfo_; }

    // Creation by class name: components of classes with a factory. CreateInstance runs the
    // whole construction (AfterConstruction included) and raises EComponentError for a class
    // that cannot be created that way.
    bool CanCreate() const { return factory_ != nullptr; }
    TComponent* CreateInstance(TComponent* owner) const;

    // Published properties, methods and message handlers, found along the class chain (names
    // without regard to case).
    const TPropInfo* FindProp(std::string_view name) const;
    const std::vector<const TPropInfo*>& Props() const { return allProps_; }  // ancestors' first
    const TMethodInfo* FindMethod(std::string_view name) const;
    TMessageThunk FindMessageHandler(unsigned message) const;
    // Published component fields (set by the form reader by component name).
    const TFieldInfo* FindField(std::string_view name) const;
    // The component fields this class itself publishes (not its ancestors').
    const std::vector<std::unique_ptr<TFieldInfo>>& OwnFields() const { return ownFields_; }

    // Registration, used while the class information is built (see TClassBuilder).
    void SetFactory(Factory factory) { factory_ = factory; }
    void AddProp(std::unique_ptr<TPropInfo> prop);
    void AddMethod(const TMethodInfo* method);
    void AddMessageHandler(unsigned message, TMessageThunk handler);
    void AddField(TFieldInfo field);
    void RetypeLastProp(const TTypeInfo& type);
    // Takes over the ancestors' published members; called once before the class's own are added.
    void InheritMembers();

  private:
    std::string name_;
    TClass parent_;
    TTypeInfo typeInfo_;
    Factory factory_ = nullptr;
    std::vector<std::unique_ptr<TPropInfo>> ownProps_;
    std::vector<const TPropInfo*> allProps_;
    std::unordered_map<std::string, const TPropInfo*> propIndex_;  // upper-case name
    std::unordered_map<std::string, const TMethodInfo*> methodIndex_;
    std::unordered_map<unsigned, TMessageThunk> messageIndex_;
    std::vector<std::unique_ptr<TFieldInfo>> ownFields_;
    std::unordered_map<std::string, const TFieldInfo*> fieldIndex_;
};

// The class registry: every class whose information has been built, by name without regard to case.
TClass FindClass(std::string_view name);  // raises EClassNotFound "Class X not found"
TClass GetClass(std::string_view name);   // nullptr when unknown
// Makes a class known by its name; the first class of a name stays registered. Registering a class
// again changes nothing, so every module that needs a class by name may register it, as often as it
// likes. The registry does not take the class information over: the class keeps it.
void RegisterClass(TClass cls);
// Keeps the information built for a class for the rest of the process and registers it
// (BuildClassInfo hands every class's information over here, once).
TClass AdoptClassInfo(std::unique_ptr<TClassInfo> info);
// All registered classes (tests, tools).
std::vector<TClass> RegisteredClasses();

// Upper-cases ASCII letters: the key of every lookup by name without regard to case.
std::string NameKey(std::string_view name);

// Declares a class's information inside its body: TName::StaticClass(), ClassType(), `inherited`
// for the parent and the static DefineClass that registers its published members.
#define UI_CLASS(Name, Parent)                             \
  public:                                                  \
    using inherited = Parent;                              \
    using Self = Name;                                     \
    static ::ui::TClass StaticClass();                     \
    ::ui::TClass ClassType() const override {              \
        return Name::StaticClass();                        \
    }                                                      \
    static void DefineClass(::ui::TClassBuilder<Name>& c); \
                                                           \
  private:

template <class T>
class TClassBuilder;

// The root of every class: class information, free, message dispatch.
class TObject {
  public:
    TObject() = default;
    virtual ~TObject();
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;

    using Self = TObject;
    static TClass StaticClass();
    virtual TClass ClassType() const { return StaticClass(); }
    static void DefineClass(TClassBuilder<TObject>& c);

    const std::string& ClassName() const { return ClassType()->ClassName(); }
    bool InheritsFrom(TClass cls) const { return ClassType()->InheritsFrom(cls); }
    template <class T>
    bool Is() const {
        return InheritsFrom(T::StaticClass());
    }

    // Runs before the object is deleted, while it is still whole.
    virtual void BeforeDestruction() {}
    // Runs once construction is complete (ui::Create and creation by class name call it).
    virtual void AfterConstruction() {}
    // Deletes the object (BeforeDestruction first).
    void Free();

    // The published method of this name along the class chain; nullptr when there is none.
    const TMethodInfo* MethodAddress(std::string_view name) const { return ClassType()->FindMethod(name); }

    // Message dispatch: the handler registered for the message number along the class chain, else
    // DefaultHandler.
    virtual void Dispatch(TMessage& message);
    virtual void DefaultHandler(TMessage& message);
    // Dispatches to the handlers of the ancestors of cls (what `inherited` does in a handler).
    void DispatchInherited(TClass cls, TMessage& message);
};

// Frees the object a pointer holds and clears the pointer.
template <class T>
void FreeAndNil(T*& obj) {
    T* old = obj;
    obj = nullptr;
    if (old) old->Free();
}

}  // namespace ui
