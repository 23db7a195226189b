/*
 * Turns a computed trial balance into report files. LayoutOf gathers the printed texts in UTF-8
 * from the wording tables and the conditions: title, headings, columns, conditions, and sign-off
 * and footer lines. WriteWorkbook and WriteWebPage each render that layout with the balance's
 * lines, using AmountsOf, LevelText and FormatAmount for every row. WriteReportFiles picks the
 * writers by output flag and writes each file under a temporary name in the target folder,
 * renaming it once the writer returns. On any exception it deletes the pending temporary file and
 * every file already renamed, then rethrows.
 */
#include "suite/gltb07s/ReportFiles.h"

#include <xlsxwriter.h>

#include <fstream>
#include <system_error>

#include "platform/CodePage.h"
#include "platform/Markup.h"
#include "platform/SysUtils.h"
#include "suite/common/DbText.h"
#include "suite/gltb07s/PrintedReport.h"

namespace gltb07s {

namespace {

// Database text of the trial balance's code page as printed (UTF-8).
std::string Utf8(const std::string& databaseText, unsigned codePage) {
    return plat::CodePageToUtf8(codePage, databaseText);
}

// Accepts only the 62 ASCII letters and digits; an empty text passes, so a caller must refuse
// emptiness on its own.
bool IsAsciiAlnum(const std::string& text) {
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

// A line of only spaces is dropped everywhere. Every other line goes to Closing untrimmed, and a
// copy also goes to EveryPageLines or ClosingOnce by the block's EveryPage flag.
void AddNoteLines(const NoteBlock& block, unsigned codePage, ReportLayout& layout) {
    for (const std::string& line : block.Lines) {
        if (plat::Trim(line).empty()) continue;
        layout.Closing.push_back(Utf8(line, codePage));
        (block.EveryPage ? layout.EveryPageLines : layout.ClosingOnce).push_back(Utf8(line, codePage));
    }
}

// A list prints its accounts joined by ", " after the Accounts wording, so A1 and B2 give "A1,
// B2". A range with both ends empty prints the all-accounts word. Otherwise both ends are printed
// around " - ", and an empty end prints as nothing.
std::string AccountsCondition(const TrialBalanceConditions& c, const ReportWording& w) {
    if (c.AccountList) {
        std::string list;
        for (const std::string& account : c.Accounts)
            list += (list.empty() ? "" : ", ") + Utf8(account, c.CodePage);
        return w.Accounts + list;
    }
    if (c.AccountFrom.empty() && c.AccountTo.empty()) return std::string(w.Accounts) + w.AllAccounts;
    return w.Accounts + Utf8(c.AccountFrom, c.CodePage) + " - " + Utf8(c.AccountTo, c.CodePage);
}

std::string HtmlEscaped(const std::string& text) {
    return plat::MarkupEscaped(text, plat::TMarkupKind::Html);
}

// A page footer text of the workbook: "&" is the format character there.
std::string PageFooterText(const std::string& text) {
    // &L puts the text in the footer's left section, and each literal & is doubled so the workbook
    // does not read it as a format code.
    std::string out = "&L";
    for (const char c : text)
        out += c == '&' ? std::string("&&") : std::string(1, c);
    // The format allows 255 characters; a longer footer is cut at a whole UTF-8 character.
    if (out.size() > 255) {
        // Index 255 is the first byte dropped. While it is a UTF-8 continuation byte (10xxxxxx)
        // the cut moves back, so it lands on a lead byte. For example, a three-byte character at
        // 253..255 moves the cut to 253 and is dropped whole.
        size_t cut = 255;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80)
            --cut;
        out.resize(cut);
        // A lone & left at the end would begin an unfinished format code, so it is removed unless
        // the byte before it is also &, making an escaped pair.
        if (!out.empty() && out.back() == '&' && (out.size() < 2 || out[out.size() - 2] != '&'))
            out.pop_back();
    }
    return out;
}

// Turns a libxlsxwriter error code into ETrialBalance carrying the file name and the library's
// message.
void Check(lxw_error error, const std::filesystem::path& file) {
    if (error != LXW_NO_ERROR)
        throw ETrialBalance("The workbook " + file.filename().string() +
                            " could not be written: " + lxw_strerror(error));
}

}  // namespace

// For example, program ID P1 with no job ID and extension name X gives P10001X. With a job ID, the
// batch ID follows it and 0001 is not used.
std::string ReportBaseName(const std::string& programID, const std::string& jobID, const std::string& batchID,
                           const std::string& extName) {
    const std::string base = programID + (jobID.empty() ? std::string("0001") : jobID + batchID) + extName;
    // An empty program ID is refused on its own, because IsAsciiAlnum lets an empty base through.
    if (programID.empty() || !IsAsciiAlnum(base))
        throw ETrialBalance("The report name \"" + base + "\" may hold only ASCII letters and digits");
    return base;
}

// The order must match layout.Columns from the fourth column on. The six base amounts always come
// first, and the four foreign ones follow only when foreign is set, so a writer places the values
// from column 3 in turn.
std::vector<std::int64_t> AmountsOf(const TrialBalanceLine& line, bool foreign) {
    const Columns& f = line.Figures;
    std::vector<std::int64_t> values = {f.OpeningDebit, f.OpeningCredit, f.PeriodDebit,
                                        f.PeriodCredit, f.ClosingDebit,  f.ClosingCredit};
    if (foreign)
        values.insert(values.end(), {f.ForeignOpening, f.ForeignDebit, f.ForeignCredit, f.ForeignClosing});
    return values;
}

std::string LevelText(const TrialBalanceLine& line) {
    return line.Kind == LineKind::Account ? std::to_string(line.Level) : std::string();
}

// The magnitude is taken in unsigned arithmetic, so even the lowest int64 negates without
// overflow. Commas go in every three digits from the right. For example, -123456789 cents gives
// 1234567, then 1234,567, then 1,234,567, with fraction 89, so the result is -1,234,567.89. For 5
// cents, the padded fraction gives 0.05.
std::string FormatAmount(std::int64_t cents) {
    const bool negative = cents < 0;
    const std::uint64_t value =
        negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    std::string whole = std::to_string(value / 100);
    for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3)
        whole.insert(static_cast<size_t>(i), ",");
    const unsigned fraction = static_cast<unsigned>(value % 100);
    return (negative ? "-" : "") + whole + "." + (fraction < 10 ? "0" : "") + std::to_string(fraction);
}

// A text that is not eight characters long is returned as it is. Type 2 prints month, day, year;
// type 3 prints day, month, year. Types 4 and 5 print the year minus 1911, zero-padded to two or
// three digits, ahead of month and day, so a difference of 5 prints as 05 or 005. Any other type
// prints year, month, day.
std::string FormatPrintDate(const std::string& yyyymmdd, int dateType, const std::string& separator) {
    if (yyyymmdd.size() != 8) return yyyymmdd;
    const std::string y = yyyymmdd.substr(0, 4), m = yyyymmdd.substr(4, 2), d = yyyymmdd.substr(6, 2);
    const std::string& s = separator;
    switch (dateType) {
        case 2:
            return m + s + d + s + y;
        case 3:
            return d + s + m + s + y;
        case 4:
        case 5: {
            const int rocYear = std::stoi(y) - 1911;
            std::string year = std::to_string(rocYear);
            const size_t width = dateType == 4 ? 2 : 3;
            if (year.size() < width) year.insert(0, width - year.size(), '0');
            return year + s + m + s + d;
        }
        default:
            return y + s + m + s + d;
    }
}

// Code page 950 selects the Traditional table and every other code page the Simplified one. Both
// are function statics, so the returned reference and its pointers stay valid after the call.
const ReportWording& WordingFor(unsigned codePage) {
    static const ReportWording simplified{" 总分类账试算表",
                                          "日期: ",
                                          "会计年月: ",
                                          "币种: ",
                                          "过账: ",
                                          "含未过账凭证",
                                          "仅已过账凭证",
                                          "打印日期: ",
                                          "制表人: ",
                                          {"科目编号", "科目名称", "级次", "期初借方", "期初贷方", "本期借方",
                                           "本期贷方", "期末借方", "期末贷方"},
                                          {"外币期初", "外币借方", "外币贷方", "外币期末"},
                                          "是",
                                          "否",
                                          "明细科目: ",
                                          "级次: 仅末级科目",
                                          "级次: 1 - ",
                                          "科目: ",
                                          "全部",
                                          "无发生额零余额科目: ",
                                          "  非货币性科目: ",
                                          "  类别小计: ",
                                          {"第 ", " 页 共 ", " 页"}};
    static const ReportWording traditional{" 總分類帳試算表",
                                           "日期: ",
                                           "會計年月: ",
                                           "幣別: ",
                                           "過帳: ",
                                           "含未過帳傳票",
                                           "僅已過帳傳票",
                                           "列印日期: ",
                                           "製表人: ",
                                           {"科目編號", "科目名稱", "級次", "期初借方", "期初貸方",
                                            "本期借方", "本期貸方", "期末借方", "期末貸方"},
                                           {"外幣期初", "外幣借方", "外幣貸方", "外幣期末"},
                                           "是",
                                           "否",
                                           "明細科目: ",
                                           "級次: 僅末級科目",
                                           "級次: 1 - ",
                                           "科目: ",
                                           "全部",
                                           "無發生額零餘額科目: ",
                                           "  非貨幣性科目: ",
                                           "  類別小計: ",
                                           {"第 ", " 頁 共 ", " 頁"}};
    return codePage == 950 ? traditional : simplified;
}

// Headings are added in a fixed order: the range, the currency (only with foreign amounts), the
// posting choice, the print date, and then the maker if one is set. A blank print date becomes
// today's date as yyyymmdd, so FormatPrintDate formats both cases alike.
ReportLayout LayoutOf(const TrialBalance& tb) {
    const TrialBalanceConditions& c = tb.Conditions;
    const ReportWording& w = WordingFor(c.CodePage);
    ReportLayout layout;
    layout.PageNumber = w.PageNumber;
    layout.Title = Utf8(tb.CompanyName, c.CodePage) + w.Title;
    if (c.DateRange)
        layout.Heading.push_back(w.DateRange + FormatPrintDate(c.DateFrom, c.DateType, tb.DateSeparator) +
                                 " - " + FormatPrintDate(c.DateTo, c.DateType, tb.DateSeparator));
    else
        layout.Heading.push_back(w.YearMonths + c.MonthFrom + " - " + c.MonthTo);
    if (c.ForeignAmounts)
        layout.Heading.push_back(w.Currency + c.Currency + " " + Utf8(tb.CurrencyName, c.CodePage));
    layout.Heading.push_back(std::string(w.Posting) + (c.WithUnposted ? w.WithUnposted : w.PostedOnly));
    const std::string printDate =
        c.PrintDate.empty() ? plat::FormatDateTime("yyyymmdd", plat::Date()) : c.PrintDate;
    layout.Heading.push_back(w.PrintDate + FormatPrintDate(printDate, c.DateType, tb.DateSeparator));
    if (!tb.Maker.empty()) layout.Heading.push_back(w.Maker + Utf8(tb.Maker, c.CodePage));
    layout.Columns.assign(w.Columns.begin(), w.Columns.end());
    // Each foreign heading is the currency code followed by the wording, giving 13 columns instead
    // of 9.
    if (c.ForeignAmounts)
        for (const char* name : w.ForeignColumns)
            layout.Columns.push_back(c.Currency + name);
    const auto yesNo = [&w](bool on) { return on ? w.Yes : w.No; };
    // The date-range window shows the detail-accounts choice and never the subtotals. The
    // year-month window shows the level, or last-level-only, and the subtotals choice.
    if (c.PrintConditions) {
        if (c.DateRange)
            layout.Conditions.push_back(std::string(w.DetailAccounts) + yesNo(c.DetailAccounts));
        else
            layout.Conditions.push_back(c.LastLevelOnly ? std::string(w.LastLevelOnly)
                                                        : w.Levels + Utf8(c.Level, c.CodePage));
        layout.Conditions.push_back(AccountsCondition(c, w));
        layout.Conditions.push_back(std::string(w.ZeroAccounts) + yesNo(c.ZeroWithoutMovement) +
                                    w.NonMonetary + yesNo(c.NonMonetary) +
                                    (c.DateRange ? "" : std::string(w.Subtotals) + yesNo(c.ClassSubtotals)));
    }
    // Sign-off lines precede footer lines, and that order carries into PageFooter, where the
    // every-page lines are joined by two spaces.
    AddNoteLines(c.SignOff, c.CodePage, layout);
    AddNoteLines(c.Footer, c.CodePage, layout);
    for (const std::string& line : layout.EveryPageLines)
        layout.PageFooter += (layout.PageFooter.empty() ? "" : "  ") + line;
    return layout;
}

// Rows run in this order: the bold title, the headings, the bold column headings, one row per
// balance line, an empty row, then the closing lines. Columns 0 to 2 hold the number, name and
// level, and the amounts start at column 3.
void WriteWorkbook(const TrialBalance& tb, const std::filesystem::path& file) {
    const ReportLayout layout = LayoutOf(tb);
    const bool foreign = tb.Conditions.ForeignAmounts;
    lxw_workbook* workbook = workbook_new(file.string().c_str());
    if (!workbook) throw ETrialBalance("The workbook " + file.filename().string() + " could not be created");
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "GLTB07");
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    lxw_format* amount = workbook_add_format(workbook);
    format_set_num_format(amount, "#,##0.00");
    lxw_format* boldAmount = workbook_add_format(workbook);
    format_set_num_format(boldAmount, "#,##0.00");
    format_set_bold(boldAmount);

    lxw_row_t row = 0;
    worksheet_write_string(sheet, row++, 0, layout.Title.c_str(), bold);
    for (const std::string& line : layout.Heading)
        worksheet_write_string(sheet, row++, 0, line.c_str(), nullptr);
    for (size_t col = 0; col < layout.Columns.size(); ++col)
        worksheet_write_string(sheet, row, static_cast<lxw_col_t>(col), layout.Columns[col].c_str(), bold);
    ++row;
    for (const TrialBalanceLine& line : tb.Lines) {
        // Subtotal and total rows show no account number, and their name and amounts are bold.
        const bool strong = line.Kind != LineKind::Account;
        worksheet_write_string(sheet, row, 0, line.Kind == LineKind::Account ? line.Account.c_str() : "",
                               nullptr);
        worksheet_write_string(sheet, row, 1, Utf8(line.Name, tb.Conditions.CodePage).c_str(),
                               strong ? bold : nullptr);
        worksheet_write_string(sheet, row, 2, LevelText(line).c_str(), nullptr);
        lxw_col_t col = 3;
        // Cents are divided by 100 into a double and shown through the #,##0.00 format, so 123456
        // cents appears as 1,234.56.
        for (const std::int64_t value : AmountsOf(line, foreign))
            worksheet_write_number(sheet, row, col++, static_cast<double>(value) / 100.0,
                                   strong ? boldAmount : amount);
        ++row;
    }
    ++row;
    for (const std::string& line : layout.Closing)
        worksheet_write_string(sheet, row++, 0, line.c_str(), nullptr);
    worksheet_set_column(sheet, 0, 0, 12, nullptr);
    worksheet_set_column(sheet, 1, 1, 24, nullptr);
    // The last amount column is the column count minus one: 8 without foreign amounts, 12 with
    // them.
    worksheet_set_column(sheet, 3, static_cast<lxw_col_t>(layout.Columns.size() - 1), 16, nullptr);
    if (!layout.PageFooter.empty())
        Check(worksheet_set_footer(sheet, PageFooterText(layout.PageFooter).c_str()), file);
    Check(workbook_close(workbook), file);
}

// Builds the whole page in memory, then writes it once. Each row carries the class account,
// subtotal or total, and the style sheet right-aligns amounts and bolds subtotal and total rows.
// Layout and database texts are escaped. Levels and amounts are inserted as they are, since they
// hold only digits, signs, commas and points.
void WriteWebPage(const TrialBalance& tb, const std::filesystem::path& file) {
    const ReportLayout layout = LayoutOf(tb);
    const bool foreign = tb.Conditions.ForeignAmounts;
    std::string html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" +
                       HtmlEscaped(layout.Title) +
                       "</title>\n<style>td.n{text-align:right}tr.subtotal,tr.total{font-weight:bold}"
                       "table{border-collapse:collapse}td,th{border:1px solid #999;padding:2px 6px}</style>"
                       "</head>\n<body>\n<h1>" +
                       HtmlEscaped(layout.Title) + "</h1>\n";
    for (const std::string& line : layout.Heading)
        html += "<p class=\"heading\">" + HtmlEscaped(line) + "</p>\n";
    html += "<table id=\"trialbalance\">\n<thead><tr>";
    for (const std::string& column : layout.Columns)
        html += "<th>" + HtmlEscaped(column) + "</th>";
    html += "</tr></thead>\n<tbody>\n";
    for (const TrialBalanceLine& line : tb.Lines) {
        const char* kind = line.Kind == LineKind::Account    ? "account"
                           : line.Kind == LineKind::Subtotal ? "subtotal"
                                                             : "total";
        html += std::string("<tr class=\"") + kind + "\"><td>" +
                HtmlEscaped(line.Kind == LineKind::Account ? line.Account : std::string()) + "</td><td>" +
                HtmlEscaped(Utf8(line.Name, tb.Conditions.CodePage)) + "</td><td>" + LevelText(line) +
                "</td>";
        for (const std::int64_t value : AmountsOf(line, foreign))
            html += "<td class=\"n\">" + FormatAmount(value) + "</td>";
        html += "</tr>\n";
    }
    html += "</tbody>\n</table>\n";
    for (const std::string& line : layout.Closing)
        html += "<p class=\"closing\">" + HtmlEscaped(line) + "</p>\n";
    html += "</body></html>\n";

    // Binary mode keeps the \n line ends unchanged. The stream's failure state is sticky, so the
    // single test after close covers a failed open, write or close.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << html;
    out.close();
    if (!out) throw ETrialBalance("The web page " + file.filename().string() + " could not be written");
}

std::vector<std::filesystem::path> WriteReportFiles(const TrialBalance& tb,
                                                    const std::filesystem::path& folder,
                                                    const std::string& baseName, int outputFlags) {
    std::error_code error;
    // A folder that already exists is no error. Failures come back through error_code so their
    // message can go into ETrialBalance.
    std::filesystem::create_directories(folder, error);
    if (error) throw ETrialBalance("The report folder could not be created: " + error.message());

    struct Output {
        int Flag;
        const char* Extension;
        void (*Write)(const TrialBalance&, const std::filesystem::path&);
    };
    // The workbook and the printed report both answer to kReportFile, and the array order fixes
    // the order of the returned paths.
    const Output outputs[] = {{kReportFile, ".xlsx", &WriteWorkbook},
                              {kReportFile, ".pdf", &WritePrintedReport},
                              {kWebPage, ".html", &WriteWebPage}};
    std::vector<std::filesystem::path> written;
    std::filesystem::path temporary;
    try {
        for (const Output& output : outputs) {
            if (!(outputFlags & output.Flag)) continue;
            const std::filesystem::path file = folder / (baseName + output.Extension);
            // The temporary file sits in the target folder, so the final name appears only after
            // its writer has returned.
            temporary = folder / (baseName + ".tmp" + output.Extension);
            output.Write(tb, temporary);
            std::filesystem::rename(temporary, file);
            // Cleared after the rename so the catch block knows no temporary file is pending.
            temporary.clear();
            written.push_back(file);
        }
    } catch (...) {
        // The error_code overloads keep a failed removal from replacing the original exception,
        // which is rethrown unchanged.
        if (!temporary.empty()) std::filesystem::remove(temporary, error);
        for (const std::filesystem::path& file : written)
            std::filesystem::remove(file, error);
        throw;
    }
    return written;
}

}  // namespace gltb07s
