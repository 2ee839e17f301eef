// Class rows of the experimental tile map and its layers, with the plain methods scripts use to load a map
// and reach a layer.
#include "ExperimentalClasses.h"

#include "BindingSupport.h"
#include "ClassRows.h"
#include "LuaBasicConversions.h"

#include "2d/experimental/TMXLayer.h"
#include "2d/experimental/TMXTiledMap.h"

using namespace cocos2d;

namespace {

// Each class name is spelled once here and used for the receiver checks, the pushed results and
// the class rows, so all three stay in step.
const char* const kMap = "ccexp.TMXTiledMap";
const char* const kLayer = "ccexp.TMXLayer";

// Called on the class, so index 2 holds the single string argument; the new map is pushed as
// ccexp.TMXTiledMap.
int TMXTiledMap_create(lua_State* L) {
    const char* fn = "lua_cocos2dx_experimental_TMXTiledMap_create";
    bindings::expectArgumentCount(L, "ccexp.TMXTiledMap:create", 1);
    objectToLua(L, kMap, experimental::TMXTiledMap::create(bindings::checkString(L, 2, fn)));
    return 1;
}

// Two string arguments: the XML text at index 2 is copied into a local before the second string at
// index 3 is read, and both are passed to createWithXML.
int TMXTiledMap_createWithXML(lua_State* L) {
    const char* fn = "lua_cocos2dx_experimental_TMXTiledMap_createWithXML";
    bindings::expectArgumentCount(L, "ccexp.TMXTiledMap:createWithXML", 2);
    const std::string xml = bindings::checkString(L, 2, fn);
    objectToLua(L, kMap, experimental::TMXTiledMap::createWithXML(xml, bindings::checkString(L, 3, fn)));
    return 1;
}

// The layer is looked up by the name at index 2 and pushed under kLayer, so scripts reach it
// through the ccexp.TMXLayer method table.
int TMXTiledMap_getLayer(lua_State* L) {
    const char* fn = "lua_cocos2dx_experimental_TMXTiledMap_getLayer";
    auto* map = bindings::self<experimental::TMXTiledMap>(L, kMap, fn);
    bindings::expectArgumentCount(L, "ccexp.TMXTiledMap:getLayer", 1);
    objectToLua(L, kLayer, map->getLayer(bindings::checkString(L, 2, fn)));
    return 1;
}

// Both size getters take no arguments and push their result through sizeToLua.
int TMXTiledMap_getMapSize(lua_State* L) {
    auto* map = bindings::self<experimental::TMXTiledMap>(L, kMap,
                                                          "lua_cocos2dx_experimental_TMXTiledMap_getMapSize");
    bindings::expectArgumentCount(L, "ccexp.TMXTiledMap:getMapSize", 0);
    sizeToLua(L, map->getMapSize());
    return 1;
}

int TMXTiledMap_getTileSize(lua_State* L) {
    auto* map = bindings::self<experimental::TMXTiledMap>(
        L, kMap, "lua_cocos2dx_experimental_TMXTiledMap_getTileSize");
    bindings::expectArgumentCount(L, "ccexp.TMXTiledMap:getTileSize", 0);
    sizeToLua(L, map->getTileSize());
    return 1;
}

// Each method table ends with the null pair that marks the end of a luaL_Reg array.
const luaL_Reg kMapMethods[] = {
    {"create", TMXTiledMap_create},           {"createWithXML", TMXTiledMap_createWithXML},
    {"getLayer", TMXTiledMap_getLayer},       {"getMapSize", TMXTiledMap_getMapSize},
    {"getTileSize", TMXTiledMap_getTileSize}, {nullptr, nullptr},
};

int TMXLayer_getLayerName(lua_State* L) {
    auto* layer =
        bindings::self<experimental::TMXLayer>(L, kLayer, "lua_cocos2dx_experimental_TMXLayer_getLayerName");
    bindings::expectArgumentCount(L, "ccexp.TMXLayer:getLayerName", 0);
    const std::string& name = layer->getLayerName();
    // lua_pushlstring is given the length, so the whole string is pushed even if it holds zero
    // bytes, and Lua keeps its own copy of the text.
    lua_pushlstring(L, name.data(), name.size());
    return 1;
}

int TMXLayer_getLayerSize(lua_State* L) {
    auto* layer =
        bindings::self<experimental::TMXLayer>(L, kLayer, "lua_cocos2dx_experimental_TMXLayer_getLayerSize");
    bindings::expectArgumentCount(L, "ccexp.TMXLayer:getLayerSize", 0);
    sizeToLua(L, layer->getLayerSize());
    return 1;
}

const luaL_Reg kLayerMethods[] = {
    {"getLayerName", TMXLayer_getLayerName},
    {"getLayerSize", TMXLayer_getLayerSize},
    {nullptr, nullptr},
};

// No short names: "TMXTiledMap" and "TMXLayer" already name the core classes for the compatibility casts.
const bindings::ClassRow kExperimentalRows[] = {
    bindings::classRow<experimental::TMXTiledMap>(kMap, "", "cc.Node", kMapMethods),
    bindings::classRow<experimental::TMXLayer>(kLayer, "", "cc.Node", kLayerMethods),
};

}  // namespace

// Returns whatever registerClassRows gives for the two rows.
int registerExperimentalGeneratedClasses(lua_State* L) {
    return bindings::registerClassRows(L, kExperimentalRows);
}
