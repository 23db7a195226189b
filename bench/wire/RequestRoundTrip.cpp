// A job request's round trip to the application server over loopback TCP, against a plain
// loopback echo of the same bytes (the request frame out, a frame of the same size back). The
// difference is what the server adds: decoding, checking and storing the job (one committed SQLite
// transaction), and encoding the answer. At the end the ratio of the two times is printed.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "common/LoopbackServers.h"
#include "common/RatioReporter.h"
#include "platform/CodePage.h"
#include "platform/Machine.h"
#include "suite/data/DemoData.h"
#include "ui/WireClient.h"
#include "ui/WireCodec.h"

namespace {

// A machine root and data folder of the benchmark's own, removed at the end.
struct BenchMachine {
    std::filesystem::path root;
    std::shared_ptr<plat::Machine> previous;
    BenchMachine() {
        std::string pattern = (std::filesystem::temp_directory_path() / "krv-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        root = pattern;
        previous = plat::Machine::Install(std::make_shared<plat::Machine>(root));
        suite::CreateDemoDatabases(Data());
    }
    ~BenchMachine() {
        plat::Machine::Install(previous);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    std::filesystem::path Data() const { return root / "data"; }
};

plat::Variant JobRequest() {
    plat::Variant env = plat::VarArrayCreate({1, 14});
    const char16_t* texts[] = {u"GLTB07",    nullptr, nullptr,           u"01", u"A001",
                               u"KRVDEMO01", nullptr, u"GLTB07S.Class1", u"R"};
    for (int i = 1; i <= 9; ++i)
        if (texts[i - 1]) env[i] = plat::Variant(texts[i - 1]);
    env[2] = 14;
    env[3] = 14;
    env[7] = plat::TDateTime(45356.5);
    env[10] = 0;
    env[11] = plat::TDateTime(45356.5);
    env[12] = plat::Variant(u"");
    env[13] = 1;
    env[14] = plat::Variant(u"");
    plat::Variant captions = plat::VarArrayCreate({1, 14});
    plat::Variant values = plat::VarArrayCreate({1, 14});
    for (int i = 1; i <= 14; ++i) {
        captions[i] = plat::VarArrayOf({plat::Variant(u"条件标题"), plat::Variant(u"edControl")});
        values[i] = plat::Variant(u"Y");
    }
    values[3] = plat::VarArrayOf({plat::Variant(u"\x04"), plat::Variant(u"1001"), plat::Variant(u"2221")});
    return plat::VarArrayOf({env, captions, values});
}

BenchMachine& Machine() {
    static BenchMachine machine;
    return machine;
}

void BM_RequestRoundTrip(benchmark::State& state) {
    benchsupport::LoopbackAppServer server(Machine().Data());
    auto client = std::make_shared<ui::wire::WireClient>("127.0.0.1", server.port);
    client->Open(suite::kReportCounterProgID);
    const plat::Variant request = JobRequest();
    for (auto _ : state) {
        std::vector<plat::Variant> args{request};
        benchmark::DoNotOptimize(client->Call("Request", plat::DispatchKind::Method, args));
    }
    state.SetLabel(std::to_string(ui::wire::EncodeVariant(request).size()) + " request bytes");
}
BENCHMARK(BM_RequestRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_EchoRoundTrip(benchmark::State& state) {
    benchsupport::LoopbackEcho echo;
    ui::wire::Socket sock = ui::wire::Socket::Connect("127.0.0.1", echo.port, 10000);
    ui::wire::Message call;
    call.Kind = ui::wire::MessageKind::Call;
    call.Name = "Request";
    call.Args = {JobRequest()};
    const std::string frame = ui::wire::Frame(ui::wire::EncodeMessage(call));
    std::string payload;
    for (auto _ : state) {
        sock.SendAll(frame, 10000);
        sock.ReadFrame(payload, ui::wire::kDefaultMaxFrameSize, 10000, 10000);
    }
}
BENCHMARK(BM_EchoRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchsupport::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double request = reporter.Time("BM_RequestRoundTrip/real_time");
    const double echo = reporter.Time("BM_EchoRoundTrip/real_time");
    if (request > 0 && echo > 0) std::printf("Request round trip / echo round trip = %.1f\n", request / echo);
    benchmark::Shutdown();
    return 0;
}
