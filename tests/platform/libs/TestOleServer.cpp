// An automation server library: it offers the class "PlatTest.Echo", whose every member returns its
// arguments as a zero-based variant array and leaves them unchanged.
#include <memory>
#include <vector>

#include "platform/Dispatch.h"
#include "platform/SysUtils.h"

namespace {

class EchoObject : public plat::IDispatch {
  public:
    plat::Variant Invoke(std::string_view, plat::DispatchKind, std::vector<plat::Variant>& args) override {
        return plat::VarArrayOf(args);
    }
    std::string DispatchClassName() const override { return "PlatTest.Echo"; }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) int DllGetDispatchObject(const char* progID,
                                                                           plat::DispatchPtr* object) {
    if (!progID || !object || !plat::SameText(progID, "PlatTest.Echo")) return 1;
    *object = std::make_shared<EchoObject>();
    return 0;
}
