/*
 * Exercises form life cycle and message dispatch with TfrmProbe, a form that logs its show, hide,
 * close-query and close events and answers two user messages. The Forms fixture checks after each
 * test that no form is left on the Screen, after processing posted messages first. TScriptedDriver
 * supplies scripted answers to modal forms and message boxes, matched by class name or caption and
 * used in the order they were added. DialogLog records each message box that was shown, with its
 * kind, caption, text, buttons and answer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/Dialogs.h"
#include "ui/ScriptedDriver.h"
#include "ui/StdCtrls.h"

namespace {

using namespace ui;

// A form with OK and Cancel buttons and a user message handler, noting its events.
class TfrmProbe : public TForm {
    UI_CLASS(TfrmProbe, TForm)
  public:
    // Both buttons are owned and parented by the form; clicking one ends a modal loop with its
    // modal result, mrOk or mrCancel.
    explicit TfrmProbe(TComponent* owner) : TForm(owner) {
        SetName("frmProbe");
        SetCaption("Probe");
        ok = AddButton("btnOk", mrOk);
        cancel = AddButton("btnCancel", mrCancel);
        OnShow = TNotifyEvent::Of<&TfrmProbe::Shown>(this);
        OnHide = TNotifyEvent::Of<&TfrmProbe::Hidden>(this);
        OnClose = TCloseEvent::Of<&TfrmProbe::Closing>(this);
        OnCloseQuery = TCloseQueryEvent::Of<&TfrmProbe::Asking>(this);
    }
    // Setting the caller's flag lets a test see destruction without touching the freed object.
    ~TfrmProbe() override {
        if (destroyed) *destroyed = true;
    }

    TButton* ok;
    TButton* cancel;
    std::vector<std::string> events;
    // Given back from OnClose and OnCloseQuery, so each test chooses how a close ends.
    TCloseAction action = caHide;
    bool allowClose = true;
    bool* destroyed = nullptr;

    void Shown(TObject*) { events.push_back("show"); }
    void Hidden(TObject*) { events.push_back("hide"); }
    void Closing(TObject*, TCloseAction& a) {
        events.push_back("close");
        a = action;
    }
    void Asking(TObject*, bool& canClose) {
        events.push_back("query");
        canClose = allowClose;
    }
    // Handler for WM_USER + 10: logs LParam and answers 7 as the message result.
    void Lookup(TMessage& m) {
        events.push_back("lookup " + std::to_string(m.LParam));
        m.Result = 7;
    }
    // Handler for WM_USER + 11 that always throws, to show how a failure in a posted message is
    // displayed.
    void Failing(TMessage&) { throw plat::EConvertError("bad value"); }

  private:
    TButton* AddButton(const char* name, TModalResult result) {
        auto* b = new TButton(this);
        b->SetName(name);
        b->SetParent(this);
        b->SetModalResult(result);
        return b;
    }
};

UI_IMPLEMENT_CLASS(TfrmProbe)
void TfrmProbe::DefineClass(TClassBuilder<TfrmProbe>& c) {
    // Binds each handler to its message number for the form's dispatch.
    c.Message<&Self::Lookup>(WM_USER + 10);
    c.Message<&Self::Failing>(WM_USER + 11);
}

class Forms : public ::testing::Test {
  protected:
    // Records the number of forms at the start, so that TearDown can detect a form that was left
    // behind.
    void SetUp() override {
        ClearDialogLog();
        forms = Screen->FormCount();
    }
    void TearDown() override {
        // Posted releases run first, so a form freed through caFree is gone before the count is
        // compared.
        Application->ProcessMessages();
        EXPECT_EQ(Screen->FormCount(), forms) << "a form was left behind";
        ClearDialogLog();
    }
    int forms = 0;
};

TEST_F(Forms, CloseActions) {
    struct Case {
        TCloseAction action;
        bool allow;
        bool visibleAfter;
        bool freedAfterMessages;
    };
    // Each row gives the close action and OnCloseQuery answer, then whether the form stays visible
    // and whether it is freed once the posted messages are processed.
    const Case cases[] = {
        {caHide, true, false, false},
        {caNone, true, true, false},
        {caHide, false, true, false},  // OnCloseQuery refuses
        {caFree, true, true, true},    // shown until the posted release frees it
    };
    for (const Case& c : cases) {
        bool destroyed = false;
        auto* form = new TfrmProbe(nullptr);
        form->destroyed = &destroyed;
        form->action = c.action;
        form->allowClose = c.allow;
        form->Show();
        EXPECT_TRUE(form->Active());
        form->Close();
        EXPECT_EQ(form->Visible(), c.visibleAfter) << c.action;
        EXPECT_FALSE(destroyed);  // a freeing close frees through a posted message
        Application->ProcessMessages();
        EXPECT_EQ(destroyed, c.freedAfterMessages) << c.action;
        // Forms that the close left alive are freed here.
        if (!destroyed) form->Free();
    }
}

TEST_F(Forms, PostedCloseRequestIsHandledByTheMessageLoop) {
    TfrmProbe form(nullptr);
    form.Show();
    // A posted WM_CLOSE does nothing until the message loop runs; it then runs the same query,
    // close and hide sequence as Close.
    EXPECT_TRUE(PostMessage(form.Handle(), WM_CLOSE));
    EXPECT_TRUE(form.Visible());
    Application->ProcessMessages();
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(form.events, (std::vector<std::string>{"show", "query", "close", "hide"}));
}

TEST_F(Forms, UserMessagesSentAndPosted) {
    TfrmProbe form(nullptr);
    // SendMessage runs the handler at once and returns its result, 7; the posted message waits in
    // the queue.
    EXPECT_EQ(SendMessage(form.Handle(), WM_USER + 10, 0, 42), 7);
    EXPECT_TRUE(PostMessage(form.Handle(), WM_USER + 10, 0, 43));
    EXPECT_EQ(form.events, std::vector<std::string>{"lookup 42"});
    Application->ProcessMessages();
    EXPECT_EQ(form.events, (std::vector<std::string>{"lookup 42", "lookup 43"}));
    // An unknown handle gives 0 from SendMessage and false from PostMessage.
    EXPECT_EQ(SendMessage(0x7FFFFFF0, WM_USER + 10), 0);  // no such window
    EXPECT_FALSE(PostMessage(0x7FFFFFF0, WM_USER + 10));
}

TEST_F(Forms, MessagesToAFreedWindowAreDropped) {
    auto* form = new TfrmProbe(nullptr);
    HWND handle = form->Handle();
    // The message is queued for the form, which is then freed before the queue is processed.
    PostMessage(handle, WM_USER + 10);
    form->Free();
    EXPECT_FALSE(IsWindow(handle));
    Application->ProcessMessages();  // nothing delivered to the freed form
}

TEST_F(Forms, FailureOfAPostedMessageIsShownAsAnErrorBox) {
    TScriptedDriver driver;
    // The exception from the handler is shown as an error box, which this script answers with OK.
    driver.WhenMessage().Click("OK");
    TfrmProbe form(nullptr);
    PostMessage(form.Handle(), WM_USER + 11);
    Application->ProcessMessages();
    ASSERT_EQ(DialogLog().size(), 1u);
    EXPECT_EQ(DialogLog()[0].Kind, mtError);
    EXPECT_EQ(DialogLog()[0].Text, "bad value.");  // the standard display adds the full stop
    EXPECT_EQ(DialogLog()[0].Caption, Application->Title());
}

TEST_F(Forms, ModalFormAnsweredByTheDriver) {
    TScriptedDriver driver;
    // When the modal loop starts, the driver clicks btnOk, which closes the form through query,
    // close and hide.
    driver.When("TfrmProbe").Click("btnOk");
    TfrmProbe form(nullptr);
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(form.FormState().Contains(fsModal));
    EXPECT_EQ(form.events, (std::vector<std::string>{"show", "query", "close", "hide"}));
    // Served lists the scripts that were used and Unused those that were not; here the single
    // script was used.
    EXPECT_EQ(driver.Served(), std::vector<std::string>{"TfrmProbe"});
    EXPECT_TRUE(driver.Unused().empty());
}

TEST_F(Forms, CloseRefusedInsideTheModalLoopKeepsTheFormOpen) {
    TScriptedDriver driver;
    TfrmProbe form(nullptr);
    // Both scripts match on the caption "Probe" and run in order. The first click is refused by
    // OnCloseQuery, so the loop goes on to the second script, whose Cancel closes the form.
    driver.When("Probe").Do([&](TCustomForm&) { form.allowClose = false; }).Click("btnOk");
    driver.When("Probe").Do([&](TCustomForm&) { form.allowClose = true; }).Click("btnCancel");
    EXPECT_EQ(form.ShowModal(), mrCancel);
}

TEST_F(Forms, UnansweredModalFormIsAnErrorNotAHang) {
    TfrmProbe form(nullptr);
    {
        TScriptedDriver driver;  // a driver with nothing to say about this form
        driver.When("TSomethingElse").Click("OK");
        // A script for another class does not answer this form, so ShowModal throws instead of
        // waiting. Afterwards the form is hidden and no longer modal.
        EXPECT_THROW(form.ShowModal(), EModalNotAnswered);
    }
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(form.FormState().Contains(fsModal));
    {
        TScriptedDriver driver;  // a driver that keeps acting but never closes the form
        // Actions that never close the form still end in EModalNotAnswered once the driver stops
        // the loop.
        for (int i = 0; i < 2000; ++i)
            driver.When("TfrmProbe").Do([](TCustomForm&) {});
        EXPECT_THROW(form.ShowModal(), EModalNotAnswered);
    }
    EXPECT_THROW(form.ShowModal(), EModalNotAnswered);  // no driver at all
    {
        TScriptedDriver driver;  // the form can be shown again afterwards
        driver.When("TfrmProbe").Click("btnCancel");
        EXPECT_EQ(form.ShowModal(), mrCancel);
    }
    form.Show();
    // ShowModal refuses a form that is already visible.
    EXPECT_THROW(form.ShowModal(), plat::EInvalidOperation);  // already visible
    form.Hide();
}

TEST_F(Forms, DriverErrorsReachTheCaller) {
    TScriptedDriver driver;
    TfrmProbe form(nullptr);
    form.ok->SetEnabled(false);
    driver.When("TfrmProbe").Click("btnOk");
    // Clicking a disabled button fails inside the loop, and the error reaches the caller of
    // ShowModal.
    EXPECT_THROW(form.ShowModal(), plat::EInvalidOperation);
    driver.When("TfrmProbe").Click("btnMissing");
    // A script naming an absent component fails with EComponentError.
    EXPECT_THROW(form.ShowModal(), plat::EComponentError);
    EXPECT_FALSE(form.Visible());
}

TEST_F(Forms, FreeingCloseOfAModalFormHappensAfterTheLoop) {
    TScriptedDriver driver;
    bool destroyed = false;
    auto* form = new TfrmProbe(nullptr);
    form->destroyed = &destroyed;
    form->action = caFree;
    // Release inside the modal loop ends the loop with mrCancel; with caFree, the free itself is
    // posted and runs only after ProcessMessages.
    driver.When("TfrmProbe").Do([](TCustomForm& f) { static_cast<TfrmProbe&>(f).Release(); });
    EXPECT_EQ(form->ShowModal(), mrCancel);  // released inside its loop: closed, freed afterwards
    EXPECT_FALSE(destroyed);
    Application->ProcessMessages();
    EXPECT_TRUE(destroyed);
}

TEST_F(Forms, ScreenTracksTheActiveForm) {
    TfrmProbe first(nullptr), second(nullptr);
    first.Show();
    second.Show();
    // The most recently shown form becomes active; hiding it makes the earlier one active again.
    EXPECT_EQ(Screen->ActiveForm(), &second);
    // Both forms have the caption "Probe"; FindForm returns the second, and returns nullptr once
    // neither is visible.
    EXPECT_EQ(FindForm("Probe"), &second);
    second.Hide();
    EXPECT_EQ(Screen->ActiveForm(), &first);
    EXPECT_TRUE(SetForegroundWindow(first.Handle()));
    first.Hide();
    EXPECT_EQ(Screen->ActiveForm(), nullptr);
    EXPECT_EQ(FindForm("Probe"), nullptr);
}

TEST_F(Forms, ExceptionDisplay) {
    TScriptedDriver driver;
    driver.WhenMessage().Click("OK");
    driver.WhenMessage().Click("OK");
    // A full stop is added only when the text does not already end with one.
    const std::pair<const char*, const char*> cases[] = {
        {"Disk full", "Disk full."},
        {"Done.", "Done."},
    };
    // Each ShowException opens one error box, answered by the next queued OK script.
    for (auto [message, shown] : cases)
        Application->ShowException(plat::Exception(message));
    try {
        throw plat::EAbort("silent");
    } catch (...) {
        // HandleException shows nothing for the EAbort in flight, so only two entries are logged.
        Application->HandleException(nullptr);  // EAbort shows nothing
    }
    ASSERT_EQ(DialogLog().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(DialogLog()[i].Text, cases[i].second);
        EXPECT_EQ(DialogLog()[i].Kind, mtError);
        EXPECT_EQ(DialogLog()[i].Answer, mrOk);
    }
}

TEST(MessageDialogs, ButtonsAreNamedAndGiveTheirModalResults) {
    struct Case {
        TMsgDlgBtn button;
        const char* name;
        TModalResult result;
    };
    const Case cases[] = {
        {mbOK, "OK", mrOk},
        {mbCancel, "Cancel", mrCancel},
        {mbYes, "Yes", mrYes},
        {mbNo, "No", mrNo},
        {mbAbort, "Abort", mrAbort},
        {mbRetry, "Retry", mrRetry},
        {mbIgnore, "Ignore", mrIgnore},
        {mbAll, "All", mrAll},
        {mbNoToAll, "NoToAll", mrNoToAll},
        {mbYesToAll, "YesToAll", mrYesToAll},
    };
    TMsgDlgButtons all;
    // Every button is offered at once, so each script picks one button by name out of all ten.
    for (const Case& c : cases)
        all.Include(c.button);
    for (const Case& c : cases) {
        ClearDialogLog();
        TScriptedDriver driver;
        driver.WhenMessage().Click(c.name);
        EXPECT_EQ(MessageDlg("Pick one", mtConfirmation, all), c.result) << c.name;
        ASSERT_EQ(DialogLog().size(), 1u);
        EXPECT_EQ(DialogLog()[0].AnswerButton, c.name);
        EXPECT_EQ(DialogLog()[0].ButtonCaptions.size(), 10u);
    }
    ClearDialogLog();
}

TEST(MessageDialogs, DialogIsRecordedWithKindCaptionTextButtonsAndAnswer) {
    ClearDialogLog();
    TScriptedDriver driver;
    driver.WhenMessage().Click("No");
    EXPECT_EQ(MessageDlg("Delete it?", mtWarning, mbYesNoCancel), mrNo);
    ASSERT_EQ(DialogLog().size(), 1u);
    const TDialogRecord& r = DialogLog()[0];
    EXPECT_EQ(r.Kind, mtWarning);
    EXPECT_EQ(r.Caption, "Warning");
    EXPECT_EQ(r.Text, "Delete it?");
    EXPECT_EQ(r.Buttons, mbYesNoCancel);
    // The Yes and No captions carry hotkey prefixes; Cancel has none.
    EXPECT_EQ(r.ButtonCaptions, (std::vector<std::string>{"&Yes", "&No", "Cancel"}));
    EXPECT_EQ(r.Answer, mrNo);
    ClearDialogLog();
}

TEST(MessageDialogs, KeysAnswerThroughDefaultAndCancelButtons) {
    ClearDialogLog();
    TScriptedDriver driver;
    // Enter presses the default button (OK for mbOKCancel), Escape presses the cancel button
    // (Cancel), and Alt+N presses the button whose hotkey is N (No).
    driver.WhenMessage().Do([](TCustomForm&) { PressKey(VK_RETURN); });
    driver.WhenMessage().Do([](TCustomForm&) { PressKey(VK_ESCAPE); });
    driver.WhenMessage().Do([](TCustomForm&) { PressKey('N', {ssAlt}); });
    EXPECT_EQ(MessageDlg("a", mtInformation, mbOKCancel), mrOk);
    EXPECT_EQ(MessageDlg("b", mtConfirmation, mbYesNoCancel), mrCancel);
    EXPECT_EQ(MessageDlg("c", mtConfirmation, TMsgDlgButtons{mbYes, mbNo}), mrNo);
    ClearDialogLog();
}

TEST(MessageDialogs, CustomisedDialogAndUnansweredDialog) {
    ClearDialogLog();
    // CreateMessageDialog returns the dialog without showing it, so the caller shows it and frees
    // it.
    TMessageForm* dialog = CreateMessageDialog("line one\r\nline two", mtError, TMsgDlgButtons{mbOK});
    EXPECT_EQ(dialog->Caption(), "Error");
    auto* ok = dynamic_cast<TButton*>(dialog->FindComponent("OK"));
    ASSERT_NE(ok, nullptr);
    ok->SetCaption("Fine");  // callers may change the captions before showing it
    // A dialog with only OK makes that button both default and cancel.
    EXPECT_TRUE(ok->Default() && ok->Cancel());
    // The message label is two text lines high because the text holds one CR LF.
    EXPECT_EQ(dialog->Message()->Height(), 2 * TextHeightOf(*dialog->Font()));
    // With no driver the dialog is unanswered; it is still logged, with the changed caption and
    // mrNone as its answer.
    EXPECT_THROW(dialog->ShowModal(), EModalNotAnswered);
    dialog->Free();
    ASSERT_EQ(DialogLog().size(), 1u);
    EXPECT_EQ(DialogLog()[0].ButtonCaptions, std::vector<std::string>{"Fine"});
    EXPECT_EQ(DialogLog()[0].Answer, mrNone);
    ClearDialogLog();
}

}  // namespace
