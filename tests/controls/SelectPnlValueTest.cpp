/*
 * Tests how a selection panel's value is written to one saved text and read back into a panel.
 * BuildSavedValue joins the style name with the parts that style keeps, and SavedListText encodes
 * a row list. ReadSavedValue parses a text and pushes it into a TSavedValueTarget through range,
 * choice and list calls, with LoadSavedList loading the rows. FakePanel stands in for that target
 * and records every call, so each test compares its fields before and after a read.
 */
#include <gtest/gtest.h>

#include "controls/SelectPnlValue.h"
#include "platform/Exceptions.h"

namespace {

using Texts = std::vector<std::string>;

// A panel as the reading sees it, recording what it is told.
struct FakePanel : TSavedValueTarget {
    // Start values that no case writes, so a case that expects them proves the read left the range
    // alone.
    std::string begin = "old begin", final = "old end";
    int userChoice = -1;  // -1: never set
    TSelectRows rows;
    bool refuseRows = false;

    void SetRangeTexts(const std::string& b, const std::string& f) override {
        begin = b;
        final = f;
    }
    void SetUserChoiceValue(bool choice) override { userChoice = choice ? 1 : 0; }
    void ClearList() override { rows.Clear(); }
    // Returning false, whether forced by refuseRows or because the row list did not take the row,
    // is the failed add that the last test relies on.
    bool AddListRow(const Texts& values) override { return !refuseRows && rows.Add(values).Added; }
};

// Parts joined by the part separator.
std::string T(std::initializer_list<std::string> parts) {
    std::string s;
    for (const std::string& p : parts)
        s += (s.empty() && &p == parts.begin() ? "" : std::string(1, kSavedPartSep)) + p;
    return s;
}

TEST(SelectPnlValue, SavedTextOfEveryStyle) {
    TSelectRows rows;
    rows.Add({"A", "x"});
    rows.Add({"B"});
    const std::string list = SavedListText(rows);
    EXPECT_EQ(list, std::string("A\x01x\x04"
                                "B\x01\x04"));  // B has the empty sub-item every row has

    TSelectRows single;
    single.Add({"C"});
    EXPECT_EQ(SavedListText(single), "C\x04");
    EXPECT_EQ(SavedListText(TSelectRows()), "");

    struct Case {
        TSelectStyle style;
        bool userChoice;
        std::string expected;
    };
    // sp_Range keeps the range whatever the choice flag says, and sp_Discrete keeps only the list.
    // sp_UserChoice writes the flag as "True" or "False" and then keeps the range when it is true,
    // or the list when it is false.
    const Case cases[] = {
        {sp_Range, true, T({"sp_Range", "01/2024", "12/2024"})},
        {sp_Range, false, T({"sp_Range", "01/2024", "12/2024"})},
        {sp_Discrete, true, T({"sp_Discrete", "C\x04"})},
        {sp_UserChoice, true, T({"sp_UserChoice", "True", "01/2024", "12/2024"})},
        {sp_UserChoice, false, T({"sp_UserChoice", "False", "C\x04"})},
    };
    for (const Case& c : cases) {
        TSavedValueSource source{c.style, c.userChoice, "01/2024", "12/2024", "C\x04"};
        EXPECT_EQ(BuildSavedValue(source), c.expected);
    }
}

TEST(SelectPnlValue, ADiscreteListReadsBackWithItsColumns) {
    TSelectRows rows;
    rows.Add({"A", "x"});
    rows.Add({"B"});
    const std::string saved = BuildSavedValue({sp_Discrete, true, "", "", SavedListText(rows)});
    EXPECT_EQ(saved, std::string("sp_Discrete\x03"
                                 "A\x01x\x04"
                                 "B\x01\x04"));

    FakePanel panel;
    panel.rows.Add({"stale"});
    // The stale row must be gone afterwards, so a list read replaces the rows instead of appending
    // to them.
    ReadSavedValue(saved, panel);
    ASSERT_EQ(panel.rows.Count(), 2);
    EXPECT_EQ(panel.rows.At(0).Caption, "A");
    EXPECT_EQ(panel.rows.At(0).SubItems, Texts{"x"});
    EXPECT_EQ(panel.rows.At(1).Caption, "B");
    // One sub-item per row gives two columns, and the second takes a generated caption.
    EXPECT_EQ(panel.rows.ColumnCount(), 2);
    EXPECT_EQ(panel.rows.ColumnCaption(1), "Data2");
    EXPECT_EQ(panel.begin, "old begin");  // the range is not touched
    EXPECT_EQ(panel.userChoice, -1);
}

TEST(SelectPnlValue, ReadingEachKindOfText) {
    struct Case {
        std::string text;
        std::string begin, final;
        int userChoice;
        Texts captions;
    };
    // The "keep" row, added before each read, stays when the text carries no list part: a range, a
    // true user choice, an unknown style or an empty text. It is cleared only when a list part is
    // read, even an empty one.
    const Case cases[] = {
        {T({"sp_Range", "A", "Z"}), "A", "Z", -1, {"keep"}},
        {T({"sp_Range", "A"}), "A", "", -1, {"keep"}},  // a missing part reads as empty
        {T({"sp_UserChoice", "True", "1", "9"}), "1", "9", 1, {"keep"}},
        {T({"sp_UserChoice", "False", "C\x04"}), "old begin", "old end", 0, {"C"}},
        {T({"sp_UserChoice", "False", ""}), "old begin", "old end", 0, {}},
        {T({"sp_Discrete", ""}), "old begin", "old end", -1, {}},
        {T({"sp_Other", "A", "Z"}), "old begin", "old end", -1, {"keep"}},  // left unchanged
        {"", "old begin", "old end", -1, {"keep"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FakePanel panel;
        panel.rows.Add({"keep"});
        ReadSavedValue(c.text, panel);
        EXPECT_EQ(panel.begin, c.begin);
        EXPECT_EQ(panel.final, c.final);
        EXPECT_EQ(panel.userChoice, c.userChoice);
        Texts captions;
        for (int i = 0; i < panel.rows.Count(); ++i)
            captions.push_back(panel.rows.At(i).Caption);
        EXPECT_EQ(captions, c.captions);
    }
}

TEST(SelectPnlValue, EmptyPiecesAddNoRows) {
    FakePanel panel;
    // The pieces here are "A", an empty piece and one with only a sub-item. The empty piece is
    // dropped, so two rows result and the call reports success.
    EXPECT_TRUE(LoadSavedList(std::string("A\x04\x04"
                                          "\x01y\x04"),
                              panel));
    ASSERT_EQ(panel.rows.Count(), 2);
    EXPECT_EQ(panel.rows.At(1).Caption, "");  // an empty caption with a sub-item is a row
    EXPECT_EQ(panel.rows.At(1).SubItems, Texts{"y"});
}

TEST(SelectPnlValue, AListThatCannotBeLoadedFailsOnlyForDiscrete) {
    FakePanel panel;
    panel.refuseRows = true;
    try {
        // A refused row inside a discrete text turns into a plat::Exception carrying this exact
        // message.
        ReadSavedValue(T({"sp_Discrete", "A\x04"}), panel);
        FAIL() << "no failure";
    } catch (const plat::Exception& e) {
        EXPECT_STREQ(e.what(), "parse spSaveValue error");
    }
    // The same list in a user-choice text is skipped.
    EXPECT_NO_THROW(ReadSavedValue(T({"sp_UserChoice", "False", "A\x04"}), panel));
    EXPECT_EQ(panel.userChoice, 0);
}

}  // namespace
