// The dated alert logs: the rotating log of LibStrs and the report generator's log of
// BriskoGeneratorU, written on a machine of the test's own with a fixed clock.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "RuntimeTestUtil.h"
#include "platform/Exceptions.h"
#include "platform/Machine.h"
#include "runtime/BriskoGeneratorU.h"
#include "runtime/LibStrs.h"
#include "support/TempMachine.h"

using runtimetest::FileLines;

namespace {

// The frame of the first line of each exception entry in the generator's log. A non-blank "where"
// goes between two copies as " on <where> ". A blank or all-space "where" ("", "  ", " ") leaves
// the two copies joined.
const std::string kRule = "----------------------------------";

// The suite's key with the given install folders (nullptr: value absent).
std::string CorvaneKey(const char* clientPath, const char* serverPath) {
    // Only non-null arguments become values, so nullptr leaves the value out of the key while ""
    // writes it empty. The tables below use both forms.
    std::vector<std::pair<std::string, std::string>> values;
    if (clientPath) values.emplace_back("ClientPath", clientPath);
    if (serverPath) values.emplace_back("ServerPath", serverPath);
    return runtimetest::CorvaneKey(values);
}

class AlertLog : public ::testing::Test {
  protected:
    // The format settings are process-wide, so they are saved here for TearDown to restore. The
    // fixed separators and formats make the expected stamps independent of the host's locale.
    void SetUp() override {
        savedSettings_ = plat::FormatSettings();
        plat::FormatSettingsT& settings = plat::FormatSettings();
        settings.DateSeparator = '/';
        settings.TimeSeparator = ':';
        settings.ShortDateFormat = "yyyy/mm/dd";
        settings.LongTimeFormat = "hh:nn:ss";
        // The clock is fixed, so every stamp and dated file name in the expectations comes from
        // this one moment. Its 89 ms appear as ":089" in WriteAlertLog's stamps even though
        // LongTimeFormat has no milliseconds. The generator's stamps drop them.
        machine_.Machine().SetClock(runtimetest::Moment(2024, 5, 15, 13, 45, 7, 89));
        // The folder of this program file, "C:\\Apps\\Host", is the base folder when the key names
        // neither install path (the "neither" and "no key" cases).
        machine_.Machine().SetApplicationFileName("C:\\Apps\\Host\\Krv.exe");
        // The default key names only the client folder, so tests that keep this registry log under
        // "C:\\KRV\\Client\\Log".
        machine_.WriteRegistry(CorvaneKey("C:\\KRV\\Client\\", nullptr));
    }
    // Puts back the global settings that SetUp and
    // GeneratorLinesFollowTheShortDateAndLongTimeFormats change, so later tests start from the
    // host's own.
    void TearDown() override { plat::FormatSettings() = savedSettings_; }

    // Protected so that tests can rewrite the registry, place files and move the clock on the same
    // machine.
    testsupport::TempMachine machine_;

  private:
    plat::FormatSettingsT savedSettings_;
};

// ---- WriteAlertLog ----

TEST_F(AlertLog, TheRotationNamesTheFile) {
    // Only the upper-case letters "D", "M" and "Y" choose the day, month or year name. "x", a
    // lower-case "m" and an empty rotation all get the daily name. A log name that already has a
    // dot is used as given, with no ".log" added.
    const struct {
        const char* logName;
        const char* rotation;
        const char* file;
    } cases[] = {
        {"libstrs", "D", "Alert_libstrs_20240515.log"}, {"monthly", "M", "Alert_monthly_202405.log"},
        {"yearly", "Y", "Alert_yearly_2024.log"},       {"other", "x", "Alert_other_20240515.log"},
        {"lower", "m", "Alert_lower_20240515.log"},     {"none", "", "Alert_none_20240515.log"},
        {"trace.txt", "M", "Alert_trace.txt_202405"},  // a name with a dot gets no ".log"
    };
    // Each case writes to its own file, so each file holds exactly the one line written.
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteAlertLog(c.logName, "hello", c.rotation)) << c.logName;
        EXPECT_EQ(FileLines(std::string("C:\\KRV\\Client\\Log\\") + c.file),
                  std::vector<std::string>{"[2024/05/15 13:45:07:089] hello"})
            << c.file;
    }
}

// A second write to the same daily file is added after the first line rather than replacing it.
TEST_F(AlertLog, LinesAreAppended) {
    ASSERT_TRUE(WriteAlertLog("libstrs", "first", "D"));
    // AdvanceClock counts in days: 0.5 / 24 of a day is 30 minutes. That moves 13:45 to 14:15 on
    // the same day, so both lines land in one file.
    machine_.Machine().AdvanceClock(0.5 / 24);  // half an hour later
    ASSERT_TRUE(WriteAlertLog("libstrs", "second", "D"));
    EXPECT_EQ(
        FileLines("C:\\KRV\\Client\\Log\\Alert_libstrs_20240515.log"),
        (std::vector<std::string>{"[2024/05/15 13:45:07:089] first", "[2024/05/15 14:15:07:089] second"}));
}

TEST_F(AlertLog, TheBaseFolderComesFromTheRegistryOrTheHostProgram) {
    // The base is GetLogBasePath's text as returned, keeping a trailing backslash if the registry
    // had one. The folder is where Log is made: a backslash is inserted only when the base lacks
    // one ("C:\\KRV\\Cli" gives "C:\\KRV\\Cli\\Log"). An empty ClientPath, or one stored as a
    // dword rather than text, falls through to ServerPath. With both empty or no key at all, the
    // host program's folder is used.
    const struct {
        const char* what;
        std::string registry;
        const char* base;
        const char* folder;
    } cases[] = {
        {"client path", CorvaneKey("C:\\KRV\\Client\\", "D:\\Srv"), "C:\\KRV\\Client\\",
         "C:\\KRV\\Client\\Log"},
        {"client path without backslash", CorvaneKey("C:\\KRV\\Cli", nullptr), "C:\\KRV\\Cli",
         "C:\\KRV\\Cli\\Log"},
        {"server path", CorvaneKey("", "D:\\Srv"), "D:\\Srv", "D:\\Srv\\Log"},
        {"UNC server path", CorvaneKey(nullptr, "\\\\host\\share\\Krv"), "\\\\host\\share\\Krv",
         "\\\\host\\share\\Krv\\Log"},
        {"neither", CorvaneKey("", ""), "C:\\Apps\\Host", "C:\\Apps\\Host\\Log"},
        {"no key", "[HKEY_LOCAL_MACHINE\\Software\\Other]\n", "C:\\Apps\\Host", "C:\\Apps\\Host\\Log"},
        {"client path no text",
         "[HKEY_LOCAL_MACHINE\\Software\\KRV\\Corvane]\n\"ClientPath\"=dword:00000001\n\"ServerPath\"=\"E:"
         "\\\\S\"\n",
         "E:\\S", "E:\\S\\Log"},
    };
    // Cases run one after another on the same machine, and "neither" and "no key" append to the
    // same file. So only the last line is checked.
    for (const auto& c : cases) {
        machine_.WriteRegistry(c.registry);
        EXPECT_EQ(GetLogBasePath(), c.base) << c.what;
        ASSERT_TRUE(WriteAlertLog("base", c.what, "Y")) << c.what;
        const auto lines = FileLines(std::string(c.folder) + "\\Alert_base_2024.log");
        ASSERT_FALSE(lines.empty()) << c.what;
        EXPECT_EQ(lines.back(), std::string("[2024/05/15 13:45:07:089] ") + c.what);
    }
}

// A plain file where the Log folder should be makes the write fail, and the failure comes back as
// false rather than an exception.
TEST_F(AlertLog, AFileThatCannotBeWrittenGivesFalse) {
    machine_.WriteFile("C:\\KRV\\Client\\Log", "a file where the folder should be");
    EXPECT_FALSE(WriteAlertLog("libstrs", "x", "D"));
    ASSERT_TRUE(plat::DeleteFile("C:\\KRV\\Client\\Log"));
    // With the blocking file gone, a log name reaching into a folder that does not exist also
    // gives false.
    EXPECT_FALSE(WriteAlertLog("missing\\folder", "x", "D"));
}

// ---- the generator's log ----

TEST_F(AlertLog, GeneratorLinesFollowTheShortDateAndLongTimeFormats) {
    // The first line uses SetUp's formats: a slash-separated date and seconds without
    // milliseconds. The settings change before the second call, so the formats are read again on
    // each write.
    ASSERT_TRUE(WriteGeneratorAlert("started"));
    plat::FormatSettingsT& settings = plat::FormatSettings();
    // The '/' in ShortDateFormat stands for DateSeparator, so the pattern "dd/mm/yyyy" prints day
    // first, joined by '-'. The "zzz" added to LongTimeFormat brings the milliseconds back as
    // ".089".
    settings.DateSeparator = '-';
    settings.ShortDateFormat = "dd/mm/yyyy";
    settings.LongTimeFormat = "hh:nn:ss.zzz";
    ASSERT_TRUE(WriteGeneratorAlert("done"));
    EXPECT_EQ(FileLines("C:\\KRV\\Client\\Log\\Alert_BriskoGenerator_20240515.log"),
              (std::vector<std::string>{"[2024/05/15 13:45:07] started", "[15-05-2024 13:45:07.089] done"}));
}

TEST_F(AlertLog, TheGeneratorLogFallsBackToTheTemporaryFolder) {
    // Builds a temporary path longer than 255 characters. Each step adds 41 characters to "C:", so
    // after six steps it has 248 (still ≤ 255) and after seven 289. A path that long is replaced
    // by "C:\\Temp".
    std::string longTemp = "C:";
    while (longTemp.size() <= 255)
        longTemp += "\\" + std::string(40, 't');
    // Order of choice: ClientPath, then ServerPath, then the temporary folder. The temporary
    // folder gets a trailing backslash ("C:\\Tmp" becomes "C:\\Tmp\\"), unlike the registry paths,
    // which are returned as stored.
    const struct {
        const char* what;
        std::string registry;
        std::string temp;
        std::string base;
    } cases[] = {
        {"client path", CorvaneKey("C:\\KRV\\Client\\", "D:\\Srv"), "C:\\Tmp", "C:\\KRV\\Client\\"},
        {"server path", CorvaneKey(nullptr, "D:\\Srv"), "C:\\Tmp", "D:\\Srv"},
        {"temporary folder", CorvaneKey("", ""), "C:\\Tmp", "C:\\Tmp\\"},
        {"temporary folder too long", CorvaneKey("", ""), longTemp, "C:\\Temp"},
    };
    for (const auto& c : cases) {
        machine_.WriteRegistry(c.registry);
        machine_.Machine().SetTempPath(c.temp);
        EXPECT_EQ(GetGeneratorLogPath(), c.base) << c.what;
        ASSERT_TRUE(WriteGeneratorAlert(c.what)) << c.what;
        const auto lines = FileLines(c.base + "\\Log\\Alert_BriskoGenerator_20240515.log");
        ASSERT_FALSE(lines.empty()) << c.what;
        // The generator's stamp has no milliseconds, unlike WriteAlertLog's.
        EXPECT_EQ(lines.back(), std::string("[2024/05/15 13:45:07] ") + c.what);
    }
}

// A failing write gives false. LogGeneratorException with no exception, writing to the same
// blocked folder, must return without throwing for the test to finish.
TEST_F(AlertLog, AGeneratorLogThatCannotBeWrittenGivesFalse) {
    machine_.WriteFile("C:\\KRV\\Client\\Log", "a file where the folder should be");
    EXPECT_FALSE(WriteGeneratorAlert("x"));
    LogGeneratorException(nullptr, "Somewhere", "nothing raised");  // and nothing is raised
}

// The messages of the generator's log without their time stamps ("[...] "); a line that continues
// the previous message has none.
std::vector<std::string> GeneratorMessages() {
    std::vector<std::string> messages;
    for (const std::string& line : FileLines("C:\\KRV\\Client\\Log\\Alert_BriskoGenerator_20240515.log")) {
        // A line opening with "[" is a stamped line, and its message starts after the first "] ".
        // A continuation line, or a bracketed line without "] ", is kept whole. For example,
        // "[2024/05/15 13:45:07] started" becomes "started".
        const size_t end = line.starts_with("[") ? line.find("] ") : std::string::npos;
        messages.push_back(end == std::string::npos ? line : line.substr(end + 2));
    }
    return messages;
}

TEST_F(AlertLog, AnExceptionIsWrittenInFull) {
    // info and note are byte strings in code page 936. The info line is compared as those bytes,
    // and note shows that the programmer's text is written unchanged.
    const std::string info = runtimetest::Bytes(936, "讯息信息:");
    const std::string note = runtimetest::Bytes(936, "解析 Sa 时发生错误!");
    // The standard exception lives on the stack and is passed by raw pointer. Its class name is
    // taken from plat::ExceptionClassName so the expectation doesn't fix the library's name.
    const std::runtime_error standard("boom");
    // The cases show the entry's layout. The info line and the "ErrorMessage Count" line follow
    // only when an exception is given, and the count is written even for zero database records.
    // Database records get one numbered line each, with "%s" kept literally. An EOSError is
    // written under the name EWin32Error. Other exceptions get "Exception is <class>" and "Message
    // 01". "Programer Message" appears only for non-blank programmer text.
    const struct {
        const char* what;
        std::shared_ptr<const std::exception> error;
        const std::exception* raw;
        std::string where;
        std::string programmer;
        std::vector<std::string> messages;
    } cases[] = {
        {"database records",
         std::make_shared<plat::EDBEngineError>(
             "db", std::vector<plat::DBErrorRecord>{{1205, "deadlock"}, {2, "retry %s later"}}),
         nullptr,
         "Run",
         note,
         {kRule + " on Run " + kRule, info, "EDBEngineError Error 01: Code: 1205, Message: deadlock",
          "EDBEngineError Error 02: Code: 2, Message: retry %s later", "ErrorMessage Count: 2",
          "Programer Message: " + note}},
        {"database without records",
         std::make_shared<plat::EDBEngineError>("db", std::vector<plat::DBErrorRecord>{}),
         nullptr,
         "",
         "",
         {kRule + kRule, info, "ErrorMessage Count: 0"}},
        {"operating system",
         std::make_shared<plat::EWin32Error>("Access is denied", 5u),
         nullptr,
         "Open",
         "",
         {kRule + " on Open " + kRule, info, "EWin32Error Error 01: Code: 5, Message: Access is denied",
          "ErrorMessage Count: 1"}},
        {"operating system base class",
         std::make_shared<plat::EOSError>("Path not found", 3u),
         nullptr,
         "",
         "",
         {kRule + kRule, info, "EWin32Error Error 01: Code: 3, Message: Path not found",
          "ErrorMessage Count: 1"}},
        {"input/output",
         std::make_shared<plat::EInOutError>("Disk full", 112),
         nullptr,
         "",
         "",
         {kRule + kRule, info, "EInOutError Error 01: Code: 112, Message: Disk full",
          "ErrorMessage Count: 1"}},
        {"any other",
         std::make_shared<plat::EConvertError>("100% wrong"),
         nullptr,
         "  ",
         "",
         {kRule + kRule, info, "Exception is EConvertError", "Message 01: 100% wrong",
          "ErrorMessage Count: 1"}},
        {"standard exception",
         nullptr,
         &standard,
         "",
         "",
         {kRule + kRule, info, "Exception is " + plat::ExceptionClassName(standard), "Message 01: boom",
          "ErrorMessage Count: 1"}},
        {"no exception",
         nullptr,
         nullptr,
         "Where",
         "note",
         {kRule + " on Where " + kRule, "Programer Message: note"}},
        {"nothing at all", nullptr, nullptr, " ", " ", {kRule + kRule}},
    };
    for (const auto& c : cases) {
        // Deleting the log first lets each case read only its own lines. The result is ignored
        // because there may be no file yet.
        plat::DeleteFile("C:\\KRV\\Client\\Log\\Alert_BriskoGenerator_20240515.log");
        // The owned exception is used when there is one, otherwise the raw pointer. Both are null
        // in the last two cases.
        LogGeneratorException(c.error ? c.error.get() : c.raw, c.where, c.programmer);
        EXPECT_EQ(GeneratorMessages(), c.messages) << c.what;
    }
}

}  // namespace
