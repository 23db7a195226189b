// TfrmRunningWinC: the please-wait window of the report window. A small borderless aqua window
// centred on its owner with the text "报表开启中，请稍候..." and the system's find-file animation,
// which runs while the window is shown. The report window creates it when it opens a report and
// frees it when the opening ends.
#pragma once

#include "runtime/VxForm.h"

namespace ui {
class TAnimate;
class TLabel;
}  // namespace ui

class TfrmRunningWinC : public TVxForm {
    UI_CLASS(TfrmRunningWinC, TVxForm)
  public:
    explicit TfrmRunningWinC(ui::TComponent* owner) : TVxForm(owner) {}

    // Published components of the stored layout.
    ui::TLabel* Label1 = nullptr;
    ui::TAnimate* Animate1 = nullptr;

    // The handlers of the stored layout: texts converted for the screen once on creation, the
    // animation started when shown and stopped when hidden.
    void FormCreate(ui::TObject* sender);
    void FormShow(ui::TObject* sender);
    void FormHide(ui::TObject* sender);

    // Shows the window and paints it at once, so that it is visible while the caller blocks.
    void ShowWaiting();
};

// The please-wait window of one opening: created, shown and painted on construction, freed on
// destruction, whatever way the opening ends.
class TRunningWait {
  public:
    explicit TRunningWait(ui::TComponent* owner);
    ~TRunningWait();
    TRunningWait(const TRunningWait&) = delete;
    TRunningWait& operator=(const TRunningWait&) = delete;

    TfrmRunningWinC* Window() const { return window_; }

  private:
    TfrmRunningWinC* window_ = nullptr;
};
