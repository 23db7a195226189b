// Code-page conversion. UTF-8 is converted by hand; every other code page goes through iconv with
// one descriptor per thread, code page and direction, opened on first use and kept for the life of
// the thread. Bad input never stops a conversion: each byte that starts no character becomes one
// replacement character, and each character the target cannot hold becomes "?".
#include "platform/CodePage.h"

#include <iconv.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/Machine.h"
#include "platform/MachineDetail.h"
#include "platform/UserDefinedCharacters.h"

namespace plat {
namespace {

constexpr std::uint32_t kErrorInvalidParameter = 87;
constexpr char16_t kUnmappable = u'?';
constexpr char16_t kReplacementChar = 0xFFFD;
constexpr const char* kHostUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
const iconv_t kNoDescriptor = reinterpret_cast<iconv_t>(-1);
constexpr std::size_t kIconvFailed = static_cast<std::size_t>(-1);

unsigned Resolve(unsigned codePage) {
    return codePage == CP_ACP ? Machine::Current().AnsiCodePage() : codePage;
}

bool IsHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

bool IsAscii(std::string_view s) {
    unsigned char any = 0;
    for (char c : s)
        any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

bool IsAscii(std::u16string_view s) {
    char16_t any = 0;
    for (char16_t c : s)
        any |= c;
    return any < 0x80;
}

// The double-byte code pages: the pages whose characters take at most two bytes.
bool IsDoubleBytePage(unsigned codePage) {
    switch (codePage) {
        case 932:
        case 936:
        case 949:
        case 950:
        case 1361:
        case 20932:
        case 20936:
        case 51949:
            return true;
        default:
            return false;
    }
}

// The iconv name of a Windows code page number (not checked against iconv).
std::string IconvName(unsigned codePage) {
    switch (codePage) {
        case CP_UTF8:
            return "UTF-8";
        case 20127:
            return "ASCII";
        case 20866:
            return "KOI8-R";
        case 21866:
            return "KOI8-U";
        case 20932:
            return "EUC-JP";
        case 20936:
            return "GB2312";
        case 51932:
            return "EUC-JP";
        case 51949:
            return "EUC-KR";
        case 54936:
            return "GB18030";
        default:
            break;
    }
    if (codePage >= 28591 && codePage <= 28606) return "ISO-8859-" + std::to_string(codePage - 28590);
    return "CP" + std::to_string(codePage);
}

enum class Direction { ToWide, FromWide };

// One open iconv descriptor and what is known about its code page.
struct Converter {
    unsigned codePage = 0;
    Direction direction = Direction::ToWide;
    iconv_t descriptor = kNoDescriptor;  // kNoDescriptor: iconv does not know the code page
    bool asciiCompatible = false;        // bytes 0..127 are the characters U+0000..U+007F
    std::size_t bytesPerUnit = 1;        // expected output bytes per UTF-16 unit (FromWide)
};

void ResetState(iconv_t cd) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
}

// Whether the descriptor maps the 128 ASCII characters onto themselves.
bool MapsAsciiToItself(iconv_t cd, Direction direction) {
    char in[256];
    char out[512];
    std::size_t inLeft = 0;
    if (direction == Direction::ToWide) {
        for (int i = 0; i < 128; ++i)
            in[i] = static_cast<char>(i);
        inLeft = 128;
    } else {
        for (int i = 0; i < 128; ++i) {
            const char16_t u = static_cast<char16_t>(i);
            std::memcpy(in + 2 * i, &u, 2);
        }
        inLeft = 256;
    }
    char* inp = in;
    char* outp = out;
    std::size_t outLeft = sizeof out;
    ResetState(cd);
    const bool ok = iconv(cd, &inp, &inLeft, &outp, &outLeft) != kIconvFailed && inLeft == 0;
    ResetState(cd);
    if (!ok) return false;
    if (direction == Direction::ToWide) {
        if (outp - out != 256) return false;
        for (int i = 0; i < 128; ++i) {
            char16_t u;
            std::memcpy(&u, out + 2 * i, 2);
            if (u != i) return false;
        }
        return true;
    }
    if (outp - out != 128) return false;
    for (int i = 0; i < 128; ++i) {
        if (out[i] != static_cast<char>(i)) return false;
    }
    return true;
}

// The descriptors of the calling thread.
class ConverterCache {
  public:
    ConverterCache() = default;
    ConverterCache(const ConverterCache&) = delete;
    ConverterCache& operator=(const ConverterCache&) = delete;
    ~ConverterCache() {
        for (auto& c : converters_) {
            if (c.descriptor != kNoDescriptor) iconv_close(c.descriptor);
        }
    }

    const Converter& Get(unsigned codePage, Direction direction) {
        if (last_ < converters_.size() && converters_[last_].codePage == codePage &&
            converters_[last_].direction == direction) {
            return converters_[last_];
        }
        for (std::size_t i = 0; i < converters_.size(); ++i) {
            if (converters_[i].codePage == codePage && converters_[i].direction == direction) {
                last_ = i;
                return converters_[i];
            }
        }
        converters_.push_back(Open(codePage, direction));
        last_ = converters_.size() - 1;
        return converters_.back();
    }

  private:
    static Converter Open(unsigned codePage, Direction direction) {
        Converter c;
        c.codePage = codePage;
        c.direction = direction;
        if (codePage == CP_UTF8 || codePage == CP_ACP) return c;  // UTF-8 is converted by hand
        const std::string name = IconvName(codePage);
        c.descriptor = direction == Direction::ToWide ? iconv_open(kHostUtf16, name.c_str())
                                                      : iconv_open(name.c_str(), kHostUtf16);
        if (c.descriptor == kNoDescriptor) return c;
        c.asciiCompatible = MapsAsciiToItself(c.descriptor, direction);
        c.bytesPerUnit = IsDoubleBytePage(codePage) ? 2 : (codePage == 54936 || codePage == 51932 ? 4 : 1);
        return c;
    }

    std::vector<Converter> converters_;
    std::size_t last_ = 0;
};

const Converter& ConverterFor(unsigned codePage, Direction direction) {
    thread_local ConverterCache cache;
    return cache.Get(codePage, direction);
}

// An output buffer of T written through iconv's byte pointers; it grows when iconv needs room.
template <class Text>
class IconvOutput {
  public:
    explicit IconvOutput(std::size_t units) : text_(units, typename Text::value_type{}) { Rebase(0); }

    char** Cursor() { return &cursor_; }
    std::size_t* Left() { return &left_; }
    void Grow(std::size_t minimumBytes) {
        const std::size_t used = Used();
        std::size_t units = text_.size() * 2 + 16;
        while ((units * kUnit) - used < minimumBytes)
            units *= 2;
        text_.resize(units);
        Rebase(used);
    }
    void Put(typename Text::value_type unit) {
        if (left_ < kUnit) Grow(kUnit);
        std::memcpy(cursor_, &unit, kUnit);
        cursor_ += kUnit;
        left_ -= kUnit;
    }
    Text Finish() {
        text_.resize(Used() / kUnit);
        return std::move(text_);
    }

  private:
    static constexpr std::size_t kUnit = sizeof(typename Text::value_type);
    std::size_t Used() const {
        return static_cast<std::size_t>(cursor_ - reinterpret_cast<const char*>(text_.data()));
    }
    void Rebase(std::size_t used) {
        cursor_ = reinterpret_cast<char*>(text_.data()) + used;
        left_ = text_.size() * kUnit - used;
    }

    Text text_;
    char* cursor_ = nullptr;
    std::size_t left_ = 0;
};

// Runs input through iconv; replaceBad(at, left, out) is called at input iconv cannot convert, puts
// what stands for it and returns how many bytes it stood for.
//
// iconv is given the input a window at a time. A conversion that fails part-way costs glibc work in
// proportion to the input it was given, so after a failure the window shrinks to a few characters
// and grows back while the text converts cleanly: text full of unconvertible characters stays
// linear, clean text goes in large pieces.
template <class Text, class ReplaceBad>
Text RunIconv(iconv_t cd, std::string_view input, std::size_t outputUnits, ReplaceBad replaceBad) {
    constexpr std::size_t kSmallWindow = 16;
    constexpr std::size_t kLargeWindow = 4096;
    IconvOutput<Text> out(outputUnits);
    char* in = const_cast<char*>(input.data());
    std::size_t remaining = input.size();
    std::size_t window = kLargeWindow;
    ResetState(cd);
    while (remaining > 0) {
        const std::size_t given = std::min(remaining, window);
        std::size_t left = given;
        const bool ok = iconv(cd, &in, &left, out.Cursor(), out.Left()) != kIconvFailed;
        const int error = errno;
        const bool wholeRest = given == remaining;
        remaining -= given - left;
        if (ok) {
            window = std::min(window * 2, kLargeWindow);
        } else if (error == E2BIG) {
            out.Grow(8);
        } else if (error == EINVAL && !wholeRest) {
            window *= 2;  // a character cut by the window's end: give it more room
        } else {
            // An invalid sequence, or an incomplete one at the very end of the input.
            const std::size_t skip = std::min(replaceBad(in, remaining, out), remaining);
            ResetState(cd);
            in += skip;
            remaining -= skip;
            window = kSmallWindow;
        }
    }
    return out.Finish();
}

std::u16string IconvToWide(const Converter& c, std::string_view bytes) {
    // No character of a code page takes less than one byte, so the input length bounds the result.
    // A user-defined cell becomes its private-use character; a byte that starts no character is
    // replaced on its own.
    auto replace = [&c](const char* at, std::size_t left, IconvOutput<std::u16string>& out) -> std::size_t {
        if (const char16_t userDefined = detail::UserDefinedToWide(c.codePage, at, left)) {
            out.Put(userDefined);
            return 2;
        }
        out.Put(kUnmappable);
        return 1;
    };
    return RunIconv<std::u16string>(c.descriptor, bytes, bytes.size(), replace);
}

std::string IconvFromWide(const Converter& c, std::u16string_view text) {
    const std::string_view bytes(reinterpret_cast<const char*>(text.data()), text.size() * 2);
    // A private-use character becomes its user-defined cell. Any other character the code page
    // cannot hold is replaced whole (a surrogate pair is one character); a lone surrogate is
    // replaced too.
    auto replace = [&c](const char* at, std::size_t left, IconvOutput<std::string>& out) -> std::size_t {
        char16_t units[2] = {};
        std::memcpy(units, at, std::min<std::size_t>(left, 4) & ~std::size_t{1});
        const std::string cell = detail::UserDefinedFromWide(c.codePage, units[0]);
        if (!cell.empty()) {
            for (const char b : cell)
                out.Put(b);
            return 2;
        }
        out.Put('?');
        return left >= 4 && IsHighSurrogate(units[0]) && IsLowSurrogate(units[1]) ? 4 : 2;
    };
    std::string out = RunIconv<std::string>(c.descriptor, bytes, text.size() * c.bytesPerUnit, replace);
    // Stateful code pages end in their initial shift state.
    char tail[16];
    char* cursor = tail;
    std::size_t room = sizeof tail;
    if (iconv(c.descriptor, nullptr, nullptr, &cursor, &room) != kIconvFailed) out.append(tail, cursor);
    return out;
}

// UTF-8 decoding: the length of the sequence at s[i] and its code point, or 0 for a byte that
// starts no valid sequence (overlong forms, surrogates and values above U+10FFFF are invalid).
std::size_t DecodeUtf8(std::string_view s, std::size_t i, char32_t& cp) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
        cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        cp = b & 0x0F;
        if (b == 0xE0) low = 0xA0;
        if (b == 0xED) high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        cp = b & 0x07;
        if (b == 0xF0) low = 0x90;
        if (b == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > s.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char c = byte(i + k);
        if (k == 1 ? (c < low || c > high) : (c < 0x80 || c > 0xBF)) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    return length;
}

void PutUtf8(std::string& out, std::size_t& n, char32_t cp) {
    if (cp < 0x80) {
        out[n++] = static_cast<char>(cp);
    } else if (cp < 0x800) {
        out[n++] = static_cast<char>(0xC0 | (cp >> 6));
        out[n++] = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out[n++] = static_cast<char>(0xE0 | (cp >> 12));
        out[n++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[n++] = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out[n++] = static_cast<char>(0xF0 | (cp >> 18));
        out[n++] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out[n++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[n++] = static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::u16string AsciiToWide(std::string_view bytes) {
    std::u16string out(bytes.size(), u'\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        out[i] = static_cast<unsigned char>(bytes[i]);
    return out;
}

std::string AsciiFromWide(std::u16string_view text) {
    std::string out(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        out[i] = static_cast<char>(text[i]);
    return out;
}

bool AsciiCompatible(unsigned codePage) {
    if (codePage == CP_UTF8) return true;
    return ConverterFor(codePage, Direction::ToWide).asciiCompatible;
}

}  // namespace

std::string CodePageName(unsigned codePage) {
    codePage = Resolve(codePage);
    if (codePage == CP_UTF8) return "UTF-8";
    if (ConverterFor(codePage, Direction::ToWide).descriptor == kNoDescriptor) return {};
    return IconvName(codePage);
}

bool IsValidCodePage(unsigned codePage) {
    return !CodePageName(codePage).empty();
}

std::u16string Utf8ToWide(std::string_view utf8) {
    // Each byte gives at most one UTF-16 unit (four bytes give a surrogate pair).
    std::u16string out(utf8.size(), u'\0');
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out[n++] = b;
            ++i;
            continue;
        }
        char32_t cp = 0;
        const std::size_t length = DecodeUtf8(utf8, i, cp);
        if (length == 0) {
            out[n++] = kReplacementChar;
            ++i;
        } else if (cp >= 0x10000) {
            cp -= 0x10000;
            out[n++] = static_cast<char16_t>(0xD800 + (cp >> 10));
            out[n++] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
            i += length;
        } else {
            out[n++] = static_cast<char16_t>(cp);
            i += length;
        }
    }
    out.resize(n);
    return out;
}

std::string WideToUtf8(std::u16string_view text) {
    // Each UTF-16 unit gives at most three bytes (a surrogate pair gives four).
    std::string out(text.size() * 3, '\0');
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
            cp = kReplacementChar;
        }
        PutUtf8(out, n, cp);
    }
    out.resize(n);
    return out;
}

std::u16string MultiByteToWide(unsigned codePage, std::string_view bytes) {
    codePage = Resolve(codePage);
    if (codePage == CP_UTF8) return Utf8ToWide(bytes);
    const Converter& c = ConverterFor(codePage, Direction::ToWide);
    if (c.descriptor == kNoDescriptor) {
        SetLastError(kErrorInvalidParameter);
        return {};
    }
    if (c.asciiCompatible && IsAscii(bytes)) return AsciiToWide(bytes);
    return IconvToWide(c, bytes);
}

std::string WideToMultiByte(unsigned codePage, std::u16string_view text) {
    codePage = Resolve(codePage);
    if (codePage == CP_UTF8) return WideToUtf8(text);
    const Converter& c = ConverterFor(codePage, Direction::FromWide);
    if (c.descriptor == kNoDescriptor) {
        SetLastError(kErrorInvalidParameter);
        return {};
    }
    if (c.asciiCompatible && IsAscii(text)) return AsciiFromWide(text);
    return IconvFromWide(c, text);
}

std::string CodePageToUtf8(unsigned codePage, std::string_view bytes) {
    codePage = Resolve(codePage);
    if (IsAscii(bytes) && AsciiCompatible(codePage)) return std::string(bytes);
    return WideToUtf8(MultiByteToWide(codePage, bytes));
}

std::string Utf8ToCodePage(unsigned codePage, std::string_view utf8) {
    codePage = Resolve(codePage);
    if (IsAscii(utf8) && AsciiCompatible(codePage)) return std::string(utf8);
    return WideToMultiByte(codePage, Utf8ToWide(utf8));
}

namespace detail {

std::string DecodeFileText(std::string_view raw, unsigned codePage) {
    if (raw.starts_with("\xEF\xBB\xBF")) return Utf8ToCodePage(codePage, raw.substr(3));
    const bool little = raw.starts_with("\xFF\xFE");
    if (!little && !raw.starts_with("\xFE\xFF")) return std::string(raw);
    // UTF-16 in the byte order of its mark; an odd last byte is no character.
    std::u16string wide((raw.size() - 2) / 2, u'\0');
    for (std::size_t i = 0; i < wide.size(); ++i) {
        const auto first = static_cast<unsigned char>(raw[2 + 2 * i]);
        const auto second = static_cast<unsigned char>(raw[3 + 2 * i]);
        wide[i] = static_cast<char16_t>(little ? first | (second << 8) : (first << 8) | second);
    }
    return WideToMultiByte(codePage, wide);
}

}  // namespace detail

bool IsDBCSLeadByteEx(unsigned codePage, unsigned char b) {
    switch (Resolve(codePage)) {
        case 932:  // Shift-JIS
            return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        case 936:  // GBK
        case 949:  // Unified Hangul
        case 950:  // Big5
            return b >= 0x81 && b <= 0xFE;
        case 1361:  // Johab
            return (b >= 0x84 && b <= 0xD3) || (b >= 0xD8 && b <= 0xDE) || (b >= 0xE0 && b <= 0xF9);
        default:
            return false;
    }
}

}  // namespace plat
