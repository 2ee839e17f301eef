// Building node trees from checked builder files.
#include "cocosbuilder/CCBReader.h"

#include "2d/Node.h"
#include "base/Director.h"
#include "base/Log.h"
#include "cocosbuilder/BuilderFile.h"
#include "cocosbuilder/CCBAnimationManager.h"
#include "cocosbuilder/NodeLoaderLibrary.h"

namespace cocosbuilder {

// The assigner, resolver and listener are ignored. The library is retained whether it was passed
// in or is the shared one. clearLastRead gives the reader a manager before its first read.
CCBReader::CCBReader(NodeLoaderLibrary* nodeLoaderLibrary,
                     CCBMemberVariableAssigner* /*memberVariableAssigner*/,
                     CCBSelectorResolver* /*selectorResolver*/, NodeLoaderListener* /*nodeLoaderListener*/)
    : _nodeLoaderLibrary(nodeLoaderLibrary ? nodeLoaderLibrary : NodeLoaderLibrary::getInstance()) {
    _nodeLoaderLibrary->retain();
    clearLastRead();
}

// Passing null to setOwner releases the owner held from the last read.
CCBReader::~CCBReader() {
    setOwner(nullptr);
    if (_animationManager) _animationManager->release();
    _nodeLoaderLibrary->release();
}

// The new owner is retained before the old one is released, so setting the same owner again never
// drops it to zero.
void CCBReader::setOwner(cocos2d::Ref* owner) {
    if (owner) owner->retain();
    if (_owner) _owner->release();
    _owner = owner;
}

// The owner lists are cleared because they describe only the latest read. Clearing the Vector
// releases its nodes.
void CCBReader::clearLastRead() {
    _ownerCallbackNames.clear();
    _ownerCallbackNodes.clear();
    _ownerCallbackControlEvents.clear();
    // Each read gets a manager of its own: the last one stays with the root that read made.
    if (_animationManager) _animationManager->release();
    _animationManager = CCBAnimationManager::create();
    if (_animationManager) _animationManager->retain();
}

// No owner, and the window size as the parent size.
cocos2d::Node* CCBReader::readNodeGraphFromFile(const std::string& fileName) {
    return readNodeGraphFromFile(fileName, nullptr);
}

cocos2d::Node* CCBReader::readNodeGraphFromFile(const std::string& fileName, cocos2d::Ref* owner) {
    return readNodeGraphFromFile(fileName, owner, cocos2d::Director::getInstance()->getWinSize());
}

namespace {

// References to the reader's lists and manager, valid only for the length of one build.
struct BuildContext {
    const std::string& file;
    const NodeLoaderLibrary& library;
    CCBAnimationManager& manager;
    std::vector<std::string>& ownerNames;
    cocos2d::Vector<cocos2d::Node*>& ownerNodes;
    std::vector<int>& ownerEvents;
};

// Null when the node is left out (logged).
cocos2d::Node* buildNode(const BuilderNodeEntry& entry, BuildContext& context) {
    // An unknown class returns before its children are visited, so the whole subtree is dropped.
    cocos2d::Node* node = context.library.createNode(entry.className);
    if (!node) {
        cocos2d::log("CCBReader: %s: unknown class '%s'; the node is left out with its children",
                     context.file.c_str(), entry.className.c_str());
        return nullptr;
    }
    entry.properties.applyTo(node);
    // Owner callbacks go to the reader's parallel lists and document callbacks go to the manager,
    // each in depth-first file order.
    if (entry.callback) {
        const BuilderCallback& callback = *entry.callback;
        if (callback.target == CallbackTarget::Owner) {
            context.ownerNames.push_back(callback.name);
            context.ownerNodes.pushBack(node);
            context.ownerEvents.push_back(callback.controlEvents);
        } else {
            context.manager.addDocumentCallback(node, callback.name, callback.controlEvents);
        }
    }
    // Recursion depth is bounded by the depth check readBuilderFile makes. A child that fails is
    // skipped while its siblings still load, in order.
    for (const BuilderNodeEntry& childEntry : entry.children)
        if (cocos2d::Node* child = buildNode(childEntry, context)) node->addChild(child);
    return node;
}

}  // namespace

cocos2d::Node* CCBReader::readNodeGraphFromFile(const std::string& fileName, cocos2d::Ref* owner,
                                                const cocos2d::Size& parentSize) {
    // State is reset and the owner set before the file is read, so a failed read still leaves
    // empty lists, a fresh manager and the new owner.
    clearLastRead();
    setOwner(owner);
    BuilderDocument entry;
    std::string error;
    if (!readBuilderFile(fileName, &entry, &error)) {
        cocos2d::log("CCBReader: %s: %s", fileName.c_str(), error.c_str());
        return nullptr;
    }
    if (!_animationManager) return nullptr;
    _animationManager->setDocumentControllerName(entry.controller);
    _animationManager->setSequences(entry.sequences);
    _animationManager->setAutoPlaySequenceId(entry.autoPlaySequence);
    BuildContext context{fileName,
                         *_nodeLoaderLibrary,
                         *_animationManager,
                         _ownerCallbackNames,
                         _ownerCallbackNodes,
                         _ownerCallbackControlEvents};
    cocos2d::Node* root = buildNode(entry.root, context);
    if (!root) return nullptr;
    // A root with no size in the file takes the parent size, which by default is the window size.
    if (!entry.root.properties.size) root->setContentSize(parentSize);
    _animationManager->setRootNode(root);
    // The root keeps the manager as its user object, and the manager keeps the root unretained,
    // which avoids a retain cycle.
    root->setUserObject(_animationManager);
    return root;
}

}  // namespace cocosbuilder
