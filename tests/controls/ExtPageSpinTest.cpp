/*
 * Checks TExtPageControl, which owner-draws its tabs, skips pages whose tab is hidden and colours
 * the active and inactive tabs differently. Also checks TVxSpinEdit, which cuts off a plus or
 * minus sign written after the first character. TabDraws records each OnDrawTab call as a tab
 * index and active flag, and ChangeLog records the text at each OnChange.
 */
#include "ControlsFixture.h"
#include "controls/ExtPage.h"
#include "controls/VxSpin.h"
#include "ui/Canvas.h"

namespace controlstest {
namespace {

using ExtPage = ControlsTest;

struct TabDraws : ui::TObject {
    std::vector<std::pair<int, bool>> tabs;
    void Draw(ui::TCustomTabControl*, int index, const ui::TRect&, bool active) {
        tabs.push_back({index, active});
    }
};

TEST_F(ExtPage, TabsSkipPagesWithHiddenTabs) {
    auto* pages = Add<TExtPageControl>("pgOption", ui::Bounds(0, 0, 400, 300));
    EXPECT_TRUE(pages->OwnerDraw());
    for (const char* caption : {"tsOption1", "tsHidden", "tsOption2"}) {
        auto* sheet = new ui::TTabSheet(form);
        sheet->SetPageControl(pages);
        sheet->SetCaption(caption);
    }
    // With the middle tab hidden, three pages show two tabs. Tab index 1 maps to page 2, and tab
    // index 2 maps to no page.
    pages->Pages(1)->SetTabVisible(false);
    pages->SetActivePage(pages->Pages(0));

    ui::TRecordingCanvas canvas;
    pages->PaintTo(&canvas, 0, 0);
    std::vector<ui::TCanvasOp> texts;
    // Only texts starting with "ts", the prefix all three sheet captions share, are kept.
    for (const ui::TCanvasOp& op : canvas.Texts())
        if (op.Text.rfind("ts", 0) == 0) texts.push_back(op);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].Text, "tsOption1");
    EXPECT_EQ(texts[0].Color, ui::clCaptionText);  // the active tab
    EXPECT_TRUE(texts[0].FontStyle.Contains(ui::fsBold));
    EXPECT_EQ(texts[1].Text, "tsOption2");  // the second tab shows the third page
    EXPECT_EQ(texts[1].Color, ui::clInactiveCaptionText);
    EXPECT_FALSE(texts[1].FontStyle.Contains(ui::fsBold));
    bool activeFill = false, inactiveFill = false;
    for (const ui::TCanvasOp& op : canvas.Ops()) {
        activeFill = activeFill || (op.Kind == ui::TCanvasOp::coFillRect && op.Color == ui::clActiveCaption);
        inactiveFill =
            inactiveFill || (op.Kind == ui::TCanvasOp::coFillRect && op.Color == ui::clInactiveCaption);
    }
    EXPECT_TRUE(activeFill && inactiveFill);
    EXPECT_EQ(pages->PageOfTabIndex(1), pages->Pages(2));
    EXPECT_EQ(pages->PageOfTabIndex(2), nullptr);

    // An OnDrawTab handler draws the tabs instead.
    TabDraws draws;
    pages->OnDrawTab = ui::TDrawTabEvent::Of<&TabDraws::Draw>(&draws);
    ui::TRecordingCanvas second;
    pages->PaintTo(&second, 0, 0);
    // The handler receives tab indexes 0 and 1, not page indexes. With a handler set, the control
    // draws no caption of its own.
    EXPECT_EQ(draws.tabs, (std::vector<std::pair<int, bool>>{{0, true}, {1, false}}));
    for (const ui::TCanvasOp& op : second.Texts())
        EXPECT_NE(op.Text.rfind("ts", 0), 0u);
}

using VxSpin = ControlsTest;

struct ChangeLog : ui::TObject {
    std::vector<std::string> texts;
    void Changed(ui::TObject* s) { texts.push_back(static_cast<ui::TControl*>(s)->Text()); }
};

TEST_F(VxSpin, ASignAfterTheFirstCharacterIsTakenBack) {
    auto* spin = Add<TVxSpinEdit>("sePeriodHour", ui::Bounds(0, 0, 60, 21));
    ChangeLog log;
    spin->OnChange = ui::TNotifyEvent::Of<&ChangeLog::Changed>(&log);
    struct Case {
        std::string typed, kept;
    };
    // A sign at position 0 is kept, even alone. A sign anywhere later cuts the text from that sign
    // on: "1+2" keeps "1".
    for (const Case& c :
         {Case{"12+", "12"}, Case{"-", "-"}, Case{"-3", "-3"}, Case{"3-", "3"}, Case{"1+2", "1"}}) {
        spin->SetText(c.typed);
        EXPECT_EQ(spin->Text(), c.kept) << c.typed;
    }
    log.texts.clear();
    spin->SetText("");
    EXPECT_TRUE(log.texts.empty());  // an empty text fires no change event
    spin->SetText("7+");
    EXPECT_EQ(log.texts, std::vector<std::string>{"7"});  // once, with the text that stays

    // Typed by the user.
    form->Show();
    spin->SetFocus();
    spin->SelectAll();
    ui::TypeText("12+");
    EXPECT_EQ(spin->Text(), "12");
}

}  // namespace
}  // namespace controlstest
