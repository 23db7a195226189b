// Rows added one at a time to a selection panel's list, as a scheme or a lookup fills it: sorted,
// with duplicate removal (case-insensitive) and column sizing on. Run for 1,000, 10,000 and
// 100,000 rows; the time per row must stay about the same (ten times the rows, ten times the
// time). BM_RowStore measures the row store alone, BM_PanelList the panel's list view with it.
// Freeing the rows afterwards is timed apart and shown as free_per_row: it is the allocator's
// work of giving back many small blocks, not the list's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "controls/SelectPnl.h"

namespace {

// Account-like rows: a code (about one in a hundred repeats an earlier one, in
// other letter case), a name and a kind of varying length.
std::vector<std::vector<std::string>> MakeRows(int count) {
    std::mt19937 random(20240607);
    std::vector<std::vector<std::string>> rows;
    rows.reserve(static_cast<size_t>(count));
    const char* letters = "abcdefghijklmnopqrstuvwxyz";
    for (int i = 0; i < count; ++i) {
        std::string code;
        if (i > 0 && random() % 100 == 0) {
            code = rows[random() % rows.size()][0];
            for (char& c : code)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        } else {
            for (int k = 0; k < 8; ++k)
                code += letters[random() % 26];
        }
        std::string name(4 + random() % 20, 'n');
        std::string kind(1 + random() % 6, 'k');
        rows.push_back({code, name, kind});
    }
    return rows;
}

// Runs free outside the timed part and adds its time to freeSeconds.
template <class Free>
void FreeUntimed(benchmark::State& state, double& freeSeconds, Free free) {
    state.PauseTiming();
    const auto start = std::chrono::steady_clock::now();
    free();
    freeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.ResumeTiming();
}

void SetRowCounters(benchmark::State& state, int rows, double freeSeconds) {
    state.counters["free_per_row"] = benchmark::Counter(freeSeconds / static_cast<double>(rows) /
                                                        static_cast<double>(state.iterations()) * 1e9);
    state.counters["rows"] = rows;
    state.counters["per_row"] =
        benchmark::Counter(static_cast<double>(rows),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_RowStore(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto rows = MakeRows(count);
    int kept = 0;
    double freeSeconds = 0;
    for (auto _ : state) {
        auto store = std::make_unique<TSelectRows>();
        store->SetCheckDuplicate(cd_CaseInsensitive);
        for (const auto& row : rows)
            store->Add(row);
        for (int c = 0; c < store->ColumnCount(); ++c)
            benchmark::DoNotOptimize(store->LongestText(c));
        kept = store->Count();
        FreeUntimed(state, freeSeconds, [&] { store.reset(); });
    }
    SetRowCounters(state, count, freeSeconds);
    state.counters["kept"] = kept;
}
BENCHMARK(BM_RowStore)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PanelList(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto rows = MakeRows(count);
    int kept = 0;
    double freeSeconds = 0;
    for (auto _ : state) {
        auto* panel = new TSelectPanel(nullptr);
        panel->SetStyle(sp_Discrete);
        panel->SetCheckDuplicate(cd_CaseInsensitive);  // sorted as well
        TQuillListView* list = panel->ListView();
        for (const auto& row : rows)
            list->AddItem(row);
        // The order as anyone reading the list sees it.
        kept = panel->Items()->Count();
        benchmark::DoNotOptimize(panel->Items()->Item(kept - 1));
        FreeUntimed(state, freeSeconds, [&] { panel->Free(); });
    }
    SetRowCounters(state, count, freeSeconds);
    state.counters["kept"] = kept;
}
BENCHMARK(BM_PanelList)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
