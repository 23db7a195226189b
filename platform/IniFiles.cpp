// INI files, read once with the platform's profile rules.
#include "platform/IniFiles.h"

#include "platform/Exceptions.h"
#include "platform/Machine.h"
#include "platform/MachineDetail.h"
#include "platform/SysUtils.h"

namespace plat {
namespace {

// A file name without a folder is looked for in the Windows folder, as the profile functions do.
std::string ProfilePath(std::string_view fileName) {
    if (fileName.find_first_of("\\/:") == std::string_view::npos)
        return "C:\\Windows\\" + std::string(fileName);
    return std::string(fileName);
}

// A value loses one pair of matching quotes around it.
std::string Unquote(std::string value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t j = text.find_first_of("\r\n", i);
        if (j == std::string_view::npos) j = text.size();
        lines.push_back(text.substr(i, j - i));
        i = j + 1;
        if (j < text.size() && text[j] == '\r' && i < text.size() && text[i] == '\n') ++i;
    }
    return lines;
}

}  // namespace

TIniFile::TIniFile(std::string_view fileName) : fileName_(fileName), codePage_(GetACP()) {
    std::string text;
    try {
        // A file saved as Unicode (UTF-16 or UTF-8 with its byte-order mark) is read in the ANSI
        // code page, as the profile functions of the platform read it.
        text = detail::DecodeFileText(ReadFileBytes(ProfilePath(fileName)), codePage_);
    } catch (const Exception&) {
        return;  // a missing or unreadable file reads as empty
    }
    Section* section = nullptr;
    for (const std::string_view raw : Lines(text)) {
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            // A "]" that is the second byte of a double-byte character does not close the name.
            const std::size_t close = detail::FindSingleByte(line, ']', codePage_);
            sections_.push_back(Section{
                Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1)), {}});
            section = &sections_.back();
            continue;
        }
        if (!section) continue;  // lines before the first section belong to none
        Entry entry;
        if (const std::size_t eq = detail::FindSingleByte(line, '=', codePage_); eq != std::string::npos) {
            entry.Key = Trim(line.substr(0, eq));
            entry.Value = Unquote(Trim(line.substr(eq + 1)));
        } else {
            entry.Line = line;
        }
        section->Entries.push_back(std::move(entry));
    }
}

const TIniFile::Section* TIniFile::FindSection(std::string_view section) const {
    // Of two sections with the same name, the first is the one read.
    for (const Section& s : sections_) {
        if (detail::SameNameNoCase(s.Name, section, codePage_)) return &s;
    }
    return nullptr;
}

const TIniFile::Entry* TIniFile::FindEntry(std::string_view section, std::string_view key) const {
    const Section* s = FindSection(section);
    if (!s) return nullptr;
    for (const Entry& e : s->Entries) {
        if (e.Line.empty() && detail::SameNameNoCase(e.Key, key, codePage_)) return &e;
    }
    return nullptr;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
    const Entry* e = FindEntry(section, key);
    return e ? e->Value : std::string(def);
}

int TIniFile::ReadInteger(std::string_view section, std::string_view key, int def) const {
    const Entry* e = FindEntry(section, key);
    int value = 0;
    return e && TryStrToInt(e->Value, value) ? value : def;
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(std::string_view section, std::string_view key, double def) const {
    const Entry* e = FindEntry(section, key);
    double value = 0;
    return e && TryStrToFloat(e->Value, value) ? value : def;
}

bool TIniFile::SectionExists(std::string_view section) const {
    return FindSection(section) != nullptr;
}

bool TIniFile::ValueExists(std::string_view section, std::string_view key) const {
    return FindEntry(section, key) != nullptr;
}

std::vector<std::string> TIniFile::ReadSections() const {
    std::vector<std::string> names;
    for (const Section& s : sections_) {
        if (FindSection(s.Name) == &s) names.push_back(s.Name);
    }
    return names;
}

std::vector<std::string> TIniFile::ReadSection(std::string_view section) const {
    std::vector<std::string> keys;
    const Section* s = FindSection(section);
    if (!s) return keys;
    for (const Entry& e : s->Entries) {
        // A line without "=" is listed by its whole text, as the profile functions list it.
        const std::string& key = e.Line.empty() ? e.Key : e.Line;
        bool seen = false;
        for (const std::string& k : keys)
            seen = seen || detail::SameNameNoCase(k, key, codePage_);
        if (!seen) keys.push_back(key);
    }
    return keys;
}

std::vector<std::string> TIniFile::ReadSectionValues(std::string_view section) const {
    std::vector<std::string> lines;
    const Section* s = FindSection(section);
    if (!s) return lines;
    std::vector<std::string_view> seen;
    for (const Entry& e : s->Entries) {
        if (!e.Line.empty()) {
            lines.push_back(e.Line);  // kept whole: readers of such sections take the lines as they are
            continue;
        }
        bool first = true;
        for (std::string_view k : seen)
            first = first && !detail::SameNameNoCase(k, e.Key, codePage_);
        if (!first) continue;  // the first of two equal keys wins
        seen.push_back(e.Key);
        lines.push_back(e.Key + "=" + e.Value);
    }
    return lines;
}

}  // namespace plat
