/*
 * Implements a selection panel: a group box that shows a begin/final pair of masked edits with
 * lookup buttons, or a multi-column list with lookup, delete and clear buttons, or a check box
 * that switches between the two. TQuillListView keeps a TSelectRows model (rows_) next to its
 * items. Each model operation first calls SyncRows to take over columns or items changed directly
 * on the control. Each item's data holds its row's arrival number, which breaks ties when sorting.
 * TSelectPanel creates every child in its constructor while arranging_ blocks layout, then Arrange
 * sizes the two panels for the current style and lays out the edits or the list. Child key and
 * mouse events are passed on to the panel's own events, and the saved value text is built from the
 * edits and list rows and read back through TPanelTarget.
 */
#include "controls/SelectPnl.h"

#include <algorithm>

#include "controls/LookupRequest.h"
#include "controls/SelectPnlCheck.h"
#include "controls/SelectPnlValue.h"
#include "platform/EditionText.h"

using namespace plat::literals;

namespace {

// The word of a word list a label shows: the entry, or the only one, or nothing.
std::string Word(const ui::TStrings* words, int index) {
    // An empty list gives an empty string; an index past the end falls back to the last entry, so
    // a one-word list serves both layouts (index 1 with Count 1 reads entry 0).
    if (words->Count() == 0) return {};
    return words->Strings(std::min(index, words->Count() - 1));
}

// Column 0 is the caption and column c is sub-item c - 1; a missing sub-item gives an empty string
// (column 3 of an item with 2 sub-items is empty).
std::string ItemText(const ui::TListItem* item, int column) {
    if (column == 0) return item->Caption();
    const ui::TStrings* subItems = item->SubItems();
    return column - 1 < subItems->Count() ? subItems->Strings(column - 1) : std::string();
}

// Keeps the first two words of a list (the horizontal and the vertical layout's) in target, unless
// there is no list; true when a word was taken.
bool TakeWords(ui::TStrings* target, const ui::TStrings* words) {
    // A null list leaves target as it is; a list with no entries empties target but still reports
    // false, so callers do not relayout.
    if (!words) return false;
    std::vector<std::string> taken;
    for (int i = 0; i < words->Count() && i < 2; ++i)
        taken.push_back(words->Strings(i));
    target->AssignStrings(taken);
    return !taken.empty();
}

// The built-in texts, Simplified or Traditional by edition.
const std::string& DefaultHint(int position) {
    // Positions follow the order of the children array in ApplyHints; position 8, and any other
    // value, gets the last text.
    switch (position) {
        case 0:
            return EditionText("用户自定输入方式"_pt, "用戶自定輸入方式"_pt);
        case 1:
            return EditionText("区间选择-起始信息"_pt, "區間選擇-起始信息"_pt);
        case 2:
            return EditionText("区间选择-起始信息开窗"_pt, "區間選擇-起始信息開窗"_pt);
        case 3:
            return EditionText("区间选择-截止信息"_pt, "區間選擇-截止信息"_pt);
        case 4:
            return EditionText("区间选择-截止信息开窗"_pt, "區間選擇-截止信息開窗"_pt);
        case 5:
            return EditionText("多选-己选择的信息"_pt, "多選-己選擇的信息"_pt);
        case 6:
            return EditionText("多选-信息开窗"_pt, "多選-信息開窗"_pt);
        case 7:
            return EditionText("多选-删除一笔信息"_pt, "多選-刪除一筆信息"_pt);
        default:
            return EditionText("多选-删除己选信息"_pt, "多選-刪除己選信息"_pt);
    }
}

}  // namespace

// ---- TQuillMaskEdit ----

UI_IMPLEMENT_CLASS(TQuillMaskEdit)
void TQuillMaskEdit::DefineClass(ui::TClassBuilder<TQuillMaskEdit>&) {}

// While the lock is set, the base change handling is skipped; SetEditMask uses this to swap the
// begin edit's text without change notifications.
void TQuillMaskEdit::Change() {
    if (!locked_) TMaskEdit::Change();
}

UI_IMPLEMENT_CLASS(TQuillCheckBox)
void TQuillCheckBox::DefineClass(ui::TClassBuilder<TQuillCheckBox>&) {}

// ---- TQuillListView ----

UI_IMPLEMENT_CLASS(TQuillListView)
void TQuillListView::DefineClass(ui::TClassBuilder<TQuillListView>& c) {
    c.Prop("ColumnsAutoSize", &Self::ColumnsAutoSize, &Self::SetColumnsAutoSize);
    c.Message<&Self::WMLButtonDown>(ui::WM_LBUTTONDOWN);
}

TQuillListView::TQuillListView(ui::TComponent* owner) : TListView(owner) {}

// Syncs first, so callers also see items or columns set directly on the control; the const_cast is
// needed because syncing updates rows_.
const TSelectRows& TQuillListView::Rows() const {
    const_cast<TQuillListView*>(this)->SyncRows();
    return rows_;
}

namespace {
// The list view keeps each row's arrival number in its item's data, for the comparison.
void* SeqData(std::uint64_t seq) {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(seq));
}
std::uint64_t SeqOf(const ui::TListItem* item) {
    return reinterpret_cast<std::uintptr_t>(item->Data());
}
void SetItemTexts(ui::TListItem* item, const TSelectRow& row) {
    item->SetCaption(row.Caption);
    item->SubItems()->AssignStrings(row.SubItems);
    item->SetData(SeqData(row.Seq));
}
}  // namespace

// Columns are compared by count and caption in order; any difference replaces the model's columns
// with the control's captions.
void TQuillListView::SyncRows() {
    // Columns set on the list itself (a form definition, code) are the rows' columns.
    ui::TListColumns* columns = Columns();
    bool same = columns->Count() == rows_.ColumnCount();
    for (int c = 0; same && c < columns->Count(); ++c)
        same = columns->Items(c)->Caption() == rows_.ColumnCaption(c);
    if (!same) {
        std::vector<std::string> captions;
        for (int c = 0; c < columns->Count(); ++c)
            captions.push_back(columns->Items(c)->Caption());
        rows_.SetColumns(std::move(captions));
    }
    // Rows added or removed on the items directly: take them over as they stand.
    ui::TListItems* items = Items();
    // Only the item count is compared: when it matches the model's row count, the rows are left as
    // they are.
    if (items->Count() == rows_.Count()) return;
    const TCheckDuplicate check = rows_.CheckDuplicate();
    const bool sorted = rows_.Sorted();
    // The duplicate check and sorting are switched off while the rows are taken over, so each item
    // becomes exactly one row in item order and Count() - 1 is the row just added; both settings
    // are restored afterwards.
    rows_.SetCheckDuplicate(cd_None);
    rows_.SetSorted(false);
    rows_.Clear();
    for (int i = 0; i < items->Count(); ++i) {
        ui::TListItem* item = items->Item(i);
        std::vector<std::string> values{item->Caption()};
        for (int s = 0; s < item->SubItems()->Count(); ++s)
            values.push_back(item->SubItems()->Strings(s));
        rows_.Add(values);
        // The row's data points at its item, and the item's data gets the row's new arrival
        // number, so the two stay linked both ways.
        rows_.SetData(rows_.Count() - 1, item);
        item->SetData(SeqData(rows_.At(rows_.Count() - 1).Seq));
    }
    rows_.SetSorted(sorted);
    rows_.SetCheckDuplicate(check);
    // The items were taken in their current order, so a sorted model re-sorts them with
    // CompareItems.
    if (rows_.Sorted()) AlphaSort();
}

// Recreates every item from the model in row order and points each row's data at its new item;
// EndUpdate runs on both the normal and the exception path.
void TQuillListView::RebuildItems() {
    ui::TListItems* items = Items();
    items->BeginUpdate();
    try {
        items->Clear();
        for (int i = 0; i < rows_.Count(); ++i) {
            ui::TListItem* item = items->Add();
            SetItemTexts(item, rows_.At(i));
            rows_.SetData(i, item);
        }
    } catch (...) {
        items->EndUpdate();
        throw;
    }
    items->EndUpdate();
}

// Empty values are rejected. Any std::exception from syncing or adding makes the call return
// false; the inner handler closes the update before rethrowing. The model's TAddResult decides
// what happens to the items: whether the row was added and kept, its index, and which rows and
// items were dropped.
bool TQuillListView::AddItem(const std::vector<std::string>& values) {
    if (values.empty()) return false;
    try {
        SyncRows();
        const TSelectRows::TAddResult added = rows_.Add(values);
        if (!added.Added) return false;
        ui::TListColumns* columns = Columns();
        // Columns the new row added to the model, from ColumnsBefore on, get control columns with
        // the model's captions.
        for (int c = added.ColumnsBefore; c < rows_.ColumnCount(); ++c)
            columns->Add()->SetCaption(rows_.ColumnCaption(c));
        ui::TListItems* items = Items();
        // When the model walked the rows and removed some, patching single items is replaced by
        // one full rebuild.
        if (added.Walked && !added.Removed.empty()) {
            RebuildItems();  // many rows may have gone: the items are made again in
                             // one pass
        } else {
            items->BeginUpdate();
            try {
                // When the sub-item count grew, each existing item is padded with empty sub-items
                // up to the new count, so every column has a cell.
                if (rows_.SubItemCount() > added.SubItemsBefore)
                    for (int i = 0; i < items->Count(); ++i)
                        while (items->Item(i)->SubItems()->Count() < rows_.SubItemCount())
                            items->Item(i)->SubItems()->Add(std::string());
                // A row the new one pushed out (the same caption right after it) leaves its item to
                // the new row, which takes its place; otherwise the new row gets an item, unless it
                // was the duplicate itself.
                auto* pushedOut = added.Kept && !added.RemovedData.empty()
                                      ? static_cast<ui::TListItem*>(added.RemovedData.front())
                                      : nullptr;
                // Only a row after the new one can have gone: the new row is still at its index.
                if (pushedOut) {
                    // The new row sorts right before the one it pushed out: the item keeps its place.
                    ChangeInPlace(pushedOut, [&] { SetItemTexts(pushedOut, rows_.At(added.Index)); });
                    // The row at the new index now owns the reused item; the item's old row was
                    // the first entry of RemovedData.
                    rows_.SetData(added.Index, pushedOut);
                } else if (added.Kept) {
                    // No row was pushed out: the kept row gets a new item at the end.
                    ui::TListItem* item = items->Add();
                    SetItemTexts(item, rows_.At(added.Index));
                    rows_.SetData(added.Index, item);
                }
                // The first removed item is skipped when it was reused; every other removed row's
                // item is deleted, and null entries are skipped.
                for (size_t i = pushedOut ? 1 : 0; i < added.RemovedData.size(); ++i)
                    if (added.RemovedData[i]) static_cast<ui::TListItem*>(added.RemovedData[i])->Delete();
            } catch (...) {
                items->EndUpdate();
                throw;
            }
            items->EndUpdate();
        }
        // Column widths follow the longest text only when the ColumnsAutoSize property is set.
        if (columnsAutoSize_) SizeColumns();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Each column's width is the width of "W" times the length of its longest text: with "W" 8 pixels
// wide and 12 characters, the width is 96. Only columns present both on the control and in the
// model are sized.
void TQuillListView::SizeColumns() {
    const int letter = ui::TextWidthOf(*Font(), "W");
    ui::TListColumns* columns = Columns();
    for (int c = 0; c < columns->Count() && c < rows_.ColumnCount(); ++c)
        columns->Items(c)->SetWidth(letter * rows_.LongestText(c));
}

void TQuillListView::Clear() {
    // Items and rows are cleared together, so the next SyncRows sees matching counts.
    Items()->Clear();
    rows_.Clear();
}

void TQuillListView::SetSortListBox(bool sorted) {
    SyncRows();
    rows_.SetSorted(sorted);
    // The control's sort type follows, so sorted mode keeps items in text order.
    SetSortType(sorted ? ui::stText : ui::stNone);
}

void TQuillListView::SetCheckDuplicate(TCheckDuplicate check) {
    SyncRows();
    rows_.SetCheckDuplicate(check);
    // Any duplicate check turns on text sorting; setting cd_None leaves the sort type as it was.
    if (check != cd_None) SetSortType(ui::stText);
}

void TQuillListView::RemoveDuplicates() {
    SyncRows();
    // The items are rebuilt only when the model actually removed rows.
    if (!rows_.RemoveDuplicates().empty()) RebuildItems();
}

void TQuillListView::SortByColumn(int column) {
    SyncRows();
    // The model updates its sort column and direction for the clicked column; AlphaSort then
    // reorders the items with CompareItems.
    rows_.ClickColumn(column);
    AlphaSort();
}

void TQuillListView::SetColumnCaptions(const std::vector<std::string>& captions) {
    ui::TListColumns* columns = Columns();
    // The control's columns are replaced outright, and each new column sizes itself; the model
    // gets the same captions.
    columns->Clear();
    for (const std::string& caption : captions) {
        ui::TListColumn* column = columns->Add();
        column->SetCaption(caption);
        column->SetAutoSize(true);
    }
    rows_.SetColumns(captions);
}

void TQuillListView::DeleteSelected() {
    SyncRows();
    ui::TListItems* items = Items();
    // Walks from the end so that deleting an item does not shift the indexes still to be visited;
    // row i and item i are deleted together.
    for (int i = items->Count() - 1; i >= 0; --i) {
        if (!items->Item(i)->Selected()) continue;
        rows_.Delete(i);
        items->Item(i)->Delete();
    }
}

// Compares by the model's sort column and direction; when the texts are equal, the lower arrival
// number comes first, so equal items keep the order they arrived in (numbers 3 and 5 give -1).
int TQuillListView::CompareItems(const ui::TListItem* a, const ui::TListItem* b) {
    // The caption is read where it stands; a sub-item is copied out of its list.
    std::string subA, subB;
    // A sub-item's text is kept in subA or subB so that the returned string_view stays valid until
    // the next column of the same item is read.
    const auto text = [](const ui::TListItem* item, std::string& sub, int c) -> std::string_view {
        if (c == 0) return item->Caption();
        sub = ItemText(item, c);
        return sub;
    };
    const int result = CompareByColumns(
        rows_.SortColumn(), rows_.SortAscending(), [&](int c) { return text(a, subA, c); },
        [&](int c) { return text(b, subB, c); });
    if (result != 0) return result;
    return SeqOf(a) == SeqOf(b) ? 0 : (SeqOf(a) < SeqOf(b) ? -1 : 1);
}

void TQuillListView::WMLButtonDown(ui::TMessage& message) {
    // The list takes focus on a left click; the click is passed to the base handling only when
    // focus was actually obtained.
    if (CanFocus()) SetFocus();
    if (Focused()) DispatchInherited(StaticClass(), message);
}

// ---- TSelectPanel ----

UI_IMPLEMENT_CLASS(TSelectPanel)
void TSelectPanel::DefineClass(ui::TClassBuilder<TSelectPanel>& c) {
    c.Prop("AutoChangeDateSite", &Self::AutoChangeDateSite, &Self::SetAutoChangeDateSite);
    c.Prop("BeginWords", &Self::BeginWords, &Self::SetBeginWords);
    c.Prop("CanOpenWin", &Self::CanOpenWin, &Self::SetCanOpenWin);
    c.Prop("CheckDuplicate", &Self::CheckDuplicate, &Self::SetCheckDuplicate);
    c.Prop("ChildHints", &Self::ChildHints, &Self::SetChildHints);
    c.Prop("ColumnCaptions", &Self::ColumnCaptions, &Self::SetColumnCaptions);
    c.Prop("Columns", &Self::Columns, &Self::SetColumns);
    c.Prop("ColumnsAutoSize", &Self::ColumnsAutoSize, &Self::SetColumnsAutoSize);
    c.Prop("DateSign", &Self::DateSign, &Self::SetDateSign);
    c.Prop("DateType", &Self::DateType, &Self::SetDateType);
    c.Prop("Discard", &Self::Discard, &Self::SetDiscard);
    c.Prop("EditMask", &Self::EditMask, &Self::SetEditMask);
    c.Prop("FinalWords", &Self::FinalWords, &Self::SetFinalWords);
    c.Prop("GlyphIndex", &Self::GlyphIndex, &Self::SetGlyphIndex);
    c.Prop("HideSelection", &Self::HideSelection, &Self::SetHideSelection);
    c.Prop("HintWord", &Self::HintWord, &Self::SetHintWord);
    c.Prop("Items", &Self::Items, &Self::SetItems);
    c.Prop("OtherHeight", &Self::OtherHeight, &Self::SetOtherHeight);
    c.Prop("OtherWidth", &Self::OtherWidth, &Self::SetOtherWidth);
    c.Prop("ShowColumnHeader", &Self::ShowColumnHeader, &Self::SetShowColumnHeader);
    c.Prop("SortListBox", &Self::SortListBox, &Self::SetSortListBox);
    c.Prop("Style", &Self::Style, &Self::SetStyle);
    c.Prop("UseDiscard", &Self::UseDiscard, &Self::SetUseDiscard);
    c.Prop("UserChoice", &Self::UserChoice, &Self::SetUserChoice);
    c.Prop("UseVertical", &Self::UseVertical, &Self::SetUseVertical);
    c.Prop("ValueType", &Self::ValueType, &Self::SetValueType);
    c.Prop("OnClearClick", &Self::OnClearClick);
    c.Prop("OnDeleteClick", &Self::OnDeleteClick);
    c.Prop("OnItemChange", &Self::OnItemChange);
    c.Prop("OnItemChanging", &Self::OnItemChanging);
    c.Prop("OnItemSelect", &Self::OnItemSelect);
    c.Prop("OnOpenWinClick", &Self::OnOpenWinClick);
    c.Prop("OnStyleChange", &Self::OnStyleChange);
    c.Prop("OnStyleChanging", &Self::OnStyleChanging);
    c.Prop("OnTypeClick", &Self::OnTypeClick);
    // Font changes of the panel are routed to CMFontChanged so the children are laid out again.
    c.Message<&Self::CMFontChanged>(ui::CM_FONTCHANGED);
}

TSelectPanel::TSelectPanel(ui::TComponent* owner) : TGroupBox(owner) {
    arranging_ = true;  // no layout until every child exists
    // Default size of 353 by 45 pixels.
    SetBounds(0, 0, 353, 45);

    beginWords_ = new ui::TStringList;
    finalWords_ = new ui::TStringList;
    childHints_ = new ui::TStringList;
    columnCaptions_ = new ui::TStringList;
    // The begin word is the same in both layouts; the final word depends on the edition.
    const std::string& begin = "起"_pt;
    const std::string& final = EditionText("止"_pt, "迄"_pt);
    beginWords_->Add(begin);
    beginWords_->Add(begin);
    finalWords_->Add(final);
    finalWords_->Add(final);
    // Nine default hints, one for each child in the order ApplyHints uses.
    for (int i = 0; i < 9; ++i)
        childHints_->Add(DefaultHint(i));
    hintWord_ = EditionText("区间选择"_pt, "區間選擇"_pt);
    // Edits of the word lists trigger a relayout; edits of the hint list reapply the hints.
    beginWords_->OnChange = ui::TNotifyEvent::Of<&TSelectPanel::WordsChanged>(this);
    finalWords_->OnChange = ui::TNotifyEvent::Of<&TSelectPanel::WordsChanged>(this);
    childHints_->OnChange = ui::TNotifyEvent::Of<&TSelectPanel::HintsChanged>(this);

    // Each lookup button is a flat 23 by 23 button whose click goes to LookupClick, which picks
    // the edit from the sender.
    auto lookupButton = [this](ui::TWinControl* parent) {
        auto* b = new TF2Button(this);
        b->SetParent(parent);
        b->SetBounds(0, 0, 23, 23);
        b->SetFlat(true);
        b->SetNumGlyphs(1);
        b->OnClick = ui::TNotifyEvent::Of<&TSelectPanel::LookupClick>(this);
        return b;
    };
    // Edits start with no mask and no text; SetEditMask sets the mask later.
    auto edit = [this](ui::TWinControl* parent) {
        auto* e = new TQuillMaskEdit(this);
        e->SetParent(parent);
        e->SetHeight(24);
        e->SetEditMask(std::string());
        e->SetText(std::string());
        return e;
    };
    auto label = [this](ui::TWinControl* parent) {
        auto* l = new ui::TLabel(this);
        l->SetParent(parent);
        l->SetAutoSize(true);
        return l;
    };
    auto panel = [this] {
        auto* p = new ui::TPanel(this);
        p->SetParent(this);
        p->SetBevelInner(ui::bvNone);
        p->SetBevelOuter(ui::bvNone);
        p->SetCaption(" ");
        return p;
    };

    checkBox_ = new TQuillCheckBox(this);
    checkBox_->SetParent(this);
    // Placed at 16, 17 with its own size for now; Arrange later sizes it to its caption.
    checkBox_->SetBounds(16, 17, checkBox_->Width(), checkBox_->Height());
    checkBox_->SetCaption(hintWord_);
    checkBox_->SetChecked(true);
    checkBox_->OnClick = ui::TNotifyEvent::Of<&TSelectPanel::CheckBoxClick>(this);
    rangePanel_ = panel();
    beginLabel_ = label(rangePanel_);
    beginEdit_ = edit(rangePanel_);
    beginButton_ = lookupButton(rangePanel_);
    finalLabel_ = label(rangePanel_);
    finalEdit_ = edit(rangePanel_);
    finalEdit_->SetHeight(beginEdit_->Height());
    finalButton_ = lookupButton(rangePanel_);
    listPanel_ = panel();
    listButton_ = lookupButton(listPanel_);
    // The delete and clear buttons share this setup and differ in glyph, glyph count and handler.
    auto listButton = [this](int glyph, int numGlyphs, ui::TNotifyEvent onClick) {
        auto* b = new TGSpeedButton(this);
        b->SetParent(listPanel_);
        b->SetBounds(0, 0, 23, 23);
        b->SetFlat(true);
        b->SetGlyphIndex(glyph);
        b->SetNumGlyphs(numGlyphs);
        b->OnClick = onClick;
        return b;
    };
    deleteButton_ = listButton(47, 1, ui::TNotifyEvent::Of<&TSelectPanel::DeleteClick>(this));
    clearButton_ = listButton(4, 2, ui::TNotifyEvent::Of<&TSelectPanel::ClearClick>(this));
    listView_ = new TQuillListView(this);
    listView_->SetParent(listPanel_);
    // Report view with multi-select, row select and no headers; sorting stays off until
    // SortListBox or CheckDuplicate turns it on.
    listView_->SetViewStyle(ui::vsReport);
    listView_->SetMultiSelect(true);
    listView_->SetRowSelect(true);
    listView_->SetReadOnly(true);
    listView_->SetShowColumnHeaders(false);
    listView_->SetSortType(ui::stNone);
    listView_->SetHideSelection(false);
    listView_->SetCursor(ui::crHandPoint);
    listView_->OnColumnClick = ui::TLVColumnClickEvent::Of<&TSelectPanel::ColumnClick>(this);
    listView_->OnSelectItem = ui::TLVSelectItemEvent::Of<&TSelectPanel::ListSelectItem>(this);
    listView_->OnChange = ui::TLVChangeEvent::Of<&TSelectPanel::ListChange>(this);
    listView_->OnChanging = ui::TLVChangingEvent::Of<&TSelectPanel::ListChanging>(this);

    // Keys of the check box, the edits and the list reach the panel's key events; clicks and mouse
    // events of the edits and the list reach the panel's own with the child as Sender.
    for (ui::TWinControl* child :
         std::initializer_list<ui::TWinControl*>{checkBox_, beginEdit_, finalEdit_, listView_}) {
        child->OnKeyDown = ui::TKeyEvent::Of<&TSelectPanel::ChildKeyDown>(this);
        child->OnKeyUp = ui::TKeyEvent::Of<&TSelectPanel::ChildKeyUp>(this);
        child->OnKeyPress = ui::TKeyPressEvent::Of<&TSelectPanel::ChildKeyPress>(this);
    }
    // The two panels and the labels are here too, so clicks on them reach the panel's own events
    // with the panel as Sender.
    for (ui::TControl* child : std::initializer_list<ui::TControl*>{
             beginEdit_, finalEdit_, listView_, rangePanel_, listPanel_, beginLabel_, finalLabel_}) {
        child->OnClick = ui::TNotifyEvent::Of<&TSelectPanel::ChildClick>(this);
        child->OnDblClick = ui::TNotifyEvent::Of<&TSelectPanel::ChildDblClick>(this);
        child->OnMouseDown = ui::TMouseEvent::Of<&TSelectPanel::ChildMouseDown>(this);
        child->OnMouseUp = ui::TMouseEvent::Of<&TSelectPanel::ChildMouseUp>(this);
        child->OnMouseMove = ui::TMouseMoveEvent::Of<&TSelectPanel::ChildMouseMove>(this);
    }

    // Hints are applied while layout is still blocked; clearing arranging_ then lets SetVisibility
    // and Relayout do the first layout.
    ApplyHints();
    arranging_ = false;
    SetVisibility(style_);
    Relayout();
}

TSelectPanel::~TSelectPanel() {
    // Only the four string lists are deleted here; the children were created with the panel as
    // their owner.
    delete beginWords_;
    delete finalWords_;
    delete childHints_;
    delete columnCaptions_;
}

bool TSelectPanel::ReadingForm() const {
    // True while the panel or its parent is being read from a form definition; size exchanges are
    // skipped then, so the stored sizes stay as read.
    return Loading() || (Parent() && Parent()->Loading());
}

void TSelectPanel::Loaded() {
    // After loading, visibility and layout are redone from the style that was read.
    TGroupBox::Loaded();
    SetVisibility(style_);
    Relayout();
}

// ---- style and layout ----

void TSelectPanel::SetStyle(TSelectStyle style) {
    // The OnStyleChanging handler may veto the change or replace the new style. The size is
    // exchanged only when moving into or out of sp_Range in the horizontal layout, and never while
    // reading a form. Because style_ is assigned after OnStyleChange, the handler still sees the
    // old style in style_.
    bool accept = true;
    TSelectStyle next = style;
    OnStyleChanging(this, style_, next, accept);
    if (!accept) return;
    SetVisibility(next);
    if (next != style_ && (next == sp_Range || style_ == sp_Range) && !useVertical_ && !ReadingForm())
        ExchangeSizes();
    Arrange(next);
    const TSelectStyle old = style_;
    OnStyleChange(this, old, next);
    style_ = next;
}

void TSelectPanel::ExchangeSizes() {
    // Swaps the current size with OtherWidth/OtherHeight, so each layout keeps its own size: a 353
    // by 45 panel with 200 by 80 stored becomes 200 by 80 and stores 353 by 45; a second call
    // swaps them back.
    const int width = Width(), height = Height();
    SetBounds(Left(), Top(), otherWidth_, otherHeight_);
    otherWidth_ = width;
    otherHeight_ = height;
}

void TSelectPanel::SetUseVertical(bool vertical) {
    // Ignored outside sp_Range or when the value does not change; switching the orientation also
    // swaps the stored size.
    if (style_ != sp_Range || vertical == useVertical_) return;
    useVertical_ = vertical;
    if (!ReadingForm()) ExchangeSizes();
    Relayout();
}

void TSelectPanel::SetUserChoice(bool userChoice) {
    // Ignored outside sp_UserChoice; otherwise it checks the box and runs the same handling as a
    // click, including OnTypeClick.
    if (style_ != sp_UserChoice) return;
    checkBox_->SetChecked(userChoice);
    CheckBoxClick(checkBox_);
}

void TSelectPanel::CheckBoxClick(ui::TObject*) {
    // Click handling only applies in sp_UserChoice; the layout is done for the new choice before
    // visibility is set.
    if (style_ != sp_UserChoice) return;
    userChoice_ = checkBox_->Checked();
    Arrange(sp_UserChoice);
    SetVisibility(style_);
    OnTypeClick(this);
}

void TSelectPanel::SetVisibility(TSelectStyle style) {
    checkBox_->SetVisible(style == sp_UserChoice);
    // The range part is shown for sp_Range, or for sp_UserChoice when the box is checked; every
    // other case shows the list part.
    const bool range =
        style == sp_Range || (style == sp_UserChoice && checkBox_->Visible() && checkBox_->Checked());
    rangePanel_->SetVisible(range);
    listPanel_->SetVisible(!range);
}

void TSelectPanel::Resize() {
    // The children are arranged before the base resize handling runs.
    Relayout();
    TGroupBox::Resize();
}

void TSelectPanel::CMFontChanged(ui::TMessage& message) {
    DispatchInherited(StaticClass(), message);
    Relayout();
}

void TSelectPanel::Relayout() {
    Arrange(style_);
}

void TSelectPanel::Arrange(TSelectStyle style) {
    // Returns at once while a layout is running or during construction; the flag is cleared again
    // on both the normal and the exception path.
    if (arranging_) return;
    arranging_ = true;
    try {
        // The check box fits its caption.
        const ui::TFont& boxFont = *checkBox_->Font();
        const int boxCaptionHeight = ui::TextHeightOf(boxFont);
        // The check box is as wide as its caption plus 24 pixels and as tall as one text line plus
        // 2.
        checkBox_->SetBounds(checkBox_->Left(), checkBox_->Top(),
                             ui::TextWidthOf(boxFont, checkBox_->Caption()) + 24, boxCaptionHeight + 2);

        const int t = ui::TextHeightOf(*Font());
        const int w = Width(), h = Height();
        ui::TPanel* front = nullptr;
        ui::TPanel* back = nullptr;
        ui::TRect bounds;
        switch (style) {
            case sp_Range:
            case sp_Discrete: {
                checkBox_->SetVisible(false);
                front = style == sp_Range ? rangePanel_ : listPanel_;
                back = style == sp_Range ? listPanel_ : rangePanel_;
                const int bevel = front->BevelWidth();
                const int top = t + 3;
                // Both panels sit below the group caption: with a text height of 13, a 353 by 45
                // panel and no bevel, top is 16 and the bounds are 349 wide and 27 high.
                bounds = ui::Bounds(2, top, w - 2 - bevel - 2, h - top - bevel - 2);
                break;
            }
            case sp_UserChoice: {
                checkBox_->SetVisible(true);
                checkBox_->BringToFront();
                checkBox_->SetBounds(16, t + 1, checkBox_->Width(), checkBox_->Height());
                front = userChoice_ ? rangePanel_ : listPanel_;
                back = userChoice_ ? listPanel_ : rangePanel_;
                // In sp_UserChoice the panels start just below the check box, which sits one pixel
                // under the caption line.
                const int top = boxCaptionHeight + checkBox_->Top() + 2;
                bounds = ui::Bounds(2, top, w - 4, h - top - 2);
                break;
            }
        }
        // Both panels get the same bounds; only the front one is raised, and SetVisibility decides
        // which one is shown.
        front->BringToFront();
        front->SetBoundsRect(bounds);
        back->SetBoundsRect(bounds);
        if (style == sp_UserChoice) checkBox_->BringToFront();
        // sp_Range uses the layout picked by UseVertical, sp_UserChoice always uses the vertical
        // one, and every style except sp_Range also lays out the list.
        if (style == sp_Range)
            useVertical_ ? ArrangeVertical() : ArrangeHorizontal();
        else if (style == sp_UserChoice)
            ArrangeVertical();
        if (style != sp_Range) ArrangeList();
    } catch (...) {
        arranging_ = false;
        throw;
    }
    arranging_ = false;
}

void TSelectPanel::ArrangeHorizontal() {
    // Uses the first word of each list; the label captions are set before their widths are read,
    // so the sizes reflect the new words.
    const int p = rangePanel_->Width(), q = rangePanel_->Height();
    beginLabel_->SetCaption(Word(beginWords_, 0));
    finalLabel_->SetCaption(Word(finalWords_, 0));
    // The row is centred vertically on the edit height.
    const int top = (q - beginEdit_->Height()) / 2;
    beginLabel_->SetBounds(2, top, beginLabel_->Width(), beginLabel_->Height());
    const int editLeft = beginLabel_->Left() + beginLabel_->Width() + 1;
    int editWidth = 0;
    int finalLabelLeft = 0;
    if (canOpenWin_) {
        // The two edits share what is left after the labels, the buttons and 8 pixels of gaps:
        // with a width of 349, labels of 12 at left 2 and buttons of 23, each edit is (349 - 2 -
        // 12 - 23 - 12 - 23 - 8) / 2 = 134 wide.
        editWidth = (p - beginLabel_->Left() - beginLabel_->Width() - beginButton_->Width() -
                     finalLabel_->Width() - finalButton_->Width() - 8) /
                    2;
        beginEdit_->SetBounds(editLeft, top, editWidth, beginEdit_->Height());
        beginButton_->SetBounds(editLeft + editWidth + 2, top, beginButton_->Width(), beginButton_->Height());
        finalLabelLeft = beginButton_->Left() + beginButton_->Width() + 2;
    } else {
        // Without lookup buttons the same space gives (349 - 2 - 12 - 12 - 4) / 2 = 159 per edit.
        editWidth = (p - beginLabel_->Left() - beginLabel_->Width() - finalLabel_->Width() - 4) / 2;
        beginEdit_->SetBounds(editLeft, top, editWidth, beginEdit_->Height());
        finalLabelLeft = editLeft + editWidth + 4;
    }
    finalLabel_->SetBounds(finalLabelLeft, top, finalLabel_->Width(), finalLabel_->Height());
    const int finalLeft = finalLabel_->Left() + finalLabel_->Width() + 2;
    finalEdit_->SetBounds(finalLeft, top, editWidth, finalEdit_->Height());
    // The final button is placed even when it is hidden.
    finalButton_->SetBounds(finalLeft + editWidth + 2, top, finalButton_->Width(), finalButton_->Height());
}

void TSelectPanel::ArrangeVertical() {
    // Uses the second word of each list for the stacked layout.
    const int p = rangePanel_->Width(), q = rangePanel_->Height();
    beginLabel_->SetCaption(Word(beginWords_, 1));
    finalLabel_->SetCaption(Word(finalWords_, 1));
    // The height not used by the two edits is split into thirds for spacing: with a height of 60
    // and edits of 24, a is 4.
    const int a = (q - beginEdit_->Height() - finalEdit_->Height()) / 3;
    beginLabel_->SetBounds(2, a, beginLabel_->Width(), beginLabel_->Height());
    const int editLeft = beginLabel_->Left() + beginLabel_->Width() + 2;
    int editWidth = 0;
    if (canOpenWin_) {
        editWidth = p - beginLabel_->Left() - beginLabel_->Width() - beginButton_->Width() - 4;
        beginButton_->SetBounds(editLeft + editWidth + 1, a, beginButton_->Width(), beginButton_->Height());
    } else {
        editWidth = p - beginLabel_->Left() - beginLabel_->Width() - 2;
    }
    beginEdit_->SetBounds(editLeft, a, editWidth, beginEdit_->Height());
    // The label's top equals a, so the second row starts at 2a plus one edit height: 4 + 4 + 24 =
    // 32.
    const int finalTop = a + beginLabel_->Top() + beginEdit_->Height();
    finalLabel_->SetBounds(beginLabel_->Left(), finalTop, finalLabel_->Width(), finalLabel_->Height());
    finalEdit_->SetBounds(editLeft, finalTop, editWidth, finalEdit_->Height());
    // The final button lines up with the begin button's left, which keeps its last position when
    // the buttons are hidden.
    finalButton_->SetBounds(beginButton_->Left(), finalTop, finalButton_->Width(), finalButton_->Height());
}

void TSelectPanel::ArrangeList() {
    // The list fills the panel's height and leaves room on the right for a column of buttons:
    // lookup, delete, then clear.
    const int width = listPanel_->Width() - listView_->Left() - listButton_->Width() - 3;
    listView_->SetBounds(listView_->Left(), 0, width, listPanel_->Height());
    const int left = listView_->Width() + 2;
    listButton_->SetBounds(left, listView_->Top(), listButton_->Width(), listButton_->Height());
    deleteButton_->SetBounds(left, listButton_->Top() + listButton_->Height(), deleteButton_->Width(),
                             deleteButton_->Height());
    clearButton_->SetBounds(left, deleteButton_->Top() + deleteButton_->Height(), clearButton_->Width(),
                            clearButton_->Height());
}

// ---- words, hints, buttons ----

void TSelectPanel::WordsChanged(ui::TObject* sender) {
    // A relayout is done only when the changed list still holds at least two words.
    if (static_cast<ui::TStrings*>(sender)->Count() >= 2) Relayout();
}

void TSelectPanel::SetBeginWords(ui::TStrings* words) {
    // At most the first two words are copied; a relayout follows only when a word was taken.
    if (TakeWords(beginWords_, words)) Relayout();
}

void TSelectPanel::SetFinalWords(ui::TStrings* words) {
    if (TakeWords(finalWords_, words)) Relayout();
}

void TSelectPanel::SetHintWord(const std::string& word) {
    // The check box's caption width changes with the word, so the layout is redone.
    hintWord_ = word;
    checkBox_->SetCaption(word);
    Relayout();
}

void TSelectPanel::HintsChanged(ui::TObject*) {
    ApplyHints();
}

void TSelectPanel::SetChildHints(ui::TStrings* hints) {
    // A null list leaves the hints unchanged.
    if (hints) childHints_->Assign(hints);
}

void TSelectPanel::ApplyHints() {
    ui::TControl* const children[] = {checkBox_, beginEdit_,  beginButton_,  finalEdit_,  finalButton_,
                                      listView_, listButton_, deleteButton_, clearButton_};
    // Hint i goes to children[i]; a list of fewer than nine hints leaves the other children's
    // hints alone, and entries past the ninth are ignored.
    for (int i = 0; i < childHints_->Count() && i < 9; ++i)
        children[i]->SetHint(childHints_->Strings(i));
}

void TSelectPanel::SetCanOpenWin(bool can) {
    // All three lookup buttons are shown or hidden together, and the layout is redone because the
    // edit widths depend on them.
    canOpenWin_ = can;
    beginButton_->SetVisible(can);
    finalButton_->SetVisible(can);
    listButton_->SetVisible(can);
    Relayout();
}

void TSelectPanel::SetGlyphIndex(int index) {
    // The index is tried on the begin button first. If the glyph fails to load, all three buttons
    // fall back to 0 and the stored index keeps its old value; otherwise the other two copy the
    // begin button's index.
    beginButton_->SetGlyphIndex(index);
    if (beginButton_->GlyphLoadFailed()) {
        beginButton_->SetGlyphIndex(0);
        finalButton_->SetGlyphIndex(0);
        listButton_->SetGlyphIndex(0);
        return;
    }
    finalButton_->SetGlyphIndex(beginButton_->GlyphIndex());
    listButton_->SetGlyphIndex(beginButton_->GlyphIndex());
    glyphIndex_ = index;
}

void TSelectPanel::SetEditMask(const std::string& mask) {
    // The begin edit's text is saved and cleared, the mask is applied to both edits, and what the
    // empty begin edit then shows is kept as blankText_ for the range check in DoExit. The text is
    // then restored. Only the begin edit's change handling is locked meanwhile; the final edit
    // keeps its text.
    editMask_ = mask;
    const std::string text = beginEdit_->Text();
    beginEdit_->SetChangeLocked(true);
    try {
        beginEdit_->SetText(std::string());
        beginEdit_->SetEditMask(mask);
        finalEdit_->SetEditMask(mask);
        blankText_ = beginEdit_->Text();
        beginEdit_->SetText(text);
    } catch (...) {
        beginEdit_->SetChangeLocked(false);
        throw;
    }
    beginEdit_->SetChangeLocked(false);
}

// ---- the list ----

void TSelectPanel::SetCheckDuplicate(TCheckDuplicate check) {
    listView_->SetCheckDuplicate(check);
    // In list mode, turning on a check also removes duplicates already in the list; in range mode
    // the setting is only passed on.
    if (check != cd_None && !IsRangeMode()) listView_->RemoveDuplicates();
}

ui::TStrings* TSelectPanel::ColumnCaptions() const {
    // Refilled from the list's columns on each read; the returned list belongs to the panel and is
    // overwritten by the next call.
    columnCaptions_->Clear();
    for (int c = 0; c < listView_->Columns()->Count(); ++c)
        columnCaptions_->Add(listView_->Columns()->Items(c)->Caption());
    return columnCaptions_;
}

void TSelectPanel::SetColumnCaptions(ui::TStrings* captions) {
    std::vector<std::string> list;
    // A null list removes all columns.
    for (int i = 0; captions && i < captions->Count(); ++i)
        list.push_back(captions->Strings(i));
    listView_->SetColumnCaptions(list);
}

void TSelectPanel::DeleteClick(ui::TObject*) {
    bool accept = true;
    // The handler may clear accept to stop the deletion.
    OnDeleteClick(this, accept);
    if (accept) listView_->DeleteSelected();
}

void TSelectPanel::ClearClick(ui::TObject*) {
    // The list is cleared without asking, focus moves to it, then OnClearClick fires.
    listView_->Clear();
    if (listView_->CanFocus()) listView_->SetFocus();
    OnClearClick(this);
}

void TSelectPanel::ColumnClick(ui::TObject*, ui::TListColumn* column) {
    // Repeated clicks on a column are handled by the model's ClickColumn.
    listView_->SortByColumn(column->Index());
}

void TSelectPanel::ListSelectItem(ui::TObject*, ui::TListItem* item, bool selected) {
    // A null item is reported with index -1.
    OnItemSelect(this, item, item ? item->Index() : -1, selected);
}

void TSelectPanel::ListChange(ui::TObject*, ui::TListItem* item, ui::TItemChange change) {
    OnItemChange(this, item, change);
}

void TSelectPanel::ListChanging(ui::TObject*, ui::TListItem* item, ui::TItemChange change, bool& allow) {
    OnItemChanging(this, item, change, allow);
}

// ---- lookup ----

void TSelectPanel::LookupClick(ui::TObject* sender) {
    // Any sender other than the two range buttons targets the list view.
    ui::TWinControl* control = listView_;
    if (sender == beginButton_) control = beginEdit_;
    if (sender == finalButton_) control = finalEdit_;
    OpenWin(control);
}

void TSelectPanel::OpenWin(ui::TWinControl* control) {
    // The target control takes focus first, then the request goes to the panel's owner, then
    // OnOpenWinClick fires.
    if (control->CanFocus()) control->SetFocus();
    SendLookupRequest(Owner(), control);
    OnOpenWinClick(this, control);
}

// ---- events of the children ----

void TSelectPanel::ChildKeyDown(ui::TObject* sender, ui::Word& key, ui::TShiftState shift) {
    // Key events keep the child as Sender.
    OnKeyDown(sender, key, shift);
}
void TSelectPanel::ChildKeyUp(ui::TObject* sender, ui::Word& key, ui::TShiftState shift) {
    OnKeyUp(sender, key, shift);
}
void TSelectPanel::ChildKeyPress(ui::TObject* sender, char& key) {
    OnKeyPress(sender, key);
}

// The edits and the list report themselves; the other children report the panel, with the mouse
// position in the panel's client coordinates.
namespace {
// Only the two edits and the list view keep themselves as Sender.
bool KeepsSender(const TSelectPanel& panel, const ui::TObject* sender) {
    return sender == panel.BeginEdit() || sender == panel.FinalEdit() || sender == panel.ListView();
}
// A point of a child's client area in the panel's.
ui::TPoint InPanel(const TSelectPanel& panel, ui::TObject* child, int x, int y) {
    // Converts through screen coordinates, so a label's mouse position arrives in the panel's
    // client coordinates.
    return panel.ScreenToClient(static_cast<ui::TControl*>(child)->ClientToScreen({x, y}));
}
}  // namespace

void TSelectPanel::ChildClick(ui::TObject* sender) {
    OnClick(KeepsSender(*this, sender) ? sender : this);
}
void TSelectPanel::ChildDblClick(ui::TObject* sender) {
    OnDblClick(KeepsSender(*this, sender) ? sender : this);
}
void TSelectPanel::ChildMouseDown(ui::TObject* sender, ui::TMouseButton button, ui::TShiftState shift, int x,
                                  int y) {
    if (KeepsSender(*this, sender)) return OnMouseDown(sender, button, shift, x, y);
    const ui::TPoint p = InPanel(*this, sender, x, y);
    OnMouseDown(this, button, shift, p.X, p.Y);
}
void TSelectPanel::ChildMouseUp(ui::TObject* sender, ui::TMouseButton button, ui::TShiftState shift, int x,
                                int y) {
    if (KeepsSender(*this, sender)) return OnMouseUp(sender, button, shift, x, y);
    const ui::TPoint p = InPanel(*this, sender, x, y);
    OnMouseUp(this, button, shift, p.X, p.Y);
}
void TSelectPanel::ChildMouseMove(ui::TObject* sender, ui::TShiftState shift, int x, int y) {
    if (KeepsSender(*this, sender)) return OnMouseMove(sender, shift, x, y);
    const ui::TPoint p = InPanel(*this, sender, x, y);
    OnMouseMove(this, shift, p.X, p.Y);
}

// ---- focus, enabling, exit ----

void TSelectPanel::SetFocus() {
    // In list mode focus moves on from the panel to the list view.
    TGroupBox::SetFocus();
    if (!IsRangeMode() && listView_->CanFocus()) listView_->SetFocus();
}

void TSelectPanel::SetEnabled(bool enabled) {
    // Walks every nested container with an explicit stack, so controls inside the two panels are
    // enabled or disabled along with the direct children.
    enabledState_ = enabled;
    TGroupBox::SetEnabled(enabled);
    std::vector<ui::TWinControl*> containers{this};
    while (!containers.empty()) {
        ui::TWinControl* container = containers.back();
        containers.pop_back();
        for (ui::TControl* child : container->ControlList()) {
            child->SetEnabled(enabled);
            if (auto* win = dynamic_cast<ui::TWinControl*>(child); win && win->ControlCount() > 0)
                containers.push_back(win);
        }
    }
}

void TSelectPanel::DoExit() {
    // Runs the range check with the panel's settings on copies of both edit texts. CheckRangeOrder
    // may rewrite them, and each edit is updated only when its text changed. The base exit
    // handling runs last.
    TRangeCheck check;
    check.ValueType = valueType_;
    check.DateType = dateType_;
    check.DateSign = dateSign_;
    check.AutoChangeDateSite = autoChangeDateSite_;
    check.UseDiscard = useDiscard_;
    check.Discard = discard_;
    check.BlankText = blankText_;
    check.EditMask = beginEdit_->EditMask();
    std::string beginText = beginEdit_->Text(), finalText = finalEdit_->Text();
    CheckRangeOrder(check, beginText, finalText);
    if (beginText != beginEdit_->Text()) beginEdit_->SetText(beginText);
    if (finalText != finalEdit_->Text()) finalEdit_->SetText(finalText);
    TGroupBox::DoExit();
}

// ---- the saved value text ----

std::string TSelectPanel::GetSaveValue() const {
    // The range texts are always taken; the list text is added only in list mode.
    TSavedValueSource source;
    source.Style = style_;
    source.UserChoice = userChoice_;
    source.BeginText = beginEdit_->Text();
    source.FinalText = finalEdit_->Text();
    if (!IsRangeMode()) source.ListText = SavedListText(listView_->Rows());
    return BuildSavedValue(source);
}

namespace {
// The panel as the reading of a saved value sees it.
class TPanelTarget : public TSavedValueTarget {
  public:
    // Lets ReadSavedValue fill the panel: range texts go straight into the edits, the user choice
    // goes through SetUserChoice (which only works in sp_UserChoice), and rows go through AddItem,
    // so the duplicate and sort rules apply.
    explicit TPanelTarget(TSelectPanel& panel) : panel_(panel) {}
    void SetRangeTexts(const std::string& beginText, const std::string& finalText) override {
        panel_.BeginEdit()->SetText(beginText);
        panel_.FinalEdit()->SetText(finalText);
    }
    void SetUserChoiceValue(bool userChoice) override { panel_.SetUserChoice(userChoice); }
    void ClearList() override { panel_.ListView()->Clear(); }
    bool AddListRow(const std::vector<std::string>& values) override {
        return panel_.ListView()->AddItem(values);
    }

  private:
    TSelectPanel& panel_;
};
}  // namespace

void TSelectPanel::SetSaveValue(const std::string& text) {
    // The text is read into the panel through a TPanelTarget for the duration of this call.
    TPanelTarget target(*this);
    ReadSavedValue(text, target);
}
