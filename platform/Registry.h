// The machine's registry: parsed from a REGEDIT4 text file (system.reg at the machine root) and read
// through TRegistry as the platform's registry class reads it. Nothing writes the registry.
//
// File format: a first line "REGEDIT4" (or "Windows Registry Editor Version 5.00"), then key blocks
// "[HKEY_LOCAL_MACHINE\Software\KRV\Corvane]" followed by values: "Name"="text" (with \\ and \"
// escapes), @="default value", "Name"=dword:0000001f, "Name"=hex:01,02 and hex(n):... with "\" line
// continuations. The roots may also be written HKLM, HKCU, HKCR, HKU. Comments start with ";". The
// file is bytes in the machine's code page; a file with a UTF-16 or UTF-8 byte-order mark is
// converted to it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

enum class HKEY : std::uint32_t {
    None = 0,
    ClassesRoot = 0x80000000u,
    CurrentUser = 0x80000001u,
    LocalMachine = 0x80000002u,
    Users = 0x80000003u,
    CurrentConfig = 0x80000005u,
};
inline constexpr HKEY HKEY_CLASSES_ROOT = HKEY::ClassesRoot;
inline constexpr HKEY HKEY_CURRENT_USER = HKEY::CurrentUser;
inline constexpr HKEY HKEY_LOCAL_MACHINE = HKEY::LocalMachine;
inline constexpr HKEY HKEY_USERS = HKEY::Users;

enum class RegDataType { Unknown, String, ExpandString, Integer, Binary, MultiString, QWord };

struct RegistryValue {
    std::string Name;  // "" is the key's default value
    RegDataType Type = RegDataType::String;
    std::string Data;  // text for strings; the raw bytes for binary kinds
    std::uint32_t DWord = 0;
};

struct RegistryKey {
    std::string Path;                   // as first written, without the root
    std::vector<RegistryValue> Values;  // in file order
    unsigned CodePage = 936;            // of the names: the code page the file was read in
    // The value of that name, single-byte letters compared without regard to case (never the second
    // byte of a double-byte character).
    const RegistryValue* Find(std::string_view name) const;
};

// All keys of a registry file, found by root and path without regard to case.
class RegistryData {
  public:
    // Parses REGEDIT4 text; lines that cannot be read are skipped (and counted in Warnings).
    static std::shared_ptr<RegistryData> Parse(std::string_view text, unsigned codePage);
    const RegistryKey* FindKey(HKEY root, std::string_view path) const;
    // The direct sub-key names of a key, in file order.
    std::vector<std::string> SubKeys(HKEY root, std::string_view path) const;
    const std::vector<std::string>& Warnings() const { return warnings_; }

  private:
    class Builder;  // reads the file's lines into the keys
    struct Node {
        RegistryKey key;
        std::string name;    // the last name of the path, as first written
        std::string parent;  // the parent's entry in keys_ ("" for a root)
    };
    std::string EntryName(HKEY root, std::string_view path) const;

    std::map<std::string, Node> keys_;  // "ROOT\UPPER\PATH" -> key
    std::vector<std::string> order_;    // the entries of keys_ in file order (roots not included)
    std::vector<std::string> warnings_;
    unsigned codePage_ = 936;
};

// The platform's registry class over the current machine's registry. RootKey starts as
// HKEY_CURRENT_USER. A key path with a leading "\" is taken from the root; otherwise from the open
// key. Every write fails (the registry is read-only): OpenKey with canCreate on a missing key gives
// false, the Write functions raise ERegistryException "Failed to set data for 'name'".
class TRegistry {
  public:
    TRegistry() = default;
    explicit TRegistry(HKEY root) : root_(root) {}

    HKEY RootKey() const { return root_; }
    void SetRootKey(HKEY root);
    std::string CurrentPath() const { return currentPath_; }

    bool OpenKeyReadOnly(std::string_view key);
    bool OpenKey(std::string_view key, bool canCreate);
    void CloseKey();
    bool KeyExists(std::string_view key) const;
    bool HasOpenKey() const { return open_; }

    bool ValueExists(std::string_view name) const;
    RegDataType GetDataType(std::string_view name) const;  // Unknown when the value is missing
    std::vector<std::string> GetValueNames() const;
    std::vector<std::string> GetKeyNames() const;

    // A missing value reads as "" (ReadString) or raises ERegistryException "Invalid data type for
    // 'name'" (ReadInteger, and ReadString on a value that is no string).
    std::string ReadString(std::string_view name) const;
    int ReadInteger(std::string_view name) const;
    bool ReadBool(std::string_view name) const;
    std::string ReadBinaryData(std::string_view name) const;

    void WriteString(std::string_view name, std::string_view value);
    void WriteInteger(std::string_view name, int value);

  private:
    // The open key (the root key when none is open) with the registry snapshot that holds it.
    struct KeyRef {
        std::shared_ptr<const RegistryData> data;
        const RegistryKey* key = nullptr;
    };
    KeyRef OpenedKey() const;
    const RegistryValue* FindValue(const KeyRef& ref, std::string_view name) const;
    std::string Resolve(std::string_view key) const;

    HKEY root_ = HKEY_CURRENT_USER;
    std::string currentPath_;
    bool open_ = false;
    std::shared_ptr<const RegistryData> data_;
};

}  // namespace plat
