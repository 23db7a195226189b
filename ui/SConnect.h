// The remote-data connection components: TCustomRemoteServer, the connection a client dataset reads
// its provider's rows through, TSocketConnection, which reaches the application server over TCP
// (docs/wire.md), and TSimpleObjectBroker, a list of server computers a connection may take its
// host from.
//
// The application server is an automation object. A connected socket connection hands out the remote
// server object; a program that creates the server class in process hands that object to the
// connection instead (SetAppServer), and datasets work through it all the same.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Variant.h"
#include "ui/Component.h"
#include "ui/DBClient.h"
#include "ui/TypInfo.h"

namespace ui {

namespace wire {
class WireClient;
}

class TCustomRemoteServer : public TComponent, public IDataProvider {
    UI_CLASS(TCustomRemoteServer, TComponent)
  public:
    explicit TCustomRemoteServer(TComponent* owner);
    ~TCustomRemoteServer() override;

    bool Connected() const;
    // Connecting opens the connection (BeforeConnect, DoConnect, AfterConnect); a failure raises
    // and leaves the connection closed. Disconnecting drops the application server.
    void SetConnected(bool value);
    void Open() { SetConnected(true); }
    void Close() { SetConnected(false); }

    // The ProgID of the server class the connection opens on the server.
    const std::string& ServerName() const { return serverName_; }
    void SetServerName(const std::string& name);
    const std::string& ServerGUID() const { return serverGUID_; }
    void SetServerGUID(const std::string& guid) { serverGUID_ = guid; }

    // The application-server object: the remote object while connected, or the object handed over
    // with SetAppServer; Unassigned otherwise.
    plat::Variant AppServer() const;
    void SetAppServer(const plat::Variant& server);

    // The rows of a provider of the application server: [fields, rows] with fields
    // [[name, type, size], ...] and rows [[values...], ...]. Raises when there is no application
    // server or the server refuses.
    plat::Variant GetProviderRows(const std::string& providerName) override;

    TNotifyEvent BeforeConnect;
    TNotifyEvent AfterConnect;
    TNotifyEvent BeforeDisconnect;
    TNotifyEvent AfterDisconnect;

  protected:
    // Opens the transport and returns the application-server object.
    virtual plat::Variant DoConnect() = 0;
    virtual void DoDisconnect() {}
    void Loaded() override;

  private:
    std::string serverName_;
    std::string serverGUID_;
    plat::Variant appServer_;
    bool connected_ = false;
    bool streamedConnected_ = false;
};

// One server computer of an object broker.
struct TServerItem {
    std::string ComputerName;
    int Port = 0;
    bool Enabled = true;
};

class TSimpleObjectBroker : public TComponent {
    UI_CLASS(TSimpleObjectBroker, TComponent)
  public:
    explicit TSimpleObjectBroker(TComponent* owner);

    std::vector<TServerItem>& Servers() { return servers_; }
    const std::vector<TServerItem>& Servers() const { return servers_; }
    // The first enabled server; raises when there is none.
    const TServerItem& GetServer() const;

    bool LoadBalanced() const { return loadBalanced_; }
    void SetLoadBalanced(bool value) { loadBalanced_ = value; }

  private:
    std::vector<TServerItem> servers_;
    bool loadBalanced_ = false;
};

class TSocketConnection : public TCustomRemoteServer {
    UI_CLASS(TSocketConnection, TCustomRemoteServer)
  public:
    static constexpr int kDefaultPort = 211;

    explicit TSocketConnection(TComponent* owner);
    ~TSocketConnection() override;

    const std::string& Address() const { return address_; }
    void SetAddress(const std::string& address);
    const std::string& Host() const { return host_; }
    void SetHost(const std::string& host);
    int Port() const { return port_; }
    void SetPort(int port);
    TSimpleObjectBroker* ObjectBroker() const { return objectBroker_; }
    void SetObjectBroker(TSimpleObjectBroker* broker);

    // Bounded waits of the transport, in milliseconds.
    int ConnectTimeout() const { return connectTimeout_; }
    void SetConnectTimeout(int ms) { connectTimeout_ = ms; }
    int CallTimeout() const { return callTimeout_; }
    void SetCallTimeout(int ms) { callTimeout_ = ms; }

    void Notification(TComponent* component, TOperation operation) override;

  protected:
    plat::Variant DoConnect() override;
    void DoDisconnect() override;

  private:
    // Settings change only while the connection is closed.
    void CheckInactive() const;

    std::string address_;
    std::string host_;
    int port_ = kDefaultPort;
    TSimpleObjectBroker* objectBroker_ = nullptr;
    int connectTimeout_ = 10 * 1000;
    int callTimeout_ = 5 * 60 * 1000;
    std::shared_ptr<wire::WireClient> client_;
};

}  // namespace ui
