// The web report from the report window: production as for the design button with the program
// kind "CR", the site's address from the catalogue, the report address checked key by key, the
// probe with the XML HTTP request object, the browser object and the shell as its fallback, and
// each failure's dialog.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "RunFixture.h"
#include "platform/Dispatch.h"
#include "platform/Machine.h"
#include "platform/Shell.h"
#include "platform/SysUtils.h"
#include "suite/db/SqliteDb.h"
#include "ui/Buttons.h"
#include "ui/Forms.h"

namespace {

using plat::Variant;
using reporttest::ReportRunTest;
using rpttest::Texts;

using WebReport = ReportRunTest;

constexpr const char* kSite = "http://127.0.0.1:8080";

// The keys and values of an address's query string in their order.
std::vector<std::pair<std::string, std::string>> QueryOf(const std::string& address) {
    std::vector<std::pair<std::string, std::string>> keys;
    std::string rest = address.substr(address.find('?') + 1);
    while (!rest.empty()) {
        const size_t amp = rest.find('&');
        const std::string pair = rest.substr(0, amp);
        const size_t equals = pair.find('=');
        keys.emplace_back(pair.substr(0, equals), equals == std::string::npos ? "" : pair.substr(equals + 1));
        rest = amp == std::string::npos ? "" : rest.substr(amp + 1);
    }
    return keys;
}

using Keys = std::vector<std::pair<std::string, std::string>>;

// The report address, key by key: the site's page, the identification of the job just produced,
// the program kind "CR" during the run, the probe, then the browser window.
TEST_F(WebReport, TheReportAddressKeyByKeyIsProbedAndShownInTheBrowser) {
    ASSERT_TRUE(Open());
    window_->SetExtName("a");
    Press(window_->btnWebDesign);
    ASSERT_EQ(window_->ResultCode, 1) << ::testing::PrintToString(DialogTexts());
    const std::string jobID = Texts(window_->ResultValue);
    const std::string batchID = jobID.substr(0, 8) + "0001";
    ASSERT_EQ(package_.Runs.size(), 1u);
    EXPECT_EQ(Texts(package_.Runs[0][7]), "CR");
    EXPECT_EQ(package_.Runs[0][10].AsInteger(), 0);
    EXPECT_EQ(window_->ProgramKind, "R");

    ASSERT_EQ(http_.Opens.size(), 1u);
    ASSERT_EQ(http_.Opens[0].size(), 3u);
    EXPECT_EQ(Texts(http_.Opens[0][0]), "Get");
    EXPECT_EQ(http_.Opens[0][2].Type(), plat::varBoolean);
    EXPECT_FALSE(http_.Opens[0][2].AsBoolean());
    EXPECT_EQ(http_.Sends, 1);
    const std::string address = Texts(http_.Opens[0][1]);
    EXPECT_EQ(address.substr(0, address.find('?')), std::string(kSite) + "/Server/ReportView.aspx");
    const Keys expected = {{"UserID", "DS"},
                           {"CompanyID", "01"},
                           {"DbName", "KRVDEMO01"},
                           {"Culture", "zh-CHS"},
                           {"ReportID", "GLTB07"},
                           {"ExtName", "A"},
                           {"MainTable", "GLTB07" + jobID + batchID + "A"},
                           {"IsPageBreak", "'N'"},
                           {"SendKey", "20240515093005"}};
    EXPECT_EQ(QueryOf(address), expected);

    const std::vector<std::pair<std::string, std::string>> properties = {
        {"Visible", "true"},     {"left", "0"},       {"top", "0"},
        {"height", "720"},       {"width", "1024"},   {"menubar", "false"},
        {"addressbar", "false"}, {"toolbar", "false"}};
    std::vector<std::pair<std::string, std::string>> put;
    for (const auto& [name, value] : browser_.Properties)
        put.emplace_back(name, Texts(value));
    EXPECT_EQ(put, properties);
    EXPECT_EQ(browser_.Navigated, std::vector<std::string>{address});
    EXPECT_TRUE(suite_.Machine().ShellRequests().empty());
    EXPECT_TRUE(DialogTexts().empty()) << ::testing::PrintToString(DialogTexts());
    EXPECT_TRUE(window_->btnWebDesign->Enabled());
    EXPECT_EQ(ui::FindForm("TfrmRunningWinC"), nullptr);
}

// With an empty extension name "ExtName=" is followed directly by "&", and the main table is the
// program, job and batch only.
TEST_F(WebReport, AnEmptyExtensionName) {
    ASSERT_TRUE(Open());
    Press(window_->btnWebDesign);
    ASSERT_EQ(http_.Opens.size(), 1u) << ::testing::PrintToString(DialogTexts());
    const std::string jobID = Texts(window_->ResultValue);
    const std::string address = Texts(http_.Opens[0][1]);
    EXPECT_NE(address.find("&ExtName=&MainTable=GLTB07" + jobID + jobID.substr(0, 8) + "0001&"),
              std::string::npos)
        << address;
}

// A space, "&", "#" or a double-byte character in the user, company or extension name cannot
// break the address or add a key: the values are percent-encoded.
TEST_F(WebReport, HostileValuesAreEncoded) {
    ASSERT_TRUE(Open());
    window_->UserID = "D S&ReportID=X";
    window_->CompanyID = Gb("公司#1");
    window_->SetExtName("a&b c");
    Press(window_->btnWebDesign);
    ASSERT_EQ(http_.Opens.size(), 1u) << ::testing::PrintToString(DialogTexts());
    const std::string address = Texts(http_.Opens[0][1]);
    const Keys keys = QueryOf(address);
    ASSERT_EQ(keys.size(), 9u) << address;
    EXPECT_EQ(keys[0], (std::pair<std::string, std::string>{"UserID", "D%20S%26ReportID%3DX"}));
    EXPECT_EQ(keys[1], (std::pair<std::string, std::string>{"CompanyID", "%E5%85%AC%E5%8F%B8%231"}));
    EXPECT_EQ(keys[5], (std::pair<std::string, std::string>{"ExtName", "A%26B%20C"}));
    EXPECT_EQ(keys[6].second.substr(keys[6].second.size() - 9), "A%26B%20C");
    EXPECT_EQ(address.find('#'), std::string::npos);
    EXPECT_EQ(address.find(' '), std::string::npos);
    EXPECT_EQ(browser_.Navigated, std::vector<std::string>{address});
}

// Two openings in different seconds send different keys: the machine's clock at each opening.
TEST_F(WebReport, TwoOpeningsInDifferentSecondsDifferInTheirSendKey) {
    ASSERT_TRUE(Open());
    Press(window_->btnWebDesign);
    suite_.Machine().AdvanceClock(1.0 / 86400);
    Press(window_->btnWebDesign);
    ASSERT_EQ(http_.Opens.size(), 2u) << ::testing::PrintToString(DialogTexts());
    EXPECT_EQ(QueryOf(Texts(http_.Opens[0][1])).back().second, "20240515093005");
    EXPECT_EQ(QueryOf(Texts(http_.Opens[1][1])).back().second, "20240515093006");
}

// The address does not answer: the failure reason with the request's error, and the address
// never reaches the browser or the shell.
TEST_F(WebReport, AnAddressThatDoesNotAnswerNeverReachesTheBrowser) {
    ASSERT_TRUE(Open());
    http_.Raise = "The server did not answer in time";
    bool waiting = false;
    bool buttonDuring = true;
    http_.During = [&] {
        waiting = ReportRunTest::WaitingShown();
        buttonDuring = window_->btnWebDesign->Enabled();
    };
    Press(window_->btnWebDesign);
    EXPECT_TRUE(waiting);
    EXPECT_FALSE(buttonDuring);
    ASSERT_EQ(DialogTexts().size(), 1u) << ::testing::PrintToString(DialogTexts());
    EXPECT_EQ(DialogKinds()[0], ui::mtError);
    EXPECT_EQ(DialogTexts()[0],
              Gb("web报表网址配置不正确或无法访问！") + "\rThe server did not answer in time; ");
    EXPECT_TRUE(browser_.Properties.empty());
    EXPECT_TRUE(browser_.Navigated.empty());
    EXPECT_TRUE(suite_.Machine().ShellRequests().empty());
    EXPECT_TRUE(window_->btnWebDesign->Enabled());
    EXPECT_EQ(ui::FindForm("TfrmRunningWinC"), nullptr);
}

// The browser object missing or failing: the shell opens the address, shown normally, silently.
TEST_F(WebReport, TheShellOpensTheAddressWhenTheBrowserCannot) {
    const struct {
        const char* name;
        bool missing;
    } cases[] = {{"Navigate raises", false}, {"no browser object", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Open());
        http_ = {};
        browser_ = {};
        browser_.Raise = "The browser crashed";
        if (c.missing) Unregister(reporttest::kBrowserClass);
        suite_.Machine().ClearShellRequests();
        Press(window_->btnWebDesign);
        ASSERT_EQ(http_.Opens.size(), 1u) << ::testing::PrintToString(DialogTexts());
        const auto requests = suite_.Machine().ShellRequests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].Verb, "open");
        EXPECT_EQ(requests[0].File, Texts(http_.Opens[0][1]));
        EXPECT_EQ(requests[0].ShowCmd, plat::SW_SHOWNORMAL);
        EXPECT_TRUE(DialogTexts().empty()) << ::testing::PrintToString(DialogTexts());
        CloseWindow();
    }
}

// The catalogue has no site: its dialog, then "sFailedOpenRep"; nothing is probed.
TEST_F(WebReport, WithoutASiteInTheCatalogueNothingIsProbed) {
    {
        suite::Database db(suite_.DataFolder() / "KRVDEMO01.db", suite::OpenMode::ReadWrite);
        db.ExecScript("DELETE FROM CMSMA");
    }
    ASSERT_TRUE(Open());
    Press(window_->btnWebDesign);
    const std::vector<std::string> expected = {
        "WebReportSiteUrl not Exists, Please Check the table WebReportConfig", Gb("开启报表失败! ")};
    EXPECT_EQ(DialogTexts(), expected);
    EXPECT_EQ(DialogKinds(), (std::vector<ui::TMsgDlgType>{ui::mtError, ui::mtError}));
    EXPECT_TRUE(http_.Opens.empty());
    EXPECT_TRUE(browser_.Navigated.empty());
    EXPECT_TRUE(window_->btnWebDesign->Enabled());
    EXPECT_EQ(window_->ProgramKind, "R");
    EXPECT_EQ(ui::FindForm("TfrmRunningWinC"), nullptr);
}

// The run raises: the failure reason, the program kind back to "R", nothing probed.
TEST_F(WebReport, AFailedRunOpensNothing) {
    ASSERT_TRUE(Open());
    package_.Raise = "disk full";
    Press(window_->btnWebDesign);
    ASSERT_EQ(DialogTexts().size(), 1u) << ::testing::PrintToString(DialogTexts());
    EXPECT_EQ(DialogTexts()[0], Gb("产生报表失败! 原因: ") + "\rdisk full; ");
    EXPECT_EQ(window_->ProgramKind, "R");
    EXPECT_TRUE(http_.Opens.empty());
    EXPECT_TRUE(window_->btnWebDesign->Enabled());
}

// A refused registration: "E;000013" and no address is built for it.
TEST_F(WebReport, ARefusedRegistrationOpensNothing) {
    ASSERT_TRUE(Open());
    auto server = std::make_shared<plat::DynamicDispatch>("RefusingServer");
    server->On("Request1", [](plat::DispArgs&) { return Variant("ERROR"); });
    server->On("ErrorDescript", [](plat::DispArgs&) { return Variant("no room for the job"); });
    window_->AppServer = Variant(server);
    Press(window_->btnWebDesign);
    ASSERT_EQ(DialogTexts().size(), 1u) << ::testing::PrintToString(DialogTexts());
    EXPECT_EQ(DialogTexts()[0], Catalogue("E", "000013", {Variant("no room for the job")}));
    EXPECT_TRUE(package_.Runs.empty());
    EXPECT_TRUE(http_.Opens.empty());
    EXPECT_TRUE(window_->btnWebDesign->Enabled());
}

// The culture follows the window's interface code page.
class WebReportCulture : public ReportRunTest {
  protected:
    explicit WebReportCulture(const char* uiCodePage) : ReportRunTest(Profile(uiCodePage)) {}
    static testsupport::SuiteProfile Profile(const char* uiCodePage) {
        testsupport::SuiteProfile profile;
        profile.UICodePage = uiCodePage;
        return profile;
    }
    std::string Culture() {
        if (!Open()) return "not opened";
        Press(window_->btnWebDesign);
        if (http_.Opens.empty()) return "not probed";
        return QueryOf(Texts(http_.Opens[0][1]))[3].second;
    }
};

class WebReportCulture950 : public WebReportCulture {
  protected:
    WebReportCulture950() : WebReportCulture("950") {}
};
class WebReportCulture437 : public WebReportCulture {
  protected:
    WebReportCulture437() : WebReportCulture("437") {}
};

TEST_F(WebReportCulture950, TraditionalScreensSendZhCht) {
    EXPECT_EQ(Culture(), "zh-CHT") << ::testing::PrintToString(DialogTexts());
}

TEST_F(WebReportCulture437, EnglishScreensSendEn) {
    EXPECT_EQ(Culture(), "en") << ::testing::PrintToString(DialogTexts());
}

}  // namespace
