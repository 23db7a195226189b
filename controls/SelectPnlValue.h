// The saved value text of a selection panel, as condition schemes store it: its parts separated by
// the character with code 3 -- "sp_Range", begin text, end text; "sp_Discrete", list;
// "sp_UserChoice", "True", begin text, end text; "sp_UserChoice", "False", list. A list is every row
// in order: its caption, the sub-items each behind code 1, and code 4 after the row.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "controls/SelectPnlRows.h"

// The list part of the saved value text.
std::string SavedListText(const TSelectRows& rows);

// What the saved value text is built from.
struct TSavedValueSource {
    TSelectStyle Style = sp_Range;
    bool UserChoice = true;
    std::string BeginText;
    std::string FinalText;
    std::string ListText;
};
std::string BuildSavedValue(const TSavedValueSource& source);

// The panel as the reading of a saved value changes it.
class TSavedValueTarget {
  public:
    virtual ~TSavedValueTarget() = default;
    virtual void SetRangeTexts(const std::string& beginText, const std::string& finalText) = 0;
    virtual void SetUserChoiceValue(bool userChoice) = 0;
    virtual void ClearList() = 0;
    // Adds one row (caption first); false when it could not be added.
    virtual bool AddListRow(const std::vector<std::string>& values) = 0;
};

// Empties the list and adds the rows of a list text; false when a row could not be added.
bool LoadSavedList(std::string_view listText, TSavedValueTarget& target);

// Reads a saved value text into a panel; the panel's own style is left as it is. Raises
// plat::Exception "parse spSaveValue error" when the list of an "sp_Discrete" text cannot be
// loaded. A text of another kind leaves the panel unchanged.
void ReadSavedValue(std::string_view text, TSavedValueTarget& target);
