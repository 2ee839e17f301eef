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
using bindings::wrongArgumentCount;

namespace {

int argc(lua_State* L) {
    return lua_gettop(L) - 1;
}

void nodesToLua(lua_State* L, const cocos2d::Vector<cocos2d::Node*>& nodes) {
    lua_createtable(L, static_cast<int>(nodes.size()), 0);
    int i = 1;
    for (cocos2d::Node* node : nodes) {
        objectToLua(L, "cc.Node", node);
        lua_rawseti(L, -2, i++);
    }
}

// --- cc.CCBReader
// --------------------------------------------------------------------------------------------

CCBReader* readerSelf(lua_State* L, const char* method) {
    return bindings::self<CCBReader>(L, "cc.CCBReader", method);
}

int CCBReader_getAnimationManager(lua_State* L) {
    CCBReader* self = readerSelf(L, "lua_cocos2dx_cocosbuilder_CCBReader_getAnimationManager");
    if (argc(L) != 0) return wrongArgumentCount(L, "cc.CCBReader:getAnimationManager", argc(L), 0);
    objectToLua(L, "cc.CCBAnimationManager", self->getAnimationManager());
    return 1;
}

int CCBReader_getOwnerCallbackNames(lua_State* L) {
    CCBReader* self = readerSelf(L, "lua_cocos2dx_cocosbuilder_CCBReader_getOwnerCallbackNames");
    if (argc(L) != 0) return wrongArgumentCount(L, "cc.CCBReader:getOwnerCallbackNames", argc(L), 0);
    stringVectorToLua(L, self->getOwnerCallbackNames());
    return 1;
}

int CCBReader_getOwnerCallbackNodes(lua_State* L) {
    CCBReader* self = readerSelf(L, "lua_cocos2dx_cocosbuilder_CCBReader_getOwnerCallbackNodes");
    if (argc(L) != 0) return wrongArgumentCount(L, "cc.CCBReader:getOwnerCallbackNodes", argc(L), 0);
    nodesToLua(L, self->getOwnerCallbackNodes());
    return 1;
}

int CCBReader_getOwnerCallbackControlEvents(lua_State* L) {
    CCBReader* self = readerSelf(L, "lua_cocos2dx_cocosbuilder_CCBReader_getOwnerCallbackControlEvents");
    if (argc(L) != 0) return wrongArgumentCount(L, "cc.CCBReader:getOwnerCallbackControlEvents", argc(L), 0);
    intVectorToLua(L, self->getOwnerCallbackControlEvents());
    return 1;
}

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
    return bindings::self<CCBAnimationManager>(L, "cc.CCBAnimationManager", method);
}

int CCBAnimationManager_runAnimationsForSequenceNamed(lua_State* L) {
    const char* fn = "lua_cocos2dx_cocosbuilder_CCBAnimationManager_runAnimationsForSequenceNamed";
    CCBAnimationManager* self = managerSelf(L, fn);
    if (argc(L) != 1)
        return wrongArgumentCount(L, "cc.CCBAnimationManager:runAnimationsForSequenceNamed", argc(L), 1);
    self->runAnimationsForSequenceNamed(bindings::checkString(L, 2, fn));
    return 0;
}

int CCBAnimationManager_runAnimationsForSequenceIdTweenDuration(lua_State* L) {
    const char* fn = "lua_cocos2dx_cocosbuilder_CCBAnimationManager_runAnimationsForSequenceIdTweenDuration";
    CCBAnimationManager* self = managerSelf(L, fn);
    if (argc(L) != 2)
        return wrongArgumentCount(L, "cc.CCBAnimationManager:runAnimationsForSequenceIdTweenDuration",
                                  argc(L), 2);
    const int id = bindings::checkInt(L, 2, fn);
    self->runAnimationsForSequenceIdTweenDuration(id, static_cast<float>(bindings::checkNumber(L, 3, fn)));
    return 0;
}

int CCBAnimationManager_getRunningSequenceName(lua_State* L) {
    CCBAnimationManager* self =
        managerSelf(L, "lua_cocos2dx_cocosbuilder_CCBAnimationManager_getRunningSequenceName");
    if (argc(L) != 0)
        return wrongArgumentCount(L, "cc.CCBAnimationManager:getRunningSequenceName", argc(L), 0);
    const std::string& name = self->getRunningSequenceName();
    lua_pushlstring(L, name.data(), name.size());
    return 1;
}

int CCBAnimationManager_getAutoPlaySequenceId(lua_State* L) {
    CCBAnimationManager* self =
        managerSelf(L, "lua_cocos2dx_cocosbuilder_CCBAnimationManager_getAutoPlaySequenceId");
    if (argc(L) != 0)
        return wrongArgumentCount(L, "cc.CCBAnimationManager:getAutoPlaySequenceId", argc(L), 0);
    lua_pushinteger(L, self->getAutoPlaySequenceId());
    return 1;
}

int CCBAnimationManager_getDocumentControllerName(lua_State* L) {
    CCBAnimationManager* self =
        managerSelf(L, "lua_cocos2dx_cocosbuilder_CCBAnimationManager_getDocumentControllerName");
    if (argc(L) != 0)
        return wrongArgumentCount(L, "cc.CCBAnimationManager:getDocumentControllerName", argc(L), 0);
    const std::string& name = self->getDocumentControllerName();
    lua_pushlstring(L, name.data(), name.size());
    return 1;
}

int CCBAnimationManager_getDocumentCallbackNames(lua_State* L) {
    CCBAnimationManager* self =
        managerSelf(L, "lua_cocos2dx_cocosbuilder_CCBAnimationManager_getDocumentCallbackNames");
    if (argc(L) != 0)
        return wrongArgumentCount(L, "cc.CCBAnimationManager:getDocumentCallbackNames", argc(L), 0);
    stringVectorToLua(L, self->getDocumentCallbackNames());
    return 1;
}

int CCBAnimationManager_getDocumentCallbackNodes(lua_State* L) {
    CCBAnimationManager* self =
        managerSelf(L, "lua_cocos2dx_cocosbuilder_CCBAnimationManager_getDocumentCallbackNodes");
    if (argc(L) != 0)
        return wrongArgumentCount(L, "cc.CCBAnimationManager:getDocumentCallbackNodes", argc(L), 0);
    nodesToLua(L, self->getDocumentCallbackNodes());
    return 1;
}

int CCBAnimationManager_getDocumentCallbackControlEvents(lua_State* L) {
    CCBAnimationManager* self =
        managerSelf(L, "lua_cocos2dx_cocosbuilder_CCBAnimationManager_getDocumentCallbackControlEvents");
    if (argc(L) != 0)
        return wrongArgumentCount(L, "cc.CCBAnimationManager:getDocumentCallbackControlEvents", argc(L), 0);
    intVectorToLua(L, self->getDocumentCallbackControlEvents());
    return 1;
}

int CCBAnimationManager_getKeyframeCallbacks(lua_State* L) {
    CCBAnimationManager* self =
        managerSelf(L, "lua_cocos2dx_cocosbuilder_CCBAnimationManager_getKeyframeCallbacks");
    if (argc(L) != 0) return wrongArgumentCount(L, "cc.CCBAnimationManager:getKeyframeCallbacks", argc(L), 0);
    stringVectorToLua(L, self->getKeyframeCallbacks());
    return 1;
}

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

#define ROW(T, lua, shortName, base, methods) \
    { lua, shortName, base, &typeid(T), nullptr, methods }

const bindings::ClassRow kBuilderRows[] = {
    ROW(CCBReader, "cc.CCBReader", "CCBReader", "cc.Ref", kCCBReaderMethods),
    ROW(CCBAnimationManager, "cc.CCBAnimationManager", "CCBAnimationManager", "cc.Ref",
        kCCBAnimationManagerMethods),
};

}  // namespace

int registerCocosBuilderGeneratedClasses(lua_State* L) {
    if (!L) return 0;
    lua_getglobal(L, "_G");
    const bool globals = lua_istable(L, -1);
    lua_pop(L, 1);
    if (!globals) return 0;
    return bindings::registerClassRows(L, kBuilderRows);
}
