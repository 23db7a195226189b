// The property steps and the table of control passes of DoTranslate.
#include "runtime/CodeConverterPasses.h"

#include <algorithm>

#include "platform/SysUtils.h"
#include "runtime/CodeConverter.h"
#include "runtime/KeepItemIndex.h"
#include "ui/ComCtrls.h"
#include "ui/Graphics.h"
#include "ui/Menus.h"
#include "ui/TypInfo.h"

namespace {

bool Skipped(const std::vector<std::string>& skip, std::string_view property) {
    return std::any_of(skip.begin(), skip.end(),
                       [&](const std::string& s) { return plat::SameText(s, property); });
}

// The published property of the given kind, or nullptr.
const ui::TPropInfo* Published(const ui::TComponent* c, std::string_view name, ui::TTypeKind kind) {
    const ui::TPropInfo* p = ui::GetPropInfo(c, name);
    return p && p->Kind() == kind && p->Writable() ? p : nullptr;
}

void FontStep(const TCodeConverter& conv, ui::TComponent* c, const char* name) {
    if (!ui::HasProperty(c, name, ui::tkClass, ui::TFont::StaticClass())) return;
    conv.SetUIFont(dynamic_cast<ui::TFont*>(ui::GetObjectProp(c, name)));
}

void TextStep(const TCodeConverter& conv, ui::TComponent* c, const char* name) {
    if (!Published(c, name, ui::tkString)) return;
    const std::string text = ui::GetStrProp(c, name);
    if (!text.empty()) ui::SetStrProp(c, name, conv.ConvertText(text, conv.UIChangeType()));
}

void StringsStep(const TCodeConverter& conv, ui::TComponent* c, const char* name) {
    if (!ui::HasProperty(c, name, ui::tkClass, ui::TStrings::StaticClass())) return;
    auto* strings = dynamic_cast<ui::TStrings*>(ui::GetObjectProp(c, name));
    if (!strings || strings->Count() == 0) return;
    // Lines that stay as they are (a change of fonts only) are not rewritten.
    const std::string text = strings->Text();
    const std::string converted = conv.ConvertText(text, conv.UIChangeType());
    if (converted != text) strings->SetText(converted);
}

// Combo and list boxes draw their items themselves once their texts are in another code page.
void StyleStep(const TCodeConverter& conv, ui::TComponent* c) {
    if (conv.UIChangeType() == cpcNone) return;
    const ui::TPropInfo* p = Published(c, "Style", ui::tkEnumeration);
    if (!p) return;
    // Types defined in the form library carry its namespace in their name ("ui::TComboBoxStyle").
    std::string_view type = p->PropType->Name;
    if (const size_t colon = type.rfind("::"); colon != std::string_view::npos) type.remove_prefix(colon + 2);
    const std::string value = ui::GetEnumProp(c, "Style");
    std::string next;
    if (type == "TComboBoxStyle") {
        if (value == "csDropDown") next = "csOwnerDrawVariable";
        if (value == "csDropDownList") next = "csOwnerDrawFixed";
    } else if (type == "TListBoxStyle") {
        if (value == "lbStandard") next = "lbOwnerDrawFixed";
    }
    if (next.empty()) return;
    ui::SetEnumProp(c, "Style", next);
}

// Every panel of a status bar gets its text converted.
void PanelsStep(const TCodeConverter& conv, ui::TComponent* c) {
    if (!ui::HasProperty(c, "Panels", ui::tkClass, ui::TStatusPanels::StaticClass())) return;
    auto* panels = dynamic_cast<ui::TStatusPanels*>(ui::GetObjectProp(c, "Panels"));
    if (!panels) return;
    for (int i = 0; i < panels->Count(); ++i) {
        ui::TStatusPanel* panel = panels->Items(i);
        if (!panel->Text().empty()) panel->SetText(conv.ConvertText(panel->Text(), conv.UIChangeType()));
    }
}

}  // namespace

void ConvertStrings(const TCodeConverter& conv, ui::TStrings* strings, TCodePageChangeType type) {
    if (!strings || strings->Count() == 0) return;
    ui::TStringList converted;
    converted.SetText(conv.ConvertText(strings->Text(), type));
    if (converted.Count() != strings->Count()) {
        strings->Assign(&converted);
        return;
    }
    strings->BeginUpdate();
    for (int i = 0; i < converted.Count(); ++i)
        if (strings->Strings(i) != converted.Strings(i)) strings->SetStrings(i, converted.Strings(i));
    strings->EndUpdate();
}

void ApplyPropertySteps(const TCodeConverter& conv, ui::TComponent* c, const std::vector<std::string>& skip) {
    // Rewriting a list's items or style loses its selected index; the index is given back once all
    // steps are done, so that the text a combo box shows is its item's converted text and is not
    // converted a second time by the Text step.
    const TKeepItemIndex keep(c);
    for (const char* font : {"Font", "TitleFont"})
        if (!Skipped(skip, font)) FontStep(conv, c, font);
    for (const char* text : {"Caption", "Hint", "ButtonHint"})
        if (!Skipped(skip, text)) TextStep(conv, c, text);
    for (const char* strings : {"Items", "Lines"})
        if (!Skipped(skip, strings)) StringsStep(conv, c, strings);
    if (!Skipped(skip, "Text")) TextStep(conv, c, "Text");
    if (!Skipped(skip, "Style")) StyleStep(conv, c);
    if (!Skipped(skip, "Panels")) PanelsStep(conv, c);
    keep.Restore();
}

bool MakeMenuOwnerDraw(ui::TComponent* c) {
    auto* menu = dynamic_cast<ui::TMenu*>(c);
    if (!menu || !(menu->Is<ui::TPopupMenu>() || menu->Is<ui::TMainMenu>())) return false;
    menu->SetOwnerDraw(true);
    return true;
}

// The control passes, in checking order. The form library has no database navigator and no aligned
// string grid, so neither has a pass (they would follow the combo box and the tree view).
const std::vector<TControlPass>& ControlPasses() {
    static const std::vector<TControlPass> passes = {
        {"list view", false, IsListView, ConvertListView},
        {"tab set", false, IsTabSet, ConvertTabSet},
        {"selection panel", false, IsSelectPanel, ConvertSelectPanel},
        {"combo box", false, IsComboBox, ConvertComboBox},
        {"tree view", true, IsTreeView, ConvertTreeView},
        {"string grid", true, IsStringGrid, ConvertStringGrid},
    };
    return passes;
}
