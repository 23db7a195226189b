// Code pages: bytes of a code page to UTF-16 and back, through iconv. Code page 0 is the machine's
// ANSI code page. Characters a code page cannot hold become "?"; invalid input bytes become "?" (or
// U+FFFD for UTF-8), never a crash. Pure ASCII text takes a fast path. The user-defined areas of 936
// and 950 are the private-use characters from U+E000 upward, as on Windows.
#pragma once

#include <string>
#include <string_view>

namespace plat {

inline constexpr unsigned CP_ACP = 0;
inline constexpr unsigned CP_UTF8 = 65001;

// The iconv name of a Windows code page ("CP936", "CP950", "CP437", "CP1252", "UTF-8", ...); empty
// for a code page iconv does not know.
std::string CodePageName(unsigned codePage);
bool IsValidCodePage(unsigned codePage);

std::u16string MultiByteToWide(unsigned codePage, std::string_view bytes);
std::string WideToMultiByte(unsigned codePage, std::u16string_view text);

// Between a code page and UTF-8 (the host's file names and the source files' text).
std::string CodePageToUtf8(unsigned codePage, std::string_view bytes);
std::string Utf8ToCodePage(unsigned codePage, std::string_view utf8);
std::u16string Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::u16string_view text);

// Whether byte b starts a double-byte character in the code page (936, 950 and the other DBCS pages).
bool IsDBCSLeadByteEx(unsigned codePage, unsigned char b);

}  // namespace plat
