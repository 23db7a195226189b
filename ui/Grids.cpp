/*
 * Implements an in-cell text editor, a grid control with fixed and scrollable rows and columns, a
 * string grid that keeps a text and an object per cell, row and column string views of it, and two
 * driver verbs that click and edit cells. Keys and mouse clicks move the current cell (col_, row_)
 * through FocusCell, which asks OnSelectCell, scrolls with ScrollInView and then shows or hides
 * the editor. The editor is created on the first ShowEditor and parented to the grid. While
 * editorMode_ is set, each change of its text is written straight back through SetEditText, so
 * Enter only closes the editor and Esc restores editStartText_. CellRect is the one place that
 * turns topRow_, leftCol_, sizes and grid lines into pixels; painting, hit testing, scrolling and
 * editor placement all rely on it.
 */
#include "ui/Grids.h"

#include "platform/SysUtils.h"
#include "ui/DfmValue.h"
#include "ui/Forms.h"

namespace ui {

UI_DEFINE_ENUM_TYPE(ui::TGridOption, "goFixedVertLine", "goFixedHorzLine", "goVertLine", "goHorzLine",
                    "goRangeSelect", "goDrawFocusSelected", "goRowSizing", "goColSizing", "goRowMoving",
                    "goColMoving", "goEditing", "goTabs", "goRowSelect", "goAlwaysShowEditor",
                    "goThumbTracking")
UI_DEFINE_SET_TYPE(TGridOptions, ui::TGridOption)
UI_DEFINE_ENUM_TYPE(ui::TGridDrawStateElem, "gdSelected", "gdFocused", "gdFixed")
UI_DEFINE_SET_TYPE(TGridDrawState, ui::TGridDrawStateElem)

// ---- TInplaceEdit ----

UI_IMPLEMENT_CLASS(TInplaceEdit)
void TInplaceEdit::DefineClass(TClassBuilder<TInplaceEdit>& c) {
    c.Prop("MaxLength", &Self::MaxLength, &Self::SetMaxLength);
    c.Prop("Text", &Self::Text, &Self::SetText);
}

// The editor starts hidden and outside the tab order; the grid shows it on demand and moves focus
// to it itself.
TInplaceEdit::TInplaceEdit(TComponent* owner) : TCustomControl(owner) {
    SetTabStop(false);
    SetVisible(false);
    SetColor(clWindow);
}

// While filling_ is set, TextChanged does not call Changed, so text put in by the grid is not
// reported back to it as an edit. The catch clears the flag before rethrowing, so a failing
// SetText does not silence later changes.
void TInplaceEdit::SetEditText(const std::string& text) {
    filling_ = true;
    try {
        SetText(text);
    } catch (...) {
        filling_ = false;
        throw;
    }
    filling_ = false;
}

// Only changes made by typing reach Changed; text loaded through SetEditText does not.
void TInplaceEdit::TextChanged() {
    if (!filling_) Changed();
}

// The base handler runs first, so a key it clears to 0 matches no case below. Setting key to 0
// marks Enter and Esc as used so nothing after this handler acts on them.
void TInplaceEdit::KeyDown(Word& key, TShiftState shift) {
    TCustomControl::KeyDown(key, shift);
    switch (key) {
        case VK_RETURN:
            key = 0;
            Accept();
            break;
        case VK_ESCAPE:
            key = 0;
            Cancel();
            break;
        case VK_DELETE:
            // Del acts only while selected_ is set: it empties the whole text. With no selection
            // it does nothing here, because typing only ever appends at the end.
            if (selected_) {
                selected_ = false;
                SetText(std::string());
            }
            break;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_HOME:
        case VK_END:
            selected_ = false;  // the caret stays at the end: only the selection goes
            break;
        default:
            break;
    }
}

// TypeChar returns true when it used the character, which is then cleared. A key already cleared
// by the base handler is skipped.
void TInplaceEdit::KeyPress(char& key) {
    TCustomControl::KeyPress(key);
    if (key && TypeChar(key)) key = 0;
}

// Backspace (8) empties a selected text, or else removes the last character. A printable byte (32
// and up, including bytes 128 to 255 through the unsigned cast) replaces a selected text or is
// appended. Any other control character is left to KeyDown.
bool TInplaceEdit::TypeChar(char key) {
    const auto ch = static_cast<unsigned char>(key);
    std::string text = Text();
    if (ch == 8) {
        if (selected_) {
            text.clear();
        } else if (!text.empty()) {
            // The last character may take two bytes.
            size_t last = 0;
            // Walks the text character by character so that last ends on the first byte of the
            // final character. For example, with "aXY" where X is a lead byte at 1, i=0 sets
            // last=0, i=1 sets last=1 and skips to 2, and erase(1) removes both bytes XY.
            for (size_t i = 0; i < text.size(); ++i) {
                last = i;
                if (plat::IsLeadByteAt(text, i) && i + 1 < text.size()) ++i;
            }
            text.erase(last);
        }
    } else if (ch >= ' ') {
        if (selected_) text.clear();
        // The limit counts bytes, not characters. With maxLength_ 3 and "abc", typing 'd' is used
        // up but adds nothing; a limit of 0 or less means no limit.
        if (maxLength_ > 0 && static_cast<int>(text.size()) >= maxLength_) return true;
        text += key;
    } else {
        return false;  // Enter, Esc, Tab: handled as keys
    }
    selected_ = false;
    SetText(text);
    return true;
}

// Focus leaving the editor while it is visible counts as Enter.
void TInplaceEdit::DoExit() {
    TCustomControl::DoExit();
    if (Visible()) Accept();
}

// The text is drawn 2 pixels in from the corner, the same inset TStringGrid::DrawCell uses, so it
// does not move when the editor opens over a cell. FrameRect uses the brush colour, hence the
// brush change, and the clear brush keeps TextOut from painting a background.
void TInplaceEdit::Paint() {
    TCanvas* canvas = Canvas();
    const TRect r = ClientRect();
    canvas->FillRect(r);
    canvas->Brush()->SetColor(clWindowFrame);
    canvas->FrameRect(r);
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextOut(2, 2, Text());
}

// ---- TGridInplaceEdit ----

UI_IMPLEMENT_CLASS(TGridInplaceEdit)
void TGridInplaceEdit::DefineClass(TClassBuilder<TGridInplaceEdit>&) {}

// Null when the parent is not a TCustomGrid; the hooks below then do nothing.
TCustomGrid* TGridInplaceEdit::Grid() const {
    return dynamic_cast<TCustomGrid*>(Parent());
}

void TGridInplaceEdit::Accept() {
    if (TCustomGrid* grid = Grid()) grid->EditorAccepted();
}

void TGridInplaceEdit::Cancel() {
    if (TCustomGrid* grid = Grid()) grid->EditorCancelled();
}

// Each edit goes to the grid's current cell at once, only while the grid is in editor mode.
void TGridInplaceEdit::Changed() {
    if (TCustomGrid* grid = Grid(); grid && grid->EditorMode())
        grid->SetEditText(grid->Col(), grid->Row(), Text());
}

// For keys that belong to the grid, the editor's OnKeyDown still runs first and may clear the key.
// What is left goes to the grid instead of the editor's own handling. Left, right, Home and End
// stay with the editor and only drop the selection.
void TGridInplaceEdit::KeyDown(Word& key, TShiftState shift) {
    TCustomGrid* grid = Grid();
    // Moving up and down (and Tab in a grid that takes it) moves the grid's current cell; Ctrl+Del
    // belongs to the grid as well (the editor deletes characters with Del alone).
    const bool gridKey = key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT ||
                         (key == VK_TAB && grid && grid->Options().Contains(goTabs)) ||
                         (key == VK_DELETE && shift.Contains(ssCtrl));
    // Without a parent grid even these keys fall through to the editor's own handling.
    if (grid && gridKey) {
        OnKeyDown(this, key, shift);
        if (key) grid->KeyDown(key, shift);
        return;
    }
    TInplaceEdit::KeyDown(key, shift);
}

// ---- TCustomGrid ----

UI_IMPLEMENT_CLASS(TCustomGrid)
void TCustomGrid::DefineClass(TClassBuilder<TCustomGrid>& c) {
    // Both button-up messages share one handler, which tells them apart by Msg.
    c.Message<&Self::WMLButtonDown>(WM_LBUTTONDOWN);
    c.Message<&Self::WMLButtonDblClk>(WM_LBUTTONDBLCLK);
    c.Message<&Self::WMRButtonDown>(WM_RBUTTONDOWN);
    c.Message<&Self::WMButtonUp>(WM_LBUTTONUP);
    c.Message<&Self::WMButtonUp>(WM_RBUTTONUP);
}

TCustomGrid::TCustomGrid(TComponent* owner) : TCustomControl(owner) {
    SetBounds(0, 0, 320, 120);
    SetTabStop(true);
    SetColor(clWindow);
}

// The count is at least 1 and fixedCols_ is pulled below it, so one non-fixed or fixed column
// remains. Stored widths are only truncated, since columns past the vector use the default.
// SizeChanged runs after colCount_ is set, and the current and left columns are then clamped. For
// example, with 5 columns, 1 fixed and col_ 4, setting 3 leaves col_ at 2.
void TCustomGrid::SetColCount(int count) {
    count = std::max(count, 1);
    if (count == colCount_) return;
    const int old = colCount_;
    colCount_ = count;
    if (fixedCols_ >= colCount_) fixedCols_ = colCount_ - 1;
    // Truncating drops widths of removed columns, so columns added back later start at the
    // default.
    colWidths_.resize(static_cast<size_t>(std::min<int>(colCount_, static_cast<int>(colWidths_.size()))));
    SizeChanged(old, rowCount_);
    if (col_ >= colCount_) col_ = colCount_ - 1;
    if (col_ < fixedCols_) col_ = fixedCols_;
    if (leftCol_ >= colCount_ || leftCol_ < fixedCols_) leftCol_ = fixedCols_;
    if (editorMode_) PlaceEditor();
    Invalidate();
}

// Same steps as SetColCount, for rows.
void TCustomGrid::SetRowCount(int count) {
    count = std::max(count, 1);
    if (count == rowCount_) return;
    const int old = rowCount_;
    rowCount_ = count;
    if (fixedRows_ >= rowCount_) fixedRows_ = rowCount_ - 1;
    rowHeights_.resize(static_cast<size_t>(std::min<int>(rowCount_, static_cast<int>(rowHeights_.size()))));
    SizeChanged(colCount_, old);
    if (row_ >= rowCount_) row_ = rowCount_ - 1;
    if (row_ < fixedRows_) row_ = fixedRows_;
    if (topRow_ >= rowCount_ || topRow_ < fixedRows_) topRow_ = fixedRows_;
    if (editorMode_) PlaceEditor();
    Invalidate();
}

// The test uses the old fixedCols_, so it must come before the assignment. For example, with 1
// fixed column and leftCol_ 1, setting 2 moves leftCol_ to 2; with leftCol_ 5 it stays at 5. The
// current column is raised out of the fixed area but never lowered.
void TCustomGrid::SetFixedCols(int count) {
    if (count < 0 || count >= colCount_)
        throw plat::EInvalidOperation("Fixed column count must be less than column count");
    // A grid not scrolled sideways keeps showing its first scrollable column.
    if (leftCol_ == fixedCols_ || leftCol_ < count) leftCol_ = count;
    fixedCols_ = count;
    col_ = std::max(col_, fixedCols_);
    Invalidate();
}

// Same rules as SetFixedCols, for rows.
void TCustomGrid::SetFixedRows(int count) {
    if (count < 0 || count >= rowCount_)
        throw plat::EInvalidOperation("Fixed row count must be less than row count");
    if (topRow_ == fixedRows_ || topRow_ < count) topRow_ = count;
    fixedRows_ = count;
    row_ = std::max(row_, fixedRows_);
    Invalidate();
}

// Clearing the stored widths makes every column take the new default; a negative width becomes 0.
void TCustomGrid::SetDefaultColWidth(int width) {
    defaultColWidth_ = std::max(width, 0);
    colWidths_.clear();
    Invalidate();
}

void TCustomGrid::SetDefaultRowHeight(int height) {
    defaultRowHeight_ = std::max(height, 0);
    rowHeights_.clear();
    Invalidate();
}

// The vector is only as long as the highest column given its own width; every column past it reads
// the default.
int TCustomGrid::ColWidths(int col) const {
    if (col < 0 || col >= colCount_) throw plat::EListError("Grid index out of range");
    return static_cast<size_t>(col) < colWidths_.size() ? colWidths_[static_cast<size_t>(col)]
                                                        : defaultColWidth_;
}

// Columns skipped when the vector grows get the current default, so they keep their width.
void TCustomGrid::SetColWidths(int col, int width) {
    if (col < 0 || col >= colCount_) throw plat::EListError("Grid index out of range");
    if (colWidths_.size() <= static_cast<size_t>(col))
        colWidths_.resize(static_cast<size_t>(col) + 1, defaultColWidth_);
    colWidths_[static_cast<size_t>(col)] = std::max(width, 0);
    if (editorMode_) PlaceEditor();
    Invalidate();
}

int TCustomGrid::RowHeights(int row) const {
    if (row < 0 || row >= rowCount_) throw plat::EListError("Grid index out of range");
    return static_cast<size_t>(row) < rowHeights_.size() ? rowHeights_[static_cast<size_t>(row)]
                                                         : defaultRowHeight_;
}

void TCustomGrid::SetRowHeights(int row, int height) {
    if (row < 0 || row >= rowCount_) throw plat::EListError("Grid index out of range");
    if (rowHeights_.size() <= static_cast<size_t>(row))
        rowHeights_.resize(static_cast<size_t>(row) + 1, defaultRowHeight_);
    rowHeights_[static_cast<size_t>(row)] = std::max(height, 0);
    if (editorMode_) PlaceEditor();
    Invalidate();
}

// goRowSelect drops goAlwaysShowEditor. While loading, the editor is left alone and Loaded opens
// it.
void TCustomGrid::SetOptions(TGridOptions options) {
    options_ = options;
    if (options_.Contains(goRowSelect)) options_.Exclude(goAlwaysShowEditor);
    if (!Loading()) {
        if (options_.Contains(goAlwaysShowEditor) && CanEditShow())
            ShowEditor();
        else if (!CanEditShow())
            HideEditor();
    }
    Invalidate();
}

// ColWidths and RowHeights (any letter case) are read as lists of integers applied by index.
// Entries past the column or row count at the time they are read are dropped, and a non-integer
// entry throws after the earlier entries have been applied.
bool TCustomGrid::ReadCustomProperty(std::string_view name, const TDfmValue& value) {
    const bool cols = plat::SameText(name, "ColWidths");
    if (!cols && !plat::SameText(name, "RowHeights")) return TCustomControl::ReadCustomProperty(name, value);
    if (value.Kind != TDfmValue::vaList)
        throw plat::EReadError(std::string(name) + " expects a list of sizes");
    for (size_t i = 0; i < value.List.size(); ++i) {
        if (value.List[i].Kind != TDfmValue::vaInteger)
            throw plat::EReadError(std::string(name) + " expects a list of sizes");
        const int index = static_cast<int>(i), size = static_cast<int>(value.List[i].Int);
        if (cols && index < colCount_) SetColWidths(index, size);
        if (!cols && index < rowCount_) SetRowHeights(index, size);
    }
    return true;
}

// SetOptions does not open the editor during loading, so an always-shown editor is opened here.
void TCustomGrid::Loaded() {
    TCustomControl::Loaded();
    if (options_.Contains(goAlwaysShowEditor) && CanEditShow()) ShowEditor();
}

// A handler vetoes the move by setting can to false.
bool TCustomGrid::SelectCell(int col, int row) {
    bool can = true;
    OnSelectCell(this, col, row, can);
    return can;
}

// Fixed or out-of-range cells and vetoed moves return false; the current cell returns true without
// asking the handler.
bool TCustomGrid::FocusCell(int col, int row) {
    if (col < fixedCols_ || row < fixedRows_ || col >= colCount_ || row >= rowCount_) return false;
    if (col == col_ && row == row_) return true;
    if (!SelectCell(col, row)) return false;
    const bool hadEditor = editorMode_;
    col_ = col;
    row_ = row;
    ScrollInView(col, row);
    // editorMode_ is cleared first so ShowEditor loads the new cell's text and start text instead
    // of keeping the old cell's. When the new cell cannot be edited, the editor closes.
    if (hadEditor || options_.Contains(goAlwaysShowEditor)) {
        if (CanEditShow()) {
            editorMode_ = false;
            ShowEditor();
        } else {
            HideEditor();
        }
    }
    Invalidate();
    return true;
}

// The row is clamped to the scrollable range, and OnTopLeftChanged fires only on a real change.
void TCustomGrid::SetTopRow(int row) {
    row = std::clamp(row, fixedRows_, rowCount_ - 1);
    if (row == topRow_) return;
    topRow_ = row;
    if (editorMode_) PlaceEditor();
    Invalidate();
    OnTopLeftChanged(this);
}

void TCustomGrid::SetLeftCol(int col) {
    col = std::clamp(col, fixedCols_, colCount_ - 1);
    if (col == leftCol_) return;
    leftCol_ = col;
    if (editorMode_) PlaceEditor();
    Invalidate();
    OnTopLeftChanged(this);
}

// Scrolling back sets the top row or left column directly. Scrolling forward moves one step at a
// time and recomputes CellRect, because the heights or widths of the rows or columns passed decide
// when the cell fits. The row > topRow_ test stops the loop at the latest once the cell is the top
// row.
void TCustomGrid::ScrollInView(int col, int row) {
    if (row < topRow_) SetTopRow(row);
    if (col < leftCol_) SetLeftCol(col);
    // Scroll forward until the cell's far edge lies inside the client area.
    while (row > topRow_ && CellRect(col_, row).Empty())
        SetTopRow(topRow_ + 1);
    while (col > leftCol_ && CellRect(col, row_).Empty())
        SetLeftCol(leftCol_ + 1);
}

// Returns an empty rectangle for cells out of range or scrolled off before the top row or left
// column.
TRect TCustomGrid::CellRect(int col, int row) const {
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_) return {};
    if ((col >= fixedCols_ && col < leftCol_) || (row >= fixedRows_ && row < topRow_)) return {};
    // Adds the sizes of the fixed lines before index, then those of the scrollable lines from
    // first to index, each with one grid line. For example, with 1 fixed column, leftCol_ 3,
    // widths 64 and lines of 1, column 4 starts at 65 + 65 = 130. For a fixed index, first equals
    // index, so only the fixed loop counts.
    auto offset = [this](int index, int fixed, int first, auto size) {
        int pos = 0;
        for (int i = 0; i < fixed && i < index; ++i)
            pos += size(i) + gridLineWidth_;
        for (int i = first; i < index; ++i)
            pos += size(i) + gridLineWidth_;
        return pos;
    };
    const int x =
        offset(col, fixedCols_, col < fixedCols_ ? col : leftCol_, [this](int i) { return ColWidths(i); });
    const int y =
        offset(row, fixedRows_, row < fixedRows_ ? row : topRow_, [this](int i) { return RowHeights(i); });
    TRect r = Bounds(x, y, ColWidths(col), RowHeights(row));
    // A cell that does not fit completely is not in view.
    if (r.Right > ClientWidth() || r.Bottom > ClientHeight()) {
        // An overflowing cell is kept only when its column is fixed or the left column and its row
        // is fixed or the top row. That way a grid too small for any full cell still shows its
        // first one, and ScrollInView and ClickCell can rely on it.
        const bool first = (col < fixedCols_ || col == leftCol_) && (row < fixedRows_ || row == topRow_);
        if (!first) return {};
    }
    return r;
}

// Returns the first cell in view whose rectangle contains the point, or {-1, -1} when none does.
TGridCoord TCustomGrid::MouseCoord(int x, int y) const {
    for (int row = 0; row < rowCount_; ++row) {
        if (row >= fixedRows_ && row < topRow_) continue;
        for (int col = 0; col < colCount_; ++col) {
            if (col >= fixedCols_ && col < leftCol_) continue;
            const TRect r = CellRect(col, row);
            if (r.Empty()) continue;
            if (r.Contains({x, y})) return {col, row};
        }
    }
    return {-1, -1};
}

// Row-select grids never edit, and neither do grids that are still loading.
bool TCustomGrid::CanEditShow() const {
    return options_.Contains(goEditing) && !options_.Contains(goRowSelect) && col_ >= fixedCols_ &&
           row_ >= fixedRows_ && col_ < colCount_ && row_ < rowCount_ && !Loading();
}

TGridInplaceEdit* TCustomGrid::CreateEditor() {
    return new TGridInplaceEdit(this);
}

void TCustomGrid::SetEditorMode(bool mode) {
    if (mode)
        ShowEditor();
    else
        HideEditor();
}

// A cell out of view shrinks the editor to nothing instead of hiding it, so editor mode survives
// scrolling. The grid font is copied on every placement.
void TCustomGrid::PlaceEditor() {
    if (!editor_) return;
    const TRect r = CellRect(col_, row_);
    if (r.Empty()) {
        editor_->SetBounds(0, 0, 0, 0);
        return;
    }
    editor_->SetBoundsRect(r);
    editor_->SetFont(Font());
}

// The text is loaded and selected only when editor mode starts, so calling this again while
// editing keeps what was typed. Focus moves to the editor only when the grid itself has it.
void TCustomGrid::ShowEditor() {
    if (!CanEditShow()) return;
    if (!editor_) {
        editor_ = CreateEditor();
        editor_->SetParent(this);
    }
    if (!editorMode_) {
        editStartText_ = GetEditText(col_, row_);
        editor_->SetEditText(editStartText_);
        editor_->SelectAll();
        // editorMode_ is set only after editor_ exists, so code that checks editorMode_ may use
        // editor_ without a null check.
        editorMode_ = true;
    }
    PlaceEditor();
    editor_->Show();
    if (Focused() && editor_->CanFocus()) editor_->SetFocus();
    Invalidate();
}

// Focus goes back to the grid before the editor hides, so it is not lost. The editor object is
// kept for the next ShowEditor, and nothing is saved here because edits were written as typed.
void TCustomGrid::HideEditor() {
    if (!editorMode_) return;
    editorMode_ = false;
    const bool hadFocus = editor_ && editor_->Focused();
    if (hadFocus && CanFocus()) SetFocus();
    if (editor_) editor_->Hide();
    Invalidate();
}

bool TCustomGrid::WasAlwaysShowing() const {
    return options_.Contains(goAlwaysShowEditor);
}

void TCustomGrid::EditorAccepted() {
    // Enter in the editor: its text is in the cell already; the editor closes unless it is always
    // shown. The focus leaving the editor keeps the editor open only when it is always shown too.
    if (!WasAlwaysShowing()) HideEditor();
}

// The start text is put back in the editor and in the cell only when it differs, so an unchanged
// cell fires no OnSetEditText. An always-shown editor stays open with its text selected.
void TCustomGrid::EditorCancelled() {
    if (!editorMode_) return;
    if (editor_->Text() != editStartText_) {
        editor_->SetEditText(editStartText_);
        SetEditText(col_, row_, editStartText_);
    }
    editor_->SelectAll();
    if (!WasAlwaysShowing()) HideEditor();
}

// The value stays empty unless an OnGetEditText handler fills it.
std::string TCustomGrid::GetEditText(int col, int row) {
    std::string value;
    OnGetEditText(this, col, row, value);
    return value;
}

void TCustomGrid::SetEditText(int col, int row, const std::string& value) {
    OnSetEditText(this, col, row, value);
}

// Row-select grids ask only for arrow keys; goTabs adds Tab and goEditing adds typed characters.
unsigned TCustomGrid::DlgCode() const {
    unsigned code = DLGC_WANTARROWS;
    if (options_.Contains(goRowSelect)) return code;
    if (options_.Contains(goTabs)) code |= DLGC_WANTTAB;
    if (options_.Contains(goEditing)) code |= DLGC_WANTCHARS;
    return code;
}

// Clamping makes a move past the edge land on the last scrollable cell. For example, Page Up by 10
// from row 3 with 1 fixed row goes to row 1.
void TCustomGrid::MoveBy(int dcol, int drow) {
    int col = std::clamp(col_ + dcol, fixedCols_, colCount_ - 1);
    int row = std::clamp(row_ + drow, fixedRows_, rowCount_ - 1);
    FocusCell(col, row);
}

void TCustomGrid::KeyDown(Word& key, TShiftState shift) {
    TCustomControl::KeyDown(key, shift);
    // A page is the number of default-height rows that fit the client height, less the fixed rows,
    // and at least 1. For example, with a height of 120, rows of 24 and lines of 1, 120 / 25 = 4,
    // and with 1 fixed row a page is 3.
    const int page =
        std::max(1, ClientHeight() / std::max(1, defaultRowHeight_ + gridLineWidth_) - fixedRows_);
    switch (key) {
        case VK_UP:
            MoveBy(0, -1);
            break;
        case VK_DOWN:
            MoveBy(0, 1);
            break;
        case VK_LEFT:
            if (!options_.Contains(goRowSelect)) MoveBy(-1, 0);
            break;
        case VK_RIGHT:
            if (!options_.Contains(goRowSelect)) MoveBy(1, 0);
            break;
        case VK_PRIOR:
            MoveBy(0, -page);
            break;
        case VK_NEXT:
            MoveBy(0, page);
            break;
        case VK_HOME:
            // Home goes to the first scrollable column of the row; Ctrl+Home goes to the first
            // scrollable row of the column. End and Ctrl+End mirror these.
            FocusCell(shift.Contains(ssCtrl) ? col_ : fixedCols_, shift.Contains(ssCtrl) ? fixedRows_ : row_);
            break;
        case VK_END:
            FocusCell(shift.Contains(ssCtrl) ? col_ : colCount_ - 1,
                      shift.Contains(ssCtrl) ? rowCount_ - 1 : row_);
            break;
        case VK_TAB:
            if (options_.Contains(goTabs)) {
                int col = col_, row = row_;
                const int step = shift.Contains(ssShift) ? -1 : 1;
                // To the next cell, wrapping to the next (or previous) row.
                col += step;
                // For example, with 4 columns and 1 fixed, Tab from column 3 goes to column 1 of
                // the next row, and Shift+Tab from column 1 goes to column 3 of the previous row.
                // Past the first or last row nothing moves, but the key is still used.
                if (col >= colCount_) {
                    col = fixedCols_;
                    ++row;
                } else if (col < fixedCols_) {
                    col = colCount_ - 1;
                    --row;
                }
                if (row >= fixedRows_ && row < rowCount_) FocusCell(col, row);
                key = 0;
            }
            break;
        case VK_F2:
            if (options_.Contains(goEditing)) ShowEditor();
            break;
        default:
            break;
    }
}

void TCustomGrid::KeyPress(char& key) {
    TCustomControl::KeyPress(key);
    // Enter toggles the editor unless it is always shown, and is used either way.
    if (key == '\r') {
        if (!options_.Contains(goAlwaysShowEditor)) {
            if (editorMode_)
                HideEditor();
            else
                ShowEditor();
        }
        key = 0;
        return;
    }
    // A character typed on the grid opens the editor with that character.
    const auto ch = static_cast<unsigned char>(key);
    if (ch >= ' ' && !editorMode_ && CanEditShow()) {
        ShowEditor();
        // TypeChar on the selected text replaces the cell's text with the typed character.
        if (editorMode_) {
            editor_->SelectAll();
            editor_->TypeChar(key);
            key = 0;
        }
    }
}

void TCustomGrid::DoEnter() {
    TCustomControl::DoEnter();
    if (options_.Contains(goAlwaysShowEditor) && CanEditShow()) ShowEditor();
}

// CellRect depends on the client size, so an open editor is placed again.
void TCustomGrid::Resize() {
    TCustomControl::Resize();
    if (editorMode_) PlaceEditor();
}

void TCustomGrid::WMLButtonDown(TMessage& message) {
    const TPoint p = LParamToPoint(message.LParam);
    const TShiftState shift = TShiftState::FromBits(static_cast<std::uint32_t>(message.WParam));
    // A click while the editor has focus leaves focus with the editor.
    if (CanFocus() && !Focused() && !(editor_ && editor_->Focused())) SetFocus();
    MouseDown(mbLeft, shift, p.X, p.Y);
    const TGridCoord cell = MouseCoord(p.X, p.Y);
    // A click outside every cell gives -1, which is below any fixed count, so it is ignored like a
    // click on a fixed cell. MouseDown has already fired.
    if (cell.X < fixedCols_ || cell.Y < fixedRows_) return;
    if (cell.X == col_ && cell.Y == row_) {
        // A click on the current cell opens its editor.
        if (options_.Contains(goEditing) && !editorMode_) ShowEditor();
        return;
    }
    FocusCell(cell.X, cell.Y);
}

// A double click only fires DblClick; the preceding button-down has already moved the current
// cell.
void TCustomGrid::WMLButtonDblClk(TMessage& message) {
    (void)message;
    DblClick();
}

void TCustomGrid::WMRButtonDown(TMessage& message) {
    const TPoint p = LParamToPoint(message.LParam);
    MouseDown(mbRight, TShiftState::FromBits(static_cast<std::uint32_t>(message.WParam)), p.X, p.Y);
}

// Only the left button fires Click.
void TCustomGrid::WMButtonUp(TMessage& message) {
    const TPoint p = LParamToPoint(message.LParam);
    const bool left = message.Msg == WM_LBUTTONUP;
    MouseUp(left ? mbLeft : mbRight, TShiftState::FromBits(static_cast<std::uint32_t>(message.WParam)), p.X,
            p.Y);
    if (left) Click();
}

void TCustomGrid::DrawCell(int col, int row, const TRect& rect, TGridDrawState state) {
    OnDrawCell(this, col, row, rect, state);
}

void TCustomGrid::Paint() {
    TCanvas* canvas = Canvas();
    canvas->FillRect(ClientRect());
    for (int row = 0; row < rowCount_; ++row) {
        if (row >= fixedRows_ && row < topRow_) continue;
        for (int col = 0; col < colCount_; ++col) {
            if (col >= fixedCols_ && col < leftCol_) continue;
            const TRect r = CellRect(col, row);
            if (r.Empty()) continue;
            TGridDrawState state;
            const bool fixed = col < fixedCols_ || row < fixedRows_;
            if (fixed) state.Include(gdFixed);
            const bool current = col == col_ && row == row_;
            // With goRowSelect every cell of the current row is selected; otherwise only the
            // current cell is.
            if (!fixed && (current || (options_.Contains(goRowSelect) && row == row_))) {
                state.Include(gdSelected);
                if (current && Focused()) state.Include(gdFocused);
            }
            // A selected cell is highlighted unless it is the focused current cell (then only
            // goDrawFocusSelected highlights it) or the editor covers it.
            const bool highlight = state.Contains(gdSelected) && !(current && editorMode_) &&
                                   (!state.Contains(gdFocused) || options_.Contains(goDrawFocusSelected) ||
                                    options_.Contains(goRowSelect));
            // The font is reset for each cell because a highlighted cell changes the canvas font
            // colour.
            canvas->SetFont(Font());
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Brush()->SetColor(fixed ? fixedColor_ : highlight ? clHighlight : Color());
            if (highlight) canvas->Font()->SetColor(clHighlightText);
            // With default drawing off, the OnDrawCell handler paints the whole cell; the focus
            // rectangle is also left to it.
            if (defaultDrawing_) canvas->FillRect(r);
            DrawCell(col, row, r, state);
            if (defaultDrawing_ && state.Contains(gdFocused) && !editorMode_) canvas->DrawFocusRect(r);
            // Grid lines on the right and bottom edges.
            const bool lines = fixed ? options_.Contains(goFixedVertLine) : options_.Contains(goVertLine);
            const bool hlines = fixed ? options_.Contains(goFixedHorzLine) : options_.Contains(goHorzLine);
            // Each line is drawn in the gap of gridLineWidth_ that CellRect leaves after the cell,
            // and is lengthened by that width to cover the corner where lines cross.
            if (gridLineWidth_ > 0) {
                canvas->Pen()->SetColor(fixed ? clBlack : clSilver);
                canvas->Pen()->SetWidth(gridLineWidth_);
                if (lines) {
                    canvas->MoveTo(r.Right, r.Top);
                    canvas->LineTo(r.Right, r.Bottom + gridLineWidth_);
                }
                if (hlines) {
                    canvas->MoveTo(r.Left, r.Bottom);
                    canvas->LineTo(r.Right + gridLineWidth_, r.Bottom);
                }
            }
        }
    }
}

// ---- TStringGridStrings ----

UI_IMPLEMENT_CLASS(TStringGridStrings)
void TStringGridStrings::DefineClass(TClassBuilder<TStringGridStrings>&) {}

// A row view (isRow_) indexes the columns of row index_, so its count is the column count; a
// column view counts rows.
int TStringGridStrings::Count() const {
    return isRow_ ? grid_->ColCount() : grid_->RowCount();
}

std::string TStringGridStrings::Get(int index) const {
    if (index < 0 || index >= Count()) IndexError(index);
    return isRow_ ? grid_->Cells(index, index_) : grid_->Cells(index_, index);
}

void TStringGridStrings::Put(int index, const std::string& s) {
    if (index < 0 || index >= Count()) IndexError(index);
    if (isRow_)
        grid_->SetCells(index, index_, s);
    else
        grid_->SetCells(index_, index, s);
}

TObject* TStringGridStrings::GetObject(int index) const {
    if (index < 0 || index >= Count()) IndexError(index);
    return isRow_ ? grid_->Objects(index, index_) : grid_->Objects(index_, index);
}

void TStringGridStrings::PutObject(int index, TObject* object) {
    if (index < 0 || index >= Count()) IndexError(index);
    if (isRow_)
        grid_->SetObjects(index, index_, object);
    else
        grid_->SetObjects(index_, index, object);
}

// A view's length is fixed by the grid, so insertion is refused.
void TStringGridStrings::Insert(int, const std::string&) {
    throw plat::EInvalidOperation("Cannot insert into a row or column of a grid");
}

void TStringGridStrings::Delete(int) {
    throw plat::EInvalidOperation("Cannot delete from a row or column of a grid");
}

// Clear empties texts and objects but keeps the count, and resets added_ so the next Add starts
// again at the first cell.
void TStringGridStrings::Clear() {
    added_ = 0;
    for (int i = 0; i < Count(); ++i) {
        Put(i, std::string());
        PutObject(i, nullptr);
    }
}

// For example, in a row of 3 columns, a fourth Add returns 3 and writes nothing, but added_ still
// grows.
int TStringGridStrings::Add(const std::string& s) {
    // Adding fills the line from the first cell on (what assigning a list to a row does).
    const int index = added_;
    if (index < Count()) Put(index, s);
    ++added_;
    return index;
}

// ---- TStringGrid ----

UI_IMPLEMENT_CLASS(TDrawGrid)
void TDrawGrid::DefineClass(TClassBuilder<TDrawGrid>& c) {
    c.Prop("ColCount", &Self::ColCount, &Self::SetColCount);
    c.Prop("DefaultColWidth", &Self::DefaultColWidth, &Self::SetDefaultColWidth);
    c.Prop("DefaultDrawing", &Self::DefaultDrawing, &Self::SetDefaultDrawing);
    c.Prop("DefaultRowHeight", &Self::DefaultRowHeight, &Self::SetDefaultRowHeight);
    c.Prop("FixedColor", &Self::FixedColor, &Self::SetFixedColor);
    c.Prop("FixedCols", &Self::FixedCols, &Self::SetFixedCols);
    c.Prop("FixedRows", &Self::FixedRows, &Self::SetFixedRows);
    c.Prop("GridLineWidth", &Self::GridLineWidth, &Self::SetGridLineWidth);
    c.Prop("Options", &Self::Options, &Self::SetOptions);
    c.Prop("RowCount", &Self::RowCount, &Self::SetRowCount);
    c.Prop("ScrollBars", &Self::ScrollBars, &Self::SetScrollBars);
    c.Prop("OnDrawCell", &Self::OnDrawCell);
    c.Prop("OnGetEditText", &Self::OnGetEditText);
    c.Prop("OnSelectCell", &Self::OnSelectCell);
    c.Prop("OnSetEditText", &Self::OnSetEditText);
    c.Prop("OnTopLeftChanged", &Self::OnTopLeftChanged);
}

UI_IMPLEMENT_CLASS(TStringGrid)
void TStringGrid::DefineClass(TClassBuilder<TStringGrid>&) {}

// The grid's count setters call SizeChanged only when a count changes, so the first cell table is
// built here.
TStringGrid::TStringGrid(TComponent* owner) : TDrawGrid(owner) {
    SizeChanged(0, 0);
}

TStringGrid::~TStringGrid() = default;

// Cells still inside the new counts keep their text and object; new cells start empty. The old
// counts are not used.
void TStringGrid::SizeChanged(int, int) {
    cells_.resize(static_cast<size_t>(RowCount()));
    for (auto& row : cells_)
        row.resize(static_cast<size_t>(ColCount()));
}

// Every cell read and write goes through these range checks and throws EListError outside the
// grid.
TStringGrid::TCell& TStringGrid::CellAt(int col, int row) {
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount())
        throw plat::EListError("Grid index out of range");
    return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

const TStringGrid::TCell& TStringGrid::CellAt(int col, int row) const {
    return const_cast<TStringGrid*>(this)->CellAt(col, row);
}

const std::string& TStringGrid::Cells(int col, int row) const {
    return CellAt(col, row).Text;
}

// An unchanged text does nothing, not even a repaint. The editor text check keeps an edit that
// came from the editor itself (Changed, then SetEditText, then here) from reloading the editor.
// SetEditText loads the text without reporting it back.
void TStringGrid::SetCells(int col, int row, const std::string& text) {
    TCell& cell = CellAt(col, row);
    if (cell.Text == text) return;
    cell.Text = text;
    // The open editor of that cell shows the new text.
    if (EditorMode() && col == Col() && row == Row() && InplaceEditor()->Text() != text)
        InplaceEditor()->SetEditText(text);
    Invalidate();
}

TObject* TStringGrid::Objects(int col, int row) const {
    return CellAt(col, row).Object;
}

// Setting an object does not repaint the grid.
void TStringGrid::SetObjects(int col, int row, TObject* object) {
    CellAt(col, row).Object = object;
}

// Views are created on first use and cached by kind and index, so repeated calls for the same row
// return the same object.
TStrings* TStringGrid::Rows(int row) {
    if (row < 0 || row >= RowCount()) throw plat::EListError("Grid index out of range");
    auto& view = views_[{true, row}];
    if (!view) view = std::make_unique<TStringGridStrings>(this, row, true);
    return view.get();
}

TStrings* TStringGrid::Cols(int col) {
    if (col < 0 || col >= ColCount()) throw plat::EListError("Grid index out of range");
    auto& view = views_[{false, col}];
    if (!view) view = std::make_unique<TStringGridStrings>(this, col, false);
    return view.get();
}

// The cell text is the starting value, and an OnGetEditText handler may replace it.
std::string TStringGrid::GetEditText(int col, int row) {
    std::string value = Cells(col, row);
    OnGetEditText(this, col, row, value);
    return value;
}

// The text is stored first, then the base fires OnSetEditText.
void TStringGrid::SetEditText(int col, int row, const std::string& value) {
    SetCells(col, row, value);
    TDrawGrid::SetEditText(col, row, value);
}

bool TStringGrid::ReadCustomProperty(std::string_view name, const TDfmValue& value) {
    if (!plat::SameText(name, "Cells")) return TDrawGrid::ReadCustomProperty(name, value);
    ReadCellList(name, value,
                 [this](int col, int row, const std::string& text) { SetCells(col, row, text); });
    return true;
}

// Reads a flat list of (column, row, text) triples; for example [0, 1, "a", 2, 3, "b"] sets cell
// (0, 1) to "a" and cell (2, 3) to "b". A length that is not a multiple of 3 is refused before any
// cell is set. A wrong type throws after the earlier triples have been applied.
void ReadCellList(std::string_view name, const TDfmValue& value,
                  const std::function<void(int col, int row, const std::string& text)>& cell) {
    const std::string shape = std::string(name) + " expects a list of column, row and text";
    if (value.Kind != TDfmValue::vaList || value.List.size() % 3 != 0) throw plat::EReadError(shape);
    for (size_t i = 0; i < value.List.size(); i += 3) {
        const TDfmValue& c = value.List[i];
        const TDfmValue& r = value.List[i + 1];
        const TDfmValue& t = value.List[i + 2];
        if (c.Kind != TDfmValue::vaInteger || r.Kind != TDfmValue::vaInteger || t.Kind != TDfmValue::vaString)
            throw plat::EReadError(shape);
        cell(static_cast<int>(c.Int), static_cast<int>(r.Int), t.Text);
    }
}

// The text is clipped to the cell and drawn on the fill Paint already made. The base then fires
// OnDrawCell, so a handler draws over the default text.
void TStringGrid::DrawCell(int col, int row, const TRect& rect, TGridDrawState state) {
    if (DefaultDrawing()) {
        Canvas()->Brush()->SetStyle(bsClear);
        Canvas()->TextRect(rect, rect.Left + 2, rect.Top + 2, Cells(col, row));
    }
    TDrawGrid::DrawCell(col, row, rect, state);
}

// ---- driver verbs ----

void ClickCell(const TCustomForm& form, std::string_view grid, int col, int row) {
    // Brings the cell into view, clicks its centre and throws unless the click made it the current
    // cell. A fixed cell or a vetoed move therefore throws unless it already is the current cell.
    auto* g = UsableControl<TCustomGrid>(form, grid, "grid");
    if (col < 0 || row < 0 || col >= g->ColCount() || row >= g->RowCount())
        throw plat::EListError("Grid index out of range");
    if (row >= g->FixedRows() && row < g->TopRow()) g->SetTopRow(row);
    if (col >= g->FixedCols() && col < g->LeftCol()) g->SetLeftCol(col);
    TRect r = g->CellRect(col, row);
    // A cell past the far edge becomes the top row or left column itself; CellRect returns that
    // cell even when it does not fit.
    if (r.Empty()) {
        if (row >= g->FixedRows()) g->SetTopRow(row);
        if (col >= g->FixedCols()) g->SetLeftCol(col);
        r = g->CellRect(col, row);
    }
    const TPoint p = Centre(r);
    MouseClick(g, p.X, p.Y);
    if (g->Col() != col || g->Row() != row)
        throw plat::EInvalidOperation("The cell " + std::to_string(col) + ", " + std::to_string(row) +
                                      " of " + g->Name() + " cannot be selected");
}

// A click that moves the current cell opens the editor only if it was open or always shown, so F2
// covers the other cases. The text is then typed over the selected old text, and Enter closes the
// editor unless it is always shown. Since edits are written as typed, the cell already holds the
// text when Enter arrives.
void EditCell(const TCustomForm& form, std::string_view grid, int col, int row, std::string_view text) {
    ClickCell(form, grid, col, row);
    auto* g = UsableControl<TCustomGrid>(form, grid, "grid");
    if (!g->EditorMode()) PressKey(VK_F2, {}, g);
    TInplaceEdit* editor = g->EditorMode() ? g->InplaceEditor() : nullptr;
    if (!editor) throw plat::EInvalidOperation("The grid " + g->Name() + " cannot edit that cell");
    editor->SelectAll();
    TypeText(text, editor);
    PressKey(VK_RETURN, {}, editor);
}

}  // namespace ui
