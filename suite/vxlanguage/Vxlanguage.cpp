// Vxlanguage: the exports the plug-in looks up by name. Texts are zero-terminated bytes: GB2312 (code
// page 936) or Big5 (code page 950).
//
//   const char* GBtoBIG5(const char* gb)       GB2312 text as Big5 text
//   const char* BIG5toGB(const char* big5)     Big5 text as GB2312 text
//       The result stays valid until the next call of either function on the same thread; callers copy
//       it. A null argument is taken as the empty text.
//   int GetBIG5Data(const char* gb, char* buffer, int size)
//   int GetGBData(const char* big5, char* buffer, int size)
//       The same conversions into the caller's buffer (zero-terminated, cut to size - 1 bytes); the
//       result is the full length of the converted text, -1 for a null text or buffer.
//   int SaveOrder(const char* fileName)
//       Writes the character table GB2312 -> Big5 (each double-byte GB2312 character, a tab, its Big5
//       form, CR LF) to a file of the machine; the number of lines, or -1 when it cannot be written.
//   const char* VxLanguageLoadError()
//       Why the character mapping could not be loaded; empty when it was.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/Exceptions.h"
#include "platform/Machine.h"
#include "suite/vxlanguage/ChineseConverter.h"

namespace {

thread_local std::string g_result;

const char* Keep(std::string text) {
    g_result = std::move(text);
    return g_result.c_str();
}

int CopyOut(const std::string& text, char* buffer, int size) {
    if (size > 0) {
        const size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
        std::memcpy(buffer, text.data(), n);
        buffer[n] = '\0';
    }
    return static_cast<int>(text.size());
}

vxlanguage::ChineseConverter& Converter() {
    return vxlanguage::ChineseConverter::Instance();
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) const char* GBtoBIG5(const char* gb) {
    return Keep(Converter().GBToBig5(gb ? gb : ""));
}

__attribute__((visibility("default"))) const char* BIG5toGB(const char* big5) {
    return Keep(Converter().Big5ToGB(big5 ? big5 : ""));
}

__attribute__((visibility("default"))) int GetBIG5Data(const char* gb, char* buffer, int size) {
    if (!gb || !buffer) return -1;
    return CopyOut(Converter().GBToBig5(gb), buffer, size);
}

__attribute__((visibility("default"))) int GetGBData(const char* big5, char* buffer, int size) {
    if (!big5 || !buffer) return -1;
    return CopyOut(Converter().Big5ToGB(big5), buffer, size);
}

__attribute__((visibility("default"))) int SaveOrder(const char* fileName) {
    if (!fileName || !*fileName) return -1;
    std::string table;
    int lines = 0;
    for (int lead = 0xA1; lead <= 0xF7; ++lead) {
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            const char gb[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            table.append(gb, 2);
            table += '\t';
            // One character at a time: the table is the character mapping, not the phrase mapping.
            table += Converter().GBToBig5(std::string_view(gb, 2));
            table += "\r\n";
            ++lines;
        }
    }
    try {
        plat::WriteFileBytes(fileName, table);
    } catch (const plat::Exception&) {
        return -1;
    }
    return lines;
}

__attribute__((visibility("default"))) const char* VxLanguageLoadError() {
    return Converter().LoadError().c_str();
}

}  // extern "C"
