// The socket connection component against the application server program on loopback: the server
// object it hands out, provider rows read through it, an object handed over in process, the
// settings it takes its host from, and a refused connection that leaves it closed.
#include <gtest/gtest.h>

#include "ServerProcess.h"
#include "SuiteFixture.h"
#include "platform/SysUtils.h"
#include "ui/DBClient.h"
#include "ui/SConnect.h"
#include "ui/WireSocket.h"

using plat::Variant;
using suitetest::Arr;
using suitetest::Gb;

namespace {

// The same server class is reached over the socket and created in process.
constexpr const char* kServerClass = "DavaviVadovizI.dmReportCounter";

class SocketConnectionTest : public suitetest::SuiteTest {
  protected:
    // Starts the application server on a system-chosen loopback port, logging under the test
    // machine's root. The caller owns the process, which is killed when the pointer is destroyed.
    std::unique_ptr<suitetest::ServerProcess> Start() {
        return std::make_unique<suitetest::ServerProcess>(
            machine_.Root(), std::vector<std::string>{"--address", "127.0.0.1", "--port", "0", "--log",
                                                      (machine_.Root() / "appserver.log").string()});
    }

    // A free port nobody listens on.
    static int ClosedPort() {
        // The probe listens only to obtain a free port. It is closed when it leaves scope, so
        // afterwards nothing listens there.
        ui::wire::Socket probe = ui::wire::Socket::Listen("127.0.0.1", 0);
        return probe.LocalPort();
    }

    static void StoreScheme(Variant server, const std::string& name, const char* user) {
        Variant record = Arr({name, user, "20240305", "GLTB07", "ed07.text;", "1\r\n", false});
        // InsertConTable answers an empty string when the record was stored.
        ASSERT_EQ(plat::VarToStr(server.Call("InsertConTable", record)), "");
    }

    // LoadTable selects the user's schemes for GLTB07 on the server. Element [1] of the pvdConSave
    // answer holds the rows, each with the scheme name in its first column. The loop runs up to
    // the high bound inclusive.
    static std::vector<std::string> SchemeNames(ui::TCustomRemoteServer& connection, const char* user) {
        Variant key = Arr({user, "GLTB07"});
        connection.AppServer().Call("LoadTable", key);
        const Variant rows = connection.GetProviderRows("pvdConSave")[1];
        std::vector<std::string> names;
        for (int i = 0; i <= plat::VarArrayHighBound(rows, 1); ++i)
            names.push_back(plat::VarToStr(rows[i][0]));
        return names;
    }
};

TEST_F(SocketConnectionTest, ConnectedConnectionHandsOutTheServerObjectAndItsProviderRows) {
    auto server = Start();
    ui::TSocketConnection connection(nullptr);
    connection.SetAddress("127.0.0.1");
    connection.SetPort(server->Port());
    connection.SetServerName(kServerClass);

    connection.SetConnected(true);
    ASSERT_TRUE(connection.Connected());
    ASSERT_TRUE(connection.AppServer().IsDispatch());
    StoreScheme(connection.AppServer(), Gb("月报方案"), "A001");
    StoreScheme(connection.AppServer(), Gb("季报方案"), "A001");
    // The expected order differs from the insertion order, so the check also covers the order in
    // which the provider returns rows.
    EXPECT_EQ(SchemeNames(connection, "A001"), (std::vector<std::string>{Gb("季报方案"), Gb("月报方案")}));

    // Settings of an open connection stay as they are.
    EXPECT_THROW(connection.SetPort(1), plat::Exception);
    EXPECT_EQ(connection.Port(), server->Port());

    connection.SetConnected(false);
    EXPECT_FALSE(connection.Connected());
    // Closing drops the server object, so provider calls made afterwards throw.
    EXPECT_TRUE(connection.AppServer().IsEmpty());
    EXPECT_THROW(connection.GetProviderRows("pvdConSave"), plat::Exception);
}

TEST_F(SocketConnectionTest, SchemeDatasetReadsItsProviderThroughTheConnection) {
    auto server = Start();
    ui::TSocketConnection connection(nullptr);
    connection.SetAddress("127.0.0.1");
    connection.SetPort(server->Port());
    connection.SetServerName(kServerClass);
    connection.Open();
    StoreScheme(connection.AppServer(), Gb("月报方案"), "A001");
    StoreScheme(connection.AppServer(), Gb("季报方案"), "A001");
    connection.AppServer().Call("LoadTable", Arr({"A001", "GLTB07"}));

    ui::TClientDataSet schemes(nullptr);
    schemes.SetRemoteServer(&connection);
    schemes.SetProviderName("pvdConSave");
    // FindKey takes its values in the order of these three index fields.
    schemes.SetIndexFieldNames("NCONDITION;CREATOR;PROGRAMME");
    schemes.Open();
    EXPECT_EQ(schemes.RecordCount(), 2);
    ASSERT_TRUE(schemes.FindKey({Variant(Gb("月报方案")), Variant("A001"), Variant("GLTB07")}));
    EXPECT_EQ(schemes.FieldByName("SCONDITION")->AsString(), "ed07.text;");
    EXPECT_EQ(schemes.FieldByName("VCONDITION")->AsString(), "1\r\n");
    // A key matching on name and program but with another creator must not be found.
    EXPECT_FALSE(schemes.FindKey({Variant(Gb("月报方案")), Variant("A002"), Variant("GLTB07")}));
}

TEST_F(SocketConnectionTest, ObjectBrokerNamesTheComputerAndPort) {
    auto server = Start();
    ui::TSocketConnection connection(nullptr);
    ui::TSimpleObjectBroker broker(nullptr);
    // The first entry uses the reserved .invalid domain, which never resolves. Success therefore
    // shows the broker moved on to the loopback entry.
    broker.Servers().push_back({"unreachable.invalid", server->Port(), false});
    broker.Servers().push_back({"127.0.0.1", server->Port(), true});
    connection.SetAddress("192.0.2.1");  // not used while a broker is set
    connection.SetPort(1);
    connection.SetObjectBroker(&broker);
    connection.SetServerName(kServerClass);
    connection.Open();
    EXPECT_TRUE(connection.Connected());
    connection.Close();
}

TEST_F(SocketConnectionTest, FailuresLeaveTheConnectionClosed) {
    struct Case {
        const char* name;
        std::string address;
        int port;
        std::string serverClass;
    };
    auto server = Start();
    // Built after Start so the cases can use the running server's port.
    const Case cases[] = {
        {"nobody listens", "127.0.0.1", ClosedPort(), kServerClass},
        {"no address", "", server->Port(), kServerClass},
        {"no server class", "127.0.0.1", server->Port(), ""},
        {"class the server does not serve", "127.0.0.1", server->Port(), "Other.Class"},
    };
    for (const Case& c : cases) {
        ui::TSocketConnection connection(nullptr);
        connection.SetAddress(c.address);
        connection.SetPort(c.port);
        connection.SetServerName(c.serverClass);
        // Bounds each failing attempt, so an address that never answers cannot stall the test.
        connection.SetConnectTimeout(5000);
        EXPECT_THROW(connection.SetConnected(true), plat::Exception) << c.name;
        EXPECT_FALSE(connection.Connected()) << c.name;
        EXPECT_TRUE(connection.AppServer().IsEmpty()) << c.name;
    }
}

TEST_F(SocketConnectionTest, ServerCreatedInProcessServesTheDatasetsOfAClosedConnection) {
    ui::TSocketConnection connection(nullptr);
    Variant local = Create(kServerClass);
    // An in-process server object serves the datasets while the connection itself stays closed.
    connection.SetAppServer(local);
    EXPECT_FALSE(connection.Connected());
    StoreScheme(connection.AppServer(), Gb("年报方案"), "A002");
    EXPECT_EQ(SchemeNames(connection, "A002"), (std::vector<std::string>{Gb("年报方案")}));
}

TEST_F(SocketConnectionTest, FreedBrokerIsForgotten) {
    ui::TSocketConnection connection(nullptr);
    auto* broker = new ui::TSimpleObjectBroker(nullptr);
    connection.SetObjectBroker(broker);
    // Freeing the broker must clear it from the connection, so the connection holds no pointer to
    // the freed object.
    broker->Free();
    EXPECT_EQ(connection.ObjectBroker(), nullptr);
}

}  // namespace
