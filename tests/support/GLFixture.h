// A Lua engine with the core bindings and a 128 × 128 window whose GL context the engine draws through;
// pixels are read back from the frame just drawn.
#pragma once

#include "CoreBindFixture.h"

#include "platform/GLViewImpl.h"

#include <GL/glew.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>
#include <dlfcn.h>
#include <link.h>

// The GL driver keeps its shader compiler's state in its own globals. It is unloaded when the last window
// goes, before the leak check at exit, which would then report that state as leaked: keep it loaded.
inline void keepGLDriverLoaded() {
    dl_iterate_phdr(
        [](struct dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

// A frame read back whole: RGBA bytes, bottom row first, as glReadPixels gives them.
struct Frame {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;

    const unsigned char* at(int x, int y) const {
        return &rgba[static_cast<std::size_t>((y * width + x) * 4)];
    }
    // Drawn on: a channel above a quarter, well clear of the black the frame is cleared to.
    bool inked(int x, int y) const {
        const unsigned char* p = at(x, y);
        return p[0] > 64 || p[1] > 64 || p[2] > 64;
    }
};

class GLTest : public CoreBindTest {
protected:
    static constexpr int kSize = 128;

    void SetUp() override {
        CoreBindTest::SetUp();
        view = cocos2d::GLViewImpl::createWithRect("gl", cocos2d::Rect(0, 0, kSize, kSize), 1.0f);
        ASSERT_NE(view, nullptr) << "no GL window (is a display set?)";
        view->retain();
        keepGLDriverLoaded();
        cocos2d::Director::getInstance()->setOpenGLView(view);
        view->setDesignResolutionSize(kSize, kSize, cocos2d::ResolutionPolicy::EXACT_FIT);
    }

    void TearDown() override {
        cocos2d::Director::getInstance()->setOpenGLView(nullptr);
        if (view) view->release();
        view = nullptr;
        CoreBindTest::TearDown();
    }

    // One frame: clear, visit, the queued commands; the frame stays in the back buffer.
    void frame() { cocos2d::testhooks::stepFrame(); }

    // The colour at window pixel (x, y), y up, as RGBA bytes.
    std::array<int, 4> pixel(int x, int y) {
        unsigned char p[4] = {0, 0, 0, 0};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2], p[3]};
    }
    bool isColor(int x, int y, int r, int g, int b) {
        auto p = pixel(x, y);
        return std::abs(p[0] - r) < 8 && std::abs(p[1] - g) < 8 && std::abs(p[2] - b) < 8;
    }

    // A one-pixel line may fall on either side of its exact position.
    bool anyColorAround(int x, int y, int r, int g, int b) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (isColor(x + dx, y + dy, r, g, b)) return true;
        return false;
    }

    // The whole frame just drawn, at the window's size in pixels (a test may have swapped the window).
    Frame readFrame() {
        Frame f;
        f.width = static_cast<int>(std::lround(view->getFrameSize().width * view->getFrameZoomFactor()));
        f.height = static_cast<int>(std::lround(view->getFrameSize().height * view->getFrameZoomFactor()));
        f.rgba.assign(static_cast<std::size_t>(f.width * f.height * 4), 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, f.width, f.height, GL_RGBA, GL_UNSIGNED_BYTE, f.rgba.data());
        return f;
    }

    cocos2d::GLViewImpl* view = nullptr;
};
