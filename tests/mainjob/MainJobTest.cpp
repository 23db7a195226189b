// The main job (scripts/main-job.sh, what scripts/run.sh runs after building) on a demo machine of
// its own: both jobs exist and are finished, the submitted job holds the conditions the script
// entered, and the trial balance it prints is the one the trial-balance program computes for them,
// with each account's figures equal to an aggregate of the test's own over the voucher lines.
#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "MainJobSupport.h"
#include "platform/CodePage.h"
#include "suite/appserver/JobStore.h"
#include "suite/common/DbText.h"
#include "suite/db/SqliteDb.h"
#include "suite/gltb07s/ReportFiles.h"
#include "suite/gltb07s/TrialBalance.h"

namespace {

using mainjobtest::Output;
using mainjobtest::RunCommand;
using mainjobtest::TempFolder;

std::string Captured(const std::string& text, const std::string& pattern) {
    std::smatch m;
    return std::regex_search(text, m, std::regex(pattern)) ? m[1].str() : std::string();
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// The printed table's rows: from the line after the column heading to the first empty line.
std::vector<std::vector<std::string>> PrintedRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    bool inTable = false;
    for (std::string line; std::getline(in, line);) {
        if (!inTable) {
            inTable = line.rfind("科目编号", 0) == 0 || line.rfind("科目編號", 0) == 0;
        } else if (line.empty()) {
            break;
        } else {
            rows.push_back(Words(line));
        }
    }
    return rows;
}

// An account's opening balance and period debit and credit (the ledger holds cents): the account and every
// account below it, posted vouchers only, periods of the year-months `from` to `to`.
struct Figures {
    std::int64_t Opening = 0, Debit = 0, Credit = 0;
};
Figures Aggregate(suite::Database& db, const std::string& account, int from, int to) {
    suite::Statement stmt = db.Prepare(R"(
        WITH RECURSIVE below(acct) AS (
            SELECT ?1 UNION ALL SELECT child.MA001 FROM below JOIN ACTMA child ON child.MA006 = below.acct),
        lines AS (
            SELECT b.TB003 AS acct, a.TA002 * 100 + a.TA003 AS ym, b.TB004 AS dr, b.TB005 AS cr
            FROM ACTTB b JOIN ACTTA a ON a.TA001 = b.TB001 WHERE a.TA005 = 'Y' AND b.TB003 IN below)
        SELECT (SELECT TOTAL(MB002) FROM ACTMB WHERE MB001 IN below)
                 + (SELECT TOTAL(dr - cr) FROM lines WHERE ym < ?2),
               (SELECT TOTAL(dr) FROM lines WHERE ym BETWEEN ?2 AND ?3),
               (SELECT TOTAL(cr) FROM lines WHERE ym BETWEEN ?2 AND ?3))");
    stmt.Bind(1, account).Bind(2, from).Bind(3, to);
    EXPECT_TRUE(stmt.Step());
    const auto cents = [&](int column) { return std::llround(stmt.Real(column)); };
    return {cents(0), cents(1), cents(2)};
}

std::vector<std::string> AmountTexts(const gltb07s::Columns& f) {
    std::vector<std::string> texts;
    for (const std::int64_t v :
         {f.OpeningDebit, f.OpeningCredit, f.PeriodDebit, f.PeriodCredit, f.ClosingDebit, f.ClosingCredit})
        texts.push_back(gltb07s::FormatAmount(v));
    return texts;
}

// A balance as printed: the debit column when zero or more, else the credit column.
std::vector<std::string> BalanceTexts(std::int64_t balance) {
    return {gltb07s::FormatAmount(balance >= 0 ? balance : 0),
            gltb07s::FormatAmount(balance < 0 ? -balance : 0)};
}

// The printed table (after the job's "report file" line) is the trial balance the program computes for
// the conditions, line by line, and each account's figures equal the test's aggregate of the voucher
// lines of the year-months `from` to `to`; over the whole chart the total balances.
void ExpectPrintedTrialBalance(const std::string& printed, suite::Database& company,
                               const gltb07s::TrialBalanceConditions& c, int from, int to) {
    const gltb07s::TrialBalance tb = gltb07s::ComputeTrialBalance(company, c);
    const auto rows = PrintedRows(printed.substr(printed.find("report file")));
    ASSERT_EQ(rows.size(), tb.Lines.size()) << printed;
    int accounts = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const gltb07s::TrialBalanceLine& line = tb.Lines[i];
        std::vector<std::string> expected;
        if (line.Kind == gltb07s::LineKind::Account)
            expected = {line.Account, plat::CodePageToUtf8(c.CodePage, line.Name),
                        std::to_string(line.Level)};
        else
            expected = {plat::CodePageToUtf8(c.CodePage, line.Name)};
        for (const std::string& amount : AmountTexts(line.Figures))
            expected.push_back(amount);
        EXPECT_EQ(rows[i], expected) << "line " << i;
        if (line.Kind != gltb07s::LineKind::Account) continue;
        // Each account's figures from the voucher lines themselves.
        ++accounts;
        const Figures f = Aggregate(company, line.Account, from, to);
        std::vector<std::string> figures = BalanceTexts(f.Opening);
        figures.push_back(gltb07s::FormatAmount(f.Debit));
        figures.push_back(gltb07s::FormatAmount(f.Credit));
        for (const std::string& text : BalanceTexts(f.Opening + f.Debit - f.Credit))
            figures.push_back(text);
        EXPECT_EQ(std::vector<std::string>(rows[i].begin() + 3, rows[i].end()), figures)
            << "account " << line.Account;
    }
    EXPECT_GT(accounts, 10);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back()[1], rows.back()[2]);
    EXPECT_EQ(rows.back()[5], rows.back()[6]);
}

TEST(MainJob, PrintsTheTrialBalanceOfTheQueryAndTheJobTheWorkerRan) {
    const TempFolder folder;
    const std::filesystem::path root = folder.Path() / "machine";
    // No display: the direct query's report is recorded as opened, not shown.
    const Output run = RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY MAIN_JOB_TIMEOUT=120 '" SOURCE_DIR
                                  "/scripts/main-job.sh' '" BUILD_DIR "' '" +
                                  root.string() + "'");
    ASSERT_EQ(run.Status, 0) << run.Text;
    const std::string query = Captured(run.Text, R"(direct query \(btnQuery\): job ([0-9]+))");
    const std::string queued = Captured(run.Text, R"(background job \(btnOk\): +job ([0-9]+))");
    ASSERT_FALSE(query.empty()) << run.Text;
    ASSERT_FALSE(queued.empty()) << run.Text;
    EXPECT_NE(query, queued);

    const std::filesystem::path data = root / "drive_c" / "KRV" / "Data";
    suite::Database system(data / "KRVSYS.db", suite::OpenMode::ReadWrite);
    suite::JobStore jobs(system);
    const auto queryJob = jobs.Find(query);
    const auto job = jobs.Find(queued);
    ASSERT_TRUE(queryJob && job);
    EXPECT_EQ(queryJob->Status, "F") << suite::DbText(queryJob->Message);
    EXPECT_TRUE(queryJob->Registered);
    EXPECT_EQ(job->Status, "F") << job->Message;
    EXPECT_FALSE(job->Registered);

    // The job holds what the script entered.
    const gltb07s::TrialBalanceConditions c = gltb07s::ReadConditions(job->Request[2]);
    EXPECT_EQ(c.MonthFrom, "202401");
    EXPECT_EQ(c.MonthTo, "202406");
    EXPECT_EQ(c.AccountFrom, "1001");
    EXPECT_EQ(c.AccountTo, "6603");
    EXPECT_EQ(c.Level, "2");
    EXPECT_FALSE(c.LastLevelOnly);
    EXPECT_TRUE(c.NonMonetary);
    EXPECT_FALSE(c.WithUnposted);

    // The printed table is the trial balance the program computes for those conditions, line by line.
    suite::Database company(data / "KRVDEMO01.db", suite::OpenMode::ReadOnly);
    ExpectPrintedTrialBalance(run.Text, company, c, 202401, 202406);

    // Both report files are where the output says.
    for (const std::string& id : {query, queued})
        EXPECT_TRUE(std::filesystem::is_regular_file(data / "Reports" /
                                                     ("GLTB07" + id + id.substr(0, 8) + "0001.xlsx")))
            << id;
    EXPECT_NE(run.Text.find("The direct query's report holds the same trial balance."), std::string::npos);
}

// The Traditional edition at a Big5 site on the Big5 company 03: the job the window submitted holds
// the date range and accounts the script entered, and the printed trial balance has the company's
// Traditional names, the program's figures, and the sign-off and footer lines of the company's
// report settings.
TEST(MainJob, TraditionalEditionPrintsTheBig5CompanysTrialBalance) {
    const TempFolder folder;
    const std::filesystem::path root = folder.Path() / "machine";
    const Output run = RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY MAIN_JOB_TIMEOUT=120 '" SOURCE_DIR
                                  "/scripts/main-job.sh' '" BUILD_DIR "' '" +
                                  root.string() + "' traditional");
    ASSERT_EQ(run.Status, 0) << run.Text;
    const std::string queued = Captured(run.Text, R"(background job \(btnOk\): +job ([0-9]+))");
    ASSERT_FALSE(queued.empty()) << run.Text;

    const std::filesystem::path data = root / "drive_c" / "KRV" / "Data";
    suite::Database system(data / "KRVSYS.db", suite::OpenMode::ReadWrite);
    const auto job = suite::JobStore(system).Find(queued);
    ASSERT_TRUE(job);
    EXPECT_EQ(job->Status, "F") << plat::CodePageToUtf8(950, job->Message);
    EXPECT_EQ(job->Company, "03");
    EXPECT_EQ(job->DBName, "KRVDEMO03");

    const gltb07s::TrialBalanceConditions c = gltb07s::ReadConditions(job->Request[2], 950);
    EXPECT_TRUE(c.DateRange);
    EXPECT_EQ(c.DateFrom, "20240101");
    EXPECT_EQ(c.DateTo, "20240131");
    EXPECT_EQ(c.AccountFrom, "1101");
    EXPECT_EQ(c.AccountTo, "5231");
    EXPECT_TRUE(c.NonMonetary);

    // January is one period: the date range's figures are those of the year-month 202401.
    suite::Database company(data / "KRVDEMO03.db", suite::OpenMode::ReadOnly);
    ExpectPrintedTrialBalance(run.Text, company, c, 202401, 202401);
    for (const char* text : {"示範貿易股份有限公司 總分類帳試算表", "現金",
                             "製表:", "審核:", "核准:", "本報表僅供內部使用", "金額單位: 元"})
        EXPECT_NE(run.Text.find(text), std::string::npos) << text;
}

}  // namespace
