// The application server object in process, created by its ProgID and called as the plug-in calls
// it: rights, job submission, job status, and the condition schemes behind provider "pvdConSave".
#include <gtest/gtest.h>

#include <functional>

#include "SuiteFixture.h"
#include "platform/CodePage.h"
#include "platform/Machine.h"
#include "platform/SysUtils.h"

using plat::Variant;
using suitetest::Arr;
using suitetest::Gb;
using suitetest::JobRequest;

namespace {

constexpr const char* kServer = "DavaviVadovizI.dmReportCounter";

class AppServer : public suitetest::SuiteTest {
  protected:
    Variant server_ = Create(kServer);
};

}  // namespace

TEST_F(AppServer, AnswersSqlTypeAndUserRights) {
    EXPECT_EQ(server_.Call("SQLType").AsInteger(), 5);

    const Variant rights = server_.Call("GetPower", Arr({"KRVDEMO01", "A002", "GLTB07", ""}));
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
    EXPECT_THROW(server_.Call("GetPower", Arr({"KRVDEMO01", "NOBODY", "GLTB07", ""})), plat::EOleException);
    EXPECT_THROW(server_.Call("GetPower", Arr({"NODB", "DS", "GLTB07", ""})), plat::EOleException);
    EXPECT_THROW(server_.Call("GetPower", Arr({"..\\KRVSYS", "DS", "GLTB07", ""})), plat::EOleException);
}

TEST_F(AppServer, RequestGivesDailyJobNumbersAndKeepsTheRequest) {
    machine_.Machine().SetClock(plat::TDateTime(plat::EncodeDate(2024, 3, 5).Value + 0.5));
    const std::string first = plat::VarToStr(server_.Call("Request", JobRequest()));
    const std::string second = plat::VarToStr(server_.Call("Request", JobRequest(2)));
    EXPECT_EQ(first, "20240305000001");
    EXPECT_EQ(second, "20240305000002");
    EXPECT_EQ(plat::VarToStr(server_.Call("ErrorDescript")), "");

    const Variant job = server_.Call("GetJob", second);
    ASSERT_TRUE(job.IsArray());
    EXPECT_EQ(plat::VarToStr(job[1]), "202403050001");
    EXPECT_EQ(plat::VarToStr(job[2]), "GLTB07");
    EXPECT_EQ(plat::VarToStr(job[4]), "A001");
    EXPECT_EQ(plat::VarToStr(job[6]), "R");
    EXPECT_EQ(job[7].AsInteger(), 2);
    EXPECT_DOUBLE_EQ(job[8].AsDouble(), 45357.25);
    EXPECT_EQ(plat::VarToStr(job[9]), "W");
    const Variant request = job[11];
    EXPECT_EQ(request[1][1][0].WideStringRef(), u"条件1");
    EXPECT_EQ(request[2][9][2].WideStringRef(), u"202403");

    machine_.Machine().AdvanceClock(1);
    EXPECT_EQ(plat::VarToStr(server_.Call("Request", JobRequest())), "20240306000001");
}

TEST_F(AppServer, RecurringJobsNeedTheirPeriodAndRules) {
    Variant request = JobRequest(2, "r");
    EXPECT_EQ(plat::VarToStr(server_.Call("Request", request)), "ERROR");
    EXPECT_FALSE(plat::VarToStr(server_.Call("ErrorDescript")).empty());

    Variant periodic = plat::VarArrayCreate({0, 4});
    for (int i = 0; i <= 2; ++i)
        periodic[i] = request[i];
    periodic[3] = Arr({"Y", plat::TDateTime(45357.25), Arr({1, "1"}), Arr({})});
    periodic[4] = Arr({0});
    const std::string job = plat::VarToStr(server_.Call("Request", periodic));
    ASSERT_NE(job, "ERROR");
    EXPECT_EQ(plat::VarToStr(server_.Call("GetJob", job)[6]), "r");
}

TEST_F(AppServer, RefusesMisshapenRequestsWithAReason) {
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
    for (const auto& [name, request] : cases) {
        EXPECT_EQ(plat::VarToStr(server_.Call("Request", request)), "ERROR") << name;
        EXPECT_FALSE(plat::Trim(plat::VarToStr(server_.Call("ErrorDescript"))).empty()) << name;
    }
    // A good request afterwards clears the reason.
    EXPECT_NE(plat::VarToStr(server_.Call("Request", JobRequest())), "ERROR");
    EXPECT_EQ(plat::VarToStr(server_.Call("ErrorDescript")), "");
}

TEST_F(AppServer, RegisteredJobsRecordTheirEnd) {
    const std::string ok = plat::VarToStr(server_.Call("Request1", JobRequest(1), "PC-ACCT01"));
    const std::string failed = plat::VarToStr(server_.Call("Request1", JobRequest(1), "PC-ACCT01"));
    Variant id = ok;
    server_.Call("UpdateStatus1", id, "", plat::TDateTime(45360.0));
    Variant id2 = failed;
    server_.Call("UpdateStatus1", id2, Gb("产生报表失败; "), plat::TDateTime(45360.5));

    EXPECT_EQ(plat::VarToStr(server_.Call("GetJob", ok)[9]), "F");
    const Variant job = server_.Call("GetJob", failed);
    EXPECT_EQ(plat::VarToStr(job[9]), "E");
    EXPECT_EQ(plat::VarToStr(job[10]), Gb("产生报表失败; "));
    const Variant history = server_.Call("GetJobHistory", failed);
    ASSERT_EQ(plat::VarArrayHighBound(history, 1), 1);
    EXPECT_EQ(plat::VarToStr(history[0][0]), "W");
    EXPECT_EQ(plat::VarToStr(history[1][0]), "E");
    EXPECT_DOUBLE_EQ(history[1][2].AsDouble(), 45360.5);

    Variant unknown = "19990101000001";
    EXPECT_THROW(server_.Call("UpdateStatus1", unknown, "", plat::TDateTime(1.0)), plat::EOleException);
    EXPECT_TRUE(server_.Call("GetJob", "19990101000001").IsEmpty());
}

TEST_F(AppServer, SchemesAreStoredPerUserAndProgram) {
    const std::string name = Gb("月报方案");
    const std::string values = "1\r\n" + Gb("现金") + "\r\nTrue\r\n";
    Variant record = Arr({name, "A001", "20240305", "GLTB07", "ed07.text;chk08.checked;", values, false});
    EXPECT_EQ(plat::VarToStr(server_.Call("InsertConTable", record)), "");
    Variant other = Arr({Gb("季报方案"), "A001", "20240306", "GLTB07", "ed07.text;", "2\r\n", false});
    EXPECT_EQ(plat::VarToStr(server_.Call("InsertConTable", other)), "");
    Variant elsewhere = Arr({name, "A002", "20240305", "GLTB07", "ed07.text;", "3\r\n", false});
    EXPECT_EQ(plat::VarToStr(server_.Call("InsertConTable", elsewhere)), "");

    Variant key = Arr({"A001", "GLTB07"});
    server_.Call("LoadTable", key);
    const Variant provider = server_.Call("GetProviderRows", "pvdConSave");
    const Variant fields = provider[0];
    ASSERT_EQ(plat::VarArrayHighBound(fields, 1), 5);
    const char* names[] = {"NCONDITION", "CREATOR", "CREATE_DATE", "PROGRAMME", "SCONDITION", "VCONDITION"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(plat::VarToStr(fields[i][0]), names[i]);
    const Variant rows = provider[1];
    ASSERT_EQ(plat::VarArrayHighBound(rows, 1), 1);  // A002's scheme is not listed
    // In index order NCONDITION;CREATOR;PROGRAMME (bytes): 季 (BCBE) before 月 (D4C2).
    EXPECT_EQ(plat::VarToStr(rows[0][0]), Gb("季报方案"));
    EXPECT_EQ(plat::VarToStr(rows[1][0]), name);
    EXPECT_EQ(plat::VarToStr(rows[1][2]), "20240305");
    EXPECT_EQ(plat::VarToStr(rows[1][5]), values);
}

TEST_F(AppServer, SavingAnExistingSchemeNeedsTheReplaceFlag) {
    Variant first = Arr({"Plan", "A001", "20240305", "GLTB07", "ed07.text;", "1\r\n", false});
    ASSERT_EQ(plat::VarToStr(server_.Call("InsertConTable", first)), "");
    Variant again = Arr({"Plan", "A001", "20240401", "GLTB07", "ed07.text;", "2\r\n", false});
    EXPECT_EQ(plat::VarToStr(server_.Call("InsertConTable", again)), Gb("此方案名称已经存在！"));
    Variant replace = Arr({"Plan", "A001", "20240401", "GLTB07", "ed07.text;", "2\r\n", true});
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
    for (auto [name, record] : cases)
        EXPECT_NE(plat::VarToStr(server_.Call("InsertConTable", record)), "") << name;
    Variant twenty = Arr({std::string(20, 'N'), "A001", "20240305", "GLTB07", "a.text;", "", false});
    EXPECT_EQ(plat::VarToStr(server_.Call("InsertConTable", twenty)), "");
}

TEST_F(AppServer, RenamesAndDeletesSchemes) {
    for (const char* n : {"Plan", "Other"}) {
        Variant r = Arr({n, "A001", "20240305", "GLTB07", "a.text;", "x\r\n", false});
        ASSERT_EQ(plat::VarToStr(server_.Call("InsertConTable", r)), "");
    }
    const auto rename = [&](const char* from, const std::string& to) {
        Variant oldKey = Arr({from, "A001", "GLTB07"});
        Variant newKey = Arr({to, "A001", "GLTB07"});
        return plat::VarToStr(server_.Call("ChangeConName", oldKey, newKey));
    };
    EXPECT_NE(rename("Plan", "Other"), "");   // taken
    EXPECT_NE(rename("Missing", "New"), "");  // nothing to rename
    EXPECT_NE(rename("Plan", std::string(21, 'x')), "");
    EXPECT_EQ(rename("Plan", "OTHER"), "");  // differs in case only: another name
    const plat::Variant validator = WorkCenter("A001").Call("Com_Validator");
    Variant found;
    EXPECT_TRUE(
        validator.Call("CheckValue", "GENES", "01", "KRVDEMO01", Arr({"OTHER", "A001", "GLTB07"}), found)
            .AsBoolean());
    EXPECT_FALSE(
        validator.Call("CheckValue", "GENES", "01", "KRVDEMO01", Arr({"Plan", "A001", "GLTB07"}), found)
            .AsBoolean());

    Variant key = Arr({"OTHER", "A001", "GLTB07"});
    EXPECT_EQ(plat::VarToStr(server_.Call("DeleteConTable", key)), "");
    EXPECT_NE(plat::VarToStr(server_.Call("DeleteConTable", key)), "");
}

TEST_F(AppServer, SchemeNamesAndTextsKeepEveryByte) {
    const std::string name("\x81\x40\xFE\xFF\x01 ;\x03", 8);
    const std::string values("a\x00\xA1\r\n\x03\xFF", 8);
    Variant r = Arr({name, "A001", "20240305", "GLTB07", "sp02.style;", values, false});
    ASSERT_EQ(plat::VarToStr(server_.Call("InsertConTable", r)), "");
    Variant key = Arr({"A001", "GLTB07"});
    server_.Call("LoadTable", key);
    const Variant rows = server_.Call("GetProviderRows", "pvdConSave")[1];
    ASSERT_EQ(plat::VarArrayHighBound(rows, 1), 0);
    EXPECT_EQ(rows[0][0].StringRef(), name);
    EXPECT_EQ(rows[0][5].StringRef(), values);
}

TEST_F(AppServer, ProviderRowsNeedLoadTableAndAKnownProvider) {
    const Variant before = server_.Call("GetProviderRows", "pvdConSave");
    EXPECT_EQ(plat::VarArrayHighBound(before[1], 1), -1);
    EXPECT_THROW(server_.Call("GetProviderRows", "pvdOther"), plat::EOleException);
}
