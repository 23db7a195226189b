/*
 * Adds per-column editing kinds to a string grid: plain text, an ellipsis button that raises
 * OnEditButtonClick, a pick list that opens under the cell editor, and a drawn check box that
 * flips a cell between two stored values. TStringAlignGrid keeps column settings (style, pick
 * list, check values, alignment, hint) in a map whose entries are made on first write, with
 * defaults for columns that have none, and keeps cell hints in a second map keyed by column and
 * row. TAlignInplaceEdit is the grid's cell editor; it reads its column's style from the parent
 * grid on each key, click and paint, so a style change needs no new editor. Check-box columns
 * never show an editor; space and clicks toggle them instead. The driver verbs at the end work
 * these controls as a user would, through clicks and key presses.
 */
#include "ui/Aligrid.h"

#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "ui/DfmValue.h"
#include "ui/Forms.h"
#include "ui/UIDriver.h"

namespace ui {

UI_DEFINE_ENUM_TYPE(ui::TEditStyle, "esSimple", "esEllipsis", "esPickList", "esCheckBox")

namespace {
// The width of an editor's button and the side of a painted check box.
constexpr int kButtonWidth = 16;
constexpr int kCheckBoxSize = 13;
}  // namespace

// ---- TAlignInplaceEdit ----

UI_IMPLEMENT_CLASS(TAlignInplaceEdit)
void TAlignInplaceEdit::DefineClass(TClassBuilder<TAlignInplaceEdit>& c) {
    // Left clicks are handled as a message, so the editor can test its button area after normal
    // mouse-down handling.
    c.Message<&Self::WMLButtonDown>(WM_LBUTTONDOWN);
}

// Null when the editor's parent is not a TStringAlignGrid; callers that check for null fall back
// to plain text-editor behaviour.
TStringAlignGrid* TAlignInplaceEdit::AlignGrid() const {
    return dynamic_cast<TStringAlignGrid*>(Parent());
}

TEditStyle TAlignInplaceEdit::EditStyle() const {
    const TStringAlignGrid* grid = AlignGrid();
    return grid ? grid->ColEditStyle(grid->Col()) : esSimple;
}

// The button takes the rightmost 16 pixels of the client area and never starts left of it; for a
// client spanning 0..100 it spans 84..100. Other styles get an empty rectangle, which callers take
// to mean "no button".
TRect TAlignInplaceEdit::ButtonRect() const {
    const TEditStyle style = EditStyle();
    if (style != esEllipsis && style != esPickList) return {};
    const TRect r = ClientRect();
    return {std::max(r.Left, r.Right - kButtonWidth), r.Top, r.Right, r.Bottom};
}

// Opening only records the state, marks as highlighted the item whose text equals the editor's (-1
// if there is none), and repaints.
void TAlignInplaceEdit::DropDown() {
    TStringAlignGrid* grid = AlignGrid();
    if (!grid || EditStyle() != esPickList || dropped_) return;
    dropped_ = true;
    listIndex_ = grid->PickList(grid->Col())->IndexOf(Text());
    Invalidate();
}

// With accept, the highlighted item is written into the text; without it (Escape, leaving the
// editor, clicking the button), the text stays as it was.
void TAlignInplaceEdit::CloseUp(bool accept) {
    if (!dropped_) return;
    dropped_ = false;
    if (accept && listIndex_ >= 0) ChooseItem(listIndex_);
    Invalidate();
}

// Indices outside the list are ignored; selecting all afterwards makes the next keystroke replace
// the chosen text.
void TAlignInplaceEdit::ChooseItem(int index) {
    TStringAlignGrid* grid = AlignGrid();
    if (!grid) return;
    TStrings* items = grid->PickList(grid->Col());
    if (index < 0 || index >= items->Count()) return;
    SetText(items->Strings(index));  // the change goes to the cell
    SelectAll();
}

// In pick-list columns typing never inserts characters: backspace (code 8) clears the text, other
// control characters are refused, and a printable one selects an item.
bool TAlignInplaceEdit::TypeChar(char ch) {
    if (EditStyle() != esPickList) return TGridInplaceEdit::TypeChar(ch);
    const auto code = static_cast<unsigned char>(ch);
    if (code == 8) {
        SetText(std::string());
        return true;
    }
    if (code < ' ') return false;
    // The next item after the current one that begins with the character, wrapping round.
    TStringAlignGrid* grid = AlignGrid();
    TStrings* items = grid->PickList(grid->Col());
    const int count = items->Count();
    const int current = items->IndexOf(Text());
    const std::string typed(1, ch);
    // The search starts after the current item and wraps: with 4 items and current 2 it checks 3,
    // 0, 1, 2; with no current item (-1) it starts at 0. An empty list skips the loop, so there is
    // no modulo by zero.
    for (int step = 1; step <= count; ++step) {
        const int i = (current + step + count) % count;
        if (plat::StartsText(typed, items->Strings(i))) {
            // While the list is open only the highlight moves; while it is closed the item is
            // applied at once.
            if (dropped_)
                listIndex_ = i;
            else
                ChooseItem(i);
            Invalidate();
            break;
        }
    }
    return true;
}

// Setting key to 0 marks the key as used, so the base editor does not act on it again.
void TAlignInplaceEdit::KeyDown(Word& key, TShiftState shift) {
    const TEditStyle style = EditStyle();
    if (style == esPickList) {
        // F4, Alt+Down and Alt+Up toggle the list; closing it this way accepts the highlighted
        // item.
        const bool toggle = key == VK_F4 || ((key == VK_DOWN || key == VK_UP) && shift.Contains(ssAlt));
        if (toggle) {
            key = 0;
            if (dropped_)
                CloseUp(true);
            else
                DropDown();
            return;
        }
        if (dropped_) {
            const int count = AlignGrid()->PickList(AlignGrid()->Col())->Count();
            switch (key) {
                case VK_DOWN:
                case VK_UP:
                    // The highlight moves one step and is clamped to 0..count-1; from -1 both Down
                    // and Up land on 0.
                    if (count > 0)
                        listIndex_ = std::clamp(listIndex_ + (key == VK_DOWN ? 1 : -1), 0, count - 1);
                    key = 0;
                    Invalidate();
                    return;
                // Return closes and accepts, Escape closes and discards.
                case VK_RETURN:
                case VK_ESCAPE:
                    CloseUp(key == VK_RETURN);
                    key = 0;
                    return;
                default:
                    break;
            }
        }
        // Delete without Ctrl empties the cell, because a pick-list cell cannot be edited
        // character by character.
        if (key == VK_DELETE && !shift.Contains(ssCtrl)) {
            key = 0;
            SetText(std::string());
            return;
        }
    }
    // Ctrl+Return in an ellipsis column acts as a click on the button.
    if (style == esEllipsis && key == VK_RETURN && shift.Contains(ssCtrl)) {
        key = 0;
        if (TStringAlignGrid* grid = AlignGrid()) grid->EditButtonClick();
        return;
    }
    TGridInplaceEdit::KeyDown(key, shift);
}

void TAlignInplaceEdit::DoExit() {
    // Closing without accepting before the base exit keeps a list left open from changing the cell
    // when focus moves away.
    CloseUp(false);
    TGridInplaceEdit::DoExit();
}

// Focus is taken and MouseDown runs before the button test, so a click on the button also reaches
// the normal mouse handling.
void TAlignInplaceEdit::WMLButtonDown(TMessage& message) {
    const TPoint p = LParamToPoint(message.LParam);
    if (CanFocus() && !Focused()) SetFocus();
    MouseDown(mbLeft, TShiftState::FromBits(static_cast<std::uint32_t>(message.WParam)), p.X, p.Y);
    const TRect button = ButtonRect();
    if (button.Empty() || !button.Contains(p)) return;
    if (EditStyle() == esEllipsis) {
        if (TStringAlignGrid* grid = AlignGrid()) grid->EditButtonClick();
    } else if (dropped_) {
        CloseUp(false);
    } else {
        DropDown();
    }
}

// The button is painted over the base editor: a filled face, then either three dots or a
// down-pointing chevron centred vertically on y.
void TAlignInplaceEdit::Paint() {
    TGridInplaceEdit::Paint();
    const TRect button = ButtonRect();
    if (button.Empty()) return;
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect(button);
    canvas->Brush()->SetStyle(bsClear);
    const int y = (button.Top + button.Bottom) / 2;
    if (EditStyle() == esEllipsis) {
        canvas->TextOut(button.Left + 2, button.Top + 1, "...");
    } else {
        // The arrow of the list, and the list itself under the editor while it is open.
        canvas->MoveTo(button.Left + 4, y - 2);
        canvas->LineTo(button.Left + 8, y + 2);
        canvas->LineTo(button.Left + 12, y - 2);
    }
}

// ---- TStringAlignGrid ----

UI_IMPLEMENT_CLASS(TStringAlignGrid)
void TStringAlignGrid::DefineClass(TClassBuilder<TStringAlignGrid>& c) {
    c.Prop("OnEditButtonClick", &Self::OnEditButtonClick);
    c.Prop("OnShowHintCell", &Self::OnShowHintCell);
    c.Message<&Self::WMLButtonDown>(WM_LBUTTONDOWN);
    c.Message<&Self::WMMouseMove>(WM_MOUSEMOVE);
}

TStringAlignGrid::TStringAlignGrid(TComponent* owner) : TStringGrid(owner) {}

TStringAlignGrid::~TStringAlignGrid() = default;

// Valid columns are 0..ColCount-1; any other index throws EListError, even for reads of columns
// that have no settings.
void TStringAlignGrid::CheckCol(int col) const {
    if (col < 0 || col >= ColCount()) throw plat::EListError("Grid index out of range");
}

// Creates the column's entry on first write; readers go through FindColumn, which never creates
// one.
TStringAlignGrid::TColumn& TStringAlignGrid::Column(int col) {
    CheckCol(col);
    return columns_[col];
}

const TStringAlignGrid::TColumn* TStringAlignGrid::FindColumn(int col) const {
    CheckCol(col);
    const auto it = columns_.find(col);
    return it == columns_.end() ? nullptr : &it->second;
}

TEditStyle TStringAlignGrid::ColEditStyle(int col) const {
    const TColumn* column = FindColumn(col);
    return column ? column->Style : esSimple;
}

void TStringAlignGrid::SetColEditStyle(int col, TEditStyle style) {
    Column(col).Style = style;
    // The open editor of that column takes the new kind (a check-box column has none).
    if (EditorMode() && col == Col()) {
        if (!CanEditShow())
            HideEditor();
        else
            InplaceEditor()->Invalidate();
    } else if (!Loading() && Options().Contains(goAlwaysShowEditor) && CanEditShow()) {
        ShowEditor();
    }
    Invalidate();
}

// The list is made on first request, so callers always get a list, and even a read creates the
// column's entry; the list is dropped with that entry when the grid loses the column.
TStrings* TStringAlignGrid::PickList(int col) {
    TColumn& column = Column(col);
    if (!column.Items) column.Items = std::make_unique<TStringList>();
    return column.Items.get();
}

void TStringAlignGrid::SetCheckValues(int col, const std::string& checked, const std::string& unchecked) {
    TColumn& column = Column(col);
    column.Checked = checked;
    column.Unchecked = unchecked;
    Invalidate();
}

// Columns without settings use "Y" for checked and "N" for unchecked.
std::pair<std::string, std::string> TStringAlignGrid::CheckValues(int col) const {
    const TColumn* column = FindColumn(col);
    return column ? std::pair{column->Checked, column->Unchecked}
                  : std::pair<std::string, std::string>{"Y", "N"};
}

// A cell is checked only when its text equals the checked value exactly; any other text, empty
// included, draws unticked and toggles to the checked value.
bool TStringAlignGrid::CellChecked(int col, int row) const {
    return Cells(col, row) == CheckValues(col).first;
}

// Fixed cells, rows past the end and columns of other styles are ignored; the new value goes
// through SetEditText, so it counts as an edit of the cell.
void TStringAlignGrid::ToggleCheck(int col, int row) {
    if (ColEditStyle(col) != esCheckBox || col < FixedCols() || row < FixedRows() || row >= RowCount())
        return;
    const auto [checked, unchecked] = CheckValues(col);
    SetEditText(col, row, CellChecked(col, row) ? unchecked : checked);
}

TAlignment TStringAlignGrid::ColAlignment(int col) const {
    const TColumn* column = FindColumn(col);
    return column ? column->Alignment : taLeftJustify;
}

void TStringAlignGrid::SetColAlignment(int col, TAlignment alignment) {
    Column(col).Alignment = alignment;
    Invalidate();
}

std::string TStringAlignGrid::HintCell(int col, int row) const {
    Cells(col, row);  // range check
    const auto it = cellHints_.find({col, row});
    return it == cellHints_.end() ? std::string() : it->second;
}

void TStringAlignGrid::SetHintCell(int col, int row, const std::string& hint) {
    Cells(col, row);  // range check
    // An empty hint removes the entry, so the map holds only non-empty hints and a missing entry
    // reads as empty.
    if (hint.empty())
        cellHints_.erase({col, row});
    else
        cellHints_[{col, row}] = hint;
}

std::string TStringAlignGrid::HintCol(int col) const {
    const TColumn* column = FindColumn(col);
    return column ? column->Hint : std::string();
}

void TStringAlignGrid::SetHintCol(int col, const std::string& hint) {
    Column(col).Hint = hint;
}

// The cell's own hint wins, then the column's, then the grid's Hint; the handler receives the
// result by reference and may replace it. A cell with no hint in a column hinted "Account" gives
// "Account" unless the handler changes it.
std::string TStringAlignGrid::CellHint(int col, int row) {
    std::string hint = HintCell(col, row);
    if (hint.empty()) hint = HintCol(col);
    if (hint.empty()) hint = Hint();
    OnShowHintCell(this, col, row, hint);
    return hint;
}

// Returns the new last row: with 5 rows the count becomes 6 and 5 is returned.
int TStringAlignGrid::AppendRow() {
    SetRowCount(RowCount() + 1);
    return RowCount() - 1;
}

// Rows below the deleted one move up with their text, objects and hints, and the last row is
// cleared. The row count shrinks only while a non-fixed row would remain: with 1 fixed row and 2
// rows, deleting row 1 keeps 2 rows with row 1 empty.
void TStringAlignGrid::DeleteRow(int row) {
    if (row < FixedRows() || row >= RowCount()) throw plat::EListError("Grid index out of range");
    const int last = RowCount() - 1;
    for (int r = row; r < last; ++r) {
        for (int c = 0; c < ColCount(); ++c) {
            SetCells(c, r, Cells(c, r + 1));
            SetObjects(c, r, Objects(c, r + 1));
            SetHintCell(c, r, HintCell(c, r + 1));
        }
    }
    for (int c = 0; c < ColCount(); ++c) {
        SetCells(c, last, std::string());
        SetObjects(c, last, nullptr);
        SetHintCell(c, last, std::string());
    }
    if (last > FixedRows()) SetRowCount(last);
}

void TStringAlignGrid::SizeChanged(int oldColCount, int oldRowCount) {
    TStringGrid::SizeChanged(oldColCount, oldRowCount);
    // Hints of cells that are gone go with them.
    std::erase_if(cellHints_, [this](const auto& entry) {
        return entry.first.first >= ColCount() || entry.first.second >= RowCount();
    });
    std::erase_if(columns_, [this](const auto& entry) { return entry.first >= ColCount(); });
}

void TStringAlignGrid::EditButtonClick() {
    OnEditButtonClick(this);
}

bool TStringAlignGrid::CanEditShow() const {
    // A check-box column never shows an editor; KeyPress and WMLButtonDown toggle those cells
    // instead.
    return TStringGrid::CanEditShow() && ColEditStyle(Col()) != esCheckBox;
}

// The grid makes its editor here, which lets OpenEditor below cast the grid's editor to
// TAlignInplaceEdit.
TGridInplaceEdit* TStringAlignGrid::CreateEditor() {
    return new TAlignInplaceEdit(this);
}

// A property named CellHints, matched without regard to case, is read as a list of cells into
// SetHintCell; every other property goes to the base grid.
bool TStringAlignGrid::ReadCustomProperty(std::string_view name, const TDfmValue& value) {
    if (!plat::SameText(name, "CellHints")) return TStringGrid::ReadCustomProperty(name, value);
    ReadCellList(name, value,
                 [this](int col, int row, const std::string& hint) { SetHintCell(col, row, hint); });
    return true;
}

void TStringAlignGrid::KeyPress(char& key) {
    // Space ticks or clears the current check-box cell.
    if (key == ' ' && ColEditStyle(Col()) == esCheckBox) {
        // The handler runs first and can cancel the toggle by changing key; key is then cleared so
        // the base grid does not type a space.
        OnKeyPress(this, key);
        if (key == ' ') ToggleCheck(Col(), Row());
        key = 0;
        return;
    }
    TStringGrid::KeyPress(key);
}

void TStringAlignGrid::WMLButtonDown(TMessage& message) {
    // Base handling runs first so the click can move the current cell; the toggle follows only if
    // the clicked cell is then current.
    DispatchInherited(StaticClass(), message);
    // A click on a check box ticks or clears it (after it became the current cell).
    const TPoint p = LParamToPoint(message.LParam);
    const TGridCoord cell = MouseCoord(p.X, p.Y);
    if (cell.X == Col() && cell.Y == Row()) ToggleCheck(cell.X, cell.Y);
}

void TStringAlignGrid::WMMouseMove(TMessage& message) {
    const TPoint p = LParamToPoint(message.LParam);
    const TGridCoord cell = MouseCoord(p.X, p.Y);
    // A point outside the cells (negative column) clears the hint; otherwise the hint, and so
    // OnShowHintCell, is worked out on each mouse move over a cell.
    mouseHint_ = cell.X < 0 ? std::string() : CellHint(cell.X, cell.Y);
    MouseMove(TShiftState::FromBits(static_cast<std::uint32_t>(message.WParam)), p.X, p.Y);
}

void TStringAlignGrid::DrawCell(int col, int row, const TRect& rect, TGridDrawState state) {
    TCanvas* canvas = Canvas();
    const bool box = ColEditStyle(col) == esCheckBox && col >= FixedCols() && row >= FixedRows();
    if (DefaultDrawing() && box) {
        // A check box in the middle of the cell, ticked for the checked value.
        const int x = (rect.Left + rect.Right - kCheckBoxSize) / 2;
        const int y = (rect.Top + rect.Bottom - kCheckBoxSize) / 2;
        canvas->Brush()->SetStyle(bsClear);
        canvas->Pen()->SetColor(clWindowText);
        canvas->Rectangle(x, y, x + kCheckBoxSize, y + kCheckBoxSize);
        if (CellChecked(col, row)) {
            canvas->MoveTo(x + 3, y + 6);
            canvas->LineTo(x + 5, y + 9);
            canvas->LineTo(x + 10, y + 3);
        }
    } else if (DefaultDrawing()) {
        const std::string& text = Cells(col, row);
        const int width = canvas->TextWidth(text);
        int x = rect.Left + 2;
        if (ColAlignment(col) == taRightJustify) x = rect.Right - 2 - width;
        if (ColAlignment(col) == taCenter) x = (rect.Left + rect.Right - width) / 2;
        canvas->Brush()->SetStyle(bsClear);
        canvas->TextRect(rect, x, rect.Top + 2, text);
    }
    TDrawGrid::DrawCell(col, row, rect, state);
}

// ---- driver verbs ----

namespace {
TStringAlignGrid* AlignGridOf(const TCustomForm& form, std::string_view name) {
    // Throws EComponentError when the name is not found or the component is not an aligned string
    // grid.
    auto* grid = dynamic_cast<TStringAlignGrid*>(FindFormComponent(form, name));
    if (!grid) throw plat::EComponentError(std::string(name) + " is not an aligned string grid");
    return grid;
}

// The cell's editor, opened as the user opens it (F2 when it is not shown already).
TAlignInplaceEdit* OpenEditor(TStringAlignGrid* grid, TEditStyle style, const char* what) {
    // The style is checked for the current cell's column, so the target cell must already be
    // current; both callers click it first.
    if (grid->ColEditStyle(grid->Col()) != style)
        throw plat::EInvalidOperation("The cell of " + grid->Name() + " has no " + what);
    if (!grid->EditorMode()) PressKey(VK_F2, {}, grid);
    // After F2 the editor may still be closed, for example when the grid refuses to show one, and
    // then the verb throws instead of going on.
    auto* editor = grid->EditorMode() ? dynamic_cast<TAlignInplaceEdit*>(grid->InplaceEditor()) : nullptr;
    if (!editor) throw plat::EInvalidOperation("The grid " + grid->Name() + " cannot edit that cell");
    return editor;
}
}  // namespace

// The cell is clicked to make it current, the editor is opened, and the centre of its button is
// clicked; that click reaches the editor's WMLButtonDown, which raises OnEditButtonClick.
void ClickCellButton(const TCustomForm& form, std::string_view grid, int col, int row) {
    ClickCell(form, grid, col, row);
    TStringAlignGrid* g = AlignGridOf(form, grid);
    TAlignInplaceEdit* editor = OpenEditor(g, esEllipsis, "ellipsis button");
    const TRect r = editor->ButtonRect();
    MouseClick(editor, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

void ChooseCellItem(const TCustomForm& form, std::string_view grid, int col, int row, std::string_view text) {
    ClickCell(form, grid, col, row);
    TStringAlignGrid* g = AlignGridOf(form, grid);
    // The item is looked up before the editor opens, so a missing item throws without touching the
    // cell.
    const int index = g->PickList(col)->IndexOf(std::string(text));
    if (index < 0) throw plat::EListError("The list of " + g->Name() + " has no item " + std::string(text));
    TAlignInplaceEdit* editor = OpenEditor(g, esPickList, "drop-down list");
    // Alt+Down opens the list; Up or Down then move the highlight one step at a time toward the
    // item, and the loop stops when a key no longer moves it, so it cannot run forever.
    PressKey(VK_DOWN, {ssAlt}, editor);
    while (editor->DroppedDown() && editor->ListIndex() != index) {
        const int before = editor->ListIndex();
        PressKey(editor->ListIndex() < index ? VK_DOWN : VK_UP, {}, editor);
        if (editor->ListIndex() == before) break;
    }
    // Return closes the list and accepts the highlighted item, which writes it into the cell.
    PressKey(VK_RETURN, {}, editor);
}

void ClickCheckCell(const TCustomForm& form, std::string_view grid, int col, int row) {
    TStringAlignGrid* g = AlignGridOf(form, grid);
    // The style is checked only for a column inside the grid; an index outside it is passed on to
    // ClickCell, and the toggle itself comes from the grid's own click handling.
    if (col >= 0 && col < g->ColCount() && g->ColEditStyle(col) != esCheckBox)
        throw plat::EInvalidOperation("The column " + std::to_string(col) + " of " + g->Name() +
                                      " has no check boxes");
    ClickCell(form, grid, col, row);
}

}  // namespace ui
