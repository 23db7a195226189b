// The system's XML HTTP request object, created by ProgID as the report window creates it to probe
// the report address: a real GET against the web report site, and bounded failures against an
// address nobody answers.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "platform/Dispatch.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "platform/XmlHttp.h"
#include "suite/reportsite/ReportSite.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempMachine.h"

using plat::Variant;

namespace {

// Report number the site serves; the fixture writes its page file and the GET test asks for it by
// this number in the MainTable query.
constexpr const char* kReport = "GLTB0720261213000001202612130001";

// A port that takes connections into its queue and never answers them.
class SilentPort {
  public:
    SilentPort() {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd_, 4) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("cannot listen");
        port_ = ntohs(address.sin_port);
    }
    // Closing the socket ends the listen and drops any queued connections.
    ~SilentPort() { close(fd_); }
    int Port() const { return port_; }

  private:
    int fd_ = -1;
    int port_ = 0;
};

class XmlHttpTest : public ::testing::Test {
  protected:
    // Members are set up before this body runs, so data_ is known here. The non-ASCII bytes in the
    // page are what the GET test expects back as wide text from responseText.
    XmlHttpTest() {
        std::filesystem::create_directories(data_ / "Reports");
        std::ofstream(data_ / "Reports" / (std::string(kReport) + ".html")) << "<html>\xE6\x9D\x8E</html>";
    }
    // Uses the current ProgID; only the GET test also tries the old one.
    static Variant Request() { return plat::CreateOleObject(plat::kXmlHttpProgID); }

    testsupport::TempMachine machine_;
    // Declared after machine_ because it is built from machine_'s root; site_ in turn needs data_,
    // so this member order must be kept.
    std::filesystem::path data_ = machine_.Root() / "data";
    suite::ReportSite site_{data_};
};

TEST_F(XmlHttpTest, GetsTheReportPageFromTheSite) {
    // Both ProgIDs must give the same object behaviour. The method is sent as "Get", so the method
    // name is taken without regard to case. The last argument of open is false, so send blocks
    // until the answer is in.
    for (const char* progID : {plat::kXmlHttpProgID, plat::kXmlHttpOldProgID}) {
        Variant request = plat::CreateOleObject(progID);
        request.Call("open", "Get", site_.Url() + "/Server/ReportView.aspx?MainTable=" + kReport, false);
        request.Call("send");
        EXPECT_EQ(request.Get("status").AsInteger(), 200) << progID;
        EXPECT_EQ(request.Get("readyState").AsInteger(), 4) << progID;
        EXPECT_EQ(plat::VarToWideStr(request.Get("responseText")), u"<html>\u674e</html>") << progID;
    }
}

// A 404 from the site is given as a status; send does not raise. The site's own error page stays
// readable as responseText.
TEST_F(XmlHttpTest, AnUnknownReportAnswersItsStatusWithoutRaising) {
    Variant request = Request();
    request.Call("open", "GET", site_.Url() + "/Server/ReportView.aspx?MainTable=GLTB07NONE", false);
    request.Call("send");
    EXPECT_EQ(request.Get("status").AsInteger(), 404);
    EXPECT_NE(plat::VarToStr(request.Get("responseText")).find("Report not found"), std::string::npos);
}

// The expected target shows three things: the blank becomes %20, each raw byte above 0x7F becomes
// its %XX form, and the #frag part is never sent.
TEST_F(XmlHttpTest, SendsBlanksAndNonAsciiBytesOfTheAddressEncoded) {
    testsupport::LoopbackHttpServer server([](const testsupport::HttpRequest&) {
        return testsupport::HttpResponse{200, "ok", "text/plain"};
    });
    Variant request = Request();
    request.Call("open", "GET", server.Url("/p?UserID=a b&Name=\xC0\xEE#frag"), false);
    request.Call("send");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Target, "/p?UserID=a%20b&Name=%C0%EE");
}

// UnusedLoopbackPort gives a port with no listener, so the connect is refused. send must raise
// within 5 s rather than retry, and status still raises afterwards because no answer was received.
TEST_F(XmlHttpTest, AClosedPortRaisesAtOnce) {
    const int port = testsupport::UnusedLoopbackPort();
    Variant request = Request();
    request.Call("open", "Get", "http://127.0.0.1:" + std::to_string(port) + "/Server/ReportView.aspx",
                 false);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_THROW(request.Call("send"), plat::EOleException);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_THROW(request.Get("status"), plat::EOleException);
}

TEST_F(XmlHttpTest, ASiteThatNeverAnswersRaisesWhenTheReceiveTimeOutEnds) {
    SilentPort silent;
    // dword 000000c8 is 200; the bounds below accept a send that raises after at least 150 ms and
    // before 5 s.
    machine_.WriteRegistry(
        "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\MSXML]\n\"ReceiveTimeout\"=dword:000000c8\n");
    Variant request = Request();
    request.Call("open", "GET", "http://127.0.0.1:" + std::to_string(silent.Port()) + "/", false);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_THROW(request.Call("send"), plat::EOleException);
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_GE(took, std::chrono::milliseconds(150));
    EXPECT_LT(took, std::chrono::seconds(5));
}

// open raises for each of these: an address without a scheme, a non-http scheme, an empty host, an
// empty address and an unknown method. Reading status after a good open but before send raises
// too.
TEST_F(XmlHttpTest, RefusesAMalformedAddressOrMethodAndAStatusBeforeSend) {
    const struct {
        const char* method;
        const char* url;
    } cases[] = {{"GET", "127.0.0.1:8080/x"},
                 {"GET", "ftp://127.0.0.1/x"},
                 {"GET", "http:///x"},
                 {"GET", ""},
                 {"BREW", "http://127.0.0.1/"}};
    for (const auto& c : cases) {
        Variant request = Request();
        EXPECT_THROW(request.Call("open", c.method, c.url, false), plat::EOleException)
            << c.method << " " << c.url;
    }
    Variant request = Request();
    request.Call("open", "GET", site_.Url() + "/", false);
    EXPECT_THROW(request.Get("status"), plat::EOleException);
}

}  // namespace
