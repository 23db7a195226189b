#include "SuiteFixture.h"

#include "platform/CodePage.h"
#include "platform/Dispatch.h"
#include "suite/data/DemoData.h"

namespace suitetest {

std::filesystem::path SuiteBinDir() {
    return SUITE_BIN_DIR;
}

SuiteTest::SuiteTest() {
    const std::string bin = machine_.Machine().WindowsPath(SuiteBinDir());
    std::string reg;
    for (const auto& [progID, library] : {std::pair{"DavaviVadovizI.dmReportCounter", "DavaviVadovizI.so"},
                                          std::pair{"WardenWorkCenter.Manager", "WardenWorkCenter.so"},
                                          std::pair{"InputDayC.Class1", "InputDayC.so"}}) {
        std::string path = bin + "\\" + library;
        std::string escaped;
        for (const char c : path)
            escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
        reg += "[HKEY_CLASSES_ROOT\\" + std::string(progID) + "\\InprocServer32]\n@=\"" + escaped + "\"\n\n";
    }
    machine_.WriteRegistry(reg);
    suite::CreateDemoDatabases(DataFolder());
}

std::filesystem::path SuiteTest::DataFolder() const {
    return machine_.Root() / "drive_c" / "KRV" / "Data";
}

plat::Variant SuiteTest::Create(const std::string& progID) {
    return plat::CreateOleObject(progID);
}

plat::Variant SuiteTest::WorkCenter(const std::string& user, const std::string& company,
                                    const std::string& db) {
    plat::Variant wc = Create("WardenWorkCenter.Manager");
    wc.Call("Login", user, company, db);
    return wc;
}

plat::Variant Arr(std::vector<plat::Variant> values) {
    return plat::VarArrayOf(std::move(values));
}

std::string Gb(std::string_view utf8) {
    return plat::Utf8ToCodePage(936, utf8);
}

}  // namespace suitetest
