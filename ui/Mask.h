// The masked edit: an edit whose text follows an edit mask.
//
// An edit mask has up to three fields separated by ";": the mask itself, whether literals are saved
// in Text ("1", the default, or "0"), and the character that shows an empty position (default "_").
// "9999/99/99;1; " is a date of optional digits whose separators are part of Text, shown with blanks.
//
// Mask characters: 0 (digit), L (letter), A (letter or digit), C (any character) are required;
// 9, l, a, c and # (digit or sign) are optional. ! fills optional positions from the right (leading
// blanks), > upper-cases and < lower-cases what follows (<> stops that), \ makes the next character
// a literal, _ is a blank literal, / and : are the date and time separators of the process. Every
// other character is a literal.
//
// EditText is what the edit shows: one character per position, literals in place, empty positions
// as the blank character. Text drops the literals unless they are saved, turns blank characters
// into spaces and drops the empty positions at the end (at the start for !); with saved literals it
// is laid out on the mask again, so a cleared "9999/99/99;1; " reads "    /  /  ".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/StdCtrls.h"

namespace ui {

// A parsed edit mask.
class TEditMask {
  public:
    explicit TEditMask(std::string_view mask = {});

    const std::string& Source() const { return source_; }
    bool Empty() const { return positions_.empty(); }
    // The number of positions (the length of the edit text).
    int Length() const { return static_cast<int>(positions_.size()); }
    bool SaveLiterals() const { return saveLiterals_; }
    char Blank() const { return blank_; }
    bool Reverse() const { return reverse_; }

    bool IsLiteral(int pos) const { return positions_[static_cast<size_t>(pos)].Literal; }
    // The literal at pos, or the mask character.
    char CharAt(int pos) const { return positions_[static_cast<size_t>(pos)].Char; }
    bool Required(int pos) const { return positions_[static_cast<size_t>(pos)].Required; }
    // Whether c may stand at the (non-literal) position; Convert gives it the position's case.
    bool Accepts(int pos, char c) const;
    char Convert(int pos, char c) const;
    // The first non-literal position at or after pos (Length() when none), and before pos (-1).
    int NextInput(int pos) const;
    int PrevInput(int pos) const;

    // The characters of the input positions of an edit text, trailing (leading for !) empty ones
    // dropped and blank characters as spaces.
    std::string Strip(std::string_view editText) const;
    // Lays characters onto the input positions (literals inserted), empty ones as the blank
    // character (active) or spaces.
    std::string Format(std::string_view chars, bool active) const;
    // Lays a text that includes literals onto the mask: the characters of each section up to its
    // literal, short sections padded with the blank character; a missing literal is inserted.
    std::string PadLiterals(std::string_view text) const;
    // Text of an edit text, and the edit text of a Text.
    std::string TextOf(std::string_view editText) const;
    std::string EditTextOf(std::string_view text) const;
    // Whether every required position of the edit text is filled; pos is the first that is not.
    bool Complete(std::string_view editText, int& pos) const;

  private:
    struct Position {
        bool Literal = false;
        char Char = 0;
        bool Required = false;
        int Case = 0;  // 1 upper, -1 lower
    };
    std::string source_;
    std::vector<Position> positions_;
    bool saveLiterals_ = true;
    char blank_ = '_';
    bool reverse_ = false;
};

// Raised when a masked edit's text leaves a required position empty.
class EDBEditError : public plat::Exception {
  public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EDBEditError"; }
    std::vector<const char*> ClassChain() const override { return {"EDBEditError", "Exception"}; }
};

// An edit with an edit mask. Typing fills the input positions and skips the literals (typing a
// literal's own character jumps past it); Backspace and Delete empty positions. Without a mask it
// is a plain edit.
class TCustomMaskEdit : public TCustomEdit {
    UI_CLASS(TCustomMaskEdit, TCustomEdit)
  public:
    explicit TCustomMaskEdit(TComponent* owner);

    const std::string& EditMask() const { return mask_.Source(); }
    // Keeps the characters typed so far and lays them onto the new mask.
    void SetEditMask(const std::string& mask);
    bool IsMasked() const { return !mask_.Empty(); }
    const TEditMask& Mask() const { return mask_; }

    // What the edit shows (see the top of the file).
    const std::string& EditText() const { return TCustomEdit::Text(); }
    void SetEditText(const std::string& text);
    // The text under the mask rules (the edit text without a mask).
    std::string Text() const;
    void SetText(const std::string& text) override;

    // Raises EDBEditError and puts the caret on the first required position left empty, when the
    // user changed the text and left one empty.
    void ValidateEdit();

  protected:
    void TypeChar(std::string_view chars) override;
    void DeleteBack() override;
    void DeleteForward() override;

  private:
    // Empties the input positions of the selection; the caret goes to its start.
    bool ClearSelection(std::string& editText);

    TEditMask mask_;
};

class TMaskEdit : public TCustomMaskEdit {
    UI_CLASS(TMaskEdit, TCustomMaskEdit)
  public:
    explicit TMaskEdit(TComponent* owner) : TCustomMaskEdit(owner) {}
};

}  // namespace ui
