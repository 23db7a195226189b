#include "ui/UIDriver.h"

#include "platform/SysUtils.h"
#include "ui/Forms.h"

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

// ---- mouse ----

LPARAM PointToLParam(int x, int y) {
    const auto word = [](int v) { return static_cast<std::uint32_t>(static_cast<std::uint16_t>(v)); };
    return static_cast<LPARAM>(word(y) << 16 | word(x));
}

TPoint LParamToPoint(LPARAM lParam) {
    const auto bits = static_cast<std::uint32_t>(lParam);
    return {static_cast<std::int16_t>(bits & 0xFFFF), static_cast<std::int16_t>(bits >> 16)};
}

namespace {
void Button(TControl* control, unsigned message, int x, int y, TShiftState shift, TMouseButton button,
            bool down) {
    if (control->ClassType()->FindMessageHandler(message)) {
        control->Perform(message, shift.Bits(), PointToLParam(x, y));
        return;
    }
    if (down) {
        control->MouseDown(button, shift, x, y);
    } else {
        control->MouseUp(button, shift, x, y);
        if (button == mbLeft) control->Click();
    }
}
}  // namespace

void MouseClick(TControl* control, int x, int y, TShiftState shift, TMouseButton button) {
    const bool left = button == mbLeft;
    Button(control, left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, x, y, shift, button, true);
    Button(control, left ? WM_LBUTTONUP : WM_RBUTTONUP, x, y, shift, button, false);
}

void MouseDblClick(TControl* control, int x, int y, TShiftState shift) {
    MouseClick(control, x, y, shift);
    if (control->ClassType()->FindMessageHandler(WM_LBUTTONDBLCLK)) {
        control->Perform(WM_LBUTTONDBLCLK, shift.Bits(), PointToLParam(x, y));
        Button(control, WM_LBUTTONUP, x, y, shift, mbLeft, false);
    } else {
        control->DblClick();
    }
}

}  // namespace ui
