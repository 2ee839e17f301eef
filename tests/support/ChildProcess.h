// A child process of a test or a benchmark: started with an argument vector, every wait on it bounded, and
// killed and reaped when the object goes.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct ChildOptions {
    // Variables the child gets over the caller's environment.
    std::map<std::string, std::string> environment;
    // The folder it starts in; empty: the caller's.
    std::string workingFolder;
    // Standard output and error are appended to this file; empty: they are the caller's.
    std::string outputFile;
    // Standard input is a pipe the caller writes to (closing it is the end of the input); otherwise
    // /dev/null.
    bool inputPipe = false;
    // The child's descriptor that is a pipe the caller reads (1: its standard output); -1: none.
    int outputPipe = -1;
};

// A wait given in seconds, as the tests' helpers take it.
inline std::chrono::milliseconds secondsAsMilliseconds(double seconds) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(seconds));
}

// A peer that reads its standard input, ending when the input ends, and answers on its standard output; its
// errors are the caller's.
inline ChildOptions talkingOverPipes() {
    ChildOptions options;
    options.inputPipe = true;
    options.outputPipe = 1;
    return options;
}

class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, const ChildOptions& options = ChildOptions());
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return _pid > 0; }
    pid_t pid() const { return _pid; }
    // The caller's ends of the pipes; -1 when there is none (or the input was closed).
    int input() const { return _input; }
    int output() const { return _output; }
    void closeInput();

    // Waits for the end within the limit; true, with the exit status (128 + signal when killed), when it
    // ended.
    bool waitExit(int& status, std::chrono::milliseconds limit);
    bool isRunning();
    void kill(int signal);
    // Ends the input, gives the child `grace` to leave by itself, then ends it with SIGTERM (given as long
    // again) and SIGKILL; its status.
    int finish(std::chrono::milliseconds grace);

    enum class Read { Line, TimedOut, Ended };
    // The next line of the output pipe, without its line feed; at its end, an unfinished last line comes as
    // a line first.
    Read readLine(std::string& line, std::chrono::milliseconds limit);
    // The same, waiting no later than `deadline`.
    Read readLine(std::string& line, std::chrono::steady_clock::time_point deadline);

private:
    bool reap(bool block);

    pid_t _pid = -1;
    int _input = -1;
    int _output = -1;
    bool _reaped = false;
    int _status = -1;
    std::string _pending;
    bool _outputEnded = false;
};

// The lines a child writes on its output pipe, collected by a thread of their own as they come.
class ChildLines {
public:
    // Reads until the output ends or this object goes; `child` must outlive it.
    explicit ChildLines(ChildProcess& child);
    ~ChildLines();
    ChildLines(const ChildLines&) = delete;
    ChildLines& operator=(const ChildLines&) = delete;

    // The first line (of all so far) that matches, waiting at most `limit` for it; "" when none came.
    std::string waitFor(const std::function<bool(const std::string&)>& matches,
                        std::chrono::milliseconds limit);
    std::vector<std::string> lines();
    std::vector<std::string> linesWhere(const std::function<bool(const std::string&)>& matches);
    // Waits at most `limit` for the end of the output; true when it came.
    bool waitForEnd(std::chrono::milliseconds limit);

private:
    void readLoop();

    ChildProcess& _child;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<std::string> _lines;
    bool _ended = false;
    bool _stopping = false;
    std::thread _reader;
};

}  // namespace testsupport
