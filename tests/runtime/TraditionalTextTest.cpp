// The texts of the shared runtime in the Traditional edition, whose program texts are Traditional
// Chinese in Big5.
#include <gtest/gtest.h>

#include "RuntimeTestUtil.h"
#include "platform/ProgramText.h"
#include "runtime/CodeConverter.h"
#include "runtime/CorvaneINI.h"
#include "runtime/LibStrs.h"
#include "support/TempMachine.h"
#include "ui/Graphics.h"

namespace {

TEST(TraditionalEdition, ButtonCaptionsAreTraditionalChineseInBig5) {
    // The program code page of 950 makes the captions come back as Big5 bytes. It is set back to
    // 936 at the end because the other tests expect that value, and the EXPECT checks do not abort
    // the test, so the reset is always reached.
    plat::SetProgramCodePage(950);
    const struct {
        const char* name;
        const char* caption;  // UTF-8
    } cases[] = {
        {"Yes", "是(&Y)"},       {"No", "否(&N)"},         {"OK", "確定"},         {"Cancel", "取消"},
        {"Abort", "中斷(&A)"},   {"Retry", "重試(&R)"},    {"Ignore", "忽略(&I)"}, {"All", "全部(&A)"},
        {"NoToAll", "全否(&o)"}, {"YesToAll", "全是(&A)"}, {"Help", "幫助(&H)"},   {"Close", "Close"},
    };
    for (const auto& c : cases) {
        const std::string caption = GetCHTButtonCaption(c.name);
        EXPECT_EQ(caption, runtimetest::Bytes(950, c.caption)) << c.name;
        // None of the expected captions contains '?', so finding one flags a character the Big5
        // conversion could not encode.
        EXPECT_EQ(caption.find('?'), std::string::npos) << c.name << ": a character Big5 lacks";
    }
    plat::SetProgramCodePage(936);
}

// The program texts are Big5, so the screen conversion is the mirror image of the Simplified
// editions'; the database conversion is the same, and a profile without a database code page means
// Big5.
TEST(TraditionalEdition, ConversionTypesMirrorTheSimplifiedEditions) {
    const struct {
        const char* ui;
        unsigned acp;
        const char* db;  // nullptr: the profile names none
        // The rows show the UI type is cpcBig5ToGB whenever UICodePage is not 950, and cpcBig5Font
        // for 950 on a non-950 system. The data type is cpcGBToBig5 for data in 936 under UI 950,
        // cpcBig5ToGB for data in 950 under UI 936, and cpcNone otherwise.
        TCodePageChangeType uiType, dataType;
    } cases[] = {
        {"936", 936, "936", cpcBig5ToGB, cpcNone},       {"437", 437, "936", cpcBig5ToGB, cpcNone},
        {"950", 936, "936", cpcBig5Font, cpcGBToBig5},   {"950", 950, "950", cpcNone, cpcNone},
        {"936", 950, "950", cpcBig5ToGB, cpcBig5ToGB},   {"950", 950, nullptr, cpcNone, cpcNone},
        {"936", 936, nullptr, cpcBig5ToGB, cpcBig5ToGB},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ui) + " on " + std::to_string(c.acp) + ", data " +
                     (c.db ? c.db : "unnamed"));
        // A fresh machine per row keeps each row's registry, profile file and code page from
        // reaching the next row.
        testsupport::TempMachine machine;
        machine.Machine().SetAnsiCodePage(c.acp);
        // The registry names the client folder, and the profile is read from CorvaneC.ini there;
        // the DBCodePage line is written only when the row names one.
        machine.WriteRegistry(runtimetest::CorvaneKey({{"ClientPath", "C:\\KRV\\Client\\"}}));
        machine.WriteFile(
            "C:\\KRV\\Client\\CorvaneC.ini",
            std::string("[Server Information]\nComputerName=127.0.0.1\n[CodePage]\nUICodePage=") + c.ui +
                "\n" + (c.db ? std::string("DBCodePage=") + c.db + "\n" : std::string()));
        const TCorvaneIniC profile;
        // With no DBCodePage in the profile, the field reads "950".
        EXPECT_EQ(profile.DBCodePage, c.db ? c.db : "950");
        EXPECT_EQ(profile.UIChangeType, c.uiType);
        EXPECT_EQ(profile.DataChangeType, c.dataType);
    }
}

TEST(TraditionalEdition, ScreenFontsFollowTheSystemCodePage) {
    const std::string ming = runtimetest::Bytes(950, "細明體");
    const std::string song = runtimetest::Bytes(936, "宋体");
    const struct {
        TCodePageChangeType type;
        const char* sys;
        std::string name;
        // Every row expects the GB2312 charset for cpcBig5ToGB and the Big5 charset otherwise. The
        // name is the local-script name when the system code page matches the target script, the
        // English name on another system, and is left unchanged in the two Arial rows.
        ui::TFontCharset charset;
    } cases[] = {
        {cpcBig5ToGB, "950", "SimSun", ui::GB2312_CHARSET},
        {cpcBig5ToGB, "936", song, ui::GB2312_CHARSET},
        {cpcBig5ToGB, "437", "Arial", ui::GB2312_CHARSET},
        {cpcGBToBig5, "950", ming, ui::CHINESEBIG5_CHARSET},
        {cpcGBToBig5, "936", "MingLiU", ui::CHINESEBIG5_CHARSET},
        {cpcBig5Font, "936", "MingLiU", ui::CHINESEBIG5_CHARSET},
        {cpcBig5Font, "950", "Arial", ui::CHINESEBIG5_CHARSET},
        {cpcNone, "950", ming, ui::CHINESEBIG5_CHARSET},
        {cpcNone, "936", "MingLiU", ui::CHINESEBIG5_CHARSET},
        {cpcNone, "437", "MingLiU", ui::CHINESEBIG5_CHARSET},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " on " + c.sys);
        ui::TFont font;
        // The name is set to Arial first, so rows where SetUIFont keeps the name still have a
        // known value to compare.
        font.SetName("Arial");
        TCodeConverter::SetUIFont(c.type, &font, c.sys);
        EXPECT_EQ(font.Name(), c.name);
        EXPECT_EQ(font.Charset(), c.charset);
    }
}

}  // namespace
