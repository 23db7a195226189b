// The web-viewable trial balance of a finished job looked at in a real browser: headless Chromium
// opens the page the program wrote for the job (Reports\<main table>.html, the page the web report
// site serves) and writes what it shows as a PNG. The browser must read the page's text undamaged
// (the company's name in the title, the subtotals' names), and lay out the table with a row for each
// line of the report: the picture shows the table's borders once per row.
//
// Chromium is not among the set-up packages (too heavy for every build); where it is missing the
// test program says so and exits with 77, which CTest reports as skipped. To run it:
//   apt-get install chromium      (or name a browser binary in the variable KRV_CHROMIUM)
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/CodePage.h"
#include "suite/common/DataPath.h"
#include "suite/db/SqliteDb.h"
#include "suite/gltb07s/Gltb07Run.h"
#include "suite/gltb07s/ReportFiles.h"
#include "suite/gltb07s/TrialBalance.h"
#include "support/SuiteMachine.h"
#include "ui/CairoCanvas.h"

namespace {

constexpr int kWidth = 1400, kHeight = 2400;

// The browser to run: KRV_CHROMIUM, else chromium or chromium-browser on the PATH ("" none).
std::string FindChromium() {
    if (const char* named = std::getenv("KRV_CHROMIUM"); named && *named) return named;
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        for (const char* name : {"chromium", "chromium-browser"}) {
            const std::filesystem::path candidate = std::filesystem::path(folder) / name;
            std::error_code error;
            if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
        }
    return "";
}

std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs the browser headless on the page with a profile of its own; returns what it printed.
std::string RunChromium(const std::filesystem::path& profile, const std::string& arguments,
                        const std::filesystem::path& page, int* exitCode) {
    const std::string command = "timeout 120 " + Quoted(FindChromium()) +
                                " --headless --no-sandbox --disable-gpu --hide-scrollbars --no-first-run"
                                " --force-device-scale-factor=1 --user-data-dir=" +
                                Quoted(profile.string()) + " " + arguments + " " +
                                Quoted("file://" + page.string()) + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run " + command);
    std::string out;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    const int status = pclose(pipe);
    *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

bool IsBorder(ui::TColor colour) {
    // The page's table borders are #999999; anti-aliasing is off at scale 1.
    const int r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    return std::abs(r - 0x99) < 24 && std::abs(g - 0x99) < 24 && std::abs(b - 0x99) < 24;
}

class WebPageInBrowser : public ::testing::Test {
  protected:
    void SetUp() override {
        gltb07s::TrialBalanceConditions c;
        c.Level = "4";
        c.MonthFrom = "202301";
        c.MonthTo = "202312";
        c.PrintDate = "20261213";
        suite::Database db(suite_.DataFolder() / "KRVDEMO01.db", suite::OpenMode::ReadOnly);
        tb_ = gltb07s::ComputeTrialBalance(db, c);
        // The page of a finished job: named after the job and its batch as the job's run names it.
        const std::string base =
            gltb07s::ReportBaseName(gltb07s::kProgramID, "20261213000001", "202612130001", "");
        const std::vector<std::filesystem::path> files =
            gltb07s::WriteReportFiles(tb_, suite_.DataFolder() / "Reports", base, gltb07s::kWebPage);
        ASSERT_EQ(files.size(), 1u);
        page_ = files.front();
    }

    testsupport::SuiteMachine suite_{SUITE_BIN_DIR};
    gltb07s::TrialBalance tb_;
    std::filesystem::path page_;
};

TEST_F(WebPageInBrowser, ReadsTheTextsUndamaged) {
    int code = 0;
    const std::string dom = RunChromium(suite_.DataFolder() / "profile", "--dump-dom", page_, &code);
    ASSERT_EQ(code, 0) << dom;
    EXPECT_NE(dom.find("<title>示范电子有限公司 总分类账试算表</title>"), std::string::npos)
        << dom.substr(0, 400);
    EXPECT_NE(dom.find("资产类小计"), std::string::npos);
}

TEST_F(WebPageInBrowser, ShowsTheTableWithARowPerLine) {
    const std::filesystem::path picture = suite_.DataFolder() / "page.png";
    int code = 0;
    const std::string out =
        RunChromium(suite_.DataFolder() / "profile",
                    "--window-size=" + std::to_string(kWidth) + "," + std::to_string(kHeight) +
                        " --screenshot=" + Quoted(picture.string()),
                    page_, &code);
    ASSERT_EQ(code, 0) << out;
    const ui::TRasterImage image = ui::ReadPNG(picture.string());
    ASSERT_EQ(image.Width, kWidth);
    ASSERT_EQ(image.Height, kHeight);

    // The table's left border: the first column with a long run of border pixels, from the table's
    // top to its bottom.
    int left = -1, top = -1, bottom = -1;
    for (int x = 0; x < image.Width && left < 0; ++x) {
        int run = 0;
        for (int y = 0; y < image.Height; ++y) {
            run = IsBorder(image.Pixel(x, y)) ? run + 1 : 0;
            if (run >= 200 && left < 0) {
                left = x;
                top = y - run + 1;
            }
            if (left >= 0 && run > 0) bottom = y;
            if (left >= 0 && run == 0) break;
        }
    }
    ASSERT_GE(left, 0) << "no table in the picture";
    // Just right of it, inside the first column's padding, every horizontal border crosses once:
    // above the captions, below them and below each line of the report.
    int borders = 0;
    bool inBorder = false;
    for (int y = top; y <= bottom; ++y) {
        const bool border = IsBorder(image.Pixel(left + 3, y));
        if (border && !inBorder) ++borders;
        inBorder = border;
    }
    EXPECT_EQ(borders, static_cast<int>(tb_.Lines.size()) + 2);
    // Text was drawn: dark pixels in the heading above the table.
    int dark = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < image.Width; ++x)
            dark += (image.Pixel(x, y) & 0xFF) < 96 ? 1 : 0;
    EXPECT_GT(dark, 200);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (FindChromium().empty()) {
        std::cout << "skipped: Chromium is not installed (apt-get install chromium, or name a browser in "
                     "KRV_CHROMIUM)\n";
        return 77;
    }
    return RUN_ALL_TESTS();
}
