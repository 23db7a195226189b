// A report file read back as rows of cells, and printed as a table for a terminal: what `krv-jobs
// report` shows is what the file holds, not a computation of its own.
//
// The workbook (.xlsx, the report file) is read from its first worksheet: shared and inline texts
// resolved, numbers as the report prints its amounts (two decimals, thousands separated), the rows
// in order with a row left empty where the sheet leaves one. The web page (.html) gives its title
// and paragraphs as rows of one cell and every row of its tables as a row of cells (the cells of
// class "n" are numbers), with an empty row after a table.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Exceptions.h"

namespace suite {

using Exception = plat::Exception;
PLAT_DECLARE_EXCEPTION(EReportSheet, Exception);

struct ReportCell {
    std::string Text;  // UTF-8
    bool Number = false;
};
using ReportSheetRow = std::vector<ReportCell>;

// Raise EReportSheet for a file that cannot be read or is not a report of that kind.
std::vector<ReportSheetRow> ReadWorkbookSheet(const std::filesystem::path& file);
std::vector<ReportSheetRow> ReadWebPageSheet(const std::filesystem::path& file);
// By the file's extension (".xlsx" or ".html", without regard to case).
std::vector<ReportSheetRow> ReadReportSheet(const std::filesystem::path& file);

// Rows of one cell are printed as lines of text; the rows of more cells as a table whose columns
// are as wide as their widest cell on a terminal (a CJK character takes two places), numbers
// aligned right, two blanks between columns.
void PrintReportSheet(const std::vector<ReportSheetRow>& rows, std::ostream& out);

// The places a UTF-8 text takes on a terminal.
size_t DisplayWidth(const std::string& utf8);

}  // namespace suite
