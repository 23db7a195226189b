// The trial balance of a large ledger (KRV_BENCH_LEDGER_LINES voucher lines, 2,000,000 when not
// set; generated once into a temporary folder and removed at the end) against its floor: the plain
// SQL aggregate of the same figures, one row per booked account with its opening balance before the
// range and its debits and credits within it. What the program adds on top is reading the chart,
// the opening balances, rolling the figures up the levels and choosing the lines. At the end the
// ratio of the two times is printed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "platform/Variant.h"
#include "suite/db/SqliteDb.h"
#include "suite/gltb07s/LargeLedger.h"
#include "suite/gltb07s/TrialBalance.h"

namespace {

struct BenchLedger {
    std::filesystem::path folder;
    std::filesystem::path file;
    BenchLedger() {
        std::string pattern = (std::filesystem::temp_directory_path() / "krv-ledger-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        folder = pattern;
        file = folder / "KRVLEDGER.db";
        gltb07s::LargeLedgerSize size;
        if (const char* lines = std::getenv("KRV_BENCH_LEDGER_LINES")) size.VoucherLines = std::atoll(lines);
        const long long written = gltb07s::MakeLargeLedger(file, size);
        std::fprintf(stderr, "ledger: %lld voucher lines in %s\n", written, file.c_str());
    }
    ~BenchLedger() {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
};

BenchLedger& Ledger() {
    static BenchLedger ledger;
    return ledger;
}

// The whole of 2023 with its closing period, every account to the last level, unposted vouchers
// included, US dollar amounts: the widest report.
gltb07s::TrialBalanceConditions Conditions() {
    gltb07s::TrialBalanceConditions c;
    c.Level = "3";
    c.MonthFrom = "202302";
    c.MonthTo = "202313";
    c.WithUnposted = true;
    c.ZeroWithoutMovement = true;
    c.NonMonetary = true;
    c.ForeignAmounts = true;
    c.Currency = "USD";
    return c;
}

void BM_TrialBalance(benchmark::State& state) {
    suite::Database db(Ledger().file, suite::OpenMode::ReadOnly);
    const gltb07s::TrialBalanceConditions conditions = Conditions();
    for (auto _ : state) {
        const gltb07s::TrialBalance tb = gltb07s::ComputeTrialBalance(db, conditions);
        benchmark::DoNotOptimize(tb.Lines.back().Figures.PeriodDebit);
    }
}
BENCHMARK(BM_TrialBalance)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SqlAggregate(benchmark::State& state) {
    suite::Database db(Ledger().file, suite::OpenMode::ReadOnly);
    for (auto _ : state) {
        suite::Statement stmt = db.Prepare(
            "SELECT b.TB003,"
            " SUM(CASE WHEN a.TA002 * 100 + a.TA003 < 202302 THEN b.TB004 - b.TB005 ELSE 0 END),"
            " SUM(CASE WHEN a.TA002 * 100 + a.TA003 >= 202302 THEN b.TB004 ELSE 0 END),"
            " SUM(CASE WHEN a.TA002 * 100 + a.TA003 >= 202302 THEN b.TB005 ELSE 0 END),"
            " SUM(CASE WHEN b.TB006 = 'USD' AND a.TA002 * 100 + a.TA003 < 202302 THEN b.TB008 - b.TB009 ELSE "
            "0 END),"
            " SUM(CASE WHEN b.TB006 = 'USD' AND a.TA002 * 100 + a.TA003 >= 202302 THEN b.TB008 ELSE 0 END),"
            " SUM(CASE WHEN b.TB006 = 'USD' AND a.TA002 * 100 + a.TA003 >= 202302 THEN b.TB009 ELSE 0 END)"
            " FROM ACTTB b JOIN ACTTA a ON a.TA001 = b.TB001 WHERE a.TA002 * 100 + a.TA003 <= 202313"
            " GROUP BY b.TB003");
        std::int64_t sum = 0;
        while (stmt.Step())
            sum += stmt.Int(2);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_SqlAggregate)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps the real time of each benchmark (the mean of the repetitions when there are several) to
// print the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            const std::string name = run.run_name.function_name;
            if (run.run_type == Run::RT_Iteration && !means_.count(name))
                times[name] = run.GetAdjustedRealTime();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean") {
                times[name] = run.GetAdjustedRealTime();
                means_.insert(name);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

  private:
    std::set<std::string> means_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Ledger();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto program = reporter.times.find("BM_TrialBalance");
    const auto floor = reporter.times.find("BM_SqlAggregate");
    if (program != reporter.times.end() && floor != reporter.times.end() && floor->second > 0)
        std::printf("Trial balance / SQL aggregate = %.2f\n", program->second / floor->second);
    benchmark::Shutdown();
    return 0;
}
