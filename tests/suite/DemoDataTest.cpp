// The demo databases: created fresh by one command from the seed files, texts stored as GB2312.
#include <gtest/gtest.h>

#include "SuiteFixture.h"
#include "platform/CodePage.h"
#include "platform/SysUtils.h"
#include "suite/common/DataPath.h"
#include "suite/common/DbText.h"
#include "suite/data/DemoData.h"
#include "suite/db/SqliteDb.h"

namespace {

// Adds nothing to the suite fixture, whose data folder holds freshly created demo databases.
class DemoData : public suitetest::SuiteTest {};

std::string One(const std::filesystem::path& file, const char* sql) {
    suite::Database db(file, suite::OpenMode::ReadOnly);
    auto stmt = db.Prepare(sql);
    return stmt.Step() ? stmt.Text(0) : std::string("<none>");
}

}  // namespace

TEST_F(DemoData, EveryCompanyHasItsOwnDatabase) {
    for (const auto& company : suite::DemoCompanies()) {
        const auto file = suite::CompanyDatabaseFile(DataFolder(), company.DBName);
        EXPECT_EQ(One(file, "SELECT MA003 FROM KRVINTMA WHERE MA001 = 'CompanyID'"), company.CompanyID);
        EXPECT_EQ(One(file, "SELECT MB002 FROM ADMMB WHERE MB001 = 'GLTB07'"),
                  plat::Utf8ToCodePage(company.CodePage, company.CodePage == 950 ? "試算表" : "试算表"));
    }
    // The system database is created alongside the company databases.
    EXPECT_TRUE(std::filesystem::exists(suite::SystemDatabaseFile(DataFolder())));
}

// Each database states the code page its texts were written in, so that a program reading it needs
// no list of companies.
TEST_F(DemoData, EveryCompanyStatesTheCodePageOfItsTexts) {
    for (const auto& company : suite::DemoCompanies()) {
        suite::Database db(suite::CompanyDatabaseFile(DataFolder(), company.DBName),
                           suite::OpenMode::ReadOnly);
        EXPECT_EQ(suite::DatabaseCodePage(db), company.CodePage) << company.DBName;
    }
}

TEST_F(DemoData, CreatingAgainStartsFromTheSeedFiles) {
    const auto file = DataFolder() / "KRVDEMO01.db";
    {
        suite::Database db(file, suite::OpenMode::ReadWrite);
        db.ExecScript("DELETE FROM ACTMA; INSERT INTO CMSMF (MF001, MF002) VALUES ('XXX', 'x');");
    }
    suite::CreateDemoDatabases(DataFolder());
    // 30 is the seed's account count, so the earlier DELETE was undone.
    EXPECT_EQ(One(file, "SELECT COUNT(*) FROM ACTMA"), "30");
    EXPECT_EQ(One(file, "SELECT MF002 FROM CMSMF WHERE MF001 = 'XXX'"), "<none>");
}

TEST_F(DemoData, DataFolderFollowsTheRegistry) {
    EXPECT_EQ(suite::DataFolder(), DataFolder());
    // The doubled backslashes in the .reg text give the value `D:\Books`, which the machine maps
    // to `drive_d/Books` under its root.
    machine_.WriteRegistry("[HKEY_LOCAL_MACHINE\\Software\\KRV\\Suite]\n\"DataPath\"=\"D:\\\\Books\"\n");
    EXPECT_EQ(suite::DataFolder(), machine_.Root() / "drive_d" / "Books");
}

TEST_F(DemoData, TheTraditionalCompanyKeepsItsTextsInBig5) {
    const auto file = DataFolder() / "KRVDEMO03.db";
    EXPECT_EQ(One(file, "SELECT MA003 FROM KRVINTMA WHERE MA001 = 'CompanyName'"),
              plat::Utf8ToCodePage(950, "示範貿易股份有限公司"));
    EXPECT_EQ(One(file, "SELECT MG003 FROM ADMMG WHERE MG001 = 'E' AND MG002 = '100110'"),
              plat::Utf8ToCodePage(950, "起始日期與截止日期不在同一會計期間!"));
    EXPECT_EQ(One(file, "SELECT ME003 FROM KRVME WHERE ME002 = 'KRVDEMO03'"), "ZqDB7.2.0000");
    // The company kept for the version check is older than the Traditional edition requires.
    EXPECT_LT(One(DataFolder() / "KRVDEMO02.db", "SELECT ME003 FROM KRVME WHERE ME002 = 'KRVDEMO02'"),
              std::string("ZqDB7.2.0000"));
}

TEST(DemoSeed, TextsOutsideGb2312AreRefusedNotReplaced) {
    EXPECT_EQ(suite::SeedToDatabaseText("试算表"), "\xCA\xD4\xCB\xE3\xB1\xED");
    // One line that cannot be encoded makes the whole script fail, instead of yielding a partly
    // substituted script.
    EXPECT_THROW(suite::SeedToDatabaseText("INSERT 'ok';\nINSERT '한국';"), plat::EConvertError);
    // Big5 has the Traditional forms only.
    EXPECT_EQ(suite::SeedToDatabaseText("試算表", 950), plat::Utf8ToCodePage(950, "試算表"));
    // The Simplified forms have no Big5 encoding, so conversion to 950 must throw.
    EXPECT_THROW(suite::SeedToDatabaseText("试算表", 950), plat::EConvertError);
}

TEST(DatabaseNames, OnlyPlainNamesReachTheDataFolder) {
    // Rejects empty names, parent references, either path separator, a drive prefix, spaces and
    // non-ASCII letters. Letters, digits and underscores pass.
    for (const char* bad : {"", "..", "../KRVSYS", "a/b", "a\\b", "C:KRV", "KRV DEMO", "名称"})
        EXPECT_FALSE(suite::IsValidDatabaseName(bad)) << bad;
    EXPECT_TRUE(suite::IsValidDatabaseName("KRVDEMO01"));
    EXPECT_TRUE(suite::IsValidDatabaseName("krv_demo_2"));
}
