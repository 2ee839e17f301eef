// The studio-layout loader calls of the project runtime.
#include "StudioLayoutLoader.h"

#include "2d/Node.h"
#include "studio/CSLoader.h"
#include "studio/JsonFile.h"
#include "studio/LayoutFile.h"
#include "studio/timeline/ActionTimeline.h"
#include "studio/timeline/ActionTimelineCache.h"
#include "ui/UIHelper.h"

namespace studiolayout {

cocos2d::Node* createNode(const std::string& file) {
    return cocos2d::CSLoader::createNode(file);
}

cocos2d::Node* createNodeForSimulator(const std::string& file) {
    // The node is built first; without one, no timeline is created for the file.
    cocos2d::Node* node = cocos2d::CSLoader::getInstance()->createNodeWithFlatBuffersForSimulator(file);
    if (!node) return nullptr;
    using cocostudio::timeline::ActionTimelineCache;
    // A file without a timeline still yields its node, just with nothing running on it.
    if (auto* timeline = ActionTimelineCache::getInstance()->createActionWithFlatBuffersForSimulator(file)) {
        // The timeline is attached to the node, which then drives it, before playback starts at
        // frame 0.
        node->runAction(timeline);
        timeline->gotoFrameAndPlay(0);
    }
    return node;
}

std::string projectType(const std::string& file) {
    rapidjson::Document doc;
    std::string error;
    // Any read failure gives the empty text; the error text is not passed on.
    if (!cocostudio::readLayoutDocument(file, doc, &error)) return std::string();
    const rapidjson::Value* group = cocostudio::jsonMember(doc, "PropertyGroup");
    // IsObject is checked before looking up "Type", so a "PropertyGroup" that is a string or an
    // array yields "" rather than a member lookup on a non-object.
    const rapidjson::Value* type =
        group && group->IsObject() ? cocostudio::jsonMember(*group, "Type") : nullptr;
    return type && type->IsString() ? cocostudio::jsonText(*type) : std::string();
}

void doLayout(cocos2d::Node* node) {
    // A null node is ignored.
    if (node) cocos2d::ui::Helper::doLayout(node);
}

}  // namespace studiolayout
