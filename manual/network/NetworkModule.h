// The network module's entry: LuaSocket for require, cc.WebSocket and cc.XMLHttpRequest.
#pragma once

struct lua_State;

namespace manual {

// The entry run in the network slot of the Lua start (only into a proper globals table): the four steps
// below, in this order.
int registerNetworkModule(lua_State* L);

// package.preload entries for LuaSocket's native modules ("socket.core", "mime.core") and its Lua modules.
void preloadLuaSocketModules(lua_State* L);
// The class cc.WebSocket with its functions and properties; 1.
int registerWebSocketClass(lua_State* L);
// registerScriptHandler and unregisterScriptHandler on cc.WebSocket's class table; 1.
int registerWebSocketManualMethods(lua_State* L);
// The class cc.XMLHttpRequest with its properties and functions; 1.
int registerXMLHttpRequestClass(lua_State* L);

}  // namespace manual
