// The script of krv-host: one step a line, a verb and its words. Words are separated by blanks; a
// word in single or double quotes may hold blanks (a quote inside is written twice, as in the form
// definitions). A line that is blank or starts with '#' is no step.
#pragma once

#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace host {

struct TScriptStep {
    int Line = 0;                    // 1-based line of the script
    std::string Verb;                // lower case
    std::vector<std::string> Words;  // the words after the verb, as written (UTF-8)
};

// A fault of the script or of one of its steps; what() starts with "line N: ".
class EScriptError : public std::runtime_error {
  public:
    EScriptError(int line, const std::string& message);
    int Line() const { return line_; }

  private:
    int line_;
};

// The words of one line; raises EScriptError for an unclosed quote.
std::vector<std::string> SplitScriptLine(const std::string& text, int line);
// Every step of a script, in order.
std::vector<TScriptStep> ParseScript(std::istream& in);

}  // namespace host
