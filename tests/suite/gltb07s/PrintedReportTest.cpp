// The printed trial balance (PDF) read back with poppler's text extraction: a ledger of several
// pages keeps every row once and in order, the heading and the column captions on every page, the
// page numbers, and the sign-off and footer blocks at the foot of every page when their "every page"
// box is checked, else once after the last row.
#include <gtest/gtest.h>

#include "ReportReader.h"
#include "platform/CodePage.h"
#include "suite/gltb07s/PrintedReport.h"
#include "suite/gltb07s/ReportFiles.h"
#include "support/TempMachine.h"

namespace {

std::string Gb(const std::string& utf8) {
    return plat::Utf8ToCodePage(936, utf8);
}

// A trial balance of n accounts of class 1 with distinct figures, their subtotal and the total.
gltb07s::TrialBalance LongLedger(int n, bool signOffEveryPage, bool footerEveryPage) {
    gltb07s::TrialBalance tb;
    tb.CompanyName = Gb("示范电子有限公司");
    tb.DateSeparator = "/";
    gltb07s::TrialBalanceConditions& c = tb.Conditions;
    c.Level = "2";
    c.MonthFrom = "202301";
    c.MonthTo = "202312";
    c.PrintDate = "20261213";
    c.SignOff = {Gb("每页打印签核"), signOffEveryPage, "S01", {Gb("核准: 王"), Gb("审核: 李"), ""}};
    c.Footer = {Gb("每页打印页脚"), footerEveryPage, "F01", {Gb("机密 & 内部"), "", Gb("第二行页脚")}};
    gltb07s::Columns sum;
    for (int i = 0; i < n; ++i) {
        gltb07s::TrialBalanceLine line;
        line.Account = std::to_string(100100 + i);
        line.Name = Gb("科目") + std::to_string(i);
        line.Level = 2;
        line.Counted = true;
        line.Figures.OpeningDebit = 100000 + i * 137;
        line.Figures.PeriodDebit = 5000 + i;
        line.Figures.PeriodCredit = 2500 + i * 3;
        line.Figures.ClosingDebit =
            line.Figures.OpeningDebit + line.Figures.PeriodDebit - line.Figures.PeriodCredit;
        sum += line.Figures;
        tb.Lines.push_back(line);
    }
    tb.Lines.push_back({gltb07s::LineKind::Subtotal, "1", Gb("资产类小计"), 0, false, sum});
    tb.Lines.push_back({gltb07s::LineKind::Total, "", Gb("合计"), 0, false, sum});
    return tb;
}

size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

struct Blocks {
    const char* Name;
    bool SignOffEveryPage, FooterEveryPage;
};

class PrintedReport : public ::testing::TestWithParam<Blocks> {
  protected:
    testsupport::TempMachine machine_;
};

TEST_P(PrintedReport, ManyPagesKeepEveryRowAndTheBlocksWhereAsked) {
    const Blocks& b = GetParam();
    const gltb07s::TrialBalance tb = LongLedger(120, b.SignOffEveryPage, b.FooterEveryPage);
    const std::filesystem::path file = machine_.Root() / "GLTB070001.pdf";
    gltb07s::WritePrintedReport(tb, file);
    const gltb07stest::ReportContent report = gltb07stest::ReadPrintedReport(file);

    // Every line once, in order, with its figures.
    ASSERT_EQ(report.Rows.size(), tb.Lines.size());
    for (size_t i = 0; i < tb.Lines.size(); ++i) {
        EXPECT_EQ(report.Rows[i].Account, tb.Lines[i].Account == "1" ? "" : tb.Lines[i].Account);
        EXPECT_EQ(report.Rows[i].Amounts, gltb07s::AmountsOf(tb.Lines[i], false)) << i;
    }
    EXPECT_EQ(report.Rows.back().Kind, "total");

    const size_t pages = report.Pages.size();
    ASSERT_GE(pages, 3u);
    const std::vector<std::string> signOff = {"核准: 王", "审核: 李"};
    const std::vector<std::string> footer = {"机密 & 内部", "第二行页脚"};
    for (size_t p = 0; p < pages; ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const std::string& page = report.Pages[p];
        const bool last = p + 1 == pages;
        EXPECT_EQ(Count(page, "示范电子有限公司 总分类账试算表"), 1u);
        EXPECT_EQ(Count(page, "会计年月: 202301 - 202312"), 1u);
        EXPECT_EQ(Count(page, "科目编号"), 1u);
        EXPECT_EQ(Count(page, "第 " + std::to_string(p + 1) + " 页 共 " + std::to_string(pages) + " 页"), 1u);
        for (const std::string& line : signOff)
            EXPECT_EQ(Count(page, line), b.SignOffEveryPage || last ? 1u : 0u) << line;
        for (const std::string& line : footer)
            EXPECT_EQ(Count(page, line), b.FooterEveryPage || last ? 1u : 0u) << line;
        // The foot of the page: the every-page blocks just above the page number.
        if (b.FooterEveryPage) {
            EXPECT_LT(page.find("第二行页脚"), page.find(" 页 共 "));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, PrintedReport,
    ::testing::Values(Blocks{"FooterEveryPage", false, true}, Blocks{"SignOffEveryPage", true, false},
                      Blocks{"BothEveryPage", true, true}, Blocks{"NeitherEveryPage", false, false}),
    [](const ::testing::TestParamInfo<Blocks>& info) { return std::string(info.param.Name); });

// Four more columns in a currency make the table wider than the page: it is printed smaller, every
// caption and figure still on the page.
TEST(PrintedReportWidth, ForeignColumnsFitThePage) {
    testsupport::TempMachine machine;
    gltb07s::TrialBalance tb = LongLedger(3, false, true);
    tb.Conditions.ForeignAmounts = true;
    tb.Conditions.Currency = "USD";
    tb.CurrencyName = Gb("美元");
    for (gltb07s::TrialBalanceLine& line : tb.Lines) {
        line.Figures.ForeignOpening = -123456789012;
        line.Figures.ForeignClosing = 987654321098;
    }
    const std::filesystem::path file = machine.Root() / "GLTB070001A.pdf";
    gltb07s::WritePrintedReport(tb, file);
    const gltb07stest::ReportContent report = gltb07stest::ReadPrintedReport(file);
    EXPECT_EQ(report.Columns.size(), 13u);
    EXPECT_EQ(report.Columns.back(), "USD外币期末");
    ASSERT_EQ(report.Rows.size(), tb.Lines.size());
    for (size_t i = 0; i < tb.Lines.size(); ++i)
        EXPECT_EQ(report.Rows[i].Amounts, gltb07s::AmountsOf(tb.Lines[i], true)) << i;
}

}  // namespace
