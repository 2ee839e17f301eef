// The polled game-server client: a non-blocking TCP stream with send buffer and receive ring, and the
// socket that scrambles, cuts and dispatches packets whenever its owner polls it.
#pragma once

#include "ClassesLimits.h"
#include "Socket/Packet.h"
#include "Socket/Scrambler.h"

#include "base/Ref.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Names posted to the notification centre (on the main thread, through MTNotificationQueue).
constexpr const char* kEvtLogonSocket = "EVT_LOGON_SOCKET";
constexpr const char* kEvtAuxiSocket = "EVT_AUXI_SOCKET";
constexpr const char* kEvtRoomSocket = "EVT_ROOM_SOCKET";
constexpr const char* kEvtNetTimeout = "EVT_NET_TIMEOUT";

enum ComSocketKind : int {
    COM_SOCKET_LOGON = 0,
    COM_SOCKET_AUXI = 1,
    COM_SOCKET_ROOM = 2,
    COM_SOCKET_LINK_TEST = 3,
};

// Sub commands of the synthetic packet images that tell listeners about the connection (main command 0).
constexpr std::uint16_t COM_SUB_CONNECTED = 111;
constexpr std::uint16_t COM_SUB_CONNECT_FAILED = 112;
constexpr std::uint16_t COM_SUB_CONNECTION_LOST = 100;
constexpr std::size_t COM_SYNTHETIC_IMAGE_SIZE = 64;
constexpr std::uint16_t COM_SYNTHETIC_DATA_SIZE = 9;

// A non-blocking TCP stream. One thread at a time.
class CTCPStream {
public:
    CTCPStream();
    ~CTCPStream();
    CTCPStream(const CTCPStream&) = delete;
    CTCPStream& operator=(const CTCPStream&) = delete;

    bool Connect(const char* host, std::uint16_t port, int timeoutSeconds, bool keepAlive);
    // For tests and tools: takes an already connected stream socket (e.g. one end of a socketpair) instead
    // of connecting, and makes it non-blocking. On false the descriptor stays the caller's.
    bool AdoptConnectedSocket(int fd);
    void Close();
    bool Queue(const void* bytes, int length);
    bool Flush();
    bool Fill();
    // Cuts the packet at the ring's start into destination; inoutLength is the capacity on entry and the
    // packet's size on success. A size field below the head's size or above the capacity means the stream
    // lost its framing: the ring is emptied.
    bool CutPacket(std::uint8_t* destination, int& inoutLength);
    bool IsAlive();

private:
    void clearBuffers();
    std::size_t ringTail() const { return (_ringStart + _ringCount) % kStreamReceiveRing; }
    std::uint8_t ringByte(std::size_t i) const { return _ring[(_ringStart + i) % kStreamReceiveRing]; }
    // One recv into [at, at + room) of the ring; -1 error (closed), 0 would block, else the count.
    int receiveInto(std::size_t at, std::size_t room);

    int _socket = -1;
    std::unique_ptr<std::uint8_t[]> _send;
    std::size_t _sendLength = 0;
    std::unique_ptr<std::uint8_t[]> _ring;
    std::size_t _ringStart = 0;
    std::size_t _ringCount = 0;
};

// What a socket hands to its listeners; released on the main thread once it has been delivered.
class ComSocketNotice : public cocos2d::Ref {
public:
    void onDelivered(cocos2d::Ref* self);
};

// The object posted with "EVT_LOGON_SOCKET", "EVT_AUXI_SOCKET" and "EVT_ROOM_SOCKET": a packet image.
class ComSocketPacket : public ComSocketNotice {
public:
    std::vector<std::uint8_t> bytes;
};

// The object posted with "EVT_NET_TIMEOUT".
class ComSocketNetError : public ComSocketNotice {
public:
    int code = 0;
    std::string text;
};

class ComSocket : public cocos2d::Ref {
public:
    // Unscrambling works on whole words, so the buffers have room for three bytes of padding.
    static constexpr std::size_t kPacketBuffer = roundUp4(kComSocketPacketMax + 3);  // 2068

    ComSocket();
    // For tests and tools: scrambler constants that outlive the socket instead of the settings file's.
    explicit ComSocket(const halvora::ScramblerSettings& scrambler);
    ~ComSocket() override;

    // False, and no address kept, when the host has more than kComSocketHostMax characters.
    virtual bool SetAddress(const char* host, std::uint16_t port);
    void SetKind(ComSocketKind kind) { _kind = kind; }

    virtual bool Connect();
    // For tests and tools: like a successful Connect, over an already connected stream socket. On false
    // the descriptor stays the caller's.
    bool AdoptConnectedSocket(int fd);
    // 1 queued, 0 refused by the stream, -1 without a connected stream.
    virtual int SendRaw(const void* bytes, int length);
    // Queue a packet (connecting first when needed); it goes out at the next Poll. False when nothing was
    // queued.
    virtual bool SendData(std::uint16_t mainCmd, std::uint16_t subCmd, int bodyLength, const void* body);
    virtual bool SendCmd(std::uint16_t mainCmd, std::uint16_t subCmd);
    virtual void Poll();
    virtual void PostSocketEvent(const std::uint8_t* packet, std::size_t size);
    virtual void OnPacket(const std::uint8_t* packet, std::size_t size);
    virtual void OnNetError(int code, const char* text);
    void Disconnect();

    bool IsConnected() const { return _connected; }
    void SetEnabled(bool enabled) { _enabled = enabled; }
    // Back to a fresh connection's scrambler state and counters.
    void ResetState();
    // Posts a synthetic image of (mainCmd, subCmd) to the listeners.
    void PostCommandEvent(std::uint16_t mainCmd, std::uint16_t subCmd);

private:
    void connectionLost();

    PacketUnscrambler _unscrambler;
    PacketScrambler _scrambler;
    std::unique_ptr<CTCPStream> _stream;
    bool _connected = false;
    char _host[kComSocketHostMax + 1] = {};
    std::uint16_t _port = 0;
    bool _enabled = true;
    ComSocketKind _kind = COM_SOCKET_LOGON;
};

// Hands a notice from any thread to the main thread: it is delivered with the name through
// MTNotificationQueue and released there once every observer has seen it.
void PostNoticeToMainThread(const char* name, ComSocketNotice* notice);
