// OK -> job ID: the option window's confirmation (required fields, the request built and turned
// into wide text, Request, the answer taken as the result) until it holds the job's ID, with the
// application server in process and over loopback TCP (the server in a thread of this process).
// The window is the tests' window derived from TfrmBaseOpt, a job-queue job, kept open after the
// confirmation and without the confirmation's message box (as a host that runs it unattended).
//
// Beside them, in the same run, their floors:
//   Insert           one insert of the same KRVJOB row (the request as the server stores it) in a
//                    committed transaction of its own, with the job store's durability (write-ahead
//                    log, full synchronisation), into a system database of the same schema
//   InsertRoundTrip  that insert and a plain loopback round trip of the Request call's bytes
// At the end the ratios are printed: in process / Insert (goal at most 1.2) and over TCP /
// InsertRoundTrip (goal at most 1.5).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "OptTestWindow.h"
#include "common/LoopbackServers.h"
#include "common/RatioReporter.h"
#include "platform/Dispatch.h"
#include "platform/Machine.h"
#include "suite/data/DemoData.h"
#include "suite/db/SqliteDb.h"
#include "support/OkUser.h"
#include "support/SuiteMachine.h"
#include "ui/Buttons.h"
#include "ui/Forms.h"
#include "ui/WireCodec.h"
#include "ui/WireSocket.h"

namespace {

using plat::Variant;

struct TConfirmSetUp {
    testsupport::SuiteMachine machine{SUITE_BIN_DIR};
    testsupport::TOkUser user;  // answers a message box, should one come
    benchsupport::LoopbackAppServer server{machine.DataFolder()};
    Variant workCenter;
    std::string request;    // a confirmed job's request as the server stores it
    std::string callFrame;  // the Request call as the client sends it

    TConfirmSetUp() {
        workCenter = plat::CreateOleObject("WardenWorkCenter.Manager");
        workCenter.Call("Login", "DS", "01", "KRVDEMO01");
        TfrmGltOptTest* window = OpenWindow(false);
        window->btnOk->Click();
        request = ui::wire::EncodeVariant(window->JobRequest);
        ui::wire::Message call;
        call.Kind = ui::wire::MessageKind::Call;
        call.Name = "Request";
        call.Args = {window->JobRequest};
        callFrame = ui::wire::Frame(ui::wire::EncodeMessage(call));
        Close(window);
    }

    // The window against the server in process or over TCP; nullptr when it did not open.
    TfrmGltOptTest* OpenWindow(bool tcp) {
        testsupport::SuiteProfile profile;  // 127.0.0.1: the server in process
        if (tcp) {
            profile.ServerAddress = "localhost";
            profile.ServerPort = server.port;
        }
        machine.WriteClientProfile(profile);
        TfrmGltOptTest* window = OpenOptTestWindow(workCenter, "DS");
        if (!window) return nullptr;
        window->CloseAfterSubmit = false;
        window->ShowInfoMessages = false;
        return window;
    }

    static void Close(TfrmGltOptTest* window) {
        window->Free();
        ui::Application->ProcessMessages();
    }
};

TConfirmSetUp& SetUp() {
    static TConfirmSetUp setUp;
    return setUp;
}

void Confirm(benchmark::State& state, bool tcp) {
    TfrmGltOptTest* window = SetUp().OpenWindow(tcp);
    if (!window || window->LocalServer == tcp) {
        state.SkipWithError("the window did not open with the connection asked for");
        if (window) TConfirmSetUp::Close(window);
        return;
    }
    for (auto _ : state) {
        window->ResultCode = 0;
        window->btnOk->Click();
        if (window->ResultCode != 1) {
            state.SkipWithError("the job was not submitted");
            break;
        }
    }
    TConfirmSetUp::Close(window);
}

void BM_ConfirmInProcess(benchmark::State& state) {
    Confirm(state, false);
}
BENCHMARK(BM_ConfirmInProcess)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ConfirmTcp(benchmark::State& state) {
    Confirm(state, true);
}
BENCHMARK(BM_ConfirmTcp)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A system database of the floors' own, with the job store's schema and settings.
suite::Database& FloorDb() {
    static suite::Database db = [] {
        suite::Database d(SetUp().machine.DataFolder() / "FLOOR.db", suite::OpenMode::Create);
        suite::EnsureSystemSchema(d);
        return d;
    }();
    return db;
}

// The job row of a confirmation, committed on its own.
void InsertJobRow(suite::Database& db, const std::string& request, std::int64_t number) {
    const double now = plat::Machine::Current().Now().Value;
    suite::Transaction tx(db);
    auto insert = db.Prepare(
        "INSERT INTO KRVJOB (JOBID, BATCHID, PROGRAMME, COMPANY, CREATOR, DBNAME, PROGKIND, GENMODE, "
        "JOBTIME, "
        "CREATED, COMPUTER, REGISTERED, REQUEST, STATUS, MESSAGE, STATUS_TIME) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'W', '', ?)");
    insert.Bind(1, "J" + std::to_string(number)).Bind(2, "202405150001").Bind(3, "GLTB07").Bind(4, "01");
    insert.Bind(5, "DS").Bind(6, "KRVDEMO01").Bind(7, "R").Bind(8, 0).Bind(9, now).Bind(10, now).Bind(11, "");
    insert.Bind(12, 0).BindBlob(13, request).Bind(14, now);
    insert.Run();
    tx.Commit();
}

std::int64_t rowNumber = 0;

void BM_Insert(benchmark::State& state) {
    suite::Database& db = FloorDb();
    const std::string& request = SetUp().request;
    for (auto _ : state)
        InsertJobRow(db, request, ++rowNumber);
    state.SetLabel(std::to_string(request.size()) + " request bytes");
}
BENCHMARK(BM_Insert)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_InsertRoundTrip(benchmark::State& state) {
    suite::Database& db = FloorDb();
    const TConfirmSetUp& s = SetUp();
    benchsupport::LoopbackEcho echo;
    ui::wire::Socket sock = ui::wire::Socket::Connect("127.0.0.1", echo.port, 10000);
    std::string payload;
    for (auto _ : state) {
        sock.SendAll(s.callFrame, 10000);
        sock.ReadFrame(payload, ui::wire::kDefaultMaxFrameSize, 10000, 10000);
        InsertJobRow(db, s.request, ++rowNumber);
    }
}
BENCHMARK(BM_InsertRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchsupport::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double inProcess = reporter.Time("BM_ConfirmInProcess/real_time");
    const double tcp = reporter.Time("BM_ConfirmTcp/real_time");
    const double insert = reporter.Time("BM_Insert/real_time");
    const double insertRoundTrip = reporter.Time("BM_InsertRoundTrip/real_time");
    if (inProcess > 0 && insert > 0)
        std::printf("in process / insert = %.2f (goal <= 1.2)\n", inProcess / insert);
    if (tcp > 0 && insertRoundTrip > 0)
        std::printf("TCP / insert + round trip = %.2f (goal <= 1.5)\n", tcp / insertRoundTrip);
    benchmark::Shutdown();
    return 0;
}
