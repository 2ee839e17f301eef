// Helper programs: what they print and how they end reaches the caller, a missing one is refused, a hung one
// is ended, and no child is left behind as a zombie.
#include "platform/ProcessSpawn.h"

#include "WholeFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <thread>

using namespace cocos2d;

namespace {

ProcessRunOptions capturing(std::size_t maxOutput = 4096,
                            std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
    ProcessRunOptions options;
    options.captureOutput = true;
    options.maxOutput = maxOutput;
    options.timeout = timeout;
    return options;
}

// No child of this process is left, running or ended and unreaped.
bool noChildLeft() {
    int status = 0;
    return ::waitpid(-1, &status, WNOHANG) < 0 && errno == ECHILD;
}

// The pid names no process any more, not even a zombie (a zombie still takes signal 0).
bool gone(pid_t pid) {
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// The pid names a process that has not ended (not a zombie left for its parent to reap).
bool running(pid_t pid) {
    const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    const size_t name = stat.rfind(')');
    return name != std::string::npos && name + 2 < stat.size() && stat[name + 2] != 'Z' &&
           stat[name + 2] != 'X';
}

TEST(ProcessSpawn, AChildsOutputAndExitStatusReachTheCaller) {
    struct Case {
        std::vector<std::string> argv;
        bool exited;
        int status;
        std::string output;
    } cases[] = {
        {{"sh", "-c", "printf 'hello\\n'; exit 3"}, true, 3, "hello\n"},
        // Arguments go through as they are: no shell reads them.
        {{"printf", "%s|", "a b", "$(id)", "*"}, true, 0, "a b|$(id)|*|"},
        // Standard input is /dev/null, so a program reading it ends at once rather than waiting.
        {{"cat"}, true, 0, ""},
        {{"sh", "-c", "kill -TERM $$"}, false, -1, ""},
    };
    for (const Case& c : cases) {
        ProcessRunResult result = runProcess(c.argv, capturing());
        EXPECT_TRUE(result.started) << c.argv[0];
        EXPECT_EQ(result.exited, c.exited) << c.argv.back();
        EXPECT_EQ(result.exitStatus, c.status) << c.argv.back();
        EXPECT_EQ(result.output, c.output) << c.argv.back();
    }
    EXPECT_TRUE(noChildLeft());
}

TEST(ProcessSpawn, OutputPastTheCapIsDroppedWithoutBlockingTheChild) {
    // Far more than a pipe holds: the child could not end if the rest were not read.
    ProcessRunResult result = runProcess({"head", "-c", "1000000", "/dev/zero"}, capturing(100));
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.output, std::string(100, '\0'));
}

TEST(ProcessSpawn, AMissingProgramIsNotStarted) {
    for (const char* program : {"/nonexistent/halvora-helper", "halvora-no-such-helper", ""}) {
        ProcessRunResult result = runProcess({program}, capturing());
        EXPECT_FALSE(result.started) << program;
        EXPECT_FALSE(result.exited) << program;
        EXPECT_EQ(startProcess({program}), -1) << program;
    }
    EXPECT_FALSE(runProcess({}).started);
    EXPECT_TRUE(noChildLeft());
}

TEST(ProcessSpawn, AChildStillRunningAtTheTimeOutIsKilledAndReaped) {
    // Left alone the child would end by itself, half a minute later.
    ProcessRunResult result = runProcess({"sh", "-c", "echo before; exec sleep 30"},
                                         capturing(4096, std::chrono::milliseconds(300)));
    EXPECT_TRUE(result.started);
    EXPECT_FALSE(result.exited) << "the child ended by itself: the time-out did not end it";
    EXPECT_EQ(result.output, "before\n");
    EXPECT_TRUE(noChildLeft());
}

TEST(ProcessSpawn, AProgramLeftRunningByTheChildDoesNotHoldTheCallerUp) {
    // The grandchild keeps the output pipe open for half a minute; the child itself ends at once.
    ProcessRunResult result = runProcess({"sh", "-c", "sleep 30 & echo $!"}, capturing());
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.exitStatus, 0);
    const pid_t grandchild = static_cast<pid_t>(std::atol(result.output.c_str()));
    ASSERT_GT(grandchild, 0) << result.output;
    // A caller that waited for the pipe to close would only be back once the grandchild had ended.
    EXPECT_TRUE(running(grandchild)) << "the caller waited for the grandchild";
    ::kill(grandchild, SIGKILL);
}

TEST(ProcessSpawn, AStartedChildIsReapedOnceItEnds) {
    const pid_t pid = startProcess({"sh", "-c", "exit 0"});
    ASSERT_GT(pid, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!gone(pid) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(gone(pid)) << "the ended child is still a zombie";
}

TEST(ProcessSpawn, ASpawnedChildGetsTheDescriptorsEnvironmentAndFolderGiven) {
    int input[2], output[2];
    ASSERT_EQ(::pipe2(input, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(output, O_CLOEXEC), 0);
    ProcessSpawnOptions options;
    // Its standard input from one pipe; what it reports on descriptor 3, not on its standard output.
    options.descriptors = {{input[0], 0}, {output[1], 3}};
    options.environment = {"HOME=/nonexistent-home", "HALVORA_SPAWN_TEST=given"};
    options.workingFolder = "/usr";
    const SpawnedProcess child =
        spawnProcess({"sh", "-c", "read line; echo \"$line|$(pwd)|$HOME|$HALVORA_SPAWN_TEST\" >&3"}, options);
    ::close(input[0]);
    ::close(output[1]);
    ASSERT_GT(child.pid, 0);
    EXPECT_EQ(child.outputFd, -1);
    ASSERT_EQ(::write(input[1], "hello\n", 6), 6);
    ::close(input[1]);

    std::string reported;
    char buffer[256];
    for (;;) {
        pollfd ready{output[0], POLLIN, 0};
        if (::poll(&ready, 1, 30000) <= 0) break;
        const ssize_t n = ::read(output[0], buffer, sizeof buffer);
        if (n <= 0) break;
        reported.append(buffer, static_cast<size_t>(n));
    }
    ::close(output[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child.pid, &status, 0), child.pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(reported, "hello|/usr|/nonexistent-home|given\n");
}

TEST(ProcessSpawn, ASpawnThatCannotStartSaysWhy) {
    ProcessSpawnOptions inMissingFolder;
    inMissingFolder.workingFolder = "/nonexistent/halvora-folder";
    const struct {
        std::vector<std::string> argv;
        ProcessSpawnOptions options;
    } cases[] = {
        {{"halvora-no-such-helper"}, {}},
        {{}, {}},
        {{"sh", "-c", "exit 0"}, inMissingFolder},
    };
    for (const auto& c : cases) {
        const SpawnedProcess child = spawnProcess(c.argv, c.options);
        EXPECT_EQ(child.pid, -1) << (c.argv.empty() ? "" : c.argv[0]);
        EXPECT_EQ(child.error, ENOENT) << (c.argv.empty() ? "" : c.argv[0]);
    }
    EXPECT_TRUE(noChildLeft());
}

}  // namespace
