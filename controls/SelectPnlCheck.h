// The exit check of a selection panel's range: when the focus leaves the panel the two range texts
// are trimmed and a reversed range is put in order, compared as the panel's value type says.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "controls/SelectPnlTypes.h"
#include "platform/SysUtils.h"

struct TRangeCheck {
    TValueType ValueType = vt_String;
    TDateType DateType = dt_NoneCare;
    std::string DateSign = "/";
    bool AutoChangeDateSite = true;
    bool UseDiscard = false;
    std::string Discard;
    // The text an empty range edit shows under the edit mask.
    std::string BlankText;
    std::string EditMask;
};

// Trims both texts (unless the edit mask begins with "!") and gives them back as the edits hold
// them under EditMask once written back, writes float texts in their normal form and exchanges the
// texts when the range is reversed. Returns whether they were exchanged.
bool CheckRangeOrder(const TRangeCheck& check, std::string& beginText, std::string& finalText);

// The date of a range end for the comparison of a date range with a date type: a year and a month
// get the day 01; nothing for a text that is no valid date, which sorts below every real date.
std::optional<plat::TDateTime> RangeDateValue(const TRangeCheck& check, std::string_view text);

// A float text in its normal form: the whole part as an integer (of any length), a point and the
// digits after it as typed ("0" when there are none); a power of ten moves the point first
// ("1.5e3" is "1500.0"). A text that is no number stays as it is.
std::string NormalFloatText(std::string_view text);
