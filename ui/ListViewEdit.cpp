// Editing a list view's captions in place, and the driver verbs of list views.
#include "ui/ListView.h"

#include <algorithm>

#include "ui/Forms.h"

namespace ui {

// ---- the editor ----

UI_IMPLEMENT_CLASS(TListViewEditor)
void TListViewEditor::DefineClass(TClassBuilder<TListViewEditor>&) {}

// Accept and Cancel reach the list view only through the editor's parent, so an editor whose
// parent is not a list view does nothing.
void TListViewEditor::Accept() {
    if (auto* lv = dynamic_cast<TCustomListView*>(Parent())) lv->EndEdit(true);
}

void TListViewEditor::Cancel() {
    if (auto* lv = dynamic_cast<TCustomListView*>(Parent())) lv->EndEdit(false);
}

// ---- editing ----

bool TCustomListView::CanEdit(TListItem* item) {
    if (readOnly_ || !item || item->ListView() != this) return false;
    // A caption that is still being edited is accepted before the new edit starts, so at most one
    // item is edited at a time.
    if (editItem_) EndEdit(true);
    bool allow = true;
    OnEditing(this, item, allow);
    if (!allow) return false;
    item->MakeVisible(false);
    if (!editor_) {
        // The editor is created on the first edit and reused by every later one; EndEdit only
        // hides it.
        editor_ = new TListViewEditor(this);
        editor_->SetParent(this);
    }
    editItem_ = item;
    TRect r = item->DisplayRect(drLabel);
    // The editor is at least as wide as the caption plus 8. For example, a label 40 wide with a
    // caption 60 wide gets an editor 68 wide.
    r.Right = std::max(r.Right, r.Left + TextWidthOf(*Font(), item->Caption()) + 8);
    editor_->SetBoundsRect(r);
    editor_->SetFont(Font());
    editor_->SetEditText(item->Caption());
    editor_->SelectAll();
    editor_->Show();
    if (editor_->CanFocus()) editor_->SetFocus();
    return true;
}

void TCustomListView::EndEdit(bool accept) {
    TListItem* item = editItem_;
    if (!item) return;
    // editItem_ is cleared first, so a focus change or handler that calls EndEdit again returns at
    // once.
    editItem_ = nullptr;
    std::string text = editor_->Text();
    if (editor_->Focused() && CanFocus()) SetFocus();
    editor_->Hide();
    Invalidate();
    // A cancelled edit only hides the editor, and the typed text is dropped.
    if (!accept) return;
    OnEdited(this, item, text);
    // The handler may have deleted the item (it is then no longer in this list).
    if (item->owner_ == items_ && !Destroying()) item->SetCaption(text);
}

// ---- driver verbs ----

namespace {
TListItem* ItemByCaption(TCustomListView* listView, std::string_view caption) {
    TListItem* item = listView->FindCaption(0, std::string(caption), false, true, false);
    // An unknown caption throws EListError naming the list view, so a driver call fails rather
    // than clicking nothing.
    if (!item)
        throw plat::EListError("The list " + listView->Name() + " has no item " + std::string(caption));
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
    // A click on an item that is not yet both selected and focused only makes it so; the second
    // click is expected to open the editor, which is checked below.
    if (!item->Selected() || !item->Focused()) MouseClick(lv, p.X, p.Y);
    // The point is taken again because the first click may have moved the item.
    p = Centre(item->DisplayRect(drLabel));
    MouseClick(lv, p.X, p.Y);
    TInplaceEdit* editor = lv->IsEditing() ? lv->Editor() : nullptr;
    if (!editor)
        throw plat::EInvalidOperation("The item " + std::string(caption) + " of " + lv->Name() +
                                      " cannot be edited");
    // The text is typed into the editor and Return is pressed in it to end the edit.
    TypeText(text, editor);
    PressKey(VK_RETURN, {}, editor);
}

}  // namespace ui
