// The server controller of the trial-balance program's server package GLTB07S: slot 4 runs the
// program (Gltb07Run) with the output flags of the job it is run for, slot 3 answers the last
// run's result text. A direct query (run kind 2) opens the report file with the shell.
#pragma once

#include <filesystem>
#include <string>

#include "condition/SvrController.h"
#include "platform/Variant.h"

namespace gltb07s {

// The output flags of a job (environment entry 13 of its stored request, the report file and
// web-viewable bits) when the system database in the data folder holds the job; otherwise both
// files are written, so that a direct query finds its workbook and its web page.
int OutputFlagsOf(const std::filesystem::path& dataFolder, const std::string& jobID);

class TGltb07SvrController : public TSvrController {
  public:
    void GetResultText(std::u16string& text) override { text = resultText_; }
    void Run(const plat::Variant& arguments) override;

  private:
    std::u16string resultText_;
};

}  // namespace gltb07s
