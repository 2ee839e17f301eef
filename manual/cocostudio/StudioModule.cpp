// The studio module entry's hand-written part, in its order.
#include "StudioManual.h"

#include "cocos2d/ManualSupport.h"

namespace manual {

// A null state returns 0. Any other state returns 1 whether or not the globals are a table.
// Because _G is pushed and popped on both paths, the Lua stack is left balanced.
int registerCocoStudioManual(lua_State* L) {
    if (!L) return 0;
    lua_getglobal(L, "_G");
    if (lua_istable(L, -1)) {
        addMethods(L, "ccs.ArmatureAnimation", kArmatureAnimationManualMethods);
        addMethods(L, "ccs.ArmatureDataManager", kArmatureDataManagerManualMethods);
        addMethods(L, "ccs.Bone", kBoneManualMethods);
        addMethods(L, "ccs.ActionTimelineCache", kActionTimelineCacheManualMethods);
        addMethods(L, "ccs.ActionTimeline", kActionTimelineManualMethods);
        addMethods(L, "cc.CSLoader", kCSLoaderManualMethods);
        registerCustomGUIReaderClass(L);
    }
    lua_pop(L, 1);
    return 1;
}

}  // namespace manual
