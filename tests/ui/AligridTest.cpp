// TStringAlignGrid: editors per column (ellipsis button, drop-down list, check box), hints per
// cell, row append and delete, cell lists in form definitions; driven as the user drives it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Exceptions.h"
#include "ui/Aligrid.h"
#include "ui/DfmParser.h"
#include "ui/FormReader.h"
#include "ui/Forms.h"
#include "ui/UIDriver.h"

namespace {

using namespace ui;

// Records each event as a string so tests can compare the exact sequence.
class TAligridEvents : public TObject {
  public:
    std::vector<std::string> log;
    void EditButtonClick(TObject*) { log.push_back("button"); }
    // Logs as "set col,row value", for example "set 0,1 DS".
    void SetEditText(TObject*, int col, int row, const std::string& value) {
        log.push_back("set " + std::to_string(col) + "," + std::to_string(row) + " " + value);
    }
    // Overrides only cell (2,2), so a test can tell the handler's hint from cell, column and grid
    // hints.
    void ShowHintCell(TObject*, int col, int row, std::string& hint) {
        if (col == 2 && row == 2) hint = "changed";
    }
    // Only Ctrl+Del is logged; other keys leave the log alone.
    void KeyDown(TObject*, Word& key, TShiftState shift) {
        if (key == VK_DELETE && shift.Contains(ssCtrl)) log.push_back("ctrl+del");
    }
};

class Aligrid : public ::testing::Test {
  protected:
    // Builds a four-column, three-row grid with no fixed columns. Column 0 has an ellipsis button,
    // column 1 a pick list, column 2 a Y/N check box, and column 3 plain text. The form is shown
    // and the grid focused so simulated keys reach it.
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 500, 300);
        grid = new TStringAlignGrid(form);
        grid->SetName("grid");
        grid->SetParent(form);
        grid->SetBounds(0, 0, 400, 200);
        grid->SetColCount(4);
        grid->SetRowCount(3);
        grid->SetFixedCols(0);
        // goEditing is added to the current options rather than replacing them.
        grid->SetOptions(grid->Options() + TGridOptions{goEditing});
        grid->SetColEditStyle(0, esEllipsis);
        grid->SetColEditStyle(1, esPickList);
        grid->PickList(1)->Add("1.first");
        grid->PickList(1)->Add("2.second");
        grid->PickList(1)->Add("5.fifth");
        grid->SetColEditStyle(2, esCheckBox);
        // As the check-box test shows, "Y" is what a click gives an empty or foreign cell, and "N"
        // is what it gives a "Y" cell.
        grid->SetCheckValues(2, "Y", "N");
        grid->OnEditButtonClick = TNotifyEvent::Of<&TAligridEvents::EditButtonClick>(&ev);
        grid->OnSetEditText = TSetEditEvent::Of<&TAligridEvents::SetEditText>(&ev);
        form->Show();
        grid->SetFocus();
    }
    // Freeing the form frees the grid it owns. ev is a fixture member, so it outlives the grid's
    // handlers.
    void TearDown() override { form->Free(); }

    TForm* form = nullptr;
    TStringAlignGrid* grid = nullptr;
    TAligridEvents ev;
};

TEST_F(Aligrid, TheEllipsisButtonTellsTheGridAndTheCellStillTakesText) {
    // Clicking the cell button both fires OnEditButtonClick and leaves the editor open for the
    // next steps.
    ClickCellButton(*form, "grid", 0, 2);
    EXPECT_EQ(ev.log, std::vector<std::string>{"button"});
    ASSERT_TRUE(grid->EditorMode());
    PressKey(VK_RETURN, {ssCtrl}, grid->InplaceEditor());
    EXPECT_EQ(ev.log, (std::vector<std::string>{"button", "button"})) << "Ctrl+Enter is the button's key";
    // A click on the text part of the editor is no button click.
    MouseClick(grid->InplaceEditor(), 2, 2);
    EXPECT_EQ(ev.log.size(), 2u);

    ev.log.clear();
    // Typing into row 1 of the ellipsis column reaches both the cell and OnSetEditText.
    EditCell(*form, "grid", 0, 1, "DS");
    EXPECT_EQ(grid->Cells(0, 1), "DS");
    EXPECT_EQ(ev.log.back(), "set 0,1 DS");
}

TEST_F(Aligrid, TheDropDownListHoldsOnlyItsTexts) {
    ChooseCellItem(*form, "grid", 1, 1, "5.fifth");
    EXPECT_EQ(grid->Cells(1, 1), "5.fifth");
    EXPECT_EQ(ev.log.back(), "set 1,1 5.fifth");
    ChooseCellItem(*form, "grid", 1, 1, "1.first");
    EXPECT_EQ(grid->Cells(1, 1), "1.first");
    // A text that is not in the pick list throws EListError instead of being stored.
    EXPECT_THROW(ChooseCellItem(*form, "grid", 1, 1, "9.none"), plat::EListError);

    TInplaceEdit* editor = grid->InplaceEditor();
    ASSERT_TRUE(grid->EditorMode());
    // A typed character chooses the next item beginning with it; one no item begins with does nothing.
    TypeText("2", editor);
    // Typing "2" from "1.first" jumps to "2.second".
    EXPECT_EQ(grid->Cells(1, 1), "2.second");
    TypeText("x", editor);
    EXPECT_EQ(grid->Cells(1, 1), "2.second");
    // Esc closes the open list without choosing.
    PressKey(VK_F4, {}, editor);
    // The cast checks that the editor is the align grid's own editor, which can report
    // DroppedDown.
    auto* list = dynamic_cast<TAlignInplaceEdit*>(editor);
    ASSERT_TRUE(list && list->DroppedDown());
    PressKey(VK_DOWN, {}, editor);
    PressKey(VK_ESCAPE, {}, editor);
    EXPECT_FALSE(list->DroppedDown());
    EXPECT_EQ(grid->Cells(1, 1), "2.second");
    // Backspace empties the cell (no kind chosen).
    TypeText("\b", editor);
    EXPECT_EQ(grid->Cells(1, 1), "");
}

TEST_F(Aligrid, ACheckBoxCellHoldsOneOfItsTwoValues) {
    struct Case {
        const char* before;
        const char* after;
    } cases[] = {{"", "Y"}, {"Y", "N"}, {"N", "Y"}, {"x", "Y"}};
    for (const Case& c : cases) {
        grid->SetCells(2, 1, c.before);
        ClickCheckCell(*form, "grid", 2, 1);
        EXPECT_EQ(grid->Cells(2, 1), c.after) << "clicked on '" << c.before << "'";
    }
    // Space ticks the current check box; the text editor never opens in that column.
    grid->SetCells(2, 2, "");
    ClickCell(*form, "grid", 2, 2);
    EXPECT_EQ(grid->Cells(2, 2), "Y");
    // The click above already ticked the cell to "Y", so Space toggles it to "N".
    PressKey(VK_SPACE, {}, grid);
    EXPECT_EQ(grid->Cells(2, 2), "N");
    PressKey(VK_F2, {}, grid);
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(ev.log.back(), "set 2,2 N") << "a tick is an edit of the cell";
    // Column 3 has no check box, so clicking it as one throws EInvalidOperation.
    EXPECT_THROW(ClickCheckCell(*form, "grid", 3, 1), plat::EInvalidOperation);
}

TEST_F(Aligrid, TheAlwaysShownEditorStepsAsideForCheckBoxes) {
    // With the editor always shown, moving right from the pick-list column into the check-box
    // column closes the editor and leaves focus on the grid. Moving on to column 3 opens the
    // editor again.
    grid->SetOptions(grid->Options() + TGridOptions{goAlwaysShowEditor});
    ClickCell(*form, "grid", 1, 1);
    ASSERT_TRUE(grid->EditorMode());
    PressKey(VK_RIGHT, {}, grid);
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_TRUE(grid->Focused());
    PressKey(VK_RIGHT, {}, grid);
    EXPECT_TRUE(grid->EditorMode());
    EXPECT_TRUE(grid->InplaceEditor()->Focused());
}

TEST_F(Aligrid, TheHintOfACellComesFromTheCellItsColumnOrTheGrid) {
    // A cell hint beats its column's hint, which beats the grid's hint; OnShowHintCell is attached
    // last and overrides all three.
    grid->SetHint("grid");
    grid->SetHintCol(0, "[F2]column");
    grid->SetHintCell(0, 2, "cell");
    grid->OnShowHintCell = TShowHintCellEvent::Of<&TAligridEvents::ShowHintCell>(&ev);
    EXPECT_EQ(grid->CellHint(0, 1), "[F2]column");
    EXPECT_EQ(grid->CellHint(0, 2), "cell");
    EXPECT_EQ(grid->CellHint(1, 1), "grid");
    EXPECT_EQ(grid->CellHint(2, 2), "changed") << "OnShowHintCell has the last word";
    // Column 9 is beyond the grid's four columns.
    EXPECT_THROW(grid->SetHintCell(9, 1, "x"), plat::EListError);

    // The mouse over a cell gives that cell's hint; outside the cells there is none.
    const TRect r = grid->CellRect(0, 1);
    grid->Perform(WM_MOUSEMOVE, 0, PointToLParam(r.Left + 2, r.Top + 2));
    EXPECT_EQ(grid->MouseHint(), "[F2]column");
    grid->Perform(WM_MOUSEMOVE, 0, PointToLParam(399, 199));
    EXPECT_EQ(grid->MouseHint(), "");
}

TEST_F(Aligrid, RowsAreAppendedAndDeletedWithTheirTextsAndHints) {
    // Rows 1 and 2 get "r1" and "r2" in column 0, so the shifts after deletion show.
    for (int row = 1; row < 3; ++row)
        grid->SetCells(0, row, "r" + std::to_string(row));
    // A hint on cell (3,2) shows that hints move with their rows.
    grid->SetHintCell(3, 2, "second");
    // AppendRow returns the new row's index, 3, which is the old RowCount.
    EXPECT_EQ(grid->AppendRow(), 3);
    EXPECT_EQ(grid->RowCount(), 4);
    EXPECT_EQ(grid->Cells(0, 3), "");
    grid->SetCells(0, 3, "r3");

    // Deleting row 1 shifts the rows up: "r2" goes to row 1, "r3" to row 2, and the hint moves
    // from (3,2) to (3,1).
    grid->DeleteRow(1);
    EXPECT_EQ(grid->RowCount(), 3);
    EXPECT_EQ(grid->Cells(0, 1), "r2");
    EXPECT_EQ(grid->Cells(0, 2), "r3");
    EXPECT_EQ(grid->HintCell(3, 1), "second");
    EXPECT_EQ(grid->HintCell(3, 2), "");
    // Deleting the last data row keeps the row and clears it. Row 0 and the index past the end
    // both throw.
    grid->DeleteRow(2);
    grid->DeleteRow(1);
    EXPECT_EQ(grid->RowCount(), 2) << "one data row stays";
    EXPECT_EQ(grid->Cells(0, 1), "");
    EXPECT_THROW(grid->DeleteRow(0), plat::EListError);
    EXPECT_THROW(grid->DeleteRow(2), plat::EListError);
    // A row appended after a deletion starts empty.
    grid->SetCells(0, 1, "again");
    // The row appended after "again" starts empty, with no text left over from deleted rows.
    EXPECT_EQ(grid->Cells(0, grid->AppendRow()), "");
}

TEST_F(Aligrid, CtrlDelInTheEditorReachesTheGrid) {
    // The always-shown editor takes focus, yet Ctrl+Del pressed in it reaches the grid's OnKeyDown
    // and leaves the cell text alone.
    grid->OnKeyDown = TKeyEvent::Of<&TAligridEvents::KeyDown>(&ev);
    grid->SetCells(0, 1, "DS");
    grid->SetOptions(grid->Options() + TGridOptions{goAlwaysShowEditor});
    ClickCell(*form, "grid", 0, 1);
    ASSERT_TRUE(grid->InplaceEditor()->Focused());
    PressKey(VK_DELETE, {ssCtrl}, grid->InplaceEditor());
    EXPECT_EQ(ev.log, std::vector<std::string>{"ctrl+del"});
    EXPECT_EQ(grid->Cells(0, 1), "DS") << "the editor did not take the key as its own Del";
}

TEST(AligridDefinition, CellsAndHintsAreReadAsCellLists) {
    // Cells and CellHints are flat lists of column, row, text triples; ColWidths lists one width
    // per column.
    const char* text =
        "object f: TForm\n"
        "  object g: TStringAlignGrid\n"
        "    ColCount = 3\n"
        "    RowCount = 2\n"
        "    ColWidths = (47 50 80)\n"
        "    Cells = (0 0 'ID' 1 0 'Name')\n"
        "    CellHints = (0 1 'pick' 2 1 'last')\n"
        "  end\n"
        "end";
    TForm* form = new TForm(nullptr);
    const TDfmObject tree = ParseFormDefinition(text, "grid.dfm");
    ReadComponentDefinitions(form, {&tree}, {"grid.dfm"});
    auto* grid = dynamic_cast<TStringAlignGrid*>(form->FindComponent("g"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->Cells(1, 0), "Name");
    EXPECT_EQ(grid->ColWidths(2), 80);
    EXPECT_EQ(grid->HintCell(0, 1), "pick");
    EXPECT_EQ(grid->HintCell(2, 1), "last");
    form->Free();

    // "(0 'x')" lacks the row of its triple. Parsing succeeds; reading the tree into the form
    // throws EReadError.
    const char* broken = "object f: TForm\n  object g: TStringAlignGrid\n    CellHints = (0 'x')\n  end\nend";
    TForm* other = new TForm(nullptr);
    const TDfmObject bad = ParseFormDefinition(broken, "broken.dfm");
    EXPECT_THROW(ReadComponentDefinitions(other, {&bad}, {"broken.dfm"}), plat::EReadError);
    other->Free();
}

}  // namespace
