// Edits, memos and masked edits driven as the user types into them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ProgramText.h"
#include "ui/Forms.h"
#include "ui/Mask.h"
#include "ui/StdCtrls.h"

namespace {

using namespace ui;
using namespace plat::literals;

// Counts OnChange and remembers the text each time.
class TChangeLog : public TObject {
  public:
    std::vector<std::string> texts;
    void Changed(TObject* sender) { texts.push_back(static_cast<TControl*>(sender)->Text()); }
};

class Edits : public ::testing::Test {
  protected:
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 400, 300);
    }
    void TearDown() override { form->Free(); }

    template <class T>
    T* Add(const char* name) {
        auto* c = new T(form);
        c->SetName(name);
        c->SetParent(form);
        return c;
    }
    // Shows the form and gives the control the focus as a user's click would.
    void Focus(TWinControl* c) {
        if (!form->Visible()) form->Show();
        c->SetFocus();
    }

    TForm* form = nullptr;
    TChangeLog log;
};

TEST_F(Edits, TypingInsertsAtTheCaretAndReplacesTheSelection) {
    auto* ed = Add<TEdit>("ed");
    ed->OnChange = TNotifyEvent::Of<&TChangeLog::Changed>(&log);
    Focus(ed);
    TypeText("abcd");
    EXPECT_EQ(ed->Text(), "abcd");
    EXPECT_EQ(ed->SelStart(), 4);
    EXPECT_TRUE(ed->Modified());
    PressKey(VK_LEFT);
    PressKey(VK_LEFT);
    TypeText("X");
    EXPECT_EQ(ed->Text(), "abXcd");
    PressKey(VK_HOME);
    PressKey(VK_RIGHT, {ssShift});
    PressKey(VK_RIGHT, {ssShift});
    EXPECT_EQ(ed->SelText(), "ab");
    TypeText("Z");
    EXPECT_EQ(ed->Text(), "ZXcd");
    PressKey(VK_BACK);
    PressKey(VK_DELETE);
    EXPECT_EQ(ed->Text(), "cd");
    EXPECT_EQ(log.texts, (std::vector<std::string>{"a", "ab", "abc", "abcd", "abXcd", "ZXcd", "Xcd", "cd"}));
}

TEST_F(Edits, TextSetByCodeFiresOnChangeAndPutsTheCaretAtTheStart) {
    auto* ed = Add<TEdit>("ed");
    ed->OnChange = TNotifyEvent::Of<&TChangeLog::Changed>(&log);
    Focus(ed);
    TypeText("abc");
    ed->SetText("hello");
    EXPECT_EQ(ed->SelStart(), 0);
    EXPECT_FALSE(ed->Modified());
    ed->SetText("hello");  // unchanged: no event
    EXPECT_EQ(log.texts.back(), "hello");
    EXPECT_EQ(log.texts.size(), 4u);
    // MaxLength limits the user, not the code.
    ed->SetMaxLength(2);
    ed->SetText("longer than two");
    EXPECT_EQ(ed->Text(), "longer than two");
}

TEST_F(Edits, MaxLengthCountsBytesAndNeverSplitsADoubleByteCharacter) {
    const std::string zhong = "中"_pt;  // two bytes in the program code page
    ASSERT_EQ(zhong.size(), 2u);
    struct Case {
        int maxLength;
        std::string typed;
        std::string expected;
    };
    const Case cases[] = {
        {5, "ab" + zhong + "cd", "ab" + zhong + "c"},
        {3, "ab" + zhong + "c", "abc"},  // the double-byte character does not fit after "ab"
        {2, zhong + zhong, zhong},
        {0, zhong + "x" + zhong, zhong + "x" + zhong},
    };
    auto* ed = Add<TEdit>("ed");
    Focus(ed);
    for (const Case& c : cases) {
        ed->SetText("");
        ed->SetMaxLength(c.maxLength);
        TypeText(c.typed);
        EXPECT_EQ(ed->Text(), c.expected) << "MaxLength " << c.maxLength;
    }
    // Caret moves and Backspace take the double-byte character whole.
    ed->SetMaxLength(0);
    ed->SetText("");
    TypeText("a" + zhong + "b");
    PressKey(VK_LEFT);
    PressKey(VK_LEFT);
    EXPECT_EQ(ed->SelStart(), 1);
    PressKey(VK_RIGHT);
    PressKey(VK_BACK);
    EXPECT_EQ(ed->Text(), "ab");
}

TEST_F(Edits, ReadOnlyRefusesTypingButMovesTheCaret) {
    auto* ed = Add<TEdit>("ed");
    ed->SetText("fixed");
    ed->SetReadOnly(true);
    Focus(ed);
    TypeText("x");
    PressKey(VK_END);
    PressKey(VK_BACK);
    EXPECT_EQ(ed->Text(), "fixed");
    EXPECT_EQ(ed->SelStart(), 5);
}

TEST_F(Edits, TabIntoAnEditSelectsItsTextAndCharCaseConvertsTyping) {
    auto* first = Add<TEdit>("first");
    auto* ed = Add<TEdit>("ed");
    ed->SetText("old");
    ed->SetCharCase(ecUpperCase);
    Focus(first);
    PressKey(VK_TAB);
    ASSERT_TRUE(ed->Focused());
    EXPECT_EQ(ed->SelLength(), 3);
    TypeText("new");
    EXPECT_EQ(ed->Text(), "NEW");
}

TEST_F(Edits, SelectionPropertiesReplaceAndReadTheSelectedText) {
    auto* ed = Add<TEdit>("ed");
    ed->SetText("hello world");
    ed->SetSelStart(6);
    ed->SetSelLength(5);
    EXPECT_EQ(ed->SelText(), "world");
    ed->SetSelText("there");
    EXPECT_EQ(ed->Text(), "hello there");
    EXPECT_EQ(ed->SelStart(), 11);
    ed->SelectAll();
    ed->ClearSelection();
    EXPECT_EQ(ed->Text(), "");
    ed->SetSelStart(99);  // kept inside the text
    EXPECT_EQ(ed->SelStart(), 0);
}

TEST_F(Edits, PaintShowsTextSelectionAndPasswordCharacters) {
    auto* ed = Add<TEdit>("ed");
    ed->SetText("secret");
    Focus(ed);
    ed->SetSelStart(0);
    ed->SetSelLength(2);
    TRecordingCanvas canvas;
    ed->PaintTo(&canvas, 0, 0);
    std::vector<std::string> texts;
    bool highlighted = false;
    for (const TCanvasOp& op : canvas.Ops()) {
        if (op.Kind == TCanvasOp::coText && !op.Text.empty()) texts.push_back(op.Text);
        if (op.Kind == TCanvasOp::coFillRect && op.Color == clHighlight) highlighted = true;
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"se", "cret"}));
    EXPECT_TRUE(highlighted);

    ed->SetPasswordChar('*');
    canvas.Clear();
    ed->SetSelLength(0);
    ed->PaintTo(&canvas, 0, 0);
    ASSERT_FALSE(canvas.Texts().empty());
    EXPECT_EQ(canvas.Texts()[0].Text, "******");
}

// ---- memos ----

TEST_F(Edits, MemoLinesAreAViewOfTheText) {
    auto* memo = Add<TMemo>("memo");
    EXPECT_EQ(memo->Text(), "memo");  // named in code, it shows its name as the platform does
    memo->Clear();
    memo->Lines()->Add("one");
    memo->Lines()->Add("two");
    EXPECT_EQ(memo->Text(), "one\r\ntwo\r\n");
    EXPECT_EQ(memo->Lines()->Count(), 2);
    memo->SetText("a\r\nb");
    EXPECT_EQ(memo->Lines()->Count(), 2);
    memo->Lines()->Add("c");  // after a last line without line break
    EXPECT_EQ(memo->Text(), "a\r\nb\r\nc");
    memo->Lines()->Insert(0, "z");
    memo->Lines()->SetStrings(1, "A");
    memo->Lines()->Delete(3);
    EXPECT_EQ(memo->Text(), "z\r\nA\r\nb\r\n");
    memo->Lines()->Clear();
    EXPECT_EQ(memo->Lines()->Count(), 0);
}

TEST_F(Edits, MemoEnterStartsANewLineAndTheCaretLineFollows) {
    auto* memo = Add<TMemo>("memo");
    Focus(memo);
    TypeText("first");
    PressKey(VK_RETURN);
    TypeText("second");
    EXPECT_EQ(memo->Lines()->Count(), 2);
    EXPECT_EQ(memo->CaretPos().Y, 1);
    EXPECT_EQ(memo->CaretPos().X, 6);
    PressKey(VK_UP);
    EXPECT_EQ(memo->CaretPos().Y, 0);
    EXPECT_EQ(memo->CaretPos().X, 5);  // the end of the shorter line
    PressKey(VK_HOME);
    PressKey(VK_DELETE);
    EXPECT_EQ(memo->Lines()->Get(0), "irst");

    // Without WantReturns Enter is the form's (default button).
    memo->SetWantReturns(false);
    auto* ok = Add<TButton>("ok");
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    PressKey(VK_RETURN);
    EXPECT_EQ(form->ModalResult(), mrOk);
    EXPECT_EQ(memo->Lines()->Count(), 2);
}

// ---- masked edits ----

// The masks of the date and year-month fields and their blank variants: the text a cleared field
// shows and reads, and what setting a value makes of it.
TEST(MaskEdit, MaskTable) {
    struct Case {
        const char* mask;
        const char* blankEdit;  // EditText when cleared
        const char* blankText;  // Text when cleared
        const char* value;      // set as Text
        const char* edit;       // EditText after setting it
        const char* text;       // Text read back
    };
    const Case cases[] = {
        {"9999/99/99;1; ", "    /  /  ", "    /  /  ", "2024/05/31", "2024/05/31", "2024/05/31"},
        {"9999/99/99;1; ", "    /  /  ", "    /  /  ", "2024/5/1", "2024/5 /1 ", "2024/5 /1 "},
        {"9999/99/99;1; ", "    /  /  ", "    /  /  ", "20240531", "2024/05/31", "2024/05/31"},
        {"9999/99/99;1; ", "    /  /  ", "    /  /  ", "", "    /  /  ", "    /  /  "},
        {"99/99/9999;1; ", "  /  /    ", "  /  /    ", "12/31/2024", "12/31/2024", "12/31/2024"},
        {"999/99/99;1; ", "   /  /  ", "   /  /  ", "113/01/05", "113/01/05", "113/01/05"},
        {"999/99/99;1; ", "   /  /  ", "   /  /  ", "99/1/5", "99 /1 /5 ", "99 /1 /5 "},
        {"9999/99;1; ", "    /  ", "    /  ", "2024/05", "2024/05", "2024/05"},
        {"99/9999;1; ", "  /    ", "  /    ", "05/2024", "05/2024", "05/2024"},
        // Another blank character shows in the edit text only.
        {"9999/99/99;1;_", "____/__/__", "    /  /  ", "2024/05/31", "2024/05/31", "2024/05/31"},
        {"9999/99/99;1;_", "____/__/__", "    /  /  ", "2024/5/1", "2024/5_/1_", "2024/5 /1 "},
        // Literals not saved: Text holds the digits only.
        {"9999/99/99;0; ", "    /  /  ", "", "20240531", "2024/05/31", "20240531"},
        {"9999/99/99;0;_", "____/__/__", "", "2024", "2024/__/__", "2024"},
        // Upper case, required letters and an escaped literal.
        {">LL\\-000;1;_", "__-___", "  -   ", "ab-123", "ab-123", "ab-123"},
    };
    TForm* form = new TForm(nullptr);
    auto* me = new TMaskEdit(form);
    me->SetParent(form);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("mask '") + c.mask + "' value '" + c.value + "'");
        me->SetEditMask("");
        me->SetText("");
        me->SetEditMask(c.mask);
        EXPECT_EQ(me->EditText(), c.blankEdit);
        EXPECT_EQ(me->Text(), c.blankText);
        EXPECT_EQ(GetStrProp(me, "Text"), c.blankText);  // the published property reads the same
        me->SetText(c.value);
        EXPECT_EQ(me->EditText(), c.edit);
        EXPECT_EQ(me->Text(), c.text);
        me->Clear();
        EXPECT_EQ(me->EditText(), c.blankEdit);
    }
    form->Free();
}

TEST(MaskEdit, ChangingTheMaskKeepsTheCharactersTyped) {
    TForm* form = new TForm(nullptr);
    auto* me = new TMaskEdit(form);
    me->SetParent(form);
    me->SetEditMask("9999/99/99;1; ");
    me->SetText("2024/05/31");
    // The check of an empty required field: switch to unsaved literals, clear, switch back.
    me->SetEditMask("9999/99/99;0; ");
    EXPECT_EQ(me->Text(), "20240531");
    const std::string saved = me->Text();
    me->SetText("");
    me->SetEditMask("9999/99/99;1; ");
    EXPECT_EQ(me->Text(), "    /  /  ");
    me->SetText("20240531");
    EXPECT_EQ(me->Text(), "2024/05/31");
    me->SetEditMask("");
    EXPECT_EQ(me->Text(), "20240531");
    form->Free();
}

TEST_F(Edits, TypingIntoAMaskFillsPositionsAndSkipsLiterals) {
    auto* me = Add<TMaskEdit>("me");
    me->SetEditMask("9999/99/99;1;_");
    me->OnChange = TNotifyEvent::Of<&TChangeLog::Changed>(&log);
    Focus(me);  // selects everything
    struct Step {
        const char* typed;
        const char* edit;
    };
    const Step steps[] = {
        {"2024", "2024/__/__"}, {"/", "2024/__/__"},  // the separator just skipped is taken as typed
        {"5/", "2024/5_/__"},                         // typing the separator jumps to the next section
        {"x", "2024/5_/__"},                          // not a digit
        {"17", "2024/5_/17"},   {"9", "2024/5_/17"},  // no position left
    };
    for (const Step& s : steps) {
        TypeText(s.typed);
        EXPECT_EQ(me->EditText(), s.edit) << "after typing " << s.typed;
    }
    EXPECT_EQ(me->Text(), "2024/5 /17");
    PressKey(VK_BACK);
    EXPECT_EQ(me->EditText(), "2024/5_/1_");
    PressKey(VK_BACK);
    PressKey(VK_BACK);  // the empty second position of the month
    PressKey(VK_BACK);
    EXPECT_EQ(me->EditText(), "2024/__/__");
    PressKey(VK_HOME);
    PressKey(VK_END, {ssShift});
    TypeText("1");
    EXPECT_EQ(me->EditText(), "1___/__/__");
    EXPECT_EQ(log.texts.back(), "1___/__/__");  // the window text is the edit text
    EXPECT_EQ(me->Text(), "1   /  /  ");
}

TEST_F(Edits, MaskCaseAndRequiredPositions) {
    auto* me = Add<TMaskEdit>("me");
    me->SetEditMask(">LL<ll-00;1;_");
    Focus(me);
    TypeText("abCD12");
    EXPECT_EQ(me->EditText(), "ABcd-12");
    me->ValidateEdit();  // complete

    me->SetText("");
    TypeText("ab");
    int empty = 0;
    EXPECT_FALSE(me->Mask().Complete(me->EditText(), empty));
    EXPECT_EQ(empty, 5);
    EXPECT_THROW(me->ValidateEdit(), EDBEditError);
    EXPECT_EQ(me->SelStart(), 5);  // the first empty required position
}

}  // namespace
