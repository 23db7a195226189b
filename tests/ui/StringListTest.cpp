/*
 * Checks TStringList as a list of text lines. It covers splitting and joining text, index checks,
 * lookup without regard to case, name=value lines, quoted comma text, sorted lists with their
 * duplicate rules, custom sorting with objects kept beside their lines, change events grouped by
 * nested updates, and copying one list into another. Every test builds its own list, so no state
 * passes from one test to the next. Lines copies a list into a vector so that a whole list can be
 * compared in one expectation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/Classes.h"

namespace {

using ui::TStringList;

// Reads each line through operator[] from 0 to Count()-1, which gives the lines in list order.
std::vector<std::string> Lines(const ui::TStrings& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(list[i]);
    return out;
}

// SetText splits at CR LF, at a lone LF and at a lone CR alike, while Text() writes CR LF after
// every line, the last one included.
TEST(StringList, TextJoinsWithCrLfAndSplitsAtAnyLineEnd) {
    TStringList list;
    list.SetText("one\r\ntwo\nthree\rfour");
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"one", "two", "three", "four"}));
    EXPECT_EQ(list.Text(), "one\r\ntwo\r\nthree\r\nfour\r\n");

    list.SetText("a\r\n\r\nb\r\n");  // an empty line in the middle stays, the final line end adds none
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"a", "", "b"}));
    // Empty text gives no lines at all, not one empty line.
    list.SetText("");
    EXPECT_EQ(list.Count(), 0);
}

// Get and Delete accept indexes 0 to Count()-1, and Insert also accepts Count() to append. With
// two lines, -1 and 2 fail for Get and Delete, and 3 fails for Insert.
TEST(StringList, AddInsertDeleteAndIndexErrors) {
    TStringList list;
    EXPECT_EQ(list.Add("b"), 0);
    list.Insert(0, "a");
    list.Insert(2, "c");
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"a", "b", "c"}));
    list.Delete(1);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"a", "c"}));
    list.SetStrings(1, "z");
    EXPECT_EQ(list.Strings(1), "z");

    for (int bad : {-1, 2}) {
        EXPECT_THROW(list.Get(bad), plat::EStringListError) << bad;
        EXPECT_THROW(list.Delete(bad), plat::EStringListError) << bad;
    }
    EXPECT_THROW(list.Insert(3, "x"), plat::EStringListError);
    try {
        list.Get(5);
    } catch (const plat::EStringListError& e) {
        // The error message carries the index that was asked for.
        EXPECT_EQ(e.Message(), "List index out of bounds (5)");
    }
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(StringList, IndexOfIgnoresCaseUnlessCaseSensitive) {
    TStringList list;
    // Comma text splits into the lines Alpha, beta and GAMMA. IndexOf ignores case by default, and
    // a name it cannot find gives -1.
    list.SetCommaText("Alpha,beta,GAMMA");
    EXPECT_EQ(list.IndexOf("alpha"), 0);
    EXPECT_EQ(list.IndexOf("Gamma"), 2);
    EXPECT_EQ(list.IndexOf("delta"), -1);
    list.SetCaseSensitive(true);
    EXPECT_EQ(list.IndexOf("alpha"), -1);
    EXPECT_EQ(list.IndexOf("Alpha"), 0);
}

TEST(StringList, NameValuePairs) {
    TStringList list;
    list.SetText("936=CHS\r\n950=CHT\r\nplain\r\nKey=a=b");
    EXPECT_EQ(list.Values("950"), "CHT");
    EXPECT_EQ(list.Values("key"), "a=b");  // names without regard to case; the value keeps later '='
    EXPECT_EQ(list.Values("plain"), "");
    EXPECT_EQ(list.Names(2), "");
    EXPECT_EQ(list.Names(3), "Key");
    EXPECT_EQ(list.ValueFromIndex(0), "CHS");
    EXPECT_EQ(list.IndexOfName("936"), 0);

    list.SetValues("437", "ENG");  // new name: appended
    list.SetValues("936", "GB");   // existing: replaced in place
    list.SetValues("950", "");     // empty value: removed
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"936=GB", "plain", "Key=a=b", "437=ENG"}));
}

// A run of blanks gives no items, while a quoted empty string gives one empty item. Items with a
// blank or a quote are written back quoted, with inner quotes doubled.
TEST(StringList, CommaTextRoundTrip) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
        std::string written;
    };
    const Case cases[] = {
        {"a,b,c", {"a", "b", "c"}, "a,b,c"},
        {"a b, c", {"a", "b", "c"}, "a,b,c"},  // blanks separate unquoted items
        {"\"a b\",\"say \"\"hi\"\"\"", {"a b", "say \"hi\""}, "\"a b\",\"say \"\"hi\"\"\""},
        {"a,,b", {"a", "", "b"}, "a,,b"},
        {"\"\"", {""}, "\"\""},
        {"  ", {}, ""},
    };
    for (const Case& c : cases) {
        TStringList list;
        list.SetCommaText(c.text);
        EXPECT_EQ(Lines(list), c.lines) << c.text;
        EXPECT_EQ(list.CommaText(), c.written) << c.text;
    }
}

TEST(StringList, SortedListKeepsOrderAndHandlesDuplicates) {
    TStringList list;
    list.SetCommaText("pear,Apple,fig");
    // Sorting ignores case, so Apple comes before fig. After banana goes in at index 1, fig moves
    // to index 2.
    list.SetSorted(true);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"Apple", "fig", "pear"}));
    EXPECT_EQ(list.Add("banana"), 1);
    EXPECT_EQ(list.IndexOf("FIG"), 2);

    EXPECT_EQ(list.Add("apple"), 0);  // dupIgnore: the existing line's index, nothing added
    EXPECT_EQ(list.Count(), 4);
    list.SetDuplicates(ui::dupError);
    // Under dupError, PEAR counts as a duplicate of pear because comparing ignores case.
    EXPECT_THROW(list.Add("PEAR"), plat::EStringListError);
    list.SetDuplicates(ui::dupAccept);
    list.Add("Pear");
    EXPECT_EQ(list.Count(), 5);

    // A sorted list refuses any write that names a position, because it could break the order.
    EXPECT_THROW(list.Insert(0, "x"), plat::EStringListError);
    EXPECT_THROW(list.SetStrings(0, "x"), plat::EStringListError);

    // Find fails and sets index to the place where cherry would go. That is 2, between banana and
    // fig in Apple, banana, fig, pear, Pear.
    int index = -1;
    EXPECT_FALSE(list.Find("cherry", index));
    EXPECT_EQ(index, 2);  // where it would go
}

TEST(StringList, CustomSortAndObjectsTravelWithTheirLines) {
    TStringList list;
    ui::TStringList tagA, tagB;
    list.AddObject("bb", &tagA);
    list.AddObject("a", &tagB);
    list.Add("ccc");
    // The comparison returns a negative, zero or positive number from the length difference, so
    // shorter lines sort first.
    list.CustomSort([](const TStringList& l, int i, int j) {
        return static_cast<int>(l[i].size()) - static_cast<int>(l[j].size());
    });
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"a", "bb", "ccc"}));
    EXPECT_EQ(list.Objects(0), &tagB);
    EXPECT_EQ(list.Objects(1), &tagA);
    EXPECT_EQ(list.IndexOfObject(&tagA), 1);
    // Move takes a from index 0 to the end, and its object tagB goes with it.
    list.Move(0, 2);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"bb", "ccc", "a"}));
    EXPECT_EQ(list.Objects(2), &tagB);
    list.Exchange(0, 2);
    EXPECT_EQ(list.Objects(0), &tagB);
}

// Counts the change events of a list.
class ChangeCounter : public ui::TObject {
  public:
    // Each count goes up once per event call, so the test can tell one grouped notification from
    // many.
    int changing = 0;
    int changed = 0;
    void OnChanging(ui::TObject*) { ++changing; }
    void OnChanged(ui::TObject*) { ++changed; }
};

TEST(StringList, ChangeNotificationOncePerUpdate) {
    TStringList list;
    ChangeCounter counter;
    list.OnChanging = ui::TNotifyEvent::Of<&ChangeCounter::OnChanging>(&counter);
    list.OnChange = ui::TNotifyEvent::Of<&ChangeCounter::OnChanged>(&counter);

    // Each single change outside an update fires one OnChanging and one OnChange, two of each for
    // Add and Delete.
    list.Add("a");
    list.Delete(0);
    EXPECT_EQ(counter.changed, 2);
    EXPECT_EQ(counter.changing, 2);

    list.SetText("x\ny\nz");  // many changes inside one update
    EXPECT_EQ(counter.changed, 3);

    // Nested updates are counted. Only the outermost EndUpdate fires OnChange, and the whole block
    // fires one OnChanging, which brings both counts to 4.
    list.BeginUpdate();
    list.Add("1");
    list.BeginUpdate();
    list.Add("2");
    list.EndUpdate();
    EXPECT_EQ(counter.changed, 3);  // still inside the outer update
    list.EndUpdate();
    EXPECT_EQ(counter.changed, 4);
    EXPECT_EQ(counter.changing, 4);
}

TEST(StringList, AssignCopiesLinesObjectsAndSeparator) {
    TStringList source;
    source.SetNameValueSeparator(':');
    source.AddObject("k:v", &source);
    TStringList target;
    target.Add("old");
    // Assign replaces the target's old line. It brings over the object pointer and the ':'
    // separator, so Values("K") finds k:v.
    target.Assign(&source);
    EXPECT_EQ(Lines(target), std::vector<std::string>{"k:v"});
    EXPECT_EQ(target.Objects(0), &source);
    EXPECT_EQ(target.Values("K"), "v");
    // Equals compares the lines, so one added line makes the lists differ.
    EXPECT_TRUE(target.Equals(&source));
    target.Add("more");
    EXPECT_FALSE(target.Equals(&source));
}

}  // namespace
