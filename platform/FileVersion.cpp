// Reads a library's version resource: the section named kVersionSection of the ELF file, found
// through the section headers and the section-name table. Every offset and size read from the file
// is checked against the file's length before it is used.
#include "platform/FileVersion.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/Machine.h"

namespace plat {
namespace {

bool Within(std::size_t size, std::uint64_t offset, std::uint64_t length) {
    return offset <= size && length <= size - offset;
}

template <class T>
bool ReadAt(const std::vector<char>& file, std::uint64_t offset, T& value) {
    if (!Within(file.size(), offset, sizeof(T))) return false;
    std::memcpy(&value, file.data() + offset, sizeof(T));
    return true;
}

// The contents of the named section; empty when there is none.
std::string_view FindSection(const std::vector<char>& file, std::string_view name) {
    Elf64_Ehdr header;
    if (!ReadAt(file, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr))
        return {};
    if (!Within(file.size(), header.e_shoff, std::uint64_t{header.e_shnum} * sizeof(Elf64_Shdr))) return {};
    Elf64_Shdr names;
    if (!ReadAt(file, header.e_shoff + std::uint64_t{header.e_shstrndx} * sizeof(Elf64_Shdr), names) ||
        !Within(file.size(), names.sh_offset, names.sh_size))
        return {};
    for (std::uint64_t i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr section;
        if (!ReadAt(file, header.e_shoff + i * sizeof(Elf64_Shdr), section)) return {};
        if (section.sh_name >= names.sh_size || section.sh_type == SHT_NOBITS) continue;
        const char* sectionName = file.data() + names.sh_offset + section.sh_name;
        const std::size_t room = names.sh_size - section.sh_name;
        if (std::string_view(sectionName, strnlen(sectionName, room)) != name) continue;
        if (!Within(file.size(), section.sh_offset, section.sh_size)) return {};
        return {file.data() + section.sh_offset, section.sh_size};
    }
    return {};
}

}  // namespace

std::string GetFileVersion(std::string_view windowsFileName) {
    std::ifstream in(Machine::Current().HostPath(windowsFileName), std::ios::binary);
    if (!in) return {};
    const std::vector<char> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::string_view resource = FindSection(file, kVersionSection);
    if (!resource.starts_with(kVersionPrefix)) return {};
    const std::string_view version = resource.substr(kVersionPrefix.size());
    return std::string(version.substr(0, version.find('\0')));
}

}  // namespace plat
