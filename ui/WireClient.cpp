// The client side of the application-server connection.
#include "ui/WireClient.h"

#include "ui/WireCodec.h"

namespace ui::wire {

namespace {

// Adapts the client to IDispatch: each Invoke becomes a remote Call, and the class name is the one
// the server reported. Holding the client as a shared pointer keeps the connection alive as long
// as any such object exists.
class RemoteServerObject : public plat::IDispatch {
  public:
    explicit RemoteServerObject(std::shared_ptr<WireClient> client) : client_(std::move(client)) {}
    plat::Variant Invoke(std::string_view name, plat::DispatchKind kind,
                         std::vector<plat::Variant>& args) override {
        return client_->Call(std::string(name), kind, args);
    }
    std::string DispatchClassName() const override { return client_->ServerClass(); }

  private:
    std::shared_ptr<WireClient> client_;
};

}  // namespace

WireClient::WireClient(const std::string& host, int port, WireClientOptions options)
    : host_(host), port_(port), options_(options) {
    sock_ = Socket::Connect(host, port, options_.ConnectTimeoutMs);
}

bool WireClient::Connected() const {
    std::lock_guard lock(mutex_);
    return sock_.IsOpen();
}

void WireClient::Close() {
    std::lock_guard lock(mutex_);
    sock_.Close();
}

// Turns a transport failure into the text callers see: a time-out becomes "No answer within 5000
// ms" when CallTimeoutMs is 5000, a closed-connection message passes unchanged, and anything else
// is reported as the server closing the connection.
std::string WireClient::Reason(const std::string& failure) const {
    if (failure.find("time-out") != std::string::npos || failure.find("timed out") != std::string::npos)
        return "No answer within " + std::to_string(options_.CallTimeoutMs) + " ms";
    if (failure.find("closed the connection") != std::string::npos) return failure;
    // A reset, or a connection closed in the middle of the answer: the server went away.
    return "The application server closed the connection during the call (" + failure + ")";
}

Message WireClient::Exchange(Message request) {
    // The lock is held for the whole round trip, so concurrent calls cannot interleave their
    // frames or sequence numbers.
    std::lock_guard lock(mutex_);
    const std::string where = " (server " + host_ + ":" + std::to_string(port_) + ", " +
                              (request.Kind == MessageKind::Open ? "open " : "call ") + request.Name + ")";
    if (!sock_.IsOpen()) throw EWireError("The connection to the application server is closed" + where);
    request.Seq = ++seq_;
    try {
        // Sending may use the full call time-out; the read then gets only what is left of the
        // deadline, clamped to 0 once it has passed.
        const std::int64_t deadline = SteadyNowMs() + options_.CallTimeoutMs;
        sock_.SendAll(Frame(EncodeMessage(request), options_.MaxFrameSize), options_.CallTimeoutMs);
        std::string payload;
        const auto left = [&] {
            return static_cast<int>(std::max<std::int64_t>(0, deadline - SteadyNowMs()));
        };
        if (!sock_.ReadFrame(payload, options_.MaxFrameSize, left(), left()))
            throw EWireError("The application server closed the connection during the call");
        Message answer = DecodeMessage(payload);
        // The answer must carry the request's sequence number and be a Result or an Error;
        // anything else is treated as a broken stream.
        if (answer.Seq != request.Seq ||
            (answer.Kind != MessageKind::Result && answer.Kind != MessageKind::Error))
            throw EWireFormatError("The application server answered out of turn");
        return answer;
    } catch (const EWireFormatError& e) {
        sock_.Close();  // the stream cannot be trusted any more
        throw EWireError("Application server call failed: " + e.Message() + where);
    } catch (const EWireError& e) {
        sock_.Close();
        throw EWireError("Application server call failed: " + Reason(e.Message()) + where);
    }
}

void WireClient::Open(const std::string& progID) {
    Message m;
    m.Kind = MessageKind::Open;
    m.Name = progID;
    const Message answer = Exchange(std::move(m));
    if (answer.Kind == MessageKind::Error)
        throw plat::EOleException(answer.Text, static_cast<std::int32_t>(0x80020009), progID);
    progID_ = progID;
}

plat::Variant WireClient::Call(const std::string& member, plat::DispatchKind kind,
                               std::vector<plat::Variant>& args) {
    Message m;
    m.Kind = MessageKind::Call;
    m.Name = member;
    m.CallKind = kind;
    m.Args = args;
    Message answer = Exchange(std::move(m));
    if (answer.Kind == MessageKind::Error)
        throw plat::EOleException(answer.Text, static_cast<std::int32_t>(0x80020009), progID_);
    // Out values are copied back only when the server returned as many arguments as were sent;
    // otherwise the caller's arguments stay as they were.
    if (answer.Args.size() == args.size()) args = std::move(answer.Args);
    return answer.Value;
}

plat::DispatchPtr WireClient::RemoteObject(std::shared_ptr<WireClient> client) {
    return std::make_shared<RemoteServerObject>(std::move(client));
}

}  // namespace ui::wire
