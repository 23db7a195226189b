// The program server package of the tests (GLTB07S): its server controller hands every run to the
// automation object "ReportTest.Package" that the test registers in process, so that the test sees
// the arguments and decides whether the run raises and what result text it leaves.
#include "condition/SvrController.h"
#include "platform/Dispatch.h"

namespace {

class TTestSvrController : public TSvrController {
  public:
    void GetResultText(std::u16string& text) override {
        const plat::Variant answer = plat::CreateOleObject("ReportTest.Package").Call("ResultText");
        text = answer.IsEmptyOrNull() ? std::u16string() : answer.AsWideString();
    }
    void Run(const plat::Variant& arguments) override {
        plat::CreateOleObject("ReportTest.Package").Call("Run", arguments);
    }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) TSvrController* GetSvrController() {
    return new TTestSvrController;
}
