/*
 * Parses an edit mask into one position per displayed character and uses those positions to run a
 * masked edit. TEditMask reads the mask string once: the part before the first unescaped ";"
 * becomes positions, each literal or input, with a required flag and a case mode, and the fields
 * after it set whether literals are saved and which character marks a blank. Its methods convert
 * between the edit text, which has one character per position, and the text value, with or without
 * literals. TCustomMaskEdit keeps that edit text and rewrites it one position at a time on typing
 * and deletion, and falls back to TCustomEdit when IsMasked is false.
 */
#include "ui/Mask.h"

#include <algorithm>

#include "platform/SysUtils.h"

namespace ui {

// ---- the mask ----

namespace {
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
// Letters: the single-byte letters and the bytes of other scripts.
bool IsLetter(char c) {
    const auto b = static_cast<unsigned char>(c);
    // Bytes of 0x80 and above count as letters, so each byte of a multi-byte character passes.
    return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || b >= 0x80;
}
}  // namespace

TEditMask::TEditMask(std::string_view mask) : source_(mask) {
    // The fields after the mask: the first unescaped ";" ends the mask.
    size_t end = mask.size();
    for (size_t i = 0; i < mask.size(); ++i) {
        // The escaped character is skipped, so an escaped ";" does not end the mask.
        if (mask[i] == '\\') {
            ++i;
            continue;
        }
        if (mask[i] == ';') {
            end = i;
            break;
        }
    }
    if (end < mask.size()) {
        const std::string_view fields = mask.substr(end + 1);
        const size_t second = fields.find(';');
        // For example, "!99;0;*" gives the fields "0;*": literals are not saved and the blank is
        // '*'. A field that is missing keeps the default value.
        if (!fields.empty() && fields[0] == '0') saveLiterals_ = false;
        if (second != std::string_view::npos && second + 1 < fields.size()) blank_ = fields[second + 1];
    }
    int caseMode = 0;
    for (size_t i = 0; i < end; ++i) {
        const char c = mask[i];
        Position p;
        switch (c) {
            case '\\':
                // A trailing backslash with nothing after it is dropped.
                if (++i >= end) continue;
                p.Literal = true;
                p.Char = mask[i];
                break;
            case '!':
                // '!', '>' and '<' set modes and add no position; "<>" turns case conversion off.
                reverse_ = true;
                continue;
            case '>':
                caseMode = 1;
                continue;
            case '<':
                if (i + 1 < end && mask[i + 1] == '>') {
                    ++i;
                    caseMode = 0;
                } else {
                    caseMode = -1;
                }
                continue;
            case '0':
            case 'L':
            case 'A':
            case 'C':
                // The upper-case codes and '0' make required positions, and the lower-case codes,
                // '9' and '#' make optional ones.
                p.Char = c;
                p.Required = true;
                break;
            case '9':
            case '#':
            case 'l':
            case 'a':
            case 'c':
                p.Char = c;
                break;
            case '_':
                p.Literal = true;
                p.Char = ' ';
                break;
            case '/':
                p.Literal = true;
                // The separators are read once, when the mask is built.
                p.Char = plat::FormatSettings().DateSeparator;
                break;
            case ':':
                p.Literal = true;
                p.Char = plat::FormatSettings().TimeSeparator;
                break;
            default:
                p.Literal = true;
                p.Char = c;
                break;
        }
        // The case mode applies to this position and every later one until it changes.
        p.Case = caseMode;
        positions_.push_back(p);
    }
}

bool TEditMask::Accepts(int pos, char c) const {
    const Position& p = positions_[static_cast<size_t>(pos)];
    if (p.Literal) return false;
    // An optional position may be left blank.
    if (c == ' ' && !p.Required) return true;
    switch (p.Char) {
        case '0':
        case '9':
            return IsDigit(c);
        case '#':
            return IsDigit(c) || c == '+' || c == '-';
        case 'L':
        case 'l':
            return IsLetter(c);
        case 'A':
        case 'a':
            return IsLetter(c) || IsDigit(c);
        default:
            // 'C' and 'c' accept any byte that is not below a space.
            return static_cast<unsigned char>(c) >= ' ';
    }
}

char TEditMask::Convert(int pos, char c) const {
    const int mode = positions_[static_cast<size_t>(pos)].Case;
    // Only ASCII letters are converted.
    if (mode > 0 && c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    if (mode < 0 && c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    return c;
}

int TEditMask::NextInput(int pos) const {
    // The result is pos itself when it is an input, otherwise the next input, or Length when none
    // follows.
    while (pos < Length() && IsLiteral(pos))
        ++pos;
    return std::min(pos, Length());
}

int TEditMask::PrevInput(int pos) const {
    // The search starts strictly before pos and returns -1 when no input lies before it.
    for (--pos; pos >= 0; --pos)
        if (!IsLiteral(pos)) return pos;
    return -1;
}

std::string TEditMask::Strip(std::string_view editText) const {
    std::string chars;
    for (int i = 0; i < Length() && i < static_cast<int>(editText.size()); ++i)
        if (!IsLiteral(i)) chars += editText[static_cast<size_t>(i)];
    // Trailing blanks are trimmed, or leading ones with '!', and the remaining blanks become
    // spaces. For example, with mask "99/99" and blank '_', "1_/__" keeps "1___" and returns "1".
    if (reverse_) {
        const size_t first = chars.find_first_not_of(blank_);
        chars.erase(0, first == std::string::npos ? chars.size() : first);
    } else {
        const size_t last = chars.find_last_not_of(blank_);
        chars.erase(last == std::string::npos ? 0 : last + 1);
    }
    std::replace(chars.begin(), chars.end(), blank_, ' ');
    return chars;
}

std::string TEditMask::Format(std::string_view chars, bool active) const {
    // Active formatting fills empty inputs with the blank character, and inactive formatting with
    // spaces.
    const char blank = active ? blank_ : ' ';
    std::string result(static_cast<size_t>(Length()), blank);
    int inputs = 0;
    for (int i = 0; i < Length(); ++i)
        if (!IsLiteral(i)) ++inputs;
    // Characters fill the input positions from the left (from the right with !).
    const int count = std::min(inputs, static_cast<int>(chars.size()));
    // For example, with 4 inputs and 2 characters, the characters fill inputs 0 and 1, or inputs 2
    // and 3 with '!'.
    int next = reverse_ ? inputs - count : 0;
    int input = 0;
    for (int i = 0; i < Length(); ++i) {
        if (IsLiteral(i)) {
            result[static_cast<size_t>(i)] = CharAt(i);
            continue;
        }
        if (input >= next && input - next < count)
            result[static_cast<size_t>(i)] = chars[static_cast<size_t>(input - next)];
        ++input;
    }
    return result;
}

std::string TEditMask::PadLiterals(std::string_view text) const {
    std::string result;
    size_t v = 0;
    // Literals come from the mask and are consumed from the text only when the text matches them.
    // An input takes the next text character unless that character is the literal that closes the
    // input's section; the input then stays blank. For example, with mask "99/99", blank '_' and
    // text "1/5", the result is "1_/5_".
    for (int i = 0; i < Length(); ++i) {
        if (IsLiteral(i)) {
            result += CharAt(i);
            if (v < text.size() && text[v] == CharAt(i)) ++v;
            continue;
        }
        // The literal that ends this section: reaching it in the text pads the section.
        int literal = i;
        while (literal < Length() && !IsLiteral(literal))
            ++literal;
        const bool sectionEnds = v < text.size() && literal < Length() && text[v] == CharAt(literal);
        if (v < text.size() && !sectionEnds)
            result += text[v++];
        else
            result += blank_;
    }
    return result;
}

std::string TEditMask::TextOf(std::string_view editText) const {
    const std::string chars = Strip(editText);
    // With saved literals the value keeps the literals and shows blanks as spaces; without them it
    // is only the stripped characters.
    return saveLiterals_ ? Format(chars, false) : chars;
}

std::string TEditMask::EditTextOf(std::string_view text) const {
    return saveLiterals_ ? PadLiterals(text) : Format(text, true);
}

bool TEditMask::Complete(std::string_view editText, int& pos) const {
    for (int i = 0; i < Length(); ++i) {
        if (IsLiteral(i) || !Required(i)) continue;
        // Positions beyond a short edit text count as blank; the first required blank position is
        // returned in pos for the caret.
        const char c = i < static_cast<int>(editText.size()) ? editText[static_cast<size_t>(i)] : blank_;
        if (c == blank_ || c == ' ') {
            pos = i;
            return false;
        }
    }
    return true;
}

// ---- the masked edit ----

UI_IMPLEMENT_CLASS(TCustomMaskEdit)
void TCustomMaskEdit::DefineClass(TClassBuilder<TCustomMaskEdit>&) {}

TCustomMaskEdit::TCustomMaskEdit(TComponent* owner) : TCustomEdit(owner) {}

void TCustomMaskEdit::SetEditMask(const std::string& mask) {
    if (mask == mask_.Source()) return;
    // The typed characters carry over to the new mask: they are stripped under the old mask and
    // laid out under the new one.
    const std::string chars = IsMasked() ? mask_.Strip(EditText()) : EditText();
    mask_ = TEditMask(mask);
    SetEditText(IsMasked() ? mask_.Format(chars, true) : chars);
}

void TCustomMaskEdit::SetEditText(const std::string& text) {
    if (!IsMasked()) {
        TCustomEdit::SetText(text);
        return;
    }
    // Exactly one character per position.
    std::string fitted = text.substr(0, static_cast<size_t>(mask_.Length()));
    fitted.resize(static_cast<size_t>(mask_.Length()), mask_.Blank());
    TCustomEdit::SetText(fitted);
}

std::string TCustomMaskEdit::Text() const {
    return IsMasked() ? mask_.TextOf(EditText()) : EditText();
}

void TCustomMaskEdit::SetText(const std::string& text) {
    if (!IsMasked()) {
        TCustomEdit::SetText(text);
        return;
    }
    SetEditText(mask_.EditTextOf(text));
}

void TCustomMaskEdit::ValidateEdit() {
    int pos = 0;
    // Unmasked or unmodified edits are not checked. Otherwise the caret goes to the first missing
    // required position before the error is thrown.
    if (!IsMasked() || !Modified() || mask_.Complete(EditText(), pos)) return;
    editor_.Select(EditText(), pos, 0);
    Invalidate();
    throw EDBEditError("Invalid input value.  Use escape key to abandon changes");
}

bool TCustomMaskEdit::ClearSelection(std::string& editText) {
    const int start = editor_.SelStart();
    const int end = start + editor_.SelLength();
    // Only input positions in the selection are blanked and literals stay. The selection collapses
    // to its start, and the result says whether anything was selected.
    for (int i = start; i < end; ++i)
        if (!mask_.IsLiteral(i)) editText[static_cast<size_t>(i)] = mask_.Blank();
    editor_.Select(editText, start, 0);
    return end > start;
}

void TCustomMaskEdit::TypeChar(std::string_view chars) {
    if (!IsMasked()) {
        TCustomEdit::TypeChar(chars);
        return;
    }
    // Positions hold single bytes; a double-byte character does not fit one.
    if (ReadOnly() || chars.size() != 1) return;
    const char c = chars[0];
    std::string text = EditText();
    const bool cleared = ClearSelection(text);
    const int caret = editor_.SelStart();
    const int input = mask_.NextInput(caret);
    // Typing a literal's own character jumps past that literal; right after it (the caret has just
    // skipped it) the character is taken as typed already.
    if (caret > 0 && mask_.IsLiteral(caret - 1) && mask_.CharAt(caret - 1) == c && !cleared) return;
    if (input < mask_.Length() && !mask_.Accepts(input, c)) {
        // A character the next input refuses may match a literal further on; the caret then moves
        // past the first such literal. For example, with mask "99/99" and the caret at 1, typing
        // '/' moves the caret to 3.
        for (int i = caret; i < mask_.Length(); ++i) {
            if (!mask_.IsLiteral(i) || mask_.CharAt(i) != c) continue;
            editor_.Select(text, i + 1, 0);
            if (cleared) StoreTyped(text);
            Invalidate();
            return;
        }
    }
    // A refused character, or typing past the last input, changes nothing, but a cleared selection
    // is still stored.
    if (input >= mask_.Length() || !mask_.Accepts(input, c)) {
        if (cleared) StoreTyped(text);
        return;
    }
    // The character is case-converted and stored, and the caret moves to the next input after it.
    text[static_cast<size_t>(input)] = mask_.Convert(input, c);
    editor_.Select(text, mask_.NextInput(input + 1), 0);
    StoreTyped(text);
}

void TCustomMaskEdit::DeleteBack() {
    if (!IsMasked()) {
        TCustomEdit::DeleteBack();
        return;
    }
    if (ReadOnly()) return;
    std::string text = EditText();
    if (!ClearSelection(text)) {
        // With no selection, backspace blanks the nearest input before the caret and moves the
        // caret there; before the first input it does nothing.
        const int pos = mask_.PrevInput(editor_.SelStart());
        if (pos < 0) return;
        text[static_cast<size_t>(pos)] = mask_.Blank();
        editor_.Select(text, pos, 0);
    }
    StoreTyped(text);
}

void TCustomMaskEdit::DeleteForward() {
    if (!IsMasked()) {
        TCustomEdit::DeleteForward();
        return;
    }
    if (ReadOnly()) return;
    std::string text = EditText();
    if (!ClearSelection(text)) {
        // With no selection, delete blanks the input at or after the caret, and the caret stays
        // where it is.
        const int pos = mask_.NextInput(editor_.SelStart());
        if (pos >= mask_.Length()) return;
        text[static_cast<size_t>(pos)] = mask_.Blank();
    }
    StoreTyped(text);
}

UI_IMPLEMENT_CLASS(TMaskEdit)
void TMaskEdit::DefineClass(TClassBuilder<TMaskEdit>& c) {
    c.Prop("AutoSelect", &Self::AutoSelect, &Self::SetAutoSelect);
    c.Prop("AutoSize", &Self::AutoSize, &Self::SetAutoSize);
    c.Prop("BorderStyle", &Self::BorderStyle, &Self::SetBorderStyle);
    c.Prop("CharCase", &Self::CharCase, &Self::SetCharCase);
    c.Prop("EditMask", &Self::EditMask, &Self::SetEditMask);
    c.Prop("MaxLength", &Self::MaxLength, &Self::SetMaxLength);
    c.Prop("PasswordChar", &Self::PasswordChar, &Self::SetPasswordChar);
    c.Prop("ReadOnly", &Self::ReadOnly, &Self::SetReadOnly);
    c.Prop("Text", &Self::Text, &Self::SetText);
    c.Prop("OnChange", &Self::OnChange);
}

}  // namespace ui
