// WebSocket: a ws or wss client connection whose notifications reach its delegate on the main thread.
#pragma once

#include "network/NetworkLimits.h"

#include <memory>
#include <string>
#include <vector>

#include <sys/types.h>

namespace cocos2d {
namespace network {

namespace detail {
struct WebSocketShared;
}

// Each socket has its own service thread (libwebsockets). The delegate's notifications arrive in the order
// the connection produced them, through the scheduler's main-thread queue, never inside a call of the
// socket. A failed connection gives onError then onClose, whatever phase it failed in; an opening handshake
// (TLS included) not complete within the connect limit fails with TIME_OUT. A close from either side gives
// onClose once. TLS peers and host names are verified (against the CA file when one is given, else the
// system's certificates). Messages either way are bounded by the limits; an incoming one that is larger, or
// whose frame announces more, closes the connection with an error. The destructor stops the service thread
// before it returns, and no notification queued for the socket runs afterwards, so the socket may be deleted
// at any time, from inside a notification too. Main thread only.
class WebSocket {
public:
    enum class State { CONNECTING = 0, OPEN = 1, CLOSING = 2, CLOSED = 3 };
    enum class ErrorCode { TIME_OUT, CONNECTION_FAILURE, UNKNOWN };

    // A message: text messages carry a zero byte after their len bytes.
    struct Data {
        char* bytes = nullptr;
        ssize_t len = 0;
        ssize_t issued = 0;
        bool isBinary = false;
        void* ext = nullptr;
    };

    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual void onOpen(WebSocket* ws) = 0;
        virtual void onMessage(WebSocket* ws, const Data& data) = 0;
        virtual void onClose(WebSocket* ws) = 0;
        virtual void onError(WebSocket* ws, const ErrorCode& error) = 0;
    };

    WebSocket();
    virtual ~WebSocket();
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;

    // Starts connecting to a ws:// or wss:// URL, offering the protocols (none when null or empty). False for
    // a URL that cannot be used or a second init; the failure still reaches the delegate as onError and
    // onClose.
    bool init(Delegate& delegate, const std::string& url, const std::vector<std::string>* protocols = nullptr,
              const std::string& caFilePath = "");

    // Queued while the socket is open; dropped (with a log line) in any other state or beyond the message
    // limit.
    void send(const std::string& message);
    void send(const unsigned char* binaryMsg, unsigned int len);
    // Sends what is queued, then closes; onClose follows.
    void closeAsync();

    State getReadyState() const { return _readyState; }
    const std::string& getUrl() const { return _url; }
    // The protocol the server chose; empty before the socket opened or when it chose none.
    const std::string& getProtocol() const { return _protocol; }

    // The limits sockets initialised afterwards use.
    static void setLimits(const NetworkLimits& limits);

private:
    friend struct detail::WebSocketShared;
    void queue(const void* bytes, size_t len, bool binary);

    Delegate* _delegate = nullptr;
    State _readyState = State::CONNECTING;
    std::string _url;
    std::string _protocol;
    std::shared_ptr<detail::WebSocketShared> _shared;
};

}  // namespace network
}  // namespace cocos2d
