// The scripts' direct file access: data files read whole, bytes written, zip archives unpacked safely.
#include "ScriptFiles.h"

#include "UniqueFile.h"

#include "base/ReadWholeFile.h"
#include "base/ZipUnpack.h"
#include "platform/ConfinedPath.h"
#include "platform/FileUtils.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// New files and folders as a plain program makes them, readable by all: what is unpacked is the scripts'
// data.
constexpr mode_t kFileMode = 0644;
constexpr mode_t kFolderMode = 0755;

// One entry written below the open folder, or skipped (nothing written) when its name was cut, would leave
// the folder or it is a link; false stops the whole unpacking.
bool unpackCurrent(cocos2d::ZipEntryReader& zip, int root) {
    cocos2d::ZipEntryReader::Entry entry;
    if (!zip.current(entry)) return false;
    if (!entry.nameIntact || entry.name.size() >= kZipEntryNameBuffer || entry.link ||
        !IsSafeZipEntryName(entry.name))
        return true;
    if (entry.name.back() == '/') return confined::makeFolderIn(root, entry.name, kFolderMode);
    const auto open = [&] {
        return confined::openForWritingIn(root, entry.name, false, true, kFileMode, kFolderMode);
    };
    return zip.writeCurrent(open, nullptr) == cocos2d::UnpackResult::Done;
}

bool unpackEntries(cocos2d::ZipEntryReader& zip, std::uint64_t count, int root) {
    for (std::uint64_t i = 0; i < count; ++i) {
        if (i > 0 && zip.next() != cocos2d::ZipEntryReader::Step::Moved) return false;
        if (!unpackCurrent(zip, root)) return false;
    }
    return true;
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
    // Stricter than the confined names: a colon after any first character, and empty components inside.
    return confined::isSafeName(name) && !(name.size() >= 2 && name[1] == ':') &&
           name.find("//") == std::string::npos;
}

bool UnpackZipArchive(const std::string& zipPath, const std::string& destFolder) {
    const std::string archivePath = cocos2d::FileUtils::getInstance()->getSuitableFOpen(zipPath);
    cocos2d::ZipEntryReader zip(archivePath);
    if (!zip.isOpen()) return isEmptyArchive(archivePath);
    std::uint64_t count = 0;
    if (!zip.entryCount(count)) return false;
    if (count == 0) return true;
    // The destination is the script's choice and is used as given; only what lies below it is guarded.
    const std::string root = destFolder.empty() ? "." : destFolder;
    if (!cocos2d::FileUtils::getInstance()->isDirectoryExist(root))
        cocos2d::FileUtils::getInstance()->createDirectory(root);
    const int rootFd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (rootFd < 0) return false;
    const bool ok = unpackEntries(zip, count, rootFd);
    ::close(rootFd);
    return ok;
}
