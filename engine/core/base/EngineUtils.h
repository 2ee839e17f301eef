// Helpers of the engine's `utils` namespace: child lookup by name and screen capture.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace cocos2d {

class Node;

namespace utils {

// The first node `enumerateChildren` finds under `levelRoot` for `name`; null for a null root or no match.
Node* findChild(Node* levelRoot, const std::string& name);

// Every node `enumerateChildren` finds under `node` for `name`, in the order found.
std::vector<Node*> findChildren(const Node& node, const std::string& name);

// Writes the next rendered frame to `filename` as PNG (relative names under the writable path) and then calls
// back on the main thread, in a later scheduler tick, with the success flag and the full name. Without a GL
// context there is no framebuffer: nothing is written and the answer is false.
void captureScreen(const std::function<void(bool, const std::string&)>& afterCaptured,
                   const std::string& filename);

}  // namespace utils
}  // namespace cocos2d
