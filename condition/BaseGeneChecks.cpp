// TfrmBaseGene: the checks made where the user types. Date fields get the date mask when entered
// and are checked when left; required fields are coloured and checked when a confirming button is
// clicked; codes are checked against the validator. The window's handlers are put on the controls'
// own events by name, the controls' handlers are saved and called behind the checks.
#include <functional>
#include <string>
#include <vector>

#include "condition/BaseGene.h"
#include "controls/ExtPage.h"
#include "controls/SelectPnl.h"
#include "controls/VxSpin.h"
#include "platform/EditionText.h"
#include "platform/ProgramText.h"
#include "platform/SysUtils.h"
#include "runtime/LibStrs.h"
#include "ui/Buttons.h"
#include "ui/ComCtrls.h"
#include "ui/Mask.h"
#include "ui/StdCtrls.h"

using plat::Variant;
using namespace plat::literals;

namespace {

// The colour of a required field: red 255, green 255, blue 175.
constexpr ui::TColor kRequiredColor = static_cast<ui::TColor>(0x00AFFFFF);

// The buttons whose click is checked against the required fields besides the window's OK button.
const char* const kConfirmingButtons[] = {"btnQuery", "btnDesign", "btnPeriod"};

// The comma-separated entries of a list, trimmed, empty ones left out.
std::vector<std::string> ListEntries(const std::string& list) {
    std::vector<std::string> entries;
    const int count = NumToken(list, ",");
    for (int i = 1; i <= count; ++i) {
        std::string entry = plat::Trim(GetToken(list, ",", i));
        if (!entry.empty()) entries.push_back(std::move(entry));
    }
    return entries;
}

// One entry of the required list: "name[;flag[;part]]".
struct TRequiredEntry {
    std::string Name;
    bool Checked = true;  // flag "N" or a number: coloured only
    int Part = 0;         // of a selection panel: 0 all, 1 begin edit, 2 end edit, 3 list view
};

TRequiredEntry ParseRequiredEntry(const std::string& entry) {
    TRequiredEntry e;
    e.Name = plat::Trim(GetToken(entry, ";", 1));
    const std::string flag = plat::Trim(GetToken(entry, ";", 2));
    int number = 0;
    e.Checked = !plat::SameText(flag, "N") && !plat::TryStrToInt(flag, number);
    e.Part = plat::StrToIntDef(plat::Trim(GetToken(entry, ";", 3)), 0);
    if (e.Part < 0 || e.Part > 3) e.Part = 0;
    return e;
}

void CallHandler(const ui::TMethod& handler, ui::TObject* sender) {
    const ui::TNotifyEvent event(handler);
    event(sender);
}

bool HasEvent(const ui::TObject* object, std::string_view event) {
    return ui::HasProperty(object, event, ui::tkMethod);
}

// Calls visit with the name of every colour the window keeps and the control that has it: every
// windowed control (a spin edit as one, its inner edit left out) and the three parts of every
// selection panel.
void ForEachColourEntry(const ui::TWinControl* parent,
                        const std::function<void(const std::string&, ui::TControl*)>& visit) {
    for (ui::TControl* control : parent->ControlList()) {
        auto* windowed = dynamic_cast<ui::TWinControl*>(control);
        if (!windowed) continue;
        const std::string& name = control->Name();
        if (!name.empty()) visit(name, control);
        if (auto* panel = dynamic_cast<TSelectPanel*>(control)) {
            visit(name + ".edBegin", panel->BeginEdit());
            visit(name + ".edFinal", panel->FinalEdit());
            visit(name + ".ListBox", panel->ListView());
        } else if (!dynamic_cast<TVxSpinEdit*>(control)) {
            ForEachColourEntry(windowed, visit);
        }
    }
}

// The text a control shows when it is cleared under its edit mask (literals that the mask keeps in
// the text stay, blanks become spaces); the empty text without a mask.
std::string ClearedText(const ui::TObject* control) {
    if (!ui::HasProperty(control, "EditMask", ui::tkString)) return {};
    const ui::TEditMask mask(ui::GetStrProp(control, "EditMask"));
    if (mask.Empty()) return {};
    return mask.TextOf(mask.Format("", true));
}

// A control is empty when its text is what it shows cleared; a control without a text never is.
bool IsEmptyControl(const ui::TObject* control) {
    if (!ui::IsPublishedProp(control, "Text")) return false;
    return plat::Trim(ui::GetStrProp(control, "Text")) == plat::Trim(ClearedText(control));
}

// Makes every page that holds the control the active one, the outer ones first.
void ShowPagesOf(ui::TControl* control) {
    std::vector<ui::TTabSheet*> sheets;
    for (ui::TWinControl* p = control->Parent(); p; p = p->Parent())
        if (auto* sheet = dynamic_cast<ui::TTabSheet*>(p)) sheets.push_back(sheet);
    for (auto it = sheets.rbegin(); it != sheets.rend(); ++it)
        if ((*it)->PageControl()) (*it)->PageControl()->SetActivePage(*it);
}

void FocusIfPossible(ui::TWinControl* control) {
    if (control && control->Enabled() && control->CanFocus()) control->SetFocus();
}

}  // namespace

// ---- saved handlers ----

void TfrmBaseGene::SaveHandler(std::vector<TSavedHandler>& list, const std::string& controlName,
                               const std::string& event, const ui::TMethod& handler) {
    const std::string prefix = controlName + "." + event;
    if (handler.Code) list.push_back({prefix + ".Code", ui::TMethod{handler.Code, nullptr}});
    if (handler.Data) list.push_back({prefix + ".Data", ui::TMethod{nullptr, handler.Data}});
}

ui::TMethod TfrmBaseGene::SavedHandler(const std::vector<TSavedHandler>& list, const std::string& controlName,
                                       const std::string& event) const {
    const std::string prefix = controlName + "." + event;
    ui::TMethod method;
    bool codeFound = false, dataFound = false;
    for (const TSavedHandler& entry : list) {
        if (!codeFound && plat::SameText(entry.Name, prefix + ".Code")) {
            method.Code = entry.Part.Code;
            codeFound = true;
        } else if (!dataFound && plat::SameText(entry.Name, prefix + ".Data")) {
            method.Data = entry.Part.Data;
            dataFound = true;
        }
    }
    return method;
}

// ---- date fields ----

void TfrmBaseGene::SetDateFields(const std::string& list) {
    std::string fields = plat::Trim(list);
    if (fields == PrintDateFields) return;
    const std::string current = PrintDateFields;
    for (const std::string& name : ListEntries(current)) {
        auto* control = FindComponent(name);
        if (!control) continue;
        for (const char* event : {"OnEnter", "OnExit"})
            if (HasEvent(control, event))
                ui::SetMethodProp(control, event, SavedHandler(savedDateHandlers_, name, event));
    }
    if (plat::Pos("edPrintDate", fields) == 0 && !current.empty()) fields += "," + current;
    PrintDateFields = fields;

    const std::pair<const char*, const ui::TNotifyEvent*> hooks[] = {{"OnEnter", &OnDateFieldEnter},
                                                                     {"OnExit", &OnDateFieldExit}};
    for (const std::string& name : ListEntries(fields)) {
        auto* control = FindComponent(name);
        if (!control) continue;
        for (const auto& [event, hook] : hooks) {
            if (!HasEvent(control, event)) continue;
            const ui::TMethod own = ui::GetMethodProp(control, event);
            // A control listed twice keeps its own handler saved once, never the window's.
            if (own != hook->Method()) SaveHandler(savedDateHandlers_, name, event, own);
            ui::SetMethodProp(control, event, hook->Method());
        }
        if (auto* panel = dynamic_cast<TSelectPanel*>(control)) {
            const int kind = DateKind();
            panel->SetValueType(vt_Date);
            panel->SetDateSign(DateSep());
            panel->SetDateType(kind >= 1 && kind <= 5 ? static_cast<TDateType>(kind) : dt_NoneCare);
        }
    }
}

void TfrmBaseGene::DateFieldEnter(ui::TObject* sender) {
    ValidationFailed = false;
    if (auto* control = dynamic_cast<ui::TWinControl*>(sender)) DateFieldStep(control, "OnEnter");
}

void TfrmBaseGene::DateFieldExit(ui::TObject* sender) {
    if (CancelIsActive()) return;
    ValidationFailed = false;
    if (auto* control = dynamic_cast<ui::TControl*>(sender)) DateFieldStep(control, "OnExit");
}

void TfrmBaseGene::DateFieldStep(ui::TControl* control, const std::string& event) {
    if (plat::Pos(control->Name(), PrintDateFields) > 0)
        ValidationFailed = !CheckDateField(control, event == "OnEnter") || ValidationFailed;
    if (!ValidationFailed) CallHandler(SavedHandler(savedDateHandlers_, control->Name(), event), control);
}

bool TfrmBaseGene::CheckDateField(ui::TControl* control, bool entering) {
    std::vector<ui::TCustomEdit*> edits;
    if (auto* panel = dynamic_cast<TSelectPanel*>(control)) {
        if (entering) {
            panel->SetEditMask(DateMask());
            return true;
        }
        edits = {panel->BeginEdit(), panel->FinalEdit()};
    } else if (auto* maskEdit = dynamic_cast<ui::TCustomMaskEdit*>(control)) {
        if (entering) {
            maskEdit->SetEditMask(DateMask());
            return true;
        }
        edits = {maskEdit};
    } else if (auto* edit = dynamic_cast<ui::TEdit*>(control)) {
        if (entering) {
            // An empty plain edit shows the places of a date; a date already typed stays.
            if (plat::Trim(edit->Text()).empty()) edit->SetText(BlankDateText());
            return true;
        }
        edits = {edit};
    } else {
        ShowMessageBox(
            LangText("sDatePramError", EditionText("判断日期的函数第一个参数错误, 只能传下列三种物件:"_pt,
                                                   "判斷日期的函數第一個參數錯誤, 只能傳下列三種物件:"_pt)) +
                "\r" + "TSelectPanel, TMaskedit, TEdit",
            TMessageKind::Custom, {ui::mbOK});
        return false;
    }

    ui::TCustomEdit* failed = nullptr;
    for (ui::TCustomEdit* edit : edits) {
        const std::string date = NormalizeDate(ui::GetStrProp(edit, "Text"));
        if (!date.empty() && !CheckDate(date)) {
            failed = edit;
            break;
        }
    }
    std::string ids;
    if (failed) {
        ids = "E;000005";
        FocusIfPossible(failed);
    }
    ShowMessageIds(ids);
    return !failed;
}

// ---- required fields ----

void TfrmBaseGene::SetRequiredFields(const std::string& list) {
    const std::string fields = plat::Trim(list);
    std::vector<ui::TControl*> buttons{btnOk};
    for (const char* name : kConfirmingButtons)
        if (auto* button = dynamic_cast<ui::TControl*>(FindComponent(name))) buttons.push_back(button);

    if (!RequiredFields.empty()) {
        RestoreControlColors();
        for (ui::TControl* button : buttons)
            if (HasEvent(button, "OnClick"))
                ui::SetMethodProp(button, "OnClick",
                                  SavedHandler(savedButtonHandlers_, button->Name(), "OnClick"));
    }
    RequiredFields = fields;

    for (const std::string& text : ListEntries(fields)) {
        const TRequiredEntry entry = ParseRequiredEntry(text);
        auto* control = dynamic_cast<ui::TControl*>(FindComponent(entry.Name));
        if (!control) continue;
        if (auto* panel = dynamic_cast<TSelectPanel*>(control)) {
            if (entry.Part == 0 || entry.Part == 1) panel->BeginEdit()->SetColor(kRequiredColor);
            if (entry.Part == 0 || entry.Part == 2) panel->FinalEdit()->SetColor(kRequiredColor);
            if (entry.Part == 0 || entry.Part == 3) panel->ListView()->SetColor(kRequiredColor);
        } else if (ui::IsPublishedProp(control, "Color")) {
            ui::SetOrdProp(control, "Color", kRequiredColor);
        }
    }

    const ui::TMethod hook = OnRequiredExit.Method();
    for (ui::TControl* button : buttons) {
        if (!HasEvent(button, "OnClick")) continue;
        const ui::TMethod own = ui::GetMethodProp(button, "OnClick");
        // A button hooked again keeps its own handler saved once, never the window's.
        if (own != hook) SaveHandler(savedButtonHandlers_, button->Name(), "OnClick", own);
        ui::SetMethodProp(button, "OnClick", hook);
    }
}

void TfrmBaseGene::RequiredExit(ui::TObject* sender) {
    ValidationFailed = false;
    auto* period = dynamic_cast<ui::TControl*>(FindComponent("btnPeriod"));
    const bool periodDown =
        period && ui::HasProperty(period, "Down", ui::tkEnumeration) && ui::GetOrdProp(period, "Down") != 0;
    const auto* component = dynamic_cast<ui::TComponent*>(sender);
    const bool reportButton = component && (plat::SameText(component->Name(), "btnQuery") ||
                                            plat::SameText(component->Name(), "btnDesign"));
    // The check runs once for a click, however many reasons ask for it.
    if (sender == btnOk || (period && periodDown) || reportButton)
        ValidationFailed = CheckRequired(RequiredFields);

    if (period && ValidationFailed) {
        ui::TTabSheet* last =
            pgOption && pgOption->PageCount() > 0 ? pgOption->Pages(pgOption->PageCount() - 1) : nullptr;
        if (last && pgOption->ActivePage() != last) {
            if (periodDown) ui::SetOrdProp(period, "Down", 0);
            last->SetTabVisible(false);
        }
    }
    if (!ValidationFailed && component)
        CallHandler(SavedHandler(savedButtonHandlers_, component->Name(), "OnClick"), sender);
}

bool TfrmBaseGene::CheckRequired(const std::string& list) {
    for (const std::string& text : ListEntries(list)) {
        const TRequiredEntry entry = ParseRequiredEntry(text);
        if (!entry.Checked) continue;
        auto* control = dynamic_cast<ui::TControl*>(FindComponent(entry.Name));
        if (!control) continue;

        ui::TWinControl* focus = nullptr;
        bool empty = false;
        if (auto* panel = dynamic_cast<TSelectPanel*>(control)) {
            if (panel->IsRangeMode()) {
                if (IsEmptyControl(panel->BeginEdit()))
                    focus = panel->BeginEdit();
                else if (IsEmptyControl(panel->FinalEdit()))
                    focus = panel->FinalEdit();
                empty = focus != nullptr;
            } else {
                empty = panel->Items()->Count() == 0;
                focus = panel->ListView();
            }
        } else {
            empty = IsEmptyControl(control);
            focus = dynamic_cast<ui::TWinControl*>(control);
        }
        if (!empty) continue;

        ShowMessageIds("E;000037");
        ShowPagesOf(control);
        if (control->Enabled()) FocusIfPossible(focus);
        return true;
    }
    return false;
}

// ---- colours ----

void TfrmBaseGene::SaveControlColors() {
    savedColors_.clear();
    ForEachColourEntry(this, [this](const std::string& name, ui::TControl* control) {
        savedColors_.emplace_back(name, plat::IntToStr(static_cast<int>(control->Color())));
    });
}

void TfrmBaseGene::RestoreControlColors() {
    ForEachColourEntry(this, [this](const std::string& name, ui::TControl* control) {
        for (const auto& [savedName, value] : savedColors_) {
            if (!plat::SameText(savedName, name)) continue;
            const auto color =
                static_cast<ui::TColor>(plat::StrToIntDef(value, static_cast<int>(control->Color())));
            // Only what was changed is set back, so that a control still following its parent's
            // colour keeps doing so.
            if (color != control->Color()) control->SetColor(color);
            return;
        }
    });
}

// ---- code checks ----

bool TfrmBaseGene::ValidateValue(const std::string& table, const std::string& code, const Variant& keys,
                                 const std::string& messageType, int index, Variant& value) {
    if (CancelIsActive()) return true;
    std::string ids;
    bool ok = true;
    Variant row;
    if (!keys.IsEmptyOrNull()) {
        ok = ValidatorQuery(table, code, index == -2, row, keys);
        if (!ok) {
            if (messageType == "E")
                ids = "E;000001;" + GetMessageText("I", "000008");
            else if (messageType == "W")
                ids = "W;000004;" + GetMessageText("I", "000008");
            ShowMessageIds(ids);
            return false;
        }
    }
    value = Variant();
    if (!row.IsEmptyOrNull()) {
        if (plat::VarArrayDimCount(row) != 1 || index < plat::VarArrayLowBound(row, 1) ||
            index > plat::VarArrayHighBound(row, 1))
            value = row;
        else
            value = row[index];
    }
    ShowMessageIds(ids);
    return ok;
}
