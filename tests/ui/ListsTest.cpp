// Combo boxes and list boxes chosen from as the user chooses, and their owner-drawn items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/Forms.h"
#include "ui/StdCtrls.h"

namespace {

using namespace ui;

// Records OnChange and OnClick calls as text, and each owner-drawn item's index and draw state.
// MeasureItem gives item i a height of 10 + i pixels.
class TListLog : public TObject {
  public:
    std::vector<std::string> events;
    std::vector<std::pair<int, TOwnerDrawState>> drawn;
    // Logs the sender's text at the moment of the change, so the log shows which item was chosen.
    void Changed(TObject* sender) { events.push_back("change " + static_cast<TControl*>(sender)->Text()); }
    void Clicked(TObject*) { events.push_back("click"); }
    void DrawItem(TWinControl*, int index, const TRect&, TOwnerDrawState state) {
        drawn.push_back({index, state});
    }
    void MeasureItem(TWinControl*, int index, int& height) { height = 10 + index; }
};

class Lists : public ::testing::Test {
  protected:
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 400, 300);
        // SetUp never shows the form; tests that send keys show it and focus the combo themselves.
        combo = new TComboBox(form);
        combo->SetParent(form);
        combo->SetName("cbo");
        for (const char* s : {"Apple", "Banana", "Cherry", "Blueberry"})
            combo->Items()->Add(s);
        combo->OnChange = TNotifyEvent::Of<&TListLog::Changed>(&log);
        combo->OnClick = TNotifyEvent::Of<&TListLog::Clicked>(&log);
    }
    void TearDown() override { form->Free(); }

    TForm* form = nullptr;
    TComboBox* combo = nullptr;
    TListLog log;
};

TEST_F(Lists, ComboItemIndexByCodeShowsTheItemWithoutEvents) {
    for (TComboBoxStyle style : {csDropDown, csDropDownList, csOwnerDrawFixed}) {
        combo->SetStyle(style);
        combo->SetItemIndex(2);
        EXPECT_EQ(combo->Text(), "Cherry");
        combo->SetItemIndex(99);  // out of range: nothing chosen
        EXPECT_EQ(combo->ItemIndex(), -1);
        EXPECT_EQ(combo->Text(), "");
    }
    // Changes made from code fired neither OnClick nor OnChange in any of the three styles.
    EXPECT_TRUE(log.events.empty());
    // ItemIndex is public only, as on the platform.
    EXPECT_FALSE(IsPublishedProp(combo, "ItemIndex"));
    EXPECT_TRUE(IsPublishedProp(combo, "Text"));
}

TEST_F(Lists, ComboKeepsItsItemIndexWhenItemTextsChange) {
    combo->SetStyle(csDropDownList);
    combo->SetItemIndex(1);
    // A language file or a code-page conversion rewrites every item.
    for (int i = 0; i < combo->Items()->Count(); ++i)
        combo->Items()->SetStrings(i, "[" + combo->Items()->Get(i) + "]");
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Text(), "[Banana]");
    // Inserting before the current item moves it; deleting it leaves nothing chosen.
    combo->Items()->Insert(0, "First");
    // Inserting before index 1 shifts the chosen Banana to 2.
    EXPECT_EQ(combo->ItemIndex(), 2);
    combo->Items()->Delete(2);
    // Deleting the chosen item leaves nothing chosen rather than picking a neighbour.
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "");
    combo->SetItemIndex(0);
    combo->Items()->Clear();
    EXPECT_EQ(combo->ItemIndex(), -1);
    // None of these list edits fired an event.
    EXPECT_TRUE(log.events.empty());
}

TEST_F(Lists, SortedComboFollowsItsItemWhenTheTextMovesIt) {
    combo->SetSorted(true);
    // SetSorted reorders the existing items, moving Blueberry before Cherry.
    EXPECT_EQ(combo->Items()->CommaText(), "Apple,Banana,Blueberry,Cherry");
    combo->SetItemIndex(0);
    combo->Items()->SetStrings(0, "Zucchini");
    // Renaming Apple to Zucchini moves it to the end, and ItemIndex follows it from 0 to 3.
    EXPECT_EQ(combo->Items()->Get(3), "Zucchini");
    EXPECT_EQ(combo->ItemIndex(), 3);
    // A sorted list refuses insertion at a given position.
    EXPECT_THROW(combo->Items()->Insert(0, "x"), plat::EStringListError);
}

TEST_F(Lists, UserChoicesFireClickAndChange) {
    combo->SetStyle(csDropDownList);
    form->Show();
    combo->SetFocus();
    PressKey(VK_DOWN);  // from nothing to the first item
    PressKey(VK_DOWN);
    TypeText("b");  // the next item starting with B after Banana
    PressKey(VK_UP);
    // Each user move gives a click, then a change. Unsorted, Blueberry is index 3, so Up from it
    // gives Cherry.
    EXPECT_EQ(log.events, (std::vector<std::string>{"click", "change Apple", "click", "change Banana",
                                                    "click", "change Blueberry", "click", "change Cherry"}));
    log.events.clear();
    ChooseItem(*form, "cbo", "apple");  // without regard to case when nothing matches exactly
    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_EQ(log.events, (std::vector<std::string>{"click", "change Apple"}));
    // An unknown item throws EListError; a disabled combo throws EInvalidOperation.
    EXPECT_THROW(ChooseItem(*form, "cbo", "Durian"), plat::EListError);
    combo->SetEnabled(false);
    EXPECT_THROW(ChooseItem(*form, "cbo", "Apple"), plat::EInvalidOperation);
}

TEST_F(Lists, TypingInADropDownEditsTheTextAndFindsTheItem) {
    combo->SetStyle(csDropDown);
    combo->SetMaxLength(6);
    form->Show();
    combo->SetFocus();
    combo->SetText("");
    TypeText("Cherry pie");
    EXPECT_EQ(combo->Text(), "Cherry");  // six bytes at most
    // Text that equals an item exactly chooses it.
    EXPECT_EQ(combo->ItemIndex(), 2);
    PressKey(VK_BACK);
    EXPECT_EQ(combo->Text(), "Cherr");
    // Backspace leaves Cherr, which matches no item, so ItemIndex drops to -1 and OnChange fires.
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(log.events.back(), "change Cherr");
    // A list-only box cannot take a text that is no item.
    combo->SetStyle(csDropDownList);
    combo->SetText("Banana");
    EXPECT_EQ(combo->ItemIndex(), 1);
    // A list-only box clears both text and index for a text that is no item.
    combo->SetText("Durian");
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "");
}

TEST_F(Lists, OwnerDrawnComboAsksForItemsAndTheirHeights) {
    combo->SetStyle(csOwnerDrawVariable);
    combo->OnDrawItem = TDrawItemEvent::Of<&TListLog::DrawItem>(&log);
    combo->OnMeasureItem = TMeasureItemEvent::Of<&TListLog::MeasureItem>(&log);
    combo->SetItemIndex(1);
    // MeasureItem(3) asks the handler, which gives 10 + 3.
    EXPECT_EQ(combo->MeasureItem(3), 13);
    TRecordingCanvas canvas;
    combo->PaintTo(&canvas, 0, 0);
    ASSERT_EQ(log.drawn.size(), 1u);  // the edit part shows the chosen item
    EXPECT_EQ(log.drawn[0].first, 1);
    EXPECT_TRUE(log.drawn[0].second.Contains(odComboBoxEdit));
    log.drawn.clear();
    combo->SetDroppedDown(true);
    combo->PaintTo(&canvas, 0, 0);
    ASSERT_EQ(log.drawn.size(), 5u);  // the edit part, then the four items of the list
    // drawn[2] is item 1, the chosen one, after the edit part at drawn[0] and item 0 at drawn[1].
    EXPECT_TRUE(log.drawn[2].second.Contains(odSelected));
    EXPECT_FALSE(log.drawn[3].second.Contains(odSelected));
}

// ---- list boxes ----

class ListBoxes : public ::testing::Test {
  protected:
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 400, 300);
        list = new TListBox(form);
        list->SetName("lst");
        list->SetParent(form);
        // At 100 by 80 not all 8 items fit, so the list can scroll.
        list->SetBounds(0, 0, 100, 80);
        for (const char* s : {"one", "two", "three", "four", "five", "six", "seven", "eight"})
            list->Items()->Add(s);
        list->OnClick = TNotifyEvent::Of<&TListLog::Clicked>(&log);
        form->Show();
    }
    void TearDown() override { form->Free(); }
    // A click on the item's row, as the mouse gives it.
    void ClickItem(int index, TShiftState shift = {}) {
        const TRect r = list->ItemRect(index);
        // As in mouse messages, y goes in the high 16 bits and x in the low: x is 5, y one pixel
        // below the item's top.
        const LPARAM at = static_cast<LPARAM>(static_cast<std::uint32_t>(r.Top + 1) << 16 | 5);
        // The shift state travels in wParam as its bits, so Ctrl and Shift clicks reach the list
        // as they would from the mouse.
        list->Perform(WM_LBUTTONDOWN, shift.Bits(), at);
        list->Perform(WM_LBUTTONUP, shift.Bits(), at);
    }

    TForm* form = nullptr;
    TListBox* list = nullptr;
    TListLog log;
};

TEST_F(ListBoxes, ClicksAndKeysChooseAnItem) {
    ClickItem(2);
    // The click focuses the list, so the later keys sent without a target go to it.
    EXPECT_TRUE(list->Focused());
    EXPECT_EQ(list->ItemIndex(), 2);
    PressKey(VK_DOWN);
    EXPECT_EQ(list->ItemIndex(), 3);
    PressKey(VK_END);
    EXPECT_EQ(list->ItemIndex(), 7);
    EXPECT_GT(list->TopIndex(), 0);  // scrolled to show it
    TypeText("t");
    // From eight at index 7, t wraps past the end to two at index 1.
    EXPECT_EQ(list->ItemIndex(), 1);
    // One click event for each user choice: the click, Down, End and t.
    EXPECT_EQ(log.events.size(), 4u);
    EXPECT_EQ(list->SelCount(), -1);  // single selection
    EXPECT_TRUE(list->Selected(1));
    list->SetItemIndex(0);
    EXPECT_EQ(log.events.size(), 4u);  // code fires nothing
    ChooseItem(*form, "lst", "six");
    EXPECT_EQ(list->ItemIndex(), 5);
}

TEST_F(ListBoxes, MultiSelectWithControlAndShift) {
    list->SetMultiSelect(true);
    ClickItem(1);
    ClickItem(3, {ssCtrl});
    EXPECT_EQ(list->SelCount(), 2);
    // Shift replaces the selection with items 3 to 5, so item 1 is dropped.
    ClickItem(5, {ssShift});  // the range from the last plain or Ctrl click
    EXPECT_EQ(list->SelCount(), 3);
    EXPECT_TRUE(list->Selected(4));
    EXPECT_FALSE(list->Selected(1));
    ClickItem(0);
    EXPECT_EQ(list->SelCount(), 1);
    // SetSelected adds to the selection made by the clicks.
    list->SetSelected(7, true);
    EXPECT_EQ(list->SelCount(), 2);
    // Index 8 is one past the last of 8 items.
    EXPECT_THROW(list->Selected(8), plat::EListError);
    // Selections follow their items when the list changes.
    list->Items()->Delete(0);
    // Deleting item 0 removes its selection and shifts item 7 to 6.
    EXPECT_EQ(list->SelCount(), 1);
    EXPECT_TRUE(list->Selected(6));
}

TEST_F(ListBoxes, ItemTextChangesKeepTheSelection) {
    list->SetItemIndex(4);
    list->Items()->SetStrings(4, "FIVE");
    EXPECT_EQ(list->ItemIndex(), 4);
    list->Items()->Insert(0, "zero");
    EXPECT_EQ(list->ItemIndex(), 5);
    // Clear on the list box itself empties the items and the choice.
    list->Clear();
    EXPECT_EQ(list->ItemIndex(), -1);
}

TEST_F(ListBoxes, OwnerDrawnItemsArePaintedWithTheirState) {
    list->SetStyle(lbOwnerDrawVariable);
    list->OnDrawItem = TDrawItemEvent::Of<&TListLog::DrawItem>(&log);
    list->OnMeasureItem = TMeasureItemEvent::Of<&TListLog::MeasureItem>(&log);
    list->SetFocus();
    list->SetItemIndex(2);
    // With heights of 10 + i and a 2-pixel border, item 2 starts at 2 + 10 + 11 = 23 and is 12
    // high; 98 is the width of 100 less the right border.
    EXPECT_EQ(list->ItemRect(2), Rect(2, 2 + 10 + 11, 98, 2 + 10 + 11 + 12));
    TRecordingCanvas canvas;
    list->PaintTo(&canvas, 0, 0);
    // Rows of 10, 11, 12, ... pixels from the top border: items 0 to 6, the last one partly.
    ASSERT_EQ(log.drawn.size(), 7u);
    EXPECT_TRUE(log.drawn[2].second.Contains(odSelected));
    // The list has the focus, so the chosen item is drawn both selected and focused.
    EXPECT_TRUE(log.drawn[2].second.Contains(odFocused));
    EXPECT_FALSE(log.drawn[1].second.Contains(odSelected));

    // Standard items paint their texts.
    list->SetStyle(lbStandard);
    canvas.Clear();
    list->PaintTo(&canvas, 0, 0);
    ASSERT_FALSE(canvas.Texts().empty());
    EXPECT_EQ(canvas.Texts()[0].Text, "one");
    // Texts()[2] is three, the chosen item, drawn in the highlight text colour.
    EXPECT_EQ(canvas.Texts()[2].Color, clHighlightText);
}

}  // namespace
