// CorvaneINI: the stored form of database passwords.
//
// Each byte of the password, at position i (from 1), is stored as the two upper-case hexadecimal
// digits of ((byte XOR key[(i - 1) mod 8]) + 7 * i) mod 256. An empty password is stored as the
// scrambled kSQLSaEmptyMark, so that no stored password is an empty text.
#include <array>
#include <cstdint>

#include "platform/EditionText.h"
#include "platform/Exceptions.h"
#include "platform/ProgramText.h"
#include "runtime/BriskoGeneratorU.h"
#include "runtime/CorvaneINI.h"

namespace {

constexpr std::array<std::uint8_t, 8> kKey = {0x5A, 0x3C, 0x96, 0xE1, 0x47, 0xB2, 0x0F, 0xD8};
constexpr char kHexDigits[] = "0123456789ABCDEF";

std::uint8_t Scramble(std::uint8_t plain, size_t position) {
    return static_cast<std::uint8_t>((plain ^ kKey[(position - 1) % kKey.size()]) + 7 * position);
}

std::uint8_t Unscramble(std::uint8_t stored, size_t position) {
    return static_cast<std::uint8_t>(static_cast<std::uint8_t>(stored - 7 * position) ^
                                     kKey[(position - 1) % kKey.size()]);
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

void LogCorruptPassword(const std::string& pair) {
    using namespace plat::literals;
    const plat::EConvertError error("'$" + pair + "' is not a valid integer value");
    LogGeneratorException(&error, EncodeSQLSa("DecodeSQLSa"),
                          EditionText("解析 Sa 时发生错误!"_pt, "解析 Sa 時發生錯誤!"_pt));
}

}  // namespace

std::string DecodeSQLSa(const std::string& stored) {
    std::string plain;
    // Two digits per character; a trailing single digit is ignored.
    for (size_t i = 0; i + 1 < stored.size(); i += 2) {
        const int high = HexValue(stored[i]);
        const int low = HexValue(stored[i + 1]);
        if (high < 0 || low < 0) {
            LogCorruptPassword(stored.substr(i, 2));
            return std::string(kSQLSaErrorMark);
        }
        plain += static_cast<char>(Unscramble(static_cast<std::uint8_t>(high * 16 + low), plain.size() + 1));
    }
    return plain == kSQLSaEmptyMark ? std::string() : plain;
}

std::string EncodeSQLSa(const std::string& plain) {
    const std::string text = plain.empty() ? std::string(kSQLSaEmptyMark) : plain;
    std::string stored;
    stored.reserve(text.size() * 2);
    for (size_t i = 0; i < text.size(); ++i) {
        const std::uint8_t byte = Scramble(static_cast<std::uint8_t>(text[i]), i + 1);
        stored += kHexDigits[byte >> 4];
        stored += kHexDigits[byte & 0x0F];
    }
    return stored;
}
