// TfrmBaseGene: condition schemes. A scheme is a named snapshot of the values of the window's
// condition controls, kept on the application server per user and program: listing, saving,
// opening, renaming in place, deleting, and the four views of the list.
#include "condition/BaseGene.h"

#include "controls/SelectPnl.h"
#include "controls/VxRadioGroup.h"
#include "platform/Exceptions.h"
#include "platform/ProgramText.h"
#include "platform/SysUtils.h"
#include "runtime/LibStrs.h"
#include "ui/ComCtrls.h"
#include "ui/DBClient.h"
#include "ui/Menus.h"
#include "ui/StdCtrls.h"
#include "ui/ToolWin.h"
#include "ui/TypInfo.h"

using namespace plat::literals;

namespace {

// The longest scheme name, in bytes of database text.
constexpr size_t kMaxSchemeName = 20;
// A one-character string of the character with code 3, which joins the fields of a stored line;
// Fields3 cuts lines apart at the same character.
const std::string kCode3(1, '\x03');
// The margins of a list view's column header around its text.
constexpr int kHeaderMargin = 12;

// An entry of the control list: control name and property name around the first dot, trimmed.
struct TSchemeEntry {
    std::string Control;
    std::string Property;
    // ApplyScheme skips an invalid entry but has already taken its stored line, so the later
    // entries still pair with their own lines.
    bool Valid() const { return !Control.empty() && !Property.empty(); }
};

// Only the first dot splits the entry, so "a.b.c" gives control "a" and property "b.c". Text with
// no dot gives an empty, invalid entry.
TSchemeEntry SplitEntry(const std::string& entry) {
    const size_t dot = entry.find('.');
    if (dot == std::string::npos) return {};
    return {plat::Trim(entry.substr(0, dot)), plat::Trim(entry.substr(dot + 1))};
}

// The fields of a stored line, cut at the character with code 3 (field 1 first).
std::vector<std::string> Fields3(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    // The loop always pushes at least one field. An empty line gives one empty field, and a
    // trailing separator gives a trailing empty field; for example "x\x03" gives {"x", ""}.
    for (;;) {
        const size_t at = line.find('\x03', start);
        fields.push_back(line.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return fields;
}

// Field numbers start at 1. Number 0 or a number past the end gives an empty string, so a missing
// field compares equal to "" and never to "0".
std::string FieldOf(const std::vector<std::string>& fields, size_t n) {
    return n >= 1 && n <= fields.size() ? fields[n - 1] : std::string();
}

// The next piece of a text cut at a separator; the rest stays in text.
std::string Cut(std::string& text, const std::string& separator) {
    // With no separator left, the whole text is the piece and the text becomes empty, which ends
    // the callers' loops. For example "a;b" gives "a" and leaves "b", and "a;" gives "a" and
    // leaves nothing, so no empty last entry appears.
    const size_t at = text.find(separator);
    std::string piece = text.substr(0, at);
    text = at == std::string::npos ? std::string() : text.substr(at + separator.size());
    return piece;
}

// An item index a list control cannot show does not fit it: the control keeps its choice and the
// opening fails, instead of the control silently losing its choice (a combo box) or taking another
// one (a radio group).
void CheckItemIndex(ui::TControl* control, int64_t index) {
    // A count of -1 marks a control that is neither a combo box nor a radio group, and such a
    // control is not checked. Index -1 (no choice) always passes; with 3 items, -1 to 2 pass and 3
    // throws.
    int count = -1;
    if (auto* combo = dynamic_cast<ui::TCustomComboBox*>(control)) count = combo->Items()->Count();
    if (auto* group = dynamic_cast<TVxRadioGroup*>(control)) count = group->Items()->Count();
    if (count >= 0 && (index < -1 || index >= count))
        throw plat::EListError("Item index " + std::to_string(index) + " out of range for " +
                               control->Name());
}

// A rule counts as off only when all three fields read "0". An absent field reads "" and so keeps
// the rule on.
bool IsRuleOff(const std::vector<std::string>& rule, size_t count, size_t mode, size_t days) {
    return FieldOf(rule, count) == "0" && FieldOf(rule, mode) == "0" && FieldOf(rule, days) == "0";
}

}  // namespace

// ---- listing ----

bool TfrmBaseGene::RefreshSchemeList() {
    // Without a dispatch connection to the server, the list is left untouched and the caller gets
    // false.
    if (!AppServer.IsDispatch()) return false;
    const ui::TCursor oldCursor = ui::Screen->Cursor();
    ui::Screen->SetCursor(ui::crHourGlass);
    ui::TListItems* items = lstCondition->Items();
    items->BeginUpdate();
    const ui::TViewStyle style = lstCondition->ViewStyle();
    // The view style, the update lock and the cursor are restored on success and on failure alike,
    // before any exception leaves the method.
    auto restore = [&] {
        lstCondition->SetViewStyle(style);
        items->EndUpdate();
        ui::Screen->SetCursor(oldCursor);
    };
    try {
        // The server is asked first: when it fails, the list keeps the schemes it showed.
        Call(AppServer, "LoadTable", {plat::VarArrayOf({plat::Variant(UserID), plat::Variant(ProgramID)})});
        // The data set is closed and reopened only after LoadTable has returned, then read from
        // its first row to the end.
        ClientDataSet1->Close();
        ClientDataSet1->Open();
        ClientDataSet1->First();
        // The list is filled while it is in list style; restore then puts back the style the user
        // had chosen.
        lstCondition->SetViewStyle(ui::vsList);
        items->Clear();
        while (!ClientDataSet1->Eof()) {
            ui::TListItem* item = items->Add();
            item->SetImageIndex(0);
            // The caption is the converted NCONDITION value. LocateScheme converts it back with
            // RecoverDataString to find the row again.
            item->SetCaption(
                VxConverter->ConvertDataString(ClientDataSet1->FieldByName("NCONDITION")->Value())
                    .AsString());
            const plat::TDateTime created =
                TransDateIn(ClientDataSet1->FieldByName("CREATE_DATE")->AsString());
            // The creation date is the first sub-item, which the second column from
            // ShowSchemeColumns shows in report view.
            item->SubItems()->Add(plat::DateToStr(created));
            ClientDataSet1->Next();
        }
    } catch (const std::exception& e) {
        restore();
        // Any standard exception is raised again as a plat::Exception with the same message, after
        // restore has run.
        throw plat::Exception(e.what());
    }
    restore();
    return true;
}

void TfrmBaseGene::ShowSchemeColumns() {
    ui::TListColumns* columns = lstCondition->Columns();
    columns->Clear();
    // Each column as wide as its header text (with the header's margins).
    auto add = [&](const std::string& caption, ui::TAlignment alignment) {
        ui::TListColumn* column = columns->Add();
        column->SetCaption(caption);
        column->SetAlignment(alignment);
        // For example, a header text 80 pixels wide gets a column 92 wide.
        column->SetWidth(ui::TextWidthOf(*lstCondition->Font(), caption) + kHeaderMargin);
    };
    add(LangText("sProjectName", "方案名称"_pt), ui::taRightJustify);
    add(LangText("sCreateTime", "创建时间"_pt), ui::taLeftJustify);
}

// ---- views ----

void TfrmBaseGene::ToolButton1Click(ui::TObject*) {
    // The order of the names is the order of the cycle. The button's Tag holds the index of the
    // current view.
    static const char* const kViews[] = {"ViewIconExecute", "ViewSmallIconExecute", "ViewListExecute",
                                         "ViewReportExecute"};
    // For example, Tag 3 gives step 0, so the next click after the report view goes back to the
    // icon view.
    const int step = (ToolButton1->Tag() + 1) % 4;
    ToolButton1->SetTag(step);
    // The handler is found by name at run time. If no method has the name, the click only advances
    // the Tag.
    const ui::TMethodInfo* code = MethodAddress(kViews[step]);
    if (code) {
        const ui::TNotifyEvent handler(ui::TMethod{code, this});
        handler(ToolButton1);
    }
}

void TfrmBaseGene::ViewIconExecute(ui::TObject*) {
    lstCondition->SetViewStyle(ui::vsIcon);
    // Each view method sets its style and checks its own menu item, from N7 to N10.
    N7->SetChecked(true);
}

void TfrmBaseGene::ViewSmallIconExecute(ui::TObject*) {
    lstCondition->SetViewStyle(ui::vsSmallIcon);
    N8->SetChecked(true);
}

void TfrmBaseGene::ViewListExecute(ui::TObject*) {
    lstCondition->SetViewStyle(ui::vsList);
    N9->SetChecked(true);
}

void TfrmBaseGene::ViewReportExecute(ui::TObject*) {
    lstCondition->SetViewStyle(ui::vsReport);
    N10->SetChecked(true);
}

// ---- saving ----

std::string TfrmBaseGene::SchemeDateValue(ui::TControl* control) {
    if (!control) return {};
    std::vector<std::string> rule;
    // The first rule whose field 2 equals the control's name is the one used; later rules for the
    // same name are ignored.
    for (const std::string& entry : SchemeDateRules) {
        std::vector<std::string> fields = Fields3(entry);
        if (FieldOf(fields, 2) == control->Name()) {
            rule = std::move(fields);
            break;
        }
    }
    if (rule.empty()) return {};

    // The date-moving fields start at 4 for a single date or the begin edit, and at 9 for the end
    // edit.
    auto moved = [&](const std::string& date, size_t first) {
        // Fields first..first+3: count, unit, mode, days; switched off when count, mode and days are
        // all "0".
        if (IsRuleOff(rule, first, first + 2, first + 3)) return date;
        return UpdateDate(date, FieldOf(rule, first), FieldOf(rule, first + 1), FieldOf(rule, first + 2),
                          FieldOf(rule, first + 3));
    };
    // A field 1 other than "0" means a single date read from the control's Text property. Field 3
    // "Y" turns on moving the date.
    if (FieldOf(rule, 1) != "0") {
        std::string d = NormalizeDate(ui::GetStrProp(control, "Text"));
        if (FieldOf(rule, 3) == "Y") d = moved(d, 4);
        return d;
    }
    auto* panel = dynamic_cast<TSelectPanel*>(control);
    // A range rule on a control that is not a select panel yields an empty value.
    if (!panel) return {};
    std::string b = NormalizeDate(panel->BeginEdit()->Text());
    std::string e = NormalizeDate(panel->FinalEdit()->Text());
    // An empty begin or end date is saved empty and never moved.
    if (FieldOf(rule, 3) == "Y" && !plat::Trim(b).empty()) b = moved(b, 4);
    if (FieldOf(rule, 3) == "Y" && !plat::Trim(e).empty()) e = moved(e, 9);
    // The result is the begin and end dates joined by the code-3 character, ready to follow
    // "sp_Range" in a stored line.
    return b + kCode3 + e;
}

namespace {

// A stored line never holds a line break: one inside a value would shift every later line onto
// the wrong control. A break becomes a space.
std::string OneLine(std::string line) {
    // Bytes are replaced in place, so the line keeps its length.
    for (char& c : line)
        if (c == '\r' || c == '\n') c = ' ';
    return line;
}

}  // namespace

bool TfrmBaseGene::SaveScheme(const std::string& controls, const std::string& name, bool replace) {
    try {
        std::string values;
        std::string list = controls;
        // Each entry adds exactly one line ending in "\r\n", even when SchemeLine returns empty.
        // This keeps the nth line paired with the nth entry, which ApplyScheme relies on.
        while (!list.empty()) {
            const TSchemeEntry entry = SplitEntry(plat::Trim(Cut(list, ";")));
            values += OneLine(SchemeLine(entry.Control, entry.Property)) + "\r\n";
        }
        std::vector<plat::Variant> args{plat::VarArrayOf(
            {VxConverter->RecoverDataString(plat::Variant(name)), plat::Variant(UserID),
             plat::Variant(plat::FormatDateTime("yyyymmdd", plat::Date())), plat::Variant(ProgramID),
             plat::Variant(SchemeControls), VxConverter->RecoverDataString(plat::Variant(values)),
             plat::Variant(replace)})};
        // The arguments go as one variant array: name, user, today's date as yyyymmdd, program,
        // control list, values, and the replace flag.
        const plat::Variant answer = Call(AppServer, "InsertConTable", args);
        // Any non-empty text in the answer counts as a server error and gives false. A thrown
        // exception also gives false.
        return answer.IsEmptyOrNull() || answer.AsString().empty();
    } catch (const std::exception&) {
        return false;
    }
}

std::string TfrmBaseGene::SchemeLine(const std::string& controlName, const std::string& property) {
    // An unnamed or unfound control yields an empty line, which keeps its place in the stored
    // lines.
    if (controlName.empty() || property.empty()) return {};
    auto* control = dynamic_cast<ui::TControl*>(FindComponent(controlName));
    if (!control) return {};

    // Select panels ignore the property name: range panels save dates or year-months, and any
    // other panel saves its own GetSaveValue text.
    if (auto* panel = dynamic_cast<TSelectPanel*>(control)) {
        if (NameListed(PrintDateFields, controlName) && panel->Style() == sp_Range)
            return "sp_Range" + kCode3 + SchemeDateValue(panel);
        if (panel->Style() == sp_Range && HoldsYearMonths(panel))
            return "sp_Range" + kCode3 + NormalizeYearMonth(panel->BeginEdit()->Text()) + kCode3 +
                   NormalizeYearMonth(panel->FinalEdit()->Text());
        return panel->GetSaveValue();
    }
    const ui::TPropInfo* info = ui::GetPropInfo(control, property);
    // A combo box without the named property still saves its ItemIndex as a number.
    if (!info) {
        if (auto* combo = dynamic_cast<ui::TCustomComboBox*>(control))
            return std::to_string(combo->ItemIndex());
        return {};
    }
    switch (info->Kind()) {
        case ui::tkInteger:
        case ui::tkChar:
        case ui::tkSet:
        case ui::tkInt64:
            // Ordinal kinds are saved as decimal numbers, and ApplyScheme reads them back with
            // StrToInt64.
            return std::to_string(ui::GetOrdProp(control, property));
        case ui::tkEnumeration:
            return ui::GetEnumProp(control, property);
        case ui::tkFloat:
            return plat::FloatToStr(ui::GetFloatProp(control, property));
        case ui::tkString:
            if (NameListed(PrintDateFields, controlName)) return SchemeDateValue(control);
            if (NameListed(YearMonthFields, controlName))
                return NormalizeYearMonth(ui::GetStrProp(control, property));
            return ui::GetStrProp(control, property);
        default:
            return {};
    }
}

// Whole names are compared: a search in the text would take an edit "ed" for a date field as soon
// as a list held "edDate".
bool TfrmBaseGene::NameListed(const std::string& list, const std::string& name) {
    if (name.empty()) return false;
    // Tokens are trimmed, so for "edDate, edEnd" the name "edEnd" matches token 2.
    const int count = NumToken(list, ",");
    for (int i = 1; i <= count; ++i)
        if (plat::Trim(GetToken(list, ",", i)) == name) return true;
    return false;
}

// ---- opening ----

bool TfrmBaseGene::ApplyScheme(const std::string& controls, const std::string& values) {
    // Entries and lines are paired by position. Each step takes one entry and one line, even when
    // the entry is then skipped.
    std::string list = controls;
    std::string lines = values;
    bool complete = true;
    try {
        while (!list.empty()) {
            const TSchemeEntry entry = SplitEntry(Cut(list, ";"));
            const std::string line = Cut(lines, "\r\n");
            if (!entry.Valid()) continue;
            auto* control = dynamic_cast<ui::TControl*>(FindComponent(entry.Control));
            if (!control) continue;
            // The hook runs for every control that is found, panels included. AfterRestoreValue
            // runs only for the non-panel controls that were restored.
            BeforeRestoreValue(control, line);

            if (auto* panel = dynamic_cast<TSelectPanel*>(control)) {
                const std::vector<std::string> fields = Fields3(line);
                const std::string style = FieldOf(fields, 1);
                if (style == "sp_Range") {
                    std::string b = FieldOf(fields, 2);
                    std::string e = FieldOf(fields, 3);
                    if (NameListed(PrintDateFields, entry.Control)) {
                        panel->SetEditMask(DateMask());
                        // Stored dates are read by TransDateIn and shown in the current date
                        // format. An empty date stays empty.
                        if (!b.empty()) b = DateToString(TransDateIn(b), DateKind(), DateSep());
                        if (!e.empty()) e = DateToString(TransDateIn(e), DateKind(), DateSep());
                    } else if (HoldsYearMonths(panel)) {
                        panel->SetEditMask(YearMonthMask());
                        b = YearMonthText(b);
                        e = YearMonthText(e);
                    }
                    panel->BeginEdit()->SetText(b);
                    panel->FinalEdit()->SetText(e);
                } else if (style == "sp_Discrete") {
                    // An exception here reaches the outer catch, so the opening stops, and the
                    // controls already set keep their new values.
                    panel->SetSaveValue(line);  // an unreadable list ends the opening as failed
                } else if (style == "sp_UserChoice") {
                    try {
                        panel->SetSaveValue(line);
                    } catch (const std::exception&) {
                        // A user-choice panel whose list cannot be read keeps what it could take.
                    }
                }
                // A panel whose stored style is none of the three is left as it was.
                continue;
            }

            const ui::TPropInfo* info = ui::GetPropInfo(control, entry.Property);
            if (!info) {
                if (auto* combo = dynamic_cast<ui::TCustomComboBox*>(control)) {
                    // A line that is not a number throws and ends the opening as failed.
                    const int index = plat::StrToInt(line);
                    CheckItemIndex(combo, index);
                    combo->SetItemIndex(index);
                    AfterRestoreValue(control, line);
                }
                continue;
            }
            switch (info->Kind()) {
                case ui::tkInteger:
                case ui::tkChar:
                case ui::tkSet:
                case ui::tkInt64: {
                    const int64_t value = plat::StrToInt64(line);
                    // The property name is matched without regard to case. CheckItemIndex limits
                    // the index only for combo boxes and radio groups.
                    if (plat::SameText(entry.Property, "itemindex")) CheckItemIndex(control, value);
                    ui::SetOrdProp(control, entry.Property, value);
                    break;
                }
                case ui::tkEnumeration:
                    ui::SetEnumProp(control, entry.Property, line);
                    break;
                case ui::tkFloat:
                    ui::SetFloatProp(control, entry.Property, plat::StrToFloat(line));
                    break;
                case ui::tkString: {
                    std::string text = line;
                    if (NameListed(PrintDateFields, entry.Control)) {
                        if (ui::IsPublishedProp(control, "EditMask"))
                            ui::SetStrProp(control, "EditMask", DateMask());
                        if (!line.empty()) text = DateToString(TransDateIn(line), DateKind(), DateSep());
                    } else if (NameListed(YearMonthFields, entry.Control)) {
                        if (ui::IsPublishedProp(control, "EditMask"))
                            ui::SetStrProp(control, "EditMask", YearMonthMask());
                        // Year-months are stored without a day, so day "01" is added to make a
                        // full date before it is converted.
                        if (!line.empty())
                            text = MonthToString(TransDateIn(line + "01"), DateKind(), DateSep());
                    }
                    ui::SetStrProp(control, entry.Property, text);
                    break;
                }
                default:
                    // A kind of property a scheme cannot restore: the control keeps its value, the
                    // later controls still get theirs, and the opening is reported as failed.
                    complete = false;
                    // continue skips AfterRestoreValue for this control.
                    continue;
            }
            AfterRestoreValue(control, line);
        }
    } catch (const std::exception&) {
        return false;
    }
    return complete;
}

bool TfrmBaseGene::AfterSchemeApplied() {
    // The default returns true; btnOpenClick calls it but does not use the result.
    return true;
}

// These two hooks do nothing here.
void TfrmBaseGene::BeforeRestoreValue(ui::TControl*, const std::string&) {}

void TfrmBaseGene::AfterRestoreValue(ui::TControl*, const std::string&) {}

bool TfrmBaseGene::HoldsYearMonths(const TSelectPanel* panel) {
    // A panel holds year-months only when its own name is listed in YearMonthFields.
    return NameListed(YearMonthFields, panel->Name());
}

bool TfrmBaseGene::LocateScheme(const std::string& caption) {
    // The key is name, user and program, with the name converted the same way SaveScheme converts
    // it. An inactive data set gives false, and a match leaves the data set on that row.
    const plat::Variant name = VxConverter->RecoverDataString(plat::Variant(caption));
    return ClientDataSet1->Active() &&
           ClientDataSet1->FindKey({name, plat::Variant(UserID), plat::Variant(ProgramID)});
}

void TfrmBaseGene::btnOpenClick(ui::TObject*) {
    ui::TListItem* item = lstCondition->Selected();
    // A selected caption with no matching row does nothing and gives no message.
    if (!item || !LocateScheme(item->Caption())) return;
    const ui::TCursor oldCursor = ui::Screen->Cursor();
    ui::Screen->SetCursor(ui::crHourGlass);
    bool applied = false;
    try {
        const std::string controls = ClientDataSet1->FieldByName("SCONDITION")->AsString();
        const plat::Variant values = ClientDataSet1->FieldByName("VCONDITION")->Value();
        applied = ApplyScheme(controls, VxConverter->ConvertDataString(values).AsString());
    } catch (...) {
        // The cursor is restored before any exception leaves the method, and again on the normal
        // path.
        ui::Screen->SetCursor(oldCursor);
        throw;
    }
    ui::Screen->SetCursor(oldCursor);
    // A failed or partial opening shows a catalog message, and AfterSchemeApplied still runs.
    if (!applied) ShowCatalogMessage("R", "200235", ui::TMsgDlgButtons{}, {});
    AfterSchemeApplied();
}

// ---- renaming and deleting ----

void TfrmBaseGene::lstConditionEdited(ui::TObject*, ui::TListItem* item, std::string& s) {
    // s holds the edited caption. Setting s back to the old caption keeps the old name in the
    // list.
    const std::string old = item->Caption();
    auto refuse = [&](const char* key, const std::string& text) {
        CodeMessageDlg(LangText(key, text), ui::mtError, ui::TMsgDlgButtons{ui::mbOK});
        s = old;
    };
    if (plat::Trim(s).empty()) return refuse("sProjNameEmpty", "方案名不可空白!"_pt);
    // The length limit counts bytes after RecoverDataString, the form that is sent to the server,
    // not characters on screen.
    if (VxConverter->RecoverDataString(plat::Variant(s)).AsString().size() > kMaxSchemeName)
        return refuse("sProjNameError", "方案名长度不可大于20!"_pt);
    // Captions are compared exactly, and the item being edited is left out of the comparison.
    for (int i = 0; i < lstCondition->Items()->Count(); ++i) {
        ui::TListItem* other = lstCondition->Items()->Item(i);
        if (other != item && other->Caption() == s)
            return refuse("sProjNameExist", "此方案名称已经存在！"_pt);
    }
    // An unchanged name sends nothing to the server.
    if (s == old) return;

    const plat::Variant oldName = VxConverter->RecoverDataString(plat::Variant(old));
    const plat::Variant newName = VxConverter->RecoverDataString(plat::Variant(s));
    std::vector<plat::Variant> args{
        plat::VarArrayOf({oldName, plat::Variant(UserID), plat::Variant(ProgramID)}),
        plat::VarArrayOf({newName, plat::Variant(UserID), plat::Variant(ProgramID)})};
    plat::Variant answer;
    try {
        answer = Call(AppServer, "ChangeConName", args);
    } catch (const std::exception&) {
        // The server could not be asked: the scheme keeps its name on the server, so does the list.
        refuse("sFailedRename", "更改方案名失败!"_pt);
        throw;
    }
    const std::string error = answer.IsEmptyOrNull() ? std::string() : answer.AsString();
    if (!error.empty()) {
        refuse("sFailedRename", "更改方案名失败!"_pt);
        throw plat::Exception(error);
    }
    // The local row takes the new name, so a later LocateScheme with the new caption finds it
    // without reloading the list.
    if (LocateScheme(old)) {
        ClientDataSet1->Edit();
        ClientDataSet1->FieldByName("NCONDITION")->SetValue(newName);
        ClientDataSet1->Post();
    }
}

void TfrmBaseGene::btnDeleteClick(ui::TObject*) {
    ui::TListItem* item = lstCondition->Selected();
    if (!item) return;
    const std::string question = LangText("sDeleteProj", "确实要删除此方案吗？"_pt) + item->Caption();
    if (CodeMessageDlg(question, ui::mtConfirmation, ui::TMsgDlgButtons{ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    std::vector<plat::Variant> args{
        plat::VarArrayOf({VxConverter->RecoverDataString(plat::Variant(item->Caption())),
                          plat::Variant(UserID), plat::Variant(ProgramID)})};
    const plat::Variant answer = Call(AppServer, "DeleteConTable", args);
    const std::string error = answer.IsEmptyOrNull() ? std::string() : answer.AsString();
    // Server error text is raised as an exception, and the list is then not reloaded.
    if (!error.empty()) throw plat::Exception(error);
    // The return value is not checked; without a dispatch connection, the list keeps the deleted
    // scheme.
    RefreshSchemeList();
}
