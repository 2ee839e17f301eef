// WebSocket: the service thread, one libwebsockets context per socket, and the library's callback.
#include "network/WebSocketShared.h"

#include <libwebsockets.h>

#include <algorithm>

namespace cocos2d {
namespace network {
namespace detail {

namespace {

// Finds the shared state through the context's user pointer, which run sets to the
// WebSocketShared. A null wsi or context gives null, and callback then ignores the event.
WebSocketShared* sharedOf(lws* wsi) {
    lws_context* context = wsi ? lws_get_context(wsi) : nullptr;
    return context ? static_cast<WebSocketShared*>(lws_context_user(context)) : nullptr;
}

// Posts through shared_from_this, so s must already be owned by a shared_ptr when any callback
// fires.
void postKind(WebSocketShared* s, WebSocketEvent::Kind kind,
              WebSocket::ErrorCode error = WebSocket::ErrorCode::UNKNOWN) {
    WebSocketEvent event;
    event.kind = kind;
    event.error = error;
    WebSocketShared::post(s->shared_from_this(), std::move(event));
}

// The connection is over: the close (after an error, when there was one) is posted once.
void finish(WebSocketShared* s, bool failed, WebSocket::ErrorCode error) {
    // wsi is cleared on every call, so EVENT_WAIT_CANCELLED stops asking for writes. finished
    // makes a later call, such as CLOSED after CONNECTION_ERROR, post nothing more.
    s->wsi = nullptr;
    if (s->finished) return;
    s->finished = true;
    if (failed) postKind(s, WebSocketEvent::Kind::Error, error);
    postKind(s, WebSocketEvent::Kind::Close);
}

// True when a message is queued or a close was asked for. Both are read under the mutex that
// guards them.
bool hasWork(WebSocketShared* s) {
    std::lock_guard<std::mutex> lock(s->mutex);
    return !s->outgoing.empty() || s->closeRequested;
}

// A message can arrive in several fragments and packets. The first piece of each message resets
// the buffer and records whether the message is binary.
int onReceive(WebSocketShared* s, lws* wsi, const char* in, size_t len) {
    if (!s->inMessage) {
        s->incoming.clear();
        s->incomingBinary = lws_frame_is_binary(wsi) != 0;
        s->inMessage = true;
    }
    // The limit counts every piece so far. With maxMessageBytes 1000, 600 bytes held and a
    // 500-byte piece give 1100: the buffer is freed, an error and a close are posted, and -1 makes
    // the library close with the too-large status.
    if (s->incoming.size() + len > s->limits.maxMessageBytes) {
        s->incoming.clear();
        s->incoming.shrink_to_fit();
        finish(s, true, WebSocket::ErrorCode::UNKNOWN);
        lws_close_reason(wsi, LWS_CLOSE_STATUS_MESSAGE_TOO_LARGE, nullptr, 0);
        return -1;
    }
    s->incoming.insert(s->incoming.end(), in, in + len);
    // The message is complete only on the final fragment with no payload left in its packet. Until
    // then, returning 0 keeps the connection open.
    if (!lws_is_final_fragment(wsi) || lws_remaining_packet_payload(wsi) != 0) return 0;
    s->inMessage = false;
    WebSocketEvent event;
    event.kind = WebSocketEvent::Kind::Message;
    event.binary = s->incomingBinary;
    // A moved-from vector is left in an unspecified state, so it is cleared for the next message.
    event.bytes = std::move(s->incoming);
    s->incoming.clear();
    // Text gets a trailing zero byte so receivers can read it as a C string; binary keeps its
    // exact length.
    if (!event.binary) event.bytes.push_back('\0');
    WebSocketShared::post(s->shared_from_this(), std::move(event));
    return 0;
}

// Sends one queued message per writeable callback and asks for another while messages or a close
// remain. The close happens only once the queue is empty, so queued messages go out first.
int onWriteable(WebSocketShared* s, lws* wsi) {
    OutgoingMessage message;
    bool haveMessage = false, closeNow = false, more = false;
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        if (!s->outgoing.empty()) {
            // The message is moved out under the lock, so lws_write runs without holding the
            // mutex.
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
        // Each buffer starts with LWS_PRE bytes that the library uses in front of the payload;
        // only the rest is written.
        const size_t len = message.bytes.size() - LWS_PRE;
        const int written = lws_write(wsi, message.bytes.data() + LWS_PRE, len,
                                      message.binary ? LWS_WRITE_BINARY : LWS_WRITE_TEXT);
        // A short or failed write returns -1, which closes the connection.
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
            // lws_hdr_copy returns the copied length. The zeroed 256-byte buffer bounds the
            // protocol name.
            if (lws_hdr_copy(wsi, chosen, sizeof chosen, WSI_TOKEN_PROTOCOL) > 0) s->chosenProtocol = chosen;
            return 0;
        }
        case LWS_CALLBACK_CLIENT_ESTABLISHED: {
            // wsi is set only here, so wake-ups ask for writes only on an open connection.
            // Messages queued before the open are flushed at this point.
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
        // Reaches the service loop when its wait is cancelled; any queued work then asks for a
        // writeable callback.
        case LWS_CALLBACK_EVENT_WAIT_CANCELLED:
            if (s->wsi && hasWork(s)) lws_callback_on_writable(s->wsi);
            return 0;
        case LWS_CALLBACK_CLIENT_CONNECTION_ERROR:
            finish(s, true, WebSocket::ErrorCode::CONNECTION_FAILURE);
            return 0;
        case LWS_CALLBACK_CLIENT_CLOSED:
            finish(s, false, WebSocket::ErrorCode::UNKNOWN);
            return 0;
        default:
            return 0;
    }
}

// One protocol, closed by the all-null entry that ends the table.
const lws_protocols kProtocols[] = {
    {"halvora-websocket", callback, 0, 0, 0, nullptr, 0},
    {nullptr, nullptr, 0, 0, 0, nullptr, 0},
};

// Errors and warnings only; the library's notices would fill the terminal with every connection.
void quietLibrary() {
    // The static initializer runs once per process, and C++ makes it thread-safe.
    static const bool quiet = (lws_set_log_level(LLL_ERR | LLL_WARN, nullptr), true);
    (void)quiet;
}

// Rounds up to whole seconds, with at least 1: 1500 ms gives (1500+999)/1000 = 2, and 0 ms gives
// 1.
unsigned int wholeSeconds(std::chrono::milliseconds ms) {
    return static_cast<unsigned int>(std::max<long long>(1, (ms.count() + 999) / 1000));
}

}  // namespace

// Runs on the service thread: it builds a context for this one socket, connects, and services it
// until stop is set or the connection finishes. Every path that ends without stop posts a close.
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
    // With TLS, the global SSL setup runs, and peers are verified against caFile.
    if (s->tls) {
        info.options |= LWS_SERVER_OPTION_DO_SSL_GLOBAL_INIT;
        info.client_ssl_ca_filepath = s->caFile.c_str();
    }
    lws_context* context = lws_create_context(&info);
    if (!context) {
        finish(s, true, WebSocket::ErrorCode::CONNECTION_FAILURE);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        // The context is stored under the mutex, and it is cleared under the mutex again before it
        // is destroyed.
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
    // No connect is tried once stop is set. A failed connect posts an error and a close.
    if (!s->stop.load() && !lws_client_connect_via_info(&connect))
        finish(s, true, WebSocket::ErrorCode::CONNECTION_FAILURE);

    while (!s->stop.load() && !s->finished) {
        // A negative service result ends the loop, just as stop or finished does.
        if (lws_service(context, 0) < 0) break;
    }
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        s->context = nullptr;
    }
    lws_context_destroy(context);
    // Ending without stop counts as an error. If the close was already posted, finished keeps this
    // call silent.
    if (!s->stop.load()) finish(s, true, WebSocket::ErrorCode::UNKNOWN);
}

}  // namespace detail
}  // namespace network
}  // namespace cocos2d
