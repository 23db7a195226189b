/*
 * Reads the text form of a form definition into a tree of TDfmObject nodes. The Lexer turns the
 * UTF-8 text into tokens one at a time, with one token of look-ahead through Peek and Take. The
 * Parser descends recursively: Root reads one object, each object reads its header and then
 * properties and nested objects until end, and each property reads a value that may itself be a
 * list or a collection. Every error goes through Lexer::Fail, which throws EReadError carrying the
 * file name and line. DefinitionClassName uses the Lexer alone to read only the header of a
 * definition.
 */
#include "ui/DfmParser.h"

#include <cctype>
#include <cstdlib>

#include "platform/Exceptions.h"
#include "platform/ProgramText.h"
#include "platform/SysUtils.h"

namespace ui {

namespace {

// One lexical unit, in which only the member matching Kind is filled: Text for identifiers,
// symbols, strings and binary data, Int for integers and Float for floats. Line is the line where
// the token begins, for error messages.
struct Token {
    enum TKind { tkEnd, tkIdent, tkInteger, tkFloat, tkString, tkSymbol, tkBinary };
    TKind Kind = tkEnd;
    std::string Text;  // identifier, symbol, UTF-8 string, binary bytes
    std::int64_t Int = 0;
    double Float = 0.0;
    int Line = 0;
};

// Encodes a code point as one to four UTF-8 bytes, chosen by its range; for example 0xE9 is below
// 0x800 and becomes 0xC3 0xA9. Callers keep cp at or below 0x10FFFF.
void AppendUtf8(std::string& out, unsigned long cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool IdentStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
// The dot makes a dotted name such as Font.Name a single identifier token.
bool IdentChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}

// Splits the text into tokens on demand. It holds views of the text and the file name, so both
// must outlive it. pos_ is the next unread byte and line_ the current line, counted from 1.
class Lexer {
  public:
    Lexer(std::string_view text, std::string_view file) : text_(text), file_(file) {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;  // a UTF-8 byte order mark
    }

    // The line is passed in so that an error can name the line where a token began rather than the
    // line where scanning stopped.
    [[noreturn]] void Fail(int line, const std::string& what) const {
        throw plat::EReadError(std::string(file_) + "(" + std::to_string(line) + "): " + what);
    }

    // Scans the next token once and caches it in next_ until Take consumes it. The returned
    // reference stays valid only until the next Peek or Take scans again.
    const Token& Peek() {
        if (!peeked_) {
            next_ = Scan();
            peeked_ = true;
        }
        return next_;
    }
    // Returns the cached token, or scans one if none is cached, and clears the cache so that the
    // following call scans anew.
    Token Take() {
        Peek();
        peeked_ = false;
        return next_;
    }

  private:
    // Counts each newline it passes, because no token other than binary data spans lines.
    void SkipBlanks() {
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            if (c == '\n') ++line_;
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n') break;
            ++pos_;
        }
    }

    Token Scan() {
        SkipBlanks();
        Token t;
        t.Line = line_;
        if (pos_ >= text_.size()) return t;
        const char c = text_[pos_];
        if (IdentStart(c)) {
            size_t start = pos_;
            while (pos_ < text_.size() && IdentChar(text_[pos_]))
                ++pos_;
            t.Kind = Token::tkIdent;
            t.Text = std::string(text_.substr(start, pos_ - start));
            return t;
        }
        // A sign counts as part of a number only when a digit or $ follows it directly; otherwise
        // + becomes a symbol, as in 'a' + 'b', and a lone '-' fails as an invalid character.
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '$' ||
            ((c == '-' || c == '+') && pos_ + 1 < text_.size() &&
             (std::isdigit(static_cast<unsigned char>(text_[pos_ + 1])) || text_[pos_ + 1] == '$')))
            return Number(t);
        if (c == '\'' || c == '#') return String(t);
        if (c == '{') return Binary(t);
        if (std::string_view("=:[](),<>+").find(c) != std::string_view::npos) {
            ++pos_;
            t.Kind = Token::tkSymbol;
            t.Text = std::string(1, c);
            return t;
        }
        Fail(line_, std::string("Invalid character '") + c + "'");
    }

    // Gathers the widest run that can form a number, tries it as a 64-bit integer first and only
    // then as a double. A sign is accepted inside the run only right after E or e, so 1.5E-3 is
    // one token, while 1-2 ends before the '-'. Text that neither conversion takes in full, such
    // as 1.2.3, fails.
    Token Number(Token t) {
        size_t start = pos_;
        if (text_[pos_] == '-' || text_[pos_] == '+') ++pos_;
        if (pos_ < text_.size() && text_[pos_] == '$') {
            ++pos_;
            while (pos_ < text_.size() && std::isxdigit(static_cast<unsigned char>(text_[pos_])))
                ++pos_;
        } else {
            while (pos_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[pos_])) ||
                                           text_[pos_] == '.' || text_[pos_] == 'E' || text_[pos_] == 'e' ||
                                           ((text_[pos_] == '-' || text_[pos_] == '+') &&
                                            (text_[pos_ - 1] == 'E' || text_[pos_ - 1] == 'e'))))
                ++pos_;
        }
        std::string number(text_.substr(start, pos_ - start));
        std::int64_t i;
        if (plat::TryStrToInt64(number, i)) {
            t.Kind = Token::tkInteger;
            t.Int = i;
            return t;
        }
        char* end = nullptr;
        double d = std::strtod(number.c_str(), &end);
        if (end == number.c_str() || *end) Fail(line_, "Invalid number " + number);
        t.Kind = Token::tkFloat;
        t.Float = d;
        return t;
    }

    // One string: quoted parts and #nnn codes written without blanks between them.
    Token String(Token t) {
        t.Kind = Token::tkString;
        // Parts are joined only while a quote or # follows with no gap. So in ( 'a' 'b' ), 'a' and
        // 'b' with a blank between them are read as two tokens, which is what lists of strings
        // rely on.
        while (pos_ < text_.size() && (text_[pos_] == '\'' || text_[pos_] == '#')) {
            if (text_[pos_] == '\'') {
                ++pos_;
                for (;;) {
                    // A string may not cross a line end, which is also why String needs no line
                    // counting.
                    if (pos_ >= text_.size() || text_[pos_] == '\n' || text_[pos_] == '\r')
                        Fail(t.Line, "Unterminated string");
                    if (text_[pos_] == '\'') {
                        // Two quotes in a row stand for one quote character in the text: 'it''s'
                        // gives it's.
                        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
                            t.Text += '\'';
                            pos_ += 2;
                            continue;
                        }
                        ++pos_;
                        break;
                    }
                    t.Text += text_[pos_++];
                }
            } else {
                // #nnn is decimal and #$hhh is hexadecimal. In base 10 only decimal digits are
                // taken, so #13A ends the code at 13 and leaves A to be scanned as the next token.
                ++pos_;
                size_t start = pos_;
                int base = 10;
                if (pos_ < text_.size() && text_[pos_] == '$') {
                    base = 16;
                    start = ++pos_;
                }
                while (pos_ < text_.size() && std::isxdigit(static_cast<unsigned char>(text_[pos_])) &&
                       (base == 16 || std::isdigit(static_cast<unsigned char>(text_[pos_]))))
                    ++pos_;
                // An empty code, such as # alone or #$ with no digits, is refused.
                if (pos_ == start) Fail(t.Line, "Invalid character code");
                unsigned long cp =
                    std::strtoul(std::string(text_.substr(start, pos_ - start)).c_str(), nullptr, base);
                // Codes above the last Unicode code point are refused before encoding. A run of
                // digits too long for strtoul yields ULONG_MAX and is refused here as well.
                if (cp > 0x10FFFF) Fail(t.Line, "Invalid character code");
                AppendUtf8(t.Text, cp);
            }
        }
        return t;
    }

    // Reads {…} as pairs of hexadecimal digits, one byte per pair with the first digit high: { 0A
    // 0B } gives the bytes 0x0A and 0x0B. Blanks and line ends may stand anywhere, even between
    // the two digits of a byte.
    Token Binary(Token t) {
        ++pos_;
        t.Kind = Token::tkBinary;
        int pending = -1;
        for (;;) {
            if (pos_ >= text_.size()) Fail(t.Line, "Unterminated binary data");
            const char c = text_[pos_++];
            if (c == '}') break;
            // SkipBlanks never sees the newlines inside binary data, so the line is counted here
            // to keep the line numbers of later tokens right.
            if (c == '\n') ++line_;
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
            if (!std::isxdigit(static_cast<unsigned char>(c))) Fail(line_, "Invalid binary data");
            const int nibble =
                std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::toupper(c) - 'A' + 10);
            if (pending < 0) {
                pending = nibble;
            } else {
                t.Text += static_cast<char>(pending << 4 | nibble);
                pending = -1;
            }
        }
        if (pending >= 0) Fail(t.Line, "Odd number of digits in binary data");
        return t;
    }

    std::string_view text_;
    std::string_view file_;
    size_t pos_ = 0;
    int line_ = 1;
    bool peeked_ = false;
    Token next_;
};

// How deep objects, lists and collections may nest in one another. Real definitions stay far below
// it; a deeper text is refused before the nesting can exhaust the stack.
constexpr int kMaxNesting = 256;

// Recursive descent over the Lexer's tokens, in which each method consumes exactly one construct
// and leaves the Lexer on the token after it. depth_ counts the objects, lists and collections
// currently open.
class Parser {
  public:
    Parser(std::string_view text, std::string_view file) : lex_(text, file) {}

    // Accepts exactly one top-level object; any token left after its end is an error.
    TDfmObject Root() {
        TDfmObject root = Object();
        const Token& rest = lex_.Peek();
        if (rest.Kind != Token::tkEnd) lex_.Fail(rest.Line, "Text after the final end");
        return root;
    }

  private:
    // Keywords are compared without regard to case through plat::SameText, so END closes an object
    // just as end does.
    static bool Is(const Token& t, std::string_view word) {
        return t.Kind == Token::tkIdent && plat::SameText(t.Text, word);
    }
    static bool IsSymbol(const Token& t, char c) { return t.Kind == Token::tkSymbol && t.Text[0] == c; }
    static bool IsObjectStart(const Token& t) {
        return Is(t, "object") || Is(t, "inherited") || Is(t, "inline");
    }

    void Expect(char symbol) {
        Token t = lex_.Take();
        if (!IsSymbol(t, symbol)) lex_.Fail(t.Line, std::string("'") + symbol + "' expected");
    }
    // One level deeper while it lives: an object, a list or a collection being read.
    class Nested {
      public:
        // The limit is checked before counting, so a failing constructor leaves depth_ unchanged
        // and no destructor runs. Otherwise the destructor undoes the increment, also when an
        // exception unwinds the read.
        Nested(Parser& parser, int line) : parser_(parser) {
            if (parser_.depth_ >= kMaxNesting)
                parser_.lex_.Fail(line, "Nested more than " + std::to_string(kMaxNesting) + " levels deep");
            ++parser_.depth_;
        }
        ~Nested() { --parser_.depth_; }
        Nested(const Nested&) = delete;
        Nested& operator=(const Nested&) = delete;

      private:
        Parser& parser_;
    };

    std::string Identifier(const char* what) {
        Token t = lex_.Take();
        if (t.Kind != Token::tkIdent) lex_.Fail(t.Line, std::string(what) + " expected");
        return t.Text;
    }

    // Reads object|inherited|inline Name: Class [n] ... end. When no colon follows the first
    // identifier, that identifier is the class and the name stays empty. Without [n], Position
    // keeps -1.
    TDfmObject Object() {
        Token head = lex_.Take();
        if (!IsObjectStart(head)) lex_.Fail(head.Line, "'object' or 'inherited' expected");
        const Nested nested(*this, head.Line);
        TDfmObject obj;
        obj.Line = head.Line;
        obj.Kind = Is(head, "object")      ? TDfmObject::okObject
                   : Is(head, "inherited") ? TDfmObject::okInherited
                                           : TDfmObject::okInline;
        std::string first = Identifier("Name");
        if (IsSymbol(lex_.Peek(), ':')) {
            lex_.Take();
            obj.Name = first;
            obj.ClassName = Identifier("Class name");
        } else {
            obj.ClassName = first;
        }
        if (IsSymbol(lex_.Peek(), '[')) {
            lex_.Take();
            Token n = lex_.Take();
            if (n.Kind != Token::tkInteger) lex_.Fail(n.Line, "Position expected");
            obj.Position = static_cast<int>(n.Int);
            Expect(']');
        }
        for (;;) {
            const Token& t = lex_.Peek();
            // Running out of text inside an object fails at the object's own line.
            if (t.Kind == Token::tkEnd) lex_.Fail(obj.Line, "'end' of " + obj.Name + " missing");
            if (Is(t, "end")) {
                lex_.Take();
                return obj;
            }
            // Nested objects and properties may come in any order, and each kind keeps its order
            // within its own vector.
            if (IsObjectStart(t))
                obj.Children.push_back(Object());
            else
                obj.Props.push_back(Property());
        }
    }

    TDfmProperty Property() {
        TDfmProperty p;
        Token name = lex_.Take();
        if (name.Kind != Token::tkIdent) lex_.Fail(name.Line, "Property name expected");
        p.Name = name.Text;
        p.Line = name.Line;
        Expect('=');
        p.Value = Value();
        return p;
    }

    TDfmValue Value() {
        Token t = lex_.Take();
        TDfmValue v;
        v.Line = t.Line;
        switch (t.Kind) {
            case Token::tkInteger:
                v.Kind = TDfmValue::vaInteger;
                v.Int = t.Int;
                return v;
            case Token::tkFloat:
                v.Kind = TDfmValue::vaFloat;
                v.Float = t.Float;
                return v;
            case Token::tkString: {
                v.Kind = TDfmValue::vaString;
                v.Utf8 = t.Text;
                // String tokens separated by + are concatenated: 'a' + 'b'#13 gives a, b and a
                // carriage return. Utf8 keeps the joined text as written, and Text holds the same
                // text converted by plat::ProgramText.
                while (IsSymbol(lex_.Peek(), '+')) {
                    lex_.Take();
                    Token more = lex_.Take();
                    if (more.Kind != Token::tkString) lex_.Fail(more.Line, "String expected after '+'");
                    v.Utf8 += more.Text;
                }
                v.Text = plat::ProgramText(v.Utf8);
                return v;
            }
            case Token::tkIdent:
                v.Kind = TDfmValue::vaIdent;
                v.Text = t.Text;
                return v;
            case Token::tkBinary:
                v.Kind = TDfmValue::vaBinary;
                v.Text = t.Text;
                return v;
            // Only [, ( and < open a value; any other symbol fails in Compound.
            case Token::tkSymbol:
                return Compound(t, v);
            default:
                lex_.Fail(t.Line, "Value expected");
        }
    }

    // Reads the rest of a set, list or collection after its opening symbol t. A set holds only
    // identifiers, so it opens no nesting level. Lists and collections can contain further values
    // and properties, so they are guarded by Nested.
    TDfmValue Compound(const Token& t, TDfmValue v) {
        if (IsSymbol(t, '[')) {
            v.Kind = TDfmValue::vaSet;
            if (IsSymbol(lex_.Peek(), ']')) {
                lex_.Take();
                return v;
            }
            // Each element must be followed by , or ]. A trailing comma, as in [a,], fails because
            // an identifier is then expected.
            for (;;) {
                v.Names.push_back(Identifier("Set element"));
                Token sep = lex_.Take();
                if (IsSymbol(sep, ']')) return v;
                if (!IsSymbol(sep, ',')) lex_.Fail(sep.Line, "',' or ']' expected");
            }
        }
        if (IsSymbol(t, '(')) {
            const Nested nested(*this, t.Line);
            v.Kind = TDfmValue::vaList;
            // List values follow one another without separators, as in ( 'a' 'b' 12 ).
            while (!IsSymbol(lex_.Peek(), ')')) {
                if (lex_.Peek().Kind == Token::tkEnd) lex_.Fail(t.Line, "')' missing");
                v.List.push_back(Value());
            }
            lex_.Take();
            return v;
        }
        if (IsSymbol(t, '<')) {
            const Nested nested(*this, t.Line);
            v.Kind = TDfmValue::vaCollection;
            while (!IsSymbol(lex_.Peek(), '>')) {
                // Each item is the word item followed by properties and end. Items are kept in
                // order, each as its own vector of properties.
                Token item = lex_.Take();
                if (!Is(item, "item")) lex_.Fail(item.Line, "'item' expected");
                std::vector<TDfmProperty> props;
                while (!Is(lex_.Peek(), "end")) {
                    if (lex_.Peek().Kind == Token::tkEnd) lex_.Fail(item.Line, "'end' of item missing");
                    props.push_back(Property());
                }
                lex_.Take();
                v.Items.push_back(std::move(props));
            }
            lex_.Take();
            return v;
        }
        lex_.Fail(t.Line, "Value expected");
    }

    Lexer lex_;
    int depth_ = 0;
};

}  // namespace

TDfmObject ParseFormDefinition(std::string_view text, std::string_view fileName) {
    return Parser(text, fileName).Root();
}

// Reads no further than the header, so a text with errors after its first line still yields its
// class name. object frmDemo: TfrmDemo gives TfrmDemo, and inherited TfrmDemo gives TfrmDemo as
// well. A lexical error in the header, or a header of another shape, gives an empty string.
std::string DefinitionClassName(std::string_view text) {
    try {
        Lexer lex(text, "");
        Token head = lex.Take();
        if (head.Kind != Token::tkIdent ||
            !(plat::SameText(head.Text, "object") || plat::SameText(head.Text, "inherited") ||
              plat::SameText(head.Text, "inline")))
            return {};
        Token first = lex.Take();
        if (first.Kind != Token::tkIdent) return {};
        if (lex.Peek().Kind == Token::tkSymbol && lex.Peek().Text == ":") {
            lex.Take();
            Token cls = lex.Take();
            return cls.Kind == Token::tkIdent ? cls.Text : std::string();
        }
        return first.Text;
    } catch (const plat::EReadError&) {
        return {};
    }
}

}  // namespace ui
