#include "ReportReader.h"

#include <zip.h>

#include <cmath>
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
    if (zip_stat(archive, name, 0, &stat) != 0) return {};
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> in(zip_fopen(archive, name, 0), zip_fclose);
    if (!in) throw std::runtime_error(std::string("cannot open ") + name);
    std::string bytes(stat.size, '\0');
    if (zip_fread(in.get(), bytes.data(), stat.size) != static_cast<zip_int64_t>(stat.size))
        throw std::runtime_error(std::string("cannot read ") + name);
    return bytes;
}

int ColumnIndex(const std::string& letters) {
    int index = 0;
    for (const char c : letters)
        index = index * 26 + (c - 'A' + 1);
    return index - 1;
}

std::int64_t Cents(const std::string& number) {
    std::string plain;
    for (const char c : number)
        if (c != ',') plain += c;
    return std::llround(std::stod(plain) * 100.0);
}

ReportRow RowOf(const std::string& kind, const std::vector<std::string>& cells) {
    ReportRow row;
    row.Kind = kind;
    row.Account = cells.size() > 0 ? cells[0] : "";
    row.Name = cells.size() > 1 ? cells[1] : "";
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
        if (!std::regex_search(body, v, value)) continue;
        std::string text = v[1];
        if (attributes.find("t=\"s\"") != std::string::npos) text = shared.at(std::stoul(text));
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
            if (static_cast<int>(row.size()) <= col) row.resize(col + 1);
            row[col] = text;
        }
        if (inTable && rowNumber != lastRow + 1) {
            inTable = false;
            afterTable = true;
        }
        lastRow = rowNumber;
        if (!inTable && !afterTable && !row.empty() && row[0] == "科目编号") {
            content.Columns = row;
            inTable = true;
        } else if (inTable) {
            row.resize(std::max<size_t>(row.size(), 3));
            const std::string kind = !row[0].empty() ? "account" : row[1] == "合计" ? "total" : "subtotal";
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
        content.Rows.push_back(RowOf((*it)[1], cells));
    }
    return content;
}

}  // namespace gltb07stest
