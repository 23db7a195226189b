// The web report site on a loopback port of the test: the report page answers the finished web
// report of the data folder and refuses every other address with a clear page, never a file
// outside the reports folder; a stalled client is dropped in bounded time.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>

#include "HttpProbe.h"
#include "ServerProcess.h"
#include "suite/reportsite/ReportSite.h"
#include "support/TempMachine.h"

using suitetest::RawGet;

namespace {

constexpr const char* kJob = "20261213000001";
constexpr const char* kBatch = "202612130001";
// That is "GLTB07" + job + batch + "A", the name shared by the web report and the workbook.
const std::string kReport = std::string("GLTB07") + kJob + kBatch + "A";
const std::string kContent = "<html><body>trial balance</body></html>";
// Planted outside the Reports folder, so its text appearing in any answer body would reveal a file
// served from outside.
const std::string kSecret = "the system database";

// The address the report window builds for the report.
std::string ReportAddress(const std::string& mainTable = kReport, const std::string& extName = "A") {
    return "/Server/ReportView.aspx?UserID=A001&CompanyID=01&DbName=KRVDEMO01&Culture=zh-CHS&ReportID=GLTB07"
           "&ExtName=" +
           extName + "&MainTable=" + mainTable + "&IsPageBreak='N'&SendKey=20261213030405";
}

class ReportSiteTest : public ::testing::Test {
  protected:
    // Writes the web report and the workbook for kReport. It also writes one secret file beside
    // Reports and one at the machine root, as targets for the traversal cases.
    ReportSiteTest() {
        std::filesystem::create_directories(data_ / "Reports");
        std::ofstream(data_ / "Reports" / (kReport + ".html")) << kContent;
        std::ofstream(data_ / "Reports" / (kReport + ".xlsx")) << "workbook";
        std::ofstream(data_ / "secret.html") << kSecret;
        std::ofstream(machine_.Root() / "secret.html") << kSecret;
    }

    testsupport::TempMachine machine_;
    std::filesystem::path data_ = machine_.Root() / "data";
    // Members are built in declaration order, so machine_ and data_ exist before the site starts.
    // Port 0 lets the system pick a free port, which is read back with Port(). The 300 ms
    // time-outs keep the stalled-client test short.
    suite::ReportSite site_{
        data_,
        0,
        {.ReadTimeout = std::chrono::milliseconds(300), .WriteTimeout = std::chrono::milliseconds(300)}};
};

// The path, the parameter name and the MainTable value are all matched without regard to case.
// Percent-escaped values in other parameters must not disturb the lookup.
TEST_F(ReportSiteTest, ServesTheWebReportOfTheMainTable) {
    const struct {
        const char* name;
        std::string target;
    } cases[] = {
        {"the window's address", ReportAddress()},
        {"the path in other case", "/server/reportview.ASPX?MainTable=" + kReport},
        {"the name in other case",
         "/Server/ReportView.aspx?maintable=gltb07" + std::string(kJob) + kBatch + "a"},
        {"percent-encoded values", "/Server/ReportView.aspx?UserID=%E6%9D%8E%20%26&MainTable=" + kReport},
    };
    for (const auto& c : cases) {
        const auto answer = RawGet(site_.Port(), c.target);
        EXPECT_EQ(answer.Status, 200) << c.name;
        EXPECT_EQ(answer.Body, kContent) << c.name;
    }
}

// Every refusal is checked for its status, a text the page must hold, and the absence of raw
// markup and of the secret. The markup cases must come back HTML-escaped.
TEST_F(ReportSiteTest, RefusesWithAClearPageAndNeverServesAFileOutsideTheReports) {
    const std::string markup = "<script>alert(1)</script>";
    const struct {
        const char* name;
        std::string target;
        int status;
        std::string says;  // a text the page must hold
    } cases[] = {
        {"a job without a web report", ReportAddress("GLTB07" + std::string(kJob) + "202612130002A"), 404,
         "Report not found"},
        {"another page of the site", "/Server/Other.aspx?MainTable=" + kReport, 404, "Page not found"},
        {"no main table", "/Server/ReportView.aspx?ReportID=GLTB07", 400, "MainTable"},
        {"no query at all", "/Server/ReportView.aspx", 400, "MainTable"},
        {"the main table twice", ReportAddress() + "&MainTable=" + kReport, 400, "more than once"},
        {"a broken escape", "/Server/ReportView.aspx?MainTable=GLTB07%zz", 400, "percent"},
        {"an escape cut short", "/Server/ReportView.aspx?MainTable=GLTB07%4", 400, "percent"},
        {"traversal in the main table", ReportAddress("..%2Fsecret", ""), 400, "no report name"},
        {"traversal with backslashes", ReportAddress("..%5C..%5Csecret", ""), 400, "no report name"},
        {"traversal in the path", "/Server/../secret.html", 404, "Page not found"},
        {"an absolute name", ReportAddress("%2Fetc%2Fpasswd", ""), 400, "no report name"},
        {"markup in the extension name", ReportAddress(kReport, "%3Cscript%3Ealert(1)%3C%2Fscript%3E"), 400,
         "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"markup in the main table", ReportAddress("%3Cb%3E", ""), 400, "&lt;b&gt;"},
        {"an extension name the report lacks", ReportAddress(kReport, "B"), 400, "extension name"},
        {"the report of another program", "/Server/ReportView.aspx?ReportID=GLTB08&MainTable=" + kReport, 400,
         "program"},
        {"an overlong query",
         "/Server/ReportView.aspx?MainTable=" + kReport + "&Pad=" + std::string(3000, 'x'), 414, "too long"},
        {"a request line beyond the server's limit", "/Server/ReportView.aspx?Pad=" + std::string(10000, 'x'),
         414, "Request refused"},
    };
    for (const auto& c : cases) {
        const auto answer = RawGet(site_.Port(), c.target);
        EXPECT_EQ(answer.Status, c.status) << c.name;
        EXPECT_NE(answer.Body.find(c.says), std::string::npos) << c.name << ": " << answer.Body;
        EXPECT_EQ(answer.Body.find(markup), std::string::npos) << c.name;
        EXPECT_EQ(answer.Body.find("<b>"), std::string::npos) << c.name;
        EXPECT_EQ(answer.Body.find(kSecret), std::string::npos) << c.name;
    }
}

TEST_F(ReportSiteTest, ALinkInTheReportsLeadingOutsideIsNoReport) {
    // The link lies inside Reports and its name is a valid report name, so only resolving where it
    // leads can keep it from being served.
    std::filesystem::create_symlink(data_ / "secret.html", data_ / "Reports" / "GLTB07LINK.html");
    const auto answer = RawGet(site_.Port(), "/Server/ReportView.aspx?MainTable=GLTB07LINK");
    EXPECT_EQ(answer.Status, 404);
    EXPECT_EQ(answer.Body.find(kSecret), std::string::npos);
}

// The stalled client sends part of a request line and then nothing. The full request on a second
// connection must still get 200 while the first one hangs.
TEST_F(ReportSiteTest, AStalledClientIsDroppedAndOthersAreServedMeanwhile) {
    const int stalled = suitetest::ConnectLoopback(site_.Port());
    ASSERT_GE(stalled, 0);
    const std::string part = "GET /Server/ReportView.aspx?MainTable=";
    ASSERT_EQ(send(stalled, part.data(), part.size(), MSG_NOSIGNAL), static_cast<ssize_t>(part.size()));
    EXPECT_EQ(RawGet(site_.Port(), ReportAddress()).Status, 200);
    // The read time-out is 300 ms: the site must have let go of the client well within 5 s.
    EXPECT_TRUE(suitetest::WaitClosed(stalled, 5000));
    close(stalled);
}

TEST(ReportSiteProgram, ServesTheDataFolderOnTheLoopbackPortItReports) {
    testsupport::TempMachine machine;
    const std::filesystem::path data = machine.Root() / "data";
    std::filesystem::create_directories(data / "Reports");
    std::ofstream(data / "Reports" / (kReport + ".html")) << kContent;
    // Runs the krv-reportsite program with port 0. ServerProcess reads the "LISTENING <port>" line
    // it prints to learn the port.
    suitetest::ServerProcess site(machine.Root(), {"--data", data.string(), "--port", "0"}, 20000,
                                  "krv-reportsite");
    ASSERT_GT(site.Port(), 0);
    const auto answer = RawGet(site.Port(), ReportAddress());
    EXPECT_EQ(answer.Status, 200);
    EXPECT_EQ(answer.Body, kContent);
    // A raw waitpid status of 0 means the program exited normally with code 0 after SIGTERM.
    EXPECT_EQ(site.Signal(SIGTERM), 0);
}

}  // namespace
