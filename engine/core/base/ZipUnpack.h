// Unpacking a zip archive file into one folder, every entry kept inside it.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace cocos2d {

enum class UnpackResult {
    Done,
    // Not a readable zip archive, damaged data (checksums are verified), encrypted entries, or more data
    // than kMaxUnpackedBytes.
    BadArchive,
    // An entry that would land outside the folder, or a name that is empty, truncated or holds a zero or a
    // "\": the archive is refused before anything is written.
    UnsafeEntry,
    // A file or folder inside the folder could not be made or written.
    CannotWrite,
    Cancelled,
};

// What one archive may unpack to, all entries together.
constexpr std::uint64_t kMaxUnpackedBytes = 2ull << 30;

// Unpacks every entry under `folder`, which must exist and is used as given (links above and at it are the
// caller's choice). Below it nothing is followed: entries that are symbolic links are refused with the
// unsafe names, and a link met on the way stops the write. Entries are checked before the first is written;
// a failure later leaves what was unpacked before it. `cancelled` is polled between blocks.
UnpackResult unpackZipInto(const std::string& zipPath, const std::string& folder,
                           const std::atomic<bool>* cancelled = nullptr);

}  // namespace cocos2d
