// The registry file (REGEDIT4 text) and the platform's registry class over it.
#include "platform/Registry.h"

#include <algorithm>
#include <cctype>

#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "platform/Machine.h"
#include "platform/MachineDetail.h"
#include "platform/SysUtils.h"

namespace plat {
namespace {

// Pairs a root key's long and short spelling with its handle. Entries in the parsed data are
// always named by the long spelling, so "[HKLM\Software]" and "[HKEY_LOCAL_MACHINE\Software]"
// reach the same key.
struct RootName {
    const char* longName;
    const char* shortName;
    HKEY key;
};

// The five roots the file may name. The Builder creates an entry for each one before reading, and
// EntryName and FindRoot search this table in order.
constexpr RootName kRoots[] = {
    {"HKEY_CLASSES_ROOT", "HKCR", HKEY_CLASSES_ROOT},     {"HKEY_CURRENT_USER", "HKCU", HKEY_CURRENT_USER},
    {"HKEY_LOCAL_MACHINE", "HKLM", HKEY_LOCAL_MACHINE},   {"HKEY_USERS", "HKU", HKEY_USERS},
    {"HKEY_CURRENT_CONFIG", "HKCC", HKEY::CurrentConfig},
};

// Matches either spelling with SameText and returns nullptr for any other name. ReadKeyLine
// reports that case as "unknown root key" and skips the key's values.
const RootName* FindRoot(std::string_view name) {
    for (const RootName& root : kRoots) {
        if (SameText(name, root.longName) || SameText(name, root.shortName)) return &root;
    }
    return nullptr;
}

// Looks a root up by handle. A handle not in the table gives nullptr, and EntryName then builds a
// "?" entry that no key has.
const RootName* FindRoot(HKEY key) {
    for (const RootName& root : kRoots) {
        if (root.key == key) return &root;
    }
    return nullptr;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Carriage returns are stripped as well as blanks, so a CRLF file split at '\n' gives lines
// without their '\r'.
std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (IsBlank(s.front()) || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The positions of the backslashes of a key path that separate names (never the second byte of a
// double-byte character).
std::vector<std::size_t> Separators(std::string_view path, unsigned codePage) {
    // Collects only backslashes that stand as characters of their own. Once a byte is a lead byte
    // of the code page, the next byte belongs to the same character even if it equals '\\', so
    // that byte is never taken as a separator.
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (IsDBCSLeadByteEx(codePage, static_cast<unsigned char>(path[i]))) {
            ++i;
        } else if (path[i] == '\\') {
            positions.push_back(i);
        }
    }
    return positions;
}

// A key path without separators at its start and end.
std::string_view TrimBackslashes(std::string_view s, unsigned codePage) {
    // Leading backslashes can be dropped byte by byte, since the first byte can never be a trail
    // byte. Trailing ones are dropped only while they are real separators at the current end. For
    // example, "a\b\\" has separators at 1, 3 and 4: positions 4 and 3 are removed, and 1 stops
    // the loop, leaving "a\b".
    while (!s.empty() && s.front() == '\\')
        s.remove_prefix(1);
    const std::vector<std::size_t> separators = Separators(s, codePage);
    for (auto it = separators.rbegin(); it != separators.rend() && *it == s.size() - 1; ++it)
        s.remove_suffix(1);
    return s;
}

// A key path with its ASCII letters in upper case, as keys are compared.
std::string FoldPath(std::string_view path, unsigned codePage) {
    // Upper-cases single bytes with std::toupper and skips each trail byte, so a trail byte that
    // falls in the ASCII letter range is left as written. FindKey and EntryName therefore match
    // key names without regard to ASCII case.
    std::string out(path);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (IsDBCSLeadByteEx(codePage, static_cast<unsigned char>(out[i]))) {
            ++i;
        } else {
            out[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[i])));
        }
    }
    return out;
}

// Reads a quoted text starting at line[pos] ('"'), with \\ and \" escapes; pos ends after the
// closing quote. False when the quote is never closed.
bool ReadQuoted(std::string_view line, std::size_t& pos, std::string& out) {
    out.clear();
    for (std::size_t i = pos + 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            pos = i + 1;
            return true;
        }
        if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '\\' || line[i + 1] == '"')) {
            out += line[++i];
        } else {
            out += c;
        }
    }
    return false;
}

// What may follow a value's data on its line: nothing, or a comment.
bool OnlyCommentLeft(std::string_view rest) {
    rest = TrimBlanks(rest);
    return rest.empty() || rest.front() == ';';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Hex text of one to maxDigits digits.
std::optional<std::uint64_t> ParseHex(std::string_view s, std::size_t maxDigits) {
    // No sign or prefix is accepted. maxDigits bounds the value: 2 digits fit a byte and 8 fit a
    // dword, so "dword:123456789" is rejected. For example, "ff" gives 255.
    if (s.empty() || s.size() > maxDigits) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : s) {
        const int d = HexDigit(c);
        if (d < 0) return std::nullopt;
        value = value * 16 + static_cast<unsigned>(d);
    }
    return value;
}

// "01,02, ff" (a final comma allowed) as bytes.
std::optional<std::string> ParseHexBytes(std::string_view list) {
    // A ';' starts a comment, and the comment is cut off before splitting. For example, "01,02, ff
    // ; x" gives the bytes 01 02 FF. An empty item is accepted only when its comma is the list's
    // last character; "01, ,02" fails.
    std::string bytes;
    list = TrimBlanks(list);
    if (const std::size_t comment = list.find(';'); comment != std::string_view::npos) {
        list = TrimBlanks(list.substr(0, comment));
    }
    std::size_t i = 0;
    while (i < list.size()) {
        std::size_t j = list.find(',', i);
        if (j == std::string_view::npos) j = list.size();
        const std::string_view item = TrimBlanks(list.substr(i, j - i));
        // True when the comma found (or the end) is at or past the list's final character.
        const bool last = j >= list.size() - 1;
        if (item.empty() && !last) return std::nullopt;
        if (!item.empty()) {
            const auto value = ParseHex(item, 2);
            if (!value) return std::nullopt;
            bytes += static_cast<char>(*value);
        }
        i = j + 1;
    }
    return bytes;
}

// Text kept in hex(1), hex(2) and hex(7) values: UTF-16LE in version 5 files, code-page bytes in
// REGEDIT4 files.
std::string HexText(const std::string& bytes, bool unicode, unsigned codePage) {
    // Without unicode the bytes are already code-page text. With it they are read as little-endian
    // pairs, and an odd final byte is dropped. For example, 41 00 42 00 becomes "AB" and is then
    // converted to the code page.
    if (!unicode) return bytes;
    std::u16string wide(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < wide.size(); ++i) {
        wide[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                        (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    }
    return WideToMultiByte(codePage, wide);
}

// A multi-string's strings joined by NUL characters, without the terminating empty string.
std::string MultiStringData(std::string text) {
    // The data ends at the first empty string: "a\0b\0\0" gives "a\0b", and "a\0\0b" gives just
    // "a". Any trailing NULs left after that are then removed.
    std::size_t end = text.find(std::string_view("\0\0", 2));
    if (end != std::string::npos) text.resize(end);
    while (!text.empty() && text.back() == '\0')
        text.pop_back();
    return text;
}

// kind is the registry type number from hex(n): 1 string, 2 expandable string, 3 binary, 4 dword,
// 7 multi-string, 11 qword. Any other number, or a type 4 whose data is not exactly four bytes, is
// kept as Unknown with its raw bytes.
void SetTypedHexData(RegistryValue& value, unsigned kind, const std::string& bytes, bool unicode,
                     unsigned codePage) {
    switch (kind) {
        case 1:
        case 2: {
            std::string text = HexText(bytes, unicode, codePage);
            // The text is cut at its first NUL; std::min covers the npos case. For example, UTF-16
            // 41 00 00 00 becomes "A".
            text.resize(std::min(text.size(), text.find('\0')));
            value.Type = kind == 1 ? RegDataType::String : RegDataType::ExpandString;
            value.Data = std::move(text);
            return;
        }
        case 7:
            value.Type = RegDataType::MultiString;
            value.Data = MultiStringData(HexText(bytes, unicode, codePage));
            return;
        case 4:
            if (bytes.size() == 4) {
                value.Type = RegDataType::Integer;
                // The bytes are little-endian, so 78,56,34,12 gives 0x12345678.
                for (int i = 3; i >= 0; --i)
                    value.DWord = (value.DWord << 8) | static_cast<unsigned char>(bytes[i]);
                return;
            }
            break;
        case 3:
            value.Type = RegDataType::Binary;
            value.Data = bytes;
            return;
        case 11:
            // The eight bytes are kept raw; ReadBinaryData is what returns them.
            value.Type = RegDataType::QWord;
            value.Data = bytes;
            return;
        default:
            break;
    }
    value.Type = RegDataType::Unknown;
    value.Data = bytes;
}

}  // namespace

// Searches linearly and returns the first value whose name matches in the key's own code page. The
// default value ("@" in the file) has an empty name.
const RegistryValue* RegistryKey::Find(std::string_view name) const {
    for (const RegistryValue& v : Values) {
        if (detail::SameNameNoCase(v.Name, name, CodePage)) return &v;
    }
    return nullptr;
}

// ---- reading the file ----

class RegistryData::Builder {
  public:
    // The five roots are created with an empty Path before any line is read, so FindKey finds a
    // root even in an empty or headerless file. Roots are never added to order_, so SubKeys never
    // lists them.
    Builder(RegistryData& data, unsigned codePage) : data_(data), codePage_(codePage) {
        data_.codePage_ = codePage;
        for (const RootName& root : kRoots) {
            RegistryKey& key = data_.keys_[root.longName].key;
            key.Path = "";
            key.CodePage = codePage;
        }
    }

    void Read(std::string_view text) {
        std::vector<std::string_view> lines;
        // The loop uses "<=" so that a final line without '\n' is kept. Text ending in '\n' yields
        // a trailing empty line, which ReadLine ignores.
        for (std::size_t i = 0; i <= text.size();) {
            std::size_t j = text.find('\n', i);
            if (j == std::string_view::npos) j = text.size();
            lines.push_back(text.substr(i, j - i));
            i = j + 1;
        }
        std::size_t n = 0;
        // The header must be the first non-blank line. Without it, a single warning is recorded
        // and nothing more is read, leaving only the empty roots.
        while (n < lines.size() && TrimBlanks(lines[n]).empty())
            ++n;
        if (n == lines.size() || !ReadHeader(TrimBlanks(lines[n]))) {
            Warn(n + 1, "not a registry file (no REGEDIT4 header)");
            return;
        }
        for (++n; n < lines.size(); ++n) {
            const std::size_t lineNumber = n + 1;
            std::string line(TrimBlanks(lines[n]));
            // Binary data runs over several lines, each but the last ending in "\".
            if (IsValueLine(line) && StartsHexData(line)) {
                while (!line.empty() && line.back() == '\\' && n + 1 < lines.size()) {
                    line.pop_back();
                    line += TrimBlanks(lines[++n]);
                }
            }
            ReadLine(line, lineNumber);
        }
    }

  private:
    // Only a version 5 header sets unicode_, which changes how hex(1), hex(2) and hex(7) data is
    // read. Quoted strings are unaffected, because Parse has already decoded the whole text.
    bool ReadHeader(std::string_view line) {
        if (line == "REGEDIT4") return true;
        if (line == "Windows Registry Editor Version 5.00") {
            unicode_ = true;
            return true;
        }
        return false;
    }

    static bool IsValueLine(std::string_view line) {
        return !line.empty() && (line[0] == '"' || line[0] == '@');
    }

    // Reads a value line's name; returns the position after its "=", or nothing when the line has
    // no readable name followed by "=".
    static std::optional<std::size_t> ReadName(std::string_view line, std::string& name) {
        // Callers pass only non-empty value lines, so line[0] is safe. Blanks may come before '=';
        // for example, "Path" = "x" returns the position just after '='.
        std::size_t pos = 1;  // after "@", the default value
        name.clear();
        if (line[0] == '"') {
            pos = 0;
            if (!ReadQuoted(line, pos, name)) return std::nullopt;
        }
        while (pos < line.size() && IsBlank(line[pos]))
            ++pos;
        if (pos >= line.size() || line[pos] != '=') return std::nullopt;
        return pos + 1;
    }

    // Quoted strings and dword values never end in a continuation, so only data after the '=' that
    // starts with hex is considered.
    static bool StartsHexData(std::string_view line) {
        std::string name;
        const auto start = ReadName(line, name);
        if (!start) return false;
        const std::string_view data = TrimBlanks(line.substr(*start));
        return StartsText("hex", data);
    }

    void ReadLine(std::string_view line, std::size_t lineNumber) {
        if (line.empty() || line[0] == ';') return;
        if (line[0] == '[') {
            ReadKeyLine(line, lineNumber);
        } else if (IsValueLine(line)) {
            ReadValueLine(line, lineNumber);
        } else {
            Warn(lineNumber, "unreadable line");
        }
    }

    void ReadKeyLine(std::string_view line, std::size_t lineNumber) {
        // The current key is cleared first. Values after a bad, unknown or removal key line are
        // then reported as "value outside a key" rather than landing in the previous key.
        current_.clear();
        if (line.back() != ']') {
            Warn(lineNumber, "key without closing bracket");
            return;
        }
        std::string_view inner = line.substr(1, line.size() - 2);
        const bool remove = !inner.empty() && inner[0] == '-';
        if (remove) inner.remove_prefix(1);
        inner = TrimBlanks(inner);
        const std::size_t slash = inner.find('\\');
        // The root is the text before the first backslash, or the whole text when there is none; a
        // bare root line selects that root.
        const RootName* root = FindRoot(inner.substr(0, slash));
        if (!root) {
            Warn(lineNumber, "unknown root key");
            return;
        }
        const std::string_view path = slash == std::string_view::npos
                                          ? std::string_view()
                                          : TrimBackslashes(inner.substr(slash), codePage_);
        if (remove) {
            RemoveKey(root->key, path);
        } else {
            current_ = AddKey(*root, path);
        }
    }

    // Creates the key and any missing parent; returns its entry.
    std::string AddKey(const RootName& root, std::string_view path) {
        // Walks every prefix of the path. For example, "Software\Krv" makes the entries
        // ...\SOFTWARE and ...\SOFTWARE\KRV. Each new entry records its parent's entry and is
        // appended to order_, so SubKeys lists children in file order. An existing entry keeps its
        // first spelling of Path and name.
        std::string parent = root.longName;
        if (path.empty()) return parent;
        std::vector<std::size_t> ends = Separators(path, codePage_);
        ends.push_back(path.size());
        std::size_t start = 0;
        for (const std::size_t end : ends) {
            const std::string_view name = path.substr(start, end - start);
            start = end + 1;
            if (name.empty()) continue;  // doubled backslashes
            const std::string_view prefix = path.substr(0, end);
            const std::string entry = data_.EntryName(root.key, prefix);
            auto [it, added] = data_.keys_.try_emplace(entry);
            if (added) {
                it->second.key.Path = std::string(prefix);
                it->second.key.CodePage = codePage_;
                it->second.name = std::string(name);
                it->second.parent = parent;
                data_.order_.push_back(entry);
            }
            parent = entry;
        }
        return parent;
    }

    void RemoveKey(HKEY root, std::string_view path) {
        // Every entry equal to the key, or starting with it plus a backslash, is erased from both
        // order_ and keys_. The added backslash keeps a sibling such as "...\AB" when "...\A" is
        // removed. Removing a key that does not exist changes nothing.
        if (path.empty()) return;  // a root key cannot be removed
        const std::string entry = data_.EntryName(root, path);
        const std::string below = entry + "\\";
        auto doomed = [&](const std::string& name) { return name == entry || name.starts_with(below); };
        std::erase_if(data_.order_, doomed);
        std::erase_if(data_.keys_, [&](const auto& item) { return doomed(item.first); });
    }

    // The entry named by current_ always exists here, because current_ is set only by AddKey and
    // cleared on every key line.
    void ReadValueLine(std::string_view line, std::size_t lineNumber) {
        if (current_.empty()) {
            Warn(lineNumber, "value outside a key");
            return;
        }
        RegistryValue value;
        const auto start = ReadName(line, value.Name);
        if (!start) {
            Warn(lineNumber, "value without a quoted name and \"=\"");
            return;
        }
        const std::string_view data = TrimBlanks(line.substr(*start));
        RegistryKey& key = data_.keys_[current_].key;
        // The data "-" deletes the value of that name (matched without regard to case); a name not
        // present changes nothing.
        if (data == "-") {
            std::erase_if(key.Values, [&](const RegistryValue& v) { return SameValueName(v, value); });
            return;
        }
        // Unreadable data leaves any earlier value of the same name as it was.
        if (!ReadData(data, value)) {
            Warn(lineNumber, "unreadable value data");
            return;
        }
        auto same = std::find_if(key.Values.begin(), key.Values.end(),
                                 [&](const RegistryValue& v) { return SameValueName(v, value); });
        if (same == key.Values.end()) {
            key.Values.push_back(std::move(value));
        } else {
            value.Name = same->Name;  // the name keeps its first spelling and its place
            *same = std::move(value);
        }
    }

    // A quoted string may be followed only by blanks or a comment. For dword, up to eight hex
    // digits are accepted, so "dword:0000000a" is 10. After that, plain "hex" is Binary, and
    // "hex(n)" selects a type through SetTypedHexData.
    bool ReadData(std::string_view data, RegistryValue& value) const {
        if (!data.empty() && data[0] == '"') {
            std::size_t pos = 0;
            value.Type = RegDataType::String;
            return ReadQuoted(data, pos, value.Data) && OnlyCommentLeft(data.substr(pos));
        }
        const std::size_t colon = data.find(':');
        if (colon == std::string_view::npos) return false;
        const std::string_view kind = TrimBlanks(data.substr(0, colon));
        const std::string_view rest = data.substr(colon + 1);
        if (SameText(kind, "dword")) {
            std::string_view digits = TrimBlanks(rest);
            const std::size_t comment = digits.find(';');
            if (comment != std::string_view::npos) digits = TrimBlanks(digits.substr(0, comment));
            const auto number = ParseHex(digits, 8);
            if (!number) return false;
            value.Type = RegDataType::Integer;
            value.DWord = static_cast<std::uint32_t>(*number);
            return true;
        }
        if (!StartsText("hex", kind)) return false;
        const auto bytes = ParseHexBytes(rest);
        if (!bytes) return false;
        if (kind.size() == 3) {
            value.Type = RegDataType::Binary;
            value.Data = *bytes;
            return true;
        }
        // hex(n): the value kind n in hexadecimal.
        if (kind.size() < 6 || kind[3] != '(' || kind.back() != ')') return false;
        const auto typeCode = ParseHex(kind.substr(4, kind.size() - 5), 8);
        if (!typeCode) return false;
        SetTypedHexData(value, static_cast<unsigned>(*typeCode), *bytes, unicode_, codePage_);
        return true;
    }

    bool SameValueName(const RegistryValue& a, const RegistryValue& b) const {
        return detail::SameNameNoCase(a.Name, b.Name, codePage_);
    }

    // Warnings are collected with 1-based line numbers, and reading goes on with the next line.
    void Warn(std::size_t lineNumber, const std::string& what) {
        data_.warnings_.push_back("line " + std::to_string(lineNumber) + ": " + what);
    }

    RegistryData& data_;
    unsigned codePage_;
    bool unicode_ = false;
    // Holds the entry name (root long name plus folded path), which is the key of keys_.
    std::string current_;  // the entry of the key whose values follow; empty when none
};

// DecodeFileText first turns a UTF-16 or UTF-8 file with a byte-order mark into code-page text, so
// lines are split on that text. The data is returned even when the header is missing; the warnings
// tell that case apart.
std::shared_ptr<RegistryData> RegistryData::Parse(std::string_view text, unsigned codePage) {
    auto data = std::make_shared<RegistryData>();
    Builder builder(*data, codePage);
    builder.Read(detail::DecodeFileText(text, codePage));
    return data;
}

// Builds the root's long name plus the path with trimmed backslashes and folded case, using the
// data's own code page. For example, (HKEY_CURRENT_USER, "\Software\Krv\") becomes
// "HKEY_CURRENT_USER\SOFTWARE\KRV".
std::string RegistryData::EntryName(HKEY root, std::string_view path) const {
    const RootName* r = FindRoot(root);
    std::string entry = r ? r->longName : "?";
    path = TrimBackslashes(path, codePage_);
    if (!path.empty()) {
        entry += '\\';
        entry += FoldPath(path, codePage_);
    }
    return entry;
}

const RegistryKey* RegistryData::FindKey(HKEY root, std::string_view path) const {
    const auto it = keys_.find(EntryName(root, path));
    return it == keys_.end() ? nullptr : &it->second.key;
}

// Scans order_ for direct children only. Names come back in their first spelling and in file
// order; AddKey and RemoveKey keep order_ and keys_ in step, so at() finds each entry.
std::vector<std::string> RegistryData::SubKeys(HKEY root, std::string_view path) const {
    const std::string parent = EntryName(root, path);
    std::vector<std::string> names;
    for (const std::string& entry : order_) {
        const Node& node = keys_.at(entry);
        if (node.parent == parent) names.push_back(node.name);
    }
    return names;
}

// ---- TRegistry ----

namespace {
[[noreturn]] void RaiseInvalidType(std::string_view name) {
    throw ERegistryException("Invalid data type for '" + std::string(name) + "'");
}
}  // namespace

// Closing first keeps a path opened under the old root from being used under the new one.
void TRegistry::SetRootKey(HKEY root) {
    CloseKey();
    root_ = root;
}

// A leading backslash makes the path absolute from the root. Otherwise it is relative to an open
// key: with "Software\Krv" open, "Client" gives "Software\Krv\Client". Separators here follow the
// machine's current code page.
std::string TRegistry::Resolve(std::string_view key) const {
    const unsigned codePage = GetACP();
    if (!key.empty() && key[0] == '\\') return std::string(TrimBackslashes(key, codePage));
    key = TrimBackslashes(key, codePage);
    if (!open_ || currentPath_.empty()) return std::string(key);
    if (key.empty()) return currentPath_;
    return currentPath_ + "\\" + std::string(key);
}

// Takes the machine's current snapshot. On success it is kept in data_, so later reads see the
// same registry even if system.reg is reloaded. On failure, the previously open key stays open.
bool TRegistry::OpenKeyReadOnly(std::string_view key) {
    auto data = Machine::Current().Registry();
    std::string path = Resolve(key);
    if (!data->FindKey(root_, path)) return false;
    data_ = std::move(data);
    currentPath_ = std::move(path);
    open_ = true;
    return true;
}

bool TRegistry::OpenKey(std::string_view key, bool /*canCreate*/) {
    // The registry is read-only: a missing key is never created.
    return OpenKeyReadOnly(key);
}

void TRegistry::CloseKey() {
    open_ = false;
    currentPath_.clear();
    data_.reset();
}

// Checks against the machine's current snapshot, not the one held by an open key, though a
// relative path is still resolved against the open key's path.
bool TRegistry::KeyExists(std::string_view key) const {
    return Machine::Current().Registry()->FindKey(root_, Resolve(key)) != nullptr;
}

// With no key open, the root key of the current snapshot is used. ref.data keeps that snapshot
// alive while ref.key points into it.
TRegistry::KeyRef TRegistry::OpenedKey() const {
    KeyRef ref;
    ref.data = open_ ? data_ : Machine::Current().Registry();
    ref.key = ref.data->FindKey(root_, open_ ? std::string_view(currentPath_) : std::string_view());
    return ref;
}

const RegistryValue* TRegistry::FindValue(const KeyRef& ref, std::string_view name) const {
    return ref.key ? ref.key->Find(name) : nullptr;
}

bool TRegistry::ValueExists(std::string_view name) const {
    return FindValue(OpenedKey(), name) != nullptr;
}

// A missing value also gives Unknown, which cannot be told apart from a value of an unknown type.
RegDataType TRegistry::GetDataType(std::string_view name) const {
    const KeyRef ref = OpenedKey();
    const RegistryValue* v = FindValue(ref, name);
    return v ? v->Type : RegDataType::Unknown;
}

// Names are returned in file order with their first spelling; the default value appears as an
// empty name.
std::vector<std::string> TRegistry::GetValueNames() const {
    std::vector<std::string> names;
    const KeyRef ref = OpenedKey();
    if (ref.key) {
        for (const RegistryValue& v : ref.key->Values)
            names.push_back(v.Name);
    }
    return names;
}

std::vector<std::string> TRegistry::GetKeyNames() const {
    const KeyRef ref = OpenedKey();
    return ref.data->SubKeys(root_, open_ ? std::string_view(currentPath_) : std::string_view());
}

// A missing value gives an empty string. An expandable string is returned as stored, and any type
// other than String or ExpandString throws.
std::string TRegistry::ReadString(std::string_view name) const {
    const KeyRef ref = OpenedKey();
    const RegistryValue* v = FindValue(ref, name);
    if (!v) return {};
    if (v->Type != RegDataType::String && v->Type != RegDataType::ExpandString) RaiseInvalidType(name);
    return v->Data;
}

// Unlike ReadString, a missing value throws. The stored dword converts modularly, so ffffffff
// reads as -1.
int TRegistry::ReadInteger(std::string_view name) const {
    const KeyRef ref = OpenedKey();
    const RegistryValue* v = FindValue(ref, name);
    if (!v || v->Type != RegDataType::Integer) RaiseInvalidType(name);
    return static_cast<int>(v->DWord);
}

bool TRegistry::ReadBool(std::string_view name) const {
    return ReadInteger(name) != 0;
}

// A missing value gives an empty string. Binary, QWord and Unknown values return their raw bytes;
// any other type throws.
std::string TRegistry::ReadBinaryData(std::string_view name) const {
    const KeyRef ref = OpenedKey();
    const RegistryValue* v = FindValue(ref, name);
    if (!v) return {};
    if (v->Type != RegDataType::Binary && v->Type != RegDataType::Unknown && v->Type != RegDataType::QWord) {
        RaiseInvalidType(name);
    }
    return v->Data;
}

// Every write throws, since the registry is never changed.
void TRegistry::WriteString(std::string_view name, std::string_view /*value*/) {
    throw ERegistryException("Failed to set data for '" + std::string(name) + "'");
}

void TRegistry::WriteInteger(std::string_view name, int /*value*/) {
    throw ERegistryException("Failed to set data for '" + std::string(name) + "'");
}

}  // namespace plat
