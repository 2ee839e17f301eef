// The 3D module entry: its installers in order, then the value classes.
#include "ThreeDManual.h"

#include "cocos2d/ManualSupport.h"

namespace manual {

int registerThreeDManualInstallers(lua_State* L) {
    if (!L) return 0;
    addMethods(L, "cc.Sprite3D", kSprite3DManualMethods);
    addMethods(L, "cc.Terrain", kTerrainManualMethods);
    addMethods(L, "cc.Bundle3D", kBundle3DManualMethods);
    return 0;
}

int register3dModule(lua_State* L) {
    if (!L) return 0;
    if (globalsAreTable(L)) {
        registerThreeDManualInstallers(L);
        registerThreeDValueClasses(L);
    }
    return 1;
}

}  // namespace manual
