// Opening the condition window as the suite's client host does, with the application server in
// process: GetController, the work center and the event stored, Execute with the host array, and
// SetVisible until notification 272. The window is the tests' window derived from TfrmBaseGene
// (bin/testplugin/Gltb07C.so), which names the server class and so connects.
//
// Where the time goes is measured by the parts alone:
//   ReadWindow   creating the window class by name (reading its form definitions, the base window's
//                creation: converter, language controller, glyphs) and freeing it
//   Services     the work center's calls of an initialisation (counter, system parameters,
//                validator, version, product, the program table)
//   Connection   creating the application server's class in process
//   Execute      the whole initialisation (the three above and the rest)
//   OpenAndShow  Execute and showing (language files, translation of the texts, the scheme list)
// Closing is not timed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "platform/Dispatch.h"
#include "platform/Library.h"
#include "plugin/DLLController.h"
#include "support/SuiteMachine.h"
#include "ui/Forms.h"
#include "ui/System.h"

class TBenchNotify : public ui::TObject {
    UI_CLASS(TBenchNotify, ui::TObject)
  public:
    int Shown = 0;
    void Notified(std::int32_t code, TDLLBaseController*) {
        if (code == 272) ++Shown;
    }
};
UI_IMPLEMENT_CLASS(TBenchNotify)
void TBenchNotify::DefineClass(ui::TClassBuilder<TBenchNotify>&) {}

namespace {

using plat::Variant;

struct TBenchSetUp {
    testsupport::SuiteMachine machine{SUITE_BIN_DIR};
    TGetControllerProc getController = nullptr;
    Variant workCenter;
    Variant hostArray =
        plat::VarArrayOf({Variant("DS"), Variant("01"), Variant("KRVDEMO01"), Variant(0), Variant("extra")});

    TBenchSetUp() {
        const auto file = std::filesystem::path(SUITE_BIN_DIR) / "testplugin" / "Gltb07C.so";
        const plat::HMODULE module = plat::LoadLibrary(plat::Machine::Current().WindowsPath(file));
        if (!module) throw std::runtime_error("cannot load " + file.string());
        getController = plat::GetProcAddressAs<TGetControllerProc>(module, "GetController");
        workCenter = plat::CreateOleObject("WardenWorkCenter.Manager");
        workCenter.Call("Login", "DS", "01", "KRVDEMO01");
    }
};

TBenchSetUp& SetUp() {
    static TBenchSetUp setUp;
    return setUp;
}

void Open(benchmark::State& state, bool show) {
    TBenchSetUp& s = SetUp();
    TBenchNotify notify;
    for (auto _ : state) {
        TDLLBaseController* controller = s.getController();
        controller->WorkCenter = s.workCenter;
        controller->OnNotify = TDLLNotifyEvent::Of<&TBenchNotify::Notified>(&notify);
        if (controller->Execute(s.hostArray) != 0) {
            state.SkipWithError("Execute failed");
            controller->Free();
            break;
        }
        if (show) controller->SetVisible(plat::kVariantTrue);
        state.PauseTiming();
        controller->Free();
        ui::Application->ProcessMessages();
        state.ResumeTiming();
    }
    if (show && notify.Shown != static_cast<int>(state.iterations()))
        state.SkipWithError("not every window shown");
}

void BM_OpenAndShow(benchmark::State& state) {
    Open(state, true);
}
BENCHMARK(BM_OpenAndShow)->Unit(benchmark::kMillisecond);

void BM_Execute(benchmark::State& state) {
    Open(state, false);
}
BENCHMARK(BM_Execute)->Unit(benchmark::kMillisecond);

void BM_ReadWindow(benchmark::State& state) {
    SetUp();
    const ui::TClass cls = ui::FindClass("TfrmGltTest");
    for (auto _ : state) {
        ui::TComponent* window = cls->CreateInstance(nullptr);
        state.PauseTiming();
        window->Free();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReadWindow)->Unit(benchmark::kMillisecond);

void BM_Services(benchmark::State& state) {
    TBenchSetUp& s = SetUp();
    for (auto _ : state) {
        Variant counter = s.workCenter.Call("Com_Counter");
        benchmark::DoNotOptimize(counter.Call("GetSysInfo", "01"));
        Variant validator = s.workCenter.Call("Com_Validator");
        benchmark::DoNotOptimize(s.workCenter.Call("VersionType"));
        benchmark::DoNotOptimize(s.workCenter.Call("ProductID"));
        std::vector<Variant> args{Variant("ADMMB"), Variant("01"), Variant("KRVDEMO01"),
                                  plat::VarArrayOf({Variant("GLTB07")}), Variant()};
        benchmark::DoNotOptimize(validator.Invoke("CheckValue", args));
    }
}
BENCHMARK(BM_Services)->Unit(benchmark::kMillisecond);

void BM_Connection(benchmark::State& state) {
    SetUp();
    for (auto _ : state)
        benchmark::DoNotOptimize(plat::CreateOleObject("DavaviVadovizI.dmReportCounter"));
}
BENCHMARK(BM_Connection)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
