// The conversion behind Vxlanguage: GB2312 text to Big5 text and back. The encodings go through
// iconv (code pages 936 and 950); the characters are mapped between their Simplified and Traditional
// forms by OpenCC (phrase-aware: "s2tw" one way, "tw2s" the other), so that a Simplified character
// becomes the Traditional form Big5 holds. A character the target code page lacks becomes "?".
#pragma once

#include <string>
#include <string_view>

namespace vxlanguage {

enum class Direction { SimplifiedToTraditional, TraditionalToSimplified };

class ChineseConverter {
  public:
    // The converter of the process, the OpenCC configurations loaded on first use.
    static ChineseConverter& Instance();

    ~ChineseConverter();
    ChineseConverter(const ChineseConverter&) = delete;
    ChineseConverter& operator=(const ChineseConverter&) = delete;

    std::string GBToBig5(std::string_view gb) const;
    std::string Big5ToGB(std::string_view big5) const;
    // UTF-8 text through the character mapping alone. Bytes that are not well-formed UTF-8, and NUL,
    // are kept as they are; the characters between them are mapped.
    std::string MapUtf8(std::string_view utf8, Direction direction) const;

    // Why the character mapping could not be loaded; empty when it was. Without the mapping the
    // texts still change encoding, characters keep their forms.
    const std::string& LoadError() const { return loadError_; }
    // The folder the OpenCC configurations were read from.
    const std::string& DataFolder() const { return dataFolder_; }

  private:
    ChineseConverter();
    void* Open(const char* configName);

    void* toTraditional_ = nullptr;  // opencc_t of "s2tw.json"
    void* toSimplified_ = nullptr;   // opencc_t of "tw2s.json"
    std::string dataFolder_;
    std::string loadError_;
};

// The folders searched for the OpenCC configurations, in order: the folder named by the environment
// variable KRV_OPENCC_DATA, the data folder of the OpenCC the library was built against, then
// /usr/share/opencc and /usr/local/share/opencc.
std::string FindOpenCCDataFolder(std::string_view configName);

}  // namespace vxlanguage
