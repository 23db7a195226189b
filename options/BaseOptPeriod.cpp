// TfrmBaseOpt: the recurring job. The periodic toggle and page, the cycle and range choices, the
// cycle array, the preview of the first run on the system page, the rules of the page's fields on
// leaving them, and the end-date check.
#include <cstdio>
#include <string>

#include "condition/DateRuleEditor.h"
#include "controls/ExtPage.h"
#include "controls/SelectPnl.h"
#include "controls/VxRadioButton.h"
#include "controls/VxSpin.h"
#include "options/BaseOpt.h"
#include "platform/SysUtils.h"
#include "runtime/LibStrs.h"
#include "ui/Buttons.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/Mask.h"
#include "ui/StdCtrls.h"

using plat::Variant;

namespace {

// The periodic page's least size.
constexpr int kPeriodPageWidth = 538;
// tsPeriodOptionShow grows the window to at least this width and height when the periodic page
// shows; it never shrinks it.
constexpr int kPeriodPageHeight = 424;
// Where the cycle panels stand.
constexpr int kCyclePanelLeft = 110;
// pnDay, pnWeek and pnMonth are all moved to this one spot, so the one left visible always shows
// in the same place.
constexpr int kCyclePanelTop = 13;
// pnEveryHour has a spot of its own, apart from the other three cycle panels.
constexpr int kEveryHourLeft = 103;
constexpr int kEveryHourTop = 70;
// The highest day of a month.
constexpr int kLastMonthDay = 31;

// Zero-pads to at least two digits: 7 gives "07", and 123 stays "123".
std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2d", value);
    return text;
}

// The integer a text holds after trimming (a sign allowed), if it holds one.
bool ReadInteger(const std::string& text, int& value) {
    // Callers leave their default or fall back when this returns false, for example on an empty
    // text or on letters.
    return plat::TryStrToInt(plat::Trim(text), value);
}

}  // namespace

// ---- the periodic toggle ----

void TfrmBaseOpt::btnPeriodClick(ui::TObject*) {
    try {
        // Hides the rule panel pnEdit and moves the focus to OK before the pages and the
        // generation group change.
        pnEdit->SetVisible(false);
        if (btnOk->CanFocus()) btnOk->SetFocus();
        const bool down = IsPeriodic();
        tsPeriodOption->SetTabVisible(down);
        if (down) {
            // Only on the first opening: RequiredFields is kept as RequiredBase before any option
            // fragment is added, and the three cycle panels are stacked on one spot.
            if (PeriodPagePending) {
                RequiredBase = RequiredFields;
                for (ui::TPanel* panel : {pnDay, pnWeek, pnMonth})
                    panel->SetBounds(kCyclePanelLeft, kCyclePanelTop, panel->Width(), panel->Height());
            }
            // PreparePeriodicPage clears PeriodPagePending on every path, so the first-opening
            // branch above runs only once.
            PreparePeriodicPage();
            pgOption->SetActivePage(tsPeriodOption);
            // A periodic job always runs at a given time, so the generation group is locked on
            // rdoExceptTime. When that button is already checked, its handler is called directly,
            // so its effects run in either case.
            grpGenTime->SetEnabled(false);
            if (rdoExceptTime->Checked())
                rdoExceptTimeClick(rdoExceptTime);
            else
                rdoExceptTime->SetChecked(true);
            edDate->SetEditMask(DateMask());
            // The job date shows the cycle's start date until the preview replaces it.
            edDate->SetText(meStartDate->Text());
            UpdateOptionRequired({&CycleRequired, &RangeRequired, &GenTimeRequired});
        } else {
            // Leaving periodic mode returns to the first page and to queue generation in the same
            // way, with only the generation-time fragment left required.
            pgOption->SetActivePageIndex(0);
            grpGenTime->SetEnabled(true);
            if (rdoQueue->Checked())
                rdoQueueClick(rdoQueue);
            else
                rdoQueue->SetChecked(true);
            UpdateOptionRequired({&GenTimeRequired});
        }
    } catch (const std::exception&) {
        // The toggle carries on with what it has done.
    }
}

void TfrmBaseOpt::tsPeriodOptionShow(ui::TObject*) {
    if (Width() < kPeriodPageWidth) SetWidth(kPeriodPageWidth);
    if (Height() < kPeriodPageHeight) SetHeight(kPeriodPageHeight);
}

// ---- preparing the page ----

void TfrmBaseOpt::PreparePeriodicPage() {
    try {
        // n counts the report's own conditions beyond the framework's. The caption array always
        // has at least one element, even when ConditionCount is 0, and it is filled only when n is
        // positive.
        const int n = ConditionCount - FrameworkConditionCount;
        Variant captions = plat::VarArrayCreate({1, std::max(ConditionCount, 1)});
        if (n > 0) FillConditionCaptions(captions, n);

        // First opening: every combo goes to its first item, every count to "1", and the rules and
        // the condition list start empty.
        if (PeriodPagePending) {
            for (ui::TComboBox* box : {cboDayofWeek, cbo1Month_M2, cbo2Month_M2, cboDay_B1, cboDay_B2,
                                       cboDay_E1, cboDay_E2, cboDay1, cboDay2})
                box->SetItemIndex(0);
            for (ui::TMaskEdit* edit : {meDay, meWeek, meMonth_M1, meMonth_D, meMonth_M2})
                edit->SetText("1");
            DynamicRules.clear();
            cbocondition->Items()->Clear();

            // The report's own date fields come before the job date, start date, end date and
            // print date that end the list.
            const int names = NumToken(PrintDateFields, ",");
            // Each named field becomes at most one condition. A select panel gives a range rule
            // under its own caption. A plain edit gives a single-date rule only when a caption
            // entry names it, and the first match wins. Empty names and other controls are
            // skipped.
            auto addConditions = [&](const std::string& list, int count, const std::string& letter) {
                for (int i = 1; i <= count; ++i) {
                    const std::string name = plat::Trim(GetToken(list, ",", i));
                    ui::TComponent* control = name.empty() ? nullptr : FindComponent(name);
                    if (auto* panel = dynamic_cast<TSelectPanel*>(control)) {
                        AddDynamicCondition(panel->Caption(), kRuleRange, name, letter);
                    } else if (dynamic_cast<ui::TCustomEdit*>(control) && n > 0) {
                        for (int j = 1; j <= n; ++j) {
                            const Variant& entry = captions[j];
                            if (plat::VarIsArray(entry) && plat::VarToStr(entry[1]) == name) {
                                AddDynamicCondition(plat::VarToStr(entry[0]), kRuleSingleDate, name, letter);
                                break;
                            }
                        }
                    }
                }
            };
            addConditions(PrintDateFields, names - 4, "D");
            const int months = NumToken(YearMonthFields, ",");
            if (months > 0) {
                // When year-month fields exist, the begin and single rule combos start on their
                // second item.
                cboDay_B1->SetItemIndex(1);
                cboDay1->SetItemIndex(1);
                addConditions(YearMonthFields, months, "M");
            }
            // With no conditions the rule group is disabled. Otherwise the first condition is
            // selected, and cboconditionChange loads its rule into the controls.
            if (cbocondition->Items()->Count() == 0) {
                gbDynamicFields->SetEnabled(false);
            } else {
                cbocondition->SetItemIndex(0);
                cboconditionChange(cbocondition);
                gbDynamicFields->SetEnabled(true);
            }
        }

        // Every opening resets the start date to today and CycleRequired to the daily fragment. On
        // later openings the checked cycle's handler below then replaces that fragment.
        meStartDate->SetEditMask(DateMask());
        meStartDate->SetText(DateToString(plat::Date(), DateKind(), DateSep()));
        CycleRequired = "meDay,meStartDate";

        // On later openings the checked cycle's handler runs again to restore its panel and its
        // required fields. On the first opening the daily fragment stays.
        if (!PeriodPagePending) {
            if (cbocondition->Items()->Count() > 0) cboconditionChange(cbocondition);
            if (rdoEveryday->Checked()) {
                rdoEverydayClick(rdoEveryday);
            } else if (rdoEveryWeek->Checked()) {
                rdoEveryWeekClick(rdoEveryWeek);
            } else if (rdoEveryMonth->Checked()) {
                rdoEveryMonthClick(rdoEveryMonth);
                if (rdomonth_2->Checked())
                    rdomonth_2Click(rdomonth_2);
                else
                    rdomonth_1Click(rdomonth_1);
            } else if (rbEveryHour->Checked()) {
                rbEveryHourClick(rbEveryHour);
            } else if (HourMinCycle()) {
                rdoHourMinClick(rdoHourMin);
            }
        }
    } catch (const std::exception&) {
        // After a failure, the first condition is selected if there is one.
        if (cbocondition->Items()->Count() > 0) cbocondition->SetItemIndex(0);
    }
    // Cleared even after a failure, so the first-opening fill is never repeated.
    PeriodPagePending = false;
}

// ---- cycle and range ----

void TfrmBaseOpt::ShowCyclePanel(ui::TPanel* panel) {
    for (ui::TPanel* p : {pnDay, pnWeek, pnMonth})
        if (p == panel) p->SetBounds(kCyclePanelLeft, kCyclePanelTop, p->Width(), p->Height());
    if (panel == pnEveryHour)
        pnEveryHour->SetBounds(kEveryHourLeft, kEveryHourTop, pnEveryHour->Width(), pnEveryHour->Height());
    // pnHourMin is null outside the Traditional edition and is skipped. A panel not in this list
    // hides all of them.
    for (ui::TPanel* p : {pnDay, pnWeek, pnMonth, pnEveryHour, pnHourMin})
        if (p) p->SetVisible(p == panel);
}

void TfrmBaseOpt::rdoEverydayClick(ui::TObject*) {
    ShowCyclePanel(pnDay);
    // Every cycle's fragment names meStartDate, together with the fields that cycle needs.
    CycleRequired = "meDay,meStartDate";
    UpdateCycleRequired();
}

void TfrmBaseOpt::rdoEveryWeekClick(ui::TObject*) {
    ShowCyclePanel(pnWeek);
    CycleRequired = "meWeek,meStartDate";
    UpdateCycleRequired();
}

void TfrmBaseOpt::rdoEveryMonthClick(ui::TObject*) {
    ShowCyclePanel(pnMonth);
    SetMonthlyRequired();
    UpdateCycleRequired();
}

void TfrmBaseOpt::rbEveryHourClick(ui::TObject*) {
    ShowCyclePanel(pnEveryHour);
    CycleRequired = "edEveryHour,meStartDate";
    UpdateCycleRequired();
}

void TfrmBaseOpt::SetMonthlyRequired() {
    // The weekday variant needs only its month count; the day variant needs both its month count
    // and its day.
    CycleRequired = rdomonth_2->Checked() ? "meMonth_M2,meStartDate" : "meMonth_M1,meMonth_D,meStartDate";
}

void TfrmBaseOpt::rdomonth_1Click(ui::TObject*) {
    SetMonthlyRequired();
    UpdateCycleRequired();
}

void TfrmBaseOpt::rdomonth_2Click(ui::TObject*) {
    SetMonthlyRequired();
    UpdateCycleRequired();
}

void TfrmBaseOpt::rbCycleRang_1Click(ui::TObject*) {
    // The first range choice adds no required field.
    RangeRequired.clear();
    UpdateCycleRequired();
}

void TfrmBaseOpt::rbCycleRang_2Click(ui::TObject*) {
    RangeRequired = "meCycleRang_2";
    UpdateCycleRequired();
}

void TfrmBaseOpt::rbCycleRang_3Click(ui::TObject*) {
    RangeRequired = "meEndDate";
    UpdateCycleRequired();
}

// Typing a count or an end date chooses that range. Only what the user types counts: texts the
// window puts there itself (a mask's blanks on entering) choose nothing.
void TfrmBaseOpt::meCycleRang_2Change(ui::TObject*) {
    // Focused() keeps text that the window puts there itself from switching the range.
    if (meCycleRang_2->Focused() && !plat::Trim(meCycleRang_2->Text()).empty() && !rbCycleRang_2->Checked())
        rbCycleRang_2->SetChecked(true);
}

void TfrmBaseOpt::meEndDateChange(ui::TObject*) {
    const std::string text = plat::Trim(meEndDate->Text());
    // An end date made only of the mask's blanks does not choose the range.
    if (meEndDate->Focused() && !text.empty() && text != plat::Trim(BlankDateText()) &&
        !rbCycleRang_3->Checked())
        rbCycleRang_3->SetChecked(true);
}

void TfrmBaseOpt::BuildCycleStyle() {
    // The array is always [cycle kind, detail] and is recreated on each call. A weekly cycle of
    // "2" weeks with day index 3 gives [ckEveryWeeks, ["2", 3]].
    CycleStyle = plat::VarArrayCreate({0, 1});
    try {
        const auto text = [](const ui::TCustomEdit* edit) { return plat::Trim(edit->Text()); };
        if (rdoEveryday->Checked()) {
            CycleStyle[0] = static_cast<int>(ckEveryDays);
            CycleStyle[1] = text(meDay);
        } else if (rdoEveryWeek->Checked()) {
            CycleStyle[0] = static_cast<int>(ckEveryWeeks);
            CycleStyle[1] = plat::VarArrayOf({Variant(text(meWeek)), Variant(cboDayofWeek->ItemIndex())});
        } else if (rdoEveryMonth->Checked()) {
            CycleStyle[0] = static_cast<int>(ckMonthly);
            if (rdomonth_1->Checked())
                CycleStyle[1] = plat::VarArrayOf({Variant(static_cast<int>(mcOnDay)),
                                                  Variant(text(meMonth_M1)), Variant(text(meMonth_D))});
            else
                CycleStyle[1] = plat::VarArrayOf(
                    {Variant(static_cast<int>(mcOnWeekday)), Variant(text(meMonth_M2)),
                     Variant(cbo1Month_M2->ItemIndex()), Variant(cbo2Month_M2->ItemIndex())});
        } else if (rbEveryHour->Checked()) {
            CycleStyle[0] = static_cast<int>(ckEveryHours);
            // StrToFloat can raise on an unreadable text. In that case element 0 is already
            // ckEveryHours and element 1 stays unset.
            CycleStyle[1] = plat::StrToFloat(text(edEveryHour));
        } else if (HourMinCycle()) {
            CycleStyle[0] = static_cast<int>(ckEveryHours);
            // This uses the same kind as the every-hours cycle, but the detail is text such as
            // "0130" rather than a number. When no cycle is checked, both elements stay unset.
            CycleStyle[1] = HourMinText();
        }
    } catch (const std::exception&) {
        // What was filled stays.
    }
}

// ---- the preview ----

std::string TfrmBaseOpt::FirstRunOfCycle() {
    // The hours-and-minutes cycle starts on its start date; the others compute their first run.
    if (HourMinCycle()) return NormalizeDate(meStartDate->Text());
    return ClientScheduleDate(NormalizeDate(meStartDate->Text()), CycleStyle);
}

void TfrmBaseOpt::pgOptionChange(ui::TObject* sender) {
    TfrmBaseGene::pgOptionChange(sender);
    // The preview runs only for a periodic job, and only after the inherited page change has been
    // handled.
    if (IsPeriodic()) PreviewFirstRun();
}

void TfrmBaseOpt::PreviewFirstRun() {
    try {
        // FirstRunOfCycle reads CycleStyle, so the array is rebuilt first.
        BuildCycleStyle();
        const std::string first = FirstRunOfCycle();
        edDate->SetEditMask(DateMask());
        // The every-hours cycle previews the current date and time. Every other cycle, the
        // hours-and-minutes one included, previews its computed first run with the periodic page's
        // hour and minute.
        if (!rbEveryHour->Checked()) {
            edDate->SetText(DateToString(TransDateIn(first), DateKind(), DateSep()));
            edHour->SetText(sePeriodHour->Text());
            edMin->SetText(sePeriodMin->Text());
        } else {
            const plat::TDateTime now = plat::Now();
            edDate->SetText(DateToString(now, DateKind(), DateSep()));
            int hour = 0, minute = 0, second = 0, ms = 0;
            plat::DecodeTime(now, hour, minute, second, ms);
            edHour->SetText(TwoDigits(hour));
            edMin->SetText(TwoDigits(minute));
        }
    } catch (const std::exception&) {
        // The preview stays as it was.
    }
}

// ---- field rules on leaving ----

// Counts of days, weeks, months and repetitions are whole numbers from 1; anything else becomes
// "1".
void TfrmBaseOpt::meDayExit(ui::TObject* sender) {
    // Whole numbers are rewritten in plain form: " 007" becomes "7". A text of "0", "-3" or "abc"
    // becomes "1".
    auto* edit = dynamic_cast<ui::TCustomEdit*>(sender);
    if (!edit) return;
    int value = 0;
    if (!ReadInteger(edit->Text(), value) || value < 1)
        edit->SetText("1");
    else if (edit->Text() != std::to_string(value))
        edit->SetText(std::to_string(value));
}

// A day of the month: as a count, and at most 31.
void TfrmBaseOpt::meMonth_DExit(ui::TObject* sender) {
    // meMonth_D is checked after the count rule, so "45" stays "45" and is then capped to "31",
    // and "0" becomes "1".
    meDayExit(sender);
    int value = 0;
    if (ReadInteger(meMonth_D->Text(), value) && value > kLastMonthDay)
        meMonth_D->SetText(std::to_string(kLastMonthDay));
}

// Rule counts and days: a text that is no integer becomes "0" (the spin edit then keeps the value
// within its limits).
void TfrmBaseOpt::seDay_B1Exit(ui::TObject* sender) {
    LeaveRuleNumber(dynamic_cast<ui::TCustomEdit*>(sender));
}

void TfrmBaseOpt::sePeriodHourExit(ui::TObject* sender) {
    // The run hour follows the same leave rule as the rule counts.
    seDay_B1Exit(sender);
}

void TfrmBaseOpt::edEveryHourKeyPress(ui::TObject*, char& key) {
    const std::string text = edEveryHour->Text();
    // Digits, backspace and a single dot after at least one character are let through. Every other
    // key is swallowed by setting it to 0, so ".5" cannot be typed but "1.5" can.
    if (key >= '0' && key <= '9') return;
    if (key == '\b') return;
    if (key == '.' && !text.empty() && text.find('.') == std::string::npos) return;
    key = 0;
}

// The hours between runs: a positive number, else "1".
void TfrmBaseOpt::edEveryHourExit(ui::TObject*) {
    // Unreadable text reads as 0, so both "abc" and "0.0" become "1", while "2.5" stays.
    if (::StrToFloatDef(edEveryHour->Text(), 0) <= 0) edEveryHour->SetText("1");
}

// ---- the end date ----

void TfrmBaseOpt::meEndDateExit(ui::TObject*) {
    // Reset on every leave, so ValidationFailed is true only when this check fails.
    ValidationFailed = false;
    if (!rbCycleRang_3->Checked()) return;
    // The dates the texts stand for are compared, so that every date kind orders them by time.
    const std::string end = NormalizeDate(meEndDate->Text());
    const std::string start = NormalizeDate(meStartDate->Text());
    // An end date or start date that is incomplete or invalid skips the check. An end date equal
    // to the start date passes.
    if (end.size() != 8 || start.size() != 8 || !CheckDate(end) || !CheckDate(start)) return;
    if (end >= start) return;
    ValidationFailed = true;
    // The message is built from an id and the two captions, and the focus returns to the end date
    // so it can be corrected.
    ShowMessageIds("E;100082;" + rbCycleRang_3->Caption() + ";" + lblPeriod11->Caption());
    if (meEndDate->CanFocus()) meEndDate->SetFocus();
}
