// The web-service call through the suite's library, and the XML operations on its answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RuntimeTestUtil.h"
#include "platform/Machine.h"
#include "runtime/CallWebServiceU.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempMachine.h"

namespace {

class WebService : public ::testing::Test {
  protected:
    // Puts the suite's binary folder, as a Windows path, on the machine's search path, where
    // CallWebService looks for its library.
    void UseLibrary() { machine_.Machine().SetSearchPath({machine_.Machine().WindowsPath(SUITE_BIN_DIR)}); }
    std::vector<std::string> AnswerFiles() {
        // The answer files left in the temp folder, matched by their ~Tavro_ prefix.
        std::vector<std::string> names;
        for (const auto& e : plat::ListFolder(plat::GetTempPath(), "~Tavro_*"))
            names.push_back(e.Name);
        return names;
    }
    testsupport::TempMachine machine_;
};

// First in this file: once found, the library stays loaded for the rest of the process.
TEST_F(WebService, WithoutTheLibraryTheAnswerIsEmpty) {
    // With no library the call gives an empty text instead of failing.
    EXPECT_EQ(CallWebService("http://127.0.0.1:1/ws", "PORTAL.getAllUser", "<R/>"), "");
}

TEST_F(WebService, ReturnsTheAnswerLineByLineAndDeletesTheFile) {
    UseLibrary();
    // The answer mixes a bare LF and a CR LF.
    testsupport::LoopbackHttpServer server([](const testsupport::HttpRequest&) {
        return testsupport::HttpResponse{200, "<Response>\n<Status code=\"0\"/>\r\n</Response>", "text/xml"};
    });
    const std::string answer = CallWebService(server.Url("/ws"), "PORTAL.getAllUser", "<Request/>");
    // Every line comes back ended by CR LF: the bare LF became CR LF, and one was added after the
    // last line.
    EXPECT_EQ(answer, "<Response>\r\n<Status code=\"0\"/>\r\n</Response>\r\n");
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].Body, "<Request/>");
    // The header name is looked up in lower case; its value is the method name in quotes.
    EXPECT_EQ(server.Requests()[0].Headers.at("soapaction"), "\"PORTAL.getAllUser\"");
    EXPECT_TRUE(AnswerFiles().empty());
}

TEST_F(WebService, AnAnswerFileOfTheSameMillisecondGetsACounter) {
    UseLibrary();
    // The pinned clock makes the answer file's name ~Tavro_ followed by year, month, day, hour,
    // minute, second and millisecond digits, then .tmp.
    machine_.Machine().SetClock(runtimetest::Moment(2024, 3, 5, 14, 7, 9, 42));
    const std::string taken = plat::GetTempPath() + "~Tavro_20240305140709042.tmp";
    // A file of exactly that name already exists, as if another call had taken it.
    plat::WriteFileBytes(taken, "another call's answer");
    std::vector<std::string> during;
    testsupport::LoopbackHttpServer server([&](const testsupport::HttpRequest&) {
        // Captured while the call is still running, so it lists the file the call writes its
        // answer to.
        during = AnswerFiles();
        return testsupport::HttpResponse{200, "<A/>", "text/xml"};
    });
    EXPECT_EQ(CallWebService(server.Url("/ws"), "M", "<R/>"), "<A/>\r\n");
    // The taken name gets _1 before .tmp.
    EXPECT_EQ(during,
              (std::vector<std::string>{"~Tavro_20240305140709042.tmp", "~Tavro_20240305140709042_1.tmp"}));
    // The other call's file keeps its content and stays; only the call's own file is removed.
    EXPECT_EQ(plat::ReadFileBytes(taken), "another call's answer");
    EXPECT_EQ(AnswerFiles(), std::vector<std::string>{"~Tavro_20240305140709042.tmp"});
}

TEST_F(WebService, FailuresOfTheServiceReachTheCaller) {
    UseLibrary();
    // A loopback port with nothing listening, so the connection is refused.
    const std::string refused =
        "http://127.0.0.1:" + std::to_string(testsupport::UnusedLoopbackPort()) + "/ws";
    try {
        CallWebService(refused, "M", "<R/>");
        FAIL() << "no error";
    } catch (const plat::Exception& e) {
        // The exception text names the host.
        EXPECT_NE(std::string(e.what()).find("127.0.0.1"), std::string::npos) << e.what();
    }
    testsupport::LoopbackHttpServer server([](const testsupport::HttpRequest&) {
        return testsupport::HttpResponse{500, "<Fault/>", "text/xml"};
    });
    // An HTTP 500 answer raises too instead of coming back as text.
    EXPECT_THROW(CallWebService(server.Url("/ws"), "M", "<R/>"), plat::Exception);
    // Neither failure leaves an answer file behind.
    EXPECT_TRUE(AnswerFiles().empty());
}

TEST(XmlText, GetsDeclarationEncodingAndDocumentType) {
    // The declaration and document type that are added when missing.
    const std::string decl = "<?xml version=\"1.0\" encoding=\"GB2312\"?>";
    const std::string doctype = "<!DOCTYPE SC[<!ENTITY stdd \"&amp;stdd;\">]>";
    const struct {
        const char* name;
        std::string in;
        std::string out;
    } cases[] = {
        {"bare element", "<Root/>", decl + doctype + "<Root/>"},
        {"declaration without encoding", "<?xml version=\"1.0\"?><Root/>",
         "<?xml version=\"1.0\" encoding=\"GB2312\"?>" + doctype + "<Root/>"},
        {"complete", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE R><R/>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE R><R/>"},
        {"document type only", "<!DOCTYPE R><R/>", decl + "<!DOCTYPE R><R/>"},
        // Only the head before the first CR LF counts: the later document type is not seen.
        {"head ends at CR LF", "<?xml version=\"1.0\" Encoding=\"x\"?>\r\n<!DOCTYPE R><R/>",
         "<?xml version=\"1.0\" Encoding=\"x\"?>" + doctype + "\r\n<!DOCTYPE R><R/>"},
    };
    // A bare element gets both. A declaration without encoding gets encoding="GB2312" inserted and
    // the document type after it. A complete head is kept, and a document type alone only gets the
    // declaration. In the last case the capitalised Encoding counts as an encoding, and the added
    // document type goes before the CR LF.
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeXmlText(c.in), c.out) << c.name;
}

TEST(XmlText, AnswersAreReadAndWrittenThroughTheDocument) {
    testsupport::TempMachine machine;
    // The name as code page 936 bytes, so the checks show that attributes give back the same
    // bytes.
    const std::string name = runtimetest::Bytes(936, "张三");
    const auto doc = LoadNormalizedXml(
        "<Response><Status code=\"0\" Description=\"ok\"/><Record><Field name=\"Id\" "
        "value=\"U01\"/><Field name=\"Name\" value=\"" +
        name + "\"/></Record></Response>");
    ASSERT_FALSE(doc->Empty()) << doc->ParseErrorReason();
    TXmlNode root = doc->DocumentNode();
    // The path is searched from the document node. With false, FindXmlNode only looks and returns
    // a null node when nothing matches.
    EXPECT_EQ(GetXmlAttribute(FindXmlNode(root, "//Status[@code]", false), "code"), "0");
    const TXmlNode record = FindXmlNode(root, "//Record", false);
    EXPECT_EQ(GetXmlAttribute(FindXmlNode(record, "Field[@name='Name']", false), "value"), name);
    // A missing attribute reads as an empty text.
    EXPECT_EQ(GetXmlAttribute(record, "missing"), "");
    EXPECT_TRUE(FindXmlNode(record, "Nothing", false).IsNull());

    // With true, the missing child is created under record, and the path search below finds it
    // with its new attribute.
    TXmlNode added = FindXmlNode(record, "Extra", true);
    ASSERT_FALSE(added.IsNull());
    SetXmlAttribute(added, "Msg", name);
    EXPECT_EQ(GetXmlAttribute(FindXmlNode(root, "//Record/Extra", false), "Msg"), name);

    // A mismatched closing tag leaves the document empty, and searching it finds nothing instead
    // of throwing.
    const auto broken = LoadXmlText("<Response><Status></Response>");
    EXPECT_TRUE(broken->Empty());
    EXPECT_TRUE(FindXmlNode(broken->DocumentNode(), "//Status", false).IsNull());

    const auto built = NewXmlDocument();
    // Each FindXmlNode with true creates its step, so Root and then R1 below it are built on the
    // empty document.
    TXmlNode r1 = FindXmlNode(FindXmlNode(built->DocumentNode(), "Root", true), "R1", true);
    SetXmlAttribute(r1, "ID", "U01");
    EXPECT_EQ(built->DocumentElement().Xml(), "<Root><R1 ID=\"U01\"/></Root>");
}

}  // namespace
