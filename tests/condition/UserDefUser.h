// The user in front of a Traditional condition window's user-defined conditions: fills the save
// dialog TfrmUserDefOpt as told (or cancels it), answers message boxes with the next given button
// (OK or Yes when none is left) and keeps their texts. Installed as the UI driver while it lives.
#pragma once

#include <string>
#include <vector>

#include "condition/UserDefOptCF.h"
#include "controls/BtChkBox.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"
#include "ui/UIDriver.h"

namespace testsupport {

class TUserDefUser : public ui::TUIDriver {
  public:
    TUserDefUser() : previous_(ui::SetUIDriver(this)) {}
    ~TUserDefUser() override { ui::SetUIDriver(previous_); }
    TUserDefUser(const TUserDefUser&) = delete;
    TUserDefUser& operator=(const TUserDefUser&) = delete;

    // What the dialog is given: code, name, shared; Cancel when no entry is left.
    struct TEntry {
        std::string Code, Name;
        bool Shared = false;
    };
    std::vector<TEntry> Entries;
    std::vector<std::string> Answers;
    std::vector<std::string> Texts;
    // The dialog as it was shown (its shared box and list), seen at its first service.
    bool SharedEnabled = false;
    std::vector<std::string> Offered;

    bool Serve(ui::TCustomForm& form) override {
        if (auto* box = dynamic_cast<ui::TMessageForm*>(&form)) {
            Texts.push_back(ui::DialogLog().empty() ? std::string() : ui::DialogLog().back().Text);
            std::string button = Answers.empty() ? std::string() : Answers.front();
            if (!Answers.empty()) Answers.erase(Answers.begin());
            if (button.empty()) button = box->FindComponent("OK") ? "OK" : "Yes";
            ui::ClickControl(form, button);
            return true;
        }
        if (auto* dialog = dynamic_cast<TfrmUserDefOpt*>(&form)) {
            if (served_ == &form || Entries.empty()) {  // refused once: the user gives up
                served_ = nullptr;
                ui::ClickControl(form, "UserbtnCancel");
                return true;
            }
            served_ = &form;
            SharedEnabled = dialog->UserChk01->Enabled();
            Offered.clear();
            for (int i = 0; i < dialog->UserCbo01->Items()->Count(); ++i)
                Offered.push_back(dialog->UserCbo01->Items()->Strings(i));
            const TEntry entry = Entries.front();
            Entries.erase(Entries.begin());
            const int listed = dialog->UserCbo01->Items()->IndexOf(entry.Code);
            if (listed > 0) {
                ui::ChooseItem(form, "UserCbo01", entry.Code);
            } else {
                ui::SetControlText(form, "Usered01", entry.Code);
            }
            ui::SetControlText(form, "Usered02", entry.Name);
            // The user can tick the shared box only when it is enabled.
            if (entry.Shared && dialog->UserChk01->Enabled()) dialog->UserChk01->SetChecked(true);
            ui::ClickControl(form, "UserbtnOk");
            if (form.ModalResult() == ui::mrOk) served_ = nullptr;  // closed with its result
            return true;
        }
        return false;
    }

  private:
    ui::TUIDriver* previous_;
    ui::TCustomForm* served_ = nullptr;
};

}  // namespace testsupport
