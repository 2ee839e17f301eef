// Child lookup by name over `Node::enumerateChildren`, and the screen capture.
#include "base/EngineUtils.h"

#include "2d/Node.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "platform/FileUtils.h"
#include "platform/PngEncoder.h"
#include "renderer/RenderDevice.h"
#include "renderer/Renderer.h"

#include <cstdio>
#include <vector>

namespace cocos2d {
namespace utils {

Node* findChild(Node* levelRoot, const std::string& name) {
    if (!levelRoot || name.empty()) return nullptr;
    Node* found = nullptr;
    levelRoot->enumerateChildren(name, [&found](Node* node) {
        found = node;
        return true;
    });
    return found;
}

std::vector<Node*> findChildren(const Node& node, const std::string& name) {
    std::vector<Node*> found;
    node.enumerateChildren(name, [&found](Node* child) {
        found.push_back(child);
        return false;
    });
    return found;
}

namespace {

bool endsWithPng(const std::string& path) {
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    for (char& c : tail)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return tail == ".png";
}

// Writes the frame the device just drew; false (with a log line) when there is none or the file fails.
bool writeFrame(const std::string& path) {
    if (path.empty()) {
        log("captureScreen: no file name");
        return false;
    }
    if (!endsWithPng(path)) {
        log("captureScreen: \"%s\": only PNG files are written", path.c_str());
        return false;
    }
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    if (!Director::getInstance()->getRenderer()->getDevice()->readFrame(&width, &height, &rgba)) {
        log("captureScreen: no framebuffer to read; nothing written");
        return false;
    }
    const std::string png = detail::encodePngRgba(width, height, rgba.data());
    std::FILE* file = png.empty() ? nullptr : std::fopen(path.c_str(), "wb");
    bool ok = file && std::fwrite(png.data(), 1, png.size(), file) == png.size();
    if (file && std::fclose(file) != 0) ok = false;
    if (!ok) log("captureScreen: cannot write \"%s\"", path.c_str());
    return ok;
}

}  // namespace

void captureScreen(const std::function<void(bool, const std::string&)>& afterCaptured,
                   const std::string& filename) {
    if (!afterCaptured) return;
    std::string path = filename;
    if (!path.empty() && !FileUtils::getInstance()->isAbsolutePath(path))
        path = FileUtils::getInstance()->getWritablePath() + path;
    // Read right after the next frame is drawn, before it is shown; the answer comes from the scheduler, so
    // it never runs inside the frame's drawing.
    Director::getInstance()->getRenderer()->runAfterNextFrame([afterCaptured, path]() {
        const bool ok = writeFrame(path);
        Director::getInstance()->getScheduler()->performFunctionInCocosThread(
            [afterCaptured, path, ok]() { afterCaptured(ok, path); });
    });
}

}  // namespace utils
}  // namespace cocos2d
