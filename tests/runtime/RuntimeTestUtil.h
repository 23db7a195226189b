// Small helpers shared by the runtime tests.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/CodePage.h"
#include "platform/Machine.h"
#include "platform/SysUtils.h"

namespace runtimetest {

// A moment of the machine's clock.
inline plat::TDateTime Moment(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int msec = 0) {
    return plat::TDateTime(plat::EncodeDate(year, month, day).Value +
                           plat::EncodeTime(hour, minute, second, msec).Value);
}

// A UTF-8 text as bytes of a code page.
inline std::string Bytes(unsigned codePage, std::string_view utf8) {
    return plat::Utf8ToCodePage(codePage, utf8);
}

// The physical lines of a file on the current machine (CR LF separated, the last one terminated).
inline std::vector<std::string> FileLines(std::string_view windowsPath) {
    const std::string text = plat::ReadFileBytes(windowsPath);
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    if (start != text.size()) lines.push_back(text.substr(start) + "<unterminated>");
    return lines;
}

// The REGEDIT4 text of the suite's key HKLM\Software\KRV\Corvane with the given text values.
inline std::string CorvaneKey(const std::vector<std::pair<std::string, std::string>>& values) {
    std::string text = "[HKEY_LOCAL_MACHINE\\Software\\KRV\\Corvane]\n";
    for (const auto& [name, value] : values) {
        std::string escaped;
        for (const char c : value)
            escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
        text += "\"" + name + "\"=\"" + escaped + "\"\n";
    }
    return text;
}

}  // namespace runtimetest
