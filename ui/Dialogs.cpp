/*
 * Builds and shows message dialogs. CreateMessageDialog makes a TMessageForm owned by the
 * application, sizes it from the message text and the chosen buttons, and adds a label and one
 * button for each chosen kind; callers free the form after ShowModal. TMessageForm::ShowModal
 * appends an entry to the application's dialog log before showing and fills in the answer
 * afterwards.
 */
#include "ui/Dialogs.h"

#include <algorithm>
#include <memory>

namespace ui {

namespace {
struct ButtonKind {
    const char* name;
    const char* caption;
    TModalResult result;
};
// ButtonName and its siblings index this table by TMsgDlgBtn, so its rows must stay in the order
// of that enumeration. Help carries mrNone rather than an answer.
constexpr ButtonKind kButtons[] = {
    {"Yes", "&Yes", mrYes},
    {"No", "&No", mrNo},
    {"OK", "OK", mrOk},
    {"Cancel", "Cancel", mrCancel},
    {"Abort", "&Abort", mrAbort},
    {"Retry", "&Retry", mrRetry},
    {"Ignore", "&Ignore", mrIgnore},
    {"All", "&All", mrAll},
    {"NoToAll", "N&o to All", mrNoToAll},
    {"YesToAll", "Yes to &All", mrYesToAll},
    {"Help", "&Help", mrNone},
};
// The order in which the chosen buttons appear, from left to right.
constexpr TMsgDlgBtn kAllButtons[] = {mbYes,    mbNo,  mbOK,      mbCancel,   mbAbort, mbRetry,
                                      mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp};

// Layout of a dialog, in pixels.
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kButtonSpacing = 8;

}  // namespace

const char* ButtonName(TMsgDlgBtn button) {
    return kButtons[button].name;
}
const char* ButtonCaption(TMsgDlgBtn button) {
    return kButtons[button].caption;
}
TModalResult ButtonModalResult(TMsgDlgBtn button) {
    return kButtons[button].result;
}

// mtCustom, and any kind not listed, takes the application title.
std::string DialogCaption(TMsgDlgType kind) {
    switch (kind) {
        case mtWarning:
            return "Warning";
        case mtError:
            return "Error";
        case mtInformation:
            return "Information";
        case mtConfirmation:
            return "Confirm";
        default:
            return Application->Title();
    }
}

UI_IMPLEMENT_CLASS(TMessageForm)
void TMessageForm::DefineClass(TClassBuilder<TMessageForm>& c) {
    c.Method<&Self::HelpButtonClick>("HelpButtonClick");
}

// If any step of building throws, the dialog is freed and the exception passed on, so the caller
// receives either a complete dialog or nothing.
TMessageForm* CreateMessageDialog(const std::string& message, TMsgDlgType kind, TMsgDlgButtons buttons) {
    auto* dialog = new TMessageForm(Application);
    try {
        dialog->kind_ = kind;
        dialog->buttons_ = buttons;
        dialog->SetBorderStyle(bsDialog);
        dialog->SetPosition(poScreenCenter);
        dialog->SetFont(Screen->MessageFont());
        dialog->SetCaption(DialogCaption(kind));

        const TFont& font = *dialog->Font();
        const TSize text = TextBlockExtent(font, message);
        const int textWidth = text.cx, textHeight = text.cy;
        // Custom dialogs reserve no space for an icon.
        const int iconWidth = kind == mtCustom ? 0 : kIconSize + kMargin;
        const int iconHeight = kind == mtCustom ? 0 : kIconSize;

        std::vector<TMsgDlgBtn> shown;
        for (TMsgDlgBtn b : kAllButtons)
            if (buttons.Contains(b)) shown.push_back(b);
        const int count = static_cast<int>(shown.size());
        // Example: three buttons need 3 × 75 + 2 × 8 = 241 pixels. With a 200-pixel text beside
        // the 44-pixel icon column, the client is max(244, 241) + 24 = 268 wide. With no buttons,
        // the buttons need no width.
        const int buttonsWidth = count * kButtonWidth + std::max(count - 1, 0) * kButtonSpacing;
        const int clientWidth = std::max(iconWidth + textWidth, buttonsWidth) + 2 * kMargin;
        const int bodyHeight = std::max(iconHeight, textHeight);
        dialog->SetClientWidth(clientWidth);
        // The height is margin, body, margin, one row of buttons, margin.
        dialog->SetClientHeight(kMargin + bodyHeight + kMargin + kButtonHeight + kMargin);

        auto* label = new TLabel(dialog);
        label->SetName("Message");
        label->SetParent(dialog);
        label->SetCaption(message);
        label->SetBounds(kMargin + iconWidth, kMargin, textWidth, textHeight);
        dialog->message_ = label;

        // If none of the listed kinds is shown, no button matches, and none becomes default or
        // cancel.
        const TMsgDlgBtn defaultButton = buttons.Contains(mbOK)    ? mbOK
                                         : buttons.Contains(mbYes) ? mbYes
                                                                   : mbRetry;
        const TMsgDlgBtn cancelButton = buttons.Contains(mbCancel) ? mbCancel
                                        : buttons.Contains(mbNo)   ? mbNo
                                                                   : mbOK;
        // The button row is centred; in the example above it starts at (268 - 241) / 2 = 13.
        int left = (clientWidth - buttonsWidth) / 2;
        const int top = kMargin + bodyHeight + kMargin;
        for (TMsgDlgBtn b : shown) {
            auto* button = new TButton(dialog);
            button->SetName(ButtonName(b));
            button->SetParent(dialog);
            button->SetCaption(ButtonCaption(b));
            button->SetModalResult(ButtonModalResult(b));
            button->SetDefault(b == defaultButton);
            button->SetCancel(b == cancelButton);
            if (b == mbHelp) button->OnClick = TNotifyEvent::Of<&TMessageForm::HelpButtonClick>(dialog);
            button->SetBounds(left, top, kButtonWidth, kButtonHeight);
            left += kButtonWidth + kButtonSpacing;
        }
    } catch (...) {
        dialog->Free();
        throw;
    }
    return dialog;
}

// The log entry is written before the dialog is shown. It is found again by index afterwards,
// because dialogs shown in the meantime append to the same log.
TModalResult TMessageForm::ShowModal() {
    TDialogRecord record;
    record.Kind = kind_;
    record.Caption = Caption();
    record.Text = message_ ? message_->Caption() : std::string();
    record.Buttons = buttons_;
    for (TControl* c : ControlList())
        if (auto* button = dynamic_cast<TButton*>(c)) record.ButtonCaptions.push_back(button->Caption());
    auto& log = Application->Dialogs();
    log.push_back(record);
    const size_t index = log.size() - 1;
    const TModalResult result = TForm::ShowModal();
    log[index].Answer = result;
    // Names the button whose modal result equals the answer. An answer of mrNone names no button,
    // and when several buttons share the result, the last one in the control list wins.
    for (TControl* c : ControlList())
        if (auto* button = dynamic_cast<TButton*>(c);
            button && button->ModalResult() == result && result != mrNone)
            log[index].AnswerButton = button->Name();
    return result;
}

namespace {
// Frees the dialog both on return and on an exception.
TModalResult ShowAndFree(TMessageForm* dialog) {
    std::unique_ptr<TMessageForm, void (*)(TMessageForm*)> guard(dialog, [](TMessageForm* d) { d->Free(); });
    return dialog->ShowModal();
}
}  // namespace

TModalResult MessageDlg(const std::string& message, TMsgDlgType kind, TMsgDlgButtons buttons, int) {
    return ShowAndFree(CreateMessageDialog(message, kind, buttons));
}

TModalResult ShowMessageBox(const std::string& message, const std::string& caption, TMsgDlgType kind,
                            TMsgDlgButtons buttons) {
    TMessageForm* dialog = CreateMessageDialog(message, kind, buttons);
    // Replaces the caption set at creation before the dialog is shown.
    dialog->SetCaption(caption);
    return ShowAndFree(dialog);
}

// A custom dialog, so it reserves no icon space and takes the application title as its caption.
void ShowMessage(const std::string& message) {
    MessageDlg(message, mtCustom, TMsgDlgButtons{mbOK});
}

}  // namespace ui
