// WebSocket: the service thread, one libwebsockets context per socket, and the library's callback.
#include "network/WebSocketShared.h"

#include "base/Log.h"

#include <libwebsockets.h>

#include <algorithm>
#include <chrono>

namespace cocos2d {
namespace network {
namespace detail {

namespace {

WebSocketShared* sharedOf(lws* wsi) {
    lws_context* context = wsi ? lws_get_context(wsi) : nullptr;
    return context ? static_cast<WebSocketShared*>(lws_context_user(context)) : nullptr;
}

void postKind(WebSocketShared* s, WebSocketEvent::Kind kind,
              WebSocket::ErrorCode error = WebSocket::ErrorCode::UNKNOWN) {
    WebSocketEvent event;
    event.kind = kind;
    event.error = error;
    WebSocketShared::post(s->shared_from_this(), std::move(event));
}

// The connection is over: the close (after an error, when there was one) is posted once, and a failure is
// logged with its reason (the peer by host and port only: a path or query may carry a token).
void finish(WebSocketShared* s, bool failed, WebSocket::ErrorCode error, const char* reason = nullptr) {
    s->wsi = nullptr;
    if (s->finished) return;
    s->finished = true;
    if (failed) {
        log("WebSocket to %s port %d: %s", s->address.c_str(), s->port,
            reason ? reason : "the connection failed");
        postKind(s, WebSocketEvent::Kind::Error, error);
    }
    postKind(s, WebSocketEvent::Kind::Close);
}

bool hasWork(WebSocketShared* s) {
    std::lock_guard<std::mutex> lock(s->mutex);
    return !s->outgoing.empty() || s->closeRequested;
}

// Whether the message under way, with `arriving` more bytes, is or will be larger than the limit. The frame's
// own announcement counts: a header that claims more is refused with its first bytes, not after the peer has
// streamed the limit's worth. While the header is still arriving, its length so far is a lower bound.
bool announcesTooMuch(const WebSocketShared* s, lws* wsi, size_t arriving) {
    const size_t limit = s->limits.maxMessageBytes;
    const size_t held = (s->inMessage ? s->incoming.size() : 0) + arriving;
    return held > limit || lws_remaining_packet_payload(wsi) > limit - held;
}

// The message is over the limit: the error and the close are posted, and the caller drops the connection.
void refuseMessage(WebSocketShared* s, lws* wsi) {
    s->incoming.clear();
    s->incoming.shrink_to_fit();
    s->inMessage = false;
    finish(s, true, WebSocket::ErrorCode::UNKNOWN, "a message over the size limit is refused");
    lws_close_reason(wsi, LWS_CLOSE_STATUS_MESSAGE_TOO_LARGE, nullptr, 0);
}

int onReceive(WebSocketShared* s, lws* wsi, const char* in, size_t len) {
    if (!s->inMessage) {
        s->incoming.clear();
        s->incomingBinary = lws_frame_is_binary(wsi) != 0;
        s->inMessage = true;
    }
    if (announcesTooMuch(s, wsi, len)) {
        refuseMessage(s, wsi);
        return -1;
    }
    s->incoming.insert(s->incoming.end(), in, in + len);
    if (!lws_is_final_fragment(wsi) || lws_remaining_packet_payload(wsi) != 0) return 0;
    s->inMessage = false;
    WebSocketEvent event;
    event.kind = WebSocketEvent::Kind::Message;
    event.binary = s->incomingBinary;
    event.bytes = std::move(s->incoming);
    s->incoming.clear();
    if (!event.binary) event.bytes.push_back('\0');
    WebSocketShared::post(s->shared_from_this(), std::move(event));
    return 0;
}

int onWriteable(WebSocketShared* s, lws* wsi) {
    OutgoingMessage message;
    bool haveMessage = false, closeNow = false, more = false;
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        if (!s->outgoing.empty()) {
            message = std::move(s->outgoing.front());
            s->outgoing.pop_front();
            haveMessage = true;
            more = !s->outgoing.empty() || s->closeRequested;
        } else {
            closeNow = s->closeRequested;
        }
    }
    if (closeNow) {
        lws_close_reason(wsi, LWS_CLOSE_STATUS_NORMAL, nullptr, 0);
        return -1;
    }
    if (haveMessage) {
        const size_t len = message.bytes.size() - LWS_PRE;
        const int written = lws_write(wsi, message.bytes.data() + LWS_PRE, len,
                                      message.binary ? LWS_WRITE_BINARY : LWS_WRITE_TEXT);
        if (written < static_cast<int>(len)) return -1;
    }
    if (more) lws_callback_on_writable(wsi);
    return 0;
}

int callback(lws* wsi, enum lws_callback_reasons reason, void*, void* in, size_t len) {
    WebSocketShared* s = sharedOf(wsi);
    if (!s) return 0;
    switch (reason) {
        case LWS_CALLBACK_CLIENT_FILTER_PRE_ESTABLISH: {
            // The server's answer headers are gone once the connection is established.
            char chosen[256] = {0};
            if (lws_hdr_copy(wsi, chosen, sizeof chosen, WSI_TOKEN_PROTOCOL) > 0) s->chosenProtocol = chosen;
            return 0;
        }
        case LWS_CALLBACK_CLIENT_ESTABLISHED: {
            s->wsi = wsi;
            WebSocketEvent event;
            event.kind = WebSocketEvent::Kind::Open;
            event.protocol = s->chosenProtocol;
            WebSocketShared::post(s->shared_from_this(), std::move(event));
            if (hasWork(s)) lws_callback_on_writable(wsi);
            return 0;
        }
        case LWS_CALLBACK_CLIENT_RECEIVE:
            return onReceive(s, wsi, static_cast<const char*>(in), len);
        case LWS_CALLBACK_CLIENT_WRITEABLE:
            return onWriteable(s, wsi);
        case LWS_CALLBACK_EVENT_WAIT_CANCELLED:
            if (s->wsi && hasWork(s)) lws_callback_on_writable(s->wsi);
            return 0;
        case LWS_CALLBACK_CLIENT_CONNECTION_ERROR:
            finish(s, true, WebSocket::ErrorCode::CONNECTION_FAILURE, static_cast<const char*>(in));
            return 0;
        case LWS_CALLBACK_CLIENT_CLOSED:
            finish(s, false, WebSocket::ErrorCode::UNKNOWN);
            return 0;
        default:
            return 0;
    }
}

const lws_protocols kProtocols[] = {
    {"halvora-websocket", callback, 0, 0, 0, nullptr, 0},
    {nullptr, nullptr, 0, 0, 0, nullptr, 0},
};

// The library formats every log line in one static buffer, which the service threads of two sockets failing
// at once would share: it stays silent, and finish() logs each failure with the library's reason.
void quietLibrary() {
    static const bool quiet = (lws_set_log_level(0, nullptr), true);
    (void)quiet;
}

unsigned int wholeSeconds(std::chrono::milliseconds ms) {
    return static_cast<unsigned int>(std::max<long long>(1, (ms.count() + 999) / 1000));
}

// Only wakes the service loop, which then looks at the handshake's deadline itself.
void wakeForDeadline(lws_sorted_usec_list_t*) {}

}  // namespace

void WebSocketShared::run(const std::shared_ptr<WebSocketShared>& self) {
    WebSocketShared* s = self.get();
    quietLibrary();
    lws_context_creation_info info{};
    info.port = CONTEXT_PORT_NO_LISTEN;
    info.protocols = kProtocols;
    info.gid = -1;
    info.uid = -1;
    info.user = s;
    info.connect_timeout_secs = wholeSeconds(s->limits.connectTimeout);
    info.timeout_secs = wholeSeconds(s->limits.connectTimeout);
    if (s->tls) {
        info.options |= LWS_SERVER_OPTION_DO_SSL_GLOBAL_INIT;
        info.client_ssl_ca_filepath = s->caFile.c_str();
    }
    // The opening handshake's deadline counts from the start, name resolution included.
    const auto deadline = std::chrono::steady_clock::now() + s->limits.connectTimeout;
    lws_context* context = lws_create_context(&info);
    if (!context) {
        finish(s, true, WebSocket::ErrorCode::CONNECTION_FAILURE, "cannot start the connection");
        return;
    }
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        s->context = context;
    }

    lws_client_connect_info connect{};
    connect.context = context;
    connect.address = s->address.c_str();
    connect.port = s->port;
    connect.path = s->path.c_str();
    connect.host = s->hostHeader.c_str();
    connect.origin = s->hostHeader.c_str();
    connect.protocol = s->protocols.empty() ? nullptr : s->protocols.c_str();
    connect.local_protocol_name = kProtocols[0].name;
    connect.ietf_version_or_minus_one = -1;
    connect.ssl_connection = s->tls ? LCCSCF_USE_SSL : 0;
    if (!s->stop.load() && !lws_client_connect_via_info(&connect))
        finish(s, true, WebSocket::ErrorCode::CONNECTION_FAILURE, "cannot start the connection");

    // The library's own timers leave a peer that accepts the connection and never completes the handshake
    // (no answer, or answer headers that never end) waiting for good, so the whole opening handshake, TLS
    // included, has a deadline of its own.
    lws_sorted_usec_list_t deadlineTimer{};
    lws_sul_schedule(context, 0, &deadlineTimer, wakeForDeadline,
                     std::max<long long>(0, std::chrono::duration_cast<std::chrono::microseconds>(
                                                deadline - std::chrono::steady_clock::now())
                                                .count()));
    while (!s->stop.load() && !s->finished) {
        if (lws_service(context, 0) < 0) break;
        // The library buffers a frame's first bytes before it hands any over, so a header's claim is looked
        // at after every pass, not only when payload arrives.
        if (s->wsi && announcesTooMuch(s, s->wsi, 0)) {
            refuseMessage(s, s->wsi);
            break;
        }
        if (!s->wsi && !s->finished && std::chrono::steady_clock::now() >= deadline) {
            finish(s, true, WebSocket::ErrorCode::TIME_OUT,
                   "no complete answer to the opening handshake in time");
            break;
        }
    }
    lws_sul_cancel(&deadlineTimer);
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        s->context = nullptr;
    }
    lws_context_destroy(context);
    if (!s->stop.load()) finish(s, true, WebSocket::ErrorCode::UNKNOWN, "the connection ended unexpectedly");
}

}  // namespace detail
}  // namespace network
}  // namespace cocos2d
