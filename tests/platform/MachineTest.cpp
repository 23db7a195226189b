/*
 * Checks the Machine that stands in for a Windows computer during tests. Windows paths map to
 * folders under a temporary root (drive_c, drive_d, unc, and Z: for the host file system). Lookup
 * of existing names ignores case, and path bytes are read in the ANSI code page. Facts come from
 * the root's system.reg file, with defaults, setter overrides and re-reading when the file
 * changes. Further tests cover a clock that can be fixed or follow the host, recorded shell
 * requests, a TempMachine being current only while it lives, and a last error kept per thread.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <thread>

#include "platform/Machine.h"
#include "platform/SysUtils.h"
#include "support/TempMachine.h"

using namespace plat;
namespace fs = std::filesystem;

namespace {

// machine and root are declared after tm, so they are initialized from an already constructed
// TempMachine.
class MachinePaths : public testing::Test {
  protected:
    testsupport::TempMachine tm;
    Machine& machine = tm.Machine();
    const fs::path& root = tm.Root();
};

}  // namespace

TEST_F(MachinePaths, WindowsPathsMapOntoTheRoot) {
    machine.SetCurrentDirectory("D:\\Work\\");
    const struct {
        const char* windows;
        fs::path host;
    } cases[] = {
        {"C:\\KRV\\Client\\a.txt", root / "drive_c/KRV/Client/a.txt"},
        {"c:/krv/x", root / "drive_c/krv/x"},
        {"C:\\", root / "drive_c"},
        {"\\\\Server\\Share\\f.txt", root / "unc/Server/Share/f.txt"},
        {"\\Log\\a.log", root / "drive_d/Log/a.log"},
        {"sub\\f.txt", root / "drive_d/Work/sub/f.txt"},
        {"D:rel", root / "drive_d/Work/rel"},
        {"E:rel", root / "drive_e/rel"},
        {"C:\\a\\.\\b\\..\\c", root / "drive_c/a/c"},
        {"C:\\..\\..\\x", root / "drive_c/x"},
        {"\\\\h\\s\\..\\..\\x", root / "unc/h/s/x"},
        {"C:\\a\\\\b\\", root / "drive_c/a/b"},
        {"\\\\?\\C:\\long", root / "drive_c/long"},
        {"Z:\\", "/"},
        {"Z:\\NoSuchFolder-krv\\y", "/NoSuchFolder-krv/y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windows);
        EXPECT_EQ(machine.HostPath(c.windows), c.host);
    }
}

// Each existing component is matched without regard to case and the host's spelling is returned.
// The final backslash is dropped.
TEST_F(MachinePaths, ExistingNamesAreFoundWithoutRegardToCase) {
    fs::create_directories(root / "drive_c/krv/Client");
    tm.WriteFile("C:\\krv\\Client\\corvanec.ini", "x");
    EXPECT_EQ(machine.HostPath("C:\\KRV\\client\\"), root / "drive_c/krv/Client");
    EXPECT_EQ(machine.HostPath("C:\\KRV\\CLIENT\\CorvaneC.INI"), root / "drive_c/krv/Client/corvanec.ini");
    // Below a missing name the rest stays as written.
    EXPECT_EQ(machine.HostPath("C:\\KRV\\Missing\\CLIENT"), root / "drive_c/krv/Missing/CLIENT");
}

// Neither folder is spelled DATA, so the candidates are compared byte by byte. 'D' (0x44) sorts
// before 'd' (0x64), so drive_c/Data wins.
TEST_F(MachinePaths, AnExactMatchIsPreferred) {
    fs::create_directories(root / "drive_c/data");
    fs::create_directories(root / "drive_c/Data");
    EXPECT_EQ(machine.HostPath("C:\\data"), root / "drive_c/data");
    EXPECT_EQ(machine.HostPath("C:\\Data"), root / "drive_c/Data");
    EXPECT_EQ(machine.HostPath("C:\\DATA"), root / "drive_c/Data");  // the first in byte order
}

// Windows path bytes are in the machine's ANSI code page, 936 by default, while host names are
// UTF-8. The conversion works in both directions.
TEST_F(MachinePaths, NamesAreInTheAnsiCodePage) {
    fs::create_directories(root / "drive_c/报表");
    const std::string gb = "C:\\\xB1\xA8\xB1\xED";
    EXPECT_EQ(machine.HostPath(gb), root / "drive_c/报表");
    EXPECT_EQ(machine.WindowsPath(root / "drive_c/报表"), gb);

    // A Big5 name whose second byte is "\" stays one name.
    machine.SetAnsiCodePage(950);
    fs::create_directories(root / "drive_c/許可");
    EXPECT_EQ(machine.HostPath("C:\\\xB3\x5C\xA5\x69\\f"), root / "drive_c/許可/f");
}

// Final slashes are dropped, a drive root keeps its backslash and ".." is resolved. A host path
// under the root but outside any drive or unc folder, such as system.reg, maps through Z:. Its
// full text depends on the temporary root, so only the prefix is checked.
TEST_F(MachinePaths, HostPathsMapBackToWindowsPaths) {
    const struct {
        fs::path host;
        const char* windows;
    } cases[] = {
        {root / "drive_c/krv/Client", "C:\\krv\\Client"},
        {root / "drive_c/krv/Client/", "C:\\krv\\Client"},
        {root / "drive_c", "C:\\"},
        {root / "drive_d/a/../b", "D:\\b"},
        {root / "unc/h/s/f.txt", "\\\\h\\s\\f.txt"},
        {"/usr/lib", "Z:\\usr\\lib"},
        {root / "system.reg", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host.string());
        if (c.windows) {
            EXPECT_EQ(machine.WindowsPath(c.host), c.windows);
        } else {
            EXPECT_TRUE(machine.WindowsPath(c.host).starts_with("Z:\\"));
        }
    }
}

// The default is C:\. Setting a directory uppercases the drive, resolves "..", accepts forward
// slashes, resolves relative input against the current directory and adds a final backslash. A UNC
// current directory makes a rooted path like \top resolve under that share.
TEST_F(MachinePaths, CurrentDirectoryIsAFullPathWithAFinalBackslash) {
    EXPECT_EQ(machine.CurrentDirectory(), "C:\\");
    machine.SetCurrentDirectory("d:\\work\\sub\\..");
    EXPECT_EQ(machine.CurrentDirectory(), "D:\\work\\");
    machine.SetCurrentDirectory("rel/x");
    EXPECT_EQ(machine.CurrentDirectory(), "D:\\work\\rel\\x\\");
    machine.SetCurrentDirectory("\\\\srv\\share");
    EXPECT_EQ(machine.CurrentDirectory(), "\\\\srv\\share\\");
    EXPECT_EQ(machine.HostPath("\\top"), root / "unc/srv/share/top");
}

// The computer name is uppercased and cut to 15 characters, so "workstation-number-42" becomes
// "WORKSTATION-NUM". TEMP gains a final backslash and its folder is created on the host. Path
// "C:\A;; C:\B ;" is split on ';', with entries trimmed and empty ones dropped, giving two
// folders. GetACP follows the current machine.
TEST(MachineRegistry, FactsComeFromTheRegistry) {
    testsupport::TempMachine tm;
    tm.WriteRegistry(R"([HKEY_LOCAL_MACHINE\System\CurrentControlSet\Control\Nls\CodePage]
"ACP"="950"
[HKEY_LOCAL_MACHINE\System\CurrentControlSet\Control\ComputerName\ComputerName]
"ComputerName"="workstation-number-42"
[HKEY_CURRENT_USER\Volatile Environment]
"USERNAME"="alice"
[HKEY_CURRENT_USER\Environment]
"TEMP"="D:\\Tmp"
[HKEY_LOCAL_MACHINE\System\CurrentControlSet\Control\Session Manager\Environment]
"Path"="C:\\A;; C:\\B ;"
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion]
"CurrentVersion"="6.1"
"CurrentBuildNumber"="7601"
)");
    Machine& m = tm.Machine();
    EXPECT_EQ(m.AnsiCodePage(), 950u);
    EXPECT_EQ(GetACP(), 950u);
    EXPECT_EQ(m.ComputerName(), "WORKSTATION-NUM");
    EXPECT_EQ(m.UserName(), "alice");
    EXPECT_EQ(m.TempPath(), "D:\\Tmp\\");
    EXPECT_TRUE(fs::is_directory(tm.Root() / "drive_d/Tmp"));
    EXPECT_EQ(m.SearchPath(), (std::vector<std::string>{"C:\\A", "C:\\B"}));
    const WindowsVersion v = m.Version();
    EXPECT_EQ(v.Major, 6u);
    EXPECT_EQ(v.Minor, 1u);
    EXPECT_EQ(v.Build, 7601u);
}

// With no registry entries the temp folder is still created on the host. The computer name is only
// checked for shape because its value comes from elsewhere.
TEST(MachineRegistry, FactsHaveDefaults) {
    testsupport::TempMachine tm;
    Machine& m = tm.Machine();
    EXPECT_EQ(m.AnsiCodePage(), 936u);
    EXPECT_EQ(m.TempPath(), "C:\\Windows\\Temp\\");
    EXPECT_TRUE(fs::is_directory(tm.Root() / "drive_c/Windows/Temp"));
    EXPECT_EQ(m.SystemFolder(), "C:\\Windows\\System32\\");
    EXPECT_TRUE(m.SearchPath().empty());
    const WindowsVersion v = m.Version();
    EXPECT_EQ(v.Major, 5u);
    EXPECT_EQ(v.Minor, 1u);
    EXPECT_EQ(v.Build, 2600u);
    const std::string name = m.ComputerName();
    EXPECT_FALSE(name.empty());
    EXPECT_LE(name.size(), 15u);
    EXPECT_EQ(name, UpperCase(name));
    EXPECT_FALSE(m.UserName().empty());
}

// Text, zero, a number that is no known page and a negative number all give 936. Each round
// rewrites the file, and the machine reads it again.
TEST(MachineRegistry, AnUnusableCodePageFallsBackTo936) {
    testsupport::TempMachine tm;
    for (const char* acp : {"abc", "0", "12345", "-1"}) {
        SCOPED_TRACE(acp);
        tm.WriteRegistry(
            std::string("[HKLM\\System\\CurrentControlSet\\Control\\Nls\\CodePage]\n\"ACP\"=\"") + acp +
            "\"\n");
        EXPECT_EQ(tm.Machine().AnsiCodePage(), 936u);
    }
}

// Setters win over the registry yet still apply the same shaping: the name is uppercased and the
// temp path gets a final backslash.
TEST(MachineRegistry, SettersOverrideTheRegistry) {
    testsupport::TempMachine tm;
    tm.WriteRegistry(R"([HKEY_CURRENT_USER\Volatile Environment]
"USERNAME"="alice"
)");
    Machine& m = tm.Machine();
    m.SetAnsiCodePage(1252);
    m.SetComputerName("short");
    m.SetUserName("bob");
    m.SetTempPath("E:\\T");
    m.SetSearchPath({"F:\\Libs"});
    m.SetVersion({6, 0, 6000});
    EXPECT_EQ(m.AnsiCodePage(), 1252u);
    EXPECT_EQ(m.ComputerName(), "SHORT");
    EXPECT_EQ(m.UserName(), "bob");
    EXPECT_EQ(m.TempPath(), "E:\\T\\");
    EXPECT_EQ(m.SearchPath(), std::vector<std::string>{"F:\\Libs"});
    EXPECT_EQ(m.Version().Build, 6000u);
}

// Each call rewrites the file and reads the code page back through the machine.
TEST(MachineRegistry, TheFileIsReadAgainWhenItChanges) {
    testsupport::TempMachine tm;
    auto acp = [&](const char* value) {
        tm.WriteRegistry(
            std::string("[HKLM\\System\\CurrentControlSet\\Control\\Nls\\CodePage]\n\"ACP\"=\"") + value +
            "\"\n");
        return tm.Machine().AnsiCodePage();
    };
    EXPECT_EQ(acp("950"), 950u);
    // Same size as the previous file and written right after it, yet the change is still noticed.
    EXPECT_EQ(acp("936"), 936u);  // same size, written at once
    EXPECT_EQ(acp("437"), 437u);
    // While the file is unchanged the same parsed registry object is returned. Once the file is
    // removed, the facts fall back to their defaults.
    const auto before = tm.Machine().Registry();
    EXPECT_EQ(tm.Machine().Registry(), before);  // unchanged: the parsed registry is kept
    fs::remove(tm.Root() / "system.reg");
    EXPECT_EQ(tm.Machine().AnsiCodePage(), 936u);
}

TEST(MachineClock, ATestFixesAndMovesTheClock) {
    testsupport::TempMachine tm;
    Machine& m = tm.Machine();
    // 23:30 on 29 February 2024. Advancing by 1/24 of a day adds one hour, giving 00:30 on 1 March
    // and crossing the end of a leap-year February.
    const TDateTime moment(EncodeDate(2024, 2, 29).Value + EncodeTime(23, 30, 0, 0).Value);
    m.SetClock(moment);
    EXPECT_EQ(m.Now(), moment);
    m.AdvanceClock(1.0 / 24);
    int y, mo, d, h, mi, s, ms;
    DecodeDate(m.Now(), y, mo, d);
    DecodeTime(m.Now(), h, mi, s, ms);
    EXPECT_EQ((std::vector<int>{y, mo, d, h, mi}), (std::vector<int>{2024, 3, 1, 0, 30}));
}

TEST(MachineClock, TheHostClockIsLocalTime) {
    testsupport::TempMachine tm;
    Machine& m = tm.Machine();
    // A fixed clock is set first so that UseHostClock is seen to drop it.
    m.SetClock(TDateTime(1.0));
    m.UseHostClock();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const double expected = EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday).Value +
                            EncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), 0).Value;
    EXPECT_NEAR(m.Now().Value, expected, 5.0 / 86400);
}

TEST(MachineShell, RequestsAreRecordedUntilCleared) {
    testsupport::TempMachine tm;
    Machine& m = tm.Machine();
    // Requests are only stored. They are read back through ShellRequests until ClearShellRequests
    // empties the list.
    m.RecordShellRequest({"open", "C:\\a.pdf", "-x", "C:\\", 1});
    ASSERT_EQ(m.ShellRequests().size(), 1u);
    EXPECT_EQ(m.ShellRequests()[0].Parameters, "-x");
    m.ClearShellRequests();
    EXPECT_TRUE(m.ShellRequests().empty());
}

// Constructing a TempMachine makes it current. Destroying it restores the one that was current
// before and deletes its root folder.
TEST(MachineInstall, ATestMachineIsCurrentForItsLifeOnly) {
    testsupport::TempMachine outer;
    fs::path innerRoot;
    {
        testsupport::TempMachine inner;
        innerRoot = inner.Root();
        EXPECT_EQ(&Machine::Current(), &inner.Machine());
        EXPECT_TRUE(fs::is_directory(innerRoot));
    }
    EXPECT_EQ(&Machine::Current(), &outer.Machine());
    EXPECT_FALSE(fs::exists(innerRoot));
}

TEST(MachineInstall, WriteRegistryAddsTheHeaderWhenMissing) {
    testsupport::TempMachine tm;
    // The text has no REGEDIT4 line, which Parse alone would answer with no keys and a warning.
    // Here the key is found and nothing is reported.
    tm.WriteRegistry("[HKCU\\X]\n\"A\"=\"1\"\n");
    EXPECT_TRUE(tm.Machine().Registry()->Warnings().empty());
    EXPECT_NE(tm.Machine().Registry()->FindKey(HKEY_CURRENT_USER, "X"), nullptr);
}

TEST(MachineLastError, IsKeptPerThread) {
    SetLastError(5);
    std::uint32_t seen = 99;
    // A new thread starts with last error 0, and its reading does not change the main thread's
    // value.
    std::thread([&] { seen = GetLastError(); }).join();
    EXPECT_EQ(seen, 0u);
    EXPECT_EQ(GetLastError(), 5u);
}
