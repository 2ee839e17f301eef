// The scripts' skeleton node and the tables its track events reach Lua as.
#include "LuaSkeletonAnimation.h"

#include "cocos2d/ManualSupport.h"

#include "LuaNumbers.h"
#include "LuaScriptHandlerMgr.h"
#include "LuaStack.h"
#include "LuaValue.h"

#include "base/Autoreleased.h"

#include <cmath>

using namespace cocos2d;

namespace manual {

namespace {

const char* const kKindNames[kSpineEventKinds] = {"start",    "interrupt", "end",
                                                  "complete", "dispose",   "event"};

// Complete and dispose are not in the order of their kinds.
const int kHandlerTypes[kSpineEventKinds] = {
    ScriptHandlerMgr::HANDLER_SPINE_START,   ScriptHandlerMgr::HANDLER_SPINE_INTERRUPT,
    ScriptHandlerMgr::HANDLER_SPINE_END,     ScriptHandlerMgr::HANDLER_SPINE_COMPLETE,
    ScriptHandlerMgr::HANDLER_SPINE_DISPOSE, ScriptHandlerMgr::HANDLER_SPINE_EVENT,
};

// Whole passes played. An entry that ends at 0 has no passes to count: 0 rather than a division by zero.
int loopCount(const spine::TrackEntry& entry) {
    const float passes = entry.getTrackTime() / entry.getAnimationEnd();
    if (!std::isfinite(passes)) return 0;
    return luacore::saturatingTruncate<int>(std::floor(passes));
}

}  // namespace

LuaSkeletonAnimation* LuaSkeletonAnimation::createWithFile(const std::string& skeletonDataFile,
                                                           const std::string& atlasFile, float scale) {
    // Made even when the files cannot be read: what the init answers does not decide.
    auto* node = autoreleased(new LuaSkeletonAnimation());
    node->initWithJsonFile(skeletonDataFile, atlasFile, scale);
    return node;
}

LuaSkeletonAnimation::~LuaSkeletonAnimation() {
    ScriptHandlerMgr::getInstance()->removeObjectAllHandlers(this);
}

int spineHandlerType(int kind) {
    return kind >= 0 && kind < kSpineEventKinds ? kHandlerTypes[kind] : ScriptHandlerMgr::HANDLER_SPINE_START;
}

int dispatchSpineTrackEvent(spine::SkeletonAnimation* node, int handler, int kind, spine::TrackEntry* entry,
                            spine::Event* event) {
    if (!node || !handler || !entry) return 0;
    LuaStack* stack = currentStack();
    if (!stack || !stack->getLuaState()) return 0;

    LuaValueDict table;
    table["type"] = LuaValue::fromString(kind >= 0 && kind < kSpineEventKinds ? kKindNames[kind] : "");
    table["trackIndex"] = LuaValue::fromInt(entry->getTrackIndex());
    table["animation"] = LuaValue::fromString(entry->getAnimation() ? entry->getAnimation()->getName() : "");
    table["loopCount"] = LuaValue::fromInt(loopCount(*entry));
    if (kind == 5 && event) {
        LuaValueDict data;
        data["name"] = LuaValue::fromString(event->getData().getName());
        data["intValue"] = LuaValue::fromInt(event->getIntValue());
        data["floatValue"] = LuaValue::fromFloat(event->getFloatValue());
        data["stringValue"] = LuaValue::fromString(event->getStringValue());
        table["eventData"] = LuaValue::fromDict(data);
    }
    stack->pushLuaValueDict(table);
    return stack->executeFunctionByHandler(handler, 1);
}

}  // namespace manual
