// The Python helper process: spawned with pipes, its stdout split into lines by a reader thread.
#include "PythonPeer.h"

#include "PythonChild.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

PythonPeer::PythonPeer(const std::string& script, const std::vector<std::string>& arguments) {
    std::vector<std::string> args = {"-u", std::string(HALVORA_SOURCE_DIR) + "/tests/runtime/" + script};
    args.insert(args.end(), arguments.begin(), arguments.end());
    const PythonChild child = startPython(args);
    _pid = child.pid;
    _stdin = child.input;
    _stdout = child.output;
    if (_pid > 0) _reader = std::thread(&PythonPeer::readLoop, this);
}

void PythonPeer::closeInput() {
    if (_stdin >= 0) close(_stdin);
    _stdin = -1;
}

PythonPeer::~PythonPeer() {
    closeInput();
    if (_pid > 0 && waitForExit(5.0) < 0) {
        // waitForExit killed it; nothing more to do.
    }
    if (_reader.joinable()) _reader.join();
    if (_stdout >= 0) close(_stdout);
}

void PythonPeer::readLoop() {
    std::string pending;
    char buffer[4096];
    for (;;) {
        ssize_t n = read(_stdout, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        pending.append(buffer, static_cast<size_t>(n));
        std::lock_guard<std::mutex> lock(_mutex);
        size_t nl;
        while ((nl = pending.find('\n')) != std::string::npos) {
            _lines.push_back(pending.substr(0, nl));
            pending.erase(0, nl + 1);
        }
        _changed.notify_all();
    }
    std::lock_guard<std::mutex> lock(_mutex);
    if (!pending.empty()) _lines.push_back(pending);
    _ended = true;
    _changed.notify_all();
}

std::string PythonPeer::waitForLine(const std::string& prefix, double seconds) {
    std::unique_lock<std::mutex> lock(_mutex);
    std::string found;
    auto match = [&] {
        for (const std::string& line : _lines)
            if (line.rfind(prefix, 0) == 0) {
                found = line.substr(prefix.size());
                return true;
            }
        return _ended;
    };
    _changed.wait_for(lock, std::chrono::duration<double>(seconds), match);
    return found;
}

int PythonPeer::waitForExit(double seconds) {
    if (_pid <= 0) return _status;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    for (;;) {
        pid_t done = waitpid(_pid, &status, WNOHANG);
        if (done == _pid) {
            _pid = -1;
            _status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return _status;
        }
        if (std::chrono::steady_clock::now() >= deadline) break;
        usleep(5000);
    }
    kill(_pid, SIGKILL);
    waitpid(_pid, &status, 0);
    _pid = -1;
    _status = -1;
    return -1;
}

std::vector<std::string> PythonPeer::lines() {
    std::lock_guard<std::mutex> lock(_mutex);
    return _lines;
}

std::vector<std::string> PythonPeer::linesWith(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& line : lines())
        if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
    return out;
}

std::string PythonPeer::transcript() {
    std::string text;
    for (const std::string& line : lines())
        text += line + "\n";
    return text;
}
