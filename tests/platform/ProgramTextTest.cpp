/*
 * Checks program text, UTF-8 source literals converted into the current program code page. Text
 * can come through the _pt literal, whose result is cached per literal and converted again after a
 * page change, or through ProgramText, or through a ProgramTextSlot, which converts again only
 * when the code page generation moves. SetProgramCodePage moves the generation only on a real
 * change and refuses unknown pages. ProgramCodePageScope restores the previous page at scope exit
 * so no test leaves its page behind.
 */
#include <gtest/gtest.h>

#include "platform/Exceptions.h"
#include "platform/ProgramText.h"

using namespace plat;
using namespace plat::literals;

namespace {

// Sets the program code page for one test and puts the previous one back.
class ProgramCodePageScope {
  public:
    // The previous page is captured before the change. If SetProgramCodePage throws, the object is
    // never constructed and its destructor does not run.
    explicit ProgramCodePageScope(unsigned codePage) : previous_(ProgramCodePage()) {
        SetProgramCodePage(codePage);
    }
    ~ProgramCodePageScope() { SetProgramCodePage(previous_); }

  private:
    unsigned previous_;
};

// Returns a reference to the literal's cached conversion, so repeated calls give the same object.
const std::string& ChineseCaption() {
    return "中文"_pt;
}

}  // namespace

TEST(ProgramText, LiteralsFollowTheProgramCodePage) {
    {
        ProgramCodePageScope gb(936);
        EXPECT_EQ(ChineseCaption(), "\xD6\xD0\xCE\xC4");
        EXPECT_EQ(ProgramText("中文 OK"), "\xD6\xD0\xCE\xC4 OK");
    }
    {
        ProgramCodePageScope big5(950);
        // The same cached string now holds the 950 bytes, so the cache follows the page instead of
        // keeping the first result.
        EXPECT_EQ(ChineseCaption(), "\xA4\xA4\xA4\xE5");  // the cached text is converted again
        EXPECT_EQ(ProgramText("中文 OK"), "\xA4\xA4\xA4\xE5 OK");
    }
}

TEST(ProgramText, ALiteralIsConvertedOnceAndKept) {
    ProgramCodePageScope gb(936);
    const std::string& first = ChineseCaption();
    const std::string& second = ChineseCaption();
    EXPECT_EQ(&first, &second);
}

TEST(ProgramText, SlotConvertsAgainOnlyWhenThePageChanges) {
    ProgramCodePageScope gb(936);
    ProgramTextSlot slot("中文");
    EXPECT_EQ(slot.Get(), "\xD6\xD0\xCE\xC4");
    const unsigned generation = ProgramCodePageGeneration();
    // Setting the page already in force leaves the generation alone, so slots keep their
    // conversions.
    SetProgramCodePage(936);  // the same page: nothing to convert again
    EXPECT_EQ(ProgramCodePageGeneration(), generation);
    SetProgramCodePage(950);
    EXPECT_GT(ProgramCodePageGeneration(), generation);
    EXPECT_EQ(slot.Get(), "\xA4\xA4\xA4\xE5");
}

TEST(ProgramText, AnUnknownCodePageIsRefused) {
    ProgramCodePageScope gb(936);
    // Both refused calls leave the page at 936.
    EXPECT_THROW(SetProgramCodePage(12345), EConvertError);
    EXPECT_THROW(SetProgramCodePage(0), EConvertError);
    EXPECT_EQ(ProgramCodePage(), 936u);
}
