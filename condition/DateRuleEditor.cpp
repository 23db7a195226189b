// The editing of date rules: one entry per date condition, shown and edited through the rule
// controls of the condition chosen.
#include "condition/DateRuleEditor.h"

#include <utility>

#include "controls/VxSpin.h"
#include "platform/SysUtils.h"
#include "runtime/ScheduleModel.h"
#include "ui/ExtCtrls.h"
#include "ui/StdCtrls.h"

namespace {

// The separator as a one-character string, used to join the fields of an entry.
const std::string kSep(1, kRuleFieldSep);

// The fields of a rule entry (field 1 first).
std::vector<std::string> RuleFields(const std::string& entry) {
    // Splits on every separator and keeps empty fields, so n separators always give n+1 fields. An
    // empty entry gives one empty field, and two adjacent separators give an empty field between
    // them.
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
    // Fields are numbered from 1; a number outside the entry gives "".
    return n >= 1 && n <= static_cast<int>(fields.size()) ? fields[static_cast<size_t>(n - 1)]
                                                          : std::string();
}

int IndexOf(const std::string& text) {
    // A non-numeric text gives 0, the first item of a box.
    return plat::StrToIntDef(text, 0);
}

// One side of an entry: move, count, unit, mode, days.
std::string SideText(const TDateRuleSide& side) {
    // Writes five fields: Y/N, trimmed count, unit index, mode index and trimmed days.
    // ConditionChanged reads the same five offsets from a side's first field.
    return std::string(side.Move->Checked() ? "Y" : "N") + kSep + plat::Trim(side.Count->Text()) + kSep +
           std::to_string(side.Unit->ItemIndex()) + kSep + std::to_string(side.Mode->ItemIndex()) + kSep +
           plat::Trim(side.Days->Text());
}

}  // namespace

TDateRuleEditor::TDateRuleEditor(ui::TComboBox* conditions, ui::TPanel* rangePanel, ui::TPanel* singlePanel,
                                 TDateRuleSide begin, TDateRuleSide end, TDateRuleSide single,
                                 std::vector<std::string>& rules, bool& editing, std::function<void()> store)
    : conditions_(conditions),
      rangePanel_(rangePanel),
      singlePanel_(singlePanel),
      begin_(begin),
      end_(end),
      single_(single),
      rules_(rules),
      editing_(editing),
      store_(std::move(store)) {}

std::string TDateRuleEditor::EntryFromControls(const std::string& kind, const std::string& name,
                                               const std::string& letter) const {
    // A single-date entry is kind, name, one side, letter; a range entry is kind, name, begin
    // side, end side, letter. kSingleMove, kRangeBeginMove, kRangeEndMove and the letter positions
    // are read as field numbers of this layout.
    if (kind == kRuleSingleDate) return kind + kSep + name + kSep + SideText(single_) + kSep + letter;
    return kind + kSep + name + kSep + SideText(begin_) + kSep + SideText(end_) + kSep + letter;
}

void TDateRuleEditor::AddCondition(const std::string& caption, const std::string& kind,
                                   const std::string& name, const std::string& letter) {
    // Combo items and rules_ grow together, so combo index i chooses rules_[i], which Selected
    // relies on.
    conditions_->Items()->Add(caption);
    rules_.push_back(EntryFromControls(kind, name, letter));
}

std::string* TDateRuleEditor::Selected() {
    const int index = conditions_->ItemIndex();
    // No selection, or an index past the rules, gives nullptr.
    if (index < 0 || index >= static_cast<int>(rules_.size())) return nullptr;
    return &rules_[static_cast<size_t>(index)];
}

const TDateRuleSide& TDateRuleEditor::SideOf(const ui::TCheckBox* box) const {
    // Any box other than the single or begin switch is taken as the end side's.
    return box == single_.Move ? single_ : box == begin_.Move ? begin_ : end_;
}

const TDateRuleSide& TDateRuleEditor::SideOfMode(const ui::TComboBox* mode) const {
    return mode == single_.Mode ? single_ : mode == begin_.Mode ? begin_ : end_;
}

// ---- choosing a condition ----

void TDateRuleEditor::ConditionChanged() {
    // Clearing the editing flag keeps the loading below from counting as user edits.
    editing_ = false;
    const std::string* rule = Selected();
    if (!rule) return;
    const std::vector<std::string> f = RuleFields(*rule);
    // Loads one side from the fields starting at its move switch.
    auto load = [&](const TDateRuleSide& side, int first) {
        side.Move->SetChecked(Field(f, first) == "Y");
        // Passing clicked as false makes the switch only set the side's controls, without storing.
        MoveChanged(side.Move, false);
        side.Count->SetText(Field(f, first + 1));
        side.Unit->SetItemIndex(IndexOf(Field(f, first + 2)));
        side.Mode->SetItemIndex(IndexOf(Field(f, first + 3)));
        side.Days->SetText(Field(f, first + 4));
        ModeChanged(side.Mode);
    };
    // While loading_ is set, the handlers the loaded controls fire store nothing.
    loading_ = true;
    try {
        if (Field(f, 1) == kRuleSingleDate) {
            rangePanel_->SetVisible(false);
            load(single_, kSingleMove);
        } else {
            rangePanel_->SetVisible(true);
            load(begin_, kRangeBeginMove);
            load(end_, kRangeEndMove);
        }
        singlePanel_->SetVisible(!rangePanel_->Visible());
        // After loading, the entry is rewritten once from the controls, in the layout
        // EntryFromControls writes.
        loading_ = false;
        store_();
    } catch (const std::exception&) {
        // The controls keep what they took.
    }
    // Also cleared here for the exception path.
    loading_ = false;
}

// ---- the move switches and the mode boxes ----

void TDateRuleEditor::MoveChanged(ui::TCheckBox* box, bool clicked) {
    const std::string* rule = Selected();
    if (!rule) return;
    const std::vector<std::string> f = RuleFields(*rule);
    const TDateRuleSide& side = SideOf(box);
    const std::string letter = Field(f, &side == &single_ ? kSingleUnitLetter : kRangeUnitLetter);
    const bool on = box->Checked();
    side.Count->SetEnabled(on);
    // Only letter "D" lets the unit and mode follow the switch.
    if (letter == "D") {
        side.Unit->SetEnabled(on);
        side.Mode->SetEnabled(on);
    } else {
        // A year-month moves by whole months only.
        side.Unit->SetEnabled(false);
        side.Mode->SetEnabled(false);
        // The end side of a range is also set to unit item 1.
        if (&side == &end_) end_.Unit->SetItemIndex(1);
    }
    // The days control follows the mode box's new enabled state.
    ApplyMode(side.Mode);
    if (clicked && !loading_) store_();
}

void TDateRuleEditor::ApplyMode(ui::TComboBox* mode) {
    // Days are added only in the add mode, and only while the side moves at all.
    SideOfMode(mode).Days->SetEnabled(mode->Enabled() && mode->ItemIndex() == 0);
}

void TDateRuleEditor::ModeChanged(ui::TComboBox* mode) {
    ApplyMode(mode);
    if (editing_ && !loading_) store_();
}

void TDateRuleEditor::ValueChanged() {
    if (editing_ && !loading_) store_();
}

void TDateRuleEditor::Store() {
    std::string* rule = Selected();
    if (!rule) return;
    const std::vector<std::string> f = RuleFields(*rule);
    const std::string kind = Field(f, 1);
    const bool single = kind == kRuleSingleDate;
    // The entry is rebuilt without the position an earlier submission appended.
    *rule = EntryFromControls(kind, Field(f, 2), Field(f, single ? kSingleUnitLetter : kRangeUnitLetter));
    // The panels are set from the entry's kind, so the one shown matches the entry just stored.
    rangePanel_->SetVisible(!single);
    singlePanel_->SetVisible(single);
}

void LeaveRuleNumber(ui::TCustomEdit* edit) {
    // A sender that is no edit does nothing.
    if (!edit) return;
    int value = 0;
    // For example, " 07" becomes "7", "x" and "0" become "0", and "12" is left as typed.
    if (!plat::TryStrToInt(plat::Trim(edit->Text()), value) || value == 0)
        edit->SetText("0");
    else if (edit->Text() != std::to_string(value))
        edit->SetText(std::to_string(value));
}
