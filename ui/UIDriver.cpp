/*
 * Implements the driver verbs on top of the Application and Screen objects: lookups go through the
 * components a form owns, and each action checks the component's type and usability before acting.
 * The mouse helpers either send the button messages with a packed point or call the control's
 * mouse methods directly. The list-view and grid verbs build on them by clicking the centre of an
 * item label or cell, then typing into the in-place editor and pressing keys. Failures come out as
 * platform exceptions, not return codes.
 */
#include "ui/UIDriver.h"

#include "platform/SysUtils.h"
#include "ui/Forms.h"
#include "ui/Grids.h"
#include "ui/ListView.h"
#include "ui/Menus.h"

namespace ui {

TUIDriver* UIDriver() {
    return Application->Driver();
}
TUIDriver* SetUIDriver(TUIDriver* driver) {
    return Application->SetDriver(driver);
}

const std::vector<TDialogRecord>& DialogLog() {
    return Application->Dialogs();
}
void ClearDialogLog() {
    Application->Dialogs().clear();
}

TCustomForm* FindForm(std::string_view classNameOrCaption) {
    const auto& forms = Screen->FormList();
    // Walks the screen's form list from its back, so among several matching visible forms the one
    // listed last wins; the class name compares ignoring case, the caption exactly.
    for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
        TCustomForm* form = *it;
        if (!form->Visible()) continue;
        if (plat::SameText(form->ClassName(), classNameOrCaption) || form->Caption() == classNameOrCaption)
            return form;
    }
    return nullptr;
}

TComponent* FindFormComponent(const TCustomForm& form, std::string_view name) {
    if (TComponent* found = form.FindComponent(name)) return found;
    throw plat::EComponentError("The form " + form.ClassName() + " has no component named " +
                                std::string(name));
}

namespace {
TControl* FindControlOf(const TCustomForm& form, std::string_view name) {
    auto* control = dynamic_cast<TControl*>(FindFormComponent(form, name));
    if (!control) throw plat::EComponentError(std::string(name) + " is not a control");
    return control;
}

const char* TextPropertyOf(const TComponent* component) {
    // A component that publishes both properties gets Text; one with neither raises
    // EPropertyError.
    if (IsPublishedProp(component, "Text")) return "Text";
    if (IsPublishedProp(component, "Caption")) return "Caption";
    throw plat::EPropertyError(component->Name() + " has no text");
}

// A control counts as usable only when it is both showing and enabled; ClickControl and
// UsableControl refuse anything else.
bool Usable(const TControl* control) {
    return control->Showing() && control->Enabled();
}
}  // namespace

void SetControlText(const TCustomForm& form, std::string_view name, const std::string& text) {
    TComponent* component = FindFormComponent(form, name);
    SetStrProp(component, TextPropertyOf(component), text);
}

std::string GetControlText(const TCustomForm& form, std::string_view name) {
    TComponent* component = FindFormComponent(form, name);
    return GetStrProp(component, TextPropertyOf(component));
}

void SetComponentProp(const TCustomForm& form, std::string_view name, std::string_view path,
                      std::string_view text) {
    SetPropText(FindFormComponent(form, name), path, text);
}

void ClickControl(const TCustomForm& form, std::string_view name) {
    TControl* control = FindControlOf(form, name);
    if (!Usable(control))
        throw plat::EInvalidOperation("Cannot click " + control->Name() + ": it is hidden or disabled");
    control->Click();
}

void ChooseMenuItem(const TCustomForm& form, std::string_view name) {
    auto* item = dynamic_cast<TMenuItem*>(FindFormComponent(form, name));
    if (!item) throw plat::EComponentError(std::string(name) + " is not a menu item");
    // Checks the item itself and then each parent up to the root, so a hidden or disabled ancestor
    // menu also blocks the choice.
    for (const TMenuItem* i = item; i; i = i->Parent())
        if (!i->Enabled() || !i->Visible())
            throw plat::EInvalidOperation("Cannot choose " + item->Name() + ": it is hidden or disabled");
    item->Click();
}

// ---- mouse ----

LPARAM PointToLParam(int x, int y) {
    // Each coordinate is cut to its low 16 bits as an unsigned value so a negative number does not
    // spill into the other half: x = -1, y = 2 gives 0xFFFF and 0x0002, packed as 0x0002FFFF.
    const auto word = [](int v) { return static_cast<std::uint32_t>(static_cast<std::uint16_t>(v)); };
    return static_cast<LPARAM>(word(y) << 16 | word(x));
}

TPoint LParamToPoint(LPARAM lParam) {
    const auto bits = static_cast<std::uint32_t>(lParam);
    // Reading each half back as a signed 16-bit value restores negatives: 0x0002FFFF gives X = -1,
    // Y = 2.
    return {static_cast<std::int16_t>(bits & 0xFFFF), static_cast<std::int16_t>(bits >> 16)};
}

namespace {
void Button(TControl* control, unsigned message, int x, int y, TShiftState shift, TMouseButton button,
            bool down) {
    // A class with its own handler for this button message gets the message, with the shift bits
    // as WParam, and fires its mouse events itself; any other control gets MouseDown or MouseUp
    // directly, and a left release also counts as a Click.
    if (control->ClassType()->FindMessageHandler(message)) {
        control->Perform(message, shift.Bits(), PointToLParam(x, y));
        return;
    }
    if (down) {
        control->MouseDown(button, shift, x, y);
    } else {
        control->MouseUp(button, shift, x, y);
        if (button == mbLeft) control->Click();
    }
}
}  // namespace

void MouseClick(TControl* control, int x, int y, TShiftState shift, TMouseButton button) {
    const bool left = button == mbLeft;
    Button(control, left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, x, y, shift, button, true);
    Button(control, left ? WM_LBUTTONUP : WM_RBUTTONUP, x, y, shift, button, false);
}

void MouseDblClick(TControl* control, int x, int y, TShiftState shift) {
    MouseClick(control, x, y, shift);
    // In the message path the double-click message is followed by a left button-up, so the control
    // sees a complete press; otherwise DblClick is called directly after the first click.
    if (control->ClassType()->FindMessageHandler(WM_LBUTTONDBLCLK)) {
        control->Perform(WM_LBUTTONDBLCLK, shift.Bits(), PointToLParam(x, y));
        Button(control, WM_LBUTTONUP, x, y, shift, mbLeft, false);
    } else {
        control->DblClick();
    }
}

// ---- list views and grids ----

namespace {
template <class T>
T* UsableControl(const TCustomForm& form, std::string_view name, const char* what) {
    auto* control = dynamic_cast<T*>(FindFormComponent(form, name));
    if (!control) throw plat::EComponentError(std::string(name) + " is not a " + what);
    if (!Usable(control))
        throw plat::EInvalidOperation("Cannot use " + control->Name() + ": it is hidden or disabled");
    return control;
}

TPoint Centre(const TRect& r) {
    // Integer division rounds towards zero: Left 10 and Right 15 give X = 12.
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

TListItem* ItemByCaption(TCustomListView* listView, std::string_view caption) {
    TListItem* item = listView->FindCaption(0, std::string(caption), false, true, false);
    if (!item)
        throw plat::EListError("The list " + listView->Name() + " has no item " + std::string(caption));
    // Scrolls the found item into view before its display rectangle is read, so the click point
    // lies on the visible label.
    item->MakeVisible(false);
    return item;
}
}  // namespace

void SelectListItem(const TCustomForm& form, std::string_view listView, std::string_view caption,
                    TShiftState shift) {
    auto* lv = UsableControl<TCustomListView>(form, listView, "list view");
    const TPoint p = Centre(ItemByCaption(lv, caption)->DisplayRect(drLabel));
    MouseClick(lv, p.X, p.Y, shift);
}

void EditListItem(const TCustomForm& form, std::string_view listView, std::string_view caption,
                  std::string_view text) {
    auto* lv = UsableControl<TCustomListView>(form, listView, "list view");
    TListItem* item = ItemByCaption(lv, caption);
    TPoint p = Centre(item->DisplayRect(drLabel));
    // The first click only happens when the item is not already both selected and focused; the
    // second click on such an item is what must start the in-place edit.
    if (!item->Selected() || !item->Focused()) MouseClick(lv, p.X, p.Y);
    // The label rectangle is read again after the first click, so the second click lands where the
    // label is now.
    p = Centre(item->DisplayRect(drLabel));
    MouseClick(lv, p.X, p.Y);
    TInplaceEdit* editor = lv->IsEditing() ? lv->Editor() : nullptr;
    if (!editor)
        throw plat::EInvalidOperation("The item " + std::string(caption) + " of " + lv->Name() +
                                      " cannot be edited");
    TypeText(text, editor);
    PressKey(VK_RETURN, {}, editor);
}

void ClickCell(const TCustomForm& form, std::string_view grid, int col, int row) {
    auto* g = UsableControl<TCustomGrid>(form, grid, "grid");
    if (col < 0 || row < 0 || col >= g->ColCount() || row >= g->RowCount())
        throw plat::EListError("Grid index out of range");
    // Fixed rows and columns are skipped because the scroll position does not apply to them; a
    // scrollable target above or left of the view becomes the first one shown, e.g. FixedRows 1,
    // TopRow 5, row 3 sets TopRow to 3.
    if (row >= g->FixedRows() && row < g->TopRow()) g->SetTopRow(row);
    if (col >= g->FixedCols() && col < g->LeftCol()) g->SetLeftCol(col);
    TRect r = g->CellRect(col, row);
    // An empty rectangle means the cell still lies outside the visible area (below or to the
    // right), so it is made the top row or left column and measured again.
    if (r.Empty()) {
        if (row >= g->FixedRows()) g->SetTopRow(row);
        if (col >= g->FixedCols()) g->SetLeftCol(col);
        r = g->CellRect(col, row);
    }
    const TPoint p = Centre(r);
    MouseClick(g, p.X, p.Y);
    // The click only counts when the grid's current cell became the requested one; otherwise the
    // cell cannot be selected.
    if (g->Col() != col || g->Row() != row)
        throw plat::EInvalidOperation("The cell " + std::to_string(col) + ", " + std::to_string(row) +
                                      " of " + g->Name() + " cannot be selected");
}

void EditCell(const TCustomForm& form, std::string_view grid, int col, int row, std::string_view text) {
    ClickCell(form, grid, col, row);
    // The grid is looked up again because ClickCell does not return it; F2 opens the editor only
    // when it is not open already.
    auto* g = UsableControl<TCustomGrid>(form, grid, "grid");
    if (!g->EditorMode()) PressKey(VK_F2, {}, g);
    TInplaceEdit* editor = g->EditorMode() ? g->InplaceEditor() : nullptr;
    if (!editor) throw plat::EInvalidOperation("The grid " + g->Name() + " cannot edit that cell");
    // Selecting all first makes the typed text replace the cell's old content rather than extend
    // it.
    editor->SelectAll();
    TypeText(text, editor);
    PressKey(VK_RETURN, {}, editor);
}

}  // namespace ui
