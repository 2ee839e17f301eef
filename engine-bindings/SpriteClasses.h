// Class rows of sprites, sprite batches, labels, polygons, property files and tile maps.
#pragma once

#include <lua.hpp>

int registerSpriteClasses(lua_State* L);
