// The host's UI driver in script mode: answers queued by the script, used in order. A queued picture
// request pictures the next form that waits (ui/CairoCanvas.h) before it is answered. The next message
// dialog is answered by a button name; another modal form (a pick list, a date picker, the window
// itself shown modally) by its class name or caption and the name of the control to click. A form
// that no queued answer matches is noted as unanswered and left to its modal loop, which then ends
// with EModalNotAnswered instead of waiting: the script runner turns the note into an error.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "ui/Forms.h"
#include "ui/UIDriver.h"

namespace host {

class THostDriver : public ui::TUIDriver {
  public:
    struct TAnswer {
        int Line = 0;         // the script line that queued it
        std::string Form;     // class name or caption; empty: the next message dialog
        std::string Control;  // the button or control to click
    };

    THostDriver();  // installed while it lives
    ~THostDriver() override;
    THostDriver(const THostDriver&) = delete;
    THostDriver& operator=(const THostDriver&) = delete;

    // A picture of the next dialog or modal form, taken when it shows, before an answer clicks.
    struct TPictureRequest {
        int Line = 0;      // the script line that queued it
        std::string File;  // the PNG file (a host path)
    };

    void Queue(TAnswer answer) { answers_.push_back(std::move(answer)); }
    const std::deque<TAnswer>& Pending() const { return answers_; }
    void QueuePicture(TPictureRequest request) { pictures_.push_back(std::move(request)); }
    const std::deque<TPictureRequest>& PendingPictures() const { return pictures_; }
    // What went wrong since the last call (a form that waited with no answer for it, an answer
    // whose control could not be clicked); taking them clears the list.
    std::vector<std::string> TakeFaults();

    bool Serve(ui::TCustomForm& form) override;

  private:
    std::deque<TAnswer> answers_;
    std::deque<TPictureRequest> pictures_;
    std::vector<std::string> faults_;
    ui::TUIDriver* previous_;
};

// How the host names a form that waits: "Warning dialog 'caption': text" for a message dialog,
// "form TfrmX 'caption'" for any other form (texts as UTF-8).
std::string DescribeWaitingForm(const ui::TCustomForm& form);
// The name of a message dialog kind: Warning, Error, Information, Confirmation, Custom.
std::string DialogKindName(ui::TMsgDlgType kind);
// Program-code-page text as UTF-8, for printing.
std::string ScreenText(const std::string& programText);

}  // namespace host
