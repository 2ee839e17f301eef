// The classes a builder file may name, and how each is made.
#pragma once

#include "base/Ref.h"

#include <functional>
#include <string>
#include <unordered_map>

namespace cocos2d {
class Node;
}

namespace cocosbuilder {

class NodeLoaderLibrary : public cocos2d::Ref {
public:
    typedef std::function<cocos2d::Node*()> NodeLoader;

    // The shared library, made on first use with the engine's classes: "Node", "Layer", "LayerColor",
    // "LayerGradient", "Sprite", "Label", "Menu", "MenuItemImage", "MenuItemFont", "ParticleSystemQuad" and
    // "ControlButton".
    static NodeLoaderLibrary* getInstance();

    // A later loader of the same class name replaces the earlier one.
    void registerNodeLoader(const std::string& className, const NodeLoader& loader);
    // An autoreleased node, or null for a class no one registered.
    cocos2d::Node* createNode(const std::string& className) const;

private:
    NodeLoaderLibrary();

    std::unordered_map<std::string, NodeLoader> _loaders;
};

}  // namespace cocosbuilder
