// Peer-chosen names under one folder: a text check, then a walk with openat and O_NOFOLLOW per component, so
// a link planted anywhere on the way cannot lead the write or the removal out of the folder.
#include "platform/ConfinedPath.h"

#include "base/ReadWholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <vector>

namespace confined {

namespace {

std::vector<std::string> components(const std::string& name) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string part = name.substr(start, end - start);
        if (!part.empty() && part != ".") parts.push_back(part);
        start = end + 1;
    }
    return parts;
}

// Closes a descriptor on every path out of a walk.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    void reset(int f) {
        if (fd >= 0) ::close(fd);
        fd = f;
    }
};

// The root folder itself, refused when it is a link: the folder above it is the program's to choose, the root
// may have been planted (a project ships what it likes under its own folder). A trailing '/' would make the
// system follow a link despite O_NOFOLLOW, so it goes first.
int openRoot(const std::string& root) {
    std::string path = root;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st;
    // The system names a link refused here "not a folder"; the reply and the log say what it is.
    if (fd < 0 && errno == ENOTDIR && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) errno = ELOOP;
    return fd;
}

// What new files and folders get unless a caller says otherwise: only the program may read them.
constexpr mode_t kFileMode = 0600;
constexpr mode_t kFolderMode = 0700;

// A copy of a descriptor the caller keeps, for a walk that closes what it starts from.
int borrowed(int fd) {
    return ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
}

// Opens the folder holding the last component, walking from `start` (closed here); -1 with errno when a
// folder is missing (and not made), is a link or is no folder.
int openParent(int start, const std::vector<std::string>& parts, bool makeFolders, mode_t folderMode) {
    Fd dir(start);
    if (dir.fd < 0) return -1;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        const char* part = parts[i].c_str();
        int next = ::openat(dir.fd, part, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0 && errno == ENOENT && makeFolders) {
            if (::mkdirat(dir.fd, part, folderMode) != 0 && errno != EEXIST) return -1;
            next = ::openat(dir.fd, part, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        if (next < 0) return -1;
        dir.reset(next);
    }
    int out = dir.fd;
    dir.fd = -1;
    return out;
}

int openParent(const std::string& root, const std::vector<std::string>& parts, bool makeFolders) {
    return openParent(openRoot(root), parts, makeFolders, kFolderMode);
}

// Opens start/name (start is closed here) with `flags` when it is a regular file reached without links, its
// status through st; -1 with errno set otherwise (EINVAL for an unsafe name or anything but a regular file).
int openRegularFile(int start, const std::string& name, int flags, bool makeFolders, struct stat& st,
                    mode_t fileMode, mode_t folderMode) {
    Fd from(start);
    if (!isSafeName(name)) {
        errno = EINVAL;
        return -1;
    }
    const std::vector<std::string> parts = components(name);
    from.fd = -1;
    Fd dir(openParent(start, parts, makeFolders, folderMode));
    if (dir.fd < 0) return -1;
    // O_NONBLOCK keeps a FIFO planted under the name from blocking the open; it is refused below.
    Fd file(::openat(dir.fd, parts.back().c_str(), flags | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, fileMode));
    if (file.fd < 0) return -1;
    if (::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        errno = EINVAL;
        return -1;
    }
    const int fd = file.fd;
    file.fd = -1;
    return fd;
}

int openForWriting(int start, const std::string& name, bool append, bool makeFolders, mode_t fileMode,
                   mode_t folderMode) {
    struct stat st;
    const int fd = openRegularFile(start, name, O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC),
                                   makeFolders, st, fileMode, folderMode);
    // The open's O_NONBLOCK was for a FIFO only; the file is written as any other.
    if (fd >= 0) ::fcntl(fd, F_SETFL, append ? O_APPEND : 0);
    return fd;
}

bool makeFolder(int start, const std::string& name, mode_t folderMode) {
    Fd from(start);
    if (!isSafeName(name)) return false;
    const std::vector<std::string> parts = components(name);
    from.fd = -1;
    Fd dir(openParent(start, parts, true, folderMode));
    if (dir.fd < 0) return false;
    if (::mkdirat(dir.fd, parts.back().c_str(), folderMode) != 0 && errno != EEXIST) return false;
    Fd made(::openat(dir.fd, parts.back().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    return made.fd >= 0;
}

}  // namespace

bool isSafeName(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos || name.find('\\') != std::string::npos)
        return false;
    if (name[0] == '/') return false;
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return !components(name).empty();
}

int openForWriting(const std::string& root, const std::string& name, bool append, bool makeFolders) {
    return openForWriting(openRoot(root), name, append, makeFolders, kFileMode, kFolderMode);
}

int openForWritingIn(int folder, const std::string& name, bool append, bool makeFolders, mode_t fileMode,
                     mode_t folderMode) {
    return openForWriting(borrowed(folder), name, append, makeFolders, fileMode, folderMode);
}

bool readRegularFile(const std::string& root, const std::string& name, std::size_t maxBytes,
                     std::string& out) {
    struct stat st;
    Fd file(openRegularFile(openRoot(root), name, O_RDONLY, false, st, kFileMode, kFolderMode));
    if (file.fd < 0) return false;
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        errno = EFBIG;
        return false;
    }
    return cocos2d::readToEnd(file.fd, maxBytes, out);
}

bool makeFolder(const std::string& root, const std::string& name) {
    return makeFolder(openRoot(root), name, kFolderMode);
}

bool makeFolderIn(int folder, const std::string& name, mode_t folderMode) {
    return makeFolder(borrowed(folder), name, folderMode);
}

RemoveResult removeRegularFile(const std::string& root, const std::string& name) {
    if (!isSafeName(name)) return RemoveResult::Refused;
    const std::vector<std::string> parts = components(name);
    Fd dir(openParent(root, parts, false));
    if (dir.fd < 0) return errno == ENOENT ? RemoveResult::Missing : RemoveResult::Refused;
    struct stat st;
    if (::fstatat(dir.fd, parts.back().c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? RemoveResult::Missing : RemoveResult::Refused;
    if (!S_ISREG(st.st_mode)) return RemoveResult::Refused;
    return ::unlinkat(dir.fd, parts.back().c_str(), 0) == 0 ? RemoveResult::Removed : RemoveResult::Refused;
}

bool exists(const std::string& root, const std::string& name) {
    if (!isSafeName(name)) return false;
    const std::vector<std::string> parts = components(name);
    Fd dir(openParent(root, parts, false));
    if (dir.fd < 0) return false;
    struct stat st;
    return ::fstatat(dir.fd, parts.back().c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace confined
