// The application server's listener and connections.
#include "suite/wire/WireServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "ui/WireCodec.h"

namespace suite {

using namespace ui::wire;

// One accepted client. Run's list and the serving thread each hold a shared pointer to it. Serve
// sets Finished as its very last step, so ReapFinished can then join the thread and drop the
// entry.
struct WireServer::Connection {
    std::uint64_t Id = 0;
    std::string Peer;
    Socket Sock;
    plat::Variant Object;  // the server object the client opened
    std::thread Thread;
    std::atomic<bool> Finished{false};
};

namespace {

// Formats the peer as host:port for IPv4 and IPv6. Any other address family yields "?:0".
std::string PeerName(const sockaddr_storage& addr) {
    char host[INET6_ADDRSTRLEN] = "?";
    int port = 0;
    if (addr.ss_family == AF_INET6) {
        const auto* a = reinterpret_cast<const sockaddr_in6*>(&addr);
        inet_ntop(AF_INET6, &a->sin6_addr, host, sizeof host);
        port = ntohs(a->sin6_port);
    } else if (addr.ss_family == AF_INET) {
        const auto* a = reinterpret_cast<const sockaddr_in*>(&addr);
        inet_ntop(AF_INET, &a->sin_addr, host, sizeof host);
        port = ntohs(a->sin_port);
    }
    return std::string(host) + ":" + std::to_string(port);
}

Message ErrorAnswer(std::int64_t seq, const std::string& className, const std::string& text) {
    Message m;
    m.Kind = MessageKind::Error;
    m.Seq = seq;
    m.Name = className;
    m.Text = text;
    return m;
}

}  // namespace

// The pipe wakes Run's poll when Stop is called. It is non-blocking, so Stop never waits on a full
// pipe. The destructor closes both ends.
WireServer::WireServer(WireServerOptions options, ServerObjectFactory factory, ServerLog& log)
    : options_(std::move(options)), factory_(std::move(factory)), log_(log) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw EWireError(std::string("pipe: ") + std::strerror(errno));
    wakeRead_ = fds[0];
    wakeWrite_ = fds[1];
}

// Shutting down each socket under the lock makes each blocked Serve return from its read. The
// threads are joined afterwards, outside the lock.
WireServer::~WireServer() {
    Stop();
    {
        std::lock_guard lock(mutex_);
        for (auto& c : connections_)
            c->Sock.Shutdown();
    }
    for (auto& c : connections_)
        if (c->Thread.joinable()) c->Thread.join();
    ::close(wakeRead_);
    ::close(wakeWrite_);
}

int WireServer::Listen() {
    // Clients connect faster than one thread accepts and logs; a connection that finds the queue
    // full is not refused but its handshake dropped, and the client tries again only a second
    // later, then two, then four. So the queue is as long as the system allows, and a burst of
    // connections waits in it instead of trickling in a queue-full per second.
    listener_ = Socket::Listen(options_.Address, options_.Port, SOMAXCONN);
    // The port is read back from the bound socket instead of taken from the options, so the logged
    // and returned value is the one in use.
    const int port = listener_.LocalPort();
    log_.Info("Listening on " + options_.Address + ":" + std::to_string(port));
    return port;
}

// Nothing ever reads the byte, so the pipe stays readable. A later Run therefore also leaves its
// loop at once. This may be called from any thread.
void WireServer::Stop() {
    const char byte = 1;
    // A full pipe already holds a wake-up; nothing else can go wrong worth reporting here.
    [[maybe_unused]] const ssize_t n = ::write(wakeWrite_, &byte, 1);
}

// Finished is Serve's last step, so joining such a thread returns promptly. Erasing the entry
// drops the list's reference to the connection.
void WireServer::ReapFinished() {
    std::lock_guard lock(mutex_);
    for (auto it = connections_.begin(); it != connections_.end();) {
        if ((*it)->Finished.load()) {
            if ((*it)->Thread.joinable()) (*it)->Thread.join();
            it = connections_.erase(it);
        } else {
            ++it;
        }
    }
}

void WireServer::Run() {
    if (!listener_.IsOpen()) throw EWireError("The server is not listening");
    for (;;) {
        pollfd fds[2] = {{listener_.Fd(), POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        // The one-second timeout lets finished connections be reaped even while no client
        // connects.
        const int rc = poll(fds, 2, 1000);
        ReapFinished();
        if (rc < 0) {
            if (errno == EINTR) continue;
            log_.Error(std::string("poll failed: ") + std::strerror(errno));
            break;
        }
        // The wake pipe is checked before the listener, so a stop request wins over a waiting
        // connection.
        if (fds[1].revents) break;
        if (!(fds[0].revents & POLLIN)) continue;
        sockaddr_storage addr{};
        socklen_t len = sizeof addr;
        const int fd = accept4(listener_.Fd(), reinterpret_cast<sockaddr*>(&addr), &len, SOCK_CLOEXEC);
        if (fd < 0) {
            // These errors mean the connection vanished or the call was interrupted. They are
            // retried on the next poll without a log line.
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ECONNABORTED)
                log_.Error(std::string("accept failed: ") + std::strerror(errno));
            continue;
        }
        auto connection = std::make_shared<Connection>();
        connection->Id = nextId_++;
        connection->Peer = PeerName(addr);
        connection->Sock = Socket(fd);
        const int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        // The limit is checked only after accepting. A client over the limit is accepted and its
        // socket closed at once, instead of being left in the queue. Run counts active_ up here
        // and Serve counts it down.
        if (active_.load() >= options_.MaxConnections) {
            log_.Warning("Connection from " + connection->Peer +
                         " refused: " + std::to_string(options_.MaxConnections) + " connections are open");
            continue;  // the socket closes with the connection object
        }
        ++active_;
        log_.Info("Connection #" + std::to_string(connection->Id) + " from " + connection->Peer);
        // The connection list is shared with ReapFinished and the destructor. The entry is added
        // and its thread started while the lock is held.
        std::lock_guard lock(mutex_);
        connections_.push_back(connection);
        connection->Thread = std::thread([this, connection] { Serve(connection); });
    }
    // After the loop, each connection's socket is shut down so its read ends. The list is swapped
    // out under the lock and joined outside it.
    listener_.Close();
    log_.Info("Stopping: closing " + std::to_string(active_.load()) + " connection(s)");
    std::list<std::shared_ptr<Connection>> all;
    {
        std::lock_guard lock(mutex_);
        for (auto& c : connections_)
            c->Sock.Shutdown();
        all.swap(connections_);
    }
    for (auto& c : all)
        if (c->Thread.joinable()) c->Thread.join();
    log_.Info("Stopped");
}

// Reads frames until ReadFrame returns false or throws. A wire error is logged as a warning and
// any other exception as an error. Clearing reason keeps the final info line from repeating either
// case.
void WireServer::Serve(const std::shared_ptr<Connection>& connection) {
    const std::string who = "Connection #" + std::to_string(connection->Id) + " (" + connection->Peer + ")";
    std::string reason = "closed by the client";
    try {
        std::string payload;
        while (connection->Sock.ReadFrame(payload, options_.MaxFrameSize, options_.IdleTimeoutMs,
                                          options_.FrameTimeoutMs)) {
            if (!Answer(*connection, payload)) {
                reason = "closed after a protocol error";
                break;
            }
        }
    } catch (const EWireError& e) {
        reason = "closed: " + e.Message();
        log_.Warning(who + " " + reason);
        reason.clear();
    } catch (const std::exception& e) {
        log_.Error(who + " closed after an unexpected error: " + plat::ExceptionMessage(e));
        reason.clear();
    }
    if (!reason.empty()) log_.Info(who + " " + reason);
    // The server object is released on the serving thread before the socket closes.
    connection->Object = plat::Variant();
    connection->Sock.Close();
    // active_ is decremented before Finished is set, so once a connection is reaped it no longer
    // counts toward the limit.
    --active_;
    connection->Finished = true;
}

// This always returns true. A malformed request or a failed send ends the connection through the
// exception that AnswerFrame or SendAll throws, which Serve catches.
bool WireServer::Answer(Connection& connection, const std::string& payload) {
    connection.Sock.SendAll(
        AnswerFrame(payload, connection.Object, factory_, log_, connection.Id, options_.MaxFrameSize),
        options_.SendTimeoutMs);
    return true;
}

// Decodes one request, applies it to the connection's object and returns the framed answer. Open
// creates a new object and Call needs one already opened. A factory exception, an unknown class or
// a failed call becomes an error answer with the request's Seq, and the connection stays open.
std::string AnswerFrame(std::string_view payload, plat::Variant& object, const ServerObjectFactory& factory,
                        ServerLog& log, std::uint64_t connectionId, std::uint32_t maxFrameSize) {
    Message request = DecodeMessage(payload);  // a malformed payload ends the connection
    Message answer;
    switch (request.Kind) {
        case MessageKind::Open: {
            plat::DispatchPtr created;
            try {
                created = factory(request.Name);
            } catch (const std::exception& e) {
                log.Error("Creating " + request.Name + " failed: " + plat::ExceptionMessage(e));
                answer = ErrorAnswer(request.Seq, plat::ExceptionClassName(e), plat::ExceptionMessage(e));
                break;
            }
            if (!created) {
                log.Warning("Connection #" + std::to_string(connectionId) + " asked for the unknown class " +
                            request.Name);
                answer = ErrorAnswer(request.Seq, "EOleSysError", "Invalid class string: " + request.Name);
                break;
            }
            // The object is replaced only on success, so a failed Open keeps any object opened
            // earlier.
            object = plat::Variant(created);
            log.Info("Connection #" + std::to_string(connectionId) + " opened " + request.Name);
            answer.Kind = MessageKind::Result;
            answer.Seq = request.Seq;
            break;
        }
        case MessageKind::Call: {
            if (!object.IsDispatch()) {
                answer = ErrorAnswer(request.Seq, "EOleError", "No server object: open a class first");
                break;
            }
            try {
                answer.Value = plat::OleInvoke(object, request.Name, request.CallKind, request.Args);
                answer.Kind = MessageKind::Result;
                answer.Seq = request.Seq;
                // The arguments are sent back with the result after OleInvoke has been given them.
                answer.Args = std::move(request.Args);
            } catch (const std::exception& e) {
                log.Warning("Call " + request.Name + " failed: " + plat::ExceptionMessage(e));
                answer = ErrorAnswer(request.Seq, plat::ExceptionClassName(e), plat::ExceptionMessage(e));
            }
            break;
        }
        default:
            // Any other kind escapes to Serve and ends the connection.
            throw EWireFormatError("Malformed message: a client may only open and call");
    }
    std::string bytes;
    // If encoding or framing the answer raises a wire error, a short error answer with the same
    // Seq is framed instead, so the client still gets a reply to its request.
    try {
        bytes = Frame(EncodeMessage(answer), maxFrameSize);
    } catch (const EWireError& e) {
        log.Error("Answer to " + request.Name + " cannot be sent: " + e.Message());
        bytes = Frame(EncodeMessage(ErrorAnswer(request.Seq, "EWireError", e.Message())), maxFrameSize);
    }
    return bytes;
}

}  // namespace suite
