// Fuzz target of the application-server connection's decoder: the bytes are a stream of frames;
// every complete frame is decoded as a message, and the whole input also as one value. Decoding
// may refuse the input (EWireError) but never crash; a value it accepts must survive being
// written and read again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "suite/wire/Message.h"
#include "suite/wire/VariantCodec.h"

namespace {

void CheckRoundTrip(const plat::Variant& value) {
    try {
        suite::DecodeVariant(suite::EncodeVariant(value));
    } catch (const suite::EWireError&) {
        __builtin_trap();  // an accepted value must be writable and readable again
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> payloads;
    try {
        suite::SplitFrames(bytes, 1u << 20, payloads);
    } catch (const suite::EWireError&) {
    }
    for (const auto& payload : payloads) {
        try {
            const suite::Message m = suite::DecodeMessage(payload);
            suite::DecodeMessage(suite::EncodeMessage(m));
        } catch (const suite::EWireError&) {
        }
    }
    try {
        CheckRoundTrip(suite::DecodeVariant(bytes));
    } catch (const suite::EWireError&) {
    }
    return 0;
}
