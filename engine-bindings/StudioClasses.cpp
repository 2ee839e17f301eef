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
using bindings::argumentCount;
using bindings::checkInt;
using bindings::checkString;
using bindings::wrongArgumentCount;

namespace {

// Pushes with an explicit length, so an embedded NUL byte does not cut a movement ID or event name
// short.
void pushString(lua_State* L, const std::string& s) {
    lua_pushlstring(L, s.data(), s.size());
}

// --- cc.CSLoader
// --------------------------------------------------------------------------------------------

int CSLoader_getInstance(lua_State* L) {
    // The loader singleton is pushed through toluafix_pushusertype, not through objectToLua as the
    // other creators here do.
    bindings::expectArgumentCount(L, "cc.CSLoader:getInstance", 0);
    toluafix_pushusertype(L, cocos2d::CSLoader::getInstance(), "cc.CSLoader");
    return 1;
}

// Builds a node from the string in slot 2 and pushes the result as cc.Node, not as the loader's
// class.
int CSLoader_createNodeWithFlatBuffersForSimulator(lua_State* L) {
    const char* fn = "lua_cocos2dx_studio_CSLoader_createNodeWithFlatBuffersForSimulator";
    auto* self = bindings::self<cocos2d::CSLoader>(L, "cc.CSLoader", fn);
    bindings::expectArgumentCount(L, "cc.CSLoader:createNodeWithFlatBuffersForSimulator", 1);
    objectToLua(L, "cc.Node", self->createNodeWithFlatBuffersForSimulator(checkString(L, 2, fn)));
    return 1;
}

// getInstance and the node creator are both reached as cc.CSLoader:name.
const luaL_Reg kCSLoaderMethods[] = {
    {"getInstance", CSLoader_getInstance},
    {"createNodeWithFlatBuffersForSimulator", CSLoader_createNodeWithFlatBuffersForSimulator},
    {nullptr, nullptr},
};

// --- ccs.ArmatureDataManager
// ----------------------------------------------------------------------------------

int ArmatureDataManager_getInstance(lua_State* L) {
    // The manager singleton goes through objectToLua under ccs.ArmatureDataManager.
    bindings::expectArgumentCount(L, "ccs.ArmatureDataManager:getInstance", 0);
    objectToLua(L, "ccs.ArmatureDataManager", ArmatureDataManager::getInstance());
    return 1;
}

// Two forms are accepted: one string, or three strings passed in order. A call with two arguments,
// or any other count, falls to the error branch.
int ArmatureDataManager_addArmatureFileInfo(lua_State* L) {
    const char* fn = "lua_cocos2dx_studio_ArmatureDataManager_addArmatureFileInfo";
    auto* self = bindings::self<ArmatureDataManager>(L, "ccs.ArmatureDataManager", fn);
    if (argumentCount(L) == 1) {
        self->addArmatureFileInfo(checkString(L, 2, fn));
    } else if (argumentCount(L) == 3) {
        self->addArmatureFileInfo(checkString(L, 2, fn), checkString(L, 3, fn), checkString(L, 4, fn));
    } else {
        return wrongArgumentCount(L, "ccs.ArmatureDataManager:addArmatureFileInfo", argumentCount(L), 1);
    }
    return 0;
}

// Takes exactly one string and returns nothing to the script.
int ArmatureDataManager_removeArmatureFileInfo(lua_State* L) {
    const char* fn = "lua_cocos2dx_studio_ArmatureDataManager_removeArmatureFileInfo";
    auto* self = bindings::self<ArmatureDataManager>(L, "ccs.ArmatureDataManager", fn);
    bindings::expectArgumentCount(L, "ccs.ArmatureDataManager:removeArmatureFileInfo", 1);
    self->removeArmatureFileInfo(checkString(L, 2, fn));
    return 0;
}

// The singleton getter sits with the instance methods, and all are reached by name on
// ccs.ArmatureDataManager.
const luaL_Reg kArmatureDataManagerMethods[] = {
    {"getInstance", ArmatureDataManager_getInstance},
    {"addArmatureFileInfo", ArmatureDataManager_addArmatureFileInfo},
    {"removeArmatureFileInfo", ArmatureDataManager_removeArmatureFileInfo},
    {nullptr, nullptr},
};

// --- ccs.Armature -----------------------------------------------------------------------------------------

int Armature_create(lua_State* L) {
    // With no arguments, Armature::create() is used. Otherwise exactly one name is required:
    // create("hero") becomes Armature::create("hero"), and two arguments fail in
    // expectArgumentCount.
    const char* fn = "lua_cocos2dx_studio_Armature_create";
    if (argumentCount(L) == 0) {
        objectToLua(L, "ccs.Armature", Armature::create());
        return 1;
    }
    bindings::expectArgumentCount(L, "ccs.Armature:create", 1);
    objectToLua(L, "ccs.Armature", Armature::create(checkString(L, 2, fn)));
    return 1;
}

int Armature_getAnimation(lua_State* L) {
    // The animation object is pushed as ccs.ArmatureAnimation, whose methods are in
    // kArmatureAnimationMethods.
    auto* self = bindings::self<Armature>(L, "ccs.Armature", "lua_cocos2dx_studio_Armature_getAnimation");
    bindings::expectArgumentCount(L, "ccs.Armature:getAnimation", 0);
    objectToLua(L, "ccs.ArmatureAnimation", self->getAnimation());
    return 1;
}

// Looks the bone up by the name in slot 2 and pushes whatever getBone returns under ccs.Bone.
int Armature_getBone(lua_State* L) {
    const char* fn = "lua_cocos2dx_studio_Armature_getBone";
    auto* self = bindings::self<Armature>(L, "ccs.Armature", fn);
    bindings::expectArgumentCount(L, "ccs.Armature:getBone", 1);
    objectToLua(L, "ccs.Bone", self->getBone(checkString(L, 2, fn)));
    return 1;
}

// The creator and the two getters are all reached as ccs.Armature:name.
const luaL_Reg kArmatureMethods[] = {
    {"create", Armature_create},
    {"getAnimation", Armature_getAnimation},
    {"getBone", Armature_getBone},
    {nullptr, nullptr},
};

// --- ccs.Bone ---------------------------------------------------------------------------------------------

// A bone of no armature, named as given ("" without a name).
int Bone_create(lua_State* L) {
    // Same two-way split as Armature_create. Zero arguments calls Bone::create(), and any other
    // count must be exactly one name.
    const char* fn = "lua_cocos2dx_studio_Bone_create";
    if (argumentCount(L) == 0) {
        objectToLua(L, "ccs.Bone", Bone::create());
        return 1;
    }
    bindings::expectArgumentCount(L, "ccs.Bone:create", 1);
    objectToLua(L, "ccs.Bone", Bone::create(checkString(L, 2, fn)));
    return 1;
}

// The creator is this class's only plain method.
const luaL_Reg kBoneMethods[] = {
    {"create", Bone_create},
    {nullptr, nullptr},
};

// --- ccs.ArmatureAnimation --------------------------------------------------------------------------------

int ArmatureAnimation_play(lua_State* L) {
    // The name is required. durationTo and loop each default to -1: play("run") becomes
    // play("run", -1, -1), and play("run", 10) becomes play("run", 10, -1).
    const char* fn = "lua_cocos2dx_studio_ArmatureAnimation_play";
    auto* self = bindings::self<ArmatureAnimation>(L, "ccs.ArmatureAnimation", fn);
    const int n = argumentCount(L);
    if (n < 1 || n > 3) return wrongArgumentCount(L, "ccs.ArmatureAnimation:play", n, 1);
    const std::string name = checkString(L, 2, fn);
    const int durationTo = n >= 2 ? checkInt(L, 3, fn) : -1;
    const int loop = n >= 3 ? checkInt(L, 4, fn) : -1;
    self->play(name, durationTo, loop);
    return 0;
}

// Takes no arguments and returns nothing.
int ArmatureAnimation_stop(lua_State* L) {
    auto* self = bindings::self<ArmatureAnimation>(L, "ccs.ArmatureAnimation",
                                                   "lua_cocos2dx_studio_ArmatureAnimation_stop");
    bindings::expectArgumentCount(L, "ccs.ArmatureAnimation:stop", 0);
    self->stop();
    return 0;
}

// The movement ID is pushed with its full length through pushString.
int ArmatureAnimation_getCurrentMovementID(lua_State* L) {
    auto* self = bindings::self<ArmatureAnimation>(
        L, "ccs.ArmatureAnimation", "lua_cocos2dx_studio_ArmatureAnimation_getCurrentMovementID");
    bindings::expectArgumentCount(L, "ccs.ArmatureAnimation:getCurrentMovementID", 0);
    pushString(L, self->getCurrentMovementID());
    return 1;
}

// All three methods are reached as ccs.ArmatureAnimation:name.
const luaL_Reg kArmatureAnimationMethods[] = {
    {"play", ArmatureAnimation_play},
    {"stop", ArmatureAnimation_stop},
    {"getCurrentMovementID", ArmatureAnimation_getCurrentMovementID},
    {nullptr, nullptr},
};

// --- ccs.ActionTimeline, ccs.Frame, ccs.EventFrame
// -----------------------------------------------------------

int ActionTimeline_gotoFrameAndPlay(lua_State* L) {
    // The overload is chosen by argument count. (0) passes one int, (0, true) passes an int and a
    // boolean, and (0, 30, true) passes two ints and a boolean. Zero or more than three arguments
    // fall through to the error.
    const char* fn = "lua_cocos2dx_studio_ActionTimeline_gotoFrameAndPlay";
    auto* self = bindings::self<timeline::ActionTimeline>(L, "ccs.ActionTimeline", fn);
    switch (argumentCount(L)) {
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
    return wrongArgumentCount(L, "ccs.ActionTimeline:gotoFrameAndPlay", argumentCount(L), 1);
}

int ActionTimeline_getCurrentFrame(lua_State* L) {
    auto* self = bindings::self<timeline::ActionTimeline>(
        L, "ccs.ActionTimeline", "lua_cocos2dx_studio_ActionTimeline_getCurrentFrame");
    bindings::expectArgumentCount(L, "ccs.ActionTimeline:getCurrentFrame", 0);
    // The current frame is pushed as an integer.
    lua_pushinteger(L, self->getCurrentFrame());
    return 1;
}

int ActionTimeline_getDuration(lua_State* L) {
    auto* self = bindings::self<timeline::ActionTimeline>(L, "ccs.ActionTimeline",
                                                          "lua_cocos2dx_studio_ActionTimeline_getDuration");
    bindings::expectArgumentCount(L, "ccs.ActionTimeline:getDuration", 0);
    // The duration is pushed as an integer.
    lua_pushinteger(L, self->getDuration());
    return 1;
}

// All three are instance methods reached as ccs.ActionTimeline:name.
const luaL_Reg kActionTimelineMethods[] = {
    {"gotoFrameAndPlay", ActionTimeline_gotoFrameAndPlay},
    {"getCurrentFrame", ActionTimeline_getCurrentFrame},
    {"getDuration", ActionTimeline_getDuration},
    {nullptr, nullptr},
};

// The frame index is pushed with lua_pushnumber, as a Lua number.
int Frame_getFrameIndex(lua_State* L) {
    auto* self = bindings::self<timeline::Frame>(L, "ccs.Frame", "lua_cocos2dx_studio_Frame_getFrameIndex");
    bindings::expectArgumentCount(L, "ccs.Frame:getFrameIndex", 0);
    lua_pushnumber(L, self->getFrameIndex());
    return 1;
}

// ccs.EventFrame lists ccs.Frame as its parent in the rows, so event frames reach this getter too.
const luaL_Reg kFrameMethods[] = {
    {"getFrameIndex", Frame_getFrameIndex},
    {nullptr, nullptr},
};

// The event string is pushed with its full length through pushString.
int EventFrame_getEvent(lua_State* L) {
    auto* self =
        bindings::self<timeline::EventFrame>(L, "ccs.EventFrame", "lua_cocos2dx_studio_EventFrame_getEvent");
    bindings::expectArgumentCount(L, "ccs.EventFrame:getEvent", 0);
    pushString(L, self->getEvent());
    return 1;
}

// The event getter is ccs.EventFrame's only method of its own.
const luaL_Reg kEventFrameMethods[] = {
    {"getEvent", EventFrame_getEvent},
    {nullptr, nullptr},
};

// Bases before the classes derived from them.
const bindings::ClassRow kStudioRows[] = {
    bindings::classRow<ArmatureAnimation>("ccs.ArmatureAnimation", "ArmatureAnimation", "cc.Ref",
                                          kArmatureAnimationMethods),
    bindings::classRow<ArmatureDataManager>("ccs.ArmatureDataManager", "ArmatureDataManager", "cc.Ref",
                                            kArmatureDataManagerMethods),
    bindings::classRow<timeline::Frame>("ccs.Frame", "Frame", "cc.Ref", kFrameMethods),
    bindings::classRow<timeline::EventFrame>("ccs.EventFrame", "EventFrame", "ccs.Frame", kEventFrameMethods),
    bindings::classRow<Armature>("ccs.Armature", "Armature", "cc.Node", kArmatureMethods),
    bindings::classRow<Bone>("ccs.Bone", "Bone", "cc.Node", kBoneMethods),
    bindings::classRow<timeline::ActionTimeline>("ccs.ActionTimeline", "ActionTimeline", "cc.Action",
                                                 kActionTimelineMethods),
    bindings::classRow<timeline::ActionTimelineCache>("ccs.ActionTimelineCache", "ActionTimelineCache", "",
                                                      nullptr),
    bindings::classRow<cocos2d::CSLoader>("cc.CSLoader", "CSLoader", "", kCSLoaderMethods),
};

}  // namespace

// Passes on whatever registerClassRowsInGlobals returns.
int registerCocoStudioGeneratedClasses(lua_State* L) {
    return bindings::registerClassRowsInGlobals(L, kStudioRows);
}
