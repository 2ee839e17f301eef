// The studio-layout loader calls of the project runtime.
#include "StudioLayoutLoader.h"

#include "2d/Node.h"
#include "studio/CSLoader.h"
#include "studio/timeline/ActionTimeline.h"
#include "studio/timeline/ActionTimelineCache.h"

namespace studiolayout {

cocos2d::Node* createNode(const std::string& file) {
    return cocos2d::CSLoader::createNode(file);
}

cocos2d::Node* createNodeForSimulator(const std::string& file) {
    cocos2d::Node* node = cocos2d::CSLoader::getInstance()->createNodeWithFlatBuffersForSimulator(file);
    if (!node) return nullptr;
    using cocostudio::timeline::ActionTimelineCache;
    if (auto* timeline = ActionTimelineCache::getInstance()->createActionWithFlatBuffersForSimulator(file)) {
        node->runAction(timeline);
        timeline->gotoFrameAndPlay(0);
    }
    return node;
}

// The widgets on this branch carry no layout parameters (margins, percentages) to apply, so a layout is
// already laid out as loaded.
void doLayout(cocos2d::Node* /*node*/) {}

}  // namespace studiolayout
