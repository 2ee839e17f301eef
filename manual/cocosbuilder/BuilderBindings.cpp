// cc.CCBProxy's functions, cc.CCBReader:load and cc.CCBAnimationManager:setCallFuncForLuaCallbackNamed, and
// the builder module entry's hand-written part.
#include "BuilderManual.h"

#include "CCBProxy.h"
#include "cocos2d/ManualSupport.h"

#include "ClassRows.h"
#include "LuaBasicConversions.h"
#include "LuaNumbers.h"

#include "2d/ActionInstant.h"
#include "2d/Node.h"
#include "cocosbuilder/CCBAnimationManager.h"
#include "cocosbuilder/CCBReader.h"

#include <tolua++.h>

using namespace cocos2d;

namespace manual {

namespace {

int CCBProxy_create(lua_State* L) {
    // The proxy is built with no arguments and is autoreleased; null when it could not be made.
    expectCount(L, CountMessage::CCBProxyFunction, "cc.CCBProxy:create", 0);
    objectToLua(L, "cc.CCBProxy", CCBProxy::create());
    return 1;
}

int CCBProxy_createCCBReader(lua_State* L) {
    expectCount(L, CountMessage::CCBProxyFunctionWide, "cc.CCBProxy:createCCBReader", 0);
    objectToLua(L, "cc.CCBReader", CCBProxy::createCCBReader());
    return 1;
}

int CCBProxy_readCCBFromFile(lua_State* L) {
    const char* name = "cc.CCBProxy:readCCBFromFile";
    CCBProxy* self = checkSelf<CCBProxy>(L, "cc.CCBProxy", name);
    const int argc = argumentCount(L);
    if (argc != 2 && argc != 3) return wrongCount(L, CountMessage::CCBProxyFunctionWide, name, argc, 2);
    // A missing or non-string name becomes "", for which readCCBFromFile returns null without
    // reading.
    const std::string fileName = luaStringOrEmpty(L, 2, "");
    cocosbuilder::CCBReader* reader = nullptr;
    // The conversion's result is ignored: a slot 3 that is not a reader leaves reader null, and
    // readCCBFromFile then gives null.
    luaToObject(L, 3, "cc.CCBReader", &reader);
    // With two arguments the proxy becomes the owner; a third argument follows Lua truth, so only
    // nil and false turn ownership off.
    const bool setOwner = argc == 3 ? lua_toboolean(L, 4) != 0 : true;
    objectToLua(L, "cc.Node", self->readCCBFromFile(fileName, reader, setOwner));
    return 1;
}

int CCBProxy_getNodeTypeName(lua_State* L) {
    const char* name = "cc.CCBProxy:getNodeTypeName";
    // The node sits at slot 2, so this is called with a colon on the proxy class and needs no
    // proxy object.
    expectCount(L, CountMessage::LeadingSpace, name, 1);
    Ref* node = nullptr;
    // Anything that is not a Ref leaves node null, which gives nil below.
    luaToObject(L, 2, "cc.Ref", &node);
    const char* typeName = CCBProxy::getNodeTypeName(node);
    // typeName is null only for a null node; every other node gets a class name or "No Support".
    if (typeName)
        lua_pushstring(L, typeName);
    else
        lua_pushnil(L);
    return 1;
}

int CCBProxy_setCallback(lua_State* L) {
    const char* name = "cc.CCBProxy:setCallback";
    const int argc = argumentCount(L);
    if (argc != 2 && argc != 3) return wrongCount(L, CountMessage::LeadingSpace, name, argc, 2);
    Node* node = nullptr;
    luaToObject(L, 2, "cc.Node", &node);
    // The new handler reference passes to setCallback, which either keeps it or releases it.
    const int handler = refHandler(L, 3);
    // Without a third argument only bit 0 is set, i.e. the first control event; 3 would select the
    // first two.
    const int controlEvents = argc == 3 ? luacore::saturatingTruncate<int>(lua_tonumber(L, 4)) : 1;
    // Called on the class as well, since setCallback needs no proxy.
    CCBProxy::setCallback(node, handler, controlEvents);
    return 0;
}

const luaL_Reg kCCBProxyMethods[] = {
    {"create", CCBProxy_create},
    {"createCCBReader", CCBProxy_createCCBReader},
    {"readCCBFromFile", CCBProxy_readCCBFromFile},
    {"getNodeTypeName", CCBProxy_getNodeTypeName},
    {"setCallback", CCBProxy_setCallback},
    {nullptr, nullptr},
};

// No short name: the proxy has no cast entry.
const bindings::ClassRow kCCBProxyRow[] = {
    bindings::classRow<CCBProxy>("cc.CCBProxy", nullptr, "cc.Layer", kCCBProxyMethods),
};

int CCBReader_load(lua_State* L) {
    const char* name = "cc.CCBReader:load";
    auto* self = checkSelf<cocosbuilder::CCBReader>(L, "cc.CCBReader", name);
    const int argc = argumentCount(L);
    // One to three arguments: file alone; file and owner; file, owner and parent size, each adding
    // to the previous call.
    if (argc < 1 || argc > 3) return wrongCount(L, CountMessage::Standard, name, argc, 1);
    std::string fileName;
    // A name that does not convert returns no results, which Lua reads as nil, rather than raising
    // an error.
    if (!luaToString(L, 2, &fileName)) return 0;
    if (argc == 1) {
        objectToLua(L, "cc.Node", self->readNodeGraphFromFile(fileName));
        return 1;
    }
    Ref* owner = nullptr;
    // From two arguments on, the owner must convert to a Ref or the call gives no results.
    if (!luaToObject(L, 3, "cc.Ref", &owner)) return 0;
    if (argc == 2) {
        objectToLua(L, "cc.Node", self->readNodeGraphFromFile(fileName, owner));
        return 1;
    }
    Size parentSize;
    // The third argument must convert to a size, again with no results on failure.
    if (!luaToSize(L, 4, &parentSize)) return 0;
    objectToLua(L, "cc.Node", self->readNodeGraphFromFile(fileName, owner, parentSize));
    return 1;
}

int CCBAnimationManager_setCallFuncForLuaCallbackNamed(lua_State* L) {
    const char* name = "cc.CCBAnimationManager:setCallFuncForLuaCallbackNamed";
    auto* self = checkSelf<cocosbuilder::CCBAnimationManager>(L, "cc.CCBAnimationManager", name);
    expectCount(L, CountMessage::Standard, name, 2);
    // Anything but a call-func action (or nil, which removes the entry) is ignored.
    CallFunc* callFunc = nullptr;
    if (!luaToObject(L, 2, "cc.CallFunc", &callFunc)) return 0;
    // A missing name becomes "" and is passed to setCallFunc as it is.
    const std::string callbackNamed = luaStringOrEmpty(L, 3, "");
    self->setCallFunc(callFunc, callbackNamed);
    return 0;
}

const luaL_Reg kCCBReaderManualMethods[] = {
    {"load", CCBReader_load},
    {nullptr, nullptr},
};

const luaL_Reg kCCBAnimationManagerManualMethods[] = {
    {"setCallFuncForLuaCallbackNamed", CCBAnimationManager_setCallFuncForLuaCallbackNamed},
    {nullptr, nullptr},
};

}  // namespace

void extendCCBReader(lua_State* L) {
    // Adds to the class table made by the generated bindings rather than creating a class.
    addMethods(L, "cc.CCBReader", kCCBReaderManualMethods);
}

void extendCCBAnimationManager(lua_State* L) {
    addMethods(L, "cc.CCBAnimationManager", kCCBAnimationManagerManualMethods);
}

int registerCocosBuilderManual(lua_State* L) {
    if (!L) return 0;
    // When the globals are not a table nothing is registered, yet the function still returns 1.
    if (globalsAreTable(L)) {
        // The proxy's class row registers cc.CCBProxy as a subclass of cc.Layer with its own
        // method table.
        bindings::registerClassRows(L, kCCBProxyRow);
        extendCCBReader(L);
        extendCCBAnimationManager(L);
    }
    return 1;
}

}  // namespace manual
