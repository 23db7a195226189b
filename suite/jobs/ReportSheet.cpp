/*
 * Reads a job's report file back into rows of cells and prints them as an aligned text table.
 * ReadReportSheet picks the reader by extension. A workbook is opened as a zip archive, and its
 * shared strings and first worksheet are parsed with libxml2, each cell placed at its column
 * reference. A web page goes through libxml2's HTML parser: table rows become rows, and other body
 * elements become one-cell rows. Each cell records its text and whether it is a number.
 * PrintReportSheet uses that flag and DisplayWidth to align the columns, and the readers raise
 * EReportSheet naming the file.
 */
#include "suite/jobs/ReportSheet.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "platform/SysUtils.h"
#include "suite/gltb07s/ReportFiles.h"

namespace suite {

namespace {

using XmlDocument = std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)>;

std::string Name(const xmlNode* node) {
    return reinterpret_cast<const char*>(node->name);
}

// A missing attribute and an empty one both give an empty string.
std::string Attribute(const xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value) return {};
    std::string text = reinterpret_cast<const char*>(value);
    xmlFree(value);
    return text;
}

std::string TextOf(const xmlNode* node) {
    // The content is the text of all descendants joined, so formatted runs inside an element come
    // out as one string.
    xmlChar* content = xmlNodeGetContent(node);
    if (!content) return {};
    std::string text = reinterpret_cast<const char*>(content);
    xmlFree(content);
    return text;
}

// The element children of a node with that local name.
std::vector<const xmlNode*> Children(const xmlNode* node, const char* name) {
    std::vector<const xmlNode*> found;
    // A null node has no children, so a missing parent returned by Child can be passed on without
    // a check.
    for (const xmlNode* child = node ? node->children : nullptr; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE && Name(child) == name) found.push_back(child);
    return found;
}

const xmlNode* Child(const xmlNode* node, const char* name) {
    const auto found = Children(node, name);
    return found.empty() ? nullptr : found.front();
}

// ---- the workbook ----

std::string ZipPart(zip_t* archive, const char* name, bool required, const std::filesystem::path& file) {
    zip_stat_t stat;
    // A missing part gives empty bytes unless it is required.
    if (zip_stat(archive, name, 0, &stat) != 0) {
        if (required) throw EReportSheet(file.filename().string() + " holds no part " + name);
        return {};
    }
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> in(zip_fopen(archive, name, 0), zip_fclose);
    // The size comes from zip_stat, and anything short of a full read raises.
    std::string bytes(stat.size, '\0');
    if (!in || zip_fread(in.get(), bytes.data(), stat.size) != static_cast<zip_int64_t>(stat.size))
        throw EReportSheet(file.filename().string() + ": the part " + name + " cannot be read");
    return bytes;
}

XmlDocument ParseXml(const std::string& bytes, const char* part, const std::filesystem::path& file) {
    // NONET forbids network fetches while parsing; parser errors and warnings are not printed, and
    // a failed parse raises instead.
    XmlDocument doc(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), part, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
                    xmlFreeDoc);
    if (!doc) throw EReportSheet(file.filename().string() + ": the part " + part + " is no XML");
    return doc;
}

// The texts of xl/sharedStrings.xml: each item's text runs joined.
std::vector<std::string> SharedStrings(const std::string& bytes, const std::filesystem::path& file) {
    std::vector<std::string> texts;
    // A workbook without a shared strings part has no shared texts.
    if (bytes.empty()) return texts;
    const XmlDocument doc = ParseXml(bytes, "xl/sharedStrings.xml", file);
    for (const xmlNode* item : Children(xmlDocGetRootElement(doc.get()), "si"))
        texts.push_back(TextOf(item));
    return texts;
}

// "D12" -> column 3 (from 0); -1 for a reference that is none.
int ColumnOf(const std::string& reference) {
    int column = 0;
    size_t i = 0;
    // Only capital letters are read, as base-26 digits with A=1. "D12" gives 4 and then 3. "AA1"
    // gives 26+1=27 and then 26. A reference that starts with anything else gives -1.
    for (; i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z'; ++i)
        column = column * 26 + (reference[i] - 'A' + 1);
    return i == 0 ? -1 : column - 1;
}

std::string NumberText(const std::string& value) {
    char* end = nullptr;
    const double number = std::strtod(value.c_str(), &end);
    // Text that is not wholly a finite number is returned unchanged.
    if (value.empty() || *end != '\0' || !std::isfinite(number)) return value;
    // The value is rounded to hundredths and passed as an integer count. For example, "1234.5"
    // gives 123450.
    return gltb07s::FormatAmount(std::llround(number * 100.0));
}

ReportCell CellOf(const xmlNode* c, const std::vector<std::string>& shared) {
    const std::string type = Attribute(c, "t");
    // The t attribute picks the kind. An inline string takes the text of its is element.
    if (type == "inlineStr") return {TextOf(Child(c, "is")), false};
    const xmlNode* v = Child(c, "v");
    const std::string value = v ? TextOf(v) : std::string();
    if (type == "s") {
        int index = -1;
        // A shared index that is not a number or is out of range gives an empty cell.
        if (!plat::TryStrToInt(value, index) || index < 0 || static_cast<size_t>(index) >= shared.size())
            return {};
        return {shared[static_cast<size_t>(index)], false};
    }
    if (type == "str" || type == "e" || type == "b") return {value, false};
    // A cell with no type, or any other type, is treated as numeric and flagged as a number when
    // it has a value.
    return {NumberText(value), !value.empty()};
}

}  // namespace

std::vector<ReportSheetRow> ReadWorkbookSheet(const std::filesystem::path& file) {
    int error = 0;
    // zip_discard closes the archive without writing anything back.
    std::unique_ptr<zip_t, void (*)(zip_t*)> archive(zip_open(file.c_str(), ZIP_RDONLY, &error), zip_discard);
    if (!archive) throw EReportSheet(file.filename().string() + " is no workbook (not a zip archive)");
    const std::vector<std::string> shared =
        SharedStrings(ZipPart(archive.get(), "xl/sharedStrings.xml", false, file), file);
    // Only the first worksheet is read.
    const XmlDocument sheet = ParseXml(ZipPart(archive.get(), "xl/worksheets/sheet1.xml", true, file),
                                       "xl/worksheets/sheet1.xml", file);
    std::vector<ReportSheetRow> rows;
    const xmlNode* data = Child(xmlDocGetRootElement(sheet.get()), "sheetData");
    for (const xmlNode* row : Children(data, "row")) {
        int number = 0;
        // Row numbers must rise strictly. After r=1 and r=3, rows has size 3, with row 2 left
        // empty. A later r=2 or r=3 is below 4 and raises.
        if (!plat::TryStrToInt(Attribute(row, "r"), number) || number < 1 ||
            number < static_cast<int>(rows.size()) + 1)
            throw EReportSheet(file.filename().string() + ": a row without a number, or out of order");
        rows.resize(static_cast<size_t>(number));  // the rows the sheet leaves out stay empty
        ReportSheetRow& cells = rows.back();
        for (const xmlNode* c : Children(row, "c")) {
            const int column = ColumnOf(Attribute(c, "r"));
            // A cell without a usable reference goes after the row's last cell. For example, with
            // two cells it lands at index 2.
            const size_t at = column < 0 ? cells.size() : static_cast<size_t>(column);
            // Columns the row skips stay as empty cells.
            if (cells.size() <= at) cells.resize(at + 1);
            cells[at] = CellOf(c, shared);
        }
    }
    return rows;
}

std::vector<ReportSheetRow> ReadWebPageSheet(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw EReportSheet(file.filename().string() + " cannot be read");
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string html = buffer.str();
    // The page is always read as UTF-8, and network access is refused.
    XmlDocument doc(htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8",
                                   HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING),
                    xmlFreeDoc);
    // body must be a direct child of the root element.
    const xmlNode* body = doc ? Child(xmlDocGetRootElement(doc.get()), "body") : nullptr;
    if (!body) throw EReportSheet(file.filename().string() + " is no web page");
    std::vector<ReportSheetRow> rows;
    const auto addTableRows = [&rows](const xmlNode* section) {
        for (const xmlNode* tr : Children(section, "tr")) {
            ReportSheetRow cells;
            for (const xmlNode* cell = tr->children; cell; cell = cell->next)
                if (cell->type == XML_ELEMENT_NODE && (Name(cell) == "td" || Name(cell) == "th"))
                    cells.push_back({TextOf(cell), Attribute(cell, "class") == "n"});
            rows.push_back(std::move(cells));
        }
    };
    for (const xmlNode* node = body->children; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) continue;
        const std::string name = Name(node);
        if (name == "table") {
            // A table's direct rows come first, then its thead, tbody and tfoot rows in that
            // order, whatever their order in the page.
            addTableRows(node);
            for (const char* section : {"thead", "tbody", "tfoot"})
                for (const xmlNode* part : Children(node, section))
                    addTableRows(part);
            // An empty row after each table separates it from what follows.
            rows.emplace_back();
        } else {
            // Any other element, such as a heading or paragraph, becomes one trimmed cell.
            rows.push_back({{plat::Trim(TextOf(node)), false}});
        }
    }
    return rows;
}

std::vector<ReportSheetRow> ReadReportSheet(const std::filesystem::path& file) {
    // The extension is compared without regard to case.
    const std::string extension = plat::LowerCase(file.extension().string());
    if (extension == ".xlsx") return ReadWorkbookSheet(file);
    if (extension == ".html") return ReadWebPageSheet(file);
    throw EReportSheet(file.filename().string() + " is neither a workbook nor a web page");
}

size_t DisplayWidth(const std::string& utf8) {
    size_t width = 0;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the sequence length; a byte that is neither ASCII nor a two- or
        // three-byte lead counts as four.
        const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
        // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07. For example, E4 B8 AD gives
        // 0x4, then 0x138, then 0x4E2D, which counts 2.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        // A sequence cut off at the end of the string takes only the bytes that are there.
        for (size_t k = 1; k < length && i + k < utf8.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += length;
        // East Asian wide and full-width characters take two places.
        const bool wide = (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0xA4CF) ||
                          (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
                          (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60) ||
                          (code >= 0xFFE0 && code <= 0xFFE6) || (code >= 0x20000 && code <= 0x3FFFD);
        width += wide ? 2 : 1;
    }
    return width;
}

void PrintReportSheet(const std::vector<ReportSheetRow>& rows, std::ostream& out) {
    // Rows of one cell or none are titles or separators. They are printed alone and do not widen
    // any column.
    const auto isTableRow = [](const ReportSheetRow& row) { return row.size() > 1; };
    std::vector<size_t> widths;
    for (const ReportSheetRow& row : rows) {
        if (!isTableRow(row)) continue;
        // Widths are taken over every table row, so all tables share one set of columns.
        if (widths.size() < row.size()) widths.resize(row.size());
        for (size_t col = 0; col < row.size(); ++col)
            widths[col] = std::max(widths[col], DisplayWidth(row[col].Text));
    }
    for (const ReportSheetRow& row : rows) {
        if (!isTableRow(row)) {
            out << (row.empty() ? std::string() : row.front().Text) << "\n";
            continue;
        }
        std::string line;
        for (size_t col = 0; col < row.size(); ++col) {
            // widths[col] was taken over this same cell, so the subtraction cannot go below zero.
            const std::string padding(widths[col] - DisplayWidth(row[col].Text), ' ');
            if (col > 0) line += "  ";
            // Columns are two spaces apart. Numbers are right-aligned and text is left-aligned.
            line += row[col].Number ? padding + row[col].Text : row[col].Text + padding;
        }
        // Trailing padding from a left-aligned last column is removed.
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        out << line << "\n";
    }
}

}  // namespace suite
