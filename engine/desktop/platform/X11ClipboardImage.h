// Owns the X11 CLIPBOARD selection with a PNG image, which GLFW (text only) cannot offer.
#pragma once

#include <memory>
#include <string>

namespace cocos2d {
namespace detail {

// A worker thread with its own X connection and an unmapped window serves paste requests for "image/png"
// until another program (or GLFW's text clipboard) takes the selection, or the next offer replaces it.
class X11ClipboardImage {
public:
    X11ClipboardImage();
    ~X11ClipboardImage();
    X11ClipboardImage(const X11ClipboardImage&) = delete;
    X11ClipboardImage& operator=(const X11ClipboardImage&) = delete;

    // Takes the selection with this PNG file; false when there is no X display or the selection was refused.
    bool offer(std::string png);
    // Leaves the CLIPBOARD selection with no owner, whoever held it (its owner is told to let go, as when
    // another program takes it); false when there is no X display.
    static bool releaseSelection();

private:
    struct Worker;
    void stop();
    std::unique_ptr<Worker> _worker;
};

}  // namespace detail
}  // namespace cocos2d
