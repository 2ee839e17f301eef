// The studio module's class rows ("ccs" and cc.CSLoader) and the plain methods scripts drive armatures,
// timelines and the loader with.
#include "StudioClasses.h"

#include "BindingSupport.h"
#include "ClassRows.h"

#include "studio/CSLoader.h"
#include "studio/armature/Armature.h"
#include "studio/armature/ArmatureAnimation.h"
#include "studio/armature/ArmatureDataManager.h"
#include "studio/armature/Bone.h"
#include "studio/timeline/ActionTimeline.h"
#include "studio/timeline/ActionTimelineCache.h"
#include "studio/timeline/Frame.h"

#include "2d/Node.h"

using namespace cocostudio;
using bindings::checkInt;
using bindings::checkString;
using bindings::wrongArgumentCount;

namespace {

int argc(lua_State* L) {
    return lua_gettop(L) - 1;
}

void pushString(lua_State* L, const std::string& s) {
    lua_pushlstring(L, s.data(), s.size());
}

// --- cc.CSLoader
// --------------------------------------------------------------------------------------------

int CSLoader_getInstance(lua_State* L) {
    if (argc(L) != 0) return wrongArgumentCount(L, "cc.CSLoader:getInstance", argc(L), 0);
    toluafix_pushusertype(L, cocos2d::CSLoader::getInstance(), "cc.CSLoader");
    return 1;
}

int CSLoader_createNodeWithFlatBuffersForSimulator(lua_State* L) {
    const char* fn = "lua_cocos2dx_studio_CSLoader_createNodeWithFlatBuffersForSimulator";
    auto* self = bindings::plainSelf<cocos2d::CSLoader>(L, "cc.CSLoader", fn);
    if (argc(L) != 1)
        return wrongArgumentCount(L, "cc.CSLoader:createNodeWithFlatBuffersForSimulator", argc(L), 1);
    objectToLua(L, "cc.Node", self->createNodeWithFlatBuffersForSimulator(checkString(L, 2, fn)));
    return 1;
}

const luaL_Reg kCSLoaderMethods[] = {
    {"getInstance", CSLoader_getInstance},
    {"createNodeWithFlatBuffersForSimulator", CSLoader_createNodeWithFlatBuffersForSimulator},
    {nullptr, nullptr},
};

// --- ccs.ArmatureDataManager
// ----------------------------------------------------------------------------------

int ArmatureDataManager_getInstance(lua_State* L) {
    if (argc(L) != 0) return wrongArgumentCount(L, "ccs.ArmatureDataManager:getInstance", argc(L), 0);
    objectToLua(L, "ccs.ArmatureDataManager", ArmatureDataManager::getInstance());
    return 1;
}

int ArmatureDataManager_addArmatureFileInfo(lua_State* L) {
    const char* fn = "lua_cocos2dx_studio_ArmatureDataManager_addArmatureFileInfo";
    auto* self = bindings::self<ArmatureDataManager>(L, "ccs.ArmatureDataManager", fn);
    if (argc(L) == 1) {
        self->addArmatureFileInfo(checkString(L, 2, fn));
    } else if (argc(L) == 3) {
        self->addArmatureFileInfo(checkString(L, 2, fn), checkString(L, 3, fn), checkString(L, 4, fn));
    } else {
        return wrongArgumentCount(L, "ccs.ArmatureDataManager:addArmatureFileInfo", argc(L), 1);
    }
    return 0;
}

int ArmatureDataManager_removeArmatureFileInfo(lua_State* L) {
    const char* fn = "lua_cocos2dx_studio_ArmatureDataManager_removeArmatureFileInfo";
    auto* self = bindings::self<ArmatureDataManager>(L, "ccs.ArmatureDataManager", fn);
    if (argc(L) != 1)
        return wrongArgumentCount(L, "ccs.ArmatureDataManager:removeArmatureFileInfo", argc(L), 1);
    self->removeArmatureFileInfo(checkString(L, 2, fn));
    return 0;
}

const luaL_Reg kArmatureDataManagerMethods[] = {
    {"getInstance", ArmatureDataManager_getInstance},
    {"addArmatureFileInfo", ArmatureDataManager_addArmatureFileInfo},
    {"removeArmatureFileInfo", ArmatureDataManager_removeArmatureFileInfo},
    {nullptr, nullptr},
};

// --- ccs.Armature -----------------------------------------------------------------------------------------

int Armature_create(lua_State* L) {
    const char* fn = "lua_cocos2dx_studio_Armature_create";
    if (argc(L) == 0) {
        objectToLua(L, "ccs.Armature", Armature::create());
        return 1;
    }
    if (argc(L) != 1) return wrongArgumentCount(L, "ccs.Armature:create", argc(L), 1);
    objectToLua(L, "ccs.Armature", Armature::create(checkString(L, 2, fn)));
    return 1;
}

int Armature_getAnimation(lua_State* L) {
    auto* self = bindings::self<Armature>(L, "ccs.Armature", "lua_cocos2dx_studio_Armature_getAnimation");
    if (argc(L) != 0) return wrongArgumentCount(L, "ccs.Armature:getAnimation", argc(L), 0);
    objectToLua(L, "ccs.ArmatureAnimation", self->getAnimation());
    return 1;
}

int Armature_getBone(lua_State* L) {
    const char* fn = "lua_cocos2dx_studio_Armature_getBone";
    auto* self = bindings::self<Armature>(L, "ccs.Armature", fn);
    if (argc(L) != 1) return wrongArgumentCount(L, "ccs.Armature:getBone", argc(L), 1);
    objectToLua(L, "ccs.Bone", self->getBone(checkString(L, 2, fn)));
    return 1;
}

const luaL_Reg kArmatureMethods[] = {
    {"create", Armature_create},
    {"getAnimation", Armature_getAnimation},
    {"getBone", Armature_getBone},
    {nullptr, nullptr},
};

// --- ccs.ArmatureAnimation --------------------------------------------------------------------------------

int ArmatureAnimation_play(lua_State* L) {
    const char* fn = "lua_cocos2dx_studio_ArmatureAnimation_play";
    auto* self = bindings::self<ArmatureAnimation>(L, "ccs.ArmatureAnimation", fn);
    const int n = argc(L);
    if (n < 1 || n > 3) return wrongArgumentCount(L, "ccs.ArmatureAnimation:play", n, 1);
    const std::string name = checkString(L, 2, fn);
    const int durationTo = n >= 2 ? checkInt(L, 3, fn) : -1;
    const int loop = n >= 3 ? checkInt(L, 4, fn) : -1;
    self->play(name, durationTo, loop);
    return 0;
}

int ArmatureAnimation_stop(lua_State* L) {
    auto* self = bindings::self<ArmatureAnimation>(L, "ccs.ArmatureAnimation",
                                                   "lua_cocos2dx_studio_ArmatureAnimation_stop");
    if (argc(L) != 0) return wrongArgumentCount(L, "ccs.ArmatureAnimation:stop", argc(L), 0);
    self->stop();
    return 0;
}

int ArmatureAnimation_getCurrentMovementID(lua_State* L) {
    auto* self = bindings::self<ArmatureAnimation>(
        L, "ccs.ArmatureAnimation", "lua_cocos2dx_studio_ArmatureAnimation_getCurrentMovementID");
    if (argc(L) != 0) return wrongArgumentCount(L, "ccs.ArmatureAnimation:getCurrentMovementID", argc(L), 0);
    pushString(L, self->getCurrentMovementID());
    return 1;
}

const luaL_Reg kArmatureAnimationMethods[] = {
    {"play", ArmatureAnimation_play},
    {"stop", ArmatureAnimation_stop},
    {"getCurrentMovementID", ArmatureAnimation_getCurrentMovementID},
    {nullptr, nullptr},
};

// --- ccs.ActionTimeline, ccs.Frame, ccs.EventFrame
// -----------------------------------------------------------

int ActionTimeline_gotoFrameAndPlay(lua_State* L) {
    const char* fn = "lua_cocos2dx_studio_ActionTimeline_gotoFrameAndPlay";
    auto* self = bindings::self<timeline::ActionTimeline>(L, "ccs.ActionTimeline", fn);
    switch (argc(L)) {
        case 1:
            self->gotoFrameAndPlay(checkInt(L, 2, fn));
            return 0;
        case 2:
            self->gotoFrameAndPlay(checkInt(L, 2, fn), bindings::checkBoolean(L, 3, fn));
            return 0;
        case 3:
            self->gotoFrameAndPlay(checkInt(L, 2, fn), checkInt(L, 3, fn), bindings::checkBoolean(L, 4, fn));
            return 0;
    }
    return wrongArgumentCount(L, "ccs.ActionTimeline:gotoFrameAndPlay", argc(L), 1);
}

int ActionTimeline_getCurrentFrame(lua_State* L) {
    auto* self = bindings::self<timeline::ActionTimeline>(
        L, "ccs.ActionTimeline", "lua_cocos2dx_studio_ActionTimeline_getCurrentFrame");
    if (argc(L) != 0) return wrongArgumentCount(L, "ccs.ActionTimeline:getCurrentFrame", argc(L), 0);
    lua_pushinteger(L, self->getCurrentFrame());
    return 1;
}

int ActionTimeline_getDuration(lua_State* L) {
    auto* self = bindings::self<timeline::ActionTimeline>(L, "ccs.ActionTimeline",
                                                          "lua_cocos2dx_studio_ActionTimeline_getDuration");
    if (argc(L) != 0) return wrongArgumentCount(L, "ccs.ActionTimeline:getDuration", argc(L), 0);
    lua_pushinteger(L, self->getDuration());
    return 1;
}

const luaL_Reg kActionTimelineMethods[] = {
    {"gotoFrameAndPlay", ActionTimeline_gotoFrameAndPlay},
    {"getCurrentFrame", ActionTimeline_getCurrentFrame},
    {"getDuration", ActionTimeline_getDuration},
    {nullptr, nullptr},
};

int Frame_getFrameIndex(lua_State* L) {
    auto* self = bindings::self<timeline::Frame>(L, "ccs.Frame", "lua_cocos2dx_studio_Frame_getFrameIndex");
    if (argc(L) != 0) return wrongArgumentCount(L, "ccs.Frame:getFrameIndex", argc(L), 0);
    lua_pushnumber(L, self->getFrameIndex());
    return 1;
}

const luaL_Reg kFrameMethods[] = {
    {"getFrameIndex", Frame_getFrameIndex},
    {nullptr, nullptr},
};

int EventFrame_getEvent(lua_State* L) {
    auto* self =
        bindings::self<timeline::EventFrame>(L, "ccs.EventFrame", "lua_cocos2dx_studio_EventFrame_getEvent");
    if (argc(L) != 0) return wrongArgumentCount(L, "ccs.EventFrame:getEvent", argc(L), 0);
    pushString(L, self->getEvent());
    return 1;
}

const luaL_Reg kEventFrameMethods[] = {
    {"getEvent", EventFrame_getEvent},
    {nullptr, nullptr},
};

#define ROW(T, lua, shortName, base, methods) \
    { lua, shortName, base, &typeid(T), nullptr, methods }

// Bases before the classes derived from them.
const bindings::ClassRow kStudioRows[] = {
    ROW(ArmatureAnimation, "ccs.ArmatureAnimation", "ArmatureAnimation", "cc.Ref", kArmatureAnimationMethods),
    ROW(ArmatureDataManager, "ccs.ArmatureDataManager", "ArmatureDataManager", "cc.Ref",
        kArmatureDataManagerMethods),
    ROW(timeline::Frame, "ccs.Frame", "Frame", "cc.Ref", kFrameMethods),
    ROW(timeline::EventFrame, "ccs.EventFrame", "EventFrame", "ccs.Frame", kEventFrameMethods),
    ROW(Armature, "ccs.Armature", "Armature", "cc.Node", kArmatureMethods),
    ROW(Bone, "ccs.Bone", "Bone", "cc.Node", nullptr),
    ROW(timeline::ActionTimeline, "ccs.ActionTimeline", "ActionTimeline", "cc.Action",
        kActionTimelineMethods),
    ROW(timeline::ActionTimelineCache, "ccs.ActionTimelineCache", "ActionTimelineCache", "", nullptr),
    ROW(cocos2d::CSLoader, "cc.CSLoader", "CSLoader", "", kCSLoaderMethods),
};

}  // namespace

int registerCocoStudioGeneratedClasses(lua_State* L) {
    if (!L) return 0;
    lua_getglobal(L, "_G");
    const bool globals = lua_istable(L, -1);
    lua_pop(L, 1);
    if (!globals) return 0;
    return bindings::registerClassRows(L, kStudioRows);
}
