// The portal web service answering "PORTAL.getAllUser" from the demo companies' users, refusing
// what it cannot answer, and misbehaving when told to; every call goes through the web-service
// library CallWebService, loaded by name as the plug-in loads it.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/Library.h"
#include "platform/SysUtils.h"
#include "suite/data/DemoData.h"
#include "suite/db/SqliteDb.h"
#include "suite/portal/PortalService.h"
#include "suite/portal/PortalUsers.h"
#include "support/SuiteMachine.h"

namespace {

using CallFn = int (*)(const char*, const char*, const char*, const char*, char*, int);

// Builds the request body the portal reads. The user and company are pasted in without escaping,
// so callers pass XML text that is already escaped. For example, Request("DS", "01") yields
// Authentication user="DS" and Organization name="01", and Request("Q&amp;1", "01") is read as
// user Q&1.
std::string Request(const std::string& user, const std::string& company) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Request>   <Access>     <Authentication user=\"" +
           user +
           "\" password=\"\"/>     <Connection application=\"TAVRO\" source=\"\"/>     <Organization "
           "name=\"" +
           company + "\"/>     <Locale language=\"zh_CN\"/>   </Access>   <RequestContent/> </Request>";
}

// Leaves every other field of the profile at its default; the plain Portal fixture passes an empty
// string here.
testsupport::SuiteProfile WithRegistry(const std::string& extraRegistry) {
    testsupport::SuiteProfile profile;
    profile.ExtraRegistry = extraRegistry;
    return profile;
}

class Portal : public ::testing::Test {
  protected:
    // suite_ is declared before service_, so it is built first; that order is what makes
    // suite_.DataFolder() usable when service_ is constructed.
    explicit Portal(const std::string& extraRegistry = "")
        : suite_(SUITE_BIN_DIR, WithRegistry(extraRegistry)), service_(suite_.DataFolder()) {}
    void SetUp() override {
        // Call writes its answer file into this folder, so the folder has to exist before the
        // first call.
        suite_.Temp().MakeFolder("C:\\Temp");
        module_ = plat::LoadLibrary("CallWebService.dll");
        ASSERT_NE(module_, 0u);
        call_ = plat::GetProcAddressAs<CallFn>(module_, "CallWebServiceFx");
        ASSERT_TRUE(call_);
    }
    void TearDown() override {
        if (module_) plat::FreeLibrary(module_);
    }
    // Calls the portal; the library's result code, the answer (empty when none was written) and
    // the library's message.
    int Call(const std::string& request, std::string& answer, std::string& why,
             const std::string& method = "PORTAL.getAllUser") {
        // Every call reuses one answer file. It is deleted first so that an answer left by an
        // earlier call is never read as this call's answer; an empty answer therefore means
        // nothing was written this time.
        const std::string file = "C:\\Temp\\answer.tmp";
        plat::DeleteFile(file);
        // The buffer starts empty, so why stays empty when the library writes no message; sizeof
        // message hands the library the full 512 bytes.
        char message[512] = "";
        const int rc = call_(service_.Url().c_str(), method.c_str(), request.c_str(), file.c_str(), message,
                             sizeof message);
        why = message;
        answer = plat::FileExists(file) ? plat::ReadFileBytes(file) : std::string();
        return rc;
    }

    testsupport::SuiteMachine suite_;
    suite::PortalService service_;
    plat::HMODULE module_ = 0;
    CallFn call_ = nullptr;
};

TEST_F(Portal, AnswersTheActiveUsersOfTheOrganization) {
    std::string answer, why;
    ASSERT_EQ(Call(Request("DS", "01"), answer, why), 0) << why;
    EXPECT_EQ(answer, suite::PortalUsersAnswer({{"A001", suite::SeedToDatabaseText("张会计")},
                                                {"A002", suite::SeedToDatabaseText("李出纳")},
                                                {"A003", suite::SeedToDatabaseText("王审计")},
                                                {"DS", suite::SeedToDatabaseText("系统管理员")}}));
    EXPECT_NE(answer.find("<Status code=\"0\""), std::string::npos);
    EXPECT_NE(answer.find("<Record><Field name=\"Id\" value=\"A001\"/><Field name=\"Name\" value=\""),
              std::string::npos);
    // Calls counts the requests the service has taken, and LastRequest holds the body exactly as
    // sent.
    EXPECT_EQ(service_.Calls(), 1);
    EXPECT_EQ(service_.LastRequest(), Request("DS", "01"));

    // Company 02 has users of its own.
    ASSERT_EQ(Call(Request("B001", "02"), answer, why), 0) << why;
    EXPECT_NE(answer.find("value=\"B001\""), std::string::npos);
    // Company 01's users do not leak into company 02's answer.
    EXPECT_EQ(answer.find("value=\"A001\""), std::string::npos);
}

TEST_F(Portal, RefusesWhatItCannotAnswer) {
    struct Case {
        const char* name;
        std::string request;
        std::string method;
        const char* refusal;
    } cases[] = {
        {"unknown organization", Request("DS", "99"), "PORTAL.getAllUser",
         "<Status code=\"2\" Description=\"Unknown organization &apos;99&apos;\"/>"},
        {"no user of the organization", Request("B001", "01"), "PORTAL.getAllUser",
         "<Status code=\"1\" Description=\"User &apos;B001&apos; has no access to the portal\"/>"},
        {"not XML", "<Request><Access>", "PORTAL.getAllUser",
         "<Status code=\"3\" Description=\"The request is not XML\"/>"},
        {"no organization", "<Request/>", "PORTAL.getAllUser",
         "<Status code=\"3\" Description=\"The request names no organization\"/>"},
        {"another method", Request("DS", "01"), "PORTAL.getAllRole",
         "<Status code=\"4\" Description=\"Unknown method &apos;PORTAL.getAllRole&apos;\"/>"},
    };
    // Every refusal still returns result code 0. The refusal travels inside the answer as a Status
    // code from 1 to 4, and no Record elements come with it.
    for (const Case& c : cases) {
        std::string answer, why;
        ASSERT_EQ(Call(c.request, answer, why, c.method), 0) << c.name << ": " << why;
        EXPECT_NE(answer.find(c.refusal), std::string::npos) << c.name << ": " << answer;
        EXPECT_EQ(answer.find("<Record"), std::string::npos) << c.name;
    }
}

TEST_F(Portal, NamesAndIDsAreEscapedBothWays) {
    {
        // The block scope ends db's lifetime before the service is called. In the SQL literal, ''
        // stands for one quote, so the stored name is O"Brien <&> Sons'.
        suite::Database db(suite_.DataFolder() / "KRVDEMO01.db", suite::OpenMode::ReadWrite);
        db.Prepare("INSERT INTO KRVMA (MA001, MA002, MA003) VALUES ('Q&1', 'O\"Brien <&> Sons''', '001000')")
            .Run();
    }
    std::string answer, why;
    ASSERT_EQ(Call(Request("Q&amp;1", "01"), answer, why), 0) << why;
    EXPECT_NE(answer.find("<Status code=\"0\""), std::string::npos)
        << "the escaped user is known: " << answer;
    // Each of the five characters that are special in XML comes back escaped, in both the Id and
    // the Name.
    EXPECT_NE(answer.find("<Field name=\"Id\" value=\"Q&amp;1\"/><Field name=\"Name\" "
                          "value=\"O&quot;Brien &lt;&amp;&gt; Sons&apos;\"/>"),
              std::string::npos)
        << answer;
    // An organization name that would end the attribute is read as the text it is.
    ASSERT_EQ(Call(Request("DS", "01&quot; x=&quot;"), answer, why), 0) << why;
    // The organization is read as 01" x=" and is echoed back escaped in the description.
    EXPECT_NE(answer.find("Unknown organization &apos;01&quot; x=&quot;&apos;"), std::string::npos) << answer;
}

TEST_F(Portal, MisbehavesWhenToldTo) {
    std::string answer, why;
    // All four behaviours are set on the same service one after another, and Calls grows by one
    // with each call, including the empty and the malformed answers.
    service_.SetBehaviour(suite::PortalBehaviour::Refuse);
    service_.SetRefusal("7", "Closed for <maintenance> & more");
    ASSERT_EQ(Call(Request("DS", "01"), answer, why), 0) << why;
    EXPECT_EQ(answer, suite::PortalRefusal("7", "Closed for <maintenance> & more"));
    EXPECT_NE(answer.find("Description=\"Closed for &lt;maintenance&gt; &amp; more\""), std::string::npos);

    service_.SetBehaviour(suite::PortalBehaviour::Empty);
    ASSERT_EQ(Call(Request("DS", "01"), answer, why), 0) << why;
    EXPECT_EQ(answer, "");

    service_.SetBehaviour(suite::PortalBehaviour::Malformed);
    ASSERT_EQ(Call(Request("DS", "01"), answer, why), 0) << why;
    EXPECT_FALSE(answer.empty());
    // A malformed answer is not empty, but it lacks the closing Response tag.
    EXPECT_EQ(answer.find("</Response>"), std::string::npos);

    service_.SetBehaviour(suite::PortalBehaviour::Answer);
    ASSERT_EQ(Call(Request("DS", "01"), answer, why), 0) << why;
    EXPECT_NE(answer.find("<Status code=\"0\""), std::string::npos);
    EXPECT_EQ(service_.Calls(), 4);
}

class SilentPortal : public Portal {
  protected:
    // The registry fragment sets WebServiceTimeout to dword 1. The test below expects a silent
    // call to end after between 0.9 s and 10 s.
    SilentPortal()
        : Portal("[HKEY_LOCAL_MACHINE\\Software\\KRV\\Suite]\n\"WebServiceTimeout\"=dword:00000001\n") {}
};

TEST_F(SilentPortal, ACallThatIsNeverAnsweredEndsAtTheTimeOut) {
    service_.SetBehaviour(suite::PortalBehaviour::Silent);
    std::string answer, why;
    const auto start = std::chrono::steady_clock::now();
    // A timeout yields result code 2, unlike refusals, which return 0 with the refusal in the
    // answer.
    EXPECT_EQ(Call(Request("DS", "01"), answer, why), 2);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took, std::chrono::milliseconds(900));
    EXPECT_LT(took, std::chrono::seconds(10));
    EXPECT_NE(why.find("timed out"), std::string::npos) << why;
    // The silent service still counts the call it took, even though it never answered.
    EXPECT_EQ(service_.Calls(), 1) << "the call was taken";

    // The service is still there for the next call.
    service_.SetBehaviour(suite::PortalBehaviour::Answer);
    ASSERT_EQ(Call(Request("DS", "01"), answer, why), 0) << why;
}

// Uses no fixture and no library: a raw loopback socket sends one HTTP request to the service's
// port and leaves it unanswered.
TEST(PortalStop, AServiceHoldingACallStopsAtOnce) {
    testsupport::SuiteMachine suite(SUITE_BIN_DIR);
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    const auto start = std::chrono::steady_clock::now();
    {
        suite::PortalService service(suite.DataFolder());
        service.SetBehaviour(suite::PortalBehaviour::Silent);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(service.Port()));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        // Content-Length 4 matches the four bytes of the body <R/>.
        const std::string call = "POST /portal HTTP/1.1\r\nContent-Length: 4\r\n\r\n<R/>";
        ASSERT_EQ(::send(fd, call.data(), call.size(), 0), static_cast<ssize_t>(call.size()));
        // Yields for up to 5 s from start until the service reports that it took the call.
        while (service.Calls() == 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
            std::this_thread::yield();
        EXPECT_EQ(service.Calls(), 1);
        // The service goes while the caller still waits for its answer.
    }
    // Leaving the block destroyed the service while the call was held. Reaching this point within
    // 5 s of start shows the destruction did not wait for the caller.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    char byte = 0;
    // A recv that returns 0 is an orderly close by the peer, with no answer bytes before it.
    EXPECT_EQ(::recv(fd, &byte, 1, 0), 0) << "the held call was closed without an answer";
    ::close(fd);
}

}  // namespace
