// Child processes, temporary folders, bounded polling and X11 queries for the tests of the real program.
#include "ProgramHarness.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace program_test {

namespace {

testsupport::ChildOptions childOptions(const std::map<std::string, std::string>& env,
                                       const std::string& outputFile, const std::string& workingFolder) {
    testsupport::ChildOptions options;
    options.environment = env;
    options.outputFile = outputFile.empty() ? "/dev/null" : outputFile;
    options.workingFolder = workingFolder;
    return options;
}

// Returning 0 swallows the error. Xlib's default handler would print it and end the test process,
// for example when a window being queried has already been destroyed.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

// One display connection for the queries of the whole test run.
// Without DISPLAY the desktop tests skip; with one, a server busy with the other tests' clients may refuse a
// connection for a moment, and that must not turn into a silent skip: the open is retried for a while.
Display* display() {
    // The lambda runs once per process. A null result is kept as well, so a run whose first
    // attempt gave up never tries to connect again.
    static Display* connection = [] {
        XSetErrorHandler(ignoreXError);
        Display* d = nullptr;
        if (!std::getenv("DISPLAY")) return d;
        // Tries every 20 ms for up to 20 seconds, so about a thousand attempts before the
        // connection stays null.
        pollUntil([&d] { return (d = XOpenDisplay(nullptr)) != nullptr; }, std::chrono::milliseconds(20000));
        return d;
    }();
    return connection;
}

// Gives an invalid default geometry for a null display, a zero window or a failed attribute query.
// The position is the window's origin translated to root coordinates, so it is the screen position
// even when the window sits inside a frame.
WindowGeometry geometryOn(Display* d, unsigned long window) {
    WindowGeometry geometry;
    if (!d || !window) return geometry;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(d, window, &attributes)) return geometry;
    Window child = 0;
    int rootX = 0, rootY = 0;
    XTranslateCoordinates(d, window, DefaultRootWindow(d), 0, 0, &rootX, &rootY, &child);
    geometry.x = rootX;
    geometry.y = rootY;
    geometry.width = attributes.width;
    geometry.height = attributes.height;
    geometry.valid = true;
    return geometry;
}

}  // namespace

// Creates each prefix of the path in turn. For "/a/b": the first slash found from index 1 is at 2,
// so it makes "/a", then npos makes "/a/b" and ends. Starting at 1 skips the leading slash. Errors
// such as an existing folder are ignored.
void makeFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        ::mkdir(path.substr(0, slash).c_str(), 0700);
        if (slash == std::string::npos) break;
    }
}

// getline drops each newline, so "a\n\nb\n" gives {"a", "", "b"} and "" gives no lines.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// The predicate is checked before the deadline, so it runs at least once even with a zero limit.
bool pollUntil(const std::function<bool()>& predicate, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (predicate()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

Child::Child(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
             const std::string& outputFile, const std::string& workingFolder)
    : ChildProcess(argv, childOptions(env, outputFile, workingFolder)) {}

std::string programPath() {
    return HALVORA_BINARY_DIR "/halvora";
}

std::string x11sendPath() {
    return HALVORA_BINARY_DIR "/tools/x11send/x11send";
}

// Output goes to /dev/null. It returns -1 both when the tool cannot start and when it outlives the
// limit, so -1 is not an exit status here.
int runTool(const std::vector<std::string>& argv, std::chrono::milliseconds limit) {
    Child tool(argv, {}, "");
    if (!tool.started()) return -1;
    int status = -1;
    if (!tool.waitExit(status, limit)) return -1;
    return status;
}

// Runtime and data folders come from the environment's own temporary folders, so each run of the
// program writes only there.
std::map<std::string, std::string> ProgramEnvironment::env() const {
    return {
        {"XDG_RUNTIME_DIR", runtimeDir.path()},
        {"XDG_DATA_HOME", dataDir.path()},
        {"HALVORA_TEST_OUT", scriptOutput()},
        {"HALVORA_TEST_RECORD", HALVORA_SOURCE_DIR "/tests/program/fixtures/shared/record.lua"},
    };
}

// The trailing slash lets callers append file names directly.
std::string fixtureProject(const std::string& name) {
    return HALVORA_SOURCE_DIR "/tests/program/fixtures/" + name + "/";
}

void copyFixture(const std::string& folder) {
    // Creates the nested source folder first so that both files can be written into it.
    makeFolders(folder + "src/Halvora");
    for (const char* file : {"config.json", "src/Halvora/hvMain.lua"})
        writeFile(folder + file, readFile(fixtureProject() + file));
}

LockRecord readLockRecord(const std::string& lockPath) {
    LockRecord record;
    std::string text = readFile(lockPath);
    long pid = 0;
    unsigned long window = 0;
    // The lock file holds "pid window", for example "1234 56789". Anything that does not yield
    // both numbers, including an empty or missing file, leaves the record at its defaults.
    if (std::sscanf(text.c_str(), "%ld %lu", &pid, &window) == 2) {
        record.pid = pid;
        record.window = window;
    }
    return record;
}

unsigned long waitForWindow(const ProgramEnvironment& environment, Child& child) {
    unsigned long window = 0;
    pollUntil([&] {
        const LockRecord record = readLockRecord(environment.lockPath());
        // A record whose pid is another process's counts as no window. Polling also stops once the
        // child has exited, and then 0 is returned.
        window = record.pid == child.pid() ? record.window : 0;
        return window != 0 || !child.isRunning();
    });
    return window;
}

bool haveDisplay() {
    return display() != nullptr;
}

WindowGeometry windowGeometry(unsigned long window) {
    return geometryOn(display(), window);
}

WindowGeometry windowGeometryOn(const std::string& displayName, unsigned long window) {
    // Uses a connection of its own for the named display and closes it, leaving the shared
    // connection untouched.
    Display* d = XOpenDisplay(displayName.c_str());
    if (!d) return WindowGeometry();
    const WindowGeometry geometry = geometryOn(d, window);
    XCloseDisplay(d);
    return geometry;
}

std::string windowTitle(unsigned long window) {
    Display* d = display();
    if (!d || !window) return std::string();
    Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom name = XInternAtom(d, "_NET_WM_NAME", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // Reads up to 1024 32-bit units of _NET_WM_NAME. A property of any other type or format leaves
    // the title empty.
    if (XGetWindowProperty(d, window, name, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data && type == utf8 && format == 8)
        title.assign(reinterpret_cast<char*>(data), count);
    if (data) XFree(data);
    return title;
}

int stackingIndex(unsigned long window) {
    Display* d = display();
    if (!d) return -1;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    int index = -1;
    // XQueryTree lists the root's children bottom to top, so a larger index is higher. A window
    // that is not a direct child of the root gives -1.
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i)
            if (children[i] == window) index = static_cast<int>(i);
    }
    if (children) XFree(children);
    return index;
}

unsigned long createCoveringWindow() {
    Display* d = display();
    if (!d) return 0;
    // A full 1920x1080 window at the origin, mapped on top. The XSync makes it exist on the server
    // before its id is returned.
    Window window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1920, 1080, 0, 0, 0);
    XMapRaised(d, window);
    XSync(d, False);
    return window;
}

void destroyWindow(unsigned long window) {
    Display* d = display();
    if (!d || !window) return;
    XDestroyWindow(d, window);
    XSync(d, False);
}

bool sendKey(unsigned long window, const std::string& keysym) {
    // Sent to the window itself: xdotool would type through XTEST into whatever window has the focus when
    // its key arrives, which another program started meanwhile may have taken.
    Display* d = display();
    if (!d || !window) return false;
    const KeySym symbol = XStringToKeysym(keysym.c_str());
    // An unknown keysym, or one with no keycode on this server, fails before any event is sent.
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(d, symbol);
    if (code == 0) return false;
    for (int type : {KeyPress, KeyRelease}) {
        XEvent event = {};
        event.xkey.type = type;
        event.xkey.display = d;
        event.xkey.window = window;
        event.xkey.root = DefaultRootWindow(d);
        event.xkey.subwindow = None;
        event.xkey.time = CurrentTime;
        event.xkey.same_screen = True;
        event.xkey.keycode = code;
        if (!XSendEvent(d, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event))
            return false;
    }
    XSync(d, False);
    return true;
}

}  // namespace program_test
