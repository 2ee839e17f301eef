// The threaded game-server connection: one network thread per connection, everything else on the main thread.
#pragma once

#include "ClassesLimits.h"
#include "Socket/AsyncEvent.h"
#include "Socket/Packet.h"
#include "Socket/Scrambler.h"

#include "base/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// A native observer of a connection; nothing in the program implements it.
class SocketNotifyTarget {
public:
    virtual void OnSocketConnect(int code) = 0;
    virtual bool OnSocketRead(TCP_Packet* packet, const void* data, std::uint16_t size) = 0;
    virtual void OnSocketClose() = 0;

protected:
    ~SocketNotifyTarget() = default;
};

enum SocketState { SocketState_NoConnect = 0, SocketState_Connecting = 1, SocketState_Connected = 2 };

// Kinds of the events the network thread posts.
enum SocketEvent {
    SocketEvent_Read = 1,     // TCP_Packet cut after its body
    SocketEvent_Linked = 2,   // the TCP connection stands (after kind 3)
    SocketEvent_Connect = 3,  // int: 0 success, -1 failure
    SocketEvent_Error = 4,    // the receive loop ended
    SocketEvent_Probe = 5,    // the server's keep-alive probe arrived
};

struct SocketLink;

class CClientSocket : public cocos2d::Ref {
public:
    using ConnectHandler = std::function<void(int)>;
    using ReadHandler = std::function<bool(std::uint16_t, std::uint16_t, const void*, std::uint16_t)>;
    using CloseHandler = std::function<void()>;

    static constexpr const char* kMarker = "IS_5281_MY_SOCKET";

    CClientSocket();
    ~CClientSocket() override;

    // Main thread. False (nothing started) while connected, connecting or running, for a host longer than
    // kClientSocketHostMax or holding a zero byte, a port outside 1-65535, or a timeout outside 0..4294967295
    // seconds.
    bool Connect(const std::string& host, long long port, long long keepAliveTimeout);
    // Main thread; always true. Handlers run only when a socket existed and notify is set.
    bool Close(bool notify);
    bool SendData(std::uint16_t main, std::uint16_t sub, const void* data, std::uint16_t size);
    bool SendCmd(std::uint16_t main, std::uint16_t sub) { return SendData(main, sub, nullptr, 0); }
    void SetCallBack(ConnectHandler onConnect, ReadHandler onRead, CloseHandler onClose);

    int GetSocketState() const;
    bool IsDeleting() const { return _deleting; }
    void SetDeleting(bool deleting) { _deleting = deleting; }
    static bool IsMySocket(const CClientSocket* socket);

    // The text that ended the last connection's network thread ("" while none did); diagnostics only.
    const std::string& GetEndReason() const { return _endReason; }
    // Network threads of every connection still running; they end soon after their connection closes.
    static int LiveNetworkThreads();

    // Called by the event queue and the scheduler.
    void OnSocketEvent(std::uint16_t kind, const void* data, std::uint16_t size, std::uint32_t generation);
    void OnHeartbeat(float elapsed);

private:
    bool SendBuffer(const std::uint8_t* bytes, std::size_t length);
    void HandlePacket(const void* data, std::uint16_t size);
    void StopHeartbeat();

    std::string _host;
    std::uint16_t _port = 0;
    bool _deleting = false;
    char _marker[64] = {};
    SocketNotifyTarget* _notify = nullptr;
    ConnectHandler _onConnect;
    ReadHandler _onRead;
    CloseHandler _onClose;
    CAsyncEvent _queue;
    std::shared_ptr<SocketLink> _link;  // shared with the connection's network thread
    std::uint32_t _generation = 0;
    PacketScrambler _sender;
    std::uint32_t _probeTime = 0;
    std::uint32_t _timeout = kKeepAliveSecondsBeforeConnect;
    std::string _endReason;
};
