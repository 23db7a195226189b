/*
 * Tests the platform's file functions, which take drive-letter paths with backslashes and map them
 * under a TempMachine root, with drive C stored under root/"drive_c". Names are matched without
 * regard to case, while new folders keep the case they were given. Failures either raise
 * EInOutError with a Windows-style error code and message, or return false and set the value read
 * by GetLastError. The helpers build local times and set modification times on the host file, so
 * that FileAge and CopyFile can be checked against known dates.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/Exceptions.h"
#include "platform/Machine.h"
#include "platform/SysUtils.h"
#include "support/TempMachine.h"

using namespace plat;
namespace fs = std::filesystem;

namespace {

class Files : public testing::Test {
  protected:
    // tm is declared before root so that it is built first: root is a reference bound to tm.Root()
    // while the fixture is being constructed.
    testsupport::TempMachine tm;
    const fs::path& root = tm.Root();
};

// The error code of the EInOutError that fn raises, or -1 when it raises none.
template <class Fn>
int IoErrorOf(Fn fn, std::string* message = nullptr) {
    // Only EInOutError is caught. Any other exception passes through and fails the calling test.
    try {
        fn();
    } catch (const EInOutError& e) {
        if (message) *message = e.Message();
        return e.ErrorCode();
    }
    return -1;
}

// Converts calendar fields to a time_t in local time. tm_year counts from 1900 and tm_mon from 0,
// and tm_isdst = -1 lets mktime decide whether daylight saving applies.
std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

void SetModified(const fs::path& file, std::time_t when) {
    // The first entry is the access time and the second the modification time. Both get the same
    // value, in whole seconds.
    const timespec times[2] = {{when, 0}, {when, 0}};
    // Because this function returns void, a failed ASSERT returns from it only. The calling test
    // goes on.
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

}  // namespace

TEST_F(Files, WholeFilesAreWrittenReadAndAppended) {
    // The bytes include a zero, CR LF and high bytes, so the round trip shows that no text
    // translation happens. The seven characters are passed as an explicit length.
    const std::string bytes("a\0b\r\n\xB2\xE2", 7);
    tm.MakeFolder("C:\\Data");
    // The folder was made as "Data", so writing to "data" and reading back through "DATA" shows
    // that path lookup ignores case.
    WriteFileBytes("C:\\data\\f.bin", bytes);
    EXPECT_EQ(ReadFileBytes("c:\\DATA\\F.BIN"), bytes);
    AppendFileBytes("C:\\Data\\f.bin", "tail");
    EXPECT_EQ(ReadFileBytes("C:\\Data\\f.bin"), bytes + "tail");
    // Appending to a file that does not exist creates it.
    AppendFileBytes("C:\\Data\\new.log", "line");
    EXPECT_EQ(ReadFileBytes("C:\\Data\\new.log"), "line");
    // Writing an empty string leaves a zero-length file rather than deleting it.
    WriteFileBytes("C:\\Data\\f.bin", "");
    EXPECT_EQ(ReadFileBytes("C:\\Data\\f.bin"), "");
}

// Each case expects a code and a message together. Reading or writing a folder counts as access
// denied, and a missing parent folder gives a different code from a missing file.
TEST_F(Files, FailuresRaiseWithThePlatformsCodes) {
    tm.MakeFolder("C:\\Data");
    const struct {
        const char* what;
        std::function<void()> fn;
        int code;
        const char* message;
    } cases[] = {
        {"missing file", [] { ReadFileBytes("C:\\Data\\none.txt"); }, 2, "File not found"},
        {"missing folder", [] { ReadFileBytes("C:\\Nowhere\\none.txt"); }, 3, "Path not found"},
        {"a folder", [] { ReadFileBytes("C:\\Data"); }, 5, "Access denied"},
        {"write into missing folder", [] { WriteFileBytes("C:\\Nowhere\\f.txt", "x"); }, 3, "Path not found"},
        {"write onto a folder", [] { WriteFileBytes("C:\\Data", "x"); }, 5, "Access denied"},
        {"append into missing folder", [] { AppendFileBytes("C:\\Nowhere\\f.txt", "x"); }, 3,
         "Path not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string message;
        EXPECT_EQ(IoErrorOf(c.fn, &message), c.code);
        EXPECT_EQ(message, c.message);
    }
}

TEST_F(Files, ExistenceOfFilesAndFolders) {
    tm.WriteFile("C:\\KRV\\Client\\CorvaneC.ini", "x");
    // FileExists is true only for files: a folder path, a missing name and the empty string all
    // give false.
    EXPECT_TRUE(FileExists("c:\\krv\\client\\corvanec.INI"));
    EXPECT_FALSE(FileExists("C:\\KRV\\Client"));
    EXPECT_FALSE(FileExists("C:\\KRV\\Client\\none.ini"));
    EXPECT_FALSE(FileExists(""));
    // A trailing backslash is accepted on a folder name.
    EXPECT_TRUE(DirectoryExists("C:\\krv\\CLIENT\\"));
    EXPECT_FALSE(DirectoryExists("C:\\KRV\\Client\\CorvaneC.ini"));
    EXPECT_FALSE(DirectoryExists("C:\\Nowhere"));
}

TEST_F(Files, TheSystemDriveAlwaysExists) {
    // A machine whose root does not exist yet: nothing has been written on it.
    auto fresh = std::make_shared<Machine>(root / "fresh");
    // Install returns the machine it replaces. Every result is captured first, and the previous
    // machine is put back before any expectation runs, so a thrown EInOutError cannot leave the
    // fresh machine installed.
    const auto previous = Machine::Install(fresh);
    const bool driveExists = DirectoryExists("C:\\");
    std::string written;
    try {
        WriteFileBytes("C:\\x.ini", "[A]\n");
        written = ReadFileBytes("C:\\x.ini");
    } catch (const EInOutError& e) {
        written = e.Message();
    }
    const bool otherDriveExists = DirectoryExists("D:\\");
    Machine::Install(previous);
    EXPECT_TRUE(driveExists);
    EXPECT_EQ(written, "[A]\n");
    EXPECT_FALSE(otherDriveExists);  // other drives exist once something is put on them
}

TEST_F(Files, ForceDirectoriesCreatesMissingFoldersBelowExistingOnes) {
    // The folder is made in lower case on the host, so ForceDirectories has to reuse "krv" for
    // "KRV" rather than create a second folder beside it.
    fs::create_directories(root / "drive_c/krv");
    // A trailing backslash is allowed. The new parts "Log" and "2024" are created with the case
    // given.
    EXPECT_TRUE(ForceDirectories("C:\\KRV\\Log\\2024\\"));
    EXPECT_TRUE(fs::is_directory(root / "drive_c/krv/Log/2024"));
    EXPECT_FALSE(fs::exists(root / "drive_c/KRV"));
    EXPECT_TRUE(ForceDirectories("C:\\KRV\\Log"));  // already there
    tm.WriteFile("C:\\KRV\\file", "x");
    // A file on the path blocks folder creation, so the call returns false.
    EXPECT_FALSE(ForceDirectories("C:\\KRV\\file\\sub"));
    EXPECT_FALSE(ForceDirectories(""));
}

// The order of the cases matters. The full folder D is refused first, and only the last two cases
// empty it and then succeed. Success is expected to leave the last error at 0.
TEST_F(Files, DeleteAndRemoveReportFailuresInTheLastError) {
    tm.WriteFile("C:\\D\\f.txt", "x");
    tm.MakeFolder("C:\\D\\Empty");
    const struct {
        const char* what;
        std::function<bool()> fn;
        bool ok;
        std::uint32_t error;
    } cases[] = {
        {"delete a folder", [] { return DeleteFile("C:\\D\\Empty"); }, false, 5},
        {"delete missing", [] { return DeleteFile("C:\\D\\none.txt"); }, false, 2},
        {"delete in missing folder", [] { return DeleteFile("C:\\X\\none.txt"); }, false, 3},
        {"remove a full folder", [] { return RemoveDir("C:\\D"); }, false, 145},
        {"remove missing", [] { return RemoveDir("C:\\D\\None"); }, false, 2},
        {"delete a file", [] { return DeleteFile("C:\\d\\F.TXT"); }, true, 0},
        {"remove an empty folder", [] { return RemoveDir("C:\\D\\empty"); }, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Resetting the last error before each call makes the check show only what that call set.
        SetLastError(0);
        EXPECT_EQ(c.fn(), c.ok);
        EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_FALSE(fs::exists(root / "drive_c/D/f.txt"));
    EXPECT_FALSE(fs::exists(root / "drive_c/D/Empty"));
}

TEST_F(Files, RenameNeverReplacesAnotherFile) {
    tm.WriteFile("C:\\D\\a.txt", "a");
    tm.WriteFile("C:\\D\\b.txt", "b");
    // An existing target is never replaced: the call fails with the code checked next and leaves
    // b.txt unchanged.
    EXPECT_FALSE(RenameFile("C:\\D\\a.txt", "C:\\D\\b.txt"));
    EXPECT_EQ(GetLastError(), 183u);
    EXPECT_EQ(ReadFileBytes("C:\\D\\b.txt"), "b");
    EXPECT_TRUE(RenameFile("C:\\D\\a.txt", "C:\\D\\c.txt"));
    EXPECT_EQ(ReadFileBytes("C:\\D\\c.txt"), "a");
    EXPECT_FALSE(RenameFile("C:\\D\\none.txt", "C:\\D\\d.txt"));
    EXPECT_EQ(GetLastError(), 2u);
}

TEST_F(Files, RenameCanChangeTheCaseOfAName) {
    tm.WriteFile("C:\\D\\report.txt", "r");
    // The two names differ only in case, so a lookup that ignores case sees the same file. The
    // rename must still change the name stored on the host.
    EXPECT_TRUE(RenameFile("C:\\D\\report.txt", "C:\\D\\REPORT.TXT"));
    EXPECT_TRUE(fs::exists(root / "drive_c/D/REPORT.TXT"));
    EXPECT_FALSE(fs::exists(root / "drive_c/D/report.txt"));
}

TEST_F(Files, CopyKeepsTheSourceTimeAndHonoursFailIfExists) {
    const fs::path source = tm.WriteFile("C:\\D\\a.txt", "new");
    tm.WriteFile("C:\\D\\b.txt", "old");
    // Sets a known modification time on the source, so the time copied to the target can be
    // compared.
    SetModified(source, LocalTime(2020, 1, 2, 3, 4, 5));

    // With the third argument true, an existing target makes the copy fail and leaves it
    // untouched. With false, the target is overwritten.
    EXPECT_FALSE(CopyFile("C:\\D\\a.txt", "C:\\D\\b.txt", true));
    EXPECT_EQ(GetLastError(), 80u);
    EXPECT_EQ(ReadFileBytes("C:\\D\\b.txt"), "old");

    EXPECT_TRUE(CopyFile("C:\\D\\a.txt", "C:\\D\\b.txt", false));
    EXPECT_EQ(ReadFileBytes("C:\\D\\b.txt"), "new");
    // The copy takes the source's modification time rather than the time of copying.
    EXPECT_EQ(FileAge("C:\\D\\b.txt"), FileAge("C:\\D\\a.txt"));

    EXPECT_FALSE(CopyFile("C:\\D\\none.txt", "C:\\D\\c.txt", false));
    EXPECT_EQ(GetLastError(), 2u);
    EXPECT_FALSE(CopyFile("C:\\D\\a.txt", "C:\\Nowhere\\c.txt", false));
    EXPECT_EQ(GetLastError(), 3u);
}

TEST_F(Files, ListFolderMatchesNamesWithoutRegardToCase) {
    tm.WriteFile("C:\\Lang\\Main.LNG", "12345");
    tm.WriteFile("C:\\Lang\\other.lng", "1");
    tm.WriteFile("C:\\Lang\\readme.txt", "1");
    tm.MakeFolder("C:\\Lang\\Sub.lng");
    auto names = [](const std::vector<FolderEntry>& entries) {
        std::vector<std::string> out;
        for (const auto& e : entries)
            out.push_back(e.Name);
        return out;
    };
    // The mask ignores case and also matches folders. The expected order is byte order, so
    // upper-case names come before lower-case ones, and "other.lng" comes last.
    EXPECT_EQ(names(ListFolder("C:\\lang", "*.lng")),
              (std::vector<std::string>{"Main.LNG", "Sub.lng", "other.lng"}));
    // "*" matches all four entries, which shows that no "." or ".." entries are listed.
    EXPECT_EQ(names(ListFolder("C:\\Lang\\", "*")).size(), 4u);
    EXPECT_EQ(names(ListFolder("C:\\Lang", "?ain.*")), std::vector<std::string>{"Main.LNG"});
    // A missing folder gives an empty list rather than an error.
    EXPECT_TRUE(ListFolder("C:\\Nowhere").empty());

    const auto entries = ListFolder("C:\\Lang", "m*");
    ASSERT_EQ(entries.size(), 1u);
    // Size is the file's length in bytes: "12345" is 5.
    EXPECT_EQ(entries[0].Size, 5u);
    EXPECT_FALSE(entries[0].IsDirectory);
    EXPECT_TRUE(ListFolder("C:\\Lang", "sub.LNG").at(0).IsDirectory);
}

TEST_F(Files, ListFolderGivesNamesInTheAnsiCodePage) {
    fs::create_directories(root / "drive_c/L");
    // The host file name is UTF-8. ListFolder is expected to give the name converted to the
    // machine's ANSI code page.
    std::ofstream(root / "drive_c/L/报表.Lng") << "x";
    const auto entries = ListFolder("C:\\L", "*.lng");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Name, "\xB1\xA8\xB1\xED.Lng");
}

TEST_F(Files, FileAgeIsTheLocalModificationTime) {
    const fs::path file = tm.WriteFile("C:\\D\\a.txt", "x");
    SetModified(file, LocalTime(2024, 3, 5, 14, 30, 15));
    const auto age = FileAge("C:\\d\\A.TXT");
    ASSERT_TRUE(age.has_value());
    // FileAge is a date value in local time: the day number plus the time of day as a fraction. It
    // should equal the two Encode results added together.
    EXPECT_DOUBLE_EQ(age->Value, EncodeDate(2024, 3, 5).Value + EncodeTime(14, 30, 15, 0).Value);
    EXPECT_EQ(ListFolder("C:\\D").at(0).Modified, *age);
    EXPECT_FALSE(FileAge("C:\\D\\none.txt").has_value());
    // Missing files and folders both give no value.
    EXPECT_FALSE(FileAge("C:\\D").has_value());
}

TEST(FileMasks, WildcardsAndCase) {
    testsupport::TempMachine tm;  // code page 936
    const struct {
        const char* name;
        const char* mask;
        bool matches;
    } cases[] = {
        {"Report.LNG", "*.lng", true},
        {"abc", "a?c", true},
        {"abc", "a?", false},
        {"abc", "ABC", true},
        {"", "*", true},
        {"", "?", false},
        {"a.b.c", "*.c", true},
        {"noext", "*.*", true},
        {"abcd", "a*d*", true},
        {"ab", "a*b*c", false},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*c", false},
        {"\xD6\xD0\xCE\xC4.txt", "??.txt", true},  // a double-byte character is one character
        {"\xD6\xD0\xCE\xC4.txt", "???.txt", false},
    };
    // A double-byte character in the machine's code page counts as one character for "?". "*.*"
    // matches a name without a dot. The long run of 'a' cannot match because the mask ends in 'c',
    // however the stars are placed.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " ~ " << c.mask);
        EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches);
    }
}
