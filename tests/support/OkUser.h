// The user in front of a window under test: answers every message box with its OK button (else
// Yes, Cancel or No, the first the box has); other modal forms are left unanswered, so a test sees
// them as unanswered. Installed as the UI driver while it lives.
#pragma once

#include "ui/Dialogs.h"
#include "ui/UIDriver.h"

namespace testsupport {

class TOkUser : public ui::TUIDriver {
  public:
    TOkUser() : previous_(ui::SetUIDriver(this)) {}
    ~TOkUser() override { ui::SetUIDriver(previous_); }
    TOkUser(const TOkUser&) = delete;
    TOkUser& operator=(const TOkUser&) = delete;

    bool Serve(ui::TCustomForm& form) override {
        if (!dynamic_cast<ui::TMessageForm*>(&form)) return false;
        for (const char* name : {"OK", "Yes", "Cancel", "No"})
            if (form.FindComponent(name)) {
                ui::ClickControl(form, name);
                return true;
            }
        return false;
    }

  private:
    ui::TUIDriver* previous_;
};

}  // namespace testsupport
