/*
 * SetConnected runs the Before and After events around the virtual DoConnect or DoDisconnect, and
 * keeps the application-server variant that GetProviderRows calls through automation. While a form
 * is loading, Connected is only recorded, and Loaded opens the connection afterwards.
 * TSocketConnection's DoConnect picks a host and a port, which a broker may override, then opens a
 * WireClient and wraps it as the remote object. The client is kept so that it can be closed later.
 * The socket settings raise while the connection is open.
 */
#include "ui/SConnect.h"

#include "platform/Dispatch.h"
#include "platform/Exceptions.h"
#include "ui/WireClient.h"

namespace ui {

// ---- TCustomRemoteServer ----

UI_IMPLEMENT_CLASS(TCustomRemoteServer)
void TCustomRemoteServer::DefineClass(TClassBuilder<TCustomRemoteServer>& c) {
    c.Prop("Connected", &Self::Connected, &Self::SetConnected);
    c.Prop("ServerName", &Self::ServerName, &Self::SetServerName);
    c.Prop("ServerGUID", &Self::ServerGUID, &Self::SetServerGUID);
    c.Prop("BeforeConnect", &Self::BeforeConnect);
    c.Prop("AfterConnect", &Self::AfterConnect);
    c.Prop("BeforeDisconnect", &Self::BeforeDisconnect);
    c.Prop("AfterDisconnect", &Self::AfterDisconnect);
}

TCustomRemoteServer::TCustomRemoteServer(TComponent* owner) : TComponent(owner) {}

TCustomRemoteServer::~TCustomRemoteServer() = default;

bool TCustomRemoteServer::Connected() const {
    // While loading, the stored value is reported, so reading the property back during streaming
    // gives what was written.
    return Loading() ? streamedConnected_ : connected_;
}

void TCustomRemoteServer::SetConnected(bool value) {
    if (Loading()) {
        // A connection stored as connected opens once its whole form has been read.
        streamedConnected_ = value;
        return;
    }
    if (value == connected_) return;
    if (value) {
        if (BeforeConnect) BeforeConnect(this);
        // If DoConnect raises, connected_ and appServer_ stay untouched and AfterConnect does not
        // run, so the connection stays closed.
        plat::Variant server = DoConnect();
        appServer_ = std::move(server);
        connected_ = true;
        if (AfterConnect) AfterConnect(this);
    } else {
        if (BeforeDisconnect) BeforeDisconnect(this);
        // The flag and the server object are dropped before DoDisconnect, so the connection reads
        // as closed even if closing the transport raises.
        connected_ = false;
        appServer_ = plat::Variant();
        DoDisconnect();
        if (AfterDisconnect) AfterDisconnect(this);
    }
}

void TCustomRemoteServer::Loaded() {
    TComponent::Loaded();
    if (streamedConnected_) {
        streamedConnected_ = false;
        SetConnected(true);
    }
}

void TCustomRemoteServer::SetServerName(const std::string& name) {
    // Renaming an open connection closes it first. Setting the same name keeps it open. The new
    // name takes effect on the next connect.
    if (connected_ && name != serverName_) SetConnected(false);
    serverName_ = name;
}

plat::Variant TCustomRemoteServer::AppServer() const {
    return appServer_;
}

void TCustomRemoteServer::SetAppServer(const plat::Variant& server) {
    appServer_ = server;
}

plat::Variant TCustomRemoteServer::GetProviderRows(const std::string& providerName) {
    if (appServer_.IsEmpty()) {
        throw plat::Exception("No application server is available for provider \"" + providerName + "\"");
    }
    std::vector<plat::Variant> args{plat::Variant(providerName)};
    // Calls the server's GetProviderRows method through automation, with the provider name as its
    // only argument.
    return plat::OleInvoke(appServer_, "GetProviderRows", plat::DispatchKind::Method, args);
}

// ---- TSimpleObjectBroker ----

UI_IMPLEMENT_CLASS(TSimpleObjectBroker)
void TSimpleObjectBroker::DefineClass(TClassBuilder<TSimpleObjectBroker>& c) {
    c.Prop("LoadBalanced", &Self::LoadBalanced, &Self::SetLoadBalanced);
}

TSimpleObjectBroker::TSimpleObjectBroker(TComponent* owner) : TComponent(owner) {}

const TServerItem& TSimpleObjectBroker::GetServer() const {
    for (const TServerItem& item : servers_) {
        if (item.Enabled) return item;
    }
    throw plat::Exception("No server is available");
}

// ---- TSocketConnection ----

UI_IMPLEMENT_CLASS(TSocketConnection)
void TSocketConnection::DefineClass(TClassBuilder<TSocketConnection>& c) {
    c.Prop("Address", &Self::Address, &Self::SetAddress);
    c.Prop("Host", &Self::Host, &Self::SetHost);
    c.Prop("Port", &Self::Port, &Self::SetPort);
    c.Prop("ObjectBroker", &Self::ObjectBroker, &Self::SetObjectBroker);
}

TSocketConnection::TSocketConnection(TComponent* owner) : TCustomRemoteServer(owner) {}

TSocketConnection::~TSocketConnection() {
    if (client_) client_->Close();
}

void TSocketConnection::CheckInactive() const {
    // The Loading test lets stored properties be set in any order while a form is read, even when
    // the stored Connected is true.
    if (Connected() && !Loading()) {
        throw plat::Exception("Cannot perform this operation on an open connection");
    }
}

void TSocketConnection::SetAddress(const std::string& address) {
    CheckInactive();
    address_ = address;
    // Address and Host exclude each other: a non-empty one clears the other, and an empty one
    // leaves the other as it is.
    if (!address.empty()) host_.clear();
}

void TSocketConnection::SetHost(const std::string& host) {
    CheckInactive();
    host_ = host;
    if (!host.empty()) address_.clear();
}

void TSocketConnection::SetPort(int port) {
    CheckInactive();
    port_ = port;
}

void TSocketConnection::SetObjectBroker(TSimpleObjectBroker* broker) {
    if (broker == objectBroker_) return;
    CheckInactive();
    // Moves the free notification from the old broker to the new one, so Notification clears the
    // pointer when the broker is destroyed.
    if (objectBroker_) objectBroker_->RemoveFreeNotification(this);
    objectBroker_ = broker;
    if (broker) broker->FreeNotification(this);
}

void TSocketConnection::Notification(TComponent* component, TOperation operation) {
    TCustomRemoteServer::Notification(component, operation);
    if (operation == opRemove && component == objectBroker_) objectBroker_ = nullptr;
}

plat::Variant TSocketConnection::DoConnect() {
    if (ServerName().empty()) throw plat::Exception("Missing server name");
    // Address wins over Host. A broker always overrides the host, but overrides the port only when
    // its item gives one. For example, Port 211 with a broker item whose Port is 0 connects to
    // port 211 on the item's computer.
    std::string host = address_.empty() ? host_ : address_;
    int port = port_;
    if (objectBroker_) {
        const TServerItem& server = objectBroker_->GetServer();
        host = server.ComputerName;
        if (server.Port != 0) port = server.Port;
    }
    if (host.empty()) throw plat::Exception("Missing computer name or address");

    wire::WireClientOptions options;
    options.ConnectTimeoutMs = connectTimeout_;
    options.CallTimeoutMs = callTimeout_;
    auto client = std::make_shared<wire::WireClient>(host, port, options);
    client->Open(ServerName());
    // Stored only after Open succeeds, so a failed open leaves no client for DoDisconnect or the
    // destructor to close.
    client_ = client;
    return plat::Variant(wire::WireClient::RemoteObject(client));
}

void TSocketConnection::DoDisconnect() {
    if (client_) {
        client_->Close();
        client_.reset();
    }
}

}  // namespace ui
