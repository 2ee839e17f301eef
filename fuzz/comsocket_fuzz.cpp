// Fuzz target: arbitrary bytes as a game server's stream into a polled ComSocket over a socketpair, written
// in pieces whose sizes the fuzzer picks, then the socket is torn down and every notice it posted is
// delivered.
//
// Input: byte 0 picks the socket kind (low two bits) and whether the client disconnects before the server
// closes (bit 2); byte 1 says how many piece-size bytes follow (0-7); the rest is the stream.
#include "MTNotificationQueue.h"
#include "Socket/ComSocket.h"

#include "base/AutoreleasePool.h"
#include "base/Director.h"
#include "base/NotificationCenter.h"

#include <cerrno>
#include "fuzz_scrambler_constants.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const halvora::ScramblerSettings kSettings = fuzzScramblerSettings();

constexpr int kPollsAfterClose = 64;
constexpr int kStalledWrites = 64;

// Checks what listeners get: packet images no larger than a cut packet, never smaller than a head.
class Listener : public cocos2d::Ref {
public:
    void onNotice(cocos2d::Ref* object) {
        auto* packet = dynamic_cast<ComSocketPacket*>(object);
        if (!packet) return;
        const std::size_t n = packet->bytes.size();
        if (n < SOCKET_HEAD_SIZE || n > kComSocketPacketMax) std::abort();
        ++delivered;
    }
    std::size_t delivered = 0;
};

// What the main loop does between frames: cross-thread functions, the notification queue, the pool.
void deliverEverything() {
    for (int i = 0; i < 3; ++i) {
        cocos2d::Director::getInstance()->stepFrame(0.0f);
        MTNotificationQueue::getInstance()->dispatchNotifications(0.0f);
        for (int k = 0; k < 16 && cocos2d::PoolManager::getInstance()->getCurrentPool()->size() > 0; ++k)
            cocos2d::PoolManager::getInstance()->drain();
    }
}

// Takes what the client sent (keep-alive answers), so its send buffer never backs up.
void discardClientBytes(int fd) {
    std::uint8_t sink[4096];
    while (::recv(fd, sink, sizeof sink, MSG_DONTWAIT) > 0) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const auto kind = static_cast<ComSocketKind>(data[0] & 3);
    const bool clientCloses = (data[0] & 4) != 0;
    std::size_t head = 2 + data[1] % 8;
    if (head > size) head = size;
    std::vector<std::size_t> pieces;
    for (std::size_t i = 2; i < head; ++i)
        pieces.push_back(1 + static_cast<std::size_t>(data[i]) * 16);
    const std::uint8_t* stream = data + head;
    const std::size_t length = size - head;

    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) std::abort();
    const int server = fds[1];
    if (::fcntl(server, F_SETFL, ::fcntl(server, F_GETFL, 0) | O_NONBLOCK) != 0) std::abort();

    auto* listener = new Listener();
    auto* center = cocos2d::__NotificationCenter::getInstance();
    const auto selector = static_cast<cocos2d::SEL_CallFuncO>(&Listener::onNotice);
    for (const char* name : {kEvtLogonSocket, kEvtAuxiSocket, kEvtRoomSocket, kEvtNetTimeout})
        center->addObserver(listener, selector, name, nullptr);

    auto* socket = new ComSocket(kSettings);
    socket->SetKind(kind);
    if (!socket->AdoptConnectedSocket(fds[0])) std::abort();

    std::size_t at = 0, k = 0;
    int stalled = 0;
    while (at < length && socket->IsConnected() && stalled < kStalledWrites) {
        std::size_t n = pieces.empty() ? length - at : pieces[k++ % pieces.size()];
        if (n > length - at) n = length - at;
        const ssize_t sent = ::send(server, stream + at, n, MSG_NOSIGNAL);
        if (sent > 0) {
            at += static_cast<std::size_t>(sent);
            stalled = 0;
        } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            ++stalled;
        } else {
            break;  // the client closed its end
        }
        socket->Poll();
        discardClientBytes(server);
    }
    socket->Poll();
    discardClientBytes(server);
    if (clientCloses) socket->Disconnect();
    ::shutdown(server, SHUT_WR);
    for (int i = 0; i < kPollsAfterClose && socket->IsConnected(); ++i) {
        socket->Poll();
        discardClientBytes(server);
    }
    // A client that holds back a partial packet still sees the close within a few polls.
    if (socket->IsConnected()) std::abort();

    deliverEverything();
    socket->release();
    ::close(server);
    deliverEverything();
    center->removeAllObservers(listener);
    listener->release();
    return 0;
}
