// The application server object in process, created by its ProgID and called as the plug-in calls
// it: rights, job submission, job status, and the condition schemes behind provider "pvdConSave".
#include <gtest/gtest.h>

#include <functional>

#include "SuiteFixture.h"
#include "platform/CodePage.h"
#include "platform/Machine.h"
#include "platform/SysUtils.h"
#include "suite/common/DbText.h"
#include "suite/db/SqliteDb.h"

using plat::Variant;
using suitetest::Arr;
using suitetest::Gb;
using suitetest::JobRequest;
using suitetest::Widen;

namespace {

// The ProgID under which the application server object is created.
constexpr const char* kServer = "DavaviVadovizI.dmReportCounter";

class AppServer : public suitetest::SuiteTest {
  protected:
    // A fixture is built per test, so each test gets a new server object from Create.
    Variant server_ = Create(kServer);
};

}  // namespace

TEST_F(AppServer, AnswersSqlTypeAndUserRights) {
    EXPECT_EQ(server_.Call("SQLType").AsInteger(), 5);

    // The request is database, user, program and an empty fourth element.
    const Variant rights = server_.Call("GetPower", Arr({"KRVDEMO01", "A002", "GLTB07", ""}));
    // The answer is one-based, 1 to 5. Element 5 is a zero-based list whose element 0 counts the
    // codes after it.
    ASSERT_EQ(plat::VarArrayLowBound(rights, 1), 1);
    ASSERT_EQ(plat::VarArrayHighBound(rights, 1), 5);
    EXPECT_EQ(plat::VarToStr(rights[1]), "002000,Y,N,YYYYYYNN,FIN,GLTB07");
    EXPECT_EQ(plat::VarToStr(rights[2]), Gb("李出纳"));
    EXPECT_EQ(plat::VarToStr(rights[3]), Gb("示范电子有限公司"));
    EXPECT_EQ(plat::VarToStr(rights[4]), "CMSMF");
    const Variant codes = rights[5];
    ASSERT_EQ(codes[0].AsInteger(), 2);
    EXPECT_EQ(plat::VarToStr(codes[1]), "RMB");
    EXPECT_EQ(plat::VarToStr(codes[2]), "HKD");
}

TEST_F(AppServer, ProgramRightsWinOverTheUsersDefault) {
    // The program's rights line replaces the user's default, and a lower-case program name is
    // answered in upper case. None of these users has codes in element 5.
    const struct {
        const char* user;
        const char* program;
        const char* expected;
    } cases[] = {
        {"A001", "GLTB07", "001000,Y,N,YYYYYYNY,FIN,GLTB07"},
        {"A001", "gltb01", "001000,Y,Y,YYYYYYYY,FIN,GLTB01"},
        {"DS", "GLTB07", "000000,Y,Y,YYYYYYYY,ADM,GLTB07"},
    };
    for (const auto& c : cases) {
        const Variant rights = server_.Call("GetPower", Arr({"KRVDEMO01", c.user, c.program, ""}));
        EXPECT_EQ(plat::VarToStr(rights[1]), c.expected) << c.user << " " << c.program;
        EXPECT_EQ(rights[5][0].AsInteger(), 0);
    }
}

TEST_F(AppServer, RightsOfAnUnknownUserOrDatabaseFail) {
    // An unknown user, an unknown database and a database name with a path part all raise an OLE
    // exception instead of an empty answer.
    EXPECT_THROW(server_.Call("GetPower", Arr({"KRVDEMO01", "NOBODY", "GLTB07", ""})), plat::EOleException);
    EXPECT_THROW(server_.Call("GetPower", Arr({"NODB", "DS", "GLTB07", ""})), plat::EOleException);
    EXPECT_THROW(server_.Call("GetPower", Arr({"..\\KRVSYS", "DS", "GLTB07", ""})), plat::EOleException);
}

TEST_F(AppServer, RequestGivesDailyJobNumbersAndKeepsTheRequest) {
    // Noon on the pinned day, so the job numbers start with that day's date digits.
    machine_.Machine().SetClock(plat::TDateTime(plat::EncodeDate(2024, 3, 5).Value + 0.5));
    const std::string first = plat::VarToStr(server_.Call("Request", JobRequest()));
    const std::string second = plat::VarToStr(server_.Call("Request", JobRequest(2)));
    // The job number is the date followed by a six-digit counter of that day's requests.
    EXPECT_EQ(first, "20240305000001");
    EXPECT_EQ(second, "20240305000002");
    EXPECT_EQ(plat::VarToStr(server_.Call("ErrorDescript")), "");

    // GetJob answers one-based and keeps the whole request at element 11, its texts wide.
    const Variant job = server_.Call("GetJob", second);
    ASSERT_TRUE(job.IsArray());
    EXPECT_EQ(plat::VarToStr(job[1]), "202403050001");
    EXPECT_EQ(plat::VarToStr(job[2]), "GLTB07");
    EXPECT_EQ(plat::VarToStr(job[4]), "A001");
    EXPECT_EQ(plat::VarToStr(job[6]), "R");
    // Element 7 matches the 2 given to JobRequest for this job.
    EXPECT_EQ(job[7].AsInteger(), 2);
    EXPECT_DOUBLE_EQ(job[8].AsDouble(), 45357.25);
    EXPECT_EQ(plat::VarToStr(job[9]), "W");
    const Variant request = job[11];
    EXPECT_EQ(request[1][1][0].WideStringRef(), u"条件1");
    EXPECT_EQ(request[2][9][2].WideStringRef(), u"202403");

    // One day later the counter starts again at 1.
    machine_.Machine().AdvanceClock(1);
    EXPECT_EQ(plat::VarToStr(server_.Call("Request", JobRequest())), "20240306000001");
}

// A recurring trial-balance job request: every day at 08:05 from 15 May 2024 without end, a rule
// moving the range of condition 3 (begin to the run month's first day) and one moving the date of
// condition 9 one day back.
Variant RecurringRequest() {
    // JobRequest(2, "r") gives the first three parts; element 3 is the period and element 4 the
    // rules. Widen makes every text wide, as the plug-in sends it.
    const Variant plain = JobRequest(2, "r");
    // The period is Y, run time 08:05, cycle kind 0 every "1", and a range from the start date
    // with kind 0. The rules are a count of 2 and then each rule's fields separated by the byte
    // 0x03. A literal is split wherever the next character is a hex digit, because \x03 followed
    // by one would read as a longer escape.
    return Widen(Arr({plain[0], plain[1], plain[2], Arr({"Y", "08:05", Arr({0, "1"}), Arr({"20240515", 0})}),
                      Arr({2,
                           "0\x03"
                           "ctl3\x03Y\x03"
                           "0\x03"
                           "1\x03"
                           "1\x03"
                           "0\x03N\x03"
                           "0\x03"
                           "0\x03"
                           "0\x03"
                           "0\x03"
                           "D\x03"
                           "3",
                           "1\x03"
                           "ctl9\x03Y\x03-1\x03"
                           "1\x03"
                           "0\x03"
                           "0\x03M\x03"
                           "9"})}));
}

// The texts of a value: arrays in brackets with "|" between elements, wide text as database text.
std::string Texts(const Variant& v) {
    // For a non-array, wide text is turned into code page 936 bytes and everything else goes
    // through VarToStr.
    if (!plat::VarIsArray(v)) {
        if (v.Type() == plat::varOleStr) return plat::WideToMultiByte(936, v.WideStringRef());
        return plat::VarToStr(v);
    }
    std::string text = "[";
    // Only the first dimension is walked, low to high bound, with | before every element after the
    // first.
    for (int i = plat::VarArrayLowBound(v, 1); i <= plat::VarArrayHighBound(v, 1); ++i)
        text += (i > plat::VarArrayLowBound(v, 1) ? "|" : "") + Texts(v[i]);
    return text + "]";
}

TEST_F(AppServer, RecurringJobsNeedTheirPeriodAndRules) {
    Variant plain = JobRequest(2, "r");
    // A recurring ("r") request without period and rules is refused: the answer is the text ERROR,
    // and ErrorDescript gives the reason.
    EXPECT_EQ(plat::VarToStr(server_.Call("Request", plain)), "ERROR");
    EXPECT_EQ(plat::VarToStr(server_.Call("ErrorDescript")), Gb("周期作业缺少周期设置或动态日期规则!"));

    const std::string job = plat::VarToStr(server_.Call("Request", RecurringRequest()));
    ASSERT_NE(job, "ERROR") << plat::VarToStr(server_.Call("ErrorDescript"));
    EXPECT_EQ(plat::VarToStr(server_.Call("GetJob", job)[6]), "r");
    // A plain job has no period, so GetJobPeriod gives Empty.
    EXPECT_TRUE(
        server_.Call("GetJobPeriod", plat::VarToStr(server_.Call("Request", JobRequest()))).IsEmpty());
}

// Every cycle kind and range kind is kept in its own columns and read back as it was sent.
TEST_F(AppServer, TheScheduleOfARecurringJobIsStoredApartFromItsRequest) {
    // The rules part is the same in every case; only the period changes.
    const Variant rules = RecurringRequest()[4];
    const struct {
        const char* name;
        Variant cycle;
        Variant range;
        const char* columns;  // CYCLEKIND..RANGEEND
    } cases[] = {
        {"every 2 days, no end", Arr({0, "2"}), Arr({"20240515", 0}), "0|2||||||20240515|0||"},
        {"every 2 weeks on Friday, 5 runs", Arr({1, Arr({"2", 5})}), Arr({"20240515", 1, "5"}),
         "1|2|||||5|20240515|1|5|"},
        {"monthly on day 31, until the year's end", Arr({2, Arr({0, "1", "31"})}),
         Arr({"20240515", 2, "20241231"}), "2|1||0|31|||20240515|2||20241231"},
        {"every 3 months on the last Friday", Arr({2, Arr({1, "3", 4, 5})}), Arr({"20240515", 0}),
         "2|3||1||4|5|20240515|0||"},
        {"every 1.5 hours, ending on the start day", Arr({3, 1.5}), Arr({"20240515", 2, "20240515"}),
         "3||1.5|||||20240515|2||20240515"},
        {"every 2 hours 5 minutes (\"HHMM\")", Arr({3, "0205"}), Arr({"20240515", 0}),
         "3|0205|2.08333333333333|||||20240515|0||"},
    };
    // Opened read-only, only to read the columns stored for each job.
    suite::Database db(DataFolder() / "KRVSYS.db", suite::OpenMode::ReadOnly);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Variant request = RecurringRequest();
        // Run time 23:59 with the case's cycle and range, and only element 3 of the request is
        // replaced.
        const Variant period = Arr({"Y", "23:59", c.cycle, c.range});
        request[3] = Widen(period);
        const std::string job = plat::VarToStr(server_.Call("Request", request));
        ASSERT_NE(job, "ERROR") << plat::VarToStr(server_.Call("ErrorDescript"));
        const Variant stored = server_.Call("GetJobPeriod", job);
        ASSERT_TRUE(stored.IsArray());
        // Both parts come back in the form they were sent, as Texts shows them.
        EXPECT_EQ(Texts(stored[0]), Texts(period));
        EXPECT_EQ(Texts(stored[1]), Texts(rules));
        // The cycle kind comes back as an integer, not as text.
        EXPECT_EQ(stored[0][2][0].Type(), plat::varInteger);
        auto row = db.Prepare(
            "SELECT CYCLEKIND, EVERY, HOURS, MONTHMODE, MONTHDAY, ORDINAL, WEEKDAY, RANGESTART, RANGEKIND, "
            "REPETITIONS, RANGEEND FROM KRVJOBPRD WHERE JOBID = ?");
        row.Bind(1, job);
        ASSERT_TRUE(row.Step());
        std::string columns;
        // All eleven columns, NULL written as nothing. In the HHMM case, 0205 is kept as EVERY and
        // turned into 2 + 5/60 = 2.08333333333333 hours.
        for (int i = 0; i < 11; ++i)
            columns +=
                (i ? "|" : "") + (row.IsNull(i) ? std::string() : plat::VarToStr(suite::RowOf(row)[i]));
        EXPECT_EQ(columns, c.columns);
    }
}

// A recurring request whose period or rules have another shape is refused with the reason, and no
// job is taken.
TEST_F(AppServer, RecurringRequestsOfTheWrongShapeAreRefused) {
    // Builds a recurring request, applies one change and widens the result again, so a change can
    // use narrow texts.
    const auto with = [](const std::function<void(Variant&)>& change) {
        Variant r = RecurringRequest();
        change(r);
        return Widen(r);
    };
    // period replaces element 3, cycle and range build a period around one part, and rule replaces
    // the second rule's text.
    const auto period = [&](const Variant& p) { return with([p](Variant& r) { r[3] = p; }); };
    const auto cycle = [&](const Variant& c) { return period(Arr({"Y", "08:05", c, Arr({"20240515", 0})})); };
    const auto range = [&](const Variant& g) { return period(Arr({"Y", "08:05", Arr({0, "1"}), g})); };
    const auto rule = [&](const std::string& entry) {
        return with([entry](Variant& r) { r[4][2] = entry; });
    };
    // The second rule of RecurringRequest without its last field, the condition position.
    const std::string single =
        "1\x03"
        "ctl9\x03Y\x03-1\x03"
        "1\x03"
        "0\x03"
        "0\x03M";
    const struct {
        const char* name;
        Variant request;
        const char* reason;
    } cases[] = {
        {"period not an array", period(Variant("Y")), "周期设置必须是从 0 开始的数组!"},
        {"period one-based", period(plat::VarArrayCreate({1, 4})), "周期设置必须是从 0 开始的数组!"},
        {"period of three", period(Arr({"Y", "08:05", Arr({0, "1"})})), "周期设置的元素个数不对!"},
        {"no Y", period(Arr({"N", "08:05", Arr({0, "1"}), Arr({"20240515", 0})})),
         "周期设置的第一个元素必须是 Y!"},
        {"run time a date",
         period(Arr({"Y", plat::TDateTime(45357.25), Arr({0, "1"}), Arr({"20240515", 0})})),
         "执行时间必须是文字!"},
        {"run time 24:00", period(Arr({"Y", "24:00", Arr({0, "1"}), Arr({"20240515", 0})})),
         "执行时间必须是 HH:MM!"},
        {"run time 8:05", period(Arr({"Y", "8:05", Arr({0, "1"}), Arr({"20240515", 0})})),
         "执行时间必须是 HH:MM!"},
        {"no cycle chosen", cycle(plat::VarArrayCreate({0, 1})), "循环模式种类必须是 0 到 3 的整数!"},
        {"cycle kind 4", cycle(Arr({4, "1"})), "循环模式种类必须是 0 到 3 的整数!"},
        {"cycle kind as text", cycle(Arr({"0", "1"})), "循环模式种类必须是 0 到 3 的整数!"},
        {"every 0 days", cycle(Arr({0, "0"})), "间隔天数必须是不小于 1 的整数!"},
        {"every x days", cycle(Arr({0, "x"})), "间隔天数必须是不小于 1 的整数!"},
        {"every N days as a number", cycle(Arr({0, 2})), "间隔天数必须是文字!"},
        {"weeks without weekday", cycle(Arr({1, Arr({"1"})})), "每周设置的元素个数不对!"},
        {"weekday 7", cycle(Arr({1, Arr({"1", 7})})), "星期必须是 0 到 6 的整数!"},
        {"no weekday chosen", cycle(Arr({1, Arr({"1", -1})})), "星期必须是 0 到 6 的整数!"},
        {"monthly on day 32", cycle(Arr({2, Arr({0, "1", "32"})})), "每月的日期必须是 1 到 31!"},
        {"monthly on day with a weekday", cycle(Arr({2, Arr({0, "1", "3", 1})})), "每月设置的元素个数不对!"},
        {"monthly mode 2", cycle(Arr({2, Arr({2, "1", "3"})})), "每月方式必须是 0 到 1 的整数!"},
        {"fifth weekday", cycle(Arr({2, Arr({1, "1", 5, 1})})), "第几个星期必须是 0 到 4 的整数!"},
        {"every 0 hours", cycle(Arr({3, 0.0})), "间隔小时数必须是大于 0 的数字!"},
        {"every -2 hours", cycle(Arr({3, -2.0})), "间隔小时数必须是大于 0 的数字!"},
        {"hours as a text that is no HHMM", cycle(Arr({3, "1.5"})), "时分间隔必须是 HHMM 格式且大于 0!"},
        {"hours and minutes 0000", cycle(Arr({3, "0000"})), "时分间隔必须是 HHMM 格式且大于 0!"},
        {"hours and minutes 2400", cycle(Arr({3, "2400"})), "时分间隔必须是 HHMM 格式且大于 0!"},
        {"hours and minutes 0060", cycle(Arr({3, "0060"})), "时分间隔必须是 HHMM 格式且大于 0!"},
        {"start 20240230", range(Arr({"20240230", 0})), "开始日期必须是 YYYYMMDD 格式的日期!"},
        {"start with slashes", range(Arr({"2024/5/15", 0})), "开始日期必须是 YYYYMMDD 格式的日期!"},
        {"range kind 3", range(Arr({"20240515", 3, "1"})), "重复范围种类必须是 0 到 2 的整数!"},
        {"no end with a count", range(Arr({"20240515", 0, "5"})), "重复范围的元素个数不对!"},
        {"repetitions missing", range(Arr({"20240515", 1})), "重复范围的元素个数不对!"},
        {"0 repetitions", range(Arr({"20240515", 1, "0"})), "重复次数必须是不小于 1 的整数!"},
        {"end before start", range(Arr({"20240515", 2, "20240514"})), "结束日期不能早于开始日期!"},
        {"rules not an array", with([](Variant& r) { r[4] = 0; }), "动态日期规则必须是从 0 开始的数组!"},
        {"rule count wrong", with([](Variant& r) { r[4][0] = 3; }), "动态日期规则个数必须是 0 到 2 的整数!"},
        {"rule count short", with([](Variant& r) { r[4][0] = 1; }), "动态日期规则个数与数组大小不符!"},
        {"rule not text", with([](Variant& r) { r[4][1] = 5; }), "动态日期规则必须是文字!"},
        {"rule kind 2",
         rule("2" + single.substr(1) +
              "\x03"
              "9"),
         "动态日期规则的种类必须是 0 或 1!"},
        {"rule without position", rule(single), "动态日期规则缺少栏位或条件位置!"},
        {"rule flag X",
         rule("1\x03"
              "ctl9\x03X\x03-1\x03"
              "1\x03"
              "0\x03"
              "0\x03M\x03"
              "9"),
         "动态日期规则的变动标志必须是 Y 或 N!"},
        {"rule unit 2",
         rule("1\x03"
              "ctl9\x03Y\x03-1\x03"
              "2\x03"
              "0\x03"
              "0\x03M\x03"
              "9"),
         "动态日期规则的数量、单位、方式或天数不对!"},
        {"rule count x",
         rule("1\x03"
              "ctl9\x03Y\x03x\x03"
              "1\x03"
              "0\x03"
              "0\x03M\x03"
              "9"),
         "动态日期规则的数量、单位、方式或天数不对!"},
        {"rule letter Y",
         rule("1\x03"
              "ctl9\x03Y\x03-1\x03"
              "1\x03"
              "0\x03"
              "0\x03Y\x03"
              "9"),
         "动态日期规则的日期种类必须是 D 或 M!"},
        {"position 15",
         rule(single + "\x03"
                       "15"),
         "动态日期规则的条件位置不对!"},
        {"position 0",
         rule(single + "\x03"
                       "0"),
         "动态日期规则的条件位置不对!"},
        {"position of another condition",
         rule(single + "\x03"
                       "8"),
         "动态日期规则的条件位置不是它的条件!"},
        // The caption's control is a number that reads as the rule's control name.
        {"control name not a text", with([](Variant& r) {
             r[1][9][1] = 9;
             // The rule's control name is the text "9" and its position 9, the condition whose
             // caption control was made the number 9; the request is still refused.
             r[4][2] =
                 "1\x03"
                 "9\x03Y\x03-1\x03"
                 "1\x03"
                 "0\x03"
                 "0\x03M\x03"
                 "9";
         }),
         "动态日期规则的条件位置不是它的条件!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every refusal answers ERROR, and ErrorDescript carries the case's reason, compared as
        // GB2312 bytes.
        EXPECT_EQ(plat::VarToStr(server_.Call("Request", c.request)), "ERROR");
        EXPECT_EQ(plat::VarToStr(server_.Call("ErrorDescript")), Gb(c.reason));
    }
    // Nothing was taken: the day's first job number is still free.
    machine_.Machine().SetClock(plat::TDateTime(plat::EncodeDate(2024, 3, 5).Value + 0.5));
    EXPECT_EQ(plat::VarToStr(server_.Call("Request", RecurringRequest())), "20240305000001");
    // A rule confirmed twice carries its position twice.
    EXPECT_NE(plat::VarToStr(server_.Call("Request", rule(single + "\x03"
                                                                   "9\x03"
                                                                   "9"))),
              "ERROR");
}

TEST_F(AppServer, RefusesMisshapenRequestsWithAReason) {
    // The same helper as above, for plain jobs and without widening.
    const auto with = [](const std::function<void(Variant&)>& change) {
        Variant r = JobRequest();
        change(r);
        return r;
    };
    const std::vector<std::pair<std::string, Variant>> cases = {
        {"not an array", Variant("job")},
        {"four elements", with([](Variant& r) { plat::VarArrayRedim(r, 3); })},
        {"zero-based environment", with([](Variant& r) { r[0] = Arr({"GLTB07"}); })},
        {"environment count wrong", with([](Variant& r) { r[0][2] = 13; })},
        {"condition count wrong", with([](Variant& r) { r[0][3] = 10; })},
        {"caption not a pair", with([](Variant& r) { r[1][2] = Variant(u"x"); })},
        {"no program", with([](Variant& r) { r[0][1] = Variant(u" "); })},
        {"no user", with([](Variant& r) { r[0][5] = Variant(); })},
        {"generation mode 3", with([](Variant& r) { r[0][10] = 3; })},
        {"job time not a date", with([](Variant& r) { r[0][11] = Variant(u"tomorrow"); })},
    };
    // Each case must answer ERROR with a reason that is not blank; the reasons themselves are not
    // compared.
    for (const auto& [name, request] : cases) {
        EXPECT_EQ(plat::VarToStr(server_.Call("Request", request)), "ERROR") << name;
        EXPECT_FALSE(plat::Trim(plat::VarToStr(server_.Call("ErrorDescript"))).empty()) << name;
    }
    // A good request afterwards clears the reason.
    EXPECT_NE(plat::VarToStr(server_.Call("Request", JobRequest())), "ERROR");
    EXPECT_EQ(plat::VarToStr(server_.Call("ErrorDescript")), "");
}

TEST_F(AppServer, RegisteredJobsRecordTheirEnd) {
    // Request1 takes a machine name as its second argument, and each call gives a new job number.
    const std::string ok = plat::VarToStr(server_.Call("Request1", JobRequest(1), "PC-ACCT01"));
    const std::string failed = plat::VarToStr(server_.Call("Request1", JobRequest(1), "PC-ACCT01"));
    Variant id = ok;
    // An empty message ends the job as F. A message ends it as E and is kept at element 10.
    server_.Call("UpdateStatus1", id, "", plat::TDateTime(45360.0));
    Variant id2 = failed;
    server_.Call("UpdateStatus1", id2, Gb("产生报表失败; "), plat::TDateTime(45360.5));

    EXPECT_EQ(plat::VarToStr(server_.Call("GetJob", ok)[9]), "F");
    const Variant job = server_.Call("GetJob", failed);
    EXPECT_EQ(plat::VarToStr(job[9]), "E");
    EXPECT_EQ(plat::VarToStr(job[10]), Gb("产生报表失败; "));
    // The failed job's history has two entries: W, then E with the time passed to UpdateStatus1.
    const Variant history = server_.Call("GetJobHistory", failed);
    ASSERT_EQ(plat::VarArrayHighBound(history, 1), 1);
    EXPECT_EQ(plat::VarToStr(history[0][0]), "W");
    EXPECT_EQ(plat::VarToStr(history[1][0]), "E");
    EXPECT_DOUBLE_EQ(history[1][2].AsDouble(), 45360.5);

    Variant unknown = "19990101000001";
    // An unknown job number raises an OLE exception, and GetJob for it gives Empty.
    EXPECT_THROW(server_.Call("UpdateStatus1", unknown, "", plat::TDateTime(1.0)), plat::EOleException);
    EXPECT_TRUE(server_.Call("GetJob", "19990101000001").IsEmpty());
}

TEST_F(AppServer, SchemesAreStoredPerUserAndProgram) {
    const std::string name = Gb("月报方案");
    // The values are lines ended by CR LF.
    const std::string values = "1\r\n" + Gb("现金") + "\r\nTrue\r\n";
    // Name, user, date, program, the controls covered, their values and the replace flag.
    // InsertConTable answers an empty text on success.
    Variant record = Arr({name, "A001", "20240305", "GLTB07", "ed07.text;chk08.checked;", values, false});
    EXPECT_EQ(plat::VarToStr(server_.Call("InsertConTable", record)), "");
    Variant other = Arr({Gb("季报方案"), "A001", "20240306", "GLTB07", "ed07.text;", "2\r\n", false});
    EXPECT_EQ(plat::VarToStr(server_.Call("InsertConTable", other)), "");
    // The same name for another user is a separate scheme, not a clash.
    Variant elsewhere = Arr({name, "A002", "20240305", "GLTB07", "ed07.text;", "3\r\n", false});
    EXPECT_EQ(plat::VarToStr(server_.Call("InsertConTable", elsewhere)), "");

    Variant key = Arr({"A001", "GLTB07"});
    // LoadTable picks user and program; GetProviderRows then gives pvdConSave's fields at element
    // 0 and rows at element 1.
    server_.Call("LoadTable", key);
    const Variant provider = server_.Call("GetProviderRows", "pvdConSave");
    const Variant fields = provider[0];
    // Six fields, 0 to 5, each with its name at element 0.
    ASSERT_EQ(plat::VarArrayHighBound(fields, 1), 5);
    const char* names[] = {"NCONDITION", "CREATOR", "CREATE_DATE", "PROGRAMME", "SCONDITION", "VCONDITION"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(plat::VarToStr(fields[i][0]), names[i]);
    const Variant rows = provider[1];
    ASSERT_EQ(plat::VarArrayHighBound(rows, 1), 1);  // A002's scheme is not listed
    // In index order NCONDITION;CREATOR;PROGRAMME (bytes): 季 (BCBE) before 月 (D4C2).
    EXPECT_EQ(plat::VarToStr(rows[0][0]), Gb("季报方案"));
    // Row elements follow the field order: 2 is CREATE_DATE and 5 is VCONDITION.
    EXPECT_EQ(plat::VarToStr(rows[1][0]), name);
    EXPECT_EQ(plat::VarToStr(rows[1][2]), "20240305");
    EXPECT_EQ(plat::VarToStr(rows[1][5]), values);
}

TEST_F(AppServer, SavingAnExistingSchemeNeedsTheReplaceFlag) {
    Variant first = Arr({"Plan", "A001", "20240305", "GLTB07", "ed07.text;", "1\r\n", false});
    ASSERT_EQ(plat::VarToStr(server_.Call("InsertConTable", first)), "");
    Variant again = Arr({"Plan", "A001", "20240401", "GLTB07", "ed07.text;", "2\r\n", false});
    // A record with the same name, user and program is refused with a message when the flag is
    // false.
    EXPECT_EQ(plat::VarToStr(server_.Call("InsertConTable", again)), Gb("此方案名称已经存在！"));
    Variant replace = Arr({"Plan", "A001", "20240401", "GLTB07", "ed07.text;", "2\r\n", true});
    // With the flag true, the record replaces the first, leaving one row with the new date and
    // values.
    EXPECT_EQ(plat::VarToStr(server_.Call("InsertConTable", replace)), "");

    Variant key = Arr({"A001", "GLTB07"});
    server_.Call("LoadTable", key);
    const Variant rows = server_.Call("GetProviderRows", "pvdConSave")[1];
    ASSERT_EQ(plat::VarArrayHighBound(rows, 1), 0);
    EXPECT_EQ(plat::VarToStr(rows[0][2]), "20240401");
    EXPECT_EQ(plat::VarToStr(rows[0][5]), "2\r\n");
}

TEST_F(AppServer, RefusesSchemeRecordsThatCannotBeStored) {
    const std::vector<std::pair<std::string, Variant>> cases = {
        {"empty name", Arr({"  ", "A001", "20240305", "GLTB07", "a.text;", "", false})},
        {"21-byte name", Arr({std::string(21, 'N'), "A001", "20240305", "GLTB07", "a.text;", "", false})},
        {"no user", Arr({"Plan", "", "20240305", "GLTB07", "a.text;", "", false})},
        {"bad date", Arr({"Plan", "A001", "2024-3-5", "GLTB07", "a.text;", "", false})},
        {"short record", Arr({"Plan", "A001", "20240305"})},
        {"not an array", Variant("Plan")},
    };
    // Each broken record answers a non-empty message.
    for (auto [name, record] : cases)
        EXPECT_NE(plat::VarToStr(server_.Call("InsertConTable", record)), "") << name;
    // Exactly 20 bytes is accepted, so the limit lies between 20 and 21.
    Variant twenty = Arr({std::string(20, 'N'), "A001", "20240305", "GLTB07", "a.text;", "", false});
    EXPECT_EQ(plat::VarToStr(server_.Call("InsertConTable", twenty)), "");
}

TEST_F(AppServer, RenamesAndDeletesSchemes) {
    for (const char* n : {"Plan", "Other"}) {
        Variant r = Arr({n, "A001", "20240305", "GLTB07", "a.text;", "x\r\n", false});
        ASSERT_EQ(plat::VarToStr(server_.Call("InsertConTable", r)), "");
    }
    // Renames by an old and a new key of name, user and program; an empty answer means it was
    // done.
    const auto rename = [&](const char* from, const std::string& to) {
        Variant oldKey = Arr({from, "A001", "GLTB07"});
        Variant newKey = Arr({to, "A001", "GLTB07"});
        return plat::VarToStr(server_.Call("ChangeConName", oldKey, newKey));
    };
    EXPECT_NE(rename("Plan", "Other"), "");   // taken
    EXPECT_NE(rename("Missing", "New"), "");  // nothing to rename
    EXPECT_NE(rename("Plan", std::string(21, 'x')), "");
    // Names differing only in case are distinct, so OTHER does not clash with Other.
    EXPECT_EQ(rename("Plan", "OTHER"), "");  // differs in case only: another name
    // The validator from A001's work centre sees the rename: OTHER is found and Plan no longer is.
    const plat::Variant validator = WorkCenter("A001").Call("Com_Validator");
    Variant found;
    EXPECT_TRUE(
        validator.Call("CheckValue", "GENES", "01", "KRVDEMO01", Arr({"OTHER", "A001", "GLTB07"}), found)
            .AsBoolean());
    EXPECT_FALSE(
        validator.Call("CheckValue", "GENES", "01", "KRVDEMO01", Arr({"Plan", "A001", "GLTB07"}), found)
            .AsBoolean());

    Variant key = Arr({"OTHER", "A001", "GLTB07"});
    // A second delete of the same key answers a message, because the scheme is gone.
    EXPECT_EQ(plat::VarToStr(server_.Call("DeleteConTable", key)), "");
    EXPECT_NE(plat::VarToStr(server_.Call("DeleteConTable", key)), "");
}

TEST_F(AppServer, SchemeNamesAndTextsKeepEveryByte) {
    // The lengths are given so that the NUL bytes stay in the strings. The bytes include ones that
    // serve elsewhere as separators (;, 0x03, CR LF) and high bytes.
    const std::string name("\x81\x40\xFE\xFF\x01 ;\x03", 8);
    const std::string values("a\x00\xA1\r\n\x03\xFF", 8);
    Variant r = Arr({name, "A001", "20240305", "GLTB07", "sp02.style;", values, false});
    ASSERT_EQ(plat::VarToStr(server_.Call("InsertConTable", r)), "");
    Variant key = Arr({"A001", "GLTB07"});
    server_.Call("LoadTable", key);
    const Variant rows = server_.Call("GetProviderRows", "pvdConSave")[1];
    ASSERT_EQ(plat::VarArrayHighBound(rows, 1), 0);
    // StringRef compares raw bytes, so not one byte was lost or converted.
    EXPECT_EQ(rows[0][0].StringRef(), name);
    EXPECT_EQ(rows[0][5].StringRef(), values);
}

TEST_F(AppServer, ProviderRowsNeedLoadTableAndAKnownProvider) {
    const Variant before = server_.Call("GetProviderRows", "pvdConSave");
    // Before LoadTable the row list is empty, with high bound -1.
    EXPECT_EQ(plat::VarArrayHighBound(before[1], 1), -1);
    // Only pvdConSave is known; any other name raises an OLE exception.
    EXPECT_THROW(server_.Call("GetProviderRows", "pvdOther"), plat::EOleException);
}
