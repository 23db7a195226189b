// The version resource of a library file: found through the file's section table, and nothing for
// files that are no libraries, carry no resource or lie about where their sections are.
#include <elf.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "platform/FileVersion.h"
#include "support/TempMachine.h"

namespace {

// A small library file: the header, the section names, the resource's bytes and the section table
// (the empty section, the names, the resource).
struct TLibraryImage {
    Elf64_Ehdr Header{};
    // Section names are found by offset into this string: offset 1 starts ".shstrtab" and offset
    // 11 starts ".krv_version". The literal's length of 24 keeps the inner and trailing zero
    // bytes.
    std::string Names = std::string("\0.shstrtab\0.krv_version\0", 24);
    // The length of 20 keeps the terminating zero byte. One test case replaces the string with one
    // that has no zero byte.
    std::string Resource = std::string("FileVersion=7.0.7.1\0", 20);
    // Entry 0 stays the all-zero empty section. Entries 1 and 2 are filled in by Bytes.
    Elf64_Shdr Sections[3]{};

    // Lays the file out as the header, then the names, then the resource, then the section table.
    // Offsets are computed from the current string sizes, so a case can change Names or Resource
    // before calling it.
    std::string Bytes() {
        const std::size_t namesAt = sizeof(Elf64_Ehdr);
        const std::size_t resourceAt = namesAt + Names.size();
        const std::size_t tableAt = resourceAt + Resource.size();
        std::memcpy(Header.e_ident, ELFMAG, SELFMAG);
        Header.e_ident[EI_CLASS] = ELFCLASS64;
        // A field is filled only while it is still zero, so a case can set its own bad value
        // before calling Bytes. Each of these fields is one that some case changes.
        if (Header.e_shoff == 0) Header.e_shoff = tableAt;
        Header.e_shentsize = sizeof(Elf64_Shdr);
        if (Header.e_shnum == 0) Header.e_shnum = 3;
        if (Header.e_shstrndx == 0) Header.e_shstrndx = 1;
        Sections[1].sh_name = 1;
        Sections[1].sh_type = SHT_STRTAB;
        Sections[1].sh_offset = namesAt;
        Sections[1].sh_size = Names.size();
        // Offset 11 in Names starts ".krv_version", which marks this entry as the resource
        // section.
        Sections[2].sh_name = 11;
        Sections[2].sh_type = SHT_PROGBITS;
        // These two fields are also kept when a case has set them, which lets the cases point the
        // resource past the end of the file or make it too long.
        if (Sections[2].sh_offset == 0) Sections[2].sh_offset = resourceAt;
        if (Sections[2].sh_size == 0) Sections[2].sh_size = Resource.size();
        // Copies the structs' raw bytes, so the file uses the host's byte order and struct layout.
        std::string bytes(reinterpret_cast<const char*>(&Header), sizeof Header);
        bytes += Names + Resource;
        bytes.append(reinterpret_cast<const char*>(Sections), sizeof Sections);
        return bytes;
    }
};

// Each case writes a file at the same path and checks the version read from it. An empty string
// means no version. The last three cases are a file cut off at 40 bytes, which is inside the
// 64-byte header, a file without the ELF magic, and an empty file.
TEST(FileVersion, ReadFromTheLibrarysVersionResource) {
    struct Case {
        const char* Name;
        std::function<std::string()> File;
        std::string Version;
    };
    const Case cases[] = {
        {"resource", [] { return TLibraryImage().Bytes(); }, "7.0.7.1"},
        {"resource without its zero byte",
         [] {
             TLibraryImage image;
             // Without the zero byte, the version runs to the end of the section.
             image.Resource = "FileVersion=9.0";
             return image.Bytes();
         },
         "9.0"},
        {"no resource section",
         [] {
             TLibraryImage image;
             // With only two table entries, the resource entry is never seen.
             image.Header.e_shnum = 2;
             return image.Bytes();
         },
         ""},
        {"section of another kind of text",
         [] {
             TLibraryImage image;
             // The section exists but holds a different key, so no version is found.
             image.Resource = std::string("ProductVersion=1\0", 17);
             return image.Bytes();
         },
         ""},
        {"resource beyond the end of the file",
         [] {
             TLibraryImage image;
             image.Sections[2].sh_offset = 1u << 20;
             return image.Bytes();
         },
         ""},
        {"resource longer than the file",
         [] {
             TLibraryImage image;
             // The largest possible size makes offset plus size overflow or pass the end of the
             // file. Either way the expected result is no version.
             image.Sections[2].sh_size = ~std::uint64_t{0};
             return image.Bytes();
         },
         ""},
        {"section table beyond the end of the file",
         [] {
             TLibraryImage image;
             // The table offset lies near the top of the 64-bit range, so adding the table's size
             // would wrap around.
             image.Header.e_shoff = ~std::uint64_t{0} - 8;
             return image.Bytes();
         },
         ""},
        {"names section out of the table",
         [] {
             TLibraryImage image;
             // The table has 3 entries, so index 9 names no section.
             image.Header.e_shstrndx = 9;
             return image.Bytes();
         },
         ""},
        {"cut short", [] { return TLibraryImage().Bytes().substr(0, 40); }, ""},
        {"not a library", [] { return std::string("MZ\x90\0 some program", 17); }, ""},
        {"empty", [] { return std::string(); }, ""},
    };
    testsupport::TempMachine machine;
    for (const Case& c : cases) {
        // The same file name is overwritten for every case, so each read sees only that case's
        // bytes.
        machine.WriteFile("C:\\Libs\\Gltb07C.dll", c.File());
        EXPECT_EQ(plat::GetFileVersion("C:\\Libs\\Gltb07C.dll"), c.Version) << c.Name;
    }
    // A missing file gives an empty version rather than an error.
    EXPECT_EQ(plat::GetFileVersion("C:\\Libs\\Missing.dll"), "");
}

}  // namespace
