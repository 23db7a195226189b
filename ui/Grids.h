// Grids: TCustomGrid (cells in rows and columns, fixed rows and columns, the current cell, keyboard
// and mouse moves, an in-place editor), TDrawGrid (cells painted by OnDrawCell) and TStringGrid
// (a text per cell). TInplaceEdit, the edit laid over a cell, also serves other controls that edit
// a value in place (the list view's captions).
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/StdCtrls.h"

namespace ui {

// An edit laid over a control to change one value in place. Typing replaces the whole text while
// it is selected (as it is when editing starts), Backspace removes the last character; Enter
// accepts, Esc cancels, and the focus leaving accepts. The host reacts through the virtual hooks.
class TInplaceEdit : public TCustomControl {
    UI_CLASS(TInplaceEdit, TCustomControl)
  public:
    explicit TInplaceEdit(TComponent* owner);

    // The text without the change hook (the host filling the editor).
    void SetEditText(const std::string& text);
    void SelectAll() { selected_ = true; }
    // One typed character as a key press would enter it; false for control characters it ignores.
    virtual bool TypeChar(char ch);
    bool AllSelected() const { return selected_; }
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length) { maxLength_ = length; }

    unsigned DlgCode() const override { return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS; }

  protected:
    virtual void Accept() {}
    virtual void Cancel() {}
    // The text changed by typing (or by setting Text from outside).
    virtual void Changed() {}

    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void DoExit() override;
    void TextChanged() override;
    void Paint() override;

  private:
    bool selected_ = false;
    bool filling_ = false;
    int maxLength_ = 0;
};

enum TGridOption {
    goFixedVertLine,
    goFixedHorzLine,
    goVertLine,
    goHorzLine,
    goRangeSelect,
    goDrawFocusSelected,
    goRowSizing,
    goColSizing,
    goRowMoving,
    goColMoving,
    goEditing,
    goTabs,
    goRowSelect,
    goAlwaysShowEditor,
    goThumbTracking
};
using TGridOptions = TSet<TGridOption>;
UI_DECLARE_TYPEINFO(TGridOption);
UI_DECLARE_TYPEINFO(TGridOptions);
enum TGridDrawStateElem { gdSelected, gdFocused, gdFixed };
using TGridDrawState = TSet<TGridDrawStateElem>;
UI_DECLARE_TYPEINFO(TGridDrawStateElem);
UI_DECLARE_TYPEINFO(TGridDrawState);

using TSelectCellEvent = TEvent<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;
using TSetEditEvent = TEvent<void(TObject* Sender, int ACol, int ARow, const std::string& Value)>;
using TGetEditEvent = TEvent<void(TObject* Sender, int ACol, int ARow, std::string& Value)>;
using TDrawCellEvent =
    TEvent<void(TObject* Sender, int ACol, int ARow, const TRect& Rect, TGridDrawState State)>;

struct TGridCoord {
    int X = 0;  // column
    int Y = 0;  // row
    friend bool operator==(const TGridCoord&, const TGridCoord&) = default;
};

class TCustomGrid;

// Reads a cell list of a form definition, (col row 'text' ...), calling cell for each triple;
// raises EReadError naming the property when the list has another shape.
void ReadCellList(std::string_view name, const TDfmValue& value,
                  const std::function<void(int col, int row, const std::string& text)>& cell);

// The in-place editor of a grid: every change is written to the current cell at once.
class TGridInplaceEdit : public TInplaceEdit {
    UI_CLASS(TGridInplaceEdit, TInplaceEdit)
  public:
    explicit TGridInplaceEdit(TComponent* owner) : TInplaceEdit(owner) {}
    TCustomGrid* Grid() const;

  protected:
    void Accept() override;
    void Cancel() override;
    void Changed() override;
    void KeyDown(Word& key, TShiftState shift) override;
};

class TCustomGrid : public TCustomControl {
    UI_CLASS(TCustomGrid, TCustomControl)
  public:
    explicit TCustomGrid(TComponent* owner);

    int ColCount() const { return colCount_; }
    void SetColCount(int count);
    int RowCount() const { return rowCount_; }
    void SetRowCount(int count);
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int count);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int count);
    int DefaultColWidth() const { return defaultColWidth_; }
    void SetDefaultColWidth(int width);
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void SetDefaultRowHeight(int height);
    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    int RowHeights(int row) const;
    void SetRowHeights(int row, int height);
    int GridLineWidth() const { return gridLineWidth_; }
    void SetGridLineWidth(int width) { gridLineWidth_ = std::max(width, 0); }
    TGridOptions Options() const { return options_; }
    void SetOptions(TGridOptions options);
    TColor FixedColor() const { return fixedColor_; }
    void SetFixedColor(TColor color) { fixedColor_ = color; }
    bool DefaultDrawing() const { return defaultDrawing_; }
    void SetDefaultDrawing(bool d) { defaultDrawing_ = d; }
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle s) { scrollBars_ = s; }

    // The current cell. Setting it asks OnSelectCell; a refused cell leaves the current one.
    int Col() const { return col_; }
    void SetCol(int col) { FocusCell(col, row_); }
    int Row() const { return row_; }
    void SetRow(int row) { FocusCell(col_, row); }
    // Moves the current cell; false when the cell is out of range, fixed or refused.
    bool FocusCell(int col, int row);
    // The first scrollable row and column shown.
    int TopRow() const { return topRow_; }
    void SetTopRow(int row);
    int LeftCol() const { return leftCol_; }
    void SetLeftCol(int col);

    // Geometry in client coordinates (an empty rectangle for a cell scrolled out of view).
    TRect CellRect(int col, int row) const;
    // The cell at a client point, or {-1, -1}.
    TGridCoord MouseCoord(int x, int y) const;

    // The in-place editor.
    bool EditorMode() const { return editorMode_; }
    void SetEditorMode(bool mode);
    void ShowEditor();
    void HideEditor();
    TInplaceEdit* InplaceEditor() const { return editor_; }
    // Whether the current cell can be edited now.
    virtual bool CanEditShow() const;
    // The in-place editor the grid makes the first time it edits (a grid with other editors
    // overrides it).
    virtual TGridInplaceEdit* CreateEditor();

    // The text the editor starts with, and the text it writes (OnGetEditText, OnSetEditText).
    virtual std::string GetEditText(int col, int row);
    virtual void SetEditText(int col, int row, const std::string& value);

    unsigned DlgCode() const override;
    void Loaded() override;
    // "ColWidths" and "RowHeights" in a form definition: lists of sizes from the first column or row.
    bool ReadCustomProperty(std::string_view name, const TDfmValue& value) override;

    TSelectCellEvent OnSelectCell;
    TSetEditEvent OnSetEditText;
    TGetEditEvent OnGetEditText;
    TDrawCellEvent OnDrawCell;
    TNotifyEvent OnTopLeftChanged;

  protected:
    virtual bool SelectCell(int col, int row);
    virtual void DrawCell(int col, int row, const TRect& rect, TGridDrawState state);
    // Row and column counts changed (the string grid keeps its cells in step).
    virtual void SizeChanged(int oldColCount, int oldRowCount) {
        (void)oldColCount;
        (void)oldRowCount;
    }
    void Paint() override;
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void DoEnter() override;
    void Resize() override;
    // Moves the current cell by columns and rows, kept inside the grid.
    void MoveBy(int dcol, int drow);

  private:
    friend class TGridInplaceEdit;
    void WMLButtonDown(TMessage& message);
    void WMLButtonDblClk(TMessage& message);
    void WMRButtonDown(TMessage& message);
    void WMButtonUp(TMessage& message);
    void ScrollInView(int col, int row);
    void PlaceEditor();
    void EditorAccepted();
    void EditorCancelled();
    bool WasAlwaysShowing() const;

    int colCount_ = 5;
    int rowCount_ = 5;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    int defaultColWidth_ = 64;
    int defaultRowHeight_ = 24;
    std::vector<int> colWidths_;
    std::vector<int> rowHeights_;
    int gridLineWidth_ = 1;
    TGridOptions options_{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
    TColor fixedColor_ = clBtnFace;
    bool defaultDrawing_ = true;
    TScrollStyle scrollBars_ = ssBoth;
    int col_ = 1;
    int row_ = 1;
    int topRow_ = 1;
    int leftCol_ = 1;
    bool editorMode_ = false;
    TGridInplaceEdit* editor_ = nullptr;
    std::string editStartText_;
};

class TDrawGrid : public TCustomGrid {
    UI_CLASS(TDrawGrid, TCustomGrid)
  public:
    explicit TDrawGrid(TComponent* owner) : TCustomGrid(owner) {}
};

class TStringGrid;

// A row or column of a string grid seen as a list of strings.
class TStringGridStrings : public TStrings {
    UI_CLASS(TStringGridStrings, TStrings)
  public:
    TStringGridStrings(TStringGrid* grid, int index, bool isRow)
        : grid_(grid), index_(index), isRow_(isRow) {}
    int Count() const override;
    std::string Get(int index) const override;
    void Put(int index, const std::string& s) override;
    TObject* GetObject(int index) const override;
    void PutObject(int index, TObject* object) override;
    // Lines beyond the grid's width or height are not kept; inserting and deleting are refused.
    void Insert(int index, const std::string& s) override;
    void Delete(int index) override;
    void Clear() override;
    int Add(const std::string& s) override;

  private:
    TStringGrid* grid_;
    int index_;
    bool isRow_;
    int added_ = 0;
};

class TStringGrid : public TDrawGrid {
    UI_CLASS(TStringGrid, TDrawGrid)
  public:
    explicit TStringGrid(TComponent* owner);
    ~TStringGrid() override;

    // Cells(col, row); raises EListError outside the grid.
    const std::string& Cells(int col, int row) const;
    void SetCells(int col, int row, const std::string& text);
    TObject* Objects(int col, int row) const;
    void SetObjects(int col, int row, TObject* object);
    // A row's or a column's texts as a list (valid while the grid lives).
    TStrings* Rows(int row);
    TStrings* Cols(int col);

    std::string GetEditText(int col, int row) override;
    void SetEditText(int col, int row, const std::string& value) override;
    // "Cells" in a form definition: a list of col, row, text triples.
    bool ReadCustomProperty(std::string_view name, const TDfmValue& value) override;

  protected:
    void DrawCell(int col, int row, const TRect& rect, TGridDrawState state) override;
    void SizeChanged(int oldColCount, int oldRowCount) override;

  private:
    struct TCell {
        std::string Text;
        TObject* Object = nullptr;
    };
    TCell& CellAt(int col, int row);
    const TCell& CellAt(int col, int row) const;
    std::vector<std::vector<TCell>> cells_;                                      // [row][col]
    std::map<std::pair<bool, int>, std::unique_ptr<TStringGridStrings>> views_;  // (is a row, index)
};

// The driver verbs of grids, by the grid's name on the form, as the user acts: ClickCell clicks a
// cell (scrolled into view first); EditCell clicks it, opens its editor, types text and presses
// Enter. Both raise EInvalidOperation when the grid is hidden or disabled or the cell cannot become
// the current one (or be edited), EListError when the cell does not exist.
void ClickCell(const TCustomForm& form, std::string_view grid, int col, int row);
void EditCell(const TCustomForm& form, std::string_view grid, int col, int row, std::string_view text);

}  // namespace ui
