// Small helpers shared by the runtime tests.
#pragma once

#include <string>
#include <string_view>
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

}  // namespace runtimetest
