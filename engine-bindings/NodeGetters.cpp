// cc.Node's plain getters of its transform, its actions and its shader program.
#include "NodeGetters.h"

#include "PlainGetters.h"

#include "LuaBasicConversions.h"
#include "LuaObjectConversions.h"

#include "2d/Node.h"
#include "renderer/GLProgram.h"

using namespace cocos2d;

namespace {

// This adapts objectToLua to the two-argument push(L, value) form that PLAIN_GETTER is given, as
// with lua_pushboolean, and fixes the class name as cc.GLProgram.
void pushProgram(lua_State* L, GLProgram* program) {
    objectToLua(L, "cc.GLProgram", program);
}

// Each line defines Node_<method> from the prefix in its first argument, for example
// Node_getRotation. The table below must spell every name the same way.
PLAIN_GETTER(Node, Node, "cc.Node", getRotation, bindings::pushNumber)
PLAIN_GETTER(Node, Node, "cc.Node", getRotationSkewX, bindings::pushNumber)
PLAIN_GETTER(Node, Node, "cc.Node", getRotationSkewY, bindings::pushNumber)
PLAIN_GETTER(Node, Node, "cc.Node", getRotation3D, vec3ToLua)
PLAIN_GETTER(Node, Node, "cc.Node", getRotationQuat, quaternionToLua)
PLAIN_GETTER(Node, Node, "cc.Node", getScale, bindings::pushNumber)
PLAIN_GETTER(Node, Node, "cc.Node", getScaleX, bindings::pushNumber)
PLAIN_GETTER(Node, Node, "cc.Node", getScaleY, bindings::pushNumber)
PLAIN_GETTER(Node, Node, "cc.Node", getScaleZ, bindings::pushNumber)
PLAIN_GETTER(Node, Node, "cc.Node", getAnchorPoint, vec2ToLua)
PLAIN_GETTER(Node, Node, "cc.Node", getNodeToParentTransform, mat4ToLua)
PLAIN_GETTER(Node, Node, "cc.Node", getNumberOfRunningActions, bindings::pushInteger)
PLAIN_GETTER(Node, Node, "cc.Node", getGLProgram, pushProgram)

}  // namespace

namespace bindings {

// This lives in namespace bindings with external linkage so that NodeGetters.h can declare it. The
// final pair of nullptrs is the sentinel at which Lua's registration of a luaL_Reg array stops.
const luaL_Reg kNodeGetterMethods[] = {
    {"getRotation", Node_getRotation},
    {"getRotationSkewX", Node_getRotationSkewX},
    {"getRotationSkewY", Node_getRotationSkewY},
    {"getRotation3D", Node_getRotation3D},
    {"getRotationQuat", Node_getRotationQuat},
    {"getScale", Node_getScale},
    {"getScaleX", Node_getScaleX},
    {"getScaleY", Node_getScaleY},
    {"getScaleZ", Node_getScaleZ},
    {"getAnchorPoint", Node_getAnchorPoint},
    {"getNodeToParentTransform", Node_getNodeToParentTransform},
    {"getNumberOfRunningActions", Node_getNumberOfRunningActions},
    {"getGLProgram", Node_getGLProgram},
    {nullptr, nullptr},
};

}  // namespace bindings
