// Array arguments as the services take them apart.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "suite/common/DbText.h"

namespace {

TEST(ArrayElements, TakesEveryElementInIndexOrderWhateverTheBounds) {
    const struct {
        const char* name;
        int low;
        int high;
    } cases[] = {
        {"zero-based", 0, 2},
        {"one-based", 1, 3},
        {"ending at the largest integer", INT_MAX - 2, INT_MAX},
        {"one element at the largest integer", INT_MAX, INT_MAX},
        {"empty", 5, 4},
    };
    for (const auto& c : cases) {
        plat::Variant array = plat::VarArrayCreate({c.low, c.high});
        std::vector<std::string> expected;
        for (int k = 0; k < c.high - c.low + 1; ++k) {
            expected.push_back("v" + std::to_string(k));
            array[c.low + k] = plat::Variant(expected.back());
        }
        std::vector<std::string> got;
        for (const plat::Variant& e : suite::ArrayElements(array, "The test array"))
            got.push_back(plat::VarToStr(e));
        EXPECT_EQ(got, expected) << c.name;
    }
}

// A company database states the code page of its texts; one that states none keeps GB2312, one that
// states something unusable is refused rather than read with the wrong code page.
TEST(DatabaseCodePage, IsTheDatabasesOwnSetting) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("dbtext-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".db");
    std::filesystem::remove(file);
    {
        suite::Database db(file, suite::OpenMode::Create);
        db.ExecScript("CREATE TABLE KRVINTMA (MA001 TEXT PRIMARY KEY, MA002 TEXT, MA003 TEXT);");
        EXPECT_EQ(suite::DatabaseCodePage(db), 936u);
        const struct {
            const char* value;
            unsigned expected;  // 0: refused
        } cases[] = {{"950", 950}, {" 936 ", 936}, {"", 0}, {"Big5", 0}, {"-950", 0}, {"99999", 0}};
        for (const auto& c : cases) {
            db.Prepare("INSERT OR REPLACE INTO KRVINTMA VALUES ('DBCodePage', '', ?1)")
                .Bind(1, c.value)
                .Run();
            if (c.expected)
                EXPECT_EQ(suite::DatabaseCodePage(db), c.expected) << c.value;
            else
                EXPECT_THROW(suite::DatabaseCodePage(db), plat::EDatabaseError) << c.value;
        }
    }
    std::filesystem::remove(file);
}

// Wide text becomes text of the code page asked for; code-page text is kept as it came.
TEST(DbText, WideTextTakesTheDatabasesCodePage) {
    const plat::Variant wide(plat::Utf8ToWide("製表:"));
    EXPECT_EQ(suite::DbText(wide, 950), plat::Utf8ToCodePage(950, "製表:"));
    EXPECT_EQ(plat::CodePageToUtf8(950, suite::DbText(wide, 950)), "製表:");
    const std::string big5 = plat::Utf8ToCodePage(950, "審核");
    EXPECT_EQ(suite::DbText(plat::Variant(big5), 936), big5);
    EXPECT_EQ(suite::DbText(plat::Variant(plat::Utf8ToWide("审核"))), plat::Utf8ToCodePage(936, "审核"));
}

}  // namespace
