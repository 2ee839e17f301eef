// The confined unpacking of zip files: a pass that checks every entry, then one that writes them.
#include "base/ZipUnpack.h"

#include "platform/ConfinedPath.h"

#include <minizip/unzip.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace cocos2d {

namespace {

constexpr std::size_t kNameBuffer = 4096;
constexpr unsigned kCopyBlock = 1 << 16;

struct Archive {
    unzFile zip;
    explicit Archive(const std::string& path) : zip(unzOpen64(path.c_str())) {}
    ~Archive() {
        if (zip) unzClose(zip);
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;
};

struct Entry {
    std::string name;
    unz_file_info64 info;
};

bool isLinkEntry(const unz_file_info64& info) {
    constexpr unsigned long kUnixHost = 3;
    return (info.version >> 8) == kUnixHost && ((info.external_fa >> 16) & S_IFMT) == S_IFLNK;
}

// The current entry's name and details; false when they cannot be read.
bool readEntry(unzFile zip, Entry& entry, bool& nameIntact) {
    char name[kNameBuffer] = {0};
    if (unzGetCurrentFileInfo64(zip, &entry.info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    nameIntact = entry.info.size_filename < sizeof name;
    entry.name.assign(name, nameIntact ? entry.info.size_filename : 0);
    nameIntact = nameIntact && std::strlen(name) == entry.name.size();
    return true;
}

UnpackResult checkEntries(unzFile zip) {
    unz_global_info64 global;
    if (unzGetGlobalInfo64(zip, &global) != UNZ_OK) return UnpackResult::BadArchive;
    std::uint64_t total = 0;
    for (ZPOS64_T i = 0; i < global.number_entry; ++i) {
        if (i > 0 && unzGoToNextFile(zip) != UNZ_OK) return UnpackResult::BadArchive;
        Entry entry;
        bool nameIntact = false;
        if (!readEntry(zip, entry, nameIntact)) return UnpackResult::BadArchive;
        if (!nameIntact || !confined::isSafeName(entry.name) || isLinkEntry(entry.info))
            return UnpackResult::UnsafeEntry;
        if ((entry.info.flag & 1u) != 0) return UnpackResult::BadArchive;
        if (entry.info.uncompressed_size > kMaxUnpackedBytes - total) return UnpackResult::BadArchive;
        total += entry.info.uncompressed_size;
    }
    return UnpackResult::Done;
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

UnpackResult writeCurrent(unzFile zip, const std::string& folder, const std::string& name,
                          const std::atomic<bool>* cancelled) {
    if (name.back() == '/')
        return confined::makeFolder(folder, name) ? UnpackResult::Done : UnpackResult::CannotWrite;
    if (unzOpenCurrentFile(zip) != UNZ_OK) return UnpackResult::BadArchive;
    UnpackResult result = UnpackResult::Done;
    const int fd = confined::openForWriting(folder, name, false, true);
    if (fd < 0) result = UnpackResult::CannotWrite;
    std::vector<char> block(kCopyBlock);
    while (result == UnpackResult::Done) {
        if (cancelled && cancelled->load()) {
            result = UnpackResult::Cancelled;
            break;
        }
        const int n = unzReadCurrentFile(zip, block.data(), kCopyBlock);
        if (n == 0) break;
        if (n < 0)
            result = UnpackResult::BadArchive;
        else if (!writeAll(fd, block.data(), static_cast<std::size_t>(n)))
            result = UnpackResult::CannotWrite;
    }
    if (fd >= 0 && ::close(fd) != 0 && result == UnpackResult::Done) result = UnpackResult::CannotWrite;
    // Closing the entry verifies its checksum: damaged data is a failure, not a file.
    if (unzCloseCurrentFile(zip) != UNZ_OK && result == UnpackResult::Done) result = UnpackResult::BadArchive;
    return result;
}

}  // namespace

UnpackResult unpackZipInto(const std::string& zipPath, const std::string& folder,
                           const std::atomic<bool>* cancelled) {
    Archive archive(zipPath);
    if (!archive.zip) return UnpackResult::BadArchive;
    UnpackResult result = checkEntries(archive.zip);
    if (result != UnpackResult::Done) return result;
    if (unzGoToFirstFile(archive.zip) != UNZ_OK) return UnpackResult::BadArchive;
    for (bool more = true; more;) {
        Entry entry;
        bool nameIntact = false;
        if (!readEntry(archive.zip, entry, nameIntact)) return UnpackResult::BadArchive;
        if (!nameIntact || isLinkEntry(entry.info)) return UnpackResult::UnsafeEntry;
        result = writeCurrent(archive.zip, folder, entry.name, cancelled);
        if (result != UnpackResult::Done) return result;
        const int next = unzGoToNextFile(archive.zip);
        if (next != UNZ_OK && next != UNZ_END_OF_LIST_OF_FILE) return UnpackResult::BadArchive;
        more = next == UNZ_OK;
    }
    return UnpackResult::Done;
}

}  // namespace cocos2d
