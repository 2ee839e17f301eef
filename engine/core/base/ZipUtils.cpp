// ZipFile over minizip, with the archive read from a private in-memory copy.
#include "base/ZipUtils.h"

#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace cocos2d {

namespace {

// The archive's own bytes plus a read position that reads and seeks never move past their end.
struct MemoryStream {
    std::vector<unsigned char> bytes;
    ZPOS64_T position = 0;
};

// Write opens are refused. Otherwise the opaque pointer becomes the stream, so every other
// callback receives the MemoryStream.
voidpf ZCALLBACK memOpen(voidpf opaque, const void* /*filename*/, int mode) {
    if ((mode & ZLIB_FILEFUNC_MODE_WRITE) != 0) return nullptr;
    return opaque;
}

uLong ZCALLBACK memRead(voidpf /*opaque*/, voidpf stream, void* buf, uLong size) {
    auto* m = static_cast<MemoryStream*>(stream);
    // Reads at most what remains: with 10 bytes and the position at 8, a request for 5 copies 2
    // and moves to 10.
    ZPOS64_T available = m->position < m->bytes.size() ? m->bytes.size() - m->position : 0;
    uLong n = size < available ? size : static_cast<uLong>(available);
    if (n > 0) std::memcpy(buf, m->bytes.data() + m->position, n);
    m->position += n;
    return n;
}

// Writing is not supported: zero bytes are reported written.
uLong ZCALLBACK memWrite(voidpf, voidpf, const void*, uLong) {
    return 0;
}

ZPOS64_T ZCALLBACK memTell(voidpf /*opaque*/, voidpf stream) {
    return static_cast<MemoryStream*>(stream)->position;
}

long ZCALLBACK memSeek(voidpf /*opaque*/, voidpf stream, ZPOS64_T offset, int origin) {
    auto* m = static_cast<MemoryStream*>(stream);
    ZPOS64_T base;
    switch (origin) {
        case ZLIB_FILEFUNC_SEEK_SET:
            base = 0;
            break;
        case ZLIB_FILEFUNC_SEEK_CUR:
            base = m->position;
            break;
        case ZLIB_FILEFUNC_SEEK_END:
            base = m->bytes.size();
            break;
        default:
            return -1;
    }
    // The new position may not pass the end; the test subtracts rather than adds, so a huge offset
    // cannot overflow. With 100 bytes, SEEK_END accepts only offset 0.
    if (offset > m->bytes.size() - (base < m->bytes.size() ? base : m->bytes.size())) return -1;
    m->position = base + offset;
    return 0;
}

int ZCALLBACK memClose(voidpf, voidpf) {
    return 0;
}
int ZCALLBACK memError(voidpf, voidpf) {
    return 0;
}

}  // namespace

// Owns the in-memory bytes and the minizip handle reading them, plus an index built once by
// createWithBuffer. names keeps archive order for the walk, entries maps each name to its position
// and inflated size, and cursor is the walk's place in names.
struct ZipFile::Impl {
    MemoryStream stream;
    unzFile zip = nullptr;
    struct Entry {
        unz64_file_pos position;
        ZPOS64_T uncompressedSize;
    };
    std::vector<std::string> names;
    std::unordered_map<std::string, Entry> entries;
    size_t cursor = 0;
};

ZipFile::ZipFile() : _impl(new Impl) {}

// The handle is closed in the body, before the members, and so before the bytes it reads are
// freed.
ZipFile::~ZipFile() {
    if (_impl->zip) unzClose(_impl->zip);
}

ZipFile* ZipFile::createWithBuffer(const void* buffer, unsigned long size) {
    if (!buffer || size == 0) return nullptr;
    // Held in a unique_ptr so each failed step below deletes the half-built file, closing the
    // handle through the destructor.
    std::unique_ptr<ZipFile> zip(new ZipFile());
    Impl& impl = *zip->_impl;
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    impl.stream.bytes.assign(bytes, bytes + size);

    zlib_filefunc64_def io;
    io.zopen64_file = memOpen;
    io.zread_file = memRead;
    io.zwrite_file = memWrite;
    io.ztell64_file = memTell;
    io.zseek64_file = memSeek;
    io.zclose_file = memClose;
    io.zerror_file = memError;
    // The stream lives inside Impl, which keeps one address for the file's life, so minizip may
    // hold this pointer.
    io.opaque = &impl.stream;
    // The name only reaches memOpen, which ignores it.
    impl.zip = unzOpen2_64("memory", &io);
    if (!impl.zip) return nullptr;

    // Index the entries once: names in archive order for the walk, positions for direct access.
    int status = unzGoToFirstFile(impl.zip);
    while (status == UNZ_OK) {
        unz_file_info64 info;
        char name[1024];
        if (unzGetCurrentFileInfo64(impl.zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
            return nullptr;
        Impl::Entry entry;
        if (unzGetFilePos64(impl.zip, &entry.position) != UNZ_OK) return nullptr;
        entry.uncompressedSize = info.uncompressed_size;
        std::string key(name, strnlen(name, sizeof name));
        // A name that did not fit the buffer is left out, and of entries sharing one name only the
        // first is indexed.
        if (info.size_filename < sizeof name && impl.entries.emplace(key, entry).second)
            impl.names.push_back(key);
        status = unzGoToNextFile(impl.zip);
    }
    // Any stop other than the end of the list refuses the whole archive.
    if (status != UNZ_END_OF_LIST_OF_FILE) return nullptr;
    return zip.release();
}

std::string ZipFile::getFirstFilename() {
    _impl->cursor = 0;
    return _impl->names.empty() ? std::string() : _impl->names[0];
}

std::string ZipFile::getNextFilename() {
    // Past the last name the cursor is parked at size() and stays there: with [a, b], first gives
    // a, then b, then "" on each later call.
    if (_impl->cursor + 1 >= _impl->names.size()) {
        _impl->cursor = _impl->names.size();
        return std::string();
    }
    return _impl->names[++_impl->cursor];
}

bool ZipFile::fileExists(const std::string& fileName) const {
    return _impl->entries.count(fileName) != 0;
}

unsigned char* ZipFile::getFileData(const std::string& fileName, ssize_t* size) {
    if (size) *size = 0;
    auto it = _impl->entries.find(fileName);
    if (it == _impl->entries.end()) return nullptr;
    ZPOS64_T expected = it->second.uncompressedSize;
    // The size is the one the directory declares; the reads below must produce exactly that many
    // bytes.
    if (expected == 0 || expected > kMaxEntrySize) return nullptr;
    unz64_file_pos position = it->second.position;
    if (unzGoToFilePos64(_impl->zip, &position) != UNZ_OK) return nullptr;
    if (unzOpenCurrentFile(_impl->zip) != UNZ_OK) return nullptr;

    auto* buffer = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(expected)));
    bool ok = buffer != nullptr;
    ZPOS64_T done = 0;
    while (ok && done < expected) {
        ZPOS64_T left = expected - done;
        // unzReadCurrentFile takes an unsigned count and returns an int, so reads go in pieces of
        // at most 1 GiB. A read of 0 or less before the end is a failure.
        unsigned chunk = left > (1u << 30) ? (1u << 30) : static_cast<unsigned>(left);
        int n = unzReadCurrentFile(_impl->zip, buffer + done, chunk);
        if (n <= 0)
            ok = false;
        else
            done += static_cast<ZPOS64_T>(n);
    }
    if (ok) {
        // Nothing may follow the declared size.
        unsigned char extra;
        if (unzReadCurrentFile(_impl->zip, &extra, 1) != 0) ok = false;
    }
    // Closing checks the CRC once the whole entry was read.
    if (unzCloseCurrentFile(_impl->zip) != UNZ_OK) ok = false;
    if (!ok) {
        std::free(buffer);
        return nullptr;
    }
    if (size) *size = static_cast<ssize_t>(expected);
    return buffer;
}

}  // namespace cocos2d
