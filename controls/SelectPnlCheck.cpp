#include "controls/SelectPnlCheck.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace {

int CountOf(std::string_view text, std::string_view sign) {
    if (sign.empty()) return 0;
    int n = 0;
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
            year = f[0] + 1911;  // a year of the Republic-of-China calendar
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
    const size_t at = t.find(point);
    const std::string whole = t.substr(0, at);
    std::string fraction = at == t.npos ? std::string() : t.substr(at + 1);
    size_t digits = 0;
    while (digits < fraction.size() && fraction[digits] >= '0' && fraction[digits] <= '9')
        ++digits;
    fraction.resize(digits);
    if (fraction.empty()) fraction = "0";
    std::int64_t integer = 0;
    plat::TryStrToInt64(whole, integer);
    // "-0.5": the sign of a whole part of zero would be lost in the integer.
    const std::string sign = (!whole.empty() && whole[0] == '-' && integer == 0) ? "-" : "";
    return sign + std::to_string(integer) + point + fraction;
}

bool CheckRangeOrder(const TRangeCheck& check, std::string& beginText, std::string& finalText) {
    if (check.EditMask.empty() || check.EditMask[0] != '!') {
        beginText = plat::Trim(beginText);
        finalText = plat::Trim(finalText);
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
