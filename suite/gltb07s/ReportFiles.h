// The report files of a trial balance in the Reports folder of the data folder: the workbook
// (<base>.xlsx, output flag 1) with the printed report beside it (<base>.pdf, PrintedReport; a job
// that asks only for direct printing, flag 4, gets these two, the PDF being the page to print), and
// the web-viewable page (<base>.html, output flag 2). A file is
// written under a temporary name in the same folder and renamed when it is whole, so a report
// file that exists is complete; a failure removes what the run wrote.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "suite/gltb07s/TrialBalance.h"

namespace gltb07s {

inline constexpr int kReportFile = 1;  // output flag: the workbook
inline constexpr int kWebPage = 2;     // output flag: the HTML page

// The base name of a report: program ID + job ID + batch ID + extension name, or program ID +
// "0001" + extension name without a job ID. Raises ETrialBalance when anything but ASCII letters
// and digits would be in it.
std::string ReportBaseName(const std::string& programID, const std::string& jobID, const std::string& batchID,
                           const std::string& extName);

// The program's own words on a report (UTF-8), in the script of the company's texts: Traditional
// for a Big5 company database, Simplified otherwise.
struct ReportWording {
    const char* Title;  // after the company name
    const char *DateRange, *YearMonths, *Currency, *Posting, *WithUnposted, *PostedOnly, *PrintDate, *Maker;
    std::array<const char*, 9> Columns;
    std::array<const char*, 4> ForeignColumns;  // after the currency code
    const char *Yes, *No;
    const char *DetailAccounts, *LastLevelOnly, *Levels, *Accounts, *AllAccounts, *ZeroAccounts, *NonMonetary,
        *Subtotals;
    std::array<const char*, 3> PageNumber;  // around the page number and the page count
};
const ReportWording& WordingFor(unsigned codePage);

// The texts of a report as it is printed (UTF-8): shared by the workbook and the web page.
struct ReportLayout {
    std::string Title;
    std::vector<std::string> Heading;     // company, year-month range, currency, print date
    std::vector<std::string> Conditions;  // levels, accounts and the printing options
    std::vector<std::string> Columns;
    std::vector<std::string> Closing;         // sign-off and footer lines
    std::vector<std::string> ClosingOnce;     // those of them printed once, after the last row
    std::vector<std::string> EveryPageLines;  // those of them printed on every page
    std::string PageFooter;                   // the lines printed on every page, on one line ("" none)
    std::array<const char*, 3> PageNumber{};  // the printed report's page line, as ReportWording's
};
ReportLayout LayoutOf(const TrialBalance& tb);
// The amounts of a line in the order of the layout's amount columns, in cents.
std::vector<std::int64_t> AmountsOf(const TrialBalanceLine& line, bool foreign);
// The level column of a line: the account's level, nothing for a subtotal or the total.
std::string LevelText(const TrialBalanceLine& line);
// The print date in the date type of the report, with the company's separator.
std::string FormatPrintDate(const std::string& yyyymmdd, int dateType, const std::string& separator);
// An amount in cents as printed: thousands separated, two decimals, "-" in front when negative.
std::string FormatAmount(std::int64_t cents);

void WriteWorkbook(const TrialBalance& tb, const std::filesystem::path& file);
void WriteWebPage(const TrialBalance& tb, const std::filesystem::path& file);

// Writes the files the flags ask for into the folder (created when missing) and returns them in
// the order workbook, printed report, web page. Nothing is left behind when a file cannot be written whole.
std::vector<std::filesystem::path> WriteReportFiles(const TrialBalance& tb,
                                                    const std::filesystem::path& folder,
                                                    const std::string& baseName, int outputFlags);

}  // namespace gltb07s
