// TfrmBaseGene: the job request and its three fill operations, the value encodings of selection
// panels, dates and year-months, the date and year-month texts of the suite's date format, and the
// calls on the counter, validator and lookup services.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "condition/BaseGene.h"
#include "controls/DBLabel.h"
#include "controls/SelectPnl.h"
#include "platform/BuildEdition.h"
#include "platform/EditionText.h"
#include "platform/ProgramText.h"
#include "platform/SysUtils.h"
#include "runtime/LibStrs.h"
#include "ui/Mask.h"

using plat::Variant;
using namespace plat::literals;

namespace {

// The one-character texts that mark a range value and a list value.
const std::string kRangeMark(1, '\x04');
const std::string kListMark(1, '\x05');

// Offset of the Republic-of-China calendar.
constexpr int kRocYearOffset = 1911;

bool ServiceExists(const Variant& service) {
    return service.IsDispatch() && !plat::VarIsClear(service);
}

// The year part of masks ('9') and blank texts (' ') by date kind: four places for the kinds
// written with calendar years, two and three for the Republic-of-China kinds.
std::string YearPart(int kind, char fill) {
    switch (kind) {
        case 1:
        case 2:
        case 3:
            return std::string(4, fill);
        case 4:
            return std::string(2, fill);
        case 5:
            return std::string(3, fill);
        default:
            return {};
    }
}

// Kinds 2 and 3 put the year last.
bool YearLast(int kind) {
    return kind == 2 || kind == 3;
}

bool RocKind(int kind) {
    return kind == 4 || kind == 5;
}

// The index-th part of text split at sep as an integer; -1 when it is missing or no number.
int NumberPart(const std::string& text, const std::string& sep, int index) {
    if (index > NumToken(text, sep)) return -1;
    return plat::StrToIntDef(GetToken(text, sep, index), -1);
}

std::string FormatNumbers(const char* format, int a, int b, int c = 0) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, format, a, b, c);
    return buffer;
}

// A year-month text of the date kind rebuilt as "yyyymm" from its tokens (not checked further).
std::string YearMonthOfTokens(const std::string& text, const std::string& sep, int kind) {
    std::string year = plat::Trim(GetToken(text, sep, 1));
    std::string month = plat::Trim(GetToken(text, sep, 2));
    if (YearLast(kind)) std::swap(year, month);
    if (RocKind(kind)) {
        int rocYear = 0;
        if (plat::TryStrToInt(year, rocYear)) year = plat::IntToStr(rocYear + kRocYearOffset);
    }
    // "yyyymm": a one-digit month the user typed without its leading zero gets it.
    if (month.size() == 1 && month[0] >= '0' && month[0] <= '9') month = "0" + month;
    return year + month;
}

// Whether a position of a request array is left unfilled.
bool Unfilled(const Variant& v) {
    return v.IsEmptyOrNull() || (v.IsString() && plat::VarToStr(v).empty());
}

// The upper bound of a one-dimensional array; -1 for anything else.
int UpperBound(const Variant& v) {
    return plat::VarArrayDimCount(v) == 1 ? plat::VarArrayHighBound(v, 1) : -1;
}

Variant NullArray(int count) {
    Variant array = plat::VarArrayCreate({1, count});
    for (int i = 1; i <= count; ++i)
        array[i] = Variant::Null();
    return array;
}

}  // namespace

// ---- the job request ----

bool TfrmBaseGene::BuildRequest() {
    if (EnvCount <= 0 || (ConditionCount <= 0 && !AutoConfirm)) {
        ShowCatalogMessage("I", "000003", {}, {Variant("")});
        return false;
    }
    Variant env = NullArray(EnvCount);
    Variant captions = NullArray(ConditionCount);
    Variant values = NullArray(ConditionCount);
    const int n = ConditionCount - FrameworkConditionCount;

    // Shows what is wrong with a filled array: its size, else its first unfilled position. An
    // environment entry or a condition value may be an empty text (no alert recipients, a field
    // left empty such as the currency of a report without foreign amounts); a caption may not. The
    // array's name (a language-file text) is read only for the message.
    auto complete = [this](const Variant& array, int expected, const char* nameKey, const std::string& name,
                           bool textsCount = true) {
        const int upper = UpperBound(array);
        if (upper != expected) {
            ShowCatalogMessage("W", "000002", {},
                               {Variant(LangText(nameKey, name)), Variant(expected), Variant(upper)});
            return false;
        }
        for (int i = 1; i <= expected; ++i)
            if (textsCount ? Unfilled(array[i]) : array[i].IsEmptyOrNull()) {
                ShowCatalogMessage("W", "000003", {},
                                   {Variant(LangText(nameKey, name)), Variant(expected), Variant(i)});
                return false;
            }
        return true;
    };

    if (!FillConditionCaptions(captions, n)) return false;
    if (!complete(captions, ConditionCount, "sOption", EditionText("选择条件文字"_pt, "選擇條件文字"_pt)))
        return false;
    if (!FillConditionValues(values, n)) return false;
    if (!complete(values, ConditionCount, "sOptionInf", EditionText("选择条件信息"_pt, "選擇條件資訊"_pt),
                  false))
        return false;
    if (!FillEnvironment(env, EnvCount)) return false;
    if (!complete(env, EnvCount, "sEnvSetting", EditionText("环境设置"_pt, "環境設定"_pt), false))
        return false;

    JobRequest = plat::VarArrayOf(
        {env, VxConverter->RecoverDataString(captions), VxConverter->RecoverDataString(values)});
    return true;
}

bool TfrmBaseGene::FillConditionCaptions(Variant& captions, int n) {
    RunKind = 1;
    std::string ids;
    bool ok = false;
    try {
        captions[n + FrameworkConditionCount] = plat::VarArrayOf({lblToday->Caption(), "edPrintDate"});
        ok = true;
    } catch (const std::exception&) {
        ids = "E;000030;" + GetMessageText("I", "000011");
    }
    ShowMessageIds(ids);
    return ok;
}

bool TfrmBaseGene::FillConditionValues(Variant& values, int n) {
    std::string ids;
    bool ok = false;
    try {
        const std::string text = plat::Trim(edPrintDate->Text());
        const std::string sep = DateSep();
        // A date the user left unfinished (a part missing at either end) is no print date.
        const bool unfinished = text.empty() || text.starts_with(sep) || text.ends_with(sep);
        values[n + FrameworkConditionCount] = unfinished ? std::string() : NormalizeDate(text);
        ok = true;
    } catch (const std::exception&) {
        ids = "E;000030";
    }
    ShowMessageIds(ids);
    return ok;
}

bool TfrmBaseGene::FillEnvironment(Variant& env, int) {
    try {
        env[1] = plat::UpperCase(ProgramID);
        env[2] = EnvCount;
        env[3] = ConditionCount;
        env[4] = CompanyID;
        env[5] = UserID;
        env[6] = DBName;
        env[7] = plat::Now();
        env[8] = ProgramServerClass;
        env[9] = plat::UpperCase(ProgramKind);
        return true;
    } catch (const std::exception& e) {
        RecordFreeText(e.what());
        return false;
    }
}

void TfrmBaseGene::SetProgramConditionCount(int n) {
    ConditionCount = FrameworkConditionCount >= ConditionCount ? n + FrameworkConditionCount : n;
}

bool TfrmBaseGene::ApplyHostValues(const Variant&) {
    return false;
}

// ---- value encodings ----

void TfrmBaseGene::GetPanelValue(TSelectPanel* panel, Variant& values, int index) {
    Variant value;
    if (panel->IsRangeMode()) {
        value = plat::VarArrayOf({kRangeMark, panel->BeginEdit()->Text(), panel->FinalEdit()->Text()});
    } else {
        const ui::TListItems* items = panel->Items();
        value = plat::VarArrayCreate({0, items->Count()});
        value[0] = kListMark;
        for (int i = 0; i < items->Count(); ++i) {
            const ui::TListItem* item = items->Item(i);
            const ui::TStrings* subItems = item->SubItems();
            Variant row = plat::VarArrayCreate({0, subItems->Count()});
            row[0] = item->Caption();
            for (int j = 0; j < subItems->Count(); ++j)
                row[j + 1] = subItems->Strings(j);
            value[i + 1] = row;
        }
    }
    // A negative index stands for the whole variant.
    if (index < 0)
        values = value;
    else
        values[index] = value;
}

void TfrmBaseGene::GetYearMonthRangeValue(const std::string& beginText, const std::string& endText,
                                          Variant& values, int index) {
    const std::string sep = DateSep();
    const int kind = DateKind();
    std::string texts[2] = {plat::Trim(beginText), plat::Trim(endText)};
    for (std::string& text : texts) {
        if (!text.empty() && !SwapStr(text, sep, "", true).empty()) text = YearMonthOfTokens(text, sep, kind);
        text = SwapStr(text, sep, "", false);
    }
    if (!texts[0].empty() && !texts[1].empty() && plat::CompareText(texts[0], texts[1]) > 0)
        std::swap(texts[0], texts[1]);
    values[index] = plat::VarArrayOf({kRangeMark, texts[0], texts[1]});
}

// ---- date and year-month texts ----

std::string TfrmBaseGene::NormalizeDate(const std::string& text) {
    const std::string trimmed = plat::Trim(text);
    try {
        if (trimmed.empty() || trimmed == plat::Trim(BlankDateText())) return {};
        const std::string sep = DateSep();
        const int a = NumberPart(trimmed, sep, 1), b = NumberPart(trimmed, sep, 2),
                  c = NumberPart(trimmed, sep, 3);
        if (a == -1 || b == -1 || c == -1) return trimmed;
        int year = 0, month = 0, day = 0;
        switch (DateKind()) {
            case 1:
                year = a, month = b, day = c;
                break;
            case 2:
                year = c, month = a, day = b;
                break;
            case 3:
                year = c, month = b, day = a;
                break;
            case 4:
            case 5:
                year = a + kRocYearOffset, month = b, day = c;
                break;
            default:
                return {};
        }
        return FormatNumbers("%d%.2d%.2d", year, month, day);
    } catch (const std::exception&) {
        return trimmed;
    }
}

std::string TfrmBaseGene::NormalizeYearMonth(const std::string& text) {
    const std::string trimmed = plat::Trim(text);
    try {
        if (trimmed.empty() || trimmed == plat::Trim(BlankYearMonthText())) return {};
        const std::string sep = DateSep();
        const int a = NumberPart(trimmed, sep, 1), b = NumberPart(trimmed, sep, 2);
        // A part that is zero, missing or no number cannot be read: the text stays as typed (and
        // fails the check of a year-month).
        if (a <= 0 || b <= 0) return trimmed;
        const int kind = DateKind();
        if (kind == 1) return FormatNumbers("%d%.2d", a, b);
        if (YearLast(kind)) return FormatNumbers("%d%.2d", b, a);
        if (RocKind(kind)) return FormatNumbers("%d%.2d", a + kRocYearOffset, b);
        return {};
    } catch (const std::exception&) {
        return trimmed;
    }
}

std::string TfrmBaseGene::YearMonthText(const std::string& yearMonth) {
    if (yearMonth.size() != 6 ||
        !std::all_of(yearMonth.begin(), yearMonth.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return yearMonth;
    const int kind = DateKind();
    const int places = static_cast<int>(YearPart(kind, '9').size());
    const int year = plat::StrToInt(yearMonth.substr(0, 4)) - (RocKind(kind) ? kRocYearOffset : 0);
    if (places == 0 || year <= 0) return yearMonth;
    char shownYear[16];
    std::snprintf(shownYear, sizeof shownYear, "%0*d", places, year);
    const std::string month = yearMonth.substr(4, 2), sep = DateSep();
    return YearLast(kind) ? month + sep + shownYear : shownYear + sep + month;
}

std::string TfrmBaseGene::DateMask() {
    const int kind = DateKind();
    const std::string sep = DateSep(), year = YearPart(kind, '9');
    return (YearLast(kind) ? "99" + sep + "99" + sep + year : year + sep + "99" + sep + "99") + ";1; ";
}

std::string TfrmBaseGene::YearMonthMask() {
    const int kind = DateKind();
    const std::string sep = DateSep(), year = YearPart(kind, '9');
    return (YearLast(kind) ? "99" + sep + year : year + sep + "99") + ";1; ";
}

std::string TfrmBaseGene::BlankDateText() {
    const int kind = DateKind();
    const std::string sep = DateSep(), year = YearPart(kind, ' ');
    return YearLast(kind) ? "  " + sep + "  " + sep + year : year + sep + "  " + sep + "  ";
}

std::string TfrmBaseGene::BlankYearMonthText() {
    const int kind = DateKind();
    const std::string sep = DateSep(), year = YearPart(kind, ' ');
    return YearLast(kind) ? "  " + sep + year : year + sep + "  ";
}

int TfrmBaseGene::DateKind() {
    return plat::StrToIntDef(GetSysParam("Sys001"), 1);
}

std::string TfrmBaseGene::DateSep() {
    const std::string sep = GetSysParam("Sys002");
    return sep.empty() ? std::string("/") : sep;
}

// ---- the services ----

bool TfrmBaseGene::ValidatorQuery(const std::string& table, const std::string& code, bool isQuery,
                                  Variant& row, const Variant& keys) {
    row = Variant();
    try {
        const Variant dbKeys = VxConverter->RecoverDataString(keys);
        if (!ServiceExists(ValidatorService)) return false;
        // The product and the user's data restriction narrow what the validator accepts; an older
        // validator without them still answers.
        try {
            ValidatorService.Set("ProductID", ProductCode);
            ValidatorService.Set("BaseLimited", DataRestriction);
        } catch (const std::exception&) {
        }
        std::vector<Variant> args{table, code, DBName, dbKeys, Variant()};
        const bool found = ValidatorService.Invoke(isQuery ? "QueryData" : "CheckValue", args).AsBoolean();
        row = ScreenData(args[4]);
        return found;
    } catch (const std::exception& e) {
        RecordFreeText(e.what());
        row = Variant();
        return false;
    }
}

void TfrmBaseGene::CounterCall(const std::string& name, const Variant& arguments, Variant& result) {
    result = Variant();
    try {
        if constexpr (kBuildEdition == beTraditional) EnsureCounterService();
        if (!ServiceExists(CounterService)) return;
        Variant args = arguments;
        result = CounterService.Call("GetCounter", plat::UpperCase(name), args,
                                     plat::VarArrayOf({CompanyID, DBName}));
        result = ScreenData(result);
    } catch (const std::exception& e) {
        RecordFreeText(e.what());
        result = Variant();
    }
}

std::string TfrmBaseGene::ShowDatePicker(const std::string& text) {
    // The Traditional edition's date picker is an automation object of its own.
    const Variant& picker = kBuildEdition == beTraditional ? InputDayService : LookupService;
    if (!ServiceExists(picker)) return {};
    try {
        const std::string initial = text.size() == 8 ? text : plat::FormatDateTime("yyyymmdd", plat::Date());
        const int kind = DateKind();
        const std::string answer = plat::Trim(
            plat::VarToStr(picker.Call("ShowInputDay", plat::VarArrayOf({kind > 3, initial, DBName}))));
        if (answer.empty()) return text;
        return DateToString(TransDateIn(answer), kind, DateSep());
    } catch (const std::exception& e) {
        RecordFreeText(e.what());
        return text;
    }
}

void TfrmBaseGene::FetchLookupData(const std::string& table, const std::string& code, const Variant& keys,
                                   bool flag, const std::string& text, Variant& result) {
    result = Variant();
    try {
        if (!ServiceExists(LookupService)) return;
        std::vector<Variant> request{
            table,
            code,
            VxConverter->RecoverDataString(keys),
            flag,
            VxConverter->RecoverDataString(text),
            CompanyID,
            DBName,
            static_cast<long long>(Handle()),
            1,
            false,
            ProductCode,
            "",
            "",
            "",
            DataRestriction,
            LookupRestriction2,
            LookupRestriction1,
            WorkCenter,
            UserID,
        };
        // The Traditional edition's lookups are written for its database version and say so.
        if constexpr (kBuildEdition == beTraditional) request.emplace_back(kRequiredDBVersion);
        result = LookupService.Call("F2GetData", plat::VarArrayOf(std::move(request)));
        result = ScreenData(result);
    } catch (const std::exception& e) {
        RecordFreeText(e.what());
        result = Variant();
    }
}
