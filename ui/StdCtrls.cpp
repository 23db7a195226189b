// The standard controls' shared types, labels and group boxes; edits and memos are in
// StdCtrlsEdit.cpp, buttons in StdCtrlsButtons.cpp, combo boxes and list boxes in StdCtrlsLists.cpp.
#include "ui/StdCtrls.h"

#include <algorithm>

#include "platform/SysUtils.h"
#include "ui/StdCtrlsDraw.h"

namespace ui {

using stdctrls::Frame;

// Registers these enums and the owner-draw state set by the names of their values, in the order
// given.
UI_DEFINE_ENUM_TYPE(ui::TAlignment, "taLeftJustify", "taRightJustify", "taCenter")
UI_DEFINE_ENUM_TYPE(ui::TTextLayout, "tlTop", "tlCenter", "tlBottom")
UI_DEFINE_ENUM_TYPE(ui::TEditCharCase, "ecNormal", "ecUpperCase", "ecLowerCase")
UI_DEFINE_ENUM_TYPE(ui::TScrollStyle, "ssNone", "ssHorizontal", "ssVertical", "ssBoth")
UI_DEFINE_ENUM_TYPE(ui::TCheckBoxState, "cbUnchecked", "cbChecked", "cbGrayed")
UI_DEFINE_ENUM_TYPE(ui::TComboBoxStyle, "csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed",
                    "csOwnerDrawVariable")
UI_DEFINE_ENUM_TYPE(ui::TListBoxStyle, "lbStandard", "lbOwnerDrawFixed", "lbOwnerDrawVariable")
UI_DEFINE_ENUM_TYPE(ui::TOwnerDrawStateElem, "odSelected", "odGrayed", "odDisabled", "odChecked", "odFocused",
                    "odDefault", "odComboBoxEdit")
UI_DEFINE_SET_TYPE(TOwnerDrawState, ui::TOwnerDrawStateElem)

// ---- labels ----

UI_IMPLEMENT_CLASS(TCustomLabel)
void TCustomLabel::DefineClass(TClassBuilder<TCustomLabel>& c) {
    c.Message<&Self::CMDialogChar>(CM_DIALOGCHAR);
    c.Message<&Self::CMFontChanged>(CM_FONTCHANGED);
}

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
    // A new label is 65 by 17 and takes its parent's color.
    SetBounds(0, 0, 65, 17);
    SetColor(clBtnFace);
    SetParentColor(true);
}

void TCustomLabel::SetFocusControl(TWinControl* control) {
    focusControl_ = control;
    // The free notification lets Notification clear focusControl_ when that control is destroyed.
    if (control) control->FreeNotification(this);
}

void TCustomLabel::Notification(TComponent* component, TOperation operation) {
    TGraphicControl::Notification(component, operation);
    if (operation == opRemove && component == focusControl_) focusControl_ = nullptr;
}

void TCustomLabel::SetAutoSize(bool autoSize) {
    // Setters that change the text's extent call AdjustBounds; setters that change only how it is
    // drawn just Invalidate.
    autoSize_ = autoSize;
    AdjustBounds();
}

void TCustomLabel::SetAlignment(TAlignment a) {
    alignment_ = a;
    Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout l) {
    layout_ = l;
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool show) {
    showAccelChar_ = show;
    AdjustBounds();
}

void TCustomLabel::SetTransparent(bool t) {
    transparent_ = t;
    Invalidate();
}

void TCustomLabel::SetWordWrap(bool w) {
    wordWrap_ = w;
    AdjustBounds();
}

void TCustomLabel::Loaded() {
    TGraphicControl::Loaded();
    // AdjustBounds returns early while loading, so the size is computed once here, after every
    // stored property has been read.
    AdjustBounds();
}

std::vector<std::string> TCustomLabel::DisplayLines() const {
    // With ShowAccelChar on, the hotkey markers are stripped, so each line is measured as it is
    // drawn.
    const std::string text = showAccelChar_ ? StripHotkey(Caption()) : Caption();
    std::vector<std::string> lines;
    size_t pos = 0;
    // Because this is a do-while loop, an empty caption yields one empty line. CR, LF and CR LF
    // each end a line, and a trailing break adds no empty line, so "a\r\nb\n" gives "a" and "b".
    do {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        // Wrapping: break before the word that no longer fits (a word wider than the label stays whole).
        while (wordWrap_ && TextWidthOf(*Font(), line) > Width()) {
            size_t cut = std::string::npos;
            for (size_t i = line.find(' '); i != std::string::npos; i = line.find(' ', i + 1)) {
                if (TextWidthOf(*Font(), std::string_view(line).substr(0, i)) > Width()) break;
                // cut ends at the last space whose prefix still fits. If "aaa bbb" fits but "aaa
                // bbb ccc" does not, the line splits into "aaa bbb" and "ccc".
                cut = i;
            }
            // When no space fits, or only a leading one does, wrapping stops and the rest stays as
            // one wide line.
            if (cut == std::string::npos || cut == 0) break;
            lines.push_back(line.substr(0, cut));
            line = line.substr(cut + 1);
        }
        lines.push_back(line);
        pos = end;
        if (pos < text.size() && text[pos] == '\r') ++pos;
        if (pos < text.size() && text[pos] == '\n') ++pos;
    } while (pos < text.size());
    return lines;
}

void TCustomLabel::AdjustBounds() {
    if (!autoSize_ || Loading()) return;
    const std::vector<std::string> lines = DisplayLines();
    int width = 0;
    for (const std::string& line : lines)
        width = std::max(width, TextWidthOf(*Font(), line));
    // With WordWrap on, the width is kept because the lines were wrapped to it. The height is one
    // text height per line.
    if (wordWrap_) width = Width();
    const int height = static_cast<int>(lines.size()) * TextHeightOf(*Font());
    // A right-justified label keeps its right edge.
    const int left = alignment_ == taRightJustify ? Left() + Width() - width : Left();
    SetBounds(left, Top(), width, height);
}

void TCustomLabel::Paint() {
    TCanvas* canvas = Canvas();
    const TRect r = ClientRect();
    if (!transparent_) {
        canvas->Brush()->SetColor(Color());
        canvas->FillRect(r);
    }
    const std::vector<std::string> lines = DisplayLines();
    const int lineHeight = canvas->TextHeight("0");
    const int blockHeight = lineHeight * static_cast<int>(lines.size());
    int top = 0;
    // Centering can give a negative top when the lines are taller than the label; the text then
    // overflows at both the top and the bottom.
    if (layout_ == tlCenter) top = (r.Height() - blockHeight) / 2;
    if (layout_ == tlBottom) top = r.Height() - blockHeight;
    unsigned format = DT_SINGLELINE | DT_NOPREFIX;
    if (alignment_ == taCenter) format |= DT_CENTER;
    if (alignment_ == taRightJustify) format |= DT_RIGHT;
    canvas->Brush()->SetStyle(bsClear);
    // With a single line the accelerator is underlined by DrawText itself.
    const bool single = lines.size() == 1 && showAccelChar_;
    for (size_t i = 0; i < lines.size(); ++i) {
        const TRect lineRect = Rect(r.Left, top + static_cast<int>(i) * lineHeight, r.Right,
                                    top + static_cast<int>(i + 1) * lineHeight);
        const std::string& text = single ? Caption() : lines[i];
        const unsigned f = single ? (format & ~DT_NOPREFIX) : format;
        // A disabled label is drawn twice: first a highlight copy offset by one pixel, then the
        // gray text over it.
        if (!Enabled()) {
            canvas->Font()->SetColor(clBtnHighlight);
            canvas->DrawText(OffsetRect(lineRect, 1, 1), text, f);
            canvas->Font()->SetColor(clGrayText);
        }
        canvas->DrawText(lineRect, text, f);
    }
}

void TCustomLabel::CMDialogChar(TMessage& message) {
    // The accelerator moves focus only when ShowAccelChar is on, the label is enabled, and its
    // focus control can take focus.
    if (focusControl_ && Enabled() && showAccelChar_ &&
        IsAccel(static_cast<Word>(message.WParam), Caption()) && focusControl_->CanFocus()) {
        focusControl_->SetFocus();
        message.Result = 1;
    }
}

UI_IMPLEMENT_CLASS(TLabel)
void TLabel::DefineClass(TClassBuilder<TLabel>& c) {
    c.Prop("Alignment", &Self::Alignment, &Self::SetAlignment);
    c.Prop("AutoSize", &Self::AutoSize, &Self::SetAutoSize);
    c.Prop("Caption", &Self::Caption, &Self::SetCaption);
    c.Prop("FocusControl", &Self::FocusControl, &Self::SetFocusControl);
    c.Prop("Layout", &Self::Layout, &Self::SetLayout);
    c.Prop("ShowAccelChar", &Self::ShowAccelChar, &Self::SetShowAccelChar);
    c.Prop("Transparent", &Self::Transparent, &Self::SetTransparent);
    c.Prop("WordWrap", &Self::WordWrap, &Self::SetWordWrap);
}

// ---- group boxes ----

UI_IMPLEMENT_CLASS(TCustomGroupBox)
void TCustomGroupBox::DefineClass(TClassBuilder<TCustomGroupBox>& c) {
    c.Message<&Self::CMDialogChar>(CM_DIALOGCHAR);
}

TCustomGroupBox::TCustomGroupBox(TComponent* owner) : TCustomControl(owner) {
    // A new group box is 185 by 105 and accepts child controls.
    SetBounds(0, 0, 185, 105);
    SetColor(clBtnFace);
    controlStyle_.Include(csAcceptsControls);
}

void TCustomGroupBox::AdjustClientRect(TRect& rect) const {
    // Children are laid out below one text height kept for the caption, and two pixels inside each
    // edge.
    rect.Top += TextHeightOf(*Font());
    rect = InflateRect(rect, -2, -2);
}

void TCustomGroupBox::Paint() {
    TCanvas* canvas = Canvas();
    const TRect r = ClientRect();
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(r);
    const int h = canvas->TextHeight("0");
    // The frame starts half a text height down, so the caption sits across its top line. The
    // shadow frame plus a highlight frame one pixel inside give an etched edge.
    const TRect frame = Rect(r.Left, r.Top + h / 2, r.Right, r.Bottom);
    Frame(canvas, frame, clBtnShadow);
    Frame(canvas, InflateRect(frame, -1, -1), clBtnHighlight);
    if (Caption().empty()) return;
    const TRect textRect = Bounds(8, 0, canvas->TextWidth(StripHotkey(Caption())), h);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    // The caption's background is filled to hide the frame line under the text, starting 8 pixels
    // in. Its width is measured without hotkey markers, while the drawing keeps prefix handling.
    canvas->FillRect(textRect);
    canvas->Font()->SetColor(Enabled() ? Font()->Color() : clGrayText);
    canvas->Brush()->SetStyle(bsClear);
    canvas->DrawText(textRect, Caption(), DT_SINGLELINE);
}

void TCustomGroupBox::CMDialogChar(TMessage& message) {
    if (IsAccel(static_cast<Word>(message.WParam), Caption()) && CanFocus()) {
        // A matching accelerator passes focus on through SelectNext; any other character goes to
        // the default handler.
        SelectNext(nullptr, true, true);
        message.Result = 1;
        return;
    }
    TCustomControl::DefaultHandler(message);
}

UI_IMPLEMENT_CLASS(TGroupBox)
void TGroupBox::DefineClass(TClassBuilder<TGroupBox>& c) {
    c.Prop("Caption", &Self::Caption, &Self::SetCaption);
}

}  // namespace ui
