// Hand-written methods of tile maps: a layer's gid and flags at a position, its whole tile array from a Lua
// table, and the properties of a tile.
#include "ManualSupport.h"
#include "SceneManualMethods.h"
#include "TileGidBinding.h"

#include "LuaBasicConversions.h"
#include "LuaContainerConversions.h"
#include "LuaNumbers.h"

#include "2d/TMXLayer.h"
#include "2d/TMXTiledMap.h"

#include <algorithm>
#include <new>

using namespace cocos2d;

namespace manual {

namespace {

int TMXLayer_getTileGIDAt(lua_State* L) {
    return pushTileGidAt<TMXLayer>(L, "cc.TMXLayer", "cc.TMXLayer:getTileGIDAt");
}

// The layer reads width × height ids, so a shorter table is padded with empty tiles rather than read past.
int TMXLayer_setTiles(lua_State* L) {
    const char* name = "cc.TMXLayer:setTiles";
    TMXLayer* self = checkSelf<TMXLayer>(L, "cc.TMXLayer", name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 1);
    const size_t n = lua_istable(L, 2) ? lua_objlen(L, 2) : 0;
    if (n == 0) return luaL_error(L, "Table's len equal 0");
    const Size& size = self->getLayerSize();
    const size_t layerTiles = static_cast<size_t>(size.width) * static_cast<size_t>(size.height);
    const size_t count = std::max(n, layerTiles);
    uint32_t* tiles =
        count <= (static_cast<size_t>(1) << 28) ? new (std::nothrow) uint32_t[count]() : nullptr;
    if (!tiles) return luaL_error(L, "Allocate uint32_t array in the lua_cocos2dx_TMXLayer_setTiles failed!");
    for (size_t i = 0; i < n; ++i) {
        lua_rawgeti(L, 2, static_cast<int>(i + 1));
        if (lua_type(L, -1) == LUA_TNUMBER)
            tiles[i] = luacore::saturatingTruncate<uint32_t>(lua_tonumber(L, -1));
        lua_pop(L, 1);
    }
    self->setTiles(tiles);
    lua_settop(L, 1);
    return 1;
}

int TMXTiledMap_getPropertiesForGID(lua_State* L) {
    const char* name = "cc.TMXTiledMap:getPropertiesForGID";
    TMXTiledMap* self = checkSelf<TMXTiledMap>(L, "cc.TMXTiledMap", name);
    expectCount(L, CountMessage::SpaceBeforeNewline, name, 1);
    int gid = 0;
    if (!luaToInt32(L, 2, &gid)) return 0;
    // A tile without properties gives nil (the conversion pushes nothing for a null value).
    const int top = lua_gettop(L);
    valueToLua(L, self->getPropertiesForGID(gid));
    if (lua_gettop(L) == top) lua_pushnil(L);
    return 1;
}

}  // namespace

const luaL_Reg kTMXLayerManualMethods[] = {
    {"getTileGIDAt", TMXLayer_getTileGIDAt},
    {"setTiles", TMXLayer_setTiles},
    {nullptr, nullptr},
};

const luaL_Reg kTMXTiledMapManualMethods[] = {{"getPropertiesForGID", TMXTiledMap_getPropertiesForGID},
                                              {nullptr, nullptr}};

}  // namespace manual
