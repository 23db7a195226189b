/*
 * Sets up the installed suite for each test and supplies helpers that build arguments shaped like
 * the plug-in's. The fixture constructor registers the built in-process classes in the test
 * machine's registry and writes the demo databases. Only after that can Create and WorkCenter
 * reach objects by ProgID. The free helpers build variant arrays, code-page-936 text, and the
 * wide-text trial-balance job request.
 */
#include "SuiteFixture.h"

#include "platform/CodePage.h"
#include "platform/Dispatch.h"
#include "suite/data/DemoData.h"
#include "support/SuiteMachine.h"

namespace suitetest {

using plat::Variant;

std::filesystem::path SuiteBinDir() {
    return SUITE_BIN_DIR;
}

// Registration comes first because creation by ProgID is resolved through this machine's registry.
// The demo databases go into DataFolder, where a later Login looks for its database.
SuiteTest::SuiteTest() {
    const std::string bin = machine_.Machine().WindowsPath(SuiteBinDir());
    const std::string reg = testsupport::SuiteClassesRegistry(bin);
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

// Converts strings with code page 936 and recurses into arrays, so texts nested at any depth
// become wide. Any other scalar comes back unchanged.
Variant Widen(const Variant& v) {
    if (v.Type() == plat::varString) return Variant(plat::MultiByteToWide(936, v.StringRef()));
    if (!v.IsArray()) return v;
    Variant copy = v;
    for (auto& e : copy.Array().Elements())
        e = Widen(e);
    return copy;
}

Variant JobRequest(int mode, const char* kind) {
    // The environment and condition arrays use bounds 1..14, matching what the server reads. The
    // outer array from Arr is zero-based: environment, captions, values.
    Variant env = plat::VarArrayCreate({1, 14});
    env[1] = "GLTB07";
    env[2] = 14;
    env[3] = 14;
    env[4] = "01";
    env[5] = "A001";
    env[6] = "KRVDEMO01";
    env[7] = plat::TDateTime(45356.5);
    env[8] = "GLTB07S.Class1";
    env[9] = kind;
    env[10] = mode;
    env[11] = plat::TDateTime(45357.25);
    env[12] = "";
    env[13] = 1;
    env[14] = "";
    Variant captions = plat::VarArrayCreate({1, 14});
    Variant values = plat::VarArrayCreate({1, 14});
    for (int i = 1; i <= 14; ++i) {
        captions[i] = Arr({Gb("条件") + std::to_string(i), "ctl" + std::to_string(i)});
        values[i] = "Y";
    }
    // Conditions 3 and 9 carry a three-element array instead of "Y". All three parts are converted
    // to wide text by Widen at the return.
    values[3] = Arr({"\x04", "1001", "2221"});
    values[9] = Arr({"\x04", "202401", "202403"});
    return Widen(Arr({env, captions, values}));
}

}  // namespace suitetest
