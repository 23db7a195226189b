// Fuzz target of the application-server connection's decoder: the bytes are a stream of frames;
// every complete frame is decoded as a message, and the whole input also as one value. Decoding
// may refuse the input (EWireError) but never crash; a value it accepts must survive being
// written and read again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/WireCodec.h"
#include "ui/WireMessage.h"

namespace {

void CheckRoundTrip(const plat::Variant& value) {
    try {
        ui::wire::DecodeVariant(ui::wire::EncodeVariant(value));
    } catch (const ui::wire::EWireError&) {
        __builtin_trap();  // an accepted value must be writable and readable again
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> payloads;
    try {
        ui::wire::SplitFrames(bytes, 1u << 20, payloads);
    } catch (const ui::wire::EWireError&) {
    }
    for (const auto& payload : payloads) {
        try {
            const ui::wire::Message m = ui::wire::DecodeMessage(payload);
            ui::wire::DecodeMessage(ui::wire::EncodeMessage(m));
        } catch (const ui::wire::EWireError&) {
        }
    }
    try {
        CheckRoundTrip(ui::wire::DecodeVariant(bytes));
    } catch (const ui::wire::EWireError&) {
    }
    return 0;
}
