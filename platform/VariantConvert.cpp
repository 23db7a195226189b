// Conversions of variants between kinds, by the platform's rules.
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/CodePage.h"
#include "platform/Dispatch.h"
#include "platform/Machine.h"
#include "platform/SysUtils.h"
#include "platform/Variant.h"

namespace plat {

namespace {

// Rounds to the nearest integer, halves to the even neighbour, as the platform's conversions do.
bool RoundToInt64(double v, std::int64_t& out) {
    // NaN has no integer neighbour; returning false lets each caller raise its own overflow error.
    if (std::isnan(v)) return false;
    // With the default rounding mode, nearbyint sends halves to the even neighbour: 2.5 gives 2,
    // 3.5 gives 4.
    const double r = std::nearbyint(v);
    // -2^63 is a valid Int64 and exact as a double, but 2^63 is one past the top, hence >= on that
    // side; infinities fail here too.
    if (r < -9223372036854775808.0 || r >= 9223372036854775808.0) return false;
    out = static_cast<std::int64_t>(r);
    return true;
}

// Seven significant digits hide the noise of a float widened to double: 0.1f, held as
// 0.100000001490116..., prints as 0.1. Zero, negative zero included, is caught first and gives
// "0".
std::string SingleToStr(double v) {
    if (v == 0) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.7G", v);
    std::string s = buf;
    const size_t e = s.find('E');
    // %G always writes a signed exponent with at least two digits; the plus sign and leading zeros
    // are dropped, so 1.5E+20 becomes 1.5E20 and 1E-05 becomes 1E-5.
    if (e != std::string::npos) {
        std::string mant = s.substr(0, e), exp = s.substr(e + 1);
        const bool neg = exp[0] == '-';
        exp.erase(0, 1);
        while (exp.size() > 1 && exp[0] == '0')
            exp.erase(0, 1);
        s = mant + "E" + (neg ? "-" : "") + exp;
    }
    // %G always writes a point; it is swapped for the configured decimal separator, e.g. 1,5 where
    // a comma is set.
    const char sep = FormatSettings().DecimalSeparator;
    for (char& c : s) {
        if (c == '.') c = sep;
    }
    return s;
}

}  // namespace

Currency Currency::FromDouble(double value) {
    std::int64_t scaled;
    if (!RoundToInt64(value * 10000.0, scaled)) throw EVariantOverflowError("Arithmetic overflow");
    return Currency{scaled};
}

void Variant::CastError(VarType to) const {
    throw EVariantTypeCastError("Could not convert variant of type (" + VarTypeAsText(Type()) +
                                ") into type (" + VarTypeAsText(to) + ")");
}

// The default branch reads the Int64 payload, so a true Boolean, stored as -1, gives -1.0;
// Currency divides its scaled value back, 12345 giving 1.2345.
double Variant::NumberValue() const {
    switch (type_) {
        case varEmpty:
            return 0;
        case varSingle:
        case varDouble:
        case varDate:
            return FloatValue();
        case varCurrency:
            return static_cast<double>(IntValue()) / 10000.0;
        default:
            return static_cast<double>(IntValue());
    }
}

// Integer kinds and Boolean return the stored Int64 as is (true gives -1); floats, dates and
// currency round halves to even, so a date of 2.5 gives 2; Null, dispatch, error and array
// variants raise a cast error.
std::int64_t Variant::AsInt64() const {
    switch (type_) {
        case varEmpty:
            return 0;
        case varSmallint:
        case varInteger:
        case varShortInt:
        case varByte:
        case varWord:
        case varLongWord:
        case varInt64:
        case varBoolean:
            return IntValue();
        case varSingle:
        case varDouble:
        case varDate:
        case varCurrency: {
            std::int64_t r;
            if (!RoundToInt64(NumberValue(), r)) {
                throw EVariantOverflowError("Overflow while converting variant of type (" +
                                            VarTypeAsText(type_) + ") into type (Int64)");
            }
            return r;
        }
        case varString:
        case varOleStr: {
            const std::string s = Trim(AsString());
            std::int64_t r;
            // Integer parsing comes first so text beyond 2^53 keeps every digit; only then is the
            // trimmed text read as a float and rounded, so " 3.5 " gives 4, and a float outside
            // Int64 raises a cast error, not overflow.
            if (TryStrToInt64(s, r)) return r;
            double d;
            if (TryStrToFloat(s, d) && RoundToInt64(d, r)) return r;
            CastError(varInt64);
        }
        default:
            CastError(varInt64);
    }
}

// Converts through AsInt64, renaming a cast error's target to Integer; an overflow raised inside
// AsInt64 passes through still naming Int64.
std::int32_t Variant::AsInteger() const {
    const std::int64_t v = [&] {
        try {
            return AsInt64();
        } catch (const EVariantTypeCastError&) {
            CastError(varInteger);
        }
    }();
    // E.g. a LongWord of 4294967295 returns -1, while an Int64 of 2^31 raises overflow.
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
        // A longword keeps its bits, as the platform's 32-bit conversion does.
        if (type_ == varLongWord) return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
        throw EVariantOverflowError("Overflow while converting variant of type (" + VarTypeAsText(type_) +
                                    ") into type (Integer)");
    }
    return static_cast<std::int32_t>(v);
}

// Every numeric kind goes through NumberValue, so true gives -1.0 and Empty 0.0; text goes to
// TryStrToFloat untrimmed; other kinds raise a cast error.
double Variant::AsDouble() const {
    switch (type_) {
        case varEmpty:
        case varSmallint:
        case varInteger:
        case varShortInt:
        case varByte:
        case varWord:
        case varLongWord:
        case varInt64:
        case varBoolean:
        case varSingle:
        case varDouble:
        case varDate:
        case varCurrency:
            return NumberValue();
        case varString:
        case varOleStr: {
            double d;
            if (TryStrToFloat(AsString(), d)) return d;
            CastError(varDouble);
        }
        default:
            CastError(varDouble);
    }
}

// A Currency is copied as its scaled value, skipping a double round trip; other kinds share
// AsDouble's cast errors and FromDouble's overflow.
Currency Variant::AsCurrency() const {
    if (type_ == varCurrency) return Currency{IntValue()};
    return Currency::FromDouble(AsDouble());
}

// Text is trimmed and matched against True and False in any case before being read as a number, so
// "yes" raises a cast error while "0.0" gives false.
bool Variant::AsBoolean() const {
    switch (type_) {
        case varEmpty:
            return false;
        case varSingle:
        case varDouble:
        case varDate:
        case varCurrency:
            return NumberValue() != 0;
        case varSmallint:
        case varInteger:
        case varShortInt:
        case varByte:
        case varWord:
        case varLongWord:
        case varInt64:
        case varBoolean:
            return IntValue() != 0;
        case varString:
        case varOleStr: {
            const std::string s = Trim(AsString());
            if (SameText(s, "True")) return true;
            if (SameText(s, "False")) return false;
            double d;
            if (TryStrToFloat(s, d)) return d != 0;
            CastError(varBoolean);
        }
        default:
            CastError(varBoolean);
    }
}

// Kinds not listed are taken as a day count through NumberValue, so Empty gives day 0, 1899-12-30,
// and a true Boolean gives -1, the day before.
TDateTime Variant::AsDateTime() const {
    switch (type_) {
        case varDate:
            return TDateTime(FloatValue());
        case varString:
        case varOleStr: {
            TDateTime d;
            if (TryStrToDateTime(Trim(AsString()), d)) return d;
            CastError(varDate);
        }
        case varNull:
        case varDispatch:
        case varError:
        case varArray:
        case varUnknown:
            CastError(varDate);
        default:
            return TDateTime(NumberValue());
    }
}

// Wide text is narrowed to the ANSI code page and Empty gives the empty text; Null, dispatch,
// error and array variants raise a cast error.
std::string Variant::AsString() const {
    switch (type_) {
        case varEmpty:
            return {};
        case varString:
            return std::get<std::string>(data_);
        case varOleStr:
            return WideToMultiByte(CP_ACP, std::get<std::u16string>(data_));
        case varBoolean:
            return IntValue() != 0 ? "True" : "False";
        case varSmallint:
        case varInteger:
        case varShortInt:
        case varByte:
        case varWord:
        case varLongWord:
        case varInt64:
            return IntToStr(IntValue());
        case varSingle:
            return SingleToStr(FloatValue());
        case varDouble:
            return FloatToStr(FloatValue());
        case varCurrency:
            return CurrToStr(Currency{IntValue()});
        case varDate:
            return DateTimeToStr(TDateTime(FloatValue()));
        default:
            CastError(varString);
    }
}

// Only a variant holding neither kind of text goes through AsString and is widened, a cast error
// there being renamed to OleStr.
std::u16string Variant::AsWideString() const {
    if (type_ == varOleStr) return std::get<std::u16string>(data_);
    if (type_ == varString) return MultiByteToWide(CP_ACP, std::get<std::string>(data_));
    try {
        return MultiByteToWide(CP_ACP, AsString());
    } catch (const EVariantTypeCastError&) {
        CastError(varOleStr);
    }
}

// Unassigned gives a null pointer instead of an error; every other kind but dispatch raises.
DispatchPtr Variant::AsDispatch() const {
    if (type_ == varDispatch) return std::get<DispatchPtr>(data_);
    if (type_ == varEmpty) return nullptr;
    CastError(varDispatch);
}

// An exact type match returns a copy. Null converts only to Unassigned, Null or Variant; each
// value kind checks for it first and raises a cast error.
Variant Variant::AsType(VarType type) const {
    if (type == Type()) return *this;
    switch (type) {
        case varEmpty:
            return Variant();
        case varNull:
            return Null();
        case varSmallint:
        case varShortInt:
        case varByte:
        case varWord:
        case varLongWord:
        case varInteger:
        case varInt64: {
            if (IsNull()) CastError(type);
            std::int64_t v;
            try {
                v = AsInt64();
            } catch (const EVariantTypeCastError&) {
                CastError(type);
            }
            // Any difference between the result's stored value and v raises overflow, except that
            // LongWord accepts negatives down to the Integer minimum, matching AsInteger's keeping
            // of bits.
            const Variant r = OfInteger(type, v);
            if (r.IntValue() != v &&
                !(type == varLongWord && v < 0 && v >= std::numeric_limits<std::int32_t>::min())) {
                throw EVariantOverflowError("Overflow while converting variant of type (" +
                                            VarTypeAsText(Type()) + ") into type (" + VarTypeAsText(type) +
                                            ")");
            }
            return r;
        }
        case varBoolean:
            if (IsNull()) CastError(type);
            return Variant(AsBoolean());
        case varSingle:
            if (IsNull()) CastError(type);
            return Variant(static_cast<float>(AsDouble()));
        case varDouble:
            if (IsNull()) CastError(type);
            return Variant(AsDouble());
        case varCurrency:
            if (IsNull()) CastError(type);
            return Variant(AsCurrency());
        case varDate:
            if (IsNull()) CastError(type);
            return Variant(AsDateTime());
        case varString:
            if (IsNull()) CastError(type);
            return Variant(AsString());
        case varOleStr:
            if (IsNull()) CastError(type);
            return Variant(AsWideString());
        case varDispatch:
            return Variant(AsDispatch());
        case varVariant:
            return *this;
        default:
            CastError(type);
    }
}

// The array flag adds "Array " before the element type's name, so varArray | varVariant gives
// "Array Variant"; bits outside the mask, such as varByRef, are ignored, and unknown codes print
// as a dollar sign with four hex digits.
std::string VarTypeAsText(VarType type) {
    if (type & varArray) return "Array " + VarTypeAsText(static_cast<VarType>(type & varTypeMask));
    switch (type & varTypeMask) {
        case varEmpty:
            return "Empty";
        case varNull:
            return "Null";
        case varSmallint:
            return "Smallint";
        case varInteger:
            return "Integer";
        case varSingle:
            return "Single";
        case varDouble:
            return "Double";
        case varCurrency:
            return "Currency";
        case varDate:
            return "Date";
        case varOleStr:
            return "OleStr";
        case varDispatch:
            return "Dispatch";
        case varError:
            return "Error";
        case varBoolean:
            return "Boolean";
        case varVariant:
            return "Variant";
        case varUnknown:
            return "Unknown";
        case varShortInt:
            return "ShortInt";
        case varByte:
            return "Byte";
        case varWord:
            return "Word";
        case varLongWord:
            return "LongWord";
        case varInt64:
            return "Int64";
        case varString:
            return "String";
        default:
            return "$" + IntToHex(type, 4);
    }
}

}  // namespace plat
