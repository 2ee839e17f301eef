// Exact receive and send loops on blocking sockets.
#include "SocketExact.h"

#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace {

// Interrupted calls are repeated; a socket with a time-out that delivered nothing gets a short pause.
bool tryAgain() {
    if (errno == EINTR) return true;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    }
    return false;
}

}  // namespace

ssize_t receiveExactly(int fd, void* buffer, std::size_t count) {
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        ssize_t n = ::recv(fd, out + done, count - done, 0);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n == 0 || !tryAgain()) break;  // 0: the peer closed its side
    }
    return static_cast<ssize_t>(done);
}

ssize_t sendExactly(int fd, const void* buffer, std::size_t count) {
    const auto* in = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        ssize_t n = ::send(fd, in + done, count - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n == 0 || !tryAgain()) return -1;
    }
    return static_cast<ssize_t>(done);
}
