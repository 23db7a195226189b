// TSelectPanel: the control through which a condition window takes one selection condition -- a range
// typed into two masked edits, a list of picked values, or either of the two at the user's choice. The
// panel keeps its value in its children; the condition framework reads the range texts or the list
// rows, stores the panel as its saved value text and answers its lookup requests. Leaving the panel
// puts a reversed range in order.
//
// Companions: TQuillCheckBox (the choice box), TQuillMaskEdit (a masked edit whose change events can
// be locked) and TQuillListView (the list, with AddItem: Data columns, sorting, duplicate removal and
// column sizing).
#pragma once

#include <string>
#include <vector>

#include "controls/BtChkBox.h"
#include "controls/F2Button.h"
#include "controls/SelectPnlRows.h"
#include "ui/ExtCtrls.h"
#include "ui/ListView.h"
#include "ui/Mask.h"

class TSelectPanel;

class TQuillCheckBox : public TBitCheckBox {
    UI_CLASS(TQuillCheckBox, TBitCheckBox)
  public:
    explicit TQuillCheckBox(ui::TComponent* owner) : TBitCheckBox(owner) {}
};

class TQuillMaskEdit : public ui::TMaskEdit {
    UI_CLASS(TQuillMaskEdit, ui::TMaskEdit)
  public:
    explicit TQuillMaskEdit(ui::TComponent* owner) : TMaskEdit(owner) {}
    // While locked, text changes fire no change event.
    bool ChangeLocked() const { return locked_; }
    void SetChangeLocked(bool locked) { locked_ = locked; }

  protected:
    void Change() override;

  private:
    bool locked_ = false;
};

class TQuillListView : public ui::TListView {
    UI_CLASS(TQuillListView, ui::TListView)
  public:
    explicit TQuillListView(ui::TComponent* owner);

    bool ColumnsAutoSize() const { return columnsAutoSize_; }
    void SetColumnsAutoSize(bool autoSize) { columnsAutoSize_ = autoSize; }
    // Adds one row: values[0] the caption, the others its sub-items ("DataN" columns are added as
    // needed, entries beyond the columns dropped); every row gets the same number of sub-items,
    // duplicates are removed by the duplicate check, and with ColumnsAutoSize every column is as wide
    // as "W" times the byte length of its longest text. False for no values or a failure.
    bool AddItem(const std::vector<std::string>& values);
    // Removes every row.
    void Clear();

    // The rows in list order, as kept for sorting, duplicates and widths.
    const TSelectRows& Rows() const;
    bool SortListBox() const { return rows_.Sorted(); }
    void SetSortListBox(bool sorted);
    TCheckDuplicate CheckDuplicate() const { return rows_.CheckDuplicate(); }
    // A check other than cd_None also turns sorting on.
    void SetCheckDuplicate(TCheckDuplicate check);
    void RemoveDuplicates();
    // A click on a column header: sort by it (again: the other direction).
    void SortByColumn(int column);
    int SortColumn() const { return rows_.SortColumn(); }
    bool SortAscending() const { return rows_.SortAscending(); }
    // Replaces the columns: one auto-width column per caption.
    void SetColumnCaptions(const std::vector<std::string>& captions);
    // Deletes the selected rows.
    void DeleteSelected();

  protected:
    int CompareItems(const ui::TListItem* a, const ui::TListItem* b) override;

  private:
    void WMLButtonDown(ui::TMessage& message);
    // Brings the kept rows in line with the items when someone changed the items directly.
    void SyncRows();
    // Makes the items again from the rows, in their order.
    void RebuildItems();
    void SizeColumns();

    TSelectRows rows_;
    bool columnsAutoSize_ = true;
};

using TOpenWinClickEvent = ui::TEvent<void(TSelectPanel* SenderParent, ui::TObject* Sender)>;
using TDeleteClickEvent = ui::TEvent<void(ui::TObject* Sender, bool& Accept)>;
using TStyleChangingEvent =
    ui::TEvent<void(ui::TObject* Sender, TSelectStyle NowStyle, TSelectStyle& NewStyle, bool& Accept)>;
using TStyleChangeEvent = ui::TEvent<void(ui::TObject* Sender, TSelectStyle OldStyle, TSelectStyle NewStyle)>;
using TItemSelectEvent =
    ui::TEvent<void(ui::TObject* Sender, ui::TListItem* xItem, int xIndex, bool xIsSelect)>;

class TSelectPanel : public ui::TGroupBox {
    UI_CLASS(TSelectPanel, ui::TGroupBox)
  public:
    explicit TSelectPanel(ui::TComponent* owner);
    ~TSelectPanel() override;

    // ---- the children ----
    TQuillCheckBox* ChoiceCheckBox() const { return checkBox_; }
    ui::TPanel* RangePanel() const { return rangePanel_; }
    ui::TLabel* BeginLabel() const { return beginLabel_; }
    TQuillMaskEdit* BeginEdit() const { return beginEdit_; }
    TF2Button* BeginButton() const { return beginButton_; }
    ui::TLabel* FinalLabel() const { return finalLabel_; }
    TQuillMaskEdit* FinalEdit() const { return finalEdit_; }
    TF2Button* FinalButton() const { return finalButton_; }
    ui::TPanel* ListPanel() const { return listPanel_; }
    TF2Button* ListButton() const { return listButton_; }
    TGSpeedButton* DeleteButton() const { return deleteButton_; }
    TGSpeedButton* ClearButton() const { return clearButton_; }
    TQuillListView* ListView() const { return listView_; }

    // ---- style ----
    TSelectStyle Style() const { return style_; }
    void SetStyle(TSelectStyle style);
    bool UserChoice() const { return userChoice_; }
    void SetUserChoice(bool userChoice);
    // sp_Range, or sp_UserChoice with UserChoice: the value is the two edit texts.
    bool IsRangeMode() const { return style_ == sp_Range || (style_ == sp_UserChoice && userChoice_); }
    bool UseVertical() const { return useVertical_; }
    // Changes only while the style is sp_Range.
    void SetUseVertical(bool vertical);
    int OtherWidth() const { return otherWidth_; }
    void SetOtherWidth(int width) { otherWidth_ = width; }
    int OtherHeight() const { return otherHeight_; }
    void SetOtherHeight(int height) { otherHeight_ = height; }

    // ---- the range ----
    TValueType ValueType() const { return valueType_; }
    void SetValueType(TValueType type) { valueType_ = type; }
    TDateType DateType() const { return dateType_; }
    void SetDateType(TDateType type) { dateType_ = type; }
    const std::string& DateSign() const { return dateSign_; }
    void SetDateSign(const std::string& sign) { dateSign_ = sign; }
    bool AutoChangeDateSite() const { return autoChangeDateSite_; }
    void SetAutoChangeDateSite(bool change) { autoChangeDateSite_ = change; }
    bool UseDiscard() const { return useDiscard_; }
    void SetUseDiscard(bool use) { useDiscard_ = use; }
    const std::string& Discard() const { return discard_; }
    void SetDiscard(const std::string& discard) { discard_ = discard; }
    const std::string& EditMask() const { return editMask_; }
    void SetEditMask(const std::string& mask);
    // The text an empty range edit shows under the current mask.
    const std::string& BlankText() const { return blankText_; }

    // ---- words and hints ----
    ui::TStrings* BeginWords() const { return beginWords_; }
    void SetBeginWords(ui::TStrings* words);
    ui::TStrings* FinalWords() const { return finalWords_; }
    void SetFinalWords(ui::TStrings* words);
    const std::string& HintWord() const { return hintWord_; }
    void SetHintWord(const std::string& word);
    ui::TStrings* ChildHints() const { return childHints_; }
    void SetChildHints(ui::TStrings* hints);

    // ---- lookup buttons ----
    bool CanOpenWin() const { return canOpenWin_; }
    void SetCanOpenWin(bool can);
    int GlyphIndex() const { return glyphIndex_; }
    void SetGlyphIndex(int index);

    // ---- the list ----
    TCheckDuplicate CheckDuplicate() const { return listView_->CheckDuplicate(); }
    void SetCheckDuplicate(TCheckDuplicate check);
    bool SortListBox() const { return listView_->SortListBox(); }
    void SetSortListBox(bool sorted) { listView_->SetSortListBox(sorted); }
    ui::TListItems* Items() const { return listView_->Items(); }
    void SetItems(ui::TListItems* items) { listView_->SetItems(items); }
    ui::TListColumns* Columns() const { return listView_->Columns(); }
    void SetColumns(ui::TListColumns* columns) { listView_->SetColumns(columns); }
    // Reading gives the current column captions; writing makes one auto-width column per string.
    ui::TStrings* ColumnCaptions() const;
    void SetColumnCaptions(ui::TStrings* captions);
    bool ColumnsAutoSize() const { return listView_->ColumnsAutoSize(); }
    void SetColumnsAutoSize(bool autoSize) { listView_->SetColumnsAutoSize(autoSize); }
    bool ShowColumnHeader() const { return listView_->ShowColumnHeaders(); }
    void SetShowColumnHeader(bool show) { listView_->SetShowColumnHeaders(show); }
    bool HideSelection() const { return listView_->HideSelection(); }
    void SetHideSelection(bool hide) { listView_->SetHideSelection(hide); }

    // ---- the saved value text ----
    std::string GetSaveValue() const;
    // Raises plat::Exception "parse spSaveValue error" when the list of an sp_Discrete text cannot be
    // loaded.
    void SetSaveValue(const std::string& text);

    // ---- control ----
    // Focuses the panel, and then the list when the panel is not in range mode.
    void SetFocus() override;
    // The panel and every child, containers included, take the state.
    void SetEnabled(bool enabled) override;
    // The lookup request for one of the panel's controls, as a lookup button sends it.
    void OpenWin(ui::TWinControl* control);
    // Lays the panel out for its style.
    void Relayout();
    void Loaded() override;

    ui::TNotifyEvent OnTypeClick;
    ui::TNotifyEvent OnClearClick;
    TDeleteClickEvent OnDeleteClick;
    TOpenWinClickEvent OnOpenWinClick;
    TStyleChangingEvent OnStyleChanging;
    TStyleChangeEvent OnStyleChange;
    TItemSelectEvent OnItemSelect;
    ui::TLVChangeEvent OnItemChange;
    ui::TLVChangingEvent OnItemChanging;

  protected:
    void Resize() override;
    // The exit check, then OnExit.
    void DoExit() override;

  private:
    void Arrange(TSelectStyle style);
    void ArrangeHorizontal();
    void ArrangeVertical();
    void ArrangeList();
    void SetVisibility(TSelectStyle style);
    void ExchangeSizes();
    bool ReadingForm() const;
    void ApplyHints();

    // Handlers of the children.
    void WordsChanged(ui::TObject* sender);
    void HintsChanged(ui::TObject* sender);
    void CheckBoxClick(ui::TObject* sender);
    void LookupClick(ui::TObject* sender);
    void DeleteClick(ui::TObject* sender);
    void ClearClick(ui::TObject* sender);
    void ColumnClick(ui::TObject* sender, ui::TListColumn* column);
    void ListSelectItem(ui::TObject* sender, ui::TListItem* item, bool selected);
    void ListChange(ui::TObject* sender, ui::TListItem* item, ui::TItemChange change);
    void ListChanging(ui::TObject* sender, ui::TListItem* item, ui::TItemChange change, bool& allow);
    void ChildKeyDown(ui::TObject* sender, ui::Word& key, ui::TShiftState shift);
    void ChildKeyUp(ui::TObject* sender, ui::Word& key, ui::TShiftState shift);
    void ChildKeyPress(ui::TObject* sender, char& key);
    void ChildClick(ui::TObject* sender);
    void ChildDblClick(ui::TObject* sender);
    void ChildMouseDown(ui::TObject* sender, ui::TMouseButton button, ui::TShiftState shift, int x, int y);
    void ChildMouseUp(ui::TObject* sender, ui::TMouseButton button, ui::TShiftState shift, int x, int y);
    void ChildMouseMove(ui::TObject* sender, ui::TShiftState shift, int x, int y);
    void CMFontChanged(ui::TMessage& message);

    TQuillCheckBox* checkBox_;
    ui::TPanel* rangePanel_;
    ui::TLabel* beginLabel_;
    TQuillMaskEdit* beginEdit_;
    TF2Button* beginButton_;
    ui::TLabel* finalLabel_;
    TQuillMaskEdit* finalEdit_;
    TF2Button* finalButton_;
    ui::TPanel* listPanel_;
    TF2Button* listButton_;
    TGSpeedButton* deleteButton_;
    TGSpeedButton* clearButton_;
    TQuillListView* listView_;

    ui::TStringList* beginWords_;
    ui::TStringList* finalWords_;
    ui::TStringList* childHints_;
    ui::TStringList* columnCaptions_;

    TSelectStyle style_ = sp_Range;
    bool userChoice_ = true;
    TValueType valueType_ = vt_String;
    TDateType dateType_ = dt_NoneCare;
    std::string dateSign_ = "/";
    bool autoChangeDateSite_ = true;
    bool useDiscard_ = false;
    std::string discard_;
    std::string editMask_;
    std::string blankText_;
    std::string hintWord_;
    bool canOpenWin_ = true;
    int glyphIndex_ = 8;
    bool useVertical_ = false;
    int otherWidth_ = 200;
    int otherHeight_ = 105;
    bool enabledState_ = true;
    bool arranging_ = false;
};
