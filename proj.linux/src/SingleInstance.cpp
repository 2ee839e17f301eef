// The per-user lock file that keeps one instance running.
#include "SingleInstance.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kLockName = "halvora.lock";
// The record is written with one pwrite of a fixed width, so a reader never sees half of it.
constexpr size_t kRecordSize = 48;

std::string systemError(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

}  // namespace

SingleInstance::~SingleInstance() {
    release();
}

std::string SingleInstance::defaultLockPath() {
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    if (runtimeDir && runtimeDir[0] == '/') {
        std::string path = runtimeDir;
        if (path.back() != '/') path += '/';
        return path + kLockName;
    }
    return "/tmp/halvora-" + std::to_string(static_cast<unsigned long>(::geteuid())) + ".lock";
}

SingleInstance::Outcome SingleInstance::acquire(const std::string& path) {
    release();
    _holder = Holder();
    _error.clear();

    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        _error = systemError("cannot open the lock file", path);
        return Outcome::Failed;
    }
    // In a shared folder such as /tmp the name may have been taken by someone else: use only our own file.
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
        info.st_nlink != 1) {
        _error = "the lock file " + path + " is not a private regular file of this user";
        ::close(fd);
        return Outcome::Failed;
    }

    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        _fd = fd;
        _holder.pid = ::getpid();
        writeRecord(0);
        return Outcome::Acquired;
    }
    if (errno != EWOULDBLOCK) {
        _error = systemError("cannot lock", path);
        ::close(fd);
        return Outcome::Failed;
    }

    char record[kRecordSize + 1] = {};
    ssize_t got = ::pread(fd, record, kRecordSize, 0);
    ::close(fd);
    long pid = 0;
    unsigned long window = 0;
    // An empty or unreadable record means the holder has not even written its first line yet.
    if (got <= 0 || std::sscanf(record, "%ld %lu", &pid, &window) != 2 || pid <= 0)
        return Outcome::StillStarting;
    _holder.pid = static_cast<pid_t>(pid);
    if (window == 0) return Outcome::StillStarting;
    _holder.window = window;
    return Outcome::Running;
}

void SingleInstance::setWindow(unsigned long window) {
    if (_fd < 0) return;
    _holder.window = window;
    writeRecord(window);
}

void SingleInstance::writeRecord(unsigned long window) {
    char record[kRecordSize];
    std::memset(record, ' ', sizeof record);
    int length = std::snprintf(record, sizeof record, "%ld %lu", static_cast<long>(::getpid()), window);
    if (length > 0 && static_cast<size_t>(length) < sizeof record) record[length] = ' ';
    record[sizeof record - 1] = '\n';
    if (::pwrite(_fd, record, sizeof record, 0) != static_cast<ssize_t>(sizeof record)) return;
    if (::ftruncate(_fd, sizeof record) != 0) return;
}

void SingleInstance::release() {
    if (_fd < 0) return;
    // Emptied first: a start that reads the file between the unlock and the close must not find our window.
    if (::ftruncate(_fd, 0) != 0) {
        // The lock still goes; a reader then finds a stale record and checks the window's owner.
    }
    ::flock(_fd, LOCK_UN);
    ::close(_fd);
    _fd = -1;
    _holder = Holder();
}
