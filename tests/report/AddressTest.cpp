// The pieces of a report's identification: the web report address with its keys in order and its
// values percent-encoded, the culture of a code page, the send key, the batch ID.
#include <gtest/gtest.h>

#include "platform/CodePage.h"
#include "platform/SysUtils.h"
#include "report/ReportJobIds.h"
#include "report/WebReportAddress.h"

namespace {

// Unreserved characters stay as they are. Every other byte, including space, &, =, #, %, ', / and
// ?, becomes %XX. Text in the given code page is first re-encoded as UTF-8, so the two Chinese
// characters give six escapes.
TEST(WebReportAddress, QueryValuesArePercentEncodedAsUtf8) {
    const struct {
        std::string text;
        const char* encoded;
    } cases[] = {
        {"DS01", "DS01"},
        {"A-b.c_d~", "A-b.c_d~"},
        {"D S", "D%20S"},
        {"A&UserID=X", "A%26UserID%3DX"},
        {"A#B", "A%23B"},
        {"50%", "50%25"},
        {"O'N", "O%27N"},
        {"a/b?c", "a%2Fb%3Fc"},
        {plat::Utf8ToCodePage(936, "中文"), "%E4%B8%AD%E6%96%87"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EncodeQueryValue(c.text, 936), c.encoded);
    }
}

TEST(WebReportAddress, DoubleByteTextIsReadInItsCodePage) {
    // The same characters held in code page 950 encode to the same UTF-8 escapes as in 936.
    EXPECT_EQ(EncodeQueryValue(plat::Utf8ToCodePage(950, "中文"), 950), "%E4%B8%AD%E6%96%87");
}

TEST(WebReportAddress, KeysInTheirOrderWithTheReportsIdentification) {
    TWebReportAddress report;
    report.SiteAddress = "http://127.0.0.1:8080";
    report.UserID = "DS";
    report.CompanyID = "01";
    report.DBName = "KRVDEMO01";
    report.UICodePage = "936";
    report.ProgramID = "GLTB07";
    report.ExtName = "A";
    report.JobID = "20240515000001";
    report.BatchID = "202405150001";
    report.SendTime =
        plat::TDateTime(plat::EncodeDate(2024, 5, 15).Value + plat::EncodeTime(9, 3, 7, 0).Value);
    // MainTable joins program ID, job ID, batch ID and extension name: GLTB07 + 20240515000001 +
    // 202405150001 + A. SendKey is 09:03:07 on that day in fourteen digits.
    EXPECT_EQ(BuildWebReportAddress(report, 936),
              "http://127.0.0.1:8080/Server/ReportView.aspx?UserID=DS&CompanyID=01&DbName=KRVDEMO01"
              "&Culture=zh-CHS&ReportID=GLTB07&ExtName=A&MainTable=GLTB0720240515000001202405150001A"
              "&IsPageBreak='N'&SendKey=20240515090307");
}

TEST(WebReportAddress, CultureOfTheInterfaceCodePage) {
    const std::pair<const char*, const char*> cases[] = {
        {"437", "en"}, {"936", "zh-CHS"}, {"950", "zh-CHT"}, {"1252", "zh-CHT"}, {"", "zh-CHT"}};
    for (const auto& [codePage, culture] : cases)
        EXPECT_EQ(WebReportCulture(codePage), culture) << codePage;
}

TEST(WebReportAddress, SendKeyIsTheMomentInFourteenDigits) {
    // Milliseconds are dropped: 03:04:05.678 gives the digits 030405.
    EXPECT_EQ(WebReportSendKey(
                  plat::TDateTime(plat::EncodeDate(2026, 1, 2).Value + plat::EncodeTime(3, 4, 5, 678).Value)),
              "20260102030405");
    EXPECT_EQ(WebReportSendKey(plat::TDateTime(plat::EncodeDate(2024, 12, 31).Value +
                                               plat::EncodeTime(23, 59, 59, 0).Value)),
              "20241231235959");
}

TEST(ReportJobIds, BatchIdIsTheJobsFirstEightCharactersAndASequence) {
    const std::pair<const char*, const char*> cases[] = {
        {"20240515000001", "202405150001"}, {"12345678", "123456780001"}, {"1234", "12340001"}, {"", "0001"}};
    for (const auto& [jobID, batchID] : cases)
        EXPECT_EQ(ReportBatchID(jobID), batchID) << jobID;
}

}  // namespace
