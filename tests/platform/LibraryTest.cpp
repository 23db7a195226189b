/*
 * Checks how the platform emulates Windows library loading on a temporary machine. Built test
 * libraries are copied to Windows paths that map onto the host, then loaded by DLL-style names.
 * The tests cover search order, reference counting, last-error codes and finding the module behind
 * an address. The Libraries fixture gives each test its own TempMachine and frees, in TearDown,
 * every handle that its Load helper returned. Tests that call LoadLibrary directly keep their own
 * references.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/Dispatch.h"
#include "platform/Library.h"
#include "platform/Machine.h"
#include "platform/SysUtils.h"
#include "support/TempMachine.h"

using namespace plat;
namespace fs = std::filesystem;

namespace {

using TestAddFn = int (*)(int, int);
// Host folder holding the built test libraries. Install copies from here, and one test loads
// straight from it through its Windows path.
const fs::path kLibDir = PLAT_TEST_LIB_DIR;

// Lives in the test executable rather than in a loaded library, so ModuleOfAddress reports 0 for
// it.
int LocalFunction() {
    return 1;
}

// Loads libraries from the machine's folders; every handle taken is freed at the end.
class Libraries : public testing::Test {
  protected:
    // Puts a copy of a built test library at a Windows path of the machine.
    void Install(const char* library, std::string_view windowsPath) {
        // The parent folders are created first so a copy can go into a Windows folder that does
        // not exist yet. Overwriting keeps a second install to the same place from throwing.
        const fs::path target = tm.Machine().HostPath(windowsPath);
        fs::create_directories(target.parent_path());
        fs::copy_file(kLibDir / library, target, fs::copy_options::overwrite_existing);
    }
    // Only nonzero handles are recorded, so TearDown never frees a failed load. A nonzero loader
    // makes that module's folder the first place searched.
    HMODULE Load(std::string_view name, HMODULE loader = 0) {
        const HMODULE h = LoadLibrary(name, loader);
        if (h) loaded_.push_back(h);
        return h;
    }
    // One FreeLibrary per successful Load. A library loaded three times is listed three times, so
    // its count drops back to zero.
    void TearDown() override {
        for (HMODULE h : loaded_)
            FreeLibrary(h);
    }

    // The machine that LoadLibrary and the path mapping use while the test runs.
    testsupport::TempMachine tm;

  private:
    std::vector<HMODULE> loaded_;
};

}  // namespace

TEST_F(Libraries, ADllNameFindsTheLibraryWithoutRegardToCase) {
    Install("TestLibA.so", "C:\\KRV\\Client\\TestLibA.so");
    // The request says .DLL in another case, yet it finds the installed .so file.
    const HMODULE h = Load("testliba.DLL");
    ASSERT_GE(h, 33u);
    const auto add = GetProcAddressAs<TestAddFn>(h, "TestAdd");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add(2, 3), 5);
    // The reported name is the Windows path with the file's real spelling and extension, not the
    // spelling that was requested.
    EXPECT_EQ(GetModuleFileName(h), "C:\\KRV\\Client\\TestLibA.so");
}

// All three spellings give back the same handle of the already loaded library. Each one adds a
// reference that TearDown releases.
TEST_F(Libraries, TheExactNameAndTheNameWithoutExtensionWorkToo) {
    Install("TestLibA.so", "C:\\KRV\\Client\\TestLibA.so");
    const HMODULE byDll = Load("TestLibA.dll");
    EXPECT_EQ(Load("TestLibA.so"), byDll);
    EXPECT_EQ(Load("TESTLIBA"), byDll);
}

TEST_F(Libraries, BareNamesAreSearchedInOrder) {
    Machine& m = tm.Machine();
    m.SetApplicationFileName("C:\\App\\Krv.exe");
    m.SetCurrentDirectory("C:\\Cwd\\");
    m.SetSearchPath({"C:\\Path1", "C:\\Path2\\"});
    // Listed from the folder searched last to the one searched first. The resulting search order
    // is the application folder, then the current directory, then the system folder, then the
    // search path entries in the order given. For example, in round two C:\Path1 gets a copy and
    // beats C:\Path2. A folder given with or without its final backslash works the same.
    const char* const folders[] = {"C:\\Path2\\", "C:\\Path1\\", "C:\\Windows\\System32\\", "C:\\Cwd\\",
                                   "C:\\App\\"};
    // Each round adds a copy to a folder searched earlier, which must then win.
    for (const char* folder : folders) {
        SCOPED_TRACE(folder);
        Install("TestLibA.so", std::string(folder) + "TestLibA.so");
        // The earlier rounds' handles are still loaded, yet each round resolves to the new copy. A
        // library already loaded from a later folder does not answer a bare name once an earlier
        // folder holds a copy.
        const HMODULE h = Load("TestLibA.dll");
        ASSERT_NE(h, 0u);
        EXPECT_EQ(GetModuleFileName(h), std::string(folder) + "TestLibA.so");
    }
}

TEST_F(Libraries, TheLoadingModulesFolderComesFirst) {
    tm.Machine().SetApplicationFileName("C:\\App\\Krv.exe");
    Install("TestLibA.so", "C:\\App\\TestLibA.so");
    Install("TestLibA.so", "C:\\Plugins\\TestLibA.so");
    Install("TestOleServer.so", "C:\\Plugins\\TestOleServer.so");
    // A full path with .dll resolves to the .so in that folder. The resulting handle then serves
    // as the loader.
    const HMODULE loader = Load("C:\\Plugins\\TestOleServer.dll");
    ASSERT_NE(loader, 0u);
    // With the loader given, its folder C:\Plugins is searched before the application folder.
    // Without it, the application folder's copy wins.
    EXPECT_EQ(GetModuleFileName(Load("TestLibA.dll", loader)), "C:\\Plugins\\TestLibA.so");
    EXPECT_EQ(GetModuleFileName(Load("TestLibA.dll")), "C:\\App\\TestLibA.so");
}

TEST_F(Libraries, ANameWithAFolderIsLookedForThereOnly) {
    tm.Machine().SetSearchPath({"C:\\Libs"});
    Install("TestLibA.so", "C:\\Libs\\TestLibA.so");
    // Although C:\Libs is on the search path and holds a copy, a name with a folder is looked for
    // only in that folder, so the load fails.
    EXPECT_EQ(LoadLibrary("C:\\Other\\TestLibA.dll"), 0u);
    EXPECT_EQ(GetLastError(), 126u);
    // Turns the host library folder, which lies outside the machine's drives, into a Windows path
    // so it can be loaded directly.
    const std::string hostFolder = tm.Machine().WindowsPath(kLibDir);
    const HMODULE h = Load(hostFolder + "\\TestLibA.dll");
    ASSERT_NE(h, 0u);
    EXPECT_EQ(GetModuleFileName(h), hostFolder + "\\TestLibA.so");
}

TEST_F(Libraries, LoadingTwiceCountsReferences) {
    Install("TestLibA.so", "C:\\KRV\\Client\\TestLibA.so");
    // Calls LoadLibrary directly so the fixture does not free these handles. The references are
    // counted by hand below.
    const HMODULE first = LoadLibrary("TestLibA.dll");
    const HMODULE second = LoadLibrary("testlibA.dll");
    ASSERT_NE(first, 0u);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_NE(GetProcAddress(first, "TestAdd"), nullptr);  // one reference is left
    EXPECT_TRUE(FreeLibrary(first));
    // Once the last reference is gone the handle names no module. A further FreeLibrary then fails
    // and sets error 6.
    EXPECT_EQ(GetModuleFileName(first), "");
    EXPECT_FALSE(FreeLibrary(first));
    EXPECT_EQ(GetLastError(), 6u);
}

TEST_F(Libraries, FailuresSetTheLastError) {
    // A file with text contents stands where a library is expected, to produce the "not a library"
    // failure.
    tm.WriteFile("C:\\KRV\\Client\\Broken.so", "not a library");
    Install("TestLibA.so", "C:\\KRV\\Client\\TestLibA.so");
    const HMODULE h = Load("TestLibA.dll");
    ASSERT_NE(h, 0u);
    const struct {
        const char* what;
        std::function<bool()> failed;
        std::uint32_t error;
    } cases[] = {
        {"missing library", [] { return LoadLibrary("NoSuch.dll") == 0; }, 126},
        {"empty name", [] { return LoadLibrary("") == 0; }, 126},
        {"not a library", [] { return LoadLibrary("Broken.dll") == 0; }, 193},
        {"missing export", [&] { return GetProcAddress(h, "Nope") == nullptr; }, 127},
        {"unknown handle", [] { return GetProcAddress(12345, "TestAdd") == nullptr; }, 6},
        {"free an unknown handle", [] { return !FreeLibrary(12345); }, 6},
    };
    // The last error is cleared before each case, so a code left over from an earlier case cannot
    // satisfy the check.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetLastError(0);
        EXPECT_TRUE(c.failed());
        EXPECT_EQ(GetLastError(), c.error);
    }
}

TEST_F(Libraries, AnAddressTellsItsModule) {
    Install("TestLibA.so", "C:\\KRV\\Client\\TestLibA.so");
    const HMODULE h = Load("TestLibA.dll");
    ASSERT_NE(h, 0u);
    EXPECT_EQ(ModuleOfAddress(GetProcAddress(h, "TestAdd")), h);
    EXPECT_EQ(ModuleOfAddress(GetProcAddress(h, "TestLibAValue")), h);
    EXPECT_EQ(ModuleFileNameOfAddress(GetProcAddress(h, "TestAdd")), "C:\\KRV\\Client\\TestLibA.so");
    // A library linked into the process without LoadLibrary.
    const HMODULE platform = ModuleOfAddress(reinterpret_cast<const void*>(&GetACP));
    EXPECT_NE(platform, 0u);
    EXPECT_TRUE(EndsText("libplat.so", GetModuleFileName(platform)));
    EXPECT_NE(GetProcAddress(platform, "_ZN4plat6GetACPEv"), nullptr);
    // The host program itself.
    tm.Machine().SetApplicationFileName("C:\\App\\Host.exe");
    // The host program is handle 0. Its file name comes from SetApplicationFileName, not from the
    // host path.
    EXPECT_EQ(ModuleOfAddress(reinterpret_cast<const void*>(&LocalFunction)), 0u);
    EXPECT_EQ(ModuleFileNameOfAddress(reinterpret_cast<const void*>(&LocalFunction)), "C:\\App\\Host.exe");
    EXPECT_EQ(GetModuleFileName(0), "C:\\App\\Host.exe");
    // A null address also gives 0, the same value as the host program.
    EXPECT_EQ(ModuleOfAddress(nullptr), 0u);
}

TEST_F(Libraries, TheTestAutomationServerMakesEchoObjects) {
    Install("TestOleServer.so", "C:\\KRV\\Client\\TestOleServer.so");
    const HMODULE h = Load("testoleserver.dll");
    // The factory is exported under kDllGetDispatchObject. It returns nonzero for a class it does
    // not know and 0 when it fills the object.
    const auto factory = GetProcAddressAs<DllGetDispatchObjectFn>(h, kDllGetDispatchObject);
    ASSERT_NE(factory, nullptr);
    DispatchPtr object;
    EXPECT_NE(factory("Other.Class", &object), 0);
    ASSERT_EQ(factory("PlatTest.Echo", &object), 0);
    std::vector<Variant> args{Variant(1), Variant("two")};
    const Variant result = object->Invoke("Anything", DispatchKind::Method, args);
    // The echo object returns its arguments as an array, whatever the member name. A high bound of
    // 1 means two elements, at index 0 and index 1.
    ASSERT_EQ(VarArrayHighBound(result, 1), 1);
    EXPECT_EQ(result[0].AsInteger(), 1);
    EXPECT_EQ(result[1].AsString(), "two");
}
