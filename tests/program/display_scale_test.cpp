// The window is zoomed by the display scale of the screen's DPI: a private X server whose Xft.dpi is 144.
#include "ProgramRun.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

using namespace program_test;

namespace {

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
    const unsigned long window = waitForWindow(environment, program);
    ASSERT_NE(window, 0UL) << readFile(environment.programOutput());
    EXPECT_TRUE(pollUntil([&] {
        const WindowGeometry g = windowGeometryOn(server.display(), window);
        return g.width == 1440 && g.height == 960;
    })) << windowGeometryOn(server.display(), window).width
        << "x" << windowGeometryOn(server.display(), window).height;
}
