// Reading a whole file into memory: the one read loop of every file reader, with its size cap and file-kind
// check; and its counterpart, the one loop that writes a buffer whole.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace cocos2d {

// No cap on the size read.
constexpr std::size_t kAnyFileSize = std::numeric_limits<std::size_t>::max();

enum class FileKinds {
    // Folders, FIFOs and devices are refused, and a FIFO never blocks the open.
    RegularOnly,
    // Whatever the path opens is read to its end (a FIFO waits for its writer, as any open would).
    Any,
};

// Why a read failed; errno holds the system's cause (EFBIG past the cap, EINVAL for a refused kind).
enum class ReadFailure { None, Open, NotRegular, TooLarge, Read };

// Reads the descriptor from where it stands to its end. False, out untouched and errno set, on a read error
// or past maxBytes (EFBIG).
bool readToEnd(int fd, std::size_t maxBytes, std::string& out);

// Writes all size bytes to the descriptor, going on after short writes and interruptions. False on a write
// error, with errno set (ENOSPC when the system accepted nothing and named no error).
bool writeAll(int fd, const void* data, std::size_t size);

// The whole file at path. False, out untouched, when it cannot be opened, is of a kind refused, holds more
// than maxBytes or cannot be read; *failure (when given) says which.
bool readWholeFile(const std::string& path, std::string& out, std::size_t maxBytes = kAnyFileSize,
                   FileKinds kinds = FileKinds::RegularOnly, ReadFailure* failure = nullptr);
bool readWholeFile(const std::string& path, std::vector<unsigned char>& out,
                   std::size_t maxBytes = kAnyFileSize, FileKinds kinds = FileKinds::RegularOnly,
                   ReadFailure* failure = nullptr);

}  // namespace cocos2d
