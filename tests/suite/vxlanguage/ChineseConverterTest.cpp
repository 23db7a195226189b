// The character mapping of the converter called with UTF-8 text directly, as a caller other than the
// library's exports may call it.
#include <gtest/gtest.h>

#include <string>

#include "suite/vxlanguage/ChineseConverter.h"

namespace {

using vxlanguage::ChineseConverter;
using vxlanguage::Direction;

// Each case maps in both directions and expects the round trip to restore the input. Bytes that
// are not valid UTF-8 stay exactly as they were, while the characters around them are mapped.
TEST(ChineseConverter, KeepsBytesThatAreNotUtf8AndMapsTheCharactersAround) {
    const ChineseConverter& converter = ChineseConverter::Instance();
    ASSERT_EQ(converter.LoadError(), "");
    const std::string fa16(16, '\xFA');
    const struct {
        const char* name;
        std::string simplified;
        std::string traditional;
    } cases[] = {
        {"bytes no character starts with", fa16, fa16},
        {"between characters", "简体" + fa16 + "中文", "簡體" + fa16 + "中文"},
        {"a character cut short at the end", "简体\xE4\xB8", "簡體\xE4\xB8"},
        {"a character cut short before another", "\xE4\xB8简体", "\xE4\xB8簡體"},
        {"an overlong form", "\xC0\xAF简体", "\xC0\xAF簡體"},
        {"an encoded surrogate", "\xED\xA0\x80简体", "\xED\xA0\x80簡體"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80简体", "\xF4\x90\x80\x80簡體"},
        {"a trail byte alone", "\x80简体", "\x80簡體"},
        {"NUL", std::string("简体\0中文", 13), std::string("簡體\0中文", 13)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(converter.MapUtf8(c.simplified, Direction::SimplifiedToTraditional), c.traditional)
            << c.name;
        EXPECT_EQ(converter.MapUtf8(c.traditional, Direction::TraditionalToSimplified), c.simplified)
            << c.name;
    }
}

}  // namespace
