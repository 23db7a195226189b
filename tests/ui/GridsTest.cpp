/*
 * Tests the string grid's cell editor, cell selection, row and column views and fixed-cell layout,
 * driving a grid on a form with simulated keys and clicks. Each test gets a fresh 500 by 300 form
 * holding a focused grid named "grid" with 4 columns, 3 rows and editing switched on. TGridEvents
 * records event calls in its log, so tests can compare the exact order of OnSelectCell and
 * OnSetEditText calls. It can also refuse one row or decorate the editor's text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/Forms.h"
#include "ui/Grids.h"
#include "ui/UIDriver.h"

namespace {

using namespace ui;

class TGridEvents : public TObject {
  public:
    std::vector<std::string> log;
    // SelectCell refuses this row; -1 matches no row, so by default every selection is allowed.
    int refusedRow = -1;

    void SelectCell(TObject*, int col, int row, bool& can) {
        log.push_back("select " + std::to_string(col) + "," + std::to_string(row));
        if (row == refusedRow) can = false;
    }
    void SetEditText(TObject*, int col, int row, const std::string& value) {
        log.push_back("set " + std::to_string(col) + "," + std::to_string(row) + " " + value);
    }
    // Wraps the text in angle brackets, so a test can tell editor text fetched through
    // OnGetEditText from the raw cell text: b becomes <b>.
    void GetEditText(TObject*, int, int, std::string& value) { value = "<" + value + ">"; }
};

class Grids : public ::testing::Test {
  protected:
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 500, 300);
        grid = new TStringGrid(form);
        grid->SetName("grid");
        grid->SetParent(form);
        grid->SetBounds(0, 0, 400, 200);
        grid->SetColCount(4);
        grid->SetRowCount(3);
        // goEditing lets the editor open, which EditCell and typed characters rely on.
        grid->SetOptions(grid->Options() + TGridOptions{goEditing});
        form->Show();
        // PressKey calls without a target in these tests act on the focused grid.
        grid->SetFocus();
    }
    void TearDown() override { form->Free(); }

    TForm* form = nullptr;
    TStringGrid* grid = nullptr;
    // A fixture member, so it outlives the form freed in TearDown whose handlers point at it.
    TGridEvents ev;
};

TEST_F(Grids, TheEditorWritesItsCell) {
    grid->SetCells(2, 1, "old");
    grid->OnSetEditText = TSetEditEvent::Of<&TGridEvents::SetEditText>(&ev);
    EditCell(*form, "grid", 2, 1, "new");
    EXPECT_EQ(grid->Cells(2, 1), "new");
    EXPECT_FALSE(grid->EditorMode()) << "Enter closes the editor";
    EXPECT_TRUE(grid->Focused());
    // OnSetEditText fires once per typed character with the editor's text so far, not only when
    // Enter is pressed.
    EXPECT_EQ(ev.log, (std::vector<std::string>{"set 2,1 n", "set 2,1 ne", "set 2,1 new"}));

    // Typing on the grid opens the editor with that character; Esc puts the old text back.
    PressKey('X', {ssShift});
    ASSERT_TRUE(grid->EditorMode());
    // The cell already shows X while the editor is open; Esc then restores new.
    EXPECT_EQ(grid->Cells(2, 1), "X");
    PressKey(VK_ESCAPE);
    EXPECT_EQ(grid->Cells(2, 1), "new");
    EXPECT_FALSE(grid->EditorMode());
}

TEST_F(Grids, TheAlwaysShownEditorFollowsTheCurrentCell) {
    grid->OnGetEditText = TGetEditEvent::Of<&TGridEvents::GetEditText>(&ev);
    grid->SetCells(1, 2, "b");
    grid->SetOptions(grid->Options() + TGridOptions{goAlwaysShowEditor});
    ASSERT_TRUE(grid->EditorMode());
    EXPECT_TRUE(grid->InplaceEditor()->Focused());
    PressKey(VK_DOWN);  // from the editor: the grid moves
    EXPECT_EQ(grid->Row(), 2);
    ASSERT_TRUE(grid->EditorMode());
    EXPECT_EQ(grid->InplaceEditor()->Text(), "<b>") << "OnGetEditText gives the editor's text";
    EXPECT_EQ(grid->InplaceEditor()->BoundsRect(), grid->CellRect(1, 2));
    PressKey(VK_RETURN);
    EXPECT_TRUE(grid->EditorMode()) << "the editor stays";
}

TEST_F(Grids, SelectingACellAsksOnSelectCell) {
    grid->OnSelectCell = TSelectCellEvent::Of<&TGridEvents::SelectCell>(&ev);
    ev.refusedRow = 2;
    // The start cell is (1,1). Right asks for (2,1) and is allowed. Down asks for (2,2), which
    // refusedRow turns down, so Row stays 1 but the request is still logged.
    PressKey(VK_RIGHT);
    PressKey(VK_DOWN);
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 1);
    const TRect r = grid->CellRect(3, 1);
    MouseClick(grid, r.Left + 3, r.Top + 3);
    EXPECT_EQ(grid->Col(), 3);
    MouseClick(grid, 3, 3);  // a fixed cell: nothing
    EXPECT_EQ(grid->Col(), 3);
    EXPECT_EQ(ev.log, (std::vector<std::string>{"select 2,1", "select 2,2", "select 3,1"}));
    EXPECT_THROW(EditCell(*form, "grid", 1, 2, "x"), plat::EInvalidOperation);
    // Column 4 is past the last of the 4 columns, 0 to 3.
    EXPECT_THROW(grid->Cells(4, 0), plat::EListError);
}

TEST_F(Grids, RowsAndColumnsAreViewsOfTheCellsAndPaintTheirTexts) {
    grid->Rows(0)->SetCommaText("No,Name,Mobile,Mail");
    grid->Cols(1)->SetStrings(2, "Li");
    EXPECT_EQ(grid->Cells(2, 0), "Mobile");
    EXPECT_EQ(grid->Cells(1, 2), "Li");
    // Row 1 of column 1 was never set, hence the empty field between Name and Li.
    EXPECT_EQ(grid->Cols(1)->CommaText(), "Name,,Li");
    grid->SetRowCount(2);
    // Shrinking to 2 rows drops row 2 and its Li.
    EXPECT_THROW(grid->Cells(1, 2), plat::EListError);
    grid->SetColWidths(0, 30);
    TRecordingCanvas canvas;
    grid->PaintTo(&canvas, 0, 0);
    std::vector<std::string> texts;
    for (const TCanvasOp& op : canvas.Texts())
        if (!op.Text.empty()) texts.push_back(op.Text);
    EXPECT_EQ(texts, (std::vector<std::string>{"No", "Name", "Mobile", "Mail"}));
    // Column 0's width of 30, plus the 1-pixel grid line, plus 2 more before the text, gives 33.
    EXPECT_EQ(canvas.Texts()[1].Rect.Left, 30 + 1 + 2) << "after the narrow first column and its line";
}

TEST_F(Grids, FewerFixedColumnsAndRowsAreShownAtOnce) {
    // A grid whose definition lowers the fixed columns and rows shows the cells that stopped being
    // fixed, without being scrolled first.
    grid->SetFixedCols(0);
    grid->SetFixedRows(0);
    // Both drop to 0, so cell (0,0) starts at the grid's origin and a point at (2,2) maps to it.
    EXPECT_EQ(grid->LeftCol(), 0);
    EXPECT_EQ(grid->TopRow(), 0);
    EXPECT_EQ(grid->CellRect(0, 0), Bounds(0, 0, grid->ColWidths(0), grid->RowHeights(0)));
    EXPECT_EQ(grid->MouseCoord(2, 2), (TGridCoord{0, 0}));
    // Raising them again keeps the first scrollable column and row after them.
    grid->SetFixedCols(2);
    grid->SetFixedRows(1);
    // LeftCol and TopRow move forward to the first non-fixed column and row.
    EXPECT_EQ(grid->LeftCol(), 2);
    EXPECT_EQ(grid->TopRow(), 1);
}

}  // namespace
