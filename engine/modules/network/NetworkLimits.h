// Bounds of every network transfer of the engine's network classes.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace cocos2d {
namespace network {

struct NetworkLimits {
    // A peer that does not answer must not hold a worker for long.
    std::chrono::milliseconds connectTimeout{10'000};
    // Whole transfer, redirects included; a stalled server ends here.
    std::chrono::milliseconds totalTimeout{60'000};
    // No body byte for this long ends a transfer, however long the whole may take; zero: no such bound.
    std::chrono::milliseconds stallTimeout{0};
    // Enough for a load balancer and a CDN hop; a loop ends quickly.
    long maxRedirects = 5;
    // Bodies larger than this are refused rather than filling the disk or memory.
    std::int64_t maxBodyBytes = 16ll << 20;
    // Response header lines, all responses together.
    std::size_t maxHeaderBytes = 64u << 10;
    // One WebSocket message either way, all its fragments together: the same bound as a body.
    std::size_t maxMessageBytes = 16u << 20;
};

// Idle HTTP connections the client keeps for reuse. libcurl would keep four per transfer still running, so
// the connections of a burst of requests close as its last answers come in and the next burst connects anew.
constexpr long kHttpIdleConnections = 256;

}  // namespace network
}  // namespace cocos2d
