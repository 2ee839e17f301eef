// The action classes that scripts build through hand-written constructors, and the plain methods that run
// actions on nodes.
#include "ActionClasses.h"

#include "BindingSupport.h"
#include "ClassRows.h"
#include "PlainMethods.h"

#include "2d/ActionCamera.h"
#include "2d/ActionGrid.h"
#include "2d/ActionInterval.h"
#include "2d/CurveActions.h"
#include "2d/Node.h"

#include <string>

using namespace cocos2d;

namespace {

int DelayTime_create(lua_State* L) {
    const char* fn = "lua_cocos2dx_DelayTime_create";
    bindings::expectArgumentCount(L, "cc.DelayTime:create", 1);
    objectToLua(L, "cc.DelayTime", DelayTime::create(bindings::checkFloat(L, 2, fn)));
    return 1;
}

const luaL_Reg kDelayTimeMethods[] = {{"create", DelayTime_create}, {nullptr, nullptr}};

int FlipX3D_create(lua_State* L) {
    const char* fn = "lua_cocos2dx_FlipX3D_create";
    bindings::expectArgumentCount(L, "cc.FlipX3D:create", 1);
    objectToLua(L, "cc.FlipX3D", FlipX3D::create(bindings::checkFloat(L, 2, fn)));
    return 1;
}

const luaL_Reg kFlipX3DMethods[] = {{"create", FlipX3D_create}, {nullptr, nullptr}};

// Only actions with a duration answer; the others are not this method's receivers.
int Action_getDuration(lua_State* L) {
    const char* fn = "lua_cocos2dx_Action_getDuration";
    auto* self = dynamic_cast<FiniteTimeAction*>(bindings::self<Action>(L, "cc.Action", fn));
    if (!self) return luaL_error(L, "invalid 'self' in function '%s'", fn);
    bindings::expectArgumentCount(L, "cc.Action:getDuration", 0);
    lua_pushnumber(L, self->getDuration());
    return 1;
}

// A fresh copy with the same parameters, of the Lua class of its run-time class, else of the receiver's (an
// action made by a binding may be of a class only the bindings know).
int Action_clone(lua_State* L) {
    const char* fn = "lua_cocos2dx_Action_clone";
    auto* self = bindings::self<Action>(L, "cc.Action", fn);
    bindings::expectArgumentCount(L, "cc.Action:clone", 0);
    tolua_typename(L, 1);
    const char* typeName = lua_tostring(L, -1);
    const std::string receiverType = typeName ? typeName : "cc.Action";
    lua_pop(L, 1);
    objectToLua(L, receiverType.c_str(), self->clone());
    return 1;
}

// A tag lets a script stop one of a node's actions by number.
PLAIN_SETTER(Action, Action, "cc.Action", setTag, bindings::checkInt)
PLAIN_GETTER(Action, Action, "cc.Action", getTag, bindings::pushInteger)

const luaL_Reg kActionMethods[] = {{"getDuration", Action_getDuration},
                                   {"clone", Action_clone},
                                   {"setTag", Action_setTag},
                                   {"getTag", Action_getTag},
                                   {nullptr, nullptr}};

int Node_runAction(lua_State* L) {
    const char* fn = "lua_cocos2dx_Node_runAction";
    auto* self = bindings::self<Node>(L, "cc.Node", fn);
    bindings::expectArgumentCount(L, "cc.Node:runAction", 1);
    Action* action = bindings::requiredObject<Action>(L, 2, "cc.Action", fn);
    objectToLua(L, "cc.Action", self->runAction(action));
    return 1;
}

int Node_stopAllActions(lua_State* L) {
    auto* self = bindings::self<Node>(L, "cc.Node", "lua_cocos2dx_Node_stopAllActions");
    bindings::expectArgumentCount(L, "cc.Node:stopAllActions", 0);
    self->stopAllActions();
    return 0;
}

const luaL_Reg kNodeActionMethods[] = {
    {"runAction", Node_runAction},
    {"stopAllActions", Node_stopAllActions},
    {nullptr, nullptr},
};

// Bases before derived classes; the bases of the first rows come from the core rows.
const bindings::ClassRow kActionRows[] = {
    bindings::classRow<Sequence>("cc.Sequence", "Sequence", "cc.ActionInterval", nullptr),
    bindings::classRow<Spawn>("cc.Spawn", "Spawn", "cc.ActionInterval", nullptr),
    bindings::classRow<DelayTime>("cc.DelayTime", "DelayTime", "cc.ActionInterval", kDelayTimeMethods),
    bindings::classRow<BezierBy>("cc.BezierBy", "BezierBy", "cc.ActionInterval", nullptr),
    bindings::classRow<BezierTo>("cc.BezierTo", "BezierTo", "cc.BezierBy", nullptr),
    bindings::classRow<CardinalSplineTo>("cc.CardinalSplineTo", "CardinalSplineTo", "cc.ActionInterval",
                                         nullptr),
    bindings::classRow<CardinalSplineBy>("cc.CardinalSplineBy", "CardinalSplineBy", "cc.CardinalSplineTo",
                                         nullptr),
    bindings::classRow<CatmullRomTo>("cc.CatmullRomTo", "CatmullRomTo", "cc.CardinalSplineTo", nullptr),
    bindings::classRow<CatmullRomBy>("cc.CatmullRomBy", "CatmullRomBy", "cc.CardinalSplineBy", nullptr),
    bindings::classRow<ActionCamera>("cc.ActionCamera", "ActionCamera", "cc.ActionInterval", nullptr),
    bindings::classRow<OrbitCamera>("cc.OrbitCamera", "OrbitCamera", "cc.ActionCamera", nullptr),
    bindings::classRow<GridAction>("cc.GridAction", "GridAction", "cc.ActionInterval", nullptr),
    bindings::classRow<FlipX3D>("cc.FlipX3D", "FlipX3D", "cc.GridAction", kFlipX3DMethods),
};

}  // namespace

int registerActionClasses(lua_State* L) {
    bindings::registerClassRows(L, kActionRows);
    bindings::addMethods(L, "cc.Node", kNodeActionMethods);
    bindings::addMethods(L, "cc.Action", kActionMethods);
    return 0;
}
