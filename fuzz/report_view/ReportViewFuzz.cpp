// Fuzz target of the web report site's report page: the bytes are the raw query of a request. A
// reports folder with one report and a file beside it is made once. Whatever the query, the page
// answers the report itself or an error page, never the file outside the reports folder, and an
// error page never carries markup it was given.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "suite/reportsite/ReportView.h"

namespace {

constexpr const char* kReport = "<html>report</html>";
constexpr const char* kOutside = "outside-the-reports-7f3c1e9a";

std::filesystem::path MakeFolder() {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("report-view-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Reports");
    std::ofstream(root / "Reports" / "GLTB0720261213000001202612130001A.html") << kReport;
    std::ofstream(root / "secret.html") << kOutside;
    std::ofstream(root / "Reports" / "..html") << kOutside;
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path root = MakeFolder();
    const std::string query(reinterpret_cast<const char*>(data), size);
    const suite::ReportPage page = suite::AnswerReportView(root / "Reports", query);
    // An error page may show the query's own text (escaped), so the file's text counts only when the
    // query does not hold it.
    if (query.find(kOutside) == std::string::npos && page.Body.find(kOutside) != std::string::npos)
        std::abort();
    if (page.Status == 200 && page.Body != kReport) std::abort();
    if (page.Status != 200 &&
        (page.Body.find("<script") != std::string::npos || page.Body.find("<b>") != std::string::npos))
        std::abort();
    return 0;
}
