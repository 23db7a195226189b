// The trial-balance program GLTB07 run once: the run argument of the in-process run (the
// twelve-element array, or the seven-element one of a batch program), the company database, the
// trial balance and its report files. The package's server controller runs it, and so can the
// application server's job worker with the same argument and the job's output flags.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Variant.h"
#include "suite/common/DbText.h"

namespace gltb07s {

inline constexpr const char* kProgramID = "GLTB07";

// What a run was asked to do, read from the run argument.
struct RunRequest {
    std::string JobID, ExtName, CompanyID, UserID, DBName, ProgramKind, BatchID;
    plat::Variant Values;  // the condition values (one-based)
    int RunKind = 0;       // 2: the direct query button
};
// Reads the twelve-element argument (program kind other than "B") or the seven-element one
// (program kind "B"). Raises ETrialBalance for any other shape.
RunRequest ReadRunArgument(const plat::Variant& arguments);

struct RunResult {
    std::string ResultText;                        // "" on success, else why the run failed
    unsigned CodePage = suite::kDatabaseCodePage;  // of the result text: the company database's
    std::vector<std::filesystem::path> Files;      // the report files written
};
// Runs the program: reads the company database of the data folder, computes the trial balance
// and writes the report files the output flags ask for (1 workbook, 2 web page) into its Reports
// folder. Never raises: a failure is the result text and leaves no report file behind.
RunResult RunTrialBalance(const plat::Variant& arguments, const std::filesystem::path& dataFolder,
                          int outputFlags);

}  // namespace gltb07s
