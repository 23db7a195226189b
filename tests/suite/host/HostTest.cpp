// The reference host krv-host: its script language (parser, checks, keys, host action arrays) and
// the script runner driving a small plug-in of the tests (FakePlugin.cpp) with a work-center object
// registered in process, as the host would on a real machine.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/CodePage.h"
#include "platform/Dispatch.h"
#include "suite/host/HostProgram.h"
#include "suite/host/HostScript.h"
#include "suite/host/KeyNames.h"
#include "suite/host/PluginHost.h"
#include "suite/host/ScriptRunner.h"
#include "support/TempMachine.h"
#include "ui/CairoCanvas.h"

namespace {

using host::EScriptError;
using host::TScriptStep;

// Parses text as a whole script, so a test can feed one line or many.
std::vector<TScriptStep> Parse(const std::string& text) {
    std::istringstream in(text);
    return host::ParseScript(in);
}

// ---- the script language ----

TEST(HostScript, SplitsLinesIntoVerbAndWords) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    // The verb is matched without case and given lowercase; spaces and tabs separate words; single
    // or double quotes group a word, a doubled quote inside stands for one, '' is an empty word,
    // and a trailing carriage return is dropped.
    const Case cases[] = {
        {"set edName Smith", {"edName", "Smith"}},
        {"  SET   edName\t'John Smith'  ", {"edName", "John Smith"}},
        {"set edName \"say \"\"hi\"\"\"", {"edName", "say \"hi\""}},
        {"set edName 'it''s'", {"edName", "it's"}},
        {"set edName ''", {"edName", ""}},
        {"set edName 王小明\r", {"edName", "王小明"}},
    };
    for (const Case& c : cases) {
        const auto steps = Parse(c.line);
        ASSERT_EQ(steps.size(), 1u) << c.line;
        EXPECT_EQ(steps[0].Verb, "set") << c.line;
        EXPECT_EQ(steps[0].Words, c.words) << c.line;
    }
}

TEST(HostScript, SkipsBlankAndCommentLinesAndKeepsLineNumbers) {
    // The byte-order mark is dropped, yet every line still counts: comment 1, blank 2, spaces 3,
    // indented comment 4, so open is 5 and, after blank 6, info is 7.
    const auto steps = Parse("\xEF\xBB\xBF# a comment\n\n   \n  # indented comment\nopen\r\n\ninfo\n");
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].Verb, "open");
    EXPECT_EQ(steps[0].Line, 5);
    EXPECT_EQ(steps[1].Verb, "info");
    EXPECT_EQ(steps[1].Line, 7);
}

TEST(HostScript, AnUnclosedQuoteNamesItsLine) {
    try {
        Parse("open\nset edName 'Smith\n");
        FAIL() << "no error";
    } catch (const EScriptError& e) {
        EXPECT_EQ(e.Line(), 2);
        EXPECT_STREQ(e.what(), "line 2: the quoted text is not closed");
    }
}

TEST(HostScript, ChecksEveryStepBeforeRunningAndNamesTheLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"open\nfrobnicate edName\n", "line 2: unknown verb 'frobnicate'"},
        {"open\n\nset edName\n", "line 3: 'set' takes 2 words, not 1"},
        {"close now\n", "line 1: 'close' takes 0 words, not 1"},
        {"press Enter F13\n", "line 1: 'F13' names no key"},
        {"press Hyper+A\n", "line 1: 'Hyper+A' names no key"},
        {"check chkFlag maybe\n", "line 1: the state is 'on' or 'off', not 'maybe'"},
        {"run one\n", "line 1: 'one' is not a whole number"},
        {"run 1 check edName\n", "line 1: 'edName' is no name=value pair"},
        {"runaction x 1\n", "line 1: 'x' is not a whole number"},
        {"expect colour red\n", "line 1: unknown expectation 'colour'"},
        {"expect message 000014\n", "line 1: a message id is a type and a number, as W;000014"},
        {"expect notify\n", "line 1: 'expect notify' takes 1 word"},
        {"expect window ajar\n", "line 1: the window is 'open', 'closed', 'visible' or 'hidden'"},
        {"answer\n", "line 1: 'answer' takes 1 to 2 words, not 0"},
        {"screenshot later a.png\n", "line 1: 'screenshot' takes a file, or 'next' and a file, not 'later'"},
        {"screenshot\n", "line 1: 'screenshot' takes 1 to 2 words, not 0"},
    };
    for (const Case& c : cases) {
        try {
            host::TScriptRunner::Check(Parse(c.script));
            ADD_FAILURE() << "no error for " << c.script;
        } catch (const EScriptError& e) {
            EXPECT_STREQ(e.what(), c.error) << c.script;
        }
    }
}

TEST(HostScript, NamesKeysWithModifiers) {
    struct Case {
        const char* name;
        ui::Word key;
        ui::TShiftState shift;
    };
    // Names match without case, modifiers join with +, a letter becomes its upper-case key ('s'
    // gives 'S') and a digit is its own key.
    const Case cases[] = {
        {"F1", ui::VK_F1, {}},
        {"f12", ui::VK_F12, {}},
        {"Enter", ui::VK_RETURN, {}},
        {"esc", ui::VK_ESCAPE, {}},
        {"Ctrl+Tab", ui::VK_TAB, ui::TShiftState{ui::ssCtrl}},
        {"Shift+Tab", ui::VK_TAB, ui::TShiftState{ui::ssShift}},
        {"ctrl+shift+Tab", ui::VK_TAB, ui::TShiftState{ui::ssCtrl, ui::ssShift}},
        {"Alt+s", 'S', ui::TShiftState{ui::ssAlt}},
        {"PageDown", ui::VK_NEXT, {}},
        {"7", '7', {}},
    };
    for (const Case& c : cases) {
        const auto stroke = host::KeyFromName(c.name);
        ASSERT_TRUE(stroke) << c.name;
        EXPECT_EQ(stroke->Key, c.key) << c.name;
        EXPECT_EQ(stroke->Shift, c.shift) << c.name;
    }
    // Rejected: empty, F keys outside 1 to 12, a modifier with no key, a key name that is
    // misspelled and two plain letters.
    for (const char* bad : {"", "F0", "F13", "Ctrl+", "+", "Ctrl+Hyper", "Enterr", "ab"})
        EXPECT_FALSE(host::KeyFromName(bad)) << bad;
}

TEST(HostScript, BuildsTheHostActionArray) {
    // The first word is the code; each name=value pair becomes an entry and a value, with values
    // turned into code page 936.
    const plat::Variant action = host::TScriptRunner::HostAction({"1", "edName=王", "chkFlag=1"}, 1);
    // [code, [check, [[entries], [values]]]], each entry [name, name].
    EXPECT_EQ(action[0].AsInteger(), 1);
    EXPECT_TRUE(action[1][0].AsBoolean());
    const plat::Variant& entries = action[1][1][0];
    const plat::Variant& values = action[1][1][1];
    // Two pairs give high bound 1.
    ASSERT_EQ(plat::VarArrayHighBound(entries, 1), 1);
    EXPECT_EQ(plat::VarToStr(entries[0][1]), "edName");
    EXPECT_EQ(plat::VarToStr(entries[1][1]), "chkFlag");
    EXPECT_EQ(plat::VarToStr(values[0]), plat::Utf8ToCodePage(936, "王"));
    EXPECT_EQ(plat::VarToStr(values[1]), "1");

    // The word apply turns check off and leaves the entry list empty, high bound -1.
    const plat::Variant applied = host::TScriptRunner::HostAction({"0", "apply"}, 1);
    EXPECT_FALSE(applied[1][0].AsBoolean());
    EXPECT_EQ(plat::VarArrayHighBound(applied[1][1][0], 1), -1);
}

TEST(HostScript, MatchesCatalogueFormats) {
    struct Case {
        const char* text;
        const char* format;
        bool matches;
    };
    // %s matches any text, empty too, %% matches a literal %, and everything else must match the
    // whole text: "ab" fails against "a%sb%sb" because it has only one b after the a.
    const Case cases[] = {
        {"Value x is wrong", "Value %s is wrong", true},
        {"Value  is wrong", "Value %s is wrong", true},
        {"Value x is right", "Value %s is wrong", false},
        {"A 1 and 2", "A %s and %s", true},
        {"A 1 or 2", "A %s and %s", false},
        {"50% done", "%s%% done", true},
        {"no args", "no args", true},
        {"no args!", "no args", false},
        {"ab", "a%sb%sb", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host::MatchesFormat(c.text, c.format), c.matches) << c.text << " / " << c.format;
}

// Drive and UNC paths pass unchanged; a host path outside the machine gets Z: with backslashes,
// and one under the machine's drive_c becomes a C: path.
TEST(HostProgram, TakesWindowsPathsAsTheyAreAndNamesHostPathsThroughTheMachine) {
    testsupport::TempMachine tm;
    EXPECT_EQ(host::PluginWindowsPath("C:\\KRV\\Client\\Gltb07C.dll"), "C:\\KRV\\Client\\Gltb07C.dll");
    EXPECT_EQ(host::PluginWindowsPath("\\\\srv\\pkg\\Gltb07C.dll"), "\\\\srv\\pkg\\Gltb07C.dll");
    EXPECT_EQ(host::PluginWindowsPath("/opt/krv/Gltb07C.so"), "Z:\\opt\\krv\\Gltb07C.so");
    EXPECT_EQ(host::PluginWindowsPath((tm.Root() / "drive_c" / "KRV" / "Gltb07C.so").string()),
              "C:\\KRV\\Gltb07C.so");
}

TEST(HostProgram, ReadsItsCommandLine) {
    // An option takes its value after = or as the next word; the one word that is no option is the
    // plug-in.
    const auto options =
        host::ParseHostOptions({"--script", "-", "--user=AL", "--company", "02", "--database", "KRVDEMO02",
                                "--extra", "x", "--screenshot", "w.png", "a.so"});
    EXPECT_EQ(options.Plugin, "a.so");
    EXPECT_EQ(options.Script, "-");
    EXPECT_EQ(options.Login.User, "AL");
    EXPECT_EQ(options.Login.Company, "02");
    EXPECT_EQ(options.Login.Database, "KRVDEMO02");
    EXPECT_EQ(options.Extra, "x");
    EXPECT_EQ(options.Screenshot, "w.png");
    // No words, an option without its value, an unknown option or two plug-ins each throw.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {}, {"--script"}, {"--colour", "red", "a.so"}, {"a.so", "b.so"}})
        EXPECT_THROW(host::ParseHostOptions(bad), std::invalid_argument);
}

// ---- the runner against the plug-in of the tests ----

class HostRun : public ::testing::Test {
  protected:
    // Registers an in-process work-center object: Login records user/company/database, and
    // GetMessage gives the W;000014 text with a %s, in code page 936, or a fallback text for any
    // other id.
    HostRun() {
        auto workCenter = std::make_shared<plat::DynamicDispatch>("WardenWorkCenter.Manager");
        workCenter->On("Login", [this](plat::DispArgs& a) {
            logins.push_back(plat::VarToStr(a[0]) + "/" + plat::VarToStr(a[1]) + "/" + plat::VarToStr(a[2]));
            return plat::Variant(true);
        });
        workCenter->On("GetMessage", [](plat::DispArgs& a) {
            if (plat::VarToStr(a[0]) == "W" && plat::VarToStr(a[1]) == "000014")
                return plat::Variant(plat::Utf8ToCodePage(936, "控件 %s 不存在"));
            return plat::Variant(plat::Utf8ToCodePage(936, "未定义的消息"));
        });
        plat::RegisterOleClass(host::kWorkCenterProgID, [workCenter] { return workCenter; });
    }
    // Unregistered so that the next test's object is the one the host creates.
    ~HostRun() override { plat::UnregisterOleClass(host::kWorkCenterProgID); }

    // Runs the host with the script on standard input; returns the exit code.
    int RunScript(const std::string& script) {
        // The script name - makes the host read the stream given here; out and err are cleared so
        // each run's output stands alone.
        host::THostOptions options;
        options.Plugin = FAKE_PLUGIN;
        options.Script = "-";
        std::istringstream in(script);
        out.str("");
        err.str("");
        return host::RunHost(options, in, out, err);
    }
    // The line must end with a newline, so a line that only begins with the text does not count.
    bool Printed(const std::string& line) const { return out.str().find(line + "\n") != std::string::npos; }

    testsupport::TempMachine machine_;
    std::vector<std::string> logins;
    std::ostringstream out;
    std::ostringstream err;
};

// The login is the host's default DS/01/KRVDEMO01, the confirmation is titled with the window's
// caption, and the notices come in order: created, shown, the dialog, destroyed.
TEST_F(HostRun, OpensSubmitsAndReportsTheResult) {
    const int code = RunScript(
        "open\n"
        "set edName Smith\n"
        "answer Yes\n"
        "click btnOk\n"
        "expect dialog 'Submit Smith?'\n"
        "expect window closed\n");
    EXPECT_EQ(code, 0) << err.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(logins, std::vector<std::string>{"DS/01/KRVDEMO01"});
    const std::string text = out.str();
    const size_t created = text.find("notify 256 created\n");
    const size_t shown = text.find("notify 272 shown\n");
    const size_t dialog = text.find("dialog Confirmation '演示窗口' \"Submit Smith?\" -> Yes\n");
    const size_t destroyed = text.find("notify 304 destroyed\n");
    ASSERT_NE(created, std::string::npos) << text;
    ASSERT_NE(shown, std::string::npos) << text;
    ASSERT_NE(dialog, std::string::npos) << text;
    ASSERT_NE(destroyed, std::string::npos) << text;
    EXPECT_LT(created, shown);
    EXPECT_LT(shown, dialog);
    EXPECT_LT(dialog, destroyed);
    EXPECT_TRUE(Printed("result code 1")) << text;
    EXPECT_TRUE(Printed("result value \"Smith\"")) << text;
}

TEST_F(HostRun, ADialogNothingAnswersIsAnErrorOfItsLine) {
    const int code = RunScript("open\nclick btnOk\nset edName never\n");
    EXPECT_EQ(code, 1);
    EXPECT_EQ(err.str(),
              "krv-host: -: line 2: nothing answered the Warning dialog 'Warning': The name is missing\n");
    EXPECT_TRUE(Printed("dialog Warning 'Warning' \"The name is missing\" -> (not answered)")) << out.str();
    // The script stops there; the host still closes the window and reports.
    EXPECT_TRUE(Printed("notify 304 destroyed")) << out.str();
    EXPECT_TRUE(Printed("result code 0")) << out.str();
}

// Answers are used one per dialog in order: No closes the confirmation and leaves the window open,
// so Yes is left over and blamed on its own line.
TEST_F(HostRun, AnAnswerNothingUsedIsAnErrorOfItsLine) {
    EXPECT_EQ(RunScript("open\nset edName Smith\nanswer No\nanswer Yes\nclick btnOk\n"), 1);
    EXPECT_EQ(err.str(), "krv-host: -: line 4: the answer 'Yes' was never used: nothing waited for it\n");
}

TEST_F(HostRun, AnAnswerWithoutItsButtonIsAnError) {
    EXPECT_EQ(RunScript("open\nset edName Smith\nanswer Maybe\nclick btnOk\n"), 1);
    EXPECT_NE(err.str().find("line 4: the answer of line 3 could not click 'Maybe' on Confirmation dialog"),
              std::string::npos)
        << err.str();
}

TEST_F(HostRun, AFailingStepNamesItsLine) {
    EXPECT_EQ(RunScript("open\nclick btnNowhere\n"), 1);
    EXPECT_NE(err.str().find("krv-host: -: line 2: "), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("btnNowhere"), std::string::npos) << err.str();
}

TEST_F(HostRun, AWindowStepWithoutAWindowIsAnError) {
    EXPECT_EQ(RunScript("set edName Smith\n"), 1);
    EXPECT_EQ(err.str(), "krv-host: -: line 1: no window is open\n");
}

// Check runs before the plug-in is loaded, so nothing is printed at all.
TEST_F(HostRun, AnUnknownVerbStopsBeforeThePlugInIsOpened) {
    EXPECT_EQ(RunScript("open\nfrobnicate\n"), 1);
    EXPECT_EQ(err.str(), "krv-host: -: line 2: unknown verb 'frobnicate'\n");
    EXPECT_EQ(out.str(), "");
}

TEST_F(HostRun, PressesKeysAsTheUserDoes) {
    // F2 in edName fills it with picked; End then typing appends; the answer OK is queued before
    // F1 raises the help dialog; Esc then closes with result 2.
    const int code = RunScript(
        "open\n"
        "focus edName\n"
        "press F2\n"
        "expect text edName picked\n"
        "press End\n"
        "type ' 王'\n"
        "expect text edName 'picked 王'\n"
        "answer OK\n"
        "press F1\n"
        "expect dialog 'Help for FAKE'\n"
        "press Esc\n"
        "expect window closed\n"
        "expect result 2\n");
    EXPECT_EQ(code, 0) << err.str() << out.str();
    EXPECT_TRUE(Printed("dialog Custom 'Krv' \"Help for FAKE\" -> OK")) << out.str();
}

TEST_F(HostRun, ChoosesPagesItemsAndStates) {
    // Pages are chosen by caption, and choosing one writes its caption into lblPage.
    const int code = RunScript(
        "open\n"
        "page pgMain Second\n"
        "expect text lblPage Second\n"
        "page pgMain First\n"
        "check chkFlag on\n"
        "choose cboKind Beta\n"
        "print cboKind\n"
        "expect text cboKind Beta\n"
        "close\n");
    EXPECT_EQ(code, 0) << err.str() << out.str();
    EXPECT_TRUE(Printed("text cboKind \"Beta\"")) << out.str();
}

TEST_F(HostRun, AnswersAModalFormByItsClassAndControl) {
    // The window is hidden, then shown modally; the answer clicks btnCancel on the form of that
    // class, giving result 2.
    const int code = RunScript(
        "open\n"
        "hide\n"
        "answer TfrmFakeWindow btnCancel\n"
        "modal\n"
        "expect window closed\n"
        "expect result 2\n");
    EXPECT_EQ(code, 0) << err.str() << out.str();
    EXPECT_TRUE(Printed("notify 288 hidden")) << out.str();
}

TEST_F(HostRun, AFailedExpectationNamesItsLineAndWhatWasThere) {
    EXPECT_EQ(RunScript("open\nset edName Smith\nexpect text edName Jones\n"), 1);
    EXPECT_EQ(err.str(), "krv-host: -: line 3: edName holds \"Smith\", not \"Jones\"\n");
}

TEST_F(HostRun, ExpectsACatalogueMessageById) {
    // edNowhere is no control, so the window shows the catalogue text with its %s replaced; the
    // code 0 clicks nothing, and expect message matches the shown text against the catalogue
    // format.
    const int code = RunScript(
        "open\n"
        "answer OK\n"
        "run 0 check edNowhere=1\n"
        "expect return 0\n"
        "expect message W;000014\n");
    EXPECT_EQ(code, 0) << err.str() << out.str();
    EXPECT_TRUE(Printed("dialog Warning 'Warning' \"控件 edNowhere 不存在\" -> OK")) << out.str();

    EXPECT_EQ(RunScript("open\nanswer OK\nrun 0 check edNowhere=1\nexpect message E;000006\n"), 1);
    EXPECT_NE(err.str().find("line 4: no dialog showed message E;000006"), std::string::npos) << err.str();
}

TEST_F(HostRun, RunsHostActionsThroughRunAndRunAction) {
    // Kind 4 is refused with -1; kind 5 with code 1 clicks OK, the queued Yes confirms, and the
    // window is destroyed with result 1.
    const int code = RunScript(
        "open\n"
        "runaction 4 1 edName=Smith\n"
        "expect return -1\n"
        "set edName Smith\n"
        "answer Yes\n"
        "runaction 5 1 edName=Smith\n"
        "expect return 0\n"
        "expect notify 304\n"
        "expect result 1\n");
    EXPECT_EQ(code, 0) << err.str() << out.str();
}

TEST_F(HostRun, InfoAndVersionArePrinted) {
    // Before open there is no window, so info returns -1; after open it prints the four-element
    // array.
    EXPECT_EQ(RunScript("info\nexpect return -1\nopen\ninfo\nversion\n"), 0) << err.str();
    EXPECT_TRUE(Printed("info 0 [\"DS\", \"01\", \"FAKE\", \"Fake window\"]")) << out.str();
    EXPECT_TRUE(Printed("version \"fake-1.0\"")) << out.str();
}

TEST_F(HostRun, WithoutAScriptOpensDescribesAndClosesTheWindow) {
    host::THostOptions options;
    options.Plugin = FAKE_PLUGIN;
    std::istringstream in;
    EXPECT_EQ(host::RunHost(options, in, out, err), 0) << err.str();
    EXPECT_TRUE(Printed("info 0 [\"DS\", \"01\", \"FAKE\", \"Fake window\"]")) << out.str();
    EXPECT_TRUE(Printed("notify 304 destroyed")) << out.str();
    EXPECT_TRUE(Printed("result code 0")) << out.str();
}

TEST_F(HostRun, ALibraryThatDoesNotLoadIsReported) {
    const auto notALibrary = machine_.WriteFile("C:\\KRV\\Client\\Gltb07C.so", "not a library");
    struct Case {
        std::string plugin;
        std::string error;
    };
    // A missing file gives error 126, while the .dll path finds the file written as Gltb07C.so,
    // which is no library, giving 193.
    const Case cases[] = {
        {"/nonexistent/Gltb07C.so",
         "The plug-in library Z:\\nonexistent\\Gltb07C.so could not be loaded (error 126: no such file)"},
        {"C:\\KRV\\Client\\Gltb07C.dll",
         "The plug-in library C:\\KRV\\Client\\Gltb07C.dll could not be loaded (error 193: not a library, or "
         "one it needs is missing or incomplete)"},
    };
    for (const Case& c : cases) {
        host::THostOptions options;
        options.Plugin = c.plugin;
        std::istringstream in;
        err.str("");
        EXPECT_EQ(host::RunHost(options, in, out, err), 1) << c.plugin;
        EXPECT_EQ(err.str(), "krv-host: " + c.error + "\n");
    }
}

}  // namespace

// ---- pictures ----

#define SKIP_WITHOUT_PICTURE_FONT()                                                               \
    if (!ui::FontFamilyInstalled(ui::kPictureFontFamily))                                         \
    GTEST_SKIP() << "the font " << ui::kPictureFontFamily << " is not installed (Debian package " \
                 << ui::kPictureFontPackage << ", scripts/setup.sh)"

class HostPictures : public HostRun {
  protected:
    // One folder per process, so concurrent runs do not write over each other's pictures; it is
    // removed afterwards.
    HostPictures()
        : folder_(std::filesystem::temp_directory_path() /
                  ("krv-host-pictures-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder_);
    }
    ~HostPictures() override { std::filesystem::remove_all(folder_); }
    std::string File(const char* name) const { return (folder_ / name).string(); }

    std::filesystem::path folder_;
};

TEST_F(HostPictures, ScreenshotWritesTheWindowAndTheNextDialogBeforeItIsAnswered) {
    SKIP_WITHOUT_PICTURE_FONT();
    // The first picture is the 320 by 220 window; screenshot next waits for the next dialog and
    // pictures it before the queued Yes answers it.
    const int code = RunScript(
        "open\n"
        "screenshot '" +
        File("window.png") +
        "'\n"
        "set edName Smith\n"
        "screenshot next '" +
        File("dialog.png") +
        "'\n"
        "answer Yes\n"
        "click btnOk\n");
    EXPECT_EQ(code, 0) << err.str() << out.str();
    EXPECT_TRUE(Printed("screenshot TfrmFakeWindow " + File("window.png"))) << out.str();
    const ui::TRasterImage window = ui::ReadPNG(File("window.png"));
    EXPECT_EQ(window.Width, 320);
    EXPECT_EQ(window.Height, 220);
    // The confirmation, not the window behind it.
    const ui::TRasterImage dialog = ui::ReadPNG(File("dialog.png"));
    EXPECT_GT(dialog.Width, 0);
    EXPECT_NE(ui::DifferingPixels(dialog, window, 0), 0);
}

TEST_F(HostPictures, TheScreenshotOptionPicturesTheWindowAfterTheScript) {
    SKIP_WITHOUT_PICTURE_FONT();
    host::THostOptions options;
    options.Plugin = FAKE_PLUGIN;
    options.Screenshot = File("after.png");
    std::istringstream none;
    // Without a script: before the check closes the window again.
    EXPECT_EQ(host::RunHost(options, none, out, err), 0) << err.str();
    EXPECT_EQ(ui::ReadPNG(File("after.png")).Width, 320);

    // After a script that closed the window there is nothing to picture: an error of the line after it.
    options.Script = "-";
    std::istringstream closing("open\nclose\n");
    err.str("");
    EXPECT_EQ(host::RunHost(options, closing, out, err), 1);
    EXPECT_EQ(err.str(), "krv-host: -: line 3: no window is open\n");
}

TEST_F(HostPictures, APictureOfADialogThatNeverShowedIsAnErrorOfItsLine) {
    SKIP_WITHOUT_PICTURE_FONT();
    EXPECT_EQ(RunScript("open\nscreenshot next '" + File("never.png") + "'\nclose\n"), 1);
    EXPECT_EQ(err.str(), "krv-host: -: line 2: the picture '" + File("never.png") +
                             "' was never taken: no dialog showed\n");
}
