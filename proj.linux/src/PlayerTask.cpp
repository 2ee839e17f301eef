// Tasks: starting the child, reading its output each frame without ever blocking, its end, and the service
// that keeps tasks by name.
#include "PlayerTask.h"

#include "CommandWords.h"
#include "DesktopTerminal.h"
#include "ShellLimits.h"

#include "base/Autoreleased.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "platform/ProcessSpawn.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace player {

namespace {

// The length of text without a last character cut short.
std::size_t wholeCharacters(const std::string& text) {
    std::size_t start = text.size();
    // The last character's first byte: at most three continuation bytes back.
    for (int back = 0; back < 4 && start > 0; ++back) {
        --start;
        if ((static_cast<unsigned char>(text[start]) & 0xC0) != 0x80) break;
    }
    if (start == text.size()) return start;
    const unsigned char lead = static_cast<unsigned char>(text[start]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 1;
    return start + length <= text.size() ? text.size() : start;
}

void reap(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

PlayerTaskWin* PlayerTaskWin::create(const std::string& name, const std::string& executable,
                                     const std::string& arguments) {
    return autoreleased(new PlayerTaskWin(name, executable, arguments));
}

PlayerTaskWin::PlayerTaskWin(const std::string& name, const std::string& executable,
                             const std::string& arguments)
    : PlayerTask(name, executable, arguments) {}

PlayerTaskWin::~PlayerTaskWin() {
    if (_pid > 0) {
        ::kill(-_pid, SIGKILL);
        ::kill(_pid, SIGKILL);
        reap(_pid);
    }
    // Its update goes with it: the scheduler forgets every Ref that dies.
    if (_outputFd >= 0) ::close(_outputFd);
}

bool PlayerTaskWin::run() {
    if (_state != kStateIdle) return false;
    std::vector<std::string> argv = {_executable};
    std::vector<std::string> words;
    std::string error;
    if (!splitCommandWords(_arguments, words, error)) {
        cocos2d::log("task %s: its arguments cannot be read: %s", _name.c_str(), error.c_str());
        _resultCode = kTaskNotStartedCode;
        finish();
        return false;
    }
    argv.insert(argv.end(), words.begin(), words.end());
    const cocos2d::SpawnedProcess child = cocos2d::spawnWithOutputPipe(argv);
    if (child.pid < 0) {
        cocos2d::log("task %s: %s cannot be started: %s", _name.c_str(), _executable.c_str(),
                     std::strerror(child.error));
        _resultCode = kTaskNotStartedCode;
        finish();
        return false;
    }
    _pid = child.pid;
    _outputFd = child.outputFd;
    _state = kStateRunning;
    // A system update: a restart of the scripts drops every other schedule, and a task no longer read would
    // fill its pipe, block its child and never end.
    cocos2d::Director::getInstance()->getScheduler()->scheduleUpdate(
        this, cocos2d::Scheduler::PRIORITY_SYSTEM, false);
    return true;
}

void PlayerTaskWin::keepOutput(const char* bytes, std::size_t count) {
    if (_outputFull) return;
    const std::size_t room = kTaskOutputMax - _output.size();
    _output.append(bytes, std::min(count, room));
    if (_output.size() >= kTaskOutputMax) {
        _output.resize(wholeCharacters(_output));
        _outputFull = true;
    }
}

void PlayerTaskWin::readOutput(std::size_t budget) {
    char buffer[4096];
    std::size_t taken = 0;
    while (_outputFd >= 0 && taken < budget) {
        const ssize_t n = ::read(_outputFd, buffer, sizeof buffer);
        if (n > 0) {
            keepOutput(buffer, static_cast<std::size_t>(n));
            taken += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // Nothing more now (EAGAIN), the end of the stream, or an error: read again next frame, if ever.
            if (n == 0) {
                ::close(_outputFd);
                _outputFd = -1;
            }
            return;
        }
    }
}

void PlayerTaskWin::update(float dt) {
    if (_pid <= 0) return;
    // A listener of the end event may remove this task from its service.
    retain();
    _lifetime += dt;
    readOutput(kTaskReadPerFrame);
    int status = 0;
    const pid_t done = ::waitpid(_pid, &status, WNOHANG);
    if (done == 0 || (done < 0 && errno == EINTR)) {
        release();
        return;
    }
    if (done == _pid)
        _resultCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    else
        _resultCode = errno;
    _pid = -1;
    // What the child wrote last is still in the pipe.
    readOutput(kTaskReadPerFrame);
    finish();
    release();
}

void PlayerTaskWin::stop() {
    if (_pid > 0) {
        ::kill(-_pid, SIGKILL);
        ::kill(_pid, SIGKILL);
        reap(_pid);
        _pid = -1;
        _resultCode = kTaskStoppedCode;
        readOutput(kTaskReadPerFrame);
    }
    finish();
}

void PlayerTaskWin::finish() {
    cocos2d::Director* director = cocos2d::Director::getInstance();
    director->getScheduler()->unscheduleUpdate(this);
    if (_outputFd >= 0) {
        ::close(_outputFd);
        _outputFd = -1;
    }
    _state = kStateCompleted;
    // A listener that stops the task whose end it hears would otherwise hear that end again, without end.
    if (_announcingEnd) return;
    if (cocos2d::EventDispatcher* dispatcher = director->getEventDispatcher()) {
        retain();
        _announcingEnd = true;
        dispatcher->dispatchCustomEvent(_name);
        _announcingEnd = false;
        release();
    }
}

bool PlayerTaskWin::runInTerminal() {
    std::vector<std::string> command = {_executable};
    std::vector<std::string> words;
    std::string error;
    if (!splitCommandWords(_arguments, words, error)) {
        cocos2d::log("task %s: its arguments cannot be read: %s", _name.c_str(), error.c_str());
        return false;
    }
    command.insert(command.end(), words.begin(), words.end());
    return runInDesktopTerminal(command);
}

PlayerTaskServiceWin::~PlayerTaskServiceWin() {
    std::unordered_map<std::string, PlayerTaskWin*> tasks;
    tasks.swap(_tasks);
    for (auto& entry : tasks) {
        entry.second->stop();
        entry.second->release();
    }
}

PlayerTask* PlayerTaskServiceWin::createTask(const std::string& name, const std::string& executable,
                                             const std::string& arguments) {
    PlayerTaskWin* task = PlayerTaskWin::create(name, executable, arguments);
    task->retain();
    PlayerTaskWin* previous = nullptr;
    auto found = _tasks.find(name);
    if (found != _tasks.end()) previous = found->second;
    _tasks[name] = task;
    // The new task is in place before the old one's end event, whose listeners may look the name up. Only a
    // running task ends here: one that is idle or has ended is let go without an event.
    if (previous) {
        if (previous->isRunning()) previous->stop();
        previous->release();
    }
    return task;
}

PlayerTask* PlayerTaskServiceWin::getTask(const std::string& name) {
    auto found = _tasks.find(name);
    return found == _tasks.end() ? nullptr : found->second;
}

void PlayerTaskServiceWin::removeTask(const std::string& name) {
    auto found = _tasks.find(name);
    if (found == _tasks.end()) return;
    PlayerTaskWin* task = found->second;
    _tasks.erase(found);
    if (!task->isCompleted()) task->stop();
    task->release();
}

}  // namespace player
