// krv-jobs: the list, one job's stored request with variant kinds, runs and report files, the
// next runs of a recurring job with the conditions they will get, and a job's report as a table.
#include <fstream>
#include <sstream>

#include "JobFixture.h"
#include "platform/CodePage.h"
#include "suite/jobs/JobsTool.h"
#include "suite/jobs/VariantJson.h"

namespace jobtest {
namespace {

using plat::Variant;

class JobsToolTest : public JobTest {
  protected:
    int Tool(std::vector<std::string> args) {
        out_.str("");
        err_.str("");
        args.insert(args.begin(), {"--data", Data().string()});
        return suite::RunJobsTool(args, out_, err_);
    }
    std::string RecurringJobRunTwice() {
        JobOrder order;
        order.Recurring = true;
        order.Descriptor = MonthlyDescriptor("31", "20261214");
        order.Rules = MovingRules();
        const std::string id = Submit(order);
        auto worker = Worker();
        SetClock(At(2026, 12, 31, 8, 5));
        worker->RunDue();
        SetClock(At(2027, 1, 31, 8, 5));
        worker->RunDue();
        return id;
    }

    std::ostringstream out_, err_;
};

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(JobsToolTest, ShowsTheStoredRequestWithKindsAndTheRunsWithTheirReports) {
    const std::string id = RecurringJobRunTwice();
    ASSERT_EQ(Tool({"show", id}), 0) << err_.str();
    const std::string json = out_.str();
    EXPECT_TRUE(Has(json, "\"recurring\": true"));
    EXPECT_TRUE(Has(json, "{\"kind\": \"String\", \"value\": \"ok\"}"));
    EXPECT_TRUE(Has(json, "{\"kind\": \"String\", \"value\": \"08:05\"}"));
    EXPECT_TRUE(Has(json, "{\"kind\": \"Integer\", \"value\": 14}"));
    EXPECT_TRUE(Has(json, "\"kind\": \"Array Variant\", \"bounds\": [[1, 14]]"));
    EXPECT_TRUE(Has(json, "\"run\": 0, \"due\": \"2026-12-31 08:05:00\", \"runDate\": \"20261231\""));
    EXPECT_TRUE(Has(json, "\"run\": 1, \"due\": \"2027-01-31 08:05:00\", \"runDate\": \"20270131\""));
    EXPECT_TRUE(Has(json, "\"file\": \"Reports\\\\KRVTEST" + id + "202701310001A.xlsx\""));
    EXPECT_TRUE(Has(json, "\"status\": \"F\""));
}

// A job of the Big5 company 03: what the worker kept of its run (Big5 text) is shown as the
// characters it holds.
TEST_F(JobsToolTest, ShowsTheTextsOfABig5CompanysJobAsTheirCharacters) {
    JobOrder order;
    order.Company = "03";
    order.DBName = "KRVDEMO03";
    order.WideCommand = u"echo:" + plat::Utf8ToWide("審核未通過");
    const std::string id = Submit(order);
    Worker()->RunDue();
    ASSERT_EQ(Tool({"show", id}), 0) << err_.str();
    EXPECT_TRUE(Has(out_.str(), "\"message\": \"審核未通過\"")) << out_.str();
    EXPECT_TRUE(Has(out_.str(), "\"message\": \"第 1 次執行 (2026/12/14 09:00) 失敗: 審核未通過\""));
}

// The stored request and the next runs of a job of the Big5 company show its texts as their
// characters: captions that arrived as wide text and values kept as Big5 text.
TEST_F(JobsToolTest, ShowsABig5CompanysRequestAndConditionsAsTheirCharacters) {
    JobOrder order;
    order.Company = "03";
    order.DBName = "KRVDEMO03";
    order.CommandCaption = plat::Utf8ToWide("執行指令");
    order.Command = plat::Utf8ToCodePage(950, "審核");
    const std::string id = Submit(order);
    ASSERT_EQ(Tool({"next", id, "1"}), 0) << err_.str();
    EXPECT_TRUE(Has(out_.str(), "\"caption\": \"執行指令\"")) << out_.str();
    EXPECT_TRUE(Has(out_.str(), "\"value\": \"審核\"")) << out_.str();
    out_.str("");
    ASSERT_EQ(Tool({"show", id}), 0) << err_.str();
    EXPECT_TRUE(Has(out_.str(), "\"value\": \"審核\"")) << out_.str();
}

TEST_F(JobsToolTest, PreviewsTheNextRunsWithTheirMovedConditions) {
    const std::string id = RecurringJobRunTwice();
    ASSERT_EQ(Tool({"next", id, "2"}), 0) << err_.str();
    const std::string json = out_.str();
    const size_t second = json.find("\"run\": 3");
    ASSERT_NE(second, std::string::npos) << json;
    const std::string first = json.substr(0, second);
    EXPECT_TRUE(Has(first, "\"run\": 2, \"due\": \"2027-02-28 08:05:00\", \"runDate\": \"20270228\""));
    EXPECT_TRUE(
        Has(first, "\"control\": \"edDate1\", \"value\": {\"kind\": \"String\", \"value\": \"20270227\"}"));
    EXPECT_TRUE(Has(first, "\"value\": \"20270201\""));
    EXPECT_TRUE(Has(json.substr(second), "\"due\": \"2027-03-31 08:05:00\""));
    EXPECT_TRUE(Has(json.substr(second), "\"value\": \"20270330\""));
    EXPECT_FALSE(Has(json, "\"run\": 4"));
}

TEST_F(JobsToolTest, ListsJobsWithStatusAndNextRun) {
    const std::string recurring = RecurringJobRunTwice();
    const std::string once = Submit(JobOrder{});
    ASSERT_EQ(Tool({"list"}), 0) << err_.str();
    std::istringstream lines(out_.str());
    std::string line, recurringLine, onceLine;
    while (std::getline(lines, line)) {
        if (line.rfind(recurring, 0) == 0) recurringLine = line;
        if (line.rfind(once, 0) == 0) onceLine = line;
    }
    EXPECT_TRUE(Has(recurringLine, " r ")) << recurringLine;
    EXPECT_TRUE(Has(recurringLine, "2027-02-28 08:05:00")) << recurringLine;
    EXPECT_TRUE(Has(onceLine, " W ")) << onceLine;
}

TEST_F(JobsToolTest, RefusesUnknownJobsAndWrongArguments) {
    EXPECT_EQ(Tool({"show", "20261214999999"}), 1);
    EXPECT_TRUE(Has(err_.str(), "no job 20261214999999"));
    EXPECT_EQ(Tool({"next", "x", "0"}), 2);
    EXPECT_EQ(Tool({"frobnicate"}), 2);
}

// The report command prints what the run's report file holds: the web page when the run wrote no
// workbook, its title and paragraphs as lines and its table in columns as wide as their widest cell
// (a Chinese character takes two places), amounts aligned right.
TEST_F(JobsToolTest, PrintsTheWebPageOfARunAsATable) {
    const std::string id = Submit(JobOrder{});
    Worker()->RunDue();
    const std::filesystem::path base = Data() / "Reports" / ("KRVTEST" + id + id.substr(0, 8) + "0001A");
    ASSERT_TRUE(std::filesystem::remove(base.string() + ".xlsx"));
    std::ofstream(base.string() + ".html")
        << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>T</title></head><body>\n"
           "<h1>示范 &amp; 试算表</h1>\n<p class=\"heading\">会计年月: 202401</p>\n<table>\n"
           "<thead><tr><th>科目编号</th><th>科目名称</th><th>期末借方</th></tr></thead>\n<tbody>\n"
           "<tr class=\"account\"><td>1001</td><td>库存现金</td><td class=\"n\">800.00</td></tr>\n"
           "<tr class=\"total\"><td></td><td>合计</td><td class=\"n\">1,800.00</td></tr>\n"
           "</tbody>\n</table>\n<p class=\"closing\">制表:</p>\n</body></html>\n";
    ASSERT_EQ(Tool({"report", id}), 0) << err_.str();
    EXPECT_EQ(out_.str(), "job " + id + " KRVTEST, status F, report file " + base.string() +
                              ".html\n\n"
                              "示范 & 试算表\n"
                              "会计年月: 202401\n"
                              "科目编号  科目名称  期末借方\n"
                              "1001      库存现金    800.00\n"
                              "          合计      1,800.00\n"
                              "\n"
                              "制表:\n");
}

// A job without a report file, and a report file that is no workbook: a clear failure, nothing
// printed as if it were the report.
TEST_F(JobsToolTest, RefusesAJobWithoutAReadableReport) {
    const std::string waiting = Submit(JobOrder{});
    EXPECT_EQ(Tool({"report", waiting}), 1);
    EXPECT_TRUE(Has(err_.str(), "job " + waiting + " has no report file")) << err_.str();
    EXPECT_EQ(out_.str(), "");

    Worker()->RunDue();  // the tests' package writes a text under the workbook's name
    EXPECT_EQ(Tool({"report", waiting}), 1);
    EXPECT_TRUE(Has(err_.str(), "is no workbook")) << err_.str();
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(Tool({"report", "20261214999999"}), 1);
    EXPECT_TRUE(Has(err_.str(), "no job 20261214999999"));
}

TEST(VariantJsonTest, EveryKindIsNamedBesideItsValue) {
    const std::vector<std::pair<Variant, std::string>> cases = {
        {Variant(), "{\"kind\": \"Empty\"}"},
        {Variant::Null(), "{\"kind\": \"Null\"}"},
        {Variant(true), "{\"kind\": \"Boolean\", \"value\": true}"},
        {Variant(1), "{\"kind\": \"Integer\", \"value\": 1}"},
        {Variant(std::string("1")), "{\"kind\": \"String\", \"value\": \"1\"}"},
        {Variant(std::u16string(u"a\"b")), "{\"kind\": \"OleStr\", \"value\": \"a\\\"b\"}"},
        {Variant(2.5), "{\"kind\": \"Double\", \"value\": 2.5}"},
        {Variant(At(2026, 12, 31, 8, 5)), "{\"kind\": \"Date\", \"value\": \"2026-12-31 08:05:00\"}"},
        {Variant(std::string("\xd5\xcb")), "{\"kind\": \"String\", \"value\": \"账\"}"},
        {Variant(std::string("\x04")), "{\"kind\": \"String\", \"value\": \"\\u0004\"}"},
    };
    for (const auto& [value, json] : cases)
        EXPECT_EQ(suite::VariantToJson(value), json);
}

}  // namespace
}  // namespace jobtest
