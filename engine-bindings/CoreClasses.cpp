// The core module "cc": class rows with their base chains and the plain methods scripts call directly.
#include "CoreClasses.h"
#include "ActionClasses.h"
#include "ComponentLuaClasses.h"
#include "EventClasses.h"

#include "BindingSupport.h"
#include "ClassRows.h"
#include "LuaBasicConversions.h"
#include "LuaContainerConversions.h"
#include "LuaNumbers.h"
#include "MenuClasses.h"
#include "PlainMethods.h"
#include "RefMethods.h"
#include "RenderClasses.h"
#include "SceneClasses.h"
#include "SpriteClasses.h"

#include "2d/Action.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Component.h"
#include "2d/Layer.h"
#include "2d/MenuItem.h"
#include "2d/Node.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "base/Event.h"
#include "base/EventAcceleration.h"
#include "base/EventCustom.h"
#include "base/EventDispatcher.h"
#include "base/EventFocus.h"
#include "base/EventKeyboard.h"
#include "base/EventListener.h"
#include "base/EventListenerAcceleration.h"
#include "base/EventListenerCustom.h"
#include "base/EventListenerFocus.h"
#include "base/EventListenerKeyboard.h"
#include "base/EventListenerMouse.h"
#include "base/EventListenerTouch.h"
#include "base/EventMouse.h"
#include "base/EventTouch.h"
#include "base/NotificationCenter.h"
#include "base/Scheduler.h"
#include "base/Touch.h"
#include "platform/FileUtils.h"
#include "renderer/GLProgram.h"

using namespace cocos2d;
using bindings::argumentCount;
using bindings::wrongArgumentCount;

namespace {

// --- cc.Director
// --------------------------------------------------------------------------------------------

int Director_getInstance(lua_State* L) {
    // Only the argument count is checked; index 1 holds the class table and is not inspected.
    bindings::expectArgumentCount(L, "cc.Director:getInstance", 0);
    // Pushes the shared director as a cc.Director box.
    objectToLua(L, "cc.Director", Director::getInstance());
    return 1;
}

int Director_getScheduler(lua_State* L) {
    auto* self = bindings::self<Director>(L, "cc.Director", "lua_cocos2dx_Director_getScheduler");
    bindings::expectArgumentCount(L, "cc.Director:getScheduler", 0);
    // The scheduler goes to Lua as cc.Scheduler, the class that offers scheduleScriptFunc below.
    objectToLua(L, "cc.Scheduler", self->getScheduler());
    return 1;
}

int Director_getRunningScene(lua_State* L) {
    auto* self = bindings::self<Director>(L, "cc.Director", "lua_cocos2dx_Director_getRunningScene");
    bindings::expectArgumentCount(L, "cc.Director:getRunningScene", 0);
    // The running scene is pushed as cc.Scene.
    objectToLua(L, "cc.Scene", self->getRunningScene());
    return 1;
}

int Director_getEventDispatcher(lua_State* L) {
    auto* self = bindings::self<Director>(L, "cc.Director", "lua_cocos2dx_Director_getEventDispatcher");
    bindings::expectArgumentCount(L, "cc.Director:getEventDispatcher", 0);
    objectToLua(L, "cc.EventDispatcher", self->getEventDispatcher());
    return 1;
}

// getInstance sits beside the instance methods, so scripts call it on the class table and the rest
// on the returned director.
const luaL_Reg kDirectorMethods[] = {
    {"getInstance", Director_getInstance},
    {"getScheduler", Director_getScheduler},
    {"getRunningScene", Director_getRunningScene},
    {"getEventDispatcher", Director_getEventDispatcher},
    {nullptr, nullptr},
};

// --- cc.Scheduler
// -------------------------------------------------------------------------------------------

int Scheduler_scheduleScriptFunc(lua_State* L) {
    const char* fn = "lua_cocos2dx_Scheduler_scheduleScriptFunc";
    auto* self = bindings::self<Scheduler>(L, "cc.Scheduler", fn);
    // Exactly three arguments: the handler function, the interval and the paused flag.
    bindings::expectArgumentCount(L, "cc.Scheduler:scheduleScriptFunc", 3);
    tolua_Error err;
    // toluafix_isfunction checks the handler at index 2 under the tolua type name LUA_FUNCTION.
    if (!toluafix_isfunction(L, 2, "LUA_FUNCTION", 0, &err)) return bindings::invalidArguments(L, fn);
    float interval = bindings::checkFloat(L, 3, fn);
    bool paused = bindings::checkBoolean(L, 4, fn);
    // The handler is referenced only after the interval and the flag passed their checks, so a
    // refused call takes no reference.
    int handler = toluafix_ref_function(L, 2, 0);
    // The value scheduleScriptFunc returns is pushed as a number; scripts pass it back to
    // unscheduleScriptEntry.
    lua_pushnumber(L, self->scheduleScriptFunc(static_cast<unsigned int>(handler), interval, paused));
    return 1;
}

int Scheduler_unscheduleScriptEntry(lua_State* L) {
    const char* fn = "lua_cocos2dx_Scheduler_unscheduleScriptEntry";
    auto* self = bindings::self<Scheduler>(L, "cc.Scheduler", fn);
    bindings::expectArgumentCount(L, "cc.Scheduler:unscheduleScriptEntry", 1);
    // The id is read as a double and then truncated and saturated to unsigned, so 7.9 gives 7 and
    // -1 gives 0.
    double id = bindings::checkNumber(L, 2, fn);
    self->unscheduleScriptEntry(luacore::saturatingTruncate<unsigned int>(id));
    return 0;
}

// Scheduling returns an id, and unscheduling takes that id back.
const luaL_Reg kSchedulerMethods[] = {
    {"scheduleScriptFunc", Scheduler_scheduleScriptFunc},
    {"unscheduleScriptEntry", Scheduler_unscheduleScriptEntry},
    {nullptr, nullptr},
};

// --- cc.Node
// ------------------------------------------------------------------------------------------------

Node* nodeSelf(lua_State* L, const char* fn) {
    // The receiver check for every Node method here; the long name passed in appears in the self
    // and argument errors.
    return bindings::self<Node>(L, "cc.Node", fn);
}

int Node_create(lua_State* L) {
    // Takes no arguments; any argument raises the count message for "cc.Node:create".
    return bindings::createObject<Node>(L, "cc.Node", "cc.Node:create");
}

int Node_addChild(lua_State* L) {
    const char* fn = "lua_cocos2dx_Node_addChild";
    Node* self = nodeSelf(L, fn);
    int n = argumentCount(L);
    // Accepts one to three arguments; the count message names 3 as the expected count.
    if (n < 1 || n > 3) return wrongArgumentCount(L, "cc.Node:addChild", n, 3);
    // The child must be a live node, and nil raises invalid arguments before the tree changes.
    Node* child = bindings::requiredObject<Node>(L, 2, "cc.Node", fn);
    // With only a child, z falls back to the child's own local z order; it is then unused, because
    // the one-argument addChild is called.
    const int z = n >= 2 ? bindings::checkInt(L, 3, fn) : child->getLocalZOrder();
    // A string as the third argument selects the named form, and anything else the tag form, which
    // then needs a number: addChild(c, 2, "hud") names the child and addChild(c, 2, 7) tags it.
    const bool named = n == 3 && lua_type(L, 4) == LUA_TSTRING;
    const std::string name = named ? bindings::checkString(L, 4, fn) : std::string();
    const int tag = n == 3 && !named ? bindings::checkInt(L, 4, fn) : 0;
    // The engine only logs these; the script must hear that its tree did not change.
    if (const char* refusal = self->structuralRefusal(child))
        return luaL_error(L, "cc.Node:addChild: %s", refusal);
    // Each argument count calls its own addChild overload: 2 passes z, and 3 passes z with the
    // name or the tag.
    if (n == 1) {
        self->addChild(child);
    } else if (n == 2) {
        self->addChild(child, z);
    } else if (named) {
        self->addChild(child, z, name);
    } else {
        self->addChild(child, z, tag);
    }
    return 0;
}

int Node_removeChild(lua_State* L) {
    const char* fn = "lua_cocos2dx_Node_removeChild";
    Node* self = nodeSelf(L, fn);
    int n = argumentCount(L);
    // Accepts one or two arguments; the count message names 1 as expected.
    if (n < 1 || n > 2) return wrongArgumentCount(L, "cc.Node:removeChild", n, 1);
    Node* child = bindings::requiredObject<Node>(L, 2, "cc.Node", fn);
    // Cleanup defaults to true when only the child is passed; a flag that is given must be a real
    // boolean.
    self->removeChild(child, n == 2 ? bindings::checkBoolean(L, 3, fn) : true);
    return 0;
}

// Defines Node_removeAllChildren, which kNodeMethods lists.
PLAIN_ACTION(Node, Node, "cc.Node", removeAllChildren)

int Node_removeFromParent(lua_State* L) {
    Node* self = nodeSelf(L, "lua_cocos2dx_Node_removeFromParent");
    bindings::expectArgumentCount(L, "cc.Node:removeFromParent", 0);
    // Takes no arguments; removeFromParentAndCleanup below takes the cleanup flag explicitly.
    self->removeFromParent();
    return 0;
}

int Node_removeFromParentAndCleanup(lua_State* L) {
    const char* fn = "lua_cocos2dx_Node_removeFromParentAndCleanup";
    Node* self = nodeSelf(L, fn);
    bindings::expectArgumentCount(L, "cc.Node:removeFromParentAndCleanup", 1);
    // The flag must be a boolean; nil is refused, not read as false.
    self->removeFromParentAndCleanup(bindings::checkBoolean(L, 2, fn));
    return 0;
}

int Node_setTag(lua_State* L) {
    const char* fn = "lua_cocos2dx_Node_setTag";
    Node* self = nodeSelf(L, fn);
    bindings::expectArgumentCount(L, "cc.Node:setTag", 1);
    // checkInt truncates and saturates, so setTag(2.9) stores 2.
    self->setTag(bindings::checkInt(L, 2, fn));
    return 0;
}

int Node_getTag(lua_State* L) {
    Node* self = nodeSelf(L, "lua_cocos2dx_Node_getTag");
    bindings::expectArgumentCount(L, "cc.Node:getTag", 0);
    lua_pushinteger(L, self->getTag());
    return 1;
}

int Node_setName(lua_State* L) {
    const char* fn = "lua_cocos2dx_Node_setName";
    Node* self = nodeSelf(L, fn);
    bindings::expectArgumentCount(L, "cc.Node:setName", 1);
    // A number is accepted and stored as its text.
    self->setName(bindings::checkString(L, 2, fn));
    return 0;
}

int Node_getName(lua_State* L) {
    Node* self = nodeSelf(L, "lua_cocos2dx_Node_getName");
    bindings::expectArgumentCount(L, "cc.Node:getName", 0);
    // The name is taken by reference and pushed by length, which keeps any embedded zero bytes.
    const std::string& name = self->getName();
    lua_pushlstring(L, name.data(), name.size());
    return 1;
}

int Node_getChildByName(lua_State* L) {
    const char* fn = "lua_cocos2dx_Node_getChildByName";
    Node* self = nodeSelf(L, fn);
    bindings::expectArgumentCount(L, "cc.Node:getChildByName", 1);
    // The name is read before the lookup, and the child that is found is pushed as cc.Node.
    objectToLua(L, "cc.Node", self->getChildByName(bindings::checkString(L, 2, fn)));
    return 1;
}

int Node_getChildrenCount(lua_State* L) {
    Node* self = nodeSelf(L, "lua_cocos2dx_Node_getChildrenCount");
    bindings::expectArgumentCount(L, "cc.Node:getChildrenCount", 0);
    // The child count is cast to lua_Integer for the push.
    lua_pushinteger(L, static_cast<lua_Integer>(self->getChildrenCount()));
    return 1;
}

int Node_getParent(lua_State* L) {
    Node* self = nodeSelf(L, "lua_cocos2dx_Node_getParent");
    bindings::expectArgumentCount(L, "cc.Node:getParent", 0);
    // The parent is pushed as cc.Node, whatever its native class.
    objectToLua(L, "cc.Node", self->getParent());
    return 1;
}

int Node_isRunning(lua_State* L) {
    Node* self = nodeSelf(L, "lua_cocos2dx_Node_isRunning");
    bindings::expectArgumentCount(L, "cc.Node:isRunning", 0);
    lua_pushboolean(L, self->isRunning());
    return 1;
}

// A point table or x and y, as scripts write both.
int Node_setPosition(lua_State* L) {
    const char* fn = "lua_cocos2dx_Node_setPosition";
    Node* self = nodeSelf(L, fn);
    const int count = argumentCount(L);
    // One argument is a point read by checkVec2, and two are x and y floats:
    // setPosition({x=1,y=2}) and setPosition(1, 2) both place the node at (1, 2).
    if (count == 1) {
        self->setPosition(bindings::checkVec2(L, 2, fn));
    } else if (count == 2) {
        self->setPosition(bindings::checkFloat(L, 2, fn), bindings::checkFloat(L, 3, fn));
    } else {
        // Any other count raises the count message with 2 as expected.
        wrongArgumentCount(L, "cc.Node:setPosition", count, 2);
    }
    return 0;
}

int Node_getPositionX(lua_State* L) {
    Node* self = nodeSelf(L, "lua_cocos2dx_Node_getPositionX");
    bindings::expectArgumentCount(L, "cc.Node:getPositionX", 0);
    // The float coordinate is widened to a Lua number.
    lua_pushnumber(L, self->getPositionX());
    return 1;
}

int Node_getPositionY(lua_State* L) {
    Node* self = nodeSelf(L, "lua_cocos2dx_Node_getPositionY");
    bindings::expectArgumentCount(L, "cc.Node:getPositionY", 0);
    lua_pushnumber(L, self->getPositionY());
    return 1;
}

// One number scales both ways; two scale x and y apart.
int Node_setScale(lua_State* L) {
    const char* fn = "lua_cocos2dx_Node_setScale";
    Node* self = nodeSelf(L, fn);
    const int count = argumentCount(L);
    // setScale(2) doubles both axes and setScale(2, 3) gives x 2 and y 3; any other count names 1
    // as expected.
    if (count == 1) {
        self->setScale(bindings::checkFloat(L, 2, fn));
    } else if (count == 2) {
        self->setScale(bindings::checkFloat(L, 2, fn), bindings::checkFloat(L, 3, fn));
    } else {
        wrongArgumentCount(L, "cc.Node:setScale", count, 1);
    }
    return 0;
}

// Each line yields the Node_<method> function that kNodeMethods lists, reading its argument with
// the checker named last.
PLAIN_SETTER(Node, Node, "cc.Node", setScaleX, bindings::checkFloat)
PLAIN_SETTER(Node, Node, "cc.Node", setScaleY, bindings::checkFloat)
PLAIN_SETTER(Node, Node, "cc.Node", setRotation, bindings::checkFloat)
PLAIN_SETTER(Node, Node, "cc.Node", setPositionX, bindings::checkFloat)
PLAIN_SETTER(Node, Node, "cc.Node", setPositionY, bindings::checkFloat)
PLAIN_SETTER(Node, Node, "cc.Node", setVisible, bindings::checkBoolean)
PLAIN_SETTER(Node, Node, "cc.Node", setLocalZOrder, bindings::checkInt)
PLAIN_SETTER(Node, Node, "cc.Node", stopActionByTag, bindings::checkInt)

PLAIN_SETTER(Node, Node, "cc.Node", setOpacity, bindings::checkOpacity)

int Node_setColor(lua_State* L) {
    const char* fn = "lua_cocos2dx_Node_setColor";
    Node* self = nodeSelf(L, fn);
    bindings::expectArgumentCount(L, "cc.Node:setColor", 1);
    // checkColor3B takes 0xRRGGBB or a table with r, g or b; a string or a table with none of
    // these keys raises invalid arguments.
    self->setColor(bindings::checkColor3B(L, 2, fn));
    return 0;
}

int Node_getChildByTag(lua_State* L) {
    const char* fn = "lua_cocos2dx_Node_getChildByTag";
    Node* self = nodeSelf(L, fn);
    bindings::expectArgumentCount(L, "cc.Node:getChildByTag", 1);
    // The tag is read as an int before the lookup.
    objectToLua(L, "cc.Node", self->getChildByTag(bindings::checkInt(L, 2, fn)));
    return 1;
}

// The children as an array, in their drawing order.
int Node_getChildren(lua_State* L) {
    Node* self = nodeSelf(L, "lua_cocos2dx_Node_getChildren");
    bindings::expectArgumentCount(L, "cc.Node:getChildren", 0);
    bindings::objectsToLua(L, "cc.Node", self->getChildren());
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

// Four methods, each taking one point table and returning the converted point through vec2ToLua.
POINT_CONVERSION(convertToWorldSpace)
POINT_CONVERSION(convertToNodeSpace)
POINT_CONVERSION(convertToWorldSpaceAR)
POINT_CONVERSION(convertToNodeSpaceAR)

#undef POINT_CONVERSION

int Node_stopAction(lua_State* L) {
    const char* fn = "lua_cocos2dx_Node_stopAction";
    Node* self = nodeSelf(L, fn);
    bindings::expectArgumentCount(L, "cc.Node:stopAction", 1);
    // The action must be a live cc.Action; nil is refused.
    self->stopAction(bindings::requiredObject<Action>(L, 2, "cc.Action", fn));
    return 0;
}

// Gives the GLProgram push the (state, value) shape that the getter list below uses, pushing the
// program as cc.GLProgram.
void pushProgram(lua_State* L, GLProgram* program) {
    objectToLua(L, "cc.GLProgram", program);
}

// Each line yields the Node_<method> getter that kNodeMethods lists, pushing the engine's result
// with the function named last.
PLAIN_GETTER(Node, Node, "cc.Node", isVisible, lua_pushboolean)
PLAIN_GETTER(Node, Node, "cc.Node", getOpacity, bindings::pushInteger)
PLAIN_GETTER(Node, Node, "cc.Node", getColor, color3BToLua)
PLAIN_GETTER(Node, Node, "cc.Node", getLocalZOrder, bindings::pushInteger)
PLAIN_GETTER(Node, Node, "cc.Node", getBoundingBox, rectToLua)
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

const luaL_Reg kNodeMethods[] = {
    {"create", Node_create},
    {"addChild", Node_addChild},
    {"removeChild", Node_removeChild},
    {"removeAllChildren", Node_removeAllChildren},
    {"removeFromParent", Node_removeFromParent},
    {"removeFromParentAndCleanup", Node_removeFromParentAndCleanup},
    {"setTag", Node_setTag},
    {"getTag", Node_getTag},
    {"setName", Node_setName},
    {"getName", Node_getName},
    {"getChildByName", Node_getChildByName},
    {"getChildrenCount", Node_getChildrenCount},
    {"getParent", Node_getParent},
    {"isRunning", Node_isRunning},
    {"setPosition", Node_setPosition},
    {"getPositionX", Node_getPositionX},
    {"getPositionY", Node_getPositionY},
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

// The same zero-argument factory as Node_create, pushed as cc.Scene.
int Scene_create(lua_State* L) {
    return bindings::createObject<Scene>(L, "cc.Scene", "cc.Scene:create");
}

const luaL_Reg kSceneMethods[] = {{"create", Scene_create}, {nullptr, nullptr}};

int Layer_create(lua_State* L) {
    return bindings::createObject<Layer>(L, "cc.Layer", "cc.Layer:create");
}

const luaL_Reg kLayerMethods[] = {{"create", Layer_create}, {nullptr, nullptr}};

// A bare menu item, created the same way as the other factories.
int MenuItem_create(lua_State* L) {
    return bindings::createObject<MenuItem>(L, "cc.MenuItem", "cc.MenuItem:create");
}

int MenuItem_activate(lua_State* L) {
    auto* self = bindings::self<MenuItem>(L, "cc.MenuItem", "lua_cocos2dx_MenuItem_activate");
    bindings::expectArgumentCount(L, "cc.MenuItem:activate", 0);
    self->activate();
    return 0;
}

// The row for cc.MenuItem names cc.Node as its base, so these sit beside the node methods.
const luaL_Reg kMenuItemMethods[] = {
    {"create", MenuItem_create}, {"activate", MenuItem_activate}, {nullptr, nullptr}};

// --- cc.FileUtils (a plain singleton)
// -----------------------------------------------------------------------

FileUtils* fileUtilsSelf(lua_State* L, const char* fn) {
    // self picks its cast according to whether FileUtils derives from Ref; the box holds what
    // getInstance pushed.
    return bindings::self<FileUtils>(L, "cc.FileUtils", fn);
}

int FileUtils_getInstance(lua_State* L) {
    bindings::expectArgumentCount(L, "cc.FileUtils:getInstance", 0);
    // The singleton is pushed with toluafix_pushusertype directly, not with objectToLua, so the
    // box holds the FileUtils pointer itself.
    toluafix_pushusertype(L, FileUtils::getInstance(), "cc.FileUtils");
    return 1;
}

int FileUtils_fullPathForFilename(lua_State* L) {
    const char* fn = "lua_cocos2dx_FileUtils_fullPathForFilename";
    FileUtils* self = fileUtilsSelf(L, fn);
    bindings::expectArgumentCount(L, "cc.FileUtils:fullPathForFilename", 1);
    // The resolved path is returned by value and pushed by its length.
    std::string path = self->fullPathForFilename(bindings::checkString(L, 2, fn));
    lua_pushlstring(L, path.data(), path.size());
    return 1;
}

int FileUtils_getWritablePath(lua_State* L) {
    FileUtils* self = fileUtilsSelf(L, "lua_cocos2dx_FileUtils_getWritablePath");
    bindings::expectArgumentCount(L, "cc.FileUtils:getWritablePath", 0);
    // The writable path comes back by value and is pushed by its length.
    std::string path = self->getWritablePath();
    lua_pushlstring(L, path.data(), path.size());
    return 1;
}

int FileUtils_isFileExist(lua_State* L) {
    const char* fn = "lua_cocos2dx_FileUtils_isFileExist";
    FileUtils* self = fileUtilsSelf(L, fn);
    bindings::expectArgumentCount(L, "cc.FileUtils:isFileExist", 1);
    // The name may be a string or a number, and the answer is pushed as a boolean.
    lua_pushboolean(L, self->isFileExist(bindings::checkString(L, 2, fn)));
    return 1;
}

int FileUtils_addSearchPath(lua_State* L) {
    const char* fn = "lua_cocos2dx_FileUtils_addSearchPath";
    FileUtils* self = fileUtilsSelf(L, fn);
    int n = argumentCount(L);
    // Accepts one or two arguments; the count message names 2 as expected.
    if (n < 1 || n > 2) return wrongArgumentCount(L, "cc.FileUtils:addSearchPath", n, 2);
    std::string path = bindings::checkString(L, 2, fn);
    // Without the flag, the path is added with front set to false.
    bool front = n == 2 ? bindings::checkBoolean(L, 3, fn) : false;
    self->addSearchPath(path, front);
    return 0;
}

int FileUtils_getSearchPaths(lua_State* L) {
    FileUtils* self = fileUtilsSelf(L, "lua_cocos2dx_FileUtils_getSearchPaths");
    bindings::expectArgumentCount(L, "cc.FileUtils:getSearchPaths", 0);
    // The current search paths come back as an array from stringVectorToLua.
    stringVectorToLua(L, self->getSearchPaths());
    return 1;
}

// Entries that are neither strings nor numbers are left out, as the table conversion does everywhere.
int FileUtils_setSearchPaths(lua_State* L) {
    const char* fn = "lua_cocos2dx_FileUtils_setSearchPaths";
    FileUtils* self = fileUtilsSelf(L, fn);
    bindings::expectArgumentCount(L, "cc.FileUtils:setSearchPaths", 1);
    std::vector<std::string> paths;
    // When luaToStringVector refuses the argument, invalid arguments is raised and the search
    // paths stay as they were.
    if (!luaToStringVector(L, 2, &paths)) return bindings::invalidArguments(L, fn);
    self->setSearchPaths(paths);
    return 0;
}

// getInstance is listed with the instance methods, so scripts call it on the class table.
const luaL_Reg kFileUtilsMethods[] = {
    {"getInstance", FileUtils_getInstance},         {"fullPathForFilename", FileUtils_fullPathForFilename},
    {"getWritablePath", FileUtils_getWritablePath}, {"isFileExist", FileUtils_isFileExist},
    {"addSearchPath", FileUtils_addSearchPath},     {"getSearchPaths", FileUtils_getSearchPaths},
    {"setSearchPaths", FileUtils_setSearchPaths},   {nullptr, nullptr},
};

// --- events
// -------------------------------------------------------------------------------------------------

int Touch_getId(lua_State* L) {
    auto* self = bindings::self<Touch>(L, "cc.Touch", "lua_cocos2dx_Touch_getId");
    bindings::expectArgumentCount(L, "cc.Touch:getId", 0);
    lua_pushinteger(L, self->getId());
    return 1;
}

int Touch_getLocation(lua_State* L) {
    auto* self = bindings::self<Touch>(L, "cc.Touch", "lua_cocos2dx_Touch_getLocation");
    bindings::expectArgumentCount(L, "cc.Touch:getLocation", 0);
    Vec2 p = self->getLocation();
    // Builds the point table by hand, so a touch at (10, 20) gives {x = 10, y = 20}; the new table
    // has no metatable, so lua_setfield stores the fields directly.
    lua_newtable(L);
    lua_pushnumber(L, p.x);
    lua_setfield(L, -2, "x");
    lua_pushnumber(L, p.y);
    lua_setfield(L, -2, "y");
    return 1;
}

// Where the touch began, y up like getLocation; it stays put while the touch moves and as it ends.
PLAIN_GETTER(Touch, Touch, "cc.Touch", getStartLocation, vec2ToLua)

const luaL_Reg kTouchMethods[] = {{"getId", Touch_getId},
                                  {"getLocation", Touch_getLocation},
                                  {"getStartLocation", Touch_getStartLocation},
                                  {nullptr, nullptr}};

int EventCustom_getEventName(lua_State* L) {
    auto* self = bindings::self<EventCustom>(L, "cc.EventCustom", "lua_cocos2dx_EventCustom_getEventName");
    bindings::expectArgumentCount(L, "cc.EventCustom:getEventName", 0);
    const std::string& name = self->getEventName();
    lua_pushlstring(L, name.data(), name.size());
    return 1;
}

const luaL_Reg kEventCustomMethods[] = {{"getEventName", EventCustom_getEventName}, {nullptr, nullptr}};

// Bases before derived classes.
const bindings::ClassRow kCoreRows[] = {
    bindings::classRow<Ref>("cc.Ref", "Ref", "", bindings::kRefMethods),
    bindings::classRow<Node>("cc.Node", "Node", "cc.Ref", kNodeMethods),
    bindings::classRow<Scene>("cc.Scene", "Scene", "cc.Node", kSceneMethods),
    bindings::classRow<Layer>("cc.Layer", "Layer", "cc.Node", kLayerMethods),
    bindings::classRow<MenuItem>("cc.MenuItem", "MenuItem", "cc.Node", kMenuItemMethods),
    bindings::classRow<Action>("cc.Action", "Action", "cc.Ref", nullptr),
    bindings::classRow<FiniteTimeAction>("cc.FiniteTimeAction", "FiniteTimeAction", "cc.Action", nullptr),
    bindings::classRow<ActionInstant>("cc.ActionInstant", "ActionInstant", "cc.FiniteTimeAction", nullptr),
    bindings::classRow<ActionInterval>("cc.ActionInterval", "ActionInterval", "cc.FiniteTimeAction", nullptr),
    bindings::classRow<CallFunc>("cc.CallFunc", "CallFunc", "cc.ActionInstant", nullptr),
    bindings::classRow<Event>("cc.Event", "Event", "cc.Ref", nullptr),
    bindings::classRow<Touch>("cc.Touch", "Touch", "cc.Ref", kTouchMethods),
    bindings::classRow<EventListener>("cc.EventListener", "EventListener", "cc.Ref", nullptr),
    bindings::classRow<EventCustom>("cc.EventCustom", "EventCustom", "cc.Event", kEventCustomMethods),
    bindings::classRow<EventKeyboard>("cc.EventKeyboard", "EventKeyboard", "cc.Event", nullptr),
    bindings::classRow<EventMouse>("cc.EventMouse", "EventMouse", "cc.Event", nullptr),
    bindings::classRow<EventTouch>("cc.EventTouch", "EventTouch", "cc.Event", nullptr),
    bindings::classRow<EventAcceleration>("cc.EventAcceleration", "EventAcceleration", "cc.Event", nullptr),
    bindings::classRow<EventFocus>("cc.EventFocus", "EventFocus", "cc.Event", nullptr),
    bindings::classRow<EventListenerKeyboard>("cc.EventListenerKeyboard", "EventListenerKeyboard",
                                              "cc.EventListener", nullptr),
    bindings::classRow<EventListenerMouse>("cc.EventListenerMouse", "EventListenerMouse", "cc.EventListener",
                                           nullptr),
    bindings::classRow<EventListenerTouchOneByOne>("cc.EventListenerTouchOneByOne",
                                                   "EventListenerTouchOneByOne", "cc.EventListener", nullptr),
    bindings::classRow<EventListenerTouchAllAtOnce>(
        "cc.EventListenerTouchAllAtOnce", "EventListenerTouchAllAtOnce", "cc.EventListener", nullptr),
    bindings::classRow<EventListenerCustom>("cc.EventListenerCustom", "EventListenerCustom",
                                            "cc.EventListener", nullptr),
    bindings::classRow<EventListenerAcceleration>("cc.EventListenerAcceleration", "EventListenerAcceleration",
                                                  "cc.EventListener", nullptr),
    bindings::classRow<EventListenerFocus>("cc.EventListenerFocus", "EventListenerFocus", "cc.EventListener",
                                           nullptr),
    bindings::classRow<Director>("cc.Director", "Director", "cc.Ref", kDirectorMethods),
    bindings::classRow<Scheduler>("cc.Scheduler", "Scheduler", "cc.Ref", kSchedulerMethods),
    bindings::classRow<EventDispatcher>("cc.EventDispatcher", "EventDispatcher", "cc.Ref", nullptr),
    bindings::classRow<__NotificationCenter>("cc.NotificationCenter", "NotificationCenter", "cc.Ref",
                                             nullptr),
    bindings::classRow<Component>("cc.Component", "Component", "cc.Ref", nullptr),
    bindings::classRow<FileUtils>("cc.FileUtils", "FileUtils", "", kFileUtilsMethods),
};

}  // namespace

// The core rows go first because the later groups name bases such as cc.Node and cc.Component that
// come from them; no _G check is made here.
int registerCoreGeneratedClasses(lua_State* L) {
    bindings::registerClassRows(L, kCoreRows);
    registerMenuClasses(L);
    registerActionClasses(L);
    registerComponentLuaClasses(L);
    bindings::registerRenderClasses(L);
    registerSceneClasses(L);
    registerSpriteClasses(L);
    // Only the event registration's result is returned; the results of the other calls are
    // dropped.
    return registerEventClasses(L);
}
