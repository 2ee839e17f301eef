// Armature and timeline functions that take Lua handlers: movement and frame events, asynchronous armature
// loading, timeline frame events; the bone's ignore flag and the timeline cache singleton.
#include "StudioManual.h"

#include "LuaArmatureWrapper.h"
#include "cocos2d/ManualSupport.h"

#include "LuaScriptHandlerMgr.h"
#include "LuaStack.h"

#include "base/Vector.h"
#include "studio/armature/Armature.h"
#include "studio/armature/ArmatureAnimation.h"
#include "studio/armature/ArmatureDataManager.h"
#include "studio/armature/Bone.h"
#include "studio/timeline/ActionTimeline.h"
#include "studio/timeline/ActionTimelineCache.h"

#include <memory>

using namespace cocos2d;
using namespace cocostudio;

namespace manual {

namespace {

// Keeps the wrapper alive exactly as long as the animation keeps the callback (copies retain it too).
typedef Vector<LuaArmatureWrapper*> WrapperHolder;

LuaArmatureWrapper* newWrapper(lua_State* L, int handlerIndex) {
    // The Lua function at handlerIndex is referenced and the reference is given to a fresh wrapper
    // as its armature-event handler; the caller decides what keeps the wrapper alive.
    const int handler = refHandler(L, handlerIndex);
    LuaArmatureWrapper* wrapper = LuaArmatureWrapper::create();
    ScriptHandlerMgr::getInstance()->addObjectHandler(wrapper, handler,
                                                      ScriptHandlerMgr::HANDLER_ARMATURE_EVENT);
    return wrapper;
}

int ArmatureAnimation_setMovementEventCallFunc(lua_State* L) {
    ArmatureAnimation* self = checkSelf<ArmatureAnimation>(L, "ccs.ArmatureAnimation",
                                                           "ccs.ArmatureAnimation:setMovementEventCallFunc");
    // Errors quote only the short method name, in the message form used for this class.
    expectCount(L, CountMessage::ArmatureAnimationQuoted, "setMovementEventCallFunc", 1);
    WrapperHolder holder;
    // The Vector retains the wrapper on pushBack; the lambda's copy retains it again, so the local
    // holder can go when the function returns.
    holder.pushBack(newWrapper(L, 2));
    self->setMovementEventCallFunc(
        [holder](Armature* armature, MovementEventType type, const std::string& movementID) {
            // at(0) always exists because exactly one wrapper was pushed; the event type is passed
            // to Lua as an int.
            holder.at(0)->sendMovementEvent(armature, static_cast<int>(type), movementID);
        });
    return 0;
}

int ArmatureAnimation_setFrameEventCallFunc(lua_State* L) {
    ArmatureAnimation* self = checkSelf<ArmatureAnimation>(L, "ccs.ArmatureAnimation",
                                                           "ccs.ArmatureAnimation:setFrameEventCallFunc");
    expectCount(L, CountMessage::ArmatureAnimationQuoted, "setFrameEventCallFunc", 1);
    WrapperHolder holder;
    holder.pushBack(newWrapper(L, 2));
    self->setFrameEventCallFunc(
        [holder](Bone* bone, const std::string& frameEventName, int originFrameIndex, int currentFrameIndex) {
            // Both frame indexes are passed through unchanged to the wrapper.
            holder.at(0)->sendFrameEvent(bone, frameEventName, originFrameIndex, currentFrameIndex);
        });
    return 0;
}

int ArmatureDataManager_addArmatureFileInfoAsync(lua_State* L) {
    ArmatureDataManager* self = checkSelf<ArmatureDataManager>(
        L, "ccs.ArmatureDataManager", "ccs.ArmatureDataManager:addArmatureFileInfoAsync");
    const int argc = argumentCount(L);
    // Two arguments: config file alone, handler at slot 3; four: image, plist and config, handler
    // at slot 5.
    if (argc != 2 && argc != 4)
        return wrongCount(L, CountMessage::ArmatureDataManagerQuoted, "addArmatureFileInfoAsync", argc, 2);
    // The manager keeps the wrapper until it has reported the last progress.
    if (argc == 2) {
        const std::string configFile = luaStringOrEmpty(L, 2, "");
        // The manager calls asyncLoadProgress on the wrapper as loading advances, which is how
        // progress reaches Lua.
        self->addArmatureFileInfoAsync(configFile, newWrapper(L, 3),
                                       schedule_selector(LuaArmatureWrapper::asyncLoadProgress));
    } else {
        const std::string imagePath = luaStringOrEmpty(L, 2, "");
        const std::string plistPath = luaStringOrEmpty(L, 3, "");
        const std::string configFile = luaStringOrEmpty(L, 4, "");
        // Missing or non-string paths become "" before being passed on.
        self->addArmatureFileInfoAsync(imagePath, plistPath, configFile, newWrapper(L, 5),
                                       schedule_selector(LuaArmatureWrapper::asyncLoadProgress));
    }
    return 0;
}

int Bone_setIgnoreMovementBoneData(lua_State* L) {
    Bone* self = checkSelf<Bone>(L, "ccs.Bone", "ccs.Bone:setIgnoreMovementBoneData");
    expectCount(L, CountMessage::BoneQuotedWide, "setIgnoreMovementBoneData", 1);
    // Lua truth decides the flag: only nil, false or a missing argument clear it.
    self->setIgnoreMovementBoneData(lua_toboolean(L, 2) != 0);
    return 0;
}

int Bone_getIgnoreMovementBoneData(lua_State* L) {
    Bone* self = checkSelf<Bone>(L, "ccs.Bone", "ccs.Bone:getIgnoreMovementBoneData");
    expectCount(L, CountMessage::BoneQuotedWide, "getIgnoreMovementBoneData", 0);
    // The bone's current flag comes back as a Lua boolean.
    lua_pushboolean(L, self->getIgnoreMovementBoneData());
    return 1;
}

int ActionTimelineCache_getInstance(lua_State* L) {
    expectCount(L, CountMessage::SpaceAfterNewline, "ccs.ActionTimelineCache:getInstance", 0);
    // The cache singleton is pushed, so every call returns the same object.
    toluafix_pushusertype(L, timeline::ActionTimelineCache::getInstance(), "ccs.ActionTimelineCache");
    return 1;
}

// Releases a handler id when the last copy of the callback holding it goes: a replaced or dropped timeline
// callback would otherwise keep its Lua function for the rest of the run.
struct HandlerReference {
    explicit HandlerReference(int id) : handler(id) {}
    // Runs exactly once, when the shared owner below drops its last reference.
    ~HandlerReference() { releaseHandler(handler); }
    // Copying is deleted so that only one object can ever release the id; sharing goes through
    // shared_ptr instead.
    HandlerReference(const HandlerReference&) = delete;
    HandlerReference& operator=(const HandlerReference&) = delete;
    // Const, so the id released is always the one referenced at construction.
    const int handler;
};

int ActionTimeline_setFrameEventCallFunc(lua_State* L) {
    auto* self = checkSelf<timeline::ActionTimeline>(L, "ccs.ActionTimeline",
                                                     "ccs.ActionTimeline:setFrameEventCallFunc");
    expectCount(L, CountMessage::ActionTimelineQuoted, "setFrameEventCallFunc", 1);
    // The shared_ptr lets the std::function be copied freely; when the timeline drops its last
    // copy, the handler is released.
    auto reference = std::make_shared<HandlerReference>(refHandler(L, 2));
    self->setFrameEventCallFunc([reference](timeline::Frame* frame) {
        LuaStack* stack = currentStack();
        // With no stack or a null frame the event is dropped, but the handler stays referenced for
        // later frames.
        if (!stack || !frame) return;
        stack->pushObject(frame, "ccs.Frame");
        // The handler gets a single argument, the frame as a ccs.Frame.
        stack->executeFunctionByHandler(reference->handler, 1);
    });
    return 0;
}

}  // namespace

// These tables are exported for registration elsewhere; each ends with a null sentinel pair.
const luaL_Reg kArmatureAnimationManualMethods[] = {
    {"setMovementEventCallFunc", ArmatureAnimation_setMovementEventCallFunc},
    {"setFrameEventCallFunc", ArmatureAnimation_setFrameEventCallFunc},
    {nullptr, nullptr},
};

const luaL_Reg kArmatureDataManagerManualMethods[] = {
    {"addArmatureFileInfoAsync", ArmatureDataManager_addArmatureFileInfoAsync},
    {nullptr, nullptr},
};

const luaL_Reg kBoneManualMethods[] = {
    {"setIgnoreMovementBoneData", Bone_setIgnoreMovementBoneData},
    {"getIgnoreMovementBoneData", Bone_getIgnoreMovementBoneData},
    {nullptr, nullptr},
};

const luaL_Reg kActionTimelineCacheManualMethods[] = {
    {"getInstance", ActionTimelineCache_getInstance},
    {nullptr, nullptr},
};

const luaL_Reg kActionTimelineManualMethods[] = {
    {"setFrameEventCallFunc", ActionTimeline_setFrameEventCallFunc},
    {nullptr, nullptr},
};

}  // namespace manual
