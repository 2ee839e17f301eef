// The builder module's class rows (cc.CCBReader, cc.CCBAnimationManager) and the plain methods scripts wire a
// loaded document's callbacks and sequences with.
#include "BuilderClasses.h"

#include "BindingSupport.h"
#include "ClassRows.h"
#include "LuaContainerConversions.h"

#include "2d/Node.h"
#include "cocosbuilder/CCBAnimationManager.h"
#include "cocosbuilder/CCBReader.h"

using namespace cocosbuilder;

namespace {

// --- cc.CCBReader
// --------------------------------------------------------------------------------------------

CCBReader* readerSelf(lua_State* L, const char* method) {
    // Every method here checks the receiver before its argument count, so a call on the wrong
    // receiver raises the invalid 'self' error first.
    return bindings::self<CCBReader>(L, "cc.CCBReader", method);
}

int CCBReader_getAnimationManager(lua_State* L) {
    // The long generated-style name goes into the self and argument errors, and the short
    // "cc.CCBReader:..." name goes into the count message.
    CCBReader* self = readerSelf(L, "lua_cocos2dx_cocosbuilder_CCBReader_getAnimationManager");
    bindings::expectArgumentCount(L, "cc.CCBReader:getAnimationManager", 0);
    // The manager is pushed as a cc.CCBAnimationManager box; that row has no collector, so Lua
    // holding the box does not delete the manager.
    objectToLua(L, "cc.CCBAnimationManager", self->getAnimationManager());
    return 1;
}

int CCBReader_getOwnerCallbackNames(lua_State* L) {
    CCBReader* self = readerSelf(L, "lua_cocos2dx_cocosbuilder_CCBReader_getOwnerCallbackNames");
    bindings::expectArgumentCount(L, "cc.CCBReader:getOwnerCallbackNames", 0);
    // The owner callback names come back as an array built by stringVectorToLua.
    stringVectorToLua(L, self->getOwnerCallbackNames());
    return 1;
}

int CCBReader_getOwnerCallbackNodes(lua_State* L) {
    CCBReader* self = readerSelf(L, "lua_cocos2dx_cocosbuilder_CCBReader_getOwnerCallbackNodes");
    bindings::expectArgumentCount(L, "cc.CCBReader:getOwnerCallbackNodes", 0);
    // Each node becomes a cc.Node box at keys 1, 2, ...; an empty list gives an empty table.
    bindings::objectsToLua(L, "cc.Node", self->getOwnerCallbackNodes());
    return 1;
}

int CCBReader_getOwnerCallbackControlEvents(lua_State* L) {
    CCBReader* self = readerSelf(L, "lua_cocos2dx_cocosbuilder_CCBReader_getOwnerCallbackControlEvents");
    bindings::expectArgumentCount(L, "cc.CCBReader:getOwnerCallbackControlEvents", 0);
    // The control events are pushed as the array that intVectorToLua builds.
    intVectorToLua(L, self->getOwnerCallbackControlEvents());
    return 1;
}

// addModuleFunctions reads this table up to the null row; each name listed here is a method
// scripts can call on a reader.
const luaL_Reg kCCBReaderMethods[] = {
    {"getAnimationManager", CCBReader_getAnimationManager},
    {"getOwnerCallbackNames", CCBReader_getOwnerCallbackNames},
    {"getOwnerCallbackNodes", CCBReader_getOwnerCallbackNodes},
    {"getOwnerCallbackControlEvents", CCBReader_getOwnerCallbackControlEvents},
    {nullptr, nullptr},
};

// --- cc.CCBAnimationManager
// ----------------------------------------------------------------------------------

CCBAnimationManager* managerSelf(lua_State* L, const char* method) {
    // Checks the receiver as readerSelf does, before the argument count is tested.
    return bindings::self<CCBAnimationManager>(L, "cc.CCBAnimationManager", method);
}

int CCBAnimationManager_runAnimationsForSequenceNamed(lua_State* L) {
    const char* fn = "lua_cocos2dx_cocosbuilder_CCBAnimationManager_runAnimationsForSequenceNamed";
    CCBAnimationManager* self = managerSelf(L, fn);
    bindings::expectArgumentCount(L, "cc.CCBAnimationManager:runAnimationsForSequenceNamed", 1);
    // The sequence name may be a string or a number, and checkString turns a number into its text.
    self->runAnimationsForSequenceNamed(bindings::checkString(L, 2, fn));
    return 0;
}

int CCBAnimationManager_runAnimationsForSequenceIdTweenDuration(lua_State* L) {
    const char* fn = "lua_cocos2dx_cocosbuilder_CCBAnimationManager_runAnimationsForSequenceIdTweenDuration";
    CCBAnimationManager* self = managerSelf(L, fn);
    bindings::expectArgumentCount(L, "cc.CCBAnimationManager:runAnimationsForSequenceIdTweenDuration", 2);
    // The id is read before the duration; a fractional id truncates, so 2.7 runs sequence 2.
    const int id = bindings::checkInt(L, 2, fn);
    // The duration is narrowed to float with saturation rather than through an undefined
    // out-of-range conversion.
    self->runAnimationsForSequenceIdTweenDuration(id, bindings::checkFloat(L, 3, fn));
    return 0;
}

int CCBAnimationManager_getRunningSequenceName(lua_State* L) {
    CCBAnimationManager* self =
        managerSelf(L, "lua_cocos2dx_cocosbuilder_CCBAnimationManager_getRunningSequenceName");
    bindings::expectArgumentCount(L, "cc.CCBAnimationManager:getRunningSequenceName", 0);
    // The name is taken by reference and pushed by its length at once, before any other call could
    // change it.
    const std::string& name = self->getRunningSequenceName();
    lua_pushlstring(L, name.data(), name.size());
    return 1;
}

int CCBAnimationManager_getAutoPlaySequenceId(lua_State* L) {
    CCBAnimationManager* self =
        managerSelf(L, "lua_cocos2dx_cocosbuilder_CCBAnimationManager_getAutoPlaySequenceId");
    bindings::expectArgumentCount(L, "cc.CCBAnimationManager:getAutoPlaySequenceId", 0);
    // The sequence id is pushed as a Lua integer.
    lua_pushinteger(L, self->getAutoPlaySequenceId());
    return 1;
}

int CCBAnimationManager_getDocumentControllerName(lua_State* L) {
    CCBAnimationManager* self =
        managerSelf(L, "lua_cocos2dx_cocosbuilder_CCBAnimationManager_getDocumentControllerName");
    bindings::expectArgumentCount(L, "cc.CCBAnimationManager:getDocumentControllerName", 0);
    // This is pushed by length like the running sequence name, so embedded zero bytes are kept.
    const std::string& name = self->getDocumentControllerName();
    lua_pushlstring(L, name.data(), name.size());
    return 1;
}

int CCBAnimationManager_getDocumentCallbackNames(lua_State* L) {
    CCBAnimationManager* self =
        managerSelf(L, "lua_cocos2dx_cocosbuilder_CCBAnimationManager_getDocumentCallbackNames");
    bindings::expectArgumentCount(L, "cc.CCBAnimationManager:getDocumentCallbackNames", 0);
    stringVectorToLua(L, self->getDocumentCallbackNames());
    return 1;
}

int CCBAnimationManager_getDocumentCallbackNodes(lua_State* L) {
    CCBAnimationManager* self =
        managerSelf(L, "lua_cocos2dx_cocosbuilder_CCBAnimationManager_getDocumentCallbackNodes");
    bindings::expectArgumentCount(L, "cc.CCBAnimationManager:getDocumentCallbackNodes", 0);
    // The document callback nodes become an array of cc.Node boxes starting at 1.
    bindings::objectsToLua(L, "cc.Node", self->getDocumentCallbackNodes());
    return 1;
}

int CCBAnimationManager_getDocumentCallbackControlEvents(lua_State* L) {
    CCBAnimationManager* self =
        managerSelf(L, "lua_cocos2dx_cocosbuilder_CCBAnimationManager_getDocumentCallbackControlEvents");
    bindings::expectArgumentCount(L, "cc.CCBAnimationManager:getDocumentCallbackControlEvents", 0);
    // The document control events are pushed through intVectorToLua.
    intVectorToLua(L, self->getDocumentCallbackControlEvents());
    return 1;
}

int CCBAnimationManager_getKeyframeCallbacks(lua_State* L) {
    CCBAnimationManager* self =
        managerSelf(L, "lua_cocos2dx_cocosbuilder_CCBAnimationManager_getKeyframeCallbacks");
    bindings::expectArgumentCount(L, "cc.CCBAnimationManager:getKeyframeCallbacks", 0);
    // The keyframe callbacks come back as an array of strings.
    stringVectorToLua(L, self->getKeyframeCallbacks());
    return 1;
}

// Null-terminated method table for cc.CCBAnimationManager, registered by the row below.
const luaL_Reg kCCBAnimationManagerMethods[] = {
    {"runAnimationsForSequenceNamed", CCBAnimationManager_runAnimationsForSequenceNamed},
    {"runAnimationsForSequenceIdTweenDuration", CCBAnimationManager_runAnimationsForSequenceIdTweenDuration},
    {"getRunningSequenceName", CCBAnimationManager_getRunningSequenceName},
    {"getAutoPlaySequenceId", CCBAnimationManager_getAutoPlaySequenceId},
    {"getDocumentControllerName", CCBAnimationManager_getDocumentControllerName},
    {"getDocumentCallbackNames", CCBAnimationManager_getDocumentCallbackNames},
    {"getDocumentCallbackNodes", CCBAnimationManager_getDocumentCallbackNodes},
    {"getDocumentCallbackControlEvents", CCBAnimationManager_getDocumentCallbackControlEvents},
    {"getKeyframeCallbacks", CCBAnimationManager_getKeyframeCallbacks},
    {nullptr, nullptr},
};

// Both rows name cc.Ref as their base, which the core rows register, and neither has a collector.
const bindings::ClassRow kBuilderRows[] = {
    bindings::classRow<CCBReader>("cc.CCBReader", "CCBReader", "cc.Ref", kCCBReaderMethods),
    bindings::classRow<CCBAnimationManager>("cc.CCBAnimationManager", "CCBAnimationManager", "cc.Ref",
                                            kCCBAnimationManagerMethods),
};

}  // namespace

// Registers only when _G is a table; otherwise it returns 0 and both classes stay unknown to Lua.
int registerCocosBuilderGeneratedClasses(lua_State* L) {
    return bindings::registerClassRowsInGlobals(L, kBuilderRows);
}
