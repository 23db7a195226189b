// TDateRuleEditor: the editing of date rules shared by the periodic page of the option window and
// the scheme dialog. Each date condition of the report has one rule entry (the entry format of
// runtime/ScheduleModel.h); a combo box chooses the condition, and the rule controls -- a move
// switch, a count, a unit, a mode and the days, once for a single date and twice (begin, end) for
// a range -- show and edit the chosen entry. The editor holds no controls of its own: the window
// that owns the controls hands them over, and its handlers call the editor.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ui {
class TCheckBox;
class TComboBox;
class TCustomEdit;
class TPanel;
}  // namespace ui
class TVxSpinEdit;

// The controls of one side of a rule: move switch, count, unit (weeks, months), mode (add days,
// first day, last day) and days.
struct TDateRuleSide {
    ui::TCheckBox* Move = nullptr;
    TVxSpinEdit* Count = nullptr;
    ui::TComboBox* Unit = nullptr;
    ui::TComboBox* Mode = nullptr;
    TVxSpinEdit* Days = nullptr;
};

class TDateRuleEditor {
  public:
    // conditions chooses the entry of rules; rangePanel holds the begin and end sides, singlePanel
    // the single side; editing is the window's "the user edits a rule" flag; store rebuilds the
    // chosen entry (the window's own rule-storing operation, which may be overridden).
    TDateRuleEditor(ui::TComboBox* conditions, ui::TPanel* rangePanel, ui::TPanel* singlePanel,
                    TDateRuleSide begin, TDateRuleSide end, TDateRuleSide single,
                    std::vector<std::string>& rules, bool& editing, std::function<void()> store);

    // The entry of a condition of this kind ("0" range, "1" single date), control name and unit
    // letter, built from the rule controls as they stand.
    std::string EntryFromControls(const std::string& kind, const std::string& name,
                                  const std::string& letter) const;
    // Adds a condition to the combo box and its entry (from the controls) to the rules.
    void AddCondition(const std::string& caption, const std::string& kind, const std::string& name,
                      const std::string& letter);
    // The entry chosen in the combo box, or nullptr.
    std::string* Selected();

    // The combo box chose another condition: the rule controls show its entry.
    void ConditionChanged();
    // A move switch changed: the side's controls follow it; a click stores the rule.
    void MoveChanged(ui::TCheckBox* box, bool clicked);
    // A mode box changed: the days follow it; stored while the user edits.
    void ModeChanged(ui::TComboBox* mode);
    // A count, unit or days control changed: stored while the user edits.
    void ValueChanged();
    // Rebuilds the chosen entry from the controls and shows the panel of its kind.
    void Store();

  private:
    void ApplyMode(ui::TComboBox* mode);
    const TDateRuleSide& SideOf(const ui::TCheckBox* box) const;
    const TDateRuleSide& SideOfMode(const ui::TComboBox* mode) const;

    ui::TComboBox* conditions_;
    ui::TPanel* rangePanel_;
    ui::TPanel* singlePanel_;
    TDateRuleSide begin_, end_, single_;
    std::vector<std::string>& rules_;
    bool& editing_;
    std::function<void()> store_;
    // While the controls are loaded from an entry, their events store nothing.
    bool loading_ = false;
};

// Leaving a count or days control: a text that is no non-zero integer becomes "0", a signed or
// padded integer is written plainly ("+4" is "4").
void LeaveRuleNumber(ui::TCustomEdit* edit);
