/*
 * Builds the address of the web report page from a report's fields. Helpers derive the culture,
 * the send key and the main-table name. EncodeQueryValue converts each value to UTF-8 and
 * percent-encodes it. BuildWebReportAddress appends the encoded values to the site address and
 * page path in a fixed key order.
 */
#include "report/WebReportAddress.h"

#include <cstdio>
#include <exception>

#include "platform/CodePage.h"
#include "platform/SysUtils.h"

std::string WebReportCulture(const std::string& uiCodePage) {
    if (uiCodePage == "437") return "en";
    if (uiCodePage == "936") return "zh-CHS";
    return "zh-CHT";
}

std::string WebReportSendKey(plat::TDateTime moment) {
    return plat::FormatDateTime("yyyymmddhhnnss", moment);
}

std::string WebReportMainTable(const std::string& programID, const std::string& jobID,
                               const std::string& batchID, const std::string& extName) {
    return programID + jobID + batchID + extName;
}

std::string EncodeQueryValue(const std::string& text, unsigned codePage) {
    std::string utf8;
    try {
        utf8 = plat::CodePageToUtf8(codePage, text);
    } catch (const std::exception&) {
        // Not a text of the code page: its bytes as they are.
        utf8 = text;
    }
    std::string encoded;
    // Each byte grows to at most three characters ("%XX"), so this reserve is an upper bound.
    encoded.reserve(utf8.size() * 3);
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        // Only the RFC 3986 unreserved characters pass unchanged; for example a space becomes
        // "%20" and "&" becomes "%26".
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            encoded += ch;
        } else {
            char escape[4];
            // escape holds "%", two hex digits and the terminator, exactly four bytes. The byte is
            // taken as unsigned, so a high byte such as 0xB1 gives "%B1" rather than a negative
            // number.
            std::snprintf(escape, sizeof escape, "%%%02X", c);
            encoded += escape;
        }
    }
    return encoded;
}

std::string BuildWebReportAddress(const TWebReportAddress& report, unsigned codePage) {
    auto value = [codePage](const std::string& text) { return EncodeQueryValue(text, codePage); };
    // IsPageBreak='N' is appended literally, quotes included, while every other value goes through
    // value. The site address is used without encoding.
    return report.SiteAddress + "/Server/ReportView.aspx" + "?" + "UserID=" + value(report.UserID) + "&" +
           "CompanyID=" + value(report.CompanyID) + "&" + "DbName=" + value(report.DBName) + "&" +
           "Culture=" + value(WebReportCulture(report.UICodePage)) + "&" +
           "ReportID=" + value(report.ProgramID) + "&" + "ExtName=" + value(report.ExtName) + "&" +
           "MainTable=" +
           value(WebReportMainTable(report.ProgramID, report.JobID, report.BatchID, report.ExtName)) + "&" +
           "IsPageBreak='N'" + "&" + "SendKey=" + value(WebReportSendKey(report.SendTime));
}
