// CallWebService as the plug-in uses it: loaded by name, the answer written into a file.
#include <gtest/gtest.h>

#include <string>

#include "platform/Library.h"
#include "platform/Machine.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempMachine.h"

namespace {

using CallFn = int (*)(const char*, const char*, const char*, const char*, char*, int);

class CallWebService : public ::testing::Test {
  protected:
    void SetUp() override {
        // Puts the suite's build folder, in its Windows form, on the search path so the library
        // loads by its bare name. C:\Temp must exist for the answer files the tests name.
        machine_.Machine().SetSearchPath({machine_.Machine().WindowsPath(SUITE_BIN_DIR)});
        machine_.MakeFolder("C:\\Temp");
        module_ = plat::LoadLibrary("CallWebService.dll");
        ASSERT_NE(module_, 0u);
        call_ = plat::GetProcAddressAs<CallFn>(module_, "CallWebServiceFx");
        ASSERT_TRUE(call_);
    }
    void TearDown() override {
        // Frees the library only when SetUp loaded it.
        if (module_) plat::FreeLibrary(module_);
    }
    // The message buffer starts as "untouched" so a test can tell whether the function wrote to
    // it; its size is passed so the function is bounded by it. Every call uses the same SOAP
    // action. The return codes the tests expect are: 0 on success, 1 for a bad address, 2 when the
    // connection is refused, 3 for an HTTP error status and 4 when the answer file cannot be
    // written.
    int Call(const std::string& address, const std::string& request, const std::string& file,
             std::string& why) {
        char message[256] = "untouched";
        const int rc = call_(address.c_str(), "PORTAL.getAllUser", request.c_str(), file.c_str(), message,
                             sizeof message);
        why = message;
        return rc;
    }

    testsupport::TempMachine machine_;
    plat::HMODULE module_ = 0;
    CallFn call_ = nullptr;
};

TEST_F(CallWebService, PostsTheRequestAndWritesTheAnswer) {
    const std::string answer = "<Response><Status code=\"0\"/>\r\n<Record/></Response>";
    testsupport::LoopbackHttpServer server([&](const testsupport::HttpRequest&) {
        return testsupport::HttpResponse{200, answer, "text/xml"};
    });
    const std::string request = "<?xml version=\"1.0\"?><Request><Access/></Request>";
    std::string why;
    // On success the message is cleared to an empty string, and the answer, including its CRLF,
    // reaches the file byte for byte.
    ASSERT_EQ(Call(server.Url("/portal/ws"), request, "C:\\Temp\\~Tavro_1.tmp", why), 0) << why;
    EXPECT_EQ(why, "");
    EXPECT_EQ(plat::ReadFileBytes("C:\\Temp\\~Tavro_1.tmp"), answer);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Method, "POST");
    EXPECT_EQ(requests[0].Target, "/portal/ws");
    EXPECT_EQ(requests[0].Body, request);
    // The header names are looked up in lower case. The SOAP action is sent inside double quotes
    // and the body as text/xml.
    EXPECT_EQ(requests[0].Headers.at("soapaction"), "\"PORTAL.getAllUser\"");
    EXPECT_EQ(requests[0].Headers.at("content-type"), "text/xml");
}

TEST_F(CallWebService, FailuresAreReportedToTheCaller) {
    testsupport::LoopbackHttpServer server([](const testsupport::HttpRequest&) {
        return testsupport::HttpResponse{500, "<Fault/>", "text/xml"};
    });
    const std::string refused =
        "http://127.0.0.1:" + std::to_string(testsupport::UnusedLoopbackPort()) + "/ws";
    struct Case {
        const char* name;
        std::string address;
        int code;
        const char* inMessage;
    } cases[] = {
        {"connection refused", refused, 2, "127.0.0.1"},
        {"server error", server.Url("/ws"), 3, "500"},
        {"no address", "", 1, "address"},
        {"not http", "ftp://127.0.0.1/ws", 1, "ftp://"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(Call(c.address, "<R/>", "C:\\Temp\\answer.tmp", why), c.code) << c.name;
        EXPECT_NE(why.find(c.inMessage), std::string::npos) << c.name << ": " << why;
    }
    // The server's error answer is still there for the caller to read.
    EXPECT_EQ(plat::ReadFileBytes("C:\\Temp\\answer.tmp"), "<Fault/>");
}

TEST_F(CallWebService, AnAnswerFileThatCannotBeWrittenIsAnError) {
    testsupport::LoopbackHttpServer server([](const testsupport::HttpRequest&) {
        return testsupport::HttpResponse{200, "<A/>", "text/xml"};
    });
    // A plain file named "file" stands where the answer path needs a folder, so the answer cannot
    // be written; the message must name the file.
    machine_.WriteFile("C:\\Temp\\file", "a file where a folder is wanted");
    std::string why;
    EXPECT_EQ(Call(server.Url("/ws"), "<R/>", "C:\\Temp\\file\\answer.tmp", why), 4);
    EXPECT_NE(why.find("answer.tmp"), std::string::npos) << why;
}

}  // namespace
