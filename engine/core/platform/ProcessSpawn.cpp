// Starting helper programs with posix_spawnp: an argument vector, standard input from /dev/null, reaped.
#include "platform/ProcessSpawn.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace cocos2d {

namespace {

using Clock = std::chrono::steady_clock;

// How long one wait for output lasts before the child's end is checked again.
constexpr int kOutputSliceMs = 20;
// How long to sleep between checks for the end of a child whose output is not read (or already closed).
constexpr auto kReapPause = std::chrono::milliseconds(2);

struct ChildSetup {
    std::vector<std::pair<int, int>> descriptors;           // {caller's, child's}, as in ProcessSpawnOptions
    bool ownGroup = false;                                  // a process group of its own
    const std::vector<std::string>* environment = nullptr;  // "NAME=value" over the caller's
    std::string workingFolder;                              // empty: the caller's
};

// The caller's environment with the overrides in place of the entries of the same names.
std::vector<char*> mergedEnvironment(const std::vector<std::string>& overrides) {
    std::vector<char*> merged;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string current(*entry);
        const std::string name = current.substr(0, current.find('='));
        const bool replaced = std::any_of(overrides.begin(), overrides.end(), [&name](const std::string& o) {
            return o.compare(0, name.size() + 1, name + "=") == 0;
        });
        if (!replaced) merged.push_back(*entry);
    }
    for (const std::string& entry : overrides)
        merged.push_back(const_cast<char*>(entry.c_str()));
    merged.push_back(nullptr);
    return merged;
}

// Starts the child. The pid, or -1 with the reason in *error (when given).
pid_t spawnChild(const std::vector<std::string>& argv, const ChildSetup& setup, int* error = nullptr) {
    if (error) *error = ENOENT;
    if (argv.empty() || argv[0].empty()) return -1;
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return -1;
    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return -1;
    }
    bool ready = posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0) == 0;
    for (const auto& [mine, theirs] : setup.descriptors)
        ready = ready && posix_spawn_file_actions_adddup2(&actions, mine, theirs) == 0;
    if (!setup.workingFolder.empty())
        ready = ready && posix_spawn_file_actions_addchdir_np(&actions, setup.workingFolder.c_str()) == 0;
    // The child starts with no signal blocked (the caller may be a worker thread that blocks some) and with
    // SIGPIPE at its default, whatever this process does with it.
    sigset_t none, pipeOnly;
    sigemptyset(&none);
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (setup.ownGroup) flags |= POSIX_SPAWN_SETPGROUP;
    ready = ready && posix_spawnattr_setsigmask(&attributes, &none) == 0 &&
            posix_spawnattr_setsigdefault(&attributes, &pipeOnly) == 0 &&
            (!setup.ownGroup || posix_spawnattr_setpgroup(&attributes, 0) == 0) &&
            posix_spawnattr_setflags(&attributes, flags) == 0;

    std::vector<char*> environment;
    if (setup.environment && !setup.environment->empty()) environment = mergedEnvironment(*setup.environment);
    char** envp = environment.empty() ? environ : environment.data();
    pid_t pid = -1;
    int failed = ready ? ::posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), envp) : EINVAL;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        if (error) *error = failed;
        return -1;
    }
    if (error) *error = 0;
    return pid;
}

// Reaps the child if it has ended; true once it is gone.
bool reapIfEnded(pid_t pid, ProcessRunResult& result) {
    int status = 0;
    pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) {
        result.exited = WIFEXITED(status);
        result.exitStatus = result.exited ? WEXITSTATUS(status) : -1;
        return true;
    }
    // Anything but "still running" or an interruption: the child is not ours to wait for any more.
    return done < 0 && errno != EINTR;
}

void reapBlocking(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

// Reads what is there; false at the end of the stream (or on an error).
bool readSome(int fd, ProcessRunResult& result, std::size_t maxOutput) {
    char buffer[4096];
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) return errno == EINTR || errno == EAGAIN;
    if (n == 0) return false;
    if (result.output.size() < maxOutput)
        result.output.append(buffer, std::min(static_cast<std::size_t>(n), maxOutput - result.output.size()));
    return true;
}

int millisecondsLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::max<long long>(0, std::min<long long>(left, 1 << 30)));
}

}  // namespace

ProcessRunResult runProcess(const std::vector<std::string>& argv, const ProcessRunOptions& options) {
    ProcessRunResult result;
    int pipeFds[2] = {-1, -1};
    if (options.captureOutput && ::pipe2(pipeFds, O_CLOEXEC) != 0) return result;
    ChildSetup setup;
    if (pipeFds[1] >= 0) setup.descriptors = {{pipeFds[1], 1}};
    setup.environment = &options.environment;
    const pid_t pid = spawnChild(argv, setup);
    if (pipeFds[1] >= 0) ::close(pipeFds[1]);
    int readFd = pipeFds[0];
    if (pid < 0) {
        if (readFd >= 0) ::close(readFd);
        return result;
    }
    result.started = true;

    const Clock::time_point deadline = Clock::now() + options.timeout;
    for (;;) {
        if (reapIfEnded(pid, result)) {
            // What the child wrote before it ended is in the pipe; a program it left running may hold the
            // pipe open, so only what is there now is taken.
            while (readFd >= 0 && millisecondsLeft(deadline) > 0) {
                pollfd ready{readFd, POLLIN, 0};
                if (::poll(&ready, 1, 0) <= 0 || !readSome(readFd, result, options.maxOutput)) break;
            }
            break;
        }
        const int left = millisecondsLeft(deadline);
        if (left == 0) {
            ::kill(pid, SIGKILL);
            reapBlocking(pid);
            break;
        }
        if (readFd >= 0) {
            pollfd ready{readFd, POLLIN, 0};
            if (::poll(&ready, 1, std::min(left, kOutputSliceMs)) > 0 &&
                !readSome(readFd, result, options.maxOutput)) {
                ::close(readFd);
                readFd = -1;
            }
        } else {
            std::this_thread::sleep_for(
                std::min<std::chrono::milliseconds>(kReapPause, std::chrono::milliseconds(left)));
        }
    }
    if (readFd >= 0) ::close(readFd);
    return result;
}

pid_t startProcess(const std::vector<std::string>& argv) {
    const pid_t pid = spawnChild(argv, ChildSetup());
    if (pid < 0) return -1;
    try {
        std::thread([pid] { reapBlocking(pid); }).detach();
    } catch (const std::system_error&) {
        // No thread to wait with: the child stays a zombie once it ends, until this process ends.
    }
    return pid;
}

SpawnedProcess spawnWithOutputPipe(const std::vector<std::string>& argv) {
    SpawnedProcess spawned;
    int pipeFds[2] = {-1, -1};
    if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        spawned.error = errno;
        return spawned;
    }
    // The child's end blocks as any standard output does; only the reading end is non-blocking.
    const int writeFlags = ::fcntl(pipeFds[1], F_GETFL);
    if (writeFlags >= 0) ::fcntl(pipeFds[1], F_SETFL, writeFlags & ~O_NONBLOCK);
    ChildSetup setup;
    setup.descriptors = {{pipeFds[1], 1}, {pipeFds[1], 2}};
    setup.ownGroup = true;
    spawned.pid = spawnChild(argv, setup, &spawned.error);
    ::close(pipeFds[1]);
    if (spawned.pid < 0) {
        ::close(pipeFds[0]);
        return spawned;
    }
    spawned.outputFd = pipeFds[0];
    return spawned;
}

SpawnedProcess spawnProcess(const std::vector<std::string>& argv, const ProcessSpawnOptions& options) {
    ChildSetup setup;
    setup.descriptors = options.descriptors;
    setup.environment = &options.environment;
    setup.workingFolder = options.workingFolder;
    SpawnedProcess spawned;
    spawned.pid = spawnChild(argv, setup, &spawned.error);
    return spawned;
}

}  // namespace cocos2d
