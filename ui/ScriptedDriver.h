// A UI driver that answers forms from a script of expected forms and actions, in order:
//
//     ui::TScriptedDriver driver;  // installed while it lives
//     driver.When("TfrmGeneCondition").SetText("edConName", "May").Click("btnOk");
//     driver.WhenMessage().Click("Yes");
//
// When a form waits, the first unused answer that matches it runs and is used up. A form that no
// answer matches is left unanswered (its modal loop then raises EModalNotAnswered).
#pragma once

#include <functional>
#include <list>
#include <string>
#include <vector>

#include "ui/Forms.h"

namespace ui {

class TScriptedDriver : public TUIDriver {
  public:
    class TAnswer {
      public:
        TAnswer& SetText(std::string control, std::string text);
        TAnswer& SetProp(std::string component, std::string path, std::string text);
        TAnswer& Click(std::string control);
        TAnswer& ChooseMenuItem(std::string item);
        TAnswer& Do(std::function<void(TCustomForm&)> action);

      private:
        friend class TScriptedDriver;
        std::function<bool(const TCustomForm&)> matches_;
        std::string description_;
        std::vector<std::function<void(TCustomForm&)>> actions_;
    };

    TScriptedDriver();
    ~TScriptedDriver() override;
    TScriptedDriver(const TScriptedDriver&) = delete;
    TScriptedDriver& operator=(const TScriptedDriver&) = delete;

    // The next form of this class name (without regard to case) or with this caption.
    TAnswer& When(std::string classNameOrCaption);
    // The next message dialog.
    TAnswer& WhenMessage();
    // The next form for which the predicate holds.
    TAnswer& WhenForm(std::string description, std::function<bool(const TCustomForm&)> predicate);

    // The answers not used yet, described ("TfrmX", "message dialog", ...).
    std::vector<std::string> Unused() const;
    // The forms served, by class name, in order.
    const std::vector<std::string>& Served() const { return served_; }

    bool Serve(TCustomForm& form) override;

  private:
    std::list<TAnswer> answers_;
    std::vector<std::string> served_;
    TUIDriver* previous_;
};

}  // namespace ui
