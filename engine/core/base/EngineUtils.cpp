// Child lookup by name over `Node::enumerateChildren`, and the headless screen capture.
#include "base/EngineUtils.h"

#include "2d/Node.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "platform/FileUtils.h"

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

void captureScreen(const std::function<void(bool, const std::string&)>& afterCaptured,
                   const std::string& filename) {
    if (!afterCaptured) return;
    std::string path = filename;
    if (!path.empty() && !FileUtils::getInstance()->isAbsolutePath(path))
        path = FileUtils::getInstance()->getWritablePath() + path;
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    if (!scheduler) return;
    log("captureScreen: no framebuffer to read in this build; nothing written");
    scheduler->performFunctionInCocosThread([afterCaptured, path]() { afterCaptured(false, path); });
}

}  // namespace utils
}  // namespace cocos2d
