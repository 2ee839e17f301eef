// Class rows of sprites, sprite batches, polygons, property files and tile maps.
#pragma once

#include <lua.hpp>

int registerSpriteClasses(lua_State* L);
