/*
 * Keeps an ordered list of answers, each holding a predicate, a description and a chain of
 * recorded actions. The constructor installs the driver with SetUIDriver, and the destructor
 * restores the driver it replaced, so drivers nest like a stack. Serve runs the first matching
 * answer against a waiting form.
 */
#include "ui/ScriptedDriver.h"

#include "platform/SysUtils.h"
#include "ui/Dialogs.h"
#include "ui/Menus.h"

namespace ui {

TScriptedDriver::TAnswer& TScriptedDriver::TAnswer::SetText(std::string control, std::string text) {
    // The arguments are captured by value, so the action can run later on whatever form the answer
    // is served to.
    return Do([control, text](TCustomForm& form) { SetControlText(form, control, text); });
}

TScriptedDriver::TAnswer& TScriptedDriver::TAnswer::SetProp(std::string component, std::string path,
                                                            std::string text) {
    return Do([component, path, text](TCustomForm& form) { SetComponentProp(form, component, path, text); });
}

TScriptedDriver::TAnswer& TScriptedDriver::TAnswer::Click(std::string control) {
    return Do([control](TCustomForm& form) { ClickControl(form, control); });
}

TScriptedDriver::TAnswer& TScriptedDriver::TAnswer::ChooseMenuItem(std::string item) {
    return Do([item](TCustomForm& form) { ui::ChooseMenuItem(form, item); });
}

TScriptedDriver::TAnswer& TScriptedDriver::TAnswer::Do(std::function<void(TCustomForm&)> action) {
    actions_.push_back(std::move(action));
    return *this;
}

TScriptedDriver::TScriptedDriver() : previous_(SetUIDriver(this)) {}

TScriptedDriver::~TScriptedDriver() {
    SetUIDriver(previous_);
}

TScriptedDriver::TAnswer& TScriptedDriver::WhenForm(std::string description,
                                                    std::function<bool(const TCustomForm&)> predicate) {
    TAnswer& answer = answers_.emplace_back();
    answer.description_ = std::move(description);
    answer.matches_ = std::move(predicate);
    return answer;
}

TScriptedDriver::TAnswer& TScriptedDriver::When(std::string classNameOrCaption) {
    std::string key = classNameOrCaption;
    return WhenForm(std::move(classNameOrCaption), [key](const TCustomForm& form) {
        // A form matches when its class name equals the key without regard to case, or when its
        // caption equals the key exactly.
        return plat::SameText(form.ClassName(), key) || form.Caption() == key;
    });
}

TScriptedDriver::TAnswer& TScriptedDriver::WhenMessage() {
    return WhenForm("message dialog", [](const TCustomForm& form) { return form.Is<TMessageForm>(); });
}

std::vector<std::string> TScriptedDriver::Unused() const {
    std::vector<std::string> unused;
    // Serve erases each answer it uses, so every answer still in the list is unused.
    for (const TAnswer& a : answers_)
        unused.push_back(a.description_);
    return unused;
}

bool TScriptedDriver::Serve(TCustomForm& form) {
    for (auto it = answers_.begin(); it != answers_.end(); ++it) {
        if (!it->matches_(form)) continue;
        // The answer is moved out and erased before its actions run, so a form that those actions
        // open is matched only against the remaining answers.
        TAnswer answer = std::move(*it);
        answers_.erase(it);
        served_.push_back(form.ClassName());
        for (auto& action : answer.actions_)
            action(form);
        return true;
    }
    return false;
}

}  // namespace ui
