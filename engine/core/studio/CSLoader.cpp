// Building node trees from checked layout files.
#include "studio/CSLoader.h"

#include "2d/Node.h"
#include "base/Log.h"
#include "studio/GUIReader.h"
#include "studio/LayoutFile.h"
#include "studio/ObjectFactory.h"
#include "studio/timeline/ActionTimelineCache.h"

namespace cocos2d {

namespace {

// Created on the first getInstance call; the loader keeps no other state, so the instance only
// gives the getInstance callers something to call through.
CSLoader* g_loader = nullptr;

// Null when the node is left out (logged).
Node* buildNode(const cocostudio::LayoutNodeEntry& entry, const std::string& file,
                const ccNodeLoadCallback& callback) {
    // A customClass wins over className (default "Node"): an entry with class "Widget" and
    // customClass "MyButton" asks the factory for "MyButton".
    const std::string& type = entry.factoryClass();
    Ref* object = cocostudio::ObjectFactory::getInstance()->createObject(type);
    // A null object from the factory also fails this cast, so unknown names and makers of
    // non-nodes take the same path.
    auto* node = dynamic_cast<Node*>(object);
    if (!node) {
        // The message tells a registered class whose maker gave no node apart from a name nobody
        // registered.
        log("CSLoader: %s: %s '%s' makes no node; it is left out with its children", file.c_str(),
            cocostudio::ObjectFactory::getInstance()->isRegistered(type) ? "class" : "unknown class",
            type.c_str());
        return nullptr;
    }
    // The file's keys are set before the custom reader and callback run, so both see the node's
    // name, tag, size, anchor and position.
    entry.properties.applyTo(node);
    // Held while scripts run: the custom reader and the callback may do anything with the node.
    node->retain();
    // customProperty points into the document held by createNode, which lives until the whole tree
    // is built.
    if (entry.customProperty)
        cocostudio::GUIReader::getInstance()->applyCustomProperties(type, node, *entry.customProperty);
    // The callback runs before any layout children are built or added to this node.
    if (callback) callback(node);
    // Children are built depth first; a left-out child is skipped while its siblings are still
    // added, and readNode has already bounded the depth of this recursion.
    for (const cocostudio::LayoutNodeEntry& childEntry : entry.children) {
        if (Node* child = buildNode(childEntry, file, callback)) node->addChild(child);
    }
    // This balances the retain above: a child is then held by its parent through addChild, and the
    // root reaches the caller autoreleased.
    node->autorelease();
    return node;
}

}  // namespace

CSLoader* CSLoader::getInstance() {
    if (!g_loader) g_loader = new CSLoader();
    return g_loader;
}

Node* CSLoader::createNode(const std::string& filename) {
    return createNode(filename, nullptr);
}

Node* CSLoader::createNode(const std::string& filename, const ccNodeLoadCallback& callback) {
    rapidjson::Document doc;
    std::string error;
    cocostudio::LayoutNodeEntry root;
    // Short-circuit order: the node tree is read only from a document that parsed as a JSON
    // object, and error holds the first failure.
    if (!cocostudio::readLayoutDocument(filename, doc, &error) ||
        !cocostudio::readLayoutNode(doc, &root, &error)) {
        log("CSLoader: %s: %s", filename.c_str(), error.c_str());
        return nullptr;
    }
    return buildNode(root, filename, callback);
}

cocostudio::timeline::ActionTimeline* CSLoader::createTimeline(const std::string& filename) {
    return cocostudio::timeline::ActionTimelineCache::getInstance()->createAction(filename);
}

// No separate binary reader: this is the JSON path of createNode with no callback.
Node* CSLoader::createNodeWithFlatBuffersForSimulator(const std::string& filename) {
    return createNode(filename);
}

}  // namespace cocos2d
