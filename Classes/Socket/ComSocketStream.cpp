// The non-blocking TCP stream under ComSocket: connect with a time-out, send buffer, receive ring, cutting.
#include "Socket/ComSocket.h"

#include "ProgramLog.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

// EINTR counts as "try later", so an interrupted call waits for the next poll instead of closing
// the stream.
bool wouldBlock(int error) {
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

void setLinger(int socket, bool on, int seconds) {
    linger value{};
    value.l_onoff = on ? 1 : 0;
    value.l_linger = seconds;
    ::setsockopt(socket, SOL_SOCKET, SO_LINGER, &value, sizeof value);
}

// Waits until a non-blocking connect has finished; true when it succeeded.
bool awaitConnect(int socket, int timeoutSeconds) {
    // An fd_set holds only descriptors below FD_SETSIZE, so larger ones count as a failed connect.
    if (socket >= FD_SETSIZE) return false;
    fd_set writable, failed;
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    FD_SET(socket, &writable);
    FD_SET(socket, &failed);
    timeval timeout{};
    // A negative time-out becomes 0: a single check without waiting.
    timeout.tv_sec = std::max(timeoutSeconds, 0);
    int ready;
    do {
        ready = ::select(socket + 1, nullptr, &writable, &failed, &timeout);
    } while (ready < 0 && errno == EINTR);
    // ready 0 is the time-out.
    if (ready <= 0 || FD_ISSET(socket, &failed)) return false;
    // A refused connect also turns writable; only SO_ERROR tells.
    int error = 0;
    socklen_t length = sizeof error;
    return ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

}  // namespace

CTCPStream::CTCPStream()
    : _send(new std::uint8_t[kStreamSendBuffer]()), _ring(new std::uint8_t[kStreamReceiveRing]()) {}

CTCPStream::~CTCPStream() {
    Close();
}

void CTCPStream::clearBuffers() {
    _sendLength = 0;
    _ringStart = 0;
    _ringCount = 0;
}

// Closes first, so a reused stream starts with empty buffers; only the first resolved address is
// tried.
bool CTCPStream::Connect(const char* host, std::uint16_t port, int timeoutSeconds, bool keepAlive) {
    Close();
    if (!host || !*host) return false;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (::getaddrinfo(host, service.c_str(), &hints, &found) != 0 || !found) return false;
    // SOCK_CLOEXEC keeps the descriptor out of child processes.
    const int s = ::socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC, found->ai_protocol);
    if (s < 0) {
        ::freeaddrinfo(found);
        return false;
    }
    WriteDebugLine("TCPS|socket:%x|%x", static_cast<unsigned>(s), static_cast<unsigned>(port));
    bool ok = true;
    if (keepAlive) {
        const int on = 1;
        ok = ::setsockopt(s, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on) == 0;
    }
    if (ok) {
        const int flags = ::fcntl(s, F_GETFL, 0);
        ok = flags >= 0 && ::fcntl(s, F_SETFL, flags | O_NONBLOCK) == 0;
    }
    // A non-blocking connect normally reports EINPROGRESS and is then waited for; an immediate
    // success skips the wait.
    if (ok && ::connect(s, found->ai_addr, found->ai_addrlen) != 0) {
        ok = errno == EINPROGRESS && awaitConnect(s, timeoutSeconds);
    }
    ::freeaddrinfo(found);
    if (!ok) {
        ::close(s);
        return false;
    }
    _socket = s;
    clearBuffers();
    setLinger(s, true, 500);
    return true;
}

bool CTCPStream::AdoptConnectedSocket(int fd) {
    Close();
    if (fd < 0) return false;
    const int flags = ::fcntl(fd, F_GETFL, 0);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) return false;
    _socket = fd;
    clearBuffers();
    return true;
}

// Every failure below ends here, so _socket < 0 marks a dead stream while ComSocket still owns the
// object. The buffers are zeroed, so a reconnect never sees old bytes.
void CTCPStream::Close() {
    if (_socket >= 0) {
        WriteDebugLine("TCPS|closeSocket:%x|%x", static_cast<unsigned>(_socket), 0u);
        setLinger(_socket, false, 0);
        ::shutdown(_socket, SHUT_WR);
        ::close(_socket);
        _socket = -1;
    }
    clearBuffers();
    std::memset(_send.get(), 0, kStreamSendBuffer);
    std::memset(_ring.get(), 0, kStreamReceiveRing);
}

// When the packet does not fit, one Flush is tried. If the room is still short, the stream is
// closed and the packet refused.
bool CTCPStream::Queue(const void* bytes, int length) {
    if (!bytes || length <= 0 || _socket < 0) return false;
    const std::size_t n = static_cast<std::size_t>(length);
    if (n > kStreamSendBuffer - _sendLength) {
        Flush();
        if (_socket < 0 || n > kStreamSendBuffer - _sendLength) {
            Close();
            return false;
        }
    }
    std::memcpy(_send.get() + _sendLength, bytes, n);
    _sendLength += n;
    return true;
}

// One send per call; MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE. A partial send moves
// the unsent rest to the buffer's front for the next call.
bool CTCPStream::Flush() {
    if (_sendLength == 0) return true;
    if (_socket < 0) return false;
    const ssize_t sent = ::send(_socket, _send.get(), _sendLength, MSG_NOSIGNAL);
    if (sent <= 0) {
        if (sent == 0 || wouldBlock(errno)) return true;
        Close();
        return false;
    }
    const std::size_t n = static_cast<std::size_t>(sent);
    std::memmove(_send.get(), _send.get() + n, _sendLength - n);
    _sendLength -= n;
    return true;
}

// The caller keeps [at, at + room) inside the ring's physical end and its free space.
int CTCPStream::receiveInto(std::size_t at, std::size_t room) {
    const ssize_t got = ::recv(_socket, _ring.get() + at, room, MSG_DONTWAIT);
    if (got > 0) {
        _ringCount += static_cast<std::size_t>(got);
        return static_cast<int>(got);
    }
    if (got < 0 && wouldBlock(errno)) return 0;
    Close();  // zero bytes: the peer closed
    return -1;
}

// Takes at most two recv calls. The first fills the free space behind the tail; if that reached
// the physical end, the second fills from 0 up to the data's start. Example, ring of 8: start 3,
// count 2 gives tail 5 and room 3. If 3 bytes arrive, count is 5 and the tail is 0, so the second
// room is 8 − 5 = 3, exactly up to start.
bool CTCPStream::Fill() {
    if (_socket < 0) return false;
    if (_ringCount >= kStreamReceiveRing) return true;
    const std::size_t tail = ringTail();
    // The free part behind the data, up to the ring's physical end (or up to the data's start).
    const std::size_t room = tail >= _ringStart ? kStreamReceiveRing - tail : _ringStart - tail;
    const int got = receiveInto(tail, room);
    if (got < 0) return false;
    if (static_cast<std::size_t>(got) == room && _ringCount < kStreamReceiveRing && ringTail() == 0) {
        // Filled to the physical end while room remains at the start.
        if (receiveInto(0, kStreamReceiveRing - _ringCount) < 0) return false;
    }
    return true;
}

// The size field is the first two bytes, little-endian, and counts the head. A packet not yet
// complete stays in the ring and false comes back; a later poll retries.
bool CTCPStream::CutPacket(std::uint8_t* destination, int& inoutLength) {
    const int capacity = inoutLength;
    if (!destination || capacity <= 0 || _socket < 0) return false;
    if (_ringCount < 2) {
        if (!Fill() || _ringCount < 2) return false;
    }
    const int size = ringByte(0) | ringByte(1) << 8;
    // Only the ring is emptied; the socket stays open and the lost bytes are gone.
    if (size < static_cast<int>(SOCKET_HEAD_SIZE) || size > capacity) {
        _ringStart = 0;
        _ringCount = 0;
        return false;
    }
    if (_ringCount < static_cast<std::size_t>(size)) {
        if (!Fill() || _ringCount < static_cast<std::size_t>(size)) return false;
    }
    // Splits at the physical end. With start at ring size − 6 and size 10, 6 bytes come from the
    // end and 4 from index 0.
    const std::size_t first = std::min<std::size_t>(size, kStreamReceiveRing - _ringStart);
    std::memcpy(destination, _ring.get() + _ringStart, first);
    std::memcpy(destination + first, _ring.get(), size - first);
    _ringStart = (_ringStart + size) % kStreamReceiveRing;
    _ringCount -= size;
    inoutLength = size;
    return true;
}

bool CTCPStream::IsAlive() {
    if (_socket < 0) return false;
    std::uint8_t byte;
    // Peeks one byte without taking it. Data or "would block" means alive; 0 (the peer closed) or
    // another error closes the stream.
    const ssize_t got = ::recv(_socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    if (got > 0 || (got < 0 && wouldBlock(errno))) return true;
    Close();
    return false;
}
