// The experimental tile-map layer's hand-written method: a tile's global id together with its flip flags.
#include "ExperimentalManual.h"

#include "cocos2d/TileGidBinding.h"

#include "2d/experimental/TMXLayer.h"

using namespace cocos2d;

namespace manual {

namespace {

int TMXLayer_getTileGIDAt(lua_State* L) {
    return pushTileGidAt<experimental::TMXLayer>(L, "ccexp.TMXLayer", "ccexp.TMXLayer:getTileGIDAt");
}

const luaL_Reg kTMXLayerMethods[] = {{"getTileGIDAt", TMXLayer_getTileGIDAt}, {nullptr, nullptr}};

}  // namespace

int registerExperimentalManualMethods(lua_State* L) {
    if (!L) return 0;
    addMethods(L, "ccexp.TMXLayer", kTMXLayerMethods);
    return 0;
}

}  // namespace manual
