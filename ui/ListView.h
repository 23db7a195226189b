// The list view: items with a caption, sub-items and an image, shown as large icons, small icons, a
// list or a report with columns; selection (single or multiple), the focused item, editing a caption
// in place, sorting by text, by data or through OnCompare.
//
// Sorting is kept lazily: an item added to a sorted list waits at the end until the order is next
// needed (an index, painting, a hit test, a search), and the waiting items are then sorted and merged
// in one pass. Adding n items one by one to a sorted list thus costs O(n log n) in all, not a sort per
// item; the order anyone can observe is the same.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Grids.h"
#include "ui/ImgList.h"
#include "ui/StdCtrls.h"
#include "ui/StringList.h"

namespace ui {

class TCustomListView;
class TListItems;

// A list of items that language files and tools address by index ("Columns_2", "Items_0"): the
// columns and items of a list view, the nodes of a tree view.
class TIndexedList : public TPersistent {
    UI_CLASS(TIndexedList, TPersistent)
  public:
    virtual int Count() const = 0;
    // Element index, or nullptr outside 0 .. Count() - 1.
    virtual TPersistent* Element(int index) const = 0;
};

enum TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };
UI_DECLARE_TYPEINFO(TViewStyle);
enum TSortType { stNone, stData, stText, stBoth };
UI_DECLARE_TYPEINFO(TSortType);
enum TItemChange { ctText, ctImage, ctState };
UI_DECLARE_TYPEINFO(TItemChange);
enum TDisplayCode { drBounds, drIcon, drLabel, drSelectBounds };

class TListColumns;

class TListColumn : public TPersistent {
    UI_CLASS(TListColumn, TPersistent)
  public:
    explicit TListColumn(TListColumns* owner) : owner_(owner) {}

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    int Width() const { return width_; }
    void SetWidth(int width);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize) { autoSize_ = autoSize; }
    int MinWidth() const { return minWidth_; }
    void SetMinWidth(int width) { minWidth_ = std::max(width, 0); }
    int MaxWidth() const { return maxWidth_; }
    void SetMaxWidth(int width) { maxWidth_ = std::max(width, 0); }
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }
    int Index() const;
    TListColumns* Collection() const { return owner_; }

    void Assign(const TPersistent* source) override;
    std::string GetNamePath() const override;

  private:
    void Changed();
    TListColumns* owner_;
    std::string caption_;
    int width_ = 50;
    TAlignment alignment_ = taLeftJustify;
    bool autoSize_ = false;
    int minWidth_ = 0;
    int maxWidth_ = 0;
    int tag_ = 0;
};

class TListColumns : public TIndexedList {
    UI_CLASS(TListColumns, TIndexedList)
  public:
    explicit TListColumns(TCustomListView* owner) : owner_(owner) {}
    ~TListColumns() override;

    TListColumn* Add();
    int Count() const override { return static_cast<int>(columns_.size()); }
    TListColumn* Items(int index) const;  // raises EListError outside the list
    TListColumn* operator[](int index) const { return Items(index); }
    TPersistent* Element(int index) const override;
    int IndexOf(const TListColumn* column) const;
    void Delete(int index);
    void Clear();
    void BeginUpdate() { ++updating_; }
    void EndUpdate();
    TCustomListView* Owner() const { return owner_; }

    void Assign(const TPersistent* source) override;
    // "Columns = < item Caption = 'x' Width = 80 end ... >" in a form definition.
    bool ReadValue(const TDfmValue& value) override;

  private:
    friend class TListColumn;
    void Changed();
    TCustomListView* owner_;
    std::vector<TListColumn*> columns_;
    int updating_ = 0;
};

class TListItem : public TPersistent {
    UI_CLASS(TListItem, TPersistent)
  public:
    explicit TListItem(TListItems* owner);
    ~TListItem() override;

    const std::string& Caption() const { return caption_; }
    // Asks OnChanging (ctText); a refused change keeps the caption.
    void SetCaption(const std::string& caption);
    TStrings* SubItems() const { return subItems_; }
    void SetSubItems(TStrings* items) { subItems_->Assign(items); }
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);
    int StateIndex() const { return stateIndex_; }
    void SetStateIndex(int index) { stateIndex_ = index; }
    bool Selected() const { return selected_; }
    void SetSelected(bool selected);
    bool Focused() const;
    void SetFocused(bool focused);
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    void* Data() const { return data_; }
    void SetData(void* data);

    // The position in the list (in its current order).
    int Index() const;
    TListItems* Owner() const { return owner_; }
    TCustomListView* ListView() const;
    // Removes the item from its list and deletes it.
    void Delete();
    // Starts editing the caption in place (OnEditing may refuse); false when editing did not start.
    bool EditCaption();
    void CancelEdit();
    // Scrolls the item into view.
    void MakeVisible(bool partialOK);
    // The item's place in client coordinates.
    TRect DisplayRect(TDisplayCode code) const;
    void Update();

    void Assign(const TPersistent* source) override;
    std::string GetNamePath() const override;

  private:
    friend class TListItems;
    friend class TCustomListView;
    void SubItemsChanged(TObject*);

    TListItems* owner_;
    std::string caption_;
    TStringList* subItems_;
    int imageIndex_ = -1;
    int stateIndex_ = -1;
    bool selected_ = false;
    bool checked_ = false;
    bool waiting_ = false;  // added to a sorted list and not sorted in yet
    void* data_ = nullptr;
    mutable int index_ = 0;
};

class TListItems : public TIndexedList {
    UI_CLASS(TListItems, TIndexedList)
  public:
    explicit TListItems(TCustomListView* owner) : owner_(owner) {}
    ~TListItems() override;

    TListItem* Add();
    TListItem* Insert(int index);
    int Count() const override { return static_cast<int>(items_.size()); }
    TListItem* Item(int index) const;  // raises EListError outside the list
    TListItem* operator[](int index) const { return Item(index); }
    TPersistent* Element(int index) const override;
    int IndexOf(const TListItem* item) const;
    void Delete(int index);
    void Clear();
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return updating_; }
    TCustomListView* Owner() const { return owner_; }

    void Assign(const TPersistent* source) override;

  private:
    friend class TListItem;
    friend class TCustomListView;
    // Sorts the waiting items in (or everything after a sorted caption changed) and numbers the items.
    void EnsureOrder() const;
    void NumberItems() const;
    void Remove(TListItem* item);
    void SortAll(const std::function<int(const TListItem*, const TListItem*)>& compare);
    // After a sort: every item in order, none waiting, the positions to be numbered again.
    void SortDone() const;

    TCustomListView* owner_;
    mutable std::vector<TListItem*> items_;
    mutable size_t sortedCount_ = 0;  // items_[0 .. sortedCount_) are in order
    mutable bool numbered_ = true;
    mutable bool sorting_ = false;
    int updating_ = 0;
};

using TLVChangeEvent = TEvent<void(TObject* Sender, TListItem* Item, TItemChange Change)>;
using TLVChangingEvent =
    TEvent<void(TObject* Sender, TListItem* Item, TItemChange Change, bool& AllowChange)>;
using TLVSelectItemEvent = TEvent<void(TObject* Sender, TListItem* Item, bool Selected)>;
using TLVEditingEvent = TEvent<void(TObject* Sender, TListItem* Item, bool& AllowEdit)>;
using TLVEditedEvent = TEvent<void(TObject* Sender, TListItem* Item, std::string& S)>;
using TLVColumnClickEvent = TEvent<void(TObject* Sender, TListColumn* Column)>;
using TLVCompareEvent =
    TEvent<void(TObject* Sender, TListItem* Item1, TListItem* Item2, int Data, int& Compare)>;
using TLVDeletedEvent = TEvent<void(TObject* Sender, TListItem* Item)>;
// A comparison for CustomSort: <0, 0, >0.
using TLVCompare = std::function<int(const TListItem* item1, const TListItem* item2)>;

// The caption editor of a list view.
class TListViewEditor : public TInplaceEdit {
    UI_CLASS(TListViewEditor, TInplaceEdit)
  public:
    explicit TListViewEditor(TComponent* owner) : TInplaceEdit(owner) {}

  protected:
    void Accept() override;
    void Cancel() override;
};

class TCustomListView : public TCustomControl {
    UI_CLASS(TCustomListView, TCustomControl)
  public:
    explicit TCustomListView(TComponent* owner);
    ~TCustomListView() override;

    TListColumns* Columns() const { return columns_; }
    void SetColumns(TListColumns* columns) { columns_->Assign(columns); }
    TListItems* Items() const { return items_; }
    void SetItems(TListItems* items) { items_->Assign(items); }

    TViewStyle ViewStyle() const { return viewStyle_; }
    void SetViewStyle(TViewStyle style);
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool multi);
    bool RowSelect() const { return rowSelect_; }
    void SetRowSelect(bool rowSelect);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool ShowColumnHeaders() const { return showColumnHeaders_; }
    void SetShowColumnHeaders(bool show);
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool hide);
    bool ColumnClick() const { return columnClick_; }
    void SetColumnClick(bool click) { columnClick_ = click; }
    bool GridLines() const { return gridLines_; }
    void SetGridLines(bool lines);
    bool Checkboxes() const { return checkboxes_; }
    void SetCheckboxes(bool check);
    TSortType SortType() const { return sortType_; }
    void SetSortType(TSortType type);
    // The image lists (items refer to their images by index).
    TCustomImageList* LargeImages() const { return largeImages_; }
    void SetLargeImages(TCustomImageList* images);
    TCustomImageList* SmallImages() const { return smallImages_; }
    void SetSmallImages(TCustomImageList* images);

    // The first selected item (in list order), or nullptr; setting selects only that item.
    TListItem* Selected() const;
    void SetSelected(TListItem* item);
    int SelCount() const { return selCount_; }
    void ClearSelection();
    void SelectAll();
    TListItem* ItemFocused() const { return focused_; }
    void SetItemFocused(TListItem* item);
    // The first item from start on whose caption equals value (or begins with it when partial),
    // without regard to case; inclusive: start itself counts; wrap: go on from the top.
    TListItem* FindCaption(int start, const std::string& value, bool partial, bool inclusive,
                           bool wrap) const;
    TListItem* FindData(int start, void* data, bool inclusive, bool wrap) const;
    // The item at a client point, or nullptr.
    TListItem* GetItemAt(int x, int y) const;
    // The column whose header lies at x (report view with headers), or nullptr.
    TListColumn* ColumnAt(int x) const;
    TListItem* TopItem() const;
    int VisibleRowCount() const;

    // Sorts now by the sort rules (OnCompare, else by SortType, text when stNone); true when sorted.
    bool AlphaSort();
    // Sorts once by compare.
    bool CustomSort(const TLVCompare& compare);

    bool IsEditing() const { return editItem_ != nullptr; }
    TListItem* EditingItem() const { return editItem_; }
    TInplaceEdit* Editor() const { return editor_; }

    unsigned DlgCode() const override { return DLGC_WANTARROWS; }
    void Notification(TComponent* component, TOperation operation) override;

    TLVChangeEvent OnChange;
    TLVChangingEvent OnChanging;
    TLVSelectItemEvent OnSelectItem;
    TLVEditingEvent OnEditing;
    TLVEditedEvent OnEdited;
    TLVColumnClickEvent OnColumnClick;
    TLVCompareEvent OnCompare;
    TLVDeletedEvent OnDeletion;
    TLVDeletedEvent OnInsert;

  protected:
    // The rules the list keeps its order by (OnCompare, else SortType).
    virtual int CompareItems(const TListItem* a, const TListItem* b);
    bool Sorting() const { return sortType_ != stNone; }
    virtual bool CanChange(TListItem* item, TItemChange change);
    virtual void Change(TListItem* item, TItemChange change);
    virtual bool CanEdit(TListItem* item);
    // Ends the caption editor: with accept, OnEdited may change the text, which becomes the caption.
    void EndEdit(bool accept);
    virtual void ColClick(TListColumn* column) { OnColumnClick(this, column); }
    // Runs change, which gives item new texts where the caller knows the item keeps its place in
    // the order (it takes the place of an item that sorts right beside it): the list is not sorted
    // anew for it. The change's events fire as for any other.
    void ChangeInPlace(TListItem* item, const std::function<void()>& change);

    void Paint() override;
    void KeyDown(Word& key, TShiftState shift) override;
    void Resize() override;

  private:
    friend class TListItem;
    friend class TListItems;
    friend class TListColumns;
    friend class TListViewEditor;

    // Geometry.
    int RowHeight() const;
    int HeaderHeight() const;
    int ColumnsWidth() const;
    int CellWidth() const;  // list and small-icon views: the widest caption plus its image
    int ItemsPerLine() const;
    TRect ItemRect(int index, TDisplayCode code) const;
    void ScrollTo(int index);
    void ItemCaptionChanged(TListItem* item);
    void ItemRemoved(TListItem* item);
    void SelectOnly(TListItem* item);
    void MoveFocus(int index, TShiftState shift);
    void SelectRange(int from, int to);

    void WMLButtonDown(TMessage& message);
    void WMLButtonDblClk(TMessage& message);
    void WMRButtonDown(TMessage& message);
    void WMButtonUp(TMessage& message);

    TListColumns* columns_;
    TListItems* items_;
    TViewStyle viewStyle_ = vsIcon;
    bool multiSelect_ = false;
    bool rowSelect_ = false;
    bool readOnly_ = false;
    bool showColumnHeaders_ = true;
    bool hideSelection_ = true;
    bool columnClick_ = true;
    bool gridLines_ = false;
    bool checkboxes_ = false;
    TSortType sortType_ = stNone;
    TListItem* inPlace_ = nullptr;  // the item ChangeInPlace is changing
    TCustomImageList* largeImages_ = nullptr;
    TCustomImageList* smallImages_ = nullptr;
    int selCount_ = 0;
    TListItem* focused_ = nullptr;
    int firstLine_ = 0;  // the first line shown (a row, or a column in the list view)
    mutable int cellWidth_ = -1;
    TListItem* editItem_ = nullptr;
    TListViewEditor* editor_ = nullptr;
};

class TListView : public TCustomListView {
    UI_CLASS(TListView, TCustomListView)
  public:
    explicit TListView(TComponent* owner) : TCustomListView(owner) {}
};

// The driver verbs of list views, by component name; each acts as the user does (mouse and keyboard)
// and raises EInvalidOperation when the list view is hidden or disabled, or EListError when it has
// no item with the caption.
// Clicks the list view's item with this caption (with shift held: Ctrl adds to the selection).
void SelectListItem(const TCustomForm& form, std::string_view listView, std::string_view caption,
                    TShiftState shift = {});
// Edits the caption of the item in place: selects it, clicks it again, types text and presses Enter.
void EditListItem(const TCustomForm& form, std::string_view listView, std::string_view caption,
                  std::string_view text);

}  // namespace ui
