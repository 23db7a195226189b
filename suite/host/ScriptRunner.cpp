/*
 * Runs a parsed script against a TPluginHost and checks its expectations. Run first validates
 * every step against the verb table, checking word counts and any per-verb check, so a bad line
 * fails before anything acts. It then runs the steps in order, and after each one AfterStep pumps
 * messages, prints new dialogs and turns driver faults into errors. Printing and expectations read
 * the global dialog log through two separate cursors, printedDialogs_ and checkedDialogs_;
 * notifications use checkedNotifications_. Every answer and picture queued on driver_ must be used
 * by the end, or Run fails.
 */
#include "suite/host/ScriptRunner.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "platform/CodePage.h"
#include "platform/ProgramText.h"
#include "platform/SysUtils.h"
#include "suite/host/KeyNames.h"
#include "ui/CairoCanvas.h"
#include "ui/ComCtrls.h"
#include "ui/Dialogs.h"
#include "ui/StdCtrls.h"
#include "ui/UIDriver.h"

namespace host {

// One row of the verb table: the name, the allowed word count, the member that runs the step, and
// an optional static check applied before any step runs.
struct TScriptRunner::TVerb {
    const char* Name;
    int MinWords;
    int MaxWords;  // -1: no limit
    void (TScriptRunner::*Run)(const TScriptStep&);
    void (*CheckWords)(const TScriptStep&);  // further checks of the words, or nullptr
};

namespace {

// Whole numbers only. from_chars must consume every character, so '12x', ' 12' and the empty word
// fail; '+5' fails too, because from_chars takes no plus sign, while '-5' passes.
bool ParseInteger(const std::string& word, std::int64_t& value) {
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && ptr == end && !word.empty();
}

// Unlike ParseInteger, a bad word throws with the step's line.
std::int64_t IntegerWord(const TScriptStep& step, size_t index) {
    std::int64_t value = 0;
    if (!ParseInteger(step.Words[index], value))
        throw EScriptError(step.Line, "'" + step.Words[index] + "' is not a whole number");
    return value;
}

void CheckKeys(const TScriptStep& step) {
    for (const std::string& word : step.Words)
        if (!KeyFromName(word)) throw EScriptError(step.Line, "'" + word + "' names no key");
}

void CheckOnOff(const TScriptStep& step) {
    const std::string& state = step.Words[1];
    if (!plat::SameText(state, "on") && !plat::SameText(state, "off"))
        throw EScriptError(step.Line, "the state is 'on' or 'off', not '" + state + "'");
}

// Builds the host action only to raise its errors early; the value is dropped.
void CheckRun(const TScriptStep& step) {
    TScriptRunner::HostAction(step.Words, step.Line);
}

void CheckRunAction(const TScriptStep& step) {
    // Word 0 is the kind and the rest form the action, so 'runaction 3 7 apply a=1' checks 3, then
    // '7 apply a=1'.
    IntegerWord(step, 0);
    TScriptRunner::HostAction({step.Words.begin() + 1, step.Words.end()}, step.Line);
}

void CheckScreenshot(const TScriptStep& step) {
    // With one word it is a file; with two, the first must be 'next'.
    if (step.Words.size() == 2 && !plat::SameText(step.Words[0], "next"))
        throw EScriptError(step.Line,
                           "'screenshot' takes a file, or 'next' and a file, not '" + step.Words[0] + "'");
}

struct TExpectation {
    const char* Name;
    int Words;  // words after the expectation's name
};

// The counts exclude the expectation's name: 'expect text Edit1 abc' has three words in the step
// and two after 'text'. The verb table's bound of 1 to 3 covers the largest entry.
constexpr TExpectation kExpectations[] = {
    {"message", 1}, {"dialog", 1}, {"nodialog", 0}, {"notify", 1},
    {"return", 1},  {"text", 2},   {"result", 1},   {"window", 1},
};

void CheckExpect(const TScriptStep& step) {
    const std::string& what = step.Words[0];
    for (const TExpectation& e : kExpectations) {
        if (!plat::SameText(what, e.Name)) continue;
        if (static_cast<int>(step.Words.size()) - 1 != e.Words)
            throw EScriptError(step.Line, "'expect " + std::string(e.Name) + "' takes " +
                                              std::to_string(e.Words) + " word" + (e.Words == 1 ? "" : "s"));
        if (plat::SameText(what, "notify") || plat::SameText(what, "return") ||
            plat::SameText(what, "result"))
            IntegerWord(step, 1);
        // Only the presence of ';' is checked here; CataloguePattern splits at the first one.
        if (plat::SameText(what, "message") && step.Words[1].find(';') == std::string::npos)
            throw EScriptError(step.Line, "a message id is a type and a number, as W;000014");
        if (plat::SameText(what, "window")) {
            static constexpr const char* kStates[] = {"open", "closed", "visible", "hidden"};
            if (std::none_of(std::begin(kStates), std::end(kStates),
                             [&](const char* s) { return plat::SameText(step.Words[1], s); }))
                throw EScriptError(step.Line, "the window is 'open', 'closed', 'visible' or 'hidden'");
        }
        return;
    }
    throw EScriptError(step.Line, "unknown expectation '" + what + "'");
}

// Fits a multi-line text on one output line: CR is dropped and LF becomes the two characters
// backslash and n, so 'a\r\nb' prints as a\nb.
std::string OneLine(const std::string& text) {
    std::string line;
    for (char c : text) {
        if (c == '\r') continue;
        line += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return line;
}

}  // namespace

const std::vector<TScriptRunner::TVerb>& TScriptRunner::Verbs() {
    static const std::vector<TVerb> verbs{
        {"open", 0, 0, &TScriptRunner::Open, nullptr},
        {"execute", 0, 0, &TScriptRunner::DoExecute, nullptr},
        {"show", 0, 0, &TScriptRunner::Show, nullptr},
        {"hide", 0, 0, &TScriptRunner::Hide, nullptr},
        {"modal", 0, 0, &TScriptRunner::Modal, nullptr},
        {"close", 0, 0, &TScriptRunner::Close, nullptr},
        {"info", 0, 0, &TScriptRunner::Info, nullptr},
        {"version", 0, 0, &TScriptRunner::Version, nullptr},
        {"set", 2, 2, &TScriptRunner::SetText, nullptr},
        {"check", 2, 2, &TScriptRunner::CheckBox, &CheckOnOff},
        {"choose", 2, 2, &TScriptRunner::Choose, nullptr},
        {"focus", 1, 1, &TScriptRunner::Focus, nullptr},
        {"type", 1, 1, &TScriptRunner::Type, nullptr},
        {"press", 1, -1, &TScriptRunner::Press, &CheckKeys},
        {"click", 1, 1, &TScriptRunner::Click, nullptr},
        {"page", 2, 2, &TScriptRunner::Page, nullptr},
        {"menu", 1, 1, &TScriptRunner::Menu, nullptr},
        {"answer", 1, 2, &TScriptRunner::Answer, nullptr},
        {"run", 1, -1, &TScriptRunner::DoRun, &CheckRun},
        {"runaction", 2, -1, &TScriptRunner::DoRunAction, &CheckRunAction},
        {"print", 1, 1, &TScriptRunner::Print, nullptr},
        {"expect", 1, 3, &TScriptRunner::Expect, &CheckExpect},
        {"screenshot", 1, 2, &TScriptRunner::Screenshot, &CheckScreenshot},
    };
    return verbs;
}

// Names are compared exactly because ParseScript already lower-cased the verb.
const TScriptRunner::TVerb& TScriptRunner::VerbOf(const TScriptStep& step) {
    for (const TVerb& verb : Verbs()) {
        if (step.Verb != verb.Name) continue;
        const int words = static_cast<int>(step.Words.size());
        // Example: 'set x' fails with "'set' takes 2 words, not 1", and 'answer' with three words
        // fails with '1 to 2 words, not 3'.
        if (words < verb.MinWords || (verb.MaxWords >= 0 && words > verb.MaxWords)) {
            const std::string count =
                verb.MinWords == verb.MaxWords ? std::to_string(verb.MinWords)
                : verb.MaxWords < 0            ? "at least " + std::to_string(verb.MinWords)
                                    : std::to_string(verb.MinWords) + " to " + std::to_string(verb.MaxWords);
            throw EScriptError(step.Line, "'" + step.Verb + "' takes " + count + " word" +
                                              (count == "1" ? "" : "s") + ", not " + std::to_string(words));
        }
        return verb;
    }
    throw EScriptError(step.Line, "unknown verb '" + step.Verb + "'");
}

// Both dialog cursors start at the log's current size, so dialogs shown before this runner existed
// are neither printed nor matched.
TScriptRunner::TScriptRunner(TPluginHost& host, std::ostream& out, plat::Variant extra)
    : host_(host),
      out_(out),
      extra_(std::move(extra)),
      printedDialogs_(ui::DialogLog().size()),
      checkedDialogs_(ui::DialogLog().size()) {
    // The lambda captures this; the destructor clears the hook so the host stops calling into a
    // runner that is gone.
    host_.SetBeforeNotification([this] { PrintDialogs(true); });
}

TScriptRunner::~TScriptRunner() {
    host_.SetBeforeNotification(nullptr);
}

// Validation only: nothing runs, so a bad line anywhere fails the script before its first step
// acts.
void TScriptRunner::Check(const std::vector<TScriptStep>& steps) {
    for (const TScriptStep& step : steps) {
        const TVerb& verb = VerbOf(step);
        if (verb.CheckWords) verb.CheckWords(step);
    }
}

void TScriptRunner::Run(const std::vector<TScriptStep>& steps) {
    Check(steps);
    for (const TScriptStep& step : steps)
        RunStep(step);
    // Leftover queued pictures, then leftover answers, fail the run; each error names the line
    // that queued the first one left over.
    if (!driver_.PendingPictures().empty()) {
        const THostDriver::TPictureRequest& unused = driver_.PendingPictures().front();
        throw EScriptError(unused.Line,
                           "the picture '" + unused.File + "' was never taken: no dialog showed");
    }
    if (!driver_.Pending().empty()) {
        const THostDriver::TAnswer& unused = driver_.Pending().front();
        throw EScriptError(unused.Line,
                           "the answer '" + unused.Control + "' was never used: nothing waited for it");
    }
}

void TScriptRunner::RunStep(const TScriptStep& step) {
    const TVerb& verb = VerbOf(step);
    // The failure is held rather than thrown at once, so AfterStep runs first. If AfterStep
    // throws, its error replaces the held one.
    std::exception_ptr failure;
    try {
        (this->*verb.Run)(step);
    } catch (...) {
        failure = std::current_exception();
    }
    // A dialog nobody answered explains a failure better than the exception it caused.
    AfterStep(step);
    if (!failure) return;
    // Rethrown to sort it by type: script errors pass unchanged, and any other exception becomes a
    // script error on this step's line.
    try {
        std::rethrow_exception(failure);
    } catch (const EScriptError&) {
        throw;
    } catch (const std::exception& e) {
        throw EScriptError(step.Line, ScreenText(e.what()));
    } catch (...) {
        throw EScriptError(step.Line, "the step failed");
    }
}

void TScriptRunner::AfterStep(const TScriptStep& step) {
    // Messages are pumped first, so the dialogs and faults the step caused are in place before
    // they are printed and collected.
    ui::Application->ProcessMessages();
    PrintDialogs(false);
    const std::vector<std::string> faults = driver_.TakeFaults();
    // All faults from the step are joined with '; ' into one error.
    if (!faults.empty()) {
        std::string text = faults.front();
        for (size_t i = 1; i < faults.size(); ++i)
            text += "; " + faults[i];
        throw EScriptError(step.Line, text);
    }
}

namespace {

// The message dialogs on the screen now: the last entries of the dialog log, still waiting.
size_t OpenDialogs() {
    size_t open = 0;
    for (const ui::TCustomForm* form : ui::Screen->FormList())
        if (form->Is<ui::TMessageForm>() && form->FormState().Contains(ui::fsModal)) ++open;
    return open;
}

}  // namespace

void TScriptRunner::PrintDialogs(bool settledOnly) {
    const auto& log = ui::DialogLog();
    // The log may have shrunk; the cursor is pulled back so it never points past the end.
    if (printedDialogs_ > log.size()) printedDialogs_ = log.size();
    // From the notification hook, dialogs still open are held back because their answer is not
    // known yet; after a step, everything is printed. Example: with a log of 5, 2 printed and 1
    // open, entries 2 and 3 are printed and entry 4 waits.
    const size_t open = settledOnly ? OpenDialogs() : 0;
    const size_t end = log.size() - std::min(open, log.size());
    for (; printedDialogs_ < end; ++printedDialogs_) {
        const ui::TDialogRecord& d = log[printedDialogs_];
        out_ << "dialog " << DialogKindName(d.Kind) << " '" << OneLine(ScreenText(d.Caption)) << "' \""
             << OneLine(ScreenText(d.Text)) << "\" -> "
             << (d.AnswerButton.empty() ? "(not answered)" : d.AnswerButton) << "\n";
    }
}

ui::TCustomForm& TScriptRunner::Window(const TScriptStep& step) {
    ui::TCustomForm* window = host_.Window();
    if (!window) throw EScriptError(step.Line, "no window is open");
    return *window;
}

// ---- the controller ----

void TScriptRunner::Open(const TScriptStep& step) {
    // Unlike 'execute', a non-zero return fails the step and the window is not shown; the return
    // is still stored for 'expect return'.
    const std::int32_t result = host_.Execute(extra_);
    lastReturn_ = result;
    hasReturn_ = true;
    if (result != 0) throw EScriptError(step.Line, "Execute returned " + std::to_string(result));
    host_.Controller().SetVisible(plat::kVariantTrue);
}

void TScriptRunner::DoExecute(const TScriptStep&) {
    lastReturn_ = host_.Execute(extra_);
    hasReturn_ = true;
}

void TScriptRunner::Show(const TScriptStep&) {
    host_.Controller().SetVisible(plat::kVariantTrue);
}

void TScriptRunner::Hide(const TScriptStep&) {
    host_.Controller().SetVisible(plat::kVariantFalse);
}

void TScriptRunner::Modal(const TScriptStep&) {
    plat::Variant result;
    host_.Controller().ShowModalWindow(result);
    // ShowModalWindow hands back its result in the variant, which is read as an integer and
    // becomes the last return.
    lastReturn_ = result.AsInteger();
    hasReturn_ = true;
    out_ << "modal " << lastReturn_ << "\n";
}

void TScriptRunner::Close(const TScriptStep&) {
    host_.Controller().CloseWindow();
}

void TScriptRunner::Info(const TScriptStep&) {
    plat::Variant info;
    // GetInfo's return becomes the last return; the info variant is printed through DescribeValue.
    lastReturn_ = host_.Controller().GetInfo(info);
    hasReturn_ = true;
    out_ << "info " << lastReturn_ << " " << DescribeValue(info) << "\n";
}

void TScriptRunner::Version(const TScriptStep&) {
    std::u16string text;
    host_.Controller().GetVersionText(text);
    out_ << "version \"" << plat::WideToUtf8(text) << "\"\n";
}

// ---- the window ----

void TScriptRunner::SetText(const TScriptStep& step) {
    // The value word is converted from the script's UTF-8 to program text before it reaches the
    // control.
    ui::SetControlText(Window(step), step.Words[0], plat::ProgramText(step.Words[1]));
}

void TScriptRunner::CheckBox(const TScriptStep& step) {
    ui::CheckControl(Window(step), step.Words[0], plat::SameText(step.Words[1], "on"));
}

void TScriptRunner::Choose(const TScriptStep& step) {
    ui::ChooseItem(Window(step), step.Words[0], plat::ProgramText(step.Words[1]));
}

void TScriptRunner::Focus(const TScriptStep& step) {
    auto* control = dynamic_cast<ui::TWinControl*>(ui::FindFormComponent(Window(step), step.Words[0]));
    // Only windowed controls take the focus; a name that finds no such control ends here.
    if (!control) throw EScriptError(step.Line, "'" + step.Words[0] + "' is no control that takes the focus");
    control->SetFocus();
}

void TScriptRunner::Type(const TScriptStep& step) {
    // Called only to fail the step when no window is open.
    Window(step);
    ui::TypeText(plat::ProgramText(step.Words[0]));
}

void TScriptRunner::Press(const TScriptStep& step) {
    Window(step);
    for (const std::string& word : step.Words) {
        // The dereference relies on CheckKeys having accepted every word before any step ran.
        const TKeyStroke stroke = *KeyFromName(word);
        ui::PressKey(stroke.Key, stroke.Shift);
        // Messages are pumped after each key, so a later key sees the effect of an earlier one.
        ui::Application->ProcessMessages();
    }
}

void TScriptRunner::Click(const TScriptStep& step) {
    ui::ClickControl(Window(step), step.Words[0]);
}

void TScriptRunner::Page(const TScriptStep& step) {
    ui::ChoosePage(Window(step), step.Words[0], plat::ProgramText(step.Words[1]));
}

void TScriptRunner::Menu(const TScriptStep& step) {
    ui::ChooseMenuItem(Window(step), step.Words[0]);
}

void TScriptRunner::Answer(const TScriptStep& step) {
    // The answer is only queued for the driver. If nothing uses it, the run fails at its end,
    // naming this line.
    THostDriver::TAnswer answer;
    answer.Line = step.Line;
    // One word names the control alone; two name the form, then the control.
    if (step.Words.size() == 1) {
        answer.Control = step.Words[0];
    } else {
        answer.Form = step.Words[0];
        answer.Control = step.Words[1];
    }
    driver_.Queue(std::move(answer));
}

void TScriptRunner::Screenshot(const TScriptStep& step) {
    if (step.Words.size() == 2) {
        // The earlier check ensures that word 0 is 'next'; the picture is queued on the driver
        // instead of being taken now.
        driver_.QueuePicture({step.Line, step.Words[1]});
        return;
    }
    // The form in front: a form the window showed over itself, else the window.
    ui::TCustomForm* front = ui::Screen->TopVisibleForm();
    if (!front) front = host_.Window();
    if (!front) throw EScriptError(step.Line, "no window is open");
    ui::SaveControlPicture(front, step.Words[0]);
    out_ << "screenshot " << front->ClassName() << " " << step.Words[0] << "\n";
}

// ---- host actions ----

plat::Variant TScriptRunner::HostAction(const std::vector<std::string>& words, int line) {
    // Builds [code, [check, [entries, values]]], where each name=value pair adds an entry [name,
    // name] and a value in program text. Example: '7 apply a=1' gives [7, [false, [[[a, a]],
    // ["1"]]]].
    if (words.empty()) throw EScriptError(line, "a host action needs its code");
    std::int64_t code = 0;
    if (!ParseInteger(words[0], code)) throw EScriptError(line, "'" + words[0] + "' is not a whole number");
    size_t next = 1;
    // 'check' is the default; an explicit 'check' or 'apply' right after the code sets it and is
    // consumed.
    bool check = true;
    if (next < words.size() &&
        (plat::SameText(words[next], "check") || plat::SameText(words[next], "apply"))) {
        check = plat::SameText(words[next], "check");
        ++next;
    }
    std::vector<plat::Variant> entries;
    std::vector<plat::Variant> values;
    for (; next < words.size(); ++next) {
        const size_t eq = words[next].find('=');
        // Only the first '=' splits, so a value may be empty ('a=') or contain '='; an empty name
        // is refused.
        if (eq == std::string::npos || eq == 0)
            throw EScriptError(line, "'" + words[next] + "' is no name=value pair");
        const std::string name = words[next].substr(0, eq);
        entries.push_back(plat::VarArrayOf({plat::Variant(name), plat::Variant(name)}));
        values.push_back(plat::Variant(plat::ProgramText(words[next].substr(eq + 1))));
    }
    const plat::Variant valueSet =
        plat::VarArrayOf({plat::VarArrayOf(std::move(entries)), plat::VarArrayOf(std::move(values))});
    return plat::VarArrayOf(
        {plat::Variant(static_cast<std::int32_t>(code)), plat::VarArrayOf({plat::Variant(check), valueSet})});
}

void TScriptRunner::DoRun(const TScriptStep& step) {
    const plat::Variant action = HostAction(step.Words, step.Line);
    // Run hands element 1 to the window; the host puts the action code in element 0.
    lastReturn_ = host_.Controller().Run(plat::VarArrayOf({action[0], action}));
    hasReturn_ = true;
    out_ << "run " << lastReturn_ << "\n";
}

void TScriptRunner::DoRunAction(const TScriptStep& step) {
    const std::int32_t kind = static_cast<std::int32_t>(IntegerWord(step, 0));
    const plat::Variant action = HostAction({step.Words.begin() + 1, step.Words.end()}, step.Line);
    lastReturn_ = host_.Controller().RunAction(kind, 0, action);
    hasReturn_ = true;
    out_ << "runaction " << lastReturn_ << "\n";
}

void TScriptRunner::Print(const TScriptStep& step) {
    out_ << "text " << step.Words[0] << " \"" << ScreenText(ui::GetControlText(Window(step), step.Words[0]))
         << "\"\n";
}

// ---- expectations ----

bool MatchesFormat(const std::string& text, const std::string& format) {
    // The format's literal pieces, split at its conversions.
    std::vector<std::string> pieces(1);
    // Splits the format into literal pieces at its conversions and matches the pieces in order. A
    // conversion is '%', any non-letters, then one letter, so '%5.2f' and '%s' each split; '%%'
    // and a lone trailing '%' stay literal. Example: 'Row %d of %s' gives the pieces 'Row ', ' of
    // ' and '', and it matches 'Row 3 of list'.
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 == format.size()) {
            pieces.back() += format[i];
        } else if (format[i + 1] == '%') {
            pieces.back() += '%';
            ++i;
        } else {
            ++i;
            while (i < format.size() && !std::isalpha(static_cast<unsigned char>(format[i])))
                ++i;
            pieces.emplace_back();
        }
    }
    // Without conversions the whole text must equal the format.
    if (pieces.size() == 1) return text == pieces[0];
    if (!text.starts_with(pieces.front())) return false;
    size_t at = pieces.front().size();
    // Middle pieces are found left to right at their first place after the previous piece; the
    // last piece must then fit after them and end the text.
    for (size_t i = 1; i + 1 < pieces.size(); ++i) {
        const size_t found = text.find(pieces[i], at);
        if (found == std::string::npos) return false;
        at = found + pieces[i].size();
    }
    return text.size() >= at + pieces.back().size() && text.ends_with(pieces.back());
}

std::string TScriptRunner::CataloguePattern(const TScriptStep& step, const std::string& id) {
    // Splits the id at the first ';' and drops a leading sign from the number: 'W;000014' gives
    // type 'W' and number '000014'.
    const size_t semicolon = id.find(';');
    const std::string type = id.substr(0, semicolon);
    std::string number = id.substr(semicolon + 1);
    if (!number.empty() && (number[0] == '-' || number[0] == '+')) number.erase(0, 1);
    if (host_.WorkCenter().IsEmptyOrNull())
        throw EScriptError(step.Line, "the host has no work-center object");
    // The catalogue is database text (GB2312, or Big5 where the login database states code page 950);
    // a Traditional window shows a GB2312 catalogue converted to Big5, a Big5 one as it is.
    const plat::Variant text = host_.WorkCenter().Call("GetMessage", type, number);
    // A wide-string reply is used as it is; only 8-bit replies go through the code-page choice
    // below.
    if (text.Type() == plat::varOleStr) return plat::WideToUtf8(text.WideStringRef());
    if (plat::ProgramCodePage() == 950) {
        if (LoginDatabaseCodePage() == 950) return plat::CodePageToUtf8(950, plat::VarToStr(text));
        return plat::CodePageToUtf8(950, plat::VarToStr(host_.WorkCenter().Call("GBtoBig5", text)));
    }
    return plat::CodePageToUtf8(936, plat::VarToStr(text));
}

unsigned TScriptRunner::LoginDatabaseCodePage() {
    // Zero means not read yet, since a stated value of zero or less is refused below; after the
    // first successful read the value is cached.
    if (loginDatabaseCodePage_) return loginDatabaseCodePage_;
    // The database states it in its setting "DBCodePage"; one that states none keeps GB2312.
    const THostLogin& login = host_.LoggedIn();
    const plat::Variant rows =
        host_.WorkCenter()
            .Call("Com_Counter")
            .Call("GetCounter", "SIMPLESQL",
                  plat::VarArrayOf({"SELECT MA003 FROM KRVINTMA WHERE MA001 = 'DBCodePage'", "MA003"}),
                  plat::VarArrayOf({login.Company, login.Database}));
    // 936 stands when the query returns no array or no rows. A row whose value is not a positive,
    // valid code page raises an error instead.
    int value = 936;
    if (plat::VarIsArray(rows) && plat::VarArrayHighBound(rows, 1) >= plat::VarArrayLowBound(rows, 1)) {
        // Reads column 0 of the first row, trimmed.
        const std::string text = plat::Trim(plat::VarToStr(rows[plat::VarArrayLowBound(rows, 1)][0]));
        if (!plat::TryStrToInt(text, value) || value <= 0 ||
            !plat::IsValidCodePage(static_cast<unsigned>(value)))
            throw plat::Exception("the database " + login.Database + " states the code page \"" + text +
                                  "\", which this machine cannot convert");
    }
    loginDatabaseCodePage_ = static_cast<unsigned>(value);
    return loginDatabaseCodePage_;
}

void TScriptRunner::ExpectDialog(const TScriptStep& step, const std::string& what, const std::string& pattern,
                                 bool wildcards) {
    const auto& log = ui::DialogLog();
    if (checkedDialogs_ > log.size()) checkedDialogs_ = log.size();
    std::string seen;
    // Searches from the cursor onward. A match moves the cursor past the matching entry, so one
    // dialog cannot satisfy two expectations, and unmatched entries before it are skipped for
    // good.
    for (size_t i = checkedDialogs_; i < log.size(); ++i) {
        const std::string text = ScreenText(log[i].Text);
        // Message ids are matched as a format against the catalogue text; 'dialog' words match any
        // substring.
        if (wildcards ? MatchesFormat(text, pattern) : text.find(pattern) != std::string::npos) {
            checkedDialogs_ = i + 1;
            out_ << "expect " << what << " ok\n";
            return;
        }
        seen += (seen.empty() ? "" : ", ") + std::string("\"") + OneLine(text) + "\"";
    }
    throw EScriptError(step.Line, "no dialog showed " + what + " (\"" + OneLine(pattern) +
                                      "\"); shown: " + (seen.empty() ? "none" : seen));
}

void TScriptRunner::Expect(const TScriptStep& step) {
    const std::string& what = step.Words[0];
    if (plat::SameText(what, "message")) {
        ExpectDialog(step, "message " + step.Words[1], CataloguePattern(step, step.Words[1]), true);
    } else if (plat::SameText(what, "dialog")) {
        ExpectDialog(step, "dialog", step.Words[1], false);
    } else if (plat::SameText(what, "nodialog")) {
        const auto& log = ui::DialogLog();
        // Only dialogs not yet matched by an expectation count; one matched earlier does not fail
        // 'nodialog'.
        if (checkedDialogs_ < log.size())
            throw EScriptError(
                step.Line, "a dialog was shown: \"" + OneLine(ScreenText(log[checkedDialogs_].Text)) + "\"");
    } else if (plat::SameText(what, "notify")) {
        const std::int64_t code = IntegerWord(step, 1);
        const auto& codes = host_.Notifications();
        // Notifications are matched in order: the search starts after the last matched code, so
        // two 'expect notify 2' steps need two codes 2.
        const auto found = std::find(
            codes.begin() + static_cast<std::ptrdiff_t>(std::min(checkedNotifications_, codes.size())),
            codes.end(), code);
        if (found == codes.end())
            throw EScriptError(step.Line, "no notification " + std::to_string(code) + " came");
        checkedNotifications_ = static_cast<size_t>(found - codes.begin()) + 1;
    } else if (plat::SameText(what, "return")) {
        const std::int64_t expected = IntegerWord(step, 1);
        if (!hasReturn_) throw EScriptError(step.Line, "no step returned a value yet");
        if (lastReturn_ != expected)
            throw EScriptError(step.Line, "the last step returned " + std::to_string(lastReturn_) + ", not " +
                                              std::to_string(expected));
    } else if (plat::SameText(what, "text")) {
        const std::string text = ScreenText(ui::GetControlText(Window(step), step.Words[1]));
        if (text != step.Words[2])
            throw EScriptError(step.Line,
                               step.Words[1] + " holds \"" + text + "\", not \"" + step.Words[2] + "\"");
    } else if (plat::SameText(what, "result")) {
        const std::int64_t expected = IntegerWord(step, 1);
        // Reads ResultCode as it is now, not the value Finish prints later.
        if (host_.Controller().ResultCode != expected)
            throw EScriptError(step.Line, "ResultCode is " + std::to_string(host_.Controller().ResultCode) +
                                              ", not " + std::to_string(expected));
    } else if (plat::SameText(what, "window")) {
        const std::string& state = step.Words[1];
        const bool open = !host_.Controller().IsEmpty();
        const bool visible = host_.Controller().GetVisible() != 0;
        // 'hidden' means open but not visible, while 'closed' ignores visibility.
        const bool holds = plat::SameText(state, "open")      ? open
                           : plat::SameText(state, "closed")  ? !open
                           : plat::SameText(state, "visible") ? visible
                                                              : open && !visible;
        if (!holds)
            throw EScriptError(step.Line, std::string("the window is ") + (!open     ? "closed"
                                                                           : visible ? "open and visible"
                                                                                     : "open and hidden"));
    }
}

}  // namespace host
