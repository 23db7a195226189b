/*
 * Prepares a temporary machine with the suite installed. The constructor sets the code page, then
 * builds one REGEDIT4 text from the class registrations, the client, server and data keys and the
 * profile's extra lines. It writes that text as system.reg and keeps it in registry_, puts the bin
 * folder on the search path, writes the client profile, and creates the package folder and the
 * demo databases. RemoveClass appends to the kept text and rewrites the whole file, so removals
 * accumulate.
 */
#include "support/SuiteMachine.h"

#include "suite/data/DemoData.h"

namespace testsupport {

namespace {

// REGEDIT4 string values escape a backslash by doubling it, so "C:\bin\x.so" becomes
// "C:\\bin\\x.so".
std::string Escaped(const std::string& path) {
    std::string escaped;
    for (const char c : path)
        escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return escaped;
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& SuiteClasses() {
    // A function-local static, built on the first call and shared by every later call.
    static const std::vector<std::pair<std::string, std::string>> classes = {
        {"DavaviVadovizI.dmReportCounter", "DavaviVadovizI.so"},
        {"WardenWorkCenter.Manager", "WardenWorkCenter.so"},
        {"QueueManagerC.Class1", "QueueManagerC.so"},
        {"CodeWinC.Class1", "CodeWinC.so"},
        {"InternetExplorer.Application", "IExplore.so"},
        {"InputDayC.Class1", "InputDayC.so"},
    };
    return classes;
}

// Writes one section per class, each followed by a blank line, with the library path escaped for
// REGEDIT4.
std::string SuiteClassesRegistry(const std::string& binFolder) {
    std::string reg;
    for (const auto& [progID, library] : SuiteClasses())
        reg += "[HKEY_CLASSES_ROOT\\" + progID + "\\InprocServer32]\n@=\"" +
               Escaped(binFolder + "\\" + library) + "\"\n\n";
    return reg;
}

SuiteMachine::SuiteMachine(const std::filesystem::path& binDir, const SuiteProfile& profile)
    : binDir_(binDir) {
    machine_.Machine().SetAnsiCodePage(profile.AnsiCodePage);
    const std::string bin = machine_.Machine().WindowsPath(binDir_);
    std::string reg = SuiteClassesRegistry(bin);
    // Each "\\\\" in the source is one escaped backslash in the value, so every path ends in a
    // single backslash.
    reg +=
        "[HKEY_LOCAL_MACHINE\\Software\\KRV\\Corvane]\n\"ClientPath\"=\"C:\\\\KRV\\\\Client\\\\\"\n"
        "\"ServerPath\"=\"C:\\\\KRV\\\\Server\\\\\"\n\n";
    reg += "[HKEY_LOCAL_MACHINE\\Software\\KRV\\Suite]\n\"DataPath\"=\"C:\\\\KRV\\\\Data\\\\\"\n\n";
    // The profile's extra lines come after the fixed keys.
    reg += profile.ExtraRegistry;
    // Kept so that RemoveClass can rewrite the whole file with its deletion appended.
    registry_ = reg;
    machine_.WriteRegistry(reg);
    // The code-page library and the other outside libraries are found on the machine's search path.
    machine_.Machine().SetSearchPath({bin});
    WriteClientProfile(profile);
    machine_.MakeFolder("C:\\KRV\\Server\\S_PKG");
    // The demo databases are created last, after the registry and folders are in place.
    suite::CreateDemoDatabases(DataFolder());
}

std::filesystem::path SuiteMachine::DataFolder() const {
    return machine_.Root() / "drive_c" / "KRV" / "Data";
}

std::filesystem::path SuiteMachine::InstallPackage(const std::filesystem::path& library) {
    // create_directories accepts an existing folder, and the copy overwrites an earlier one of the
    // same name.
    const std::filesystem::path copy = machine_.MakeFolder("C:\\KRV\\Server\\S_PKG") / library.filename();
    std::filesystem::copy_file(library, copy, std::filesystem::copy_options::overwrite_existing);
    return copy;
}

void SuiteMachine::RemoveClass(const std::string& progID) {
    // A "[-key]" section deletes that key. Each call appends one more section and rewrites
    // system.reg in full.
    registry_ += "\n[-HKEY_CLASSES_ROOT\\" + progID + "]\n";
    machine_.WriteRegistry(registry_);
}

void SuiteMachine::WriteClientProfile(const SuiteProfile& profile) {
    // Replaces the whole ini file. ExtraClientIni follows the CodePage section, so lines without
    // their own section header fall into it.
    machine_.WriteFile("C:\\KRV\\Client\\CorvaneC.ini",
                       "[Server Information]\nComputerName=" + profile.ServerAddress +
                           "\nServerPort=" + std::to_string(profile.ServerPort) +
                           "\n[CodePage]\nUICodePage=" + profile.UICodePage +
                           "\nDBCodePage=" + profile.DBCodePage + "\n" + profile.ExtraClientIni);
}

}  // namespace testsupport
