// Variant construction, arrays, comparison and late-bound calls.
#include "platform/Variant.h"

#include <limits>

#include "platform/Dispatch.h"
#include "platform/SysUtils.h"

namespace plat {

namespace {

// Raised for an index outside the bounds or a wrong number of indices.
[[noreturn]] void BadIndex() {
    throw EVariantBadIndexError("Variant or safe array index out of bounds");
}

[[noreturn]] void CreateError() {
    throw EVariantArrayCreateError("Error creating variant or safe array");
}

// The most elements an array holds: its element count is an Integer.
constexpr std::int64_t kMaxElements = std::numeric_limits<int>::max();

// The number of elements of an array with these bounds. Bounds from outside (the wire, a caller's
// arithmetic) are refused rather than wrapped: the low bound leaves room for the empty form
// High = Low - 1, and neither a dimension nor the whole array counts more than an Integer.
size_t ElementsOf(std::span<const ArrayBound> bounds) {
    // An array needs at least one dimension.
    if (bounds.empty()) CreateError();
    std::int64_t count = 1;
    for (const ArrayBound& b : bounds) {
        const std::int64_t n = b.Count();
        // n < 0 refuses a High below Low - 1; refusing the Integer minimum as Low keeps Low - 1
        // representable for the empty form.
        if (b.Low == std::numeric_limits<int>::min() || n < 0 || n > kMaxElements) CreateError();
        // Checked before multiplying so the product cannot pass the limit: two dimensions of 50000
        // (2.5 billion elements) fail since 50000 > kMaxElements / 50000; an empty dimension makes
        // the total 0.
        if (n != 0 && count > kMaxElements / n) CreateError();
        count *= n;
    }
    return static_cast<size_t>(count);
}

// StringRef and WideStringRef return references, so their empty results need objects that outlive
// the call.
const std::string kEmptyString;
const std::u16string kEmptyWide;

}  // namespace

// ---- construction ----

Variant::Variant(unsigned long value) : Variant(static_cast<unsigned long long>(value)) {}

Variant::Variant(unsigned long long value) {
    // Values above the int64 range become double and may round: 2^64 - 1 becomes 2^64.
    if (value <= static_cast<unsigned long long>(std::numeric_limits<std::int64_t>::max())) {
        type_ = varInt64;
        data_ = static_cast<std::int64_t>(value);
    } else {
        type_ = varDouble;
        data_ = static_cast<double>(value);
    }
}

Variant::Variant(DispatchPtr value) : type_(varDispatch), data_(std::move(value)) {}

Variant::Variant(VariantArray array)
    : type_(varArray), data_(std::make_shared<VariantArray>(std::move(array))) {}

Variant Variant::Null() {
    return Variant(varNull, std::monostate{});
}

Variant Variant::Error(std::int32_t code) {
    return Variant(varError, std::int64_t{code});
}

std::int32_t Variant::ErrorCode() const {
    if (type_ != varError) CastError(varError);
    return static_cast<std::int32_t>(IntValue());
}

// The value is cut to the type's width first, so 300 as varByte gives 44 and 40000 as varSmallint
// gives -25536; varBoolean keeps only whether it is nonzero, and any other type throws.
Variant Variant::OfInteger(VarType type, std::int64_t value) {
    switch (type) {
        case varSmallint:
            return Variant(type, std::int64_t{static_cast<std::int16_t>(value)});
        case varShortInt:
            return Variant(type, std::int64_t{static_cast<std::int8_t>(value)});
        case varByte:
            return Variant(type, std::int64_t{static_cast<std::uint8_t>(value)});
        case varWord:
            return Variant(type, std::int64_t{static_cast<std::uint16_t>(value)});
        case varLongWord:
            return Variant(type, std::int64_t{static_cast<std::uint32_t>(value)});
        case varInteger:
            return Variant(type, std::int64_t{static_cast<std::int32_t>(value)});
        case varInt64:
            return Variant(type, value);
        case varBoolean:
            return Variant(value != 0);
        default:
            throw EVariantInvalidArgError("Invalid argument");
    }
}

// ---- kinds ----

VarType Variant::Type() const noexcept {
    // An array's type combines varArray with its element type; a null array pointer reports
    // varVariant elements.
    if (type_ == varArray) {
        const auto& arr = std::get<std::shared_ptr<VariantArray>>(data_);
        return static_cast<VarType>(varArray | (arr ? arr->ElementType() : varVariant));
    }
    return type_;
}

bool Variant::IsOrdinal() const noexcept {
    switch (type_) {
        case varSmallint:
        case varInteger:
        case varShortInt:
        case varByte:
        case varWord:
        case varLongWord:
        case varInt64:
        case varBoolean:
            return true;
        default:
            return false;
    }
}

const std::string& Variant::StringRef() const {
    if (type_ == varString) return std::get<std::string>(data_);
    return kEmptyString;
}

const std::u16string& Variant::WideStringRef() const {
    if (type_ == varOleStr) return std::get<std::u16string>(data_);
    return kEmptyWide;
}

// ---- arrays ----

const VariantArray& Variant::Array() const {
    if (type_ != varArray) throw EVariantNotAnArrayError("Variant is not an array");
    return *std::get<std::shared_ptr<VariantArray>>(data_);
}

VariantArray& Variant::Array() {
    if (type_ != varArray) throw EVariantNotAnArrayError("Variant is not an array");
    auto& arr = std::get<std::shared_ptr<VariantArray>>(data_);
    // Copies of a Variant share one array; this accessor copies it when shared so a change through
    // one copy is not seen by the others. The non-const operator[] and operator() go through here,
    // so even a read through a non-const Variant can copy.
    if (arr.use_count() > 1) arr = std::make_shared<VariantArray>(*arr);  // copy on first change
    return *arr;
}

Variant& Variant::operator[](int index) {
    return Array().At(index);
}
const Variant& Variant::operator[](int index) const {
    return Array().At(index);
}
Variant& Variant::operator()(int index1, int index2) {
    return Array().At(index1, index2);
}
const Variant& Variant::operator()(int index1, int index2) const {
    return Array().At(index1, index2);
}

VariantArray::VariantArray(std::vector<ArrayBound> bounds, VarType elementType)
    : elementType_(elementType), bounds_(std::move(bounds)) {
    // ElementsOf throws before any storage is made.
    const size_t count = ElementsOf(bounds_);
    Variant init;
    // Typed arrays start with every element holding the element type's conversion of an empty
    // Variant; varVariant arrays start with empty Variants.
    if (elementType_ != varVariant) init = Variant().AsType(elementType_);
    data_.assign(count, init);
}

int VariantArray::LowBound(int dim) const {
    if (dim < 1 || dim > DimCount()) throw EVariantInvalidArgError("Invalid argument");
    return bounds_[static_cast<size_t>(dim - 1)].Low;
}

int VariantArray::HighBound(int dim) const {
    if (dim < 1 || dim > DimCount()) throw EVariantInvalidArgError("Invalid argument");
    return bounds_[static_cast<size_t>(dim - 1)].High;
}

// The first dimension varies fastest: with bounds 1..3 and 0..1, indices (2, 1) give (2 - 1) * 1 +
// (1 - 0) * 3 = 4. The subtraction is done in 64 bits so a large negative Low cannot overflow int.
size_t VariantArray::Offset(std::span<const int> indices) const {
    if (indices.size() != bounds_.size()) BadIndex();
    size_t offset = 0;
    size_t stride = 1;
    for (size_t d = 0; d < bounds_.size(); ++d) {
        const auto& b = bounds_[d];
        if (indices[d] < b.Low || indices[d] > b.High) BadIndex();
        offset += static_cast<size_t>(std::int64_t{indices[d]} - b.Low) * stride;
        stride *= static_cast<size_t>(b.Count());
    }
    return offset;
}

Variant& VariantArray::At(std::span<const int> indices) {
    return data_[Offset(indices)];
}
const Variant& VariantArray::At(std::span<const int> indices) const {
    return data_[Offset(indices)];
}

void VariantArray::Put(std::span<const int> indices, const Variant& value) {
    Variant& slot = At(indices);
    // A typed array stores the value converted to its element type; a varVariant array keeps it as
    // given.
    slot = elementType_ == varVariant ? value : value.AsType(elementType_);
}

// Only the last dimension's high bound changes; the other dimensions keep theirs.
void VariantArray::Redim(int highBound) {
    std::vector<ArrayBound> resized = bounds_;
    if (resized.empty()) CreateError();
    resized.back().High = highBound;
    // A refused bound throws here, before data_ and bounds_ are touched, so the array stays as it
    // was.
    const size_t count = ElementsOf(resized);
    Variant init;
    if (elementType_ != varVariant) init = Variant().AsType(elementType_);
    // The last dimension varies slowest, so its slices sit one after another.
    data_.resize(count, init);
    bounds_ = std::move(resized);
}

// ---- the variant functions ----

Variant VarArrayCreate(std::initializer_list<int> bounds, VarType elementType) {
    // Bounds come as low, high pairs: {0, 9, 1, 3} makes the dimensions 0..9 and 1..3.
    if (bounds.size() == 0 || bounds.size() % 2 != 0) {
        throw EVariantArrayCreateError("Error creating variant or safe array");
    }
    std::vector<ArrayBound> b;
    for (auto it = bounds.begin(); it != bounds.end(); it += 2)
        b.push_back({*it, *(it + 1)});
    return VarArrayCreate(b, elementType);
}

Variant VarArrayCreate(const std::vector<ArrayBound>& bounds, VarType elementType) {
    return Variant(VariantArray(bounds, elementType));
}

Variant VarArrayOf(std::vector<Variant> values) {
    // Checked before the cast so the high bound fits an int; an empty vector gives bounds 0..-1,
    // the empty form.
    if (values.size() > static_cast<size_t>(kMaxElements)) CreateError();
    VariantArray arr({ArrayBound{0, static_cast<int>(values.size()) - 1}});
    arr.Elements() = std::move(values);
    return Variant(std::move(arr));
}

int VarArrayDimCount(const Variant& v) {
    // A non-array gives 0, while the bound functions below throw EVariantNotAnArrayError through
    // Array().
    return v.IsArray() ? v.Array().DimCount() : 0;
}
int VarArrayLowBound(const Variant& v, int dim) {
    return v.Array().LowBound(dim);
}
int VarArrayHighBound(const Variant& v, int dim) {
    return v.Array().HighBound(dim);
}
void VarArrayRedim(Variant& v, int highBound) {
    v.Array().Redim(highBound);
}
bool VarIsArray(const Variant& v) {
    return v.IsArray();
}
bool VarIsEmpty(const Variant& v) {
    return v.IsEmpty();
}
bool VarIsNull(const Variant& v) {
    return v.IsNull();
}
bool VarIsClear(const Variant& v) {
    // A Dispatch variant holding no object counts as clear as well.
    return v.IsEmpty() || (v.IsDispatch() && !v.AsDispatch());
}
bool VarIsStr(const Variant& v) {
    return v.IsString();
}
bool VarIsNumeric(const Variant& v) {
    return v.IsNumeric();
}
VarType VarTypeOf(const Variant& v) {
    return v.Type();
}
Variant VarAsType(const Variant& v, VarType type) {
    return v.AsType(type);
}
std::string VarToStr(const Variant& v) {
    // Null gives the empty string; every other value goes through AsString.
    return v.IsNull() ? std::string() : v.AsString();
}
std::string VarToStrDef(const Variant& v, const std::string& def) {
    return v.IsNull() ? def : v.AsString();
}
std::u16string VarToWideStr(const Variant& v) {
    return v.IsNull() ? std::u16string() : v.AsWideString();
}

// ---- comparison ----

VariantRelationship VarCompareValue(const Variant& a, const Variant& b) {
    auto rel = [](auto x, auto y) {
        return x < y ? VariantRelationship::LessThan
                     : (y < x ? VariantRelationship::GreaterThan : VariantRelationship::Equal);
    };
    // Null equals only Null; against anything else the result is NotEqual, never an order.
    if (a.IsNull() || b.IsNull()) {
        return a.IsNull() && b.IsNull() ? VariantRelationship::Equal : VariantRelationship::NotEqual;
    }
    // Arrays and objects are never ordered; two objects are Equal only when they hold the same
    // pointer.
    if (a.IsArray() || b.IsArray() || a.IsDispatch() || b.IsDispatch()) {
        if (a.IsDispatch() && b.IsDispatch() && a.AsDispatch() == b.AsDispatch())
            return VariantRelationship::Equal;
        return VariantRelationship::NotEqual;
    }
    if (a.IsEmpty() && b.IsEmpty()) return VariantRelationship::Equal;
    // Empty beside a string is treated as text, so the pair is compared as strings.
    const bool aText = a.IsString() || (a.IsEmpty() && b.IsString());
    const bool bText = b.IsString() || (b.IsEmpty() && a.IsString());
    if (aText && bText) {
        // When either side is a wide string both compare as UTF-16 code units; otherwise by bytes
        // through CompareStr.
        if (a.Type() == varOleStr || b.Type() == varOleStr) {
            const std::u16string x = a.AsWideString(), y = b.AsWideString();
            const int c = x.compare(y);
            return rel(c, 0);
        }
        return rel(CompareStr(a.AsString(), b.AsString()), 0);
    }
    try {
        // Two ordinals compare as int64 so large values stay exact; any other pair goes through
        // double, and a conversion that throws EVariantError gives NotEqual.
        if (a.IsOrdinal() && b.IsOrdinal()) return rel(a.AsInt64(), b.AsInt64());
        return rel(a.AsDouble(), b.AsDouble());
    } catch (const EVariantError&) {
        return VariantRelationship::NotEqual;
    }
}

bool operator==(const Variant& a, const Variant& b) {
    // NotEqual and both orderings all make == false.
    return VarCompareValue(a, b) == VariantRelationship::Equal;
}

// ---- late binding ----

Variant Variant::Invoke(std::string_view name, std::vector<Variant>& args) const {
    // args goes to OleInvoke by reference, not as a copy.
    return OleInvoke(*this, name, DispatchKind::Method, args);
}

Variant Variant::Get(std::string_view name) const {
    // A named empty vector is needed because OleInvoke takes the arguments by non-const reference.
    std::vector<Variant> none;
    return OleInvoke(*this, name, DispatchKind::PropertyGet, none);
}

Variant Variant::Get(std::string_view name, std::vector<Variant>& args) const {
    return OleInvoke(*this, name, DispatchKind::PropertyGet, args);
}

void Variant::Set(std::string_view name, const Variant& value) const {
    // The new value travels as the only argument of the property put.
    std::vector<Variant> args{value};
    OleInvoke(*this, name, DispatchKind::PropertyPut, args);
}

}  // namespace plat
