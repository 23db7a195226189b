// TfrmBaseOpt: job submission. Confirmation builds the job request (with the period descriptor and
// the dynamic rules of a recurring job), converts its texts to wide text and hands it to the
// application server's Request; the answer is the job's reference or "ERROR". Also the cancel
// result and the user rights read when the window is initialised.
#include <cstdio>
#include <exception>
#include <string>

#include "controls/BtChkBox.h"
#include "controls/VxRadioButton.h"
#include "controls/VxSpin.h"
#include "options/BaseOpt.h"
#include "platform/BuildEdition.h"
#include "platform/CodePage.h"
#include "platform/SysUtils.h"
#include "runtime/LibStrs.h"
#include "ui/Buttons.h"
#include "ui/Mask.h"
#include "ui/StdCtrls.h"

using plat::Variant;

namespace {

// Element i of a one-dimensional array, Unassigned outside it or for anything else.
Variant ElementOf(const Variant& v, int i) {
    if (plat::VarArrayDimCount(v) != 1) return Variant();
    if (i < plat::VarArrayLowBound(v, 1) || i > plat::VarArrayHighBound(v, 1)) return Variant();
    return v[i];
}

std::string TextOf(const Variant& v) {
    if (v.IsEmptyOrNull() || plat::VarIsArray(v)) return {};
    try {
        return plat::VarToStr(v);
    } catch (const std::exception&) {
        return {};
    }
}

// A lookup restriction flag from a character of the rights token: on unless it is "N".
bool RestrictionFlag(const std::string& token, size_t position) {
    return token.size() < position || token[position - 1] != 'N';
}

// An integer from the text of a time part within 0..limit.
int TimePart(const std::string& text, int limit) {
    int value = 0;
    if (!plat::TryStrToInt(plat::Trim(text), value) || value < 0 || value > limit)
        throw plat::EConvertError("'" + text + "' is not a valid time");
    return value;
}

}  // namespace

// ---- confirmation ----

// The request's captions and values are database text (BuildRequest converts them), so their bytes
// are read in the database's code page: Big5 for a Big5 database, GB2312 for a GB2312 one, which is
// the edition's own code page on its usual machines (Big5 in the Traditional edition, GB2312 in the
// others). Reading them in the edition's code page whatever the database held turned the GB2312
// texts of a Traditional window on a GB2312 company (and the Big5 texts of the others on a Big5 one)
// into other characters. A profile naming neither code page leaves the edition's own.
unsigned TfrmBaseOpt::RequestCodePage() const {
    const std::string& db = VxConverter->DBCodePage();
    if (db == "936") return 936;
    if (db == "950") return 950;
    return kBuildEdition == beTraditional ? 950 : 936;
}

void TfrmBaseOpt::btnOkClick(ui::TObject*) {
    if (!BuildRequest()) return;
    std::string answer;
    try {
        JobRequest = VxStrToWideString(JobRequest, RequestCodePage());
        answer = plat::VarToStr(Call(AppServer, "Request", {JobRequest}));
    } catch (const std::exception&) {
        answer = "ERROR";
    }
    if (plat::SameText(answer, "ERROR")) {
        // A failure of ErrorDescript itself is not caught here: the standard error display shows it.
        const std::string reason = plat::VarToStr(Call(AppServer, "ErrorDescript"));
        ShowMessageIds("E;000013;" + reason);
        return;
    }
    ShowMessageIds((ShowInfoMessages ? "I;000004;" : "I;-000004;") + answer);
    ResultCode = 1;
    ResultValue = answer;
    if (CloseAfterSubmit) Close();
}

void TfrmBaseOpt::btnCancelClick(ui::TObject* sender) {
    TfrmBaseGene::btnCancelClick(sender);
    ResultCode = 2;
}

// ---- the request ----

bool TfrmBaseOpt::BuildRequest() {
    if (!TfrmBaseGene::BuildRequest()) return false;
    if (!IsPeriodic()) return true;
    try {
        const std::string start = NormalizeDate(meStartDate->Text());
        Variant range;
        if (rbCycleRang_2->Checked())
            range = plat::VarArrayOf({Variant(start), Variant(static_cast<int>(crRepetitions)),
                                      Variant(plat::Trim(meCycleRang_2->Text()))});
        else if (rbCycleRang_3->Checked())
            range = plat::VarArrayOf({Variant(start), Variant(static_cast<int>(crEndDate)),
                                      Variant(NormalizeDate(meEndDate->Text()))});
        else
            range = plat::VarArrayOf({Variant(start), Variant(static_cast<int>(crNoEnd))});
        char runTime[16];
        std::snprintf(runTime, sizeof runTime, "%.2d:%.2d", sePeriodHour->Value(), sePeriodMin->Value());
        const Variant period =
            plat::VarArrayOf({Variant("Y"), Variant(std::string(runTime)), CycleStyle, range});

        const int n = cbocondition->Items()->Count();
        Variant rules = plat::VarArrayCreate({0, n});
        rules[0] = n;
        const Variant captions = JobRequest[1];
        for (int i = 0; i < n && i < static_cast<int>(DynamicRules.size()); ++i) {
            std::string& entry = DynamicRules[static_cast<size_t>(i)];
            const std::string name = GetToken(entry, std::string(1, kRuleFieldSep), 2);
            for (int j = plat::VarArrayLowBound(captions, 1); j <= plat::VarArrayHighBound(captions, 1); ++j)
                if (TextOf(ElementOf(captions[j], 1)) == name) entry += kRuleFieldSep + std::to_string(j);
            rules[i + 1] = entry;
        }

        Variant options = plat::VarArrayCreate({1, 3});
        options[1] = JobRequest[2];
        options[2] = period;
        options[3] = rules;
        const Variant values = GetPeriodRptOption(options, FirstRunDate);
        // A rule that cannot be applied gives no values: the job is not submitted.
        if (!plat::VarIsArray(values)) return false;
        JobRequest = plat::VarArrayOf({JobRequest[0], captions, values, period, rules});
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

plat::TDateTime TfrmBaseOpt::JobTime(bool& keepNow) {
    keepNow = false;
    plat::TDateTime date;
    if (IsPeriodic()) {
        BuildCycleStyle();
        FirstRunDate = FirstRunOfCycle();
        date = TransDateIn(FirstRunDate);
        edHour->SetText(sePeriodHour->Text());
        edMin->SetText(sePeriodMin->Text());
        edSec->SetText("00");
        // An hourly job runs from the moment it is handed over.
        keepNow = rbEveryHour->Checked();
        if (keepNow) return plat::Now();
    } else {
        date = StringToDate(edDate->Text(), DateKind(), DateSep());
    }
    if (date.Value == 0) throw plat::EConvertError("'" + edDate->Text() + "' is not a valid date");
    const plat::TDateTime time = plat::EncodeTime(TimePart(edHour->Text(), 23), TimePart(edMin->Text(), 59),
                                                  TimePart(edSec->Text(), 59), 0);
    return plat::TDateTime(date.Value + time.Value);
}

bool TfrmBaseOpt::FillEnvironment(Variant& env, int count) {
    const bool inherited = TfrmBaseGene::FillEnvironment(env, count);
    if (IsPeriodic()) env[9] = plat::LowerCase(ProgramKind);
    env[11] = plat::Now();
    if (rdoQueue->Checked()) {
        env[10] = 0;
    } else if (rdoRealTime->Checked()) {
        env[10] = 1;
    } else {
        env[10] = 2;
        try {
            bool keepNow = false;
            const plat::TDateTime when = JobTime(keepNow);
            if (!keepNow) env[11] = when;
        } catch (const std::exception&) {
            env[10] = 0;
            ShowMessageIds("E;000005;" + GetMessageText("I", "000009") + GetMessageText("I", "000010"));
            return false;
        }
    }
    env[12] = AlertEntry();
    return inherited;
}

// ---- user rights ----

void TfrmBaseOpt::LoadUserRights() {
    const Variant answer =
        Call(AppServer, "GetPower",
             {plat::VarArrayOf({Variant(DBName), Variant(UserID), Variant(ProgramID), Variant("")})});
    // Element 1: "group,print,export,rights,department,program"; the fourth token's 7th and 8th
    // characters switch the lookup restrictions off with "N". Anything missing leaves them on.
    const std::string token = GetToken(TextOf(ElementOf(answer, 1)), ",", 4);
    UserRightsGroup = plat::Trim(GetToken(TextOf(ElementOf(answer, 1)), ",", 1));
    LookupRestriction1 = RestrictionFlag(token, 7);
    LookupRestriction2 = RestrictionFlag(token, 8);
    const std::u16string restriction =
        BLVariantToWideString(Variant(TextOf(ElementOf(answer, 4))), ElementOf(answer, 5));
    DataRestriction = plat::WideToMultiByte(plat::CP_ACP, restriction);
    AfterRightsLoaded();
}
