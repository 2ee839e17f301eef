// The layout loader: node trees and timelines from layout files, classes made through the object factory,
// custom properties handed to the custom widget readers.
#pragma once

#include "base/Ref.h"

#include <functional>
#include <string>

namespace cocos2d {

class Node;

// Called with every object the loader makes, a node before its children.
typedef std::function<void(Ref*)> ccNodeLoadCallback;

}  // namespace cocos2d

namespace cocostudio {
namespace timeline {
class ActionTimeline;
}
}  // namespace cocostudio

namespace cocos2d {

class CSLoader {
public:
    static CSLoader* getInstance();

    // The layout's root node, autoreleased; null when the file is missing, unreadable, binary or malformed
    // (the reason goes to the log). A node whose class no one registered, or whose maker gives no node, is
    // left out with its children.
    static Node* createNode(const std::string& filename);
    static Node* createNode(const std::string& filename, const ccNodeLoadCallback& callback);
    // The layout's timeline, autoreleased; null when the file cannot be read as a layout.
    static cocostudio::timeline::ActionTimeline* createTimeline(const std::string& filename);

    // The editor's preview path: the same layouts, read afresh each time.
    Node* createNodeWithFlatBuffersForSimulator(const std::string& filename);

private:
    CSLoader() = default;
};

}  // namespace cocos2d

namespace cocostudio {
using cocos2d::CSLoader;
}
