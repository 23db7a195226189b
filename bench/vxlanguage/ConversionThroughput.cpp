// GB2312 -> Big5: the conversion library (iconv + OpenCC's phrase-aware Simplified/Traditional
// mapping + iconv) against iconv alone (the encoding changes, the characters keep their forms).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/CodePage.h"
#include "suite/vxlanguage/ChineseConverter.h"

namespace {

// About 1 KB of GB2312 text per repetition, the kind of text the windows and reports carry.
std::string Paragraph(int repetitions) {
    const std::string one = plat::Utf8ToCodePage(
        936,
        "会计期间结束时，系统根据总账科目的期初余额、本期借方发生额和贷方发生额，计算每个科目的期末余额，"
        "并按科目级次汇总，生成试算平衡表。用户可以选择币别、科目范围和打印选项，报表完成后通知相关人员。"
        "条件方案保存在应用服务器中，下次打开窗口时可以直接选用。Trial balance GL-07, 2024/03.\r\n");
    std::string text;
    for (int i = 0; i < repetitions; ++i)
        text += one;
    return text;
}

void BM_VxlanguageGBToBig5(benchmark::State& state) {
    const std::string text = Paragraph(static_cast<int>(state.range(0)));
    const auto& converter = vxlanguage::ChineseConverter::Instance();
    if (!converter.LoadError().empty()) state.SkipWithError(converter.LoadError().c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(converter.GBToBig5(text));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_IconvGBToBig5(benchmark::State& state) {
    const std::string text = Paragraph(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(plat::Utf8ToCodePage(950, plat::CodePageToUtf8(936, text)));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

// A window's caption or a label (a few characters) and a long text.
BENCHMARK(BM_VxlanguageGBToBig5)->Arg(1)->Arg(64);
BENCHMARK(BM_IconvGBToBig5)->Arg(1)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
