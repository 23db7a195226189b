// Vxlanguage as the plug-in uses it: loaded by name, one string in and one string out.
#include <gtest/gtest.h>

#include <string>

#include "platform/CodePage.h"
#include "platform/Library.h"
#include "platform/Machine.h"
#include "support/TempMachine.h"

namespace {

using ConvertFn = const char* (*)(const char*);
using BufferFn = int (*)(const char*, char*, int);

// Encodes UTF-8 test text into code page 936 bytes; Big5 does the same for code page 950, so the
// cases can be written in UTF-8.
std::string Gb(std::string_view utf8) {
    return plat::Utf8ToCodePage(936, utf8);
}
std::string Big5(std::string_view utf8) {
    return plat::Utf8ToCodePage(950, utf8);
}

class Vxlanguage : public ::testing::Test {
  protected:
    void SetUp() override {
        machine_.Machine().SetSearchPath({machine_.Machine().WindowsPath(SUITE_BIN_DIR)});
        module_ = plat::LoadLibrary("Vxlanguage.dll");
        ASSERT_NE(module_, 0u) << "Vxlanguage not found in " << SUITE_BIN_DIR;
        gbToBig5_ = plat::GetProcAddressAs<ConvertFn>(module_, "GBtoBIG5");
        big5ToGb_ = plat::GetProcAddressAs<ConvertFn>(module_, "BIG5toGB");
        ASSERT_TRUE(gbToBig5_ && big5ToGb_);
        // A non-empty load error means the character mapping is unavailable, and every conversion
        // test would then be meaningless.
        const auto loadError = plat::GetProcAddressAs<const char* (*)()>(module_, "VxLanguageLoadError");
        ASSERT_TRUE(loadError);
        ASSERT_STREQ(loadError(), "") << "the OpenCC mapping did not load";
    }
    void TearDown() override {
        if (module_) plat::FreeLibrary(module_);
    }

    // The returned pointer is copied into a std::string right away. A null input gives an empty
    // string, as ANullTextIsTheEmptyText checks.
    std::string ToBig5(const std::string& gb) { return gbToBig5_(gb.c_str()); }
    std::string ToGb(const std::string& big5) { return big5ToGb_(big5.c_str()); }

    testsupport::TempMachine machine_;
    plat::HMODULE module_ = 0;
    ConvertFn gbToBig5_ = nullptr;
    ConvertFn big5ToGb_ = nullptr;
};

TEST_F(Vxlanguage, ConvertsSimplifiedGBToTraditionalBig5AndBack) {
    struct Case {
        const char* name;
        const char* simplified;
        const char* traditional;
    };
    const Case cases[] = {
        {"characters", "简体中文", "簡體中文"},
        // Taiwan forms, the ones Big5 holds (为 -> 為, not 爲).
        {"Taiwan variant", "为什么", "為什麼"},
        {"ASCII kept", "Trial balance 2024/01", "Trial balance 2024/01"},
        {"mixed", "科目余额表 GL-07", "科目餘額表 GL-07"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        // Each case is checked both ways: GB to Big5, and Big5 back to GB.
        EXPECT_EQ(ToBig5(Gb(c.simplified)), Big5(c.traditional)) << c.name;
        EXPECT_EQ(ToGb(Big5(c.traditional)), Gb(c.simplified)) << c.name;
    }
}

TEST_F(Vxlanguage, ChoosesTheCharacterByThePhrase) {
    // 发 is 髮 in 头发 (hair) and 發 in 发展 (develop); 后 is 後 after and 后 a queen.
    EXPECT_EQ(ToBig5(Gb("头发发展")), Big5("頭髮發展"));
    EXPECT_EQ(ToBig5(Gb("以后皇后")), Big5("以後皇后"));
}

TEST_F(Vxlanguage, ACharacterWithoutCounterpartBecomesAQuestionMark) {
    // 镕 has the Traditional form 鎔, which Big5 holds; GB2312's hiragana and Cyrillic have no place
    // in Big5.
    EXPECT_EQ(ToBig5(Gb("朱镕基")), Big5("朱鎔基"));
    const std::string gbOnly = Gb("甲ぁЖ乙");
    // Checks that the test text itself survives code page 936, so a failure below is the
    // converter's fault and not the encoding's.
    ASSERT_EQ(plat::CodePageToUtf8(936, gbOnly), "甲ぁЖ乙") << "test text not in code page 936";
    // ぁ and Ж each become a single '?', while the characters around them convert normally.
    EXPECT_EQ(ToBig5(gbOnly), Big5("甲??乙"));
}

TEST_F(Vxlanguage, ANullTextIsTheEmptyText) {
    EXPECT_STREQ(gbToBig5_(nullptr), "");
    EXPECT_STREQ(big5ToGb_(nullptr), "");
}

TEST_F(Vxlanguage, BufferFormsCutTheTextAndReportItsFullLength) {
    const auto getBig5 = plat::GetProcAddressAs<BufferFn>(module_, "GetBIG5Data");
    const auto getGb = plat::GetProcAddressAs<BufferFn>(module_, "GetGBData");
    ASSERT_TRUE(getBig5 && getGb);
    char buffer[5];
    // The 5-byte buffer holds two double-byte characters plus the NUL terminator. The return value
    // of 8 is the full Big5 length: 4 characters of 2 bytes each.
    EXPECT_EQ(getBig5(Gb("简体中文").c_str(), buffer, sizeof buffer), 8);
    EXPECT_EQ(std::string(buffer), Big5("簡體"));
    char wide[32];
    EXPECT_EQ(getGb(Big5("簡體中文").c_str(), wide, sizeof wide), 8);
    EXPECT_EQ(std::string(wide), Gb("简体中文"));
    // A null text returns -1.
    EXPECT_EQ(getGb(nullptr, wide, sizeof wide), -1);
}

TEST_F(Vxlanguage, SaveOrderWritesTheCharacterTable) {
    const auto saveOrder = plat::GetProcAddressAs<int (*)(const char*)>(module_, "SaveOrder");
    ASSERT_TRUE(saveOrder);
    machine_.MakeFolder("C:\\Out");
    // The return value is the number of table lines, 87 × 94 = 8178. Each line is the GB form, a
    // tab, the Big5 form and CRLF. An empty path returns -1.
    EXPECT_EQ(saveOrder("C:\\Out\\order.txt"), 87 * 94);
    const std::string table = plat::ReadFileBytes("C:\\Out\\order.txt");
    EXPECT_NE(table.find(Gb("国") + "\t" + Big5("國") + "\r\n"), std::string::npos);
    EXPECT_NE(table.find(Gb("体") + "\t" + Big5("體") + "\r\n"), std::string::npos);
    EXPECT_EQ(saveOrder(""), -1);
}

// A paragraph whose every character and phrase has exactly one form each way comes back unchanged.
TEST_F(Vxlanguage, AParagraphRoundTripsThroughBig5) {
    const std::string paragraph =
        Gb("会计期间结束时，系统根据总账科目的期初余额、本期借方发生额和贷方发生额，"
           "计算每个科目的期末余额，并按科目级次汇总，生成试算平衡表。"
           "用户可以选择币别、科目范围和打印选项，报表完成后通知相关人员。");
    const std::string big5 = ToBig5(paragraph);
    // The paragraph contains no '?', so every character had a Big5 form. The converted text must
    // differ from the GB bytes and must convert back to them exactly.
    EXPECT_EQ(big5.find('?'), std::string::npos) << plat::CodePageToUtf8(950, big5);
    EXPECT_NE(big5, paragraph);
    EXPECT_EQ(ToGb(big5), paragraph) << plat::CodePageToUtf8(936, ToGb(big5));
}

}  // namespace
