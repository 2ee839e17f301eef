// The GL view on a real X server: context attributes, drawing, frame zoom, close requests through the filter.
#include <GL/glew.h>

#include "base/AutoreleasePool.h"
#include "platform/GLViewImpl.h"
#include "WindowPump.h"
#include "x11_requests.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <thread>
#include <vector>

using namespace cocos2d;

namespace {

class WindowTest : public ::testing::Test {
protected:
    // Each test gets a 320 × 240 window asking for 8 bits per colour, 24 depth and 8 stencil.
    void SetUp() override {
        GLContextAttrs attrs;
        attrs.red = attrs.green = attrs.blue = attrs.alpha = 8;
        attrs.depth = 24;
        attrs.stencil = 8;
        GLView::setGLContextAttrs(attrs);
        view = GLViewImpl::createWithRect("window test", Rect(0, 0, 320, 240), 1.0f, false);
        ASSERT_NE(view, nullptr) << "no window: is the test running under xvfb-run?";
        // The view was created autoreleased; this retain keeps it open until TearDown lets it go.
        view->retain();
    }
    void TearDown() override {
        if (view) view->release();
        // The drain frees the view, so no window is left over for the next test.
        cocos2d::PoolManager::getInstance()->drain();  // closes the window before the next test
    }
    GLViewImpl* view = nullptr;
};

TEST_F(WindowTest, ContextHasTheRequestedColourDepthAndStencilBits) {
    const struct {
        GLenum name;
        GLint expected;
    } rows[] = {{GL_RED_BITS, 8},   {GL_GREEN_BITS, 8},  {GL_BLUE_BITS, 8},
                {GL_ALPHA_BITS, 8}, {GL_DEPTH_BITS, 24}, {GL_STENCIL_BITS, 8}};
    for (const auto& row : rows) {
        GLint bits = -1;
        // Queries the current context, which creating the view left bound.
        glGetIntegerv(row.name, &bits);
        EXPECT_EQ(bits, row.expected) << "GL enum 0x" << std::hex << row.name;
    }
    // The gl module needs the fixed-function entry points of a compatibility context.
    EXPECT_EQ(glfwGetWindowAttrib(view->getGLFWWindow(), GLFW_OPENGL_PROFILE) == GLFW_OPENGL_CORE_PROFILE,
              false);
    EXPECT_NE(view->getX11Window(), 0UL);
}

TEST_F(WindowTest, AClearedFrameReadsBackItsColour) {
    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    unsigned char pixel[4] = {0, 0, 0, 0};
    glReadBuffer(GL_BACK);
    // glFinish makes the clear complete before the centre pixel of the back buffer is read.
    glReadPixels(160, 120, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // 0.2, 0.4 and 0.6 times 255 give 51, 102 and 153; alpha 1 gives 255.
    EXPECT_EQ(pixel[0], 51);
    EXPECT_EQ(pixel[1], 102);
    EXPECT_EQ(pixel[2], 153);
    EXPECT_EQ(pixel[3], 255);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(WindowTest, WindowIsFrameTimesZoomPixels) {
    int w = 0, h = 0;
    view->getWindowSize(&w, &h);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 240);

    view->setFrameZoomFactor(2.0f);
    // The resize reaches the window through the X server, so events are pumped until it shows: 320
    // × 2 by 240 × 2.
    EXPECT_TRUE(pumpUntil(view,
                          [&] {
                              view->getWindowSize(&w, &h);
                              return w == 640 && h == 480;
                          }))
        << w << "x" << h;

    // The zoom stays 2, so a 200 × 100 frame needs a 400 × 200 window, while getFrameSize still
    // reports frame units.
    view->setFrameSize(200.0f, 100.0f);
    EXPECT_TRUE(pumpUntil(view,
                          [&] {
                              view->getWindowSize(&w, &h);
                              return w == 400 && h == 200;
                          }))
        << w << "x" << h;
    EXPECT_EQ(view->getFrameSize(), Size(200.0f, 100.0f));
}

TEST_F(WindowTest, ASwallowedCloseRequestKeepsTheWindowOpen) {
    int requests = 0;
    view->setNativeEventFilter([&](NativeEvent& e) {
        if (e.kind != NativeEvent::Kind::CloseRequest) return false;
        ++requests;
        // Returning true swallows the request, so the window is not marked to close.
        return true;
    });
    ASSERT_TRUE(x11test::sendCloseRequest(view->getX11Window()));
    ASSERT_TRUE(pumpUntil(view, [&] { return requests == 1; }));
    EXPECT_FALSE(view->windowShouldClose());

    view->setNativeEventFilter([&](NativeEvent& e) {
        if (e.kind == NativeEvent::Kind::CloseRequest) ++requests;
        // Passed on this time, the request marks the window to close.
        return false;
    });
    ASSERT_TRUE(x11test::sendCloseRequest(view->getX11Window()));
    ASSERT_TRUE(pumpUntil(view, [&] { return requests == 2; }));
    EXPECT_TRUE(view->windowShouldClose());
}

TEST_F(WindowTest, AWorkerPostWakesALoopBlockedOnWindowEvents) {
    std::vector<int> seen;
    view->setNativeEventFilter([&](NativeEvent& e) {
        if (e.kind == NativeEvent::Kind::Private) seen.push_back(e.id);
        return true;
    });
    std::thread worker([&] { view->postNativeEvent(1124, "line"); });
    // Blocks without a time-out: only the wake-up that comes with the post ends the wait.
    while (seen.empty()) {
        glfwWaitEvents();
        view->dispatchPostedNativeEvents();
    }
    worker.join();
    EXPECT_EQ(seen, std::vector<int>{1124});
}

TEST_F(WindowTest, ClipboardTextRoundTripsThroughTheWindowSystem) {
    x11test::ClipboardLock lock;
    view->setClipboardText("复制 text ✓");
    EXPECT_EQ(view->getClipboardText(), "复制 text ✓");
}

TEST_F(WindowTest, DestroyingTheViewTellsTheFilterOnce) {
    int destroys = 0;
    view->setNativeEventFilter([&](NativeEvent& e) {
        if (e.kind == NativeEvent::Kind::Destroy) ++destroys;
        return false;
    });
    // end only marks the window to close. The Destroy event waits for the last reference: the
    // test's release, then the autorelease drained from the pool.
    view->end();
    EXPECT_TRUE(view->windowShouldClose());
    EXPECT_EQ(destroys, 0);
    view->release();                               // the test's reference
    cocos2d::PoolManager::getInstance()->drain();  // the creation's autorelease
    // Cleared so TearDown does not release the view a second time.
    view = nullptr;
    EXPECT_EQ(destroys, 1);
}

TEST(WindowCreationTest, ImpossibleSizesGiveNoView) {
    // 10000 wide at zoom 2 is a 20000-pixel window. A zero width gives no view either.
    EXPECT_EQ(GLViewImpl::createWithRect("huge", Rect(0, 0, 100000, 100000), 1.0f), nullptr);
    EXPECT_EQ(GLViewImpl::createWithRect("zoomed", Rect(0, 0, 10000, 100), 2.0f), nullptr);
    EXPECT_EQ(GLViewImpl::createWithRect("empty", Rect(0, 0, 0, 100), 1.0f), nullptr);
}

// The pixels of a PNG file as this encoder writes it (RGBA, 8 bits, rows with filter 0, one IDAT).
std::vector<unsigned char> pngPixels(const std::string& png, int* width, int* height) {
    // Reads four bytes at the offset as a big-endian unsigned 32-bit number.
    auto be32 = [&](size_t at) {
        return (static_cast<uint32_t>(static_cast<unsigned char>(png[at])) << 24) |
               (static_cast<uint32_t>(static_cast<unsigned char>(png[at + 1])) << 16) |
               (static_cast<uint32_t>(static_cast<unsigned char>(png[at + 2])) << 8) |
               static_cast<uint32_t>(static_cast<unsigned char>(png[at + 3]));
    };
    // 33 bytes is the 8-byte signature plus the 25-byte IHDR chunk, whose width and height sit at
    // offsets 16 and 20.
    if (png.size() < 33 || png.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0) return {};
    *width = static_cast<int>(be32(16));
    *height = static_cast<int>(be32(20));
    size_t at = 8;
    std::string packed;
    while (at + 8 <= png.size()) {
        uint32_t length = be32(at);
        if (png.compare(at + 4, 4, "IDAT") == 0) packed += png.substr(at + 8, length);
        // Each chunk is length, type, data and a 4-byte CRC, so the next one starts 12 + length
        // bytes on. The IDAT data is gathered on the way.
        at += 12 + length;
    }
    // Each row starts with one filter byte, then 4 bytes per pixel. For 2 × 2 that is 9 bytes a
    // row and 18 in all.
    const size_t rowBytes = static_cast<size_t>(*width) * 4 + 1;
    std::vector<unsigned char> raw(rowBytes * static_cast<size_t>(*height));
    uLongf rawSize = raw.size();
    if (uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(packed.data()), packed.size()) !=
        Z_OK)
        return {};
    std::vector<unsigned char> pixels;
    // Drops each row's filter byte, leaving the RGBA bytes; for 2 × 2 that is 16.
    for (int y = 0; y < *height; ++y)
        pixels.insert(pixels.end(), raw.begin() + static_cast<long>(y * rowBytes + 1),
                      raw.begin() + static_cast<long>((y + 1) * rowBytes));
    return pixels;
}

// Reads the clipboard from another thread while this one pumps the view's events, so GLFW can answer too.
std::string pasteAs(GLViewImpl* view, const char* target) {
    std::string bytes;
    // The owner answers from the view's event loop. The read therefore runs on its own thread
    // while this one pumps, until the reply is ready.
    auto reply =
        std::async(std::launch::async, [&] { return x11test::readSelection("CLIPBOARD", target, &bytes); });
    pumpUntil(view, [&] { return reply.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    EXPECT_TRUE(reply.get()) << "no answer for " << target;
    return bytes;
}

TEST_F(WindowTest, AnImageOnTheClipboardIsPastedAsPngUntilTextReplacesIt) {
    x11test::ClipboardLock lock;
    // A half-transparent and a fully clear pixel check that alpha survives the PNG.
    const std::vector<unsigned char> rgba = {255, 0, 0,   255, 0, 255, 0, 128,  // top row: red, half-green
                                             0,   0, 255, 255, 9, 8,   7, 0};   // bottom row: blue, clear
    ASSERT_TRUE(view->setClipboardImage(2, 2, rgba.data()));
    EXPECT_EQ(view->getClipboardImage().rgba, rgba);

    // The owner offers only the target list itself and image/png.
    EXPECT_EQ(pasteAs(view, "TARGETS"), "TARGETS image/png");
    int width = 0, height = 0;
    EXPECT_EQ(pngPixels(pasteAs(view, "image/png"), &width, &height), rgba);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 2);

    // Text takes the clipboard over, so a later paste as image/png gets nothing.
    view->setClipboardText("text now");
    EXPECT_EQ(pasteAs(view, "image/png"), "");  // the text owner refuses images
    EXPECT_EQ(pasteAs(view, "UTF8_STRING"), "text now");

    // A zero width or no pixel data is refused.
    EXPECT_FALSE(view->setClipboardImage(0, 2, rgba.data()));
    EXPECT_FALSE(view->setClipboardImage(2, 2, nullptr));
}

TEST_F(WindowTest, AnEmptiedClipboardOffersNothingToOtherPrograms) {
    x11test::ClipboardLock lock;
    const std::vector<unsigned char> rgba = {1, 2, 3, 255};
    // Whichever of the view's owners holds the selection, the text's (GLFW) or the image's (its worker), lets
    // it go.
    for (const bool image : {false, true}) {
        SCOPED_TRACE(image ? "an image" : "a text");
        if (image)
            ASSERT_TRUE(view->setClipboardImage(1, 1, rgba.data()));
        else
            view->setClipboardText("text before");
        EXPECT_NE(pasteAs(view, "TARGETS"), "");
        ASSERT_TRUE(view->emptyClipboard());
        EXPECT_EQ(pasteAs(view, "TARGETS"), "");
        EXPECT_EQ(pasteAs(view, "UTF8_STRING"), "");
        EXPECT_EQ(pasteAs(view, "image/png"), "");
        EXPECT_EQ(view->getClipboardText(), "");
        EXPECT_TRUE(view->getClipboardImage().rgba.empty());
    }
}

TEST_F(WindowTest, TheClipboardImageKeepsItsXErrorsToItselfAndLeavesTheProcesssHandlerAlone) {
    x11test::ClipboardLock lock;
    const std::vector<unsigned char> rgba = {1, 2, 3, 255};
    ASSERT_TRUE(view->setClipboardImage(1, 1, rgba.data()));
    // The process's handler belongs to the main thread (GLFW sets and resets it there).
    x11test::ErrorHandlerProbe probe;
    // Answers to requestors that are gone fail on the server; the owner keeps serving.
    for (const char* target : {"image/png", "TARGETS"})
        ASSERT_TRUE(x11test::requestSelectionAndVanish("CLIPBOARD", target));
    EXPECT_EQ(pasteAs(view, "TARGETS"), "TARGETS image/png");
    EXPECT_TRUE(probe.stillInstalled()) << "the clipboard's worker replaced the process's X error handler";
    EXPECT_EQ(probe.errors(), 0) << "the worker's X errors reached the process's handler";
}

}  // namespace
