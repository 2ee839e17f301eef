// Builder classes.
#include "cocosbuilder/NodeLoaderLibrary.h"

#include "2d/BlendNodes.h"
#include "2d/Label.h"
#include "2d/Layer.h"
#include "2d/LayerColor.h"
#include "2d/LayerGradient.h"
#include "2d/Menu.h"
#include "2d/MenuItemLabel.h"
#include "2d/MenuItemSprite.h"
#include "2d/Node.h"
#include "2d/Sprite.h"
#include "base/Autoreleased.h"
#include "extension/ControlButton.h"

namespace cocosbuilder {

namespace {

// The shared library, made on the first getInstance call.
NodeLoaderLibrary* g_library = nullptr;

// Adapts a class's static create into a loader that returns a plain Node pointer.
template <class T>
cocos2d::Node* make() {
    return T::create();
}

}  // namespace

// The built-in classes. A later registerNodeLoader under the same name replaces one of them.
NodeLoaderLibrary::NodeLoaderLibrary() {
    registerNodeLoader("Node", make<cocos2d::Node>);
    registerNodeLoader("Layer", make<cocos2d::Layer>);
    registerNodeLoader("LayerColor", []() -> cocos2d::Node* { return cocos2d::LayerColor::create(); });
    registerNodeLoader("LayerGradient", []() -> cocos2d::Node* { return cocos2d::LayerGradient::create(); });
    registerNodeLoader("Sprite", []() -> cocos2d::Node* { return cocos2d::Sprite::create(); });
    registerNodeLoader("Label", make<cocos2d::Label>);
    registerNodeLoader("Menu", []() -> cocos2d::Node* { return cocos2d::Menu::create(); });
    registerNodeLoader("MenuItemImage", []() -> cocos2d::Node* { return cocos2d::MenuItemImage::create(); });
    registerNodeLoader("MenuItemFont", []() -> cocos2d::Node* { return cocos2d::MenuItemFont::create(); });
    registerNodeLoader("ParticleSystemQuad", make<cocos2d::ParticleSystemQuad>);
    registerNodeLoader("ControlButton", make<cocos2d::extension::ControlButton>);
}

NodeLoaderLibrary* NodeLoaderLibrary::getInstance() {
    if (!g_library) g_library = new NodeLoaderLibrary();
    return g_library;
}

void NodeLoaderLibrary::registerNodeLoader(const std::string& className, const NodeLoader& loader) {
    // Assignment, so registering a name twice keeps only the last loader.
    _loaders[className] = loader;
}

cocos2d::Node* NodeLoaderLibrary::createNode(const std::string& className) const {
    auto it = _loaders.find(className);
    if (it == _loaders.end()) return nullptr;
    // An empty loader registered under a name yields null rather than throwing bad_function_call.
    NodeLoader loader = it->second;
    return loader ? loader() : nullptr;
}

}  // namespace cocosbuilder
