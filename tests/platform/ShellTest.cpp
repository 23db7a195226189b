/*
 * Checks that ShellExecute on the test machine accepts or refuses requests, and that each accepted
 * request is stored with every argument it was given.
 */
#include <gtest/gtest.h>

#include "platform/Machine.h"
#include "platform/Shell.h"
#include "support/TempMachine.h"

using namespace plat;

// Only results above 32 count as accepted, and only those must appear in ShellRequests, in call
// order. A differently cased path to the written file, a URL and a bare program name are accepted.
// Missing local or share files and an empty name are refused.
TEST(Shell, RequestsAreAcceptedRecordedOrRefused) {
    testsupport::TempMachine tm;
    tm.WriteFile("C:\\KRV\\Report\\result.pdf", "%PDF");
    const struct {
        const char* file;
        std::intptr_t result;
    } cases[] = {
        {"C:\\krv\\report\\RESULT.PDF", 42},
        {"http://server/Server/ReportView.aspx?a=1", 42},
        {"notepad.exe", 42},
        {"C:\\KRV\\Report\\missing.pdf", 2},
        {"\\\\srv\\share\\none.txt", 2},
        {"", 31},
    };
    std::vector<std::string> recorded;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(ShellExecute(0, "open", c.file, "", "", SW_SHOWNORMAL), c.result);
        if (c.result > 32) recorded.push_back(c.file);
    }
    std::vector<std::string> files;
    for (const ShellRequest& r : tm.Machine().ShellRequests())
        files.push_back(r.File);
    EXPECT_EQ(files, recorded);
}

TEST(Shell, ARequestKeepsEveryPart) {
    testsupport::TempMachine tm;
    tm.MakeFolder("C:\\Work");
    ASSERT_EQ(ShellExecute(7, "print", "C:\\Work", "/p", "C:\\Work\\", SW_SHOWMAXIMIZED), 42);
    const auto requests = tm.Machine().ShellRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Verb, "print");
    EXPECT_EQ(requests[0].File, "C:\\Work");
    EXPECT_EQ(requests[0].Parameters, "/p");
    EXPECT_EQ(requests[0].Directory, "C:\\Work\\");
    EXPECT_EQ(requests[0].ShowCmd, SW_SHOWMAXIMIZED);
}
