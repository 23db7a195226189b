// The report page of the web report site: "/Server/ReportView.aspx?..." answers the finished web
// report Reports\<MainTable>.html of the data folder.
//
// The query keys (matched without regard to case; UserID, CompanyID, DbName, Culture, IsPageBreak
// and SendKey are taken as they come and used for nothing):
//   MainTable  the report name (required, once): ASCII letters and digits only
//   ReportID   the program ID (at most once): letters and digits; the report name starts with it
//   ExtName    the extension name (at most once, may be empty): letters and digits; the report
//              name ends with it
// Answers: 200 with the report; 404 with an error page when there is no such report; 400 with an
// error page for a malformed query (a broken percent escape, a missing, repeated or invalid key);
// 414 for a query longer than kMaxReportQuery bytes. Values shown on an error page are escaped.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace suite {

inline constexpr const char* kReportViewPath = "/Server/ReportView.aspx";
inline constexpr std::size_t kMaxReportQuery = 2048;

struct ReportPage {
    int Status = 200;
    std::string ContentType;
    std::string Body;
};

// The answer to the report page's raw query (the text after "?", percent-encoded).
ReportPage AnswerReportView(const std::filesystem::path& reportsFolder, std::string_view rawQuery);

// The site's error page: a small HTML page in UTF-8 with the status, a title and the detail (both
// escaped here).
ReportPage ErrorPage(int status, std::string_view title, std::string_view detail);

// Text made fit for HTML element content and attribute values.
std::string HtmlText(std::string_view text);

}  // namespace suite
