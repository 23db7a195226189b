// The work-center object and its counter, validator and lookup services, created by ProgID and
// called as the plug-in calls them, on the demo companies.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "SuiteFixture.h"
#include "platform/CodePage.h"
#include "platform/Dispatch.h"
#include "platform/SysUtils.h"
#include "suite/db/SqliteDb.h"
#include "suite/reportsite/ReportSite.h"
#include "suite/workcenter/SimpleSql.h"
#include "suite/workcenter/WorkCenter.h"

using plat::Variant;
using suitetest::Arr;
using suitetest::Gb;

namespace {

// Members are initialised after the SuiteTest constructor, so the registry and the databases
// already exist when WorkCenter() logs in. The counter and the validator both come from that login
// to company 01.
class WorkCenterTest : public suitetest::SuiteTest {
  protected:
    Variant wc_ = WorkCenter();
    Variant counter_ = wc_.Call("Com_Counter");
    Variant validator_ = wc_.Call("Com_Validator");

    // Runs the SIMPLESQL counter with the statement and the wanted columns, and passes company and
    // database as the third argument. The answer is indexed by row, then column.
    Variant Sql(const std::string& sql, const std::string& column, const char* db = "KRVDEMO01",
                const char* company = "01") {
        Variant args = Arr({sql, column});
        return counter_.Call("GetCounter", "SIMPLESQL", args, Arr({company, db}));
    }
    // The plug-in's validator query: found or not, and the row.
    bool Query(const char* method, const std::string& table, const std::string& code, Variant keys,
               Variant& row, const char* db = "KRVDEMO01") {
        // The fifth argument starts empty and is filled by the validator as an out value, which is
        // read back after Invoke. Not found leaves it empty, as
        // ValidatorAnswersTheRowsTheWindowsRead checks.
        Variant t = table, c = code, d = db;
        std::vector<Variant> args{t, c, d, keys, Variant()};
        const bool found = validator_.Invoke(method, args).AsBoolean();
        row = args[4];
        return found;
    }
};

// Counts the arguments a catalogue text takes.
int Placeholders(const std::string& text) {
    // Only "%s" is counted. The bound i + 1 < size keeps the look-ahead inside the text. For
    // example, "%s%s" counts 2, and "%%s" counts 1, because the pair at index 1 matches.
    int n = 0;
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '%' && text[i + 1] == 's') ++n;
    return n;
}

}  // namespace

// Each text must avoid the undefined-message marker, hold exactly as many "%s" as the plug-in
// fills, and format without throwing when given that many "x" arguments.
TEST_F(WorkCenterTest, CatalogHasATextForEveryMessageThePlugInRaises) {
    // type, number, the number of arguments the plug-in passes.
    const struct {
        const char* type;
        const char* number;
        int args;
    } messages[] = {
        {"E", "000001", 1}, {"E", "000005", 0}, {"E", "000006", 0}, {"E", "000013", 1}, {"E", "000015", 0},
        {"E", "000016", 0}, {"E", "000030", 0}, {"E", "000036", 0}, {"E", "000037", 0}, {"E", "000038", 0},
        {"E", "000438", 1}, {"E", "100082", 2}, {"E", "100110", 0}, {"E", "200056", 0}, {"E", "200057", 0},
        {"I", "000003", 0}, {"I", "000004", 1}, {"I", "000005", 0}, {"I", "000008", 0}, {"I", "000009", 0},
        {"I", "000010", 0}, {"I", "000011", 0}, {"W", "000002", 3}, {"W", "000003", 3}, {"W", "000004", 1},
        {"W", "000014", 0}, {"R", "100235", 0}, {"R", "100236", 0}, {"R", "200235", 0},
    };
    const std::string undefined = Gb("未定义的消息");
    for (const auto& m : messages) {
        const std::string text = plat::VarToStr(wc_.Call("GetMessage", m.type, m.number));
        EXPECT_EQ(text.find(undefined), std::string::npos) << m.type << m.number;
        EXPECT_EQ(Placeholders(text), m.args) << m.type << m.number;
        std::vector<Variant> args(static_cast<size_t>(m.args), Variant("x"));
        EXPECT_NO_THROW(plat::Format(text, args)) << m.type << m.number;
    }
    EXPECT_EQ(plat::VarToStr(wc_.Call("GetMessage", "I", "000004")), Gb("作业已提交, 作业编号: %s"));
    // The short number "4" reaches the same entry as "000004".
    EXPECT_EQ(plat::VarToStr(wc_.Call("GetMessage", "I", "4")), Gb("作业已提交, 作业编号: %s"));
    // An unknown number answers the undefined-message text instead of throwing.
    EXPECT_NE(plat::VarToStr(wc_.Call("GetMessage", "E", "999999")).find(undefined), std::string::npos);
}

TEST_F(WorkCenterTest, SystemParametersComeAsTwoRows) {
    // Two dimensions: the first has bounds 0..1 (names, values), and the second runs over the
    // parameters. info(0, i) is a name and info(1, i) its value.
    const Variant info = counter_.Call("GetSysInfo", "01");
    ASSERT_EQ(plat::VarArrayDimCount(info), 2);
    ASSERT_EQ(plat::VarArrayHighBound(info, 1), 1);
    std::map<std::string, std::string> params;
    for (int i = 0; i <= plat::VarArrayHighBound(info, 2); ++i)
        params[plat::VarToStr(info(0, i))] = plat::VarToStr(info(1, i));
    EXPECT_EQ(params["Sys001"], "1");
    EXPECT_EQ(params["Sys002"], "/");
    EXPECT_EQ(params["KRV002"], Gb("示范电子"));
    EXPECT_EQ(params["SYS007"], Gb("按产品类别"));
    EXPECT_EQ(params["SYS026"], "1");
    EXPECT_EQ(params["SYS181"], "Y");
    EXPECT_TRUE(params.count("SYS010"));

    // Company 02 is reached through its own login's Com_VarManager. The counter logged in to
    // company 01 refuses "02" outright.
    const Variant other = WorkCenter("DS", "02", "KRVDEMO02").Call("Com_VarManager").Call("GetSysInfo", "02");
    std::map<std::string, std::string> second;
    for (int i = 0; i <= plat::VarArrayHighBound(other, 2); ++i)
        second[plat::VarToStr(other(0, i))] = plat::VarToStr(other(1, i));
    EXPECT_EQ(second["Sys001"], "2");
    EXPECT_EQ(second["Sys002"], "-");
    // operator[] answers "" for a name that is missing, so this passes whether company 02 lacks
    // SYS007 or stores it empty.
    EXPECT_EQ(second["SYS007"], "");
    EXPECT_THROW(counter_.Call("GetSysInfo", "02"), plat::EOleException);
}

TEST_F(WorkCenterTest, VersionTypeAndProductCodeComeFromTheCompany) {
    EXPECT_EQ(wc_.Call("VersionType").AsInteger(), 1);
    EXPECT_EQ(wc_.Call("ProductID").AsInteger(), 3);
    EXPECT_EQ(WorkCenter("DS", "02", "KRVDEMO02").Call("VersionType").AsInteger(), 2);
}

TEST_F(WorkCenterTest, LoginMustNameTheCompanysDatabase) {
    // Calls before Login throw. A database of another company, or a name with a path in it,
    // refuses the login. A good login answers true and sets DBName.
    Variant fresh = Create("WardenWorkCenter.Manager");
    EXPECT_THROW(fresh.Call("GetMessage", "E", "000006"), plat::EOleException);
    EXPECT_THROW(fresh.Call("Login", "DS", "02", "KRVDEMO01"), plat::EOleException);
    EXPECT_THROW(fresh.Call("Login", "DS", "01", "../KRVDEMO01"), plat::EOleException);
    EXPECT_TRUE(fresh.Call("Login", "DS", "01", "KRVDEMO01").AsBoolean());
    EXPECT_EQ(plat::VarToStr(fresh.Get("DBName")), "KRVDEMO01");
}

// The work center keeps its login's database open between calls: what another connection commits
// is answered at the next call, and a new login answers from its own database.
TEST_F(WorkCenterTest, CatalogueAndSettingsFollowTheDatabaseAndTheLogin) {
    EXPECT_EQ(plat::VarToStr(wc_.Call("GetMessage", "I", "000004")), Gb("作业已提交, 作业编号: %s"));
    EXPECT_EQ(wc_.Call("VersionType").AsInteger(), 1);
    {
        // A second connection writes the catalogue text and the edition. The block closes that
        // connection before the work center is asked again.
        suite::Database db(DataFolder() / "KRVDEMO01.db", suite::OpenMode::ReadWrite);
        db.Prepare("UPDATE ADMMG SET MG003 = ? WHERE MG001 = 'I' AND MG002 = '000004'")
            .Bind(1, "job %s")
            .Run();
        db.Prepare("UPDATE KRVINTMA SET MA003 = '2' WHERE MA001 = 'VersionType'").Run();
    }
    EXPECT_EQ(plat::VarToStr(wc_.Call("GetMessage", "I", "000004")), "job %s");
    EXPECT_EQ(wc_.Call("VersionType").AsInteger(), 2);

    // A login that fails leaves the earlier login in place, which the unchanged "job %s" shows.
    EXPECT_THROW(wc_.Call("Login", "DS", "02", "KRVDEMO01"), plat::EOleException);
    EXPECT_EQ(plat::VarToStr(wc_.Call("GetMessage", "I", "000004")), "job %s");  // the login stays
    EXPECT_TRUE(wc_.Call("Login", "DS", "02", "KRVDEMO02").AsBoolean());
    EXPECT_EQ(plat::VarToStr(wc_.Call("GetMessage", "I", "000004")), Gb("作业已提交, 作业编号: %s"));
}

TEST_F(WorkCenterTest, SimpleSqlAnswersRowsOfColumns) {
    // The "$$" company mark before a table name is removed before the statement runs. The two demo
    // companies answer different levels, 4 and 2.
    const Variant level = Sql("SELECT MAX(MA022) MA022 FROM $$ACTMA ", "MA022");
    EXPECT_EQ(level[0][0].AsInteger(), 4);
    EXPECT_EQ(Sql("SELECT MAX(MA022) MA022 FROM $$ACTMA ", "MA022", "KRVDEMO02", "02")[0][0].AsInteger(), 2);

    const Variant portal = Sql("SELECT MA003 FROM KRVINTMA WHERE MA001='StartupPortal' ", "MA003");
    EXPECT_EQ(plat::VarToStr(portal[0][0]), "N");
    const Variant address =
        Sql("SELECT MA003 FROM KRVINTMA WHERE MA001='Portal WS' ", "MA003", "KRVDEMO02", "02");
    EXPECT_EQ(plat::VarToStr(address[0][0]), "http://127.0.0.1:8081/portal");

    const Variant none = Sql("SELECT MA003 FROM KRVINTMA WHERE MA001='Nothing'", "MA003");
    // No rows gives an empty array with high bound -1.
    EXPECT_EQ(plat::VarArrayHighBound(none, 1), -1);
    // Columns are matched without regard to case and answered in the order asked, not the
    // statement's order. "ma001, MA002" puts MA001 ("1") first and MA002 second. There are four
    // rows (high bound 3).
    const Variant two = Sql("SELECT MA002, MA001 FROM ACTMA WHERE MA022 = 1 ORDER BY MA001", "ma001, MA002");
    EXPECT_EQ(plat::VarToStr(two[0][0]), "1");
    EXPECT_EQ(plat::VarToStr(two[0][1]), Gb("资产类"));
    EXPECT_EQ(plat::VarArrayHighBound(two, 1), 3);
}

TEST_F(WorkCenterTest, SimpleSqlRunsNothingButOneSelect) {
    const char* refused[] = {
        "DELETE FROM ACTMA",
        "UPDATE KRVMA SET MA003 = '000000'",
        "SELECT 1; DELETE FROM ACTMA",
        "SELECT * FROM ACTMA; SELECT 1",
        "PRAGMA table_info(ACTMA)",
        "ATTACH DATABASE 'x.db' AS x",
        "WITH t AS (SELECT 1) DELETE FROM ACTMA",
        "SELECT * FROM ACTMA WHERE MA001 = ?",
        "SELECT * FROM ACTMA WHERE MA001 = $$",
        "SELECTX 1",
        "SELECT * FROM NOTABLE",
        "SELECT MA001 FROM ACTMA",  // asks for a column the statement lacks (below)
    };
    // Every statement except the last is sent with an empty column list. The last one is valid but
    // is asked for MA002, which it does not select.
    for (size_t i = 0; i + 1 < std::size(refused); ++i)
        EXPECT_THROW(Sql(refused[i], ""), plat::EOleException) << refused[i];
    EXPECT_THROW(Sql(refused[std::size(refused) - 1], "MA002"), plat::EOleException);
    // Nothing was changed.
    EXPECT_EQ(Sql("SELECT COUNT(*) N FROM ACTMA", "N")[0][0].AsInteger(), 30);
}

TEST(SimpleSql, CompanyMarksAreRemovedOnlyBeforeNames) {
    // "$$" is dropped before a letter or an underscore. Before a quote or a digit it stays.
    EXPECT_EQ(suite::ResolveCompanyTables("SELECT * FROM $$ACTMA A JOIN $$_X"),
              "SELECT * FROM ACTMA A JOIN _X");
    EXPECT_EQ(suite::ResolveCompanyTables("SELECT '$$' || $$1"), "SELECT '$$' || $$1");
}

TEST_F(WorkCenterTest, CounterNamesTheUnknown) {
    // An unknown counter name throws instead of answering empty.
    Variant args = Arr({"x"});
    EXPECT_THROW(counter_.Call("GetCounter", "NEXTNUMBER", args, Arr({"01", "KRVDEMO01"})),
                 plat::EOleException);
}

TEST_F(WorkCenterTest, ValidatorAnswersTheRowsTheWindowsRead) {
    Variant row;
    // The row is zero-based and holds the table's columns. The check for 7 guards the read of
    // row[7].
    ASSERT_TRUE(Query("CheckValue", "ADMMB", "01", Arr({"GLTB07"}), row));
    EXPECT_EQ(plat::VarToStr(row[0]), Gb("试算表"));
    EXPECT_EQ(plat::VarToStr(row[4]), "Y");
    ASSERT_GE(plat::VarArrayHighBound(row, 1), 7);
    EXPECT_EQ(plat::VarToStr(row[7]), "Trial Balance");

    ASSERT_TRUE(Query("QueryData", "ADMMB", "11", Arr({"GLTB02"}), row));
    EXPECT_EQ(plat::VarToStr(row[3]), "Y");

    ASSERT_TRUE(Query("QueryData", "CMSMT", "01", Arr({"GLTB07"}), row));
    ASSERT_EQ(plat::VarArrayHighBound(row, 1), 18);
    EXPECT_EQ(plat::VarToStr(row[0]), "F01");
    EXPECT_EQ(plat::VarToStr(row[1]), "Y");
    EXPECT_EQ(plat::VarToStr(row[3]), Gb("本报表仅供内部使用"));
    EXPECT_EQ(plat::VarToStr(row[6]), "S01");
    EXPECT_EQ(plat::VarToStr(row[7]), "Y");
    EXPECT_EQ(plat::VarToStr(row[9]), Gb("制表:"));
    EXPECT_EQ(plat::VarToStr(row[11]), Gb("核准:"));
    EXPECT_EQ(plat::VarToStr(row[17]), "Y");
    EXPECT_EQ(plat::VarToStr(row[18]), "N");

    // CMSMS takes two keys, the kind and then the code. S02 exists under kind 2 but not kind 1,
    // and the miss answers false with the row left empty.
    ASSERT_TRUE(Query("QueryData", "CMSMS", "01", Arr({"2", "S02"}), row));
    EXPECT_EQ(plat::VarToStr(row[1]), Gb("经办:"));
    EXPECT_EQ(plat::VarToStr(row[2]), Gb("主管:"));
    EXPECT_FALSE(Query("QueryData", "CMSMS", "01", Arr({"1", "S02"}), row));
    EXPECT_TRUE(row.IsEmpty());

    ASSERT_TRUE(Query("QueryData", "CMSMA", "02", Arr({""}), row));
    // The demo's site address is where krv-reportsite listens by default.
    EXPECT_EQ(plat::VarToStr(row[0]), "http://127.0.0.1:" + std::to_string(suite::kDefaultReportSitePort));

    EXPECT_TRUE(Query("CheckValue", "CMSMF", "01", Arr({"USD"}), row));
    EXPECT_FALSE(Query("CheckValue", "CMSMF", "01", Arr({"XYZ"}), row));

    // The database version is answered as text. Demo 02 holds an older version that sorts lower
    // than demo 01's.
    ASSERT_TRUE(Query("QueryData", "KRVME", "01", Arr({"Zq", "KRVDEMO01"}), row));
    EXPECT_EQ(plat::VarToStr(row[0]), "ZqDB7.2.0000");
    ASSERT_TRUE(Query("QueryData", "KRVME", "01", Arr({"Zq", "KRVDEMO02"}), row, "KRVDEMO02"));
    EXPECT_LT(plat::VarToStr(row[0]), "ZqDB7.2.0000");
}

// ACTMH query 03 maps a date to its period. In demo 01 periods follow calendar months, for example
// 20240229 gives 202402. Demo 02 is shifted: 20250115 gives 202410 and 20240401 gives 202401.
TEST_F(WorkCenterTest, PeriodsAreFoundByDate) {
    const struct {
        const char* db;
        const char* date;
        const char* period;
    } cases[] = {
        {"KRVDEMO01", "20240229", "202402"},
        {"KRVDEMO01", "20231231", "202312"},
        {"KRVDEMO02", "20250115", "202410"},
        {"KRVDEMO02", "20240401", "202401"},
    };
    for (const auto& c : cases) {
        Variant row;
        ASSERT_TRUE(Query("QueryData", "ACTMH", "03", Arr({c.date}), row, c.db)) << c.date;
        EXPECT_EQ(plat::VarToStr(row[0]), c.period) << c.db << " " << c.date;
    }
    Variant row;
    // A date past every stored period answers not found instead of throwing.
    EXPECT_FALSE(Query("QueryData", "ACTMH", "03", Arr({"20300101"}), row));
}

TEST_F(WorkCenterTest, ValidatorRefusesUnknownQueriesAndWrongKeys) {
    Variant row;
    // A row that is not found answers false, but a bad query throws: an unknown table, one key
    // where CMSMS needs two, or an unknown database.
    EXPECT_THROW(Query("QueryData", "NOTAB", "01", Arr({"x"}), row), plat::EOleException);
    EXPECT_THROW(Query("QueryData", "CMSMS", "01", Arr({"F01"}), row), plat::EOleException);
    EXPECT_THROW(Query("QueryData", "ADMMB", "01", Arr({"GLTB07"}), row, "NODB"), plat::EOleException);
}

TEST_F(WorkCenterTest, CheckValueHonoursTheDataRestriction) {
    // The restriction text holds the table, "2" and the codes RMB and HKD, each ended by \x03. It
    // limits CheckValue on CMSMF only: USD is refused there, but QueryData still finds it, and
    // ADMMB is untouched.
    validator_.Set("ProductID", 3);
    validator_.Set("BaseLimited", Variant(std::u16string(u"CMSMF\x03"
                                                         u"2\x03RMB\x03HKD\x03")));
    EXPECT_EQ(validator_.Get("ProductID").AsInteger(), 3);
    Variant row;
    EXPECT_TRUE(Query("CheckValue", "CMSMF", "01", Arr({"HKD"}), row));
    EXPECT_FALSE(Query("CheckValue", "CMSMF", "01", Arr({"USD"}), row));
    EXPECT_TRUE(Query("QueryData", "CMSMF", "01", Arr({"USD"}), row));
    EXPECT_TRUE(Query("CheckValue", "ADMMB", "01", Arr({"GLTB07"}), row));
}

TEST_F(WorkCenterTest, UserDefinedConditionsAreSavedListedAndDeleted) {
    const auto call = [&](const char* name, Variant args) {
        return counter_.Call("GetCounter", name, args, Arr({"01", "KRVDEMO01"}));
    };
    // Each row has four elements: control, value, a kind text and "". The sp02 value is an array
    // of pairs, and its second pair holds only a code.
    const Variant rows =
        Arr({Arr({"ed06", "USD", "", ""}),
             Arr({"sp02", Arr({Arr({"1001", Gb("库存现金")}), Arr({"1002"})}), "sp_Discrete", ""}),
             Arr({"chk07", "Y", "", ""})});
    call("INSERTUSERDEFOPTION", Arr({"01", "A001", "U01", Gb("外币试算"), "GLTB07", rows, "N"}));
    call("INSERTUSERDEFOPTION", Arr({"01", "A002", "U02", Gb("共用条件"), "GLTB07", Arr({}), "Y"}));
    call("INSERTUSERDEFOPTION", Arr({"01", "A002", "U03", Gb("私人条件"), "GLTB07", Arr({}), "N"}));

    const Variant list = call("GETUSERDEFOPTION", Arr({"1", "01", "A001", "GLTB07"}));
    // The count comes first and the entries follow from index 1. A001 sees its own U01 and the
    // shared U02 ("Y"), but not A002's private U03.
    ASSERT_EQ(list[0].AsInteger(), 2);  // own entry and the shared one
    EXPECT_EQ(plat::VarToStr(list[1][0]), "U01");
    EXPECT_EQ(plat::VarToStr(list[1][1]), Gb("外币试算"));
    EXPECT_EQ(plat::VarToStr(list[1][2]), "N");
    EXPECT_EQ(plat::VarToStr(list[1][3]), "A001");
    EXPECT_EQ(plat::VarToStr(list[2][0]), "U02");

    // Mode "2" with a code answers that entry's rows, with the count at index 0. The one-element
    // pair keeps high bound 0.
    const Variant content = call("GETUSERDEFOPTION", Arr({"2", "01", "A001", "GLTB07", "U01"}));
    ASSERT_EQ(content[0].AsInteger(), 3);
    EXPECT_EQ(plat::VarToStr(content[1][1]), "USD");
    EXPECT_EQ(plat::VarToStr(content[2][1][0][1]), Gb("库存现金"));
    EXPECT_EQ(plat::VarArrayHighBound(content[2][1][1], 1), 0);
    EXPECT_EQ(plat::VarToStr(content[2][2]), "sp_Discrete");

    // Saving under the same code replaces the entry and its rows.
    call("INSERTUSERDEFOPTION",
         Arr({"01", "A001", "U01", Gb("外币"), "GLTB07", Arr({Arr({"ed07", "2", "", ""})}), "Y"}));
    EXPECT_EQ(call("GETUSERDEFOPTION", Arr({"2", "01", "A001", "GLTB07", "U01"}))[0].AsInteger(), 1);

    // After the delete, only the shared entry is listed and U01 has no rows. Deleting it again
    // throws.
    call("DELUSERDEFOPTION", Arr({"01", "A001", "U01", "GLTB07"}));
    EXPECT_EQ(call("GETUSERDEFOPTION", Arr({"1", "01", "A001", "GLTB07"}))[0].AsInteger(), 1);
    EXPECT_EQ(call("GETUSERDEFOPTION", Arr({"2", "01", "A001", "GLTB07", "U01"}))[0].AsInteger(), 0);
    EXPECT_THROW(call("DELUSERDEFOPTION", Arr({"01", "A001", "U01", "GLTB07"})), plat::EOleException);
}

TEST_F(WorkCenterTest, UserDefinedConditionIsDeletedOnlyByItsOwnerOrASuperUser) {
    // Whoever calls the server: the owner A001, a super user DS, or another ordinary user A002.
    const struct {
        const char* caller;
        bool deleted;
    } cases[] = {{"A002", false}, {"A003", false}, {"A001", true}, {"DS", true}};
    // Each case inserts U01 for A001 again, which replaces any earlier copy, deletes it through
    // the caller's own login, and then checks through counter_ whether it is gone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caller);
        counter_.Call("GetCounter", "INSERTUSERDEFOPTION",
                      Arr({"01", "A001", "U01", "n", "GLTB07", Arr({Arr({"ed06", "", "", ""})}), "Y"}),
                      Arr({"01", "KRVDEMO01"}));
        Variant callerCounter = WorkCenter(c.caller).Call("Com_Counter");
        const auto remove = [&] {
            callerCounter.Call("GetCounter", "DELUSERDEFOPTION", Arr({"01", "A001", "U01", "GLTB07"}),
                               Arr({"01", "KRVDEMO01"}));
        };
        if (c.deleted)
            EXPECT_NO_THROW(remove());
        else
            EXPECT_THROW(remove(), plat::EOleException);
        const Variant content =
            counter_.Call("GetCounter", "GETUSERDEFOPTION", Arr({"2", "01", "A001", "GLTB07", "U01"}),
                          Arr({"01", "KRVDEMO01"}));
        EXPECT_EQ(content[0].AsInteger(), c.deleted ? 0 : 1);
    }
}

TEST_F(WorkCenterTest, UserDefinedConditionsRefuseBadEntries) {
    const auto insert = [&](Variant args) {
        counter_.Call("GetCounter", "INSERTUSERDEFOPTION", args, Arr({"01", "KRVDEMO01"}));
    };
    const Variant ok = Arr({Arr({"ed06", "", "", ""})});
    // Refused entries: an empty code, a 21-character code, a 31-character name, a row of two
    // elements instead of four, and company 02 under a login to 01. The last call accepts a
    // 20-character code and a 30-character name.
    EXPECT_THROW(insert(Arr({"01", "A001", "", "n", "GLTB07", ok, "N"})), plat::EOleException);
    EXPECT_THROW(insert(Arr({"01", "A001", std::string(21, 'C'), "n", "GLTB07", ok, "N"})),
                 plat::EOleException);
    EXPECT_THROW(insert(Arr({"01", "A001", "C", std::string(31, 'n'), "GLTB07", ok, "N"})),
                 plat::EOleException);
    EXPECT_THROW(insert(Arr({"01", "A001", "C", "n", "GLTB07", Arr({Arr({"ed06", ""})}), "N"})),
                 plat::EOleException);
    EXPECT_THROW(insert(Arr({"02", "A001", "C", "n", "GLTB07", ok, "N"})), plat::EOleException);
    EXPECT_NO_THROW(
        insert(Arr({"01", "A001", std::string(20, 'C'), std::string(30, 'n'), "GLTB07", ok, "N"})));
}

TEST_F(WorkCenterTest, HelpRequestsAreRecorded) {
    // An array of module and topic is recorded as one pair. A plain text throws.
    wc_.Call("CallHelp", Arr({"GLT", "1207000"}));
    const Variant asked = wc_.Call("HelpRequests");
    ASSERT_EQ(plat::VarArrayHighBound(asked, 1), 0);
    EXPECT_EQ(plat::VarToStr(asked[0][0]), "GLT");
    EXPECT_EQ(plat::VarToStr(asked[0][1]), "1207000");
    EXPECT_THROW(wc_.Call("CallHelp", "GLT"), plat::EOleException);
}

TEST_F(WorkCenterTest, FileListNamesTheServersCopy) {
    // The file is written in the server's package folder. The lookup finds it though the name
    // asked is in lower case, and the answer starts with "<Modify>" and names the path. A missing
    // file answers "", and a relative path that climbs out of the folder throws.
    machine_.WriteFile("C:\\KRV\\Server\\S_PKG\\GLTB07S.dll", "package");
    const std::string info = plat::VarToStr(wc_.Call("GetFileList", Arr({"gltb07s.dll"})));
    EXPECT_EQ(info.rfind("<Modify>", 0), 0u);
    EXPECT_NE(info.find("</Modify><Path>C:\\KRV\\Server\\S_PKG\\GLTB07S.dll</Path>"), std::string::npos);
    EXPECT_EQ(plat::VarToStr(wc_.Call("GetFileList", Arr({"missing.dll"}))), "");
    EXPECT_THROW(wc_.Call("GetFileList", Arr({"..\\Data\\KRVSYS.db"})), plat::EOleException);
}

TEST_F(WorkCenterTest, ConvertsBetweenBig5AndGb2312WithTraditionalForms) {
    // Simplified forms become the Traditional forms Big5 holds, and back.
    const std::string gb = Gb("科目余额表");
    // Compared as wide text, decoded from code page 950 and from UTF-8 (65001), so the byte forms
    // need not be spelled out. Both spellings of the reverse method answer the same.
    const std::string big5 = plat::VarToStr(wc_.Call("GBtoBig5", gb));
    EXPECT_EQ(plat::MultiByteToWide(950, big5), plat::MultiByteToWide(65001, "科目餘額表"));
    EXPECT_EQ(plat::VarToStr(wc_.Call("BIG5toGB", big5)), gb);
    EXPECT_EQ(plat::VarToStr(wc_.Call("Big5ToGB", big5)), gb);
}

// ---- the lookup service, answered by a scripted picker ----

class LookupTest : public suitetest::SuiteTest {
  protected:
    // picker_ is declared before wc_, so it already exists when CreateWorkCenter receives it.
    // lookup_ comes from that work center.
    std::shared_ptr<suitetest::ScriptedPicker> picker_ = std::make_shared<suitetest::ScriptedPicker>();
    Variant wc_ = [this] {
        auto wc = suite::CreateWorkCenter({"A001", "01", "KRVDEMO01"}, picker_);
        return Variant(wc);
    }();
    Variant lookup_ = wc_.Call("Com_F2Window");

    // The plug-in's 19-element F2GetData array.
    Variant F2(const char* table, const char* code, Variant keys, Variant text, bool restricted = false,
               const std::string& restriction = "") {
        // Nineteen elements, indexes 0..18. The restriction is turned into wide text with code
        // page 936, the work center itself sits at index 17, and the user is last.
        return Arr({table, code, keys, false, text, "01", "KRVDEMO01", 0, 1, false, 3, "", "", "",
                    Variant(plat::MultiByteToWide(936, restriction)), true, restricted, wc_, "A001"});
    }
};

TEST_F(LookupTest, CurrencyLookupStartsOnTheCurrentCodeAndAnswersTheChosenRow) {
    picker_->NextRows = {1};
    // NextRows {1} chooses the second row. Initial must point at RMB, the current code, and the
    // answer's first row must be the chosen row.
    const Variant answer = lookup_.Call("F2GetData", F2("CMSMF", "01", Arr({"RMB"}), ""));
    ASSERT_EQ(picker_->Shown.size(), 1u);
    const suite::PickList& shown = picker_->Shown[0];
    EXPECT_EQ(shown.Rows.size(), 5u);
    EXPECT_EQ(plat::VarToStr(shown.Rows[static_cast<size_t>(shown.Initial)][0]), "RMB");
    EXPECT_EQ(plat::VarToStr(answer[0][0]), plat::VarToStr(shown.Rows[1][0]));
}

TEST_F(LookupTest, FooterAndSignOffListsFollowTheKind) {
    picker_->NextRows = {0};
    // The text "1" lists footers and "2" lists sign-offs. NextRows {0} takes the first row of
    // each.
    const Variant footer = lookup_.Call("F2GetData", F2("CMSMS", "01", Arr({""}), Arr({"1"})));
    EXPECT_EQ(plat::VarToStr(footer[0][0]), "F01");
    EXPECT_EQ(plat::VarToStr(footer[0][2]), Gb("本报表仅供内部使用"));
    const Variant signOff = lookup_.Call("F2GetData", F2("CMSMS", "01", Arr({""}), Arr({"2"})));
    EXPECT_EQ(plat::VarToStr(signOff[0][0]), "S01");
    EXPECT_EQ(plat::VarToStr(signOff[0][4]), Gb("核准:"));
}

TEST_F(LookupTest, UserAndAccountLookups) {
    picker_->NextRows = {0};
    const Variant user = lookup_.Call("F2GetData", F2("KRVMA", "04", Arr({""}), ""));
    EXPECT_EQ(plat::VarToStr(user[0][0]), "A001");
    EXPECT_EQ(plat::VarToStr(user[0][3]), "zhang@demo01.example");

    picker_->NextRows = {0};
    lookup_.Call("F2GetData", F2("ACTMA", "03", Arr({""}), "1122"));
    EXPECT_EQ(picker_->Shown.back().Rows.size(), 4u);  // 1122, 112201, 11220101, 112202
}

TEST_F(LookupTest, RestrictionAndCancelling) {
    // An empty NextRows acts as cancelling and answers empty. The USD-only restriction leaves one
    // row shown, and a table with no lookup, ACTMH 03, throws.
    picker_->NextRows = {};
    EXPECT_TRUE(lookup_
                    .Call("F2GetData", F2("CMSMF", "01", Arr({""}), "", true,
                                          "CMSMF\x03"
                                          "1\x03USD\x03"))
                    .IsEmpty());
    EXPECT_EQ(picker_->Shown.back().Rows.size(), 1u);
    EXPECT_THROW(lookup_.Call("F2GetData", F2("ACTMH", "03", Arr({""}), "")), plat::EOleException);
}

TEST_F(LookupTest, ALookupWrittenForANewerDatabaseVersionIsRefusedBeforeAnythingIsShown) {
    // The F2GetData array with a database and the version the caller's lookups are written for.
    const auto withVersion = [&](const char* db, const char* version) {
        Variant args = F2("CMSMF", "01", Arr({""}), "");
        // Redim to high bound 19 adds a twentieth element for the version. Demo 02 is below
        // ZqDB7.2.0000, so that request throws before the picker is shown, which leaves Shown
        // unchanged.
        plat::VarArrayRedim(args, 19);
        args[6] = db;
        args[19] = version;
        return args;
    };
    picker_->NextRows = {0};
    EXPECT_FALSE(lookup_.Call("F2GetData", withVersion("KRVDEMO01", "ZqDB7.2.0000")).IsEmpty());
    const size_t shown = picker_->Shown.size();
    try {
        lookup_.Call("F2GetData", withVersion("KRVDEMO02", "ZqDB7.2.0000"));
        ADD_FAILURE() << "a database of version ZqDB7.1.0500 answered";
    } catch (const plat::EOleException& e) {
        EXPECT_NE(std::string(e.what()).find("ZqDB7.1.0500"), std::string::npos) << e.what();
    }
    EXPECT_EQ(picker_->Shown.size(), shown);
    // Without a version, or one the database has reached, the lookup is answered.
    EXPECT_FALSE(lookup_.Call("F2GetData", withVersion("KRVDEMO02", "")).IsEmpty());
    EXPECT_FALSE(lookup_.Call("F2GetData", withVersion("KRVDEMO02", "ZqDB7.1.0500")).IsEmpty());
}

TEST_F(LookupTest, DatePickerAndPhrases) {
    // A fixed clock makes "today" known. "2024/03/01" is not eight digits, so the picker starts on
    // 20240305, and true reaches it as the second value. The picker's answer comes back as it is,
    // empty stays empty, and an impossible date such as 20240230 throws.
    machine_.Machine().SetClock(plat::EncodeDate(2024, 3, 5));
    picker_->NextDate = "20240331";
    EXPECT_EQ(plat::VarToStr(lookup_.Call("ShowInputDay", Arr({true, "2024/03/01", "KRVDEMO01"}))),
              "20240331");
    ASSERT_EQ(picker_->DatesAsked.size(), 1u);
    EXPECT_EQ(picker_->DatesAsked[0].first, "20240305");  // not eight digits: today
    EXPECT_TRUE(picker_->DatesAsked[0].second);
    picker_->NextDate = "";
    EXPECT_EQ(plat::VarToStr(lookup_.Call("ShowInputDay", Arr({false, "20240110", "KRVDEMO01"}))), "");
    EXPECT_EQ(picker_->DatesAsked[1].first, "20240110");
    picker_->NextDate = "20240230";
    EXPECT_THROW(lookup_.Call("ShowInputDay", Arr({false, "20240110", "KRVDEMO01"})), plat::EOleException);

    // NextRows {2} picks the third phrase. Cancelling answers "", here through Com_Phrase.
    picker_->NextRows = {2};
    Variant user = "A001", db = "KRVDEMO01";
    EXPECT_EQ(plat::VarToStr(lookup_.Call("GetPhrase", user, db, 0)), Gb("按期末汇率折算"));
    picker_->NextRows = {};
    EXPECT_EQ(plat::VarToStr(wc_.Call("Com_Phrase").Call("GetPhrase", user, db, 0)), "");
}

TEST_F(WorkCenterTest, LookupsWithoutAUserInterfaceFailClearly) {
    // This work center is created without a picker, so a date request must fail with a message
    // about the missing user interface.
    const Variant lookup = Variant(suite::CreateWorkCenter({"DS", "01", "KRVDEMO01"})).Call("Com_F2Window");
    try {
        lookup.Call("ShowInputDay", Arr({false, "20240101", "KRVDEMO01"}));
        FAIL() << "the date picker answered without a user interface";
    } catch (const plat::EOleException& e) {
        EXPECT_NE(e.Message().find("user interface"), std::string::npos);
    }
}
