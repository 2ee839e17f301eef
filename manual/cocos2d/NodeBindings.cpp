// The hand-written methods of cc.Node: node-event and update handlers, child enumeration, and the setters
// and getters that take or give several values or tables.
#include "CoreManualMethods.h"
#include "ManualSupport.h"

#include "LuaBasicConversions.h"
#include "LuaScriptHandlerMgr.h"
#include "LuaStack.h"

#include "2d/Node.h"

using namespace cocos2d;

namespace manual {

namespace {

// This is the class name that every method checks its receiver against and pushes nodes under.
const char* const kNode = "cc.Node";

int Node_registerScriptHandler(lua_State* L) {
    const char* name = "cc.Node:registerScriptHandler";
    Node* self = checkSelf<Node>(L, kNode, name);
    expectCount(L, CountMessage::Standard, name, 1);
    int handler = refHandler(L, 2);
    // The manager keeps the handler under the node type, so unregisterScriptHandler can remove it
    // by object and type alone.
    ScriptHandlerMgr::getInstance()->addObjectHandler(self, handler, ScriptHandlerMgr::HANDLER_NODE);
    return 0;
}

int Node_unregisterScriptHandler(lua_State* L) {
    const char* name = "cc.Node:unregisterScriptHandler";
    Node* self = checkSelf<Node>(L, kNode, name);
    expectCount(L, CountMessage::Standard, name, 0);
    ScriptHandlerMgr::getInstance()->removeObjectHandler(self, ScriptHandlerMgr::HANDLER_NODE);
    return 0;
}

int Node_scheduleUpdateWithPriorityLua(lua_State* L) {
    const char* name = "cc.Node:scheduleUpdateWithPriorityLua";
    Node* self = checkSelf<Node>(L, kNode, name);
    // Two arguments: the update function at index 2 and the priority at index 3.
    expectCount(L, CountMessage::Standard, name, 2);
    int priority = 0;
    // The priority is read first, so a handler is only taken when it is stored.
    if (!luaToInt32(L, 3, &priority)) return 0;
    int handler = refHandler(L, 2);
    self->scheduleUpdateWithPriorityLua(handler, priority);
    return 0;
}

int Node_unscheduleUpdate(lua_State* L) {
    const char* name = "cc.Node:unscheduleUpdate";
    Node* self = checkSelf<Node>(L, kNode, name);
    expectCount(L, CountMessage::Standard, name, 0);
    self->unscheduleUpdate();
    return 0;
}

int Node_getPosition(lua_State* L) {
    const char* name = "cc.Node:getPosition";
    Node* self = checkSelf<Node>(L, kNode, name);
    int argc = argumentCount(L);
    // Zero to two arguments are accepted; more is refused, with 0 reported as the expected count.
    if (argc < 0 || argc > 2) return wrongCount(L, CountMessage::NodeFunction, name, argc, 0);
    // The arguments are only initial values; the node overwrites both.
    float x = argc >= 1 && lua_type(L, 2) == LUA_TNUMBER ? narrowToFloat(lua_tonumber(L, 2)) : 0.0f;
    float y = argc >= 2 && lua_type(L, 3) == LUA_TNUMBER ? narrowToFloat(lua_tonumber(L, 3)) : 0.0f;
    // node:getPosition() with no arguments still yields the node's x and y, pushed as two separate
    // numbers rather than one table.
    self->getPosition(&x, &y);
    lua_pushnumber(L, x);
    lua_pushnumber(L, y);
    return 2;
}

// Returns the receiver as the only result.
int returnSelf(lua_State* L) {
    // Dropping every argument leaves index 1 at the top, so setters can be chained, as in
    // node:setContentSize(w, h):setAnchorPoint(0.5, 0.5).
    lua_settop(L, 1);
    return 1;
}

int Node_setContentSize(lua_State* L) {
    const char* name = "cc.Node:setContentSize";
    Node* self = checkSelf<Node>(L, kNode, name);
    int argc = argumentCount(L);
    Size size;
    // One argument is read as a size and two are read as numbers, so setContentSize(100, 50)
    // becomes Size(100, 50); a failed read returns nothing and leaves the node unchanged.
    if (argc == 1) {
        if (!luaToSize(L, 2, &size)) return 0;
    } else if (argc == 2) {
        double width = 0, height = 0;
        if (!luaToNumber(L, 2, &width) || !luaToNumber(L, 3, &height)) return 0;
        size = Size(narrowToFloat(width), narrowToFloat(height));
    } else {
        return wrongCount(L, CountMessage::SpaceBeforeNewline, name, argc, 1);
    }
    self->setContentSize(size);
    return returnSelf(L);
}

int Node_setAnchorPoint(lua_State* L) {
    const char* name = "cc.Node:setAnchorPoint";
    Node* self = checkSelf<Node>(L, kNode, name);
    int argc = argumentCount(L);
    Vec2 point;
    // This takes the same two forms as setContentSize: one point, or x and y, so
    // setAnchorPoint(0.5, 0.5) gives Vec2(0.5, 0.5).
    if (argc == 1) {
        if (!luaToVec2(L, 2, &point)) return 0;
    } else if (argc == 2) {
        double x = 0, y = 0;
        if (!luaToNumber(L, 2, &x) || !luaToNumber(L, 3, &y)) return 0;
        point = Vec2(narrowToFloat(x), narrowToFloat(y));
    } else {
        return wrongCount(L, CountMessage::SpaceBeforeNewline, name, argc, 1);
    }
    self->setAnchorPoint(point);
    return returnSelf(L);
}

int Node_enumerateChildren(lua_State* L) {
    Node* self = checkSelf<Node>(L, kNode, "cc.Node:enumerateChildren");
    expectCount(L, CountMessage::SpaceBeforeNewline, "enumerateChildren", 2);
    // Arguments: the name to match at index 2 and the callback at index 3.
    std::string childName = luaStringOrEmpty(L, 2, "");
    int handler = refHandler(L, 3);
    self->retain();  // a handler may remove the node from its parent
    // For each child the engine passes in, the child is pushed and the handler is called with that
    // one argument, and a non-zero answer becomes true; with no Lua state, the callback answers
    // true without calling anything.
    self->enumerateChildren(childName, [handler](Node* child) -> bool {
        LuaStack* stack = currentStack();
        if (!stack || !stack->getLuaState()) return true;
        pushObject(stack->getLuaState(), child, kNode);
        return stack->executeFunctionByHandler(handler, 1) != 0;
    });
    // The reference is only needed while enumerateChildren runs, so it is released once that call
    // returns.
    releaseHandler(handler);
    // The node is pushed before the release, while the retain still holds it.
    pushObject(L, self, kNode);
    self->release();
    return 1;
}

int Node_setAdditionalTransform(lua_State* L) {
    const char* name = "cc.Node:setAdditionalTransform";
    Node* self = checkSelf<Node>(L, kNode, name);
    int argc = argumentCount(L);
    if (argc != 1) return wrongCount(L, CountMessage::SpaceBeforeNewline, name, argc, 1);
    AffineTransform affine;
    Mat4 matrix;
    // An affine transform is tried before a matrix, so a value that both readers accept is applied
    // as affine; a value that neither accepts is reported as a wrong count.
    if (luaToAffineTransform(L, 2, &affine)) {
        self->setAdditionalTransform(affine);
    } else if (luaToMat4(L, 2, &matrix)) {
        self->setAdditionalTransform(&matrix);
    } else {
        return wrongCount(L, CountMessage::SpaceBeforeNewline, name, argc, 1);
    }
    return returnSelf(L);
}

int Node_setRotationQuat(lua_State* L) {
    const char* name = "cc.Node:setRotationQuat";
    Node* self = checkSelf<Node>(L, kNode, name);
    int argc = argumentCount(L);
    if (argc != 1) return wrongCount(L, CountMessage::SpaceBeforeNewline, name, argc, 1);
    Quaternion quat;
    // A value that is not a quaternion is reported through the same count message as a wrong
    // number of arguments.
    if (!luaToQuaternion(L, 2, &quat)) return wrongCount(L, CountMessage::SpaceBeforeNewline, name, argc, 1);
    self->setRotationQuat(quat);
    return returnSelf(L);
}

}  // namespace

// The node's hand-written methods, ending with the null pair.
const luaL_Reg kNodeManualMethods[] = {
    {"registerScriptHandler", Node_registerScriptHandler},
    {"unregisterScriptHandler", Node_unregisterScriptHandler},
    {"scheduleUpdateWithPriorityLua", Node_scheduleUpdateWithPriorityLua},
    {"unscheduleUpdate", Node_unscheduleUpdate},
    {"getPosition", Node_getPosition},
    {"setContentSize", Node_setContentSize},
    {"setAnchorPoint", Node_setAnchorPoint},
    {"enumerateChildren", Node_enumerateChildren},
    {"setAdditionalTransform", Node_setAdditionalTransform},
    {"setRotationQuat", Node_setRotationQuat},
    {nullptr, nullptr},
};

}  // namespace manual
