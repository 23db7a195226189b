// The user-defined areas of the double-byte code pages (not part of the platform's interface).
//
// Windows gives the cells that code pages 936 and 950 leave to the user (rare name characters made
// with the character editor) the private-use characters from U+E000 upward, area after area and lead
// byte after lead byte, so that such a character survives every conversion and a text keeps its
// length. The conversions call these when iconv has no character for a cell or no cell for a
// character.
#pragma once

#include <cstddef>
#include <string>

namespace plat::detail {

// The private-use character of the two bytes at bytes[0..1] when they are a user-defined cell of the
// code page; 0 otherwise (also when fewer than two bytes are left).
char16_t UserDefinedToWide(unsigned codePage, const char* bytes, std::size_t left);

// The two bytes of the user-defined cell of a private-use character in the code page; empty when the
// code page has no cell for it.
std::string UserDefinedFromWide(unsigned codePage, char16_t c);

}  // namespace plat::detail
