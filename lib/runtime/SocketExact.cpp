// Exact receive and send loops on sockets: receives wait in poll, so a deadline bounds them.
#include "SocketExact.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds poll may wait before the deadline: -1 for none, at least 1 while time is left.
int waitMs(Clock::time_point deadline) {
    if (deadline == Clock::time_point::max()) return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

}  // namespace

ssize_t receiveExactlyBefore(int fd, void* buffer, std::size_t count, Clock::time_point deadline) {
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const int wait = waitMs(deadline);
        if (wait == 0) break;
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, wait);
        if (ready < 0 && errno != EINTR) break;
        if (ready <= 0) continue;  // the deadline is checked again at the top
        const ssize_t n = ::recv(fd, out + done, count - done, MSG_DONTWAIT);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n == 0) break;  // the peer closed its side
        if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK) break;
    }
    return static_cast<ssize_t>(done);
}

ssize_t receiveExactly(int fd, void* buffer, std::size_t count) {
    return receiveExactlyBefore(fd, buffer, count, Clock::time_point::max());
}

ssize_t sendExactly(int fd, const void* buffer, std::size_t count) {
    const auto* in = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::send(fd, in + done, count - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // A socket with a send time-out that took nothing: a short pause, then again.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        return -1;
    }
    return static_cast<ssize_t>(done);
}
