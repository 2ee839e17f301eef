// WebSocket: the main-thread side (URL, sends, close, delivery of the service thread's events).
#include "network/WebSocket.h"

#include "network/WebSocketAddress.h"
#include "network/WebSocketShared.h"

#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"

#include <libwebsockets.h>

#include <cstring>

namespace cocos2d {
namespace network {

namespace {

// Copied into each socket by init.
NetworkLimits g_limits;

// The Debian bundle of the system's trusted certificates.
const char* const kSystemCertificates = "/etc/ssl/certs/ca-certificates.crt";

}  // namespace

namespace detail {

// context is read under the mutex, so the cancel only reaches a context that is set. It wakes the
// service loop to see queued messages, a close request or the stop.
void WebSocketShared::wake() {
    std::lock_guard<std::mutex> lock(mutex);
    if (context) lws_cancel_service(context);
}

// The lambda holds self, so the shared state outlives the socket until this delivery has run.
void WebSocketShared::post(const std::shared_ptr<WebSocketShared>& self, WebSocketEvent event) {
    Director::getInstance()->getScheduler()->performFunctionInCocosThread(
        [self, event = std::move(event)]() mutable { self->deliver(event); });
}

void WebSocketShared::deliver(WebSocketEvent& event) {
    WebSocket* ws = owner;
    // A null owner means the destructor has begun, so events queued for a deleted socket are
    // dropped. The CLOSED check drops everything after the Close, so onClose runs once.
    if (!ws || ws->_readyState == WebSocket::State::CLOSED) return;
    WebSocket::Delegate* delegate = ws->_delegate;
    // Nothing may touch the socket after the delegate's call: the delegate may delete it.
    switch (event.kind) {
        case WebSocketEvent::Kind::Open:
            // A close asked for while connecting wins: the socket never shows as open.
            if (ws->_readyState != WebSocket::State::CONNECTING) return;
            ws->_readyState = WebSocket::State::OPEN;
            ws->_protocol = event.protocol;
            if (delegate) delegate->onOpen(ws);
            return;
        case WebSocketEvent::Kind::Message: {
            WebSocket::Data data;
            data.bytes = event.bytes.data();
            // A text event carries a trailing zero byte that len leaves out: "hi" arrives as 3
            // bytes, with len 2.
            data.len = static_cast<ssize_t>(event.bytes.size()) - (event.binary ? 0 : 1);
            data.issued = data.len;
            data.isBinary = event.binary;
            if (delegate) delegate->onMessage(ws, data);
            return;
        }
        case WebSocketEvent::Kind::Error:
            if (delegate) delegate->onError(ws, event.error);
            return;
        case WebSocketEvent::Kind::Close:
            // Set before onClose, so the delegate sees CLOSED and any later event is dropped by
            // the check above.
            ws->_readyState = WebSocket::State::CLOSED;
            if (delegate) delegate->onClose(ws);
            return;
    }
}

}  // namespace detail

WebSocket::WebSocket() : _shared(std::make_shared<detail::WebSocketShared>()) {
    _shared->owner = this;
}

// Owner is cleared first, so events already queued find no socket. The stop and wake end the
// service loop, and the join waits for it, so the thread never outlives the socket.
WebSocket::~WebSocket() {
    _shared->owner = nullptr;
    _shared->stop.store(true);
    _shared->wake();
    if (_shared->thread.joinable()) _shared->thread.join();
}

bool WebSocket::init(Delegate& delegate, const std::string& url, const std::vector<std::string>* protocols,
                     const std::string& caFilePath) {
    // A set delegate marks an earlier init. It is refused without posting anything.
    if (_delegate) return false;
    _delegate = &delegate;
    _url = url;
    _readyState = State::CONNECTING;
    Director::getInstance();  // made here, on the main thread, before the service thread can post to it

    detail::WebSocketAddress parsed;
    // A bad URL starts no thread. Error then Close are posted in that order while the state is
    // still CONNECTING, so deliver passes both through.
    if (!detail::parseWebSocketAddress(url, &parsed)) {
        log("WebSocket: not a ws:// or wss:// URL that can be used");
        detail::WebSocketEvent error;
        error.kind = detail::WebSocketEvent::Kind::Error;
        error.error = ErrorCode::CONNECTION_FAILURE;
        detail::WebSocketShared::post(_shared, std::move(error));
        detail::WebSocketEvent close;
        close.kind = detail::WebSocketEvent::Kind::Close;
        detail::WebSocketShared::post(_shared, std::move(close));
        return false;
    }
    detail::WebSocketShared& s = *_shared;
    s.address = parsed.address;
    s.hostHeader = parsed.hostHeader;
    s.port = parsed.port;
    s.path = parsed.path;
    s.tls = parsed.tls;
    // An empty path selects the system bundle.
    s.caFile = caFilePath.empty() ? kSystemCertificates : caFilePath;
    s.limits = g_limits;
    if (protocols) {
        // For example, {"chat", "", "v2"} becomes "chat, v2": empty names are skipped.
        for (const std::string& p : *protocols) {
            if (p.empty()) continue;
            if (!s.protocols.empty()) s.protocols += ", ";
            s.protocols += p;
        }
    }
    // Started last, once every field it reads is set. It holds its own shared_ptr.
    s.thread = std::thread([shared = _shared] { detail::WebSocketShared::run(shared); });
    return true;
}

void WebSocket::queue(const void* bytes, size_t len, bool binary) {
    if (_readyState != State::OPEN) {
        log("WebSocket: a message is dropped: the socket is not open");
        return;
    }
    // Checked against the limits this socket copied at init, not the current global ones.
    if (len > _shared->limits.maxMessageBytes) {
        log("WebSocket: a message of %zu bytes is dropped: larger than %zu bytes", len,
            _shared->limits.maxMessageBytes);
        return;
    }
    detail::OutgoingMessage message;
    message.binary = binary;
    // LWS_PRE bytes are reserved in front of the payload for libwebsockets' frame header. A 5-byte
    // message takes LWS_PRE + 5 bytes, with no zero byte added.
    message.bytes.resize(LWS_PRE + len);
    if (len) std::memcpy(message.bytes.data() + LWS_PRE, bytes, len);
    bool wasEmpty;
    {
        std::lock_guard<std::mutex> lock(_shared->mutex);
        wasEmpty = _shared->outgoing.empty();
        _shared->outgoing.push_back(std::move(message));
    }
    // One wake per burst: the service thread drains the whole queue once woken.
    if (wasEmpty) _shared->wake();
}

void WebSocket::send(const std::string& message) {
    queue(message.data(), message.size(), false);
}

void WebSocket::send(const unsigned char* binaryMsg, unsigned int len) {
    // A null pointer sends an empty binary message rather than reading len bytes from null.
    if (!binaryMsg) len = 0;
    queue(binaryMsg, len, true);
}

void WebSocket::closeAsync() {
    if (_readyState != State::CONNECTING && _readyState != State::OPEN) return;
    // Set now, so queue drops later sends and deliver ignores a pending Open.
    _readyState = State::CLOSING;
    {
        std::lock_guard<std::mutex> lock(_shared->mutex);
        _shared->closeRequested = true;
    }
    _shared->wake();
}

// Only sockets whose init runs afterwards use the new limits.
void WebSocket::setLimits(const NetworkLimits& limits) {
    g_limits = limits;
}

}  // namespace network
}  // namespace cocos2d
