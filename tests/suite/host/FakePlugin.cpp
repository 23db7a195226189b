// A small report plug-in for the host's tests: GetController hands out a controller that drives a
// simple window (FakeWindow.dfm) the way the report controller drives its condition window, so that
// the host and its scripts are tested without the report's own window.
//
// The window: OK asks "Submit <name>?" (Yes: ResultCode 1, ResultValue the name, the window closes)
// or warns when the name is empty; Cancel and Esc close with ResultCode 2; F1 shows a help text, F2
// in edName fills it; choosing a page writes the page's caption into lblPage; a host action shows
// the catalogue message W;000014 for a control name the window does not have, and code 1 clicks OK.
#include <string>

#include "platform/SysUtils.h"
#include "plugin/DLLController.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"
#include "ui/UIDriver.h"

// The window the controller drives: its controls and handlers are bound to these members by the
// names given in DefineClass, so a renamed member must be renamed there too.
class TfrmFakeWindow : public ui::TForm {
    UI_CLASS(TfrmFakeWindow, ui::TForm)
  public:
    explicit TfrmFakeWindow(ui::TComponent* owner) : ui::TForm(owner) {}

    // Null until bound by name; the handlers use them without checking.
    ui::TPageControl* pgMain = nullptr;
    ui::TTabSheet* tsFirst = nullptr;
    ui::TTabSheet* tsSecond = nullptr;
    ui::TEdit* edName = nullptr;
    ui::TCheckBox* chkFlag = nullptr;
    ui::TComboBox* cboKind = nullptr;
    ui::TLabel* lblPage = nullptr;
    ui::TButton* btnOk = nullptr;
    ui::TButton* btnCancel = nullptr;

    // Set by the controller in Execute right after creating the window; TakeHostAction asks it for
    // catalogue messages.
    plat::Variant WorkCenter;
    // Stays 0 unless OK is confirmed (1) or Cancel is clicked (2); the controller copies it in
    // WindowDestroyed, so a window closed any other way reports 0.
    std::int32_t ResultCode = 0;
    plat::Variant ResultValue;

    // caFree makes each close free the window, which fires OnDestroy and so the controller's
    // WindowDestroyed.
    void FormClose(ui::TObject*, ui::TCloseAction& action) { action = ui::caFree; }
    // Setting key to 0 consumes it; F2 is consumed only while edName has focus, elsewhere it
    // passes on untouched.
    void FormKeyDown(ui::TObject*, ui::Word& key, ui::TShiftState) {
        if (key == ui::VK_F1) {
            ui::ShowMessage("Help for FAKE");
            key = 0;
        } else if (key == ui::VK_F2 && ActiveControl() == edName) {
            edName->SetText("picked");
            key = 0;
        }
    }
    void pgMainChange(ui::TObject*) { lblPage->SetCaption(pgMain->ActivePage()->Caption()); }
    void chkFlagClick(ui::TObject*) { SetCaption(chkFlag->Checked() ? "flagged" : "plain"); }
    // An empty name only warns and leaves the window open with ResultCode unchanged; any answer
    // but Yes to the confirmation, which is titled with the window's caption, does the same.
    void btnOkClick(ui::TObject*) {
        if (edName->Text().empty()) {
            ui::MessageDlg("The name is missing", ui::mtWarning, ui::TMsgDlgButtons{ui::mbOK});
            return;
        }
        if (ui::ShowMessageBox("Submit " + edName->Text() + "?", Caption(), ui::mtConfirmation,
                               ui::TMsgDlgButtons{ui::mbYes, ui::mbNo}) != ui::mrYes)
            return;
        ResultCode = 1;
        ResultValue = plat::Variant(edName->Text());
        Close();
    }
    void btnCancelClick(ui::TObject*) {
        ResultCode = 2;
        Close();
    }

    // The host action array [code, [check, [[entries], [values]]]].
    void TakeHostAction(const plat::Variant& action) {
        // action[1] is [check, value set]; element 0 of the value set lists the entries, and
        // element 1 of each entry is a control name.
        const plat::Variant& valueSet = action[1][1];
        const plat::Variant& entries = valueSet[0];
        // An empty entry list has high bound -1, so the loop is skipped and only the code is
        // looked at.
        for (int i = 0; i <= plat::VarArrayHighBound(entries, 1); ++i) {
            const std::string name = plat::VarToStr(entries[i][1]);
            // Only the first unknown name is reported, and the return after it skips the code: a
            // code of 1 with a bad name does not click OK.
            if (FindComponent(name)) continue;
            std::string text = plat::VarToStr(WorkCenter.Call("GetMessage", "W", "000014"));
            // Only the first %s is replaced: "Control %s missing" with edX gives "Control edX
            // missing".
            if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, name);
            ui::MessageDlg(text, ui::mtWarning, ui::TMsgDlgButtons{ui::mbOK});
            return;
        }
        // The click runs btnOkClick, with its empty-name warning and confirmation, as a user's
        // click would.
        if (action[0].AsInteger() == 1) ui::ClickControl(*this, "btnOk");
    }
};

UI_IMPLEMENT_CLASS(TfrmFakeWindow)
void TfrmFakeWindow::DefineClass(ui::TClassBuilder<TfrmFakeWindow>& c) {
    c.Component("pgMain", &Self::pgMain);
    c.Component("tsFirst", &Self::tsFirst);
    c.Component("tsSecond", &Self::tsSecond);
    c.Component("edName", &Self::edName);
    c.Component("chkFlag", &Self::chkFlag);
    c.Component("cboKind", &Self::cboKind);
    c.Component("lblPage", &Self::lblPage);
    c.Component("btnOk", &Self::btnOk);
    c.Component("btnCancel", &Self::btnCancel);
    c.Method<&Self::FormClose>("FormClose");
    c.Method<&Self::FormKeyDown>("FormKeyDown");
    c.Method<&Self::pgMainChange>("pgMainChange");
    c.Method<&Self::chkFlagClick>("chkFlagClick");
    c.Method<&Self::btnOkClick>("btnOkClick");
    c.Method<&Self::btnCancelClick>("btnCancelClick");
}

// Holds at most one window: Execute creates it when there is none and WindowDestroyed clears the
// pointer, so the other methods do nothing or return -1, false, 0 or mrCancel without one.
class TFakeController : public TDLLBaseController {
    UI_CLASS(TFakeController, TDLLBaseController)
  public:
    ~TFakeController() override {
        if (window_) CloseWindow();
    }

    void GetVersionText(std::u16string& text) override {
        if (window_) text = u"fake-1.0";
    }
    plat::WordBool GetVisible() override {
        return window_ && window_->Visible() ? plat::kVariantTrue : plat::kVariantFalse;
    }
    void SetVisible(plat::WordBool visible) override {
        if (window_) window_->SetVisible(visible != 0);
    }
    ui::HWND GetHandle() override { return window_ ? window_->Handle() : 0; }
    // The host array needs high bound 4, five elements; otherwise an error shows and -1 returns
    // without a window. A second call keeps the window and takes only the new user and company.
    std::int32_t Execute(const plat::Variant& params) override {
        if (!params.IsArray() || plat::VarArrayHighBound(params, 1) != 4) {
            ui::MessageDlg("The host array is not [user, company, database, window, extra]", ui::mtError,
                           ui::TMsgDlgButtons{ui::mbOK});
            return -1;
        }
        if (!window_) {
            window_ = ui::Create<TfrmFakeWindow>(nullptr);
            window_->WorkCenter = WorkCenter;
            window_->OnShow = ui::TNotifyEvent::Of<&TFakeController::WindowShown>(this);
            window_->OnHide = ui::TNotifyEvent::Of<&TFakeController::WindowHidden>(this);
            window_->OnDestroy = ui::TNotifyEvent::Of<&TFakeController::WindowDestroyed>(this);
            NotifyCreated();
        }
        user_ = plat::VarToStr(params[0]);
        company_ = plat::VarToStr(params[1]);
        return 0;
    }
    // Run takes the host action from element 1 of its array; RunAction gets the action itself.
    std::int32_t Run(const plat::Variant& value) override {
        if (!window_ || !value.IsArray()) return -1;
        window_->TakeHostAction(value[1]);
        return 0;
    }
    // Kinds other than 5 and 9 return -1 and the window sees nothing; the second argument is
    // unused.
    std::int32_t RunAction(std::int32_t kind, std::int32_t, const plat::Variant& value) override {
        if (!window_ || (kind != 5 && kind != 9)) return -1;
        window_->TakeHostAction(value);
        return 0;
    }
    void ShowModalWindow(plat::Variant& result) override {
        result = plat::Variant(static_cast<std::int32_t>(window_ ? window_->ShowModal() : ui::mrCancel));
    }
    // Free fires OnDestroy, so window_ is already null when this returns.
    void CloseWindow() override {
        if (window_) window_->Free();
    }
    std::int32_t GetInfo(plat::Variant& info) override {
        if (!window_) return -1;
        info = plat::VarArrayOf({plat::Variant(user_), plat::Variant(company_), plat::Variant("FAKE"),
                                 plat::Variant("Fake window")});
        return 0;
    }
    bool IsEmpty() override { return window_ == nullptr; }
    // Results are copied and the base class told only while a window exists, so a second call does
    // not notify again.
    void WindowDestroyed(ui::TObject* sender) override {
        if (window_) {
            ResultCode = window_->ResultCode;
            ResultValue = window_->ResultValue;
            TDLLBaseController::WindowDestroyed(sender);
        }
        window_ = nullptr;
    }

  private:
    TfrmFakeWindow* window_ = nullptr;
    std::string user_;
    std::string company_;
};

UI_IMPLEMENT_CLASS(TFakeController)
void TFakeController::DefineClass(ui::TClassBuilder<TFakeController>& c) {
    c.Method<&Self::WindowShown>("WindowShown");
    c.Method<&Self::WindowHidden>("WindowHidden");
    c.Method<&Self::WindowDestroyed>("WindowDestroyed");
}

// Exported with C linkage and default visibility so the host finds it by this plain name; each
// call makes a new controller without a window.
extern "C" __attribute__((visibility("default"))) TDLLBaseController* GetController() {
    return new TFakeController();
}
