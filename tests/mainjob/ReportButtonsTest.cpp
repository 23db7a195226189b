// The report window's ways of producing a report through the client host (report-buttons.krv)
// against the suite's real outside components on a demo machine: the direct query, the design button
// with the job-queue server, the web report button with the web report site and the browser object,
// and host actions 3 and 4. Every registered job ends finished with its report; the web report's
// page is the one the site serves.
#include <gtest/gtest.h>

#include <string>

#include "HttpProbe.h"
#include "MainJobSupport.h"
#include "ServerProcess.h"
#include "platform/Variant.h"
#include "suite/appserver/JobStore.h"
#include "suite/db/SqliteDb.h"
#include "suite/gltb07s/TrialBalance.h"

namespace {

using mainjobtest::RunCommand;
using mainjobtest::TempFolder;

TEST(ReportButtons, QueryDesignWebAndHostActionsProduceTheirReports) {
    const TempFolder folder;
    const std::filesystem::path root = folder.Path() / "machine";
    const mainjobtest::Output install = RunCommand("'" SOURCE_DIR "/scripts/install-demo-machine.sh' '" +
                                                   root.string() + "' '" BUILD_DIR "'");
    ASSERT_EQ(install.Status, 0) << install.Text;
    const std::filesystem::path data = root / "drive_c" / "KRV" / "Data";

    // The web report site on a free port, named by the company's catalogue row.
    suitetest::ServerProcess site(root, {"--data", data.string(), "--port", "0"}, 20000, "krv-reportsite");
    {
        suite::Database company(data / "KRVDEMO01.db", suite::OpenMode::ReadWrite);
        company.Prepare("UPDATE CMSMA SET MA002 = ? WHERE MA001 = ''")
            .Bind(1, "http://127.0.0.1:" + std::to_string(site.Port()))
            .Run();
        ASSERT_EQ(company.Changes(), 1);
    }

    const mainjobtest::Output host = RunCommand(
        "env -u DISPLAY -u WAYLAND_DISPLAY '" BUILD_DIR "/bin/krv-host' --machine '" + root.string() +
        "' --script '" SOURCE_DIR "/tests/mainjob/report-buttons.krv' '" BUILD_DIR
        "/bin/current/Gltb07C.so'");
    ASSERT_EQ(host.Status, 0) << host.Text;

    // In order: the query, the design, the web report, host action 3 (design), host action 4 (query).
    suite::Database system(data / "KRVSYS.db", suite::OpenMode::ReadWrite);
    suite::JobStore jobs(system);
    std::vector<suite::JobRecord> made;
    auto ids = system.Prepare("SELECT JOBID FROM KRVJOB ORDER BY JOBID");
    while (ids.Step())
        made.push_back(*jobs.Find(ids.Text(0)));
    ASSERT_EQ(made.size(), 5u) << host.Text;
    const std::pair<const char*, const char*> months[] = {{"202401", "202406"},
                                                          {"202401", "202406"},
                                                          {"202401", "202406"},
                                                          {"202401", "202403"},
                                                          {"202402", "202403"}};
    for (size_t i = 0; i < made.size(); ++i) {
        const suite::JobRecord& job = made[i];
        SCOPED_TRACE(job.JobID);
        EXPECT_TRUE(job.Registered);
        EXPECT_EQ(job.Status, "F") << job.Message;
        const gltb07s::TrialBalanceConditions c = gltb07s::ReadConditions(job.Request[2]);
        EXPECT_EQ(c.MonthFrom, months[i].first);
        EXPECT_EQ(c.MonthTo, months[i].second);
        EXPECT_TRUE(std::filesystem::is_regular_file(data / "Reports" /
                                                     ("GLTB07" + job.JobID + job.BatchID + ".xlsx")));
    }

    // The page the browser was sent to: the site serves the web report's page.
    const suite::JobRecord& web = made[2];
    const suitetest::RawAnswer page =
        suitetest::RawGet(site.Port(), "/Server/ReportView.aspx?ReportID=GLTB07&ExtName=&MainTable=GLTB07" +
                                           web.JobID + web.BatchID);
    EXPECT_EQ(page.Status, 200) << page.Body;
    EXPECT_NE(page.Body.find("总分类账试算表"), std::string::npos);
    EXPECT_NE(page.Body.find("会计年月: 202401 - 202406"), std::string::npos);
}

}  // namespace
