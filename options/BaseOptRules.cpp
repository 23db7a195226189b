// TfrmBaseOpt: the dynamic date rules of a recurring job. Every date and year-month condition of
// the report has one rule entry, moving its date (or both dates of a range) relative to each run
// date; the rule controls show and edit the entry of the condition chosen in cbocondition.
#include <string>
#include <vector>

#include "controls/VxSpin.h"
#include "options/BaseOpt.h"
#include "platform/SysUtils.h"
#include "runtime/ScheduleModel.h"
#include "ui/ExtCtrls.h"
#include "ui/StdCtrls.h"

namespace {

const std::string kSep(1, kRuleFieldSep);

// The fields of a rule entry (field 1 first).
std::vector<std::string> RuleFields(const std::string& entry) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t at = entry.find(kRuleFieldSep, start);
        fields.push_back(entry.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return fields;
}

std::string Field(const std::vector<std::string>& fields, int n) {
    return n >= 1 && n <= static_cast<int>(fields.size()) ? fields[static_cast<size_t>(n - 1)]
                                                          : std::string();
}

int IndexOf(const std::string& text) {
    return plat::StrToIntDef(text, 0);
}

std::string YesNo(const ui::TCheckBox* box) {
    return box->Checked() ? "Y" : "N";
}

// One side of a rule: move, count, unit, mode, days.
std::string Side(const ui::TCheckBox* box, const TVxSpinEdit* count, const ui::TComboBox* unit,
                 const ui::TComboBox* mode, const TVxSpinEdit* days) {
    return YesNo(box) + kSep + plat::Trim(count->Text()) + kSep + std::to_string(unit->ItemIndex()) + kSep +
           std::to_string(mode->ItemIndex()) + kSep + plat::Trim(days->Text());
}

}  // namespace

std::string TfrmBaseOpt::RuleEntryFromControls(const std::string& kind, const std::string& name,
                                               const std::string& letter) const {
    if (kind == kRuleSingleDate)
        return kind + kSep + name + kSep + Side(edChangeDate, seDay1, cboDay1, cboDay2, seDay2) + kSep +
               letter;
    return kind + kSep + name + kSep + Side(spChangeDate_B, seDay_B1, cboDay_B1, cboDay_B2, seDay_B2) + kSep +
           Side(spChangeDate_E, seDay_E1, cboDay_E1, cboDay_E2, seDay_E2) + kSep + letter;
}

void TfrmBaseOpt::AddDynamicCondition(const std::string& caption, const std::string& kind,
                                      const std::string& name, const std::string& letter) {
    cbocondition->Items()->Add(caption);
    DynamicRules.push_back(RuleEntryFromControls(kind, name, letter));
}

std::string* TfrmBaseOpt::SelectedRule() {
    const int index = cbocondition->ItemIndex();
    if (index < 0 || index >= static_cast<int>(DynamicRules.size())) return nullptr;
    return &DynamicRules[static_cast<size_t>(index)];
}

// ---- choosing a condition ----

void TfrmBaseOpt::cboconditionChange(ui::TObject*) {
    RuleEditing = false;
    const std::string* rule = SelectedRule();
    if (!rule) return;
    const std::vector<std::string> f = RuleFields(*rule);
    loadingRule_ = true;
    try {
        if (Field(f, 1) == kRuleSingleDate) {
            pnSp->SetVisible(false);
            edChangeDate->SetChecked(Field(f, kSingleMove) == "Y");
            ApplyMoveBox(edChangeDate, false);
            seDay1->SetText(Field(f, 4));
            cboDay1->SetItemIndex(IndexOf(Field(f, 5)));
            cboDay2->SetItemIndex(IndexOf(Field(f, 6)));
            seDay2->SetText(Field(f, 7));
            cboDay2Change(cboDay2);
        } else {
            pnSp->SetVisible(true);
            spChangeDate_B->SetChecked(Field(f, kRangeBeginMove) == "Y");
            ApplyMoveBox(spChangeDate_B, false);
            seDay_B1->SetText(Field(f, 4));
            cboDay_B1->SetItemIndex(IndexOf(Field(f, 5)));
            cboDay_B2->SetItemIndex(IndexOf(Field(f, 6)));
            seDay_B2->SetText(Field(f, 7));
            cboDay_B2Change(cboDay_B2);
            spChangeDate_E->SetChecked(Field(f, kRangeEndMove) == "Y");
            ApplyMoveBox(spChangeDate_E, false);
            seDay_E1->SetText(Field(f, 9));
            cboDay_E1->SetItemIndex(IndexOf(Field(f, 10)));
            cboDay_E2->SetItemIndex(IndexOf(Field(f, 11)));
            seDay_E2->SetText(Field(f, 12));
            cboDay_E2Change(cboDay_E2);
        }
        pnEdit->SetVisible(!pnSp->Visible());
        loadingRule_ = false;
        StoreDynamicRule();
    } catch (const std::exception&) {
        // The controls keep what they took.
    }
    loadingRule_ = false;
}

// ---- the move switches and the mode boxes ----

void TfrmBaseOpt::ApplyMoveBox(ui::TCheckBox* box, bool clicked) {
    const std::string* rule = SelectedRule();
    if (!rule) return;
    const std::vector<std::string> f = RuleFields(*rule);
    const bool single = box == edChangeDate;
    const std::string letter = Field(f, single ? kSingleUnitLetter : kRangeUnitLetter);
    TVxSpinEdit* count = single ? seDay1 : box == spChangeDate_B ? seDay_B1 : seDay_E1;
    ui::TComboBox* unit = single ? cboDay1 : box == spChangeDate_B ? cboDay_B1 : cboDay_E1;
    ui::TComboBox* mode = single ? cboDay2 : box == spChangeDate_B ? cboDay_B2 : cboDay_E2;
    const bool on = box->Checked();
    if (letter == "D") {
        count->SetEnabled(on);
        unit->SetEnabled(on);
        mode->SetEnabled(on);
    } else {
        // A year-month moves by whole months only.
        count->SetEnabled(on);
        unit->SetEnabled(false);
        mode->SetEnabled(false);
        if (box == spChangeDate_E) cboDay_E1->SetItemIndex(1);
    }
    ApplyModeBox(mode);
    if (clicked && !loadingRule_) StoreDynamicRule();
}

void TfrmBaseOpt::ApplyModeBox(ui::TComboBox* mode) {
    TVxSpinEdit* days = mode == cboDay2 ? seDay2 : mode == cboDay_B2 ? seDay_B2 : seDay_E2;
    // Days are added only in the add mode, and only while the side moves at all.
    days->SetEnabled(mode->Enabled() && mode->ItemIndex() == 0);
}

void TfrmBaseOpt::spChangeDate_BClick(ui::TObject*) {
    ApplyMoveBox(spChangeDate_B, true);
}

void TfrmBaseOpt::spChangeDate_EClick(ui::TObject*) {
    ApplyMoveBox(spChangeDate_E, true);
}

void TfrmBaseOpt::edChangeDateClick(ui::TObject*) {
    ApplyMoveBox(edChangeDate, true);
}

void TfrmBaseOpt::cboDay2Change(ui::TObject*) {
    ApplyModeBox(cboDay2);
    if (RuleEditing && !loadingRule_) StoreDynamicRule();
}

void TfrmBaseOpt::cboDay_B2Change(ui::TObject*) {
    ApplyModeBox(cboDay_B2);
    if (RuleEditing && !loadingRule_) StoreDynamicRule();
}

void TfrmBaseOpt::cboDay_E2Change(ui::TObject*) {
    ApplyModeBox(cboDay_E2);
    if (RuleEditing && !loadingRule_) StoreDynamicRule();
}

// ---- editing ----

void TfrmBaseOpt::seDay1Change(ui::TObject*) {
    if (RuleEditing && !loadingRule_) StoreDynamicRule();
}

void TfrmBaseOpt::seDay_B1Change(ui::TObject*) {
    if (RuleEditing && !loadingRule_) StoreDynamicRule();
}

void TfrmBaseOpt::seDay1Enter(ui::TObject*) {
    RuleEditing = true;
}

void TfrmBaseOpt::seDay_B1Enter(ui::TObject*) {
    RuleEditing = true;
}

void TfrmBaseOpt::StoreDynamicRule() {
    std::string* rule = SelectedRule();
    if (!rule) return;
    const std::vector<std::string> f = RuleFields(*rule);
    const std::string kind = Field(f, 1);
    const bool single = kind == kRuleSingleDate;
    // The entry is rebuilt without the position an earlier submission appended.
    *rule = RuleEntryFromControls(kind, Field(f, 2), Field(f, single ? kSingleUnitLetter : kRangeUnitLetter));
    pnSp->SetVisible(!single);
    pnEdit->SetVisible(single);
}
