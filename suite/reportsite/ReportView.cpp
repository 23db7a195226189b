/*
 * Turns the raw query of the report page into a ReportPage. ParseQuery splits it on "&" and "="
 * and percent-decodes each part. AnswerReportView picks out the three recognised keys, checks them
 * alone and against one another, then reads the matching HTML report. Every refusal is built by
 * ErrorPage, which escapes its title and detail through HtmlText; a rejected value is passed
 * through Shown first, so it appears shortened and with control bytes replaced. Nothing is kept
 * between calls.
 */
#include "suite/reportsite/ReportView.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/Markup.h"
#include "platform/SysUtils.h"
#include "suite/common/ReportFolder.h"

namespace suite {

namespace {

// A longer ExtName is refused even when it holds only letters and digits.
constexpr std::size_t kMaxExtNameLength = 8;
// A 100-byte value is shown as its first 80 bytes followed by "...".
constexpr std::size_t kMaxShownValue = 80;

struct QueryValue {
    std::string Key;
    std::string Value;
};

// Returns -1 for anything but a hex digit, so Decoded refuses an escape such as "%G1".
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Percent-decoding of one key or value ("+" is a blank); nullopt for a broken escape.
std::optional<std::string> Decoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%') {
            // An escape needs two more bytes: "%4" (i=0, size 2) fails because 0+2>=2, while "%41"
            // (size 3) passes and gives 4*16+1=65.
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = HexDigit(text[i + 1]), low = HexDigit(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Empty pairs are skipped, so "a=1&&b=2" gives two values. A pair without "=" gets an empty value.
// One broken escape anywhere refuses the whole query. Repeated keys are kept here;
// AnswerReportView refuses repeats of the keys it knows.
std::optional<std::vector<QueryValue>> ParseQuery(std::string_view raw) {
    std::vector<QueryValue> values;
    while (!raw.empty()) {
        const std::size_t amp = raw.find('&');
        const std::string_view pair = raw.substr(0, amp);
        // When there is no further "&", the rest becomes empty and the loop ends after this pair.
        raw = amp == std::string_view::npos ? std::string_view() : raw.substr(amp + 1);
        if (pair.empty()) continue;
        const std::size_t eq = pair.find('=');
        auto key = Decoded(pair.substr(0, eq));
        auto value = Decoded(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
        if (!key || !value) return std::nullopt;
        values.push_back({std::move(*key), std::move(*value)});
    }
    return values;
}

// A value as an error page may show it: shortened, control bytes as "?" (escaping follows).
std::string Shown(std::string_view value) {
    std::string out;
    for (const char c : value.substr(0, kMaxShownValue))
        out += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    if (value.size() > kMaxShownValue) out += "...";
    return out;
}

// Unlike IsReportName, this accepts the empty text, so "ReportID=" or "ExtName=" with no value
// passes.
bool IsLettersAndDigits(std::string_view text) {
    return text.empty() || IsReportName(text);
}

std::optional<std::string> ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    // Only a read error on the file counts as failure.
    if (in.bad()) return std::nullopt;
    return content.str();
}

ReportPage BadQuery(std::string_view detail) {
    return ErrorPage(400, "Bad report address", detail);
}

}  // namespace

std::string HtmlText(std::string_view text) {
    return plat::MarkupEscaped(text, plat::TMarkupKind::Html);
}

ReportPage ErrorPage(int status, std::string_view title, std::string_view detail) {
    const std::string t = HtmlText(title);
    std::string body = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" +
                       std::to_string(status) + " " + t + "</title></head>\n<body><h1>" + t + "</h1>\n<p>" +
                       HtmlText(detail) + "</p></body></html>\n";
    return {status, "text/html; charset=utf-8", std::move(body)};
}

ReportPage AnswerReportView(const std::filesystem::path& reportsFolder, std::string_view rawQuery) {
    // The length is checked on the still-encoded text, before any decoding.
    if (rawQuery.size() > kMaxReportQuery)
        return ErrorPage(414, "Report address too long",
                         "The report address is longer than " + std::to_string(kMaxReportQuery) + " bytes.");
    const auto query = ParseQuery(rawQuery);
    if (!query) return BadQuery("The report address holds a broken percent escape.");

    std::optional<std::string> mainTable, reportID, extName;
    for (const QueryValue& q : *query) {
        // Keys are matched without regard to case; a key not listed here is ignored.
        std::optional<std::string>* slot = plat::SameText(q.Key, "MainTable")  ? &mainTable
                                           : plat::SameText(q.Key, "ReportID") ? &reportID
                                           : plat::SameText(q.Key, "ExtName")  ? &extName
                                                                               : nullptr;
        if (!slot) continue;
        // The second occurrence of a known key refuses the query, even when the value is the same.
        if (*slot) return BadQuery("The key " + q.Key + " is given more than once.");
        *slot = q.Value;
    }
    if (!mainTable) return BadQuery("The report address names no report (MainTable).");
    if (!IsReportName(*mainTable))
        return BadQuery("\"" + Shown(*mainTable) +
                        "\" is no report name (MainTable): letters and digits only.");
    if (reportID && !IsLettersAndDigits(*reportID))
        return BadQuery("\"" + Shown(*reportID) + "\" is no program ID (ReportID): letters and digits only.");
    if (extName && (!IsLettersAndDigits(*extName) || extName->size() > kMaxExtNameLength))
        return BadQuery("\"" + Shown(*extName) + "\" is no extension name (ExtName): up to " +
                        std::to_string(kMaxExtNameLength) + " letters and digits.");
    // The prefix and suffix are compared in upper case: MainTable "abc01x" with ReportID "ABC" and
    // ExtName "x" passes, since "ABC01X" starts with "ABC" and ends with "X". An empty ReportID or
    // ExtName always matches.
    const std::string upperTable = plat::UpperCase(*mainTable);
    if (reportID && !upperTable.starts_with(plat::UpperCase(*reportID)))
        return BadQuery("The report " + *mainTable + " is not one of the program " + *reportID + ".");
    if (extName && !upperTable.ends_with(plat::UpperCase(*extName)))
        return BadQuery("The report " + *mainTable + " does not have the extension name " + *extName + ".");

    // Only a web report (html) is looked for here, under the name that MainTable gives.
    const auto file = FindReportFile(reportsFolder, *mainTable, "html");
    if (!file)
        return ErrorPage(
            404, "Report not found",
            "There is no report " + *mainTable + ": the job has not finished or made no web report.");
    auto content = ReadWhole(*file);
    if (!content) return ErrorPage(500, "Report unreadable", "The report " + *mainTable + " cannot be read.");
    // The report is served with no charset, unlike the error pages.
    return {200, "text/html", std::move(*content)};
}

}  // namespace suite
