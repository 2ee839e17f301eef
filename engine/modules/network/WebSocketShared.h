// The state a WebSocket shares with its service thread, and the events the thread hands to the main thread.
#pragma once

#include "network/NetworkLimits.h"
#include "network/WebSocket.h"

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct lws;
struct lws_context;

namespace cocos2d {
namespace network {
namespace detail {

struct WebSocketEvent {
    enum class Kind { Open, Message, Error, Close };
    Kind kind = Kind::Close;
    std::vector<char> bytes;  // a text message ends with an extra zero byte
    bool binary = false;
    std::string protocol;
    WebSocket::ErrorCode error = WebSocket::ErrorCode::UNKNOWN;
};

struct OutgoingMessage {
    std::vector<unsigned char> bytes;  // the library's head room first, then the payload
    bool binary = false;
};

struct WebSocketShared : std::enable_shared_from_this<WebSocketShared> {
    // Set before the thread starts, read-only afterwards.
    std::string address;
    std::string hostHeader;
    std::string path;
    std::string protocols;  // comma-separated, empty for none
    std::string caFile;
    int port = 0;
    bool tls = false;
    NetworkLimits limits;

    // Main thread only: null once the socket is gone, so queued events find nobody.
    WebSocket* owner = nullptr;
    std::thread thread;

    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::deque<OutgoingMessage> outgoing;  // guarded by mutex
    bool closeRequested = false;           // guarded by mutex
    lws_context* context = nullptr;  // guarded by mutex; null before the thread made it and once destroyed

    // Service thread only.
    lws* wsi = nullptr;     // set once the opening handshake is complete, null again once finished
    bool finished = false;  // the close (or the failure) has been posted
    bool inMessage = false;
    std::vector<char> incoming;
    bool incomingBinary = false;
    std::string chosenProtocol;

    // Main thread: wakes the service thread so it looks at the outgoing queue and the close request.
    void wake();
    // Service thread: hands an event to the main thread.
    static void post(const std::shared_ptr<WebSocketShared>& self, WebSocketEvent event);
    // Main thread: applies an event to the socket, if it still exists, and tells its delegate.
    void deliver(WebSocketEvent& event);

    // The service thread's body: connects, services the connection until it ends or stop is raised, then
    // destroys its context.
    static void run(const std::shared_ptr<WebSocketShared>& self);
};

}  // namespace detail
}  // namespace network
}  // namespace cocos2d
