/*
 * Builds and reads the saved value text of the panel. Building writes the style name, then the
 * user-choice flag for sp_UserChoice, then either the two range texts or the list text that
 * SavedListText makes. Reading splits the text on the part separator, chooses by the first field,
 * and hands the range texts, the flag and the list rows to the target.
 */
#include "controls/SelectPnlValue.h"

#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

namespace {

// Always returns at least one part: an empty text gives one empty part, and a separator at the end
// gives an empty last part, so "a,b," split on ',' gives three parts.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? text.npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

std::string StyleName(TSelectStyle style) {
    switch (style) {
        case sp_Range:
            return "sp_Range";
        case sp_Discrete:
            return "sp_Discrete";
        case sp_UserChoice:
            return "sp_UserChoice";
    }
    // A value outside the three enumerators gives an empty name.
    return {};
}

}  // namespace

std::string SavedListText(const TSelectRows& rows) {
    std::string text;
    for (int i = 0; i < rows.Count(); ++i) {
        const TSelectRow& row = rows.At(i);
        text += row.Caption;
        for (const std::string& sub : row.SubItems) {
            text += kSavedTextSep;
            text += sub;
        }
        text += kSavedRowEnd;
    }
    return text;
}

std::string BuildSavedValue(const TSavedValueSource& source) {
    std::string text = StyleName(source.Style) + kSavedPartSep;
    const bool range = source.Style == sp_Range || (source.Style == sp_UserChoice && source.UserChoice);
    if (source.Style == sp_UserChoice)
        text += std::string(source.UserChoice ? "True" : "False") + kSavedPartSep;
    if (range)
        text += source.BeginText + kSavedPartSep + source.FinalText;
    else
        text += source.ListText;
    return text;
}

bool LoadSavedList(std::string_view listText, TSavedValueTarget& target) {
    target.ClearList();
    if (listText.empty()) return true;
    bool loaded = true;
    for (const std::string& piece : Split(listText, kSavedRowEnd)) {
        // Skips the empty piece after the final row end. A failed row makes the result false, but
        // the later rows are still added.
        if (piece.empty()) continue;
        if (!target.AddListRow(Split(piece, kSavedTextSep))) loaded = false;
    }
    return loaded;
}

void ReadSavedValue(std::string_view text, TSavedValueTarget& target) {
    const std::vector<std::string> fields = Split(text, kSavedPartSep);
    // Fields are counted from 1, and a field past the end reads as empty.
    auto field = [&](size_t n) { return n <= fields.size() ? fields[n - 1] : std::string(); };
    const std::string kind = field(1);
    if (kind == "sp_Range") {
        target.SetRangeTexts(field(2), field(3));
    } else if (kind == "sp_Discrete") {
        if (!LoadSavedList(field(2), target)) throw plat::Exception("parse spSaveValue error");
    } else if (kind == "sp_UserChoice") {
        const bool userChoice = plat::SameText(field(2), "True");
        target.SetUserChoiceValue(userChoice);
        if (userChoice)
            target.SetRangeTexts(field(3), field(4));
        else
            LoadSavedList(field(3), target);  // a row that cannot be added is skipped here
    }
}
