// Frames and messages.
#include "ui/WireMessage.h"

#include "ui/WireCodec.h"

namespace ui::wire {

namespace {

[[noreturn]] void BadMessage(const std::string& why) {
    throw EWireFormatError("Malformed message: " + why);
}

// The codec turns a CBOR byte string into varString and a text string into varOleStr, so either
// form of text is accepted.
std::string TextOf(const plat::Variant& v, const char* what) {
    if (v.Type() == plat::varString) return v.StringRef();
    if (v.Type() == plat::varOleStr) return plat::VarToStr(v);
    BadMessage(std::string(what) + " must be text");
}

// Returns a copy of the elements. Any zero-based, one-dimensional array passes, whatever its
// element type.
std::vector<plat::Variant> ListOf(const plat::Variant& v) {
    if (!v.IsArray() || v.Array().DimCount() != 1 || v.Array().LowBound(1) != 0)
        BadMessage("argument list must be an array");
    return v.Array().Elements();
}

// Plain CBOR integers decode as Integer or Int64 depending on size, so both are accepted; other
// integer types are refused.
std::int64_t IntegerOf(const plat::Variant& v, const char* what) {
    if (v.Type() != plat::varInteger && v.Type() != plat::varInt64)
        BadMessage(std::string(what) + " must be an integer");
    return v.AsInt64();
}

}  // namespace

// The array is [kind, seq, …]: Open adds the name; Call adds name, call kind and arguments; Result
// adds value and arguments; Error adds the text and then the class name.
std::string EncodeMessage(const Message& m) {
    std::vector<plat::Variant> items{plat::Variant(static_cast<int>(m.Kind)),
                                     plat::Variant(static_cast<long long>(m.Seq))};
    switch (m.Kind) {
        case MessageKind::Open:
            items.emplace_back(m.Name);
            break;
        case MessageKind::Call:
            items.emplace_back(m.Name);
            items.emplace_back(static_cast<int>(m.CallKind));
            items.emplace_back(plat::VarArrayOf(m.Args));
            break;
        case MessageKind::Result:
            items.push_back(m.Value);
            items.emplace_back(plat::VarArrayOf(m.Args));
            break;
        case MessageKind::Error:
            items.emplace_back(m.Text);
            items.emplace_back(m.Name);
            break;
    }
    return EncodeVariant(plat::VarArrayOf(std::move(items)));
}

// After the first three elements are checked, each kind needs its exact element count, so a
// message with extra fields is refused.
Message DecodeMessage(std::string_view payload) {
    const plat::Variant v = DecodeVariant(payload);
    if (!v.IsArray() || v.Array().DimCount() != 1 || v.Array().LowBound(1) != 0 ||
        v.Array().ElementCount() < 3)
        BadMessage("a message is an array of at least three elements");
    const auto& e = v.Array().Elements();
    Message m;
    const std::int64_t kind = IntegerOf(e[0], "message kind");
    m.Seq = IntegerOf(e[1], "sequence number");
    const size_t n = e.size();
    switch (kind) {
        case static_cast<int>(MessageKind::Open):
            if (n != 3) BadMessage("open has three elements");
            m.Kind = MessageKind::Open;
            m.Name = TextOf(e[2], "class name");
            break;
        case static_cast<int>(MessageKind::Call): {
            if (n != 5) BadMessage("call has five elements");
            m.Kind = MessageKind::Call;
            m.Name = TextOf(e[2], "member name");
            const std::int64_t callKind = IntegerOf(e[3], "call kind");
            // Only call kinds 0, 1 and 2 are accepted before the cast into DispatchKind.
            if (callKind < 0 || callKind > 2) BadMessage("unknown call kind");
            m.CallKind = static_cast<plat::DispatchKind>(callKind);
            m.Args = ListOf(e[4]);
            break;
        }
        case static_cast<int>(MessageKind::Result):
            if (n != 4) BadMessage("result has four elements");
            m.Kind = MessageKind::Result;
            m.Value = e[2];
            m.Args = ListOf(e[3]);
            break;
        case static_cast<int>(MessageKind::Error):
            if (n != 4) BadMessage("error has four elements");
            m.Kind = MessageKind::Error;
            m.Text = TextOf(e[2], "error message");
            m.Name = TextOf(e[3], "error class");
            break;
        default:
            BadMessage("unknown message kind " + std::to_string(kind));
    }
    return m;
}

// Prefixes the payload with a four-byte big-endian length. For example, 300 bytes give 00 00 01
// 2C. An empty payload is refused because SplitFrames treats length 0 as malformed.
std::string Frame(std::string_view payload, std::uint32_t maxFrameSize) {
    if (payload.empty()) throw EWireError("Empty message");
    if (payload.size() > maxFrameSize)
        throw EWireError("Message of " + std::to_string(payload.size()) + " bytes exceeds the limit of " +
                         std::to_string(maxFrameSize) + " bytes");
    const auto n = static_cast<std::uint32_t>(payload.size());
    std::string frame;
    frame.reserve(kFrameHeaderSize + payload.size());
    frame.push_back(static_cast<char>(n >> 24));
    frame.push_back(static_cast<char>((n >> 16) & 0xFF));
    frame.push_back(static_cast<char>((n >> 8) & 0xFF));
    frame.push_back(static_cast<char>(n & 0xFF));
    frame.append(payload);
    return frame;
}

std::uint32_t FrameLength(const unsigned char (&header)[kFrameHeaderSize]) {
    return (std::uint32_t{header[0]} << 24) | (std::uint32_t{header[1]} << 16) |
           (std::uint32_t{header[2]} << 8) | std::uint32_t{header[3]};
}

// Returns how many bytes were used up by whole frames; the caller keeps the rest and adds to it
// later. The length is checked as soon as a header is complete, even before the payload arrives.
size_t SplitFrames(std::string_view bytes, std::uint32_t maxFrameSize, std::vector<std::string>& payloads) {
    size_t pos = 0;
    while (bytes.size() - pos >= kFrameHeaderSize) {
        unsigned char header[kFrameHeaderSize];
        for (size_t i = 0; i < kFrameHeaderSize; ++i)
            header[i] = static_cast<unsigned char>(bytes[pos + i]);
        const std::uint32_t n = FrameLength(header);
        if (n == 0) throw EWireFormatError("Malformed frame: length 0");
        if (n > maxFrameSize)
            throw EWireFormatError("Oversized frame: " + std::to_string(n) + " bytes, limit " +
                                   std::to_string(maxFrameSize));
        // A partial payload stops the loop without an error; pos still points at its header, so
        // the frame is split again once more bytes arrive.
        if (bytes.size() - pos - kFrameHeaderSize < n) break;
        payloads.emplace_back(bytes.substr(pos + kFrameHeaderSize, n));
        pos += kFrameHeaderSize + n;
    }
    return pos;
}

}  // namespace ui::wire
