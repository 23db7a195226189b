// TfrmGltb07: class registration, initialisation, the field rules of the year-month range, the
// account level, last-level printing, foreign-currency amounts and the currency, the date picker,
// account-tree and currency lookups, scheme restoring, and the ten condition rows.
#include "gltb07/Gltb07CF.h"

#include <exception>
#include <string>
#include <vector>

#include "controls/BtChkBox.h"
#include "controls/ExtPage.h"
#include "controls/F2Button.h"
#include "controls/SelectPnl.h"
#include "platform/BuildEdition.h"
#include "platform/Dispatch.h"
#include "platform/SysUtils.h"
#include "ui/ComCtrls.h"
#include "ui/Graphics.h"
#include "ui/Mask.h"
#include "ui/StdCtrls.h"

using plat::Variant;

// Each Component call pairs a layout name with the member pointer it fills, and each Method call
// pairs a handler name with its method. The quoted strings, not the member names, are what the
// builder receives, so renaming a member leaves its string untouched. In the Traditional edition
// the members its form definition lacks keep their null initialisers.
UI_IMPLEMENT_CLASS(TfrmGltb07)
void TfrmGltb07::DefineClass(ui::TClassBuilder<TfrmGltb07>& c) {
    c.Component("spMonth", &Self::spMonth);
    c.Component("gb01", &Self::gb01);
    c.Component("lbl07", &Self::lbl07);
    c.Component("ed07", &Self::ed07);
    c.Component("chk08", &Self::chk08);
    c.Component("sp02", &Self::sp02);
    c.Component("chk07", &Self::chk07);
    c.Component("lbl06", &Self::lbl06);
    c.Component("ed06", &Self::ed06);
    c.Component("F2Button1", &Self::F2Button1);
    c.Component("sp01", &Self::sp01);
    c.Component("TabSheet1", &Self::TabSheet1);
    c.Component("chk03", &Self::chk03);
    c.Component("chk05", &Self::chk05);
    c.Component("chk04", &Self::chk04);
    c.Component("chkTotal", &Self::chkTotal);

    // Only the layout's event handlers are registered here; the framework operations such as
    // LookupKey and FillConditionValues reach this class as virtual overrides instead.
    c.Method<&Self::spMonthExit>("spMonthExit");
    c.Method<&Self::spMonthKeyPress>("spMonthKeyPress");
    c.Method<&Self::ed07Exit>("ed07Exit");
    c.Method<&Self::ed07KeyPress>("ed07KeyPress");
    c.Method<&Self::chk08Click>("chk08Click");
    c.Method<&Self::chk07Click>("chk07Click");
    c.Method<&Self::ed06Exit>("ed06Exit");
    c.Method<&Self::btnOkClick>("btnOkClick");
}

namespace {

// Field colours: a field that cannot be edited wears the button face.
constexpr ui::TColor kDisabledColor = ui::clBtnFace;
// chk08Click and chk07Click switch ed07 and ed06 between this colour and kDisabledColor whenever
// they enable or disable them.
constexpr ui::TColor kNormalColor = ui::clWindow;

// The highest account level of the company's accounts.
const char* const kMaxLevelQuery = "SELECT MAX(MA022) MA022 FROM $$ACTMA ";

// The box must not be null: chk08 and chkTotal are passed only on the non-Traditional paths,
// because the Traditional branches return before reaching those calls.
std::string YesNo(const TBitCheckBox* box) {
    return box->Checked() ? "Y" : "N";
}

// Digits and backspace only.
void DigitsOnly(char& key) {
    // Zeroing the key drops the keystroke. For example, '7' passes, 'a' becomes 0, and '\b'
    // passes, so backspace can still delete.
    if (!(key >= '0' && key <= '9') && key != '\b') key = 0;
}

// The month of a "yyyymm" text; 0 when it cannot be read.
int MonthOf(const std::string& yearMonth) {
    // Characters 4 and 5 hold the month. For example, "202413" gives 13, "2024" is too short and
    // gives 0, and "2024ab" gives StrToIntDef's default of 0.
    if (yearMonth.size() < 6) return 0;
    return plat::StrToIntDef(yearMonth.substr(4, 2), 0);
}

// Whether a control is one of a panel's children (at any depth).
bool IsInside(const ui::TControl* control, const ui::TWinControl* panel) {
    // The walk starts at the control itself and climbs until a null parent, so the panel itself
    // counts as inside, and a null control gives false.
    for (const ui::TControl* c = control; c; c = c->Parent())
        if (c == panel) return true;
    return false;
}

// The chosen code of a lookup's answer: element 0 of its first row, the first row itself when it is
// not an array, or the answer itself when it is not an array.
std::string FirstElement(const Variant& answer) {
    // Examples: [["USD","dollar"]] gives "USD"; ["USD"] gives "USD" through the non-array row; an
    // empty array gives ""; a plain "USD" is returned as its text.
    if (!answer.IsArray()) return plat::VarToStr(answer);
    const std::vector<Variant> rows = answer.Array().Elements();
    if (rows.empty()) return {};
    const Variant& row = rows.front();
    return row.IsArray() && row.Array().ElementCount() > 0 ? plat::VarToStr(row.Array().Elements().front())
                                                           : plat::VarToStr(row);
}

}  // namespace

TfrmGltb07::TfrmGltb07(ui::TComponent* owner) : TfrmBaseRpt(owner) {}

TfrmGltb07::~TfrmGltb07() = default;

void TfrmGltb07::AfterConstruction() {
    TfrmBaseRpt::AfterConstruction();
    // Evaluated at compile time: in the other editions the assignment is discarded and VersionText
    // keeps whatever the base class set.
    if constexpr (kBuildEdition == beTraditional) VersionText = kDateRangeVersionText;
}

// ---- the framework's operations ----

void TfrmGltb07::SetupProgram() {
    TfrmBaseRpt::SetupProgram();
    // Returning the void call skips the ten-row setup, so the Traditional window has only
    // SetupDateRange's seven rows and its required date range.
    if constexpr (kBuildEdition == beTraditional) return SetupDateRange();
    SetProgramConditionCount(10);
    SetRequiredFields("spMonth");
}

bool TfrmGltb07::Initialize(const Variant& params) {
    // A base failure returns before the busy state is taken or any field is touched.
    if (!TfrmBaseRpt::Initialize(params)) return false;
    // Held for the whole try block and released on every return and on the exception path alike.
    const TBusy busy(*this);
    try {
        if constexpr (kBuildEdition == beTraditional) {
            InitializeDateRange();
            return true;
        }
        // Six characters fit "yyyymm". The account range ends take 20 characters, the currency 4,
        // and the level 2, so the highest level that can be typed is 99.
        spMonth->SetEditMask(YearMonthMask());
        spMonth->BeginEdit()->SetMaxLength(6);
        spMonth->FinalEdit()->SetMaxLength(6);
        sp02->BeginEdit()->SetMaxLength(20);
        sp02->FinalEdit()->SetMaxLength(20);
        ed06->SetMaxLength(4);
        ed07->SetMaxLength(2);
        ed07->SetText("1");

        // A failing query leaves the level at 0: every level entered is then refused.
        try {
            Variant answer;
            // The query's result column is named after the query text. The answer is read as rows
            // of columns, and only row 0, column 0 is used: an answer of [["5"]] sets the level to
            // 5, and an empty or non-numeric answer leaves it at 0.
            CounterCall("SimpleSQL", plat::VarArrayOf({kMaxLevelQuery, "MA022"}), answer);
            if (answer.IsArray() && answer.Array().ElementCount() > 0) {
                const Variant& row = answer.Array().Elements().front();
                if (row.IsArray() && row.Array().ElementCount() > 0)
                    MaxAccountLevel = plat::StrToIntDef(plat::VarToStr(row.Array().Elements().front()), 0);
            }
        } catch (const std::exception&) {
            MaxAccountLevel = 0;
        }

        // Matches chk07's unchecked start: with foreign-currency amounts off, the page advances
        // from chk07 and the currency field, its label and its button are disabled.
        SetCurrencyAdvance(false);
        ed06->SetEnabled(false);
        lbl06->SetEnabled(false);
        F2Button1->SetEnabled(false);
        return true;
    } catch (const std::exception& e) {
        // The failure text is recorded and false returned, so the caller sees the window as not
        // initialised.
        RecordFreeText(e.what());
        return false;
    }
}

bool TfrmGltb07::FillConditionCaptions(Variant& captions, int n) {
    if (!TfrmBaseRpt::FillConditionCaptions(captions, n)) return false;
    if constexpr (kBuildEdition == beTraditional) {
        FillDateRangeCaptions(captions, n);
        return true;
    }
    const std::pair<std::string, const char*> rows[] = {
        {lbl07->Caption(), "ed07"},       {chk08->Caption(), "chk08"}, {sp02->Caption(), "sp02"},
        {chk07->Caption(), "chk07"},      {lbl06->Caption(), "ed06"},  {chk03->Caption(), "chk03"},
        {chk05->Caption(), "chk05"},      {chk04->Caption(), "chk04"}, {spMonth->Caption(), "spMonth"},
        {chkTotal->Caption(), "chkTotal"}};
    // Rows are 1-based and pair each caption with the component name as a string. A smaller n
    // fills only its first rows; for example, n = 4 stops after chk07.
    for (int i = 1; i <= 10 && i <= n; ++i)
        captions[i] = plat::VarArrayOf({rows[i - 1].first, rows[i - 1].second});
    return true;
}

bool TfrmGltb07::FillConditionValues(Variant& values, int n) {
    // Foreign-currency amounts go to a report file of their own.
    SetExtName(chk07->Checked() ? "A" : "");
    if (!TfrmBaseRpt::FillConditionValues(values, n)) return false;
    RunKind = 2;
    if constexpr (kBuildEdition == beTraditional) {
        FillDateRangeValues(values, n);
        return true;
    }
    // With fewer than ten rows none of this window's values are written, yet true is still
    // returned, unlike the captions, which are filled partially.
    if (n < 10) return true;
    values[1] = ed07->Text();
    values[2] = YesNo(chk08);
    // Row 3 gets the account range as the panel gives it, whereas row 9 is built from the
    // normalised begin and end texts.
    GetPanelValue(sp02, values, 3);
    values[4] = YesNo(chk07);
    values[5] = ed06->Text();
    values[6] = YesNo(chk03);
    values[7] = YesNo(chk05);
    values[8] = YesNo(chk04);
    GetYearMonthRangeValue(NormalizeYearMonth(spMonth->BeginEdit()->Text()),
                           NormalizeYearMonth(spMonth->FinalEdit()->Text()), values, 9);
    values[10] = YesNo(chkTotal);
    return true;
}

void TfrmGltb07::AfterRestoreValue(ui::TControl* control, const std::string& line) {
    TfrmBaseRpt::AfterRestoreValue(control, line);
    // chk08Click empties both ends of the account range and resets the level, so the restored
    // level is saved first and put back only when last-level printing is off.
    if (control == chk08) {
        // The level was restored before the box: it stays unless last-level printing empties it.
        const std::string level = ed07->Text();
        chk08Click(chk08);
        if (!chk08->Checked() && !level.empty()) ed07->SetText(level);
    } else if (control == chk07) {
        // Re-running the click handler enables or disables the currency field, its label and its
        // button to match the restored box.
        chk07Click(chk07);
    }
}

bool TfrmGltb07::HoldsYearMonths(const TSelectPanel* panel) {
    // A scheme keeps the range as "YYYYMM": it is the user's in every company, whatever the
    // company's date kind.
    return panel == spMonth || TfrmBaseRpt::HoldsYearMonths(panel);
}

// ---- field rules ----

void TfrmGltb07::spMonthKeyPress(ui::TObject*, char& key) {
    DigitsOnly(key);
}

void TfrmGltb07::ed07KeyPress(ui::TObject*, char& key) {
    DigitsOnly(key);
}

void TfrmGltb07::spMonthExit(ui::TObject*) {
    // When either end is empty after normalising, the handler returns without touching
    // ValidationFailed, which keeps its earlier value.
    const std::string begin = NormalizeYearMonth(spMonth->BeginEdit()->Text());
    const std::string end = NormalizeYearMonth(spMonth->FinalEdit()->Text());
    if (begin.empty() || end.empty()) return;
    ValidationFailed = false;
    // Month 13 is the closing period of the year.
    for (const std::string& text : {begin, end}) {
        // For example, "202401" and "202413" pass, while "202400" and "202414" are refused; the
        // first refused end shows the message and stops the loop.
        const int month = MonthOf(text);
        if (month < 1 || month > 13) {
            ShowCatalogMessage("E", "200057", {}, {Variant("")});
            ValidationFailed = true;
            return;
        }
    }
}

void TfrmGltb07::ed07Exit(ui::TObject*) {
    const std::string text = ed07->Text();
    // An empty level with last-level printing on stays empty, because chk08Click emptied it on
    // purpose; with it off the level falls back to "1". ValidationFailed is left unchanged either
    // way.
    if (text.empty()) {
        if (!chk08->Checked()) ed07->SetText("1");
        return;
    }
    // Trimmed before parsing, so " 3" reads as 3. With MaxAccountLevel 5, levels 1 to 5 pass,
    // while 0, 6 or unreadable text are refused.
    const int level = plat::StrToIntDef(plat::Trim(text), 0);
    if (level > 0 && level <= MaxAccountLevel) {
        ValidationFailed = false;
        return;
    }
    ShowCatalogMessage("E", "200056", {}, {Variant("")});
    ValidationFailed = true;
    if (ed07->CanFocus()) ed07->SetFocus();
}

void TfrmGltb07::chk08Click(ui::TObject*) {
    // The account range is cleared because the account tree filters accounts by this box and the
    // level, so accounts chosen under the old filter could no longer match.
    sp02->BeginEdit()->SetText("");
    sp02->FinalEdit()->SetText("");
    const bool lastLevelOnly = chk08->Checked();
    ed07->SetText(lastLevelOnly ? "" : "1");
    ed07->SetColor(lastLevelOnly ? kDisabledColor : kNormalColor);
    ed07->SetEnabled(!lastLevelOnly);
    lbl07->SetEnabled(!lastLevelOnly);
}

void TfrmGltb07::chk07Click(ui::TObject*) {
    const bool foreign = chk07->Checked();
    ed06->SetEnabled(foreign);
    lbl06->SetEnabled(foreign);
    F2Button1->SetEnabled(foreign);
    SetCurrencyAdvance(foreign);
    if (foreign) {
        ed06->SetColor(kNormalColor);
    } else {
        ed06->SetText("");
        ed06->SetColor(kDisabledColor);
    }
    // ed07 and chk08 are both null in the Traditional edition, so this guard also keeps chk08 from
    // being read there.
    if (ed07) ed07->SetColor(chk08->Checked() ? kDisabledColor : kNormalColor);
}

void TfrmGltb07::SetCurrencyAdvance(bool foreign) {
    // The page advances from the last field of the currency row and from the last advanced option.
    ui::TWinControl* const lastOption = kBuildEdition == beTraditional
                                            ? static_cast<ui::TWinControl*>(chk05)
                                            : static_cast<ui::TWinControl*>(chkTotal);
    // A disabled ed06 cannot be left by the user, so with foreign currency off the advance moves
    // back to chk07.
    PageAdvanceControls = {
        foreign ? static_cast<ui::TWinControl*>(ed06) : static_cast<ui::TWinControl*>(chk07), lastOption};
}

void TfrmGltb07::ed06Exit(ui::TObject*) {
    const std::string text = ed06->Text();
    // An empty currency is accepted, and it is the value FillConditionValues sends when
    // foreign-currency amounts are off.
    if (text.empty()) {
        ValidationFailed = false;
        return;
    }
    Variant row;
    // The currency text is checked through the framework's validation service for the keys shown;
    // the returned row itself is not used here.
    if (ValidateValue("CMSMF", "01", plat::VarArrayOf({text}), "E", -1, row)) {
        ValidationFailed = false;
        return;
    }
    ValidationFailed = true;
    if (ed06->CanFocus()) ed06->SetFocus();
    // The text is selected after focusing, so the user's next keystroke replaces the refused
    // currency.
    ed06->SelectAll();
}

void TfrmGltb07::btnOkClick(ui::TObject* sender) {
    if constexpr (kBuildEdition == beTraditional) {
        // A range that spans two periods stops here, before the inherited confirmation can submit
        // the job.
        if (!DateRangeInOnePeriod()) return;
        SetExtName(chk07->Checked() ? "A" : "");
    }
    TfrmBaseRpt::btnOkClick(sender);
}

// ---- lookups ----

void TfrmGltb07::LookupKey(ui::Word key, ui::TControl* control) {
    TfrmBaseRpt::LookupKey(key, control);
    // The inherited handling runs first; a null control then ends the handling here.
    if (!control) return;
    if constexpr (kBuildEdition == beTraditional) return DateRangeLookup(control);
    if (control == sp01->BeginEdit() || control == sp01->FinalEdit()) {
        // The begin and final edits of sp01 are assumed to be mask edits, so the cast is not
        // checked.
        auto* edit = static_cast<ui::TMaskEdit*>(control);
        edit->SetText(ShowDatePicker(edit->Text()));
    } else if (IsInside(control, sp02)) {
        ShowAccountTree(control);
    } else if (control == ed06) {
        LookupCurrency();
    }
}

void TfrmGltb07::ShowAccountTree(ui::TControl* control) {
    auto* edit = dynamic_cast<ui::TCustomMaskEdit*>(control);
    auto* list = dynamic_cast<TQuillListView*>(control);
    // Any other kind of control under the panel gets no tree.
    if (!edit && !list) return;
    // Last-level accounts only (mode "01"), or the accounts down to the level (mode "64").
    const Variant filter =
        chk08->Checked() ? plat::VarArrayOf({"ACTMA", "01", plat::VarArrayOf({""})})
                         : plat::VarArrayOf({"ACTMA", "64",
                                             plat::VarArrayOf({plat::StrToFloat(plat::Trim(ed07->Text()))})});
    const std::string text = edit ? edit->Text() : std::string();
    Variant tree = plat::CreateOleObject("CodeWinC.Class1");
    const Variant answer =
        tree.Call("ShowTree", plat::VarArrayOf({"ACTMA", CompanyID, DBName, text, filter, UserID}));
    // The object is released by assigning an empty Variant before the answer is used.
    tree = Variant();
    const std::string chosen = plat::VarToStr(answer);
    // An edit takes the answer even when it is empty, which clears it, whereas the list adds only
    // a non-empty choice.
    if (edit)
        edit->SetText(chosen);
    else if (!chosen.empty())
        // The list of the account panel keeps the chosen account as a row of its own.
        list->AddItem({chosen});
}

void TfrmGltb07::LookupCurrency() {
    Variant answer;
    FetchLookupData("CMSMF", "01", Variant(ed06->Text()), false, "", answer);
    // With no choice made, ed06 keeps the user's text.
    if (answer.IsEmptyOrNull()) return;
    if (answer.IsArray() && answer.Array().ElementCount() == 0) return;
    ed06->SetText(FirstElement(answer));
}

// ---- the date-range window (Traditional edition) ----

void TfrmGltb07::SetupDateRange() {
    SetProgramConditionCount(7);
    // sp01 is both required and registered as a date field.
    SetRequiredFields("sp01");
    SetDateFields("sp01");
}

void TfrmGltb07::InitializeDateRange() {
    sp02->BeginEdit()->SetMaxLength(20);
    sp02->FinalEdit()->SetMaxLength(20);
    ed06->SetMaxLength(4);
    SetCurrencyAdvance(false);
    ed06->SetEnabled(false);
    F2Button1->SetEnabled(false);
}

void TfrmGltb07::FillDateRangeCaptions(Variant& captions, int n) {
    const std::pair<std::string, const char*> rows[] = {
        {sp01->Caption(), "sp01"},  {sp02->Caption(), "sp02"},   {chk07->Caption(), "chk07"},
        {lbl06->Caption(), "ed06"}, {chk03->Caption(), "chk03"}, {chk04->Caption(), "chk04"},
        {chk05->Caption(), "chk05"}};
    // Same 1-based pairing as the ten-row version; the order here must match FillDateRangeValues,
    // where chk04 comes before chk05.
    for (int i = 1; i <= 7 && i <= n; ++i)
        captions[i] = plat::VarArrayOf({rows[i - 1].first, rows[i - 1].second});
}

void TfrmGltb07::FillDateRangeValues(Variant& values, int n) {
    if (n < 7) return;
    // The date range with its ends in the stored date form.
    Variant range;
    // The panel's whole value is read into range; in range mode its elements 1 and 2 are then
    // replaced by the normalised dates.
    GetPanelValue(sp01, range, -1);
    if (sp01->IsRangeMode()) {
        range[1] = NormalizeDate(sp01->BeginEdit()->Text());
        range[2] = NormalizeDate(sp01->FinalEdit()->Text());
    }
    values[1] = range;
    GetPanelValue(sp02, values, 2);
    values[3] = YesNo(chk07);
    values[4] = ed06->Text();
    values[5] = YesNo(chk03);
    values[6] = YesNo(chk04);
    values[7] = YesNo(chk05);
}

std::string TfrmGltb07::PeriodOf(const std::string& dateText) {
    Variant period;
    // The success flag is not consulted: only the period text is compared by DateRangeInOnePeriod.
    ValidateValue("ACTMH", "03", plat::VarArrayOf({NormalizeDate(dateText)}), "", 0, period);
    return plat::VarToStr(period);
}

bool TfrmGltb07::DateRangeInOnePeriod() {
    if (PeriodOf(sp01->BeginEdit()->Text()) == PeriodOf(sp01->FinalEdit()->Text())) return true;
    ShowMessageIds("E;100110");
    // Switching to page 0 comes before the focus, so the end date is on the visible page when it
    // is focused.
    pgOption->SetActivePageIndex(0);
    if (sp01->FinalEdit()->CanFocus()) sp01->FinalEdit()->SetFocus();
    return false;
}

void TfrmGltb07::DateRangeLookup(ui::TControl* control) {
    if (control == sp01->BeginEdit() || control == sp01->FinalEdit()) {
        auto* edit = static_cast<ui::TMaskEdit*>(control);
        edit->SetText(ShowDatePicker(edit->Text()));
    } else if (IsInside(control, sp02)) {
        LookupAccount(control);
    } else if (control == ed06) {
        LookupCurrency();
    }
}

void TfrmGltb07::LookupAccount(ui::TControl* control) {
    auto* edit = dynamic_cast<ui::TCustomMaskEdit*>(control);
    if (!edit) return;
    // One account; the edit's text narrows the list.
    Variant answer;
    // The edit's text serves both as the lookup's starting value and as its narrowing text.
    FetchLookupData("ACTMA", "03", Variant(edit->Text()), false, edit->Text(), answer);
    if (answer.IsEmptyOrNull()) return;
    if (answer.IsArray() && answer.Array().ElementCount() == 0) return;
    edit->SetText(FirstElement(answer));
}
