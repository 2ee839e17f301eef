// Running the real program as a child under the test's X display: temporary folders, the child process,
// bounded polling, and the X11 queries the desktop tests make.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "PrivateXServer.h"
#include "ScratchFolder.h"
#include "WholeFiles.h"

namespace program_test {

using testsupport::PrivateXServer;

// A private temporary folder, removed with everything in it. It lies in the temporary folder rather than the
// test's data home because the tests find its path whole in Lua's error texts, which cut a chunk name at 60
// characters.
class TempDir : public ScratchFolder {
public:
    TempDir() : ScratchFolder("halvora-program", Under::TemporaryFolder) {}
};

void makeFolders(const std::string& path);
std::vector<std::string> splitLines(const std::string& text);

// How long a wait on the program may last. A wait ends as soon as its condition holds, so the bound only
// matters when a test fails. The program's start under the sanitizers costs a few CPU-seconds; with the
// test processes of a whole run (and other work) sharing the machine it takes tens of seconds, and a
// tighter bound fails healthy tests on a busy machine.
constexpr std::chrono::milliseconds kWaitLimit{120000};

// Polls until the predicate holds or the time is up; true when it held.
bool pollUntil(const std::function<bool()>& predicate, std::chrono::milliseconds limit = kWaitLimit);

// A started child process; killed and reaped when the object goes.
class Child : public testsupport::ChildProcess {
public:
    // Starts `argv` with the current environment plus `env` (which overrides); stdout and stderr go to
    // `outputFile` (nowhere when empty). It starts in `workingFolder` when one is given, else in the test's
    // own.
    Child(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
          const std::string& outputFile, const std::string& workingFolder = std::string());

    // Waits for the exit within the limit; true and the exit status (128 + signal when killed) when it ended.
    bool waitExit(int& status, std::chrono::milliseconds limit = kWaitLimit) {
        return ChildProcess::waitExit(status, limit);
    }
};

// The program under test and its helpers.
std::string programPath();
std::string x11sendPath();

// Runs a helper to its end (bounded); its exit status, or -1.
int runTool(const std::vector<std::string>& argv, std::chrono::milliseconds limit = kWaitLimit);

// One program instance with its own runtime and data folders and the fixture project.
struct ProgramEnvironment {
    TempDir runtimeDir;  // XDG_RUNTIME_DIR: the single-instance lock
    TempDir dataDir;     // XDG_DATA_HOME: the default writable folder
    TempDir scratch;     // output of the fixture script and of the program
    std::map<std::string, std::string> env() const;
    std::string lockPath() const { return runtimeDir.path() + "halvora.lock"; }
    std::string scriptOutput() const { return scratch.path() + "script.out"; }
    std::string programOutput() const { return scratch.path() + "program.out"; }
};

// The window of the child, once the environment's lock record names it; 0 when none came in time.
unsigned long waitForWindow(const ProgramEnvironment& environment, Child& child);

// Copies the default fixture project's config.json and main script into `folder` (ending in "/"), for a test
// that puts files beside them or starts the program from elsewhere.
void copyFixture(const std::string& folder);

// A fixture project of tests/program/fixtures/, ending in "/"; "project" is the one every desktop test starts
// unless it names another.
std::string fixtureProject(const std::string& name = "project");

// The lock file's record: pid and window id (0, 0 when unreadable).
struct LockRecord {
    long pid = 0;
    unsigned long window = 0;
};
LockRecord readLockRecord(const std::string& lockPath);

// X11 queries on the test's display.
struct WindowGeometry {
    int x = 0, y = 0, width = 0, height = 0;
    bool valid = false;
};
WindowGeometry windowGeometry(unsigned long window);
// The same on another display (":N").
WindowGeometry windowGeometryOn(const std::string& displayName, unsigned long window);

std::string windowTitle(unsigned long window);
// Position of the window in the root's stacking order (higher is nearer the top); -1 when not a child of
// root.
int stackingIndex(unsigned long window);
// A plain mapped window of the test's own, raised above the others; 0 without a display.
unsigned long createCoveringWindow();
void destroyWindow(unsigned long window);
// Presses and releases a key (an X keysym name) in the window.
bool sendKey(unsigned long window, const std::string& keysym);
bool haveDisplay();

}  // namespace program_test
