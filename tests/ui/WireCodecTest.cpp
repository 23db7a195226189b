// The wire form of variants and messages: every kind comes back as it went, and every kind of bad
// input is refused with EWireFormatError instead of being half read.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Dispatch.h"
#include "ui/WireCodec.h"
#include "ui/WireMessage.h"

using plat::Variant;
using ui::wire::DecodeVariant;
using ui::wire::EncodeVariant;

namespace {

// Deep comparison: kinds, bounds, element types and values.
void ExpectSame(const Variant& a, const Variant& b, const std::string& where) {
    // Kinds are asserted first, so on a mismatch the comparison stops before any accessor of the
    // wrong kind is called on b.
    ASSERT_EQ(a.Type(), b.Type()) << where;
    // Arrays are compared by shape before values: element type, dimension count, each dimension's
    // bounds, then every element recursively, with the index added to the location, e.g. "nested
    // arrays[1][0]".
    if (a.IsArray()) {
        const auto& x = a.Array();
        const auto& y = b.Array();
        ASSERT_EQ(x.ElementType(), y.ElementType()) << where;
        ASSERT_EQ(x.DimCount(), y.DimCount()) << where;
        // Dimensions are numbered from 1, so the loop runs from 1 to DimCount inclusive.
        for (int d = 1; d <= x.DimCount(); ++d) {
            EXPECT_EQ(x.LowBound(d), y.LowBound(d)) << where;
            EXPECT_EQ(x.HighBound(d), y.HighBound(d)) << where;
        }
        // The counts are asserted equal before y's elements are indexed with x's count.
        ASSERT_EQ(x.ElementCount(), y.ElementCount()) << where;
        for (int i = 0; i < x.ElementCount(); ++i)
            ExpectSame(x.Elements()[static_cast<size_t>(i)], y.Elements()[static_cast<size_t>(i)],
                       where + "[" + std::to_string(i) + "]");
        return;
    }
    // Values that are not arrays are compared through the accessor matching their kind; empty and
    // null carry nothing beyond their kind.
    switch (a.Type()) {
        case plat::varEmpty:
        case plat::varNull:
            return;
        case plat::varString:
            EXPECT_EQ(a.StringRef(), b.StringRef()) << where;
            return;
        case plat::varOleStr:
            EXPECT_EQ(a.WideStringRef(), b.WideStringRef()) << where;
            return;
        case plat::varError:  // the platform keeps the code to itself; the kind is what travels
            return;
        // Single and date values are compared as doubles with exact equality, so 1.5f must come
        // back exactly, not merely close.
        case plat::varDouble:
        case plat::varSingle:
        case plat::varDate:
            EXPECT_EQ(a.AsDouble(), b.AsDouble()) << where;
            return;
        // Currency is compared by its scaled integer, so -1234567 must survive unchanged.
        case plat::varCurrency:
            EXPECT_EQ(a.AsCurrency().Scaled, b.AsCurrency().Scaled) << where;
            return;
        // Booleans and every integer width fall here and are compared as 64-bit values, so a
        // LongWord of 4000000000, beyond the signed 32-bit range, must come back intact.
        default:
            EXPECT_EQ(a.AsInt64(), b.AsInt64()) << where;
    }
}

// Builds an array with the given bounds and element type and fills element i, counted flat from 0,
// with fill(i); bounds {{0,1},{0,2}} give 2 × 3 = 6 elements, filled for i = 0..5.
Variant Shaped(std::vector<plat::ArrayBound> bounds, plat::VarType type, std::function<Variant(int)> fill) {
    plat::VariantArray a(std::move(bounds), type);
    for (int i = 0; i < a.ElementCount(); ++i)
        a.Elements()[static_cast<size_t>(i)] = fill(i);
    return Variant(std::move(a));
}

// Turns a list of byte values into a string holding exactly those bytes, so test inputs can
// contain zero bytes and bytes above 127.
std::string Hex(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes)
        s.push_back(static_cast<char>(b));
    return s;
}

}  // namespace

// Each case is encoded, decoded and compared deeply with its original.
TEST(VariantCodec, EveryKindComesBackUnchanged) {
    plat::Currency money;
    money.Scaled = -1234567;
    // The cases include the smallest Integer and Int64, each narrow integer width at an edge
    // value, a negative currency, a byte string with an embedded zero byte, empty text, wide text
    // with an unpaired surrogate, an empty array with bounds 0..-1, a two-dimensional array, an
    // array whose lower bound is -2 and arrays nested in arrays.
    const std::vector<std::pair<std::string, Variant>> cases = {
        {"Unassigned", Variant()},
        {"Null", Variant::Null()},
        {"true", Variant(true)},
        {"false", Variant(false)},
        {"Integer", Variant(-2147483647 - 1)},
        {"Smallint", Variant::OfInteger(plat::varSmallint, -300)},
        {"ShortInt", Variant::OfInteger(plat::varShortInt, -7)},
        {"Byte", Variant::OfInteger(plat::varByte, 250)},
        {"Word", Variant::OfInteger(plat::varWord, 65535)},
        {"LongWord", Variant::OfInteger(plat::varLongWord, 4000000000LL)},
        {"Int64", Variant(-9223372036854775807LL - 1)},
        {"Single", Variant(1.5f)},
        {"Double", Variant(-0.1)},
        {"Currency", Variant(money)},
        {"Date", Variant(plat::TDateTime(45356.75))},
        {"Error", Variant::Error(static_cast<std::int32_t>(0x80020004))},
        {"code-page bytes", Variant(std::string("\xCA\xD4\xCB\xE3\xB1\xED\x00\xFF", 8))},
        {"empty text", Variant(std::string())},
        {"wide text", Variant(std::u16string(u"试算表 GLTB07"))},
        {"wide text with a lone surrogate", Variant(std::u16string(u"a\xD800"
                                                                   u"b"))},
        {"empty array", plat::VarArrayCreate({0, -1})},
        {"one-based array", plat::VarArrayCreate({1, 14})},
        {"two dimensions", Shaped({{0, 1}, {0, 2}}, plat::varVariant, [](int i) { return Variant(i); })},
        {"typed array", Shaped({{-2, 2}}, plat::varInteger, [](int i) { return Variant(i * 3); })},
        {"nested arrays",
         plat::VarArrayOf({Variant("\x04"), plat::VarArrayOf({Variant("1001"), Variant(u"现金")}),
                           Shaped({{1, 2}}, plat::varVariant, [](int) { return Variant::Null(); })})},
    };
    // The case name serves as the location, so a failure names the case and, inside arrays, the
    // element.
    for (const auto& [name, value] : cases)
        ExpectSame(value, DecodeVariant(EncodeVariant(value)), name);
}

// A value holding a dispatch object cannot be encoded, both on its own and as an element of an
// array, so the encoder checks inside arrays as well.
TEST(VariantCodec, AutomationObjectsDoNotTravel) {
    const Variant object(std::make_shared<plat::DynamicDispatch>());
    EXPECT_THROW(EncodeVariant(object), ui::wire::EWireError);
    EXPECT_THROW(EncodeVariant(plat::VarArrayOf({Variant(1), object})), ui::wire::EWireError);
}

TEST(VariantCodec, RefusesBadInput) {
    // One hundred repetitions of the same byte followed by one final byte make the "nesting deeper
    // than the limit" case.
    std::string deep;
    for (int i = 0; i < 100; ++i)
        deep += '\x81';
    deep += '\xf6';
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"nothing", ""},
        {"truncated integer", Hex({0x1a, 0x00, 0x01})},
        {"trailing bytes", Hex({0xf6, 0xf6})},
        {"map", Hex({0xa1, 0x01, 0x02})},
        {"indefinite array", Hex({0x9f, 0xf6, 0xff})},
        {"indefinite byte string", Hex({0x5f, 0x41, 0x61, 0xff})},
        {"half float", Hex({0xf9, 0x3c, 0x00})},
        {"simple value 16", Hex({0xf0})},
        {"reserved additional information", Hex({0x1c})},
        {"byte string longer than the message", Hex({0x5a, 0xff, 0xff, 0xff, 0xff, 0x61})},
        {"64-bit string length", Hex({0x5b, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x61})},
        {"array claiming four billion elements", Hex({0x9a, 0xff, 0xff, 0xff, 0xff, 0xf6})},
        {"array shorter than claimed", Hex({0x83, 0xf6, 0xf6})},
        {"unknown tag", Hex({0xd8, 0x20, 0xf6})},
        {"date that is no double", Hex({0xd9, 0x6c, 0x34, 0x01})},
        {"integer beyond 64 bits signed", Hex({0x1b, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff})},
        {"invalid UTF-8 text", Hex({0x62, 0xc3, 0x28})},
        {"odd UTF-16 bytes", Hex({0xd9, 0x6c, 0x39, 0x43, 0x61, 0x00, 0x62})},
        {"typed integer of an unknown type", Hex({0xd9, 0x6c, 0x36, 0x82, 0x05, 0x01})},
        {"typed integer out of its range", Hex({0xd9, 0x6c, 0x36, 0x82, 0x11, 0x19, 0x01, 0x00})},
        {"shaped array with a wrong count", Hex({0xd9, 0x6c, 0x38, 0x82, 0x83, 0x0c, 0x01, 0x02, 0xf6})},
        {"shaped array with inverted bounds", Hex({0xd9, 0x6c, 0x38, 0x81, 0x83, 0x0c, 0x05, 0x02})},
        {"shaped array of an unknown type", Hex({0xd9, 0x6c, 0x38, 0x82, 0x83, 0x0d, 0x00, 0x00, 0xf6})},
        {"typed array of error values", Hex({0xd9, 0x6c, 0x38, 0x83, 0x83, 0x0a, 0x01, 0x02, 0xf6, 0xf6})},
        {"typed array holding text", Hex({0xd9, 0x6c, 0x38, 0x82, 0x83, 0x03, 0x00, 0x00, 0x41, 0x78})},
        {"nesting deeper than the limit", deep},
    };
    // Every case must throw EWireFormatError; throwing nothing or any other exception fails that
    // case, and the names describe what each input is meant to break.
    for (const auto& [name, bytes] : cases)
        EXPECT_THROW(DecodeVariant(bytes), ui::wire::EWireFormatError) << name;
}

TEST(VariantCodec, ElementBudgetSpansAllArrays) {
    // Two arrays of 600000 nulls each: each fits alone, together they exceed one message's budget.
    std::string one = Hex({0x9a, 0x00, 0x09, 0x27, 0xc0}) + std::string(600000, '\xf6');
    // A single array of this size stays within the budget.
    EXPECT_NO_THROW(DecodeVariant(one));
    // Both copies follow a single outer header, so they form one value, and the refusal can only
    // come from their combined 1,200,000 elements.
    EXPECT_THROW(DecodeVariant(Hex({0x82}) + one + one), ui::wire::EWireFormatError);
}

// A call message and an error message must survive encoding with kind, sequence number, name, call
// kind, arguments and error text intact.
TEST(WireMessage, MessagesComeBackWithTheirParts) {
    ui::wire::Message call;
    call.Kind = ui::wire::MessageKind::Call;
    call.Seq = 42;
    call.Name = "InsertConTable";
    call.CallKind = plat::DispatchKind::PropertyPut;
    call.Args = {plat::VarArrayOf({Variant("a"), Variant(true)}), Variant(7)};
    const ui::wire::Message back = ui::wire::DecodeMessage(ui::wire::EncodeMessage(call));
    EXPECT_EQ(back.Kind, ui::wire::MessageKind::Call);
    EXPECT_EQ(back.Seq, 42);
    EXPECT_EQ(back.Name, "InsertConTable");
    EXPECT_EQ(back.CallKind, plat::DispatchKind::PropertyPut);
    ASSERT_EQ(back.Args.size(), 2u);
    // Only the second argument's value is checked; the first, an array, is checked only through
    // the argument count.
    EXPECT_EQ(back.Args[1].AsInteger(), 7);

    ui::wire::Message error;
    error.Kind = ui::wire::MessageKind::Error;
    error.Seq = 3;
    error.Name = "EOleException";
    // The error text is raw bytes above 127 and must come back byte for byte.
    error.Text = "\xB4\xED\xCE\xF3";
    const ui::wire::Message e = ui::wire::DecodeMessage(ui::wire::EncodeMessage(error));
    EXPECT_EQ(e.Text, error.Text);
    EXPECT_EQ(e.Name, "EOleException");
}

// Each value here encodes correctly as a variant but lacks a message's shape. From the cases: a
// message is an array whose first three elements are a known kind, an integer sequence number and
// a text name, and with kind 2 a call kind of 3 is out of range and the fifth element must be an
// array.
TEST(WireMessage, RefusesValuesThatAreNoMessage) {
    const std::vector<std::pair<std::string, Variant>> cases = {
        {"not an array", Variant(1)},
        {"too short", plat::VarArrayOf({Variant(2), Variant(1)})},
        {"unknown kind", plat::VarArrayOf({Variant(9), Variant(1), Variant("x")})},
        {"call without arguments", plat::VarArrayOf({Variant(2), Variant(1), Variant("F"), Variant(0)})},
        {"call kind out of range",
         plat::VarArrayOf({Variant(2), Variant(1), Variant("F"), Variant(3), plat::VarArrayCreate({0, -1})})},
        {"arguments not an array",
         plat::VarArrayOf({Variant(2), Variant(1), Variant("F"), Variant(0), Variant(5)})},
        {"member name not text", plat::VarArrayOf({Variant(1), Variant(1), Variant(7)})},
        {"sequence number not an integer", plat::VarArrayOf({Variant(1), Variant("1"), Variant("P")})},
    };
    // Values are encoded with the variant encoder, so only DecodeMessage can be the one that
    // refuses them.
    for (const auto& [name, value] : cases)
        EXPECT_THROW(ui::wire::DecodeMessage(EncodeVariant(value)), ui::wire::EWireFormatError) << name;
}

// The stream ends with the first 10 bytes of a third frame. SplitFrames returns the number of
// bytes taken by complete frames, here a.size() + b.size(), and leaves the partial frame for a
// later call.
TEST(WireFrame, SplitsCompleteFramesAndChecksLengths) {
    const std::string a = ui::wire::Frame("abc");
    const std::string b = ui::wire::Frame(std::string(300, 'x'));
    std::vector<std::string> payloads;
    const std::string stream = a + b + b.substr(0, 10);
    EXPECT_EQ(ui::wire::SplitFrames(stream, 1000, payloads), a.size() + b.size());
    ASSERT_EQ(payloads.size(), 2u);
    EXPECT_EQ(payloads[0], "abc");
    EXPECT_EQ(payloads[1].size(), 300u);

    std::vector<std::string> ignored;
    // Both four-byte headers are refused with EWireFormatError although no payload follows them.
    EXPECT_THROW(ui::wire::SplitFrames(Hex({0, 0, 0, 0}), 1000, ignored), ui::wire::EWireFormatError);
    EXPECT_THROW(ui::wire::SplitFrames(Hex({0, 0, 4, 0}), 1000, ignored), ui::wire::EWireFormatError);
    // Frame's second argument is the size limit; a payload of 1001 bytes against a limit of 1000
    // throws EWireError, and so does an empty payload.
    EXPECT_THROW(ui::wire::Frame(std::string(1001, 'x'), 1000), ui::wire::EWireError);
    EXPECT_THROW(ui::wire::Frame(""), ui::wire::EWireError);
}
