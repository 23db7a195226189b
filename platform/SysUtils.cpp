// Text and number functions of the run-time library.
#include "platform/SysUtils.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/CodePage.h"
#include "platform/Machine.h"

namespace plat {

namespace {

// Compares as unsigned so that bytes of 0x80 and above, which may belong to double-byte
// characters, are never blanks; every control byte and the space are.
bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}
// Changes only a..z, so bytes of other code pages pass unchanged and the text keeps its length.
char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Code page 0 stands for the machine's ANSI code page, as IsLeadByteAt's callers may pass.
unsigned EffectiveCodePage(unsigned codePage) {
    return codePage == 0 ? GetACP() : codePage;
}

// Applies f to every single-byte character of s, leaving double-byte characters untouched.
template <class F>
std::string MapSingleBytes(std::string_view s, F f) {
    std::string out(s);
    const unsigned cp = EffectiveCodePage(0);
    for (size_t i = 0; i < out.size(); ++i) {
        const auto b = static_cast<unsigned char>(out[i]);
        // A trail byte can fall in the ASCII letter range (Big5 trail bytes start at 0x40), so a
        // lead byte and the byte after it are stepped over together; a lead byte in the last
        // position has no trail and is passed to f like a single byte.
        if (b >= 0x80 && IsDBCSLeadByteEx(cp, b) && i + 1 < out.size()) {
            ++i;
            continue;
        }
        out[i] = f(out[i]);
    }
    return out;
}

}  // namespace

// ---- text ----

std::string Trim(std::string_view s) {
    // Both scans stop at each other, so text of blanks only gives an empty string; "  ab \t" gives
    // "ab".
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return std::string(s.substr(b, e - b));
}

std::string TrimLeft(std::string_view s) {
    size_t b = 0;
    while (b < s.size() && IsBlank(s[b]))
        ++b;
    return std::string(s.substr(b));
}

std::string TrimRight(std::string_view s) {
    size_t e = s.size();
    while (e > 0 && IsBlank(s[e - 1]))
        --e;
    return std::string(s.substr(0, e));
}

// Only ASCII letters change, byte by byte, so each byte keeps its index; StringReplaceAll relies
// on that.
std::string UpperCase(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = AsciiUpper(c);
    return out;
}

std::string LowerCase(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = AsciiLower(c);
    return out;
}

// The same mapping as UpperCase, but any double-byte character in the ANSI code page is left
// whole.
std::string AnsiUpperCase(std::string_view s) {
    return MapSingleBytes(s, AsciiUpper);
}
std::string AnsiLowerCase(std::string_view s) {
    return MapSingleBytes(s, AsciiLower);
}

// The first differing byte decides, compared unsigned so bytes of 0x80 and above sort after ASCII;
// when one text is a prefix of the other the shorter sorts first, so "ab" against "abc" gives -1.
int CompareStr(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int d = static_cast<unsigned char>(a[i]) - static_cast<unsigned char>(b[i]);
        if (d != 0) return d;
    }
    return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

// Both sides are upper-cased, so letters sort as capitals: CompareText("_", "a") is positive
// because '_' (0x5F) lies above 'A' (0x41).
int CompareText(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int d =
            static_cast<unsigned char>(AsciiUpper(a[i])) - static_cast<unsigned char>(AsciiUpper(b[i]));
        if (d != 0) return d;
    }
    return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

// Lengths are checked first, so texts of different lengths are never compared byte by byte.
bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareText(a, b) == 0;
}

// The prefix comes first and the text second, the reverse of most of these functions.
bool StartsText(std::string_view prefix, std::string_view s) {
    return s.size() >= prefix.size() && SameText(s.substr(0, prefix.size()), prefix);
}

bool EndsText(std::string_view suffix, std::string_view s) {
    return s.size() >= suffix.size() && SameText(s.substr(s.size() - suffix.size()), suffix);
}

// The byte index of the first match plus 1, so Pos("c", "abc") is 3; an empty sub gives 0 rather
// than 1.
int Pos(std::string_view sub, std::string_view s) {
    if (sub.empty()) return 0;
    const size_t p = s.find(sub);
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

// Copy("abcdef", 3, 2) gives "cd", Copy("abc", 0, 2) gives "ab" and Copy("abc", 4, 1) gives ""; a
// count past the end is clipped by substr.
std::string Copy(std::string_view s, int index, int count) {
    if (index < 1) index = 1;
    if (count <= 0 || static_cast<size_t>(index) > s.size()) return {};
    return std::string(s.substr(static_cast<size_t>(index - 1), static_cast<size_t>(count)));
}

std::string StringReplaceAll(std::string_view s, std::string_view from, std::string_view to,
                             bool ignoreCase) {
    // An empty from would match at every position without advancing, so the text comes back
    // unchanged.
    if (from.empty()) return std::string(s);
    // The search runs in the upper-cased copies while text is taken from s; the offsets agree
    // because UpperCase keeps each byte at its index.
    const std::string hay = ignoreCase ? UpperCase(s) : std::string(s);
    const std::string needle = ignoreCase ? UpperCase(from) : std::string(from);
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (true) {
        const size_t p = hay.find(needle, i);
        if (p == std::string::npos) break;
        out.append(s.substr(i, p - i));
        out.append(to);
        // The search resumes after the match, so matches never overlap and the inserted text is
        // not searched again: "aaa" with "aa" replaced by "b" gives "ba".
        i = p + from.size();
    }
    out.append(s.substr(i));
    return out;
}

// A zero or negative count gives an empty string.
std::string StringOfChar(char c, int count) {
    return count > 0 ? std::string(static_cast<size_t>(count), c) : "";
}

// Only a..z change; every other UTF-16 unit is kept.
std::u16string WideUpperCase(std::u16string_view s) {
    std::u16string out(s);
    for (char16_t& c : out) {
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return out;
}

// Walks from the start because a trail byte can have the value of a lead byte; only the character
// boundaries before i tell which role byte i plays. With lead byte L, in "LLx" index 1 is a trail
// and gives false.
bool IsLeadByteAt(std::string_view s, size_t i, unsigned codePage) {
    if (i >= s.size()) return false;
    const unsigned cp = EffectiveCodePage(codePage);
    size_t j = 0;
    while (j < s.size()) {
        // A lead byte in the last position has no trail, so it counts as a single byte.
        const bool lead = IsDBCSLeadByteEx(cp, static_cast<unsigned char>(s[j])) && j + 1 < s.size();
        if (j == i) return lead;
        j += lead ? 2 : 1;
        if (j > i) return false;
    }
    return false;
}

// ---- numbers ----

std::string IntToStr(std::int64_t value) {
    return std::to_string(value);
}

// IntToHex(-1, 4) gives "FFFFFFFF" and IntToHex(255, 4) gives "00FF"; digits only pads with zeros
// and never cuts.
std::string IntToHex(std::int64_t value, int digits) {
    // A negative number within the 32-bit range shows its 32 bits, as the platform's Integer overload.
    const auto bits = value < 0 && value >= std::numeric_limits<std::int32_t>::min()
                          ? static_cast<std::uint64_t>(static_cast<std::uint32_t>(value))
                          : static_cast<std::uint64_t>(value);
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Digits come from the low nibble upward and are inserted at the front.
    for (std::uint64_t v = bits; v != 0; v >>= 4)
        out.insert(out.begin(), kHex[v & 0xF]);
    if (out.empty()) out = "0";
    if (digits > static_cast<int>(out.size())) out.insert(0, static_cast<size_t>(digits) - out.size(), '0');
    return out;
}

// Accumulates the magnitude unsigned and checks overflow before each step: "9223372036854775808"
// fails because at its last digit acc (922337203685477580) exceeds (limit - 8) / 10, while
// "-9223372036854775808" passes with the limit 2^63.
bool TryStrToInt64(std::string_view s, std::int64_t& value) {
    size_t i = 0;
    // Only spaces are skipped here, not tabs.
    while (i < s.size() && s[i] == ' ')
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    int base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // A sign or prefix with nothing after it, such as "-", "$" or "0x", fails here.
    if (i >= s.size()) return false;
    unsigned long long acc = 0;
    const unsigned long long limit = negative ? 9223372036854775808ULL : 9223372036854775807ULL;
    const unsigned long long hexLimit = 0xFFFFFFFFFFFFFFFFULL;  // hexadecimal text may use every bit
    for (; i < s.size(); ++i) {
        const char c = s[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        const unsigned long long max = base == 16 ? hexLimit : limit;
        if (acc > (max - static_cast<unsigned>(d)) / static_cast<unsigned>(base)) return false;
        acc = acc * static_cast<unsigned>(base) + static_cast<unsigned>(d);
    }
    // Negation is done unsigned: an acc of 2^63 gives the int64 minimum, and hexadecimal above
    // 2^63 wraps, so "$FFFFFFFFFFFFFFFF" reads as -1.
    value = negative ? static_cast<std::int64_t>(0ULL - acc) : static_cast<std::int64_t>(acc);
    return true;
}

bool TryStrToInt(std::string_view s, int& value) {
    std::int64_t v;
    if (!TryStrToInt64(s, v)) return false;
    // Hexadecimal text of eight digits fills all 32 bits, as the platform reads it.
    if (v > std::numeric_limits<std::int32_t>::max() && v <= 0xFFFFFFFFLL &&
        s.find_first_of("$xX") != s.npos) {
        // "$FFFFFFFF" comes back as 4294967295 and is stored as -1, while the decimal "4294967295"
        // fails the range check below; as TryStrToInt64 accepted the text, '$', 'x' or 'X' can
        // only be the prefix.
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
        return true;
    }
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<int>(v);
    return true;
}

int StrToInt(std::string_view s) {
    int v;
    if (!TryStrToInt(s, v)) throw EConvertError("'" + std::string(s) + "' is not a valid integer value");
    return v;
}

std::int64_t StrToInt64(std::string_view s) {
    std::int64_t v;
    if (!TryStrToInt64(s, v)) throw EConvertError("'" + std::string(s) + "' is not a valid integer value");
    return v;
}

int StrToIntDef(std::string_view s, int def) {
    int v;
    // Any text TryStrToInt refuses, an out-of-range number included, gives def.
    return TryStrToInt(s, v) ? v : def;
}

bool TryStrToFloat(std::string_view s, double& value) {
    // Blanks at both ends are dropped first; inside, only sign, digits, separator and exponent are
    // accepted.
    const std::string t = Trim(s);
    // Only the settings' separator is accepted, so with ',' as separator "1.5" fails at the end
    // check.
    const char sep = FormatSettings().DecimalSeparator;
    std::string c;  // the number in the C locale's notation
    c.reserve(t.size());
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) c += t[i++];
    size_t digits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9')
        c += t[i++], ++digits;
    if (i < t.size() && t[i] == sep) {
        c += '.';
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            c += t[i++], ++digits;
    }
    // Digits on either side of the separator count, so with ',' as separator ",5" and "5," pass
    // while a lone sign or separator fails.
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        c += 'e';
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) c += t[i++];
        size_t expDigits = 0;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            c += t[i++], ++expDigits;
        if (expDigits == 0) return false;
    }
    if (i != t.size()) return false;
    errno = 0;
    const double v = std::strtod(c.c_str(), nullptr);
    // Overflow to infinity fails; underflow may also set ERANGE but keeps a finite result, which
    // is accepted.
    if (errno == ERANGE && std::isinf(v)) return false;
    value = v;
    return true;
}

double StrToFloat(std::string_view s) {
    double v;
    if (!TryStrToFloat(s, v))
        throw EConvertError("'" + std::string(s) + "' is not a valid floating point value");
    return v;
}

double StrToFloatDef(std::string_view s, double def) {
    double v;
    return TryStrToFloat(s, v) ? v : def;
}

// NaN, the infinities and zero, negative zero included, get fixed spellings before formatting.
std::string FloatToStr(double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    if (value == 0) return "0";
    char buf[64];
    // %.15G keeps 15 significant digits and drops trailing zeros, so 1.5 gives "1.5"; it switches
    // to an exponent below 1E-4 or from 1E15 up.
    std::snprintf(buf, sizeof buf, "%.15G", value);
    std::string s = buf;
    const size_t e = s.find('E');
    if (e != std::string::npos) {
        // "1E+20" -> "1E20", "1E-05" -> "1E-5"
        std::string mant = s.substr(0, e);
        std::string exp = s.substr(e + 1);
        bool neg = false;
        if (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) {
            neg = exp[0] == '-';
            exp.erase(0, 1);
        }
        while (exp.size() > 1 && exp[0] == '0')
            exp.erase(0, 1);
        s = mant + "E" + (neg ? "-" : "") + exp;
    }
    // The separator is swapped in last, after the exponent has been rewritten.
    const char sep = FormatSettings().DecimalSeparator;
    if (sep != '.') {
        for (char& ch : s) {
            if (ch == '.') ch = sep;
        }
    }
    return s;
}

std::string CurrToStr(Currency value) {
    // Scaled holds the value times 10000: Scaled -12500 gives mag 12500, whole part "1" and
    // fraction "2500" trimmed to "25", so the result is "-1.25".
    const std::int64_t scaled = value.Scaled;
    const bool negative = scaled < 0;
    // Negating unsigned keeps the int64 minimum representable.
    const unsigned long long mag =
        negative ? 0ULL - static_cast<unsigned long long>(scaled) : static_cast<unsigned long long>(scaled);
    std::string s = std::to_string(mag / 10000);
    unsigned long long frac = mag % 10000;
    if (frac != 0) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%04llu", frac);
        std::string f = buf;
        while (!f.empty() && f.back() == '0')
            f.pop_back();
        s += FormatSettings().DecimalSeparator + f;
    }
    return negative ? "-" + s : s;
}

FormatSettingsT& FormatSettings() {
    // A function-local static built on the first call, so every caller reads and changes the same
    // settings.
    static FormatSettingsT settings;
    return settings;
}

}  // namespace plat
