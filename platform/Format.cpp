// The platform's Format: "%" [index ":"] ["-"] [width] ["." precision] type, with the types d u e f g
// n m p s x and "%%". Width and precision may be "*" (taken from the arguments).
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/SysUtils.h"

namespace plat {

namespace {

// The message quotes the whole format string, not just the failing specifier.
[[noreturn]] void FormatError(std::string_view fmt) {
    throw EConvertError("Format '" + std::string(fmt) + "' invalid or incompatible with argument");
}

// width and precision of -1 mean the specifier gave none.
struct Spec {
    bool left = false;
    int width = -1;
    int precision = -1;
    char type = 0;
};

// An ordinal argument: integer kinds, Boolean, or a text that reads as an integer.
bool ArgAsInteger(const Variant& v, std::int64_t& out) {
    if (v.IsOrdinal()) {
        out = v.AsInt64();
        return true;
    }
    // Text is trimmed before parsing, so " 42 " formats as 42.
    if (v.IsString()) return TryStrToInt64(Trim(v.AsString()), out);
    return false;
}

bool ArgAsFloat(const Variant& v, double& out) {
    // A date converts to its numeric value.
    if (v.IsNumeric() || v.IsDate()) {
        out = v.AsDouble();
        return true;
    }
    if (v.IsString()) return TryStrToFloat(v.AsString(), out);
    return false;
}

// Groups the integer part in threes: "-1234567.50" has start 1, integer part "1234567", commas
// before positions 1 and 4, giving "-1,234,567.50"; the comma is fixed, while the decimal point is
// replaced later by FormatFloatArg.
std::string WithSeparators(const std::string& digits) {
    // digits: optional "-", integer part, optional decimal part
    size_t start = digits[0] == '-' ? 1 : 0;
    size_t dot = digits.find('.');
    if (dot == std::string::npos) dot = digits.size();
    std::string intPart = digits.substr(start, dot - start);
    std::string grouped;
    for (size_t i = 0; i < intPart.size(); ++i) {
        if (i > 0 && (intPart.size() - i) % 3 == 0) grouped += ',';
        grouped += intPart[i];
    }
    return digits.substr(0, start) + grouped + digits.substr(dot);
}

std::string FormatFloatArg(double v, const Spec& s) {
    char buf[512];
    const char sep = FormatSettings().DecimalSeparator;
    std::string out;
    switch (s.type) {
        case 'e': {
            // A precision above 18 or missing falls back to 15 significant digits; 0 still prints
            // one digit.
            const int prec = s.precision < 0 || s.precision > 18 ? 15 : s.precision;
            // The platform writes "d.ddd...E+ddd": precision counts all digits, exponent three digits.
            std::snprintf(buf, sizeof buf, "%.*E", prec > 0 ? prec - 1 : 0, v);
            out = buf;
            const size_t e = out.find('E');
            if (e != std::string::npos) {
                std::string exp = out.substr(e + 2);
                // 1234.5 with precision 4 prints "1.235E+03", and the exponent is padded to
                // "1.235E+003".
                while (exp.size() < 3)
                    exp = "0" + exp;
                out = out.substr(0, e + 2) + exp;
            }
            break;
        }
        case 'f':
        case 'n':
        case 'm': {
            // Fixed notation defaults to two decimals; n and m add thousands separators, f does
            // not.
            const int prec = s.precision < 0 ? 2 : std::min(s.precision, 18);
            std::snprintf(buf, sizeof buf, "%.*f", prec, v);
            out = buf;
            if (s.type != 'f') out = WithSeparators(out);
            break;
        }
        default: {  // g
            // Here precision counts significant digits, at least 1.
            const int prec = s.precision < 0 || s.precision > 18 ? 15 : std::max(s.precision, 1);
            std::snprintf(buf, sizeof buf, "%.*G", prec, v);
            out = buf;
            const size_t e = out.find('E');
            if (e != std::string::npos) {
                std::string mant = out.substr(0, e);
                std::string exp = out.substr(e + 1);
                const bool neg = !exp.empty() && exp[0] == '-';
                if (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) exp.erase(0, 1);
                // The sign "+" and leading zeros are dropped from the exponent: "1E+20" becomes
                // "1E20" and "1E-05" becomes "1E-5".
                while (exp.size() > 1 && exp[0] == '0')
                    exp.erase(0, 1);
                out = mant + "E" + (neg ? "-" : "") + exp;
            }
            break;
        }
    }
    // The decimal point is swapped for FormatSettings' separator after grouping, so grouping
    // commas are unaffected.
    if (sep != '.') {
        for (char& c : out) {
            if (c == '.') c = sep;
        }
    }
    return out;
}

}  // namespace

// Arguments are taken in order; an "index:" prefix moves the position, and later specifiers
// continue from there, e.g. "%1:s %s" with "a", "b", "c" gives "b c".
std::string Format(std::string_view fmt, const std::vector<Variant>& args) {
    std::string out;
    out.reserve(fmt.size() + 16);
    size_t argIndex = 0;
    size_t i = 0;
    // Running out of arguments is a format error.
    auto nextArg = [&]() -> const Variant& {
        if (argIndex >= args.size()) FormatError(fmt);
        return args[argIndex++];
    };
    // "*" takes the value from the next argument; literal numbers above 100000 are rejected rather
    // than left to overflow.
    auto readNumber = [&](int& n) -> bool {
        if (i < fmt.size() && fmt[i] == '*') {
            ++i;
            std::int64_t v;
            if (!ArgAsInteger(nextArg(), v)) FormatError(fmt);
            n = static_cast<int>(v);
            return true;
        }
        if (i >= fmt.size() || fmt[i] < '0' || fmt[i] > '9') return false;
        long v = 0;
        while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9') {
            v = v * 10 + (fmt[i] - '0');
            if (v > 100000) FormatError(fmt);
            ++i;
        }
        n = static_cast<int>(v);
        return true;
    };
    while (i < fmt.size()) {
        const size_t pct = fmt.find('%', i);
        if (pct == std::string_view::npos) {
            out.append(fmt.substr(i));
            break;
        }
        out.append(fmt.substr(i, pct - i));
        i = pct + 1;
        if (i >= fmt.size()) FormatError(fmt);
        if (fmt[i] == '%') {
            out += '%';
            ++i;
            continue;
        }
        Spec s;
        int n = 0;
        // index ":" or width
        const size_t mark = i;
        // A leading "*" cannot be an index; digits not followed by ":" are read again from mark as
        // the width.
        if (i < fmt.size() && fmt[i] != '*' && readNumber(n) && i < fmt.size() && fmt[i] == ':') {
            argIndex = static_cast<size_t>(n);
            ++i;
        } else {
            i = mark;
        }
        if (i < fmt.size() && fmt[i] == '-') {
            s.left = true;
            ++i;
        }
        if (readNumber(n)) s.width = n;
        if (i < fmt.size() && fmt[i] == '.') {
            ++i;
            // A "." needs a number or "*" after it.
            if (!readNumber(n)) FormatError(fmt);
            s.precision = n;
        }
        if (i >= fmt.size()) FormatError(fmt);
        // Type letters are case-insensitive: "%D" equals "%d".
        s.type = static_cast<char>(fmt[i] >= 'A' && fmt[i] <= 'Z' ? fmt[i] - 'A' + 'a' : fmt[i]);
        ++i;
        const Variant& arg = nextArg();
        std::string text;
        switch (s.type) {
            case 'd':
            case 'u': {
                std::int64_t v;
                if (!ArgAsInteger(arg, v)) FormatError(fmt);
                // A negative value under "u" is taken as a 32-bit unsigned value: -1 prints
                // 4294967295.
                if (s.type == 'u' && v < 0) v = static_cast<std::int64_t>(static_cast<std::uint32_t>(v));
                const bool neg = v < 0;
                const unsigned long long mag =
                    neg ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
                std::string digits = std::to_string(mag);
                // Precision is a minimum digit count, zero-filled after the sign: "%.5d" of -42
                // gives "-00042".
                if (s.precision > static_cast<int>(digits.size())) {
                    digits.insert(0, static_cast<size_t>(s.precision) - digits.size(), '0');
                }
                text = (neg ? "-" : "") + digits;
                break;
            }
            case 'x': {
                std::int64_t v;
                if (!ArgAsInteger(arg, v)) FormatError(fmt);
                char buf[32];
                // Values in the 32-bit range print as 32-bit hex, so -1 gives "FFFFFFFF"; others
                // print all 64 bits.
                if (v >= INT32_MIN && v <= static_cast<std::int64_t>(UINT32_MAX)) {
                    std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(v));
                } else {
                    std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(v));
                }
                text = buf;
                if (s.precision > static_cast<int>(text.size())) {
                    text.insert(0, static_cast<size_t>(s.precision) - text.size(), '0');
                }
                break;
            }
            case 'e':
            case 'f':
            case 'g':
            case 'n':
            case 'm': {
                double v;
                if (!ArgAsFloat(arg, v)) FormatError(fmt);
                text = FormatFloatArg(v, s);
                break;
            }
            case 's': {
                if (arg.IsArray() || arg.IsDispatch()) FormatError(fmt);
                text = VarToStr(arg);
                // Precision cuts the text to at most that many bytes.
                if (s.precision >= 0 && static_cast<size_t>(s.precision) < text.size()) {
                    text.resize(static_cast<size_t>(s.precision));
                }
                break;
            }
            case 'p': {
                std::int64_t v;
                if (!ArgAsInteger(arg, v)) FormatError(fmt);
                char buf[32];
                // At least eight hex digits, zero-filled.
                std::snprintf(buf, sizeof buf, "%08llX", static_cast<unsigned long long>(v));
                text = buf;
                break;
            }
            default:
                FormatError(fmt);
        }
        // Width pads with spaces, on the right with "-", and never truncates.
        if (s.width > static_cast<int>(text.size())) {
            const std::string pad(static_cast<size_t>(s.width) - text.size(), ' ');
            text = s.left ? text + pad : pad + text;
        }
        out += text;
    }
    return out;
}

}  // namespace plat
