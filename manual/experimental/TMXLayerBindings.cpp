// The experimental tile-map layer's hand-written method: a tile's global id together with its flip flags.
#include "ExperimentalManual.h"

#include "cocos2d/ManualSupport.h"

#include "LuaBasicConversions.h"

#include "2d/experimental/TMXLayer.h"

using namespace cocos2d;

namespace manual {

namespace {

// (position [, flags]): the gid and 0, or with a flags argument the gid and the flags the layer gives
// (0 outside the layer).
int TMXLayer_getTileGIDAt(lua_State* L) {
    const char* name = "ccexp.TMXLayer:getTileGIDAt";
    auto* layer = checkSelf<experimental::TMXLayer>(L, "ccexp.TMXLayer", name);
    const int argc = argumentCount(L);
    if (argc != 1 && argc != 2) return wrongCount(L, CountMessage::SpaceBeforeNewline, name, argc, 1);
    Vec2 position;
    if (!luaToVec2(L, 2, &position)) return 0;
    uint32_t gid = 0;
    uint32_t flags = 0;
    if (argc == 2) {
        unsigned int given = 0;
        if (lua_type(L, 3) != LUA_TNUMBER || !luaToUint32(L, 3, &given)) return 0;
        auto out = static_cast<TMXTileFlags>(given);
        gid = layer->getTileGIDAt(position, &out);
        flags = out;
    } else {
        gid = layer->getTileGIDAt(position);
    }
    lua_pushnumber(L, gid);
    lua_pushnumber(L, flags);
    return 2;
}

const luaL_Reg kTMXLayerMethods[] = {{"getTileGIDAt", TMXLayer_getTileGIDAt}, {nullptr, nullptr}};

}  // namespace

int registerExperimentalManualMethods(lua_State* L) {
    if (!L) return 0;
    addMethods(L, "ccexp.TMXLayer", kTMXLayerMethods);
    return 0;
}

}  // namespace manual
