// TCP sockets on 127.0.0.1 for the tests and benchmarks that play a peer.
#pragma once

// A listening socket on a port the system chose (*port, when given); -1 when none could be made.
int openLoopbackListener(int* port);
// A port on 127.0.0.1 free a moment ago, for services that are given a port number.
int freeLoopbackPort();
// A connected socket, or -1.
int connectLoopback(int port);
