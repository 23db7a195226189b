// The suite's finished reports: the folder Reports\ of the data folder holds one file per report
// and kind, named after the report's main-table name (program ID, job ID, batch ID and extension
// name joined: "GLTB07" "20261213000001" "202612130001" "A") with the kind's extension (.xlsx, .html,
// .pdf). A report name is ASCII letters and digits only; every reader refuses anything
// else, so no name ever reaches outside the folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

inline constexpr std::size_t kMaxReportNameLength = 128;

// Whether a text can be a report name (or a part of one): 1 to kMaxReportNameLength ASCII letters
// and digits.
bool IsReportName(std::string_view name);

// The reports folder of a data folder (its "Reports" folder, the name matched without regard to
// case as the writers' machine paths are).
std::filesystem::path ReportsFolder(const std::filesystem::path& dataFolder);

// The report file <name>.<extension> of the folder, matched without regard to case; only a regular
// file that lies in the folder itself counts (no link leading elsewhere). nullopt for a name that is
// no report name or a file that is not there.
std::optional<std::filesystem::path> FindReportFile(const std::filesystem::path& reportsFolder,
                                                    std::string_view name, std::string_view extension);

// The report files of the folder with this extension whose report name contains `part` (a report
// name itself), in the order of their names.
std::vector<std::filesystem::path> FindReportFilesContaining(const std::filesystem::path& reportsFolder,
                                                             std::string_view part,
                                                             std::string_view extension);

}  // namespace suite
