#include "controls/SelectPnlCheck.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "ui/Mask.h"

namespace {

size_t CountOf(std::string_view text, std::string_view sign) {
    if (sign.empty()) return 0;
    size_t n = 0;
    for (size_t at = text.find(sign); at != text.npos; at = text.find(sign, at + sign.size()))
        ++n;
    return n;
}

std::vector<std::string> Cut(std::string_view text, std::string_view sign) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(sign, start);
        fields.emplace_back(text.substr(start, end == text.npos ? text.npos : end - start));
        if (end == text.npos) return fields;
        start = end + sign.size();
    }
}

// An end that blocks the exchange: the blank mask text, or the discard text when it is used.
bool BlocksExchange(const TRangeCheck& check, const std::string& text) {
    if (text == check.BlankText) return true;
    return check.UseDiscard && plat::Trim(text) == plat::Trim(check.Discard);
}

std::int64_t IntegerValue(const std::string& text) {
    std::int64_t value = 0;
    return plat::TryStrToInt64(plat::Trim(text), value) ? value : 0;
}

// The text a range edit holds once it is given this text: under an edit mask the literals are back
// in place and the empty positions read as blanks, as the edit's Text reports them (an emptied
// year-month edit of "9999/99;1; " holds "    /  ", the blank text, again).
std::string HeldText(const ui::TEditMask& mask, const std::string& text) {
    return mask.Empty() ? text : mask.TextOf(mask.EditTextOf(text));
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A float text as typed: its sign, the digits before and after the point and the power of ten
// written after them ("-1.50e3": negative, "1", "50", 3). The text is one the float reading took.
struct TFloatParts {
    bool Negative = false;
    std::string Whole, Fraction;
    bool HasExponent = false;
    std::int64_t Exponent = 0;  // held at +-10^12: a larger power leaves no finite value but 0
};

TFloatParts FloatParts(std::string_view t, char point) {
    TFloatParts parts;
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) parts.Negative = t[i++] == '-';
    while (i < t.size() && IsDigit(t[i]))
        parts.Whole += t[i++];
    if (i < t.size() && t[i] == point)
        for (++i; i < t.size() && IsDigit(t[i]);)
            parts.Fraction += t[i++];
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        parts.HasExponent = true;
        bool negative = false;
        if (++i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
        constexpr std::int64_t kHeld = 1'000'000'000'000;
        for (; i < t.size() && IsDigit(t[i]); ++i)
            if (parts.Exponent < kHeld) parts.Exponent = parts.Exponent * 10 + (t[i] - '0');
        if (negative) parts.Exponent = -parts.Exponent;
    }
    return parts;
}

// Moves the point of a non-zero number by its power of ten: "1.5e3" is 1500 and "25e-3" 0.025.
// The value is finite and not zero, so the point lands within a few hundred digits of the first
// digit that is not zero.
void ApplyExponent(TFloatParts& parts) {
    std::string digits = parts.Whole + parts.Fraction;
    std::int64_t pointAt = static_cast<std::int64_t>(parts.Whole.size()) + parts.Exponent;
    const size_t first = digits.find_first_not_of('0');
    digits.erase(0, first);
    pointAt -= static_cast<std::int64_t>(first);
    const auto size = static_cast<std::int64_t>(digits.size());
    if (pointAt <= 0) {
        parts.Whole.clear();
        parts.Fraction = std::string(static_cast<size_t>(-pointAt), '0') + digits;
    } else if (pointAt >= size) {
        parts.Whole = digits + std::string(static_cast<size_t>(pointAt - size), '0');
        parts.Fraction.clear();
    } else {
        parts.Whole = digits.substr(0, static_cast<size_t>(pointAt));
        parts.Fraction = digits.substr(static_cast<size_t>(pointAt));
    }
    parts.HasExponent = false;
    parts.Exponent = 0;
}

bool DateGreater(const TRangeCheck& check, const std::string& a, const std::string& b) {
    const auto x = RangeDateValue(check, a);
    const auto y = RangeDateValue(check, b);
    return x && (!y || *x > *y);
}

}  // namespace

std::optional<plat::TDateTime> RangeDateValue(const TRangeCheck& check, std::string_view text) {
    std::string t = plat::Trim(text);
    if (t.empty() || t == plat::Trim(check.BlankText)) return std::nullopt;
    const std::string& sign = check.DateSign;
    switch (CountOf(t, sign)) {
        case 1:  // a year and a month: the first day of the month
            if (check.DateType == dt_MMDDYYYY)
                t = t.substr(0, 2) + sign + "01" + plat::Copy(t, 3, 5);
            else if (check.DateType == dt_DDMMYYYY)
                t = "01" + sign + t;
            else
                t += sign + "01";
            break;
        case 2:
            break;
        default:
            return std::nullopt;
    }
    const std::vector<std::string> fields = Cut(t, sign);
    if (fields.size() != 3) return std::nullopt;
    int f[3];
    for (int i = 0; i < 3; ++i)
        if (!plat::TryStrToInt(plat::Trim(fields[static_cast<size_t>(i)]), f[i])) return std::nullopt;
    int year = f[0], month = f[1], day = f[2];
    switch (check.DateType) {
        case dt_MMDDYYYY:
            month = f[0], day = f[1], year = f[2];
            break;
        case dt_DDMMYYYY:
            day = f[0], month = f[1], year = f[2];
            break;
        case dt_YYMMDD:
        case dt_YYYMMDD:
            // A year of the Republic-of-China calendar; one past the last calendar year is no date.
            if (f[0] > 9999 - 1911) return std::nullopt;
            year = f[0] + 1911;
            break;
        default:
            break;
    }
    plat::TDateTime date;
    if (!plat::TryEncodeDate(year, month, day, date)) return std::nullopt;
    return date;
}

std::string NormalFloatText(std::string_view text) {
    double value = 0;
    const std::string t = plat::Trim(text);
    if (!plat::TryStrToFloat(t, value)) return std::string(text);
    const char point = plat::FormatSettings().DecimalSeparator;
    TFloatParts parts = FloatParts(t, point);
    if (value == 0) {
        // Zero (or a power too small for any value): only digits typed after the point are kept.
        parts.Whole.clear();
        if (parts.HasExponent) parts.Fraction.clear();
    } else if (parts.HasExponent) {
        ApplyExponent(parts);
    }
    // The whole part as an integer of any length, the digits after the point as typed.
    const size_t first = parts.Whole.find_first_not_of('0');
    const std::string whole = first == std::string::npos ? "0" : parts.Whole.substr(first);
    const std::string fraction = parts.Fraction.empty() ? "0" : parts.Fraction;
    return (parts.Negative ? "-" : "") + whole + point + fraction;
}

bool CheckRangeOrder(const TRangeCheck& check, std::string& beginText, std::string& finalText) {
    if (check.EditMask.empty() || check.EditMask[0] != '!') {
        // Trimmed and written back: the edits then hold them under their mask, and the blank-text
        // rule below compares what they hold.
        const ui::TEditMask mask(check.EditMask);
        beginText = HeldText(mask, plat::Trim(beginText));
        finalText = HeldText(mask, plat::Trim(finalText));
    }
    if (beginText.empty() || finalText.empty()) return false;
    bool exchange = false;
    switch (check.ValueType) {
        case vt_String:
        case vt_Time:
            exchange = !BlocksExchange(check, beginText) && !BlocksExchange(check, finalText) &&
                       plat::CompareStr(beginText, finalText) > 0;
            break;
        case vt_Number:
            exchange = IntegerValue(beginText) > IntegerValue(finalText);
            break;
        case vt_Date:
            if (!check.AutoChangeDateSite || BlocksExchange(check, beginText) ||
                BlocksExchange(check, finalText))
                break;
            exchange = check.DateType == dt_NoneCare ? plat::CompareStr(beginText, finalText) > 0
                                                     : DateGreater(check, beginText, finalText);
            break;
        case vt_Float:
            beginText = NormalFloatText(beginText);
            finalText = NormalFloatText(finalText);
            exchange = plat::StrToFloatDef(beginText, 0) > plat::StrToFloatDef(finalText, 0);
            break;
        case vt_OtherMask:
            break;
    }
    if (exchange) std::swap(beginText, finalText);
    return exchange;
}
