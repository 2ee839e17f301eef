// The hand-written part of the 3D module: Sprite3D, Terrain and Bundle3D methods and the value classes
// cc.AABB, cc.OBB and cc.Ray.
#pragma once

#include "3d/AABB.h"
#include "3d/Terrain.h"

#include <lua.hpp>

namespace manual {

// The module entry: when the global _G is a table, the Sprite3D, Terrain and Bundle3D installers, then the
// value classes in module "cc". The generated classes come from the slot before. 1.
int register3dModule(lua_State* L);
// The three installers alone, in the module's order; 0.
int registerThreeDManualInstallers(lua_State* L);
// Declares cc.AABB, cc.OBB and cc.Ray (and the point-array type "cc.Vec3") with their properties and
// functions, and enters them in the type-name maps.
void registerThreeDValueClasses(lua_State* L);

// The methods each installer adds.
extern const luaL_Reg kSprite3DManualMethods[];
extern const luaL_Reg kTerrainManualMethods[];
extern const luaL_Reg kBundle3DManualMethods[];

// Pushes a copy owned by Lua: the class's collector deletes it with its user data.
void pushAABB(lua_State* L, const cocos2d::AABB& box);

// Terrain creation data from a table, key by key (defaults for what is absent). Always true for a table;
// a value that cannot be indexed raises Lua's own error.
bool luaToTerrainData(lua_State* L, int lo, cocos2d::Terrain::TerrainData* out);
// The reverse: the map sources only when set, always four detail maps.
void terrainDataToLua(lua_State* L, const cocos2d::Terrain::TerrainData& data);

}  // namespace manual
