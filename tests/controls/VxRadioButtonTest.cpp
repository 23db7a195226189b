/*
 * Tests the radio button: checking one button unchecks its siblings under the same parent, the
 * caption indent is chosen from the font point size, painting puts the caption at that indent, and
 * the published defaults hold. Each test places its controls through the fixture's Add and records
 * OnClick calls in rec.log.
 */
#include "ControlsFixture.h"
#include "controls/VxRadioButton.h"
#include "ui/Canvas.h"
#include "ui/ExtCtrls.h"

namespace controlstest {
namespace {

using VxRadioButton = ControlsTest;

TEST_F(VxRadioButton, CheckingOneUnchecksItsSiblings) {
    auto* a = Add<TVxRadioButton>("rdoQueue", ui::Bounds(0, 0, 113, 17));
    auto* b = Add<TVxRadioButton>("rdoRealTime", ui::Bounds(0, 20, 113, 17));
    auto* c = Add<TVxRadioButton>("rdoExceptTime", ui::Bounds(0, 40, 113, 17));
    auto* panel = Add<ui::TPanel>("pn", ui::Bounds(200, 0, 150, 80));
    // This button sits on a panel, so it has a different parent from a, b and c and is outside
    // their group.
    auto* elsewhere = Add<TVxRadioButton>(panel, "rdoOther", ui::Bounds(0, 0, 113, 17));
    for (TVxRadioButton* r : {a, b, c, elsewhere})
        r->OnClick = ui::TNotifyEvent::Of<&TRecorder::Click>(&rec);

    // Checking a button in code also fires OnClick, which is why the log below begins with
    // rdoOther and rdoQueue.
    elsewhere->SetChecked(true);
    a->SetChecked(true);
    b->Click();  // the user's click
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(b->Checked());
    EXPECT_FALSE(c->Checked());
    EXPECT_TRUE(elsewhere->Checked());  // another parent
    // Only the checked button of a group keeps a tab stop.
    EXPECT_FALSE(a->TabStop());
    EXPECT_TRUE(b->TabStop());
    EXPECT_FALSE(c->TabStop());
    // A click on the checked button changes nothing and fires nothing.
    b->Click();
    // Unchecking a button fires nothing, and the second click on b adds no entry.
    EXPECT_EQ(rec.log, (std::vector<std::string>{"click rdoOther", "click rdoQueue", "click rdoRealTime"}));
}

TEST_F(VxRadioButton, CaptionIndentByPointSize) {
    // The indent rises in steps as the point size grows. Sizes above 80 and a size of 0 both fall
    // in the last step and give 44.
    const std::pair<int, int> cases[] = {{1, 17},  {8, 17},  {9, 19},  {15, 19}, {16, 20}, {17, 20},
                                         {18, 21}, {23, 21}, {24, 23}, {29, 23}, {30, 25}, {35, 25},
                                         {36, 27}, {41, 27}, {42, 29}, {43, 29}, {44, 31}, {60, 31},
                                         {61, 39}, {80, 39}, {81, 44}, {0, 44}};
    for (auto [size, indent] : cases)
        EXPECT_EQ(TVxRadioButton::CaptionIndent(size), indent) << size;
}

TEST_F(VxRadioButton, PaintsItsCaptionAtTheIndent) {
    auto* r = Add<TVxRadioButton>("rdoQueue", ui::Bounds(0, 0, 113, 17));
    r->SetCaption("Queue");
    for (auto [size, left] : {std::pair{9, 19}, std::pair{16, 20}}) {
        r->Font()->SetSize(size);
        ui::TRecordingCanvas canvas;
        r->PaintTo(&canvas, 0, 0);
        const auto texts = canvas.Texts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].Text, "Queue");
        // The one caption text is drawn starting at CaptionIndent for the current size: 19 at size
        // 9 and 20 at size 16.
        EXPECT_EQ(texts[0].Rect.Left, left) << size;
    }
}

TEST_F(VxRadioButton, Published) {
    auto* r = Add<TVxRadioButton>("rdoQueue", ui::Bounds(0, 0, 113, 17));
    // A new button aligns its caption to the right by default, and its Checked property can be set
    // from text.
    EXPECT_EQ(ui::GetEnumProp(r, "Alignment"), "taRightJustify");
    ui::SetPropText(r, "Checked", "True");
    EXPECT_TRUE(r->Checked());
    auto* fresh = new TVxRadioButton(form);
    EXPECT_EQ(fresh->Width(), 113);
    EXPECT_EQ(fresh->Height(), 17);
}

}  // namespace
}  // namespace controlstest
