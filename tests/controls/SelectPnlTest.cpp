/*
 * Drives a TSelectPanel on a test window through its layouts, style changes, list handling,
 * saved-value text, focus checks and buttons. TPanelWindow records each lookup request message in
 * requests and each panel event in log. Its refuse, redirect and allowDelete flags let a test
 * steer the style-change and delete handlers. The SelectPnl fixture builds a 600 x 400 window and
 * a panel named sp02, owned by it and parented to it at left 10 with a 12-pixel font. It frees the
 * window after each test. Controls created inside a test are given the window as owner as well.
 */
#include <random>

#include "ControlsFixture.h"
#include "controls/ControlsRegistry.h"
#include "controls/LookupRequest.h"
#include "controls/SelectPnl.h"

namespace controlstest {

// A window that records the lookup requests it is sent, and what the panel's events saw.
class TPanelWindow : public ui::TForm {
    UI_CLASS(TPanelWindow, ui::TForm)
  public:
    using TForm::TForm;
    // The LParam of each lookup request, in arrival order; LookupButtonsAskTheWindow compares
    // these with the edit and the list view that asked.
    std::vector<ui::TObject*> requests;
    std::vector<std::string> log;

    // Logs how many requests were already recorded when the event fired, and which child sent it.
    // "open 1 final" therefore means the window had received the final edit's request before the
    // event ran.
    void OpenWin(TSelectPanel* panel, ui::TObject* sender) {
        log.push_back(
            "open " + std::to_string(requests.size()) + (sender == panel->BeginEdit() ? " begin" : "") +
            (sender == panel->FinalEdit() ? " final" : "") + (sender == panel->ListView() ? " list" : ""));
    }
    // Logs the current and proposed styles as numbers. refuse vetoes the change; redirect replaces
    // the proposed style with sp_UserChoice, and the panel then applies that style instead.
    void StyleChanging(ui::TObject*, TSelectStyle now, TSelectStyle& next, bool& accept) {
        log.push_back("changing " + std::to_string(now) + ">" + std::to_string(next));
        if (refuse) accept = false;
        if (redirect) next = sp_UserChoice;
    }
    void StyleChange(ui::TObject*, TSelectStyle old, TSelectStyle now) {
        log.push_back("change " + std::to_string(old) + ">" + std::to_string(now));
    }
    void Exit(ui::TObject*) { log.push_back("exit"); }
    void TypeClick(ui::TObject*) { log.push_back("type"); }
    void ClearClick(ui::TObject*) { log.push_back("clear"); }
    // Logs every delete click, whether or not allowDelete then refuses it.
    void DeleteClick(ui::TObject*, bool& accept) {
        log.push_back("delete");
        accept = allowDelete;
    }
    bool refuse = false;
    bool redirect = false;
    bool allowDelete = true;

  private:
    // Turns LParam back into the object pointer; DefineClass routes WM_LOOKUPREQUEST here.
    void WMLookup(ui::TMessage& m) { requests.push_back(reinterpret_cast<ui::TObject*>(m.LParam)); }
};

UI_IMPLEMENT_CLASS(TPanelWindow)
void TPanelWindow::DefineClass(ui::TClassBuilder<TPanelWindow>& c) {
    c.Message<&Self::WMLookup>(WM_LOOKUPREQUEST);
}

namespace {

using Texts = std::vector<std::string>;

class SelectPnl : public ControlsTest {
  protected:
    // The base fixture is set up first and torn down last, so the window exists only between the
    // two calls.
    void SetUp() override {
        ControlsTest::SetUp();
        window = new TPanelWindow(nullptr);
        window->SetBounds(0, 0, 600, 400);
        // The window is both owner and parent, so the panel lays out inside it.
        panel = new TSelectPanel(window);
        panel->SetName("sp02");
        panel->SetParent(window);
        panel->SetLeft(10);
        panel->Font()->SetHeight(-12);  // captions 12 high, 6 per letter, 12 per double-byte character
    }
    void TearDown() override {
        window->Free();
        ControlsTest::TearDown();
    }
    // Reads the visible list items, not the rows behind them, so the checks see what the list view
    // shows.
    static Texts Captions(const TSelectPanel* p) {
        Texts captions;
        for (int i = 0; i < p->Items()->Count(); ++i)
            captions.push_back(p->Items()->Item(i)->Caption());
        return captions;
    }

    TPanelWindow* window = nullptr;
    TSelectPanel* panel = nullptr;
};

TEST_F(SelectPnl, Defaults) {
    // 353 x 45 is the range size; OtherWidth and OtherHeight hold the 200 x 105 list size used for
    // the other styles.
    EXPECT_EQ(panel->Width(), 353);
    EXPECT_EQ(panel->Height(), 45);
    EXPECT_EQ(ui::GetEnumProp(panel, "Style"), "sp_Range");
    EXPECT_EQ(ui::GetEnumProp(panel, "ValueType"), "vt_String");
    EXPECT_EQ(ui::GetEnumProp(panel, "DateType"), "dt_NoneCare");
    EXPECT_EQ(ui::GetEnumProp(panel, "CheckDuplicate"), "cd_None");
    EXPECT_TRUE(panel->UserChoice());
    EXPECT_TRUE(panel->IsRangeMode());
    EXPECT_EQ(panel->DateSign(), "/");
    EXPECT_TRUE(panel->AutoChangeDateSite());
    EXPECT_FALSE(panel->UseDiscard());
    EXPECT_EQ(panel->HintWord(), "区间选择"_pt);
    EXPECT_EQ(panel->BeginWords()->Count(), 2);
    EXPECT_EQ(panel->BeginWords()->Strings(1), "起"_pt);
    EXPECT_EQ(panel->FinalWords()->Strings(0), "止"_pt);
    EXPECT_TRUE(panel->CanOpenWin());
    EXPECT_EQ(panel->GlyphIndex(), 8);
    EXPECT_FALSE(panel->UseVertical());
    EXPECT_EQ(panel->OtherWidth(), 200);
    EXPECT_EQ(panel->OtherHeight(), 105);
    EXPECT_FALSE(panel->SortListBox());
    EXPECT_TRUE(panel->ColumnsAutoSize());
    EXPECT_FALSE(panel->ShowColumnHeader());
    EXPECT_FALSE(panel->HideSelection());
    // ASSERT, because the hint checks below index into these nine entries.
    ASSERT_EQ(panel->ChildHints()->Count(), 9);
    EXPECT_EQ(panel->BeginEdit()->Hint(), "区间选择-起始信息"_pt);
    EXPECT_EQ(panel->ClearButton()->Hint(), "多选-删除己选信息"_pt);
    EXPECT_EQ(panel->DeleteButton()->GlyphIndex(), 47);
    EXPECT_EQ(panel->ClearButton()->NumGlyphs(), 2);
    EXPECT_EQ(panel->BeginEdit()->Height(), 24);
    EXPECT_EQ(panel->ListView()->ViewStyle(), ui::vsReport);
    EXPECT_TRUE(panel->ListView()->MultiSelect());
    EXPECT_EQ(panel->ListView()->Cursor(), ui::crHandPoint);
    EXPECT_FALSE(panel->ChoiceCheckBox()->Visible());
    EXPECT_TRUE(panel->RangePanel()->Visible());
    EXPECT_FALSE(panel->ListPanel()->Visible());
}

// Positions of the labels, edits and buttons on the range panel (left, top, width).
struct Place {
    int left, top, width;
};
// A negative width skips the width check. The {-1, -1, -1} entries for hidden buttons are never
// passed here, since the button checks run only when buttons are shown.
void ExpectAt(const ui::TControl* c, Place p, const char* what) {
    EXPECT_EQ(c->Left(), p.left) << what;
    EXPECT_EQ(c->Top(), p.top) << what;
    if (p.width >= 0) {
        EXPECT_EQ(c->Width(), p.width) << what;
    }
}

TEST_F(SelectPnl, HorizontalRangeLayout) {
    // The range panel: left 2, top 12 + 3, 353 - 5 wide, 45 - 15 - 3 high.
    EXPECT_EQ(panel->RangePanel()->BoundsRect(), ui::Bounds(2, 15, 348, 27));
    struct Case {
        bool buttons;
        Place beginLabel, beginEdit, beginButton, finalLabel, finalEdit, finalButton;
    };
    // Worked numbers with buttons: edit 15 + 134 + 2 gives button 151, and 151 + 23 + 2 gives
    // final label 176, whose 12 + 2 gives edit 190 and button 326. Without buttons, each edit also
    // takes the button's 23 and the 2 beside it, 134 + 25 = 159, and the final label moves to 178.
    const Case cases[] = {
        {true, {2, 1, 12}, {15, 1, 134}, {151, 1, 23}, {176, 1, 12}, {190, 1, 134}, {326, 1, 23}},
        {false, {2, 1, 12}, {15, 1, 159}, {-1, -1, -1}, {178, 1, 12}, {192, 1, 159}, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        // Setting CanOpenWin lays the row out again at once; the checks that follow read the new
        // positions.
        panel->SetCanOpenWin(c.buttons);
        EXPECT_EQ(panel->BeginLabel()->Caption(), "起"_pt);
        ExpectAt(panel->BeginLabel(), c.beginLabel, "begin label");
        ExpectAt(panel->BeginEdit(), c.beginEdit, "begin edit");
        ExpectAt(panel->FinalLabel(), c.finalLabel, "final label");
        ExpectAt(panel->FinalEdit(), c.finalEdit, "final edit");
        EXPECT_EQ(panel->BeginButton()->Visible(), c.buttons);
        if (c.buttons) {
            ExpectAt(panel->BeginButton(), c.beginButton, "begin button");
            ExpectAt(panel->FinalButton(), c.finalButton, "final button");
        }
    }
}

TEST_F(SelectPnl, VerticalRangeLayout) {
    ui::TStringList list;
    list.Add(plat::ProgramText("从"));
    list.Add(plat::ProgramText("自"));
    // The panel takes its own copy from the list, which lives on the stack only for this test.
    panel->SetBeginWords(&list);
    panel->SetUseVertical(true);
    // One above the other: the panel takes the other size, 200 x 105.
    EXPECT_EQ(panel->Width(), 200);
    EXPECT_EQ(panel->Height(), 105);
    EXPECT_EQ(panel->OtherWidth(), 353);
    EXPECT_EQ(panel->OtherHeight(), 45);
    EXPECT_EQ(panel->RangePanel()->BoundsRect(), ui::Bounds(2, 15, 195, 87));
    // The begin label shows the second entry of BeginWords, as in the horizontal layout with the
    // default words.
    EXPECT_EQ(panel->BeginLabel()->Caption(), plat::ProgramText("自"));  // word 1
    // A = (87 - 24 - 24) / 3 = 13; the end row at 13 + 13 + 24.
    struct Case {
        bool buttons;
        Place beginLabel, beginEdit, beginButton, finalLabel, finalEdit, finalButton;
    };
    // Labels stay at left 2 and edits start at 16; with buttons at 171, each edit is 154 wide;
    // without them it gets the 25 pixels of button and gap, 179.
    const Case cases[] = {
        {true, {2, 13, 12}, {16, 13, 154}, {171, 13, 23}, {2, 50, 12}, {16, 50, 154}, {171, 50, 23}},
        {false, {2, 13, 12}, {16, 13, 179}, {-1, -1, -1}, {2, 50, 12}, {16, 50, 179}, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        panel->SetCanOpenWin(c.buttons);
        ExpectAt(panel->BeginLabel(), c.beginLabel, "begin label");
        ExpectAt(panel->BeginEdit(), c.beginEdit, "begin edit");
        ExpectAt(panel->FinalLabel(), c.finalLabel, "final label");
        ExpectAt(panel->FinalEdit(), c.finalEdit, "final edit");
        if (c.buttons) {
            ExpectAt(panel->BeginButton(), c.beginButton, "begin button");
            ExpectAt(panel->FinalButton(), c.finalButton, "final button");
        }
    }
    // Back to one line: the sizes are exchanged again.
    panel->SetUseVertical(false);
    EXPECT_EQ(panel->Width(), 353);
    EXPECT_EQ(panel->Height(), 45);
}

TEST_F(SelectPnl, StyleChangesExchangeTheSizes) {
    panel->OnStyleChanging = TStyleChangingEvent::Of<&TPanelWindow::StyleChanging>(window);
    panel->OnStyleChange = TStyleChangeEvent::Of<&TPanelWindow::StyleChange>(window);
    // Leaving sp_Range exchanges the current size with the other size, so the range size is kept
    // for the way back.
    panel->SetStyle(sp_Discrete);
    EXPECT_EQ(panel->Width(), 200);
    EXPECT_EQ(panel->Height(), 105);
    EXPECT_EQ(panel->OtherWidth(), 353);
    EXPECT_EQ(panel->OtherHeight(), 45);
    EXPECT_FALSE(panel->IsRangeMode());
    EXPECT_TRUE(panel->ListPanel()->Visible());
    EXPECT_FALSE(panel->RangePanel()->Visible());
    // The list arrangement: list view, then the three buttons in a column at its right.
    EXPECT_EQ(panel->ListPanel()->BoundsRect(), ui::Bounds(2, 15, 195, 87));
    // The list view takes the width less 23 + 3 for the button column; the buttons stand at 171 =
    // 169 + 2, each 23 square, at tops 0, 23 and 46.
    EXPECT_EQ(panel->ListView()->BoundsRect(), ui::Bounds(0, 0, 169, 87));
    EXPECT_EQ(panel->ListButton()->BoundsRect(), ui::Bounds(171, 0, 23, 23));
    EXPECT_EQ(panel->DeleteButton()->BoundsRect(), ui::Bounds(171, 23, 23, 23));
    EXPECT_EQ(panel->ClearButton()->BoundsRect(), ui::Bounds(171, 46, 23, 23));
    // Between two styles other than sp_Range the size stays.
    panel->SetStyle(sp_UserChoice);
    EXPECT_EQ(panel->Width(), 200);
    panel->SetStyle(sp_Range);
    EXPECT_EQ(panel->Width(), 353);
    // The styles log as numbers: sp_Range 0, sp_Discrete 1, sp_UserChoice 2. Each step fires
    // changing, then change.
    EXPECT_EQ(window->log, (Texts{"changing 0>1", "change 0>1", "changing 1>2", "change 1>2", "changing 2>0",
                                  "change 2>0"}));
    // A refused change leaves everything; a handler may choose another style.
    window->log.clear();
    window->refuse = true;
    panel->SetStyle(sp_Discrete);
    EXPECT_EQ(panel->Style(), sp_Range);
    window->refuse = false;
    window->redirect = true;
    panel->SetStyle(sp_Discrete);
    EXPECT_EQ(panel->Style(), sp_UserChoice);
    // The refused change logs only "changing". The redirected one logs the proposed 0>1 but
    // reports 0>2, the style actually applied.
    EXPECT_EQ(window->log, (Texts{"changing 0>1", "changing 0>1", "change 0>2"}));
}

TEST_F(SelectPnl, UserChoiceLayoutAndTheChoiceBox) {
    panel->OnTypeClick = ui::TNotifyEvent::Of<&TPanelWindow::TypeClick>(window);
    panel->SetStyle(sp_UserChoice);
    TQuillCheckBox* box = panel->ChoiceCheckBox();
    EXPECT_TRUE(box->Visible());
    // The box is 4 * 12 + 24 = 72 wide, four 12-pixel characters plus 24, and 12 + 2 high, at left
    // 16 and top 13.
    EXPECT_EQ(box->BoundsRect(), ui::Bounds(16, 13, 4 * 12 + 24, 12 + 2));
    // The box caption is the same text as the HintWord default checked in Defaults.
    EXPECT_EQ(box->Caption(), "区间选择"_pt);
    // Below the box: top 12 + 13 + 2, the full width less 4.
    EXPECT_EQ(panel->RangePanel()->BoundsRect(), ui::Bounds(2, 27, 196, 105 - 27 - 2));
    EXPECT_EQ(panel->BeginLabel()->Caption(), "起"_pt);
    EXPECT_TRUE(panel->IsRangeMode());

    // A click clears UserChoice and swaps the range panel for the list panel at the same place,
    // 105 - 27 - 2 = 76 high.
    box->Click();  // the user switches to the list
    EXPECT_FALSE(panel->UserChoice());
    EXPECT_FALSE(panel->IsRangeMode());
    EXPECT_TRUE(panel->ListPanel()->Visible());
    EXPECT_FALSE(panel->RangePanel()->Visible());
    EXPECT_EQ(panel->ListPanel()->BoundsRect(), ui::Bounds(2, 27, 196, 76));
    panel->SetUserChoice(true);
    EXPECT_TRUE(box->Checked());
    EXPECT_TRUE(panel->RangePanel()->Visible());
    // OnTypeClick fired for the click and again for SetUserChoice(true), so it fires whenever the
    // choice changes, not only on user clicks.
    EXPECT_EQ(window->log, (Texts{"type", "type"}));

    // In another style UserChoice changes nothing.
    panel->SetStyle(sp_Discrete);
    panel->SetUserChoice(false);
    EXPECT_TRUE(panel->UserChoice());
}

TEST_F(SelectPnl, AddItemMakesColumnsAndSizesThem) {
    panel->SetStyle(sp_Discrete);
    TQuillListView* list = panel->ListView();
    // A row with no texts is refused and adds no column.
    EXPECT_FALSE(list->AddItem({}));
    EXPECT_TRUE(list->AddItem({"A", "x", "y"}));
    ASSERT_EQ(panel->Columns()->Count(), 3);
    EXPECT_EQ(panel->ColumnCaptions()->Strings(2), "Data3");
    EXPECT_TRUE(list->AddItem({"Bbbbbbbb"}));
    ASSERT_EQ(panel->Items()->Count(), 2);
    // The shorter row is padded to the two sub-items of the three columns.
    EXPECT_EQ(panel->Items()->Item(1)->SubItems()->Count(), 2);  // empty sub-items
    // "W" is 6 wide; the longest text of each column, its caption "DataN" included.
    EXPECT_EQ(panel->Columns()->Items(0)->Width(), 6 * 8);
    EXPECT_EQ(panel->Columns()->Items(1)->Width(), 6 * 5);
    list->SetColumnsAutoSize(false);
    // With auto size off, a longer caption no longer widens column 0.
    list->AddItem({"a much longer caption"});
    EXPECT_EQ(panel->Columns()->Items(0)->Width(), 6 * 8);
}

TEST_F(SelectPnl, DuplicatesAndSorting) {
    panel->SetStyle(sp_Discrete);
    TQuillListView* list = panel->ListView();
    for (const char* c : {"b", "ABC", "a"})
        list->AddItem({c});
    EXPECT_EQ(Captions(panel), (Texts{"b", "ABC", "a"}));
    // Setting the check turns SortListBox on, sorts without regard to case and removes twins in
    // one step.
    panel->SetCheckDuplicate(cd_CaseInsensitive);  // sorts, and removes at once
    EXPECT_TRUE(panel->SortListBox());
    EXPECT_EQ(Captions(panel), (Texts{"a", "ABC", "b"}));
    list->AddItem({"abc"});
    list->AddItem({"B", "second"});
    list->AddItem({"0"});
    // "abc" and "B" were dropped as twins of "ABC" and "b", and "0" (0x30) sorts before every
    // letter.
    EXPECT_EQ(Captions(panel), (Texts{"0", "a", "ABC", "b"}));
    // Column clicks: the same column twice turns the order round.
    panel->ListView()->SortByColumn(0);
    EXPECT_EQ(Captions(panel), (Texts{"b", "ABC", "a", "0"}));
    panel->ListView()->SortByColumn(0);
    EXPECT_EQ(Captions(panel), (Texts{"0", "a", "ABC", "b"}));
}

// A new row that sorts right before its twin takes the twin's place; read in between or not,
// the items show the rows in the rows' order.
TEST_F(SelectPnl, ItemsFollowTheRowsWhenTwinsArePushedOut) {
    panel->SetStyle(sp_Discrete);
    panel->SetCheckDuplicate(cd_CaseInsensitive);
    TQuillListView* list = panel->ListView();
    // True when the items match the rows one for one, caption and each sub-item by index.
    const auto itemsShowRows = [&] {
        const TSelectRows& rows = list->Rows();
        if (panel->Items()->Count() != rows.Count()) return false;
        for (int i = 0; i < rows.Count(); ++i) {
            const ui::TListItem* item = panel->Items()->Item(i);
            if (item->Caption() != rows.At(i).Caption) return false;
            for (int s = 0; s < item->SubItems()->Count(); ++s)
                if (item->SubItems()->Strings(s) != rows.At(i).SubItems[static_cast<size_t>(s)]) return false;
        }
        return true;
    };
    list->AddItem({"abc", "z"});
    list->AddItem({"b", "y"});
    ASSERT_EQ(Captions(panel), (Texts{"abc", "b"}));  // read: the items are in order now
    // With equal captions, column 1 decides: "a" sorts before "z". The new row lands in front of
    // "abc", which then goes, and the new row's sub-item "a" is kept.
    list->AddItem({"ABC", "a"});
    EXPECT_EQ(Captions(panel), (Texts{"ABC", "b"}));
    EXPECT_EQ(panel->Items()->Item(0)->SubItems()->Strings(0), "a");

    std::mt19937 random(3);
    for (int n = 0; n < 400; ++n) {
        std::string caption(1 + random() % 2, "aAbBcC"[random() % 6]);
        list->AddItem({caption, std::string(1, "xyz"[random() % 3]), std::to_string(n)});
        // Reads the items only after some of the adds, so unread runs of adds are checked as well
        // as single ones.
        if (random() % 4 == 0) {
            ASSERT_TRUE(itemsShowRows()) << "after row " << n;
        }
    }
    EXPECT_TRUE(itemsShowRows());
}

TEST_F(SelectPnl, SavedValueTextOfEveryStyle) {
    const std::string sep(1, kSavedPartSep);
    panel->BeginEdit()->SetText("1001");
    panel->FinalEdit()->SetText("2999");
    EXPECT_EQ(panel->GetSaveValue(), "sp_Range" + sep + "1001" + sep + "2999");

    panel->SetStyle(sp_Discrete);
    panel->ListView()->AddItem({"A", "x"});
    panel->ListView()->AddItem({"B"});
    const std::string discrete = panel->GetSaveValue();
    // A list saves each row's caption, then \x01 before each sub-item, then \x04 to end the row.
    // Row B has one padded empty sub-item, hence "B\x01\x04".
    EXPECT_EQ(discrete, "sp_Discrete" + sep + "A\x01x\x04" + "B\x01\x04");

    panel->SetStyle(sp_UserChoice);
    // User choice saves "True" or "False" for the box, then the range ends or the list
    // accordingly. The list filled in sp_Discrete is still there after the style change.
    EXPECT_EQ(panel->GetSaveValue(), "sp_UserChoice" + sep + "True" + sep + "1001" + sep + "2999");
    panel->SetUserChoice(false);
    EXPECT_EQ(panel->GetSaveValue(), "sp_UserChoice" + sep + "False" + sep + "A\x01x\x04" + "B\x01\x04");

    // Read back into an empty panel of the designed style.
    auto* empty = new TSelectPanel(window);
    empty->SetStyle(sp_Discrete);
    // Reading the list rebuilds the columns from the data, two here from "A\x01x".
    empty->SetSaveValue(discrete);
    EXPECT_EQ(Captions(empty), (Texts{"A", "B"}));
    EXPECT_EQ(empty->Columns()->Count(), 2);
    EXPECT_EQ(empty->Items()->Item(0)->SubItems()->Strings(0), "x");
    EXPECT_EQ(empty->Style(), sp_Discrete);

    // A user-choice text with a list unchecks the box, shows the list and loads it.
    auto* choice = new TSelectPanel(window);
    choice->SetStyle(sp_UserChoice);
    choice->SetSaveValue("sp_UserChoice" + sep + "False" + sep + "C\x04");
    EXPECT_FALSE(choice->ChoiceCheckBox()->Checked());
    EXPECT_TRUE(choice->ListPanel()->Visible());
    EXPECT_EQ(Captions(choice), Texts{"C"});

    // A range text with only the begin part empties the end.
    panel->SetSaveValue("sp_Range" + sep + "7");
    EXPECT_EQ(panel->BeginEdit()->Text(), "7");
    EXPECT_EQ(panel->FinalEdit()->Text(), "");
    EXPECT_EQ(panel->Style(), sp_UserChoice);  // the style is the designed one
}

TEST_F(SelectPnl, LeavingThePanelPutsTheRangeInOrder) {
    auto* other = new ui::TEdit(window);
    other->SetParent(window);
    other->SetTop(200);
    panel->SetValueType(vt_Number);
    panel->OnExit = ui::TNotifyEvent::Of<&TPanelWindow::Exit>(window);
    // Shown so that SetFocus can move the focus and the exit check can run.
    window->Show();
    panel->BeginEdit()->SetFocus();
    panel->BeginEdit()->SetText(" 10 ");
    panel->FinalEdit()->SetText("9");
    // Moving between the panel's own edits is not leaving the panel, so no check runs and OnExit
    // does not fire.
    panel->FinalEdit()->SetFocus();  // inside the panel: no check
    EXPECT_EQ(panel->BeginEdit()->Text(), " 10 ");
    EXPECT_TRUE(window->log.empty());
    // Leaving the panel runs the check: as numbers 10 > 9, so the ends are exchanged and the begin
    // end loses its blanks. OnExit fires once, after the check.
    other->SetFocus();
    EXPECT_EQ(panel->BeginEdit()->Text(), "9");
    EXPECT_EQ(panel->FinalEdit()->Text(), "10");
    EXPECT_EQ(window->log, Texts{"exit"});
}

// The trial-balance window's year-month panel: an end left empty holds the blank mask text and the
// range stays as typed when the focus leaves.
TEST_F(SelectPnl, AnEndLeftEmptyUnderTheYearMonthMaskIsNotExchanged) {
    auto* other = new ui::TEdit(window);
    other->SetParent(window);
    other->SetTop(200);
    panel->SetEditMask("9999/99;1; ");
    window->Show();
    panel->BeginEdit()->SetFocus();
    // The digits fill the mask's places and the literal '/' is kept, giving "2024/05".
    ui::TypeText("202405");
    EXPECT_EQ(panel->BeginEdit()->Text(), "2024/05");
    other->SetFocus();
    EXPECT_EQ(panel->BeginEdit()->Text(), "2024/05");
    // The final end was never typed into and still holds the blank mask text. As bytes it would
    // sort before "2024/05", yet it is not exchanged.
    EXPECT_EQ(panel->FinalEdit()->Text(), panel->BlankText());
}

TEST_F(SelectPnl, LookupButtonsAskTheWindow) {
    panel->OnOpenWinClick = TOpenWinClickEvent::Of<&TPanelWindow::OpenWin>(window);
    window->Show();
    // The button focuses its edit and sends the window a lookup request carrying that edit, before
    // OnOpenWinClick runs.
    panel->FinalButton()->Click();
    EXPECT_TRUE(panel->FinalEdit()->Focused());
    panel->SetStyle(sp_Discrete);
    // In a list style the list button asks on behalf of the list view.
    panel->ListButton()->Click();
    EXPECT_TRUE(panel->ListView()->Focused());
    EXPECT_EQ(window->requests, (std::vector<ui::TObject*>{panel->FinalEdit(), panel->ListView()}));
    // The event comes after the window answered the request.
    EXPECT_EQ(window->log, (Texts{"open 1 final", "open 2 list"}));
}

TEST_F(SelectPnl, DeleteAndClearButtons) {
    panel->SetStyle(sp_Discrete);
    panel->OnDeleteClick = TDeleteClickEvent::Of<&TPanelWindow::DeleteClick>(window);
    panel->OnClearClick = ui::TNotifyEvent::Of<&TPanelWindow::ClearClick>(window);
    for (const char* c : {"a", "b", "c"})
        panel->ListView()->AddItem({c});
    // Items 0 and 2 are selected.
    panel->Items()->Item(0)->SetSelected(true);
    panel->Items()->Item(2)->SetSelected(true);
    window->allowDelete = false;
    // The handler refuses, so nothing is deleted.
    panel->DeleteButton()->Click();
    EXPECT_EQ(Captions(panel).size(), 3u);
    window->allowDelete = true;
    // Accepted: both selected items go, and the rows behind the list shrink with them to one.
    panel->DeleteButton()->Click();
    EXPECT_EQ(Captions(panel), Texts{"b"});
    EXPECT_EQ(panel->ListView()->Rows().Count(), 1);
    // Shown so that Clear can give the list view the focus.
    window->Show();
    panel->ClearButton()->Click();
    EXPECT_EQ(panel->Items()->Count(), 0);
    EXPECT_TRUE(panel->ListView()->Focused());
    EXPECT_EQ(window->log, (Texts{"delete", "delete", "clear"}));
}

TEST_F(SelectPnl, EnablingReachesEveryChild) {
    // Disabling reaches children of both panels, including the list view and clear button that are
    // hidden in the range style.
    panel->SetEnabled(false);
    EXPECT_FALSE(panel->Enabled());
    EXPECT_FALSE(panel->RangePanel()->Enabled());
    EXPECT_FALSE(panel->BeginEdit()->Enabled());
    EXPECT_FALSE(panel->ClearButton()->Enabled());
    panel->SetEnabled(true);
    EXPECT_TRUE(panel->ListView()->Enabled());
}

TEST_F(SelectPnl, GlyphAndMask) {
    panel->SetGlyphIndex(84);
    EXPECT_EQ(panel->GlyphIndex(), 84);
    // The panel's glyph index is passed to all three lookup buttons.
    for (TF2Button* b : {panel->BeginButton(), panel->FinalButton(), panel->ListButton()})
        EXPECT_EQ(b->GlyphIndex(), 84);
    panel->BeginEdit()->SetText("2024");
    // The mask is passed to both edits; with ";1;" the blank text keeps the '/' literal, so it is
    // neither empty nor free of '/'.
    panel->SetEditMask("9999/99;1;_");
    EXPECT_EQ(panel->EditMask(), "9999/99;1;_");
    EXPECT_EQ(panel->FinalEdit()->EditMask(), "9999/99;1;_");
    EXPECT_NE(panel->BlankText(), "");
    EXPECT_NE(panel->BlankText().find('/'), std::string::npos);
}

TEST_F(SelectPnl, RegisteredByName) {
    // Each class must be found by name.
    for (const char* name : {"TSelectPanel", "TQuillCheckBox", "TQuillMaskEdit", "TQuillListView"})
        EXPECT_NE(ui::GetClass(name), nullptr) << name;
    // Each name must be a published property or event of the panel.
    for (const char* prop : {"Style",
                             "UserChoice",
                             "ValueType",
                             "DateType",
                             "DateSign",
                             "AutoChangeDateSite",
                             "UseDiscard",
                             "Discard",
                             "EditMask",
                             "BeginWords",
                             "FinalWords",
                             "HintWord",
                             "ChildHints",
                             "CanOpenWin",
                             "GlyphIndex",
                             "UseVertical",
                             "OtherWidth",
                             "OtherHeight",
                             "CheckDuplicate",
                             "SortListBox",
                             "Items",
                             "Columns",
                             "ColumnCaptions",
                             "ColumnsAutoSize",
                             "ShowColumnHeader",
                             "HideSelection",
                             "OnTypeClick",
                             "OnClearClick",
                             "OnDeleteClick",
                             "OnOpenWinClick",
                             "OnStyleChanging",
                             "OnStyleChange",
                             "OnExit",
                             "OnItemSelect",
                             "OnItemChange",
                             "OnItemChanging",
                             "OnKeyDown",
                             "OnKeyUp",
                             "OnKeyPress"})
        EXPECT_TRUE(ui::IsPublishedProp(panel, prop)) << prop;
    // Setting the property from its enum name's text goes through the same setter as SetStyle.
    ui::SetPropText(panel, "Style", "sp_Discrete");
    EXPECT_EQ(panel->Style(), sp_Discrete);
}

}  // namespace
}  // namespace controlstest
