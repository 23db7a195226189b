// Reads the lines of a trial-balance report back from its files: the workbook (a zip of XML parts,
// read with libzip), the printed report (the text of the PDF as poppler's pdftotext lays it out) and
// the web page. All give the same rows: kind, account, name and amounts in
// cents, as a reader of the report sees them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace gltb07stest {

struct ReportRow {
    std::string Kind;  // "account", "subtotal", "total"
    std::string Account;
    std::string Name;  // UTF-8
    std::vector<std::int64_t> Amounts;
};

struct ReportContent {
    std::vector<std::string> Texts;  // every text of the report outside the table, in order (UTF-8)
    std::vector<std::string> Columns;
    std::vector<ReportRow> Rows;
    std::string PageFooter;          // the workbook's page footer (format codes kept)
    std::vector<std::string> Pages;  // the printed report: the text of each page
};

ReportContent ReadWorkbook(const std::filesystem::path& file);
ReportContent ReadWebPage(const std::filesystem::path& file);
// Raises std::runtime_error when pdftotext (Debian package poppler-utils) cannot read the file.
ReportContent ReadPrintedReport(const std::filesystem::path& file);

}  // namespace gltb07stest
