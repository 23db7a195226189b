// BriskoGeneratorU: the report generator's alert log.
#include "runtime/BriskoGeneratorU.h"

#include <vector>

#include "platform/EditionText.h"
#include "platform/Machine.h"
#include "platform/ProgramText.h"
#include "platform/SysUtils.h"
#include "runtime/AlertLogFile.h"
#include "runtime/CorvaneRegistry.h"

namespace {

// A temporary-folder path longer than this is dropped in favour of kFallbackFolder.
constexpr size_t kMaxTempPath = 255;
constexpr const char* kFallbackFolder = "C:\\Temp";
// Two of these enclose each block header that LogGeneratorException writes, with " on <where> "
// between them when where is not blank.
constexpr const char* kRule = "----------------------------------";

// The arguments fill the format's specifiers through plat::Format. Text that may hold "%" must be
// appended after formatting, never passed as the format.
std::string Line(std::string_view format, std::vector<plat::Variant> args) {
    return plat::Format(format, args);
}

// The message lines describing an exception: one per error record of a database-engine error, one
// for the other kinds.
std::vector<std::string> DescribeException(const std::exception& e) {
    std::vector<std::string> lines;
    // A database-engine error carries several records, and each becomes its own line numbered by
    // %.2d from 01; the second record gives "Error 02".
    if (const auto* db = dynamic_cast<const plat::EDBEngineError*>(&e)) {
        for (int i = 0; i < db->ErrorCount(); ++i) {
            const plat::DBErrorRecord& record = db->Errors(i);
            lines.push_back(Line("EDBEngineError Error %.2d: Code: %d, Message: %s",
                                 {i + 1, record.ErrorCode, record.Message}));
        }
    } else if (const auto* os = dynamic_cast<const plat::EOSError*>(&e)) {
        lines.push_back(Line("EWin32Error Error %.2d: Code: %d, Message: %s",
                             {1, static_cast<long long>(os->ErrorCode()), os->Message()}));
    } else if (const auto* io = dynamic_cast<const plat::EInOutError*>(&e)) {
        lines.push_back(
            Line("EInOutError Error %.2d: Code: %d, Message: %s", {1, io->ErrorCode(), io->Message()}));
    } else {
        // The message is appended as it is: it may hold "%" of its own.
        lines.push_back(Line("Exception is %s", {plat::ExceptionClassName(e)}) + "\r\n" +
                        Line("Message %.2d: ", {1}) + plat::ExceptionMessage(e));
    }
    return lines;
}

}  // namespace

// Tries ReadInstallFolder first. When that is empty it uses the temporary folder, unless that is
// longer than kMaxTempPath. When both fail it uses kFallbackFolder, and any exception on the way
// also ends at kFallbackFolder.
std::string GetGeneratorLogPath() {
    try {
        std::string folder = ReadInstallFolder();
        if (folder.empty()) {
            folder = plat::GetTempPath();
            if (folder.size() > kMaxTempPath) folder.clear();
        }
        return folder.empty() ? kFallbackFolder : folder;
    } catch (...) {
        return kFallbackFolder;
    }
}

bool WriteGeneratorAlert(const std::string& msg) {
    try {
        const plat::TDateTime now = plat::Now();
        const plat::FormatSettingsT& settings = plat::FormatSettings();
        // The file name carries today's date as yyyymmdd, so each day's alerts go to a new file.
        const std::string folder = GetGeneratorLogPath() + "\\Log";
        const std::string file =
            folder + "\\Alert_BriskoGenerator_" + plat::FormatDateTime("yyyymmdd", now) + ".log";
        // The stamp follows the user's short date and long time formats, while the file name
        // always uses yyyymmdd.
        const std::string stamp = plat::FormatDateTime(settings.ShortDateFormat, now) + " " +
                                  plat::FormatDateTime(settings.LongTimeFormat, now);
        // AppendLogLine creates the Log folder when it is missing. Its false result, like any
        // exception above, becomes this function's result.
        return AppendLogLine(folder, file, "[" + stamp + "] " + msg);
    } catch (...) {
        return false;
    }
}

void LogGeneratorException(const std::exception* e, const std::string& where,
                           const std::string& programmerMessage) {
    using namespace plat::literals;
    try {
        // A blank where joins the two rules directly; otherwise the name sits between them with a
        // space on each side.
        const std::string on = plat::Trim(where).empty() ? std::string() : " on " + where + " ";
        // Each WriteGeneratorAlert appends its own stamped line, so a block spans several lines
        // written at slightly different moments.
        WriteGeneratorAlert(kRule + on + kRule);
        if (e) {
            WriteGeneratorAlert(EditionText("讯息信息:"_pt, "訊息信息:"_pt));
            const std::vector<std::string> lines = DescribeException(*e);
            for (const std::string& line : lines)
                WriteGeneratorAlert(line);
            // The count is the number of lines just written: the record count for a
            // database-engine error, 1 for the other kinds.
            WriteGeneratorAlert(Line("ErrorMessage Count: %d", {static_cast<int>(lines.size())}));
        }
        // Only a message that holds more than white space is written, and it is written untrimmed.
        if (!plat::Trim(programmerMessage).empty())
            WriteGeneratorAlert("Programer Message: " + programmerMessage);
    } catch (...) {
        // The log is the last resort; a failure to describe the exception is dropped.
    }
}
