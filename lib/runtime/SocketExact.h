// Blocking loops that move an exact number of bytes over a socket, for the console replies and the uploads.
#pragma once

#include <cstddef>
#include <sys/types.h>

// Receives until count bytes arrived. Returns how many did: count, or fewer when the peer closed the
// connection or the socket failed (a shutdown() from another thread ends the wait that way too).
ssize_t receiveExactly(int fd, void* buffer, std::size_t count);

// Sends all count bytes without raising SIGPIPE. Returns count, or -1 when the socket failed or the peer
// is gone.
ssize_t sendExactly(int fd, const void* buffer, std::size_t count);
