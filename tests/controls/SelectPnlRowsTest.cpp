#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "controls/SelectPnlRows.h"

namespace {

using Texts = std::vector<std::string>;

Texts Captions(const TSelectRows& rows) {
    Texts captions;
    for (int i = 0; i < rows.Count(); ++i)
        captions.push_back(rows.At(i).Caption);
    return captions;
}

TEST(SelectPnlRows, RowsGetDataColumnsAndEqualSubItemCounts) {
    TSelectRows rows;
    EXPECT_FALSE(rows.Add({}).Added);
    EXPECT_EQ(rows.ColumnCount(), 0);

    const auto first = rows.Add({"A", "x", "y"});
    EXPECT_TRUE(first.Added);
    EXPECT_EQ(first.ColumnsBefore, 0);
    ASSERT_EQ(rows.ColumnCount(), 3);
    EXPECT_EQ(rows.ColumnCaption(0), "Data1");
    EXPECT_EQ(rows.ColumnCaption(2), "Data3");

    rows.Add({"B"});
    ASSERT_EQ(rows.Count(), 2);
    EXPECT_EQ(rows.At(1).SubItems, (Texts{"", ""}));

    // A row wider than the list adds columns, and every earlier row gets the new sub-items.
    rows.Add({"C", "1", "2", "3", "4"});
    EXPECT_EQ(rows.ColumnCount(), 5);
    EXPECT_EQ(rows.ColumnCaption(4), "Data5");
    EXPECT_EQ(rows.SubItemCount(), 4);
    EXPECT_EQ(rows.At(0).SubItems, (Texts{"x", "y", "", ""}));
    EXPECT_EQ(rows.At(1).SubItems, (Texts{"", "", "", ""}));
}

TEST(SelectPnlRows, ColumnsWiderThanARowAreKept) {
    TSelectRows rows;
    rows.SetColumns({"Code", "Name", "Kind"});
    rows.Add({"A"});
    EXPECT_EQ(rows.ColumnCount(), 3);
    EXPECT_EQ(rows.At(0).SubItems.size(), 0u);
    rows.Add({"B", "b"});
    EXPECT_EQ(rows.At(0).SubItems, (Texts{""}));
}

TEST(SelectPnlRows, LongestTextCountsBytesAndTheCaption) {
    TSelectRows rows;
    rows.Add({"AB", "\xD6\xD0\xCE\xC4"});  // two double-byte characters: four bytes
    EXPECT_EQ(rows.LongestText(0), 5);     // "Data1" is longer than "AB"
    EXPECT_EQ(rows.LongestText(1), 5);
    rows.Add({"ABCDEFG", "x"});
    EXPECT_EQ(rows.LongestText(0), 7);
    // Removing the longest text shortens the column again.
    rows.Delete(1);
    EXPECT_EQ(rows.LongestText(0), 5);
    rows.SetColumns({"A much longer caption", "N"});
    EXPECT_EQ(rows.LongestText(0), 21);
    EXPECT_EQ(rows.LongestText(1), 4);
}

TEST(SelectPnlRows, SortedRowsGoInPlaceWithoutRegardToCase) {
    TSelectRows rows;
    rows.SetSorted(true);
    for (const char* c : {"b", "C", "a", "B", "A"})
        rows.Add({c});
    // Equal texts keep the order they came in.
    EXPECT_EQ(Captions(rows), (Texts{"a", "A", "b", "B", "C"}));
}

TEST(SelectPnlRows, TurningSortingOnSortsAtOnce) {
    TSelectRows rows;
    for (const char* c : {"c", "a", "b"})
        rows.Add({c});
    EXPECT_EQ(Captions(rows), (Texts{"c", "a", "b"}));
    rows.SetSorted(true);
    EXPECT_EQ(Captions(rows), (Texts{"a", "b", "c"}));
}

TEST(SelectPnlRows, ColumnClicksChooseTheSortColumnAndDirection) {
    TSelectRows rows;
    rows.Add({"2", "b", "x"});
    rows.Add({"1", "b", "y"});
    rows.Add({"3", "a", "x"});
    struct Step {
        int column;
        int sortColumn;
        bool ascending;
        Texts order;
    };
    const Step steps[] = {
        {1, 1, true, {"3", "1", "2"}},   // column 1, ties by column 0
        {1, 1, false, {"2", "1", "3"}},  // the same column again: descending
        {2, 2, true, {"2", "3", "1"}},   // column 2, ties by column 0 then 1
        {0, 0, true, {"1", "2", "3"}},
    };
    for (const Step& s : steps) {
        rows.ClickColumn(s.column);
        EXPECT_EQ(rows.SortColumn(), s.sortColumn);
        EXPECT_EQ(rows.SortAscending(), s.ascending);
        EXPECT_EQ(Captions(rows), s.order) << "click on " << s.column;
    }
}

TEST(SelectPnlRows, TiesOnTheSortColumnFallBackToTheOtherColumns) {
    TSelectRows rows;
    rows.SetSorted(true);
    rows.Add({"A", "2"});
    rows.Add({"a", "1"});
    EXPECT_EQ(Captions(rows), (Texts{"a", "A"}));  // equal captions: column 1 decides
}

TEST(SelectPnlRows, DuplicateChecksByCase) {
    struct Case {
        TCheckDuplicate check;
        Texts added;
        Texts kept;
    };
    const Case cases[] = {
        {cd_None, {"ABC", "abc", "ABC"}, {"ABC", "abc", "ABC"}},
        {cd_CheckCase, {"ABC", "ABC", "abc"}, {"ABC", "abc"}},
        // Sorting ignores case, so an exact duplicate can be parted from its twin by a row that
        // differs only in case; only neighbours are compared.
        {cd_CheckCase, {"ABC", "abc", "ABC"}, {"ABC", "abc", "ABC"}},
        {cd_CaseInsensitive, {"ABC", "abc", "ABC"}, {"ABC"}},
        {cd_CaseInsensitive, {"b", "a", "B", "c", "A"}, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        TSelectRows rows;
        rows.SetCheckDuplicate(c.check);
        EXPECT_EQ(rows.Sorted(), c.check != cd_None);  // a duplicate check forces sorting
        for (const std::string& text : c.added)
            rows.Add({text});
        EXPECT_EQ(Captions(rows), c.kept) << static_cast<int>(c.check);
    }
}

TEST(SelectPnlRows, TheLaterOfTwoDuplicatesGoes) {
    TSelectRows rows;
    rows.SetCheckDuplicate(cd_CheckCase);
    rows.Add({"A", "first"});
    const auto r = rows.Add({"A", "second"});
    EXPECT_EQ(r.Index, 1);
    EXPECT_EQ(r.Removed, (std::vector<int>{1}));
    ASSERT_EQ(rows.Count(), 1);
    EXPECT_EQ(rows.At(0).SubItems, (Texts{"first"}));
}

// Sorted by another column, equal captions meet only where that column brings them together.
TEST(SelectPnlRows, DuplicatesWhenSortedByAnotherColumn) {
    TSelectRows rows;
    rows.SetCheckDuplicate(cd_CaseInsensitive);
    rows.Add({"a", "w"});
    rows.Add({"b", "y"});
    rows.Add({"c", "x"});
    rows.ClickColumn(1);                          // a w, c x, b y
    const auto pushedOut = rows.Add({"A", "v"});  // sorts right before its twin, which goes
    EXPECT_EQ(pushedOut.Removed, (std::vector<int>{1}));
    const auto apart = rows.Add({"B", "ww"});  // "c x" stands between it and "b y"
    EXPECT_TRUE(apart.Removed.empty());
    const auto itself = rows.Add({"b", "z"});  // right after "b y": the new row goes
    EXPECT_EQ(itself.Removed, (std::vector<int>{4}));
    EXPECT_EQ(Captions(rows), (Texts{"A", "B", "c", "b"}));
}

TEST(SelectPnlRows, SettingACheckLaterRemovesOnlyNeighbours) {
    TSelectRows rows;
    for (const char* c : {"x", "y", "x", "x"})
        rows.Add({c});
    // Unsorted list, walked as it stands: only the last pair are neighbours.
    EXPECT_EQ(rows.RemoveDuplicates(), std::vector<int>{});  // no check set: nothing happens
    rows.SetCheckDuplicate(cd_CheckCase);                    // sorts: x x x y
    EXPECT_EQ(rows.RemoveDuplicates(), (std::vector<int>{2, 1}));
    EXPECT_EQ(Captions(rows), (Texts{"x", "y"}));
}

// The incremental work must leave exactly what sorting, walking and measuring the whole list
// after every row leaves.
TEST(SelectPnlRows, IncrementalAddingMatchesTheWholeListRules) {
    std::mt19937 random(7);
    TSelectRows rows;
    rows.SetCheckDuplicate(cd_CaseInsensitive);
    std::vector<Texts> model;  // the rows as the plain rules keep them
    const char* letters = "aAbBcC";
    for (int n = 0; n < 3000; ++n) {
        std::string caption;
        for (int i = 0, len = 1 + static_cast<int>(random() % 3); i < len; ++i)
            caption += letters[random() % 6];
        Texts values{caption};
        for (int i = 0, subs = static_cast<int>(random() % 3); i < subs; ++i)
            values.push_back(std::string(random() % 5, 'w'));
        rows.Add(values);

        model.push_back(values);
        std::stable_sort(model.begin(), model.end(), [](const Texts& a, const Texts& b) {
            int c = CompareListText(a[0], b[0]);
            if (c == 0) c = CompareListText(a.size() > 1 ? a[1] : "", b.size() > 1 ? b[1] : "");
            return c < 0;
        });
        for (size_t i = model.size() - 1; i >= 1; --i)
            if (CompareListText(model[i][0], model[i - 1][0]) == 0)
                model.erase(model.begin() + static_cast<long>(i));
    }
    ASSERT_EQ(rows.Count(), static_cast<int>(model.size()));
    std::vector<size_t> longest(static_cast<size_t>(rows.ColumnCount()));
    for (size_t c = 0; c < longest.size(); ++c)
        longest[c] = rows.ColumnCaption(static_cast<int>(c)).size();
    for (int i = 0; i < rows.Count(); ++i) {
        EXPECT_EQ(rows.At(i).Caption, model[static_cast<size_t>(i)][0]);
        for (size_t c = 0; c < longest.size(); ++c)
            longest[c] = std::max(longest[c], rows.At(i).Text(static_cast<int>(c)).size());
    }
    for (size_t c = 0; c < longest.size(); ++c)
        EXPECT_EQ(rows.LongestText(static_cast<int>(c)), static_cast<int>(longest[c]));
}

// Many rows (many blocks), captions that share their first eight bytes, double-byte characters
// with letter-like second bytes, a zero byte, column clicks and deletions in between: the rows kept,
// their order and the widths are those of the plain rules applied to the whole list every time.
struct ModelRow {
    Texts Values;
    int Seq;
    const std::string& Text(int column) const {
        static const std::string empty;
        return static_cast<size_t>(column) < Values.size() ? Values[static_cast<size_t>(column)] : empty;
    }
};

struct ModelCase {
    const char* Name;
    TCheckDuplicate Check;
};

class SelectPnlRowsModel : public testing::TestWithParam<ModelCase> {};

TEST_P(SelectPnlRowsModel, EveryStepMatchesThePlainRules) {
    const TCheckDuplicate check = GetParam().Check;
    std::mt19937 random(11);
    TSelectRows rows;
    rows.SetSorted(true);
    rows.SetCheckDuplicate(check);
    std::vector<ModelRow> model;
    int sortColumn = 0;
    bool ascending = true;
    const auto before = [&](const ModelRow& a, const ModelRow& b) {
        const int c = CompareByColumns(
            sortColumn, ascending, [&](int col) -> const std::string& { return a.Text(col); },
            [&](int col) -> const std::string& { return b.Text(col); });
        return c != 0 ? c < 0 : a.Seq < b.Seq;
    };
    const auto same = [check](const std::string& a, const std::string& b) {
        return check == cd_CheckCase ? a == b : CompareListText(a, b) == 0;
    };
    const std::string prefixes[] = {"", "ACCOUNT-", "account-", "\xA4\x61\xA4\x41", std::string("a\0", 2)};
    const std::string pieces[] = {"a", "A", "b", "B", "\xA4\x61", "\xA4\x41", std::string(1, '\0')};
    bool walked = false;  // the plain rules walk after a click or a deletion, as the rows do
    for (int n = 1; n <= 2500; ++n) {
        Texts values{prefixes[random() % 5]};
        for (int i = 0, len = static_cast<int>(random() % 5); i < len; ++i)
            values[0] += pieces[random() % 7];
        for (int i = 0, subs = static_cast<int>(random() % 3); i < subs; ++i)
            values.push_back(std::string(random() % 4, "wWx"[random() % 3]));
        rows.Add(values);

        ModelRow added{values, n};
        model.insert(std::upper_bound(model.begin(), model.end(), added, before), added);
        if (check != cd_None)
            for (size_t i = model.size() - 1; i >= 1; --i)
                if (same(model[i].Values[0], model[i - 1].Values[0]))
                    model.erase(model.begin() + static_cast<long>(i));
        walked = false;

        if (n == 800 || n == 1600) {  // by the first sub-item, then the other way round
            rows.ClickColumn(1);
            if (sortColumn == 1) ascending = !ascending;
            sortColumn = 1;
            std::stable_sort(model.begin(), model.end(), before);
            walked = true;
        }
        if (n % 97 == 0 && !model.empty()) {
            const auto at = static_cast<int>(random() % model.size());
            rows.Delete(at);
            model.erase(model.begin() + at);
            walked = true;
        }
        if (n % 250 == 0 || walked) {
            ASSERT_EQ(rows.Count(), static_cast<int>(model.size())) << "after row " << n;
            for (int i = 0; i < rows.Count(); ++i) {
                const TSelectRow& row = rows.At(i);
                ASSERT_EQ(row.Caption, model[static_cast<size_t>(i)].Values[0])
                    << "row " << i << " after " << n;
                for (int c = 1; c < rows.ColumnCount(); ++c)
                    ASSERT_EQ(row.Text(c), model[static_cast<size_t>(i)].Text(c))
                        << "row " << i << " after " << n;
            }
        }
    }
    EXPECT_GT(rows.Count(), 1000);  // many blocks of rows
    for (int c = 0; c < rows.ColumnCount(); ++c) {
        size_t longest = rows.ColumnCaption(c).size();
        for (const ModelRow& row : model)
            longest = std::max(longest, row.Text(c).size());
        EXPECT_EQ(rows.LongestText(c), static_cast<int>(longest)) << "column " << c;
    }
}

INSTANTIATE_TEST_SUITE_P(Checks, SelectPnlRowsModel,
                         testing::Values(ModelCase{"None", cd_None}, ModelCase{"CheckCase", cd_CheckCase},
                                         ModelCase{"CaseInsensitive", cd_CaseInsensitive}),
                         [](const testing::TestParamInfo<ModelCase>& info) { return info.param.Name; });

TEST(SelectPnlRows, CompareListTextLeavesDoubleByteCharactersAlone) {
    EXPECT_EQ(CompareListText("abc", "ABC"), 0);
    EXPECT_LT(CompareListText("ab", "abc"), 0);
    EXPECT_GT(CompareListText("b", "A"), 0);
    // The second byte of a Big5 character can be a letter; it keeps its case.
    EXPECT_NE(CompareListText("\xA4\x61", "\xA4\x41"), 0);
}

}  // namespace
