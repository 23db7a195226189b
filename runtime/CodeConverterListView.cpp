// The list-view pass of DoTranslate: column captions, item captions and, for each column after the
// first, the matching sub-item of every item.
#include "runtime/CodeConverter.h"
#include "runtime/CodeConverterPasses.h"
#include "ui/ListView.h"

// Converts a list view's column captions, item captions and sub-items by ConvertText; the
// selection panel reuses the texts part for its own list view.
bool IsListView(const ui::TComponent* c) {
    return c->Is<ui::TCustomListView>();
}

void ConvertListViewTexts(const TCodeConverter& conv, ui::TCustomListView* view, TCodePageChangeType type) {
    ui::TListColumns* columns = view->Columns();
    ui::TListItems* items = view->Items();
    for (int c = 0; c < columns->Count(); ++c) {
        ui::TListColumn* column = columns->Items(c);
        column->SetCaption(conv.ConvertText(column->Caption(), type));
    }
    items->BeginUpdate();
    for (int i = 0; i < items->Count(); ++i) {
        ui::TListItem* item = items->Item(i);
        item->SetCaption(conv.ConvertText(item->Caption(), type));
        ui::TStrings* subItems = item->SubItems();
        // Sub-item k belongs to column k+1, and the loop stops at whichever runs out first: with 4
        // columns and 2 sub-items, only sub-items 0 and 1 are converted.
        for (int c = 1; c < columns->Count() && c - 1 < subItems->Count(); ++c)
            subItems->SetStrings(c - 1, conv.ConvertText(subItems->Strings(c - 1), type));
    }
    items->EndUpdate();
}

void ConvertListView(const TCodeConverter& conv, ui::TComponent* c, TCodePageChangeType type) {
    ConvertListViewTexts(conv, static_cast<ui::TCustomListView*>(c), type);
}
