// Starting the real program on a project and waiting for what its main script reports.
#pragma once

#include "ProgramHarness.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

namespace program_test {

// The desktop tests need the test run's X display and the program, which the build makes with the tests.
#define REQUIRE_DESKTOP()                                                      \
    do {                                                                       \
        if (!program_test::haveDisplay()) GTEST_SKIP() << "no X display";      \
        ASSERT_EQ(::access(program_test::programPath().c_str(), X_OK), 0)      \
            << "the program " << program_test::programPath() << " is missing"; \
    } while (0)

class ProgramRun {
public:
    // Starts the program with "-workdir <project>" (the fixture unless given) and the extra arguments.
    explicit ProgramRun(const ProgramEnvironment& environment, std::vector<std::string> extraArgs = {},
                        std::map<std::string, std::string> extraEnv = {},
                        std::string project = fixtureProject())
        : _environment(environment) {
        // The writable folder (program log) stays out of the project, which may be the source tree's fixture;
        // a "-writable-path" among the extra arguments comes later and wins.
        makeFolders(environment.scratch.path() + "writable");
        std::vector<std::string> argv = {programPath(), "-workdir", project, "-writable-path",
                                         environment.scratch.path() + "writable/"};
        argv.insert(argv.end(), extraArgs.begin(), extraArgs.end());
        auto env = environment.env();
        for (const auto& pair : extraEnv)
            env[pair.first] = pair.second;
        _child = std::make_unique<Child>(argv, env, environment.programOutput());
    }

    Child& child() { return *_child; }

    std::vector<std::string> scriptLines() const { return splitLines(readFile(_environment.scriptOutput())); }
    bool scriptSaid(const std::string& line) const {
        auto lines = scriptLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // Waits until the main script ran; false (with the program's output in the failure) when it did not.
    // A program that ended is not waited for.
    bool waitStarted() {
        bool ended = false;
        pollUntil([this, &ended] {
            if (scriptSaid("started")) return true;
            ended = !_child->isRunning();
            return ended;
        });
        // Read again: the line may have come just before the program ended.
        const bool started = scriptSaid("started");
        if (!started)
            ADD_FAILURE() << "the main script did not run" << (ended ? " (the program ended)" : "")
                          << "; program output:\n"
                          << readFile(_environment.programOutput());
        return started;
    }

    // The program's window, from its lock record.
    unsigned long window() const {
        LockRecord record = readLockRecord(_environment.lockPath());
        return record.pid == _child->pid() ? record.window : 0;
    }

private:
    const ProgramEnvironment& _environment;
    std::unique_ptr<Child> _child;
};

}  // namespace program_test
