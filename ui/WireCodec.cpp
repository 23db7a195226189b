// CBOR encoding and decoding of variants.
#include "ui/WireCodec.h"

#include <cbor.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/CodePage.h"

namespace ui::wire {

namespace {

// Cast through int32 so the constant is negative and the Writer sends it as a CBOR negative
// integer; Tagged accepts this signed form as well as the unsigned one.
constexpr std::int64_t kParamNotFound = static_cast<std::int32_t>(0x80020004);

// ---- writing ----

class Writer {
  public:
    // Appends to the caller's string, so several values can be written one after another into one
    // buffer.
    explicit Writer(std::string& out) : out_(out) {}

    // depth counts array levels from 0 at the top, using the same limit the Reader enforces, so
    // anything written here can also be read back. Anything that is not an array is chosen by its
    // variant type; a dispatch or any unlisted type raises EWireError before its head is written,
    // though elements already written stay in the output.
    void Value(const plat::Variant& v, int depth) {
        if (depth > kMaxNestingDepth) throw EWireError("Value nested too deeply to be sent");
        if (v.IsArray()) {
            Array(v.Array(), depth);
            return;
        }
        switch (v.Type()) {
            case plat::varEmpty:
                Put(cbor_encode_undef(buf_, sizeof buf_));
                return;
            case plat::varNull:
                Put(cbor_encode_null(buf_, sizeof buf_));
                return;
            case plat::varBoolean:
                Put(cbor_encode_bool(v.AsBoolean(), buf_, sizeof buf_));
                return;
            // Only Integer goes out untagged. The Reader turns an untagged integer back into
            // Integer when it fits in 32 bits and into Int64 otherwise, so every other integer
            // type carries its type number to come back as the same kind.
            case plat::varInteger:
                Int(v.AsInt64());
                return;
            case plat::varSmallint:
            case plat::varShortInt:
            case plat::varByte:
            case plat::varWord:
            case plat::varLongWord:
            case plat::varInt64:
                // Tag, then a two-element array [variant type, value]. For example, a Word holding
                // 7 becomes tag 27702, array(2), the Word type code, then 7.
                Put(cbor_encode_tag(kTagTypedInteger, buf_, sizeof buf_));
                Put(cbor_encode_array_start(2, buf_, sizeof buf_));
                Int(v.Type());
                Int(v.AsInt64());
                return;
            case plat::varSingle:
                Put(cbor_encode_single(static_cast<float>(v.AsDouble()), buf_, sizeof buf_));
                return;
            case plat::varDouble:
                Put(cbor_encode_double(v.AsDouble(), buf_, sizeof buf_));
                return;
            // The Scaled integer is sent unchanged, so no precision is lost to a float.
            case plat::varCurrency:
                Put(cbor_encode_tag(kTagCurrency, buf_, sizeof buf_));
                Int(v.AsCurrency().Scaled);
                return;
            case plat::varDate:
                Put(cbor_encode_tag(kTagDate, buf_, sizeof buf_));
                Put(cbor_encode_double(v.AsDateTime().Value, buf_, sizeof buf_));
                return;
            case plat::varError:
                // The platform's variants do not give their error code back; the only error value
                // the platform makes is "parameter not found" (an omitted optional argument).
                Put(cbor_encode_tag(kTagError, buf_, sizeof buf_));
                Int(kParamNotFound);
                return;
            case plat::varString:
                Bytes(v.StringRef());
                return;
            case plat::varOleStr:
                Wide(v.WideStringRef());
                return;
            case plat::varDispatch:
                throw EWireError("An automation object cannot be sent to the server");
            default:
                throw EWireError("A variant of type " + plat::VarTypeAsText(v.Type()) + " cannot be sent");
        }
    }

  private:
    // libcbor's cbor_encode_* functions return the number of bytes written into buf_, and 0 when
    // the item does not fit. CBOR heads take at most 9 bytes, so the 16-byte buffer holds any
    // single head.
    void Put(size_t n) {
        if (n == 0) throw EWireError("CBOR item could not be written");
        out_.append(reinterpret_cast<const char*>(buf_), n);
    }
    // Negative numbers use CBOR's stored form of -1 - value; computing -(value + 1) instead of
    // -value - 1 keeps INT64_MIN from overflowing. For example, -5 gives -(-4) = 4, and the reader
    // computes -1 - 4 = -5.
    void Int(std::int64_t value) {
        if (value >= 0)
            Put(cbor_encode_uint(static_cast<std::uint64_t>(value), buf_, sizeof buf_));
        else
            Put(cbor_encode_negint(static_cast<std::uint64_t>(-(value + 1)), buf_, sizeof buf_));
    }
    // Only the length head goes through buf_; the payload bytes are appended straight after it.
    void Bytes(std::string_view bytes) {
        Put(cbor_encode_bytestring_start(bytes.size(), buf_, sizeof buf_));
        out_.append(bytes);
    }
    // A high surrogate (D800-DBFF) must be followed directly by a low one (DC00-DFFF). A low
    // surrogate standing alone, or a high one at the end, makes the text invalid.
    static bool IsValidUtf16(std::u16string_view text) {
        for (size_t i = 0; i < text.size(); ++i) {
            const char16_t c = text[i];
            if (c >= 0xD800 && c <= 0xDBFF) {
                if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
                ++i;
            } else if (c >= 0xDC00 && c <= 0xDFFF) {
                return false;
            }
        }
        return true;
    }
    // Valid UTF-16 goes out as a UTF-8 text string. Text with lone surrogates cannot be written as
    // UTF-8, so its raw code units go out instead as a tagged byte string. For example, u"A"
    // becomes bytes 41 00.
    void Wide(std::u16string_view text) {
        if (IsValidUtf16(text)) {
            const std::string utf8 = plat::WideToUtf8(text);
            Put(cbor_encode_string_start(utf8.size(), buf_, sizeof buf_));
            out_.append(utf8);
            return;
        }
        std::string le;
        le.reserve(text.size() * 2);
        for (const char16_t c : text) {
            le.push_back(static_cast<char>(c & 0xFF));
            le.push_back(static_cast<char>(c >> 8));
        }
        Put(cbor_encode_tag(kTagUtf16, buf_, sizeof buf_));
        Bytes(le);
    }
    // The untagged form is used only for zero-based, one-dimensional Variant arrays, the form
    // PlainArray reads back. Any other shape writes its type and bounds first. For example, a 2x3
    // Integer array with bounds 1..2 and 1..3 becomes tag 27704, array(7), shape [type,1,2,1,3],
    // then six elements.
    void Array(const plat::VariantArray& array, int depth) {
        const auto& elements = array.Elements();
        const bool plain =
            array.DimCount() == 1 && array.LowBound(1) == 0 && array.ElementType() == plat::varVariant;
        if (plain) {
            Put(cbor_encode_array_start(elements.size(), buf_, sizeof buf_));
        } else {
            Put(cbor_encode_tag(kTagArray, buf_, sizeof buf_));
            Put(cbor_encode_array_start(elements.size() + 1, buf_, sizeof buf_));
            Put(cbor_encode_array_start(1 + 2 * static_cast<size_t>(array.DimCount()), buf_, sizeof buf_));
            Int(array.ElementType());
            for (const auto& bound : array.Bounds()) {
                Int(bound.Low);
                Int(bound.High);
            }
        }
        // Elements are written in the order Elements() holds them, and the Reader fills them in
        // that same order.
        for (const auto& element : elements)
            Value(element, depth + 1);
    }

    std::string& out_;
    unsigned char buf_[16] = {};
};

// ---- reading ----

[[noreturn]] void Malformed(const std::string& why) {
    throw EWireFormatError("Malformed message: " + why);
}

// One decoded item head, as libcbor's streaming decoder reports it.
struct Head {
    enum Kind { None, UInt, NegInt, Bytes, Text, Array, Tag, Float4, Float8, Null, Undefined, Bool, Other };
    Kind kind = None;
    std::uint64_t number = 0;  // integer value, array size or tag number
    // For strings, data points into the message buffer and is only valid while that buffer lives.
    const unsigned char* data = nullptr;
    size_t size = 0;
    double real = 0;
    bool boolean = false;
};

Head& H(void* context) {
    return *static_cast<Head*>(context);
}

// Built once, the first time it is used. The lambdas capture nothing, so they convert to the plain
// function pointers libcbor needs. Any item with no callback here leaves kind as None, and Next
// refuses it.
const cbor_callbacks& Callbacks() {
    static const cbor_callbacks callbacks = [] {
        cbor_callbacks c = cbor_empty_callbacks;
        c.uint8 = [](void* ctx, uint8_t v) { H(ctx) = {Head::UInt, v}; };
        c.uint16 = [](void* ctx, uint16_t v) { H(ctx) = {Head::UInt, v}; };
        c.uint32 = [](void* ctx, uint32_t v) { H(ctx) = {Head::UInt, v}; };
        c.uint64 = [](void* ctx, uint64_t v) { H(ctx) = {Head::UInt, v}; };
        c.negint8 = [](void* ctx, uint8_t v) { H(ctx) = {Head::NegInt, v}; };
        c.negint16 = [](void* ctx, uint16_t v) { H(ctx) = {Head::NegInt, v}; };
        c.negint32 = [](void* ctx, uint32_t v) { H(ctx) = {Head::NegInt, v}; };
        c.negint64 = [](void* ctx, uint64_t v) { H(ctx) = {Head::NegInt, v}; };
        c.byte_string = [](void* ctx, cbor_data d, size_t n) {
            H(ctx) = {};
            H(ctx).kind = Head::Bytes;
            H(ctx).data = d;
            H(ctx).size = n;
        };
        c.string = [](void* ctx, cbor_data d, size_t n) {
            H(ctx) = {};
            H(ctx).kind = Head::Text;
            H(ctx).data = d;
            H(ctx).size = n;
        };
        c.array_start = [](void* ctx, size_t n) { H(ctx) = {Head::Array, n}; };
        c.tag = [](void* ctx, uint64_t v) { H(ctx) = {Head::Tag, v}; };
        c.float4 = [](void* ctx, float v) {
            H(ctx) = {};
            H(ctx).kind = Head::Float4;
            H(ctx).real = v;
        };
        c.float8 = [](void* ctx, double v) {
            H(ctx) = {};
            H(ctx).kind = Head::Float8;
            H(ctx).real = v;
        };
        c.null = [](void* ctx) { H(ctx) = {Head::Null}; };
        c.undefined = [](void* ctx) { H(ctx) = {Head::Undefined}; };
        c.boolean = [](void* ctx, bool v) {
            H(ctx) = {};
            H(ctx).kind = Head::Bool;
            H(ctx).boolean = v;
        };
        // Everything the format does not use is refused.
        c.byte_string_start = [](void* ctx) { H(ctx) = {Head::Other}; };
        c.string_start = [](void* ctx) { H(ctx) = {Head::Other}; };
        c.indef_array_start = [](void* ctx) { H(ctx) = {Head::Other}; };
        c.map_start = [](void* ctx, size_t) { H(ctx) = {Head::Other}; };
        c.indef_map_start = [](void* ctx) { H(ctx) = {Head::Other}; };
        c.float2 = [](void* ctx, float) { H(ctx) = {Head::Other}; };
        c.indef_break = [](void* ctx) { H(ctx) = {Head::Other}; };
        return c;
    }();
    return callbacks;
}

// Reads from a view it does not own, so the bytes must stay alive while decoding. One Reader
// decodes one message, and the element budget is shared across all of its arrays.
class Reader {
  public:
    explicit Reader(std::string_view bytes)
        : p_(reinterpret_cast<const unsigned char*>(bytes.data())), end_(p_ + bytes.size()) {}

    // The top-level value must fill the buffer exactly; trailing bytes are refused, and the error
    // gives how many there are.
    plat::Variant Document() {
        plat::Variant v = Value(0);
        if (p_ != end_) Malformed(std::to_string(end_ - p_) + " bytes after the value");
        return v;
    }

  private:
    size_t Remaining() const { return static_cast<size_t>(end_ - p_); }

    // Checks the length or count an item head claims against the bytes left, before the library
    // reads it: every element takes at least one byte, a string its length.
    void CheckClaim() const {
        // A head byte holds the major type in its top three bits and the length information in its
        // low five. Types 2 (byte string), 3 (text) and 4 (array) claim a length or count.
        const unsigned major = p_[0] >> 5;
        const unsigned info = p_[0] & 0x1F;
        if (major != 2 && major != 3 && major != 4) return;
        if (info >= 28) return;  // reserved or indefinite: refused by the head check
        size_t headSize = 1;
        std::uint64_t claim = info;
        // Information values 24 to 27 mean 1, 2, 4 or 8 big-endian length bytes follow. For
        // example, 0x5A (major 2, info 26) gives a 5-byte head. Since Next has checked that p_ <
        // end_, subtracting headSize below cannot wrap.
        if (info >= 24) {
            headSize = 1 + (size_t{1} << (info - 24));
            if (Remaining() < headSize) Malformed("truncated item");
            claim = 0;
            for (size_t i = 1; i < headSize; ++i)
                claim = (claim << 8) | p_[i];
        }
        // An array of n elements needs at least n more bytes, so a huge count is refused here,
        // before PlainArray or ShapedArray allocates anything for it.
        if (claim > Remaining() - headSize) Malformed("item claims more bytes than the message holds");
    }

    // Only the head is consumed. For a string this includes its bytes; for an array or a tag, the
    // contents are read by later calls.
    Head Next() {
        if (p_ >= end_) Malformed("truncated value");
        CheckClaim();
        Head head;
        const cbor_decoder_result r = cbor_stream_decode(p_, Remaining(), &Callbacks(), &head);
        if (r.status == CBOR_DECODER_NEDATA) Malformed("truncated value");
        if (r.status != CBOR_DECODER_FINISHED || r.read == 0 || r.read > Remaining())
            Malformed("invalid CBOR item");
        if (head.kind == Head::None || head.kind == Head::Other) Malformed("unsupported CBOR item");
        p_ += r.read;
        return head;
    }

    // CBOR integers carry 64 bits of magnitude, but only values that fit in int64 are accepted.
    // For example, a NegInt with number INT64_MAX gives INT64_MIN.
    static std::int64_t Signed(const Head& h) {
        if (h.kind == Head::UInt) {
            if (h.number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                Malformed("integer out of range");
            return static_cast<std::int64_t>(h.number);
        }
        if (h.kind == Head::NegInt) {
            if (h.number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                Malformed("integer out of range");
            return -1 - static_cast<std::int64_t>(h.number);
        }
        Malformed("integer expected");
    }

    std::int64_t Integer() { return Signed(Next()); }

    // Every element of every array counts against one budget per message, before it is allocated.
    void Spend(std::uint64_t count) {
        if (count > budget_) Malformed("more than " + std::to_string(kMaxElements) + " array elements");
        budget_ -= static_cast<size_t>(count);
    }

    // For example, 5 gives an Integer variant and 3000000000 gives an Int64 one. This is how the
    // Writer's untagged Integer comes back as Integer.
    static plat::Variant IntegerVariant(std::int64_t v) {
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
            return plat::Variant(static_cast<int>(v));
        return plat::Variant(static_cast<long long>(v));
    }

    plat::Variant Value(int depth) {
        if (depth > kMaxNestingDepth) Malformed("nesting deeper than " + std::to_string(kMaxNestingDepth));
        const Head h = Next();
        switch (h.kind) {
            case Head::UInt:
            case Head::NegInt:
                return IntegerVariant(Signed(h));
            case Head::Bytes:
                return plat::Variant(std::string(reinterpret_cast<const char*>(h.data), h.size));
            case Head::Text:
                return plat::Variant(Utf8(h));
            case Head::Float4:
                return plat::Variant(static_cast<float>(h.real));
            case Head::Float8:
                return plat::Variant(h.real);
            case Head::Null:
                return plat::Variant::Null();
            case Head::Undefined:
                return plat::Variant();
            case Head::Bool:
                return plat::Variant(h.boolean);
            case Head::Array:
                return PlainArray(h.number, depth);
            case Head::Tag:
                return Tagged(h.number, depth);
            default:
                Malformed("unsupported CBOR item");
        }
    }

    // The text is accepted only when converting it to UTF-16 and back yields exactly the bytes
    // received.
    static std::u16string Utf8(const Head& h) {
        // Strict UTF-8: the conversion must come back to the same bytes.
        const std::string_view bytes(reinterpret_cast<const char*>(h.data), h.size);
        std::u16string text = plat::Utf8ToWide(bytes);
        if (plat::WideToUtf8(text) != bytes) Malformed("text string is not valid UTF-8");
        return text;
    }

    // A count of 0 asks for bounds 0 to -1. The count has already passed CheckClaim and Spend.
    plat::Variant PlainArray(std::uint64_t count, int depth) {
        Spend(count);
        plat::Variant result = plat::VarArrayCreate({0, static_cast<int>(count) - 1});
        auto& elements = result.Array().Elements();
        for (auto& element : elements)
            element = Value(depth + 1);
        return result;
    }

    plat::Variant Tagged(std::uint64_t tag, int depth) {
        switch (tag) {
            // Only a double is accepted, the form the Writer produces; a single-precision float is
            // refused.
            case kTagDate: {
                const Head h = Next();
                if (h.kind != Head::Float8) Malformed("date-time must be a double");
                return plat::Variant(plat::TDateTime(h.real));
            }
            case kTagCurrency: {
                plat::Currency c;
                c.Scaled = Integer();
                return plat::Variant(c);
            }
            // Accepts both the signed form the Writer sends and the unsigned form. Both cast to
            // the same 32-bit code.
            case kTagError: {
                const std::int64_t code = Integer();
                if (code < std::numeric_limits<std::int32_t>::min() ||
                    code > std::numeric_limits<std::uint32_t>::max())
                    Malformed("error code out of range");
                return plat::Variant::Error(static_cast<std::int32_t>(code));
            }
            case kTagTypedInteger:
                return TypedInteger();
            case kTagUtf16:
                return Utf16();
            case kTagArray:
                return ShapedArray(depth);
            default:
                Malformed("unknown tag " + std::to_string(tag));
        }
    }

    // The two elements are read directly as integers and never built into an array. Unless AsInt64
    // gives back exactly the value received, the value is refused as out of range for its type.
    plat::Variant TypedInteger() {
        const Head h = Next();
        if (h.kind != Head::Array || h.number != 2) Malformed("typed integer must be [type, value]");
        const std::int64_t type = Integer();
        const std::int64_t value = Integer();
        switch (type) {
            case plat::varSmallint:
            case plat::varShortInt:
            case plat::varByte:
            case plat::varWord:
            case plat::varLongWord:
            case plat::varInt64: {
                plat::Variant v = plat::Variant::OfInteger(static_cast<plat::VarType>(type), value);
                if (v.AsInt64() != value) Malformed("integer out of the range of its type");
                return v;
            }
            default:
                Malformed("unknown integer type " + std::to_string(type));
        }
    }

    // Undoes the little-endian form the Writer uses. An odd byte count cannot be split into code
    // units, so it is refused.
    plat::Variant Utf16() {
        const Head h = Next();
        if (h.kind != Head::Bytes || h.size % 2 != 0) Malformed("UTF-16 text must be an even byte string");
        std::u16string text(h.size / 2, u'\0');
        for (size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<char16_t>(h.data[2 * i] | (h.data[2 * i + 1] << 8));
        return plat::Variant(std::move(text));
    }

    // The element types a tagged array may declare. Text goes as varOleStr or varString. Null,
    // Empty, error and dispatch types are not listed, so arrays of them are refused.
    static bool IsElementType(std::int64_t t) {
        switch (t) {
            case plat::varSmallint:
            case plat::varInteger:
            case plat::varSingle:
            case plat::varDouble:
            case plat::varCurrency:
            case plat::varDate:
            case plat::varOleStr:
            case plat::varBoolean:
            case plat::varVariant:
            case plat::varShortInt:
            case plat::varByte:
            case plat::varWord:
            case plat::varLongWord:
            case plat::varInt64:
            case plat::varString:
                return true;
            default:
                return false;
        }
    }

    // The outer array holds the shape and then the elements. The shape has an odd count from 3 to
    // 129, so an array has 1 to 64 dimensions.
    plat::Variant ShapedArray(int depth) {
        const Head outer = Next();
        if (outer.kind != Head::Array || outer.number < 1) Malformed("array needs its shape");
        const Head shape = Next();
        if (shape.kind != Head::Array || shape.number < 3 || shape.number % 2 == 0 ||
            shape.number > 2 * 64 + 1)
            Malformed("array shape must be [type, low, high, ...]");
        const std::int64_t type = Integer();
        if (!IsElementType(type)) Malformed("unknown array element type " + std::to_string(type));
        std::vector<plat::ArrayBound> bounds;
        std::uint64_t total = 1;
        for (std::uint64_t i = 0; i < shape.number / 2; ++i) {
            const std::int64_t low = Integer();
            const std::int64_t high = Integer();
            // high = low - 1 allows an empty dimension. The low check comes first, so low - 1
            // cannot overflow.
            if (low < std::numeric_limits<int>::min() || high > std::numeric_limits<int>::max() ||
                high < low - 1)
                Malformed("array bounds out of range");
            const std::uint64_t count = static_cast<std::uint64_t>(high - low + 1);
            // Dividing before multiplying keeps total at most kMaxElements without overflow. For
            // example, 1000x1000 passes, but 1000x1001 fails because 1000 > 1000000/1001 = 999. A
            // zero dimension makes total 0.
            if (count != 0 && total > kMaxElements / count) Malformed("array bounds too large");
            total *= count;
            bounds.push_back({static_cast<int>(low), static_cast<int>(high)});
        }
        // The element count claimed in the outer head must equal the product of the bounds, so the
        // loop below reads exactly outer.number - 1 values.
        if (total != outer.number - 1) Malformed("array element count does not match its bounds");
        Spend(total);
        plat::VariantArray array;
        try {
            array = plat::VariantArray(bounds, static_cast<plat::VarType>(type));
        } catch (const plat::Exception& e) {
            Malformed("array cannot be made: " + e.Message());
        }
        // Variant arrays keep each element as decoded. Typed arrays convert each element to their
        // type, and any element that cannot be converted makes the whole message malformed.
        for (auto& element : array.Elements()) {
            plat::Variant v = Value(depth + 1);
            if (type == plat::varVariant) {
                element = std::move(v);
                continue;
            }
            if (v.IsArray()) Malformed("a typed array cannot hold arrays");
            try {
                element = v.AsType(static_cast<plat::VarType>(type));
            } catch (const plat::Exception&) {
                Malformed("array element does not fit the array's type");
            }
        }
        return plat::Variant(std::move(array));
    }

    const unsigned char* p_;
    const unsigned char* end_;
    size_t budget_ = kMaxElements;
};

}  // namespace

// Writes the value in place at the end of out; the overload below returns a fresh string.
void EncodeVariant(const plat::Variant& value, std::string& out) {
    Writer(out).Value(value, 0);
}

std::string EncodeVariant(const plat::Variant& value) {
    std::string out;
    EncodeVariant(value, out);
    return out;
}

// Raises EWireFormatError on any bytes this Reader does not accept.
plat::Variant DecodeVariant(std::string_view bytes) {
    return Reader(bytes).Document();
}

}  // namespace ui::wire
