#include "ui/StdCtrls.h"

#include <algorithm>

#include "platform/CodePage.h"
#include "platform/ProgramText.h"
#include "platform/SysUtils.h"

namespace ui {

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

namespace {
bool IsLead(unsigned char b) {
    return plat::IsDBCSLeadByteEx(plat::ProgramCodePage(), b);
}

int Size(std::string_view s) {
    return static_cast<int>(s.size());
}

// A one-pixel frame in a colour.
void Frame(TCanvas* canvas, const TRect& r, TColor color) {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(color);
    canvas->FrameRect(r);
}

// Text with a clear brush at x, y in a colour.
void PlainText(TCanvas* canvas, int x, int y, std::string_view text, TColor color) {
    canvas->Font()->SetColor(color);
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextOut(x, y, text);
}

// A check mark in a box of 13 by 13 pixels at x, y.
void CheckMark(TCanvas* canvas, int x, int y, TColor color) {
    canvas->Pen()->SetColor(color);
    for (int i = 0; i < 3; ++i) {
        canvas->MoveTo(x + 3, y + 5 + i);
        canvas->LineTo(x + 5, y + 7 + i);
        canvas->LineTo(x + 10, y + 2 + i);
    }
}

// The caption of a check box or radio button beside its mark of 13 pixels.
void ButtonCaption(TControl& control, TCanvas* canvas, TAlignment alignment, bool focused) {
    const TRect r = control.ClientRect();
    const int textWidth = canvas->TextWidth(StripHotkey(control.Caption()));
    const int left = alignment == taRightJustify ? 17 : std::max(0, r.Right - 17 - textWidth);
    const TRect textRect = Rect(left, 0, std::min(r.Right, left + textWidth), r.Bottom);
    canvas->Font()->SetColor(control.Enabled() ? control.Font()->Color() : clGrayText);
    canvas->Brush()->SetStyle(bsClear);
    canvas->DrawText(textRect, control.Caption(), DT_SINGLELINE | DT_VCENTER);
    if (focused) canvas->DrawFocusRect(InflateRect(textRect, 1, -1));
}

// The box of 13 pixels of a check box or radio button, vertically centred.
TRect MarkRect(const TControl& control, TAlignment alignment) {
    const int top = (control.ClientHeight() - 13) / 2;
    const int left = alignment == taRightJustify ? 0 : control.ClientWidth() - 13;
    return Bounds(left, top, 13, 13);
}

bool Usable(const TControl* control) {
    return control->Showing() && control->Enabled();
}

// The index of the item with this text: exactly, else without regard to case; -1 when none.
int FindItem(const TStrings& items, std::string_view text) {
    for (int i = 0; i < items.Count(); ++i)
        if (items.Get(i) == text) return i;
    for (int i = 0; i < items.Count(); ++i)
        if (plat::SameText(items.Get(i), text)) return i;
    return -1;
}

// The next item after from (wrapping) whose text starts with key, without regard to case.
int NextItemStartingWith(const TStrings& items, int from, char key) {
    const int count = items.Count();
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
    for (int step = 1; step <= count; ++step) {
        const int i = ((from < 0 ? -1 : from) + step + count) % count;
        const std::string text = items.Get(i);
        if (!text.empty() && std::toupper(static_cast<unsigned char>(text[0])) == upper) return i;
    }
    return -1;
}

[[noreturn]] void ListIndexError(int index) {
    throw plat::EListError("List index out of bounds (" + std::to_string(index) + ")");
}

TPoint PointOf(LPARAM lParam) {
    const auto bits = static_cast<std::uint32_t>(lParam);
    return {static_cast<std::int16_t>(bits & 0xFFFF), static_cast<std::int16_t>(bits >> 16)};
}
}  // namespace

// ---- labels ----

UI_IMPLEMENT_CLASS(TCustomLabel)
void TCustomLabel::DefineClass(TClassBuilder<TCustomLabel>& c) {
    c.Message<&Self::CMDialogChar>(CM_DIALOGCHAR);
    c.Message<&Self::CMFontChanged>(CM_FONTCHANGED);
}

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 65, 17);
    SetColor(clBtnFace);
    SetParentColor(true);
}

void TCustomLabel::SetFocusControl(TWinControl* control) {
    focusControl_ = control;
    if (control) control->FreeNotification(this);
}

void TCustomLabel::Notification(TComponent* component, TOperation operation) {
    TGraphicControl::Notification(component, operation);
    if (operation == opRemove && component == focusControl_) focusControl_ = nullptr;
}

void TCustomLabel::SetAutoSize(bool autoSize) {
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
    AdjustBounds();
}

std::vector<std::string> TCustomLabel::DisplayLines() const {
    const std::string text = showAccelChar_ ? StripHotkey(Caption()) : Caption();
    std::vector<std::string> lines;
    size_t pos = 0;
    do {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        // Wrapping: break before the word that no longer fits (a word wider than the label stays whole).
        while (wordWrap_ && TextWidthOf(*Font(), line) > Width()) {
            size_t cut = std::string::npos;
            for (size_t i = line.find(' '); i != std::string::npos; i = line.find(' ', i + 1)) {
                if (TextWidthOf(*Font(), std::string_view(line).substr(0, i)) > Width()) break;
                cut = i;
            }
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
        if (!Enabled()) {
            canvas->Font()->SetColor(clBtnHighlight);
            canvas->DrawText(OffsetRect(lineRect, 1, 1), text, f);
            canvas->Font()->SetColor(clGrayText);
        }
        canvas->DrawText(lineRect, text, f);
    }
}

void TCustomLabel::CMDialogChar(TMessage& message) {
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
    SetBounds(0, 0, 185, 105);
    SetColor(clBtnFace);
    controlStyle_.Include(csAcceptsControls);
}

void TCustomGroupBox::AdjustClientRect(TRect& rect) const {
    rect.Top += TextHeightOf(*Font());
    rect = InflateRect(rect, -2, -2);
}

void TCustomGroupBox::Paint() {
    TCanvas* canvas = Canvas();
    const TRect r = ClientRect();
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(r);
    const int h = canvas->TextHeight("0");
    const TRect frame = Rect(r.Left, r.Top + h / 2, r.Right, r.Bottom);
    Frame(canvas, frame, clBtnShadow);
    Frame(canvas, InflateRect(frame, -1, -1), clBtnHighlight);
    if (Caption().empty()) return;
    const TRect textRect = Bounds(8, 0, canvas->TextWidth(StripHotkey(Caption())), h);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(textRect);
    canvas->Font()->SetColor(Enabled() ? Font()->Color() : clGrayText);
    canvas->Brush()->SetStyle(bsClear);
    canvas->DrawText(textRect, Caption(), DT_SINGLELINE);
}

void TCustomGroupBox::CMDialogChar(TMessage& message) {
    if (IsAccel(static_cast<Word>(message.WParam), Caption()) && CanFocus()) {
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

// ---- editing ----

int NextCharPos(std::string_view text, int pos) {
    const int size = Size(text);
    if (pos >= size) return size;
    const auto b = static_cast<unsigned char>(text[static_cast<size_t>(pos)]);
    if (pos + 1 < size && (IsLead(b) || (b == '\r' && text[static_cast<size_t>(pos) + 1] == '\n')))
        return pos + 2;
    return pos + 1;
}

int PrevCharPos(std::string_view text, int pos) {
    int at = 0;
    for (int next = NextCharPos(text, 0); next < pos && next > at; next = NextCharPos(text, next))
        at = next;
    return pos <= 0 ? 0 : at;
}

namespace {
// The character boundary at or before pos.
int Snap(std::string_view text, int pos) {
    pos = std::clamp(pos, 0, Size(text));
    int at = 0;
    while (at < pos) {
        const int next = NextCharPos(text, at);
        if (next > pos) break;
        at = next;
    }
    return at;
}
}  // namespace

void TTextEditor::Select(std::string_view text, int start, int length) {
    start = Snap(text, start);
    int end = Snap(text, std::max(start, start + length));
    if (end < start + length && end < Size(text)) end = NextCharPos(text, end);
    start_ = start;
    length_ = end - start;
    anchor_ = start;
}

void TTextEditor::MoveTo(std::string_view text, int pos, bool extend) {
    pos = Snap(text, pos);
    if (!extend) {
        start_ = anchor_ = pos;
        length_ = 0;
        return;
    }
    const int anchor = anchor_ == start_ ? start_ : start_ + length_;
    start_ = std::min(anchor, pos);
    length_ = std::abs(pos - anchor);
    anchor_ = anchor == start_ ? start_ : start_ + length_;
    if (pos < anchor) anchor_ = start_ + length_;
}

bool TTextEditor::Navigate(std::string_view text, Word key, TShiftState shift) {
    const bool extend = shift.Contains(ssShift);
    const int caret = Caret();
    switch (key) {
        case VK_LEFT:
            MoveTo(text, !extend && length_ > 0 ? start_ : PrevCharPos(text, caret), extend);
            return true;
        case VK_RIGHT:
            MoveTo(text, !extend && length_ > 0 ? start_ + length_ : NextCharPos(text, caret), extend);
            return true;
        case VK_HOME:
            MoveTo(text, 0, extend);
            return true;
        case VK_END:
            MoveTo(text, Size(text), extend);
            return true;
        default:
            return false;
    }
}

std::string TTextEditor::TakeChar(char key) {
    if (!lead_.empty()) {
        std::string pair = lead_ + key;
        lead_.clear();
        return pair;
    }
    if (IsLead(static_cast<unsigned char>(key))) {
        lead_ = std::string(1, key);
        return {};
    }
    return std::string(1, key);
}

bool TTextEditor::Replace(std::string& text, std::string_view insert, int maxLength) {
    const int newSize = Size(text) - length_ + Size(insert);
    if (maxLength > 0 && newSize > maxLength && !insert.empty()) return false;
    text.replace(static_cast<size_t>(start_), static_cast<size_t>(length_), insert);
    start_ = anchor_ = start_ + Size(insert);
    length_ = 0;
    return true;
}

bool TTextEditor::DeleteBack(std::string& text) {
    if (length_ == 0) {
        if (start_ == 0) return false;
        const int prev = PrevCharPos(text, start_);
        length_ = start_ - prev;
        start_ = prev;
    }
    return Replace(text, {});
}

bool TTextEditor::DeleteForward(std::string& text) {
    if (length_ == 0) {
        if (start_ >= Size(text)) return false;
        length_ = NextCharPos(text, start_) - start_;
    }
    return Replace(text, {});
}

std::string TTextEditor::Selected(std::string_view text) const {
    return std::string(text.substr(static_cast<size_t>(start_), static_cast<size_t>(length_)));
}

std::string ApplyCharCase(std::string_view text, TEditCharCase charCase) {
    std::string result(text);
    if (charCase == ecNormal) return result;
    for (size_t i = 0; i < result.size(); ++i) {
        const auto b = static_cast<unsigned char>(result[i]);
        if (IsLead(b) && i + 1 < result.size()) {
            ++i;
            continue;
        }
        if (charCase == ecUpperCase && b >= 'a' && b <= 'z') result[i] = static_cast<char>(b - 'a' + 'A');
        if (charCase == ecLowerCase && b >= 'A' && b <= 'Z') result[i] = static_cast<char>(b - 'A' + 'a');
    }
    return result;
}

// ---- edits ----

UI_IMPLEMENT_CLASS(TCustomEdit)
void TCustomEdit::DefineClass(TClassBuilder<TCustomEdit>&) {}

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 121, 21);
    SetTabStop(true);
    SetColor(clWindow);
    SetCursor(crIBeam);
}

void TCustomEdit::SetCharCase(TEditCharCase c) {
    charCase_ = c;
    if (c != ecNormal) SetText(ApplyCharCase(Text(), c));
}

void TCustomEdit::SetPasswordChar(char c) {
    passwordChar_ = c;
    Invalidate();
}

void TCustomEdit::SetAutoSize(bool a) {
    autoSize_ = a;
    if (a && !Loading()) SetHeight(TextHeightOf(*Font()) + 8);
}

void TCustomEdit::SetHideSelection(bool h) {
    hideSelection_ = h;
    Invalidate();
}

void TCustomEdit::SetBorderStyle(TBorderStyle s) {
    borderStyle_ = s == bsNone ? bsNone : bsSingle;
    Invalidate();
}

void TCustomEdit::SetSelStart(int start) {
    editor_.Select(Text(), start, 0);
    Invalidate();
}

void TCustomEdit::SetSelLength(int length) {
    editor_.Select(Text(), editor_.SelStart(), length);
    Invalidate();
}

std::string TCustomEdit::SelText() const {
    return editor_.Selected(Text());
}

void TCustomEdit::SetSelText(const std::string& text) {
    std::string t = Text();
    editor_.Replace(t, text);
    StoreTyped(t);
}

void TCustomEdit::SelectAll() {
    editor_.Select(Text(), 0, static_cast<int>(Text().size()));
    Invalidate();
}

void TCustomEdit::ClearSelection() {
    if (editor_.SelLength() > 0) SetSelText(std::string());
}

void TCustomEdit::StoreTyped(const std::string& text) {
    storing_ = true;
    try {
        // The text as the control holds it (a masked edit's edit text), whatever SetText makes of a text.
        TWinControl::SetText(text);
    } catch (...) {
        storing_ = false;
        throw;
    }
    storing_ = false;
    modified_ = true;
}

void TCustomEdit::TextChanged() {
    if (!storing_) {
        // Text set by code: the caret goes to the start, the text counts as unmodified.
        editor_.Reset();
        modified_ = false;
    }
    Invalidate();
    if (!Loading()) Change();
}

void TCustomEdit::Change() {
    OnChange(this);
}

void TCustomEdit::DoEnter() {
    if (autoSelect_) SelectAll();
    TWinControl::DoEnter();
}

void TCustomEdit::KeyDown(Word& key, TShiftState shift) {
    TWinControl::KeyDown(key, shift);
    if (key == 0) return;
    if (editor_.Navigate(Text(), key, shift)) {
        Invalidate();
    } else if (key == VK_DELETE && shift.Empty()) {
        DeleteForward();
    }
}

void TCustomEdit::KeyPress(char& key) {
    TWinControl::KeyPress(key);
    if (key == 0) return;
    if (key == '\b') {
        DeleteBack();
        return;
    }
    if (static_cast<unsigned char>(key) < ' ') return;
    const std::string chars = editor_.TakeChar(key);
    if (!chars.empty()) TypeChar(chars);
}

void TCustomEdit::TypeChar(std::string_view chars) {
    if (readOnly_) return;
    std::string t = Text();
    if (editor_.Replace(t, ApplyCharCase(chars, charCase_), maxLength_)) StoreTyped(t);
}

void TCustomEdit::DeleteBack() {
    if (readOnly_) return;
    std::string t = Text();
    if (editor_.DeleteBack(t)) StoreTyped(t);
}

void TCustomEdit::DeleteForward() {
    if (readOnly_) return;
    std::string t = Text();
    if (editor_.DeleteForward(t)) StoreTyped(t);
}

std::string TCustomEdit::DisplayText() const {
    if (!passwordChar_) return Text();
    std::string shown;
    for (int i = 0; i < static_cast<int>(Text().size()); i = NextCharPos(Text(), i))
        shown += passwordChar_;
    return shown;
}

void TCustomEdit::PaintSelf(TCanvas* canvas) {
    const TRect r = ClientRect();
    canvas->SetFont(Font());
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(r);
    if (borderStyle_ == bsSingle) Frame(canvas, r, clBtnShadow);
    const std::string shown = DisplayText();
    // Positions in the shown text: a password character stands for a whole character.
    auto shownPos = [&](int pos) {
        if (!passwordChar_) return pos;
        int n = 0;
        for (int i = 0; i < pos; i = NextCharPos(Text(), i))
            ++n;
        return n;
    };
    const int x = 2;
    const int y = std::max(1, (r.Height() - canvas->TextHeight("0")) / 2);
    const TColor textColor = Enabled() ? Font()->Color() : clGrayText;
    const int start = shownPos(editor_.SelStart());
    const int end = shownPos(editor_.SelStart() + editor_.SelLength());
    const std::string_view view = shown;
    if (end > start && (Focused() || !hideSelection_)) {
        const int x1 = x + canvas->TextWidth(view.substr(0, static_cast<size_t>(start)));
        const int x2 = x + canvas->TextWidth(view.substr(0, static_cast<size_t>(end)));
        PlainText(canvas, x, y, view.substr(0, static_cast<size_t>(start)), textColor);
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(clHighlight);
        canvas->FillRect(Rect(x1, y, x2, y + canvas->TextHeight("0")));
        PlainText(canvas, x1, y, view.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)),
                  clHighlightText);
        PlainText(canvas, x2, y, view.substr(static_cast<size_t>(end)), textColor);
    } else {
        PlainText(canvas, x, y, shown, textColor);
    }
    if (Focused() && editor_.SelLength() == 0) {
        const int cx = x + canvas->TextWidth(view.substr(0, static_cast<size_t>(shownPos(editor_.Caret()))));
        canvas->Pen()->SetColor(clWindowText);
        canvas->MoveTo(cx, y);
        canvas->LineTo(cx, y + canvas->TextHeight("0"));
    }
}

UI_IMPLEMENT_CLASS(TEdit)
void TEdit::DefineClass(TClassBuilder<TEdit>& c) {
    c.Prop("AutoSelect", &Self::AutoSelect, &Self::SetAutoSelect);
    c.Prop("AutoSize", &Self::AutoSize, &Self::SetAutoSize);
    c.Prop("BorderStyle", &Self::BorderStyle, &Self::SetBorderStyle);
    c.Prop("CharCase", &Self::CharCase, &Self::SetCharCase);
    c.Prop("HideSelection", &Self::HideSelection, &Self::SetHideSelection);
    c.Prop("MaxLength", &Self::MaxLength, &Self::SetMaxLength);
    c.Prop("PasswordChar", &Self::PasswordChar, &Self::SetPasswordChar);
    c.Prop("ReadOnly", &Self::ReadOnly, &Self::SetReadOnly);
    c.Prop("Text", &Self::Text, &Self::SetText);
    c.Prop("OnChange", &Self::OnChange);
}

// ---- memos ----

namespace {
// Where each line of a memo's text starts; a text ending with CR LF has an empty last line.
std::vector<int> LineStarts(std::string_view text) {
    std::vector<int> starts{0};
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '\r' && text[i + 1] == '\n') starts.push_back(static_cast<int>(i + 2));
    return starts;
}
}  // namespace

// The lines of a memo: a view of its text. The empty line after a final CR LF is not counted.
class TMemoStrings : public TStrings {
    UI_CLASS(TMemoStrings, TStrings)
  public:
    explicit TMemoStrings(TCustomMemo* memo = nullptr) : memo_(memo) {}

    int Count() const override {
        const std::string& text = memo_->Text();
        const std::vector<int> starts = LineStarts(text);
        const int count = static_cast<int>(starts.size());
        return starts.back() == static_cast<int>(text.size()) ? count - 1 : count;
    }
    std::string Get(int index) const override {
        if (index < 0 || index >= Count()) IndexError(index);
        const std::string& text = memo_->Text();
        const std::vector<int> starts = LineStarts(text);
        const int start = starts[static_cast<size_t>(index)];
        const int end = index + 1 < static_cast<int>(starts.size())
                            ? starts[static_cast<size_t>(index) + 1] - 2
                            : static_cast<int>(text.size());
        return text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
    }
    void Put(int index, const std::string& s) override {
        if (index < 0 || index >= Count()) IndexError(index);
        std::string text = memo_->Text();
        const int start = memo_->LineIndex(index);
        text.replace(static_cast<size_t>(start), Get(index).size(), s);
        memo_->SetText(text);
    }
    void Insert(int index, const std::string& s) override {
        if (index < 0 || index > Count()) IndexError(index);
        std::string text = memo_->Text();
        const int start = memo_->LineIndex(index);
        if (start >= 0)
            text.insert(static_cast<size_t>(start), s + "\r\n");
        else
            text += "\r\n" + s;
        memo_->SetText(text);
    }
    void Delete(int index) override {
        if (index < 0 || index >= Count()) IndexError(index);
        std::string text = memo_->Text();
        const int start = memo_->LineIndex(index);
        int end = memo_->LineIndex(index + 1);
        if (end < 0) end = static_cast<int>(text.size());
        text.erase(static_cast<size_t>(start), static_cast<size_t>(end - start));
        memo_->SetText(text);
    }
    void Clear() override { memo_->SetText(std::string()); }
    void SetText(std::string_view text) override { memo_->SetText(std::string(text)); }

  private:
    TCustomMemo* memo_;
};

UI_IMPLEMENT_CLASS(TMemoStrings)
void TMemoStrings::DefineClass(TClassBuilder<TMemoStrings>&) {}

UI_IMPLEMENT_CLASS(TCustomMemo)
void TCustomMemo::DefineClass(TClassBuilder<TCustomMemo>&) {}

TCustomMemo::TCustomMemo(TComponent* owner) : TCustomEdit(owner), lines_(new TMemoStrings(this)) {
    SetBounds(0, 0, 185, 89);
    SetAutoSize(false);
}

TCustomMemo::~TCustomMemo() {
    delete lines_;
}

int TCustomMemo::LineIndex(int line) const {
    const std::vector<int> starts = LineStarts(Text());
    if (line < 0 || line >= static_cast<int>(starts.size())) return -1;
    return starts[static_cast<size_t>(line)];
}

TPoint TCustomMemo::CaretPos() const {
    const int caret = editor_.Caret();
    const std::vector<int> starts = LineStarts(Text());
    const auto line = std::upper_bound(starts.begin(), starts.end(), caret) - starts.begin() - 1;
    return {caret - starts[static_cast<size_t>(line)], static_cast<int>(line)};
}

void TCustomMemo::SetCaretPos(TPoint p) {
    const std::vector<int> starts = LineStarts(Text());
    const int line = std::clamp(p.Y, 0, static_cast<int>(starts.size()) - 1);
    const int start = starts[static_cast<size_t>(line)];
    const int end = line + 1 < static_cast<int>(starts.size()) ? starts[static_cast<size_t>(line) + 1] - 2
                                                               : static_cast<int>(Text().size());
    editor_.MoveTo(Text(), std::min(start + std::max(p.X, 0), end), false);
    Invalidate();
}

unsigned TCustomMemo::DlgCode() const {
    unsigned code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    if (wantReturns_) code |= DLGC_WANTALLKEYS;
    if (wantTabs_) code |= DLGC_WANTTAB;
    return code;
}

void TCustomMemo::KeyDown(Word& key, TShiftState shift) {
    if (key == VK_UP || key == VK_DOWN || key == VK_HOME || key == VK_END) {
        TWinControl::KeyDown(key, shift);
        if (key == 0) return;
        const TPoint caret = CaretPos();
        const std::vector<int> starts = LineStarts(Text());
        const int lines = static_cast<int>(starts.size());
        TPoint target = caret;
        if (key == VK_UP) target.Y = std::max(0, caret.Y - 1);
        if (key == VK_DOWN) target.Y = std::min(lines - 1, caret.Y + 1);
        if (key == VK_HOME) target.X = 0;
        if (key == VK_END) target.X = static_cast<int>(Text().size());  // clamped to the line's end
        const int start = starts[static_cast<size_t>(target.Y)];
        const int end = target.Y + 1 < lines ? starts[static_cast<size_t>(target.Y) + 1] - 2
                                             : static_cast<int>(Text().size());
        editor_.MoveTo(Text(), std::min(start + target.X, end), shift.Contains(ssShift));
        Invalidate();
        return;
    }
    TCustomEdit::KeyDown(key, shift);
}

void TCustomMemo::KeyPress(char& key) {
    if (key == '\r' || key == '\t') {
        TWinControl::KeyPress(key);
        if (key == '\r' && wantReturns_) TypeChar("\r\n");
        if (key == '\t' && wantTabs_) TypeChar("\t");
        return;
    }
    TCustomEdit::KeyPress(key);
}

void TCustomMemo::DoEnter() {
    // A memo keeps its caret when it gets the focus.
    TWinControl::DoEnter();
}

void TCustomMemo::PaintSelf(TCanvas* canvas) {
    const TRect r = ClientRect();
    canvas->SetFont(Font());
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(r);
    if (BorderStyle() == bsSingle) Frame(canvas, r, clBtnShadow);
    const int h = canvas->TextHeight("0");
    const TColor color = Enabled() ? Font()->Color() : clGrayText;
    const int count = lines_->Count();
    const TPoint caret = CaretPos();
    for (int i = 0; i < count && 2 + i * h < r.Bottom; ++i) {
        const std::string line = lines_->Get(i);
        int x = 2;
        if (alignment_ == taRightJustify) x = r.Right - 2 - canvas->TextWidth(line);
        if (alignment_ == taCenter) x = (r.Width() - canvas->TextWidth(line)) / 2;
        PlainText(canvas, x, 2 + i * h, line, color);
    }
    if (Focused()) {
        const std::string line = caret.Y < count ? lines_->Get(caret.Y) : std::string();
        const int cx = 2 + canvas->TextWidth(std::string_view(line).substr(
                               0, std::min(line.size(), static_cast<size_t>(caret.X))));
        canvas->Pen()->SetColor(clWindowText);
        canvas->MoveTo(cx, 2 + caret.Y * h);
        canvas->LineTo(cx, 2 + (caret.Y + 1) * h);
    }
}

UI_IMPLEMENT_CLASS(TMemo)
void TMemo::DefineClass(TClassBuilder<TMemo>& c) {
    c.Prop("Alignment", &Self::Alignment, &Self::SetAlignment);
    c.Prop("BorderStyle", &Self::BorderStyle, &Self::SetBorderStyle);
    c.Prop("HideSelection", &Self::HideSelection, &Self::SetHideSelection);
    c.Prop("Lines", &Self::Lines, &Self::SetLines);
    c.Prop("MaxLength", &Self::MaxLength, &Self::SetMaxLength);
    c.Prop("ReadOnly", &Self::ReadOnly, &Self::SetReadOnly);
    c.Prop("ScrollBars", &Self::ScrollBars, &Self::SetScrollBars);
    c.Prop("WantReturns", &Self::WantReturns, &Self::SetWantReturns);
    c.Prop("WantTabs", &Self::WantTabs, &Self::SetWantTabs);
    c.Prop("WordWrap", &Self::WordWrap, &Self::SetWordWrap);
    c.Prop("OnChange", &Self::OnChange);
}

// ---- buttons ----

UI_IMPLEMENT_CLASS(TButtonControl)
void TButtonControl::DefineClass(TClassBuilder<TButtonControl>&) {}

UI_IMPLEMENT_CLASS(TButton)
void TButton::DefineClass(TClassBuilder<TButton>& c) {
    c.Prop("Cancel", &Self::Cancel, &Self::SetCancel);
    c.Prop("Caption", &Self::Caption, &Self::SetCaption);
    c.Prop("Default", &Self::Default, &Self::SetDefault);
    c.Prop("ModalResult", &Self::ModalResult, &Self::SetModalResult);
    c.Message<&Self::CMDialogKey>(CM_DIALOGKEY);
    c.Message<&Self::CMDialogChar>(CM_DIALOGCHAR);
}

TButton::TButton(TComponent* owner) : TButtonControl(owner) {
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
    SetColor(clBtnFace);
}

void TButton::SetDefault(bool d) {
    default_ = d;
    Invalidate();
}

void TButton::Click() {
    if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(modalResult_);
    TButtonControl::Click();
}

void TButton::KeyPress(char& key) {
    TButtonControl::KeyPress(key);
    if (key == ' ') Click();
}

bool TButton::IsActiveDefault() const {
    TCustomForm* form = GetParentForm(this);
    TWinControl* focused = form ? form->ActiveControl() : nullptr;
    if (dynamic_cast<TButton*>(focused)) return focused == this;
    return default_;
}

void TButton::CMDialogKey(TMessage& message) {
    const Word key = static_cast<Word>(message.WParam);
    const TShiftState shift = TShiftState::FromBits(static_cast<std::uint32_t>(message.LParam));
    if (((key == VK_RETURN && IsActiveDefault()) || (key == VK_ESCAPE && cancel_)) && shift.Empty() &&
        CanFocus()) {
        Click();
        message.Result = 1;
    }
}

void TButton::CMDialogChar(TMessage& message) {
    if (IsAccel(static_cast<Word>(message.WParam), Caption()) && CanFocus()) {
        Click();
        message.Result = 1;
    }
}

void TButton::PaintSelf(TCanvas* canvas) {
    const TRect r = ClientRect();
    canvas->Brush()->SetColor(Color());
    canvas->Pen()->SetColor(IsActiveDefault() ? clWindowFrame : clBtnShadow);
    canvas->Rectangle(r);
    canvas->SetFont(Font());
    if (!Enabled()) canvas->Font()->SetColor(clGrayText);
    canvas->Brush()->SetStyle(bsClear);
    canvas->DrawText(r, Caption(), DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    if (Focused()) canvas->DrawFocusRect(InflateRect(r, -4, -4));
}

// ---- check boxes ----

UI_IMPLEMENT_CLASS(TCustomCheckBox)
void TCustomCheckBox::DefineClass(TClassBuilder<TCustomCheckBox>& c) {
    c.Message<&Self::CMDialogChar>(CM_DIALOGCHAR);
}

TCustomCheckBox::TCustomCheckBox(TComponent* owner) : TButtonControl(owner) {
    SetBounds(0, 0, 97, 17);
    SetTabStop(true);
    SetColor(clBtnFace);
}

void TCustomCheckBox::SetState(TCheckBoxState state) {
    if (state == state_) return;
    state_ = state;
    Invalidate();
    if (!clicksDisabled_ && !Loading()) TButtonControl::Click();
}

void TCustomCheckBox::SetAlignment(TAlignment a) {
    alignment_ = a == taLeftJustify ? taLeftJustify : taRightJustify;
    Invalidate();
}

void TCustomCheckBox::Toggle() {
    switch (state_) {
        case cbUnchecked:
            SetState(allowGrayed_ ? cbGrayed : cbChecked);
            break;
        case cbChecked:
            SetState(cbUnchecked);
            break;
        case cbGrayed:
            SetState(cbChecked);
            break;
    }
}

void TCustomCheckBox::Click() {
    Toggle();
}

void TCustomCheckBox::KeyPress(char& key) {
    TButtonControl::KeyPress(key);
    if (key == ' ') Click();
}

void TCustomCheckBox::CMDialogChar(TMessage& message) {
    if (IsAccel(static_cast<Word>(message.WParam), Caption()) && CanFocus()) {
        SetFocus();
        if (Focused()) Toggle();
        message.Result = 1;
    }
}

void TCustomCheckBox::PaintSelf(TCanvas* canvas) {
    canvas->SetFont(Font());
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(ClientRect());
    const TRect box = MarkRect(*this, alignment_);
    canvas->Brush()->SetColor(state_ == cbGrayed || !Enabled() ? clBtnFace : clWindow);
    canvas->Pen()->SetColor(clBtnShadow);
    canvas->Rectangle(box);
    if (state_ != cbUnchecked)
        CheckMark(canvas, box.Left, box.Top, state_ == cbGrayed ? clGrayText : clWindowText);
    ButtonCaption(*this, canvas, alignment_, Focused());
}

UI_IMPLEMENT_CLASS(TCheckBox)
void TCheckBox::DefineClass(TClassBuilder<TCheckBox>& c) {
    c.Prop("Alignment", &Self::Alignment, &Self::SetAlignment);
    c.Prop("AllowGrayed", &Self::AllowGrayed, &Self::SetAllowGrayed);
    c.Prop("Caption", &Self::Caption, &Self::SetCaption);
    c.Prop("Checked", &Self::Checked, &Self::SetChecked);
    c.Prop("State", &Self::State, &Self::SetState);
}

// ---- radio buttons ----

UI_IMPLEMENT_CLASS(TRadioButton)
void TRadioButton::DefineClass(TClassBuilder<TRadioButton>& c) {
    c.Prop("Alignment", &Self::Alignment, &Self::SetAlignment);
    c.Prop("Caption", &Self::Caption, &Self::SetCaption);
    c.Prop("Checked", &Self::Checked, &Self::SetChecked);
    c.Message<&Self::CMDialogChar>(CM_DIALOGCHAR);
}

TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner) {
    SetBounds(0, 0, 113, 17);
    SetColor(clBtnFace);
}

void TRadioButton::SetChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    SetTabStop(checked);
    Invalidate();
    if (!checked) return;
    if (TWinControl* parent = Parent())
        for (TControl* sibling : parent->ControlList())
            if (auto* radio = dynamic_cast<TRadioButton*>(sibling); radio && radio != this)
                radio->SetChecked(false);
    if (!clicksDisabled_ && !Loading()) TButtonControl::Click();
}

void TRadioButton::SetAlignment(TAlignment a) {
    alignment_ = a == taLeftJustify ? taLeftJustify : taRightJustify;
    Invalidate();
}

void TRadioButton::Click() {
    SetChecked(true);
}

void TRadioButton::KeyPress(char& key) {
    TButtonControl::KeyPress(key);
    if (key == ' ') Click();
}

void TRadioButton::CMDialogChar(TMessage& message) {
    if (IsAccel(static_cast<Word>(message.WParam), Caption()) && CanFocus()) {
        SetFocus();
        if (Focused()) Click();
        message.Result = 1;
    }
}

void TRadioButton::PaintSelf(TCanvas* canvas) {
    canvas->SetFont(Font());
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(ClientRect());
    // The round mark as an octagon, with a dot when checked.
    const TRect box = MarkRect(*this, alignment_);
    const int x = box.Left, y = box.Top;
    const TPoint ring[] = {{x + 4, y},      {x + 8, y},      {x + 12, y + 4}, {x + 12, y + 8},
                           {x + 8, y + 12}, {x + 4, y + 12}, {x, y + 8},      {x, y + 4}};
    canvas->Pen()->SetColor(clBtnShadow);
    canvas->MoveTo(ring[7].X, ring[7].Y);
    for (const TPoint& p : ring)
        canvas->LineTo(p.X, p.Y);
    if (checked_) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(Enabled() ? clWindowText : clGrayText);
        canvas->FillRect(Rect(x + 4, y + 4, x + 9, y + 9));
    }
    ButtonCaption(*this, canvas, alignment_, Focused());
}

// ---- the items of combo boxes and list boxes ----

UI_IMPLEMENT_CLASS(TListControlItems)
void TListControlItems::DefineClass(TClassBuilder<TListControlItems>&) {}

void TListControlItems::Check(int index, int limit) const {
    if (index < 0 || index >= limit) ListIndexError(index);
}

std::string TListControlItems::Get(int index) const {
    Check(index, Count());
    return items_[static_cast<size_t>(index)].Text;
}

TObject* TListControlItems::GetObject(int index) const {
    Check(index, Count());
    return items_[static_cast<size_t>(index)].Object;
}

void TListControlItems::PutObject(int index, TObject* object) {
    Check(index, Count());
    items_[static_cast<size_t>(index)].Object = object;
}

void TListControlItems::Put(int index, const std::string& s) {
    Check(index, Count());
    Item item = items_[static_cast<size_t>(index)];
    item.Text = s;
    int to = index;
    if (sorted_) {
        items_.erase(items_.begin() + index);
        to = 0;
        while (to < Count() && CompareStrings(items_[static_cast<size_t>(to)].Text, s) <= 0)
            ++to;
        items_.insert(items_.begin() + to, item);
    } else {
        items_[static_cast<size_t>(index)] = item;
    }
    if (owner_) owner_->ItemChanged(index, to);
}

int TListControlItems::Add(const std::string& s) {
    int index = Count();
    if (sorted_) {
        index = 0;
        while (index < Count() && CompareStrings(items_[static_cast<size_t>(index)].Text, s) <= 0)
            ++index;
    }
    items_.insert(items_.begin() + index, Item{s, nullptr});
    if (owner_) owner_->ItemInserted(index);
    return index;
}

void TListControlItems::Insert(int index, const std::string& s) {
    if (sorted_) throw plat::EStringListError("Operation not allowed on sorted string list");
    Check(index, Count() + 1);
    items_.insert(items_.begin() + index, Item{s, nullptr});
    if (owner_) owner_->ItemInserted(index);
}

void TListControlItems::Delete(int index) {
    Check(index, Count());
    items_.erase(items_.begin() + index);
    if (owner_) owner_->ItemDeleted(index);
}

void TListControlItems::Clear() {
    items_.clear();
    if (owner_) owner_->ItemsCleared();
}

void TListControlItems::Exchange(int index1, int index2) {
    if (sorted_) throw plat::EStringListError("Operation not allowed on sorted string list");
    Check(index1, Count());
    Check(index2, Count());
    std::swap(items_[static_cast<size_t>(index1)], items_[static_cast<size_t>(index2)]);
    if (owner_) {
        owner_->ItemChanged(index1, index1);
        owner_->ItemChanged(index2, index2);
    }
}

void TListControlItems::SetSorted(bool sorted) {
    if (sorted == sorted_) return;
    sorted_ = sorted;
    if (!sorted || items_.empty()) return;
    std::stable_sort(items_.begin(), items_.end(),
                     [this](const Item& a, const Item& b) { return CompareStrings(a.Text, b.Text) < 0; });
    if (owner_) owner_->ItemsCleared();
}

namespace {
// The index a selection moves to when the item at from moves to to.
int FollowMove(int selected, int from, int to) {
    if (selected == from) return to;
    if (from < selected && selected <= to) return selected - 1;
    if (to <= selected && selected < from) return selected + 1;
    return selected;
}
}  // namespace

// ---- combo boxes ----

UI_IMPLEMENT_CLASS(TCustomComboBox)
void TCustomComboBox::DefineClass(TClassBuilder<TCustomComboBox>&) {}

TCustomComboBox::TCustomComboBox(TComponent* owner)
    : TWinControl(owner), items_(new TListControlItems(this)) {
    SetBounds(0, 0, 145, 21);
    SetTabStop(true);
    SetColor(clWindow);
}

TCustomComboBox::~TCustomComboBox() {
    delete items_;
}

void TCustomComboBox::SetStyle(TComboBoxStyle style) {
    style_ = style;
    if (!HasEdit() && itemIndex_ < 0) {
        settingText_ = true;
        SetText(std::string());
        settingText_ = false;
    }
    Invalidate();
}

void TCustomComboBox::SetItemHeight(int height) {
    if (height > 0) itemHeight_ = height;
    Invalidate();
}

void TCustomComboBox::SetItemIndex(int index) {
    if (index < -1 || index >= items_->Count()) index = -1;
    itemIndex_ = index;
    settingText_ = true;
    try {
        SetText(index >= 0 ? items_->Get(index) : std::string());
    } catch (...) {
        settingText_ = false;
        throw;
    }
    settingText_ = false;
    editor_.Select(Text(), 0, static_cast<int>(Text().size()));
    Invalidate();
}

void TCustomComboBox::SetDroppedDown(bool down) {
    if (down == droppedDown_) return;
    droppedDown_ = down;
    if (down) OnDropDown(this);
    Invalidate();
}

void TCustomComboBox::Clear() {
    items_->Clear();
    SetText(std::string());
}

void TCustomComboBox::ChooseItem(int index) {
    if (index < 0 || index >= items_->Count()) ListIndexError(index);
    SetItemIndex(index);
    droppedDown_ = false;
    Click();
    Change();
}

void TCustomComboBox::Change() {
    OnChange(this);
}

int TCustomComboBox::MeasureItem(int index) {
    int height =
        style_ == csOwnerDrawFixed || style_ == csOwnerDrawVariable ? itemHeight_ : TextHeightOf(*Font());
    if (style_ == csOwnerDrawVariable) OnMeasureItem(this, index, height);
    return height;
}

void TCustomComboBox::TextChanged() {
    if (!settingText_) MatchTextToItem();
    Invalidate();
}

void TCustomComboBox::MatchTextToItem() {
    // Text set by code or typed: the item of that text becomes the current one. A list-only box
    // cannot show a text that is no item.
    const int index = FindItem(*items_, Text());
    itemIndex_ = index;
    if (!HasEdit() && index < 0 && !Text().empty()) {
        settingText_ = true;
        SetText(std::string());
        settingText_ = false;
    }
    editor_.Select(Text(), static_cast<int>(Text().size()), 0);
}

void TCustomComboBox::KeyDown(Word& key, TShiftState shift) {
    TWinControl::KeyDown(key, shift);
    if (key == 0) return;
    const int count = items_->Count();
    if ((key == VK_DOWN && shift.Contains(ssAlt)) || key == VK_F4) {
        SetDroppedDown(!droppedDown_);
        return;
    }
    if (key == VK_UP || key == VK_DOWN) {
        if (count == 0) return;
        const int next = key == VK_UP ? std::max(0, itemIndex_ - 1) : std::min(count - 1, itemIndex_ + 1);
        if (next != itemIndex_) ChooseItem(next);
        return;
    }
    if (!HasEdit()) {
        if ((key == VK_HOME || key == VK_END) && count > 0) {
            const int next = key == VK_HOME ? 0 : count - 1;
            if (next != itemIndex_) ChooseItem(next);
        }
        return;
    }
    if (editor_.Navigate(Text(), key, shift)) {
        Invalidate();
    } else if (key == VK_DELETE) {
        std::string t = Text();
        if (editor_.DeleteForward(t)) {
            SetText(t);
            Change();
        }
    }
}

void TCustomComboBox::KeyPress(char& key) {
    TWinControl::KeyPress(key);
    if (key == 0) return;
    if (key == '\r' || key == 27) {
        SetDroppedDown(false);
        return;
    }
    if (HasEdit())
        TypeInEdit(key);
    else
        ChooseByKey(key);
}

void TCustomComboBox::TypeInEdit(char key) {
    std::string t = Text();
    bool changed = false;
    if (key == '\b') {
        changed = editor_.DeleteBack(t);
    } else if (static_cast<unsigned char>(key) >= ' ') {
        const std::string chars = editor_.TakeChar(key);
        changed = !chars.empty() && editor_.Replace(t, ApplyCharCase(chars, charCase_), maxLength_);
    }
    if (!changed) return;
    // The editor's caret is kept across the text change.
    const int newCaret = editor_.SelStart();
    SetText(t);
    editor_.Select(Text(), newCaret, 0);
    Change();
}

void TCustomComboBox::ChooseByKey(char key) {
    if (static_cast<unsigned char>(key) <= ' ') return;
    const int index = NextItemStartingWith(*items_, itemIndex_, key);
    if (index >= 0 && index != itemIndex_) ChooseItem(index);
}

void TCustomComboBox::ItemInserted(int index) {
    if (itemIndex_ >= index) ++itemIndex_;
    Invalidate();
}

void TCustomComboBox::ItemDeleted(int index) {
    if (itemIndex_ == index) {
        itemIndex_ = -1;
        if (!HasEdit()) SetItemIndex(-1);
    } else if (itemIndex_ > index) {
        --itemIndex_;
    }
    Invalidate();
}

void TCustomComboBox::ItemChanged(int from, int to) {
    const bool current = itemIndex_ == from;
    itemIndex_ = FollowMove(itemIndex_, from, to);
    // The current item shows its new text.
    if (current) SetItemIndex(itemIndex_);
    Invalidate();
}

void TCustomComboBox::ItemsCleared() {
    SetItemIndex(-1);
}

void TCustomComboBox::DrawItem(TCanvas* canvas, int index, const TRect& rect, TOwnerDrawState state) {
    const bool ownerDraw = style_ == csOwnerDrawFixed || style_ == csOwnerDrawVariable;
    if (ownerDraw && OnDrawItem) {
        OnDrawItem(this, index, rect, state);
        return;
    }
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(rect);
    if (index >= 0 && index < items_->Count()) {
        canvas->Brush()->SetStyle(bsClear);
        canvas->TextOut(rect.Left + 2, rect.Top, items_->Get(index));
    }
}

void TCustomComboBox::PaintSelf(TCanvas* canvas) {
    PaintWithCanvas(*this, canvas, canvas_, [&] {
        const TRect r = ClientRect();
        canvas->FillRect(r);
        Frame(canvas, r, clBtnShadow);
        const int buttonWidth = style_ == csSimple ? 0 : 17;
        const int editHeight = style_ == csSimple ? TextHeightOf(*Font()) + 6 : r.Height();
        const TRect edit = Rect(2, 2, r.Right - 2 - buttonWidth, editHeight - 2);
        const bool focused = Focused() && !droppedDown_;
        if (HasEdit()) {
            canvas->Font()->SetColor(Enabled() ? Font()->Color() : clGrayText);
            canvas->Brush()->SetStyle(bsClear);
            canvas->TextOut(edit.Left + 1, edit.Top + (edit.Height() - canvas->TextHeight("0")) / 2, Text());
        } else {
            TOwnerDrawState state{odComboBoxEdit};
            if (focused) {
                state.Include(odSelected);
                state.Include(odFocused);
                canvas->Brush()->SetColor(clHighlight);
                canvas->Font()->SetColor(clHighlightText);
            }
            if (!Enabled()) state.Include(odDisabled);
            DrawItem(canvas, itemIndex_, edit, state);
            if (focused) canvas->DrawFocusRect(edit);
        }
        if (buttonWidth > 0) {
            // The drop-down button with its arrow.
            const TRect button = Rect(r.Right - 2 - buttonWidth, 2, r.Right - 2, r.Bottom - 2);
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Brush()->SetColor(clBtnFace);
            canvas->FillRect(button);
            Frame(canvas, button, clBtnShadow);
            const int cx = (button.Left + button.Right) / 2, cy = (button.Top + button.Bottom) / 2;
            canvas->Pen()->SetColor(Enabled() ? clBtnText : clGrayText);
            for (int i = 0; i < 3; ++i) {
                canvas->MoveTo(cx - 3 + i, cy - 1 + i);
                canvas->LineTo(cx + 4 - i, cy - 1 + i);
            }
        }
        // The list: always for csSimple, below the control while dropped down.
        if (style_ != csSimple && !droppedDown_) return;
        int y = style_ == csSimple ? editHeight : r.Bottom;
        const int last = style_ == csSimple ? items_->Count() : std::min(items_->Count(), dropDownCount_);
        for (int i = 0; i < last && (style_ != csSimple || y < r.Bottom); ++i) {
            const int h = MeasureItem(i);
            const TRect itemRect = Rect(1, y, r.Right - 1, y + h);
            TOwnerDrawState state;
            canvas->Brush()->SetColor(Color());
            canvas->Font()->SetColor(Font()->Color());
            if (i == itemIndex_) {
                state.Include(odSelected);
                canvas->Brush()->SetColor(clHighlight);
                canvas->Font()->SetColor(clHighlightText);
            }
            DrawItem(canvas, i, itemRect, state);
            y += h;
        }
    });
}

UI_IMPLEMENT_CLASS(TComboBox)
void TComboBox::DefineClass(TClassBuilder<TComboBox>& c) {
    c.Prop("CharCase", &Self::CharCase, &Self::SetCharCase);
    c.Prop("DropDownCount", &Self::DropDownCount, &Self::SetDropDownCount);
    c.Prop("ItemHeight", &Self::ItemHeight, &Self::SetItemHeight);
    c.Prop("Items", &Self::Items, &Self::SetItems);
    c.Prop("MaxLength", &Self::MaxLength, &Self::SetMaxLength);
    c.Prop("Sorted", &Self::Sorted, &Self::SetSorted);
    c.Prop("Style", &Self::Style, &Self::SetStyle);
    c.Prop("Text", &Self::Text, &Self::SetText);
    c.Prop("OnChange", &Self::OnChange);
    c.Prop("OnDrawItem", &Self::OnDrawItem);
    c.Prop("OnDropDown", &Self::OnDropDown);
    c.Prop("OnMeasureItem", &Self::OnMeasureItem);
}

// ---- list boxes ----

UI_IMPLEMENT_CLASS(TCustomListBox)
void TCustomListBox::DefineClass(TClassBuilder<TCustomListBox>& c) {
    c.Message<&Self::WMLButtonDown>(WM_LBUTTONDOWN);
    c.Message<&Self::WMLButtonUp>(WM_LBUTTONUP);
    c.Message<&Self::WMLButtonDblClk>(WM_LBUTTONDBLCLK);
}

TCustomListBox::TCustomListBox(TComponent* owner) : TWinControl(owner), items_(new TListControlItems(this)) {
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
    SetColor(clWindow);
}

TCustomListBox::~TCustomListBox() {
    delete items_;
}

void TCustomListBox::SetStyle(TListBoxStyle style) {
    style_ = style;
    Invalidate();
}

void TCustomListBox::SetItemHeight(int height) {
    if (height > 0) itemHeight_ = height;
    Invalidate();
}

void TCustomListBox::SetMultiSelect(bool m) {
    multiSelect_ = m;
    std::fill(selected_.begin(), selected_.end(), false);
    Invalidate();
}

void TCustomListBox::SetItemIndex(int index) {
    if (index < -1 || index >= items_->Count()) index = -1;
    itemIndex_ = index;
    anchorIndex_ = index;
    if (index >= 0) MakeVisible(index);
    Invalidate();
}

void TCustomListBox::SetTopIndex(int index) {
    topIndex_ = std::clamp(index, 0, std::max(0, items_->Count() - 1));
    Invalidate();
}

bool TCustomListBox::Selected(int index) const {
    if (index < 0 || index >= items_->Count()) ListIndexError(index);
    return multiSelect_ ? static_cast<bool>(selected_[static_cast<size_t>(index)]) : index == itemIndex_;
}

void TCustomListBox::SetSelected(int index, bool selected) {
    if (index < 0 || index >= items_->Count()) ListIndexError(index);
    if (multiSelect_)
        selected_[static_cast<size_t>(index)] = selected;
    else if (selected)
        SetItemIndex(index);
    else if (index == itemIndex_)
        SetItemIndex(-1);
    Invalidate();
}

int TCustomListBox::SelCount() const {
    if (!multiSelect_) return -1;
    return static_cast<int>(std::count(selected_.begin(), selected_.end(), true));
}

int TCustomListBox::HeightOf(int index) const {
    switch (style_) {
        case lbStandard:
            return TextHeightOf(*Font());
        case lbOwnerDrawFixed:
            return itemHeight_;
        case lbOwnerDrawVariable: {
            int height = itemHeight_;
            const_cast<TCustomListBox*>(this)->OnMeasureItem(const_cast<TCustomListBox*>(this), index,
                                                             height);
            return height;
        }
    }
    return itemHeight_;
}

TRect TCustomListBox::ItemRect(int index) const {
    const int border = borderStyle_ == bsSingle ? 2 : 0;
    int y = border;
    if (index >= topIndex_) {
        for (int i = topIndex_; i < index; ++i)
            y += HeightOf(i);
    } else {
        for (int i = index; i < topIndex_; ++i)
            y -= HeightOf(i);
    }
    return Rect(border, y, Width() - border, y + HeightOf(index));
}

int TCustomListBox::ItemAtPos(TPoint p, bool existing) const {
    const int count = items_->Count();
    const int border = borderStyle_ == bsSingle ? 2 : 0;
    int y = border;
    for (int i = topIndex_; i < count; ++i) {
        const int h = HeightOf(i);
        if (p.Y >= y && p.Y < y + h) return i;
        y += h;
    }
    return existing ? -1 : count;
}

void TCustomListBox::MakeVisible(int index) {
    if (index < topIndex_) {
        topIndex_ = index;
        return;
    }
    const int border = borderStyle_ == bsSingle ? 2 : 0;
    while (topIndex_ < index && ItemRect(index).Bottom > Height() - border)
        ++topIndex_;
}

void TCustomListBox::ChooseItem(int index, TShiftState shift) {
    if (index < 0 || index >= items_->Count()) ListIndexError(index);
    if (multiSelect_) {
        const bool ctrl = shift.Contains(ssCtrl);
        if (!extendedSelect_) {
            selected_[static_cast<size_t>(index)] = !selected_[static_cast<size_t>(index)];
        } else if (shift.Contains(ssShift) && anchorIndex_ >= 0) {
            if (!ctrl) std::fill(selected_.begin(), selected_.end(), false);
            for (int i = std::min(anchorIndex_, index); i <= std::max(anchorIndex_, index); ++i)
                selected_[static_cast<size_t>(i)] = true;
        } else if (ctrl) {
            selected_[static_cast<size_t>(index)] = !selected_[static_cast<size_t>(index)];
        } else {
            std::fill(selected_.begin(), selected_.end(), false);
            selected_[static_cast<size_t>(index)] = true;
        }
        itemIndex_ = index;
        if (!shift.Contains(ssShift)) anchorIndex_ = index;
        MakeVisible(index);
    } else {
        SetItemIndex(index);
    }
    Invalidate();
    Click();
}

void TCustomListBox::KeyDown(Word& key, TShiftState shift) {
    TWinControl::KeyDown(key, shift);
    if (key == 0 || items_->Count() == 0) return;
    const int count = items_->Count();
    int visible = 0;
    for (int i = topIndex_; i < count && ItemRect(i).Bottom <= Height(); ++i)
        ++visible;
    visible = std::max(visible, 1);
    int next = itemIndex_;
    switch (key) {
        case VK_UP:
            next = std::max(0, itemIndex_ - 1);
            break;
        case VK_DOWN:
            next = std::min(count - 1, itemIndex_ + 1);
            break;
        case VK_HOME:
            next = 0;
            break;
        case VK_END:
            next = count - 1;
            break;
        case VK_PRIOR:
            next = std::max(0, itemIndex_ - visible + 1);
            break;
        case VK_NEXT:
            next = std::min(count - 1, std::max(itemIndex_, 0) + visible - 1);
            break;
        default:
            return;
    }
    // Arrow keys in a multiple selection move the selection (Shift extends it).
    const TShiftState keep = shift.Contains(ssShift) ? TShiftState{ssShift} : TShiftState{};
    if (next != itemIndex_ || itemIndex_ < 0) ChooseItem(next, keep);
}

void TCustomListBox::KeyPress(char& key) {
    TWinControl::KeyPress(key);
    if (key == 0) return;
    if (key == ' ' && multiSelect_ && itemIndex_ >= 0) {
        ChooseItem(itemIndex_, TShiftState{ssCtrl});
        return;
    }
    if (static_cast<unsigned char>(key) <= ' ') return;
    const int index = NextItemStartingWith(*items_, itemIndex_, key);
    if (index >= 0) ChooseItem(index);
}

void TCustomListBox::WMLButtonDown(TMessage& message) {
    const TPoint p = PointOf(message.LParam);
    const TShiftState shift = TShiftState::FromBits(static_cast<std::uint32_t>(message.WParam));
    if (CanFocus() && !Focused()) SetFocus();
    MouseDown(mbLeft, shift, p.X, p.Y);
    const int index = ItemAtPos(p);
    if (index >= 0) ChooseItem(index, shift);
}

void TCustomListBox::WMLButtonUp(TMessage& message) {
    const TPoint p = PointOf(message.LParam);
    MouseUp(mbLeft, TShiftState::FromBits(static_cast<std::uint32_t>(message.WParam)), p.X, p.Y);
}

void TCustomListBox::WMLButtonDblClk(TMessage&) {
    DblClick();
}

void TCustomListBox::ItemInserted(int index) {
    if (itemIndex_ >= index) ++itemIndex_;
    if (anchorIndex_ >= index) ++anchorIndex_;
    selected_.insert(selected_.begin() + index, false);
    Invalidate();
}

void TCustomListBox::ItemDeleted(int index) {
    if (itemIndex_ == index)
        itemIndex_ = -1;
    else if (itemIndex_ > index)
        --itemIndex_;
    if (anchorIndex_ >= index) --anchorIndex_;
    selected_.erase(selected_.begin() + index);
    topIndex_ = std::clamp(topIndex_, 0, std::max(0, items_->Count() - 1));
    Invalidate();
}

void TCustomListBox::ItemChanged(int from, int to) {
    itemIndex_ = FollowMove(itemIndex_, from, to);
    anchorIndex_ = FollowMove(anchorIndex_, from, to);
    const bool selected = selected_[static_cast<size_t>(from)];
    selected_.erase(selected_.begin() + from);
    selected_.insert(selected_.begin() + to, selected);
    Invalidate();
}

void TCustomListBox::ItemsCleared() {
    itemIndex_ = anchorIndex_ = -1;
    topIndex_ = 0;
    selected_.assign(static_cast<size_t>(items_->Count()), false);
    Invalidate();
}

void TCustomListBox::DrawItem(TCanvas* canvas, int index, const TRect& rect, TOwnerDrawState state) {
    if (style_ != lbStandard && OnDrawItem) {
        OnDrawItem(this, index, rect, state);
        return;
    }
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(rect);
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextOut(rect.Left + 2, rect.Top, items_->Get(index));
}

void TCustomListBox::PaintSelf(TCanvas* canvas) {
    PaintWithCanvas(*this, canvas, canvas_, [&] {
        const TRect r = ClientRect();
        canvas->FillRect(r);
        if (borderStyle_ == bsSingle) Frame(canvas, r, clBtnShadow);
        const int count = items_->Count();
        for (int i = topIndex_; i < count; ++i) {
            const TRect itemRect = ItemRect(i);
            if (itemRect.Top >= r.Bottom) break;
            TOwnerDrawState state;
            canvas->Brush()->SetColor(Color());
            canvas->Font()->SetColor(Enabled() ? Font()->Color() : clGrayText);
            if (Selected(i)) {
                state.Include(odSelected);
                canvas->Brush()->SetColor(clHighlight);
                canvas->Font()->SetColor(clHighlightText);
            }
            const bool focusedItem = Focused() && i == itemIndex_;
            if (focusedItem) state.Include(odFocused);
            if (!Enabled()) state.Include(odDisabled);
            DrawItem(canvas, i, itemRect, state);
            if (focusedItem) canvas->DrawFocusRect(itemRect);
        }
    });
}

UI_IMPLEMENT_CLASS(TListBox)
void TListBox::DefineClass(TClassBuilder<TListBox>& c) {
    c.Prop("BorderStyle", &Self::BorderStyle, &Self::SetBorderStyle);
    c.Prop("ExtendedSelect", &Self::ExtendedSelect, &Self::SetExtendedSelect);
    c.Prop("IntegralHeight", &Self::IntegralHeight, &Self::SetIntegralHeight);
    c.Prop("ItemHeight", &Self::ItemHeight, &Self::SetItemHeight);
    c.Prop("Items", &Self::Items, &Self::SetItems);
    c.Prop("MultiSelect", &Self::MultiSelect, &Self::SetMultiSelect);
    c.Prop("Sorted", &Self::Sorted, &Self::SetSorted);
    c.Prop("Style", &Self::Style, &Self::SetStyle);
    c.Prop("OnDrawItem", &Self::OnDrawItem);
    c.Prop("OnMeasureItem", &Self::OnMeasureItem);
}

// ---- driver verbs ----

void ChooseItem(const TCustomForm& form, std::string_view control, std::string_view item) {
    TComponent* component = FindFormComponent(form, control);
    auto* combo = dynamic_cast<TCustomComboBox*>(component);
    auto* list = dynamic_cast<TCustomListBox*>(component);
    if (!combo && !list)
        throw plat::EComponentError(std::string(control) + " is not a combo box or list box");
    auto* win = static_cast<TWinControl*>(combo ? static_cast<TWinControl*>(combo) : list);
    if (!Usable(win))
        throw plat::EInvalidOperation("Cannot choose in " + win->Name() + ": it is hidden or disabled");
    const int index = FindItem(combo ? *combo->Items() : *list->Items(), item);
    if (index < 0) throw plat::EListError("The list " + win->Name() + " has no item " + std::string(item));
    if (win->CanFocus() && !win->Focused()) win->SetFocus();
    if (combo)
        combo->ChooseItem(index);
    else
        list->ChooseItem(index);
}

void CheckControl(const TCustomForm& form, std::string_view control, bool checked) {
    auto* target = dynamic_cast<TControl*>(FindFormComponent(form, control));
    if (!target || !HasProperty(target, "Checked", tkEnumeration))
        throw plat::EComponentError(std::string(control) + " is not a check box or radio button");
    if (!Usable(target))
        throw plat::EInvalidOperation("Cannot click " + target->Name() + ": it is hidden or disabled");
    // A click moves a check box through its states; three clicks visit them all.
    for (int clicks = 0; clicks < 3 && (GetOrdProp(target, "Checked") != 0) != checked; ++clicks)
        target->Click();
    if ((GetOrdProp(target, "Checked") != 0) != checked)
        throw plat::EInvalidOperation("Clicking " + target->Name() + " does not make it " +
                                      (checked ? "checked" : "unchecked"));
}

}  // namespace ui
