// GB2312 <-> Big5 through UTF-8: iconv for the encodings, OpenCC for the character forms.
#include "suite/vxlanguage/ChineseConverter.h"

#include <opencc/opencc.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include "platform/CodePage.h"

namespace vxlanguage {
namespace {

constexpr unsigned kGB = 936;
constexpr unsigned kBig5 = 950;
const opencc_t kNoConverter = reinterpret_cast<opencc_t>(-1);

bool IsAscii(std::string_view s) {
    for (const unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

// The length of the character OpenCC may be given at the start of s: a well-formed UTF-8 sequence
// (no overlong form, no surrogate, nothing above U+10FFFF) other than NUL. 0 when s starts with
// anything else.
size_t MappableCharLength(std::string_view s) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const auto isTrail = [&](size_t i) { return i < s.size() && (byte(i) & 0xC0) == 0x80; };
    if (s.empty() || byte(0) == 0) return 0;
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    size_t length;
    unsigned char low = 0x80, high = 0xBF;  // the range of the first trail byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (s.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (!isTrail(i)) return 0;
    return length;
}

// One run of well-formed UTF-8 without NUL through the mapping of an OpenCC handle.
std::string MapRun(void* handle, std::string_view utf8) {
    if (IsAscii(utf8)) return std::string(utf8);
    std::unique_ptr<char, void (*)(char*)> out(opencc_convert_utf8(handle, utf8.data(), utf8.size()),
                                               opencc_convert_utf8_free);
    if (!out) return std::string(utf8);
    return std::string(out.get());
}

}  // namespace

std::string FindOpenCCDataFolder(std::string_view configName) {
    std::vector<std::string> folders;
    if (const char* env = std::getenv("KRV_OPENCC_DATA"); env && *env) folders.emplace_back(env);
#ifdef VX_OPENCC_DATA_DIR
    folders.emplace_back(VX_OPENCC_DATA_DIR);
#endif
    folders.emplace_back("/usr/share/opencc");
    folders.emplace_back("/usr/local/share/opencc");
    for (const auto& folder : folders) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(std::filesystem::path(folder) / configName, ec)) return folder;
    }
    return {};
}

ChineseConverter& ChineseConverter::Instance() {
    static ChineseConverter instance;
    return instance;
}

ChineseConverter::ChineseConverter() {
    dataFolder_ = FindOpenCCDataFolder("s2tw.json");
    if (dataFolder_.empty()) {
        loadError_ = "OpenCC configuration s2tw.json not found (set KRV_OPENCC_DATA to its folder)";
    } else {
        toTraditional_ = Open("s2tw.json");
        if (toTraditional_) toSimplified_ = Open("tw2s.json");
    }
    // Nothing else reports for this library, so the reason is written where an operator sees it.
    if (!loadError_.empty()) std::cerr << "Vxlanguage: " << loadError_ << '\n';
}

void* ChineseConverter::Open(const char* configName) {
    const std::string path = (std::filesystem::path(dataFolder_) / configName).string();
    const opencc_t handle = opencc_open(path.c_str());
    if (handle == kNoConverter) {
        const char* why = opencc_error();
        loadError_ = "OpenCC cannot load " + path + ": " + (why ? why : "unknown error");
        return nullptr;
    }
    return handle;
}

ChineseConverter::~ChineseConverter() {
    if (toTraditional_) opencc_close(toTraditional_);
    if (toSimplified_) opencc_close(toSimplified_);
}

std::string ChineseConverter::MapUtf8(std::string_view utf8, Direction direction) const {
    void* handle = direction == Direction::SimplifiedToTraditional ? toTraditional_ : toSimplified_;
    if (!handle || IsAscii(utf8)) return std::string(utf8);
    // OpenCC takes the length of a character from its first byte and reads that far, past the end of
    // the text when the bytes are not UTF-8, and it stops at a NUL. So only runs of well-formed
    // characters other than NUL reach it; every other byte is kept as it is, between them.
    std::string result;
    size_t runStart = 0;
    size_t i = 0;
    while (i < utf8.size()) {
        if (const size_t n = MappableCharLength(utf8.substr(i)); n != 0) {
            i += n;
            continue;
        }
        result += MapRun(handle, utf8.substr(runStart, i - runStart));
        result += utf8[i];
        runStart = ++i;
    }
    result += MapRun(handle, utf8.substr(runStart));
    return result;
}

std::string ChineseConverter::GBToBig5(std::string_view gb) const {
    if (IsAscii(gb)) return std::string(gb);
    return plat::Utf8ToCodePage(kBig5,
                                MapUtf8(plat::CodePageToUtf8(kGB, gb), Direction::SimplifiedToTraditional));
}

std::string ChineseConverter::Big5ToGB(std::string_view big5) const {
    if (IsAscii(big5)) return std::string(big5);
    return plat::Utf8ToCodePage(
        kGB, MapUtf8(plat::CodePageToUtf8(kBig5, big5), Direction::TraditionalToSimplified));
}

}  // namespace vxlanguage
