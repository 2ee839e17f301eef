// Keeps one instance of the program per user: a lock file held with flock, naming the running window.
#pragma once

#include <string>
#include <sys/types.h>

// The lock file lives in $XDG_RUNTIME_DIR (else /tmp, with the user id in its name), is opened
// O_CLOEXEC | O_NOFOLLOW with mode 0600 and holds one line "<pid> <window id>". The holder's window id is 0
// while it is still starting. The kernel drops the lock when the holder dies, so a crashed instance never
// blocks the next start.
class SingleInstance {
public:
    enum class Outcome {
        Acquired,       // this process is the instance
        StillStarting,  // another instance holds the lock and has no window yet; its pid when it wrote one
        Running,        // another instance holds the lock; its pid and window are in `holder`
        Failed,         // the lock file could not be used; `error` says why
    };

    struct Holder {
        pid_t pid = 0;
        unsigned long window = 0;
    };

    SingleInstance() = default;
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // The lock file's path for this user.
    static std::string defaultLockPath();

    Outcome acquire(const std::string& path);
    // While holding: records the window (0 again when it is gone).
    void setWindow(unsigned long window);
    // Lets go of the lock (and empties the record), so another start can take over.
    void release();

    const Holder& holder() const { return _holder; }
    const std::string& error() const { return _error; }

private:
    void writeRecord(unsigned long window);

    int _fd = -1;
    Holder _holder;
    std::string _error;
};

// Brings the running instance's window to the front (mapping it again when it was iconified), but only when
// the window still exists and its _NET_WM_PID is the holder's pid. False when nothing was raised.
bool raiseRunningInstance(const SingleInstance::Holder& holder);
