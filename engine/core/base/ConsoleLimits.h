// The bounds of the engine's line console, each with its reason.
#pragma once

#include <chrono>
#include <cstddef>

namespace cocos2d {

struct ConsoleLimits {
    // Longest command line; a client sending a longer one is disconnected.
    std::size_t maxLineBytes = 64 * 1024;
    // Replies a client has not taken yet; past this it is disconnected, so a peer that never reads cannot
    // grow the program. A single reply always fits an empty buffer.
    std::size_t maxPendingOutputBytes = 4 * 1024 * 1024;
    // Commands of one client waiting for the main thread; while this many wait, the console reads nothing
    // more from that client and TCP holds the rest back.
    std::size_t maxQueuedCommandsPerClient = 64;
    // Commands the main thread runs in one frame, all clients together, so a burst never stalls a frame; it
    // takes no further one once these have taken the time given (the first always runs).
    std::size_t maxCommandsPerFrame = 8;
    std::chrono::milliseconds commandTimePerFrame{10};
    // Clients at once.
    std::size_t maxClients = 32;
    // A client that sends nothing and takes nothing for this long is disconnected: an abandoned connection
    // does not keep its place for ever, and an IDE between two commands stays well within it.
    std::chrono::milliseconds idleTimeout{10 * 60 * 1000};
    // With every place taken, a newcomer takes the place of the client idle longest once that one has been
    // idle this long, so idle connections cannot lock everyone else out.
    std::chrono::milliseconds idleBeforeEviction{10 * 1000};
    // Bytes read from or written to one client per turn of the console's thread, so every client gets its
    // turn however much one of them sends or is owed.
    std::size_t readSliceBytes = 4096;
    std::size_t writeSliceBytes = 64 * 1024;
};

}  // namespace cocos2d
