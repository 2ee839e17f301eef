// The scripts' direct file access: data files read whole, bytes written, zip archives unpacked safely.
#include "ScriptFiles.h"

#include "UniqueFile.h"

#include "base/ReadWholeFile.h"
#include "base/ZipUtils.h"
#include "platform/FileUtils.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

class Fd {
public:
    explicit Fd(int fd = -1) : _fd(fd) {}
    ~Fd() {
        if (_fd >= 0) ::close(_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& other) noexcept : _fd(other._fd) { other._fd = -1; }
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            if (_fd >= 0) ::close(_fd);
            _fd = other._fd;
            other._fd = -1;
        }
        return *this;
    }
    int get() const { return _fd; }
    // Closes now and reports whether the data reached the file system.
    bool close() {
        int fd = _fd;
        _fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int _fd;
};

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Opens (making it when missing) the folder `name` inside `parent`, never through a link.
Fd openChildFolder(int parent, const std::string& name) {
    if (::mkdirat(parent, name.c_str(), 0755) != 0 && errno != EEXIST) return Fd();
    return Fd(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// The folder that holds the entry's last component, walked from the destination one component at a time.
Fd openEntryFolder(int root, const std::string& name, std::string& leaf) {
    Fd current(::dup(root));
    size_t start = 0;
    for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', start)) {
        Fd next = openChildFolder(current.get(), name.substr(start, slash - start));
        if (next.get() < 0) return Fd();
        current = std::move(next);
        start = slash + 1;
    }
    leaf = name.substr(start);
    return current;
}

bool isLinkEntry(const unz_file_info& info) {
    constexpr unsigned long kUnixHost = 3;
    return (info.version >> 8) == kUnixHost && ((info.external_fa >> 16) & S_IFMT) == S_IFLNK;
}

bool extractCurrent(unzFile zip, int folder, const std::string& leaf) {
    if (cocos2d::unzOpenCurrentFile(zip) != UNZ_OK) return false;
    Fd out(::openat(folder, leaf.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
    bool ok = out.get() >= 0;
    std::vector<char> block(kZipCopyBlock);
    while (ok) {
        int n = cocos2d::unzReadCurrentFile(zip, block.data(), static_cast<unsigned>(block.size()));
        if (n == 0) break;
        ok = n > 0 && writeAll(out.get(), block.data(), static_cast<size_t>(n));
    }
    ok = out.close() && ok;
    // Closing the entry verifies its checksum: damaged data is a failure, not a file.
    return cocos2d::unzCloseCurrentFile(zip) == UNZ_OK && ok;
}

// One entry; false stops the whole unpacking.
bool unpackCurrent(unzFile zip, int root) {
    char name[kZipEntryNameBuffer] = {0};
    unz_file_info info;
    if (cocos2d::unzGetCurrentFileInfo(zip, &info, name, sizeof(name), nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    if (info.size_filename >= sizeof(name)) return true;  // would be cut: skipped
    std::string entry(name, info.size_filename);
    if (std::strlen(name) != entry.size() || !IsSafeZipEntryName(entry) || isLinkEntry(info)) return true;

    std::string leaf;
    Fd folder = openEntryFolder(root, entry, leaf);
    if (folder.get() < 0) return false;
    if (leaf.empty()) return true;  // a folder entry: made on the way
    return extractCurrent(zip, folder.get(), leaf);
}

// minizip refuses an archive without entries, which is only its end record: that one unpacks to nothing.
bool isEmptyArchive(const std::string& path) {
    constexpr size_t kEndRecord = 22;
    std::string bytes;
    if (!cocos2d::readWholeFile(path, bytes, kEndRecord + 0xFFFF) || bytes.size() < kEndRecord) return false;
    auto u16 = [&bytes](size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) |
               static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8;
    };
    // The record starts the file; its comment fills the rest.
    return bytes.compare(0, 4, "PK\x05\x06") == 0 && u16(8) == 0 && u16(10) == 0 &&
           u16(20) == bytes.size() - kEndRecord;
}

}  // namespace

bool ReadDataFile(const std::string& path, std::string& contents) {
    contents.clear();
    return cocos2d::readWholeFile(path, contents, kDatFileBufferSize - 1);
}

bool IsStandardFileMode(const std::string& mode) {
    if (mode.empty() || mode.size() > 3 || std::strchr("rwa", mode[0]) == nullptr) return false;
    bool plus = false, kind = false;
    for (size_t i = 1; i < mode.size(); ++i) {
        char c = mode[i];
        if (c == '+' && !plus) {
            plus = true;
        } else if ((c == 'b' || c == 't') && !kind) {
            kind = true;
        } else {
            return false;
        }
    }
    return true;
}

bool WriteDataToFile(const std::string& path, const std::string& data, long long length,
                     const std::string& mode) {
    if (!IsStandardFileMode(mode)) return false;
    std::string openMode;
    for (char c : mode)
        if (c != 't') openMode += c;  // text and binary are the same here
    openMode += 'e';                  // close-on-exec
    UniqueFile file(std::fopen(path.c_str(), openMode.c_str()));
    if (!file) return false;
    size_t count =
        length <= 0 ? 0 : std::min<unsigned long long>(static_cast<unsigned long long>(length), data.size());
    bool ok = count == 0 || std::fwrite(data.data(), 1, count, file.get()) == count;
    return std::fclose(file.release()) == 0 && ok;
}

bool IsSafeZipEntryName(const std::string& name) {
    if (name.empty() || name[0] == '/') return false;
    if (name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) return false;
    if (name.size() >= 2 && name[1] == ':') return false;
    size_t start = 0;
    for (;;) {
        size_t slash = name.find('/', start);
        std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..") return false;
        if (slash == std::string::npos) return true;
        if (part.empty()) return false;
        start = slash + 1;
    }
}

bool UnpackZipArchive(const std::string& zipPath, const std::string& destFolder) {
    std::string archivePath = cocos2d::FileUtils::getInstance()->getSuitableFOpen(zipPath);
    unzFile zip = cocos2d::unzOpen(archivePath.c_str());
    if (!zip) return isEmptyArchive(archivePath);
    unz_global_info global;
    bool ok = cocos2d::unzGetGlobalInfo(zip, &global) == UNZ_OK;
    if (ok && global.number_entry > 0) {
        // The destination is the script's choice and is used as given; only what lies below it is guarded.
        std::string root = destFolder.empty() ? "." : destFolder;
        if (!cocos2d::FileUtils::getInstance()->isDirectoryExist(root))
            cocos2d::FileUtils::getInstance()->createDirectory(root);
        Fd rootFd(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        ok = rootFd.get() >= 0;
        for (uLong i = 0; ok && i < global.number_entry; ++i) {
            ok = unpackCurrent(zip, rootFd.get());
            if (ok && i + 1 < global.number_entry) ok = cocos2d::unzGoToNextFile(zip) == UNZ_OK;
        }
    }
    cocos2d::unzClose(zip);
    return ok;
}
