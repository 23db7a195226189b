// Fuzz target of the code-page conversions: the first byte chooses the code page, the rest is text
// in it. The text goes to UTF-16 and UTF-8 and back, the same bytes are also read as UTF-16 and as
// UTF-8, and GB2312 and Big5 text goes through the conversion library's mapping both ways.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/support/FuzzMachine.h"
#include "platform/CodePage.h"
#include "suite/vxlanguage/ChineseConverter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::FuzzInput input(data, size);
    constexpr unsigned kCodePages[] = {936, 950, 65001, 1252, 437, 932, 949, 0};
    const unsigned codePage = kCodePages[input.Choose(std::size(kCodePages))];
    const std::string_view bytes = input.Rest();

    for (const unsigned char b : bytes)
        plat::IsDBCSLeadByteEx(codePage, b);
    const std::u16string wide = plat::MultiByteToWide(codePage, bytes);
    plat::WideToMultiByte(codePage, wide);
    const std::string utf8 = plat::CodePageToUtf8(codePage, bytes);
    plat::Utf8ToCodePage(codePage, utf8);

    // The same bytes as UTF-16 (unpaired surrogates included) and as UTF-8 of any shape.
    std::u16string units(bytes.size() / 2, u'\0');
    std::memcpy(units.data(), bytes.data(), units.size() * 2);
    plat::WideToMultiByte(codePage, units);
    plat::WideToUtf8(units);
    plat::Utf8ToWide(bytes);
    plat::Utf8ToCodePage(codePage, bytes);

    const auto& converter = vxlanguage::ChineseConverter::Instance();
    if (codePage == 936) converter.GBToBig5(bytes);
    if (codePage == 950) converter.Big5ToGB(bytes);
    // The mapping is handed UTF-8 the conversions made.
    converter.MapUtf8(utf8, codePage == 950 ? vxlanguage::Direction::TraditionalToSimplified
                                            : vxlanguage::Direction::SimplifiedToTraditional);
    return 0;
}
