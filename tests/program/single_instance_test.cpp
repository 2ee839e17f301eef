// One instance per user: a second start raises the first window and exits 1, a start during another's start
// exits at once, and the lock of a killed instance does not block; the lock file itself.
#include "ProgramRun.h"

#include "SingleInstance.h"

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

using namespace program_test;

TEST(SingleInstanceProgram, ASecondStartRaisesTheRunningWindowAndExitsWithOne) {
    REQUIRE_DESKTOP();
    ProgramEnvironment environment;
    ProgramRun first(environment);
    ASSERT_TRUE(first.waitStarted());
    const unsigned long window = first.window();
    ASSERT_NE(window, 0UL);
    // The window is raised and then titled once the main script ran; cover it only after that.
    ASSERT_TRUE(pollUntil([&] { return windowTitle(window).compare(0, 3, "Zev") == 0; }));

    const unsigned long cover = createCoveringWindow();
    ASSERT_GT(stackingIndex(cover), stackingIndex(window));

    ProgramRun second(environment);
    int status = 0;
    ASSERT_TRUE(second.child().waitExit(status));
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(pollUntil([&] { return stackingIndex(window) > stackingIndex(cover); }))
        << "the running instance's window was not raised";
    EXPECT_EQ(readLockRecord(environment.lockPath()).pid, first.child().pid());
    EXPECT_TRUE(first.child().isRunning());
    // Said where the second start was made from (both instances write into the same output file).
    EXPECT_NE(readFile(environment.programOutput())
                  .find("halvora: another instance is running (process " +
                        std::to_string(first.child().pid()) + "); its window was brought to the front\n"),
              std::string::npos)
        << readFile(environment.programOutput());
    destroyWindow(cover);
}

TEST(SingleInstanceProgram, AStartWhileAnotherIsStillStartingExitsAtOnce) {
    REQUIRE_DESKTOP();
    ProgramEnvironment environment;
    // Another instance in the middle of its start: it holds the lock and has no window yet.
    int fd = ::open(environment.lockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    const std::string record = std::to_string(::getpid()) + " 0\n";
    ASSERT_EQ(::write(fd, record.data(), record.size()), static_cast<ssize_t>(record.size()));

    ProgramRun run(environment);
    int status = 0;
    ASSERT_TRUE(run.child().waitExit(status));
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(run.scriptSaid("started"));
    EXPECT_EQ(readFile(environment.lockPath()), record);
    EXPECT_EQ(readFile(environment.programOutput()), "halvora: another instance (process " +
                                                         std::to_string(::getpid()) +
                                                         ") is still starting; this one "
                                                         "ends\n");
    ::close(fd);
}

TEST(SingleInstanceProgram, TheLockOfAKilledInstanceDoesNotBlockTheNextStart) {
    REQUIRE_DESKTOP();
    ProgramEnvironment environment;
    {
        ProgramRun killed(environment);
        ASSERT_TRUE(pollUntil([&] { return killed.window() != 0; }));
        killed.child().kill(SIGKILL);
        int status = 0;
        ASSERT_TRUE(killed.child().waitExit(status));
    }
    // The stale record still names the dead process and its window.
    EXPECT_NE(readLockRecord(environment.lockPath()).window, 0UL);

    // Only what the next instance's script reports counts.
    writeFile(environment.scriptOutput(), "");
    ProgramRun next(environment);
    ASSERT_TRUE(next.waitStarted());
    EXPECT_NE(next.window(), 0UL);
}

// The lock file without the program.
TEST(SingleInstanceLock, TheHolderIsReportedStartingUntilItNamesItsWindow) {
    TempDir dir;
    const std::string path = dir.path() + "halvora.lock";
    SingleInstance holder;
    ASSERT_EQ(holder.acquire(path), SingleInstance::Outcome::Acquired);

    struct stat info;
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    SingleInstance other;  // a separate open of the file: flock sees a second holder
    EXPECT_EQ(other.acquire(path), SingleInstance::Outcome::StillStarting);

    holder.setWindow(0x2a00007);
    ASSERT_EQ(other.acquire(path), SingleInstance::Outcome::Running);
    EXPECT_EQ(other.holder().pid, ::getpid());
    EXPECT_EQ(other.holder().window, 0x2a00007UL);

    // Once the window is gone the lock is let go and the next start takes it.
    holder.release();
    EXPECT_EQ(other.acquire(path), SingleInstance::Outcome::Acquired);
}

TEST(SingleInstanceLock, ALinkInPlaceOfTheLockFileIsRefused) {
    TempDir dir;
    const std::string target = dir.path() + "elsewhere";
    writeFile(target, "keep");
    const std::string path = dir.path() + "halvora.lock";
    ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
    SingleInstance instance;
    EXPECT_EQ(instance.acquire(path), SingleInstance::Outcome::Failed);
    EXPECT_FALSE(instance.error().empty());
    EXPECT_EQ(readFile(target), "keep");
}

TEST(SingleInstanceLock, AWindowOfAnotherProcessIsNeverRaised) {
    REQUIRE_DESKTOP();
    // A window whose _NET_WM_PID is not the lock holder's: a stale record must not raise a stranger.
    const unsigned long cover = createCoveringWindow();
    SingleInstance::Holder holder;
    holder.pid = ::getpid();
    holder.window = cover;  // has no _NET_WM_PID at all
    EXPECT_FALSE(raiseRunningInstance(holder));
    destroyWindow(cover);
}
