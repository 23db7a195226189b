// LibStrs: tokens, string replacement and the small variant helpers.
#include "runtime/LibStrs.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/CodePage.h"
#include "platform/EditionText.h"
#include "platform/Machine.h"
#include "platform/ProgramText.h"
#include "platform/SysUtils.h"

namespace {

// Written after the prefix, after the count and after every element by BLVariantToWideString, so
// even the last field ends with it.
constexpr char16_t kFieldSep = u'\x03';

// The machine's ANSI code page, which tells where double-byte characters begin; asked for only when a
// text holds a byte that can start one.
class LeadBytes {
  public:
    // Bytes below 0x80 never start a double-byte character, so the code page is not asked for
    // them; otherwise it is fetched on first need and cached for the life of this LeadBytes
    // object.
    bool IsLead(unsigned char c) {
        if (c < 0x80) return false;
        if (!codePage_) codePage_ = MachineCodePage();
        return plat::IsDBCSLeadByteEx(*codePage_, c);
    }

  private:
    // Any failure reading the ANSI code page falls back to the fixed page 1252 rather than
    // raising.
    static unsigned MachineCodePage() {
        try {
            return plat::GetACP();
        } catch (...) {
            return 1252;
        }
    }
    std::optional<unsigned> codePage_;
};

// The first occurrence of sub in s at or after from (a character boundary) that starts on a character
// boundary, so that a match never begins on the second byte of a double-byte character.
size_t FindAtBoundary(std::string_view s, std::string_view sub, size_t from, LeadBytes& leadBytes) {
    // An empty separator matches nothing, so SplitTokens gives s as one token and CutToken hands
    // back all of s.
    if (sub.empty()) return std::string_view::npos;
    size_t i = from;
    while (i + sub.size() <= s.size()) {
        if (s.compare(i, sub.size(), sub) == 0) return i;
        // After a lead byte the next byte is skipped, so the following comparison starts on a
        // character boundary; a lead byte in the last position advances one byte only.
        i += leadBytes.IsLead(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
    }
    return std::string_view::npos;
}

std::vector<std::string_view> SplitTokens(std::string_view s, std::string_view sep) {
    std::vector<std::string_view> tokens;
    // An empty text has no tokens, while a non-empty text without a separator has exactly one.
    if (s.empty()) return tokens;
    LeadBytes leadBytes;
    size_t start = 0;
    // Each hit closes a token and the search resumes after the separator; for example "a;;b" split
    // at ";" gives "a", "" and "b".
    for (size_t hit; (hit = FindAtBoundary(s, sep, start, leadBytes)) != std::string_view::npos;) {
        tokens.push_back(s.substr(start, hit - start));
        start = hit + sep.size();
    }
    // The text after the last separator is always added, even when empty: "a;" gives "a" and "".
    tokens.push_back(s.substr(start));
    return tokens;
}

// A plain decimal number: blanks around, an optional sign, digits with an optional "." part and an
// optional exponent.
bool ParseDecimal(std::string_view text, double& value) {
    // The grammar is checked by hand before from_chars, so texts such as "inf", "nan", "0x10" or
    // "1.5x" are refused.
    const std::string trimmed = plat::Trim(text);
    std::string_view t = trimmed;
    size_t i = 0;
    auto digits = [&] {
        const size_t from = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            ++i;
        return i - from;
    };
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t mantissa = digits();
    if (i < t.size() && t[i] == '.') {
        ++i;
        mantissa += digits();
    }
    // At least one digit is needed in the whole or fraction part: ".5" and "5." pass, while "."
    // and "-" fail.
    if (mantissa == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    if (i != t.size()) return false;
    // from_chars does not accept a leading "+", so it is dropped here; a "-" stays and is parsed.
    if (t.front() == '+') t.remove_prefix(1);
    const auto result = std::from_chars(t.data(), t.data() + t.size(), value);
    // An out-of-range value such as "1e999" sets an error code, so StrToFloatDef falls back to
    // def.
    return result.ec == std::errc() && result.ptr == t.data() + t.size();
}

std::u16string WideTextOf(const plat::Variant& v) {
    // A value that cannot be turned into wide text gives the empty text instead of raising.
    try {
        return plat::VarToWideStr(v);
    } catch (...) {
        return {};
    }
}

}  // namespace

std::string GetToken(const std::string& s, const std::string& sep, int index) {
    const auto tokens = SplitTokens(s, sep);
    // For example, GetToken("a,b", ",", 2) is "b", while index 0 or 3 gives the empty text.
    if (index < 1 || static_cast<size_t>(index) > tokens.size()) return {};
    return std::string(tokens[static_cast<size_t>(index) - 1]);
}

int NumToken(const std::string& s, const std::string& sep) {
    return static_cast<int>(SplitTokens(s, sep).size());
}

std::string CutToken(std::string& s, const std::string& sep) {
    LeadBytes leadBytes;
    const size_t hit = FindAtBoundary(s, sep, 0, leadBytes);
    if (hit == std::string::npos) return std::exchange(s, std::string());
    std::string token = s.substr(0, hit);
    // The separator itself is removed along with the returned token.
    s.erase(0, hit + sep.size());
    return token;
}

std::string SwapStr(const std::string& s, const std::string& oldText, const std::string& newText,
                    bool doTrim) {
    std::string result;
    // The comparison ignores case, so replacing "ab" by "AB" leaves s unchanged.
    if (oldText.empty() || plat::SameText(oldText, newText)) {
        result = s;
    } else {
        LeadBytes leadBytes;
        size_t start = 0;
        // The search resumes in s after the matched text, never in the result: replacing "aa" by
        // "b" in "aaa" gives "ba".
        for (size_t hit; (hit = FindAtBoundary(s, oldText, start, leadBytes)) != std::string::npos;) {
            result.append(s, start, hit - start).append(newText);
            start = hit + oldText.size();
        }
        result.append(s, start);
    }
    return doTrim ? plat::Trim(result) : result;
}

plat::Variant IIF(bool cond, const plat::Variant& a, const plat::Variant& b) {
    return cond ? a : b;
}

bool IsVarEmptyOrNull(const plat::Variant& v) {
    return v.IsEmptyOrNull();
}

bool IsLocalAddress(const std::string& host) {
    return host == "127.0.0.1";
}

double StrToFloatDef(const std::string& s, double def) {
    double value = 0;
    return ParseDecimal(s, value) ? value : def;
}

std::string GetLongTempPath() {
    constexpr size_t kMaxPath = 260;
    try {
        std::string path = plat::GetTempPath();
        // A path longer than 260 characters gives the empty text.
        return path.size() <= kMaxPath ? path : std::string();
    } catch (...) {
        return {};
    }
}

std::string GetCHTButtonCaption(const std::string& name) {
    using namespace plat::literals;
    const std::pair<const char*, const std::string&> captions[] = {
        {"Yes", "是(&Y)"_pt},
        {"No", "否(&N)"_pt},
        {"OK", EditionText("确定"_pt, "確定"_pt)},
        {"Cancel", "取消"_pt},
        {"Abort", EditionText("中断(&A)"_pt, "中斷(&A)"_pt)},
        {"Retry", EditionText("重试(&R)"_pt, "重試(&R)"_pt)},
        {"Ignore", "忽略(&I)"_pt},
        {"All", "全部(&A)"_pt},
        {"NoToAll", "全否(&o)"_pt},
        {"YesToAll", "全是(&A)"_pt},
        {"Help", EditionText("帮助(&H)"_pt, "幫助(&H)"_pt)},
    };
    // Names are compared with case: "ok" is not found and comes back unchanged.
    for (const auto& [button, caption] : captions) {
        if (name == button) return caption;
    }
    return name;
}

std::u16string BLVariantToWideString(const plat::Variant& prefix, const plat::Variant& v) {
    std::u16string out = WideTextOf(prefix) + kFieldSep;
    int count = 0;
    // Only a one-dimensional array whose low bound is 0 is read; anything else counts 0.
    if (plat::VarArrayDimCount(v) == 1 && plat::VarArrayLowBound(v, 1) == 0) {
        try {
            // The count is kept between 0 and the high bound: a v[0] of 5 in an array ending at 3
            // gives 3. A v[0] that raises on conversion counts 0.
            count = std::clamp(v[0].AsInteger(), 0, plat::VarArrayHighBound(v, 1));
        } catch (...) {
            count = 0;
        }
    }
    // The count is written as decimal digits between two separators.
    out += plat::Utf8ToWide(std::to_string(count)) + kFieldSep;
    for (int i = 1; i <= count; ++i)
        out += WideTextOf(v[i]) + kFieldSep;
    return out;
}
