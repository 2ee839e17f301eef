// Tasks: named child processes whose output is read each frame and whose end is announced with an engine
// event named after the task.
#pragma once

#include "PlayerServiceProtocols.h"

#include <sys/types.h>

#include <string>
#include <unordered_map>

namespace player {

class PlayerTaskWin : public PlayerTask {
public:
    // Autoreleased.
    static PlayerTaskWin* create(const std::string& name, const std::string& executable,
                                 const std::string& arguments);
    // A task still running when it goes is ended with its process, without an event.
    ~PlayerTaskWin() override;

    // Starts the executable (looked up on PATH unless it holds a "/") with the arguments text split into
    // words (CommandWords.h; nothing is expanded, no shell runs), standard output and error captured, and
    // reads them each frame. A program that cannot be started ends the task at once with result code
    // kTaskNotStartedCode, the end event, a log line and false.
    bool run() override;
    // Ends a running task's process and every process it started (result code kTaskStoppedCode) and keeps
    // the output it wrote before. Any task then counts as completed and its end is announced: an idle one
    // that never ran (its result code stays 0), and one that had ended already, again.
    void stop() override;
    bool runInTerminal() override;

    // Each frame while running: the time, the output, and whether the process has ended (its exit status
    // is the result code; 128 + the signal number when a signal ended it).
    void update(float dt);

private:
    PlayerTaskWin(const std::string& name, const std::string& executable, const std::string& arguments);

    // Reads what the pipe holds, at most `budget` bytes; past kTaskOutputMax it is read and dropped.
    void readOutput(std::size_t budget);
    void keepOutput(const char* bytes, std::size_t count);
    // Closes the pipe, marks the task completed and announces its end (not again from inside that
    // announcement).
    void finish();

    pid_t _pid = -1;
    int _outputFd = -1;
    bool _outputFull = false;
    bool _announcingEnd = false;
};

class PlayerTaskServiceWin : public PlayerTaskServiceProtocol {
public:
    explicit PlayerTaskServiceWin(unsigned long window) : _window(window) {}
    // Stops every task (each announces its end) and lets it go.
    ~PlayerTaskServiceWin() override;

    // A new idle task under the name; a running task of that name is stopped first, then replaced.
    PlayerTask* createTask(const std::string& name, const std::string& executable,
                           const std::string& arguments) override;
    PlayerTask* getTask(const std::string& name) override;
    // Stops the task unless it has completed, then lets it go.
    void removeTask(const std::string& name) override;

    unsigned long window() const { return _window; }

private:
    unsigned long _window;
    std::unordered_map<std::string, PlayerTaskWin*> _tasks;  // each retained
};

}  // namespace player
