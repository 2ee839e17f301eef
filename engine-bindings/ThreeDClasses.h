// The generated-style registrations of the 3D, 3D physics and navigation-mesh modules.
#pragma once

struct lua_State;

// Each runs in every Lua start before its module's hand-written methods; 0. The 3D module comes first:
// cc.PhysicsSprite3D derives from its cc.Sprite3D.
int registerThreeDGeneratedClasses(lua_State* L);
int registerPhysics3DGeneratedClasses(lua_State* L);
int registerNavMeshGeneratedClasses(lua_State* L);

namespace bindings {
// cc.Sprite3D:setBlendFunc with one blend table; the hand-written two-number form falls back to it.
int Sprite3D_setBlendFunc(lua_State* L);
}  // namespace bindings
