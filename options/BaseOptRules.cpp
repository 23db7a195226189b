// TfrmBaseOpt: the dynamic date rules of a recurring job. Every date and year-month condition of
// the report has one rule entry, moving its date (or both dates of a range) relative to each run
// date; the rule controls show and edit the entry of the condition chosen in cbocondition (the
// editing itself is the shared TDateRuleEditor's).
#include <memory>
#include <string>

#include "condition/DateRuleEditor.h"
#include "options/BaseOpt.h"

TDateRuleEditor& TfrmBaseOpt::RuleEditor() {
    if (!ruleEditor_)
        ruleEditor_ = std::make_unique<TDateRuleEditor>(
            cbocondition, pnSp, pnEdit,
            TDateRuleSide{spChangeDate_B, seDay_B1, cboDay_B1, cboDay_B2, seDay_B2},
            TDateRuleSide{spChangeDate_E, seDay_E1, cboDay_E1, cboDay_E2, seDay_E2},
            TDateRuleSide{edChangeDate, seDay1, cboDay1, cboDay2, seDay2}, DynamicRules, RuleEditing,
            [this] { StoreDynamicRule(); });
    return *ruleEditor_;
}

void TfrmBaseOpt::AddDynamicCondition(const std::string& caption, const std::string& kind,
                                      const std::string& name, const std::string& letter) {
    RuleEditor().AddCondition(caption, kind, name, letter);
}

void TfrmBaseOpt::cboconditionChange(ui::TObject*) {
    RuleEditor().ConditionChanged();
}

void TfrmBaseOpt::spChangeDate_BClick(ui::TObject*) {
    RuleEditor().MoveChanged(spChangeDate_B, true);
}

void TfrmBaseOpt::spChangeDate_EClick(ui::TObject*) {
    RuleEditor().MoveChanged(spChangeDate_E, true);
}

void TfrmBaseOpt::edChangeDateClick(ui::TObject*) {
    RuleEditor().MoveChanged(edChangeDate, true);
}

void TfrmBaseOpt::cboDay2Change(ui::TObject*) {
    RuleEditor().ModeChanged(cboDay2);
}

void TfrmBaseOpt::cboDay_B2Change(ui::TObject*) {
    RuleEditor().ModeChanged(cboDay_B2);
}

void TfrmBaseOpt::cboDay_E2Change(ui::TObject*) {
    RuleEditor().ModeChanged(cboDay_E2);
}

void TfrmBaseOpt::seDay1Change(ui::TObject*) {
    RuleEditor().ValueChanged();
}

void TfrmBaseOpt::seDay_B1Change(ui::TObject*) {
    RuleEditor().ValueChanged();
}

void TfrmBaseOpt::seDay1Enter(ui::TObject*) {
    RuleEditing = true;
}

void TfrmBaseOpt::seDay_B1Enter(ui::TObject*) {
    RuleEditing = true;
}

void TfrmBaseOpt::StoreDynamicRule() {
    RuleEditor().Store();
}
