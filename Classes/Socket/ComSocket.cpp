// The polled game-server client: connecting, scrambled sends, cutting and dispatching received packets.
#include "Socket/ComSocket.h"

#include "EngineScheduler.h"
#include "MTNotificationQueue.h"
#include "ProgramLog.h"
#include "Settings/Settings.h"

#include "base/NotificationCenter.h"

#include <cstring>
#include <memory>
#include <utility>

namespace {

// The private name under which a delivered notice comes back to be released.
constexpr const char* kNoticeDelivered = "ComSocket.NoticeDelivered";

}  // namespace

// Runs when the private name comes back for this notice. It stops observing first, so a later post
// of the same name cannot reach a notice that is already being released. Then autorelease drops
// the reference taken when the notice was created, at the end of the current frame.
void ComSocketNotice::onDelivered(cocos2d::Ref*) {
    cocos2d::__NotificationCenter::getInstance()->removeObserver(this, kNoticeDelivered);
    autorelease();
}

void PostNoticeToMainThread(const char* name, ComSocketNotice* notice) {
    MTNotificationQueue::getInstance()->postNotification(name, notice);
    // The main thread queues the "delivered" entry behind the notice's own entry, so the queue's order
    // guarantees that every observer of the name has seen the object before it is released.
    engineScheduler()->performFunctionInCocosThread([notice] {
        // Registers on the main thread, and only for this notice as sender, so each pending notice
        // answers only its own "delivered" post.
        cocos2d::__NotificationCenter::getInstance()->addObserver(
            notice, static_cast<cocos2d::SEL_CallFuncO>(&ComSocketNotice::onDelivered), kNoticeDelivered,
            notice);
        MTNotificationQueue::getInstance()->postNotification(kNoticeDelivered, notice);
    });
}

// Takes the scrambler constants from the global settings.
ComSocket::ComSocket() : ComSocket(halvora::Settings::get().scrambler) {}

// Both directions start from the same constants; each keeps its own state from then on.
ComSocket::ComSocket(const halvora::ScramblerSettings& scrambler)
    : _unscrambler(scrambler), _scrambler(scrambler) {}

ComSocket::~ComSocket() {
    Disconnect();
}

// The old address is wiped before the host is checked. A rejected host therefore leaves an empty
// host and port 0, and a later Connect fails in the stream's empty-host test.
bool ComSocket::SetAddress(const char* host, std::uint16_t port) {
    std::memset(_host, 0, sizeof _host);
    _port = 0;
    if (!host || std::strlen(host) > kComSocketHostMax) return false;
    std::strcpy(_host, host);
    _port = port;
    return true;
}

// Called on every new connection, so the first packet each way starts from the scramblers' initial
// state.
void ComSocket::ResetState() {
    _scrambler.reset();
    _scrambler.resetCounter();
    _unscrambler.reset();
}

// Refuses while disabled, or while any stream object exists, even one whose socket has closed.
// Disconnect clears it. On failure the error notice and CONNECT_FAILED go out before the half-made
// stream is dropped, so a later call can retry.
bool ComSocket::Connect() {
    if (!_enabled || _stream) return false;
    _stream.reset(new CTCPStream());
    if (_stream->Connect(_host, _port, kComSocketConnectTimeoutSeconds, false)) {
        _connected = true;
        ResetState();
        PostCommandEvent(0, COM_SUB_CONNECTED);
        return true;
    }
    OnNetError(1, "请检查网络");
    PostCommandEvent(0, COM_SUB_CONNECT_FAILED);
    Disconnect();
    return false;
}

bool ComSocket::AdoptConnectedSocket(int fd) {
    // The new stream stays local until adoption succeeds, so a refusal leaves _stream empty.
    if (!_enabled || _stream) return false;
    std::unique_ptr<CTCPStream> stream(new CTCPStream());
    if (!stream->AdoptConnectedSocket(fd)) return false;
    _stream = std::move(stream);
    _connected = true;
    ResetState();
    PostCommandEvent(0, COM_SUB_CONNECTED);
    return true;
}

void ComSocket::Disconnect() {
    _connected = false;
    _stream.reset();
}

// Only appends to the stream's send buffer; the bytes leave at the next Flush, which Poll
// performs.
int ComSocket::SendRaw(const void* bytes, int length) {
    if (!_stream || !_connected) return -1;
    return _stream->Queue(bytes, length) ? 1 : 0;
}

bool ComSocket::SendData(std::uint16_t mainCmd, std::uint16_t subCmd, int bodyLength, const void* body) {
    if (!_enabled) return false;
    if (bodyLength < 0 || static_cast<std::size_t>(bodyLength) > SOCKET_RECORD_BUFFER ||
        (bodyLength > 0 && !body)) {
        WriteDebugLine("wDataSize<=2046");
        return false;
    }
    // Connects on demand; a failed attempt has already posted its failure events.
    if (!_connected && !Connect()) return false;
    // Zeroed, so head bytes not written here stay 0. Main command goes at offsets 4–5 and sub
    // command at 6–7. The scrambler returns the length actually sent.
    std::uint8_t packet[kPacketBuffer] = {};
    writeU16(packet + 4, mainCmd);
    writeU16(packet + 6, subCmd);
    if (bodyLength > 0) std::memcpy(packet + SOCKET_HEAD_SIZE, body, static_cast<std::size_t>(bodyLength));
    const std::size_t length =
        _scrambler.scramble(packet, SOCKET_HEAD_SIZE + static_cast<std::size_t>(bodyLength), _unscrambler);
    return SendRaw(packet, static_cast<int>(length)) == 1;
}

bool ComSocket::SendCmd(std::uint16_t mainCmd, std::uint16_t subCmd) {
    return SendData(mainCmd, subCmd, 0, nullptr);
}

// Posts CONNECTION_LOST before Disconnect clears _connected.
void ComSocket::connectionLost() {
    _stream.reset();
    PostCommandEvent(0, COM_SUB_CONNECTION_LOST);
    if (_kind != COM_SOCKET_AUXI && _kind != COM_SOCKET_LINK_TEST) OnNetError(2, "offline");
    Disconnect();
}

// Each poll checks liveness, sends what was queued, then cuts and dispatches every complete packet
// in the ring.
void ComSocket::Poll() {
    if (!_connected || !_stream) return;
    if (!_stream->IsAlive()) {
        connectionLost();
        return;
    }
    _stream->Flush();
    std::uint8_t cut[kComSocketPacketMax];
    // Re-tests _stream because OnPacket is virtual and a handler may disconnect.
    while (_stream) {
        // Reset each time: CutPacket overwrites it with the cut packet's size.
        int size = static_cast<int>(kComSocketPacketMax);
        if (!_stream->CutPacket(cut, size)) break;
        std::uint8_t packet[kPacketBuffer] = {};
        std::memcpy(packet, cut, static_cast<std::size_t>(size));
        // This client trusts the stream: neither the check byte nor the version is tested.
        _unscrambler.unscramble(packet, static_cast<std::size_t>(size));
        OnPacket(packet, static_cast<std::size_t>(size));
    }
}

// Builds a head-shaped image: size field 9 in bytes 0–1, commands at 4 and 6 as in a real packet,
// the rest of the 64 bytes zero.
void ComSocket::PostCommandEvent(std::uint16_t mainCmd, std::uint16_t subCmd) {
    std::uint8_t image[COM_SYNTHETIC_IMAGE_SIZE] = {};
    writeU16(image, COM_SYNTHETIC_DATA_SIZE);
    writeU16(image + 4, mainCmd);
    writeU16(image + 6, subCmd);
    PostSocketEvent(image, sizeof image);
}

void ComSocket::PostSocketEvent(const std::uint8_t* packet, std::size_t size) {
    const char* name = nullptr;
    switch (_kind) {
        case COM_SOCKET_LOGON:
            name = kEvtLogonSocket;
            break;
        case COM_SOCKET_AUXI:
            name = kEvtAuxiSocket;
            break;
        case COM_SOCKET_ROOM:
            name = kEvtRoomSocket;
            break;
        case COM_SOCKET_LINK_TEST:
            return;
    }
    // name stays null only for a kind outside the four listed.
    if (!name || !packet) return;
    // Each post copies the bytes into a fresh notice, so the caller's buffer may be reused at
    // once.
    auto* notice = new ComSocketPacket();
    notice->bytes.assign(packet, packet + size);
    PostNoticeToMainThread(name, notice);
}

void ComSocket::OnPacket(const std::uint8_t* packet, std::size_t size) {
    if (!_enabled || !packet || size < SOCKET_HEAD_SIZE) return;
    // A server keepalive probe is answered at once with the same command pair and a one-byte zero
    // body, and is not passed to listeners.
    if (readU16(packet + 4) == KEEPALIVE_MAIN && readU16(packet + 6) == KEEPALIVE_SERVER_PROBE) {
        const std::uint8_t zero = 0;
        SendData(KEEPALIVE_MAIN, KEEPALIVE_SERVER_PROBE, 1, &zero);
        return;
    }
    PostSocketEvent(packet, size);
}

// Auxiliary and link-test sockets report no network errors; a null text becomes empty.
void ComSocket::OnNetError(int code, const char* text) {
    if (_kind == COM_SOCKET_AUXI || _kind == COM_SOCKET_LINK_TEST) return;
    auto* notice = new ComSocketNetError();
    notice->code = code;
    notice->text = text ? text : "";
    PostNoticeToMainThread(kEvtNetTimeout, notice);
}
