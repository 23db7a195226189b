/*
 * Turns script text into steps. ParseScript reads the input line by line, skips blank lines and
 * lines whose first non-blank character is '#', and splits every other line with SplitScriptLine.
 * The first word, lower-cased, becomes the verb, and each step keeps its 1-based line number so
 * that later faults can name it. EScriptError carries that line in its message and also as a
 * number.
 */
#include "suite/host/HostScript.h"

#include <cctype>

namespace host {

// The line is kept apart from the text so callers can read it without parsing what().
EScriptError::EScriptError(int line, const std::string& message)
    : std::runtime_error("line " + std::to_string(line) + ": " + message), line_(line) {}

std::vector<std::string> SplitScriptLine(const std::string& text, int line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isspace(c)) {
            ++i;
            continue;
        }
        std::string word;
        // Inside quotes a doubled quote stands for one quote character, so 'it''s' yields it's;
        // the other kind of quote is ordinary text there.
        if (c == '\'' || c == '"') {
            const char quote = text[i++];
            bool closed = false;
            while (i < text.size()) {
                if (text[i] == quote) {
                    if (i + 1 < text.size() && text[i + 1] == quote) {
                        word += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                word += text[i++];
            }
            if (!closed) throw EScriptError(line, "the quoted text is not closed");
        } else {
            // An unquoted word runs to the next blank, and quotes inside it are kept as written:
            // ab'c stays one word.
            while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])))
                word += text[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

std::vector<TScriptStep> ParseScript(std::istream& in) {
    std::vector<TScriptStep> steps;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        // Removes a trailing carriage return, so CRLF files split the same as LF ones.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (line == 1 && text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
        size_t first = 0;
        while (first < text.size() && std::isspace(static_cast<unsigned char>(text[first])))
            ++first;
        // Only leading blanks are skipped before the '#' test, so a '#' later in a line is an
        // ordinary word.
        if (first == text.size() || text[first] == '#') continue;
        std::vector<std::string> words = SplitScriptLine(text, line);
        TScriptStep step;
        step.Line = line;
        // Only the verb is lower-cased; Words keep the case they were written in.
        for (char ch : words.front())
            step.Verb += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        step.Words.assign(words.begin() + 1, words.end());
        steps.push_back(std::move(step));
    }
    return steps;
}

}  // namespace host
