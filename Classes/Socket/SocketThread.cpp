// The network thread of a connection: resolve, connect, then cut, unscramble and post the received packets.
#include "Socket/ClientSocket.h"
#include "Socket/PacketReader.h"
#include "Socket/SocketLink.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>

namespace {

// Counts RunSocketThread calls still in progress. It rises on entry and falls only after the
// thread has dropped its link, so a zero from LiveSocketThreads means no network thread still
// holds a SocketLink.
std::atomic<int> gLiveThreads{0};

// Ends the receive loop with one of the thread's texts.
struct ThreadEnd : std::runtime_error {
    // Derives from std::runtime_error so that RunSocketThread's std::exception handler records its
    // text as the end reason and posts SocketEvent_Error.
    explicit ThreadEnd(const char* text) : std::runtime_error(text) {}
};

// The receive loop's two end reasons: a recv failure other than an interruption, and recv
// returning 0 after the peer closed its side.
const char* const kReadFailed = "网络连接关闭，读取数据失败";
const char* const kPeerClosed = "远程主机已断开连接";

// The int payload is the outcome: 0 after a completed connect, -1 after any failure to resolve,
// create the socket or connect.
void postConnect(SocketLink& link, int code) {
    link.post(SocketEvent_Connect, &code, sizeof code);
}

// A non-blocking connect, waited for in short slices so a Close while connecting ends it promptly.
bool connectBounded(SocketLink& link, int fd, const sockaddr* addr, socklen_t length) {
    // The original flags are kept so that blocking mode can be restored at the end; the receive
    // loop's recv then blocks until data arrives or detach's shutdown wakes it.
    int flags = fcntl(fd, F_GETFL, 0);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) return false;
    // An immediate success skips the wait and goes straight to restoring the flags.
    if (connect(fd, addr, length) != 0) {
        if (errno != EINPROGRESS) return false;
        auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(kClientSocketConnectTimeoutMs);
        for (;;) {
            if (!link.running || link.closed) return false;
            pollfd p{fd, POLLOUT, 0};
            // Each slice lasts at most 50 ms, so running and closed are checked at least that
            // often. EINTR falls through to the deadline check and retries, and the total wait can
            // pass the deadline by up to one slice.
            int r = poll(&p, 1, 50);
            if (r < 0 && errno != EINTR) return false;
            if (r > 0) break;
            if (std::chrono::steady_clock::now() >= deadline) return false;
        }
        // Writable also means refused: the outcome is in SO_ERROR.
        int error = 0;
        socklen_t len = sizeof error;
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) != 0 || error != 0) return false;
    }
    return fcntl(fd, F_SETFL, flags) == 0;
}

// Resolves and connects; posts kind 3 (and 2 on success). False when the thread should end.
bool establish(SocketLink& link) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    // No family is set in hints, so the first result may be IPv4 or IPv6, and only that first
    // result is used.
    if (getaddrinfo(link.host.c_str(), nullptr, &hints, &found) != 0 || !found) {
        postConnect(link, -1);
        return false;
    }
    sockaddr_storage addr{};
    socklen_t length = 0;
    // The resolver got no service, so the port comes from link.port and only the address is
    // copied. Any other family leaves length at 0, so no socket is created and -1 is posted.
    if (found->ai_family == AF_INET) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(link.port);
        a.sin_addr = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
        std::memcpy(&addr, &a, sizeof a);
        length = sizeof a;
    } else if (found->ai_family == AF_INET6) {
        sockaddr_in6 a{};
        a.sin6_family = AF_INET6;
        a.sin6_port = htons(link.port);
        a.sin6_addr = reinterpret_cast<sockaddr_in6*>(found->ai_addr)->sin6_addr;
        std::memcpy(&addr, &a, sizeof a);
        length = sizeof a;
    }
    int family = found->ai_family;
    freeaddrinfo(found);
    int fd = length ? socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0) : -1;
    // The socket is published before connecting so that a detach during the connect can shut it
    // down. When adopt refuses, the owner has already closed, adopt has closed the socket, and
    // nothing is posted.
    if (fd < 0 || !link.adopt(fd)) {
        if (fd < 0) postConnect(link, -1);
        return false;
    }
    int size = static_cast<int>(SOCKET_RECV_BUFFER);
    // The result is ignored; a refused size leaves the system default.
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    if (!connectBounded(link, fd, reinterpret_cast<const sockaddr*>(&addr), length)) {
        postConnect(link, -1);
        return false;
    }
    // The state is set before the events are posted, so an owner reading it on Connect sees
    // Connected.
    link.state = SocketState_Connected;
    postConnect(link, 0);
    link.post(SocketEvent_Linked, nullptr, 0);
    return true;
}

void receiveLoop(SocketLink& link) {
    PacketReader reader(link.unscrambler);
    // Read once. It stays open until the link's destructor runs, and this thread holds a reference
    // to the link.
    const int fd = link.fd;
    const PacketReader::Sink deliver = [&link](const TCP_Packet& record) {
        // A server probe yields a Probe event ahead of the Read event for the same packet.
        if (record.wMainCmd == KEEPALIVE_MAIN && record.wSubCmd == KEEPALIVE_SERVER_PROBE) {
            link.post(SocketEvent_Probe, nullptr, 0);
        }
        link.answerSeen = true;  // any packet is a sign of life
        // The size is the payload plus TCP_PACKET_OVERHEAD, cut to 16 bits. The sink returns
        // post's result, which is false once the owner has detached.
        return link.post(SocketEvent_Read, &record,
                         static_cast<std::uint16_t>(record.wDataSize + TCP_PACKET_OVERHEAD));
    };
    while (link.running) {
        // recv blocks, and running is checked only between receives. detach's shutdown makes recv
        // return 0 or fail, which ends the loop through ThreadEnd.
        ssize_t n = recv(fd, reader.space(), reader.spaceSize(), 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw ThreadEnd(kReadFailed);
        }
        if (n == 0) throw ThreadEnd(kPeerClosed);
        // A non-null text from the reader ends the thread with that text as the reason.
        if (const char* error = reader.received(static_cast<std::size_t>(n), deliver)) throw ThreadEnd(error);
    }
}

}  // namespace

// The queue is not owned here; detach sets it to null.
SocketLink::SocketLink(const halvora::ScramblerSettings& settings, std::string h, std::uint16_t p,
                       std::uint32_t g, CAsyncEvent* queue)
    : host(std::move(h)), port(p), generation(g), unscrambler(settings), _queue(queue) {}

SocketLink::~SocketLink() {
    // Runs when the last of the owner and the thread drops its shared_ptr, so the descriptor is
    // never closed while the other side can still use it.
    int f = fd.load();
    if (f >= 0) ::close(f);
}

// The mutex is held across PostAsyncEvent, so detach cannot null the queue mid-post, and no post
// reaches the queue once detach has returned. Each event carries the link's generation.
bool SocketLink::post(std::uint16_t kind, const void* data, std::uint16_t size) {
    std::lock_guard<std::mutex> lock(_mutex);
    return _queue && _queue->PostAsyncEvent(kind, data, size, generation);
}

bool SocketLink::adopt(int newFd) {
    std::lock_guard<std::mutex> lock(_mutex);
    // closed is tested under the same mutex that detach sets it under. Either detach sees the fd
    // and shuts it down, or adopt sees closed and closes the new socket.
    if (closed) {
        ::close(newFd);
        return false;
    }
    fd = newFd;
    return true;
}

bool SocketLink::detach() {
    std::lock_guard<std::mutex> lock(_mutex);
    closed = true;
    running = false;
    _queue = nullptr;
    int f = fd.load();
    // shutdown, unlike close, wakes a blocked recv or poll without freeing the descriptor number
    // the thread is still using; closing is left to the destructor.
    if (f >= 0) shutdown(f, SHUT_RDWR);
    return f >= 0;
}

void SocketLink::setEndReason(const char* text) {
    std::lock_guard<std::mutex> lock(_mutex);
    _endReason = text;
}

std::string SocketLink::endReason() {
    std::lock_guard<std::mutex> lock(_mutex);
    return _endReason;
}

void RunSocketThread(std::shared_ptr<SocketLink> link) {
    ++gLiveThreads;
    try {
        if (establish(*link)) receiveLoop(*link);
    } catch (const std::exception& e) {
        // The end reason is stored before Error is posted, so an owner handling Error can already
        // read it.
        link->running = false;
        link->setEndReason(e.what());
        link->post(SocketEvent_Error, nullptr, 0);
    } catch (...) {
        link->running = false;
        link->setEndReason("unknown");
        link->post(SocketEvent_Error, nullptr, 0);
    }
    // If this was the last reference, the link's destructor closes the socket here, before the
    // count falls.
    link.reset();
    --gLiveThreads;
}

int LiveSocketThreads() {
    return gLiveThreads.load();
}
