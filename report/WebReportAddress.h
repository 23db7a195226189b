// The address of the web report site's report page for one report: the site address, the page
// "/Server/ReportView.aspx" and the report's identification in the query string, keys in a fixed
// order. Each value is percent-encoded (its text as UTF-8, every byte other than an ASCII letter,
// digit, "-", ".", "_" or "~" as "%XX"), so that a space, "&", "#" or a double-byte character in
// a user, company or extension name cannot break the address or change its keys.
#pragma once

#include <string>

#include "platform/Variant.h"

struct TWebReportAddress {
    std::string SiteAddress;  // from the catalogue, taken as it is
    std::string UserID;
    std::string CompanyID;
    std::string DBName;
    std::string UICodePage;  // "437", "936" or "950": the culture of the page
    std::string ProgramID;
    std::string ExtName;
    std::string JobID;
    std::string BatchID;
    plat::TDateTime SendTime;  // the moment of the opening, local time
};

// "en" for the interface code page "437", "zh-CHS" for "936", "zh-CHT" for any other.
std::string WebReportCulture(const std::string& uiCodePage);

// The moment as 14 digits: year (4), month, day, hour, minute, second (2 each).
std::string WebReportSendKey(plat::TDateTime moment);

// The name of the report's main table: program ID, job ID, batch ID and extension name joined
// without separators.
std::string WebReportMainTable(const std::string& programID, const std::string& jobID,
                               const std::string& batchID, const std::string& extName);

// A query value percent-encoded; text is in codePage and is encoded as UTF-8 (bytes that are no
// text of that code page are encoded as they are).
std::string EncodeQueryValue(const std::string& text, unsigned codePage);

// The whole address; the texts are in codePage.
std::string BuildWebReportAddress(const TWebReportAddress& report, unsigned codePage);
