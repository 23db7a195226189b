// INI files read with the platform's profile rules: section and key names ignore the case of
// single-byte letters, values are trimmed and lose one pair of surrounding quotes, the first of two
// equal keys wins, lines starting with ";" are comments, a missing file or key gives the default. The
// text is in the machine's ANSI code page; a file saved as UTF-16 or with a UTF-8 byte-order mark is
// converted to it. Nothing writes INI files here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plat {

class TIniFile {
  public:
    // Reads the file (a Windows path on the current machine) at once; an unreadable file reads as
    // empty.
    explicit TIniFile(std::string_view fileName);

    const std::string& FileName() const { return fileName_; }

    std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
    // Decimal or hexadecimal ("$1F", "0x1F") integer text; anything else gives def.
    int ReadInteger(std::string_view section, std::string_view key, int def) const;
    // ReadInteger(...) != 0.
    bool ReadBool(std::string_view section, std::string_view key, bool def) const;
    double ReadFloat(std::string_view section, std::string_view key, double def) const;

    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;
    std::vector<std::string> ReadSections() const;
    // The key names of a section, in file order (each once).
    std::vector<std::string> ReadSection(std::string_view section) const;
    // "key=value" lines of a section in file order, the value read as ReadString reads it.
    std::vector<std::string> ReadSectionValues(std::string_view section) const;

  private:
    struct Entry {
        std::string Key;    // trimmed; empty for a line without "="
        std::string Value;  // trimmed and unquoted
        std::string Line;   // the trimmed line, for lines without "="
    };
    struct Section {
        std::string Name;
        std::vector<Entry> Entries;
    };
    const Section* FindSection(std::string_view section) const;
    const Entry* FindEntry(std::string_view section, std::string_view key) const;

    std::string fileName_;
    unsigned codePage_;  // the machine's ANSI code page when the file was read: names and text are in it
    std::vector<Section> sections_;
};

}  // namespace plat
