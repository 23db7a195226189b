// The application server as its own program on loopback TCP, reached through the socket connection:
// every call as the plug-in makes it, jobs and schemes kept across a restart, bad frames, unknown
// classes, and a server that stops or goes silent in the middle of a call.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>

#include <chrono>
#include <fstream>
#include <future>
#include <sstream>

#include "ServerProcess.h"
#include "SuiteFixture.h"
#include "platform/CodePage.h"
#include "platform/SysUtils.h"
#include "ui/SConnect.h"
#include "ui/WireClient.h"
#include "ui/WireCodec.h"

using plat::Variant;
using suitetest::Arr;
using suitetest::Gb;

namespace {

// The only class the server agrees to open, as OffersOnlyTheApplicationServerClass checks; every
// connection names it.
constexpr const char* kServerClass = "DavaviVadovizI.dmReportCounter";

class WireServerTest : public suitetest::SuiteTest {
  protected:
    std::filesystem::path LogFile() const { return machine_.Root() / "appserver.log"; }

    // Port 0 lets the server pick a free port, which ServerProcess::Port reports. The log lives
    // under the machine root so Log() can search it. The frame limit of 1048576 bytes is what the
    // oversized frame of 0x7fffffff exceeds. Extra arguments are appended after these defaults.
    std::unique_ptr<suitetest::ServerProcess> Start(const std::vector<std::string>& more = {}) {
        std::vector<std::string> args{"--address", "127.0.0.1",        "--port",      "0",
                                      "--log",     LogFile().string(), "--max-frame", "1048576"};
        args.insert(args.end(), more.begin(), more.end());
        return std::make_unique<suitetest::ServerProcess>(machine_.Root(), std::move(args));
    }

    // The application server as the socket connection hands it to the window; the connection stays
    // open until the test ends.
    Variant Connect(int port, int callTimeoutMs = 60000) {
        // The call time-out set here is what ASilentServerTimesOut lowers to 300 ms. Every other
        // test keeps 60000 ms, so a failure there comes from a closed connection, not from the
        // time-out.
        auto connection = std::make_unique<ui::TSocketConnection>(nullptr);
        connection->SetAddress("127.0.0.1");
        connection->SetPort(port);
        connection->SetServerName(kServerClass);
        connection->SetCallTimeout(callTimeoutMs);
        connection->SetConnected(true);
        // connections_ owns each connection, so the AppServer value returned below works through a
        // connection that is never destroyed before the fixture.
        connections_.push_back(std::move(connection));
        return connections_.back()->AppServer();
    }

    std::vector<std::unique_ptr<ui::TSocketConnection>> connections_;

    // Reads the whole log as bytes. If the server has not created the file yet, the result is an
    // empty string, so every find on it fails.
    std::string Log() const {
        std::ifstream in(LogFile(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // A wide-text job request of the shape the plug-in sends.
    static Variant JobRequest(const char* user) {
        // A 12-slot environment, unlike the fixture's 14. Text slots 1, 4, 5, 6, 8 and 9 become
        // wide text. The null entries mark slots 2, 3 and 7, which get numbers or a date below.
        // For example, i = 1 puts the wide "GLTB07" in env[1], and i = 2 is skipped so env[2] can
        // take 12.
        Variant env = plat::VarArrayCreate({1, 12});
        const char* texts[] = {"GLTB07",    nullptr, nullptr,          "01", user,
                               "KRVDEMO01", nullptr, "GLTB07S.Class1", "R"};
        for (int i = 1; i <= 9; ++i)
            if (texts[i - 1]) env[i] = Variant(plat::MultiByteToWide(936, texts[i - 1]));
        env[2] = 12;
        env[3] = 1;
        env[7] = plat::TDateTime(45356.5);
        env[10] = 0;
        env[11] = plat::TDateTime(45356.5);
        env[12] = Variant(std::u16string());
        Variant captions = plat::VarArrayCreate({1, 1});
        // One caption pair and one wide value. JobsAndSchemesSurviveARestart reads that value back
        // out of each stored job.
        captions[1] = Arr({Variant(u"制表日期"), Variant(u"edPrintDate")});
        Variant values = plat::VarArrayCreate({1, 1});
        values[1] = Variant(u"20240305");
        return Arr({env, captions, values});
    }

    // Sends raw bytes on a connection of its own; true when the server then closes it.
    static bool ServerClosesAfter(int port, const std::string& bytes, bool halfClose) {
        // The half-close lets the server see end of input in the middle of a frame, which the
        // truncated cases need. recv returning 0 means the peer closed in order. Data arriving, an
        // error, or no event within 10 s all give false.
        ui::wire::Socket s = ui::wire::Socket::Connect("127.0.0.1", port, 5000);
        s.SendAll(bytes, 5000);
        if (halfClose) ::shutdown(s.Fd(), SHUT_WR);
        if (!s.WaitReadable(10000)) return false;
        char c;
        return ::recv(s.Fd(), &c, 1, 0) == 0;
    }
};

// A 4-byte big-endian length prefix. For example, Header(100) gives the bytes 00 00 00 64, and
// Header(0x7fffffff) gives 7F FF FF FF.
std::string Header(std::uint32_t n) {
    return {static_cast<char>(n >> 24), static_cast<char>((n >> 16) & 0xFF),
            static_cast<char>((n >> 8) & 0xFF), static_cast<char>(n & 0xFF)};
}

}  // namespace

TEST_F(WireServerTest, AnswersEveryApplicationServerCall) {
    auto server = Start();
    Variant app = Connect(server->Port());

    // SQLType answering 5 serves all through this file as the check that a connection still works.
    EXPECT_EQ(app.Call("SQLType").AsInteger(), 5);
    // The rights array is 1-based. Its first element is a comma-separated text, and element 5
    // holds a zero-based array.
    const Variant rights = app.Call("GetPower", Arr({"KRVDEMO01", "A002", "GLTB07", ""}));
    EXPECT_EQ(plat::VarArrayLowBound(rights, 1), 1);
    EXPECT_EQ(plat::VarToStr(rights[1]), "002000,Y,N,YYYYYYNN,FIN,GLTB07");
    EXPECT_EQ(rights[5][0].AsInteger(), 2);

    // A job request answers a job number of 14 characters. A value that is not a request answers
    // the text "ERROR" and leaves a description for ErrorDescript.
    const std::string job = plat::VarToStr(app.Call("Request", JobRequest("A001")));
    EXPECT_EQ(job.size(), 14u);
    EXPECT_EQ(plat::VarToStr(app.Call("Request", Variant("no request"))), "ERROR");
    EXPECT_FALSE(plat::VarToStr(app.Call("ErrorDescript")).empty());

    // Request1 registers a job together with a machine name. After UpdateStatus1 with the status
    // text, element 9 of the job reads "E". The plain job from Request keeps the user at element
    // 4.
    Variant registered = app.Call("Request1", JobRequest("A001"), "PC-ACCT01");
    app.Call("UpdateStatus1", registered, Gb("完成"), plat::TDateTime(45357.0));
    EXPECT_EQ(plat::VarToStr(app.Call("GetJob", registered)[9]), "E");
    EXPECT_EQ(plat::VarToStr(app.Call("GetJob", job)[4]), "A001");

    // A scheme goes through a full round trip. It is inserted, renamed to a new key, and loaded by
    // user and program, and exactly one row (high bound 0) comes back under the new name. The
    // first delete answers "" and a second delete answers an error text.
    Variant record = Arr({Gb("月报"), "A001", "20240305", "GLTB07", "ed07.text;", "1\r\n", false});
    EXPECT_EQ(plat::VarToStr(app.Call("InsertConTable", record)), "");
    Variant oldKey = Arr({Gb("月报"), "A001", "GLTB07"});
    Variant newKey = Arr({Gb("年报"), "A001", "GLTB07"});
    EXPECT_EQ(plat::VarToStr(app.Call("ChangeConName", oldKey, newKey)), "");
    Variant key = Arr({"A001", "GLTB07"});
    app.Call("LoadTable", key);
    const Variant rows = app.Call("GetProviderRows", "pvdConSave")[1];
    ASSERT_EQ(plat::VarArrayHighBound(rows, 1), 0);
    EXPECT_EQ(plat::VarToStr(rows[0][0]), Gb("年报"));
    EXPECT_EQ(plat::VarToStr(app.Call("DeleteConTable", newKey)), "");
    EXPECT_NE(plat::VarToStr(app.Call("DeleteConTable", newKey)), "");

    // A failure of the callee arrives as the callee's exception, and the connection goes on.
    EXPECT_THROW(app.Call("GetPower", Arr({"NODB", "DS", "GLTB07", ""})), plat::EOleException);
    EXPECT_THROW(app.Call("NoSuchMethod"), plat::EOleException);
    EXPECT_EQ(app.Call("SQLType").AsInteger(), 5);
}

// Two jobs and a scheme are written, then the server is stopped with SIGTERM and must exit with
// status 0. A proxy still pointing at the stopped server then fails.
TEST_F(WireServerTest, JobsAndSchemesSurviveARestart) {
    std::string jobs[2];
    {
        auto server = Start();
        Variant app = Connect(server->Port());
        for (auto& job : jobs)
            job = plat::VarToStr(app.Call("Request", JobRequest("A001")));
        Variant record = Arr({"Plan", "A001", "20240305", "GLTB07", "ed07.text;", "1\r\n", false});
        ASSERT_EQ(plat::VarToStr(app.Call("InsertConTable", record)), "");
        // Signal answers the wait status of the process, read here with WIFEXITED and WEXITSTATUS.
        const int status = server->Signal(SIGTERM);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        // Through late binding the failure arrives as the platform's automation error.
        EXPECT_THROW(app.Call("SQLType"), plat::EOleException);
    }
    // A new process on a new port reads the same files under the machine root. The jobs and the
    // scheme can only be found there if the first process stored them.
    auto server = Start();
    Variant app = Connect(server->Port());
    for (const auto& job : jobs) {
        const Variant found = app.Call("GetJob", job);
        ASSERT_TRUE(found.IsArray()) << job;
        EXPECT_EQ(plat::VarToStr(found[0]), job);
        EXPECT_EQ(found[11][2][1].WideStringRef(), u"20240305");
    }
    Variant key = Arr({"A001", "GLTB07"});
    app.Call("LoadTable", key);
    const Variant rows = app.Call("GetProviderRows", "pvdConSave")[1];
    ASSERT_EQ(plat::VarArrayHighBound(rows, 1), 0);
    EXPECT_EQ(plat::VarToStr(rows[0][0]), "Plan");
    // Job numbers go on after the restart.
    EXPECT_GT(plat::VarToStr(app.Call("Request", JobRequest("A001"))), jobs[1]);
}

TEST_F(WireServerTest, NoTextWhereTheEnvironmentHoldsATextRefusesTheJobAsMalformed) {
    auto server = Start();
    Variant app = Connect(server->Port());
    // Error values, like the arrays in the cases below, are values that are not text placed in
    // slots the server expects to hold text.
    const Variant notFound = Variant::Error(static_cast<std::int32_t>(0x80020004u));
    const struct {
        const char* name;
        int index;
        Variant value;
    } cases[] = {
        {"program an array", 1, Arr({"GLTB07"})},
        {"company an error value", 4, notFound},
        {"user an array", 5, Arr({})},
        {"database an error value", 6, notFound},
        {"program kind an array", 9, Arr({"R"})},
    };
    for (const auto& c : cases) {
        Variant request = JobRequest("A001");
        // request[0] is the environment, and c.index is its 1-based slot. The description must
        // contain the slot between spaces: " 4 " for the company case, so that " 14 " does not
        // also match " 4 ".
        request[0][c.index] = c.value;
        EXPECT_EQ(plat::VarToStr(app.Call("Request", request)), "ERROR") << c.name;
        EXPECT_NE(plat::VarToStr(app.Call("ErrorDescript")).find(" " + std::to_string(c.index) + " "),
                  std::string::npos)
            << c.name;
    }
    // Every refusal must be logged exactly once, and nothing may have reached storage. The loop
    // counts occurrences by resuming the search one character past each match.
    const std::string log = Log();
    EXPECT_EQ(log.find("could not be stored"), std::string::npos) << log;
    size_t refused = 0;
    for (size_t at = log.find("Job refused"); at != std::string::npos; at = log.find("Job refused", at + 1))
        ++refused;
    EXPECT_EQ(refused, std::size(cases)) << log;
}

TEST_F(WireServerTest, ABurstOfConnectAndDropConnectionsIsServedAtOnce) {
    // The connection limit is set above the burst, so that every connection is served, none refused.
    auto server = Start({"--max-connections", "1000"});
    constexpr int kBurst = 500;
    constexpr std::int64_t kBoundMs = 5000;  // without a queue for the burst it takes 15 to 30 s
    const auto started = std::chrono::steady_clock::now();
    const auto elapsedMs = [&] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                     started)
            .count();
    };
    int made = 0;
    // The loop ends at 500 connections or at the 5 s bound, whichever comes first, so a slow
    // server shows up as made being below kBurst.
    for (; made < kBurst && elapsedMs() < kBoundMs; ++made)
        ui::wire::Socket::Connect("127.0.0.1", server->Port(), 5000);  // closed again at once
    EXPECT_EQ(made, kBurst) << "connections made within " << kBoundMs << " ms";
    // The server takes connections in the order they arrive: once one more is answered, every
    // connection of the burst has been taken.
    EXPECT_EQ(Connect(server->Port()).Call("SQLType").AsInteger(), 5);
    // The burst and the answered follow-up call together must fit inside the same 5 s bound.
    EXPECT_LT(elapsedMs(), kBoundMs);
}

TEST_F(WireServerTest, BadFramesCloseOnlyTheirConnection) {
    auto server = Start();
    Variant bystander = Connect(server->Port());
    const struct {
        const char* name;
        std::string bytes;
        bool halfClose;
        const char* logged;
    } cases[] = {
        {"truncated header", std::string("\x00\x00", 2), true, "Truncated frame"},
        {"truncated payload", Header(100) + std::string(10, 'x'), true, "Truncated frame"},
        {"oversized", Header(0x7fffffff), false, "Oversized frame"},
        {"zero length", Header(0), false, "length 0"},
        {"malformed payload", Header(3) + "\xa1\x01\x02", false, "Malformed message"},
        {"valid CBOR that is no message", Header(1) + "\xf6", false, "Malformed message"},
        {"result sent by a client", ui::wire::Frame(ui::wire::EncodeVariant(Arr({3, 1, Variant(), Arr({})}))),
         false, "may only open and call"},
    };
    // halfClose is true only for the truncated cases, where the server needs end of input to
    // notice the missing bytes. Every other frame is complete and must be refused on its content
    // alone. Each case also leaves its own reason in the log.
    for (const auto& c : cases) {
        EXPECT_TRUE(ServerClosesAfter(server->Port(), c.bytes, c.halfClose)) << c.name;
        EXPECT_NE(Log().find(c.logged), std::string::npos) << c.name;
    }
    // After all the bad frames, the process is still up, the connection opened before them still
    // answers, and a new connection can be made.
    EXPECT_TRUE(server->Running());
    EXPECT_EQ(bystander.Call("SQLType").AsInteger(), 5);
    EXPECT_EQ(Connect(server->Port()).Call("SQLType").AsInteger(), 5);
}

TEST_F(WireServerTest, OffersOnlyTheApplicationServerClass) {
    auto server = Start();
    // Uses the wire client directly. Opening any other class throws and is logged, a call before
    // any successful Open throws, and after opening the server class the same call answers.
    auto client = std::make_shared<ui::wire::WireClient>("127.0.0.1", server->Port());
    EXPECT_THROW(client->Open("WScript.Shell"), plat::EOleException);
    std::vector<Variant> none;
    EXPECT_THROW(client->Call("SQLType", plat::DispatchKind::Method, none), plat::EOleException);
    client->Open(kServerClass);
    EXPECT_EQ(client->Call("SQLType", plat::DispatchKind::Method, none).AsInteger(), 5);
    EXPECT_NE(Log().find("unknown class WScript.Shell"), std::string::npos);
}

TEST_F(WireServerTest, AServerThatStopsMidCallFailsTheCall) {
    auto server = Start();
    Variant app = Connect(server->Port(), 60000);
    // A stopped process still has its socket, so the request is sent successfully but nobody reads
    // it.
    server->Signal(SIGSTOP);  // the request reaches the server's socket but is not answered
    auto call = std::async(std::launch::async, [&] {
        return app.Call("GetPower", Arr({"KRVDEMO01", "DS", "GLTB07", ""}));
    });
    // A 200 ms wait that times out proves the call is blocked waiting for the answer.
    EXPECT_EQ(call.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    // Killing the process closes its socket. The call must then fail on the closed connection,
    // long before its 60 s time-out. The message must name both the closed connection and the
    // method.
    server->Signal(SIGKILL);
    ASSERT_EQ(call.wait_for(std::chrono::seconds(20)),
              std::future_status::ready);  // well before the time-out
    try {
        call.get();
        FAIL() << "the call succeeded although the server was killed";
    } catch (const plat::EOleException& e) {
        EXPECT_NE(e.Message().find("closed the connection during the call"), std::string::npos)
            << e.Message();
        EXPECT_NE(e.Message().find("GetPower"), std::string::npos) << e.Message();
    }
    // Once the server has been lost in the middle of a call, the connection stays unusable.
    EXPECT_THROW(app.Call("SQLType"), plat::EOleException);
}

TEST_F(WireServerTest, ASilentServerTimesOut) {
    auto server = Start();
    // 300 ms is short enough that the failure message, which must quote the time-out, arrives
    // within the 10 s check.
    Variant app = Connect(server->Port(), 300);
    server->Signal(SIGSTOP);
    const auto started = std::chrono::steady_clock::now();
    try {
        app.Call("SQLType");
        FAIL() << "a stopped server answered";
    } catch (const plat::EOleException& e) {
        EXPECT_NE(e.Message().find("No answer within 300 ms"), std::string::npos) << e.Message();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    // Lets the stopped process run again before the test ends.
    server->Signal(SIGCONT);
}

TEST_F(WireServerTest, ConnectingToNothingFailsClearly) {
    int port;
    {
        // A listener on port 0 takes a free port and is closed at the end of this block. Nothing
        // listens on that port afterwards, so the client constructor, which connects at once,
        // throws.
        ui::wire::Socket probe = ui::wire::Socket::Listen("127.0.0.1", 0);
        port = probe.LocalPort();
    }
    EXPECT_THROW(ui::wire::WireClient("127.0.0.1", port), ui::wire::EWireError);
}
