// Loops that move an exact number of bytes over a socket, for the uploads.
#pragma once

#include <chrono>
#include <cstddef>
#include <sys/types.h>

// Receives until count bytes arrived. Returns how many did: count, or fewer when the peer closed the
// connection, the socket failed or the deadline passed (a shutdown() from another thread ends the wait too).
ssize_t receiveExactlyBefore(int fd, void* buffer, std::size_t count,
                             std::chrono::steady_clock::time_point deadline);

// The same with no deadline.
ssize_t receiveExactly(int fd, void* buffer, std::size_t count);

// Sends all count bytes without raising SIGPIPE. Returns count, or -1 when the socket failed or the peer
// is gone.
ssize_t sendExactly(int fd, const void* buffer, std::size_t count);
