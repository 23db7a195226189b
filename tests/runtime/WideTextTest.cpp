// The re-reading of texts inside variants between code-page bytes and wide text.
#include <gtest/gtest.h>

#include <string>

#include "RuntimeTestUtil.h"
#include "platform/Machine.h"
#include "runtime/LibStrs.h"
#include "support/TempMachine.h"

using plat::Variant;
using runtimetest::Bytes;

namespace {

// Deep equality of two variants, arrays included (bounds, element type and every element).
::testing::AssertionResult SameVariant(const Variant& a, const Variant& b) {
    // Types must match first; the message names both.
    if (a.Type() != b.Type()) {
        return ::testing::AssertionFailure()
               << plat::VarTypeAsText(a.Type()) << " vs " << plat::VarTypeAsText(b.Type());
    }
    if (!a.IsArray()) {
        // Wide texts are compared as wide strings, every other scalar with the variant's own ==.
        if (a.Type() == plat::varOleStr ? a.WideStringRef() == b.WideStringRef() : a == b) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "values differ: " << plat::VarToStr(a) << " vs " << plat::VarToStr(b);
    }
    const plat::VariantArray& x = a.Array();
    const plat::VariantArray& y = b.Array();
    // For arrays, the element type, the number of dimensions and each dimension's bounds
    // (dimensions counted from 1) must match.
    if (x.ElementType() != y.ElementType()) return ::testing::AssertionFailure() << "element types differ";
    if (x.DimCount() != y.DimCount()) return ::testing::AssertionFailure() << "dimension counts differ";
    for (int d = 1; d <= x.DimCount(); ++d) {
        if (x.LowBound(d) != y.LowBound(d) || x.HighBound(d) != y.HighBound(d)) {
            return ::testing::AssertionFailure() << "bounds of dimension " << d << " differ";
        }
    }
    // Elements are compared in the order Elements holds them, each one recursively, and the first
    // difference gets its index appended.
    for (size_t i = 0; i < x.Elements().size(); ++i) {
        auto same = SameVariant(x.Elements()[i], y.Elements()[i]);
        if (!same) return same << " (element " << i << ")";
    }
    return ::testing::AssertionSuccess();
}

// A request-like value: a zero-based array holding a one-based array, a 2-D array and scalars, with
// texts in the given form at every level.
template <class Text>
Variant SampleRequest(Text a, Text b, Text c) {
    // values is one-based, 1 to 3; its third element is a zero-based array of a text and a double.
    Variant values = plat::VarArrayCreate({1, 3});
    values[1] = Variant(a);
    values[2] = 12;
    values[3] = plat::VarArrayOf({Variant(b), 2.5});
    // grid is two-dimensional, 0..1 by 0..2. Three of its six cells are set, to a text, a Null and
    // a nested one-element array; the others keep their initial value.
    Variant grid = plat::VarArrayCreate({0, 1, 0, 2});
    grid(0, 0) = Variant(c);
    grid(1, 2) = Variant::Null();
    grid(0, 1) = plat::VarArrayOf({Variant(a)});
    // The outer array comes from VarArrayOf, so it is zero-based, and text b appears at two
    // depths.
    return plat::VarArrayOf({values, grid, Variant(b), true});
}

TEST(WideText, TextsAtEveryDepthBecomeWide) {
    testsupport::TempMachine machine;
    // The same shape filled once with 936 bytes and once with wide text; the plain ASCII "abc"
    // must also cross both ways.
    const Variant bytes = SampleRequest(Bytes(936, "中文"), Bytes(936, "科目"), std::string("abc"));
    const Variant wide =
        SampleRequest(std::u16string(u"中文"), std::u16string(u"科目"), std::u16string(u"abc"));
    // Each direction is checked against the other sample, so bounds, element types and non-text
    // values must survive unchanged.
    EXPECT_TRUE(SameVariant(VxStrToWideString(bytes, 936), wide));
    EXPECT_TRUE(SameVariant(VxWideStringToStr(wide, 936), bytes));
}

TEST(WideText, TheCodePageDecidesHowBytesAreRead) {
    testsupport::TempMachine machine;
    const struct {
        unsigned codePage;
        const char* text;
    } cases[] = {{936, "简体中文"}, {950, "繁體中文"}, {1252, "café"}, {437, "abc"}};
    for (const auto& c : cases) {
        const Variant wide = VxStrToWideString(Variant(Bytes(c.codePage, c.text)), c.codePage);
        ASSERT_EQ(wide.Type(), plat::varOleStr) << c.codePage;
        EXPECT_EQ(wide.WideStringRef(), plat::Utf8ToWide(c.text)) << c.codePage;
        EXPECT_EQ(VxWideStringToStr(wide, c.codePage).StringRef(), Bytes(c.codePage, c.text)) << c.codePage;
    }
}

TEST(WideText, ValuesThatAreNoTextStayAsTheyAre) {
    testsupport::TempMachine machine;
    // Empty, Null, integer, double, boolean, date and a text that is already wide all pass
    // untouched.
    for (const Variant& v : {Variant(), Variant::Null(), Variant(7), Variant(2.5), Variant(true),
                             Variant(plat::TDateTime(45000.5)), Variant(u"wide")}) {
        EXPECT_TRUE(SameVariant(VxStrToWideString(v, 936), v)) << plat::VarTypeAsText(v.Type());
    }
    // In the other direction, byte text is already the target form and stays.
    EXPECT_TRUE(SameVariant(VxWideStringToStr(Variant("bytes"), 936), Variant("bytes")));
}

TEST(WideText, TypedTextArraysChangeTheirElementType) {
    testsupport::TempMachine machine;
    // A typed array of varString with bounds 2 to 3.
    Variant bytes = plat::VarArrayCreate({2, 3}, plat::varString);
    bytes[2] = Variant(Bytes(936, "甲"));
    bytes[3] = Variant("b");
    const Variant wide = VxStrToWideString(bytes, 936);
    ASSERT_TRUE(wide.IsArray());
    // The array's element type changes to varOleStr, not only its values, and the conversion back
    // restores varString.
    EXPECT_EQ(wide.Array().ElementType(), plat::varOleStr);
    EXPECT_EQ(wide[2].WideStringRef(), u"甲");
    EXPECT_TRUE(SameVariant(VxWideStringToStr(wide, 936), bytes));
}

TEST(WideText, CharactersTheCodePageLacksBecomeQuestionMarks) {
    testsupport::TempMachine machine;
    // The code page 1252 has no character for 中, so it becomes '?' while a and b pass.
    EXPECT_EQ(VxWideStringToStr(Variant(u"a中b"), 1252).StringRef(), "a?b");
}

TEST(WideText, AnUnknownCodePageIsLoggedAndTheInputKept) {
    testsupport::TempMachine machine;
    // The log is written in the Log folder below the client path read from the registry.
    machine.WriteRegistry(runtimetest::CorvaneKey({{"ClientPath", "C:\\KRV\\Client\\"}}));
    // The pinned clock names the log file by its day and stamps each line.
    machine.Machine().SetClock(runtimetest::Moment(2024, 5, 15, 9, 30));
    const Variant bytes = SampleRequest(Bytes(936, "中文"), std::string("x"), std::string("y"));
    const Variant wide = SampleRequest(std::u16string(u"中文"), std::u16string(u"x"), std::u16string(u"y"));

    // Code page 12345 is not known, so both directions hand back the input as it was.
    EXPECT_TRUE(SameVariant(VxStrToWideString(bytes, 12345), bytes));
    EXPECT_TRUE(SameVariant(VxWideStringToStr(wide, 12345), wide));

    const auto lines = runtimetest::FileLines("C:\\KRV\\Client\\Log\\Alert_libstrs_20240515.log");
    // One line per failed call, each starting with the pinned time and a fixed LINE tag; the first
    // line names the code page.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].starts_with("[2024/05/15 09:30:00:000] LINE[115] ")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("[2024/05/15 09:30:00:000] LINE[2735] ")) << lines[1];
    EXPECT_NE(lines[0].find("12345"), std::string::npos) << lines[0];
}

}  // namespace
