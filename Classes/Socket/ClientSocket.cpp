// The game-server connection object: connect, send, close, keep-alive and the main-thread event handling.
#include "Socket/ClientSocket.h"

#include "EngineScheduler.h"
#include "ProgramLog.h"
#include "Settings/Settings.h"
#include "Socket/LZARI.h"
#include "Socket/SocketLink.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>
#include <thread>

namespace {

// Whole seconds of a monotonic clock, as the keep-alive compares them.
std::uint32_t nowSeconds() {
    // steady_clock is used so wall-clock changes cannot trigger or delay a keep-alive timeout.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::steady_clock::now().time_since_epoch())
                  .count();
    // Truncated to 32 bits; OnHeartbeat only subtracts these values, and unsigned subtraction
    // stays correct across a wrap.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms) / 1000);
}

// Sends every byte before the deadline, or fails. The socket stays blocking for the network thread's
// receive; each send here is non-blocking and the waits between them share the one deadline, so a peer that
// stops reading costs the main thread at most that long.
bool sendWithin(int fd, const std::uint8_t* bytes, std::size_t length, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::size_t sent = 0;
    while (sent < length) {
        // MSG_NOSIGNAL makes a closed peer give an error instead of raising SIGPIPE; MSG_DONTWAIT
        // keeps this single call from blocking.
        const ssize_t n = send(fd, bytes + sent, length - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        // An interrupted send is retried at once without waiting.
        if (n < 0 && errno == EINTR) continue;
        // A zero-byte send or any error other than a full send buffer ends the attempt.
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return false;
        // Rounded up, so 0.4 ms left becomes a 1 ms wait rather than a zero-timeout poll that
        // would spin. Example: a 500 ms limit with 300 ms spent lets poll wait at most 200 ms.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd, POLLOUT, 0};
        // Whatever poll reports, ready, timeout or interrupt, only leads to another send attempt;
        // the deadline check above is what ends the loop.
        if (poll(&p, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) return false;
    }
    return true;
}

}  // namespace

// Settings::get aborts the process when the settings cannot be loaded, so a socket is never built
// without scrambler constants.
CClientSocket::CClientSocket() : _sender(halvora::Settings::get().scrambler) {
    // The marker array starts zeroed and at most size - 1 bytes are copied, so it always ends in a
    // zero byte.
    std::strncpy(_marker, kMarker, sizeof _marker - 1);
}

CClientSocket::~CClientSocket() {
    // Marked deleting and unmarked first, so IsMySocket rejects this object during teardown;
    // Close(false) runs no handlers.
    _deleting = true;
    std::memset(_marker, 0, sizeof _marker);
    Close(false);
    StopHeartbeat();
    _queue.Stop();
}

bool CClientSocket::IsMySocket(const CClientSocket* socket) {
    // Only an object whose marker still holds kMarker counts; the destructor wipes it.
    return socket && std::strcmp(socket->_marker, kMarker) == 0;
}

int CClientSocket::GetSocketState() const {
    return _link ? _link->state.load() : SocketState_NoConnect;
}

int CClientSocket::LiveNetworkThreads() {
    return LiveSocketThreads();
}

void CClientSocket::SetCallBack(ConnectHandler onConnect, ReadHandler onRead, CloseHandler onClose) {
    _onConnect = std::move(onConnect);
    _onRead = std::move(onRead);
    _onClose = std::move(onClose);
}

bool CClientSocket::Connect(const std::string& host, long long port, long long keepAliveTimeout) {
    // Refuses a second connect while a link exists; the debug text depends on whether the socket
    // was already opened.
    if (_link) {
        // A link exists from Connect until Close: the socket, the state and the running flag all say busy.
        WriteDebugLine(
            "%s", _link->fd >= 0 ? "m_hSocket == (SOCKET)(~0)" : "m_SocketState == SocketState_NoConnect");
        return false;
    }
    // All input is checked before any member changes, so a rejected call leaves the previous state
    // untouched.
    if (host.size() > kClientSocketHostMax || host.find('\0') != std::string::npos || port < 1 ||
        port > 65535 || keepAliveTimeout < 0 || keepAliveTimeout > 0xFFFFFFFFll) {
        return false;
    }
    _host = host;
    _port = static_cast<std::uint16_t>(port);
    _probeTime = 0;
    _timeout = static_cast<std::uint32_t>(keepAliveTimeout);
    _sender.reset();
    _sender.resetCounter();
    // Each connect gets a new generation; the link tags its events with it, and OnSocketEvent
    // drops events that carry an older one.
    ++_generation;
    try {
        _link = std::make_shared<SocketLink>(halvora::Settings::get().scrambler, _host, _port, _generation,
                                             &_queue);
        // The lambda captures this; the queue is a member, so it cannot outlive the object it
        // calls into.
        _queue.SetEventCallBack(
            [this](std::uint16_t kind, const void* data, std::uint16_t size, std::uint32_t generation) {
                OnSocketEvent(kind, data, size, generation);
            });
        _queue.Start();
        // The keep-alive check runs once a second.
        engineScheduler()->schedule(CC_SCHEDULE_SELECTOR(CClientSocket::OnHeartbeat), this, 1.0f, false);
        // The thread holds its own reference to the link, so the link lives until both Close and
        // the thread have let go of it.
        std::thread(RunSocketThread, _link).detach();
    } catch (const std::exception&) {
        // Creating the link or the thread can throw (std::thread throws std::system_error); Close
        // then stops the queue and the keep-alive and drops the link.
        Close(false);
        return false;
    }
    return true;
}

bool CClientSocket::Close(bool notify) {
    _sender.resetCounter();
    _queue.Stop();
    // The keep-alive goes with every close, also of a connection whose socket never existed.
    StopHeartbeat();
    if (!_link) return true;
    // _link is cleared before any handler runs, so a handler that calls Connect or Close again
    // sees no link.
    std::shared_ptr<SocketLink> link = std::move(_link);
    bool hadSocket = link->detach();
    std::string reason = link->endReason();
    if (!reason.empty()) _endReason = reason;
    link.reset();  // the thread, if still running, now holds the last reference and closes the socket
    if (hadSocket && notify) {
        if (_notify) _notify->OnSocketClose();
        // Handlers are copied before the call so a handler may replace them through SetCallBack
        // while it runs.
        CloseHandler onClose = _onClose;
        if (onClose) onClose();
    }
    return true;
}

void CClientSocket::StopHeartbeat() {
    engineScheduler()->unschedule(CC_SCHEDULE_SELECTOR(CClientSocket::OnHeartbeat), this);
}

bool CClientSocket::SendData(std::uint16_t main, std::uint16_t sub, const void* data, std::uint16_t size) {
    // Sending needs a link that is open, connected and running.
    if (!_link || _link->fd < 0 || _link->state != SocketState_Connected || !_link->running) return false;
    if (size > SOCKET_BODY_MAX) return false;
    if (size > 0 && !data) {
        WriteDebugLine("%s", "pData!=0");
        return false;
    }
    alignas(4) std::uint8_t buffer[SOCKET_PACKET_BUFFER];
    // main and sub go at offsets 4 and 6 of the head; scramble receives head and body together
    // with the link's unscrambler and returns the number of bytes to send.
    writeU16(buffer + 4, main);
    writeU16(buffer + 6, sub);
    if (size > 0) std::memcpy(buffer + SOCKET_HEAD_SIZE, data, size);
    std::size_t length = _sender.scramble(buffer, SOCKET_HEAD_SIZE + size, _link->unscrambler);
    return SendBuffer(buffer, length);
}

bool CClientSocket::SendBuffer(const std::uint8_t* bytes, std::size_t length) {
    if (!bytes || length == 0) {
        WriteDebugLine("%s", !bytes ? "pBuffer!=0" : "wSendSize!=0");
        return false;
    }
    if (sendWithin(_link->fd, bytes, length, std::chrono::milliseconds(kClientSocketSendDeadlineMs)))
        return true;
    // On timeout or error the link is marked not running and the connection closes with
    // notification, so the handlers see the close.
    _link->running = false;
    WriteDebugLine("发送失败SendBuffer:%p", static_cast<void*>(this));
    Close(true);
    return false;
}

void CClientSocket::OnSocketEvent(std::uint16_t kind, const void* data, std::uint16_t size,
                                  std::uint32_t generation) {
    // Events of an earlier connection can still be in the batch being delivered: they are not ours.
    if (!_link || generation != _generation) return;
    switch (kind) {
        case SocketEvent_Read:
            HandlePacket(data, size);
            break;
        case SocketEvent_Connect: {
            // A connect event must carry an int result code; shorter payloads are ignored.
            if (size < sizeof(int) || !data) return;
            int code;
            std::memcpy(&code, data, sizeof code);
            // A failed connect closes without notification, yet the observer and handler still
            // receive the failure code.
            if (code != 0) Close(false);
            if (_notify) _notify->OnSocketConnect(code);
            ConnectHandler onConnect = _onConnect;
            if (onConnect) onConnect(code);
            break;
        }
        case SocketEvent_Error:
            // Keeps the thread's end reason before Close discards the link.
            if (_link) _endReason = _link->endReason();
            Close(true);
            break;
        case SocketEvent_Probe:
            // Answers the server's probe with the matching keep-alive command.
            SendCmd(KEEPALIVE_MAIN, KEEPALIVE_SERVER_PROBE);
            break;
        default:
            break;
    }
}

void CClientSocket::HandlePacket(const void* data, std::uint16_t size) {
    if (!data || size < TCP_PACKET_OVERHEAD) return;
    TCP_Packet packet;
    std::memcpy(&packet, data, TCP_PACKET_OVERHEAD);
    // The stated body size must fit the buffer and match the received size exactly.
    if (packet.wDataSize > sizeof packet.cbBuffer || size != packet.wDataSize + TCP_PACKET_OVERHEAD) return;
    std::memcpy(packet.cbBuffer, static_cast<const std::uint8_t*>(data) + 8, packet.wDataSize);

    std::uint16_t main = packet.wMainCmd, sub = packet.wSubCmd;
    const void* body = packet.cbBuffer;
    std::uint16_t bodySize = static_cast<std::uint16_t>(packet.wDataSize);
    // body points into this coder after inflation, so it must outlive both handler calls below.
    _LZARI::LZARI coder;  // holds the inflated bytes until the handlers are done
    if (main == COMPRESSED_MAIN) {
        std::uint16_t realMain = 0, realSub = 0, expected = 0;
        std::uint32_t stated = 0;
        // A compressed body starts with the real main and sub commands and the expected inflated
        // size, 16 bits each, followed by the stream.
        bool ok = bodySize >= SOCKET_COMPRESSED_HEAD;
        if (ok) {
            realMain = readU16(packet.cbBuffer);
            realSub = readU16(packet.cbBuffer + 2);
            expected = readU16(packet.cbBuffer + 4);
            const std::uint8_t* stream = packet.cbBuffer + SOCKET_COMPRESSED_HEAD;
            std::size_t streamSize = bodySize - SOCKET_COMPRESSED_HEAD;
            // The stated length is checked against newdatsz before anything is allocated.
            ok = _LZARI::LZARI::StatedLength(stream, streamSize, stated) && stated == expected;
            if (ok) {
                try {
                    const std::uint8_t* out = nullptr;
                    std::size_t outSize = 0;
                    coder.DecompressMemory(stream, streamSize, out, outSize, expected);
                    body = out;
                    bodySize = static_cast<std::uint16_t>(outSize);
                    main = realMain;
                    sub = realSub;
                } catch (const _LZARI::Error&) {
                    ok = false;
                }
            }
        }
        // Any malformed compressed packet closes the connection with notification and reaches no
        // handler.
        if (!ok) {
            WriteDebugLine("AuxiManager:处理异常 %d,%d,%d,%d\r\n", realMain, realSub, expected,
                           static_cast<int>(stated));
            Close(true);
            return;
        }
    }
    // Copied for the same reason as in Close: the handler may replace itself while running.
    ReadHandler onRead = _onRead;
    if (onRead && !onRead(main, sub, body, bodySize)) {
        WriteDebugLine("消息处理失败m_funOnSocketRead:%p", static_cast<void*>(this));
        Close(true);
    }
    if (_notify) {
        // The observer gets a copy of the packet whose commands are the inflated ones.
        TCP_Packet delivered = packet;
        delivered.wMainCmd = main;
        delivered.wSubCmd = sub;
        if (!_notify->OnSocketRead(&delivered, body, bodySize)) {
            WriteDebugLine("消息处理失败OnSocketRead:%p", static_cast<void*>(this));
            Close(true);
        }
    }
}

void CClientSocket::OnHeartbeat(float) {
    if (!_link || _link->state != SocketState_Connected) return;
    std::uint32_t now = nowSeconds();
    // Example: with _timeout 30 and a probe sent at second 100, no answer by second 130 gives 30
    // >= 30 and closes the connection.
    if (!_link->answerSeen && _probeTime != 0 && now - _probeTime >= _timeout) {
        WriteDebugLine("未收到心跳返回:%d秒[%d], 断开连接", static_cast<int>(now - _probeTime),
                       static_cast<int>(_timeout));
        Close(true);
        return;
    }
    // _probeTime 0 means no probe yet, so the first tick sends one once now exceeds the timeout;
    // after an answer, with the numbers above, the next probe goes out at second 131.
    if (now - _probeTime > _timeout) {
        _probeTime = now;
        _link->answerSeen = false;
        SendCmd(KEEPALIVE_MAIN, KEEPALIVE_CLIENT_PROBE);
    }
}
