// Frames and messages of the application-server connection (docs/wire.md).
//
// A frame is a 4-byte big-endian length N (1 <= N <= the maximum frame size) followed by N bytes
// holding exactly one CBOR value (VariantCodec.h). The value is one message, an array:
//   [1, seq, ProgID]                         open: create the server object of that class
//   [2, seq, member, kind, [arguments...]]   call: kind 0 method, 1 property get, 2 property put
//   [3, seq, result, [arguments...]]         result: the arguments as the callee left them
//   [4, seq, message, class name]            error: the callee's exception
// The client numbers its requests (seq); an answer carries the number of its request.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Dispatch.h"
#include "platform/Variant.h"

namespace ui::wire {

inline constexpr std::uint32_t kDefaultMaxFrameSize = 16u * 1024u * 1024u;
inline constexpr size_t kFrameHeaderSize = 4;

enum class MessageKind : int { Open = 1, Call = 2, Result = 3, Error = 4 };

struct Message {
    MessageKind Kind = MessageKind::Call;
    std::int64_t Seq = 0;
    std::string Name;  // open: ProgID; call: member name; error: exception class name
    plat::DispatchKind CallKind = plat::DispatchKind::Method;
    plat::Variant Value;              // result value
    std::vector<plat::Variant> Args;  // call and result: the argument list
    std::string Text;                 // error: the message (code-page bytes)
};

// The payload of a message (without the frame header); raises EWireError when a value cannot be
// sent.
std::string EncodeMessage(const Message& message);
// Reads a payload; raises EWireFormatError when it is no message of the forms above.
Message DecodeMessage(std::string_view payload);

// Header + payload; raises EWireError when the payload is empty or larger than maxFrameSize.
std::string Frame(std::string_view payload, std::uint32_t maxFrameSize = kDefaultMaxFrameSize);
// The payload length a header announces.
std::uint32_t FrameLength(const unsigned char (&header)[kFrameHeaderSize]);

// Splits a byte stream into frames (for the fuzz target and for tests): appends the payloads of the
// complete frames of `bytes` to `payloads`; raises EWireFormatError for a length of 0 or above the
// maximum; returns the number of bytes consumed.
size_t SplitFrames(std::string_view bytes, std::uint32_t maxFrameSize, std::vector<std::string>& payloads);

}  // namespace ui::wire
