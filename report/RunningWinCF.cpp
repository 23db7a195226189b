/*
 * Implements the please-wait window and the guard that owns it. TRunningWait creates the window on
 * its owner, then shows and paints it at once. Its destructor hides and frees the window. The
 * window starts its animation when shown and stops it when hidden. If showing fails, the
 * constructor frees the window and rethrows, so no window outlives the failure.
 */
#include "report/RunningWinCF.h"

#include "platform/BuildEdition.h"
#include "ui/ComCtrls.h"
#include "ui/StdCtrls.h"

UI_IMPLEMENT_CLASS(TfrmRunningWinC)
void TfrmRunningWinC::DefineClass(ui::TClassBuilder<TfrmRunningWinC>& c) {
    c.Component("Label1", &Self::Label1);
    c.Component("Animate1", &Self::Animate1);
    c.Method<&Self::FormCreate>("FormCreate");
    c.Method<&Self::FormShow>("FormShow");
    c.Method<&Self::FormHide>("FormHide");
}

void TfrmRunningWinC::FormCreate(ui::TObject* sender) {
    TVxForm::FormCreate(sender);
    TranslateWindow();
}

void TfrmRunningWinC::FormShow(ui::TObject* sender) {
    TVxForm::FormShow(sender);
    Animate1->SetActive(true);
}

void TfrmRunningWinC::FormHide(ui::TObject*) {
    Animate1->SetActive(false);
}

void TfrmRunningWinC::ShowWaiting() {
    Show();
    Repaint();
}

TRunningWait::TRunningWait(ui::TComponent* owner) {
    // The Traditional edition shows no please-wait window (it has no direct query or design), and
    // its library holds no definition of it.
    if constexpr (kBuildEdition == beTraditional) return;
    // In the Traditional edition window_ stays null, and the destructor checks for that before
    // hiding.
    window_ = ui::Create<TfrmRunningWinC>(owner);
    try {
        window_->ShowWaiting();
    } catch (...) {
        window_->Free();
        throw;
    }
}

TRunningWait::~TRunningWait() {
    if (!window_) return;
    window_->Hide();
    window_->Free();
}
