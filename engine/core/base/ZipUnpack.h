// Unpacking a zip archive file into one folder, every entry kept inside it, and the entry reader it stands
// on.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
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

// A zip archive file read entry by entry, for unpackers that choose for themselves what to write and where.
class ZipEntryReader {
public:
    struct Entry {
        std::string name;         // empty when it was cut
        bool nameIntact = false;  // false: longer than the reader takes, or holding a zero byte
        bool link = false;        // a symbolic link, as a Unix zip stores one
        bool encrypted = false;
        std::uint64_t size = 0;  // unpacked
    };
    enum class Step { Moved, End, Failed };

    explicit ZipEntryReader(const std::string& path);
    ~ZipEntryReader();
    ZipEntryReader(const ZipEntryReader&) = delete;
    ZipEntryReader& operator=(const ZipEntryReader&) = delete;

    // False when the file is not a zip archive that can be read (minizip refuses one without entries too).
    bool isOpen() const { return _zip != nullptr; }
    // False when the archive's directory cannot be read.
    bool entryCount(std::uint64_t& count);
    // The first entry becomes the current one; false when it cannot.
    bool rewind();
    Step next();
    // The current entry's details; false when they cannot be read.
    bool current(Entry& entry);
    // Writes the current entry's data to the descriptor `openOutput` gives (-1: CannotWrite), which is
    // opened once the data can be read and closed afterwards. BadArchive when the data cannot be read or does
    // not match its checksum; `cancelled` is polled between blocks.
    UnpackResult writeCurrent(const std::function<int()>& openOutput, const std::atomic<bool>* cancelled);

private:
    void* _zip;
};

}  // namespace cocos2d
