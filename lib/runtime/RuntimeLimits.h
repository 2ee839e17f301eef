// Size caps and time-outs of the development runtime's servers, in one place.
#pragma once

#include <cstddef>
#include <cstdint>

namespace runtimelimits {

// Largest content of one uploaded chunk as sent, and after inflation: a peer's size field never makes a
// buffer larger than this (an IDE sends files in chunks far below it).
constexpr std::uint64_t kMaxUploadChunkBytes = 64ull * 1024 * 1024;
// Received but not yet written chunks the receiver lets pile up before it stops reading (the writer then
// catches up), so a fast peer cannot fill memory.
constexpr std::size_t kMaxQueuedUploadBytes = 64ull * 1024 * 1024;
// One receive call takes at most this much of a chunk's content.
constexpr std::size_t kUploadReceiveSlice = 1024 * 1024;
// Largest file index read back from disk.
constexpr std::size_t kMaxFileIndexBytes = 16 * 1024 * 1024;
// How often the file index is written while the console runs.
constexpr float kFileIndexSaveSeconds = 5.0f;
// How long a stopping upload thread may wait for the next poll of its stop flag.
constexpr int kUploadPollMs = 200;

}  // namespace runtimelimits
