// The trial balance of the demo ledger for a table of condition sets covering every option: each
// account's opening balance, period debit and credit and closing balance, the subtotals and the
// totals, read back from the workbook and from the web page, against an aggregate of the test's own
// over the same voucher lines. And the conditions and ledgers it refuses, leaving no report behind.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "ReportReader.h"
#include "platform/CodePage.h"
#include "platform/Variant.h"
#include "suite/common/DataPath.h"
#include "suite/common/DbText.h"
#include "suite/db/SqliteDb.h"
#include "suite/gltb07s/Gltb07Run.h"
#include "suite/gltb07s/ReportFiles.h"
#include "suite/gltb07s/TrialBalance.h"
#include "support/SuiteMachine.h"

namespace {

using gltb07stest::ReportContent;
using gltb07stest::ReportRow;
using plat::Variant;

constexpr int kBoth = gltb07s::kReportFile | gltb07s::kWebPage;

// One condition set of the trial-balance window.
struct Conditions {
    const char* Name = "";
    std::string MonthFrom{}, MonthTo{};
    std::string Level = "4";
    bool LastLevelOnly = false;
    std::string AccountFrom{}, AccountTo{};
    std::vector<std::string> AccountList{};  // the list form when not empty
    std::string Currency{};                  // foreign amounts when not empty
    bool ZeroWithoutMovement = true;
    bool NonMonetary = true;
    bool WithUnposted = false;
    bool Subtotals = true;
    // The date-range window (when DateFrom is given): posted vouchers only, no subtotals, the
    // general-ledger accounts (Level "2") or every level (Level "4", chk04 checked).
    bool DateWindow = false;
    std::string DateFrom{}, DateTo{};
    bool PrintConditions = true, PrintMaker = false;
    // Test logs name a condition set by its name.
    friend void PrintTo(const Conditions& c, std::ostream* os) { *os << c.Name; }
};

// A condition set of the date-range window; its level stands for chk04.
Conditions DateRange(const char* name, const char* from, const char* to, bool detail = true,
                     const char* currency = "") {
    Conditions c{name};
    c.DateWindow = true;
    c.DateFrom = from;
    c.DateTo = to;
    c.Level = detail ? "4" : "2";
    c.Currency = currency;
    c.Subtotals = false;
    return c;
}

std::string Gb(const std::string& utf8) {
    return plat::Utf8ToCodePage(936, utf8);
}

Variant Row6(const char* caption, bool everyPage, const char* id, const char* l1, const char* l2,
             const char* l3) {
    return plat::VarArrayOf({Gb(caption), everyPage, id, Gb(l1), Gb(l2), Gb(l3)});
}

Variant AccountsValue(const Conditions& c) {
    if (c.AccountList.empty()) return plat::VarArrayOf({std::string(1, '\x04'), c.AccountFrom, c.AccountTo});
    Variant list = plat::VarArrayCreate({0, static_cast<int>(c.AccountList.size())});
    list[0] = std::string(1, '\x05');
    for (size_t i = 0; i < c.AccountList.size(); ++i)
        list[static_cast<int>(i) + 1] = plat::VarArrayOf({c.AccountList[i], "name"});
    return list;
}

// The condition values of the date-range window: rows 1..7, sign-off, footer, date type, the
// print-condition and print-maker boxes (their checked states as the request's texts hold them),
// print date.
Variant DateRangeValues(const Conditions& c, const Variant& signOff, const Variant& footer, int dateType) {
    Variant v = plat::VarArrayCreate({1, 13});
    v[1] = plat::VarArrayOf({std::string(1, '\x04'), c.DateFrom, c.DateTo});
    v[2] = AccountsValue(c);
    v[3] = c.Currency.empty() ? "N" : "Y";
    v[4] = c.Currency;
    v[5] = c.ZeroWithoutMovement ? "Y" : "N";
    v[6] = c.Level == "2" ? "N" : "Y";
    v[7] = c.NonMonetary ? "Y" : "N";
    v[8] = signOff;
    v[9] = footer;
    v[10] = plat::VarArrayOf({dateType, "公历 YYYYMMDD"});
    v[11] = c.PrintConditions ? "True" : "False";
    v[12] = c.PrintMaker;
    v[13] = "20261213";
    return v;
}

// The condition values as the window fills them: rows 1..10, sign-off, footer, date type, print date.
Variant Values(const Conditions& c,
               const Variant& signOff = Row6("每页打印签核", false, "S01", "核准:", "审核:", ""),
               const Variant& footer = Row6("每页打印页脚", true, "F01", "机密 & 内部", "", ""),
               int dateType = 1) {
    if (c.DateWindow) return DateRangeValues(c, signOff, footer, dateType);
    Variant v = plat::VarArrayCreate({1, 14});
    v[1] = c.LastLevelOnly ? "" : c.Level;
    v[2] = c.LastLevelOnly ? "Y" : "N";
    v[3] = AccountsValue(c);
    v[4] = c.Currency.empty() ? "N" : "Y";
    v[5] = c.Currency;
    v[6] = c.ZeroWithoutMovement ? "Y" : "N";
    v[7] = c.NonMonetary ? "Y" : "N";
    v[8] = c.WithUnposted ? "Y" : "N";
    v[9] = plat::VarArrayOf({std::string(1, '\x04'), c.MonthFrom, c.MonthTo});
    v[10] = c.Subtotals ? "Y" : "N";
    v[11] = signOff;
    v[12] = footer;
    v[13] = plat::VarArrayOf({dateType, "公历 YYYYMMDD"});
    v[14] = "20261213";
    return v;
}

// The twelve-element run argument of the in-process run.
Variant RunArgument(const Variant& values, const std::string& jobID = "", const std::string& db = "KRVDEMO01",
                    const std::string& company = "01", int runKind = 0, const std::string& extName = "") {
    return plat::VarArrayOf({jobID, extName, company, "DS", db, values, 1, "R",
                             jobID.empty() ? "" : "202612130001", 3, runKind, "936"});
}

// The expected figures of one account: what the ledger holds, aggregated by the test's own query
// over every account below it (found by walking the parent column), independent of the program.
struct Expected {
    std::string Account, Class;
    int Level = 0;
    bool Leaf = false, Monetary = true;
    std::int64_t Opening = 0, Debit = 0, Credit = 0, FOpening = 0, FDebit = 0, FCredit = 0;
};

std::vector<Expected> Aggregate(const std::filesystem::path& dbFile, const Conditions& c) {
    suite::Database db(dbFile, suite::OpenMode::ReadOnly);
    suite::Statement stmt = db.Prepare(R"(
        WITH RECURSIVE below(top, acct) AS (
            SELECT MA001, MA001 FROM ACTMA
            UNION ALL SELECT below.top, child.MA001 FROM below JOIN ACTMA child ON child.MA006 = below.acct),
        lines AS (
            SELECT b.TB003 AS acct, CASE WHEN ?5 = 'D' THEN a.TA004 ELSE a.TA002 * 100 + a.TA003 END AS ym,
                   b.TB004 AS dr, b.TB005 AS cr,
                   b.TB006 AS cur, b.TB008 AS fdr, b.TB009 AS fcr
            FROM ACTTB b JOIN ACTTA a ON a.TA001 = b.TB001 WHERE ?3 = 'Y' OR a.TA005 = 'Y')
        SELECT m.MA001, m.MA004, m.MA022, NOT EXISTS (SELECT 1 FROM ACTMA k WHERE k.MA006 = m.MA001), m.MA008,
          (SELECT TOTAL(o.MB002) FROM ACTMB o JOIN below w ON w.acct = o.MB001 WHERE w.top = m.MA001)
            + (SELECT TOTAL(l.dr - l.cr) FROM lines l JOIN below w ON w.acct = l.acct WHERE w.top = m.MA001 AND l.ym < ?1),
          (SELECT TOTAL(l.dr) FROM lines l JOIN below w ON w.acct = l.acct
            WHERE w.top = m.MA001 AND l.ym BETWEEN ?1 AND ?2),
          (SELECT TOTAL(l.cr) FROM lines l JOIN below w ON w.acct = l.acct
            WHERE w.top = m.MA001 AND l.ym BETWEEN ?1 AND ?2),
          (SELECT TOTAL(o.MB004) FROM ACTMB o JOIN below w ON w.acct = o.MB001 WHERE w.top = m.MA001 AND o.MB003 = ?4)
            + (SELECT TOTAL(l.fdr - l.fcr) FROM lines l JOIN below w ON w.acct = l.acct
               WHERE w.top = m.MA001 AND l.ym < ?1 AND l.cur = ?4),
          (SELECT TOTAL(l.fdr) FROM lines l JOIN below w ON w.acct = l.acct
            WHERE w.top = m.MA001 AND l.ym BETWEEN ?1 AND ?2 AND l.cur = ?4),
          (SELECT TOTAL(l.fcr) FROM lines l JOIN below w ON w.acct = l.acct
            WHERE w.top = m.MA001 AND l.ym BETWEEN ?1 AND ?2 AND l.cur = ?4)
        FROM ACTMA m ORDER BY m.MA001)");
    // Voucher dates for the date-range window, periods as year * 100 + period otherwise.
    if (!c.DateWindow)
        stmt.Bind(1, std::stoi(c.MonthFrom)).Bind(2, std::stoi(c.MonthTo)).Bind(5, "M");
    else
        stmt.Bind(1, c.DateFrom).Bind(2, c.DateTo).Bind(5, "D");
    stmt.Bind(3, c.WithUnposted ? "Y" : "N");
    stmt.Bind(4, c.Currency);
    std::vector<Expected> rows;
    while (stmt.Step()) {
        Expected e;
        e.Account = stmt.Text(0);
        e.Class = stmt.Text(1);
        e.Level = static_cast<int>(stmt.Int(2));
        e.Leaf = stmt.Int(3) != 0;
        e.Monetary = stmt.Text(4) != "N";
        std::int64_t* figures[] = {&e.Opening, &e.Debit, &e.Credit, &e.FOpening, &e.FDebit, &e.FCredit};
        for (int i = 0; i < 6; ++i)
            *figures[i] = static_cast<std::int64_t>(stmt.Real(5 + i));
        if (c.Currency.empty()) e.FOpening = e.FDebit = e.FCredit = 0;
        rows.push_back(e);
    }
    return rows;
}

std::vector<std::int64_t> ColumnsOf(const Expected& e, bool foreign) {
    const std::int64_t closing = e.Opening + e.Debit - e.Credit;
    std::vector<std::int64_t> v = {
        std::max<std::int64_t>(e.Opening, 0), std::max<std::int64_t>(-e.Opening, 0), e.Debit, e.Credit,
        std::max<std::int64_t>(closing, 0),   std::max<std::int64_t>(-closing, 0)};
    if (foreign) v.insert(v.end(), {e.FOpening, e.FDebit, e.FCredit, e.FOpening + e.FDebit - e.FCredit});
    return v;
}

void Add(std::vector<std::int64_t>& sum, const std::vector<std::int64_t>& values) {
    sum.resize(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        sum[i] += values[i];
}

// The report as the conditions describe it: the accounts printed, and the subtotals per class and
// the total over the accounts at the last level printed (or last-level accounts above it).
struct ExpectedReport {
    std::vector<ReportRow> Accounts;
    std::map<std::string, std::vector<std::int64_t>> Subtotals;  // by class
    std::vector<std::int64_t> Total;
};

ExpectedReport Expect(const std::filesystem::path& dbFile, const Conditions& c) {
    const int level = c.LastLevelOnly ? 99 : std::stoi(c.Level);
    const bool foreign = !c.Currency.empty();
    ExpectedReport report;
    for (const Expected& e : Aggregate(dbFile, c)) {
        if (c.LastLevelOnly ? !e.Leaf : e.Level > level) continue;
        if (!c.AccountList.empty()) {
            if (std::find(c.AccountList.begin(), c.AccountList.end(), e.Account) == c.AccountList.end())
                continue;
        } else if ((!c.AccountFrom.empty() && e.Account < c.AccountFrom) ||
                   (!c.AccountTo.empty() && e.Account > c.AccountTo)) {
            continue;
        }
        if (!c.NonMonetary && !e.Monetary) continue;
        const bool still = e.Opening == 0 && e.FOpening == 0 && e.Debit == 0 && e.Credit == 0 &&
                           e.FDebit == 0 && e.FCredit == 0;
        if (!c.ZeroWithoutMovement && still) continue;
        const std::vector<std::int64_t> columns = ColumnsOf(e, foreign);
        report.Accounts.push_back({"account", e.Account, "", columns});
        if (c.LastLevelOnly || e.Leaf || e.Level == level) {
            Add(report.Subtotals[e.Class], columns);
            Add(report.Total, columns);
        }
    }
    return report;
}

class TrialBalanceFiles : public ::testing::TestWithParam<Conditions> {
  protected:
    testsupport::SuiteMachine suite_{SUITE_BIN_DIR};
    std::filesystem::path Db() const { return suite_.DataFolder() / "KRVDEMO01.db"; }
    std::filesystem::path Reports() const { return suite_.DataFolder() / "Reports"; }
};

// The texts a company's report must hold (UTF-8): its subtotal lines by class, and the heading,
// print date, sign-off and footer lines the test's conditions ask for.
struct CompanyTexts {
    std::map<std::string, std::string> ClassOf;  // subtotal line -> class
    std::vector<std::string> Texts;
};

const CompanyTexts kCompany01{
    {{"资产类小计", "1"},
     {"负债类小计", "2"},
     {"所有者权益类小计", "3"},
     {"收入类小计", "4"},
     {"费用类小计", "5"}},
    {"示范电子有限公司 总分类账试算表", "打印日期: 2026/12/13", "核准:", "审核:", "机密 & 内部"}};

void CheckReport(const ReportContent& report, const ExpectedReport& expected, const Conditions& c,
                 const char* which, const CompanyTexts& company = kCompany01) {
    SCOPED_TRACE(which);
    std::vector<ReportRow> accounts;
    std::map<std::string, std::vector<std::int64_t>> subtotals;
    std::optional<std::vector<std::int64_t>> total;
    const std::map<std::string, std::string>& classOf = company.ClassOf;
    for (const ReportRow& row : report.Rows) {
        if (row.Kind == "account") {
            accounts.push_back(row);
        } else if (row.Kind == "total") {
            EXPECT_FALSE(total) << "two totals";
            total = row.Amounts;
        } else {
            ASSERT_TRUE(classOf.count(row.Name)) << row.Name;
            EXPECT_FALSE(subtotals.count(classOf.at(row.Name))) << "two subtotals of " << row.Name;
            subtotals[classOf.at(row.Name)] = row.Amounts;
        }
    }
    ASSERT_EQ(accounts.size(), expected.Accounts.size());
    for (size_t i = 0; i < accounts.size(); ++i) {
        EXPECT_EQ(accounts[i].Account, expected.Accounts[i].Account);
        EXPECT_EQ(accounts[i].Amounts, expected.Accounts[i].Amounts) << accounts[i].Account;
    }
    ASSERT_TRUE(total);
    EXPECT_EQ(*total, expected.Total);
    if (c.Subtotals)
        EXPECT_EQ(subtotals, expected.Subtotals);
    else
        EXPECT_TRUE(subtotals.empty());
    EXPECT_EQ(report.Columns.size(), c.Currency.empty() ? 9u : 13u);
    // The heading, the print date in its date type and the sign-off and footer lines.
    for (const std::string& text : company.Texts)
        EXPECT_NE(std::find(report.Texts.begin(), report.Texts.end(), text), report.Texts.end()) << text;
}

TEST_P(TrialBalanceFiles, FiguresMatchAnAggregateOfTheLedger) {
    const Conditions& c = GetParam();
    const ExpectedReport expected = Expect(Db(), c);
    ASSERT_FALSE(expected.Accounts.empty());
    const gltb07s::RunResult run =
        gltb07s::RunTrialBalance(RunArgument(Values(c)), suite_.DataFolder(), kBoth);
    ASSERT_EQ(run.ResultText, "");
    const std::string base = std::string("GLTB070001") + (c.Currency.empty() ? "" : "");
    ASSERT_EQ(run.Files.size(), 3u);
    EXPECT_EQ(run.Files[0], Reports() / (base + ".xlsx"));
    EXPECT_EQ(run.Files[1], Reports() / (base + ".pdf"));
    EXPECT_EQ(run.Files[2], Reports() / (base + ".html"));
    const ReportContent workbook = gltb07stest::ReadWorkbook(run.Files[0]);
    CheckReport(workbook, expected, c, "workbook");
    // The footer block is printed on every page, the sign-off block is not.
    EXPECT_EQ(workbook.PageFooter, "&L机密 && 内部");
    CheckReport(gltb07stest::ReadPrintedReport(run.Files[1]), expected, c, "printed report");
    CheckReport(gltb07stest::ReadWebPage(run.Files[2]), expected, c, "web page");
}

// Every option on its own against the full default set; the year-month range crosses the closing
// period 13, the year end, and runs over unposted vouchers.
INSTANTIATE_TEST_SUITE_P(
    DemoLedger, TrialBalanceFiles,
    ::testing::Values(
        Conditions{"FirstYearWithClosingPeriod", "202301", "202313"},
        Conditions{"FirstYearWithoutClosing", "202301", "202312", "2"},
        Conditions{"ClosingPeriodAlone", "202313", "202313", "3"},
        Conditions{"AcrossTheYearEnd", "202312", "202402", "1"},
        Conditions{"PostedOnly", "202401", "202412", "4", false, "", "", {}, "", true, true, false},
        Conditions{"WithUnposted", "202401", "202412", "4", false, "", "", {}, "", true, true, true},
        Conditions{"LastLevelOnly", "202302", "202406", "", true},
        Conditions{"AccountRange", "202301", "202313", "3", false, "1002", "2202"},
        Conditions{
            "AccountList", "202301", "202406", "4", false, "", "", {"100202", "112202", "2202", "6603"}},
        Conditions{"ZeroAccountsLeftOut", "202401", "202406", "2", false, "", "", {}, "", false},
        Conditions{"NonMonetaryLeftOut", "202301", "202313", "4", false, "", "", {}, "", true, false},
        Conditions{"UsDollars", "202301", "202406", "4", false, "", "", {}, "USD"},
        Conditions{"HongKongDollarsWithUnposted",
                   "202401",
                   "202412",
                   "3",
                   true,
                   "",
                   "",
                   {},
                   "HKD",
                   false,
                   true,
                   true},
        Conditions{"NoSubtotals", "202301", "202313", "2", false, "", "", {}, "", true, true, false, false},
        // The date-range window: one period, part of two periods, the closing period's vouchers
        // dated on the last day of the year, foreign amounts.
        DateRange("DateRangeOneMonth", "20240101", "20240131"),
        DateRange("DateRangeGeneralLedgerAccountsOnly", "20230115", "20230610", false),
        DateRange("DateRangeTheYearsLastDay", "20231231", "20231231"),
        DateRange("DateRangeUsDollars", "20230201", "20230228", true, "USD")),
    [](const ::testing::TestParamInfo<Conditions>& info) { return std::string(info.param.Name); });

class TrialBalanceLedger : public ::testing::Test {
  protected:
    gltb07s::TrialBalance Compute(const Conditions& c) {
        suite::Database db(suite_.DataFolder() / "KRVDEMO01.db", suite::OpenMode::ReadOnly);
        return gltb07s::ComputeTrialBalance(db, gltb07s::ReadConditions(Values(c)));
    }
    static const gltb07s::TrialBalanceLine* Line(const gltb07s::TrialBalance& tb,
                                                 const std::string& account) {
        for (const auto& line : tb.Lines)
            if (line.Kind == gltb07s::LineKind::Account && line.Account == account) return &line;
        return nullptr;
    }
    testsupport::SuiteMachine suite_{SUITE_BIN_DIR};
};

// The whole ledger balances: every column pair of the total is equal.
TEST_F(TrialBalanceLedger, TotalsOfTheWholeLedgerBalance) {
    for (const char* level : {"1", "2", "3", "4"}) {
        const gltb07s::TrialBalance tb =
            Compute({"", "202301", "202412", level, false, "", "", {}, "", true, true, true});
        const gltb07s::Columns& total = tb.Lines.back().Figures;
        ASSERT_EQ(tb.Lines.back().Kind, gltb07s::LineKind::Total);
        EXPECT_EQ(total.OpeningDebit, total.OpeningCredit) << level;
        EXPECT_EQ(total.PeriodDebit, total.PeriodCredit) << level;
        EXPECT_EQ(total.ClosingDebit, total.ClosingCredit) << level;
        EXPECT_GT(total.PeriodDebit, 0) << level;
    }
}

// The accounts the demo ledger has for each option show up exactly when the option says.
TEST_F(TrialBalanceLedger, OptionsDecideWhichAccountsArePrinted) {
    const Conditions base{"", "202401", "202406", "2"};
    Conditions zeroOut = base;
    zeroOut.ZeroWithoutMovement = false;
    EXPECT_TRUE(Line(Compute(base), "1012"));  // zero opening, no movement
    EXPECT_FALSE(Line(Compute(zeroOut), "1012"));
    EXPECT_TRUE(Line(Compute(zeroOut), "1231"));  // no movement, but an opening balance
    Conditions monetaryOnly = base;
    monetaryOnly.NonMonetary = false;
    EXPECT_TRUE(Line(Compute(base), "1405"));
    EXPECT_FALSE(Line(Compute(monetaryOnly), "1405"));
    EXPECT_FALSE(Line(Compute(base), "100201"));  // below the level
    Conditions leaves = base;
    leaves.LastLevelOnly = true;
    EXPECT_TRUE(Line(Compute(leaves), "100201"));
    EXPECT_FALSE(Line(Compute(leaves), "1002"));
}

// The closing period 13 carries the year's profit into equity: the profit-and-loss accounts end
// the year at zero only when it is included.
TEST_F(TrialBalanceLedger, ClosingPeriodIsPartOfTheYear) {
    const auto sales = [&](const char* to) {
        const gltb07s::TrialBalance tb = Compute({"", "202301", to, "2"});
        const gltb07s::Columns& f = Line(tb, "6001")->Figures;
        return f.ClosingCredit;
    };
    EXPECT_EQ(sales("202312"), 18950000);
    EXPECT_EQ(sales("202313"), 0);
}

TEST_F(TrialBalanceLedger, UnpostedVouchersCountOnlyWhenAsked) {
    Conditions posted{"", "202404", "202404", "2"};
    Conditions all = posted;
    all.WithUnposted = true;
    EXPECT_FALSE(Line(Compute(posted), "2001") && Line(Compute(posted), "2001")->Figures.PeriodCredit != 0);
    EXPECT_EQ(Line(Compute(all), "2001")->Figures.PeriodCredit, 5000000);
}

// Every text of a value as wide text, as a request that travelled as wide text holds it.
Variant Widened(const Variant& value) {
    if (value.Type() == plat::varString) return Variant(plat::MultiByteToWide(936, value.StringRef()));
    if (!value.IsArray()) return value;
    Variant copy = value;
    for (int i = plat::VarArrayLowBound(value, 1); i <= plat::VarArrayHighBound(value, 1); ++i)
        copy[i] = Widened(value[i]);
    return copy;
}

// Also on a machine whose system code page is another one (Big5).
TEST(TrialBalanceConditions, WideTextConditionsReadAsTheirDatabaseText) {
    testsupport::SuiteProfile big5;
    big5.AnsiCodePage = 950;
    testsupport::SuiteMachine suite(SUITE_BIN_DIR, big5);
    const Variant values = Values({"", "202301", "202406", "4", false, "", "", {"100202", "2202"}, "USD"},
                                  Row6("每页打印签核", true, "S01", "核准:", "", ""));
    const gltb07s::TrialBalanceConditions narrow = gltb07s::ReadConditions(values);
    const gltb07s::TrialBalanceConditions wide = gltb07s::ReadConditions(Widened(values));
    EXPECT_EQ(wide.Accounts, narrow.Accounts);
    EXPECT_EQ(wide.Currency, "USD");
    EXPECT_EQ(wide.MonthTo, "202406");
    EXPECT_EQ(wide.SignOff.Lines[0], Gb("核准:"));
    EXPECT_EQ(wide.SignOff.Caption, Gb("每页打印签核"));
    EXPECT_TRUE(wide.SignOff.EveryPage);
    EXPECT_EQ(wide.DateType, 1);
}

// The date-range window's report: its dates in the date type, and the conditions and the maker
// printed as its two boxes say.
TEST(TrialBalanceWriting, DateRangeReportPrintsTheConditionsAndTheMakerAsAsked) {
    testsupport::SuiteMachine suite(SUITE_BIN_DIR);
    const auto has = [](const ReportContent& report, const std::string& text) {
        return std::find(report.Texts.begin(), report.Texts.end(), text) != report.Texts.end();
    };
    for (const bool conditions : {true, false}) {
        for (const bool maker : {true, false}) {
            SCOPED_TRACE(std::to_string(conditions) + std::to_string(maker));
            Conditions c = DateRange("", "20240101", "20240131", false);
            c.PrintConditions = conditions;
            c.PrintMaker = maker;
            const gltb07s::RunResult run = gltb07s::RunTrialBalance(
                RunArgument(Values(c, Row6("每页打印签核", false, "S01", "核准:", "", ""),
                                   Row6("每页打印页脚", false, "F01", "", "", ""), 5)),
                suite.DataFolder(), gltb07s::kReportFile);
            ASSERT_EQ(run.ResultText, "");
            ASSERT_EQ(run.Files.size(), 2u);
            const ReportContent workbook = gltb07stest::ReadWorkbook(run.Files[0]);
            EXPECT_TRUE(has(workbook, "日期: 113/01/01 - 113/01/31"));
            EXPECT_EQ(has(workbook, "制表人: DS"), maker);
            // The printed report holds the conditions block.
            const ReportContent printed = gltb07stest::ReadPrintedReport(run.Files[1]);
            EXPECT_TRUE(has(printed, "日期: 113/01/01 - 113/01/31"));
            EXPECT_EQ(has(printed, "明细科目: 否"), conditions) << ::testing::PrintToString(printed.Texts);
            EXPECT_EQ(has(printed, "制表人: DS"), maker);
            std::filesystem::remove_all(suite.DataFolder() / "Reports");
        }
    }
}

// ---- the Big5 company ----

// Demo company 03 keeps its texts in Big5 (its database states code page 950). The window of a
// Big5 site sends its texts as wide text; the report holds the company's Traditional names, its
// figures, and the sign-off and footer lines as the characters they were (製, 審 and 覆 have no
// GB2312 form).
Variant WideRow6(const char* caption, bool everyPage, const char* id, const char* l1, const char* l2,
                 const char* l3) {
    const auto wide = [](const char* utf8) { return Variant(plat::Utf8ToWide(utf8)); };
    return plat::VarArrayOf({wide(caption), everyPage, wide(id), wide(l1), wide(l2), wide(l3)});
}

const CompanyTexts kCompany03{
    {{"資產類小計", "1"},
     {"負債類小計", "2"},
     {"所有者權益類小計", "3"},
     {"收入類小計", "4"},
     {"費用類小計", "5"}},
    {"示範貿易股份有限公司 總分類帳試算表", "列印日期: 2026/12/13", "製表:", "審核:", "覆核 & 核准"}};

class TrialBalanceBig5Company : public TrialBalanceFiles {
  protected:
    std::filesystem::path Db03() const { return suite_.DataFolder() / "KRVDEMO03.db"; }
};

TEST_P(TrialBalanceBig5Company, TraditionalNamesAndFiguresOfTheLedger) {
    const Conditions& c = GetParam();
    const ExpectedReport expected = Expect(Db03(), c);
    ASSERT_FALSE(expected.Accounts.empty());
    const Variant values = Values(c, WideRow6("每頁列印簽核", false, "S01", "製表:", "審核:", ""),
                                  WideRow6("每頁列印頁尾", true, "F01", "覆核 & 核准", "", ""));
    const gltb07s::RunResult run =
        gltb07s::RunTrialBalance(RunArgument(values, "", "KRVDEMO03", "03"), suite_.DataFolder(), kBoth);
    ASSERT_EQ(run.ResultText, "");
    ASSERT_EQ(run.Files.size(), 3u);
    const ReportContent workbook = gltb07stest::ReadWorkbook(run.Files[0]);
    CheckReport(workbook, expected, c, "workbook", kCompany03);
    EXPECT_EQ(workbook.PageFooter, "&L覆核 && 核准");
    CheckReport(gltb07stest::ReadPrintedReport(run.Files[1]), expected, c, "printed report", kCompany03);
    CheckReport(gltb07stest::ReadWebPage(run.Files[2]), expected, c, "web page", kCompany03);
    // Every account's name as the chart holds it, read by the test as Big5.
    std::map<std::string, std::string> chart;
    {
        suite::Database db(Db03(), suite::OpenMode::ReadOnly);
        suite::Statement stmt = db.Prepare("SELECT MA001, MA002 FROM ACTMA");
        while (stmt.Step())
            chart[stmt.Text(0)] = plat::CodePageToUtf8(950, stmt.Text(1));
    }
    for (const ReportRow& row : workbook.Rows) {
        if (row.Kind == "account") {
            EXPECT_EQ(row.Name, chart.at(row.Account)) << row.Account;
        }
    }
    const std::map<std::string, std::string> known = {
        {"1101", "現金"}, {"110202", "兆豐銀行美元戶"}, {"4111", "銷貨收入"}};
    for (const ReportRow& row : workbook.Rows) {
        if (known.count(row.Account)) {
            EXPECT_EQ(row.Name, known.at(row.Account));
        }
    }
    const auto total = std::find_if(workbook.Rows.begin(), workbook.Rows.end(),
                                    [](const ReportRow& row) { return row.Kind == "total"; });
    ASSERT_NE(total, workbook.Rows.end());
    EXPECT_EQ(total->Name, "合計");
}

// The date-range window of the Traditional edition on January (with its unposted voucher left
// out) and on a range with US dollars; the year-month window with unposted vouchers and subtotals.
INSTANTIATE_TEST_SUITE_P(
    Company03, TrialBalanceBig5Company,
    ::testing::Values(
        DateRange("DateRangeJanuary", "20240101", "20240131"),
        DateRange("DateRangeGeneralLedgerAccounts", "20240115", "20240310", false),
        DateRange("DateRangeUsDollars", "20240201", "20240229", true, "USD"),
        Conditions{
            "YearMonthsWithUnposted", "202401", "202403", "3", false, "", "", {}, "", true, true, true}),
    [](const ::testing::TestParamInfo<Conditions>& info) { return std::string(info.param.Name); });

// Conditions read for one code page are never compared with a database of another.
TEST_F(TrialBalanceLedger, ConditionsOfAnotherCodePageAreRefused) {
    suite::Database db(suite_.DataFolder() / "KRVDEMO03.db", suite::OpenMode::ReadOnly);
    EXPECT_EQ(suite::DatabaseCodePage(db), 950u);
    const Variant values = Values(DateRange("", "20240101", "20240131"));
    EXPECT_THROW(gltb07s::ComputeTrialBalance(db, gltb07s::ReadConditions(values)), gltb07s::ETrialBalance);
    EXPECT_NO_THROW(gltb07s::ComputeTrialBalance(db, gltb07s::ReadConditions(values, 950)));
}

// ---- refusals ----

struct Refusal {
    const char* Name;
    Conditions Conds;
    std::string Expected;  // part of the result text
    std::string DBName = "KRVDEMO01";
    std::string Company = "01";
    friend void PrintTo(const Refusal& r, std::ostream* os) { *os << r.Name; }
};

class TrialBalanceRefusals : public ::testing::TestWithParam<Refusal> {
  protected:
    testsupport::SuiteMachine suite_{SUITE_BIN_DIR};
};

TEST_P(TrialBalanceRefusals, ClearTextAndNoReport) {
    const Refusal& r = GetParam();
    const gltb07s::RunResult run = gltb07s::RunTrialBalance(
        RunArgument(Values(r.Conds), "", r.DBName, r.Company), suite_.DataFolder(), kBoth);
    EXPECT_NE(run.ResultText.find(r.Expected), std::string::npos) << run.ResultText;
    EXPECT_TRUE(run.Files.empty());
    const std::filesystem::path reports = suite_.DataFolder() / "Reports";
    EXPECT_TRUE(!std::filesystem::exists(reports) || std::filesystem::is_empty(reports));
}

INSTANTIATE_TEST_SUITE_P(
    DemoLedger, TrialBalanceRefusals,
    ::testing::Values(
        Refusal{"MonthFourteen", {"", "202301", "202314"}, "has the month 14"},
        Refusal{"MonthZero", {"", "202300", "202312"}, "has the month 0"},
        Refusal{"BeginAfterEnd", {"", "202402", "202312"}, "begins (202402) after it ends (202312)"},
        Refusal{"NoYearMonth", {"", "", "202312"}, "needs a begin and an end"},
        Refusal{"PeriodOutsideTheCalendar", {"", "202501", "202502"}, "not in the accounting calendar"},
        Refusal{"UnknownAccountInList",
                {"", "202301", "202312", "4", false, "", "", {"1001", "9999"}},
                "account 9999 is not in the chart"},
        Refusal{"UnknownAccountInRange",
                {"", "202301", "202312", "4", false, "1000", "1999"},
                "account 1000 is not in the chart"},
        Refusal{"AccountRangeBackwards",
                {"", "202301", "202312", "4", false, "2202", "1001"},
                "account range begins"},
        Refusal{"EmptyLedger", {"", "202404", "202406", "2"}, "holds no vouchers", "KRVDEMO02", "02"},
        Refusal{"CurrencyWithoutRates",
                {"", "202301", "202312", "4", false, "", "", {}, "EUR"},
                "EUR has no exchange rates"},
        Refusal{
            "UnknownCurrency", {"", "202301", "202312", "4", false, "", "", {}, "XYZ"}, "XYZ is not known"},
        Refusal{"LevelAboveTheChart", {"", "202301", "202312", "5"}, "levels run from 1 to 4"},
        Refusal{"LevelZero", {"", "202301", "202312", "0"}, "levels run from 1 to 4"},
        Refusal{"LevelNoNumber", {"", "202301", "202312", "x"}, "is no number"},
        Refusal{"DateNoDay", DateRange("", "20240230", "20240301"), "begin of the date range is no date"},
        Refusal{"DateNoDigits", DateRange("", "20240101", "2024/1/31"), "end of the date range is no date"},
        Refusal{"DateRangeBackwards", DateRange("", "20240201", "20240131"),
                "begins (20240201) after it ends"},
        Refusal{"DateOutsideTheCalendar", DateRange("", "20221231", "20230105"), "in no period"},
        Refusal{"NoDateRange", DateRange("", "", "20230105"), "date range needs a begin and an end"},
        Refusal{"DatabaseOfAnotherCompany",
                {"", "202301", "202312"},
                "does not belong to the company",
                "KRVDEMO01",
                "02"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.Name); });

// A report file that cannot be put in place takes the workbook written before it along, and the
// temporary file as well.
TEST(TrialBalanceWriting, AFailedFileLeavesNothingBehind) {
    testsupport::SuiteMachine suite(SUITE_BIN_DIR);
    const std::filesystem::path reports = suite.DataFolder() / "Reports";
    std::filesystem::create_directories(reports / "GLTB070001.html" / "occupied");
    const gltb07s::RunResult run =
        gltb07s::RunTrialBalance(RunArgument(Values({"", "202301", "202312"})), suite.DataFolder(), kBoth);
    EXPECT_NE(run.ResultText, "");
    EXPECT_TRUE(run.Files.empty());
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(reports))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"GLTB070001.html"});
}

TEST(TrialBalanceWriting, ReportNamesHoldOnlyLettersAndDigits) {
    EXPECT_EQ(gltb07s::ReportBaseName("GLTB07", "20261213000001", "202612130001", "A"),
              "GLTB0720261213000001202612130001A");
    EXPECT_EQ(gltb07s::ReportBaseName("GLTB07", "", "", ""), "GLTB070001");
    for (const char* job : {"../x", "2026 1", "a\\b", "名"})
        EXPECT_THROW(gltb07s::ReportBaseName("GLTB07", job, "1", ""), gltb07s::ETrialBalance) << job;
}

TEST(TrialBalanceWriting, PrintDateFollowsTheDateType) {
    struct Case {
        int Type;
        const char* Expected;
    } cases[] = {{1, "2026/12/13"}, {2, "12/13/2026"}, {3, "13/12/2026"}, {4, "115/12/13"}, {5, "115/12/13"}};
    for (const Case& c : cases)
        EXPECT_EQ(gltb07s::FormatPrintDate("20261213", c.Type, "/"), c.Expected) << c.Type;
    EXPECT_EQ(gltb07s::FormatPrintDate("19200105", 4, "-"), "09-01-05");
    EXPECT_EQ(gltb07s::FormatPrintDate("19200105", 5, "-"), "009-01-05");
}

TEST(TrialBalanceWriting, AmountsArePrintedWithThousandsAndCents) {
    EXPECT_EQ(gltb07s::FormatAmount(0), "0.00");
    EXPECT_EQ(gltb07s::FormatAmount(5), "0.05");
    EXPECT_EQ(gltb07s::FormatAmount(-123456789), "-1,234,567.89");
    EXPECT_EQ(gltb07s::FormatAmount(100000), "1,000.00");
}

}  // namespace
