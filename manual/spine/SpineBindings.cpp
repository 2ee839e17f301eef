// sp.SkeletonAnimation from scripts: creation from files, track calls that return the node, the two-number
// blend function, and Lua handlers for the track events.
#include "SpineManual.h"

#include "LuaSkeletonAnimation.h"
#include "cocos2d/ManualSupport.h"

#include "LuaBasicConversions.h"
#include "LuaNumbers.h"
#include "LuaScriptHandlerMgr.h"
#include "LuaTypeNames.h"
#include "SpineClasses.h"
#include "tolua_fix.h"

#include <typeinfo>

using namespace cocos2d;

namespace manual {

namespace {

// The Lua class that every receiver check and pushed object below uses.
const char* const kSkeletonAnimation = "sp.SkeletonAnimation";

spine::SkeletonAnimation* skeletonSelf(lua_State* L, const char* name) {
    return checkSelf<spine::SkeletonAnimation>(L, kSkeletonAnimation, name);
}

// Drops everything above the receiver, so a call answers its own node and scripts can chain track
// calls.
int returnSelf(lua_State* L) {
    lua_settop(L, 1);
    return 1;
}

// Called on the class, so the files are at indices 2 and 3. A missing third argument gives scale
// 1.
int SkeletonAnimation_create(lua_State* L) {
    const int argc = argumentCount(L);
    if (argc != 2 && argc != 3)
        return wrongCount(L, CountMessage::SkeletonAnimationQuoted, "createWithFile", argc, 2);
    const std::string skeletonFile = luaStringOrEmpty(L, 2, "");
    const std::string atlasFile = luaStringOrEmpty(L, 3, "");
    // Lua numbers are doubles, and the scale is narrowed to float here.
    const float scale = argc == 3 ? narrowToFloat(lua_tonumber(L, 4)) : 1.0f;
    pushObject(L, LuaSkeletonAnimation::createWithFile(skeletonFile, atlasFile, scale), kSkeletonAnimation);
    return 1;
}

int SkeletonAnimation_addAnimation(lua_State* L) {
    const char* name = "sp.SkeletonAnimation:addAnimation";
    spine::SkeletonAnimation* self = skeletonSelf(L, name);
    const int argc = argumentCount(L);
    if (argc != 3 && argc != 4)
        return wrongCount(L, CountMessage::SpaceBeforeNewline, "addAnimation", argc, 3);
    int track = 0;
    std::string animation;
    bool loop = false;
    double delay = 0;
    // A bad argument returns nothing and raises no error, so the script receives no node.
    if (!luaToInt32(L, 2, &track) || !luaToString(L, 3, &animation) || !luaToBoolean(L, 4, &loop) ||
        (argc == 4 && !luaToNumber(L, 5, &delay)))
        return 0;
    // The delay applies only when a fourth argument is given; otherwise it is 0.
    self->addAnimation(track, animation, loop, narrowToFloat(delay));
    return returnSelf(L);
}

int SkeletonAnimation_setAnimation(lua_State* L) {
    const char* name = "sp.SkeletonAnimation:setAnimation";
    spine::SkeletonAnimation* self = skeletonSelf(L, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, "setAnimation", 3);
    int track = 0;
    std::string animation;
    bool loop = false;
    if (!luaToInt32(L, 2, &track) || !luaToString(L, 3, &animation) || !luaToBoolean(L, 4, &loop)) return 0;
    self->setAnimation(track, animation, loop);
    return returnSelf(L);
}

int SkeletonAnimation_addEmptyAnimation(lua_State* L) {
    const char* name = "sp.SkeletonAnimation:addEmptyAnimation";
    spine::SkeletonAnimation* self = skeletonSelf(L, name);
    expectCount(L, CountMessage::SpaceBeforeNewline, "addEmptyAnimation", 3);
    int track = 0;
    double mix = 0, delay = 0;
    // Same rules as `addAnimation`: three arguments, and a silent return with no node when one
    // does not convert.
    if (!luaToInt32(L, 2, &track) || !luaToNumber(L, 3, &mix) || !luaToNumber(L, 4, &delay)) return 0;
    self->addEmptyAnimation(track, narrowToFloat(mix), narrowToFloat(delay));
    return returnSelf(L);
}

// The count in its message is 3, although the function takes 2: scripts may match the text.
int SkeletonAnimation_setEmptyAnimation(lua_State* L) {
    const char* name = "sp.SkeletonAnimation:setEmptyAnimation";
    spine::SkeletonAnimation* self = skeletonSelf(L, name);
    const int argc = argumentCount(L);
    // Only two arguments, the track and the mix time, are read below.
    if (argc != 2) return wrongCount(L, CountMessage::SpaceBeforeNewline, "setEmptyAnimation", argc, 3);
    int track = 0;
    double mix = 0;
    if (!luaToInt32(L, 2, &track) || !luaToNumber(L, 3, &mix)) return 0;
    self->setEmptyAnimation(track, narrowToFloat(mix));
    return returnSelf(L);
}

// The two-number form: source and destination factors as integers. No result.
int setBlendFuncFromNumbers(lua_State* L) {
    const char* name = "sp.SkeletonAnimation:setBlendFunc";
    spine::SkeletonAnimation* self = skeletonSelf(L, name);
    // `blendFuncFromNumbers` reads the two factors starting at index 2.
    expectCount(L, CountMessage::SetBlendFunc, nullptr, 2);
    BlendFunc blend;
    if (!blendFuncFromNumbers(L, 2, &blend)) return 0;
    self->setBlendFunc(blend);
    return 0;
}

// Two numbers here; any other form (one blend-function table) goes to the generated binding.
int SkeletonAnimation_setBlendFunc(lua_State* L) {
    // Only two arguments take the manual path; any other count, including bad ones, goes to the
    // generated function, which reports them.
    if (argumentCount(L) == 2) return setBlendFuncFromNumbers(L);
    return lua_cocos2dx_spine_SkeletonRenderer_setBlendFunc(L);
}

// Used only after `tolua_isusertype` has accepted argument 1 as sp.SkeletonAnimation.
spine::SkeletonAnimation* nodeAt1(lua_State* L) {
    auto* ref = static_cast<Ref*>(tolua_tousertype(L, 1, nullptr));
    return static_cast<spine::SkeletonAnimation*>(ref);
}

// The lambdas capture the raw node and the handler reference. Kinds 0-4 share one relay that
// passes no event, and only kind 5 forwards the spine::Event.
void installListener(spine::SkeletonAnimation* node, int handler, int kind) {
    auto relay = [node, handler, kind](spine::TrackEntry* entry) {
        dispatchSpineTrackEvent(node, handler, kind, entry, nullptr);
    };
    switch (kind) {
        case 0:
            node->setStartListener(relay);
            break;
        case 1:
            node->setInterruptListener(relay);
            break;
        case 2:
            node->setEndListener(relay);
            break;
        case 3:
            node->setCompleteListener(relay);
            break;
        case 4:
            node->setDisposeListener(relay);
            break;
        case 5:
            node->setEventListener([node, handler](spine::TrackEntry* entry, spine::Event* event) {
                dispatchSpineTrackEvent(node, handler, 5, entry, event);
            });
            break;
    }
}

// Arguments: node, function, kind number; anything further fails `tolua_isnoobj`.
int SkeletonAnimation_registerSpineEventHandler(lua_State* L) {
    tolua_Error err;
    if (!tolua_isusertype(L, 1, kSkeletonAnimation, 0, &err) ||
        !toluafix_isfunction(L, 2, "LUA_FUNCTION", 0, &err) || !tolua_isnumber(L, 3, 0, &err) ||
        !tolua_isnoobj(L, 4, &err)) {
        tolua_error(L, "#ferror in function 'registerSpineEventHandler'.", &err);
        return 0;
    }
    spine::SkeletonAnimation* node = nodeAt1(L);
    if (!node) return 0;
    // The function is referenced before the kind is known, which is why the out-of-range branch
    // below must release it.
    const int handler = refHandler(L, 2);
    // A fractional kind is truncated, so 2.7 selects the end listener.
    const int kind = luacore::saturatingTruncate<int>(tolua_tonumber(L, 3, 0));
    if (kind < 0 || kind >= kSpineEventKinds) {
        // No listener of that kind: the function would never be called, so it is not kept either.
        releaseHandler(handler);
        return 0;
    }
    installListener(node, handler, kind);
    // Recording the reference with the node's handlers ties its lifetime to the node.
    ScriptHandlerMgr::getInstance()->addObjectHandler(node, handler, spineHandlerType(kind));
    return 0;
}

// The listener stays: once its handler is gone its events reach no function. An unknown kind removes the
// start handler.
int SkeletonAnimation_unregisterSpineEventHandler(lua_State* L) {
    tolua_Error err;
    if (!tolua_isusertype(L, 1, kSkeletonAnimation, 0, &err) || !tolua_isnumber(L, 2, 0, &err) ||
        !tolua_isnoobj(L, 3, &err)) {
        tolua_error(L, "#ferror in function 'unregisterSpineEventHandler'.", &err);
        return 0;
    }
    spine::SkeletonAnimation* node = nodeAt1(L);
    if (!node) return 0;
    // Truncated like the registering call, so the same number picks the same handler type.
    const int kind = luacore::saturatingTruncate<int>(tolua_tonumber(L, 2, 0));
    ScriptHandlerMgr::getInstance()->removeObjectHandler(node, spineHandlerType(kind));
    return 0;
}

// Added to the existing sp.SkeletonAnimation table, so these replace any same-named functions
// already there.
const luaL_Reg kSkeletonAnimationManualMethods[] = {
    {"create", SkeletonAnimation_create},
    {"registerSpineEventHandler", SkeletonAnimation_registerSpineEventHandler},
    {"unregisterSpineEventHandler", SkeletonAnimation_unregisterSpineEventHandler},
    {"setBlendFunc", SkeletonAnimation_setBlendFunc},
    {"addAnimation", SkeletonAnimation_addAnimation},
    {"setAnimation", SkeletonAnimation_setAnimation},
    {"addEmptyAnimation", SkeletonAnimation_addEmptyAnimation},
    {"setEmptyAnimation", SkeletonAnimation_setEmptyAnimation},
    {nullptr, nullptr},
};

}  // namespace

// Returns 0 both when nothing is installed and after installing.
int registerSpineManual(lua_State* L) {
    if (!L) return 0;
    lua_getglobal(L, "_G");
    const bool globals = lua_istable(L, -1);
    lua_pop(L, 1);
    if (!globals) return 0;
    addMethods(L, kSkeletonAnimation, kSkeletonAnimationManualMethods);
    // Maps the C++ type name of LuaSkeletonAnimation to the Lua class, so the nodes made by
    // `create` are pushed as sp.SkeletonAnimation.
    luaTypeNames[typeid(LuaSkeletonAnimation).name()] = kSkeletonAnimation;
    luaTypeCasts["SkeletonAnimation"] = kSkeletonAnimation;
    return 0;
}

}  // namespace manual
