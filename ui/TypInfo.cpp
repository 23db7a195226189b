/*
 * Runtime type records and property access by name. Builders make TTypeInfo records for enums,
 * sets, ranged integers and events, and each built-in C++ type gets one static record created on
 * first use. The typed accessors resolve a name through Need, check the property's kind, and write
 * through Store, which refuses read-only properties. Ordinals are range-checked, except sets. The
 * Variant and text entry points first follow dotted paths through object-valued properties. They
 * then convert enums by name or number, sets as comma lists of element names, and named integers
 * through their ident map.
 */
#include "ui/TypInfo.h"

#include "platform/CodePage.h"
#include "platform/SysUtils.h"

namespace ui {

using plat::EPropertyError;

// ---- type information ----

TTypeInfo MakeEnumType(std::string name, std::vector<std::string> names) {
    TTypeInfo t;
    t.Kind = tkEnumeration;
    t.Name = std::move(name);
    t.EnumNames = std::move(names);
    t.MinValue = 0;
    // The range is 0 to the last index: three names give 0..2, and an empty list gives -1, so no
    // value passes CheckRange.
    t.MaxValue = static_cast<std::int64_t>(t.EnumNames.size()) - 1;
    return t;
}

TTypeInfo MakeSetType(std::string name, const TTypeInfo& element) {
    TTypeInfo t;
    t.Kind = tkSet;
    t.Name = std::move(name);
    // The element record is referenced, not copied, so it must outlive the set type.
    t.CompType = &element;
    return t;
}

TTypeInfo MakeIntegerType(std::string name, const TIdentMap* idents, std::int64_t min, std::int64_t max) {
    TTypeInfo t;
    t.Kind = tkInteger;
    t.Name = std::move(name);
    // idents may be null; the record does not own the map.
    t.Idents = idents;
    t.MinValue = min;
    t.MaxValue = max;
    return t;
}

TTypeInfo MakeEventType(const std::type_info& signature) {
    TTypeInfo t;
    t.Kind = tkMethod;
    t.Name = "TMethod";
    t.Signature = &signature;
    return t;
}

namespace {
// Defaults to the 32-bit signed range; Char, Byte, Word and Int64 pass their own.
TTypeInfo MakeKind(TTypeKind kind, std::string name, std::int64_t min = INT32_MIN,
                   std::int64_t max = INT32_MAX) {
    TTypeInfo t;
    t.Kind = kind;
    t.Name = std::move(name);
    t.MinValue = min;
    t.MaxValue = max;
    return t;
}
}  // namespace

// A function-local static, built once on the first Get; one record per type lets code compare
// records by address, as GetPropValue does for bool.
#define UI_DEFINE_BUILTIN(T, ...)                            \
    const TTypeInfo& TypeInfoOf<T>::Get() {                  \
        static const TTypeInfo info = MakeKind(__VA_ARGS__); \
        return info;                                         \
    }

UI_DEFINE_BUILTIN(int, tkInteger, "Integer")
UI_DEFINE_BUILTIN(char, tkChar, "Char", 0, 255)
UI_DEFINE_BUILTIN(std::uint8_t, tkInteger, "Byte", 0, 255)
UI_DEFINE_BUILTIN(std::uint16_t, tkInteger, "Word", 0, 65535)
UI_DEFINE_BUILTIN(std::int64_t, tkInt64, "Int64", INT64_MIN, INT64_MAX)
UI_DEFINE_BUILTIN(double, tkFloat, "Double")
UI_DEFINE_BUILTIN(std::string, tkString, "String")
UI_DEFINE_BUILTIN(std::u16string, tkWString, "WideString")
UI_DEFINE_BUILTIN(plat::Variant, tkVariant, "Variant")
UI_DEFINE_ENUM_TYPE(bool, "False", "True")

// ---- errors ----

void RaiseIncompatibleHandler(const TMethodInfo& code, const std::type_info&) {
    throw EPropertyError("Incompatible types: the handler " +
                         (code.Name.empty() ? std::string("(unnamed)") : code.Name) +
                         " does not fit this event");
}

void RaiseHandlerObject(const TMethodInfo& code, const TObject* data) {
    // A null object is reported as "no object".
    std::string target = data ? data->ClassName() : std::string("no object");
    throw plat::EInvalidCast("The handler " + (code.Name.empty() ? std::string("(unnamed)") : code.Name) +
                             " cannot be called on " + target);
}

void detail::RaiseWrongObjectClass(TClass wanted, const TObject* given) {
    throw EPropertyError("Invalid property value: " + given->ClassName() + " is not a " +
                         wanted->ClassName());
}

namespace {
[[noreturn]] void RaiseUnknownProp(std::string_view name) {
    throw EPropertyError("Unknown property: '" + std::string(name) + "'");
}
[[noreturn]] void RaiseKind(const TPropInfo& p) {
    throw EPropertyError("Invalid property type: " + p.PropType->Name + " (property " + p.Name + ")");
}
[[noreturn]] void RaiseReadOnly(const TPropInfo& p) {
    throw EPropertyError("Property " + p.Name + " is read-only");
}

// A null object or an unknown name raises EPropertyError; otherwise the result refers into the
// class's property table.
const TPropInfo& Need(const TObject* obj, std::string_view name) {
    if (!obj) throw EPropertyError("No object for property '" + std::string(name) + "'");
    const TPropInfo* p = obj->ClassType()->FindProp(name);
    if (!p) RaiseUnknownProp(name);
    return *p;
}

// Char and Set count as ordinal, so GetOrdProp and SetOrdProp accept them.
bool IsOrdinalKind(TTypeKind k) {
    return k == tkInteger || k == tkChar || k == tkEnumeration || k == tkSet || k == tkInt64;
}

// The single write path for every setter. Conversions and range checks are computed as arguments
// before it runs, so their errors come before the read-only error.
void Store(TObject* obj, const TPropInfo& p, const TPropValue& v) {
    if (!p.Writable()) RaiseReadOnly(p);
    p.Set(*obj, v);
}

// Sets are skipped because their value is a bit mask. For example, 256 for a Byte property raises,
// and 255 passes.
std::int64_t CheckRange(const TPropInfo& p, std::int64_t v) {
    if (p.Kind() != tkSet && (v < p.PropType->MinValue || v > p.PropType->MaxValue))
        throw EPropertyError("Value " + plat::IntToStr(v) + " out of range for property " + p.Name);
    return v;
}
}  // namespace

// ---- lookup ----

const TPropInfo* GetPropInfo(TClass cls, std::string_view name) {
    return cls ? cls->FindProp(name) : nullptr;
}

const TPropInfo* GetPropInfo(const TObject* obj, std::string_view name) {
    return obj ? obj->ClassType()->FindProp(name) : nullptr;
}

bool IsPublishedProp(const TObject* obj, std::string_view name) {
    return GetPropInfo(obj, name) != nullptr;
}

bool HasProperty(const TObject* obj, std::string_view name, TTypeKind kind, TClass cls) {
    const TPropInfo* p = GetPropInfo(obj, name);
    if (!p || p->Kind() != kind) return false;
    // The class check applies only to tkClass properties and only when cls is given.
    return !cls || kind != tkClass || p->PropType->ClassType->InheritsFrom(cls);
}

TTypeKind PropType(const TObject* obj, std::string_view name) {
    return Need(obj, name).Kind();
}

// For example, "Font.Color" needs Font to be a class property holding an object, then looks up
// Color on that object. Each segment is trimmed, and an empty segment fails in Need as an unknown
// property.
TPropTarget ResolvePropPath(TObject* obj, std::string_view path) {
    TObject* target = obj;
    for (;;) {
        auto dot = path.find('.');
        std::string head = plat::Trim(path.substr(0, dot));
        const TPropInfo& p = Need(target, head);
        if (dot == std::string_view::npos) return {target, &p};
        if (p.Kind() != tkClass) throw EPropertyError("Property " + p.Name + " holds no object");
        TObject* next = std::get<TObject*>(p.Get(*target));
        if (!next) throw EPropertyError("Property " + p.Name + " is not assigned");
        target = next;
        path = path.substr(dot + 1);
    }
}

// ---- typed access ----

std::int64_t GetOrdProp(const TObject* obj, std::string_view name) {
    const TPropInfo& p = Need(obj, name);
    if (!IsOrdinalKind(p.Kind())) RaiseKind(p);
    // Every ordinal kind is held as int64 in the property value.
    return std::get<std::int64_t>(p.Get(*obj));
}

void SetOrdProp(TObject* obj, std::string_view name, std::int64_t value) {
    const TPropInfo& p = Need(obj, name);
    if (!IsOrdinalKind(p.Kind())) RaiseKind(p);
    Store(obj, p, CheckRange(p, value));
}

// A WideString is converted through the ANSI code page, and a Char becomes a one-character string.
std::string GetStrProp(const TObject* obj, std::string_view name) {
    const TPropInfo& p = Need(obj, name);
    TPropValue v = p.Get(*obj);
    switch (p.Kind()) {
        case tkString:
            return std::get<std::string>(v);
        case tkWString:
            return plat::WideToMultiByte(plat::CP_ACP, std::get<std::u16string>(v));
        case tkChar:
            return std::string(1, static_cast<char>(std::get<std::int64_t>(v)));
        default:
            RaiseKind(p);
    }
}

void SetStrProp(TObject* obj, std::string_view name, const std::string& value) {
    const TPropInfo& p = Need(obj, name);
    switch (p.Kind()) {
        case tkString:
            return Store(obj, p, value);
        case tkWString:
            return Store(obj, p, plat::MultiByteToWide(plat::CP_ACP, value));
        case tkChar:
            // Exactly one byte is required; the byte is stored as its unsigned value.
            if (value.size() != 1) throw EPropertyError("Property " + p.Name + " takes one character");
            return Store(obj, p, static_cast<std::int64_t>(static_cast<unsigned char>(value[0])));
        default:
            RaiseKind(p);
    }
}

std::u16string GetWideStrProp(const TObject* obj, std::string_view name) {
    const TPropInfo& p = Need(obj, name);
    if (p.Kind() == tkWString) return std::get<std::u16string>(p.Get(*obj));
    // Any other kind goes through GetStrProp, so it raises the same errors.
    return plat::MultiByteToWide(plat::CP_ACP, GetStrProp(obj, name));
}

void SetWideStrProp(TObject* obj, std::string_view name, const std::u16string& value) {
    const TPropInfo& p = Need(obj, name);
    if (p.Kind() == tkWString) return Store(obj, p, value);
    SetStrProp(obj, name, plat::WideToMultiByte(plat::CP_ACP, value));
}

double GetFloatProp(const TObject* obj, std::string_view name) {
    const TPropInfo& p = Need(obj, name);
    if (p.Kind() != tkFloat) RaiseKind(p);
    return std::get<double>(p.Get(*obj));
}

void SetFloatProp(TObject* obj, std::string_view name, double value) {
    const TPropInfo& p = Need(obj, name);
    if (p.Kind() != tkFloat) RaiseKind(p);
    Store(obj, p, value);
}

plat::Variant GetVariantProp(const TObject* obj, std::string_view name) {
    const TPropInfo& p = Need(obj, name);
    if (p.Kind() != tkVariant) RaiseKind(p);
    return std::get<plat::Variant>(p.Get(*obj));
}

void SetVariantProp(TObject* obj, std::string_view name, const plat::Variant& value) {
    const TPropInfo& p = Need(obj, name);
    if (p.Kind() != tkVariant) RaiseKind(p);
    Store(obj, p, value);
}

TObject* GetObjectProp(const TObject* obj, std::string_view name) {
    const TPropInfo& p = Need(obj, name);
    if (p.Kind() != tkClass) RaiseKind(p);
    return std::get<TObject*>(p.Get(*obj));
}

void SetObjectProp(TObject* obj, std::string_view name, TObject* value) {
    const TPropInfo& p = Need(obj, name);
    if (p.Kind() != tkClass) RaiseKind(p);
    Store(obj, p, value);
}

TMethod GetMethodProp(const TObject* obj, std::string_view name) {
    const TPropInfo& p = Need(obj, name);
    if (p.Kind() != tkMethod) RaiseKind(p);
    return std::get<TMethod>(p.Get(*obj));
}

void SetMethodProp(TObject* obj, std::string_view name, const TMethod& value) {
    const TPropInfo& p = Need(obj, name);
    if (p.Kind() != tkMethod) RaiseKind(p);
    Store(obj, p, value);
}

std::string GetEnumProp(const TObject* obj, std::string_view name) {
    const TPropInfo& p = Need(obj, name);
    if (p.Kind() != tkEnumeration) RaiseKind(p);
    return GetEnumName(*p.PropType, std::get<std::int64_t>(p.Get(*obj)));
}

void SetEnumProp(TObject* obj, std::string_view name, std::string_view value) {
    const TPropInfo& p = Need(obj, name);
    if (p.Kind() != tkEnumeration) RaiseKind(p);
    // A case-insensitive name match after trimming; unlike SetPropText, a number is not accepted
    // here.
    int v = GetEnumValue(*p.PropType, plat::Trim(value));
    if (v < 0) throw EPropertyError("Invalid property value: '" + std::string(value) + "' for " + p.Name);
    Store(obj, p, std::int64_t{v});
}

std::string GetSetProp(const TObject* obj, std::string_view name, bool brackets) {
    const TPropInfo& p = Need(obj, name);
    if (p.Kind() != tkSet) RaiseKind(p);
    // Only the low 32 bits hold set members.
    return SetToString(*p.PropType, static_cast<std::uint32_t>(std::get<std::int64_t>(p.Get(*obj))),
                       brackets);
}

void SetSetProp(TObject* obj, std::string_view name, std::string_view value) {
    const TPropInfo& p = Need(obj, name);
    if (p.Kind() != tkSet) RaiseKind(p);
    Store(obj, p, static_cast<std::int64_t>(StringToSet(*p.PropType, value)));
}

// ---- enumerations, sets, named integers ----

std::string GetEnumName(const TTypeInfo& type, std::int64_t value) {
    // A value outside the names comes back as its number, so 7 gives "7".
    if (value < 0 || value >= static_cast<std::int64_t>(type.EnumNames.size())) return plat::IntToStr(value);
    return type.EnumNames[static_cast<size_t>(value)];
}

// The first case-insensitive match wins; no match gives -1.
int GetEnumValue(const TTypeInfo& type, std::string_view name) {
    for (size_t i = 0; i < type.EnumNames.size(); ++i)
        if (plat::SameText(type.EnumNames[i], name)) return static_cast<int>(i);
    return -1;
}

// Walks the bits from low to high. For example, bits 0 and 2 with elements A, B, C give "A,C", or
// "[A,C]" with brackets.
std::string SetToString(const TTypeInfo& setType, std::uint32_t bits, bool brackets) {
    std::string text;
    const TTypeInfo& element = *setType.CompType;
    for (unsigned i = 0; i < 32; ++i) {
        if (!(bits & (std::uint32_t{1} << i))) continue;
        if (!text.empty()) text += ',';
        text += GetEnumName(element, i);
    }
    return brackets ? "[" + text + "]" : text;
}

// Brackets are optional but must come as a pair, and empty text gives 0. An empty item followed by
// a comma raises, but an empty last item does not: "A," gives the bit of A, while "A,,B" raises.
std::uint32_t StringToSet(const TTypeInfo& setType, std::string_view text) {
    std::string body = plat::Trim(text);
    if (!body.empty() && body.front() == '[') {
        if (body.back() != ']') throw EPropertyError("Invalid set text: '" + std::string(text) + "'");
        body = body.substr(1, body.size() - 2);
    }
    std::uint32_t bits = 0;
    size_t start = 0;
    while (start <= body.size()) {
        size_t comma = body.find(',', start);
        std::string item = plat::Trim(std::string_view(body).substr(start, comma - start));
        if (!item.empty()) {
            int v = GetEnumValue(*setType.CompType, item);
            // Unknown names and elements past bit 31 are rejected.
            if (v < 0 || v >= 32)
                throw EPropertyError("Invalid set element: '" + item + "' in " + setType.Name);
            bits |= std::uint32_t{1} << v;
        } else if (comma != std::string::npos) {
            throw EPropertyError("Invalid set text: '" + std::string(text) + "'");
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return bits;
}

// Case-insensitive; the first entry with that name wins.
bool IdentToInt(const TIdentMap& map, std::string_view ident, std::int32_t& value) {
    for (const auto& e : map)
        if (plat::SameText(e.Name, ident)) {
            value = e.Value;
            return true;
        }
    return false;
}

// The first entry with that value gives the name.
bool IntToIdent(const TIdentMap& map, std::int32_t value, std::string& ident) {
    for (const auto& e : map)
        if (e.Value == value) {
            ident = e.Name;
            return true;
        }
    return false;
}

// ---- variants and text ----

namespace {
// Enums try a name, then a number, which CheckRange at the caller limits. Char uses the untrimmed
// text, so a single space stays a space. Anything else, or a longer Char text, tries the ident map
// and then an integer, so "65" for a Char gives 65.
std::int64_t OrdinalFromText(const TPropInfo& p, std::string_view raw) {
    std::string text = plat::Trim(raw);
    const TTypeInfo& t = *p.PropType;
    switch (t.Kind) {
        case tkEnumeration: {
            int v = GetEnumValue(t, text);
            if (v >= 0) return v;
            std::int64_t n;
            if (plat::TryStrToInt64(text, n)) return n;
            throw EPropertyError("Invalid property value: '" + text + "' for " + p.Name);
        }
        case tkSet:
            return StringToSet(t, text);
        case tkChar:
            if (raw.size() == 1) return static_cast<unsigned char>(raw[0]);
            break;
        default:
            break;
    }
    std::int32_t named;
    if (t.Idents && IdentToInt(*t.Idents, text, named)) return named;
    std::int64_t n;
    if (plat::TryStrToInt64(text, n)) return n;
    throw EPropertyError("Invalid property value: '" + text + "' for " + p.Name);
}

// Booleans become 1 or 0, and a failing AsInt64 is raised again as EPropertyError naming the
// property.
std::int64_t OrdinalFromVariant(const TPropInfo& p, const plat::Variant& v) {
    if (v.IsString()) return OrdinalFromText(p, v.AsString());
    if (v.IsBoolean()) return v.AsBoolean() ? 1 : 0;
    try {
        return v.AsInt64();
    } catch (const plat::Exception& e) {
        throw EPropertyError("Invalid property value for " + p.Name + ": " + e.Message());
    }
}

// A float also accepts text, parsed after trimming; a Null Variant stored into a WideString
// becomes empty.
void SetFromVariant(TObject* obj, const TPropInfo& p, const plat::Variant& v) {
    switch (p.Kind()) {
        case tkInteger:
        case tkChar:
        case tkEnumeration:
        case tkSet:
        case tkInt64:
            return Store(obj, p, CheckRange(p, OrdinalFromVariant(p, v)));
        case tkFloat:
            if (v.IsString()) {
                double d;
                if (!plat::TryStrToFloat(plat::Trim(v.AsString()), d))
                    throw EPropertyError("Invalid property value: '" + v.AsString() + "' for " + p.Name);
                return Store(obj, p, d);
            }
            return Store(obj, p, v.AsDouble());
        case tkString:
            return Store(obj, p, plat::VarToStr(v));
        case tkWString:
            return Store(obj, p, v.IsNull() ? std::u16string() : v.AsWideString());
        case tkVariant:
            return Store(obj, p, v);
        default:
            RaiseKind(p);
    }
}
}  // namespace

// A bool enum, recognised by the address of bool's record, becomes a Boolean Variant.
// preferStrings turns other enums and sets into names. Integer values are narrowed to int.
plat::Variant GetPropValue(TObject* obj, std::string_view path, bool preferStrings) {
    TPropTarget t = ResolvePropPath(obj, path);
    const TPropInfo& p = *t.Prop;
    TPropValue v = p.Get(*t.Object);
    switch (p.Kind()) {
        case tkInteger:
            return plat::Variant(static_cast<int>(std::get<std::int64_t>(v)));
        case tkInt64:
            return plat::Variant(static_cast<long long>(std::get<std::int64_t>(v)));
        case tkChar:
            return plat::Variant(std::string(1, static_cast<char>(std::get<std::int64_t>(v))));
        case tkEnumeration:
            if (p.PropType == &TypeInfoOf<bool>::Get()) return plat::Variant(std::get<std::int64_t>(v) != 0);
            if (preferStrings) return plat::Variant(GetEnumName(*p.PropType, std::get<std::int64_t>(v)));
            return plat::Variant(static_cast<int>(std::get<std::int64_t>(v)));
        case tkSet:
            if (preferStrings)
                return plat::Variant(
                    SetToString(*p.PropType, static_cast<std::uint32_t>(std::get<std::int64_t>(v)), false));
            return plat::Variant(static_cast<int>(std::get<std::int64_t>(v)));
        case tkFloat:
            return plat::Variant(std::get<double>(v));
        case tkString:
            return plat::Variant(std::get<std::string>(v));
        case tkWString:
            return plat::Variant(std::get<std::u16string>(v));
        case tkVariant:
            return std::get<plat::Variant>(v);
        default:
            RaiseKind(p);
    }
}

// All conversion and checks happen in SetFromVariant for the resolved property.
void SetPropValue(TObject* obj, std::string_view path, const plat::Variant& value) {
    TPropTarget t = ResolvePropPath(obj, path);
    SetFromVariant(t.Object, *t.Prop, value);
}

// Integer and Int64 values show their ident name when the map has one, else the number.
std::string GetPropText(TObject* obj, std::string_view path) {
    TPropTarget t = ResolvePropPath(obj, path);
    const TPropInfo& p = *t.Prop;
    TPropValue v = p.Get(*t.Object);
    switch (p.Kind()) {
        case tkInteger:
        case tkInt64: {
            std::int64_t n = std::get<std::int64_t>(v);
            std::string ident;
            if (p.PropType->Idents && IntToIdent(*p.PropType->Idents, static_cast<std::int32_t>(n), ident))
                return ident;
            return plat::IntToStr(n);
        }
        case tkChar:
            return std::string(1, static_cast<char>(std::get<std::int64_t>(v)));
        case tkEnumeration:
            return GetEnumName(*p.PropType, std::get<std::int64_t>(v));
        case tkSet:
            return SetToString(*p.PropType, static_cast<std::uint32_t>(std::get<std::int64_t>(v)));
        case tkFloat:
            return plat::FloatToStr(std::get<double>(v));
        case tkString:
            return std::get<std::string>(v);
        case tkWString:
            return plat::WideToMultiByte(plat::CP_ACP, std::get<std::u16string>(v));
        case tkVariant:
            return plat::VarToStr(std::get<plat::Variant>(v));
        case tkMethod:
            return MethodName(std::get<TMethod>(v));
        default:
            RaiseKind(p);
    }
}

// Ordinals parse the text directly, a Variant property stores the text as a string, and the other
// kinds convert it as a string Variant.
void SetPropText(TObject* obj, std::string_view path, std::string_view text) {
    TPropTarget t = ResolvePropPath(obj, path);
    const TPropInfo& p = *t.Prop;
    switch (p.Kind()) {
        case tkInteger:
        case tkChar:
        case tkEnumeration:
        case tkSet:
        case tkInt64:
            return Store(t.Object, p, CheckRange(p, OrdinalFromText(p, text)));
        case tkVariant:
            return Store(t.Object, p, plat::Variant(std::string(text)));
        default:
            return SetFromVariant(t.Object, p, plat::Variant(std::string(text)));
    }
}

// ---- published methods ----

const TMethodInfo* FindPublishedMethod(const TObject* obj, std::string_view name) {
    return obj ? obj->ClassType()->FindMethod(name) : nullptr;
}

// A method without code gives an empty name.
std::string MethodName(const TMethod& method) {
    return method.Code ? method.Code->Name : std::string();
}

}  // namespace ui
