// Edits and memos, and the text editor they share.
#include "ui/StdCtrls.h"

#include <algorithm>

#include "platform/CodePage.h"
#include "platform/ProgramText.h"
#include "platform/SysUtils.h"
#include "ui/Forms.h"
#include "ui/StdCtrlsDraw.h"

namespace ui {

using stdctrls::Frame;
using stdctrls::PlainText;

namespace {
// Whether b begins a two-byte character in the program's code page; such a byte and the one after
// it form one character everywhere below.
bool IsLead(unsigned char b) {
    return plat::IsDBCSLeadByteEx(plat::ProgramCodePage(), b);
}

int Size(std::string_view s) {
    return static_cast<int>(s.size());
}
}  // namespace

// ---- editing ----

int NextCharPos(std::string_view text, int pos) {
    // Steps over one character: two bytes for a lead byte or for a CR LF pair, one byte otherwise.
    // A lead byte or CR in the last byte counts as one byte. A pos at or past the end gives the
    // size. Example: in "a\r\nb", pos 1 gives 3.
    const int size = Size(text);
    if (pos >= size) return size;
    const auto b = static_cast<unsigned char>(text[static_cast<size_t>(pos)]);
    if (pos + 1 < size && (IsLead(b) || (b == '\r' && text[static_cast<size_t>(pos) + 1] == '\n')))
        return pos + 2;
    return pos + 1;
}

// Walks forward from 0 to find the last boundary before pos, because a trail byte cannot be told
// from a lead byte when reading backwards. The next > at test ends the walk at the end of the
// text, where NextCharPos stops advancing. Example: in "a\r\nb", pos 3 gives 1, and pos 0 or less
// gives 0.
int PrevCharPos(std::string_view text, int pos) {
    int at = 0;
    for (int next = NextCharPos(text, 0); next < pos && next > at; next = NextCharPos(text, next))
        at = next;
    return pos <= 0 ? 0 : at;
}

namespace {
// The character boundary at or before pos.
int Snap(std::string_view text, int pos) {
    // A pos inside a two-byte character or a CR LF pair falls back to its first byte. Example: in
    // "a\r\nb", pos 2 gives 1.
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
    // Both ends are snapped. A negative length collapses to an empty selection at start, because
    // end is never taken below start.
    start = Snap(text, start);
    int end = Snap(text, std::max(start, start + length));
    // When the requested end lands inside a pair, the selection grows to take the whole pair.
    // Example: "a\r\nb", start 0, length 2: Snap gives 1, which is short of 2, so end becomes 3
    // and length becomes 3.
    if (end < start + length && end < Size(text)) end = NextCharPos(text, end);
    start_ = start;
    length_ = end - start;
    // anchor_ marks the fixed end, the end that a later Shift move extends from.
    anchor_ = start;
}

void TTextEditor::MoveTo(std::string_view text, int pos, bool extend) {
    pos = Snap(text, pos);
    // Without extend, the selection collapses to an empty one at pos, and that point becomes the
    // anchor.
    if (!extend) {
        start_ = anchor_ = pos;
        length_ = 0;
        return;
    }
    // The fixed end is start_ when anchor_ equals start_, and the far end otherwise. The new
    // selection runs from it to pos on whichever side pos lies, and anchor_ keeps that same point.
    // Example: start 2, length 3, anchored at 2, then MoveTo(1, extend) gives start 1, length 1,
    // anchor 2.
    const int anchor = anchor_ == start_ ? start_ : start_ + length_;
    start_ = std::min(anchor, pos);
    length_ = std::abs(pos - anchor);
    anchor_ = anchor == start_ ? start_ : start_ + length_;
    if (pos < anchor) anchor_ = start_ + length_;
}

bool TTextEditor::Navigate(std::string_view text, Word key, TShiftState shift) {
    // Left and Right without Shift, while text is selected, collapse the selection to its start or
    // its end instead of stepping a character. Home and End go to the ends of the whole text. Any
    // other key returns false so the caller can handle it.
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
    // A two-byte character comes as two key presses. The lead byte is held in lead_ and nothing is
    // returned; the next key completes the pair and both bytes come back together. Callers skip
    // empty results.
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
    // A maxLength of zero or less means no limit. Only insertions are refused, so deleting is
    // still allowed in a text already longer than the limit. Example: 10 bytes, limit 10, 2
    // selected, insert 3 gives 11, so the call returns false and the text is unchanged.
    const int newSize = Size(text) - length_ + Size(insert);
    if (maxLength > 0 && newSize > maxLength && !insert.empty()) return false;
    text.replace(static_cast<size_t>(start_), static_cast<size_t>(length_), insert);
    // After a replace the caret sits just after the inserted bytes, with nothing selected.
    start_ = anchor_ = start_ + Size(insert);
    length_ = 0;
    return true;
}

bool TTextEditor::DeleteBack(std::string& text) {
    // With nothing selected, the character before the caret is selected first: two bytes for a
    // pair or CR LF. That selection is then removed. At position 0 nothing happens and the call
    // returns false.
    if (length_ == 0) {
        if (start_ == 0) return false;
        const int prev = PrevCharPos(text, start_);
        length_ = start_ - prev;
        start_ = prev;
    }
    return Replace(text, {});
}

bool TTextEditor::DeleteForward(std::string& text) {
    // Mirrors DeleteBack: with nothing selected, the character after the caret is taken. At the
    // end of the text the call returns false.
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
    // Only the ASCII letters A–Z and a–z change. Both bytes of a two-byte character are skipped,
    // so a trail byte that falls in the letter range is left alone. ecNormal returns an unchanged
    // copy.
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

// A new edit gets a default size and takes part in tab order. It shows the window colour and an
// I-beam cursor.
TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 121, 21);
    SetTabStop(true);
    SetColor(clWindow);
    SetCursor(crIBeam);
}

void TCustomEdit::SetCharCase(TEditCharCase c) {
    charCase_ = c;
    // Turning case on converts the text already there. Going back to ecNormal leaves the text as
    // it is.
    if (c != ecNormal) SetText(ApplyCharCase(Text(), c));
}

void TCustomEdit::SetPasswordChar(char c) {
    passwordChar_ = c;
    Invalidate();
}

void TCustomEdit::SetAutoSize(bool a) {
    autoSize_ = a;
    // The height becomes eight pixels more than the font's text height. This is skipped while
    // loading, and turning AutoSize off keeps the current height.
    if (a && !Loading()) SetHeight(TextHeightOf(*Font()) + 8);
}

void TCustomEdit::SetHideSelection(bool h) {
    hideSelection_ = h;
    Invalidate();
}

void TCustomEdit::SetBorderStyle(TBorderStyle s) {
    // Every style other than bsNone is stored as bsSingle.
    borderStyle_ = s == bsNone ? bsNone : bsSingle;
    Invalidate();
}

void TCustomEdit::SetSelStart(int start) {
    // Puts an empty selection at start, snapped to a character boundary.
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
    // The selection is replaced without a MaxLength check, and the result goes through StoreTyped.
    // The caret therefore stays after the inserted text, and the edit counts as modified.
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
    // storing_ tells TextChanged that this change was typed, so the editor's selection and the
    // modified flag survive it. The flag is cleared on an exception too, so later text set by code
    // is still reset. modified_ is set only after the store succeeds.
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
    // OnChange does not fire while the control is loading.
    if (!Loading()) Change();
}

void TCustomEdit::Change() {
    OnChange(this);
}

void TCustomEdit::DoEnter() {
    // With AutoSelect, focus selects the whole text.
    if (autoSelect_) SelectAll();
    TWinControl::DoEnter();
}

void TCustomEdit::KeyDown(Word& key, TShiftState shift) {
    // The base class runs first, so an OnKeyDown handler can set key to 0 to cancel the edit's own
    // handling.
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
    // Other control characters below space are ignored. Backspace is handled above.
    if (static_cast<unsigned char>(key) < ' ') return;
    const std::string chars = editor_.TakeChar(key);
    if (!chars.empty()) TypeChar(chars);
}

void TCustomEdit::TypeChar(std::string_view chars) {
    // Typed text gets the CharCase applied and must fit within MaxLength. A refused insert leaves
    // the text as it was.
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
    // Each character, including a two-byte character or a CR LF pair, shows as one password
    // character. Example: a two-byte character followed by "a" (3 bytes) shows as two masks.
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
    // The text is centred vertically, but never placed above y = 1.
    const int y = std::max(1, (r.Height() - canvas->TextHeight("0")) / 2);
    const TColor textColor = Enabled() ? Font()->Color() : clGrayText;
    const int start = shownPos(editor_.SelStart());
    const int end = shownPos(editor_.SelStart() + editor_.SelLength());
    const std::string_view view = shown;
    // The selection shows only while focused, unless HideSelection is off. The text is drawn in
    // three runs, before, selected and after, each starting at the measured width of the text
    // ahead of it.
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
    // A caret is drawn only when focused with nothing selected. It is a vertical line at the width
    // of the shown text before it.
    if (Focused() && editor_.SelLength() == 0) {
        const int cx = x + canvas->TextWidth(view.substr(0, static_cast<size_t>(shownPos(editor_.Caret()))));
        canvas->Pen()->SetColor(clWindowText);
        canvas->MoveTo(cx, y);
        canvas->LineTo(cx, y + canvas->TextHeight("0"));
    }
}

UI_IMPLEMENT_CLASS(TEdit)
void TEdit::DefineClass(TClassBuilder<TEdit>& c) {
    // Registers the published properties, each with its getter and, where one exists, its setter.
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
    // Only a CR immediately followed by LF breaks a line; a lone CR or LF stays inside its line.
    // Example: "ab\r\ncd\r\n" gives {0, 4, 8}.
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

    // An empty text counts as zero lines, because its only start equals the size. Example:
    // "ab\r\n" gives starts {0, 4}; 4 equals the size, so the count is 1.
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
        // A line ends two bytes before the next line starts, which leaves out its CR LF. The last
        // line runs to the end of the text.
        const int end = index + 1 < static_cast<int>(starts.size())
                            ? starts[static_cast<size_t>(index) + 1] - 2
                            : static_cast<int>(text.size());
        return text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
    }
    void Put(int index, const std::string& s) override {
        if (index < 0 || index >= Count()) IndexError(index);
        std::string text = memo_->Text();
        const int start = memo_->LineIndex(index);
        // Only the line's own text is replaced, so its CR LF stays.
        text.replace(static_cast<size_t>(start), Get(index).size(), s);
        memo_->SetText(text);
    }
    void Insert(int index, const std::string& s) override {
        // index may equal Count, which appends a line.
        if (index < 0 || index > Count()) IndexError(index);
        std::string text = memo_->Text();
        const int start = memo_->LineIndex(index);
        // LineIndex gives -1 past the last line start, and the new line then goes after a CR LF.
        // Example: "ab" plus Insert(1, "cd") gives "ab\r\ncd". With "ab\r\n", the same call
        // inserts at 4 and gives "ab\r\ncd\r\n".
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
    // The memo that owns this object; each call reads and writes that memo's text.
    TCustomMemo* memo_;
};

UI_IMPLEMENT_CLASS(TMemoStrings)
void TMemoStrings::DefineClass(TClassBuilder<TMemoStrings>&) {}

UI_IMPLEMENT_CLASS(TCustomMemo)
void TCustomMemo::DefineClass(TClassBuilder<TCustomMemo>&) {}

// The memo owns lines_ and deletes it in its destructor.
TCustomMemo::TCustomMemo(TComponent* owner) : TCustomEdit(owner), lines_(new TMemoStrings(this)) {
    SetBounds(0, 0, 185, 89);
    // AutoSize is off so the memo's height is not tied to its font.
    SetAutoSize(false);
}

TCustomMemo::~TCustomMemo() {
    delete lines_;
}

int TCustomMemo::LineIndex(int line) const {
    // Gives -1 for a line out of range. Unlike Count, this counts the empty line after a final CR
    // LF, which is where Insert appends.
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
    // The line is clamped into range. The column is clamped to the range from 0 to the line's
    // length, so the caret never lands in a CR LF.
    const int line = std::clamp(p.Y, 0, static_cast<int>(starts.size()) - 1);
    const int start = starts[static_cast<size_t>(line)];
    const int end = line + 1 < static_cast<int>(starts.size()) ? starts[static_cast<size_t>(line) + 1] - 2
                                                               : static_cast<int>(Text().size());
    editor_.MoveTo(Text(), std::min(start + std::max(p.X, 0), end), false);
    Invalidate();
}

unsigned TCustomMemo::DlgCode() const {
    // Arrows and characters always reach the memo. WantReturns asks for all keys, so Enter is not
    // taken by the form. WantTabs asks for Tab.
    unsigned code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    if (wantReturns_) code |= DLGC_WANTALLKEYS;
    if (wantTabs_) code |= DLGC_WANTTAB;
    return code;
}

void TCustomMemo::KeyDown(Word& key, TShiftState shift) {
    // Up, Down, Home and End work on lines. Calling the window control's handler directly skips
    // the edit's handler, where Home and End span the whole text. The byte column is kept across
    // lines and clamped to the target line, and MoveTo snaps it out of a pair.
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
    // Left, Right and Delete act as in a single-line edit.
    TCustomEdit::KeyDown(key, shift);
}

void TCustomMemo::KeyPress(char& key) {
    // Enter inserts a whole CR LF only with WantReturns, and Tab inserts only with WantTabs.
    // TypeChar applies ReadOnly and MaxLength to them.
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
    // Lines are drawn from the first one down, one text height apart, stopping at the bottom of
    // the client area. No selection highlight is drawn here.
    for (int i = 0; i < count && 2 + i * h < r.Bottom; ++i) {
        const std::string line = lines_->Get(i);
        int x = 2;
        if (alignment_ == taRightJustify) x = r.Right - 2 - canvas->TextWidth(line);
        // Right alignment keeps two pixels from the right edge. Centring uses the whole client
        // width.
        if (alignment_ == taCenter) x = (r.Width() - canvas->TextWidth(line)) / 2;
        PlainText(canvas, x, 2 + i * h, line, color);
    }
    if (Focused()) {
        // A caret on the empty line after a final CR LF has no text of its own, so it sits at x =
        // 2. The column is limited to the line's length before it is measured.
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
    // Registers the memo's published properties.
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

}  // namespace ui
