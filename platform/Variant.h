// Variant: the platform's self-describing value. Unassigned and Null are different; integers of
// several widths, 16-bit Booleans (0 and all bits set), floating-point numbers, currency, date-times
// (days since 1899-12-30), code-page text (AnsiString bytes), wide text (UTF-16), dispatch objects and
// arrays of one or more dimensions with any bounds whose elements may be arrays themselves.
//
// Variants have value semantics: copying a variant copies its array (the copy is shared until one
// side is changed). Conversions between kinds follow the platform's rules; a failed conversion raises
// EVariantTypeCastError.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/Exceptions.h"

namespace plat {

// Variant type codes, as the platform numbers them.
enum VarType : std::uint16_t {
    varEmpty = 0x0000,
    varNull = 0x0001,
    varSmallint = 0x0002,
    varInteger = 0x0003,
    varSingle = 0x0004,
    varDouble = 0x0005,
    varCurrency = 0x0006,
    varDate = 0x0007,
    varOleStr = 0x0008,
    varDispatch = 0x0009,
    varError = 0x000A,
    varBoolean = 0x000B,
    varVariant = 0x000C,
    varUnknown = 0x000D,
    varShortInt = 0x0010,
    varByte = 0x0011,
    varWord = 0x0012,
    varLongWord = 0x0013,
    varInt64 = 0x0014,
    varString = 0x0100,
    varTypeMask = 0x0FFF,
    varArray = 0x2000,
    varByRef = 0x4000,
};

// A date-time: days since 1899-12-30, the fraction being the time of day.
struct TDateTime {
    double Value = 0.0;
    constexpr TDateTime() = default;
    constexpr explicit TDateTime(double value) : Value(value) {}
    friend constexpr bool operator==(TDateTime a, TDateTime b) { return a.Value == b.Value; }
    friend constexpr auto operator<=>(TDateTime a, TDateTime b) { return a.Value <=> b.Value; }
};

// Currency: a fixed-point number with four decimals, stored as the value times 10000.
struct Currency {
    std::int64_t Scaled = 0;
    static Currency FromDouble(double value);
    double ToDouble() const { return static_cast<double>(Scaled) / 10000.0; }
    friend bool operator==(Currency a, Currency b) { return a.Scaled == b.Scaled; }
};

// The 16-bit Boolean of automation: 0 is false, all bits set is true.
using WordBool = std::int16_t;
inline constexpr WordBool kVariantTrue = -1;
inline constexpr WordBool kVariantFalse = 0;

class IDispatch;
using DispatchPtr = std::shared_ptr<IDispatch>;
class VariantArray;
class Variant;

// A variant array's bounds in one dimension: Low..High (High = Low - 1 for an empty dimension).
struct ArrayBound {
    int Low = 0;
    int High = -1;
    // Negative when High is below Low - 1; counted wide, so that no bounds wrap.
    std::int64_t Count() const { return std::int64_t{High} - Low + 1; }
};

class Variant {
  public:
    Variant() noexcept = default;  // Unassigned
    Variant(const Variant&) = default;
    Variant(Variant&&) noexcept = default;
    Variant& operator=(const Variant&) = default;
    Variant& operator=(Variant&&) noexcept = default;
    ~Variant() = default;

    Variant(bool value) : type_(varBoolean), data_(std::int64_t{value ? -1 : 0}) {}
    Variant(char value) : type_(varString), data_(std::string(1, value)) {}
    Variant(int value) : type_(varInteger), data_(std::int64_t{value}) {}
    Variant(unsigned value) : type_(varLongWord), data_(std::int64_t{value}) {}
    Variant(long value) : type_(varInt64), data_(std::int64_t{value}) {}
    Variant(long long value) : type_(varInt64), data_(std::int64_t{value}) {}
    Variant(unsigned long value);
    Variant(unsigned long long value);
    Variant(float value) : type_(varSingle), data_(double{value}) {}
    Variant(double value) : type_(varDouble), data_(value) {}
    Variant(Currency value) : type_(varCurrency), data_(value.Scaled) {}
    Variant(TDateTime value) : type_(varDate), data_(value.Value) {}
    Variant(const char* value) : type_(varString), data_(std::string(value ? value : "")) {}
    Variant(std::string value) : type_(varString), data_(std::move(value)) {}
    Variant(std::string_view value) : type_(varString), data_(std::string(value)) {}
    Variant(const char16_t* value) : type_(varOleStr), data_(std::u16string(value ? value : u"")) {}
    Variant(std::u16string value) : type_(varOleStr), data_(std::move(value)) {}
    Variant(std::u16string_view value) : type_(varOleStr), data_(std::u16string(value)) {}
    Variant(DispatchPtr value);
    template <class T>
    requires(std::is_base_of_v<IDispatch, T> && !std::is_same_v<T, IDispatch>)
        Variant(std::shared_ptr<T> value)
        : Variant(DispatchPtr(std::move(value))) {}
    Variant(VariantArray array);
    Variant(std::nullptr_t) = delete;  // say Variant::Null() or Variant() instead

    // The special values.
    static Variant Null();
    static Variant Unassigned() { return Variant(); }
    // An error value (varError) with its code; the platform's "parameter not found" is 0x80020004.
    static Variant Error(std::int32_t code);
    // The code of an error value (varError); raises EVariantTypeCastError for other kinds.
    std::int32_t ErrorCode() const;
    // A value of an exact integer kind (varSmallint, varShortInt, varByte, varWord, ...).
    static Variant OfInteger(VarType type, std::int64_t value);
    // A 16-bit Boolean taken from its raw bits: 0 false, anything else true.
    static Variant FromWordBool(WordBool value) { return Variant(value != 0); }

    // The full type code (varArray | element type for arrays).
    VarType Type() const noexcept;
    bool IsEmpty() const noexcept { return type_ == varEmpty; }
    bool IsNull() const noexcept { return type_ == varNull; }
    bool IsEmptyOrNull() const noexcept { return type_ == varEmpty || type_ == varNull; }
    bool IsArray() const noexcept { return type_ == varArray; }
    bool IsDispatch() const noexcept { return type_ == varDispatch; }
    bool IsString() const noexcept { return type_ == varString || type_ == varOleStr; }
    bool IsOrdinal() const noexcept;
    bool IsFloat() const noexcept { return type_ == varSingle || type_ == varDouble || type_ == varCurrency; }
    bool IsNumeric() const noexcept { return IsOrdinal() || IsFloat(); }
    bool IsBoolean() const noexcept { return type_ == varBoolean; }
    bool IsDate() const noexcept { return type_ == varDate; }

    // Conversions by the platform's rules; a value that cannot be converted raises
    // EVariantTypeCastError, one out of range EVariantOverflowError.
    std::int32_t AsInteger() const;
    std::int64_t AsInt64() const;
    double AsDouble() const;
    Currency AsCurrency() const;
    bool AsBoolean() const;
    WordBool AsWordBool() const { return AsBoolean() ? kVariantTrue : kVariantFalse; }
    TDateTime AsDateTime() const;
    // Code-page text (in the machine's ANSI code page when the variant holds wide text).
    std::string AsString() const;
    // Wide text (read from the machine's ANSI code page when the variant holds code-page text).
    std::u16string AsWideString() const;
    // The dispatch object; raises when the variant holds none.
    DispatchPtr AsDispatch() const;

    // Converts to the given type code (the platform's VarAsType).
    Variant AsType(VarType type) const;

    // The stored text of a string variant without conversion (empty for other kinds).
    const std::string& StringRef() const;
    const std::u16string& WideStringRef() const;

    // Arrays. Indexing a variant that is no array raises EVariantNotAnArrayError; an index out of
    // the bounds raises EVariantBadIndexError.
    const VariantArray& Array() const;
    VariantArray& Array();  // unshares the array first
    Variant& operator[](int index);
    const Variant& operator[](int index) const;
    Variant& operator()(int index1, int index2);
    const Variant& operator()(int index1, int index2) const;

    // Late-bound automation on a variant that holds a dispatch object. Arguments travel in the
    // list (first argument first); the callee may change them (by-reference arguments).
    Variant Invoke(std::string_view name, std::vector<Variant>& args) const;
    template <class... A>
    Variant Call(std::string_view name, A&&... args) const {
        std::vector<Variant> list{Variant(std::forward<A>(args))...};
        return Invoke(name, list);
    }
    Variant Get(std::string_view name) const;
    Variant Get(std::string_view name, std::vector<Variant>& args) const;
    void Set(std::string_view name, const Variant& value) const;

    // Equality by the platform's rules for comparing variants (numbers by value, text by bytes,
    // Null equal only to Null, Unassigned equal to Unassigned). Arrays compare unequal.
    friend bool operator==(const Variant& a, const Variant& b);

    void Swap(Variant& other) noexcept {
        std::swap(type_, other.type_);
        data_.swap(other.data_);
    }

  private:
    friend class VariantArray;
    using Payload = std::variant<std::monostate, std::int64_t, double, std::string, std::u16string,
                                 DispatchPtr, std::shared_ptr<VariantArray>>;

    Variant(VarType type, Payload data) : type_(type), data_(std::move(data)) {}
    std::int64_t IntValue() const { return std::get<std::int64_t>(data_); }
    double FloatValue() const { return std::get<double>(data_); }
    double NumberValue() const;  // any numeric kind, Boolean, Unassigned or date as a double
    [[noreturn]] void CastError(VarType to) const;

    VarType type_ = varEmpty;
    Payload data_;
};

// A variant array: one or more dimensions, each with its own bounds, elements stored with the first
// index varying fastest (so growing the last dimension keeps every element where it was).
class VariantArray {
  public:
    VariantArray() = default;
    // Raises EVariantArrayCreateError for no dimension, a high bound below the low bound minus one,
    // a low bound that is the smallest integer (its empty form would not be an integer) and more
    // elements than an integer counts.
    VariantArray(std::vector<ArrayBound> bounds, VarType elementType = varVariant);

    VarType ElementType() const noexcept { return elementType_; }
    int DimCount() const noexcept { return static_cast<int>(bounds_.size()); }
    // Bounds of dimension 1..DimCount; an invalid dimension raises EVariantInvalidArgError.
    int LowBound(int dim) const;
    int HighBound(int dim) const;
    const std::vector<ArrayBound>& Bounds() const noexcept { return bounds_; }
    int ElementCount() const noexcept { return static_cast<int>(data_.size()); }

    Variant& At(std::span<const int> indices);
    const Variant& At(std::span<const int> indices) const;
    Variant& At(int index) { return At(std::span<const int>(&index, 1)); }
    const Variant& At(int index) const { return At(std::span<const int>(&index, 1)); }
    Variant& At(int index1, int index2) {
        const int idx[2] = {index1, index2};
        return At(std::span<const int>(idx, 2));
    }
    const Variant& At(int index1, int index2) const {
        const int idx[2] = {index1, index2};
        return At(std::span<const int>(idx, 2));
    }
    // Stores a value, converting it to the element type of a typed array.
    void Put(std::span<const int> indices, const Variant& value);

    // Changes the high bound of the last dimension, keeping the elements that remain. Bounds the
    // constructor refuses raise EVariantArrayCreateError and leave the array as it was.
    void Redim(int highBound);

    // The elements in storage order.
    std::vector<Variant>& Elements() noexcept { return data_; }
    const std::vector<Variant>& Elements() const noexcept { return data_; }

  private:
    size_t Offset(std::span<const int> indices) const;

    VarType elementType_ = varVariant;
    std::vector<ArrayBound> bounds_;
    std::vector<Variant> data_;
};

// The platform's variant functions.
Variant VarArrayCreate(std::initializer_list<int> bounds, VarType elementType = varVariant);  // lo, hi pairs
Variant VarArrayCreate(const std::vector<ArrayBound>& bounds, VarType elementType = varVariant);
Variant VarArrayOf(std::vector<Variant> values);  // zero-based, one dimension
int VarArrayDimCount(const Variant& v);           // 0 for a variant that is no array
int VarArrayLowBound(const Variant& v, int dim);
int VarArrayHighBound(const Variant& v, int dim);
void VarArrayRedim(Variant& v, int highBound);
bool VarIsArray(const Variant& v);
bool VarIsEmpty(const Variant& v);
bool VarIsNull(const Variant& v);
bool VarIsClear(const Variant& v);  // Unassigned, or a dispatch variant holding no object
bool VarIsStr(const Variant& v);
bool VarIsNumeric(const Variant& v);
VarType VarTypeOf(const Variant& v);
Variant VarAsType(const Variant& v, VarType type);
// Text of a variant: Null gives the empty text; otherwise AsString.
std::string VarToStr(const Variant& v);
std::string VarToStrDef(const Variant& v, const std::string& def);
std::u16string VarToWideStr(const Variant& v);
// The name of a type code ("Integer", "String", "Array Variant", ...).
std::string VarTypeAsText(VarType type);

enum class VariantRelationship { Equal, LessThan, GreaterThan, NotEqual };
// Compares two variants by the platform's rules; Null and arrays give NotEqual unless both Null.
VariantRelationship VarCompareValue(const Variant& a, const Variant& b);

}  // namespace plat
