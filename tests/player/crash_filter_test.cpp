// The crash filter: a helper process installs it and crashes on purpose; the report names the signal and
// holds a backtrace, a report that cannot be saved is one line on stderr, and the process still ends by that
// signal.
#include "CrashFilter.h"
#include "PlayerTestSupport.h"
#include "TestChild.h"

#include "platform/ProcessSpawn.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char* const kCaption = "Halvora 崩溃";

// The helper: installs the filter for the folder, then crashes the way it is told.
int crashOnPurpose(const std::vector<std::string>& args) {
    if (args.size() != 2 || !InstallCrashFilter(kCaption, args[0])) return 2;
    if (args[1] == "segv-no-room") {
        // No file may grow past 0 bytes: the report is made but nothing can be written to it.
        ::signal(SIGXFSZ, SIG_IGN);
        const struct rlimit none = {0, 0};
        if (::setrlimit(RLIMIT_FSIZE, &none) != 0) return 4;
        ::raise(SIGSEGV);
    } else if (args[1] == "segv") {
        // Not a null pointer, so only the hardware objects to it.
        // The address goes through a volatile so the compiler cannot see the bad store coming.
        volatile std::uintptr_t address = 0x10;
        *reinterpret_cast<volatile int*>(address) = 1;
    } else if (args[1] == "abort") {
        std::abort();
    } else if (args[1] == "ill") {
        ::raise(SIGILL);
    }
    return 3;
}
const testchild::Registration kHelper("crash-on-purpose", crashOnPurpose);

struct HelperEnd {
    int status = -1;  // the wait status, or -1 when it did not end in time
    std::string errors;
};

// Runs the helper with its stderr read through a pipe (a file would be bound by the helper's own limits).
HelperEnd runHelper(const std::vector<std::string>& argv) {
    HelperEnd end;
    const cocos2d::SpawnedProcess helper = cocos2d::spawnWithOutputPipe(argv);
    if (helper.pid < 0) return end;
    const double seconds = std::chrono::duration<double>(playertest::kWaitLimit).count();
    // Read to the end of the stream: the helper's last line comes as it dies.
    waitUntil(
        [&] {
            char buffer[4096];
            const ssize_t n = ::read(helper.outputFd, buffer, sizeof buffer);
            if (n > 0) end.errors.append(buffer, static_cast<size_t>(n));
            return n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR);
        },
        seconds);
    ::close(helper.outputFd);
    int status = 0;
    if (!waitUntil([&] { return ::waitpid(helper.pid, &status, WNOHANG) != 0; }, seconds)) {
        ::kill(helper.pid, SIGKILL);
        ::waitpid(helper.pid, &status, 0);
        return end;
    }
    end.status = status;
    return end;
}

std::vector<std::string> reportsIn(const std::string& folder) {
    std::vector<std::string> reports;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".crash") reports.push_back(entry.path().string());
    return reports;
}

TEST(CrashFilterTest, AReportNamesTheSignalAndHoldsABacktraceAndTheSignalStillEndsTheProcess) {
    const struct {
        const char* how;
        int signal;
        const char* named;
        const char* address;  // null: not checked
    } cases[] = {
        {"segv", SIGSEGV, "signal 11 (SIGSEGV)", "address 0x10\n"},
        {"abort", SIGABRT, "signal 6 (SIGABRT)", nullptr},
        {"ill", SIGILL, "signal 4 (SIGILL)", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ScratchFolder folder;
        const HelperEnd missing =
            runHelper(testchild::command("crash-on-purpose", {folder.path() + "reports", c.how}));
        // The folder does not exist: the filter's report fails, the crash still ends the process.
        ASSERT_TRUE(WIFSIGNALED(missing.status)) << "status " << missing.status << ": " << missing.errors;
        EXPECT_EQ(WTERMSIG(missing.status), c.signal);
        EXPECT_NE(missing.errors.find("创建调试文件出错"), std::string::npos);

        const HelperEnd again = runHelper(testchild::command("crash-on-purpose", {folder.path(), c.how}));
        ASSERT_TRUE(WIFSIGNALED(again.status)) << "status " << again.status << ": " << again.errors;
        EXPECT_EQ(WTERMSIG(again.status), c.signal);
        const std::vector<std::string> reports = reportsIn(folder.path());
        ASSERT_EQ(reports.size(), 1u);
        const std::string& path = reports[0];
        // "<program>-MM-DD-hh-mm-ss.crash", readable by the user alone.
        const std::string name = path.substr(path.rfind('/') + 1);
        EXPECT_EQ(name.rfind("test_player-", 0), 0u) << name;
        EXPECT_EQ(name.size(), std::string("test_player-").size() + 14 + 6) << name;
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);

        const std::string report = readFile(path);
        EXPECT_EQ(report.rfind(std::string(kCaption) + "\n", 0), 0u) << report;
        EXPECT_NE(report.find(c.named), std::string::npos) << report;
        if (c.address) {
            EXPECT_NE(report.find(c.address), std::string::npos) << report;
        }
        const std::size_t trace = report.find("backtrace:\n");
        ASSERT_NE(trace, std::string::npos) << report;
        int frames = 0;
        for (std::size_t at = report.find("[0x", trace); at != std::string::npos;
             at = report.find("[0x", at + 1))
            ++frames;
        EXPECT_GE(frames, 3) << report;
        EXPECT_NE(again.errors.find("保存调试文件到 '" + path + "'"), std::string::npos) << again.errors;
    }
}

TEST(CrashFilterTest, AReportThatCannotBeWrittenIsOneLineOnStderrAndTheSignalStillEndsTheProcess) {
    ScratchFolder folder;
    const HelperEnd end = runHelper(testchild::command("crash-on-purpose", {folder.path(), "segv-no-room"}));
    ASSERT_TRUE(WIFSIGNALED(end.status)) << "status " << end.status << ": " << end.errors;
    EXPECT_EQ(WTERMSIG(end.status), SIGSEGV);
    const std::vector<std::string> reports = reportsIn(folder.path());
    ASSERT_EQ(reports.size(), 1u);
    const std::string line = std::string(kCaption) + ": 保存调试文件到出错 '" + reports[0] + "' (error " +
                             std::to_string(EFBIG) + ")\n";
    EXPECT_NE(end.errors.find(line), std::string::npos) << end.errors;
    EXPECT_EQ(end.errors.find("保存调试文件到 '"), std::string::npos) << end.errors;
}

}  // namespace
