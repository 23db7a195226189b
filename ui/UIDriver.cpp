#include "ui/UIDriver.h"

#include "platform/SysUtils.h"
#include "ui/Forms.h"
#include "ui/Menus.h"

namespace ui {

TUIDriver* UIDriver() {
    return Application->Driver();
}
TUIDriver* SetUIDriver(TUIDriver* driver) {
    return Application->SetDriver(driver);
}

const std::vector<TDialogRecord>& DialogLog() {
    return Application->Dialogs();
}
void ClearDialogLog() {
    Application->Dialogs().clear();
}

TCustomForm* FindForm(std::string_view classNameOrCaption) {
    const auto& forms = Screen->FormList();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
        TCustomForm* form = *it;
        if (!form->Visible()) continue;
        if (plat::SameText(form->ClassName(), classNameOrCaption) || form->Caption() == classNameOrCaption)
            return form;
    }
    return nullptr;
}

TComponent* FindFormComponent(const TCustomForm& form, std::string_view name) {
    if (TComponent* found = form.FindComponent(name)) return found;
    throw plat::EComponentError("The form " + form.ClassName() + " has no component named " +
                                std::string(name));
}

namespace {
TControl* FindControlOf(const TCustomForm& form, std::string_view name) {
    auto* control = dynamic_cast<TControl*>(FindFormComponent(form, name));
    if (!control) throw plat::EComponentError(std::string(name) + " is not a control");
    return control;
}

const char* TextPropertyOf(const TComponent* component) {
    if (IsPublishedProp(component, "Text")) return "Text";
    if (IsPublishedProp(component, "Caption")) return "Caption";
    throw plat::EPropertyError(component->Name() + " has no text");
}

bool Usable(const TControl* control) {
    return control->Showing() && control->Enabled();
}
}  // namespace

void SetControlText(const TCustomForm& form, std::string_view name, const std::string& text) {
    TComponent* component = FindFormComponent(form, name);
    SetStrProp(component, TextPropertyOf(component), text);
}

std::string GetControlText(const TCustomForm& form, std::string_view name) {
    TComponent* component = FindFormComponent(form, name);
    return GetStrProp(component, TextPropertyOf(component));
}

void SetComponentProp(const TCustomForm& form, std::string_view name, std::string_view path,
                      std::string_view text) {
    SetPropText(FindFormComponent(form, name), path, text);
}

void ClickControl(const TCustomForm& form, std::string_view name) {
    TControl* control = FindControlOf(form, name);
    if (!Usable(control))
        throw plat::EInvalidOperation("Cannot click " + control->Name() + ": it is hidden or disabled");
    control->Click();
}

void ChooseMenuItem(const TCustomForm& form, std::string_view name) {
    auto* item = dynamic_cast<TMenuItem*>(FindFormComponent(form, name));
    if (!item) throw plat::EComponentError(std::string(name) + " is not a menu item");
    for (const TMenuItem* i = item; i; i = i->Parent())
        if (!i->Enabled() || !i->Visible())
            throw plat::EInvalidOperation("Cannot choose " + item->Name() + ": it is hidden or disabled");
    item->Click();
}

}  // namespace ui
