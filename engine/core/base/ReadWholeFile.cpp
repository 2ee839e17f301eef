// The whole-file reads (open, check the kind and the size, then read until the end) and the whole write.
#include "base/ReadWholeFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cocos2d {

namespace {

// Reads into a local buffer and swaps it into out only on success, so out stays untouched on any
// failure; expected only sizes the first reservation, capped at maxBytes.
template <class Bytes>
bool readInto(int fd, std::size_t maxBytes, std::size_t expected, Bytes& out) {
    Bytes content;
    content.reserve(expected < maxBytes ? expected : maxBytes);
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        // Compares against the room left instead of adding to the size, so the sum cannot
        // overflow; with maxBytes 10 and 8 bytes held, a 3-byte read fails with EFBIG.
        if (static_cast<std::size_t>(n) > maxBytes - content.size()) {
            errno = EFBIG;
            return false;
        }
        content.insert(content.end(), buffer, buffer + n);
    }
    out.swap(content);
    return true;
}

template <class Bytes>
bool readFile(const std::string& path, Bytes& out, std::size_t maxBytes, FileKinds kinds,
              ReadFailure* failure) {
    ReadFailure ignored;
    // A null failure pointer writes into a local, so the code below can set why without checking.
    ReadFailure& why = failure ? *failure : ignored;
    why = ReadFailure::None;
    // O_NONBLOCK only lets a FIFO be seen and refused instead of waiting for a writer; a regular file
    // reads the same either way.
    const int flags = O_RDONLY | O_CLOEXEC | (kinds == FileKinds::RegularOnly ? O_NONBLOCK : 0);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        why = ReadFailure::Open;
        return false;
    }
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    bool ok = true;
    if (kinds == FileKinds::RegularOnly && !regular) {
        why = ReadFailure::NotRegular;
        errno = EINVAL;
        ok = false;
    } else if (regular && static_cast<unsigned long long>(st.st_size) > maxBytes) {
        why = ReadFailure::TooLarge;
        errno = EFBIG;
        ok = false;
    } else if (!readInto(fd, maxBytes, regular ? static_cast<std::size_t>(st.st_size) : 0, out)) {
        // readInto sets EFBIG when the cap is passed; other errno values come from read.
        why = errno == EFBIG ? ReadFailure::TooLarge : ReadFailure::Read;
        ok = false;
    }
    // close may overwrite errno, so the cause found above is saved and restored for the caller.
    const int error = errno;
    ::close(fd);
    errno = error;
    return ok;
}

}  // namespace

bool readToEnd(int fd, std::size_t maxBytes, std::string& out) {
    return readInto(fd, maxBytes, 0, out);
}

bool writeAll(int fd, const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        // A write of zero bytes with no error would loop forever, so it is reported as ENOSPC.
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool readWholeFile(const std::string& path, std::string& out, std::size_t maxBytes, FileKinds kinds,
                   ReadFailure* failure) {
    return readFile(path, out, maxBytes, kinds, failure);
}

bool readWholeFile(const std::string& path, std::vector<unsigned char>& out, std::size_t maxBytes,
                   FileKinds kinds, ReadFailure* failure) {
    return readFile(path, out, maxBytes, kinds, failure);
}

}  // namespace cocos2d
