// Aligrid: TStringAlignGrid, a string grid whose cells carry more than their text: an alignment
// per column, a hint per cell (else per column, else the grid's own), and an in-place editor chosen
// per column -- the plain text editor, a text editor with an ellipsis button (OnEditButtonClick),
// a drop-down list of given texts, or a check box whose cell holds one of two given values. Rows
// are appended and deleted by code (the windows bind the keys they want to that).
//
// Form definitions: "Cells" and "CellHints" are cell lists (col row 'text' ...), "ColWidths" a list
// of sizes; editor kinds, lists and check values are set by the window's code.
//
// The driver verbs (as the user does them, by component name): ClickCellButton, ChooseCellItem,
// ClickCheckCell; EditCell of UIDriver.h types into a text or ellipsis cell.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/Grids.h"
#include "ui/StringList.h"

namespace ui {

class TCustomForm;

// The in-place editor of a column.
enum TEditStyle { esSimple, esEllipsis, esPickList, esCheckBox };
UI_DECLARE_TYPEINFO(TEditStyle);

using TShowHintCellEvent = TEvent<void(TObject* Sender, int ACol, int ARow, std::string& HintStr)>;

class TStringAlignGrid;

// The editor of a TStringAlignGrid: a text edit, with a button at its right edge for ellipsis and
// drop-down columns. The ellipsis button (a click, or Ctrl+Enter) tells the grid; the drop-down
// list opens with Alt+Down, F4 or a click on the arrow, is walked with Up and Down and chosen from
// with Enter (Esc closes it). A drop-down column holds only texts of its list: a typed character
// chooses the next item that begins with it, Backspace and Del empty the cell.
class TAlignInplaceEdit : public TGridInplaceEdit {
    UI_CLASS(TAlignInplaceEdit, TGridInplaceEdit)
  public:
    explicit TAlignInplaceEdit(TComponent* owner) : TGridInplaceEdit(owner) {}

    TEditStyle EditStyle() const;
    // The button's place in the editor's client area (empty without a button).
    TRect ButtonRect() const;
    bool DroppedDown() const { return dropped_; }
    // The item the open list points at (-1: none).
    int ListIndex() const { return listIndex_; }
    void DropDown();
    // Closes the list; with accept the item it points at becomes the cell's text.
    void CloseUp(bool accept);
    bool TypeChar(char ch) override;

  protected:
    void KeyDown(Word& key, TShiftState shift) override;
    void DoExit() override;
    void Paint() override;

  private:
    TStringAlignGrid* AlignGrid() const;
    void WMLButtonDown(TMessage& message);
    void ChooseItem(int index);

    bool dropped_ = false;
    int listIndex_ = -1;
};

class TStringAlignGrid : public TStringGrid {
    UI_CLASS(TStringAlignGrid, TStringGrid)
  public:
    explicit TStringAlignGrid(TComponent* owner);
    ~TStringAlignGrid() override;

    // ---- editors per column ----
    TEditStyle ColEditStyle(int col) const;
    void SetColEditStyle(int col, TEditStyle style);
    // The texts of a drop-down column (a list of the grid's own, made on first use).
    TStrings* PickList(int col);
    // The two values of a check-box column: the cell holds checked when ticked; any other text
    // (also an empty cell) shows the box clear, and ticking it writes checked.
    void SetCheckValues(int col, const std::string& checked, const std::string& unchecked);
    std::pair<std::string, std::string> CheckValues(int col) const;
    bool CellChecked(int col, int row) const;
    // Ticks or clears a check-box cell as the user does (through SetEditText, so OnSetEditText
    // hears of it); nothing on a cell of another column or a fixed cell.
    void ToggleCheck(int col, int row);

    // ---- alignment per column ----
    TAlignment ColAlignment(int col) const;
    void SetColAlignment(int col, TAlignment alignment);

    // ---- hints ----
    std::string HintCell(int col, int row) const;
    void SetHintCell(int col, int row, const std::string& hint);
    std::string HintCol(int col) const;
    void SetHintCol(int col, const std::string& hint);
    // The hint shown over a cell: its own hint, else its column's, else the grid's Hint, as
    // OnShowHintCell leaves it.
    std::string CellHint(int col, int row);
    // The hint for the cell the mouse last moved over (empty outside the cells).
    const std::string& MouseHint() const { return mouseHint_; }

    // ---- rows ----
    // Adds an empty row at the end; its index.
    int AppendRow();
    // Removes a data row (texts, objects and hints of the rows below move up). The only data row
    // is emptied instead: a grid keeps one row under its fixed rows.
    void DeleteRow(int row);

    // The ellipsis button of the current cell was clicked.
    void EditButtonClick();

    bool CanEditShow() const override;
    TGridInplaceEdit* CreateEditor() override;
    bool ReadCustomProperty(std::string_view name, const TDfmValue& value) override;

    TNotifyEvent OnEditButtonClick;
    TShowHintCellEvent OnShowHintCell;

  protected:
    void DrawCell(int col, int row, const TRect& rect, TGridDrawState state) override;
    void KeyPress(char& key) override;
    void SizeChanged(int oldColCount, int oldRowCount) override;

  private:
    struct TColumn {
        TEditStyle Style = esSimple;
        TAlignment Alignment = taLeftJustify;
        std::unique_ptr<TStringList> Items;
        std::string Checked = "Y", Unchecked = "N";
        std::string Hint;
    };
    TColumn& Column(int col);
    const TColumn* FindColumn(int col) const;
    void CheckCol(int col) const;
    void WMLButtonDown(TMessage& message);
    void WMMouseMove(TMessage& message);

    std::map<int, TColumn> columns_;
    std::map<std::pair<int, int>, std::string> cellHints_;  // (col, row)
    std::string mouseHint_;
};

// Driver verbs. Each raises EInvalidOperation when the grid is hidden or disabled or the cell
// cannot be used that way, EListError when the cell (or the item) does not exist.
// Clicks the cell and then the ellipsis button of its editor.
void ClickCellButton(const TCustomForm& form, std::string_view grid, int col, int row);
// Clicks the cell, opens its drop-down list and chooses the item of that text.
void ChooseCellItem(const TCustomForm& form, std::string_view grid, int col, int row, std::string_view text);
// Clicks a check-box cell (which ticks or clears it).
void ClickCheckCell(const TCustomForm& form, std::string_view grid, int col, int row);

}  // namespace ui
