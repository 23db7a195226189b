/*
 * Implements the script-mode UI driver. The constructor installs it as the UI driver and the
 * destructor puts back the one it replaced, so a driver made later must be destroyed first. Each
 * time a form waits modally, Serve first takes any queued picture of it, then clicks the control
 * of the first queued answer that matches the form, removing that answer. Failed pictures, failed
 * clicks and forms nobody answered go to a fault list that TakeFaults hands over and empties. The
 * describing helpers turn program-code-page texts into UTF-8 for these messages.
 */
#include "suite/host/HostDriver.h"

#include <exception>

#include "platform/CodePage.h"
#include "platform/ProgramText.h"
#include "platform/SysUtils.h"
#include "ui/CairoCanvas.h"
#include "ui/Dialogs.h"

namespace host {

std::string ScreenText(const std::string& programText) {
    return plat::CodePageToUtf8(plat::ProgramCodePage(), programText);
}

std::string DialogKindName(ui::TMsgDlgType kind) {
    switch (kind) {
        case ui::mtWarning:
            return "Warning";
        case ui::mtError:
            return "Error";
        case ui::mtInformation:
            return "Information";
        case ui::mtConfirmation:
            return "Confirmation";
        case ui::mtCustom:
            break;
    }
    // mtCustom and any kind not listed in the switch both end here.
    return "Custom";
}

std::string DescribeWaitingForm(const ui::TCustomForm& form) {
    if (const auto* dialog = dynamic_cast<const ui::TMessageForm*>(&form)) {
        // A dialog without a message control is described with an empty text.
        const std::string text = dialog->Message() ? dialog->Message()->Caption() : std::string();
        return DialogKindName(dialog->Kind()) + " dialog '" + ScreenText(form.Caption()) +
               "': " + ScreenText(text);
    }
    return "form " + form.ClassName() + " '" + ScreenText(form.Caption()) + "'";
}

THostDriver::THostDriver() : previous_(ui::SetUIDriver(this)) {}

THostDriver::~THostDriver() {
    ui::SetUIDriver(previous_);
}

std::vector<std::string> THostDriver::TakeFaults() {
    std::vector<std::string> faults;
    faults.swap(faults_);
    return faults;
}

namespace {

// An answer with no form name matches only a message dialog. A named answer matches by class name
// through SameText, or by the caption once it is converted to UTF-8.
bool Matches(const THostDriver::TAnswer& answer, const ui::TCustomForm& form) {
    if (answer.Form.empty()) return form.Is<ui::TMessageForm>();
    return plat::SameText(form.ClassName(), answer.Form) || ScreenText(form.Caption()) == answer.Form;
}

}  // namespace

bool THostDriver::Serve(ui::TCustomForm& form) {
    // The picture is taken before any click, so it shows the form as it waited. Its request is
    // used up even when no answer matches, and a failed picture is only noted, so the form is
    // still answered.
    if (!pictures_.empty()) {
        const TPictureRequest request = pictures_.front();
        pictures_.pop_front();
        try {
            ui::SaveControlPicture(&form, request.File);
        } catch (const std::exception& e) {
            faults_.push_back("the picture of line " + std::to_string(request.Line) + " of " +
                              DescribeWaitingForm(form) + " was not written: " + ScreenText(e.what()));
        }
    }
    for (auto it = answers_.begin(); it != answers_.end(); ++it) {
        if (!Matches(*it, form)) continue;
        // The answer is copied before erase invalidates the iterator, and both branches return at
        // once, so the loop never steps past the erased element.
        const TAnswer answer = *it;
        answers_.erase(it);
        try {
            ui::ClickControl(form, answer.Control);
        } catch (const std::exception& e) {
            faults_.push_back("the answer of line " + std::to_string(answer.Line) + " could not click '" +
                              answer.Control + "' on " + DescribeWaitingForm(form) + ": " +
                              ScreenText(e.what()));
            // The answer is already removed, so the next wait of this form will not retry it;
            // false leaves the form to its modal loop.
            return false;
        }
        return true;
    }
    // A modal loop asks again while messages are pending; the form is noted once.
    std::string fault = "nothing answered the " + DescribeWaitingForm(form);
    if (faults_.empty() || faults_.back() != fault) faults_.push_back(std::move(fault));
    return false;
}

}  // namespace host
