/*
 * Builds a ledger for measuring the trial balance. It creates a company database from the first
 * demo company's seed, then, inside one transaction with synchronous writes turned off, empties
 * ACTTB, ACTTA and ACTMB. It then adds generated group and leaf accounts, gives every leaf an
 * opening balance so that the balances sum to zero, and writes random balanced vouchers until the
 * requested line count is reached. All random choices come from one mt19937_64 engine seeded from
 * size.Seed, drawn in a fixed order.
 */
#include "suite/gltb07s/LargeLedger.h"

#include <random>
#include <string>
#include <vector>

#include "suite/data/DemoData.h"
#include "suite/db/SqliteDb.h"

namespace gltb07s {

namespace {

// A last-level account, and whether its group takes dollar lines.
struct Leaf {
    std::string Number;
    bool Dollars = false;
};

// Second-level accounts "<top>9<nn>" under the four top accounts in turn, each with last-level
// accounts "<group><nn>".
std::vector<Leaf> AddAccounts(suite::Database& db, const LargeLedgerSize& size) {
    // The index t = g % 4 picks the top account, the class and the D/C side together, so the three
    // arrays must stay the same length and in step.
    const char* tops[] = {"1", "2", "4", "6"};
    const char* classes[] = {"1", "2", "3", "4"};
    const char* sides[] = {"D", "C", "C", "C"};
    suite::Statement insert = db.Prepare(
        "INSERT INTO ACTMA (MA001, MA002, MA003, MA004, MA005, MA006, MA007, MA008, MA022)"
        " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, 'Y', ?8)");
    std::vector<Leaf> leaves;
    // Keeps only the last two decimal digits: 7 gives "07", and 123 gives "23".
    auto two = [](int n) { return std::string(1, char('0' + n / 10 % 10)) + char('0' + n % 10); };
    for (int g = 0; g < size.Groups; ++g) {
        const int t = g % 4;
        // Profit-and-loss groups alternate between income and costs.
        const std::string cls = t == 3 && g % 8 == 7 ? "5" : classes[t];
        // For example, g = 5 gives t = 1 and group "2" + "9" + "05" = "2905".
        const std::string group = std::string(tops[t]) + "9" + two(g);
        // Groups 0, 5, 10 and so on are dollar groups, and all their leaves inherit the flag.
        const bool dollars = g % 5 == 0;
        // The group row binds ?6 to its top account and ?8 to 2. Its leaves below bind ?6 to the
        // group and ?8 to 3.
        insert.Bind(1, group).Bind(2, "G" + group).Bind(3, "Group " + group).Bind(4, cls).Bind(5, sides[t]);
        insert.Bind(6, tops[t]).Bind(7, dollars ? "Y" : "N").Bind(8, 2);
        insert.Run();
        // Reset lets the prepared statement run again with the next row's bindings.
        insert.Reset();
        for (int a = 0; a < size.AccountsPerGroup; ++a) {
            // For example, group "2905" with a = 3 gives leaf "290503".
            const std::string number = group + two(a);
            insert.Bind(1, number)
                .Bind(2, "A" + number)
                .Bind(3, "Account " + number)
                .Bind(4, cls)
                .Bind(5, sides[t]);
            insert.Bind(6, group).Bind(7, dollars ? "Y" : "N").Bind(8, 3);
            insert.Run();
            insert.Reset();
            leaves.push_back({number, dollars});
        }
    }
    return leaves;
}

}  // namespace

std::int64_t MakeLargeLedger(const std::filesystem::path& file, const LargeLedgerSize& size) {
    const auto& companies = suite::DemoCompanies();
    suite::CreateCompanyDatabase(file, companies.front().Seed);
    suite::Database db(file, suite::OpenMode::ReadWrite);
    db.ExecScript("PRAGMA synchronous = OFF");
    suite::Transaction transaction(db);
    db.ExecScript("DELETE FROM ACTTB; DELETE FROM ACTTA; DELETE FROM ACTMB;");
    const std::vector<Leaf> leaves = AddAccounts(db, size);

    std::mt19937_64 random(size.Seed);
    std::uniform_int_distribution<std::size_t> pickLeaf(0, leaves.size() - 1);
    std::uniform_int_distribution<std::int64_t> pickAmount(1, 5'000'000);
    std::uniform_int_distribution<int> pickLines(2, 6), pickPeriod(0, 24), percent(0, 99);

    suite::Statement opening = db.Prepare("INSERT INTO ACTMB (MB001, MB002) VALUES (?1, ?2)");
    // Opening balances that sum to zero: every account but the last gets one, the last the rest.
    std::int64_t openingSum = 0;
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        // Each leaf but the last draws from -2,499,999 to 2,500,000, and the last takes the
        // negated running sum. For example, with 100 and -40 drawn, the last leaf gets -60.
        const std::int64_t amount = i + 1 < leaves.size() ? pickAmount(random) - 2'500'000 : -openingSum;
        openingSum += amount;
        opening.Bind(1, leaves[i].Number).Bind(2, amount);
        opening.Run();
        opening.Reset();
    }

    suite::Statement header = db.Prepare(
        "INSERT INTO ACTTA (TA001, TA002, TA003, TA004, TA005, TA006) VALUES (?1, ?2, ?3, ?4, ?5, '')");
    suite::Statement line = db.Prepare(
        "INSERT INTO ACTTB (TB001, TB002, TB003, TB004, TB005, TB006, TB007, TB008, TB009)"
        " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    std::int64_t written = 0;
    // Each voucher adds 2 to 6 lines, and the check happens only between vouchers. The count
    // returned can therefore exceed VoucherLines by up to 5.
    for (std::int64_t voucher = 1; written < size.VoucherLines; ++voucher) {
        // Periods 1..13 of 2023 and 1..12 of 2024.
        const int p = pickPeriod(random);
        // For example, p = 12 gives period 13 of 2023, and p = 13 gives period 1 of 2024.
        const int year = p < 13 ? 2023 : 2024;
        const int period = p < 13 ? p + 1 : p - 12;
        char number[48], date[32];
        // For example, year 2023, period 13 and voucher 42 give "2023130000042".
        std::snprintf(number, sizeof number, "%d%02d%07lld", year, period, static_cast<long long>(voucher));
        // Period 13 is dated in December, so it becomes "20231215".
        std::snprintf(date, sizeof date, "%d%02d15", year, period > 12 ? 12 : period);
        header.Bind(1, number).Bind(2, year).Bind(3, period).Bind(4, date).Bind(
            5, percent(random) < 90 ? "Y" : "N");
        header.Run();
        header.Reset();
        const int lines = pickLines(random);
        std::int64_t balance = 0;
        for (int n = 1; n <= lines; ++n) {
            const Leaf& leaf = leaves[pickLeaf(random)];
            // The last line balances the voucher.
            const std::int64_t amount =
                n < lines ? pickAmount(random) * (percent(random) < 50 ? 1 : -1) : -balance;
            balance += amount;
            // A line is in dollars only for a dollar-group leaf, and then about half the time.
            const bool dollars = leaf.Dollars && percent(random) < 50;
            const std::int64_t debit = amount > 0 ? amount : 0, credit = amount < 0 ? -amount : 0;
            line.Bind(1, number).Bind(2, n).Bind(3, leaf.Number).Bind(4, debit).Bind(5, credit);
            line.Bind(6, dollars ? "USD" : "").Bind(7, dollars ? 7.0 : 1.0);
            // The foreign columns are the debit and credit divided by 7, truncated. For example, a
            // debit of 700,006 gives 100,000.
            line.Bind(8, dollars ? debit / 7 : 0).Bind(9, dollars ? credit / 7 : 0);
            line.Run();
            line.Reset();
        }
        written += lines;
    }
    // Until this commit, none of the deletes or inserts are committed to the file.
    transaction.Commit();
    return written;
}

}  // namespace gltb07s
