// Message dialogs: forms of class TMessageForm with a message label named "Message" and one button
// per kind of answer, named OK, Cancel, Yes, No, Abort, Retry, Ignore, All, NoToAll, YesToAll and
// Help, each giving its modal result. Every dialog shown modally is recorded (kind, caption, text,
// buttons, answer) in the dialog log of ui/UIDriver.h.
#pragma once

#include <string>

#include "ui/ExtCtrls.h"
#include "ui/Forms.h"

namespace ui {

class TMessageForm : public TForm {
    UI_CLASS(TMessageForm, TForm)
  public:
    explicit TMessageForm(TComponent* owner) : TForm(owner) {}

    TMsgDlgType Kind() const { return kind_; }
    TMsgDlgButtons Buttons() const { return buttons_; }
    // The message label.
    TLabel* Message() const { return message_; }
    // Records the dialog in the dialog log, shows it and records the answer.
    TModalResult ShowModal() override;

  private:
    friend TMessageForm* CreateMessageDialog(const std::string&, TMsgDlgType, TMsgDlgButtons);
    void HelpButtonClick(TObject*) {}

    TMsgDlgType kind_ = mtCustom;
    TMsgDlgButtons buttons_;
    TLabel* message_ = nullptr;
};

// The name of a button kind ("OK", "NoToAll", ...), its caption and its modal result.
const char* ButtonName(TMsgDlgBtn button);
const char* ButtonCaption(TMsgDlgBtn button);
TModalResult ButtonModalResult(TMsgDlgBtn button);
// The caption of a kind of dialog ("Warning", "Error", "Information", "Confirm"; custom dialogs
// take the application's title).
std::string DialogCaption(TMsgDlgType kind);

// Creates the dialog (owned by the application, to be freed by the caller).
TMessageForm* CreateMessageDialog(const std::string& message, TMsgDlgType kind, TMsgDlgButtons buttons);
// Shows a dialog modally and frees it; returns the modal result.
TModalResult MessageDlg(const std::string& message, TMsgDlgType kind, TMsgDlgButtons buttons,
                        int helpContext = 0);
// The same with a caption of one's own.
TModalResult ShowMessageBox(const std::string& message, const std::string& caption, TMsgDlgType kind,
                            TMsgDlgButtons buttons);
// A custom dialog with an OK button.
void ShowMessage(const std::string& message);

}  // namespace ui
