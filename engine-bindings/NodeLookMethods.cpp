// cc.Node's plain methods of its look and place, as scripts of a lobby use them every frame: show and hide,
// scale, turn, fade and tint, stack, find a child by tag, convert points between spaces, stop one action.
#include "NodeLookMethods.h"

#include "BindingSupport.h"
#include "PlainGetters.h"

#include "LuaBasicConversions.h"
#include "LuaObjectConversions.h"

#include "2d/Action.h"
#include "2d/Node.h"

#include <algorithm>
#include <cmath>

using namespace cocos2d;

namespace {

// This is the one spelling of the class name used by nodeSelf and by the child look-ups, which
// push children under this same name.
const char* const kNode = "cc.Node";

// Each hand-written method here gets its receiver through this helper, passing its own fn so that
// a failure names that method.
Node* nodeSelf(lua_State* L, const char* fn) {
    return bindings::self<Node>(L, kNode, fn);
}

// void Node::method(float) from one number.
#define NUMBER_SETTER(method)                                    \
    int Node_##method(lua_State* L) {                            \
        const char* fn = "lua_cocos2dx_Node_" #method;           \
        Node* self = nodeSelf(L, fn);                            \
        bindings::expectArgumentCount(L, "cc.Node:" #method, 1); \
        self->method(bindings::checkFloat(L, 2, fn));            \
        return 0;                                                \
    }

// Each expansion builds its names by stringizing. For example, NUMBER_SETTER(setScaleX) defines
// Node_setScaleX, which reports as lua_cocos2dx_Node_setScaleX and counts arguments against
// cc.Node:setScaleX.
NUMBER_SETTER(setScaleX)
NUMBER_SETTER(setScaleY)
NUMBER_SETTER(setRotation)
NUMBER_SETTER(setPositionX)
NUMBER_SETTER(setPositionY)

#undef NUMBER_SETTER

// One number scales both ways; two scale x and y apart.
int Node_setScale(lua_State* L) {
    const char* fn = "lua_cocos2dx_Node_setScale";
    Node* self = nodeSelf(L, fn);
    // The count picks the overload: node:setScale(2) calls setScale(2), and node:setScale(2, 3)
    // calls setScale(2, 3).
    const int count = bindings::argumentCount(L);
    if (count == 1) {
        self->setScale(bindings::checkFloat(L, 2, fn));
    } else if (count == 2) {
        self->setScale(bindings::checkFloat(L, 2, fn), bindings::checkFloat(L, 3, fn));
    } else {
        // Any other count, such as 0 or 3, goes here with 1 given as the expected count. Nothing
        // is set on the node.
        bindings::wrongArgumentCount(L, "cc.Node:setScale", count, 1);
    }
    return 0;
}

int Node_setVisible(lua_State* L) {
    const char* fn = "lua_cocos2dx_Node_setVisible";
    Node* self = nodeSelf(L, fn);
    bindings::expectArgumentCount(L, "cc.Node:setVisible", 1);
    self->setVisible(bindings::checkBoolean(L, 2, fn));
    return 0;
}

// Opacity is a byte: a script's 300 or -5 is held at 255 or 0 rather than wrapped round.
int Node_setOpacity(lua_State* L) {
    const char* fn = "lua_cocos2dx_Node_setOpacity";
    Node* self = nodeSelf(L, fn);
    bindings::expectArgumentCount(L, "cc.Node:setOpacity", 1);
    // checkNumber reads the raw number and numberAs<GLubyte> narrows it, so the holding at 0 and
    // 255 happens before setOpacity sees the value.
    self->setOpacity(bindings::numberAs<GLubyte>(bindings::checkNumber(L, 2, fn)));
    return 0;
}

int Node_setColor(lua_State* L) {
    const char* fn = "lua_cocos2dx_Node_setColor";
    Node* self = nodeSelf(L, fn);
    bindings::expectArgumentCount(L, "cc.Node:setColor", 1);
    Color3B color;
    // luaToColor3B fills color from index 2. When it reports false, the node's colour is left
    // unchanged and invalidArguments's result is returned.
    if (!luaToColor3B(L, 2, &color)) return bindings::invalidArguments(L, fn);
    self->setColor(color);
    return 0;
}

int Node_setLocalZOrder(lua_State* L) {
    const char* fn = "lua_cocos2dx_Node_setLocalZOrder";
    Node* self = nodeSelf(L, fn);
    bindings::expectArgumentCount(L, "cc.Node:setLocalZOrder", 1);
    self->setLocalZOrder(bindings::checkInt(L, 2, fn));
    return 0;
}

int Node_getChildByTag(lua_State* L) {
    const char* fn = "lua_cocos2dx_Node_getChildByTag";
    Node* self = nodeSelf(L, fn);
    bindings::expectArgumentCount(L, "cc.Node:getChildByTag", 1);
    // The tag is read as an int. Whatever getChildByTag returns for it is pushed under cc.Node.
    objectToLua(L, kNode, self->getChildByTag(bindings::checkInt(L, 2, fn)));
    return 1;
}

// The children as an array, in their drawing order.
int Node_getChildren(lua_State* L) {
    Node* self = nodeSelf(L, "lua_cocos2dx_Node_getChildren");
    bindings::expectArgumentCount(L, "cc.Node:getChildren", 0);
    const auto& children = self->getChildren();
    // The table is sized for every child up front. A node with no children yields an empty table.
    lua_createtable(L, static_cast<int>(children.size()), 0);
    int index = 1;
    for (Node* child : children) {
        // Each child is pushed, then lua_rawseti stores it at table[index] and pops it. This
        // leaves the table at -2 for the next child, so three children land at 1, 2 and 3.
        objectToLua(L, kNode, child);
        lua_rawseti(L, -2, index++);
    }
    return 1;
}

// Vec2 Node::method(const Vec2&) from one point table.
#define POINT_CONVERSION(method)                                   \
    int Node_##method(lua_State* L) {                              \
        const char* fn = "lua_cocos2dx_Node_" #method;             \
        Node* self = nodeSelf(L, fn);                              \
        bindings::expectArgumentCount(L, "cc.Node:" #method, 1);   \
        vec2ToLua(L, self->method(bindings::checkVec2(L, 2, fn))); \
        return 1;                                                  \
    }

// Each expansion reads one Vec2 from index 2 and returns the converted point as one new value
// through vec2ToLua.
POINT_CONVERSION(convertToWorldSpace)
POINT_CONVERSION(convertToNodeSpace)
POINT_CONVERSION(convertToWorldSpaceAR)
POINT_CONVERSION(convertToNodeSpaceAR)

#undef POINT_CONVERSION

int Node_stopAction(lua_State* L) {
    const char* fn = "lua_cocos2dx_Node_stopAction";
    Node* self = nodeSelf(L, fn);
    bindings::expectArgumentCount(L, "cc.Node:stopAction", 1);
    // The action at index 2 is taken as a cc.Action through requiredObject before stopAction
    // receives the pointer.
    Action* action = bindings::requiredObject<Action>(L, 2, "cc.Action", fn);
    self->stopAction(action);
    return 0;
}

int Node_stopActionByTag(lua_State* L) {
    const char* fn = "lua_cocos2dx_Node_stopActionByTag";
    Node* self = nodeSelf(L, fn);
    bindings::expectArgumentCount(L, "cc.Node:stopActionByTag", 1);
    // This stops the action by its integer tag rather than by object, so a script needs only the
    // tag it gave.
    self->stopActionByTag(bindings::checkInt(L, 2, fn));
    return 0;
}

// This wraps color3BToLua in the push(L, value) shape that PLAIN_GETTER calls, as pushProgram does
// for the shader program.
void pushColor(lua_State* L, const Color3B& color) {
    color3BToLua(L, color);
}

// getOpacity comes back through pushInteger, so the byte stored by setOpacity reads as a whole
// number from 0 to 255.
PLAIN_GETTER(Node, Node, "cc.Node", isVisible, lua_pushboolean)
PLAIN_GETTER(Node, Node, "cc.Node", getOpacity, bindings::pushInteger)
PLAIN_GETTER(Node, Node, "cc.Node", getColor, pushColor)
PLAIN_GETTER(Node, Node, "cc.Node", getLocalZOrder, bindings::pushInteger)
PLAIN_GETTER(Node, Node, "cc.Node", getBoundingBox, rectToLua)

}  // namespace

namespace bindings {

// The table is exported in namespace bindings for NodeLookMethods.h. Each Lua name maps to the
// function of the same method name, and the array ends with the nullptr sentinel.
const luaL_Reg kNodeLookMethods[] = {
    {"setVisible", Node_setVisible},
    {"isVisible", Node_isVisible},
    {"setScale", Node_setScale},
    {"setScaleX", Node_setScaleX},
    {"setScaleY", Node_setScaleY},
    {"setRotation", Node_setRotation},
    {"setPositionX", Node_setPositionX},
    {"setPositionY", Node_setPositionY},
    {"setOpacity", Node_setOpacity},
    {"getOpacity", Node_getOpacity},
    {"setColor", Node_setColor},
    {"getColor", Node_getColor},
    {"setLocalZOrder", Node_setLocalZOrder},
    {"getLocalZOrder", Node_getLocalZOrder},
    {"getChildByTag", Node_getChildByTag},
    {"getChildren", Node_getChildren},
    {"getBoundingBox", Node_getBoundingBox},
    {"convertToWorldSpace", Node_convertToWorldSpace},
    {"convertToNodeSpace", Node_convertToNodeSpace},
    {"convertToWorldSpaceAR", Node_convertToWorldSpaceAR},
    {"convertToNodeSpaceAR", Node_convertToNodeSpaceAR},
    {"stopAction", Node_stopAction},
    {"stopActionByTag", Node_stopActionByTag},
    {nullptr, nullptr},
};

}  // namespace bindings
