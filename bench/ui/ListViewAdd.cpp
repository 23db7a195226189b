// Adding N items one at a time to a list view sorted by text (as a selection panel filled with rows
// does), then reading the first item so that the order is complete. The time per item should stay
// flat as N grows.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/SysUtils.h"
#include "ui/Forms.h"
#include "ui/ListView.h"

namespace {

void BM_AddToSortedListView(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto* form = new ui::TForm(nullptr);
        auto* lv = new ui::TListView(form);
        lv->SetParent(form);
        lv->SetViewStyle(ui::vsReport);
        lv->SetSortType(ui::stText);
        state.ResumeTiming();
        for (int i = 0; i < n; ++i) {
            ui::TListItem* item = lv->Items()->Add();
            // Keys in a scrambled order.
            item->SetCaption(plat::IntToStr(static_cast<long long>(i) * 7919 % n + 1000000));
            item->SubItems()->Add("20240501");
        }
        benchmark::DoNotOptimize(lv->Items()->Item(0));
        state.PauseTiming();
        form->Free();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_item"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AddToSortedListView)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
