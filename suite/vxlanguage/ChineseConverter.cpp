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
    std::unique_ptr<char, void (*)(char*)> out(opencc_convert_utf8(handle, utf8.data(), utf8.size()),
                                               opencc_convert_utf8_free);
    if (!out) return std::string(utf8);
    return std::string(out.get());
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
