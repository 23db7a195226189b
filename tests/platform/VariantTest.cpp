/*
 * Checks Variant values: unassigned versus Null, the type code each constructor gives, conversions
 * among text, numbers, booleans and dates, bounded multi-dimensional arrays with copy-on-change
 * semantics, and comparison rules. Tests that depend on the code page or on the date format first
 * create a TempMachine.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/SysUtils.h"
#include "platform/Variant.h"
#include "support/TempMachine.h"

using namespace plat;

namespace {

// Unassigned converts to 0 or empty text, but Null refuses both conversions. VarToStr turns Null
// into empty text, and the two kinds never compare equal.
TEST(VariantKinds, UnassignedAndNullAreDifferent) {
    Variant unassigned;
    Variant null = Variant::Null();
    EXPECT_TRUE(VarIsEmpty(unassigned));
    EXPECT_FALSE(VarIsNull(unassigned));
    EXPECT_TRUE(VarIsNull(null));
    EXPECT_FALSE(VarIsEmpty(null));
    EXPECT_FALSE(unassigned == null);
    EXPECT_TRUE(null == Variant::Null());
    EXPECT_EQ(VarToStr(null), "");
    EXPECT_THROW(null.AsString(), EVariantTypeCastError);
    EXPECT_THROW(null.AsInteger(), EVariantTypeCastError);
    EXPECT_EQ(unassigned.AsInteger(), 0);
    EXPECT_EQ(unassigned.AsString(), "");
}

// A single char is stored as text. OfInteger keeps the requested type code even when the value
// does not fit, so 300 wraps to 44 for a byte. ErrorCode throws on anything but an error value.
TEST(VariantKinds, TypeCodesOfConstructedValues) {
    struct Case {
        Variant value;
        VarType type;
    } cases[] = {
        {Variant(), varEmpty},
        {Variant::Null(), varNull},
        {Variant(true), varBoolean},
        {Variant(42), varInteger},
        {Variant(std::int64_t{1} << 40), varInt64},
        {Variant(1.5), varDouble},
        {Variant(1.5f), varSingle},
        {Variant(TDateTime(1)), varDate},
        {Variant("abc"), varString},
        {Variant(std::u16string(u"abc")), varOleStr},
        {Variant(char(4)), varString},
        {Variant::OfInteger(varSmallint, 7), varSmallint},
        {Variant::OfInteger(varByte, 300), varByte},
        {VarArrayCreate({0, 1}), static_cast<VarType>(varArray | varVariant)},
        {VarArrayCreate({0, 1}, varOleStr), static_cast<VarType>(varArray | varOleStr)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.Type(), c.type) << VarTypeAsText(c.type);
    }
    EXPECT_EQ(Variant::OfInteger(varByte, 300).AsInteger(), 44);  // kept to the byte's range
    EXPECT_EQ(Variant::Error(static_cast<std::int32_t>(0x80020004)).ErrorCode(),
              static_cast<std::int32_t>(0x80020004));
    EXPECT_THROW(Variant(1).ErrorCode(), EVariantTypeCastError);
}

// True has all bits set, so it reads as -1 through AsInteger and AsWordBool, and FromWordBool(1)
// also yields -1. Text is read without regard to case or surrounding blanks, and "2" counts as
// true.
TEST(VariantKinds, BooleanIsAllBitsSet) {
    EXPECT_EQ(Variant(true).AsInteger(), -1);
    EXPECT_EQ(Variant(false).AsInteger(), 0);
    EXPECT_EQ(Variant(true).AsWordBool(), -1);
    EXPECT_EQ(Variant::FromWordBool(1).AsWordBool(), -1);
    EXPECT_EQ(Variant(true).AsString(), "True");
    EXPECT_EQ(Variant(false).AsString(), "False");
    EXPECT_TRUE(Variant("TRUE").AsBoolean());
    EXPECT_FALSE(Variant(" false ").AsBoolean());
    EXPECT_TRUE(Variant("2").AsBoolean());
    EXPECT_THROW(Variant("yes").AsBoolean(), EVariantTypeCastError);
}

// Fractional text rounds half to even, so "2.5" gives 2 and "3.5" gives 4. Text that is not a
// number fails with a type-cast error for both integers and doubles. "3000000000" raises an
// overflow error instead, because it exceeds the 32-bit range.
TEST(VariantConversion, TextToNumbers) {
    struct Case {
        const char* text;
        bool ok;
        std::int64_t integer;
    } cases[] = {
        {"12", true, 12},  {" -7 ", true, -7}, {"$1F", true, 31},   {"0x10", true, 16},
        {"2.5", true, 2},  {"3.5", true, 4},   {"-2.5", true, -2},  {"1e3", true, 1000},
        {"abc", false, 0}, {"", false, 0},     {"12abc", false, 0}, {"1 2", false, 0},
    };
    for (const auto& c : cases) {
        Variant v(c.text);
        if (c.ok) {
            EXPECT_EQ(v.AsInt64(), c.integer) << c.text;
        } else {
            EXPECT_THROW(v.AsInteger(), EVariantTypeCastError) << c.text;
            EXPECT_THROW(v.AsDouble(), EVariantTypeCastError) << c.text;
        }
    }
    EXPECT_DOUBLE_EQ(Variant("0.25").AsDouble(), 0.25);
    EXPECT_THROW(Variant("3000000000").AsInteger(), EVariantOverflowError);
}

// Doubles print with at most 15 significant digits, in exponent form for 1e20 and 1e-5, and with
// no trailing ".0". Currency{25000} prints as 2.5, so a Currency holds ten thousand times its
// value.
TEST(VariantConversion, NumbersToText) {
    struct Case {
        Variant value;
        const char* text;
    } cases[] = {
        {Variant(0), "0"},
        {Variant(-12), "-12"},
        {Variant(1.5), "1.5"},
        {Variant(0.1), "0.1"},
        {Variant(1e20), "1E20"},
        {Variant(1e-5), "1E-5"},
        {Variant(100.0), "100"},
        {Variant(1.0 / 3), "0.333333333333333"},
        {Variant(Currency{25000}), "2.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.AsString(), c.text);
}

// -0.5 rounds to 0, and a double beyond the integer range raises an overflow error instead of
// wrapping.
TEST(VariantConversion, DoublesRoundHalfToEven) {
    EXPECT_EQ(Variant(2.5).AsInteger(), 2);
    EXPECT_EQ(Variant(3.5).AsInteger(), 4);
    EXPECT_EQ(Variant(-0.5).AsInteger(), 0);
    EXPECT_EQ(Variant(1.4999).AsInteger(), 1);
    EXPECT_THROW(Variant(1e300).AsInteger(), EVariantOverflowError);
}

// A date without a time prints only the short date, while one with a time adds hh:nn:ss, and that
// text parses back to the same value.
TEST(VariantConversion, DatesAsTextAndBack) {
    testsupport::TempMachine machine;
    FormatSettings().ShortDateFormat = "yyyy/mm/dd";
    const TDateTime d = EncodeDate(2024, 3, 5);
    EXPECT_EQ(Variant(d).AsString(), "2024/03/05");
    const TDateTime dt(d.Value + EncodeTime(10, 30, 15, 0).Value);
    EXPECT_EQ(Variant(dt).AsString(), "2024/03/05 10:30:15");
    EXPECT_EQ(Variant("2024/03/05 10:30:15").AsDateTime(), dt);
    EXPECT_THROW(Variant("not a date").AsDateTime(), EVariantTypeCastError);
}

// Under code page 936 the ANSI bytes widen to two UTF-16 units and narrow back to the same bytes.
TEST(VariantConversion, WideAndAnsiTextUseTheMachineCodePage) {
    testsupport::TempMachine machine;
    machine.Machine().SetAnsiCodePage(936);
    const std::string gb = "\xD6\xD0\xCE\xC4";  // two characters in GB2312
    Variant ansi(gb);
    const std::u16string wide = ansi.AsWideString();
    ASSERT_EQ(wide, u"\u4E2D\u6587");
    EXPECT_EQ(Variant(wide).AsString(), gb);
    EXPECT_EQ(Variant(wide).AsType(varString).Type(), varString);
}

// Unlike OfInteger, AsType checks the target range. Null converts only to varNull.
TEST(VariantConversion, AsTypeChecksRanges) {
    EXPECT_EQ(Variant(200).AsType(varByte).AsInteger(), 200);
    EXPECT_THROW(Variant(300).AsType(varByte), EVariantOverflowError);
    EXPECT_EQ(Variant("17").AsType(varSmallint).Type(), varSmallint);
    EXPECT_THROW(Variant::Null().AsType(varInteger), EVariantTypeCastError);
    EXPECT_TRUE(Variant::Null().AsType(varNull).IsNull());
    EXPECT_EQ(Variant(12).AsType(varOleStr).WideStringRef(), u"12");
}

// Bounds are inclusive, so {1, 3} gives indexes 1 to 3, each starting unassigned. Each misuse has
// its own error: an index outside the bounds, a dimension the array lacks, or indexing a scalar.
TEST(VariantArrays, CreateWithBoundsAndIndex) {
    Variant a = VarArrayCreate({1, 3});
    EXPECT_EQ(VarArrayDimCount(a), 1);
    EXPECT_EQ(VarArrayLowBound(a, 1), 1);
    EXPECT_EQ(VarArrayHighBound(a, 1), 3);
    a[1] = "x";
    a[3] = 5;
    EXPECT_EQ(a[1].AsString(), "x");
    EXPECT_TRUE(a[2].IsEmpty());
    EXPECT_THROW(a[0], EVariantBadIndexError);
    EXPECT_THROW(a[4], EVariantBadIndexError);
    EXPECT_THROW(VarArrayHighBound(a, 2), EVariantInvalidArgError);
    Variant scalar(1);
    EXPECT_THROW(scalar[0], EVariantNotAnArrayError);
    EXPECT_EQ(VarArrayDimCount(scalar), 0);
}

// A high bound of low minus one gives a valid zero-element array; anything lower is refused.
TEST(VariantArrays, EmptyArrayHasHighBelowLow) {
    Variant a = VarArrayCreate({0, -1});
    EXPECT_EQ(VarArrayHighBound(a, 1), -1);
    EXPECT_EQ(a.Array().ElementCount(), 0);
    EXPECT_THROW(VarArrayCreate({0, -2}), EVariantArrayCreateError);
}

// Creation is refused when a low bound is the lowest integer or the element count overflows an
// int. kMin + 1 to kMax would hold 4294967295 elements, and 0 to kMax one more than kMax.
TEST(VariantArrays, BoundsBeyondTheIntegersAreRefused) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    const struct {
        const char* what;
        std::vector<ArrayBound> bounds;
    } cases[] = {
        {"lowest low", {{kMin, kMin}}},
        {"lowest low, empty", {{kMin, kMax}}},  // High = Low - 1 wrapped
        {"whole range", {{kMin + 1, kMax}}},
        {"more elements than an integer counts", {{0, kMax}}},
        {"in the second dimension", {{0, 1}, {kMin, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(VarArrayCreate(c.bounds), EVariantArrayCreateError);
    }
}

// Two elements per dimension give 2 × 2 = 4 elements even at the integer limits, and kMin as an
// index is out of range.
TEST(VariantArrays, ExtremeBoundsThatFitIndexTheirElements) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    Variant a = VarArrayCreate({kMin + 1, kMin + 2, kMax - 1, kMax});
    a(kMin + 2, kMax) = "corner";
    EXPECT_EQ(a(kMin + 2, kMax).AsString(), "corner");
    EXPECT_TRUE(a(kMin + 1, kMax - 1).IsEmpty());
    EXPECT_THROW(a(kMin, kMax), EVariantBadIndexError);
    EXPECT_EQ(a.Array().ElementCount(), 4);
}

// A refused redim leaves the high bound, the single element and its value untouched.
TEST(VariantArrays, ARedimBeyondTheIntegersIsRefusedAndChangesNothing) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    Variant a = VarArrayCreate({kMin + 1, kMin + 1});
    a[kMin + 1] = "kept";
    Variant b = VarArrayCreate({0, 0});
    const struct {
        const char* what;
        Variant* array;
        int high;
    } cases[] = {
        {"to the highest integer from the lowest", &a, kMax},
        {"more elements than an integer counts", &b, kMax},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = VarArrayHighBound(*c.array, 1);
        EXPECT_THROW(VarArrayRedim(*c.array, c.high), EVariantArrayCreateError);
        EXPECT_EQ(VarArrayHighBound(*c.array, 1), before);
        EXPECT_EQ(c.array->Array().ElementCount(), 1);
    }
    EXPECT_EQ(a[kMin + 1].AsString(), "kept");
}

TEST(VariantArrays, TwoDimensionsGrowTheLastKeepingElements) {
    // [0..1, 0..0] grown to [0..1, 0..2] keeps its first column.
    Variant servers = VarArrayCreate({0, 1, 0, 0});
    servers(0, 0) = "127.0.0.1";
    servers(1, 0) = 211;
    // Only the last dimension's high bound changes, and every element whose indexes still fit is
    // kept.
    VarArrayRedim(servers, 2);
    EXPECT_EQ(VarArrayHighBound(servers, 1), 1);
    EXPECT_EQ(VarArrayHighBound(servers, 2), 2);
    EXPECT_EQ(servers(0, 0).AsString(), "127.0.0.1");
    EXPECT_EQ(servers(1, 0).AsInteger(), 211);
    EXPECT_TRUE(servers(0, 2).IsEmpty());
    servers(0, 2) = "host";
    VarArrayRedim(servers, 1);  // shrinking drops the last column only
    EXPECT_EQ(servers(1, 0).AsInteger(), 211);
    EXPECT_THROW(servers(0, 2), EVariantBadIndexError);
}

// Storing i * 10 + j makes any mix-up of rows and columns, or of negative low bounds, visible.
TEST(VariantArrays, AnyBoundsInTwoDimensions) {
    Variant m = VarArrayCreate({-2, 0, 5, 6});
    for (int i = -2; i <= 0; ++i) {
        for (int j = 5; j <= 6; ++j)
            m(i, j) = i * 10 + j;
    }
    for (int i = -2; i <= 0; ++i) {
        for (int j = 5; j <= 6; ++j)
            EXPECT_EQ(m(i, j).AsInteger(), i * 10 + j);
    }
    EXPECT_EQ(VarArrayLowBound(m, 1), -2);
    EXPECT_EQ(VarArrayLowBound(m, 2), 5);
}

// Assigning a Variant gives a separate array, so writing b[0] leaves a[0] at 1.
TEST(VariantArrays, ValueSemanticsCopyOnChange) {
    Variant a = VarArrayOf({1, 2, 3});
    Variant b = a;
    b[0] = 99;
    EXPECT_EQ(a[0].AsInteger(), 1);
    EXPECT_EQ(b[0].AsInteger(), 99);
    // Nested arrays are values too.
    Variant outer = VarArrayOf({VarArrayOf({"a", "b"}), "c"});
    Variant copy = outer;
    copy[0][1] = "z";
    EXPECT_EQ(outer[0][1].AsString(), "b");
    EXPECT_EQ(copy[0][1].AsString(), "z");
}

// Elements of a varOleStr array start as wide text, and Put converts what it stores, so 12 becomes
// u"12".
TEST(VariantArrays, TypedArraysConvertStoredValues) {
    Variant a = VarArrayCreate({0, 1}, varOleStr);
    EXPECT_EQ(a[0].Type(), varOleStr);
    a.Array().Put(std::vector<int>{1}, Variant(12));
    EXPECT_EQ(a[1].Type(), varOleStr);
    EXPECT_EQ(a[1].WideStringRef(), u"12");
}

// == on two arrays is false even when their contents match.
TEST(VariantArrays, ArraysDoNotConvertToScalars) {
    Variant a = VarArrayOf({1});
    EXPECT_THROW(a.AsString(), EVariantTypeCastError);
    EXPECT_THROW(a.AsInteger(), EVariantTypeCastError);
    EXPECT_FALSE(a == VarArrayOf({1}));
}

// Numbers compare by value across types, and text converts to compare with a number, so "10"
// equals 10 while "abc" is simply unequal. Unassigned equals "" and 0, but Null equals neither.
TEST(VariantCompare, PlatformRules) {
    EXPECT_TRUE(Variant(1) == Variant(1.0));
    EXPECT_TRUE(Variant("10") == Variant(10));
    EXPECT_FALSE(Variant("abc") == Variant(10));
    EXPECT_TRUE(Variant("abc") == Variant(std::u16string(u"abc")));
    EXPECT_TRUE(Variant() == Variant(""));
    EXPECT_TRUE(Variant() == Variant(0));
    EXPECT_FALSE(Variant::Null() == Variant());
    EXPECT_EQ(VarCompareValue(Variant("a"), Variant("b")), VariantRelationship::LessThan);
    EXPECT_EQ(VarCompareValue(Variant(3), Variant(2.5)), VariantRelationship::GreaterThan);
}

}  // namespace
