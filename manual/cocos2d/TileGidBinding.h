// getTileGIDAt of both tile-map layer kinds (cc.TMXLayer and ccexp.TMXLayer): a tile's gid with its flags.
#pragma once

#include "ManualSupport.h"

#include "LuaBasicConversions.h"

#include "2d/TMXMapInfo.h"

#include <cstdint>

namespace manual {

// layer:getTileGIDAt(position [, flags]): the gid and 0, or with a flags argument the gid and the flags the
// layer gives (0 outside it). The flags argument is an integer as every 32-bit argument reads (a numeric
// string too); a position or flags that do not convert give no results.
template <class Layer>
int pushTileGidAt(lua_State* L, const char* type, const char* name) {
    Layer* layer = checkSelf<Layer>(L, type, name);
    const int argc = argumentCount(L);
    if (argc != 1 && argc != 2) return wrongCount(L, CountMessage::SpaceBeforeNewline, name, argc, 1);
    cocos2d::Vec2 position;
    if (!luaToVec2(L, 2, &position)) return 0;
    uint32_t gid = 0;
    uint32_t flags = 0;
    if (argc == 2) {
        int given = 0;
        if (!luaToInt32(L, 3, &given)) return 0;
        auto out = static_cast<cocos2d::TMXTileFlags>(static_cast<uint32_t>(given));
        gid = layer->getTileGIDAt(position, &out);
        flags = static_cast<uint32_t>(out);
    } else {
        gid = layer->getTileGIDAt(position);
    }
    lua_pushnumber(L, gid);
    lua_pushnumber(L, flags);
    return 2;
}

}  // namespace manual
