// The hand-written half of the builder module: the class cc.CCBProxy and the Lua-facing additions to
// cc.CCBReader and cc.CCBAnimationManager.
#pragma once

struct lua_State;

namespace manual {

// The module entry's part after the generated classes; only when the globals are a table. 1.
int registerCocosBuilderManual(lua_State* L);

// Add cc.CCBReader:load and cc.CCBAnimationManager:setCallFuncForLuaCallbackNamed; a missing class table is
// skipped.
void extendCCBReader(lua_State* L);
void extendCCBAnimationManager(lua_State* L);

}  // namespace manual
