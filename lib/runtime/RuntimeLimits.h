// Size caps and time-outs of the development runtime's servers, in one place, each with its reason.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace runtimelimits {

// What the upload service allows one client; tests make them small.
struct UploadLimits {
    // Largest content of one uploaded chunk as sent, and after inflation: a peer's size field never makes a
    // buffer larger than this (an IDE sends files in chunks far below it).
    std::uint64_t maxChunkBytes = 64ull << 20;
    // A compressed chunk inflates to at most this many times its size (or to the floor, whatever its size):
    // source files and images stay far below it, a zlib bomb (about a thousand times) does not.
    std::uint64_t maxInflateRatio = 128;
    std::uint64_t inflateFloorBytes = 1ull << 20;
    // Content one connection may have written, all files together; past it the client is disconnected, so a
    // peer cannot fill the disk.
    std::uint64_t maxSessionBytes = 256ull << 20;
    // Once a request's first byte arrived, the rest must follow within this time; a peer that stalls inside a
    // request is disconnected rather than waited for.
    std::chrono::milliseconds requestTimeout{60'000};
};

// Received but not yet written chunks the receiver lets pile up before it stops reading (the writer then
// catches up), so a fast peer cannot fill memory.
constexpr std::size_t kMaxQueuedUploadBytes = 64ull * 1024 * 1024;
// One receive call takes at most this much of a chunk's content, and the buffer grows by at most this much
// ahead of what arrived.
constexpr std::size_t kUploadReceiveSlice = 1024 * 1024;
// Largest file index read back from disk.
constexpr std::size_t kMaxFileIndexBytes = 16 * 1024 * 1024;
// Most file names the index keeps. The main thread copies the whole index for each "getfileinfo" and writes
// it after changes: this many keep each of those within a few frames, and are far more files than a project
// has. Past it a newly uploaded file is not indexed (the IDE then sends it again the next time).
constexpr std::size_t kMaxFileIndexEntries = 20000;
// How often the file index is written, when it changed, while the console runs.
constexpr float kFileIndexSaveSeconds = 5.0f;
// How long a stopping upload thread may wait for the next poll of its stop flag.
constexpr int kUploadPollMs = 200;

}  // namespace runtimelimits
