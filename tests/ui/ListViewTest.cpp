/*
 * Tests the report-style list view: in-place caption editing and its veto events, sorting by text
 * or through OnCompare, and single and multiple selection. It also covers column clicks, deletion
 * events, hit testing in each view style, painting, and access to properties by name. Each test
 * gets a 400 by 300 form holding a 300 by 200 list view named "lv" with the columns Name and Date.
 * The fixture's Add appends an item with an optional first sub-item, and Captions reads the item
 * order back. TListEvents logs the events it handles and can refuse an edit, reject an edited
 * text, refuse state changes or count comparisons.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/SysUtils.h"
#include "ui/Forms.h"
#include "ui/ListView.h"
#include "ui/UIDriver.h"

namespace {

using namespace ui;

// Handlers of list-view events that note what happened.
class TListEvents : public TObject {
  public:
    std::vector<std::string> log;
    std::string refuseEdit;    // OnEditing refuses this caption
    std::string rejectedText;  // OnEdited changes this text back to the old caption
    bool refuseStateChange = false;
    // Counts OnCompare calls so a test can bound the work of keeping the list sorted.
    int compares = 0;

    void Editing(TObject*, TListItem* item, bool& allow) {
        log.push_back("editing " + item->Caption());
        if (item->Caption() == refuseEdit) allow = false;
    }
    void Edited(TObject*, TListItem* item, std::string& s) {
        log.push_back("edited " + item->Caption() + " -> " + s);
        // Giving s the old caption back leaves the item unchanged, as the first edit in the first
        // test shows.
        if (s == rejectedText) s = item->Caption();
    }
    void SelectItem(TObject*, TListItem* item, bool selected) {
        log.push_back((selected ? "select " : "deselect ") + item->Caption());
    }
    void Changing(TObject*, TListItem* item, TItemChange change, bool& allow) {
        // Only ctState changes are refused, which the selection test uses to keep the selection
        // from moving.
        if (change == ctState && refuseStateChange) allow = false;
        (void)item;
    }
    void ColumnClick(TObject*, TListColumn* column) { log.push_back("column " + column->Caption()); }
    void Deletion(TObject*, TListItem* item) { log.push_back("delete " + item->Caption()); }
    // By the number in the first sub-item, highest first.
    void CompareByNumber(TObject*, TListItem* a, TListItem* b, int, int& result) {
        ++compares;
        const int x = plat::StrToInt(a->SubItems()->Strings(0));
        const int y = plat::StrToInt(b->SubItems()->Strings(0));
        // Reversed sign gives highest first: for a with 5 and b with 12, x < y yields 1, so b
        // comes before a.
        result = x > y ? -1 : x < y ? 1 : 0;
    }
    void CompareCaptions(TObject*, TListItem* a, TListItem* b, int, int& result) {
        ++compares;
        // Plain caption order; the counter above is what the log-linear test checks.
        result = plat::CompareStr(a->Caption(), b->Caption());
    }
};

class ListView : public ::testing::Test {
  protected:
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 400, 300);
        lv = new TListView(form);
        lv->SetName("lv");
        lv->SetParent(form);
        lv->SetBounds(0, 0, 300, 200);
        lv->SetViewStyle(vsReport);
        lv->Columns()->Add()->SetCaption("Name");
        lv->Columns()->Add()->SetCaption("Date");
        form->Show();
    }
    void TearDown() override { form->Free(); }

    TListItem* Add(const std::string& caption, const std::string& sub = "") {
        TListItem* item = lv->Items()->Add();
        item->SetCaption(caption);
        // An empty sub adds no sub-item, so SubItems stays empty.
        if (!sub.empty()) item->SubItems()->Add(sub);
        return item;
    }
    std::vector<std::string> Captions() const {
        std::vector<std::string> out;
        for (int i = 0; i < lv->Items()->Count(); ++i)
            out.push_back(lv->Items()->Item(i)->Caption());
        return out;
    }

    TForm* form = nullptr;
    TListView* lv = nullptr;
    TListEvents ev;
};

TEST_F(ListView, CaptionEditedInPlaceCanBeChangedBackByTheEditedEvent) {
    Add("Alpha");
    Add("Beta");
    lv->OnEditing = TLVEditingEvent::Of<&TListEvents::Editing>(&ev);
    lv->OnEdited = TLVEditedEvent::Of<&TListEvents::Edited>(&ev);
    ev.rejectedText = "Nope";

    // Edited rejects Nope, so Beta keeps its caption, yet the editor still closes and the focus
    // goes back to the list.
    EditListItem(*form, "lv", "Beta", "Nope");
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_FALSE(lv->IsEditing());
    EXPECT_FALSE(lv->Editor()->Visible());
    EXPECT_TRUE(lv->Focused()) << "the focus returns to the list";

    EditListItem(*form, "lv", "Beta", "Gamma");
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Alpha", "Gamma"}));
    // OnEditing runs before each edit, and OnEdited gets the item with its old caption along with
    // the proposed text.
    EXPECT_EQ(ev.log, (std::vector<std::string>{"editing Beta", "edited Beta -> Nope", "editing Beta",
                                                "edited Beta -> Gamma"}));
}

TEST_F(ListView, EditingIsRefusedByOnEditingOrReadOnlyAndEscCancels) {
    Add("Alpha");
    lv->OnEditing = TLVEditingEvent::Of<&TListEvents::Editing>(&ev);
    lv->OnEdited = TLVEditedEvent::Of<&TListEvents::Edited>(&ev);
    ev.refuseEdit = "Alpha";
    // A refusal by OnEditing makes EditListItem throw. The read-only refusal that follows adds no
    // log line, since the log below holds only two editing entries.
    EXPECT_THROW(EditListItem(*form, "lv", "Alpha", "x"), plat::EInvalidOperation);
    ev.refuseEdit.clear();
    lv->SetReadOnly(true);
    EXPECT_THROW(EditListItem(*form, "lv", "Alpha", "x"), plat::EInvalidOperation);
    lv->SetReadOnly(false);

    // EditCaption opens the editor directly, so the test can type and press Esc itself; its result
    // tells whether editing started.
    ASSERT_TRUE(lv->Items()->Item(0)->EditCaption());
    TypeText("changed", lv->Editor());
    PressKey(VK_ESCAPE, {}, lv->Editor());
    EXPECT_EQ(lv->Items()->Item(0)->Caption(), "Alpha");
    EXPECT_FALSE(lv->IsEditing());
    // The second line comes from EditCaption above; Esc adds no edited line.
    EXPECT_EQ(ev.log, (std::vector<std::string>{"editing Alpha", "editing Alpha"}));
}

TEST_F(ListView, LeavingTheEditorAcceptsItsText) {
    Add("Alpha");
    // A second list view on the same form, used only as somewhere to move the focus.
    auto* other = new TListView(form);
    other->SetParent(form);
    other->SetBounds(0, 210, 100, 50);
    ASSERT_TRUE(lv->Items()->Item(0)->EditCaption());
    TypeText("Omega", lv->Editor());
    // Moving the focus away commits the typed text, unlike Esc.
    other->SetFocus();
    EXPECT_EQ(lv->Items()->Item(0)->Caption(), "Omega");
    EXPECT_FALSE(lv->IsEditing());
    EXPECT_TRUE(other->Focused());
}

TEST_F(ListView, CustomSortingThroughTheCompareEvent) {
    lv->OnCompare = TLVCompareEvent::Of<&TListEvents::CompareByNumber>(&ev);
    lv->SetSortType(stText);
    Add("a", "5");
    Add("b", "12");
    Add("c", "7");
    // Order comes from OnCompare, not from the captions: keys 12, 7, 5 give b, c, a.
    EXPECT_EQ(Captions(), (std::vector<std::string>{"b", "c", "a"}));
    // A changed key moves the item; a new item finds its place.
    lv->Items()->Item(2)->SubItems()->SetStrings(0, "20");
    lv->Items()->Item(2)->SetCaption("a2");
    Add("d", "9");
    // a, renamed a2 with key 20, now heads the list; d with 9 lands between b (12) and c (7).
    EXPECT_EQ(Captions(), (std::vector<std::string>{"a2", "b", "d", "c"}));
    // Index reports the item's current position after the moves.
    EXPECT_EQ(lv->Items()->Item(1)->Index(), 1);

    // CustomSort sorts once by the function given.
    lv->SetSortType(stNone);
    lv->CustomSort(
        [](const TListItem* x, const TListItem* y) { return plat::CompareStr(y->Caption(), x->Caption()); });
    EXPECT_EQ(Captions(), (std::vector<std::string>{"d", "c", "b", "a2"}));
    Add("e", "1");
    EXPECT_EQ(Captions().back(), "e") << "unsorted lists keep insertion order";
}

TEST_F(ListView, SortsByTextWithoutRegardToCaseAndInsertsWhereAsked) {
    Add("b");
    // On an unsorted list Insert(0) puts C before b.
    lv->Items()->Insert(0)->SetCaption("C");
    EXPECT_EQ(Captions(), (std::vector<std::string>{"C", "b"}));
    lv->SetSortType(stText);
    Add("a");
    // stText ignores case: a, b, C rather than C, a, b.
    EXPECT_EQ(Captions(), (std::vector<std::string>{"a", "b", "C"}));
    // Searching from index 0 for B finds b at index 1, so the match ignores case.
    EXPECT_EQ(lv->FindCaption(0, "B", false, true, false)->Index(), 1);
    EXPECT_EQ(lv->FindCaption(2, "a", true, false, true)->Caption(), "a") << "wraps to the top";
    // This search from index 1, unlike the one above, does not reach a at index 0.
    EXPECT_EQ(lv->FindCaption(1, "a", true, true, false), nullptr);
}

TEST_F(ListView, AddingToASortedListComparesLogLinearlyOften) {
    // Sorting once per added item would compare about n * n log n times.
    lv->OnCompare = TLVCompareEvent::Of<&TListEvents::CompareCaptions>(&ev);
    lv->SetSortType(stText);
    const int n = 4000;
    for (int i = 0; i < n; ++i)
        Add(plat::IntToStr((i * 7919) % n + 100000));
    EXPECT_EQ(lv->Items()->Item(0)->Caption(), "100000");
    EXPECT_EQ(lv->Items()->Item(n - 1)->Caption(), plat::IntToStr(100000 + n - 1));
    // log2(4000) is about 11.97, truncated to 11, so the bound is 3 * 4000 * 11 = 132000 compares.
    EXPECT_LT(ev.compares, 3 * n * static_cast<int>(std::log2(n)));
    for (int i = 1; i < n; ++i)
        ASSERT_LT(lv->Items()->Item(i - 1)->Caption(), lv->Items()->Item(i)->Caption());
}

TEST_F(ListView, SingleSelectionMovesWithEventsAndCanBeRefused) {
    Add("a");
    Add("b");
    lv->OnSelectItem = TLVSelectItemEvent::Of<&TListEvents::SelectItem>(&ev);
    lv->OnChanging = TLVChangingEvent::Of<&TListEvents::Changing>(&ev);
    // SelectListItem acts as the user does, so OnSelectItem fires; moving to b first deselects a.
    SelectListItem(*form, "lv", "a");
    SelectListItem(*form, "lv", "b");
    EXPECT_EQ(ev.log, (std::vector<std::string>{"select a", "deselect a", "select b"}));
    EXPECT_EQ(lv->Selected()->Caption(), "b");
    EXPECT_EQ(lv->ItemFocused()->Caption(), "b");
    EXPECT_EQ(lv->SelCount(), 1);

    ev.refuseStateChange = true;
    // With ctState changes refused, choosing a leaves b selected.
    SelectListItem(*form, "lv", "a");
    EXPECT_EQ(lv->Selected()->Caption(), "b");
    ev.refuseStateChange = false;

    // Up from the focused b selects a.
    PressKey(VK_UP, {}, lv);
    EXPECT_EQ(lv->Selected()->Caption(), "a");
    // Deleting the selected and focused item leaves no selection and no focused item.
    lv->Items()->Delete(0);
    EXPECT_EQ(lv->SelCount(), 0);
    EXPECT_EQ(lv->Selected(), nullptr);
    EXPECT_EQ(lv->ItemFocused(), nullptr);
}

TEST_F(ListView, MultipleSelectionWithCtrlAndShift) {
    lv->SetMultiSelect(true);
    for (const char* c : {"a", "b", "c", "d"})
        Add(c);
    SelectListItem(*form, "lv", "b");
    // Ctrl adds d without dropping b and makes d the focused item.
    SelectListItem(*form, "lv", "d", {ssCtrl});
    EXPECT_EQ(lv->SelCount(), 2);
    EXPECT_EQ(lv->Selected()->Caption(), "b") << "the first selected in list order";
    SelectListItem(*form, "lv", "a", {ssShift});
    EXPECT_EQ(lv->SelCount(), 4) << "from the focused item d to a";
    SelectListItem(*form, "lv", "c");
    // A plain selection drops the others.
    EXPECT_EQ(lv->SelCount(), 1);
    lv->SetMultiSelect(false);
    // Turning multi-select off keeps c, the only selected item.
    EXPECT_EQ(lv->Selected()->Caption(), "c");
}

TEST_F(ListView, ColumnHeaderClicksAndDeletionEvents) {
    Add("a");
    Add("b");
    lv->OnColumnClick = TLVColumnClickEvent::Of<&TListEvents::ColumnClick>(&ev);
    lv->OnDeletion = TLVDeletedEvent::Of<&TListEvents::Deletion>(&ev);
    // A click 5 pixels past the first column's width lands on the Date header.
    MouseClick(lv, lv->Columns()->Items(0)->Width() + 5, 3);
    lv->Items()->Clear();
    // Clear deletes from the last item to the first, so b is reported before a.
    EXPECT_EQ(ev.log, (std::vector<std::string>{"column Date", "delete b", "delete a"}));
    EXPECT_EQ(lv->Items()->Count(), 0);
}

TEST_F(ListView, HitTestsMatchTheLayoutOfEveryViewStyle) {
    for (int i = 0; i < 30; ++i)
        Add("item" + std::to_string(i));
    for (TViewStyle style : {vsIcon, vsSmallIcon, vsList, vsReport}) {
        lv->SetViewStyle(style);
        for (int i : {0, 1, 7, 29}) {
            TListItem* item = lv->Items()->Item(i);
            // Scrolls the item into view so that its label rectangle is on screen for the hit
            // test.
            item->MakeVisible(false);
            const TRect r = item->DisplayRect(drLabel);
            ASSERT_FALSE(r.Empty()) << style << " " << i;
            // The centre of the label rectangle must map back to the same item in every style.
            EXPECT_EQ(lv->GetItemAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2), item)
                << style << " " << i;
        }
    }
}

TEST_F(ListView, PaintsHeadersCaptionsSubItemsAndTheSelection) {
    lv->Columns()->Items(1)->SetAlignment(taRightJustify);
    Add("Alpha", "20240101");
    // Add returns the item, so Beta can be selected right away.
    Add("Beta", "20240202")->SetSelected(true);
    lv->SetFocus();
    TRecordingCanvas canvas;
    lv->PaintTo(&canvas, 0, 0);
    std::vector<std::string> texts;
    for (const TCanvasOp& op : canvas.Texts())
        texts.push_back(op.Text);
    // Headers first, then each item's caption and sub-item in row order.
    EXPECT_EQ(texts, (std::vector<std::string>{"Name", "Date", "Alpha", "20240101", "Beta", "20240202"}));
    const TRect beta = lv->Items()->Item(1)->DisplayRect(drSelectBounds);
    bool highlighted = false;
    for (const TCanvasOp& op : canvas.Ops())
        if (op.Kind == TCanvasOp::coFillRect && op.Color == clHighlight && op.Rect == beta)
            highlighted = true;
    EXPECT_TRUE(highlighted);
    // The right-aligned sub-item ends at the column's right edge (less its margin).
    const TCanvasOp date = canvas.Texts()[5];
    EXPECT_EQ(date.Rect.Left + TextWidthOf(*lv->Font(), "20240202"),
              lv->Columns()->Items(0)->Width() + lv->Columns()->Items(1)->Width() - 4);
}

TEST_F(ListView, ColumnsAndItemsAreReachableByIndexAndProperty) {
    Add("Alpha", "x");
    // Columns is reached by property name and read through TIndexedList; Element gives entries by
    // index and nullptr past the end, here index 2 of 2 columns.
    TIndexedList* columns = dynamic_cast<TIndexedList*>(GetObjectProp(lv, "Columns"));
    ASSERT_NE(columns, nullptr);
    SetPropText(columns->Element(1), "Caption", "Created");
    EXPECT_EQ(lv->Columns()->Items(1)->Caption(), "Created");
    EXPECT_EQ(columns->Element(2), nullptr);
    auto* items = dynamic_cast<TIndexedList*>(GetObjectProp(lv, "Items"));
    ASSERT_NE(items, nullptr);
    SetPropText(items->Element(0), "Caption", "Renamed");
    EXPECT_EQ(lv->Items()->Item(0)->Caption(), "Renamed");
    // An item's SubItems is a TStrings property, reached the same way.
    auto* subItems = dynamic_cast<TStrings*>(GetObjectProp(items->Element(0), "SubItems"));
    ASSERT_NE(subItems, nullptr);
    EXPECT_EQ(subItems->Strings(0), "x");
}

}  // namespace
