// Reads builder files into node trees: classes made through the node loader library, callbacks recorded for
// the owner and for the document's animation manager, which the root keeps.
#pragma once

#include "base/Ref.h"
#include "base/Vector.h"
#include "math/Geometry.h"

#include <string>
#include <vector>

namespace cocos2d {
class Node;
}

namespace cocosbuilder {

class CCBAnimationManager;
class NodeLoaderLibrary;

// Native receivers of a document's outlets, selectors and load notices. Scripts use none: their callbacks are
// recorded by name for them to wire up.
class CCBMemberVariableAssigner {
public:
    virtual ~CCBMemberVariableAssigner() = default;
};
class CCBSelectorResolver {
public:
    virtual ~CCBSelectorResolver() = default;
};
class NodeLoaderListener {
public:
    virtual ~NodeLoaderListener() = default;
};

class CCBReader : public cocos2d::Ref {
public:
    // A null library means the shared one.
    CCBReader(NodeLoaderLibrary* nodeLoaderLibrary,
              CCBMemberVariableAssigner* memberVariableAssigner = nullptr,
              CCBSelectorResolver* selectorResolver = nullptr,
              NodeLoaderListener* nodeLoaderListener = nullptr);
    ~CCBReader() override;

    // The root node, autoreleased, with a new animation manager as its user object; null when the file is
    // missing, unreadable, binary or malformed (the reason goes to the log). A node whose class the library
    // does not know is left out with its children. The owner is retained until the next read; a root without
    // a size of its own takes the parent size.
    cocos2d::Node* readNodeGraphFromFile(const std::string& fileName);
    cocos2d::Node* readNodeGraphFromFile(const std::string& fileName, cocos2d::Ref* owner);
    cocos2d::Node* readNodeGraphFromFile(const std::string& fileName, cocos2d::Ref* owner,
                                         const cocos2d::Size& parentSize);

    // The manager of the last read (a fresh one before any).
    CCBAnimationManager* getAnimationManager() const { return _animationManager; }
    cocos2d::Ref* getOwner() const { return _owner; }

    // The owner's callbacks of the last read, in file order.
    const std::vector<std::string>& getOwnerCallbackNames() const { return _ownerCallbackNames; }
    const cocos2d::Vector<cocos2d::Node*>& getOwnerCallbackNodes() const { return _ownerCallbackNodes; }
    const std::vector<int>& getOwnerCallbackControlEvents() const { return _ownerCallbackControlEvents; }

private:
    void setOwner(cocos2d::Ref* owner);
    void clearLastRead();

    NodeLoaderLibrary* _nodeLoaderLibrary;             // retained
    cocos2d::Ref* _owner = nullptr;                    // retained
    CCBAnimationManager* _animationManager = nullptr;  // retained
    std::vector<std::string> _ownerCallbackNames;
    cocos2d::Vector<cocos2d::Node*> _ownerCallbackNodes;
    std::vector<int> _ownerCallbackControlEvents;
};

}  // namespace cocosbuilder
