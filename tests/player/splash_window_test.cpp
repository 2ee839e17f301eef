// The splash window on a real X server: its window, and the picture on it (read back from the window) with
// the bar at the progress given; and loading the pictures it is made of.
#include "GdiPlusImage.h"
#include "PlayerTestSupport.h"
#include "SplashWindow.h"

#include "platform/GLViewImpl.h"
#include "platform/Image.h"
#include "platform/PngEncoder.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
// After gtest: the X headers define macros (None, Bool) that gtest's own names would collide with.
#include <X11/Xlib.h>
#include <X11/extensions/Xcomposite.h>
#include <xcb/xcb.h>

#include <dirent.h>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kBackgroundWidth = 300, kBackgroundHeight = 120;
constexpr int kProgressWidth = 240, kProgressHeight = 20;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// Blue, with the bar's strip green.
Rgb backgroundAt(int x, int y) {
    const bool strip = x >= CShowLoad::kBarSourceX && x < CShowLoad::kBarSourceX + CShowLoad::kBarWidth &&
                       y >= CShowLoad::kBarSourceY && y < CShowLoad::kBarSourceY + CShowLoad::kBarHeight;
    return strip ? Rgb{0, 200, 0} : Rgb{0, 0, 200};
}

// A red cap, then a body whose blue is its column, so each drawn column tells where it came from.
Rgb progressAt(int x, int) {
    return x < CShowLoad::kCapWidth ? Rgb{200, 0, 0} : Rgb{200, 100, x};
}

std::string png(int width, int height, Rgb (*colour)(int, int)) {
    std::vector<unsigned char> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgb c = colour(x, y);
            rgba.insert(rgba.end(), {static_cast<unsigned char>(c.r), static_cast<unsigned char>(c.g),
                                     static_cast<unsigned char>(c.b), 255});
        }
    return cocos2d::detail::encodePngRgba(width, height, rgba.data());
}

// What the window shows at a percent: the background, and over its top left corner the strip, the cap and
// the body taken from the right end of the progress picture.
Rgb expectedAt(int x, int y, int percent) {
    const int filled = percent * CShowLoad::kBarWidth / 100;
    const int body = std::max(filled - CShowLoad::kCapWidth, CShowLoad::kLeastBody);
    if (y < kProgressHeight && x < CShowLoad::kCapWidth) return progressAt(x, y);
    if (y < kProgressHeight && x >= CShowLoad::kCapWidth && x < CShowLoad::kCapWidth + body)
        return progressAt(kProgressWidth - body + (x - CShowLoad::kCapWidth), y);
    if (x < CShowLoad::kBarWidth && y < CShowLoad::kBarHeight)
        return backgroundAt(CShowLoad::kBarSourceX + x, CShowLoad::kBarSourceY + y);
    return backgroundAt(x, y);
}

int g_xErrors = 0;
int countXError(Display*, XErrorEvent*) {
    ++g_xErrors;
    return 0;
}

// Reads the window's own picture, whatever covers it on the screen: the window is redirected off-screen
// (Composite, through Xlib) and read through a connection of its own (xcb, whose replies are plain memory).
class WindowReader {
public:
    explicit WindowReader(unsigned long window) : _window(window) {
        _display = XOpenDisplay(nullptr);
        _connection = xcb_connect(nullptr, nullptr);
        if (!_display || xcb_connection_has_error(_connection)) return;
        _previous = XSetErrorHandler(countXError);
        XCompositeRedirectWindow(_display, _window, CompositeRedirectAutomatic);
        XSync(_display, False);
    }
    ~WindowReader() {
        if (_connection) xcb_disconnect(_connection);
        if (!_display) return;
        XCompositeUnredirectWindow(_display, _window, CompositeRedirectAutomatic);
        XSync(_display, False);
        XSetErrorHandler(_previous);
        XCloseDisplay(_display);
    }
    WindowReader(const WindowReader&) = delete;
    WindowReader& operator=(const WindowReader&) = delete;

    // Pixels that differ from the model at the percent; -1 when the window could not be read.
    int mismatches(int percent, std::string* first) {
        if (!_display || xcb_connection_has_error(_connection)) return -1;
        xcb_get_image_cookie_t cookie = xcb_get_image(_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, _window, 0, 0,
                                                      kBackgroundWidth, kBackgroundHeight, ~0u);
        xcb_get_image_reply_t* reply = xcb_get_image_reply(_connection, cookie, nullptr);
        if (!reply) return -1;
        // A 24-bit TrueColor window: 32 bits a pixel, blue in the lowest byte (the test server's format).
        const std::uint8_t* data = xcb_get_image_data(reply);
        const int length = xcb_get_image_data_length(reply);
        int wrong = 0;
        if (reply->depth != 24 || length < kBackgroundWidth * kBackgroundHeight * 4) {
            free(reply);
            return -1;
        }
        for (int y = 0; y < kBackgroundHeight; ++y)
            for (int x = 0; x < kBackgroundWidth; ++x) {
                const std::uint8_t* pixel = data + (y * kBackgroundWidth + x) * 4;
                const Rgb seen{pixel[2], pixel[1], pixel[0]};
                const Rgb want = expectedAt(x, y, percent);
                if (seen == want) continue;
                if (wrong++ == 0 && first)
                    *first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                             std::to_string(seen.r) + "," + std::to_string(seen.g) + "," +
                             std::to_string(seen.b) + ", not " + std::to_string(want.r) + "," +
                             std::to_string(want.g) + "," + std::to_string(want.b);
            }
        free(reply);
        return wrong;
    }

private:
    Display* _display = nullptr;
    xcb_connection_t* _connection = nullptr;
    unsigned long _window;
    int (*_previous)(Display*, XErrorEvent*) = nullptr;
};

bool haveDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

class SplashWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!haveDisplay()) GTEST_SKIP() << "no X display";
        // GLFW stays set up until the process ends, as it does in the program, whose view lives that long:
        // ending it unloads the GL driver, whose own allocations would then read as leaks.
        static const bool kept = cocos2d::GLViewImpl::acquireWindowSystem();
        ASSERT_TRUE(kept);
        writeFile(folder.path() + "loadbk.png", png(kBackgroundWidth, kBackgroundHeight, backgroundAt));
        writeFile(folder.path() + "loadpro.png", png(kProgressWidth, kProgressHeight, progressAt));
    }
    ScratchFolder folder;
};

TEST_F(SplashWindowTest, TheWindowShowsTheBackgroundWithTheBarAtTheProgressGiven) {
    auto* splash = new CShowLoad();
    ASSERT_TRUE(splash->Create(folder.path()));
    EXPECT_EQ(CShowLoad::current(), splash);
    GLFWwindow* window = splash->window();
    int width = 0, height = 0;
    glfwGetWindowSize(window, &width, &height);
    EXPECT_EQ(width, kBackgroundWidth);
    EXPECT_EQ(height, kBackgroundHeight);
    EXPECT_EQ(glfwGetWindowAttrib(window, GLFW_DECORATED), GLFW_FALSE);
    EXPECT_EQ(glfwGetWindowAttrib(window, GLFW_FLOATING), GLFW_TRUE);
    EXPECT_EQ(glfwGetWindowAttrib(window, GLFW_VISIBLE), GLFW_TRUE);

    WindowReader reader(splash->x11Window());
    const struct {
        const char* step;
        std::function<void()> act;
        int percent;
    } steps[] = {
        {"40 percent", [] { CShowLoad::SetProgress(40); }, 40},
        // Adding past the end stops at 100.
        {"80 and 30 more",
         [] {
             CShowLoad::SetProgress(80);
             CShowLoad::AddProgress(30);
         },
         100},
        // Nothing done still shows a short piece after the cap.
        {"0 percent", [] { CShowLoad::SetProgress(0); }, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        step.act();
        EXPECT_EQ(CShowLoad::progress(), step.percent);
        // The picture reaches the X server through GL's own connection: wait for it.
        std::string first;
        int wrong = -1;
        const auto deadline = std::chrono::steady_clock::now() + playertest::kWaitLimit;
        while ((wrong = reader.mismatches(step.percent, &first)) != 0 &&
               std::chrono::steady_clock::now() < deadline)
            glfwWaitEventsTimeout(0.02);  // as the application loop would
        EXPECT_EQ(wrong, 0) << "first difference: " << first;
    }
    EXPECT_EQ(g_xErrors, 0);

    delete splash;
    EXPECT_EQ(CShowLoad::current(), nullptr);
    // Without a splash the progress is kept and nothing is drawn.
    CShowLoad::AddProgress(5);
    EXPECT_EQ(CShowLoad::progress(), 5);
}

TEST_F(SplashWindowTest, WithoutItsPicturesThereIsNoWindow) {
    writeFile(folder.path() + "loadpro.png", "");
    CShowLoad splash;
    EXPECT_FALSE(splash.Create(folder.path()));
    EXPECT_EQ(splash.window(), nullptr);
}

int openDescriptors() {
    int count = 0;
    if (DIR* fds = ::opendir("/proc/self/fd")) {
        while (::readdir(fds))
            ++count;
        ::closedir(fds);
    }
    return count;
}

TEST(GdiPlusImageTest, APictureLoadsOnlyFromAWholeDecodableFileAndNoFileStaysOpen) {
    ScratchFolder folder;
    const std::string good = png(4, 3, progressAt);
    const struct {
        const char* name;
        std::string bytes;  // not written when empty and the name says "missing"
        bool loads;
    } cases[] = {
        {"empty.png", "", false},
        {"cut.png", good.substr(0, good.size() / 2), false},
        {"text.png", "not a picture", false},
        {"missing.png", "", false},
        {"good.png", good, true},
    };
    CGdiPlusBitmapResource image;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) != "missing.png") writeFile(folder.path() + c.name, c.bytes);
        const int before = openDescriptors();
        EXPECT_EQ(image.Load(folder.path() + c.name), c.loads);
        EXPECT_EQ(openDescriptors(), before);
    }
    ASSERT_NE(image.bitmap(), nullptr);
    EXPECT_EQ(image.bitmap()->getWidth(), 4);
    EXPECT_EQ(image.bitmap()->getHeight(), 3);
    // A failed load after a good one keeps the picture it had.
    EXPECT_FALSE(image.Load(folder.path() + "empty.png"));
    EXPECT_NE(image.bitmap(), nullptr);
}

}  // namespace
