// The crash filter: a helper process installs it and crashes on purpose; the report names the signal and
// holds a backtrace, a report that cannot be saved is one line on stderr, and the process still ends by that
// signal.
#include "ChildProcess.h"
#include "CrashFilter.h"
#include "PlayerTestSupport.h"
#include "TestChild.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/stat.h>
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
    int status =
        -1;  // the exit status (128 + signal when a signal ended it), or -1 when it did not end in time
    std::string errors;
};

// Runs the helper with its stderr read through a pipe (a file would be bound by the helper's own limits).
HelperEnd runHelper(const std::vector<std::string>& argv) {
    HelperEnd end;
    testsupport::ChildOptions options;
    options.outputPipe = 2;
    testsupport::ChildProcess helper(argv, options);
    // Read to the end of the stream: the helper's last line comes as it dies.
    const auto deadline = std::chrono::steady_clock::now() + playertest::kWaitLimit;
    std::string line;
    while (helper.started() && helper.readLine(line, deadline) == testsupport::ChildProcess::Read::Line)
        end.errors += line + "\n";
    if (!helper.waitExit(end.status, playertest::kWaitLimit)) end.status = -1;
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
        ASSERT_EQ(missing.status, 128 + c.signal) << missing.errors;
        EXPECT_NE(missing.errors.find("创建调试文件出错"), std::string::npos);

        const HelperEnd again = runHelper(testchild::command("crash-on-purpose", {folder.path(), c.how}));
        ASSERT_EQ(again.status, 128 + c.signal) << again.errors;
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
    ASSERT_EQ(end.status, 128 + SIGSEGV) << end.errors;
    const std::vector<std::string> reports = reportsIn(folder.path());
    ASSERT_EQ(reports.size(), 1u);
    const std::string line = std::string(kCaption) + ": 保存调试文件到出错 '" + reports[0] + "' (error " +
                             std::to_string(EFBIG) + ")\n";
    EXPECT_NE(end.errors.find(line), std::string::npos) << end.errors;
    EXPECT_EQ(end.errors.find("保存调试文件到 '"), std::string::npos) << end.errors;
}

}  // namespace
