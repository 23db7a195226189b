/*
 * Reads a trial-balance report back into ReportContent from three renderings, sorting each report
 * line into Texts, Columns or Rows. The workbook is opened with libzip and its shared strings are
 * resolved first, because sheet cells refer to them by index. The web page is matched with regular
 * expressions over the HTML. The printed report is the text that pdftotext prints, classified line
 * by line. All three readers build their rows through RowOf, which expects cell 0 to be the
 * account, cell 1 the name and the amounts from cell 3 on.
 */
#include "ReportReader.h"

#include <zip.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace gltb07stest {

namespace {

std::string Unescaped(const std::string& text) {
    static const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&apos;", "'"}, {"&amp;", "&"}};
    std::string out = text;
    for (const auto& [entity, character] : entities)
        for (size_t at = out.find(entity); at != std::string::npos; at = out.find(entity, at + 1))
            out.replace(at, std::string(entity).size(), character);
    return out;
}

std::string ZipPart(zip_t* archive, const char* name) {
    zip_stat_t stat;
    // A part missing from the archive gives an empty string rather than an error, so a workbook
    // without shared strings yields no shared texts.
    if (zip_stat(archive, name, 0, &stat) != 0) return {};
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> in(zip_fopen(archive, name, 0), zip_fclose);
    if (!in) throw std::runtime_error(std::string("cannot open ") + name);
    std::string bytes(stat.size, '\0');
    if (zip_fread(in.get(), bytes.data(), stat.size) != static_cast<zip_int64_t>(stat.size))
        throw std::runtime_error(std::string("cannot read ") + name);
    return bytes;
}

// Converts spreadsheet column letters to a zero-based index: "A" gives 1 - 1 = 0, and "AB" gives
// (1 * 26 + 2) - 1 = 27.
int ColumnIndex(const std::string& letters) {
    int index = 0;
    for (const char c : letters)
        index = index * 26 + (c - 'A' + 1);
    return index - 1;
}

// The total line and the first column heading: Simplified for a GB2312 company, Traditional for a
// Big5 one.
bool IsTotalName(const std::string& name) {
    return name == "合计" || name == "合計";
}

bool IsColumnsLine(const std::string& first) {
    return first == "科目编号" || first == "科目編號";
}

std::int64_t Cents(const std::string& number) {
    std::string plain;
    for (const char c : number)
        if (c != ',') plain += c;
    // Thousands separators are removed before parsing, so "1,234.56" becomes 123456. Rounding
    // rather than truncating keeps a value such as 0.29 * 100 = 28.999... at 29. std::stod throws
    // on an empty or non-numeric cell.
    return std::llround(std::stod(plain) * 100.0);
}

ReportRow RowOf(const std::string& kind, const std::vector<std::string>& cells) {
    ReportRow row;
    row.Kind = kind;
    row.Account = cells.size() > 0 ? cells[0] : "";
    row.Name = cells.size() > 1 ? cells[1] : "";
    // Cell 2 is never read; it holds the level in the printed report's layout.
    for (size_t i = 3; i < cells.size(); ++i)
        row.Amounts.push_back(Cents(cells[i]));
    return row;
}

}  // namespace

ReportContent ReadWorkbook(const std::filesystem::path& file) {
    int error = 0;
    std::unique_ptr<zip_t, void (*)(zip_t*)> archive(zip_open(file.c_str(), ZIP_RDONLY, &error), zip_discard);
    if (!archive) throw std::runtime_error("not a zip archive: " + file.string());
    std::vector<std::string> shared;
    const std::string strings = ZipPart(archive.get(), "xl/sharedStrings.xml");
    static const std::regex item(R"(<si>(.*?)</si>)"), textRun(R"(<t[^>]*>([^<]*)</t>)");
    for (std::sregex_iterator it(strings.begin(), strings.end(), item), end; it != end; ++it) {
        const std::string si = (*it)[1];
        std::string text;
        // A rich-text string is split into several <t> runs, and these are joined into one text.
        for (std::sregex_iterator t(si.begin(), si.end(), textRun); t != end; ++t)
            text += Unescaped((*t)[1]);
        shared.push_back(text);
    }
    // Cells by row and column; strings resolved, numbers as written.
    std::map<int, std::map<int, std::string>> cells;
    const std::string sheet = ZipPart(archive.get(), "xl/worksheets/sheet1.xml");
    static const std::regex cell(R"re(<c r="([A-Z]+)([0-9]+)"([^>]*?)(/>|>(.*?)</c>))re"),
        value(R"(<v>([^<]*)</v>)");
    for (std::sregex_iterator it(sheet.begin(), sheet.end(), cell), end; it != end; ++it) {
        const std::string attributes = (*it)[3], body = (*it)[5];
        std::smatch v;
        // Cells with no <v> element, including self-closing ones whose body group is empty, are
        // skipped entirely.
        if (!std::regex_search(body, v, value)) continue;
        std::string text = v[1];
        // With t="s" the value is an index into the shared strings; at() throws if the index is
        // out of range.
        if (attributes.find("t=\"s\"") != std::string::npos) text = shared.at(std::stoul(text));
        // std::map keeps both rows and columns ordered by number, which the table scan below
        // relies on.
        cells[std::stoi((*it)[2])][ColumnIndex((*it)[1])] = text;
    }
    ReportContent content;
    static const std::regex footer(R"(<oddFooter>([^<]*)</oddFooter>)");
    std::smatch pageFooter;
    if (std::regex_search(sheet, pageFooter, footer)) content.PageFooter = Unescaped(pageFooter[1]);
    bool inTable = false, afterTable = false;
    int lastRow = 0;
    for (const auto& [rowNumber, columns] : cells) {
        std::vector<std::string> row;
        for (const auto& [col, text] : columns) {
            // Pads the row so that each text sits at its column index, leaving empty strings for
            // missing cells.
            if (static_cast<int>(row.size()) <= col) row.resize(col + 1);
            row[col] = text;
        }
        // The table ends at the first gap in row numbers after the heading row. From then on
        // afterTable keeps every later row in Texts, even if it repeats the column heading.
        if (inTable && rowNumber != lastRow + 1) {
            inTable = false;
            afterTable = true;
        }
        lastRow = rowNumber;
        if (!inTable && !afterTable && !row.empty() && IsColumnsLine(row[0])) {
            content.Columns = row;
            inTable = true;
        } else if (inTable) {
            // Pads the row to at least three cells so that row[0] and row[1] can be read safely.
            row.resize(std::max<size_t>(row.size(), 3));
            // A row with an account number is an account; otherwise the name in the second cell
            // decides between total and subtotal.
            const std::string kind = !row[0].empty() ? "account" : IsTotalName(row[1]) ? "total" : "subtotal";
            content.Rows.push_back(RowOf(kind, row));
        } else {
            for (const std::string& text : row)
                if (!text.empty()) content.Texts.push_back(text);
        }
    }
    return content;
}

ReportContent ReadWebPage(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string html = buffer.str();
    ReportContent content;
    // Texts are taken from <h1> elements and from <p> elements with a lowercase class. Every <th>
    // in the page becomes a column caption.
    static const std::regex text(R"re(<(h1|p class="[a-z]+")>([^<]*)</)re"), header(R"(<th>([^<]*)</th>)"),
        row(R"re(<tr class="([a-z]+)">(.*?)</tr>)re"), data(R"(<td[^>]*>([^<]*)</td>)");
    for (std::sregex_iterator it(html.begin(), html.end(), text), end; it != end; ++it)
        content.Texts.push_back(Unescaped((*it)[2]));
    for (std::sregex_iterator it(html.begin(), html.end(), header), end; it != end; ++it)
        content.Columns.push_back(Unescaped((*it)[1]));
    for (std::sregex_iterator it(html.begin(), html.end(), row), end; it != end; ++it) {
        const std::string cellsText = (*it)[2];
        std::vector<std::string> cells;
        for (std::sregex_iterator c(cellsText.begin(), cellsText.end(), data); c != end; ++c)
            cells.push_back(Unescaped((*c)[1]));
        // The <tr> class is used as the row kind as it stands.
        content.Rows.push_back(RowOf((*it)[1], cells));
    }
    return content;
}

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The cells of a line laid out in columns: texts apart by two spaces or more.
std::vector<std::string> Cells(const std::string& line) {
    // For example, "科目编号  科目名称  级次" splits into three cells, while words separated by a single
    // space stay together in one cell.
    static const std::regex gap(R"(\s{2,})");
    std::vector<std::string> cells;
    const std::string trimmed = std::regex_replace(line, std::regex(R"(^\s+|\s+$)"), "");
    for (std::sregex_token_iterator it(trimmed.begin(), trimmed.end(), gap, -1), end; it != end; ++it)
        if (it->length() > 0) cells.push_back(*it);
    return cells;
}

}  // namespace

// A table row is a line ending in at least six amounts: an account row begins with the account
// number and has the level before the amounts; a subtotal or the total has only its name. Every other
// line is a text; the column captions are taken from the first page.
ReportContent ReadPrintedReport(const std::filesystem::path& file) {
    // stderr is merged into the output so that pdftotext's own message ends up in the exception
    // text.
    const std::string command = "pdftotext -layout -enc UTF-8 '" + file.string() + "' - 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) throw std::runtime_error("cannot run pdftotext");
    std::string text;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
        text.append(buffer, n);
    // release() hands the stream to this pclose, so the unique_ptr does not close it a second
    // time; the exit status then decides success.
    if (pclose(pipe.release()) != 0)
        throw std::runtime_error("pdftotext (Debian package poppler-utils) could not read " + file.string() +
                                 ": " + text);
    ReportContent content;
    std::istringstream pages(text);
    // pdftotext ends each page with a form feed, and the empty piece after the last one is dropped
    // by the blank check.
    for (std::string page; std::getline(pages, page, '\f');)
        if (page.find_first_not_of(" \n") != std::string::npos) content.Pages.push_back(page);
    // An amount needs a digit first and exactly two decimals, so neither a level such as "3" nor
    // an account such as "1002" ever counts as one.
    static const std::regex amount(R"(-?[0-9][0-9,]*\.[0-9]{2})"), digits(R"([0-9]+)");
    for (const std::string& page : content.Pages) {
        std::istringstream lines(page);
        for (std::string line; std::getline(lines, line);) {
            const std::vector<std::string> words = Words(line);
            if (words.empty()) continue;
            size_t amounts = 0;
            // Counts the amount words at the end of the line. In "1002 Bank 2" followed by six
            // amounts, amounts is 6 and lead is {1002, Bank, 2}.
            while (amounts < words.size() && std::regex_match(words[words.size() - 1 - amounts], amount))
                ++amounts;
            if (amounts >= 6) {
                std::vector<std::string> lead(words.begin(), words.end() - static_cast<long>(amounts));
                std::vector<std::string> cells;
                std::string kind;
                // The words between the account number and the level are rejoined with single
                // spaces, so runs of spaces inside a name collapse to one.
                if (lead.size() >= 3 && std::regex_match(lead.front(), digits)) {
                    kind = "account";
                    std::string name;
                    for (size_t i = 1; i + 1 < lead.size(); ++i)
                        name += (name.empty() ? "" : " ") + lead[i];
                    cells = {lead.front(), name, lead.back()};
                } else {
                    std::string name;
                    for (const std::string& word : lead)
                        name += (name.empty() ? "" : " ") + word;
                    kind = IsTotalName(name) ? "total" : "subtotal";
                    // The account and level cells are left empty so that RowOf finds the amounts
                    // at the same place as for account rows.
                    cells = {"", name, ""};
                }
                cells.insert(cells.end(), words.end() - static_cast<long>(amounts), words.end());
                content.Rows.push_back(RowOf(kind, cells));
            } else if (IsColumnsLine(words.front())) {
                // Only the first page's heading line is kept; later pages repeat it.
                if (content.Columns.empty()) content.Columns = Cells(line);
            } else {
                // Every other line, including headings repeated on later pages, is trimmed and
                // kept in Texts.
                content.Texts.push_back(std::regex_replace(line, std::regex(R"(^\s+|\s+$)"), ""));
            }
        }
    }
    return content;
}

}  // namespace gltb07stest
