// The network module's entry, in the order its steps must run.
#include "NetworkModule.h"

namespace manual {

int registerNetworkModule(lua_State* L) {
    if (!L) return 0;
    preloadLuaSocketModules(L);
    registerWebSocketClass(L);
    registerWebSocketManualMethods(L);
    registerXMLHttpRequestClass(L);
    return 1;
}

}  // namespace manual
