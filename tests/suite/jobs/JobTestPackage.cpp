// A program server package of the tests' own, KRVTESTS: what the job worker hands to a package and
// what it does with the package's answers. Every run records its argument array (encoded as on the
// wire) in C:\KRV\PackageCalls\call-<n>.bin of the machine. The first condition value says what the
// run does:
//   "ok"      writes the report files Reports\KRVTEST<job ID><batch ID><extension name>.html and
//             .xlsx of the data folder (each through a temporary name, then renamed) and answers an
//             empty result text; a file that cannot be written removes what was written and
//             answers the reason
//   "raise"   raises an exception
//   "result"  answers a result text without raising
//   "echo:T"  (wide text) answers the wide text T as its result text
//   "abort"   aborts the process
//   "hang"    waits for ever while the file C:\KRV\hang exists, else does what "ok" does
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "condition/SvrController.h"
#include "platform/CodePage.h"
#include "platform/Machine.h"
#include "platform/SysUtils.h"
#include "ui/WireCodec.h"

namespace {

constexpr const char* kCallsFolder = "C:\\KRV\\PackageCalls\\";
constexpr const char* kReportsFolder = "C:\\KRV\\Data\\Reports\\";

void RecordCall(const plat::Variant& arguments) {
    plat::ForceDirectories(kCallsFolder);
    int n = 1;
    while (plat::FileExists(kCallsFolder + std::string("call-") + std::to_string(n) + ".bin"))
        ++n;
    plat::WriteFileBytes(kCallsFolder + std::string("call-") + std::to_string(n) + ".bin",
                         ui::wire::EncodeVariant(arguments));
}

class TestController : public TSvrController {
  public:
    void GetResultText(std::u16string& text) override { text = result_; }

    void Run(const plat::Variant& arguments) override {
        RecordCall(arguments);
        const plat::Variant& commandValue = arguments[5][1];
        if (commandValue.Type() == plat::varOleStr && commandValue.WideStringRef().starts_with(u"echo:")) {
            result_ = commandValue.WideStringRef().substr(5);
            return;
        }
        const std::string command = plat::VarToStr(commandValue);
        if (command == "raise") throw plat::Exception("The test package raised");
        if (command == "abort") std::abort();
        if (command == "hang" && plat::FileExists("C:\\KRV\\hang"))
            for (;;)
                ::pause();
        if (command == "result") {
            result_ = u"The test package failed by its result text";
            return;
        }
        const std::string base = "KRVTEST" + plat::VarToStr(arguments[0]) + plat::VarToStr(arguments[8]) +
                                 plat::VarToStr(arguments[1]);
        plat::ForceDirectories(kReportsFolder);
        std::vector<std::string> written;
        for (const char* ext : {".html", ".xlsx"}) {
            const std::string file = kReportsFolder + base + ext;
            try {
                plat::WriteFileBytes(file + ".tmp", "report " + base + ext);
                if (!plat::RenameFile(file + ".tmp", file)) throw plat::Exception("Cannot rename " + file);
                written.push_back(file);
            } catch (const std::exception& e) {
                plat::DeleteFile(file + ".tmp");
                for (const std::string& w : written)
                    plat::DeleteFile(w);
                result_ = plat::MultiByteToWide(936, std::string("Report file not written: ") + e.what());
                return;
            }
        }
    }

  private:
    std::u16string result_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) TSvrController* GetSvrController() {
    return new TestController;
}
