// Published properties, published methods and events.
//
// A class lists its published members once, in its static DefineClass (declared by UI_CLASS):
//
//     UI_IMPLEMENT_CLASS(TButton)
//     void TButton::DefineClass(ui::TClassBuilder<TButton>& c) {
//         c.Prop("Caption", &Self::GetCaption, &Self::SetCaption);  // through member functions
//         c.Prop("Default", &Self::FDefault);                          // directly on a data member
//         c.Prop("OnClick", &Self::FOnClick);                          // an event (kind tkMethod)
//         c.Method<&Self::DoSomething>("DoSomething");                 // a published method
//         c.Message<&Self::WMClose>(WM_CLOSE);                         // a message handler
//         c.Component("btnOk", &Self::btnOk);                          // a published component field
//     }
//
// The property's kind follows from its C++ type: integers (int, and integer types with value names
// such as TColor), char, enumerations declared with UI_DECLARE_TYPEINFO / UI_DEFINE_ENUM_TYPE (bool
// is Boolean), double, std::string, std::u16string, plat::Variant, TSet<E>, pointers to TObject
// classes and TEvent<...>.
//
// An event is a method pointer of two parts: Code (the method information, published or not) and
// Data (the object). TEvent<void(Args...)> holds one, checks the handler's signature and calls it.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>

#include "platform/Exceptions.h"
#include "platform/Variant.h"
#include "ui/System.h"

namespace ui {

// ---- sets ----

// A set of values of an enumeration with at most 32 values (the platform's `set of`).
template <class E>
class TSet {
  public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> values) {
        for (E v : values)
            bits_ |= Bit(v);
    }
    static constexpr TSet FromBits(std::uint32_t bits) {
        TSet s;
        s.bits_ = bits;
        return s;
    }
    constexpr std::uint32_t Bits() const { return bits_; }
    constexpr bool Contains(E v) const { return (bits_ & Bit(v)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr TSet& Include(E v) {
        bits_ |= Bit(v);
        return *this;
    }
    constexpr TSet& Exclude(E v) {
        bits_ &= ~Bit(v);
        return *this;
    }
    friend constexpr TSet operator+(TSet a, TSet b) { return FromBits(a.bits_ | b.bits_); }
    friend constexpr TSet operator-(TSet a, TSet b) { return FromBits(a.bits_ & ~b.bits_); }
    friend constexpr TSet operator*(TSet a, TSet b) { return FromBits(a.bits_ & b.bits_); }
    friend constexpr bool operator==(TSet a, TSet b) = default;

  private:
    static constexpr std::uint32_t Bit(E v) { return std::uint32_t{1} << static_cast<unsigned>(v); }
    std::uint32_t bits_ = 0;
};

// ---- methods and events ----

// A method that can be the code part of an event: its name (empty unless published), the class
// that declares it, its signature and the function that calls it on an object.
struct TMethodInfo {
    std::string Name;
    TClass Owner = nullptr;
    const std::type_info* Signature = nullptr;
    void (*Invoker)() = nullptr;  // a void (*)(TObject*, Args...) kept without its type
};

// A method pointer: Code and Data, saved and put back separately, compared as a pair.
struct TMethod {
    const TMethodInfo* Code = nullptr;
    TObject* Data = nullptr;
    explicit operator bool() const { return Code != nullptr; }
    friend bool operator==(const TMethod&, const TMethod&) = default;
};

[[noreturn]] void RaiseIncompatibleHandler(const TMethodInfo& code, const std::type_info& wanted);
[[noreturn]] void RaiseHandlerObject(const TMethodInfo& code, const TObject* data);

namespace detail {
template <auto Fn>
struct MethodThunk;

template <class T, class... A, void (T::*Fn)(A...)>
struct MethodThunk<Fn> {
    static void Call(TObject* data, A... args) {
        T* self = dynamic_cast<T*>(data);
        if (!self) RaiseHandlerObject(Slot(), data);
        (self->*Fn)(std::forward<A>(args)...);
    }
    static TMethodInfo& Slot() {
        static TMethodInfo info{std::string(), nullptr, &typeid(void(A...)),
                                reinterpret_cast<void (*)()>(&Call)};
        return info;
    }
};
}  // namespace detail

// The method information of a member function (the same object wherever it is asked for).
template <auto Fn>
const TMethodInfo& MethodOf() {
    return detail::MethodThunk<Fn>::Slot();
}

template <class Sig>
class TEvent;

// An event whose handlers take Args (references for the platform's var parameters).
template <class... A>
class TEvent<void(A...)> {
  public:
    using Signature = void(A...);

    TEvent() = default;
    explicit TEvent(const TMethod& method) { Assign(method); }
    // The event bound to a method of an object: TNotifyEvent::Of<&TMyForm::btnOkClick>(form).
    template <auto Fn, class T>
    static TEvent Of(T* object) {
        return TEvent(TMethod{&MethodOf<Fn>(), object});
    }

    const TMethod& Method() const { return method_; }
    // Takes a method pointer; raises EPropertyError when its code has another signature.
    void Assign(const TMethod& method) {
        if (method.Code && *method.Code->Signature != typeid(Signature))
            RaiseIncompatibleHandler(*method.Code, typeid(Signature));
        method_ = method;
    }
    void Clear() { method_ = TMethod(); }
    bool Assigned() const { return method_.Code != nullptr; }
    explicit operator bool() const { return Assigned(); }

    // Calls the handler, if any.
    void operator()(A... args) const {
        if (!method_.Code) return;
        auto call = reinterpret_cast<void (*)(TObject*, A...)>(method_.Code->Invoker);
        call(method_.Data, std::forward<A>(args)...);
    }

    friend bool operator==(const TEvent&, const TEvent&) = default;

  private:
    TMethod method_;
};

using TNotifyEvent = TEvent<void(TObject* Sender)>;

// ---- type information of the C++ types ----

template <class T, class Enable = void>
struct TypeInfoOf;

#define UI_DECLARE_TYPEINFO(...)       \
    template <>                        \
    struct TypeInfoOf<__VA_ARGS__> {   \
        static const TTypeInfo& Get(); \
    }

UI_DECLARE_TYPEINFO(int);
UI_DECLARE_TYPEINFO(bool);
UI_DECLARE_TYPEINFO(char);
UI_DECLARE_TYPEINFO(std::uint8_t);
UI_DECLARE_TYPEINFO(std::uint16_t);
UI_DECLARE_TYPEINFO(std::int64_t);
UI_DECLARE_TYPEINFO(double);
UI_DECLARE_TYPEINFO(std::string);
UI_DECLARE_TYPEINFO(std::u16string);
UI_DECLARE_TYPEINFO(plat::Variant);

template <class T>
struct TypeInfoOf<T*, std::enable_if_t<std::is_base_of_v<TObject, T>>> {
    static const TTypeInfo& Get() { return T::StaticClass()->ClassTypeInfo(); }
};

TTypeInfo MakeEventType(const std::type_info& signature);
template <class... A>
struct TypeInfoOf<TEvent<void(A...)>> {
    static const TTypeInfo& Get() {
        static const TTypeInfo info = MakeEventType(typeid(void(A...)));
        return info;
    }
};

TTypeInfo MakeEnumType(std::string name, std::vector<std::string> names);
TTypeInfo MakeSetType(std::string name, const TTypeInfo& element);
TTypeInfo MakeIntegerType(std::string name, const TIdentMap* idents, std::int64_t min = INT32_MIN,
                          std::int64_t max = INT32_MAX);

// Definitions, in the source file of the type's unit.
#define UI_DEFINE_ENUM_TYPE(T, ...)                                                \
    const ::ui::TTypeInfo& ::ui::TypeInfoOf<T>::Get() {                            \
        static const ::ui::TTypeInfo info = ::ui::MakeEnumType(#T, {__VA_ARGS__}); \
        return info;                                                               \
    }
#define UI_DEFINE_SET_TYPE(Name, Element)                                                               \
    const ::ui::TTypeInfo& ::ui::TypeInfoOf<::ui::TSet<Element>>::Get() {                               \
        static const ::ui::TTypeInfo info = ::ui::MakeSetType(#Name, ::ui::TypeInfoOf<Element>::Get()); \
        return info;                                                                                    \
    }
#define UI_DEFINE_INT_TYPE(T, Idents)                                          \
    const ::ui::TTypeInfo& ::ui::TypeInfoOf<T>::Get() {                        \
        static const ::ui::TTypeInfo info = ::ui::MakeIntegerType(#T, Idents); \
        return info;                                                           \
    }

// ---- published properties ----

// A property value as the accessors pass it: ordinal kinds as integers (sets as their bits), float,
// code-page text, wide text, variant, object, method pointer.
using TPropValue =
    std::variant<std::int64_t, double, std::string, std::u16string, plat::Variant, TObject*, TMethod>;

struct TPropInfo {
    std::string Name;
    const TTypeInfo* PropType = nullptr;
    TClass Owner = nullptr;
    std::function<TPropValue(const TObject&)> Get;
    std::function<void(TObject&, const TPropValue&)> Set;  // empty for a read-only property

    TTypeKind Kind() const { return PropType->Kind; }
    bool Writable() const { return static_cast<bool>(Set); }
};

// A published component field of a form: the form reader stores the component of that name there.
struct TFieldInfo {
    std::string Name;
    TClass FieldClass = nullptr;
    std::function<void(TObject&, TObject*)> Set;  // given the component
    std::function<TObject*(const TObject&)> Get;  // the component the field holds
};

namespace detail {
// Conversions between the C++ type of a property and TPropValue.
template <class V>
TPropValue ToProp(const V& v) {
    if constexpr (std::is_same_v<V, double> || std::is_same_v<V, float>)
        return static_cast<double>(v);
    else if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::u16string> ||
                       std::is_same_v<V, plat::Variant>)
        return v;
    else if constexpr (std::is_pointer_v<V>)
        return static_cast<TObject*>(v);
    else if constexpr (requires { v.Method(); })
        return v.Method();
    else if constexpr (requires { v.Bits(); })
        return static_cast<std::int64_t>(v.Bits());
    else if constexpr (std::is_same_v<V, char>)
        return static_cast<std::int64_t>(static_cast<unsigned char>(v));
    else
        return static_cast<std::int64_t>(v);
}

[[noreturn]] void RaiseWrongObjectClass(TClass wanted, const TObject* given);

template <class V>
V FromProp(const TPropValue& p) {
    if constexpr (std::is_same_v<V, double> || std::is_same_v<V, float>)
        return static_cast<V>(std::get<double>(p));
    else if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::u16string> ||
                       std::is_same_v<V, plat::Variant>)
        return std::get<V>(p);
    else if constexpr (std::is_pointer_v<V>) {
        TObject* obj = std::get<TObject*>(p);
        if (!obj) return nullptr;
        auto* typed = dynamic_cast<V>(obj);
        if (!typed) RaiseWrongObjectClass(std::remove_pointer_t<V>::StaticClass(), obj);
        return typed;
    } else if constexpr (requires { V().Method(); })
        return V(std::get<TMethod>(p));
    else if constexpr (requires { V().Bits(); })
        return V::FromBits(static_cast<std::uint32_t>(std::get<std::int64_t>(p)));
    else
        return static_cast<V>(std::get<std::int64_t>(p));
}
}  // namespace detail

// Lists the published members of class T (the argument of T::DefineClass).
template <class T>
class TClassBuilder {
  public:
    explicit TClassBuilder(TClassInfo& info) : info_(info) {}

    // A property with a getter and a setter (member functions of T or of an ancestor).
    template <class R, class C, class P, class C2>
    TClassBuilder& Prop(std::string name, R (C::*get)() const, void (C2::*set)(P)) {
        using V = std::remove_cvref_t<R>;
        auto prop = Make<V>(std::move(name));
        prop->Get = [get](const TObject& o) { return detail::ToProp<V>((static_cast<const T&>(o).*get)()); };
        prop->Set = [set](TObject& o, const TPropValue& v) {
            (static_cast<T&>(o).*set)(detail::FromProp<std::remove_cvref_t<P>>(v));
        };
        info_.AddProp(std::move(prop));
        return *this;
    }
    // A read-only property.
    template <class R, class C>
    TClassBuilder& Prop(std::string name, R (C::*get)() const) {
        using V = std::remove_cvref_t<R>;
        auto prop = Make<V>(std::move(name));
        prop->Get = [get](const TObject& o) { return detail::ToProp<V>((static_cast<const T&>(o).*get)()); };
        info_.AddProp(std::move(prop));
        return *this;
    }
    // A property read and written directly on a data member (also events).
    template <class V, class C>
    TClassBuilder& Prop(std::string name, V C::*field) {
        auto prop = Make<V>(std::move(name));
        prop->Get = [field](const TObject& o) { return detail::ToProp<V>(static_cast<const T&>(o).*field); };
        prop->Set = [field](TObject& o, const TPropValue& v) {
            static_cast<T&>(o).*field = detail::FromProp<V>(v);
        };
        info_.AddProp(std::move(prop));
        return *this;
    }
    // A property with a getter and a setter whose type is given explicitly (an int property of an
    // integer type with value names, for example).
    template <class R, class C, class P, class C2>
    TClassBuilder& Prop(std::string name, const TTypeInfo& type, R (C::*get)() const, void (C2::*set)(P)) {
        Prop(std::move(name), get, set);
        info_.RetypeLastProp(type);
        return *this;
    }

    // A published method.
    template <auto Fn>
    TClassBuilder& Method(std::string name) {
        TMethodInfo& slot = detail::MethodThunk<Fn>::Slot();
        slot.Name = std::move(name);
        slot.Owner = &info_;
        info_.AddMethod(&slot);
        return *this;
    }

    // A message handler: void Handler(TMessage&).
    template <auto Fn>
    TClassBuilder& Message(unsigned message) {
        info_.AddMessageHandler(message, [](TObject& self, TMessage& m) { (static_cast<T&>(self).*Fn)(m); });
        return *this;
    }

    // A published component field.
    template <class V, class C>
    TClassBuilder& Component(std::string name, V* C::*field) {
        TFieldInfo f;
        f.Name = std::move(name);
        f.FieldClass = V::StaticClass();
        f.Set = [field](TObject& o, TObject* comp) {
            static_cast<T&>(o).*field = detail::FromProp<V*>(TPropValue(comp));
        };
        f.Get = [field](const TObject& o) -> TObject* { return static_cast<const T&>(o).*field; };
        info_.AddField(std::move(f));
        return *this;
    }

  private:
    template <class V>
    std::unique_ptr<TPropInfo> Make(std::string name) {
        auto prop = std::make_unique<TPropInfo>();
        prop->Name = std::move(name);
        prop->PropType = &TypeInfoOf<V>::Get();
        prop->Owner = &info_;
        return prop;
    }
    TClassInfo& info_;
};

// Builds the class information of T once: parent first, then T's own members.
template <class T>
TClass BuildClassInfo(const char* name, TClass parent) {
    auto info = std::make_unique<TClassInfo>(name, parent);
    info->InheritMembers();
    TClassBuilder<T> builder(*info);
    T::DefineClass(builder);
    if constexpr (std::is_constructible_v<T, TComponent*> && !std::is_abstract_v<T>)
        info->SetFactory([](TComponent* owner) -> TComponent* { return new T(owner); });
    return AdoptClassInfo(std::move(info));
}

// Registers a class when its module is loaded.
struct TClassRegistrar {
    explicit TClassRegistrar(TClass (*staticClass)()) { staticClass(); }
};

// Defines T::StaticClass (to be used at namespace scope in T's source file, in T's namespace or
// with a qualified name).
#define UI_IMPLEMENT_CLASS(T)                                                                      \
    ::ui::TClass T::StaticClass() {                                                                \
        static const ::ui::TClass info = ::ui::BuildClassInfo<T>(#T, T::inherited::StaticClass()); \
        return info;                                                                               \
    }                                                                                              \
    static const ::ui::TClassRegistrar UI_CONCAT(registrar_, __COUNTER__)(&T::StaticClass);

#define UI_CONCAT_INNER(a, b) a##b
#define UI_CONCAT(a, b) UI_CONCAT_INNER(a, b)

// ---- the property functions (names without regard to case; dotted paths where noted) ----

// The published property of this name along the class chain; nullptr when there is none.
const TPropInfo* GetPropInfo(TClass cls, std::string_view name);
const TPropInfo* GetPropInfo(const TObject* obj, std::string_view name);
bool IsPublishedProp(const TObject* obj, std::string_view name);
// Whether the object has a published property of this name and kind (and, for tkClass, holding
// objects of cls or a descendant when cls is given).
bool HasProperty(const TObject* obj, std::string_view name, TTypeKind kind, TClass cls = nullptr);
TTypeKind PropType(const TObject* obj, std::string_view name);  // raises EPropertyError when absent

// Resolves "Font.Name": walks the object-valued properties before the last dot. Returns the object
// that holds the last property and that property; raises EPropertyError when a step is missing or
// holds no object.
struct TPropTarget {
    TObject* Object = nullptr;
    const TPropInfo* Prop = nullptr;
};
TPropTarget ResolvePropPath(TObject* obj, std::string_view path);

// Typed access (single names). Kind mismatches raise EPropertyError.
std::int64_t GetOrdProp(const TObject* obj, std::string_view name);
void SetOrdProp(TObject* obj, std::string_view name, std::int64_t value);
std::string GetStrProp(const TObject* obj, std::string_view name);  // string, wide string (converted), char
void SetStrProp(TObject* obj, std::string_view name, const std::string& value);
std::u16string GetWideStrProp(const TObject* obj, std::string_view name);
void SetWideStrProp(TObject* obj, std::string_view name, const std::u16string& value);
double GetFloatProp(const TObject* obj, std::string_view name);
void SetFloatProp(TObject* obj, std::string_view name, double value);
plat::Variant GetVariantProp(const TObject* obj, std::string_view name);
void SetVariantProp(TObject* obj, std::string_view name, const plat::Variant& value);
TObject* GetObjectProp(const TObject* obj, std::string_view name);
void SetObjectProp(TObject* obj, std::string_view name, TObject* value);
TMethod GetMethodProp(const TObject* obj, std::string_view name);
void SetMethodProp(TObject* obj, std::string_view name, const TMethod& value);
std::string GetEnumProp(const TObject* obj, std::string_view name);
void SetEnumProp(TObject* obj, std::string_view name, std::string_view value);
std::string GetSetProp(const TObject* obj, std::string_view name, bool brackets = true);
void SetSetProp(TObject* obj, std::string_view name, std::string_view value);

// Values as variants (dotted paths allowed). Integers, characters and floats as numbers,
// enumerations and sets as their names when preferStrings (Boolean as a Boolean), strings as
// text. Class and method properties raise EPropertyError.
plat::Variant GetPropValue(TObject* obj, std::string_view path, bool preferStrings = true);
// Sets from a variant: numbers for ordinal kinds, or text (enumeration names, set notation,
// integer text, value names of integer types such as colours).
void SetPropValue(TObject* obj, std::string_view path, const plat::Variant& value);

// Values as text (dotted paths allowed): what the form reader, schemes and language files use.
std::string GetPropText(TObject* obj, std::string_view path);
void SetPropText(TObject* obj, std::string_view path, std::string_view text);

// Enumerations, sets and named integers.
std::string GetEnumName(const TTypeInfo& type, std::int64_t value);
int GetEnumValue(const TTypeInfo& type, std::string_view name);  // -1 when unknown
std::string SetToString(const TTypeInfo& setType, std::uint32_t bits, bool brackets = true);
std::uint32_t StringToSet(const TTypeInfo& setType, std::string_view text);  // raises EPropertyError
bool IdentToInt(const TIdentMap& map, std::string_view ident, std::int32_t& value);
bool IntToIdent(const TIdentMap& map, std::int32_t value, std::string& ident);

// Published methods.
const TMethodInfo* FindPublishedMethod(const TObject* obj, std::string_view name);
std::string MethodName(const TMethod& method);  // the published name of the code, or empty

}  // namespace ui
