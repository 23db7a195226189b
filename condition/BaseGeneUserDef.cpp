// TfrmBaseGene: user-defined conditions of the Traditional edition, in place of condition schemes.
// The side panel lists the conditions the server keeps for the company and program (the user's
// own and the shared ones); a condition stores one row [control name, value, style, choice] per
// condition control of the window. Saving, applying, clearing and deleting work on those rows;
// the server is reached through the counter operations GetUserDEFOption, InsertUserDEFOption and
// DelUserDEFOption.
#include "condition/BaseGene.h"

#include "condition/UserDefOptCF.h"
#include "controls/BtChkBox.h"
#include "controls/ExtPage.h"
#include "controls/F2Button.h"
#include "controls/SelectPnl.h"
#include "controls/VxRadioButton.h"
#include "controls/VxRadioGroup.h"
#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "platform/ProgramText.h"
#include "platform/SysUtils.h"
#include "runtime/LibStrs.h"
#include "ui/Buttons.h"
#include "ui/ComCtrls.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/Grids.h"
#include "ui/Mask.h"
#include "ui/Menus.h"
#include "ui/Spin.h"
#include "ui/StdCtrls.h"

using namespace plat::literals;
using plat::Variant;

namespace {

// How much wider the window grows while the side panel shows.
constexpr int kSidePanelWidth = 188;
// The page the condition control list leaves out (the periodic options).
constexpr const char* kPeriodPage = "tsPeriodOption";
constexpr const char* kSuperUserGroup = "000000";

// Gives the text of a Variant; Empty and Null both give an empty string, so blank cells in a
// server answer read as "" and never reach VarToStr.
std::string ValueText(const Variant& v) {
    return v.IsEmptyOrNull() ? std::string() : plat::VarToStr(v);
}

// Element i of an array (Unassigned when the array has none).
Variant Element(const Variant& array, int i) {
    // Anything that is not a one-dimensional array gives Unassigned, so callers can index nested
    // server answers without first checking their shape.
    if (!array.IsArray() || plat::VarArrayDimCount(array) != 1) return {};
    // The bounds are read from the array itself, so zero-based and one-based arrays both work, and
    // an index outside them gives Unassigned.
    if (i < plat::VarArrayLowBound(array, 1) || i > plat::VarArrayHighBound(array, 1)) return {};
    return array[i];
}

// The elements of a one-dimensional array, in order (none for anything else).
std::vector<Variant> Elements(const Variant& array) {
    std::vector<Variant> elements;
    // Anything other than a one-dimensional array gives an empty vector, so loops over the result
    // simply do nothing.
    if (!array.IsArray() || plat::VarArrayDimCount(array) != 1) return elements;
    for (int i = plat::VarArrayLowBound(array, 1); i <= plat::VarArrayHighBound(array, 1); ++i)
        elements.push_back(array[i]);
    return elements;
}

// The count and the entries of a counted answer [n, entry 1 ... entry n]; entries missing from the
// answer are left out.
std::vector<Variant> CountedEntries(const Variant& answer) {
    std::vector<Variant> entries;
    const Variant count = Element(answer, 0);
    // Element 0 holds the count; a missing, Null or non-numeric count reads as 0 and gives no
    // entries.
    const int n = count.IsEmptyOrNull() ? 0 : plat::StrToIntDef(ValueText(count), 0);
    // Only indexes 1 to n are visited. For example, [2, a, "x", c] gives only a: "x" is not an
    // array and is skipped, and c lies past the count.
    for (int i = 1; i <= n; ++i) {
        const Variant entry = Element(answer, i);
        if (entry.IsArray()) entries.push_back(entry);
    }
    return entries;
}

// The begin and end texts of a range value "begin~end" (a value without "~" is the begin only).
std::pair<std::string, std::string> RangeParts(const std::string& value) {
    // Only the first "~" splits the value: "A~B~C" gives begin "A" and end "B~C", and "~B" gives
    // an empty begin and end "B".
    const size_t tilde = value.find('~');
    if (tilde == std::string::npos) return {value, std::string()};
    return {value.substr(0, tilde), value.substr(tilde + 1)};
}

// Calls the control's exit handler directly, so code that reacts when the user leaves a control
// also runs after its value is set from code.
void RunExit(ui::TWinControl* control) {
    control->OnExit(control);
}

}  // namespace

// ---- the counter operations ----

Variant TfrmBaseGene::UserDefCall(const std::string& name, const Variant& arguments) {
    // Every user-defined condition operation goes through GetCounter. The operation name is
    // upper-cased, the arguments are converted to database text, and the company and database
    // names are passed as context. The answer is converted back to screen text.
    EnsureCounterService();
    // Throwing here lets every caller's catch block show the message and end the operation.
    if (!CounterService.IsDispatch()) throw plat::EOleException("The work center gives no counter service");
    Variant args = DatabaseData(arguments);
    Variant answer =
        CounterService.Call("GetCounter", plat::UpperCase(name), args, plat::VarArrayOf({CompanyID, DBName}));
    return ScreenData(answer);
}

// Shows the exception message in an error box. The server calls in this file use it so that a
// failure ends the operation without rethrowing.
void TfrmBaseGene::ShowUserDefError(const std::exception& e) {
    ShowMessageBox(plat::ExceptionMessage(e), TMessageKind::Error, {ui::mbOK});
}

// ---- showing and hiding ----

void TfrmBaseGene::USERBTN01Click(ui::TObject*) {
    if (pgOption->PageCount() > 0) pgOption->SetActivePageIndex(0);
    USERBTN01->SetVisible(false);
    USERBTN02->SetVisible(true);
    // Widens the window by kSidePanelWidth, and USERBTN02Click narrows it by the same amount. The
    // two buttons swap visibility, so each can only be pressed in turn and the width returns to
    // where it was.
    SetWidth(Width() + kSidePanelWidth);
    USERPAN03->SetVisible(true);
    // The control list is built on the first show. If it is still empty (no tab sheets, or the
    // build failed), the stored conditions are not fetched.
    if (UserDefControls.empty()) BuildUserDefControls();
    if (UserDefControls.empty()) return;
    try {
        // Query kind "1" lists the conditions for this company, user and program. Each entry
        // [code, name, shared flag, owner] becomes the caption and three sub-items; USERF201Click
        // and USERF202Click rely on sub-item 2 being the owner.
        const Variant answer = UserDefCall(
            "GetUserDEFOption",
            plat::VarArrayOf({Variant("1"), Variant(CompanyID), Variant(UserID), Variant(ProgramID)}));
        const std::vector<Variant> entries = CountedEntries(answer);
        ui::TListItems* items = USERLV01->Items();
        items->BeginUpdate();
        // The list is rebuilt from the server each time the panel opens.
        items->Clear();
        for (const Variant& entry : entries) {
            ui::TListItem* item = items->Add();
            item->SetCaption(ValueText(Element(entry, 0)));
            for (int i = 1; i <= 3; ++i)
                item->SubItems()->Add(ValueText(Element(entry, i)));
        }
        items->EndUpdate();
    } catch (const std::exception& e) {
        ShowUserDefError(e);
    }
}

void TfrmBaseGene::USERBTN02Click(ui::TObject*) {
    if (pgOption->PageCount() > 0) pgOption->SetActivePageIndex(0);
    USERBTN02->SetVisible(false);
    USERBTN01->SetVisible(true);
    SetWidth(Width() - kSidePanelWidth);
    USERPAN03->SetVisible(false);
}

// ---- the condition control list ----

void TfrmBaseGene::CollectUserDefControls(ui::TWinControl* parent, std::vector<std::string>& names) {
    // Walks the children in order. Select panels and radio groups are tested first, so they are
    // listed whole and their inner controls are not visited. Other group boxes and panels are
    // walked into, labels and buttons are left out, and every other control is listed by name.
    for (int i = 0; i < parent->ControlCount(); ++i) {
        ui::TControl* control = parent->Controls(i);
        if (dynamic_cast<TSelectPanel*>(control) || dynamic_cast<TVxRadioGroup*>(control)) {
            names.push_back(control->Name());
        } else if (dynamic_cast<ui::TCustomGroupBox*>(control) || dynamic_cast<ui::TCustomPanel*>(control)) {
            // The cast relies on group boxes and panels being window controls.
            CollectUserDefControls(static_cast<ui::TWinControl*>(control), names);
        } else if (dynamic_cast<ui::TCustomLabel*>(control) || dynamic_cast<TF2Button*>(control) ||
                   dynamic_cast<ui::TBitBtn*>(control) || dynamic_cast<ui::TButton*>(control)) {
            continue;
        } else {
            names.push_back(control->Name());
        }
    }
}

// Visits only the tab sheets the window owns directly, in component order, and skips kPeriodPage.
// This order is the order of the rows that USERF201Click saves.
void TfrmBaseGene::BuildUserDefControls() {
    try {
        std::vector<std::string> names;
        for (int i = 0; i < ComponentCount(); ++i) {
            auto* page = dynamic_cast<ui::TTabSheet*>(Components(i));
            if (!page || page->Name() == kPeriodPage) continue;
            CollectUserDefControls(page, names);
        }
        // The list is replaced only after the whole walk succeeds. After an exception it stays
        // empty and the message is shown in parentheses.
        UserDefControls = std::move(names);
    } catch (const std::exception& e) {
        UserDefControls.clear();
        ShowMessageBox("(" + plat::ExceptionMessage(e) + ")", TMessageKind::Error, {ui::mbOK});
    }
}

// ---- saving ----

std::string TfrmBaseGene::UserDefFieldText(const std::string& name, const std::string& text) {
    // Date and year-month fields are stored through NormalizeDate and NormalizeYearMonth;
    // UserDefShownText turns them back into display text when a condition is applied.
    if (NameListed(PrintDateFields, name)) return NormalizeDate(text);
    if (NameListed(YearMonthFields, name)) return NormalizeYearMonth(text);
    return text;
}

Variant TfrmBaseGene::UserDefRow(const std::string& name) {
    // The row layout is [name, value, style, choice]. Style and choice are filled only for select
    // panels. A name that finds no component gives a row with an empty value.
    Variant row = plat::VarArrayOf({Variant(name), Variant(""), Variant(""), Variant("")});
    ui::TComponent* component = FindComponent(name);
    const auto yesNo = [](bool on) { return Variant(std::string(on ? "Y" : "N")); };
    // Specific classes are tested before general ones (TBitCheckBox before TCustomCheckBox, spin
    // and mask edits before TCustomEdit), so each control takes its own branch. Reordering would
    // change what is stored.
    if (auto* panel = dynamic_cast<TSelectPanel*>(component)) {
        // A range is the two edit texts joined by "~". For example, "A01" and "A09" give
        // "A01~A09", and an empty end still gives "A01~".
        const auto range = [&] {
            return Variant(UserDefFieldText(name, panel->BeginEdit()->Text()) + "~" +
                           UserDefFieldText(name, panel->FinalEdit()->Text()));
        };
        // A discrete list becomes an array of rows [caption, sub-item texts...]. An empty list is
        // stored as "", which ApplyUserDefList reads as nothing to load.
        const auto list = [&] {
            ui::TListItems* items = panel->Items();
            if (items->Count() == 0) return Variant("");
            std::vector<Variant> rows;
            for (int i = 0; i < items->Count(); ++i) {
                ui::TListItem* item = items->Item(i);
                std::vector<Variant> texts{Variant(item->Caption())};
                for (int j = 0; j < item->SubItems()->Count(); ++j)
                    texts.emplace_back(item->SubItems()->Strings(j));
                rows.push_back(plat::VarArrayOf(std::move(texts)));
            }
            return plat::VarArrayOf(std::move(rows));
        };
        switch (panel->Style()) {
            case sp_Range:
                row[1] = range();
                row[2] = "sp_Range";
                break;
            case sp_Discrete:
                row[1] = list();
                row[2] = "sp_Discrete";
                break;
            // In the user-choice style the choice flag decides whether a range or a list is
            // stored, and the flag is kept as Y or N in element 3.
            case sp_UserChoice:
                row[1] = panel->UserChoice() ? range() : list();
                row[2] = "sp_UserChoice";
                row[3] = yesNo(panel->UserChoice());
                break;
        }
    } else if (auto* group = dynamic_cast<TVxRadioGroup*>(component)) {
        // Stores the item index as text; it is "-1" when nothing is chosen.
        row[1] = std::to_string(group->ItemIndex());
    } else if (auto* radio = dynamic_cast<TVxRadioButton*>(component)) {
        row[1] = yesNo(radio->Checked());
    } else if (auto* radio2 = dynamic_cast<ui::TRadioButton*>(component)) {
        row[1] = yesNo(radio2->Checked());
    } else if (auto* spin = dynamic_cast<ui::TSpinEdit*>(component)) {
        row[1] = std::to_string(spin->Value());
    } else if (auto* mask = dynamic_cast<ui::TCustomMaskEdit*>(component)) {
        row[1] = UserDefFieldText(name, mask->Text());
    } else if (auto* combo = dynamic_cast<ui::TCustomComboBox*>(component)) {
        // Stores the chosen index, or the typed text when no item is chosen.
        row[1] = combo->ItemIndex() >= 0 ? std::to_string(combo->ItemIndex()) : combo->Text();
    } else if (auto* glyphBox = dynamic_cast<TBitCheckBox*>(component)) {
        row[1] = yesNo(glyphBox->Checked());
    } else if (auto* box = dynamic_cast<ui::TCustomCheckBox*>(component)) {
        row[1] = yesNo(box->Checked());
    } else if (auto* grid = dynamic_cast<ui::TStringGrid*>(component)) {
        // Stores column 1 of every row after the header row, each followed by ";". Cells "a" and
        // "b" give "a;b;", and a grid with one column stores only the separators. The text is
        // widened from the ANSI code page.
        std::string texts;
        for (int r = 1; r < grid->RowCount(); ++r)
            texts += (grid->ColCount() > 1 ? grid->Cells(1, r) : std::string()) + ";";
        row[1] = Variant(plat::MultiByteToWide(plat::CP_ACP, texts));
    } else if (auto* edit = dynamic_cast<ui::TCustomEdit*>(component)) {
        row[1] = edit->Text();
    }
    return row;
}

void TfrmBaseGene::USERF201Click(ui::TObject*) {
    std::vector<TUserDefEntry> entries;
    ui::TListItems* items = USERLV01->Items();
    for (int i = 0; i < items->Count(); ++i)
        entries.push_back({items->Item(i)->Caption(), items->Item(i)->SubItems()->Strings(0)});
    // The dialog receives the listed codes and names. A non-array result means nothing is saved;
    // otherwise it is [code, name, shared flag].
    const Variant result = ShowUserDefDialog(this, UserRightsGroup, entries);
    BringToFront();
    if (!result.IsArray()) return;
    const std::string code = ValueText(result[0]), name = ValueText(result[1]), shared = ValueText(result[2]);

    bool overwrite = false;
    // Only a condition with the same trimmed code that belongs to this user counts as an
    // overwrite; another user's condition with that code does not.
    for (int i = 0; i < items->Count(); ++i) {
        ui::TListItem* item = items->Item(i);
        if (plat::Trim(item->Caption()) == plat::Trim(code) && item->SubItems()->Strings(2) == UserID)
            overwrite = true;
    }
    if (overwrite && ShowMessageBox("此條件代號:["_pt + code + "]已存在，是否覆蓋? "_pt,
                                    TMessageKind::Confirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;

    // The current values of every listed control are saved, one row per control in list order.
    if (UserDefControls.empty()) BuildUserDefControls();
    std::vector<Variant> rows;
    for (const std::string& control : UserDefControls)
        rows.push_back(UserDefRow(control));
    try {
        // All rows go in one call with the shared flag. On failure the list on screen is left as
        // it was.
        UserDefCall(
            "InsertUserDEFOption",
            plat::VarArrayOf({Variant(CompanyID), Variant(UserID), Variant(code), Variant(name),
                              Variant(ProgramID), plat::VarArrayOf(std::move(rows)), Variant(shared)}));
    } catch (const std::exception& e) {
        ShowUserDefError(e);
        return;
    }
    // An overwrite updates the name and shared flag of the matching items, comparing the code as
    // entered without trimming. No new item is added.
    if (overwrite) {
        for (int i = 0; i < items->Count(); ++i) {
            ui::TListItem* item = items->Item(i);
            if (item->Caption() != code || item->SubItems()->Strings(2) != UserID) continue;
            item->SubItems()->SetStrings(0, name);
            item->SubItems()->SetStrings(1, shared);
        }
        return;
    }
    // A new code is appended with the current user as owner in sub-item 2, the same layout
    // USERBTN01Click loads.
    ui::TListItem* item = items->Add();
    item->SetCaption(code);
    item->SubItems()->Add(name);
    item->SubItems()->Add(shared);
    item->SubItems()->Add(UserID);
}

// ---- applying ----

std::string TfrmBaseGene::UserDefShownText(const std::string& name, const std::string& value) {
    // An empty value stays empty. A stored year-month gets day "01" appended so TransDateIn can
    // read it as a date (YYYYMM becomes YYYYMM01).
    if (value.empty()) return value;
    if (NameListed(PrintDateFields, name)) return DateToString(TransDateIn(value), DateKind(), DateSep());
    if (NameListed(YearMonthFields, name))
        return MonthToString(TransDateIn(value + "01"), DateKind(), DateSep());
    return value;
}

void TfrmBaseGene::ApplyUserDefList(TSelectPanel* panel, const Variant& value) {
    // The list is cleared first, so a stored "" or any other non-array value leaves it empty.
    panel->ListView()->Clear();
    if (!value.IsArray()) return;
    for (const Variant& stored : Elements(value)) {
        if (!stored.IsArray()) continue;
        std::vector<std::string> texts;
        for (const Variant& text : Elements(stored))
            texts.push_back(ValueText(text));
        // Stored rows with fewer than two texts are skipped.
        if (texts.size() >= 2) panel->ListView()->AddItem(texts);
    }
}

void TfrmBaseGene::ApplyUserDefRange(TSelectPanel* panel, const std::string& name, const std::string& value) {
    // Both edits are cleared first, so a value with only a begin leaves the end empty. The field's
    // edit mask is set before the texts are written, so they are entered under that mask.
    panel->BeginEdit()->SetText("");
    panel->FinalEdit()->SetText("");
    const auto [begin, end] = RangeParts(value);
    if (!begin.empty() || !end.empty()) panel->SetEnabled(true);
    if (NameListed(PrintDateFields, name))
        panel->SetEditMask(DateMask());
    else if (NameListed(YearMonthFields, name))
        panel->SetEditMask(YearMonthMask());
    if (!begin.empty()) panel->BeginEdit()->SetText(UserDefShownText(name, begin));
    if (!end.empty()) panel->FinalEdit()->SetText(UserDefShownText(name, end));
}

void TfrmBaseGene::ApplyUserDefRow(const Variant& row) {
    const std::string name = ValueText(Element(row, 0));
    ui::TComponent* component = name.empty() ? nullptr : FindComponent(name);
    // A row naming a control this window lacks is ignored, and the other rows still apply.
    if (!component) return;  // a control this window does not have
    const Variant value = Element(row, 1);
    // An array value (a discrete list) gives empty text. The text feeds every branch except the
    // list branch, and yes is its Y/N reading.
    const std::string text = value.IsArray() ? std::string() : ValueText(value);
    const bool yes = text == "Y";

    // After loading, each control's own click, change or exit handler is run, so whatever depends
    // on the control follows the new value.
    if (auto* panel = dynamic_cast<TSelectPanel*>(component)) {
        const std::string style = ValueText(Element(row, 2));
        if (style == "sp_Range") {
            ApplyUserDefRange(panel, name, text);
        } else if (style == "sp_Discrete") {
            ApplyUserDefList(panel, value);
        } else if (style == "sp_UserChoice") {
            // Y in element 3 selects the range; anything else, including a missing element,
            // selects the list.
            if (ValueText(Element(row, 3)) == "Y") {
                ApplyUserDefRange(panel, name, text);
                panel->SetUserChoice(true);
            } else {
                panel->SetUserChoice(false);
                ApplyUserDefList(panel, value);
            }
        }
        RunExit(panel);
    } else if (auto* group = dynamic_cast<TVxRadioGroup*>(component)) {
        // A non-numeric index becomes -1, so no item is chosen.
        group->SetItemIndex(plat::StrToIntDef(text, -1));
        group->OnClick(group);
    } else if (auto* radio = dynamic_cast<TVxRadioButton*>(component)) {
        radio->SetChecked(yes);
        radio->OnClick(radio);
    } else if (auto* radio2 = dynamic_cast<ui::TRadioButton*>(component)) {
        radio2->SetChecked(yes);
        radio2->OnClick(radio2);
    } else if (auto* spin = dynamic_cast<ui::TSpinEdit*>(component)) {
        spin->SetValue(plat::StrToIntDef(text, 0));
    } else if (auto* mask = dynamic_cast<ui::TMaskEdit*>(component)) {
        mask->SetText("");
        const bool dateField = NameListed(PrintDateFields, name);
        const bool monthField = NameListed(YearMonthFields, name);
        // The date check is run on the emptied edit before the stored text goes in.
        if (dateField || monthField) CheckDateField(mask, true);
        mask->SetText(UserDefShownText(name, text));
        RunExit(mask);
    } else if (auto* combo = dynamic_cast<ui::TCustomComboBox*>(component)) {
        // Item 0 is chosen first, then the stored index if it is in range, else -1; at -1 the
        // stored text is typed in. With three items, "2" chooses the third item, while "7" or
        // "abc" leaves no item chosen and shows that text.
        combo->SetItemIndex(0);
        const int index = plat::StrToIntDef(text, -1);
        combo->SetItemIndex(index >= -1 && index < combo->Items()->Count() ? index : -1);
        if (combo->ItemIndex() < 0) combo->SetText(text);
        combo->OnChange(combo);
    } else if (auto* glyphBox = dynamic_cast<TBitCheckBox*>(component)) {
        glyphBox->SetChecked(yes);
        glyphBox->OnClick(glyphBox);
        RunExit(glyphBox);
    } else if (auto* box = dynamic_cast<ui::TCustomCheckBox*>(component)) {
        box->SetChecked(yes);
        box->OnClick(box);
        RunExit(box);
    } else if (auto* grid = dynamic_cast<ui::TStringGrid*>(component)) {
        // The wide text is narrowed to the ANSI code page and split on ";", one piece per row
        // after the header. Loading stops when either the text or the rows run out, so cells past
        // the stored pieces keep their values.
        std::string rest = plat::WideToMultiByte(
            plat::CP_ACP, value.IsEmptyOrNull() ? std::u16string() : value.AsWideString());
        for (int r = 1; r < grid->RowCount() && grid->ColCount() > 1 && !rest.empty(); ++r) {
            const size_t at = rest.find(';');
            grid->SetCells(1, r, rest.substr(0, at));
            rest = at == std::string::npos ? std::string() : rest.substr(at + 1);
        }
    } else if (auto* edit = dynamic_cast<ui::TCustomEdit*>(component)) {
        edit->SetText(text);
        RunExit(edit);
    }
}

void TfrmBaseGene::USERLV01DblClick(ui::TObject*) {
    ui::TListItems* items = USERLV01->Items();
    if (items->Count() == 0) return;
    // The focused item is preferred to the selected one.
    ui::TListItem* item = USERLV01->ItemFocused() ? USERLV01->ItemFocused() : USERLV01->Selected();
    if (!item) return;
    try {
        // Query kind "2" fetches the rows of one condition by its owner (sub-item 2) and code, so
        // items owned by other users load under their owner.
        const Variant answer = UserDefCall(
            "GetUserDEFOption",
            plat::VarArrayOf({Variant("2"), Variant(CompanyID), Variant(item->SubItems()->Strings(2)),
                              Variant(ProgramID), Variant(item->Caption())}));
        const std::vector<Variant> rows = CountedEntries(answer);
        // An answer without rows leaves the window unchanged. Otherwise the first page is shown
        // and the rows are applied in stored order.
        if (rows.empty()) return;
        if (pgOption->PageCount() > 0) pgOption->SetActivePageIndex(0);
        for (const Variant& row : rows)
            ApplyUserDefRow(row);
    } catch (const std::exception& e) {
        ShowUserDefError(e);
    }
}

// ---- clearing ----

void TfrmBaseGene::USERF2004Click(ui::TObject*) {
    // Clears only select panels, radio groups, spin edits and edit-derived controls. Check boxes,
    // radio buttons, combo boxes and grids in the list keep their values.
    if (UserDefControls.empty()) BuildUserDefControls();
    for (const std::string& name : UserDefControls) {
        ui::TComponent* component = FindComponent(name);
        if (auto* panel = dynamic_cast<TSelectPanel*>(component)) {
            // A panel in range mode loses both edit texts; otherwise it loses its list.
            if (panel->IsRangeMode()) {
                panel->BeginEdit()->SetText("");
                panel->FinalEdit()->SetText("");
            } else {
                panel->ListView()->Clear();
            }
            RunExit(panel);
        } else if (auto* group = dynamic_cast<TVxRadioGroup*>(component)) {
            group->SetItemIndex(0);
            group->OnClick(group);
        } else if (auto* spin = dynamic_cast<ui::TSpinEdit*>(component)) {
            // Spin edits are tested before TCustomEdit, so they are set to 0 rather than emptied.
            spin->SetValue(0);
        } else if (auto* edit = dynamic_cast<ui::TCustomEdit*>(component)) {
            edit->SetText("");
            RunExit(edit);
        }
    }
}

// ---- deleting ----

void TfrmBaseGene::USERF202Click(ui::TObject*) {
    if (USERLV01->Items()->Count() == 0) return;
    ui::TListItem* item = USERLV01->ItemFocused() ? USERLV01->ItemFocused() : USERLV01->Selected();
    if (!item) return;
    const std::string owner = item->SubItems()->Strings(2);
    // Only the owner, or a user in kSuperUserGroup, may delete a condition.
    if (owner != UserID && UserRightsGroup != kSuperUserGroup) {
        ShowMessageBox("非此自定條件擁有者OR超級使用者，\r無法刪除此筆自訂資料!"_pt, TMessageKind::Error,
                       {ui::mbOK});
        return;
    }
    if (ShowMessageBox("確定要刪除此筆條件設定？"_pt, TMessageKind::Confirmation, {ui::mbYes, ui::mbNo}) !=
        ui::mrYes)
        return;
    try {
        // The owner from the list item is sent, not the current user, so a user in kSuperUserGroup
        // deletes the other user's row.
        UserDefCall("DelUserDEFOption", plat::VarArrayOf({Variant(CompanyID), Variant(owner),
                                                          Variant(item->Caption()), Variant(ProgramID)}));
    } catch (const std::exception& e) {
        ShowUserDefError(e);
        return;
    }
    // The item leaves the list only after the server call succeeds.
    item->Delete();
}
