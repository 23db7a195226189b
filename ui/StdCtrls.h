// The standard controls: labels, group boxes, edits and memos, push buttons, check boxes and radio
// buttons, combo boxes and list boxes.
//
// Text is code-page bytes; positions, selections and limits (SelStart, MaxLength) count bytes, and a
// double-byte character is never split by typing, deleting or moving the caret. Typing reaches the
// controls as key messages (ui::PressKey, ui::TypeText): key-down moves the caret and deletes,
// key-press inserts characters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/Controls.h"
#include "ui/StringList.h"
#include "ui/UIDriver.h"
#include "ui/UITypes.h"

namespace ui {

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
UI_DECLARE_TYPEINFO(TAlignment);
enum TTextLayout { tlTop, tlCenter, tlBottom };
UI_DECLARE_TYPEINFO(TTextLayout);
enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
UI_DECLARE_TYPEINFO(TEditCharCase);
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
UI_DECLARE_TYPEINFO(TScrollStyle);
enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
UI_DECLARE_TYPEINFO(TCheckBoxState);
enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
UI_DECLARE_TYPEINFO(TComboBoxStyle);
enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };
UI_DECLARE_TYPEINFO(TListBoxStyle);
// The frame of edits and list boxes: bsNone or bsSingle of TFormBorderStyle.
using TBorderStyle = TFormBorderStyle;

enum TOwnerDrawStateElem {
    odSelected,
    odGrayed,
    odDisabled,
    odChecked,
    odFocused,
    odDefault,
    odComboBoxEdit
};
using TOwnerDrawState = TSet<TOwnerDrawStateElem>;
UI_DECLARE_TYPEINFO(TOwnerDrawStateElem);
UI_DECLARE_TYPEINFO(TOwnerDrawState);

// Owner-drawn items of combo boxes and list boxes.
using TDrawItemEvent =
    TEvent<void(TWinControl* Control, int Index, const TRect& Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = TEvent<void(TWinControl* Control, int Index, int& Height)>;

// ---- labels ----

// A text on its parent; its accelerator focuses FocusControl. With AutoSize the label takes the size
// of its text (several lines at CR/LF; with WordWrap the width stays and the lines wrap at blanks).
class TCustomLabel : public TGraphicControl {
    UI_CLASS(TCustomLabel, TGraphicControl)
  public:
    explicit TCustomLabel(TComponent* owner);

    TWinControl* FocusControl() const { return focusControl_; }
    virtual void SetFocusControl(TWinControl* control);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout l);
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool show);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool t);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool w);

    // The caption as shown: accelerator prefixes removed (unless ShowAccelChar is off), wrapped at
    // blanks to the width when WordWrap is on.
    std::vector<std::string> DisplayLines() const;

    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

  protected:
    void Paint() override;
    void TextChanged() override { AdjustBounds(); }
    virtual void AdjustBounds();

  private:
    void CMDialogChar(TMessage& message);
    void CMFontChanged(TMessage&) { AdjustBounds(); }

    TWinControl* focusControl_ = nullptr;
    bool autoSize_ = true;
    TAlignment alignment_ = taLeftJustify;
    TTextLayout layout_ = tlTop;
    bool showAccelChar_ = true;
    bool transparent_ = false;
    bool wordWrap_ = false;
};

class TLabel : public TCustomLabel {
    UI_CLASS(TLabel, TCustomLabel)
  public:
    explicit TLabel(TComponent* owner) : TCustomLabel(owner) {}
};

// ---- group boxes ----

// A frame with a caption around child controls.
class TCustomGroupBox : public TCustomControl {
    UI_CLASS(TCustomGroupBox, TCustomControl)
  public:
    explicit TCustomGroupBox(TComponent* owner);
    // Children lie below the caption and inside the frame.
    void AdjustClientRect(TRect& rect) const override;

  protected:
    void Paint() override;
    void TextChanged() override { Realign(); }

  private:
    void CMDialogChar(TMessage& message);
};

class TGroupBox : public TCustomGroupBox {
    UI_CLASS(TGroupBox, TCustomGroupBox)
  public:
    explicit TGroupBox(TComponent* owner) : TCustomGroupBox(owner) {}
};

// ---- edits ----

// Character steps in code-page text: the next and the previous character boundary (a double-byte
// character and a CR LF pair are one step).
int NextCharPos(std::string_view text, int pos);
int PrevCharPos(std::string_view text, int pos);

// The caret, the selection and the editing steps of a text as the user types (edits, memos, the
// edit part of combo boxes), in bytes.
class TTextEditor {
  public:
    int SelStart() const { return start_; }
    int SelLength() const { return length_; }
    // Where the caret is: the moving end of the selection.
    int Caret() const { return anchor_ == start_ ? start_ + length_ : start_; }
    // Selects length bytes from start (both kept inside the text and on character boundaries).
    void Select(std::string_view text, int start, int length);
    void Reset() { start_ = length_ = anchor_ = 0; }
    // Puts the caret at pos, or extends the selection from its anchor to pos.
    void MoveTo(std::string_view text, int pos, bool extend);
    // Left, Right, Home and End (Shift extends); false for other keys.
    bool Navigate(std::string_view text, Word key, TShiftState shift);
    // The characters a typed byte adds: the byte, or a double-byte pair once its second byte arrives
    // (empty while the first one waits).
    std::string TakeChar(char key);
    // Replaces the selection in text with insert and puts the caret after it; false (text unchanged)
    // when the result would be longer than maxLength bytes (0: no limit).
    bool Replace(std::string& text, std::string_view insert, int maxLength = 0);
    // Backspace and Delete: the selection, else the character before or after the caret.
    bool DeleteBack(std::string& text);
    bool DeleteForward(std::string& text);
    std::string Selected(std::string_view text) const;

  private:
    int start_ = 0;
    int length_ = 0;
    int anchor_ = 0;
    std::string lead_;
};

// Case conversion of typed text (single-byte letters; double-byte characters stay).
std::string ApplyCharCase(std::string_view text, TEditCharCase charCase);

// One line of text the user types into: a caret and a selection (SelStart, SelLength, in bytes),
// MaxLength in bytes of the program code page (0 = no limit; it limits typing, not Text set by
// code), ReadOnly, CharCase. OnChange fires after every change of the text (typed or set), except
// while the control is read from a form definition.
class TCustomEdit : public TWinControl {
    UI_CLASS(TCustomEdit, TWinControl)
  public:
    explicit TCustomEdit(TComponent* owner);

    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length) { maxLength_ = length < 0 ? 0 : length; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase c);
    char PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(char c);
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool a) { autoSelect_ = a; }
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool a);
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool h);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle s);
    // Whether the user changed the text since it was last set (reset by setting it).
    bool Modified() const { return modified_; }
    void SetModified(bool m) { modified_ = m; }

    // The selection, in bytes of the text; setting SelStart empties the selection.
    int SelStart() const { return editor_.SelStart(); }
    void SetSelStart(int start);
    int SelLength() const { return editor_.SelLength(); }
    void SetSelLength(int length);
    std::string SelText() const;
    // Replaces the selection with text (not limited by MaxLength) and puts the caret after it.
    virtual void SetSelText(const std::string& text);
    void SelectAll();
    void ClearSelection();
    void Clear() { SetText(std::string()); }

    unsigned DlgCode() const override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char& key) override;

    TNotifyEvent OnChange;

  protected:
    virtual void Change();
    void TextChanged() override;
    void DoEnter() override;
    // The text as painted (password characters instead of the text).
    virtual std::string DisplayText() const;
    void PaintSelf(TCanvas* canvas) override;
    // A typed character (or double-byte pair) that passed the key events; inserts it at the caret.
    virtual void TypeChar(std::string_view chars);
    // Backspace and Delete.
    virtual void DeleteBack();
    virtual void DeleteForward();
    // Stores a text the user made (the selection stays as the editor left it); sets Modified.
    void StoreTyped(const std::string& text);

    TTextEditor editor_;

  private:
    int maxLength_ = 0;
    bool readOnly_ = false;
    TEditCharCase charCase_ = ecNormal;
    char passwordChar_ = 0;
    bool autoSelect_ = true;
    bool autoSize_ = true;
    bool hideSelection_ = true;
    TBorderStyle borderStyle_ = bsSingle;
    bool modified_ = false;
    bool storing_ = false;
};

class TEdit : public TCustomEdit {
    UI_CLASS(TEdit, TCustomEdit)
  public:
    explicit TEdit(TComponent* owner) : TCustomEdit(owner) {}
};

// Several lines of text; Lines is a view of the text (lines end with CR LF). Enter starts a new
// line when WantReturns is on.
class TCustomMemo : public TCustomEdit {
    UI_CLASS(TCustomMemo, TCustomEdit)
  public:
    explicit TCustomMemo(TComponent* owner);
    ~TCustomMemo() override;

    TStrings* Lines() const { return lines_; }
    void SetLines(TStrings* lines) { lines_->Assign(lines); }
    bool WantReturns() const { return wantReturns_; }
    void SetWantReturns(bool w) { wantReturns_ = w; }
    bool WantTabs() const { return wantTabs_; }
    void SetWantTabs(bool w) { wantTabs_ = w; }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool w) { wordWrap_ = w; }
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle s) { scrollBars_ = s; }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a) { alignment_ = a; }

    // The caret as column (X, bytes) and line (Y), both from 0.
    TPoint CaretPos() const;
    void SetCaretPos(TPoint p);
    // The byte offset where line index starts (-1 beyond the last line).
    int LineIndex(int line) const;

    unsigned DlgCode() const override;
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char& key) override;

  protected:
    void DoEnter() override;
    void PaintSelf(TCanvas* canvas) override;

  private:
    TStrings* lines_;
    bool wantReturns_ = true;
    bool wantTabs_ = false;
    bool wordWrap_ = true;
    TScrollStyle scrollBars_ = ssNone;
    TAlignment alignment_ = taLeftJustify;
};

class TMemo : public TCustomMemo {
    UI_CLASS(TMemo, TCustomMemo)
  public:
    explicit TMemo(TComponent* owner) : TCustomMemo(owner) {}
};

// ---- buttons ----

class TButtonControl : public TWinControl {
    UI_CLASS(TButtonControl, TWinControl)
  public:
    explicit TButtonControl(TComponent* owner) : TWinControl(owner) {}

  protected:
    // While set, state changes made by code do not fire OnClick.
    bool clicksDisabled_ = false;
};

// A push button: clicking gives its form the button's modal result; the default button answers
// Enter, the cancel button Esc.
class TButton : public TButtonControl {
    UI_CLASS(TButton, TButtonControl)
  public:
    explicit TButton(TComponent* owner);

    bool Default() const { return default_; }
    void SetDefault(bool d);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool c) { cancel_ = c; }
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult r) { modalResult_ = r; }

    void Click() override;
    // Whether Enter clicks this button now: it has the focus, or it is the default button and no
    // other button has the focus.
    bool IsActiveDefault() const;
    void KeyPress(char& key) override;

  protected:
    void PaintSelf(TCanvas* canvas) override;

  private:
    void CMDialogKey(TMessage& message);
    void CMDialogChar(TMessage& message);

    bool default_ = false;
    bool cancel_ = false;
    TModalResult modalResult_ = mrNone;
};

// A check box. Click() is the user's click: it moves the state on (unchecked, grayed when
// AllowGrayed, checked) and fires OnClick; setting State or Checked by code fires OnClick as well
// when the state changes. Space and the caption's accelerator click it.
class TCustomCheckBox : public TButtonControl {
    UI_CLASS(TCustomCheckBox, TButtonControl)
  public:
    explicit TCustomCheckBox(TComponent* owner);

    TCheckBoxState State() const { return state_; }
    void SetState(TCheckBoxState state);
    bool Checked() const { return state_ == cbChecked; }
    void SetChecked(bool checked) { SetState(checked ? cbChecked : cbUnchecked); }
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool allow) { allowGrayed_ = allow; }
    // taRightJustify: the box at the left and the caption to its right; taLeftJustify the reverse.
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);

    // The state change of one click.
    virtual void Toggle();
    void Click() override;
    void KeyPress(char& key) override;

  protected:
    void PaintSelf(TCanvas* canvas) override;

  private:
    void CMDialogChar(TMessage& message);

    TCheckBoxState state_ = cbUnchecked;
    bool allowGrayed_ = false;
    TAlignment alignment_ = taRightJustify;
};

class TCheckBox : public TCustomCheckBox {
    UI_CLASS(TCheckBox, TCustomCheckBox)
  public:
    explicit TCheckBox(TComponent* owner) : TCustomCheckBox(owner) {}
};

// A radio button. Checking it unchecks the other radio buttons of the same parent; only the checked
// button is a tab stop. Click() is the user's click: it checks the button (firing OnClick).
class TRadioButton : public TButtonControl {
    UI_CLASS(TRadioButton, TButtonControl)
  public:
    explicit TRadioButton(TComponent* owner);

    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);

    void Click() override;
    void KeyPress(char& key) override;

  protected:
    void PaintSelf(TCanvas* canvas) override;

  private:
    void CMDialogChar(TMessage& message);

    bool checked_ = false;
    TAlignment alignment_ = taRightJustify;
};

// ---- combo boxes and list boxes ----

// What a list of items tells the control that shows it.
class TListItemsOwner {
  public:
    virtual void ItemInserted(int index) = 0;
    virtual void ItemDeleted(int index) = 0;
    // The item at from got a new text and now stands at to (a sorted list moves it).
    virtual void ItemChanged(int from, int to) = 0;
    virtual void ItemsCleared() = 0;

  protected:
    ~TListItemsOwner() = default;
};

// The items of a combo box or list box: lines with objects, kept sorted when the control is
// Sorted (without regard to case). Changing the text of an item keeps the control's selection.
class TListControlItems : public TStrings {
    UI_CLASS(TListControlItems, TStrings)
  public:
    explicit TListControlItems(TListItemsOwner* owner = nullptr) : owner_(owner) {}

    int Count() const override { return static_cast<int>(items_.size()); }
    std::string Get(int index) const override;
    void Put(int index, const std::string& s) override;
    TObject* GetObject(int index) const override;
    void PutObject(int index, TObject* object) override;
    int Add(const std::string& s) override;
    void Insert(int index, const std::string& s) override;
    void Delete(int index) override;
    void Clear() override;
    void Exchange(int index1, int index2) override;

    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);

  private:
    struct Item {
        std::string Text;
        TObject* Object = nullptr;
    };
    void Check(int index, int limit) const;

    TListItemsOwner* owner_;
    std::vector<Item> items_;
    bool sorted_ = false;
};

// A drop-down list with (csDropDown, csSimple) or without (csDropDownList and the owner-drawn
// styles) an edit part. ItemIndex set by code fires no event; the user's choice (arrow keys, typing
// the first letter in a list-only box, ChooseItem, a click into the dropped-down list) sets Text to
// the item and fires OnClick and OnChange. ItemIndex is public, not published, as on the platform.
class TCustomComboBox : public TWinControl, public TListItemsOwner {
    UI_CLASS(TCustomComboBox, TWinControl)
  public:
    explicit TCustomComboBox(TComponent* owner);
    ~TCustomComboBox() override;

    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle style);
    TStrings* Items() const { return items_; }
    void SetItems(TStrings* items) { items_->Assign(items); }
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    bool Sorted() const { return items_->Sorted(); }
    void SetSorted(bool sorted) { items_->SetSorted(sorted); }
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length) { maxLength_ = length < 0 ? 0 : length; }
    int DropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(int count) { dropDownCount_ = count; }
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int height);
    TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase c) { charCase_ = c; }
    bool DroppedDown() const { return droppedDown_; }
    void SetDroppedDown(bool down);
    int SelStart() const { return editor_.SelStart(); }
    void SetSelStart(int start) { editor_.Select(Text(), start, 0); }
    int SelLength() const { return editor_.SelLength(); }
    void SetSelLength(int length) { editor_.Select(Text(), editor_.SelStart(), length); }
    void SelectAll() { editor_.Select(Text(), 0, static_cast<int>(Text().size())); }
    void Clear();
    // The canvas while the control paints (owner-drawn items use it), else nullptr.
    TCanvas* Canvas() const { return canvas_; }
    // Whether the style has an edit part the user types into.
    bool HasEdit() const { return style_ == csDropDown || style_ == csSimple; }

    // The user chooses item index (as a click into the list does): Text, OnClick, OnChange.
    void ChooseItem(int index);
    // The height of an item (OnMeasureItem for csOwnerDrawVariable).
    int MeasureItem(int index);

    unsigned DlgCode() const override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char& key) override;

    TNotifyEvent OnChange;
    TNotifyEvent OnDropDown;
    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

    // TListItemsOwner.
    void ItemInserted(int index) override;
    void ItemDeleted(int index) override;
    void ItemChanged(int from, int to) override;
    void ItemsCleared() override;

  protected:
    virtual void Change();
    // Draws one item (OnDrawItem for the owner-drawn styles, else its text).
    virtual void DrawItem(TCanvas* canvas, int index, const TRect& rect, TOwnerDrawState state);
    void TextChanged() override;
    void PaintSelf(TCanvas* canvas) override;

  private:
    void TypeInEdit(char key);
    void ChooseByKey(char key);
    void MatchTextToItem();

    TListControlItems* items_;
    TComboBoxStyle style_ = csDropDown;
    int itemIndex_ = -1;
    int maxLength_ = 0;
    int dropDownCount_ = 8;
    int itemHeight_ = 16;
    TEditCharCase charCase_ = ecNormal;
    bool droppedDown_ = false;
    TTextEditor editor_;
    bool settingText_ = false;
    TCanvas* canvas_ = nullptr;
};

class TComboBox : public TCustomComboBox {
    UI_CLASS(TComboBox, TCustomComboBox)
  public:
    explicit TComboBox(TComponent* owner) : TCustomComboBox(owner) {}
};

// A list of items, one (or with MultiSelect several) selected. ItemIndex is the focused item;
// setting it by code fires no event; the user's choice (a click, arrow keys, ChooseItem) fires
// OnClick. With MultiSelect, Ctrl+click toggles an item and, with ExtendedSelect, Shift+click
// selects a range.
class TCustomListBox : public TWinControl, public TListItemsOwner {
    UI_CLASS(TCustomListBox, TWinControl)
  public:
    explicit TCustomListBox(TComponent* owner);
    ~TCustomListBox() override;

    TListBoxStyle Style() const { return style_; }
    void SetStyle(TListBoxStyle style);
    TStrings* Items() const { return items_; }
    void SetItems(TStrings* items) { items_->Assign(items); }
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    bool Sorted() const { return items_->Sorted(); }
    void SetSorted(bool sorted) { items_->SetSorted(sorted); }
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool m);
    bool ExtendedSelect() const { return extendedSelect_; }
    void SetExtendedSelect(bool e) { extendedSelect_ = e; }
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int height);
    bool IntegralHeight() const { return integralHeight_; }
    void SetIntegralHeight(bool i) { integralHeight_ = i; }
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle s) { borderStyle_ = s; }
    int TopIndex() const { return topIndex_; }
    void SetTopIndex(int index);

    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    int SelCount() const;
    void Clear() { items_->Clear(); }
    // The item at a point of the client area (-1: none).
    int ItemAtPos(TPoint p, bool existing = true) const;
    TRect ItemRect(int index) const;
    // The user chooses item index (as a click does): selection, OnClick.
    void ChooseItem(int index, TShiftState shift = {});
    // The canvas while the control paints (owner-drawn items use it), else nullptr.
    TCanvas* Canvas() const { return canvas_; }

    unsigned DlgCode() const override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
    void KeyDown(Word& key, TShiftState shift) override;
    void KeyPress(char& key) override;

    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

    // TListItemsOwner.
    void ItemInserted(int index) override;
    void ItemDeleted(int index) override;
    void ItemChanged(int from, int to) override;
    void ItemsCleared() override;

  protected:
    virtual void DrawItem(TCanvas* canvas, int index, const TRect& rect, TOwnerDrawState state);
    void PaintSelf(TCanvas* canvas) override;

  private:
    int HeightOf(int index) const;
    void MakeVisible(int index);
    void WMLButtonDown(TMessage& message);
    void WMLButtonUp(TMessage& message);
    void WMLButtonDblClk(TMessage& message);

    TListControlItems* items_;
    TListBoxStyle style_ = lbStandard;
    int itemIndex_ = -1;
    int topIndex_ = 0;
    int anchorIndex_ = -1;
    bool multiSelect_ = false;
    bool extendedSelect_ = true;
    bool integralHeight_ = false;
    int itemHeight_ = 16;
    TBorderStyle borderStyle_ = bsSingle;
    std::vector<bool> selected_;
    TCanvas* canvas_ = nullptr;
};

class TListBox : public TCustomListBox {
    UI_CLASS(TListBox, TCustomListBox)
  public:
    explicit TListBox(TComponent* owner) : TCustomListBox(owner) {}
};

// ---- what drivers do with these controls ----

// Chooses the item with this text (exactly, else without regard to case) in a combo box or a list
// box, as the user does; raises EInvalidOperation for a hidden or disabled control and EListError
// when there is no such item.
void ChooseItem(const TCustomForm& form, std::string_view control, std::string_view item);
// Clicks a check box or radio button until it shows the wanted state (a radio button can only be
// checked); raises EInvalidOperation for a hidden or disabled control.
void CheckControl(const TCustomForm& form, std::string_view control, bool checked);

}  // namespace ui
