// The job-queue server's OpenReport, created by its ProgID and called as the report window calls it:
// the finished report of a stored job is handed to the shell; anything else is answered with a code
// and nothing is opened.
#include <gtest/gtest.h>

#include <fstream>

#include "SuiteFixture.h"
#include "platform/CodePage.h"
#include "platform/Machine.h"
#include "platform/SysUtils.h"
#include "suite/queuemanager/QueueManager.h"

using plat::Variant;
using suitetest::Arr;

namespace {

// Constructing the fixture requests one job through the report counter server as user PC01. Its ID
// and a batch ID derived from it are what the report names are built from.
class QueueManagerTest : public suitetest::SuiteTest {
  protected:
    const std::string jobID_ = plat::VarToStr(
        Create("DavaviVadovizI.dmReportCounter").Call("Request1", suitetest::JobRequest(1), "PC01"));
    // Declared after jobID_, so it is initialised from it. A job ID 20261213000001 would give the
    // batch 202612130001: the first 8 characters plus "0001".
    const std::string batchID_ = jobID_.substr(0, 8) + "0001";

    // The Reports folder is created first. Only the file name matters to OpenReport, not the
    // content.
    void WriteReport(const std::string& fileName) {
        std::filesystem::create_directories(DataFolder() / "Reports");
        std::ofstream(DataFolder() / "Reports" / fileName) << "report";
    }
    // This is the shape the report window passes: the job array (job ID, batch ID, user, 14), the
    // user again, and true.
    static Variant Argument(const Variant& jobID, const Variant& batchID) {
        return Arr({Arr({jobID, batchID, "A001", 14}), "A001", true});
    }
    static int OpenReport(const Variant& argument) {
        return Create(suite::kQueueManagerProgID).Call("OpenReport", argument).AsInteger();
    }
    // Lists the shell requests recorded by the test machine. An empty list means nothing was
    // opened.
    std::vector<plat::ShellRequest> Opened() { return machine_.Machine().ShellRequests(); }
};

// Both the web page and the workbook exist with suffix A, and the workbook must be the one opened.
TEST_F(QueueManagerTest, OpensTheJobsWorkbookWithTheShell) {
    ASSERT_EQ(jobID_.size(), 14u);
    WriteReport("GLTB07" + jobID_ + batchID_ + "A.html");
    WriteReport("GLTB07" + jobID_ + batchID_ + "A.xlsx");
    EXPECT_EQ(OpenReport(Argument(jobID_, batchID_)), suite::kOpenReportDone);
    const auto opened = Opened();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].Verb, "open");
    EXPECT_TRUE(
        plat::SameText(opened[0].File, "C:\\KRV\\Data\\Reports\\GLTB07" + jobID_ + batchID_ + "A.xlsx"))
        << opened[0].File;
}

TEST_F(QueueManagerTest, OpensTheWebPageWhenTheJobMadeNoWorkbook) {
    WriteReport("GLTB07" + jobID_ + batchID_ + ".html");
    // The job ID arrives as a wide string converted from code page 936 and must identify the same
    // job as the narrow form.
    EXPECT_EQ(OpenReport(Argument(Variant(plat::MultiByteToWide(936, jobID_)), batchID_)),
              suite::kOpenReportDone);
    const auto opened = Opened();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(
        plat::SameText(opened[0].File, "C:\\KRV\\Data\\Reports\\GLTB07" + jobID_ + batchID_ + ".html"))
        << opened[0].File;
}

TEST_F(QueueManagerTest, RefusesWhatIsNoFinishedReportOfAStoredJobAndOpensNothing) {
    // Same date prefix as the fixture's job, but a sequence number the fixture's single request
    // did not produce.
    const std::string otherJob = jobID_.substr(0, 8) + "999999";
    const struct {
        const char* name;
        Variant argument;
        std::vector<std::string> files;
        int expected;
    } cases[] = {
        {"a job the server never took",
         Argument(otherJob, batchID_),
         {"GLTB07" + otherJob + batchID_ + ".xlsx"},
         suite::kOpenReportUnknownJob},
        {"the batch of another day",
         Argument(jobID_, "202001010001"),
         {"GLTB07" + jobID_ + "202001010001.xlsx"},
         suite::kOpenReportUnknownJob},
        {"no report file yet", Argument(jobID_, batchID_), {}, suite::kOpenReportNoFile},
        {"only the report of another job",
         Argument(jobID_, batchID_),
         {"GLTB07" + otherJob + batchID_ + ".xlsx"},
         suite::kOpenReportNoFile},
        {"a file still being written",
         Argument(jobID_, batchID_),
         {"GLTB07" + jobID_ + batchID_ + ".tmp.xlsx", "GLTB07" + jobID_ + batchID_ + ".tmp.html"},
         suite::kOpenReportNoFile},
        {"the report of another user's job",
         Arr({Arr({jobID_, batchID_, "B002", 14}), "B002", true}),
         {"GLTB07" + jobID_ + batchID_ + ".xlsx"},
         suite::kOpenReportOtherUser},
        {"no user",
         Arr({Arr({jobID_, batchID_, "A001", 14}), Arr({}), true}),
         {},
         suite::kOpenReportMalformed},
        {"no array", Variant(jobID_), {}, suite::kOpenReportMalformed},
        {"two elements", Arr({Arr({jobID_, batchID_}), "A001"}), {}, suite::kOpenReportMalformed},
        {"the job not an array", Arr({jobID_, "A001", true}), {}, suite::kOpenReportMalformed},
        {"a job ID that climbs out of the folder",
         Argument("..\\..\\KRVSYS", batchID_),
         {},
         suite::kOpenReportMalformed},
        {"an empty job ID", Argument("", batchID_), {}, suite::kOpenReportMalformed},
        {"a job ID that is an array", Argument(Arr({jobID_}), batchID_), {}, suite::kOpenReportMalformed},
    };
    // Each case starts with no recorded requests and an empty Reports folder, so files written for
    // one case cannot satisfy another.
    for (const auto& c : cases) {
        machine_.Machine().ClearShellRequests();
        std::filesystem::remove_all(DataFolder() / "Reports");
        for (const std::string& file : c.files)
            WriteReport(file);
        // Every refusal must come with its own code, and in no case may a file be handed to the
        // shell.
        EXPECT_EQ(OpenReport(c.argument), c.expected) << c.name;
        EXPECT_TRUE(Opened().empty()) << c.name;
    }
}

// Without KRVSYS.db the server has no job store at all, and an unknown job must still be answered
// with the unknown-job code.
TEST_F(QueueManagerTest, AnUnknownJobOnAMachineWithoutJobsIsRefused) {
    std::filesystem::remove(DataFolder() / "KRVSYS.db");
    EXPECT_EQ(OpenReport(Argument("20260101000001", "202601010001")), suite::kOpenReportUnknownJob);
}

}  // namespace
