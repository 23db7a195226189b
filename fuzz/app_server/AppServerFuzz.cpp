// Fuzz target of the application server's request handling: the bytes are what a client sends on
// one connection. Every complete frame is answered as the listener answers it: an open creates the
// server object, a call invokes a member of it with the message's arguments on the demo databases.
// A malformed message ends the connection. Members may refuse their arguments, never crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/support/FuzzMachine.h"
#include "platform/SysUtils.h"
#include "suite/appserver/ReportCounter.h"
#include "suite/data/DemoData.h"
#include "suite/wire/WireServer.h"

namespace {

// The server's log, in a file of the fuzz machine (a log without a file writes to standard error).
suite::ServerLog& Log() {
    static suite::ServerLog log = [] {
        constexpr const char* kFile = "C:\\KRV\\Server\\Fuzz.log";
        fuzzsupport::WriteMachineFile(kFile, "");
        return suite::ServerLog(fuzzsupport::FuzzMachine().HostPath(kFile), false);
    }();
    return log;
}

// The server's one class, on the demo databases of the fuzz machine.
plat::DispatchPtr CreateServerObject(const std::string& progID) {
    static const std::filesystem::path data = [] {
        const std::filesystem::path folder = fuzzsupport::FuzzMachine().HostPath("C:\\KRV\\Data");
        suite::CreateDemoDatabases(folder);
        return folder;
    }();
    if (!plat::SameText(progID, suite::kReportCounterProgID)) return nullptr;
    return std::make_shared<suite::ReportCounter>(data, &Log());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> payloads;
    try {
        ui::wire::SplitFrames(bytes, suite::kDefaultMaxFrameSize, payloads);
    } catch (const suite::EWireError&) {
        // The frames before the bad header are still answered.
    }
    plat::Variant object;
    try {
        for (const std::string& payload : payloads)
            suite::AnswerFrame(payload, object, CreateServerObject, Log(), 1, suite::kDefaultMaxFrameSize);
    } catch (const suite::EWireError&) {
        // A malformed message ends the connection.
    }
    return 0;
}
