// The browser object "InternetExplorer.Application", created by its ProgID and driven as the report
// window drives it: the window's settings and the address it was sent to are recorded on the machine.
#include <gtest/gtest.h>

#include "SuiteFixture.h"
#include "platform/Exceptions.h"
#include "platform/Machine.h"
#include "platform/SysUtils.h"
#include "suite/browser/InternetExplorer.h"

using plat::Variant;

namespace {

// Each test gets a newly created browser object, because the member initializer runs per test;
// `machine_` and `Create` come from the suite fixture.
class BrowserTest : public suitetest::SuiteTest {
  protected:
    Variant browser_ = Create(suite::kInternetExplorerProgID);
};

TEST_F(BrowserTest, RecordsTheAddressWithTheWindowItWasToBeShownIn) {
    // All window settings are made before `Navigate`, and the test expects the single recorded
    // navigation to carry exactly these values.
    browser_.Set("Visible", true);
    browser_.Set("left", 0);
    browser_.Set("top", 0);
    browser_.Set("height", 720);
    browser_.Set("width", 1024);
    browser_.Set("menubar", false);
    browser_.Set("addressbar", false);
    browser_.Set("toolbar", false);
    const std::string url = "http://127.0.0.1:8080/Server/ReportView.aspx?MainTable=GLTB07A";
    browser_.Call("Navigate", url);

    // `ASSERT_EQ` stops the test before `shown[0]` is indexed if nothing was recorded.
    const auto shown = machine_.Machine().BrowserNavigations();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Url, url);
    EXPECT_TRUE(shown[0].Visible);
    EXPECT_EQ(shown[0].Left, 0);
    EXPECT_EQ(shown[0].Top, 0);
    EXPECT_EQ(shown[0].Width, 1024);
    EXPECT_EQ(shown[0].Height, 720);
    EXPECT_FALSE(shown[0].MenuBar);
    EXPECT_FALSE(shown[0].AddressBar);
    EXPECT_FALSE(shown[0].ToolBar);
    // Properties are read back under differently cased names ("Width" after "width", "MenuBar"
    // after "menubar"), so the test expects the names to match regardless of case.
    EXPECT_EQ(plat::VarToStr(browser_.Get("LocationURL")), url);
    EXPECT_EQ(browser_.Get("Width").AsInteger(), 1024);
    EXPECT_FALSE(browser_.Get("MenuBar").AsBoolean());
    // Navigating is expected to leave no shell request behind, only the browser record.
    EXPECT_TRUE(machine_.Machine().ShellRequests().empty());
}

TEST_F(BrowserTest, AnEmptyAddressIsRefusedAndNothingIsShown) {
    browser_.Set("Visible", true);
    // An empty address must raise `EOleException` rather than record a navigation with no URL.
    EXPECT_THROW(browser_.Call("Navigate", ""), plat::EOleException);
    EXPECT_TRUE(machine_.Machine().BrowserNavigations().empty());
}

}  // namespace
