/*
 * Tests the control layer through a form created fresh for each test: alignment, anchors,
 * inherited font, colour and hint, focus moves with their enter and exit events, tab order, key
 * preview, and dialog keys and accelerators. The Controls fixture creates every control with the
 * form as owner and sets its parent separately, so freeing the form in TearDown frees them all.
 * TRecorder is hooked to the controls' events and logs each one by the sender's name, so a test
 * can compare the exact order of events. It can also act inside a handler: it can consume keys or
 * send the focus back during an exit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/Dialogs.h"
#include "ui/ExtCtrls.h"
#include "ui/Forms.h"
#include "ui/StdCtrls.h"

namespace {

using namespace ui;

// Records events of the controls it is hooked to, by the sender's name.
class TRecorder : public TObject {
  public:
    std::vector<std::string> log;
    bool keepFocusOn = false;  // an exit handler that sends the focus back (a failed check)
    // The control to which the exit handler returns the focus when keepFocusOn is set.
    TWinControl* home = nullptr;

    void Enter(TObject* s) { log.push_back("enter " + Named(s)); }
    void Exit(TObject* s) {
        log.push_back("exit " + Named(s));
        // Calling SetFocus from inside an exit handler is the nested move that the keep-focus test
        // depends on.
        if (keepFocusOn && home && s == home) home->SetFocus();
    }
    void Click(TObject* s) { log.push_back("click " + Named(s)); }
    void KeyDown(TObject* s, Word& key, TShiftState) {
        log.push_back("down " + Named(s) + " " + std::to_string(key));
        // Setting key to 0 marks the key as consumed. The key-preview test relies on this to stop
        // the key-down before it reaches the control.
        if (consumeDown) key = 0;
    }
    void KeyPress(TObject* s, char& key) {
        log.push_back(std::string("press ") + Named(s) + " " + key);
        if (consumePress) key = 0;
    }
    bool consumeDown = false;
    bool consumePress = false;

  private:
    // The sender is cast to TComponent for its name. Every sender hooked in these tests is a named
    // control.
    static std::string Named(TObject* s) { return static_cast<TComponent*>(s)->Name(); }
};

class Controls : public ::testing::Test {
  protected:
    void SetUp() override { form = new TForm(nullptr); }
    void TearDown() override { form->Free(); }

    template <class T>
    T* Add(TWinControl* parent, const char* name, TRect bounds = Bounds(0, 0, 50, 20)) {
        // The owner is always the form, whatever the parent is, so the form's Free in TearDown
        // releases every control added.
        auto* c = new T(form);
        c->SetName(name);
        c->SetParent(parent);
        c->SetBoundsRect(bounds);
        return c;
    }
    void Hook(TWinControl* c) {
        // Binds the event to a member function of rec, which is a fixture member and therefore
        // outlives every control of the test.
        c->OnEnter = TNotifyEvent::Of<&TRecorder::Enter>(&rec);
        c->OnExit = TNotifyEvent::Of<&TRecorder::Exit>(&rec);
    }

    TForm* form = nullptr;
    TRecorder rec;
};

TEST_F(Controls, AlignmentFillsTheClientAreaInOrder) {
    form->SetClientWidth(300);
    form->SetClientHeight(200);
    auto* top = Add<TPanel>(form, "top", Bounds(0, 0, 10, 40));
    auto* bottom = Add<TPanel>(form, "bottom", Bounds(0, 0, 10, 30));
    auto* left = Add<TPanel>(form, "left", Bounds(0, 0, 50, 10));
    auto* client = Add<TPanel>(form, "client");
    top->SetAlign(alTop);
    bottom->SetAlign(alBottom);
    left->SetAlign(alLeft);
    client->SetAlign(alClient);
    // On a 300x200 client area, top takes rows 0–40 and bottom takes 170–200 (height 30). left
    // fills the band between them at width 50, and client gets what remains: (50,40)-(300,170).
    EXPECT_EQ(top->BoundsRect(), Rect(0, 0, 300, 40));
    EXPECT_EQ(bottom->BoundsRect(), Rect(0, 170, 300, 200));
    EXPECT_EQ(left->BoundsRect(), Rect(0, 40, 50, 170));
    EXPECT_EQ(client->BoundsRect(), Rect(50, 40, 300, 170));

    form->SetClientWidth(400);  // resizing the parent realigns
    EXPECT_EQ(client->BoundsRect(), Rect(50, 40, 400, 170));
    bottom->Hide();  // so does hiding an aligned control
    // Hiding bottom frees its 30 rows, so client stretches down to 200.
    EXPECT_EQ(client->BoundsRect(), Rect(50, 40, 400, 200));
}

TEST_F(Controls, AnchorsKeepDistancesWhenTheParentGrows) {
    form->SetClientWidth(200);
    form->SetClientHeight(100);
    auto* right = Add<TButton>(form, "right", Bounds(150, 10, 40, 20));
    right->SetAnchors({akTop, akRight});
    auto* stretch = Add<TButton>(form, "stretch", Bounds(10, 10, 100, 20));
    stretch->SetAnchors({akLeft, akTop, akRight, akBottom});
    form->SetBounds(form->Left(), form->Top(), form->Width() + 50, form->Height() + 10);
    // The form grows by 50 and 10. right keeps its distance to the right edge, so its left moves
    // from 150 to 200. stretch is anchored on all sides and grows to 150x30.
    EXPECT_EQ(right->BoundsRect(), Bounds(200, 10, 40, 20));
    EXPECT_EQ(stretch->BoundsRect(), Bounds(10, 10, 150, 30));
}

TEST_F(Controls, PanelChildrenLieInsideItsBevels) {
    auto* panel = Add<TPanel>(form, "panel", Bounds(0, 0, 100, 50));
    panel->SetBevelInner(bvLowered);
    panel->SetBorderWidth(2);
    auto* inner = Add<TPanel>(panel, "inner");
    inner->SetAlign(alClient);
    // Each side is inset by 4: the outer bevel (1), the border width (2) and the inner bevel (1).
    // For 100x50 that gives (4,4)-(96,46).
    EXPECT_EQ(inner->BoundsRect(), Rect(4, 4, 96, 46));  // outer bevel 1, border 2, inner bevel 1
}

TEST_F(Controls, FontColourAndHintFollowTheParentUntilSetThemselves) {
    form->Font()->SetName("Tahoma");
    form->SetShowHint(true);
    auto* panel = Add<TPanel>(form, "panel");
    auto* button = Add<TButton>(panel, "button");
    EXPECT_EQ(button->Font()->Name(), "Tahoma");
    EXPECT_TRUE(button->ShowHint());

    form->Font()->SetHeight(-20);  // changes reach the children that follow the parent
    EXPECT_EQ(button->Font()->Height(), -20);
    button->Font()->SetName("Arial");  // setting its own font breaks the link
    EXPECT_FALSE(button->ParentFont());
    form->Font()->SetHeight(-9);
    EXPECT_EQ(button->Font()->Height(), -20);
    // panel never set its own font, so it still follows the form to -9, while button keeps -20.
    EXPECT_EQ(panel->Font()->Height(), -9);
    button->SetParentFont(true);
    EXPECT_EQ(button->Font()->Name(), "Tahoma");

    panel->SetParentColor(true);
    // With ParentColor set, panel takes the form's colour. Here that is clBtnFace before the
    // form's colour is changed.
    EXPECT_EQ(panel->Color(), clBtnFace);
    form->SetColor(clWindow);
    EXPECT_EQ(panel->Color(), clWindow);
    form->SetShowHint(false);
    EXPECT_FALSE(button->ShowHint());
}

TEST_F(Controls, FocusMovesFireExitUpToTheCommonParentThenEnterDown) {
    auto* pnlA = Add<TPanel>(form, "pnlA", Bounds(0, 0, 100, 100));
    auto* pnlA1 = Add<TPanel>(pnlA, "pnlA1", Bounds(0, 0, 80, 80));
    auto* btnA = Add<TButton>(pnlA1, "btnA");
    auto* pnlB = Add<TPanel>(form, "pnlB", Bounds(100, 0, 100, 100));
    auto* btnB = Add<TButton>(pnlB, "btnB");
    auto* btnA2 = Add<TButton>(pnlA, "btnA2", Bounds(0, 80, 50, 20));
    for (TWinControl* c : std::vector<TWinControl*>{pnlA, pnlA1, btnA, pnlB, btnB, btnA2})
        Hook(c);
    form->Show();
    btnA->SetFocus();
    rec.log.clear();

    btnB->SetFocus();
    EXPECT_EQ(rec.log,
              (std::vector<std::string>{"exit btnA", "exit pnlA1", "exit pnlA", "enter pnlB", "enter btnB"}));
    EXPECT_TRUE(btnB->Focused());
    EXPECT_EQ(form->ActiveControl(), btnB);
    EXPECT_EQ(Screen->ActiveControl(), btnB);

    btnA->SetFocus();
    rec.log.clear();
    btnA2->SetFocus();  // within pnlA: pnlA itself is neither left nor entered
    EXPECT_EQ(rec.log, (std::vector<std::string>{"exit btnA", "exit pnlA1", "enter btnA2"}));
}

TEST_F(Controls, ExitHandlerThatKeepsTheFocusStopsTheMove) {
    auto* first = Add<TButton>(form, "first");
    auto* second = Add<TButton>(form, "second", Bounds(60, 0, 50, 20));
    Hook(first);
    Hook(second);
    form->Show();
    first->SetFocus();
    rec.keepFocusOn = true;
    rec.home = first;
    rec.log.clear();
    second->SetFocus();
    EXPECT_EQ(form->ActiveControl(), first);
    // The exit handler calls first->SetFocus() during the move. The log shows an exit for second,
    // which had not been entered, before first is entered again, and the move to second never
    // completes.
    EXPECT_EQ(rec.log, (std::vector<std::string>{"exit first", "exit second", "enter first"}));
    EXPECT_TRUE(first->Focused());
}

TEST_F(Controls, FocusNeedsAVisibleEnabledControlOnAVisibleForm) {
    auto* button = Add<TButton>(form, "button");
    // SetFocus throws EInvalidOperation while the form is hidden, even for a control that is
    // enabled and visible.
    EXPECT_THROW(button->SetFocus(), plat::EInvalidOperation);  // the form is hidden
    form->Show();
    button->SetEnabled(false);
    EXPECT_FALSE(button->CanFocus());
    EXPECT_THROW(button->SetFocus(), plat::EInvalidOperation);
    auto* panel = Add<TPanel>(form, "panel");
    auto* inner = Add<TButton>(panel, "inner");
    panel->Hide();
    // CanFocus is false when a parent is hidden, even though the control itself is visible and
    // enabled.
    EXPECT_FALSE(inner->CanFocus());
}

TEST_F(Controls, HiddenFormNamesItsActiveControlAndFocusesItWhenShown) {
    auto* first = Add<TButton>(form, "first");
    auto* chosen = Add<TButton>(form, "chosen");
    auto* disabled = Add<TButton>(form, "disabled");
    disabled->SetEnabled(false);
    EXPECT_THROW(form->SetActiveControl(disabled), plat::EInvalidOperation);
    form->SetActiveControl(chosen);
    // On a hidden form SetActiveControl only records the choice. The focus arrives when Show is
    // called, and a disabled control is refused with EInvalidOperation.
    EXPECT_FALSE(chosen->Focused());
    form->Show();
    EXPECT_EQ(form->ActiveControl(), chosen);
    EXPECT_TRUE(chosen->Focused());
    EXPECT_FALSE(first->Focused());
}

TEST_F(Controls, TabAndShiftTabFollowTheTabOrderAcrossContainers) {
    auto* p1 = Add<TPanel>(form, "p1");
    auto* a = Add<TButton>(p1, "a");
    auto* b = Add<TButton>(p1, "b");
    auto* p2 = Add<TPanel>(form, "p2");
    auto* c = Add<TButton>(p2, "c");
    auto* d = Add<TButton>(p2, "d");
    auto* skipped = Add<TButton>(p2, "skipped");
    skipped->SetEnabled(false);
    b->SetTabOrder(0);  // b before a inside p1
    // Moving b to tab order 0 shifts a to 1.
    EXPECT_EQ(a->TabOrder(), 1);
    form->Show();
    EXPECT_EQ(form->ActiveControl(), b);  // the first control in tab order gets the focus

    std::vector<std::string> order;
    for (int i = 0; i < 5; ++i) {
        order.push_back(form->ActiveControl()->Name());
        PressKey(VK_TAB);
    }
    // Tab goes b→a inside p1 and then c→d inside p2. The disabled "skipped" is passed over, and
    // the next Tab wraps to b.
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "c", "d", "b"}));  // wraps, skips disabled
    PressKey(VK_TAB, {ssShift});                                            // back from a
    PressKey(VK_TAB, {ssShift});
    // After the loop the focus is on a. Shift+Tab goes back to b, and a second Shift+Tab wraps to
    // d.
    EXPECT_EQ(form->ActiveControl(), d);
    EXPECT_EQ(form->FindNextControl(d, true, true, false), b);
    (void)c;
}

TEST_F(Controls, KeyPreviewLetsTheFormSeeKeysFirst) {
    auto* button = Add<TButton>(form, "button");
    form->SetName("form");
    form->OnKeyDown = TKeyEvent::Of<&TRecorder::KeyDown>(&rec);
    form->OnKeyPress = TKeyPressEvent::Of<&TRecorder::KeyPress>(&rec);
    button->OnKeyDown = TKeyEvent::Of<&TRecorder::KeyDown>(&rec);
    button->OnKeyPress = TKeyPressEvent::Of<&TRecorder::KeyPress>(&rec);
    form->Show();

    PressKey('Q');  // without key preview only the control sees it
    // 81 is the key code of 'Q'. Without Shift the key-press character is the lower-case 'q'.
    EXPECT_EQ(rec.log, (std::vector<std::string>{"down button 81", "press button q"}));

    form->SetKeyPreview(true);
    rec.log.clear();
    PressKey('Q', {ssShift});
    EXPECT_EQ(rec.log,
              (std::vector<std::string>{"down form 81", "down button 81", "press form Q", "press button Q"}));

    rec.consumeDown = true;  // the form consumes the key: the control never sees the key-down
    rec.log.clear();
    PressKey(VK_F2);
    // 113 is the code of VK_F2. The form's handler zeroes the key, so the button sees no key-down.
    EXPECT_EQ(rec.log, (std::vector<std::string>{"down form 113"}));
}

TEST_F(Controls, DialogKeysAndAccelerators) {
    auto* ok = Add<TButton>(form, "ok");
    auto* cancel = Add<TButton>(form, "cancel", Bounds(60, 0, 50, 20));
    auto* other = Add<TButton>(form, "other", Bounds(120, 0, 50, 20));
    auto* label = new TLabel(form);
    label->SetParent(form);
    label->SetName("label");
    label->SetCaption("&Target");
    label->SetFocusControl(other);
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    cancel->SetCancel(true);
    cancel->SetCaption("&Cancel");
    for (TButton* b : {ok, cancel, other})
        b->OnClick = TNotifyEvent::Of<&TRecorder::Click>(&rec);
    auto* panel = Add<TPanel>(form, "panel", Bounds(0, 40, 50, 20));
    form->Show();
    form->SetActiveControl(cancel);  // a focused button takes Enter itself
    PressKey(VK_RETURN);
    form->SetActiveControl(panel);  // elsewhere Enter goes to the default button
    PressKey(VK_RETURN);
    EXPECT_EQ(form->ModalResult(), mrOk);
    PressKey('T', {ssAlt});  // the label's accelerator focuses its control
    EXPECT_EQ(form->ActiveControl(), other);
    PressKey(VK_ESCAPE);
    PressKey('C', {ssAlt});
    other->SetEnabled(false);
    form->SetActiveControl(panel);
    PressKey('T', {ssAlt});  // a disabled control does not take the focus
    EXPECT_EQ(form->ActiveControl(), panel);
    EXPECT_EQ(rec.log,
              (std::vector<std::string>{"click cancel", "click ok", "click cancel", "click cancel"}));
    EXPECT_EQ(label->Width(), TextWidthOf(*label->Font(), "Target"));  // auto-sized, without the '&'
}

}  // namespace
