// Windows file-name functions. A backslash can be the second byte of a double-byte character (Big5
// has such characters), so delimiters are searched character by character in the ANSI code page.
#include "platform/CodePage.h"
#include "platform/Machine.h"
#include "platform/SysUtils.h"

namespace plat {

// Returns the 1-based position of the last delimiter byte, or 0 when there is none; e.g.
// "C:\a\b.txt" with "\\:" gives 5, the second backslash.
int LastDelimiter(std::string_view delimiters, std::string_view s) {
    const unsigned cp = GetACP();
    int last = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        // A lead byte that is the string's final byte has no trail, so it is tested as an ordinary
        // single byte.
        if (b >= 0x80 && IsDBCSLeadByteEx(cp, b) && i + 1 < s.size()) {
            ++i;  // skip the trail byte
            continue;
        }
        if (delimiters.find(s[i]) != std::string_view::npos) last = static_cast<int>(i) + 1;
    }
    return last;
}

// index is 1-based; true only when that byte is a backslash that is not the trail byte of a
// double-byte character, so index 0, out-of-range indexes and empty strings give false.
bool IsPathDelimiter(std::string_view s, int index) {
    if (index < 1 || static_cast<size_t>(index) > s.size() || s[static_cast<size_t>(index - 1)] != '\\')
        return false;
    return index == 1 || !IsLeadByteAt(s, static_cast<size_t>(index - 2));
}

std::string ExtractFilePath(std::string_view fileName) {
    const int p = LastDelimiter("\\:", fileName);
    return std::string(fileName.substr(0, static_cast<size_t>(p)));
}

std::string ExtractFileDir(std::string_view fileName) {
    int p = LastDelimiter("\\:", fileName);
    // "C:\a\" gives p=5 and the prefix "C:\a" ends at 3, not 4, so the result is "C:\a"; "C:\"
    // keeps its backslash because the prefix "C:" ends at 2.
    if (p > 1 && fileName[static_cast<size_t>(p - 1)] == '\\' &&
        LastDelimiter("\\:", fileName.substr(0, static_cast<size_t>(p - 1))) != p - 1) {
        --p;  // drop the final backslash unless it follows a drive colon or another backslash
    }
    return std::string(fileName.substr(0, static_cast<size_t>(p)));
}

std::string ExtractFileName(std::string_view fileName) {
    const int p = LastDelimiter("\\:", fileName);
    return std::string(fileName.substr(static_cast<size_t>(p)));
}

std::string ExtractFileExt(std::string_view fileName) {
    // A backslash or colon found after the last dot means the dot is in a folder name: "a.b\c" has
    // no extension.
    const int p = LastDelimiter(".\\:", fileName);
    if (p > 0 && fileName[static_cast<size_t>(p - 1)] == '.')
        return std::string(fileName.substr(static_cast<size_t>(p - 1)));
    return {};
}

std::string ExtractFileDrive(std::string_view fileName) {
    if (fileName.size() >= 2 && fileName[1] == ':') return std::string(fileName.substr(0, 2));
    if (fileName.size() >= 2 && fileName[0] == '\\' && fileName[1] == '\\') {
        // \\server\share: up to the backslash after the share name
        int seps = 0;
        size_t i = 2;
        for (; i < fileName.size(); ++i) {
            // "\\srv\share\x" stops at the second backslash and gives "\\srv\share"; with only one
            // separator the whole name is the drive, with none the result is empty.
            if (fileName[i] == '\\' && ++seps == 2) break;
        }
        if (seps >= 1) return std::string(fileName.substr(0, i));
    }
    return {};
}

std::string ChangeFileExt(std::string_view fileName, std::string_view ext) {
    int p = LastDelimiter(".\\:", fileName);
    // Without an extension, p becomes size+1 so the whole name is kept and ext is appended:
    // "readme" with ".txt" gives "readme.txt".
    if (p == 0 || fileName[static_cast<size_t>(p - 1)] != '.') p = static_cast<int>(fileName.size()) + 1;
    return std::string(fileName.substr(0, static_cast<size_t>(p - 1))) + std::string(ext);
}

std::string IncludeTrailingBackslash(std::string_view s) {
    std::string out(s);
    // An empty string gets a single backslash, since IsPathDelimiter rejects index 0.
    if (!IsPathDelimiter(out, static_cast<int>(out.size()))) out += '\\';
    return out;
}

std::string ExcludeTrailingBackslash(std::string_view s) {
    std::string out(s);
    // Empty strings and trail bytes that merely look like backslashes are left alone.
    if (IsPathDelimiter(out, static_cast<int>(out.size()))) out.pop_back();
    return out;
}

}  // namespace plat
