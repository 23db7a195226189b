/*
 * Tests the radio group. It builds one button for each item, lays the buttons out in columns,
 * keeps ItemIndex and Columns within range, and turns a button click into the group's item index
 * and OnClick. Every layout number below follows from the group's bounds and font height.
 */
#include "ControlsFixture.h"
#include "controls/VxRadioGroup.h"

namespace controlstest {
namespace {

using VxRadioGroup = ControlsTest;

TEST_F(VxRadioGroup, ButtonsAreArrangedInColumns) {
    auto* group = Add<TVxRadioGroup>("grpCycle", ui::Bounds(0, 0, 210, 105));
    group->Font()->SetHeight(-12);
    group->SetColumns(2);
    for (const char* item : {"a", "b", "c", "d", "e"})
        group->Items()->Add(item);
    // Each added item has created its own button by this point.
    ASSERT_EQ(group->ButtonCount(), 5);
    // Three per column; width (210 - 10) / 2 = 100; free height 105 - 12 - 5 = 88, 29 per button, top
    // margin (88 mod 3) / 2 + 12 + 1 = 13.
    const ui::TPoint at[] = {{8, 13}, {8, 42}, {8, 71}, {108, 13}, {108, 42}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(group->Buttons(i)->BoundsRect(), ui::Bounds(at[i].X, at[i].Y, 100, 29)) << i;
        EXPECT_TRUE(group->Buttons(i)->Visible());
        EXPECT_EQ(group->Buttons(i)->Caption(), std::string(1, static_cast<char>('a' + i)));
    }
    group->Items()->Delete(4);
    // With four items and two columns, each column holds two, so the third button starts the
    // second column at 8 + 100.
    EXPECT_EQ(group->ButtonCount(), 4);  // two per column now
    EXPECT_EQ(group->Buttons(2)->Left(), 108);
}

TEST_F(VxRadioGroup, ItemIndexIsKeptWithinTheButtons) {
    auto* group = Add<TVxRadioGroup>("grp", ui::Bounds(0, 0, 200, 100));
    group->Items()->Add("x");
    group->Items()->Add("y");
    group->Items()->Add("z");
    EXPECT_EQ(group->ItemIndex(), -1);
    struct Case {
        int set;
        int index;
    };
    // A value past the last button clamps to 2, and any negative value becomes -1. Only the button
    // at the index is checked, so at -1 no button is checked.
    for (const Case& c : {Case{1, 1}, Case{10, 2}, Case{-5, -1}, Case{0, 0}}) {
        group->SetItemIndex(c.set);
        EXPECT_EQ(group->ItemIndex(), c.index) << c.set;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(group->Buttons(i)->Checked(), i == c.index) << c.set << " button " << i;
    }
    // Fewer items lower the index to the last one.
    group->SetItemIndex(2);
    group->Items()->Delete(2);
    // Deleting the checked last item moves the index down to the new last item and checks that
    // button.
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_TRUE(group->Buttons(1)->Checked());
}

TEST_F(VxRadioGroup, ColumnsBetweenOneAndSixteen) {
    auto* group = Add<TVxRadioGroup>("grp", ui::Bounds(0, 0, 200, 100));
    for (auto [set, stored] : {std::pair{0, 1}, std::pair{20, 16}, std::pair{3, 3}}) {
        // Values are clamped into 1 to 16: 0 is stored as 1, and 20 as 16.
        group->SetColumns(set);
        EXPECT_EQ(group->Columns(), stored);
    }
}

TEST_F(VxRadioGroup, AClickedButtonBecomesTheItemIndex) {
    auto* group = Add<TVxRadioGroup>("grp", ui::Bounds(0, 0, 200, 100));
    group->OnClick = ui::TNotifyEvent::Of<&TRecorder::Click>(&rec);
    group->Items()->Add("x");
    group->Items()->Add("y");
    group->Buttons(1)->Click();
    EXPECT_EQ(group->ItemIndex(), 1);
    // The group's OnClick fires once with the group as sender, not the button.
    EXPECT_EQ(rec.log, std::vector<std::string>{"click grp"});
    group->SetEnabled(false);
    // Disabling the group disables its buttons as well.
    EXPECT_FALSE(group->Buttons(0)->Enabled());
}

}  // namespace
}  // namespace controlstest
