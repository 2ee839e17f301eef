// A child process started through the engine's spawn helper, its pipes, bounded waits and reaping, and the
// thread that collects its output lines.
#include "ChildProcess.h"

#include "platform/ProcessSpawn.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

// How often a wait for the child's end looks again.
constexpr std::chrono::milliseconds kWaitPause{5};
// How long the line reader waits for output before it looks whether it should stop.
constexpr std::chrono::milliseconds kReaderSlice{100};

// Setting the descriptor to -1 makes repeated calls harmless, and later checks of `fd >= 0` see it
// as closed.
void closeIfOpen(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// Gives poll a timeout in milliseconds. A deadline already past gives 0, and a large one is
// clamped to 2^30 so it fits an int. For example, a deadline 250 ms ahead gives 250.
int millisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 1 << 30));
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const ChildOptions& options) {
    cocos2d::ProcessSpawnOptions spawn;
    // Each entry is passed to the child as "name=value".
    for (const auto& [name, value] : options.environment)
        spawn.environment.push_back(name + "=" + value);
    spawn.workingFolder = options.workingFolder;

    // The child's ends, closed here once it has them.
    int inputEnd = -1, outputEnd = -1, file = -1;
    int fds[2];
    // The read end becomes the child's descriptor 0, and the parent keeps the write end in _input.
    // If pipe2 fails, the constructor returns before spawning anything.
    if (options.inputPipe) {
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        inputEnd = fds[0];
        _input = fds[1];
        spawn.descriptors.push_back({inputEnd, 0});
    }
    if (!options.outputFile.empty()) {
        // Appends to the file and creates it with mode 0600 if needed. The one descriptor serves
        // as both stdout and stderr of the child.
        file = ::open(options.outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (file >= 0) spawn.descriptors.insert(spawn.descriptors.end(), {{file, 1}, {file, 2}});
    }
    // Last, so that a pipe given the number 1 takes the place of the file there.
    if (options.outputPipe >= 0 && ::pipe2(fds, O_CLOEXEC) == 0) {
        // The child writes to the descriptor number given in outputPipe, and the parent reads from
        // _output.
        outputEnd = fds[1];
        _output = fds[0];
        spawn.descriptors.push_back({outputEnd, options.outputPipe});
    }
    // The child is spawned only if every channel that was asked for has opened.
    const bool ready = (!options.inputPipe || _input >= 0) && (options.outputFile.empty() || file >= 0) &&
                       (options.outputPipe < 0 || _output >= 0);
    if (ready) _pid = cocos2d::spawnProcess(argv, spawn).pid;
    // Closes the parent's copies of the child's ends. Without this, the parent's own copy of the
    // output write end would keep the pipe open, and readLine would never see end-of-file when the
    // child exits.
    closeIfOpen(inputEnd);
    closeIfOpen(outputEnd);
    closeIfOpen(file);
    // If spawning failed or was skipped, the pid becomes -1 and the parent's ends are closed.
    if (_pid <= 0) {
        _pid = -1;
        closeIfOpen(_input);
        closeIfOpen(_output);
    }
}

// Closes input first. A child still running gets SIGKILL and is reaped with a blocking wait, so it
// does not stay a zombie.
ChildProcess::~ChildProcess() {
    closeIfOpen(_input);
    if (started() && !_reaped) {
        ::kill(_pid, SIGKILL);
        reap(true);
    }
    closeIfOpen(_output);
}

void ChildProcess::closeInput() {
    closeIfOpen(_input);
}

// Retries while waitpid is interrupted. With WNOHANG, a running child gives 0 and the method
// returns false. The status is the exit code, or 128 plus the signal number, so SIGKILL (9) gives
// 137.
bool ChildProcess::reap(bool block) {
    if (_reaped) return true;
    int raw = 0;
    pid_t got;
    do {
        got = ::waitpid(_pid, &raw, block ? 0 : WNOHANG);
    } while (got < 0 && errno == EINTR);
    if (got == 0) return false;
    _reaped = true;
    if (got == _pid) _status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return true;
}

// Checks every 5 ms until the deadline. `status` is written only when the method returns true.
bool ChildProcess::waitExit(int& status, std::chrono::milliseconds limit) {
    if (!started()) return false;
    const auto deadline = Clock::now() + limit;
    while (!reap(false)) {
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(kWaitPause);
    }
    status = _status;
    return true;
}

bool ChildProcess::isRunning() {
    return started() && !reap(false);
}

void ChildProcess::kill(int signal) {
    if (started() && !_reaped) ::kill(_pid, signal);
}

// Closing input lets a child that reads stdin see end-of-file. The child then gets one grace
// period, SIGTERM, a second grace period, and finally SIGKILL with a blocking reap. A child that
// never started gives -1.
int ChildProcess::finish(std::chrono::milliseconds grace) {
    closeInput();
    int status = -1;
    if (!started() || waitExit(status, grace)) return status;
    kill(SIGTERM);
    if (waitExit(status, grace)) return status;
    kill(SIGKILL);
    reap(true);
    return _status;
}

ChildProcess::Read ChildProcess::readLine(std::string& line, std::chrono::milliseconds limit) {
    return readLine(line, Clock::now() + limit);
}

// Buffered complete lines are served first. At end of output, a final line with no newline is
// returned, and Ended only after that. For example, pending "a\nb" at end-of-file gives "a", then
// "b", then Ended.
ChildProcess::Read ChildProcess::readLine(std::string& line, Clock::time_point deadline) {
    for (;;) {
        const size_t end = _pending.find('\n');
        if (end != std::string::npos) {
            line = _pending.substr(0, end);
            _pending.erase(0, end + 1);
            return Read::Line;
        }
        if (_outputEnded || _output < 0) {
            if (_pending.empty()) return Read::Ended;
            line.swap(_pending);
            _pending.clear();
            return Read::Line;
        }
        pollfd ready{_output, POLLIN, 0};
        // A timeout gives TimedOut. An interrupted poll reads nothing and loops again.
        const int polled = ::poll(&ready, 1, millisecondsUntil(deadline));
        if (polled == 0) return Read::TimedOut;
        if (polled < 0 && errno != EINTR) {
            _outputEnded = true;
            continue;
        }
        char buffer[4096];
        // Reads only when poll reported input. A read of 0 bytes, or an error other than EINTR or
        // EAGAIN, marks the output as ended.
        const ssize_t n = polled > 0 ? ::read(_output, buffer, sizeof buffer) : -1;
        if (n > 0)
            _pending.append(buffer, static_cast<size_t>(n));
        else if (n == 0 || (errno != EINTR && errno != EAGAIN))
            _outputEnded = true;
    }
}

// The reader thread starts as soon as _reader is built, and runs readLoop.
ChildLines::ChildLines(ChildProcess& child) : _child(child), _reader([this] { readLoop(); }) {}

// The stop flag is checked between reads, and each read waits at most kReaderSlice (100 ms), so
// the join waits about that long for the thread.
ChildLines::~ChildLines() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _reader.join();
}

// Stops when asked to or when the output ends. In both cases it sets _ended and wakes waiters, so
// waitFor and waitForEnd return.
void ChildLines::readLoop() {
    std::string line;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (_stopping) break;
        }
        const ChildProcess::Read read = _child.readLine(line, kReaderSlice);
        if (read == ChildProcess::Read::Ended) break;
        if (read == ChildProcess::Read::Line) {
            std::lock_guard<std::mutex> lock(_mutex);
            _lines.push_back(line);
            _changed.notify_all();
        }
    }
    std::lock_guard<std::mutex> lock(_mutex);
    _ended = true;
    _changed.notify_all();
}

// `checked` carries over between wakeups, so each line is tested once. After the deadline passes
// there is one last scan, for lines that came in the meantime. The result is "" when nothing
// matched before the deadline or before the output ended.
std::string ChildLines::waitFor(const std::function<bool(const std::string&)>& matches,
                                std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    std::unique_lock<std::mutex> lock(_mutex);
    size_t checked = 0;
    for (bool last = false;;) {
        for (; checked < _lines.size(); ++checked)
            if (matches(_lines[checked])) return _lines[checked];
        if (last || _ended) return "";
        // Also returns on any notification, after which only the new lines are scanned.
        last = _changed.wait_until(lock, deadline) == std::cv_status::timeout;
    }
}

// Returns a copy taken under the lock, so callers never touch _lines while the reader appends.
std::vector<std::string> ChildLines::lines() {
    std::lock_guard<std::mutex> lock(_mutex);
    return _lines;
}

// Tests a copy, so `matches` runs without holding the lock.
std::vector<std::string> ChildLines::linesWhere(const std::function<bool(const std::string&)>& matches) {
    std::vector<std::string> found;
    for (const std::string& line : lines())
        if (matches(line)) found.push_back(line);
    return found;
}

// Returns true once readLoop has finished, or false if the limit passes first.
bool ChildLines::waitForEnd(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(_mutex);
    return _changed.wait_for(lock, limit, [this] { return _ended; });
}

}  // namespace testsupport
