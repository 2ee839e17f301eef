// What the two compatibility label classes share: their registration, their count error and alignments.
#pragma once

#include "base/Types.h"

#include <lua.hpp>

#include <typeinfo>

namespace manual {

// Registers cc.LabelBMFont and cc.LabelTTF (inside the global module), each one function per engine method.
void registerCompatLabelBMFont(lua_State* L);
void registerCompatLabelTTF(lua_State* L);

// The class `luaName` ("cc.LabelTTF") with base cc.Node in module "cc" under `localName`, its functions, and
// its entries in both type-name maps.
void registerCompatLabelClass(lua_State* L, const char* localName, const char* luaName,
                              const std::type_info& type, const luaL_Reg* functions);

// Raises the labels' count message (the SpaceBeforeNewline form); never returns.
int compatLabelCountError(lua_State* L, const char* name, int received, int expected);

// An alignment number (truncated; values outside the enumeration held to its ends); false when no number.
bool compatAlignment(lua_State* L, int lo, cocos2d::TextHAlignment* out);
bool compatAlignment(lua_State* L, int lo, cocos2d::TextVAlignment* out);

}  // namespace manual
