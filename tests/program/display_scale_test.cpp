// The window is zoomed by the display scale of the screen's DPI: a private X server whose Xft.dpi is 144.
#include "ProgramRun.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

using namespace program_test;

namespace {

// An Xvfb of the test's own, so its resources do not reach other tests; stopped with the object.
class PrivateXServer {
public:
    PrivateXServer() {
        int fds[2];
        if (::pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        char xvfb[] = "/usr/bin/Xvfb", displayfd[] = "-displayfd", three[] = "3", screen[] = "-screen",
             zero[] = "0", size[] = "1920x1080x24", nolisten[] = "-nolisten", tcp[] = "tcp",
             noreset[] = "-noreset";
        // Without -noreset the server would reset, dropping its resources, whenever its last client leaves.
        char* argv[] = {xvfb, displayfd, three, screen, zero, size, nolisten, tcp, noreset, nullptr};
        if (::posix_spawn(&_pid, xvfb, &actions, nullptr, argv, environ) != 0) _pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        // The server writes its display number once it accepts connections.
        std::string number;
        struct pollfd pfd = {fds[0], POLLIN, 0};
        char c = 0;
        while (_pid > 0 && ::poll(&pfd, 1, 10000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(fds[0]);
        if (!number.empty()) _display = ":" + number;
    }
    ~PrivateXServer() {
        if (_pid > 0) {
            ::kill(_pid, SIGTERM);
            int status = 0;
            ::waitpid(_pid, &status, 0);
        }
    }
    const std::string& display() const { return _display; }

private:
    pid_t _pid = -1;
    std::string _display;
};

// Sets the screen's resources as xrdb would; programs read them when they connect.
bool setResources(const std::string& displayName, const std::string& resources) {
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display) return false;
    XChangeProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(resources.data()),
                    static_cast<int>(resources.size()));
    XSync(display, False);
    XCloseDisplay(display);
    return true;
}

struct WindowSize {
    int width = 0, height = 0;
};

WindowSize windowSizeOn(const std::string& displayName, unsigned long window) {
    WindowSize size;
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display) return size;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes)) {
        size.width = attributes.width;
        size.height = attributes.height;
    }
    XCloseDisplay(display);
    return size;
}

}  // namespace

TEST(DisplayScaleProgram, A144DpiScreenZoomsTheWindowByOneAndAHalf) {
    if (::access("/usr/bin/Xvfb", X_OK) != 0) GTEST_SKIP() << "no Xvfb";
    ASSERT_EQ(::access(programPath().c_str(), X_OK), 0) << "the program " << programPath() << " is missing";
    PrivateXServer server;
    ASSERT_FALSE(server.display().empty()) << "the private X server did not start";
    ASSERT_TRUE(setResources(server.display(), "Xft.dpi:\t144\n"));

    // Without a project folder nothing resizes the frame afterwards: the window is the 960 x 640 default
    // frame times the display scale.
    ProgramEnvironment environment;
    auto env = environment.env();
    env["DISPLAY"] = server.display();
    Child program({programPath()}, env, environment.programOutput());
    unsigned long window = 0;
    ASSERT_TRUE(pollUntil([&] {
        LockRecord record = readLockRecord(environment.lockPath());
        window = record.pid == program.pid() ? record.window : 0;
        return window != 0;
    })) << readFile(environment.programOutput());
    EXPECT_TRUE(pollUntil([&] {
        WindowSize size = windowSizeOn(server.display(), window);
        return size.width == 1440 && size.height == 960;
    })) << windowSizeOn(server.display(), window).width
        << "x" << windowSizeOn(server.display(), window).height;
}
