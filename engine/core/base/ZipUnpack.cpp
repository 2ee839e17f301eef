// The entry reader over minizip, and the confined unpacking: a pass that checks every entry, then one that
// writes them.
#include "base/ZipUnpack.h"

#include "base/ReadWholeFile.h"
#include "platform/ConfinedPath.h"

#include <minizip/unzip.h>

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace cocos2d {

namespace {

// A name of this many bytes or more is not taken whole and counts as not intact.
constexpr std::size_t kNameBuffer = 4096;
// 64 KiB per read; cancellation is checked between blocks.
constexpr unsigned kCopyBlock = 1 << 16;

}  // namespace

// _zip stays null when the archive cannot be opened, and every method below checks it first.
ZipEntryReader::ZipEntryReader(const std::string& path) : _zip(unzOpen64(path.c_str())) {}

ZipEntryReader::~ZipEntryReader() {
    if (_zip) unzClose(_zip);
}

bool ZipEntryReader::entryCount(std::uint64_t& count) {
    unz_global_info64 global;
    if (!_zip || unzGetGlobalInfo64(_zip, &global) != UNZ_OK) return false;
    count = global.number_entry;
    return true;
}

bool ZipEntryReader::rewind() {
    return _zip && unzGoToFirstFile(_zip) == UNZ_OK;
}

ZipEntryReader::Step ZipEntryReader::next() {
    // Without an archive the call becomes UNZ_PARAMERROR and so Failed.
    const int moved = _zip ? unzGoToNextFile(_zip) : UNZ_PARAMERROR;
    return moved == UNZ_OK ? Step::Moved : moved == UNZ_END_OF_LIST_OF_FILE ? Step::End : Step::Failed;
}

bool ZipEntryReader::current(Entry& entry) {
    char name[kNameBuffer] = {0};
    unz_file_info64 info;
    if (!_zip || unzGetCurrentFileInfo64(_zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    // Intact only if the name fit the buffer and holds no zero byte. A three-byte name with a zero
    // as its second byte has strlen 1, not 3, so it is refused. A cut name is stored empty.
    entry.nameIntact = info.size_filename < sizeof name;
    entry.name.assign(name, entry.nameIntact ? info.size_filename : 0);
    entry.nameIntact = entry.nameIntact && std::strlen(name) == entry.name.size();
    constexpr unsigned long kUnixHost = 3;
    // A Unix-made entry (host 3 in the high byte of "version made by") keeps its st_mode in the
    // upper 16 bits of the external attributes; file-type bits equal to S_IFLNK mark a link.
    entry.link = (info.version >> 8) == kUnixHost && ((info.external_fa >> 16) & S_IFMT) == S_IFLNK;
    // Bit 0 of the general purpose flag marks an encrypted entry.
    entry.encrypted = (info.flag & 1u) != 0;
    entry.size = info.uncompressed_size;
    return true;
}

UnpackResult ZipEntryReader::writeCurrent(const std::function<int()>& openOutput,
                                          const std::atomic<bool>* cancelled) {
    if (!_zip || unzOpenCurrentFile(_zip) != UNZ_OK) return UnpackResult::BadArchive;
    UnpackResult result = UnpackResult::Done;
    // The output is opened only after the entry's data opened. When it fails the copy loop is
    // skipped, but the entry is still closed below.
    const int fd = openOutput();
    if (fd < 0) result = UnpackResult::CannotWrite;
    std::vector<char> block(kCopyBlock);
    while (result == UnpackResult::Done) {
        if (cancelled && cancelled->load()) {
            result = UnpackResult::Cancelled;
            break;
        }
        const int n = unzReadCurrentFile(_zip, block.data(), kCopyBlock);
        // Zero bytes read means the entry's data is finished.
        if (n == 0) break;
        if (n < 0)
            result = UnpackResult::BadArchive;
        else if (!writeAll(fd, block.data(), static_cast<std::size_t>(n)))
            result = UnpackResult::CannotWrite;
    }
    // Each later check keeps the first failure: a close error becomes CannotWrite only when
    // nothing went wrong before.
    if (fd >= 0 && ::close(fd) != 0 && result == UnpackResult::Done) result = UnpackResult::CannotWrite;
    // Closing the entry verifies its checksum: damaged data is a failure, not a file.
    if (unzCloseCurrentFile(_zip) != UNZ_OK && result == UnpackResult::Done)
        result = UnpackResult::BadArchive;
    return result;
}

namespace {

// Walks from the current entry, the first after opening, advancing from the second on; the
// declared count bounds the walk.
UnpackResult checkEntries(ZipEntryReader& zip) {
    std::uint64_t count = 0, total = 0;
    if (!zip.entryCount(count)) return UnpackResult::BadArchive;
    for (std::uint64_t i = 0; i < count; ++i) {
        if (i > 0 && zip.next() != ZipEntryReader::Step::Moved) return UnpackResult::BadArchive;
        ZipEntryReader::Entry entry;
        if (!zip.current(entry)) return UnpackResult::BadArchive;
        if (!entry.nameIntact || !confined::isSafeName(entry.name) || entry.link)
            return UnpackResult::UnsafeEntry;
        if (entry.encrypted) return UnpackResult::BadArchive;
        // Written as a subtraction so the sum cannot overflow. With 1.5 GiB counted, a 0.6 GiB
        // entry exceeds the 0.5 GiB left and is refused.
        if (entry.size > kMaxUnpackedBytes - total) return UnpackResult::BadArchive;
        total += entry.size;
    }
    return UnpackResult::Done;
}

}  // namespace

UnpackResult unpackZipInto(const std::string& zipPath, const std::string& folder,
                           const std::atomic<bool>* cancelled) {
    ZipEntryReader zip(zipPath);
    if (!zip.isOpen()) return UnpackResult::BadArchive;
    UnpackResult result = checkEntries(zip);
    if (result != UnpackResult::Done) return result;
    // The check pass left the last entry current, so the write pass starts again from the first.
    if (!zip.rewind()) return UnpackResult::BadArchive;
    for (;;) {
        ZipEntryReader::Entry entry;
        if (!zip.current(entry)) return UnpackResult::BadArchive;
        if (!entry.nameIntact || entry.link) return UnpackResult::UnsafeEntry;
        // A name ending in '/' is a folder entry and is made rather than written.
        if (entry.name.back() == '/')
            result =
                confined::makeFolder(folder, entry.name) ? UnpackResult::Done : UnpackResult::CannotWrite;
        else
            result = zip.writeCurrent(
                [&] { return confined::openForWriting(folder, entry.name, false, true); }, cancelled);
        // The first failure stops unpacking and leaves earlier entries in place.
        if (result != UnpackResult::Done) return result;
        const ZipEntryReader::Step step = zip.next();
        // Reaching the end after the last entry is success; any other failure to move is
        // BadArchive.
        if (step != ZipEntryReader::Step::Moved)
            return step == ZipEntryReader::Step::End ? UnpackResult::Done : UnpackResult::BadArchive;
    }
}

}  // namespace cocos2d
