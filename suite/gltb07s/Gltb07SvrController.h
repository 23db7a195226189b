// The trial-balance program GLTB07 as the program server package runs it: the run argument of the
// in-process run (the twelve-element array, or the seven-element one of a batch program), the
// company database, the trial balance and its report files. The package's server controller and
// the application server's job worker both run it through RunTrialBalance.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "condition/SvrController.h"
#include "platform/Variant.h"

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

// The output flags of a job (environment entry 13 of its stored request, the report file and
// web-viewable bits) when the system database in the data folder holds the job; otherwise both
// files are written, so that a direct query finds its workbook and its web page.
int OutputFlagsOf(const std::filesystem::path& dataFolder, const std::string& jobID);

struct RunResult {
    std::string ResultText;                    // "" on success, else why the run failed
    std::vector<std::filesystem::path> Files;  // the report files written
};
// Runs the program: reads the company database of the data folder, computes the trial balance
// and writes the report files into its Reports folder. Never raises: a failure is the result text
// and leaves no report file behind.
RunResult RunTrialBalance(const plat::Variant& arguments, const std::filesystem::path& dataFolder);

// The package's server controller: slot 4 runs, slot 3 answers the last run's result text. A
// direct query (run kind 2) opens the report file with the shell after writing it.
class TGltb07SvrController : public TSvrController {
  public:
    void GetResultText(std::u16string& text) override { text = resultText_; }
    void Run(const plat::Variant& arguments) override;

  private:
    std::u16string resultText_;
};

}  // namespace gltb07s
