// Page controls chosen as the user chooses pages, and spin edits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/ComCtrls.h"
#include "ui/Forms.h"
#include "ui/Spin.h"

namespace {

using namespace ui;

// Records the page control events in order as strings, so a test can compare a whole sequence.
// Changing and Changed read the active page through pages, so pages must be set before either
// event can fire.
class TPageLog : public TObject {
  public:
    std::vector<std::string> events;
    // Copied into allowChange on each OnChanging. Setting it to false makes the control keep its
    // current page.
    bool allow = true;
    TPageControl* pages = nullptr;
    void Changing(TObject*, bool& allowChange) {
        events.push_back("changing from " + pages->ActivePage()->Name());
        allowChange = allow;
    }
    void Changed(TObject*) { events.push_back("change to " + pages->ActivePage()->Name()); }
    void Shown(TObject* s) { events.push_back("show " + static_cast<TComponent*>(s)->Name()); }
    void Hidden(TObject* s) { events.push_back("hide " + static_cast<TComponent*>(s)->Name()); }
    // Logs the tab index and whether that tab is the active one, which is enough to check the
    // drawing order.
    void DrawTab(TCustomTabControl*, int index, const TRect&, bool active) {
        events.push_back("draw " + std::to_string(index) + (active ? " active" : ""));
    }
};

class Pages : public ::testing::Test {
  protected:
    // Builds a 400x300 form with page control pg holding tsA, tsB and tsC, each caption with a
    // leading '&', and puts the edit on tsA. Show and hide handlers go on while the sheets are
    // added. The change handlers go on only after log.pages is set, and tests clear the log before
    // checking it.
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 400, 300);
        pages = new TPageControl(form);
        pages->SetName("pg");
        pages->SetParent(form);
        for (const char* name : {"tsA", "tsB", "tsC"}) {
            auto* sheet = new TTabSheet(form);
            sheet->SetName(name);
            sheet->SetCaption(std::string("&") + name);
            sheet->SetPageControl(pages);
            sheet->OnShow = TNotifyEvent::Of<&TPageLog::Shown>(&log);
            sheet->OnHide = TNotifyEvent::Of<&TPageLog::Hidden>(&log);
            sheets.push_back(sheet);
        }
        edit = new TEdit(form);
        edit->SetParent(sheets[0]);
        log.pages = pages;
        pages->OnChanging = TTabChangingEvent::Of<&TPageLog::Changing>(&log);
        pages->OnChange = TNotifyEvent::Of<&TPageLog::Changed>(&log);
        form->Show();
    }
    void TearDown() override { form->Free(); }

    TForm* form = nullptr;
    TPageControl* pages = nullptr;
    std::vector<TTabSheet*> sheets;
    TEdit* edit = nullptr;
    // The handlers are bound to this member, so it must outlive the form, and TearDown frees the
    // form before the fixture is destroyed.
    TPageLog log;
};

TEST_F(Pages, TheFirstPageAddedIsActiveAndOnlyTheActivePageIsVisible) {
    EXPECT_EQ(pages->ActivePage(), sheets[0]);
    EXPECT_TRUE(sheets[0]->Visible());
    EXPECT_FALSE(sheets[1]->Visible());
    EXPECT_EQ(sheets[2]->PageIndex(), 2);
    EXPECT_EQ(pages->TabCaptions(), (std::vector<std::string>{"&tsA", "&tsB", "&tsC"}));
}

TEST_F(Pages, ARefusedChangeKeepsThePage) {
    log.events.clear();
    log.allow = false;
    // The change is refused: OnChanging is asked once, and nothing is hidden, shown or changed.
    ChoosePage(*form, "pg", "tsB");
    EXPECT_EQ(pages->ActivePage(), sheets[0]);
    EXPECT_TRUE(sheets[0]->Visible());
    EXPECT_EQ(log.events, (std::vector<std::string>{"changing from tsA"}));
    log.allow = true;
    // The lower-case name still picks tsB, so ChoosePage finds pages without regard to case. The
    // log holds the refused attempt's entry, then changing, hide, show and change in that order.
    ChoosePage(*form, "pg", "tsb");
    EXPECT_EQ(pages->ActivePage(), sheets[1]);
    EXPECT_EQ(log.events, (std::vector<std::string>{"changing from tsA", "changing from tsA", "hide tsA",
                                                    "show tsB", "change to tsB"}));
}

TEST_F(Pages, ActivePageByCodeShowsThePageWithoutChangeEvents) {
    log.events.clear();
    // Setting the page from code runs the sheets' hide and show handlers but neither OnChanging
    // nor OnChange.
    pages->SetActivePageIndex(2);
    EXPECT_EQ(pages->ActivePage(), sheets[2]);
    EXPECT_EQ(pages->TabIndex(), 2);
    EXPECT_EQ(log.events, (std::vector<std::string>{"hide tsA", "show tsC"}));
}

TEST_F(Pages, HiddenTabsAreSkippedAndCountNoTabIndex) {
    // Tab indexes count visible tabs only. tsC moves from tab 2 to tab 1, while tsB gets -1 and
    // cannot be chosen.
    sheets[1]->SetTabVisible(false);
    EXPECT_EQ(pages->TabCaptions(), (std::vector<std::string>{"&tsA", "&tsC"}));
    EXPECT_EQ(sheets[2]->TabIndex(), 1);
    EXPECT_EQ(sheets[1]->TabIndex(), -1);
    EXPECT_THROW(ChoosePage(*form, "pg", "tsB"), plat::EListError);
    // Ctrl+Tab from a control of the page goes to the next page with a tab.
    edit->SetFocus();
    log.events.clear();
    // Ctrl+Tab passes over tsB, whose tab is hidden, going from tsA to tsC and asking OnChanging
    // first.
    PressKey(VK_TAB, {ssCtrl});
    EXPECT_EQ(pages->ActivePage(), sheets[2]);
    EXPECT_EQ(log.events.front(), "changing from tsA");
    EXPECT_FALSE(edit->Focused());  // the focus left the hidden page
    // Hiding the tab of the active page shows the next page with a tab.
    sheets[2]->SetTabVisible(false);
    // No tab after tsC is visible and tsB's is hidden, so the search wraps round to tsA.
    EXPECT_EQ(pages->ActivePage(), sheets[0]);
}

TEST_F(Pages, OwnerDrawnTabsAreDrawnByTheEvent) {
    pages->SetOwnerDraw(true);
    pages->OnDrawTab = TDrawTabEvent::Of<&TPageLog::DrawTab>(&log);
    pages->SetActivePage(sheets[1]);
    log.events.clear();
    TRecordingCanvas canvas;
    pages->PaintTo(&canvas, 0, 0);
    // Every tab is drawn through the event in index order, and only tab 1, the active page, is
    // marked active.
    EXPECT_EQ(log.events, (std::vector<std::string>{"draw 0", "draw 1 active", "draw 2"}));
    // Without owner drawing the tabs show their captions.
    pages->SetOwnerDraw(false);
    canvas.Clear();
    pages->PaintTo(&canvas, 0, 0);
    std::vector<std::string> texts;
    for (const TCanvasOp& op : canvas.Texts())
        texts.push_back(op.Text);
    // The caption is stored as &tsA but drawn as tsA, without the ampersand.
    EXPECT_EQ(texts[0], "tsA");
}

TEST_F(Pages, RemovingTheActivePageShowsAnother) {
    // Freeing the active sheet takes it out of the control, and tsB becomes the active page.
    sheets[0]->Free();
    EXPECT_EQ(pages->PageCount(), 2);
    EXPECT_EQ(pages->ActivePage(), sheets[1]);
    // Giving tsC index 0 moves it to the front, so Pages(0) returns it.
    sheets[2]->SetPageIndex(0);
    EXPECT_EQ(pages->Pages(0), sheets[2]);
}

// ---- spin edits ----

TEST(SpinEdit, ArrowsStepWithinTheLimitsAndTypingTakesNumbersOnly) {
    TForm* form = new TForm(nullptr);
    auto* se = new TSpinEdit(form);
    se->SetParent(form);
    auto* other = new TEdit(form);
    other->SetParent(form);
    se->SetMinValue(-5);
    se->SetMaxValue(10);
    se->SetIncrement(4);
    form->Show();
    se->SetFocus();
    EXPECT_EQ(se->Text(), "0");
    // Limits are -5 to 10 with a step of 4, starting from 0. Two steps up give 4 and then 8, and a
    // third step to 12 stops at 10. Going down gives 6, 2 and -2, then -6 stops at -5, and the
    // fifth press stays there.
    PressKey(VK_UP);
    PressKey(VK_UP);
    EXPECT_EQ(se->Value(), 8);
    PressKey(VK_UP);
    EXPECT_EQ(se->Value(), 10);  // at the limit
    for (int i = 0; i < 5; ++i)
        PressKey(VK_DOWN);
    EXPECT_EQ(se->Value(), -5);
    se->SelectAll();
    // The x is refused as it is typed, so the text is 12. Value is clamped to 10, but the text
    // keeps 12 until the focus leaves.
    TypeText("1x2");
    EXPECT_EQ(se->Text(), "12");
    EXPECT_EQ(se->Value(), 10);  // read within the limits
    other->SetFocus();
    EXPECT_EQ(se->Text(), "10");  // and put within them on leaving
    // A text that is no number reads as the minimum, -5.
    se->SetText("abc");
    EXPECT_EQ(se->Value(), -5);
    EXPECT_FALSE(IsPublishedProp(se, "Text"));
    EXPECT_TRUE(IsPublishedProp(se, "Value"));
    form->Free();
}

// Leaving the edit: its exit handler sees the text as typed, then a number outside the limits is put
// within them; a text that is no number stays for the handler to deal with.
struct ExitLog : TObject {
    std::vector<std::string> texts;
    // Records the control's text at the moment the exit handler runs.
    void Left(TObject* s) { texts.push_back(static_cast<TControl*>(s)->Text()); }
};

TEST(SpinEdit, LeavingRunsTheExitHandlerBeforeTheLimits) {
    TForm* form = new TForm(nullptr);
    auto* se = new TSpinEdit(form);
    se->SetParent(form);
    auto* other = new TEdit(form);
    other->SetParent(form);
    se->SetMinValue(-99);
    se->SetMaxValue(99);
    ExitLog log;
    se->OnExit = TNotifyEvent::Of<&ExitLog::Left>(&log);
    form->Show();
    // 150 and -150 reach the exit handler unchanged and only then become 99 and -99. Texts that
    // are no number, the empty text and a lone sign stay as typed, and so does +7, which is within
    // the limits.
    const struct {
        const char* typed;
        const char* seen;  // by the exit handler
        const char* kept;  // afterwards
    } cases[] = {{"150", "150", "99"}, {"-150", "-150", "-99"}, {"abc", "abc", "abc"},
                 {"", "", ""},         {"-", "-", "-"},         {"+7", "+7", "+7"}};
    for (const auto& c : cases) {
        se->SetFocus();
        se->SetText(c.typed);
        log.texts.clear();
        other->SetFocus();
        EXPECT_EQ(log.texts, std::vector<std::string>{c.seen}) << c.typed;
        EXPECT_EQ(se->Text(), c.kept) << c.typed;
    }
    form->Free();
}

}  // namespace
